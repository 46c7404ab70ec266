/*
 * Hands the registry's ManageShippingAddressMorvessaController to the shared managePage; the
 * controller must be registered before the page is built, because the list takes the address of
 * its search field straight away.
 */
#include "app/modules/addresses/manage/manage_shipping_address_morvessa_view.h"

#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "app/modules/addresses/manage/shipping_address_list_view.h"
#include "framework/route_context.h"

namespace manage_shipping_address_morvessa_view {

QWidget* page(const fw::RouteContext& ctx)
{
    return shipping_address_list_view::managePage(
        ctx.registry().find<ManageShippingAddressMorvessaController>(), QStringLiteral("manageShippingAddressMorvessaView"),
        {.viewName = QStringLiteral("manageShippingAddressMorvessaList"), .actionPlaceholders = true});
}

} // namespace manage_shipping_address_morvessa_view
