/*
 * Makes a whole widget act as one button and paints its background. The constructor turns on
 * hover, which makes Qt repaint when the mouse enters or leaves; the tint in paintEvent() relies
 * on that.
 */
#include "app/custom_widgets/cards/tap_row.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace kitcards {

TapRow::TapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TapRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the rectangle cancels the tap, and an empty action is skipped because
    // calling it would throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void TapRow::paintEvent(QPaintEvent*)
{
    const QColor f = fill ? fill() : QColor(Qt::transparent);
    // With no fill, border or hover there is nothing to draw.
    if (f.alpha() == 0 && borderWidth <= 0 && !underMouse())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor shown = f;
    if (underMouse() && f.alpha() == 0)
        shown = colourAtOpacity(AppColors::primary(), 0.05);
    p.setBrush(shown);
    p.setPen(borderWidth > 0 ? QPen(border, borderWidth) : Qt::NoPen);
    const qreal inset = borderWidth / 2;
    const qreal r = customSizeScaler(radius);
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), r, r);
}

} // namespace kitcards
