// The switch-profile route's binding: the controller is made at the page's first look-up and
// closes with the route.
#pragma once

#include "framework/page_fwd.h"

struct ChangeUserProfileBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
