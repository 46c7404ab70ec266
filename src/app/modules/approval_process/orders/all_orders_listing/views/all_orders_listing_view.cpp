/*
 * Builds the orders page: a listing on one side and the opened order's detail on the other.
 * allOrdersListingPage finds the controller and fills the kit's options with closures that read
 * its reactive fields when called, so nothing is copied into the page; the watch lists name the
 * fields each part is drawn from. Clicks go the other way, into controller methods, with the
 * coroutines among them started through fw::spawn. Opening an order reaches the detail through
 * shownOrderSerial, to which OrderSide subscribes. The closures hold a plain controller pointer,
 * and OrderSide's shared one keeps it valid.
 */
#include "app/modules/approval_process/orders/all_orders_listing/views/all_orders_listing_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/approval_process/orders/all_orders_listing/controllers/all_orders_listing_controller.h"
#include "app/modules/approval_process/views/approval_listing_parts.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/subscription.h"
#include "framework/ui_text.h"

#include <QtCore/QObject>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace all_orders_view {

using grid::TableDesignUtil;
using Controller = AllOrdersListingController;

// The cells go in the order in which table() declares its columns. The tick cell is pushed even
// while its column is hidden, so the places of the others do not depend on the selection mode. A
// new column needs a cell here and a column there, at the same place.
grid::DataGridRow orderRow(const ViewOrderRow& r, bool selected)
{
    grid::DataGridRow row;
    row.cells.push_back(approval_view::tickCell(selected));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("orderNo"), AppUtils::formatOrderNumberWithHash(r.serialNo)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("customer"), r.customerName));
    // The bare figure: the orders of different businesses may be in different currencies.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("amount"), QString::number(r.settlementAmount)));
    // Wording and look of the pill both come from the configuration found for the status code; the
    // code itself is not written into the row here.
    row.cells.push_back(TableDesignUtil::statusPillDataGridCellFromConfig(QStringLiteral("status"),
                                                                          AppEnums::getStatusConfigByCurrentState(r.currentState)));
    return row;
}

// The opened order beside the table: the order detail panel once an order was opened, else a
// word on how to open one. The panel is made once and shows each order once, when it is opened.
class OrderSide final : public QStackedWidget {
public:
    // The placeholder is added first and the panel second, which gives them the indexes 0 and 1
    // that the subscription below switches between. Swapping the two addWidget calls would swap
    // what is shown.
    OrderSide(const fw::RouteContext& ctx, std::shared_ptr<Controller> controller, QWidget* parent)
        : QStackedWidget(parent), m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("allOrdersOrderSide"));
        auto* empty = new CustomNoRecord(QStringLiteral("Order Details"),
                                         QStringLiteral("Click 'View Detail' on an order to see its details here"), this);
        empty->setObjectName(QStringLiteral("allOrdersDetailEmpty"));
        addWidget(empty);
        m_panel = createOrderDetailPanel(ctx, this);
        addWidget(m_panel->widget());
        Controller* c = m_controller.get();
        // The serial only signals that something was opened or cleared; its value is ignored. What
        // to show is read from detailPanelTitle and selectedOrder, so the controller must have set
        // both before it changes the serial.
        m_bindings += c->shownOrderSerial.subscribe([this, c](const int&) {
            // An empty title stands for no opened order. The page's hasSelection makes the same
            // test, so the stack and the panel around it agree.
            const bool shown = !c->detailPanelTitle.value().isEmpty();
            setCurrentIndex(shown ? 1 : 0);
            if (!shown)
                return;
            OrderDetailPanelOptions options;
            options.enableStatusChange = true;
            options.enablePersonAssignment = true;
            options.showCustomerVerification = true;
            // The subscriber is a plain callback and cannot wait, so the loading runs as a task of
            // its own. The stack has already switched to the panel by then.
            fw::spawn(m_panel->showOrder(c->selectedOrder, options), QStringLiteral("allOrders.detail"));
        });
    }

private:
    // Shared ownership, because the subscription and the page's closures use the controller
    // through a plain pointer.
    std::shared_ptr<Controller> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    // Declared last and so destroyed first, before the panel and the controller that its callback
    // uses.
    fw::SubscriptionBag m_bindings;
};

