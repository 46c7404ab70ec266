// The bindings of the intro routes: each puts its screen's controller into the route's own scope,
// built at the page's first look-up, so it lives and closes with the route.
#pragma once

#include "framework/page_fwd.h"

struct AppIntroSplashScreenS1Binding {
    static void dependencies(const fw::RouteContext& ctx);
};

struct AppIntroSelectCountryS2Binding {
    static void dependencies(const fw::RouteContext& ctx);
};

struct AppIntroOnboardingS2Binding {
    static void dependencies(const fw::RouteContext& ctx);
};
