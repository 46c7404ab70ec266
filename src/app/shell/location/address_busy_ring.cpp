/*
 * Draws a three-quarter arc whose start angle a repeating timer advances; showing the widget
 * starts the timer, hiding or destroying it cancels it.
 */
#include "app/shell/location/address_busy_ring.h"

#include "app/theme/app_colors.h"
#include "framework/animation.h"

#include <QtGui/QPainter>

namespace kit {

AddressBusyRing::AddressBusyRing(int diameter, qreal stroke, QWidget* parent)
    : QWidget(parent),
      m_diameter(diameter),
      m_stroke(stroke)
{
    setFixedSize(diameter, diameter);
    // Clicks go through the ring to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AddressBusyRing::~AddressBusyRing()
{
    m_timer.cancel();
}

void AddressBusyRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fw::animationsEnabled() && !m_timer.active())
        m_timer = fw::Clock::instance().every(fw::Millis(16), this, [this] {
            // 12 degrees every 16 ms makes a full turn in 30 steps, about half a second.
            m_angle = (m_angle + 12) % 360;
            update();
        });
}

void AddressBusyRing::hideEvent(QHideEvent* event)
{
    m_timer.cancel();
    QWidget::hideEvent(event);
}

void AddressBusyRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppColors::primary(), m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the stroke lies outside the arc's path, so the path is moved inwards to keep the line
    // from being cut off at the widget's edge.
    const qreal inset = m_stroke / 2 + 0.5;
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the negated start makes
    // the ring turn clockwise.
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -m_angle * 16, 270 * 16);
}

} // namespace kit
