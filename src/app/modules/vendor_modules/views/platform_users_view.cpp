#include "app/modules/vendor_modules/views/platform_users_view.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/vendor_modules/shared/platform_users_controller.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

namespace platform_users_view {
namespace {

using grid::TableDesignUtil;

grid::DataGridRow userRow(const PlatformUsersController* c, const User& u)
{
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), u.name));
    row.cells.push_back(
        TableDesignUtil::normalDataGridCellStart(QStringLiteral("phoneNo"), u.emailAndPhone(PhoneNumberUtils::getDialCode())));
    row.cells.push_back(
        TableDesignUtil::normalDataGridCellStart(QStringLiteral("role"), PlatformUsersController::roleLabel(u.role)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("linkedBusiness"), c->linkedBusiness(u)));
    row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), u.status));
    return row;
}

} // namespace
} // namespace platform_users_view

QWidget* platformUsersPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PlatformUsersController>();
    PlatformUsersController* c = controller.get();
    kit::ListingPageOptions o;
    o.objectName = QStringLiteral("IndividualBusinessUsersDesktopView");
    o.names = QStringLiteral("platformUsers");
    o.title = fw::text("All Users");
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("platformUsers.back")); };
    o.actions = {{fw::text("Refresh"), QStringLiteral("platformUsersRefresh"),
                  [c] { fw::spawn(c->users.reload(), QStringLiteral("platformUsers.refresh")); }}};
    o.searchInBar = true;
    o.searchPlaceholder = fw::text("Search...");
    o.tabs = [] {
        std::vector<kit::ListingTab> list;
        for (const auto& [code, label] : PlatformUsersController::tabs())
            list.push_back({code, label});
        return list;
    };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    kit::followListing(o, c->users);

    kit::ListingTable table;
    table.objectName = QStringLiteral("platformUsersTable");
    table.columns = {{QStringLiteral("name"), fw::text("Name"), 200},
                     {QStringLiteral("phoneNo"), fw::text("Phone No/Email"), 220},
                     {QStringLiteral("role"), fw::text("Role"), 150},
                     {QStringLiteral("linkedBusiness"), fw::text("Linked Business"), 200},
                     {QStringLiteral("status"), fw::text("Status"), 100}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->users.rows.value().size()); };
    table.rowAt = [c](int i) { return platform_users_view::userRow(c, c->users.rows.value()[size_t(i)]); };
    table.rowActions = [c](int i) {
        std::vector<kit::ListingRowAction> actions;
        const User& u = c->users.rows.value()[size_t(i)];
        if (c->offersBusinesses(u))
            actions.push_back({QStringLiteral("businesses"), grid::ActionIcon::View, fw::text("View Businesses")});
        else if (c->offersDelete(u))
            actions.push_back({QStringLiteral("delete"), grid::ActionIcon::Delete, fw::text("Delete"), true});
        return actions;
    };
    table.onRowAction = [c](int i, const QString& id) {
        if (i < 0 || size_t(i) >= c->users.rows.value().size())
            return;
        const User u = c->users.rows.value()[size_t(i)];
        if (id == QLatin1String("businesses"))
            fw::spawn(c->viewAllBusinesses(u), QStringLiteral("platformUsers.businesses"));
        else if (id == QLatin1String("delete"))
            fw::spawn(c->deleteUserInfo(u), QStringLiteral("platformUsers.delete"));
    };
    table.actionsWidth = 150;
    table.loading = &c->users.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->users.rows).watch(c->users.loading); };
    o.table = std::move(table);
    QWidget* page = kit::listingPage(std::move(o), nullptr);
    auto* keep = new QObject(page);
    QObject::connect(keep, &QObject::destroyed, [controller] {});
    return page;
}
