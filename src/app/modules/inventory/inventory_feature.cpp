/*
 * Describes the inventory module as one Feature: the services it registers, its page rows and the
 * ports that name those services. A row ties a route to a page and to the bindings that put the
 * page's controller into the route's registry, built from the route's arguments and the default
 * business. Several rows ask for ControllerDialogs or SupplierDemandChoice with fw::required, so
 * the services have to be registered before such a route opens. The low-stock banner for
 * dashboards is made here too, apart from the routes.
 */
#include "app/modules/inventory/inventory_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/route_parts.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/inventory/mobile/views/manage_inventory_view.h"
#include "app/modules/inventory/mobile/views/phone_stock_in_view.h"
#include "app/modules/inventory/mobile/views/phone_supplier_step_view.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/shared/controllers/supplier_demand_choice.h"
#include "app/modules/inventory/web/views/inventory_report_web_view.h"
#include "app/modules/inventory/web/views/inventory_web_view.h"
#include "app/modules/inventory/web/views/stock_in_web_view.h"
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"
#include "app/modules/inventory/widgets/low_stock_alert_banner.h"
#include "app/modules/vendors/vendors_feature.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

// Neither lambda captures anything, so the returned Feature holds no reference into this call and
// can be run at any later time.
Feature inventoryFeature()
{
    // The supplier choice is registered as a function that makes it, so the picker dialog is not
    // built on this line.
    auto services = [] {
        provideControllerDialogs(fw::Registry::instance());
        fw::Registry::instance().provide<SupplierDemandChoice>([] { return supplierDemandPickerDialog(); }, {.permanent = true});
    };
    auto routes = [] {
        // The stock listing and the stock-in each have a desktop row and a phone row over the same
        // controller class. The desktop rows name the business shell; the phone rows name none and
        // differ in the arguments their controller gets.
        return std::vector<PageRow>{
            AppPages::controllerRow<InventoryListingController, AppPages::Made::atOpen>(
                Routes::INVENTORY_AND_HISTORY_DESKTOP, QStringLiteral("Inventory And History"),
                fw::viewPage<InventoryWebView, InventoryListingController>(),
                {.screenName = QStringLiteral("InventoryAndHistoryWebView"), .shell = WebShellKind::business},
                route_parts::defaultBusiness(), fw::argument<QString>(QStringLiteral("initialStockFilter"), QString()),
                fw::required<ControllerDialogs>()),
            AppPages::screenRow<ManageInventoryView>(
                Routes::MANAGE_INVENTORY, QStringLiteral("Manage Inventory"),
                {.screenName = QStringLiteral("ManageInventoryView"),
                 .bindings = {[](const fw::RouteContext& ctx) {
                     // The argument is optional: a route opened without it starts with an empty
                     // filter, the same default the desktop row uses.
                     const QString filter =
                         fw::argValue<QString>(ctx.arguments, QStringLiteral("initialStockFilter")).value_or(QString());
                     // Built by hand because the phone differs from the desktop row in three ways:
                     // no ControllerDialogs (the nullptr), the phone layout, and the stock-in
                     // route set below.
                     auto controller = std::make_shared<InventoryListingController>(
                         BusinessContext::getDefaultBusiness(), filter, nullptr, InventoryListingController::Layout::phone);
                     // Has to come before put(), since the pointer is moved away there. It sends
                     // this listing's stock-in to the phone's table instead of the route the
                     // controller has by default.
                     controller->stockInRoute = Routes::CREATE_UPDATE_INVENTORY_TABLE;
                     ctx.registry().put(std::move(controller));
                 }}}),
            AppPages::controllerRow<StockInController, AppPages::Made::atOpen>(
                Routes::CREATE_UPDATE_INVENTORY_TABLE, QStringLiteral("Update Inventory Table"),
                fw::viewPage<PhoneStockInView, StockInController>(),
                {.screenName = QStringLiteral("CreateUpdateInventoryTableView")}, route_parts::defaultBusiness(), nullptr,
                fw::required<ControllerDialogs>()),
            // The supplier step works on the stock-in the table hands over in its arguments.
            {.path = Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR,
             .title = QStringLiteral("Select Inventory Supplier"),
             .screenName = QStringLiteral("CreateUpdateInventorySelectVendorView"),
             .page = PhoneSupplierStepView::page,
             .bindings = {PhoneSupplierStepInput::bind}},
            {.path = Routes::INVENTORY_INGREDENTS_S2,
             .title = QStringLiteral("Inventory Ingredients S2"),
             .screenName = QStringLiteral("InventoryIngredentsS2View"),
             .page = fw::viewPage<InventoryMovementsView, InventoryMovementsController>(),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // fetchAll wins over an item: when it is true, `shown` stays empty even if
                 // inventory_data was passed as well. A missing flag counts as false.
                 const bool all = fw::argValue<bool>(ctx.arguments, QStringLiteral("fetchAll")).value_or(false);
                 const auto item = fw::argValue<InventoryInfoData>(ctx.arguments, QStringLiteral("inventory_data"));
                 // Every item's movements under "History"; opened without an item, every item's
                 // movements under its blank name.
                 std::optional<InventoryInfoData> shown;
                 // An absent optional and an empty item are different requests to the controller:
                 // the first comes from "History", the second from a route opened with neither
                 // argument. Do not fold them into one.
                 if (!all)
                     shown = item.value_or(InventoryInfoData::empty());
                 ctx.registry().put(std::make_shared<InventoryMovementsController>(BusinessContext::getDefaultBusiness(), shown));
             }}},
            {.path = Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP,
             .title = QStringLiteral("Add Inventory"),
             .screenName = QStringLiteral("AddInventoryAndSelectSupplierWebView"),
             .shell = WebShellKind::business,
             .page = fw::viewPage<StockInWebView, StockInController>(),
             .bindings = {fw::putNew<StockInController>(route_parts::defaultBusiness(), nullptr,
                                                        fw::required<ControllerDialogs>(), fw::required<SupplierDemandChoice>()),
                          // The review chooses the supplier in the supplier picker, as a pop-up.
                          [](const fw::RouteContext& ctx) {
                              // Counts on the binding before it having put the StockInController,
                              // so the order of the two matters: run first, it would find none and
                              // leave the supplier picker unset.
                              if (auto stockIn = ctx.find<StockInController>())
                                  stockIn->setSupplierPicker(&pickSupplierInPopup);
                          }}},
            AppPages::controllerRow<InventoryReportController, AppPages::Made::atOpen>(
                Routes::INVENTORY_PRODUCT_REPORT_WEB, QStringLiteral("Inventory Reporting"), InventoryReportWebView::page,
                {.screenName = QStringLiteral("InventoryProductReportWebView"), .shell = WebShellKind::business},
                route_parts::defaultBusiness(), fw::argument<QString>(QStringLiteral("productId"), QString()),
                fw::argument<QString>(QStringLiteral("productName"), QString()))};
    };
    // The ports name the same two types the services lambda registers; a service added there for
    // other code to require belongs in this list as well.
    return {.name = QStringLiteral("inventory"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<SupplierDemandChoice>()}};
}

QWidget* dashboardLowStockAlertBanner(QWidget* parent)
{
    // With a parent, Qt deletes the banner together with it; with a null parent the caller owns
    // it.
    return new DashboardLowStockAlertBanner(parent);
}
