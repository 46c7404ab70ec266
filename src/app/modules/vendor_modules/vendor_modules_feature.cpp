/*
 * Describes this group of screens to the application shell as one Feature value. Each route is
 * paired with a page function and a recipe for its controller, whose constructor arguments are
 * drawn from the registry, the route's arguments or a fresh object. The page functions later look
 * up the controller by its type, so the type in a recipe must match the one its page asks for. The
 * dialogs that several controllers require come from the services step of the same Feature.
 */
#include "app/modules/vendor_modules/vendor_modules_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/vendor_modules/shared/business_listing_for_bulk_upload_controller.h"
#include "app/modules/vendor_modules/shared/business_listing_for_default_selection_controller.h"
#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"
#include "app/modules/vendor_modules/shared/platform_users_controller.h"
#include "app/modules/vendor_modules/shared/product_form_configurations_controller.h"
#include "app/modules/vendor_modules/shared/upload_bulk_products_controller.h"
#include "app/modules/vendor_modules/shared/vendor_access_options_controller.h"
#include "app/modules/vendor_modules/views/bulk_upload_views.h"
#include "app/modules/vendor_modules/views/business_listing_default_view.h"
#include "app/modules/vendor_modules/views/menu_ai_import_view.h"
#include "app/modules/vendor_modules/views/platform_users_view.h"
#include "app/modules/vendor_modules/views/product_form_configurations_view.h"
#include "app/modules/vendor_modules/views/vendor_access_options_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

// Nothing is built by calling this except the description itself: the rows are made when the
// routes callable runs, and the dialogs are provided when the services callable runs.
Feature vendorModulesFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back(platformConsoleRow(Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD,
                                          QStringLiteral("Business Listing for Bulk Upload"),
                                          QStringLiteral("BusinessListingForBulkUploadView"), &businessListingForBulkUploadPage,
                                          fw::putNew<BusinessListingForBulkUploadController>(fw::routeNavigator())));
        // A route opened without a business gets a default one. The controller then refuses the
        // upload if that business has a blank id, so the page can still open and read a workbook.
        rows.push_back(platformConsoleRow(
            Routes::UPLOAD_BULK_PRODUCTS, QStringLiteral("Upload Bulk Products"), QStringLiteral("UploadBulkProductsView"),
            &uploadBulkProductsPage,
            fw::putNew<UploadBulkProductsController>(fw::required<ControllerDialogs>(),
                                                     fw::argument<Business>(QStringLiteral("business"), Business{}),
                                                     fw::fresh(&bulkProductFileDialog))));
        rows.push_back(platformConsoleRow(Routes::PATH_PRODUCT_FORM_CONFIG, QStringLiteral("Product Configurations"),
                                          QStringLiteral("ProductFormConfigurationsView"), &productFormConfigurationsPage,
                                          fw::putNew<ProductFormConfigurationsController>(fw::required<ControllerDialogs>())));
        // Unlike the rows made by platformConsoleRow, this one names its shell itself and is not
        // changed by the loop further down.
        rows.push_back(AppPages::controllerRow<MenuAIImportController, AppPages::Made::atOpen>(
            Routes::MENU_AI_IMPORT, QStringLiteral("Import Menu from Image"), &menuAIImportPage,
            {.screenName = QStringLiteral("MenuAIImport"), .shell = WebShellKind::business}, fw::required<ControllerDialogs>(),
            fw::fromRoute([](const fw::RouteContext& ctx) {
                // The business handed over by the opener wins, and the default business is looked
                // up only as the substitute. The lookup sits inside the callable, so it uses the
                // context at the time the callable runs and not at registration.
                return fw::argValue<Business>(ctx.arguments, QStringLiteral("business"))
                    .value_or(BusinessContext::getDefaultBusiness());
            }),
            fw::fresh(&menuJsonFileDialog)));
        // The last two values are functions and not results. The controller can therefore open the
        // picker and ask for the default business when it needs them, instead of holding a
        // business fixed when the route was set up.
        rows.push_back(
            platformConsoleRow(Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP, QStringLiteral("All Users"),
                               QStringLiteral("IndividualBusinessUsersDesktopView"), &platformUsersPage,
                               fw::putNew<PlatformUsersController>(fw::required<ControllerDialogs>(), &showDefaultBusinessPicker,
                                                                   &BusinessContext::getDefaultBusiness)));
        // The opener's businesses; none as a plain route.
        rows.push_back(AppPages::controllerRow<BusinessListingForDefaultSelectionController, AppPages::Made::atOpen>(
            Routes::PATH_BUSINESS_LISTING_DEFAULT_DESKTOP, QStringLiteral("Business Listing"),
            &businessListingForDefaultSelectionPage, {.access = Access::signedIn}, fw::required<ControllerDialogs>(),
            fw::argument<std::vector<Business>>(QStringLiteral("listAllCompanies"), std::vector<Business>{})));
        // The whole argument bundle is passed on here, not a single named value, because the
        // controller reads both "isFromSignUp" and "business" from it. The pop-up is injected as a
        // function, which leaves the controller free of any view code.
        rows.push_back(platformConsoleRow(Routes::VENDOR_ACCESS_OPTIONS, QStringLiteral("Supplier Access Options"),
                                          QStringLiteral("VendorAccessOptionsView"), &vendorAccessOptionsPage,
                                          fw::putNew<VendorAccessOptionsController>(fw::routeNavigator(), fw::routeArguments(),
                                                                                    &showProductFormConfigurationsPopup)));
        // The bulk-upload screens, the product form configuration and the supplier access options
        // stand alone, outside the console shell.
        for (PageRow& row : rows) {
            // This runs after all rows are in the list and works through a reference, as a change
            // to a copy would be lost. Four paths lose their shell; the users list, the menu
            // import and the default business listing keep what their row builders gave them. A
            // new screen that should stand alone has to be added to this test.
            if (row.path == Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD || row.path == Routes::UPLOAD_BULK_PRODUCTS
                || row.path == Routes::PATH_PRODUCT_FORM_CONFIG || row.path == Routes::VENDOR_ACCESS_OPTIONS)
                row.shell = WebShellKind::none;
        }
        return rows;
    };
    // The port names ControllerDialogs, the same type that the services step provides and that
    // most recipes above require. The designated names must stay in the order in which Feature
    // declares its fields.
    return {.name = QStringLiteral("vendor_modules"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
