// The mobile sign-in routes' binding: the controller, made at the page's first look-up with the
// route's arguments, lives and closes with the route.
#pragma once

#include "framework/page_fwd.h"

struct LoginOptionsMobBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
