/*
 * Builds a split screen: a paged, searchable table of orders as the list and a bundle panel as its
 * detail. No state is kept here. The callbacks read the controller's observable values when they
 * are called, and the watch hooks name the values whose change redraws a part. A row tap goes to
 * selectOrder, the detail is open while isSelectionOpen is true, and the panel's save goes back to
 * the same controller.
 */
#include "app/modules/waste/web/views/waste_from_order_web_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/waste/shared/waste_widgets.h"
#include "app/modules/waste/web/controllers/waste_from_order_controller.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>

namespace {

using grid::TableDesignUtil;

// Trims before testing, so a text of blanks also becomes the dash, while " T4 " comes out as "T4".
QString orderWasteOrDash(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("—") : t;
}

// The cells are pushed in the order of table.columns in buildScreen and repeat its column keys, so
// a column added, moved or renamed there needs the same change here.
grid::DataGridRow eligibleOrderRow(const waste::EligibleOrder& o, bool selected)
{
    grid::DataGridRow row;
    row.cells.push_back(
        TableDesignUtil::orderNumberListingDataGridCell(AppUtils::formatOrderNumberWithHash(o.orderNo), true, selected));
    // An order without a created date shows the dash and never reaches the formatter.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("dateTime"),
        o.createdDate ? BusinessDateTime::formatDateTime(o.createdDate, QStringLiteral("dd MMM yyyy, hh:mm a"))
                      : QStringLiteral("—")));
    const QString customer = o.receiverName.trimmed();
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("customer"), customer.isEmpty() ? QStringLiteral("Walkin Customer") : customer));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("channel"), orderWasteOrDash(o.deliveryType)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("tableRef"), orderWasteOrDash(o.reference)));
    row.cells.push_back(TableDesignUtil::statusPillDataGridCellFromConfig(
        QStringLiteral("status"), AppEnums::getStatusConfigByCurrentState(o.workflowState)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("lines"), QString::number(o.lineCount)));
    return row;
}

} // namespace

