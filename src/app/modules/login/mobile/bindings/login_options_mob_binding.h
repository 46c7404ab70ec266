// The mobile sign-in routes' binding: the controller, made at the page's first look-up with the
// route's arguments, lives and closes with the route.
#pragma once

namespace fw {
class RouteContext;
}

struct LoginOptionsMobBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
