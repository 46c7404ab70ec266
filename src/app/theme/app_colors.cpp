/*
 * Supplies the program's colours for the mode in force. The neutral and status shades live in one
 * AppColors object, built on first use and kept until clear() drops it; brand colours are read
 * anew from brandColors() by their getters, apart from colorButton(). The free functions and table
 * colours ask for the mode on each call and bypass the cached object. After a mode change clear()
 * must therefore run, or instance() goes on returning shades of the old mode.
 */
#include "app/theme/app_colors.h"

#include "app/theme/brand_colors.h"
#include "app/theme/theme_state.h"

#include <memory>

namespace {

// A null pointer means that no palette is built yet or that clear() dropped it.
std::unique_ptr<AppColors>& cached()
{
    static std::unique_ptr<AppColors> palette;
    return palette;
}

// The light value comes before the dark one, the reverse of resolveColor(). Both are 0xAARRGGBB,
// and fromRgba keeps the alpha byte.
QColor pick(bool dark, QRgb light, QRgb darkValue)
{
    return QColor::fromRgba(dark ? darkValue : light);
}

bool isDark()
{
    return appThemeIsDarkMode().value();
}

} // namespace

// Replaces the alpha instead of multiplying it: a half-transparent colour passed with 0.10 comes
// back at 0.10, not 0.05. The opacity runs from 0 to 1.
QColor colourAtOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

const fw::Rx<bool>& appThemeIsDarkMode()
{
    return ThemeState::instance().isDark();
}

// Names describe the light mode; in dark mode white is black and the shades run the other way, so
// shade50 takes the light value of shade900 (0F172A). shade950 breaks the mirror: its dark value
// is pure white, not shade50's F8FAFC.
AppColors::AppColors(bool dark) : builtDark(dark)
{
    white = pick(dark, 0xFFFFFFFF, 0xFF000000);
    black = pick(dark, 0xFF000000, 0xFFFFFFFF);
    shade50 = pick(dark, 0xFFF8FAFC, 0xFF0F172A);
    shade100 = pick(dark, 0xFFF1F5F9, 0xFF1E293B);
    shade200 = pick(dark, 0xFFE2E8F0, 0xFF334155);
    shade300 = pick(dark, 0xFFCBD5E1, 0xFF475569);
    shade400 = pick(dark, 0xFF94A3B8, 0xFF64748B);
    shade500 = pick(dark, 0xFF64748B, 0xFF94A3B8);
    shade600 = pick(dark, 0xFF475569, 0xFFCBD5E1);
    shade700 = pick(dark, 0xFF334155, 0xFFE2E8F0);
    shade800 = pick(dark, 0xFF1E293B, 0xFFF1F5F9);
    shade900 = pick(dark, 0xFF0F172A, 0xFFF8FAFC);
    shade950 = pick(dark, 0xFF020617, 0xFFFFFFFF);
    shimmerBase = pick(dark, 0xFFE5E7EB, 0xFF374151);
    shimmerHighlight = pick(dark, 0xFFF3F4F6, 0xFF4B5563);
    gray200 = pick(dark, 0xFFE5E7EB, 0xFF374151);
    gray300 = pick(dark, 0xFFD1D5DB, 0xFF4B5563);
    gray400 = pick(dark, 0xFF9CA3AF, 0xFF6B7280);
    pageBackground = pick(dark, 0xFFF8FAFC, 0xFF0F172A);
    cardSurface = pick(dark, 0xFFFFFFFF, 0xFF1E293B);
    borderSoft = pick(dark, 0xFFE2E8F0, 0xFF334155);
    borderStrong = pick(dark, 0xFFCBD5E1, 0xFF475569);
    menuSurface = pick(dark, 0xFFFFFFFF, 0xFF1E293B);
    dangerSurface = pick(dark, 0xFFFFF5F5, 0xFF2D1A1A);
    dangerSurfaceStrong = pick(dark, 0xFFFFF5F5, 0xFF3D2222);
    danger = pick(dark, 0xFFDC2626, 0xFFF87171);
    success = pick(dark, 0xFF15803D, 0xFF4ADE80);
}

QColor badgeToneColour(BadgeTone tone)
{
    const AppColors& c = AppColors::instance();
    switch (tone) {
    case BadgeTone::neutral: return c.shade600;
    case BadgeTone::success: return c.success;
    case BadgeTone::danger: return c.danger;
    // Leaves the switch for the brand colour, which is not part of the cached palette.
    case BadgeTone::primary: break;
    }
    return AppColors::primary();
}

const AppColors& AppColors::instance()
{
    // The mode is read only while building. The reference handed out dies with the next clear(),
    // so callers should copy colours and not keep it.
    if (!cached())
        cached().reset(new AppColors(isDark()));
    return *cached();
}

