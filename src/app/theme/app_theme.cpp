/*
 * Builds the application's look as one plain AppTheme value and keeps the installed copy.
 * appTheme() copies shades out of the cached AppColors palette and the brand colours, so a theme
 * is a snapshot that a later mode change leaves as it was, apart from the light time picker's dial
 * numbers, which look their colour up when drawn. installAppTheme() drops the caches, sets the
 * mode and overwrites the installed copy, in that order. toPalette() then translates a theme into
 * Qt's colour roles, and the font helpers give its text roles their fonts.
 */
#include "app/theme/app_theme.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>

namespace app_theme_detail {

// These stay the same in both modes. fromRgba reads 0xAARRGGBB and keeps the alpha byte, which
// kTransparent depends on. They are initialised at program start, so appTheme() must not be called
// from another file's static initialiser.
const QColor kBlue = QColor::fromRgba(0xFF2196F3);
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kGrey = QColor::fromRgba(0xFF9E9E9E);
const QColor kYellow = QColor::fromRgba(0xFFFFEB3B);
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kBlack = QColor::fromRgba(0xFF000000);
const QColor kTransparent = QColor::fromRgba(0x00000000);

// Replaces the alpha instead of multiplying it: 0.2 gives an alpha of 51 out of 255 whatever the
// colour had before. The colour is taken by value, so the constants stay unchanged.
QColor atOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

// What the two time-picker looks share: the text fields and the sizes.
AppTheme::TimePicker timePickerBase(const AppColors& c)
{
    // The callers still have to set the day-period text, the dial colours, the entry icon and
    // dialTextColor. That last one is an empty std::function here, and calling it empty throws.
    AppTheme::TimePicker t;
    t.background = c.pageBackground;
    t.helpText = {"help", 16, 500, c.shade950};
    t.hourMinuteBox = c.shade300;
    t.hourMinuteDigits = {"hourMinute", 48, 600, c.shade950};
    t.dayPeriodBoxSelected = AppColors::primary();
    t.dayPeriodBoxUnselected = c.shade300;
    t.dialTextSize = 24;
    t.dialTextWeight = 500;
    const AppTheme::TextRole fieldText{"field", 14, 500, c.shade950};
    t.fields.label = fieldText;
    t.fields.floatingLabel = fieldText;
    t.fields.hint = fieldText;
    return t;
}

} // namespace app_theme_detail

QStringList appThemeFontFamilies()
{
    // Same order as the substitution chain loadCustomFont() sets up for CustomFont, so text made
    // here and by TextStyle::font() falls back alike.
    return {QStringLiteral("CustomFont"), QStringLiteral("Inter"), QStringLiteral("Noto Sans")};
}

QFont appThemeFont(int pixelSize, int weight)
{
    QFont font;
    font.setFamilies(appThemeFontFamilies());
    // Qt rejects pixel sizes of zero or less, so a size of 0 becomes 1.
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Linear search by exact, case-sensitive name; an unknown name gives nullptr, and name itself must
// not be null. Entries of a default-built theme have no name and are skipped. The pointer leads
// into this theme, so it must not outlive it.
const AppTheme::TextRole* AppTheme::role(const char* name) const
{
    for (const TextRole& r : textRoles)
        if (r.name && std::strcmp(r.name, name) == 0)
            return &r;
    return nullptr;
}

// Active and Inactive get the same colours, so a window keeps its look when it loses focus. The
// ink comes from the first text role, so the theme must have been filled by appTheme(); a
// default-built one holds invalid colours.
QPalette AppTheme::toPalette() const
{
    QPalette p;
    const QColor ink = textRoles[0].color;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, pageBackground);
        p.setColor(group, QPalette::WindowText, ink);
        p.setColor(group, QPalette::Base, cardColor);
        p.setColor(group, QPalette::AlternateBase, pageBackground);
        p.setColor(group, QPalette::Text, ink); // also the text cursor's colour
        p.setColor(group, QPalette::Button, cardColor);
        p.setColor(group, QPalette::ButtonText, ink);
        p.setColor(group, QPalette::ToolTipBase, cardColor);
        p.setColor(group, QPalette::ToolTipText, ink);
        p.setColor(group, QPalette::Highlight, selectionColor);
        // Selected text keeps the ordinary ink because appTheme() makes the selection colour half
        // transparent, letting the ground show through.
        p.setColor(group, QPalette::HighlightedText, ink);
        p.setColor(group, QPalette::Link, scheme.secondary);
        p.setColor(group, QPalette::BrightText, scheme.onPrimary);
        // Shares the menu border's shade, so a change to popupMenuBorder recolours placeholder
        // texts too.
        p.setColor(group, QPalette::PlaceholderText, popupMenuBorder);
    }
    // Disabled text is the same ink at 38 % opacity, an alpha of about 97 out of 255, on the same
    // grounds as enabled text.
    QColor disabledInk = ink;
    disabledInk.setAlphaF(0.38f);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledInk);
    p.setColor(QPalette::Disabled, QPalette::Window, pageBackground);
    p.setColor(QPalette::Disabled, QPalette::Base, cardColor);
    p.setColor(QPalette::Disabled, QPalette::Button, cardColor);
    return p;
}

