#pragma once

#include "framework/page_fwd.h"

class PointOfSaleSelectItemsListingWebBinding {
public:
    // Puts the screen's controller into the route's scope with its ports and the route's
    // arguments (a new sale when there are none).
    static void dependencies(const fw::RouteContext& ctx);
};
