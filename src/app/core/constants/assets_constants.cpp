/*
 * Fills the brand picture paths once at program start and lists them by name. Each path is joined
 * from the asset root, the brand folder and the picture's own part, so another brand folder
 * changes them all at once. The list refers to the constants themselves instead of repeating their
 * paths, and resourcePath turns a path into one Qt can load.
 */
#include "app/core/constants/assets_constants.h"

#include <array>

namespace {
// The own part has to begin with a slash, as none is added after the folder:
// "/images/ic_app_logo.png" becomes "assets/morvessa/images/ic_app_logo.png".
QString assetsConstantsBrandPath(const char* ownPart)
{
    return QStringLiteral("assets/") + AssetsConstants::productFolder + QLatin1String(ownPart);
}
} // namespace

// These are set during static initialisation, after productFolder, which the header defines inline
// ahead of them. Static initialisers in other source files must not read them, since the order
// between files is not fixed and they may still be empty.
const QString AssetsConstants::ic_app_logo = assetsConstantsBrandPath("/images/ic_app_logo.png");
const QString AssetsConstants::ic_splash_loading_gif = assetsConstantsBrandPath("/images/ic_splash_loading.gif");
const QString AssetsConstants::ic_dashboard_logo = assetsConstantsBrandPath("/images/ic_dashboard_logo.png");
const QString AssetsConstants::img_dashboard_banner_1 = assetsConstantsBrandPath("/images/img_dashboard_banner_1.png");
const QString AssetsConstants::img_dashboard_banner_2 = assetsConstantsBrandPath("/images/img_dashboard_banner_2.png");
const QString AssetsConstants::ic_onboarding_1 = assetsConstantsBrandPath("/images/ic_onboarding_1.png");
const QString AssetsConstants::ic_onboarding_2 = assetsConstantsBrandPath("/images/ic_onboarding_2.png");
const QString AssetsConstants::ic_onboarding_3 = assetsConstantsBrandPath("/images/ic_onboarding_3.png");
const QString AssetsConstants::imgIntro1 = assetsConstantsBrandPath("/images/img_intro1.png");
const QString AssetsConstants::imgIntro2 = assetsConstantsBrandPath("/images/img_intro2.png");
const QString AssetsConstants::imgIntro3 = assetsConstantsBrandPath("/images/img_intro3.png");
const QString AssetsConstants::ic_logo_light = assetsConstantsBrandPath("/images/ic_logo_light.png");
const QString AssetsConstants::ic_logo_dark = assetsConstantsBrandPath("/images/ic_logo_dark.png");
const QString AssetsConstants::img_intro_background = assetsConstantsBrandPath("/svgs/img_intro_background.svg");
const QString AssetsConstants::ic_splash_screen_background = assetsConstantsBrandPath("/images/ic_splash_screen_background.png");
const QString AssetsConstants::img_select_country_screen = assetsConstantsBrandPath("/images/img_select_country_screen.png");
const QString AssetsConstants::ic_select_country_screen_logo =
    assetsConstantsBrandPath("/images/ic_select_country_screen_logo.png");
const QString AssetsConstants::ic_splash_logo = assetsConstantsBrandPath("/images/ic_splash_logo.png");

std::span<const AssetsConstants::Entry> AssetsConstants::all()
{
    // The size is written by hand: an entry too many fails to compile, but one too few leaves a
    // last entry with null name and path. Change the number together with the list.
    static const std::array<Entry, 18> entries{{
        {"ic_app_logo", &ic_app_logo},
        {"ic_splash_loading_gif", &ic_splash_loading_gif},
        {"ic_dashboard_logo", &ic_dashboard_logo},
        {"img_dashboard_banner_1", &img_dashboard_banner_1},
        {"img_dashboard_banner_2", &img_dashboard_banner_2},
        {"ic_onboarding_1", &ic_onboarding_1},
        {"ic_onboarding_2", &ic_onboarding_2},
        {"ic_onboarding_3", &ic_onboarding_3},
        {"imgIntro1", &imgIntro1},
        {"imgIntro2", &imgIntro2},
        {"imgIntro3", &imgIntro3},
        {"ic_logo_light", &ic_logo_light},
        {"ic_logo_dark", &ic_logo_dark},
        {"img_intro_background", &img_intro_background},
        {"ic_splash_screen_background", &ic_splash_screen_background},
        {"img_select_country_screen", &img_select_country_screen},
        {"ic_select_country_screen_logo", &ic_select_country_screen_logo},
        {"ic_splash_logo", &ic_splash_logo},
    }};
    return entries;
}

// Expects a path without a leading slash and does not check that the resource exists.
QString AssetsConstants::resourcePath(const QString& assetPath)
{
    return QStringLiteral(":/") + assetPath;
}
