/*
 * Builds the operator's business listing by filling one options struct with callbacks and handing
 * it to the listing kit. The callbacks hold no state of their own: they read the controller's
 * current values when called, and clicks go back to the controller, the coroutines among them
 * started through fw::spawn. A row click arrives as a position in the page shown plus an action
 * id. The watch functions near the end name the controller values that the rows, the body and the
 * tabs depend on, so a callback that starts reading another value needs it added there too.
 */
#include "app/modules/approval_process/business/business_listing_for_approval/views/business_listing_for_approval_view.h"

#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/approval_process/views/approval_listing_parts.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QObject>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace business_approvals_view {

using grid::TableDesignUtil;

// The cells are pushed in the order of table.columns below, one for each, so a column added or
// moved there must change here as well. The tick cell is built on every tab, although its column
// is shown on the pending tab alone.
grid::DataGridRow businessRow(const ViewBusiness& b, bool selected)
{
    grid::DataGridRow row;
    row.cells.push_back(approval_view::tickCell(selected));
    row.cells.push_back(TableDesignUtil::networkImageDataGridCell(QStringLiteral("image"), b.imageUrl));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), b.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("ownerPhone"), b.ownerPhoneNo));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("totalBranches"), QString::number(b.totalBranches)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("pendingApproval"), QString::number(b.pendingApproval)));
    return row;
}

} // namespace business_approvals_view