void buildScreen(WasteFromOrderWebView& view)
{
    // The callbacks below capture this plain pointer, so they may run only while the view still
    // holds its controller; the save further down takes a shared one.
    WasteFromOrderController* c = view.controller();

    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("wasteFromOrder"), fw::text("Waste from Order"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("wasteFromOrder.back"));
    });
    o.searchPlaceholder = fw::text("Search delivered orders");
    o.onSearch = [c](const QString& t) { c->search(t); };
    o.searchBinding = &c->searchBox;
    // The search turns its spinner on every load of the orders, while the rows already shown stay.
    o.searchBusy = [c] { return c->isLoadingOrders.value(); };
    o.actions = {{fw::text("Refresh"), QStringLiteral("wasteFromOrderRefresh"),
                  [c] { fw::spawn(c->fetchOrders(), QStringLiteral("wasteFromOrder.refresh")); }}};
    // Under the search, over the orders.
    o.aboveBody = [](QWidget* page) {
        auto* note = kit::listing_card::muted(fw::text("Delivered orders only"), theme::TextRole::Label, page);
        note->setObjectName(QStringLiteral("wasteFromOrderNote"));
        return note;
    };
    // Both tests need an empty list. Loading with no orders shows the loading state, no orders
    // after loading shows the empty text, and a reload with rows present is neither, so the table
    // stays up.
    o.isLoading = [c] { return c->isLoadingOrders.value() && c->orders.empty(); };
    o.isEmpty = [c] { return !c->isLoadingOrders.value() && c->orders.empty(); };
    o.emptyText = fw::text("No delivered orders\nThere are no delivered orders available to waste.");
    // The two tests above read exactly these values; one left out here could change without the
    // body following.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoadingOrders).watch(c->orders); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("wasteEligibleOrdersTable");
    // The columns share the list's width in these proportions (the selected items take the rest
    // of the window), so the last one is never pushed out of sight. The order number, its date and
    // its customer are what an order is found by: at 1280 wide they are shown whole.
    // Where the list is narrower still, the table reference and then the type fold away into the
    // row's tooltip.
    table.columns = {{TableDesignUtil::kOrderNoColumn, fw::text("Order #"), 14, 0, true},
                     {QStringLiteral("dateTime"), fw::text("Date"), 26, 0, true},
                     {QStringLiteral("customer"), fw::text("Customer"), 17, 0, true},
                     {QStringLiteral("channel"), fw::text("Type:"), 12, 0, false, 1},
                     {QStringLiteral("tableRef"), fw::text("Table / Ref"), 9, 0, false, 2},
                     {QStringLiteral("status"), fw::text("Status"), 15},
                     {QStringLiteral("lines"), fw::text("Lines"), 7}};
    // The seven weights above add up to 100, so each reads as a percentage while no column is
    // folded away: the date has 26, the line count 7.
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->pageRows().size()); };
    // The rows are held in a local so that the reference to the order stays valid until its cells
    // are built. The index is used unchecked and must lie below rowCount; the selection is tested
    // before its id is read, as there may be none.
    table.rowAt = [c](int i) {
        const auto rows = c->pageRows();
        const waste::EligibleOrder& order = rows[size_t(i)];
        return eligibleOrderRow(order, c->selectedOrder.value() && c->selectedOrder.value()->id == order.id);
    };
    table.loading = &c->isLoadingOrders;
    // The index is checked again here, because the orders or the page may have changed since the
    // tapped row was drawn.
    table.onRowTap = [c](int i) {
        const auto rows = c->pageRows();
        if (size_t(i) < rows.size())
            fw::spawn(c->selectOrder(rows[size_t(i)]), QStringLiteral("wasteFromOrder.select"));
    };
    // The page count is raised to at least 1, so a count of 0 still gives the pager one page.
    table.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return std::max(c->pageCount(), 1); },
                                         [c](int n) { c->setRowsPerPage(n); }};
    // The selected order is among the watched values because rowAt marks its row; without it the
    // mark would stay on the row chosen before.
    table.watch = [c](fw::Region& rows) { rows.watch(c->orders).watch(c->selectedOrder).watch(c->page).watch(c->rowsPerPage); };
    o.table = std::move(table);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("wasteFromOrderSplit");
    // The options are moved away here, so everything set on them has to come before this line.
    d.list = kit::listingPage(std::move(o), &view);
    d.body = [&view](QVBoxLayout* into, QWidget* holder) {
        WasteFromOrderController* ctl = view.controller();
        waste_widgets::BundlePanel p;
        p.title = fw::text("Selected Waste Items");
        p.emptyText = fw::text("No Record Found\nWe couldn't find any activity at this moment");
        p.bundles = &ctl->bundles;
        p.totalQuantity = [ctl] { return ctl->totalQuantity(); };
        p.totalValue = [ctl] { return ctl->totalValue(); };
        // The save's callback shares ownership, so the controller stays alive for as long as the
        // panel keeps the callback, whatever happens to the view.
        std::shared_ptr<WasteFromOrderController> keep = view.sharedController();
        p.onSave = [keep] { fw::spawn(keep->save(), QStringLiteral("wasteFromOrder.save")); };
        p.saving = &ctl->isSubmitting;
        p.canSave = &ctl->isSaveEnabled;
        // saveShown below reads isSelectionOpen, so the panel has to follow that value as well as
        // the bundles.
        p.alsoWatch = {&ctl->isLoadingPreview, &ctl->isSelectionOpen};
        p.saveShown = [ctl] { return ctl->isSelectionOpen.value(); };
        into->addWidget(waste_widgets::bundlePanel(std::move(p), holder), 1);
    };
    d.hasSelection = [c] { return c->isSelectionOpen.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->isSelectionOpen); };
    d.onClear = [c] { c->clearSelection(); };
    d.backLabel = fw::text("Waste from Order");
    // The selected items need a name, a count and an amount a line; the orders need seven columns.
    d.listShare = 10;
    // With 10 to 3 the list gets ten thirteenths of the width: of 1300 pixels, 1000 for the orders
    // and 300 for the items, before any gaps.
    d.detailShare = 3;
    kit::fillPage(&view, kit::detailPanel(std::move(d), &view), kit::deskPageInset());
}

