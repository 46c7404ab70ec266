/*
 * Builds the pages behind four address routes. The list page hands its controller to the shared
 * list view, while the other three go through one helper that makes an empty kit form. In each
 * case the controller comes from the route's registry, and the page's name is what tells the
 * otherwise alike pages apart.
 */
#include "app/modules/addresses/dolvane/dolvane_address_views.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "app/modules/addresses/manage/shipping_address_list_view.h"
#include "framework/async.h"
#include "framework/route_context.h"

namespace dolvane_address_views {
namespace {

// The setup gets no sections and no primary action, so title and back are all the form has to
// show. `names` serves twice: as the form's own name and, with "Page" added, as the page's object
// name, for example "selectShippingAddressDolvanePage".
QWidget* dolvaneStandInPage(std::shared_ptr<BaseController> controller, const QString& title, const QString& names)
{
    kit::FormSetup setup = kit::pageForm(names, title);
    // The closure owns a share of the controller, so the controller is still there whenever back
    // is pressed.
    setup.back = [controller] {
        fw::spawnHeld(controller, &BaseController::handleBackClicked, QStringLiteral("dolvaneAddresses.back"), std::any{});
    };
    QWidget* page = kit::form(std::move(setup));
    page->setObjectName(names + QStringLiteral("Page"));
    return page;
}

} // namespace

QWidget* managePage(const fw::RouteContext& ctx)
{
    return shipping_address_list_view::managePage(
        ctx.registry().find<ManageShippingAddressDolvaneController>(), QStringLiteral("manageShippingAddressDolvaneView"),
        {.viewName = QStringLiteral("manageShippingAddressDolvaneList"), .actionPlaceholders = false});
}

QWidget* selectShippingAddressPage(const fw::RouteContext& ctx)
{
    return dolvaneStandInPage(ctx.registry().find<SelectShippingAddressDolvaneController>(), ctx.title,
                              QStringLiteral("selectShippingAddressDolvane"));
}

QWidget* businessFormPage(const fw::RouteContext& ctx)
{
    return dolvaneStandInPage(ctx.registry().find<CreateUpdateShippingAddressForBusinessDolvaneController>(), ctx.title,
                              QStringLiteral("businessShippingAddressDolvane"));
}

QWidget* customerFormPage(const fw::RouteContext& ctx)
{
    return dolvaneStandInPage(ctx.registry().find<CreateUpdateShippingAddressForCustomerDolvaneController>(), ctx.title,
                              QStringLiteral("customerShippingAddressDolvane"));
}

} // namespace dolvane_address_views
