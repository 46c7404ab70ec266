/*
 * Builds the desktop till's controller from the route and puts it into the route's registry. The
 * dialogs are made first because the ports need them, and they get their controller attached
 * before it can be found there.
 */
#include "app/modules/pos/item_listings/bindings/point_of_sale_select_items_listing_web_binding.h"

#include "app/modules/pos/item_listings/bindings/pos_till_route_parts.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "framework/route_context.h"

void PointOfSaleSelectItemsListingWebBinding::dependencies(const fw::RouteContext& ctx)
{
    auto dialogs = std::make_shared<PosScreenDialogsOnScreen>();
    auto controller =
        PointOfSaleSelectItemsListingWebController::create(pos_till_route::ports(ctx, dialogs), pos_till_route::arguments(ctx));
    dialogs->attach(controller);
    ctx.registry().put(controller);
}
