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

grid::DataGridRow businessRow(const ViewBusiness& b, bool selectable, bool selected)
{
    grid::DataGridRow row;
    row.cells.push_back(approval_view::tickCell(selectable, selected));
    row.cells.push_back(TableDesignUtil::networkImageDataGridCell(QStringLiteral("image"), b.imageUrl));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), b.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("ownerPhone"), b.ownerPhoneNo));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("totalBranches"), QString::number(b.totalBranches)));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("pendingApproval"), QString::number(b.pendingApproval)));
    return row;
}

} // namespace business_approvals_view

QWidget* businessListingForApprovalPage(const fw::RouteContext& ctx)
{
    using Controller = BusinessListingForApprovalController;
    auto controller = ctx.find<Controller>();
    Controller* c = controller.get();
    kit::ListingPageOptions o =
        kit::listingBackToController(c, QStringLiteral("businessApprovals"), QStringLiteral("All Businesses"),
                                     QStringLiteral("BusinessListingForApprovalView"));
    const auto onPending = [c] { return c->isPendingForApprovalTab(); };
    o.actions = {{QStringLiteral("Create Business"), QStringLiteral("businessApprovalsCreate"),
                  [c] { fw::spawn(c->createNewBusiness(), QStringLiteral("businessApprovals.create")); }, false, {},
                  [c] { return c->canCreateBusiness(); }}};
    for (kit::ListingAction& a : approval_view::tickActions(
             {.names = QStringLiteral("businessApprovals"),
              .tickable = onPending,
              .ticked = [c] { return int(c->selectedBusinessIds.value().size()); },
              .approve = [c] { fw::spawn(c->handleApproveSelectedClick(), QStringLiteral("businessApprovals.approve")); },
              .tickAll = [c] { c->selectAllVisible(); },
              .clear = [c] { c->clearSelection(); }}))
        o.actions.push_back(std::move(a));
    o.actions.push_back({fw::text("Refresh"), QStringLiteral("businessApprovalsRefresh"),
                         [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("businessApprovals.refresh")); }});
    o.searchInBar = true;
    approval_view::searchAndStatusTabs(o, c, &Controller::businessFilterTabs, [c](const QString& key) { c->onBusinessTabClicked(key); });
    o.header = [c, onPending](QWidget* parent) { return approval_view::tickHint(QStringLiteral("businessApprovals"), c->selectedTab, onPending, parent); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->businessList.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");

    kit::ListingTable table;
    table.objectName = QStringLiteral("businessApprovalsTable");
    table.columns = {{QStringLiteral("select"), QStringLiteral("Select"), 70},
                     {QStringLiteral("image"), QStringLiteral("Image"), 100},
                     {QStringLiteral("name"), QStringLiteral("Name"), 200},
                     {QStringLiteral("ownerPhone"), QStringLiteral("Owner Phone"), 168},
                     {QStringLiteral("totalBranches"), QStringLiteral("Total Branches"), 140},
                     {QStringLiteral("pendingApproval"), QStringLiteral("Pending Approval"), 150}};
    table.fitWidth = true;
    approval_view::showShownRows(table, c, [c](const ViewBusiness& b) {
        return business_approvals_view::businessRow(b, c->isPendingForApprovalTab(), c->isSelected(b.businessId));
    });
    table.actionsTitle = QStringLiteral("Actions");
    // Room for the heading "Actions"; the columns together still fit beside the menu at 1280.
    table.actionsWidth = 90;
    // The password dialog is the question the deletion steps ask; the kit's own confirmation
    // would ask twice.
    const bool deletes = c->canDeleteBusinesses();
    table.actionsAsMenu = deletes;
    table.rowActions = [c, deletes](int) {
        if (c->isDeletedTab()) {
            if (!deletes)
                return std::vector<kit::ListingRowAction>{};
            return std::vector<kit::ListingRowAction>{{QStringLiteral("backupDetails"), grid::ActionIcon::ViewDetails,
                                                       QStringLiteral("View Details")},
                                                      {QStringLiteral("restore"), grid::ActionIcon::Edit, QStringLiteral("Restore")},
                                                      {QStringLiteral("permanentDelete"), grid::ActionIcon::Delete,
                                                       QStringLiteral("Permanently Delete")}};
        }
        std::vector<kit::ListingRowAction> actions{{QStringLiteral("details"), grid::ActionIcon::ViewDetails, QStringLiteral("View Details")}};
        if (deletes)
            actions.push_back({QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete")});
        return actions;
    };
    table.onRowAction = [c](int row, const QString& id) {
        if (id == QLatin1String("details")) {
            const std::vector<ViewBusiness> rows = c->shownRows();
            if (row >= 0 && size_t(row) < rows.size())
                fw::spawn(c->handleFullDetailsClick(rows[size_t(row)].businessId), QStringLiteral("businessApprovals.details"));
        } else if (id == QLatin1String("backupDetails")) {
            const std::vector<ViewBusiness> rows = c->shownRows();
            if (row >= 0 && size_t(row) < rows.size())
                fw::spawn(c->handleBackupBusinessDetailsClick(rows[size_t(row)].businessId),
                          QStringLiteral("businessApprovals.backupDetails"));
        } else if (id == QLatin1String("delete")) {
            fw::spawn(c->handleDeleteClick(row), QStringLiteral("businessApprovals.delete"));
        } else if (id == QLatin1String("restore")) {
            fw::spawn(c->handleRestoreClick(row), QStringLiteral("businessApprovals.restore"));
        } else if (id == QLatin1String("permanentDelete")) {
            fw::spawn(c->handlePermanentlyDeleteClick(row), QStringLiteral("businessApprovals.permanentDelete"));
        }
    };
    table.watch = [c](fw::Region& rows) {
        rows.watch(c->businessList).watch(c->isLoading).watch(c->selectedBusinessIds).watch(c->page).watch(c->rowsPerPage);
    };
    o.table = std::move(table);
    o.watchBody = [c](fw::Region& body) { body.watch(c->businessList).watch(c->isLoading).watch(c->selectedTab).watch(c->selectedBusinessIds); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->businessList); };
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}
