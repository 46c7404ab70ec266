/*
 * Ties the approval screens into the program: it registers their dialogs, describes their four
 * console pages and names the ports they depend on. approvalProcessFeature hands back `services`
 * and `routes` as functions, so nothing is registered and no row is built until the caller runs
 * them. The controllers get their dialogs and pickers as arguments, which is also how an action is
 * withheld from a role. The two helpers in approval_feature turn the outcome of a dialog or form
 * into the plain answer such a controller awaits.
 */
#include "app/modules/approval_process/approval_process_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/modules/approval_process/business/business_deletion/controllers/business_deletion_dialogs.h"
#include "app/modules/approval_process/business/business_deletion/widgets/kit_business_deletion_dialogs.h"
#include "app/modules/approval_process/business/business_detail_statistics/controllers/business_detail_statistics_controller.h"
#include "app/modules/approval_process/business/business_detail_statistics/views/business_detail_statistics_view.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_org_user_form_dialog.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/approval_process/business/business_listing_for_approval/views/business_listing_for_approval_view.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "app/modules/approval_process/orders/all_orders_listing/controllers/all_orders_listing_controller.h"
#include "app/modules/approval_process/orders/all_orders_listing/views/all_orders_listing_view.h"
#include "app/modules/approval_process/orders/order_deletion/widgets/kit_order_deletion_dialogs.h"
#include "app/modules/approval_process/products/product_listing_for_approval/views/product_listing_for_approval_view.h"
#include "app/modules/approval_process/widgets/confirmation_password.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "app/modules/product_editor/product_editor_feature.h"
#include "app/modules/vendor_modules/vendor_modules_feature.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"
#include "app/shell/frame/inactive_business_dialogs.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

namespace approval_feature {

// Handed to BusinessDetailStatisticsController as its way to ask for a reason. An outcome without
// a value becomes nothing, and the save that asked then stops before it sends a request. A blank
// text is passed on as it is; that controller trims it and refuses it itself.
QCoro::Task<std::optional<QString>> askInactiveReason()
{
    auto handle = BusinessInactiveDialogs::promptInactiveReason();
    auto outcome = co_await handle.outcome<QString>();
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return outcome.value;
}

// The product form over the review, on the product as its business has it; true when the form
// closed after a save. A pop-up, as the form's own route would ask the platform member for a
// business profile of their own and show the business's shell.
QCoro::Task<bool> openApprovalProductForm(Business business, Product product, bool fromBackup)
{
    auto opening = openProductFormInPopup(std::move(business), std::move(product), fromBackup);
    // The form closes with an untyped result. A product id found in it is what counts as a save,
    // so a form closed without one answers false.
    const std::any closed = co_await std::move(opening);
    co_return savedProductId(closed).has_value();
}

} // namespace approval_feature

Feature approvalProcessFeature()
{
    // The page bindings below take these dialogs from the registry, so this has to run before one
    // of those pages is opened.
    auto services = [] {
        provideControllerDialogs(fw::Registry::instance());
        fw::Registry::instance().provide<OrderDeletionDialogs>([] { return kitOrderDeletionDialogs(); }, {.permanent = true});
        fw::Registry::instance().provide<BusinessDeletionDialogs>([] { return kitBusinessDeletionDialogs(); }, {.permanent = true});
    };
    auto routes = [] {
        // The first two rows list fixed dependencies for fw::putNew. The last two use lambdas,
        // because what they hand their controller depends on who is signed in.
        return std::vector<PageRow>{
            platformConsoleRow(Routes::BUSINESS_LISTING_FOR_APPROVAL, QStringLiteral("Business Listing for Approval"),
                               QStringLiteral("BusinessListingForApprovalView"), &businessListingForApprovalPage,
                               fw::putNew<BusinessListingForApprovalController>(fw::required<ControllerDialogs>(),
                                                                                fw::found<BusinessCreateFlow>(),
                                                                                fw::found<BusinessDeletionDialogs>())),
            platformConsoleRow(Routes::BUSINESS_DETAIL_STATISTICS, TranslationKeys::textBusinessDetails(),
                               QStringLiteral("BusinessDetailStatisticsView"), &businessDetailStatisticsPage,
                               fw::putNew<BusinessDetailStatisticsController>(
                                   fw::required<ControllerDialogs>(), &approval_feature::askInactiveReason, fw::routeArguments(),
                                   &BusinessOrgUserFormDialog::show, fw::found<BusinessDeletionDialogs>())),
            platformConsoleRow(Routes::ALL_ORDERS_LISTING, QStringLiteral("All Orders"), QStringLiteral("AllOrdersListingView"),
                               &allOrdersListingPage,
                               [](const fw::RouteContext& ctx) {
                                   // Deleting and restoring orders is the administrator's alone (the
                                   // server refuses anyone else); the rest of the platform team only
                                   // reads them.
                                   const bool mayDelete = Session::getLoggedInUser().role == QLatin1String("SYSTEM_ADMIN");
                                   // The role is read when the binding runs, not when the rows are
                                   // built, so the user signed in at that moment counts. Null
                                   // dialogs tell the controller that deletion is not on offer:
                                   // "SYSTEM_ADMIN" gets the dialogs, "SUPER_ADMIN" gets nullptr
                                   // and still gets the list with its business picker and order
                                   // loader.
                                   ctx.registry().put(std::make_shared<AllOrdersListingController>(
                                       ctx.registry().require<ControllerDialogs>(),
                                       mayDelete ? ctx.registry().require<OrderDeletionDialogs>() : nullptr,
                                       &pickApprovalBusiness, ctx.registry().require<OrderDetailLoader>()));
                               }),
            platformConsoleRow(Routes::PRODUCT_LISTING_FOR_APPROVAL, QStringLiteral("Product Listing for Approval"),
                               QStringLiteral("ProductListingForApprovalView"), &productListingForApprovalPage,
                               [](const fw::RouteContext& ctx) {
                                   // Changing a business's product is the administrator's alone (the
                                   // server refuses anyone else), so only they are offered the
                                   // product form.
                                   const bool mayEdit = Session::getLoggedInUser().role == QLatin1String("SYSTEM_ADMIN");
                                   // Left unset for everyone but the administrator and passed on
                                   // in that state, so an unset opener is the controller's sign
                                   // that products can't be opened for editing.
                                   ProductListingForApprovalController::ProductOpener openProduct;
                                   if (mayEdit)
                                       openProduct = &approval_feature::openApprovalProductForm;
                                   ctx.registry().put(std::make_shared<ProductListingForApprovalController>(
                                       ctx.registry().require<ControllerDialogs>(), &pickApprovalBusiness,
                                       &askConfirmationPassword, &showDefaultBusinessPicker, std::move(openProduct)));
                               })};
    };
    // Names what the bindings above look up in the registry. OrderDetailLoader is required by the
    // orders page but is not among the dialogs registered by name in `services`, so it has to be
    // provided from elsewhere before that page opens.
    return {.name = QStringLiteral("approval_process"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<OrderDeletionDialogs>(),
                      fw::Port::of<BusinessDeletionDialogs>(), fw::Port::of<OrderDetailLoader>()}};
}
