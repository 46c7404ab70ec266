// The desktop sign-in route's binding: the controller, made at the page's first look-up with the
// route's arguments, lives and closes with the route.
#pragma once

namespace fw {
class RouteContext;
}

struct LoginStep0OptionsWebBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
