// The mobile sign-up routes' bindings: each controller is made at the page's first look-up, with
// the route's arguments, and closes with its route.
#pragma once

#include "framework/page_fwd.h"

struct SignupOptionsMobBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
struct SignupUserDetailsMobBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
struct SignupOtpVerificationMobBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
struct SignupSuccessMobBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
struct SignupS1SelectCountryBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