// Describes the table once for all tabs: what differs between tabs is asked of the controller
// inside the closures at the time they run. They capture a plain pointer, so the table must not
// outlive the controller.
kit::ListingTable table(Controller* c)
{
    kit::ListingTable t;
    t.objectName = QStringLiteral("allOrdersTable");
    // The tick column stands only while orders are being selected.
    t.columns.push_back({.key = QStringLiteral("select"), .title = QStringLiteral("Select"), .width = 70,
                         .shownWhen = [c] { return c->isSelectionMode.value(); }});
    t.columns.push_back({QStringLiteral("orderNo"), QStringLiteral("Order #"), 120});
    t.columns.push_back({QStringLiteral("customer"), QStringLiteral("Customer Name"), 200});
    t.columns.push_back({QStringLiteral("amount"), QStringLiteral("Amount"), 120});
    t.columns.push_back({QStringLiteral("status"), QStringLiteral("Status"), 150});
    t.actionsWidth = 280;
    // Whether a row is ticked is asked by order id, not by its place, so a tick stays with its
    // order when the rows are filtered or paged.
    approval_view::showShownRows(t, c, [c](const ViewOrderRow& r) { return orderRow(r, c->isSelected(r.orderId)); });
    t.onRowLongPress = [c](int i) { c->handleLongPressOnRow(i); };
    // The password dialog is the question the deletion steps ask; the kit's own would ask twice.
    t.rowActions = [c](int) {
        using grid::ButtonTone;
        // The right to delete is tested before the tab. Someone without it gets "View Detail"
        // alone, on the "Restore" tab too, since restoring and permanent deletion stand only in
        // the list behind this test.
        if (!c->mayDelete())
            return std::vector<kit::ListingRowAction>{{QStringLiteral("view"), grid::ActionIcon::ViewDetails, QStringLiteral("View Detail")}};
        if (c->isRestoreTab())
            return std::vector<kit::ListingRowAction>{
                {QStringLiteral("permanentDelete"), grid::ActionIcon::Delete, QStringLiteral("Permanently Delete"), true, ButtonTone::Red},
                {QStringLiteral("view"), grid::ActionIcon::ViewDetails, QStringLiteral("View Details")},
                {QStringLiteral("restore"), grid::ActionIcon::Edit, QStringLiteral("Restore"), false, ButtonTone::Green}};
        // Every tab but "Restore" ends here, with the order still live: it can be deleted or
        // viewed.
        return std::vector<kit::ListingRowAction>{
            {QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true, ButtonTone::Red},
            {QStringLiteral("view"), grid::ActionIcon::ViewDetails, QStringLiteral("View Detail")}};
    };
    // Joins each action id to the controller method that gets the row's orderId, and to a name for
    // the task. The ids must be spelled as in rowActions above; a new action needs an entry in
    // both places.
    t.onRowAction = approval_view::rowSteps(
        c, &ViewOrderRow::orderId,
        std::vector<approval_view::RowStep<Controller>>{
            {QStringLiteral("view"), &Controller::handleViewDetailClick, QStringLiteral("allOrders.view")},
            {QStringLiteral("delete"), &Controller::handleDeleteClick, QStringLiteral("allOrders.delete")},
            {QStringLiteral("restore"), &Controller::handleRestoreClick, QStringLiteral("allOrders.restore")},
            {QStringLiteral("permanentDelete"), &Controller::handlePermanentlyDeleteClick, QStringLiteral("allOrders.permanentDelete")}});
    t.actionsWorded = true;
    // The rows read more than the orders: the ticks come from selectedOrderIds and
    // isSelectionMode, the menu from selectedTab, the slice shown from page and rowsPerPage. A
    // field left out here would change without the rows being drawn again for it.
    t.watch = [c](fw::Region& rows) {
        rows.watch(c->orderList).watch(c->isLoading).watch(c->selectedOrderIds).watch(c->isSelectionMode).watch(c->selectedTab)
            .watch(c->page).watch(c->rowsPerPage);
    };
    return t;
}

// Two sets of buttons that exclude each other: the first three stand while orders are being
// selected, Refresh only while none are. The order of the pushes is the order of the list.
std::vector<kit::ListingAction> actions(Controller* c)
{
    const auto selecting = [c] { return c->isSelectionMode.value(); };
    std::vector<kit::ListingAction> a;
    a.push_back({.text = QStringLiteral("Delete Selected"),
                 .objectName = QStringLiteral("allOrdersDeleteSelected"),
                 .onClick = [c] { fw::spawn(c->handleDeleteSelectedClick(), QStringLiteral("allOrders.deleteSelected")); },
                 .primary = true,
                 .liveText =
                     [c] {
                         // With three orders ticked the button reads "Delete Selected (3)"; with
                         // none it falls back to the bare text.
                         const auto n = c->selectedOrderIds.value().size();
                         return n == 0 ? QStringLiteral("Delete Selected") : QStringLiteral("Delete Selected (%1)").arg(n);
                     },
                 .shownWhen = selecting,
                 .icon = MaterialIcon::deleteOutline,
                 .fill = AppColors::dangerStatic()});
    a.push_back({.text = QStringLiteral("Check All"),
                 .objectName = QStringLiteral("allOrdersCheckAll"),
                 .onClick = [c] { c->selectAllVisible(); },
                 .primary = true,
                 .shownWhen = selecting,
                 .icon = MaterialIcon::checklist});
    // This leaves the selection mode instead of only unticking, so the tick column and the three
    // selection buttons go away with it.
    a.push_back({.text = QStringLiteral("Clear"),
                 .objectName = QStringLiteral("allOrdersClear"),
                 .onClick = [c] { c->exitSelectionMode(); },
                 .shownWhen = selecting,
                 .icon = MaterialIcon::close});
    a.push_back({.text = fw::text("Refresh"),
                 .objectName = QStringLiteral("allOrdersRefresh"),
                 .onClick = [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("allOrders.refresh")); },
                 .shownWhen = [c] { return !c->isSelectionMode.value(); },
                 .icon = MaterialIcon::refresh});
    return a;
}

} // namespace all_orders_view