// The name selects which shades are used, not the palette: called in dark mode, this still copies
// them from the dark palette.
AppTheme::TimePicker appTimePickerThemeLight()
{
    const AppColors& c = AppColors::instance();
    AppTheme::TimePicker t = app_theme_detail::timePickerBase(c);
    t.dayPeriodTextSelected = c.shade950;
    t.dayPeriodTextUnselected = c.shade950;
    t.dialBackground = c.shade200;
    t.dialHand = c.shade900;
    // The light look may still be drawn after a switch to dark: the number colours follow the
    // mode (and the palette) in force when each number is drawn.
    t.dialTextColor = [](bool selected) {
        if (selected)
            return resolveColor(AppColors::blackStatic(), AppColors::whiteStatic());
        // Fetched again instead of capturing c, since clear() drops the cached palette and a
        // captured reference could be left dangling.
        const AppColors& now = AppColors::instance();
        return resolveColor(now.shade950, now.black);
    };
    t.entryModeIcon = c.shade800;
    return t;
}

AppTheme::TimePicker appTimePickerThemeDark()
{
    const AppColors& c = AppColors::instance();
    AppTheme::TimePicker t = app_theme_detail::timePickerBase(c);
    t.dayPeriodTextSelected = AppColors::whiteStatic();
    t.dayPeriodTextUnselected = c.shade950;
    t.dialBackground = c.cardSurface;
    t.dialHand = c.shade950;
    // Captures a copy of the shade, so the callback stays valid after clear() but, unlike the
    // light one, keeps the colours it was built with.
    t.dialTextColor = [unselected = c.shade950](bool selected) { return selected ? AppColors::blackStatic() : unselected; };
    t.entryModeIcon = c.shade950;
    return t;
}

