/*
 * Describes the intro to the app shell as a feature named "intro" with three pages: welcome,
 * onboarding and country choice. Each row ties a route to its view, its binding and a title, and
 * all three have open access.
 */
#include "app/modules/intro/intro_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/intro/mobile/views/app_intro_onboarding_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_select_country_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_splash_screen_s1_view.h"
#include "app/modules/intro/shared/bindings/app_intro_bindings.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature introFeature()
{
    // The rows are built when this function is called, not when the feature is made. It captures
    // nothing, so it can be called later and gives a fresh list each time.
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back(AppPages::screenRow<AppIntroSplashScreenS1View, AppIntroSplashScreenS1Binding>(
            Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1, QStringLiteral("Welcome"), {.access = Access::open}));
        rows.push_back(AppPages::screenRow<AppIntroOnboardingS2View, AppIntroOnboardingS2Binding>(
            Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2, QStringLiteral("Onboarding"), {.access = Access::open}));
        rows.push_back(AppPages::screenRow<AppIntroSelectCountryS2View, AppIntroSelectCountryS2Binding>(
            Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2, QStringLiteral("Select Country"), {.access = Access::open}));
        return rows;
    };
    return {.name = QStringLiteral("intro"), .routes = routes};
}
