/*
 * Draws a rotating three-quarter arc whose angle comes from the shared ticker's phase at paint
 * time. The widget holds no angle or timer of its own: the constructor registers it with the
 * ticker, whose updates lead to paintEvent().
 */
#include "app/custom_widgets/visuals/kit_spinner.h"

#include "app/custom_widgets/visuals/kit_ticker.h"

#include <QtGui/QPainter>

#include <cmath>

KitSpinner::KitSpinner(qreal diameter, qreal stroke, QColor color, QWidget* parent)
    : QWidget(parent),
      m_diameter(diameter),
      m_stroke(stroke),
      m_color(std::move(color))
{
    setObjectName(QStringLiteral("kitSpinner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    kitticker::animate(this);
}

void KitSpinner::paint(QPainter& painter, const QRectF& box, qreal diameter, qreal stroke, const QColor& color)
{
    const double turn = kitticker::phase(fw::Millis(1000), 0.0);
    // Smaller by one stroke, as the pen reaches half its width outside the circle: the outer edge
    // then measures exactly `diameter`.
    QRectF circle(0, 0, diameter - stroke, diameter - stroke);
    circle.moveCenter(box.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, anticlockwise: a negative start turns clockwise.
    const int start = int(std::lround(90 * 16 - turn * 360 * 16));
    // The negative span runs clockwise from the start: a turn of 0 starts at 1440, twelve o'clock,
    // and 0.25 at 0, three o'clock.
    painter.drawArc(circle, start, -270 * 16);
    painter.restore();
}

QSize KitSpinner::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return {side, side};
}

void KitSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_diameter, m_stroke, m_color);
}
