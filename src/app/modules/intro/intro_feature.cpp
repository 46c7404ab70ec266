#include "app/modules/intro/intro_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/intro/mobile/views/app_intro_onboarding_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_select_country_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_splash_screen_s1_view.h"
#include "app/modules/intro/shared/bindings/app_intro_bindings.h"

using AppPages::Access;
using AppPages::PageRow;

Feature introFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1,
                        .title = QStringLiteral("Welcome"),
                        .screenName = QStringLiteral("AppIntroSplashScreenS1View"),
                        .access = Access::open,
                        .page = AppIntroSplashScreenS1View::page,
                        .bindings = {AppIntroSplashScreenS1Binding::dependencies}});
        rows.push_back({.path = Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2,
                        .title = QStringLiteral("Onboarding"),
                        .screenName = QStringLiteral("AppIntroOnboardingS2View"),
                        .access = Access::open,
                        .page = AppIntroOnboardingS2View::page,
                        .bindings = {AppIntroOnboardingS2Binding::dependencies}});
        rows.push_back({.path = Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2,
                        .title = QStringLiteral("Select Country"),
                        .screenName = QStringLiteral("AppIntroSelectCountryS2View"),
                        .access = Access::open,
                        .page = AppIntroSelectCountryS2View::page,
                        .bindings = {AppIntroSelectCountryS2Binding::dependencies}});
        return rows;
    };
    return {.name = QStringLiteral("intro"), .routes = routes};
}
