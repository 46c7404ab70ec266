/*
 * Turns a route's arguments into the till's start arguments and gathers the ports its controller
 * works through. A missing flag reads as false and a missing order stays empty, so a route without
 * arguments starts a new sale. The catalogue source and the held-orders store are required from
 * the route's registry, so they must be registered before.
 */
#include "app/modules/pos/item_listings/bindings/pos_till_route_parts.h"

#include "app/core/printing/receipt_printing_port.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "framework/ports.h"
#include "framework/route_context.h"

namespace pos_till_route {

PosCatalogueRouteArguments arguments(const fw::RouteContext& ctx)
{
    PosCatalogueRouteArguments out;
    out.isResumeOrderData = fw::argValue<bool>(ctx.arguments, QStringLiteral("isResumeOrderData")).value_or(false);
    out.isOrderForModification = fw::argValue<bool>(ctx.arguments, QStringLiteral("isOrderForModification")).value_or(false);
    out.allowOnlyAdditionsInModification =
        fw::argValue<bool>(ctx.arguments, QStringLiteral("allowOnlyAdditionsInModification")).value_or(false);
    out.order = fw::argValue<Order>(ctx.arguments, QStringLiteral("order"));
    return out;
}

PosScreenPorts ports(const fw::RouteContext& ctx, std::shared_ptr<PosScreenDialogs> dialogs)
{
    PosScreenPorts out;
    out.catalogue = ctx.registry().require<PosCatalogueSource>();
    out.dialogs = std::move(dialogs);
    out.holds = ctx.registry().require<PosHeldOrdersStore>();
    out.loyalty = std::make_shared<RestPosLoyaltySource>();
    out.splitSheets = std::make_shared<PosSplitBillSheetsOnScreen>();
    out.printer = fw::pending<PrintDataUtil>();
    // The two permission functions stay empty here, so the controller asks the session's default
    // business about rights and refusal texts.
    return out;
}

} // namespace pos_till_route
