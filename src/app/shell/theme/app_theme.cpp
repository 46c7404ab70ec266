/*
 * Turns the current palette and brand colours into one AppTheme value and puts it into the
 * application as a QPalette. A change of mode arrives through the settings' signal, which
 * installAppThemeApplier() connects to applyAppTheme(); that drops the cached colours, has
 * appTheme() build a new theme and installs the result of toPalette(). An AppTheme is a plain
 * snapshot, so it does not follow later changes and has to be built again.
 */
#include "app/shell/theme/app_theme.h"

#include "app/core/constants/custom_font_style.h"
#include "app/core/utils/app_settings.h"
#include "app/shell/theme/app_colors.h"
#include "framework/theme.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <cstring>

const AppTheme::TextRole* AppTheme::role(const char* name) const
{
    // Rows without a name are skipped because strcmp must not get a null pointer; an AppTheme not
    // yet filled has 14 of them. The name passed in must not be null for the same reason. The
    // result points into this object's own array and is valid only as long as the object lives.
    for (const TextRole& r : textRoles)
        if (r.name && std::strcmp(r.name, name) == 0)
            return &r;
    return nullptr;
}

QPalette AppTheme::toPalette() const
{
    QPalette p;
    // The ink is taken by position: the first text role, displayLarge. Reordering the table in
    // appTheme() would change the text colour of the whole palette.
    const QColor ink = textRoles[0].color;
    // Active and Inactive get the same colours, so a window keeps its look when it loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, pageBackground);
        p.setColor(group, QPalette::WindowText, ink);
        p.setColor(group, QPalette::Base, cardColor);
        p.setColor(group, QPalette::AlternateBase, pageBackground);
        p.setColor(group, QPalette::Text, ink);
        p.setColor(group, QPalette::Button, cardColor);
        p.setColor(group, QPalette::ButtonText, ink);
        p.setColor(group, QPalette::ToolTipBase, cardColor);
        p.setColor(group, QPalette::ToolTipText, ink);
        p.setColor(group, QPalette::Highlight, selectionColor);
        p.setColor(group, QPalette::HighlightedText, ink);
        p.setColor(group, QPalette::Link, scheme.secondary);
        p.setColor(group, QPalette::BrightText, scheme.onPrimary);
        p.setColor(group, QPalette::PlaceholderText, popupMenuBorder);
    }
    QColor disabledInk = ink;
    // Disabled text is the same ink at 38% opacity, so it fades towards whatever background it is
    // drawn on.
    disabledInk.setAlphaF(0.38f);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledInk);
    p.setColor(QPalette::Disabled, QPalette::Window, pageBackground);
    p.setColor(QPalette::Disabled, QPalette::Base, cardColor);
    p.setColor(QPalette::Disabled, QPalette::Button, cardColor);
    return p;
}

AppTheme appTheme()
{
    const AppColors& c = AppColors::instance();
    const QColor blue = QColor::fromRgba(0xFF2196F3);
    const QColor red = QColor::fromRgba(0xFFF44336);
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const QColor black = QColor::fromRgba(0xFF000000);

    AppTheme t;
    t.fontFamily = QStringLiteral("CustomFont");
    t.primaryColor = AppColors::primary();
    t.primaryColorDark = AppColors::primaryDark();
    t.primaryColorLight = AppColors::primaryLite();
    t.cardColor = c.cardSurface;
    t.pageBackground = c.pageBackground;

    t.scheme.dark = false;
    t.scheme.primary = AppColors::primary();
    t.scheme.onPrimary = white;
    t.scheme.secondary = AppColors::secondary();
    t.scheme.onSecondary = white;
    t.scheme.error = red;
    t.scheme.onError = white;
    t.scheme.surface = white;
    t.scheme.onSurface = c.shade950;
    t.scheme.primaryContainer = AppColors::primaryLite();
    t.scheme.onPrimaryContainer = c.shade950;
    t.scheme.secondaryContainer = c.cardSurface;
    t.scheme.onSecondaryContainer = c.shade950;
    t.scheme.shadow = QColor::fromRgba(0xFFE5E5E5);
    t.scheme.background = white;
    t.scheme.onBackground = black;

    t.cursorColor = c.black;
    t.selectionColor = blue;
    // The alpha is changed on the copy in selectionColor; blue itself stays opaque for the handle
    // below.
    t.selectionColor.setAlphaF(0.5f);
    t.selectionHandleColor = blue;

    // The rows fill all 14 places of the array. With fewer, the rest would keep a null name and
    // role() would pass over them.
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

    // The two numbers are elevation, then corner radius; both are int, so swapping them would
    // still compile.
    t.dialog = {c.cardSurface, 5, 10};
    t.card = {c.cardSurface, 5, 10};
    t.popupMenuBackground = c.cardSurface;
    t.popupMenuText = c.shade800;
    t.popupMenuBorder = c.shade400;
    t.popupMenuRadius = 12;
    return t;
}

void applyAppTheme(bool forceUpdate, bool isDark)
{
    // The caches are dropped and the mode set before appTheme() reads any colour; a theme built
    // earlier would hold copies of the outgoing mode's values.
    CustomFontStyle::reset();
    AppColors::clear();
    fw::Theme::instance().setMode(isDark ? fw::ThemeMode::Dark : fw::ThemeMode::Light);
    const AppTheme theme = appTheme();
    QApplication::setPalette(theme.toPalette());
    if (!forceUpdate)
        return;
    // Without forceUpdate the new palette is set but no style is asked to prepare its windows
    // again. The loop visits top-level widgets, hidden ones included, and update() queues a
    // repaint instead of painting at once.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        top->style()->unpolish(top);
        top->style()->polish(top);
        top->update();
    }
}

FontPalette appThemeFontPalette()
{
    const QColor primary = AppColors::primary();
    const QColor primaryDark = AppColors::primaryDark();
    return appThemeIsDarkMode().value() ? FontPalette::dark(primary, primaryDark) : FontPalette::light(primary, primaryDark);
}

void installAppThemeApplier()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The signal delivers isDark first while applyAppTheme() takes forceUpdate first. Both are
    // bool, so the compiler would not catch a mix-up. The subscription is static so that it
    // outlives this call.
    static fw::Subscription subscription =
        AppSettings::themeApplied().connect([](bool isDark, bool forceUpdate) { applyAppTheme(forceUpdate, isDark); });
}
