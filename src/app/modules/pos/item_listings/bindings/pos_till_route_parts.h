// What the till's routes, the desktop's and the phone's, hand their sale's controller: the
// route's arguments (a held or placed order resumed or modified, else a new sale) and the
// screen's ports on screen, so both layouts start a sale alike.
#pragma once

#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "framework/page_fwd.h"

#include <memory>

namespace pos_till_route {

PosCatalogueRouteArguments arguments(const fw::RouteContext& ctx);
// The ports of the program, with the screen's dialogs `dialogs` (the layout's own).
PosScreenPorts ports(const fw::RouteContext& ctx, std::shared_ptr<PosScreenDialogs> dialogs);

} // namespace pos_till_route
