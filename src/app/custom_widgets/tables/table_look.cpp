/*
 * Resolves sizes and colours on each call and stores no result, so a theme switch shows the next
 * time a caller asks.
 */
#include "app/custom_widgets/tables/table_look.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

namespace grid {

qreal TableLook::scaled(qreal size) const
{
    // A set factor bypasses customSizeScaler: 1.5 turns 10 into 15.
    return sizeFactor ? size * *sizeFactor : customSizeScaler(size);
}

bool TableLook::isDark() const
{
    return appThemeIsDarkMode().value();
}

QColor TableLook::pick(QRgb light, QRgb darkColour) const
{
    return QColor::fromRgb(isDark() ? darkColour : light); // opaque: callers pass 0xRRGGBB
}

QFont TableLook::font(qreal size, int weight) const
{
    return TextStyle{.color = {}, .weight = weight, .size = scaled(size)}.font();
}

} // namespace grid
