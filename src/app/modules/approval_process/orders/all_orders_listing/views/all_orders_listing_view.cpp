#include "app/modules/approval_process/orders/all_orders_listing/views/all_orders_listing_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/approval_process/orders/all_orders_listing/controllers/all_orders_listing_controller.h"
#include "app/modules/approval_process/views/approval_listing_parts.h"
#include "app/modules/order_detail/order_detail_feature.h"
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

grid::DataGridRow orderRow(const ViewOrderRow& r, bool selecting, bool selected)
{
    grid::DataGridRow row;
    row.cells.push_back(approval_view::tickCell(selecting, selected));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("orderNo"), AppUtils::formatOrderNumberWithHash(r.serialNo)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("customer"), r.customerName));
    // Orders of every business share the table: each names its own.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("business"), r.businessName));
    // A plain whole number, as the orders of different businesses may be in different currencies.
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("amount"),
                                                                   AppUtils::getAmountWithCurrency(AppUtils::formatIndianNumber(r.settlementAmount))));
    row.cells.push_back(TableDesignUtil::statusPillDataGridCellFromConfig(QStringLiteral("status"),
                                                                          AppEnums::getStatusConfigByCurrentState(r.currentState)));
    return row;
}

// The opened order beside the table: the order detail panel once an order was opened, else a
// word on how to open one. The panel is made once and shows each order once, when it is opened.
class OrderSide final : public QStackedWidget {
public:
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
        m_bindings += c->shownOrderSerial.subscribe([this, c](const int&) {
            const bool shown = !c->detailPanelTitle.value().isEmpty();
            setCurrentIndex(shown ? 1 : 0);
            if (!shown)
                return;
            OrderDetailPanelOptions options;
            options.enableStatusChange = true;
            options.enablePersonAssignment = true;
            options.showCustomerVerification = true;
            fw::spawn(m_panel->showOrder(c->selectedOrder, options), QStringLiteral("allOrders.detail"));
        });
    }

private:
    std::shared_ptr<Controller> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    fw::SubscriptionBag m_bindings;
};

kit::ListingTable table(Controller* c)
{
    kit::ListingTable t;
    t.objectName = QStringLiteral("allOrdersTable");
    // The tick column is always there, blank outside a selection: the columns are fixed when the
    // table is built.
    // Sized for the table beside the order's panel, so that no heading is cut.
    t.columns.push_back({QStringLiteral("select"), QStringLiteral("Select"), 85});
    t.columns.push_back({QStringLiteral("orderNo"), QStringLiteral("Order #"), 110});
    t.columns.push_back({QStringLiteral("customer"), QStringLiteral("Customer Name"), 160});
    t.columns.push_back({QStringLiteral("business"), QStringLiteral("Business Name"), 160});
    t.columns.push_back({QStringLiteral("amount"), QStringLiteral("Amount"), 110});
    t.columns.push_back({QStringLiteral("status"), QStringLiteral("Status"), 140});
    t.actionsWidth = 95;
    t.fitWidth = true;
    approval_view::showShownRows(t, c, [c](const ViewOrderRow& r) { return orderRow(r, c->isSelectionMode.value(), c->isSelected(r.orderId)); });
    t.onRowLongPress = [c](int i) { c->handleLongPressOnRow(i); };
    // The password dialog is the question the deletion steps ask; the kit's own would ask twice.
    t.rowActions = [c](int) {
        if (!c->mayDelete())
            return std::vector<kit::ListingRowAction>{{QStringLiteral("view"), grid::ActionIcon::ViewDetails, QStringLiteral("View Detail")}};
        if (c->isRestoreTab())
            return std::vector<kit::ListingRowAction>{
                {QStringLiteral("permanentDelete"), grid::ActionIcon::Delete, QStringLiteral("Permanently Delete"), true},
                {QStringLiteral("view"), grid::ActionIcon::ViewDetails, QStringLiteral("View Details")},
                {QStringLiteral("restore"), grid::ActionIcon::Edit, QStringLiteral("Restore")}};
        return std::vector<kit::ListingRowAction>{{QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true},
                                                  {QStringLiteral("view"), grid::ActionIcon::ViewDetails, QStringLiteral("View Detail")}};
    };
    t.onRowAction = approval_view::rowSteps(
        c, &ViewOrderRow::orderId,
        std::vector<approval_view::RowStep<Controller>>{
            {QStringLiteral("view"), &Controller::handleViewDetailClick, QStringLiteral("allOrders.view")},
            {QStringLiteral("delete"), &Controller::handleDeleteClick, QStringLiteral("allOrders.delete")},
            {QStringLiteral("restore"), &Controller::handleRestoreClick, QStringLiteral("allOrders.restore")},
            {QStringLiteral("permanentDelete"), &Controller::handlePermanentlyDeleteClick, QStringLiteral("allOrders.permanentDelete")}});
    t.actionsAsMenu = true;
    t.actionsTitle = QStringLiteral("Actions");
    t.watch = [c](fw::Region& rows) {
        rows.watch(c->orderList).watch(c->isLoading).watch(c->selectedOrderIds).watch(c->page).watch(c->rowsPerPage);
    };
    return t;
}