// Puts the page together from the inside out: the options, the list made from them, the detail
// side, then the panel that joins both. The list and the side start without a parent and are
// handed to the panel through its setup.
QWidget* allOrdersListingPage(const fw::RouteContext& ctx)
{
    using all_orders_view::Controller;
    auto controller = ctx.find<Controller>();
    Controller* c = controller.get();
    kit::ListingPageOptions o = kit::listingBackToController(c, QStringLiteral("allOrders"), QStringLiteral("All Orders"),
                                                             QStringLiteral("AllOrdersListingView"));
    o.actions = all_orders_view::actions(c);
    // onSearch is assigned after this call, so the handler below is the one that stands. The
    // returned object is kept until the end of the function, where it is tied to the page.
    auto search =
        approval_view::searchAndStatusTabs(o, c, &Controller::orderFilterTabs, [c](const QString& key) { c->onOrderTabClicked(key); });
    // A new search starts at the first page.
    o.onSearch = [c](const QString& q) {
        // The page goes back before the filter runs. Someone on the fifth page of 45 matches, ten
        // to a page, would otherwise look past the end of a search that leaves three.
        c->page.set(0);
        c->filterList(q);
    };
    o.besideSearch = [c](QWidget* parent) {
        return approval_view::businessFilter(
            QStringLiteral("allOrders"), c->selectedBusiness,
            [c] { fw::spawn(c->openBusinessSelection(), QStringLiteral("allOrders.business")); }, parent);
    };
    o.tabsShown = [c] { return !c->isLoading.value(); };
    o.tabsSkeletonWhileLoading = true;
    o.isLoading = [c] { return c->isLoading.value(); };
    // A failed read with nothing shown says so, never "No Record Found"; Refresh reads again.
    o.error = [c] { return c->orderList.value().empty() ? c->loadError.value() : QString(); };
    o.isEmpty = [c] { return c->orderList.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any orders at this moment");
    o.table = all_orders_view::table(c);
    // loadError is watched because o.error reads it. page and rowsPerPage are missing on purpose
    // of division: they only move the rows, which the table watches itself.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->orderList).watch(c->isLoading).watch(c->selectedTab).watch(c->isSelectionMode).watch(c->selectedOrderIds).watch(c->loadError);
    };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->orderList).watch(c->isLoading).watch(c->selectedBusiness); };
    QWidget* list = kit::listingPage(std::move(o), nullptr);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("AllOrdersListingView");
    d.list = list;
    // Made once, outside the closure below, so that the closure only places it. The panel inside
    // and the order it shows are therefore not built anew by d.body.
    auto* side = new all_orders_view::OrderSide(ctx, controller, nullptr);
    d.body = [side](QVBoxLayout* into, QWidget* holder) {
        // The holder becomes the Qt parent and so the owner: it deletes the side, and with it the
        // side's share of the controller.
        side->setParent(holder);
        into->addWidget(side, 1);
    };
    d.hasSelection = [c] { return !c->detailPanelTitle.value().isEmpty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->detailPanelTitle); };
    d.onClear = [c] { c->clearShownOrder(); };
    // The list takes 9 parts of 13 and the detail 4, so of 1300 pixels they would get 900 and 400.
    d.listShare = 9;
    d.detailShare = 4;
    d.narrowBreakpoint = 700;
    QWidget* page = kit::detailPanel(std::move(d), nullptr);
    // Set after the list is built, so it replaces any name given on the way and leaves
    // "AllOrdersListingView" to the panel.
    list->setObjectName(QStringLiteral("allOrdersList"));
    // The page is returned with the search object held to it, since nothing else here keeps that
    // object once the function ends.
    return kit::holding(page, search);
}
