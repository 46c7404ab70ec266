#include "app/core/ui/placeholder_shades.h"

#include "framework/theme.h"

namespace placeholder_shades {

namespace {
QColor pick(QRgb light, QRgb dark)
{
    return QColor::fromRgb(fw::Theme::instance().isDark().value() ? dark : light);
}
} // namespace

QColor productBackground()
{
    return pick(0xF8FAFC, 0x1E293B);
}

QColor businessTypeBackground()
{
    return pick(0xF1F5F9, 0x334155);
}

} // namespace placeholder_shades
