// The account deletion route's binding: the controller is made at the page's first look-up and
// closes with the route.
#pragma once

namespace fw {
class RouteContext;
}

struct DeleteUserAccountBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
