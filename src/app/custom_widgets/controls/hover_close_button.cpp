/*
 * Draws a close cross and a label over a tint that shows only while hovered. sizeHint and
 * paintEvent build on the same scaled constants and font, so a change to the layout must be made
 * in both.
 */
#include "app/custom_widgets/controls/hover_close_button.h"

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

constexpr qreal kHoverPadH = 10, kHoverPadV = 6, kHoverIcon = 18, kHoverGap = 6, kHoverRadius = 8, kHoverText = 13;

int hoverScaled(qreal size)
{
    return int(std::lround(customSizeScaler(size)));
}

QFont hoverLabelFont()
{
    return TextStyle{.color = {}, .weight = 600, .size = customSizeScaler(kHoverText)}.font();
}

} // namespace

// An empty tap action is allowed: the click then does nothing.
HoverCloseButton::HoverCloseButton(std::function<void()> onTap, const QString& label, QWidget* parent) : kit::Hoverable<QAbstractButton>(parent)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize HoverCloseButton::sizeHint() const
{
    // If the scaler leaves sizes unchanged, the width is 44 px plus the label, and the height is
    // the taller of icon and text plus 12.
    const QFontMetrics metrics(hoverLabelFont());
    const int height = std::max(hoverScaled(kHoverIcon), metrics.height()) + 2 * hoverScaled(kHoverPadV);
    return {2 * hoverScaled(kHoverPadH) + hoverScaled(kHoverIcon) + hoverScaled(kHoverGap) + metrics.horizontalAdvance(text()),
            height};
}

void HoverCloseButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so the ink follows the theme at the next repaint.
    const bool dark = appThemeIsDarkMode().value();
    const QColor ink = dark ? QColor::fromRgb(0xE2E8F0) : QColor::fromRgb(0x334155);
    if (hovered()) {
        QColor tint = ink;
        tint.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), customSizeScaler(kHoverRadius), customSizeScaler(kHoverRadius));
    }
    const int icon = hoverScaled(kHoverIcon);
    const QRect glyph(hoverScaled(kHoverPadH), (height() - icon) / 2, icon, icon);
    p.drawPixmap(glyph, materialicons::pixmap(MaterialIcon::close, icon, ink, devicePixelRatioF()));
    p.setPen(ink);
    p.setFont(hoverLabelFont());
    // QRect::right() is the last column inside, hence the + 1: with unscaled sizes the icon covers
    // 10 to 27 and the text starts at 34.
    p.drawText(rect().adjusted(glyph.right() + 1 + hoverScaled(kHoverGap), 0, -hoverScaled(kHoverPadH), 0),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}
