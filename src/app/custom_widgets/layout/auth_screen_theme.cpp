/*
 * Turns the dark flag into concrete colours and shadows, starting from black, white, the app's
 * primary shades and a few fixed RGB values. Each method computes its result afresh and keeps
 * nothing, so changing isDark affects the next call and leaves colours already handed out as they
 * were. The primary shades are read from AppColors at that same moment.
 */
#include "app/custom_widgets/layout/auth_screen_theme.h"

#include "app/theme/app_colors.h"

namespace {

// The literal is read as 0xRRGGBB: fromRgb ignores alpha bits and gives an opaque colour, and the
// opacity is applied afterwards. 0x0F172A, for example, is red 15, green 23, blue 42.
QColor authRgb(QRgb rgb, qreal opacity = 1.0)
{
    return colourAtOpacity(QColor::fromRgb(rgb), opacity);
}

const QColor kAuthBlack = QColor(Qt::black);
const QColor kAuthWhite = QColor(Qt::white);

} // namespace

std::array<QColor, 3> AuthScreenTheme::overlayGradient() const
{
    if (isDark)
        return {colourAtOpacity(kAuthBlack, 0.86), colourAtOpacity(kAuthBlack, 0.68), colourAtOpacity(kAuthBlack, 0.90)};
    return {colourAtOpacity(kAuthBlack, 0.64), colourAtOpacity(kAuthBlack, 0.48), colourAtOpacity(kAuthBlack, 0.72)};
}

QColor AuthScreenTheme::taglineColor() const
{
    return colourAtOpacity(kAuthWhite, isDark ? 0.65 : 0.72);
}

QColor AuthScreenTheme::cardBackground() const
{
    return isDark ? authRgb(0x0F172A, 0.68) : colourAtOpacity(kAuthWhite, 0.96);
}

QColor AuthScreenTheme::cardBorder() const
{
    return colourAtOpacity(kAuthWhite, isDark ? 0.14 : 0.42);
}

std::vector<AuthShadow> AuthScreenTheme::cardShadow() const
{
    // The fields are filled by position: colour, offset, blur, spread. Blur and spread are both
    // plain numbers, so swapping them would still compile.
    if (isDark)
        return {{colourAtOpacity(kAuthBlack, 0.50), QPointF(0, 32), 64, -16},
                {colourAtOpacity(AppColors::primary(), 0.10), QPointF(0, 12), 48, 0}};
    return {{colourAtOpacity(kAuthBlack, 0.18), QPointF(0, 28), 56, -12},
            {colourAtOpacity(AppColors::primary(), 0.12), QPointF(0, 14), 40, 0}};
}

std::array<QColor, 2> AuthScreenTheme::cardTopAccent() const
{
    // The pair is the same in both modes. The right rail's accent bar reads it too, with index 0
    // at its left end.
    return {AppColors::primary(), AppColors::primaryDark()};
}

QColor AuthScreenTheme::eyebrowText() const
{
    return isDark ? AppColors::primaryLite() : AppColors::primaryDark();
}

QColor AuthScreenTheme::eyebrowBorder() const
{
    return colourAtOpacity(AppColors::primary(), isDark ? 0.28 : 0.22);
}

QColor AuthScreenTheme::eyebrowBackground() const
{
    return colourAtOpacity(AppColors::primary(), isDark ? 0.14 : 0.10);
}

QColor AuthScreenTheme::inputBackground() const
{
    // The light fill relies on authRgb's default opacity of 1; the dark one lets what lies behind
    // show through.
    return isDark ? authRgb(0x020617, 0.65) : authRgb(0xF8FAFC);
}

QColor AuthScreenTheme::inputFocusBorder() const
{
    return colourAtOpacity(AppColors::primary(), 0.55);
}

QColor AuthScreenTheme::socialButtonBg() const
{
    return isDark ? authRgb(0x0F172A, 0.72) : authRgb(0xF8FAFC);
}

AuthShadow AuthScreenTheme::primaryButtonShadow() const
{
    return {colourAtOpacity(AppColors::primary(), isDark ? 0.42 : 0.35), QPointF(0, 10), 24, -4};
}

QColor AuthScreenTheme::floatingControlBg() const
{
    return colourAtOpacity(kAuthBlack, isDark ? 0.42 : 0.28);
}

QColor AuthScreenTheme::floatingControlText() const
{
    return colourAtOpacity(kAuthWhite, 0.92);
}

QColor AuthScreenTheme::menuBackground() const
{
    return isDark ? authRgb(0x1E293B, 0.98) : colourAtOpacity(kAuthWhite, 0.98);
}

QColor AuthScreenTheme::sideRailTitleColor() const
{
    return colourAtOpacity(kAuthWhite, isDark ? 0.94 : 0.96);
}

QColor AuthScreenTheme::sideRailBodyColor() const
{
    return colourAtOpacity(kAuthWhite, isDark ? 0.58 : 0.72);
}

QColor AuthScreenTheme::sideRailIconBorder() const
{
    return colourAtOpacity(kAuthWhite, isDark ? 0.10 : 0.16);
}

QColor AuthScreenTheme::sideRailIconBg() const
{
    return colourAtOpacity(kAuthBlack, isDark ? 0.34 : 0.26);
}
