#include "app/shell/theme_applier.h"

#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/style/app_style.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "framework/subscription.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

void applyAppTheme(bool forceUpdate, bool isDark)
{
    installAppTheme(isDark);
    // The style reads the installed theme when it paints; it is put in once, before the palette,
    // which a change of style would otherwise reset.
    static bool styled = false;
    if (!styled) {
        styled = true;
        QApplication::setStyle(new AppStyle(&installedAppTheme));
    }
    QApplication::setPalette(installedAppTheme().toPalette());
    // The theme's family for every text that sets none of its own; the faces are registered
    // first so that the family resolves to them rather than to the fallback.
    loadCustomFont();
    QFont font = QApplication::font();
    if (font.families() != appThemeFontFamilies()) {
        font.setFamilies(appThemeFontFamilies());
        QApplication::setFont(font);
    }
    appLookApplied().emit();
    if (!forceUpdate)
        return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        top->style()->unpolish(top);
        top->style()->polish(top);
        top->update();
    }
}

void installAppThemeApplier()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static fw::Subscription subscription =
        AppSettings::themeApplied().connect([](bool isDark, bool forceUpdate) { applyAppTheme(forceUpdate, isDark); });
}