// The cached palette must match the mode flag. Calling this after a mode change without
// AppColors::clear() would combine the old mode's shades with the new mode's time picker.
AppTheme appTheme()
{
    using namespace app_theme_detail;
    const AppColors& c = AppColors::instance();

    AppTheme t;
    t.fontFamily = QStringLiteral("CustomFont");
    t.primaryColor = AppColors::primary();
    t.primaryColorDark = AppColors::primaryDark();
    t.primaryColorLight = AppColors::primaryLite();
    t.cardColor = c.cardSurface;
    t.pageBackground = c.pageBackground;

    t.scheme.dark = false;
    t.scheme.primary = AppColors::primary();
    t.scheme.onPrimary = kWhite;
    t.scheme.secondary = AppColors::secondary();
    t.scheme.onSecondary = kWhite;
    t.scheme.error = kRed;
    t.scheme.onError = kWhite;
    t.scheme.surface = kWhite;
    t.scheme.onSurface = c.shade950;
    t.scheme.primaryContainer = AppColors::primaryLite();
    t.scheme.onPrimaryContainer = c.shade950;
    t.scheme.secondaryContainer = c.cardSurface;
    t.scheme.onSecondaryContainer = c.shade950;
    t.scheme.shadow = QColor::fromRgba(0xFFE5E5E5);
    t.scheme.background = kWhite;
    t.scheme.onBackground = kBlack;

    t.cursorColor = c.black;
    t.selectionColor = atOpacity(kBlue, 0.5);
    t.selectionHandleColor = kBlue;

    // displayLarge must stay first, because toPalette() takes its ink from index 0. The array
    // holds exactly 14 roles: one more would not compile, one fewer would leave a nameless entry
    // at the end.
    t.textRoles = {{
        {"displayLarge", 20, 400, c.black},
        {"displayMedium", 20, 600, c.black},
        {"displaySmall", 14, 400, c.black},
        {"headlineLarge", 30, 700, c.black},
        {"headlineMedium", 24, 700, c.black},
        {"titleLarge", 16, 600, c.black},
        {"titleMedium", 14, 500, c.black},
        {"titleSmall", 12, 400, c.black},
        {"bodyLarge", 16, 600, c.black},
        {"bodyMedium", 16, 500, c.black},
        {"bodySmall", 16, 400, c.black},
        {"labelLarge", 14, 400, c.black},
        {"labelMedium", 12, 500, c.black},
        {"labelSmall", 10, 400, AppColors::whiteStatic()},
    }};

    // The values are in member order: elevation 5, then corner radius 10.
    t.dialog = {c.cardSurface, 5, 10};
    t.card = {c.cardSurface, 5, 10};
    t.popupMenuBackground = c.cardSurface;
    t.popupMenuText = c.shade800;
    t.popupMenuBorder = c.shade400;
    t.popupMenuRadius = 12;
    t.popupMenuHover = c.shade200;

    t.floatingActionButton = AppColors::primary();
    t.radio = {AppColors::primary(), c.shade600};
    t.checkBox = {AppColors::primary(), kTransparent, c.shade600, 2};
    t.switchTrack = {kGreen, atOpacity(kGrey, 0.2), kGrey, 1};

    AppTheme::DatePicker& d = t.datePicker;
    d.background = c.cardSurface;
    d.cornerRadius = 16;
    d.headerBackground = c.cardSurface;
    d.headerText = c.shade900;
    d.weekday = {"weekday", 12, 400, c.shade700};
    d.day = {"day", 14, 400, c.shade900};
    d.selectedDayText = kWhite;
    d.selectedDayBackground = AppColors::primary();
    d.rangeBackground = c.cardSurface;
    d.rangeHeaderBackground = c.cardSurface;
    d.rangeHeaderText = c.shade900;
    d.rangeSelection = atOpacity(AppColors::primary(), 0.2);
    // Order is background, text, border: cancel is outlined in its text colour, while confirm's
    // border matches its fill.
    d.cancel = {c.cardSurface, c.shade900, c.shade900};
    d.confirm = {AppColors::primary(), AppColors::whiteStatic(), AppColors::primary()};

    t.timePicker = appThemeIsDarkMode().value() ? appTimePickerThemeDark() : appTimePickerThemeLight();

    t.appBar.background = c.cardSurface;
    t.appBar.foreground = kGreen;
    t.appBar.elevation = 10;
    t.appBar.shadow = kTransparent;
    t.appBar.surfaceTint = kYellow;
    t.appBar.icons = c.black;
    t.appBar.centerTitle = false;
    t.appBar.title = {"appBarTitle", 20, 600, c.black};

    t.divider = {kTransparent, 1, 1};

    t.scrollHandle = c.shade300;
    t.scrollHandleHover = c.shade400;
    return t;
}

namespace app_theme_detail {

// Built on first use, for the mode in force then. Later installs assign into this same object, so
// references to it stay valid and see the new theme.
AppTheme& installed()
{
    static AppTheme theme = appTheme();
    return theme;
}

} // namespace app_theme_detail

void installAppTheme(bool isDark)
{
    // Both caches go before the flag changes, so whatever reads colours or text styles once the
    // new mode is set rebuilds them for it instead of getting the old ones.
    CustomFontStyle::reset();
    AppColors::clear();
    ThemeState::instance().setMode(isDark ? ThemeMode::Dark : ThemeMode::Light);
    // The right side is evaluated first, with the new mode's palette. If nothing has asked for the
    // installed theme yet, installed() then builds one of its own, which this assignment
    // overwrites.
    app_theme_detail::installed() = appTheme();
}

const AppTheme& installedAppTheme()
{
    return app_theme_detail::installed();
}

// Created at the first call, so listeners can connect at any point of the start-up.
// installAppTheme() does not emit it.
fw::Signal<>& appLookApplied()
{
    static fw::Signal<> applied;
    return applied;
}

// The brand colours pass into both palettes unchanged; the mode switches the neutral shades, the
// first going from 0x000000 in light to 0xFFFFFF in dark. CustomFontStyle keeps the styles it
// builds from its palette source, so a new mode or brand colour shows there only after
// CustomFontStyle::reset().
FontPalette appThemeFontPalette()
{
    const QColor primary = AppColors::primary();
    const QColor primaryDark = AppColors::primaryDark();
    return appThemeIsDarkMode().value() ? FontPalette::dark(primary, primaryDark) : FontPalette::light(primary, primaryDark);
}
