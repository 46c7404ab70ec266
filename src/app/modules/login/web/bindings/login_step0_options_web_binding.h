// The desktop sign-in route's binding: the controller, made at the page's first look-up with the
// route's arguments, lives and closes with the route.
#pragma once

#include "framework/page_fwd.h"

struct LoginStep0OptionsWebBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
