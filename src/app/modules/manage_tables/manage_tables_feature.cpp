/*
 * Describes the restaurant-table feature to the app: one lambda provides its services, a second
 * builds its four page rows, and the returned record names the ports involved. The rows share two
 * route bindings, one for the controller's Ports and one for its Business, both worked out from
 * the context of the route being opened. Because those bindings require services from the
 * registry, the services have to be provided before a table page opens.
 */
#include "app/modules/manage_tables/manage_tables_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/manage_tables/mobile/table_mob_controllers.h"
#include "app/modules/manage_tables/mobile/table_mob_views.h"
#include "app/modules/manage_tables/shared/views/table_qr_dialog.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/manage_tables/web/controllers/manage_tables_web_controller.h"
#include "app/modules/manage_tables/web/views/manage_tables_web_view.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

namespace manage_tables_feature {
namespace {

ManageTablesBaseController::Ports portsOf(const fw::RouteContext& ctx)
{
    ManageTablesBaseController::Ports ports;
    ports.dialogs = ctx.registry().require<ControllerDialogs>();
    ports.qr = ctx.registry().require<TableQrPresenter>();
    ports.navigator = ctx.navigator();
    return ports;
}

// The business the route names, else the session's.
Business businessOf(const fw::RouteContext& ctx)
{
    // An id that is blank after trimming counts as no business: a route business with the id "  "
    // falls through to the session's default.
    const std::optional<Business> given = fw::argValue<Business>(ctx.arguments, QStringLiteral("business"));
    if (given && !given->id.trimmed().isEmpty())
        return *given;
    return BusinessContext::getDefaultBusiness();
}

} // namespace
} // namespace manage_tables_feature

Feature manageTablesFeature()
{
    auto services = [] {
        auto& registry = fw::Registry::instance();
        provideControllerDialogs(registry);
        registry.provide<TableQrPresenter>([] { return std::make_shared<TableQrDialogs>(); }, {.permanent = true});
    };
    auto routes = [] {
        std::vector<PageRow> rows;
        // These hold functions of the route context, not values, so one pair can serve all four
        // rows and still give each opened page its own route's business.
        const auto ports = fw::fromRoute(&manage_tables_feature::portsOf);
        const auto business = fw::fromRoute(&manage_tables_feature::businessOf);
        rows.push_back(AppPages::screenRow<ManageTablesWebView>(
            Routes::MANAGE_TABLES_WEB, QStringLiteral("Manage Tables"),
            {.shell = WebShellKind::business, .bindings = {fw::putNew<ManageTablesWebController>(ports, business)}}));
        rows.push_back(AppPages::controllerRow<ManageTablesMobController, AppPages::Made::atOpen>(
            Routes::MANAGE_TABLES_MOB, QStringLiteral("Manage Tables"), &table_mob_views::listPage, {}, ports, business));
        // Without a "table" argument the controller gets RestaurantTable::empty() instead of an
        // absent value; its start() leaves the page when the table's id is blank.
        rows.push_back(AppPages::controllerRow<TableDetailMobController, AppPages::Made::atOpen>(
            Routes::TABLE_DETAIL_MOB, QStringLiteral("Table Detail"), &table_mob_views::detailPage, {}, ports, business,
            fw::argument<RestaurantTable>(QStringLiteral("table"), RestaurantTable::empty()),
            fw::required<PosSplitBillSheets>()));
        // The arguments follow the order of the controller's constructor. "table" has no fallback
        // here, so it arrives as an empty optional when left out, and the constructor then makes a
        // new table even if "isCreate" is false.
        rows.push_back(AppPages::controllerRow<TableCreateEditMobController, AppPages::Made::atOpen>(
            Routes::TABLE_CREATE_EDIT_MOB, QStringLiteral("Add / Edit Table"), &table_mob_views::formPage, {}, ports, business,
            fw::argument<bool>(QStringLiteral("isCreate"), true), fw::argument<RestaurantTable>(QStringLiteral("table")),
            fw::argument<bool>(QStringLiteral("pos_table_picker_create"), false)));
        return rows;
    };
    // PosSplitBillSheets is listed although the services above do not provide it: the detail route
    // requires it, so it has to be provided elsewhere.
    return {.name = QStringLiteral("manage tables"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<TableQrPresenter>(),
                      fw::Port::of<PosSplitBillSheets>()}};
}