AppColors AppColors::clear()
{
    // The returned palette is a separate copy and is not cached. The next instance() call builds
    // its own, so a mode set between the two calls is picked up.
    cached().reset();
    return AppColors(isDark());
}

QColor AppColors::primary()
{
    return QColor::fromRgba(brandColors().primary);
}
QColor AppColors::primaryDark()
{
    return QColor::fromRgba(brandColors().primaryDark);
}
QColor AppColors::primaryLite()
{
    return QColor::fromRgba(brandColors().primaryLite);
}
QColor AppColors::secondary()
{
    return QColor::fromRgba(brandColors().secondary);
}

QColor AppColors::colorButton()
{
    // Fixed at the first call for the life of the process; later brand changes show in primary()
    // but not here.
    static const QColor first = primary();
    return first;
}

QString AppColors::primaryHex()
{
    // The mask drops the alpha and the width of 6 keeps leading zeros: 0xFF00A1B2 becomes #00A1B2.
    return QStringLiteral("#%1").arg(brandColors().primary & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

ToneBoxColors toneBoxColors(ToneBox tone)
{
    struct Light {
        QRgb background, border, ink;
    };
    // Green, rose and blue of the same ramps the status colours use (50, 300 and 600/700).
    const Light light = tone == ToneBox::success   ? Light{0xFFF0FDF4, 0xFF86EFAC, 0xFF16A34A}
                        : tone == ToneBox::failure ? Light{0xFFFFF1F2, 0xFFFDA4AF, 0xFFE11D48}
                                                   : Light{0xFFEFF6FF, 0xFF93C5FD, 0xFF1D4ED8};
    if (!isDark())
        return {QColor::fromRgba(light.background), QColor::fromRgba(light.border), QColor::fromRgba(light.ink)};
    // Dark mode uses just the light border colour: 10% for the fill, 55% for the border, opaque
    // for the ink. For success all three come from 86EFAC.
    const QColor border = QColor::fromRgba(light.border);
    return {colourAtOpacity(border, 0.10), colourAtOpacity(border, 0.55), border};
}

QColor resolveColor(const QColor& dark, const QColor& light)
{
    return isDark() ? dark : light;
}

QColor resolveTableCardAccentSoft(const QColor& accent, const QColor& light)
{
    return isDark() ? colourAtOpacity(accent, 0.12) : light;
}

QColor resolveTableCardHeaderBg(const QColor& accent, const QColor& light, double darkAlpha)
{
    return isDark() ? colourAtOpacity(accent, darkAlpha) : light;
}

ResolvedStatusPillColors resolveStatusPillColors(const QColor& background, const QColor& foreground,
                                                 const std::optional<QColor>& dotColor)
{
    // Without a dot colour the foreground stands in. In dark mode the dot also colours the text
    // and, at 18%, the fill, so the given background goes unused.
    const QColor dot = dotColor.value_or(foreground);
    if (!isDark())
        return {background, foreground, dot};
    return {colourAtOpacity(dot, 0.18), dot, dot};
}

QColor TableSurfaceColors::headerBackground()
{
    return pick(isDark(), 0xFFE2E8F0, 0xFF334155);
}
QColor TableSurfaceColors::headerForeground()
{
    return pick(isDark(), 0xFF334155, 0xFFE2E8F0);
}
QColor TableSurfaceColors::headerBorder()
{
    return pick(isDark(), 0xFFCBD5E1, 0xFF475569);
}
QColor TableSurfaceColors::rowEvenBackground()
{
    return pick(isDark(), 0xFFFFFFFF, 0xFF1E293B);
}
QColor TableSurfaceColors::rowOddBackground()
{
    return pick(isDark(), 0xFFF1F5F9, 0xFF273449);
}

QColor AppColors::tableOccupiedAccent()
{
    return resolveColor(QColor(0xEF, 0x44, 0x44), QColor(0xC4, 0x33, 0x08));
}

QColor AppColors::tableAvailableAccent()
{
    return resolveColor(QColor(0x22, 0xC5, 0x5E), QColor(0x01, 0x4A, 0x32));
}

QColor AppColors::alertCritical()
{
    // QColor(QRgb) ignores the alpha byte, so these six-digit values are opaque; through fromRgba
    // they would be fully transparent.
    return resolveColor(QColor(0xF87171), QColor(0xEF4444));
}

QColor AppColors::alertHigh()
{
    return resolveColor(QColor(0xFB923C), QColor(0xE65100));
}

QColor AppColors::alertMedium()
{
    return resolveColor(QColor(0xFBBF24), QColor(0xF9A825));
}

QColor AppColors::alertNone()
{
    // Dark value first here too: the pale grey is for dark mode, the slate for light.
    return resolveColor(QColor(0xE2E8F0), QColor(0x334155));
}
