#include "app/modules/pos/item_listings/bindings/point_of_sale_select_items_listing_web_binding.h"

#include "app/core/printing/receipt_printing_port.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "framework/ports.h"
#include "framework/route_context.h"

void PointOfSaleSelectItemsListingWebBinding::dependencies(const fw::RouteContext& ctx)
{
    PosCatalogueRouteArguments arguments;
    arguments.isResumeOrderData = fw::argValue<bool>(ctx.arguments, QStringLiteral("isResumeOrderData")).value_or(false);
    arguments.isOrderForModification =
        fw::argValue<bool>(ctx.arguments, QStringLiteral("isOrderForModification")).value_or(false);
    arguments.allowOnlyAdditionsInModification =
        fw::argValue<bool>(ctx.arguments, QStringLiteral("allowOnlyAdditionsInModification")).value_or(false);
    arguments.order = fw::argValue<Order>(ctx.arguments, QStringLiteral("order"));

    auto dialogs = std::make_shared<PosScreenDialogsOnScreen>();
    PosScreenPorts ports;
    ports.catalogue = ctx.registry().require<PosCatalogueSource>();
    ports.dialogs = dialogs;
    ports.holds = ctx.registry().require<PosHeldOrdersStore>();
    ports.loyalty = std::make_shared<RestPosLoyaltySource>();
    ports.splitSheets = std::make_shared<PosSplitBillSheetsOnScreen>();
    ports.printer = fw::pending<PrintDataUtil>();
    auto controller = PointOfSaleSelectItemsListingWebController::create(std::move(ports), std::move(arguments));
    dialogs->attach(controller);
    ctx.registry().put(controller);
}
