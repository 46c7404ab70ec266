// The account deletion route's binding: the controller is made at the page's first look-up and
// closes with the route.
#pragma once

#include "framework/page_fwd.h"

struct DeleteUserAccountBinding {
    static void dependencies(const fw::RouteContext& ctx);
};
