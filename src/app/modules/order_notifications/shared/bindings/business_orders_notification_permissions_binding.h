#pragma once

#include "framework/page_fwd.h"

class BusinessOrdersNotificationPermissionsBinding {
public:
    // Puts the rules controller into the route's scope, for the business the route was opened with
    // (the empty business when none was passed).
    static void dependencies(const fw::RouteContext& ctx);
};