QWidget* businessListingForApprovalPage(const fw::RouteContext& ctx)
{
    using Controller = BusinessListingForApprovalController;
    // The lambdas below capture the plain pointer c and own nothing, which is why the controller
    // itself is handed over with the page in the return statement.
    auto controller = ctx.find<Controller>();
    Controller* c = controller.get();
    kit::ListingPageOptions o =
        kit::listingBackToController(c, QStringLiteral("businessApprovals"), QStringLiteral("All Businesses"),
                                     QStringLiteral("BusinessListingForApprovalView"));
    const auto onPending = [c] { return c->isPendingForApprovalTab(); };
    // This assignment replaces the whole action list, so it has to come before the push_back calls
    // that add the tick, restore and refresh actions.
    o.actions = {{.text = QStringLiteral("Create Business"),
                  .objectName = QStringLiteral("businessApprovalsCreate"),
                  .onClick = [c] { fw::spawn(c->createNewBusiness(), QStringLiteral("businessApprovals.create")); },
                  .shownWhen = [c] { return c->canCreateBusiness(); }}};
    for (kit::ListingAction& a : approval_view::tickActions(
             {.names = QStringLiteral("businessApprovals"),
              .tickable = onPending,
              .ticked = [c] { return int(c->selectedBusinessIds.value().size()); },
              .approve = [c] { fw::spawn(c->handleApproveSelectedClick(), QStringLiteral("businessApprovals.approve")); },
              .tickAll = [c] { c->selectAllVisible(); },
              .clear = [c] { c->clearSelection(); }}))
        o.actions.push_back(std::move(a));
    // The tab bar never offers the deleted businesses: this is the way to them.
    if (c->canDeleteBusinesses())
        o.actions.push_back({.text = QStringLiteral("Restore Data"),
                             .objectName = QStringLiteral("businessApprovalsRestoreData"),
                             .onClick = [c] { c->onBusinessTabClicked(Controller::kDeleted); },
                             .shownWhen = [c] { return !c->isPendingForApprovalTab(); },
                             .chosen = [c] { return c->isDeletedTab(); }});
    o.actions.push_back({.text = fw::text("Refresh"),
                         .objectName = QStringLiteral("businessApprovalsRefresh"),
                         .onClick = [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("businessApprovals.refresh")); },
                         .icon = MaterialIcon::refresh});
    // Takes the options while they are still being filled, so it must run before they are moved
    // into the page. What it returns is kept with the page at the end.
    auto search = approval_view::searchAndStatusTabs(o, c, &Controller::visibleBusinessFilterTabs,
                                                     [c](const QString& key) { c->onBusinessTabClicked(key); });
    // The captions carry row counts, which a running load may change, so the tabs stay hidden
    // until it ends.
    o.tabsShown = [c] { return !c->isLoading.value(); };
    o.tabsSkeletonWhileLoading = true;
    o.aboveBody = [c, onPending](QWidget* parent) {
        return approval_view::tickHint(QStringLiteral("businessApprovals"), c->selectedTab, onPending, parent);
    };
    o.isLoading = [c] { return c->isLoading.value(); };
    // Looks at the rows left after the search, so a name that matches nothing shows the empty text
    // even when the tab itself has businesses.
    o.isEmpty = [c] { return c->businessList.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");

    kit::ListingTable table;
    table.objectName = QStringLiteral("businessApprovalsTable");
    // The keys repeat the cell names used in businessRow. The Select column shares onPending with
    // the tick actions and the hint, so they appear and disappear together.
    table.columns = {{.key = QStringLiteral("select"), .title = QStringLiteral("Select"), .width = 70, .shownWhen = onPending},
                     {QStringLiteral("image"), QStringLiteral("Image"), 100},
                     {QStringLiteral("name"), QStringLiteral("Name"), 220},
                     {QStringLiteral("ownerPhone"), QStringLiteral("Owner Phone"), 170},
                     {QStringLiteral("totalBranches"), QStringLiteral("Total Branches"), 140},
                     {QStringLiteral("pendingApproval"), QStringLiteral("Pending Approval"), 150}};
    // The tick is looked up by business id and not by row position, so it stays with its business
    // when a search or another page moves the row.
    approval_view::showShownRows(table, c, [c](const ViewBusiness& b) {
        return business_approvals_view::businessRow(b, c->isSelected(b.businessId));
    });
    approval_view::tickOnPendingTab(table, c);
    table.actionsWidth = 180;
    // A deleted business's row holds three buttons.
    table.actionsWidthNow = [c] { return c->isDeletedTab() ? 380 : 180; };
    table.actionsWorded = true;
    // The password dialog is the question the deletion steps ask; the kit's own confirmation
    // would ask twice.
    table.rowActions = [c](int) {
        using grid::ButtonTone;
        // Each action's first string is the id that onRowAction compares, so renaming one here
        // without the other leaves a button that does nothing.
        if (c->isDeletedTab())
            return std::vector<kit::ListingRowAction>{
                {QStringLiteral("permanentDelete"), grid::ActionIcon::Delete, QStringLiteral("Permanently Delete"), true, ButtonTone::Red},
                {QStringLiteral("backupDetails"), grid::ActionIcon::ViewDetails, QStringLiteral("View Details")},
                {QStringLiteral("restore"), grid::ActionIcon::Edit, QStringLiteral("Restore"), false, ButtonTone::Green}};
        return std::vector<kit::ListingRowAction>{{QStringLiteral("details"), grid::ActionIcon::ViewDetails, QStringLiteral("View Details")}};
    };
    table.onRowAction = [c](int row, const QString& id) {
        // The position counts within the page shown, not the whole list. It is checked against the
        // current rows because the list may have changed since the row was drawn: with 3 rows,
        // position 3 is ignored.
        const std::vector<ViewBusiness> rows = c->shownRows();
        if (row < 0 || size_t(row) >= rows.size())
            return;
        // The two detail handlers take this id, while restore and permanent delete take the row
        // position and must get it before the page changes.
        const QString businessId = rows[size_t(row)].businessId;
        if (id == QLatin1String("details"))
            fw::spawn(c->handleFullDetailsClick(businessId), QStringLiteral("businessApprovals.details"));
        else if (id == QLatin1String("backupDetails"))
            fw::spawn(c->handleBackupBusinessDetailsClick(businessId), QStringLiteral("businessApprovals.backupDetails"));
        else if (id == QLatin1String("restore"))
            fw::spawn(c->handleRestoreClick(row), QStringLiteral("businessApprovals.restore"));
        else if (id == QLatin1String("permanentDelete"))
            fw::spawn(c->handlePermanentlyDeleteClick(row), QStringLiteral("businessApprovals.permanentDelete"));
    };
    // The page and the rows per page are watched here and not for the body, since turning a page
    // changes which rows show but not whether the list is loading or empty.
    table.watch = [c](fw::Region& rows) {
        rows.watch(c->businessList).watch(c->isLoading).watch(c->selectedBusinessIds).watch(c->selectedTab).watch(c->page).watch(c->rowsPerPage);
    };
    o.table = std::move(table);
    o.watchBody = [c](fw::Region& body) { body.watch(c->businessList).watch(c->isLoading).watch(c->selectedTab).watch(c->selectedBusinessIds); };
    // The business list is watched for the counts in the captions, such as "Active (3)".
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->businessList).watch(c->isLoading); };
    // The options are moved away here, so everything must be set on them before this line. The
    // outer calls attach the controller and the search object to the page.
    return kit::holding(kit::holding(kit::listingPage(std::move(o), nullptr), controller), search);
}