std::vector<kit::ListingAction> actions(Controller* c)
{
    const auto selecting = [c] { return c->isSelectionMode.value(); };
    std::vector<kit::ListingAction> a;
    a.push_back({QStringLiteral("Delete Selected"), QStringLiteral("allOrdersDeleteSelected"),
                 [c] { fw::spawn(c->handleDeleteSelectedClick(), QStringLiteral("allOrders.deleteSelected")); }, true,
                 [c] {
                     const auto n = c->selectedOrderIds.value().size();
                     return n == 0 ? QStringLiteral("Delete Selected") : QStringLiteral("Delete Selected (%1)").arg(n);
                 },
                 selecting});
    a.push_back({QStringLiteral("Check All"), QStringLiteral("allOrdersCheckAll"), [c] { c->selectAllVisible(); }, false, {}, selecting});
    a.push_back({QStringLiteral("Clear"), QStringLiteral("allOrdersClear"), [c] { c->exitSelectionMode(); }, false, {}, selecting});
    a.push_back({fw::text("Refresh"), QStringLiteral("allOrdersRefresh"),
                 [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("allOrders.refresh")); }, false, {},
                 [c] { return !c->isSelectionMode.value(); }});
    return a;
}

} // namespace all_orders_view

QWidget* allOrdersListingPage(const fw::RouteContext& ctx)
{
    using all_orders_view::Controller;
    auto controller = ctx.find<Controller>();
    Controller* c = controller.get();
    kit::ListingPageOptions o = kit::listingBackToController(c, QStringLiteral("allOrders"), QStringLiteral("All Orders"),
                                                             QStringLiteral("AllOrdersListingView"));
    o.actions = all_orders_view::actions(c);
    approval_view::searchAndStatusTabs(o, c, &Controller::orderFilterTabs, [c](const QString& key) { c->onOrderTabClicked(key); });
    // A new search starts at the first page.
    o.onSearch = [c](const QString& q) {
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
    // Beside an opened order the list is narrow: the status tabs take a second row, never cut.
    o.wrapTabs = true;
    // How a selection starts, said where the person looks for it.
    o.header = [c](QWidget* parent) {
        return approval_view::hintLine(
            QStringLiteral("allOrders"), QStringLiteral("ⓘ Click and hold an order to select orders to delete together."),
            [c] { return c->mayDelete() && !c->isSelectionMode.value() && !c->isRestoreTab(); },
            [c](fw::Region& r) { r.watch(c->isSelectionMode).watch(c->selectedTab); }, parent);
    };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.error = [c] { return c->orderList.value().empty() ? c->loadError.value() : QString(); };
    o.onRetry = [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("allOrders.retry")); };
    o.isEmpty = [c] { return c->orderList.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any orders at this moment");
    o.table = all_orders_view::table(c);
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->orderList).watch(c->isLoading).watch(c->selectedTab).watch(c->isSelectionMode).watch(c->selectedOrderIds).watch(c->loadError);
    };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->orderList).watch(c->isLoading).watch(c->selectedBusiness); };
    QWidget* list = kit::listingPage(std::move(o), nullptr);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("AllOrdersListingView");
    d.list = list;
    auto* side = new all_orders_view::OrderSide(ctx, controller, nullptr);
    d.body = [side](QVBoxLayout* into, QWidget* holder) {
        side->setParent(holder);
        into->addWidget(side, 1);
    };
    d.hasSelection = [c] { return !c->detailPanelTitle.value().isEmpty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->detailPanelTitle); };
    d.onClear = [c] { c->clearShownOrder(); };
    d.listShare = 9;
    d.detailShare = 4;
    d.narrowBreakpoint = 700;
    QWidget* page = kit::detailPanel(std::move(d), nullptr);
    list->setObjectName(QStringLiteral("allOrdersList"));
    return page;
}
