/*
 * Builds the order deletion page over its controller, with live and deleted orders as two tabs of
 * one table. Both kinds pass through tableRow into rowOf, so they share the columns, and the
 * selected tab decides which list is read and which actions a row offers. The actions come back by
 * id and start the controller's coroutines. The closures use a plain controller pointer, which a
 * small object owned by the page keeps valid.
 */
#include "app/modules/approval_process/orders/order_deletion/views/order_deletion_listing_view.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_listing_controller.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

namespace order_deletion_listing_view_detail {

using grid::TableDesignUtil;
using Controller = OrderDeletionListingController;

// Turns an ISO time into local time on a twelve-hour clock: 14:30 UTC reads 07:30 PM where the
// clock is five hours ahead. Text that cannot be parsed, an empty one included, is shown as it
// came.
QString shownDate(const QString& iso)
{
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().toString(QStringLiteral("dd MMM yyyy, hh:mm AP")) : iso;
}

// The one row shape for both tabs. The cells must stay in the order of table.columns in
// orderDeletionListingPage; total is formatted as currency and when goes through shownDate.
grid::DataGridRow rowOf(const QString& orderNo, const QString& business, const QString& customer, qint64 total, const QString& when)
{
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("orderNo"), orderNo));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("business"), business));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("customer"), customer));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("total"), AppUtils::formatCurrency(total)));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("date"), shownDate(when)));
    return row;
}

// The index is not checked here: it has to be below rowCount(), which chooses its list by the same
// isDeletedTab() test. A business without a name is shown by its id. The date column means the
// backup's date for a deleted order and the placing date for a live one.
grid::DataGridRow tableRow(const Controller& c, int i)
{
    if (c.isDeletedTab()) {
        const OrderBackupEntry& e = c.backups.value()[size_t(i)];
        return rowOf(e.orderNo, e.businessName.isEmpty() ? e.businessId : e.businessName, e.customerName, e.total, e.backupDate);
    }
    const DeletableOrder& o = c.orders.value()[size_t(i)];
    return rowOf(o.orderNo, o.businessName.isEmpty() ? o.businessId : o.businessName, o.customerName, o.total, o.placedAt);
}

} // namespace order_deletion_listing_view_detail

// Fills the page options, then the table, and moves the table into the options before the page is
// built from them. Everything that can change is given as a closure, so switching the tab needs no
// new page.
QWidget* orderDeletionListingPage(const fw::RouteContext& ctx)
{
    using Controller = OrderDeletionListingController;
    auto controller = ctx.find<Controller>();
    Controller* c = controller.get();
    kit::ListingPageOptions o;
    o.objectName = QStringLiteral("OrderDeletionListingView");
    o.names = QStringLiteral("orderDeletion");
    o.title = QStringLiteral("Order Deletion");
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("orderDeletion.back")); };
    o.searchField = false;
    o.actions = {{fw::text("Refresh"), QStringLiteral("orderDeletionRefresh"),
                  [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("orderDeletion.refresh")); }}};
    // Both counts are taken from the full lists whichever tab is selected; with 12 live orders and
    // 3 backups the labels read "Orders (12)" and "Deleted Orders (3)".
    o.tabs = [c] {
        return std::vector<kit::ListingTab>{
            {Controller::kOrders, QStringLiteral("Orders (%1)").arg(c->orders.value().size())},
            {Controller::kDeleted, QStringLiteral("Deleted Orders (%1)").arg(c->backups.value().size())}};
    };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = [c](const QString& key) { c->onTabClicked(key); };
    o.isLoading = [c] { return c->isLoading.value(); };
    // Follows the selected tab, so one tab can say it is empty while the other has rows.
    o.isEmpty = [c] { return c->rowCount() == 0; };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");

    kit::ListingTable table;
    table.objectName = QStringLiteral("orderDeletionTable");
    table.columns = {{QStringLiteral("orderNo"), QStringLiteral("Order #"), 120},
                     {QStringLiteral("business"), QStringLiteral("Business"), 200},
                     {QStringLiteral("customer"), QStringLiteral("Customer"), 180},
                     {QStringLiteral("total"), QStringLiteral("Total"), 120},
                     {QStringLiteral("date"), QStringLiteral("Date"), 180}};
    table.fitWidth = true;
    // A pointer to the controller's own field, valid only while the controller lives; the object
    // made at the end of this function sees to that.
    table.loading = &c->isLoading;
    table.rowCount = [c] { return c->rowCount(); };
    table.rowAt = [c](int i) { return order_deletion_listing_view_detail::tableRow(*c, i); };
    table.actionsAsMenu = true;
    table.actionsTitle = QStringLiteral("Actions");
    // The password dialog is the question these steps ask; the kit's own confirmation would ask twice.
    table.rowActions = [c](int) {
        // The ids given here are the ones onRowAction compares with, so a renamed or added action
        // must be changed in both.
        if (c->isDeletedTab())
            return std::vector<kit::ListingRowAction>{{QStringLiteral("restore"), grid::ActionIcon::Edit, QStringLiteral("Restore")},
                                                      {QStringLiteral("permanentDelete"), grid::ActionIcon::Delete,
                                                       QStringLiteral("Permanently Delete")}};
        return std::vector<kit::ListingRowAction>{{QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete")}};
    };
    table.onRowAction = [c](int row, const QString& id) {
        // An id that matches none of the three does nothing. The row index is passed on as it is;
        // the controller checks it against the tab and the list.
        if (id == QLatin1String("delete"))
            fw::spawn(c->handleDeleteClick(row), QStringLiteral("orderDeletion.delete"));
        else if (id == QLatin1String("restore"))
            fw::spawn(c->handleRestoreClick(row), QStringLiteral("orderDeletion.restore"));
        else if (id == QLatin1String("permanentDelete"))
            fw::spawn(c->handlePermanentDeleteClick(row), QStringLiteral("orderDeletion.permanentDelete"));
    };
    // selectedTab is watched along with the lists because it changes the rows and their menus
    // without either list changing.
    table.watch = [c](fw::Region& rows) { rows.watch(c->orders).watch(c->backups).watch(c->isLoading).watch(c->selectedTab); };
    o.table = std::move(table);
    o.watchBody = [c](fw::Region& body) { body.watch(c->orders).watch(c->backups).watch(c->isLoading).watch(c->selectedTab); };
    // isLoading is left out: the labels are made from the two lists and the selected key alone.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->orders).watch(c->backups); };
    QWidget* page = kit::listingPage(std::move(o), nullptr);
    // A child of the page, deleted with it. The empty handler connected to its destroyed signal
    // exists for its capture, a shared pointer that holds the controller for as long as the
    // connection stands. Without it the plain pointer in the closures would depend on someone else
    // keeping the controller.
    auto* keep = new QObject(page);
    QObject::connect(keep, &QObject::destroyed, [controller] {});
    return page;
}
