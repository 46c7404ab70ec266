#include "app/modules/intro/shared/bindings/app_intro_bindings.h"

#include "app/modules/intro/shared/controllers/app_intro_onboarding_s2_controller.h"
#include "app/modules/intro/shared/controllers/app_intro_select_country_s2_controller.h"
#include "app/modules/intro/shared/controllers/app_intro_splash_screen_s1_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void AppIntroSplashScreenS1Binding::dependencies(const fw::RouteContext& ctx)
{
    fw::Navigator* navigator = ctx.navigator();
    ctx.registry().lazyPut<AppIntroSplashScreenS1Controller>(
        [navigator] { return std::make_shared<AppIntroSplashScreenS1Controller>(navigator); });
}

void AppIntroSelectCountryS2Binding::dependencies(const fw::RouteContext& ctx)
{
    fw::Navigator* navigator = ctx.navigator();
    ctx.registry().lazyPut<AppIntroSelectCountryS2Controller>(
        [navigator] { return std::make_shared<AppIntroSelectCountryS2Controller>(navigator); });
}

void AppIntroOnboardingS2Binding::dependencies(const fw::RouteContext& ctx)
{
    ctx.registry().lazyPut<AppIntroOnboardingS2Controller>([] { return std::make_shared<AppIntroOnboardingS2Controller>(); });
}
