// The desktop sign-up routes' bindings: each controller is made at the page's first look-up, with
// the route's arguments, and closes with its route.
#pragma once

#include "framework/page_fwd.h"

struct SignupStep0OptionsWebBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
struct SignupSuccessWebBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
