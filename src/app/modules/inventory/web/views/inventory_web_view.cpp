/*
 * Builds the stock page as a list of items with the chosen item's history beside it, and keeps
 * almost no state of its own. The closures handed to the page kit read the controller's observable
 * values when they are called, the watch closures name the values whose change calls for a redraw,
 * and clicks go back to the controller. The controller's selectedItem ties the halves together: it
 * decides whether there is a selection, what the history is titled and whether its filter is
 * offered. The filter pop-up works on its own copy of the range and hands it over only on Confirm.
 */
#include "app/modules/inventory/web/views/inventory_web_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/custom_widgets/cards/inventory_cards.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace {

using grid::TableDesignUtil;

// The stock list's columns: key, header, design width.
const std::vector<kit::ListingColumn>& stockColumns()
{
    // Built once, on the first call, and shared by reference afterwards. The keys are the same
    // ones stockRow gives its cells, so a column that is added, renamed or moved here needs the
    // same change there.
    static const std::vector<kit::ListingColumn> columns = {
        {TableDesignUtil::kImageColumn, QStringLiteral("Image"), 56},
        {QStringLiteral("productName"), QStringLiteral("Product"), 260},
        {QStringLiteral("stock"), QStringLiteral("Stock"), 140},
        {QStringLiteral("status"), QStringLiteral("Status"), 170},
        {QStringLiteral("type"), QStringLiteral("Type"), 120},
        {TableDesignUtil::kActionColumn, QString(), 48}};
    return columns;
}

// Turns one item into six cells, in the order and with the keys of stockColumns.
grid::DataGridRow stockRow(const InventoryInfoData& r)
{
    // The status is not read from the item but worked out from its quantity and its own low-stock
    // threshold. One result supplies the label and all three colours of the pill, so they cannot
    // disagree.
    const auto status = InventoryStockStatusUtil::viewFor(r.totalQuantity, r.lowInventoryAlert);
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::networkImageDataGridCell(TableDesignUtil::kImageColumn, r.imageUrl, {}, true));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("productName"), r.productName));
    // The quantity is formatted together with the product's unit code, so the cell holds text and
    // not a bare number.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("stock"),
                                                                 inventoryQuantityText(r.totalQuantity, r.productUnitCode)));
    row.cells.push_back(TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), status.label, status.background,
                                                                status.text, true, status.dot));
    row.cells.push_back(
        TableDesignUtil::normalDataGridCellStart(QStringLiteral("type"), AppEnums::getTypeDescription(r.productType)));
    // The row opens its history; the chevron says so.
    row.cells.push_back(grid::GridCell{TableDesignUtil::kActionColumn,
                                       grid::TextCell{.text = QStringLiteral("›"), .align = grid::CellAlign::Centre, .maxLines = 1}});
    return row;
}

// The history's placeholder while it loads: fifteen card-shaped rows.
QWidget* historySkeleton(QWidget* parent)
{
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("historySkeleton"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    for (int i = 0; i < 15; ++i)
        v->addWidget(new ShimmerListRow(column, true));
    // The stretch takes the spare height, so the placeholder rows stay packed at the top instead
    // of spreading down the panel.
    v->addStretch(1);
    return column;
}

// Opens the report page for the given item. An item without an id still opens it, but with an
// empty argument map.
void openReport(const InventoryInfoData& item)
{
    // Without a root navigator there is nowhere to go, and the click does nothing.
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    fw::ArgMap args;
    // The id and the name travel together or not at all, so the report never gets a name without
    // the id it belongs to.
    if (!item.productId.isEmpty()) {
        args[QStringLiteral("productId")] = item.productId;
        args[QStringLiteral("productName")] = item.productName;
    }
    (void)navigator->toNamed(Routes::INVENTORY_PRODUCT_REPORT_WEB, std::any(args));
}

} // namespace

InventoryWebView::InventoryWebView(std::shared_ptr<InventoryListingController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("InventoryWebView"), parent)
{
    // The closures below capture this plain pointer and not the shared one. They rely on the
    // view's own share in m_controller to keep the controller alive while they can be called.
    InventoryListingController* c = m_controller.get();

    kit::ListingPageOptions o;
    o.names = QStringLiteral("inventory");
    o.title = fw::text("Inventory");
    o.searchPlaceholder = fw::text("Search...");
    o.searchBinding = &c->search;
    o.onSearch = [c](const QString& t) { c->filter(t); };
    // The report action reads selectedItem at the moment of the click, so it follows the current
    // choice and not the one at build time. The other two start coroutines, which fw::spawn runs
    // under a task name.
    o.actions = {{fw::text("Inventory Reporting"), QStringLiteral("inventoryReportingButton"),
                  [c] { openReport(c->selectedItem.value()); }},
                 {fw::text("Add New Inventory"), QStringLiteral("addStockButton"),
                  [c] { fw::spawn(c->addNewInventory(), QStringLiteral("inventory.add")); }, true},
                 {fw::text("Refresh"), QStringLiteral("inventoryRefreshButton"),
                  [c] { fw::spawn(c->refresh(), QStringLiteral("inventory.refresh")); }}};
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& [id, label] : InventoryStockTab::tabs())
            tabs.push_back({id, label});
        return tabs;
    };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = [c](const QString& id) { c->onTabClicked(id); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab); };
    o.isLoading = [c] { return c->isLoading.value(); };
    // An empty loadError means no error and gives an empty text. Otherwise the reason is put into
    // the sentence: "Timeout" becomes "Timeout — use Refresh to try again."
    o.error = [c] {
        const QString e = c->loadError.value();
        return e.isEmpty() ? QString() : fw::text("{reason} — use Refresh to try again.", {{"reason", e}});
    };
    // These are the two values that isLoading and error read. A further value read by those
    // closures has to be watched here too, or its change would not redraw the body.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->loadError); };

    kit::ListingTable stock;
    stock.objectName = QStringLiteral("inventoryTable");
    stock.columns = stockColumns();
    // Beside the open history the list is narrow: its columns fit the panel rather than scroll.
    stock.fitWidth = true;
    // The count and the row lookup read the same vector. The lookup does no range check, so an
    // index must be below the count of the current rows.
    stock.rowCount = [c] { return int(c->rows.value().size()); };
    stock.rowAt = [c](int i) { return stockRow(c->rows.value()[size_t(i)]); };
    stock.loading = &c->isLoading;
    stock.onRowTap = [c](int row) {
        fw::spawn(c->selectItem(c->rows.value()[size_t(row)]), QStringLiteral("inventory.history"));
    };
    // The table gets the controller's own page and rowsPerPage values, not copies. A page change
    // is therefore seen by the subscription at the end of this constructor.
    stock.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return c->totalPages.value(); },
                                         [c](int n) { c->setRowsPerPage(n); }};
    stock.watch = [c](fw::Region& rows) { rows.watch(c->rows).watch(c->totalPages); };
    o.table = std::move(stock);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("inventorySplit");
    d.list = kit::listingPage(std::move(o), this);
    d.body = [this](QVBoxLayout* into, QWidget* holder) { historyPanel(into, holder); };
    // An empty product id stands for "nothing chosen"; there is no separate flag.
    d.hasSelection = [c] { return !c->selectedItem.value().productId.isEmpty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->selectedItem); };
    d.onClear = [c] { c->clearSelection(); };
    d.listShare = 9;
    d.detailShare = 4;
    kit::fillPage(this, kit::detailPanel(std::move(d), this), kit::deskPageInset());

    // Loads the listing whenever the page value changes, whoever changed it. The new number is
    // ignored here because loadListing takes no page argument. The subscription is kept in
    // m_bindings with the view's others.
    m_bindings += c->page.subscribe([c](int) { fw::spawn(c->loadListing(), QStringLiteral("inventory.page")); });
}

InventoryWebView::~InventoryWebView() = default;

// The chosen item's stock-ins: "History" or the item's name over a search of what was loaded,
// the Filter of their range while an item is chosen, and one card per stock-in. A history that
// could not be loaded is said as such, never shown as an item without movements.
void InventoryWebView::historyPanel(QVBoxLayout* into, QWidget* holder)
{
    // The detail panel calls this with the layout to fill and the widget that is to own the
    // content.
    InventoryListingController* c = m_controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("history");
    o.title = fw::text("History");
    o.searchPlaceholder = fw::text("Search...");
    o.searchBinding = &c->historySearch;
    o.onSearch = [c](const QString& t) { c->filterHistory(t); };
    // The last closure is the condition for offering the filter. The id is trimmed first, so one
    // made only of spaces counts as no item.
    o.actions = {{fw::text("Filter"), QStringLiteral("historyFilterButton"), [this] { showHistoryFilter(); }, false, {},
                  [c] { return !c->selectedItem.value().productId.trimmed().isEmpty(); }}};
    o.isLoading = [c] { return c->isHistoryLoading.value(); };
    o.skeleton = [](QWidget* parent) { return historySkeleton(parent); };
    o.error = [c] { return c->historyError.value(); };
    o.isEmpty = [c] { return c->history.value().empty(); };
    o.cards = [c](QVBoxLayout* cards, QWidget* cardsHolder) {
        // Read once for each build of the cards, so all cards of one history show their times with
        // the same offset.
        const int offset = BusinessDateTime::offsetHoursForBusiness();
        for (const InventoryHistory& entry : c->history.value())
            cards->addWidget(customInventoryIngredientButton(entry, offset, cardsHolder));
        // A short history keeps its cards' own height at the top of the panel.
        cards->addStretch(1);
    };
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->history).watch(c->isHistoryLoading).watch(c->historyError).watch(c->selectedItem);
    };
    QWidget* page = kit::listingPage(std::move(o), holder);
    into->addWidget(page, 1);
    // The label is looked up by object name, which starts with the "history" given as names above,
    // so the two must change together. If it is not found, the title stays "History".
    if (auto* title = page->findChild<QLabel*>(QStringLiteral("historyTitle")))
        m_bindings += c->selectedItem.subscribe([title](const InventoryInfoData& item) {
            title->setText(item.productName.isEmpty() ? fw::text("History") : item.productName);
        });
}

// "Apply filters": the range of the chosen item's stock-ins, picked from 180 days back to 180
// days ahead; Confirm loads it, an end before the start is refused and the pop-up stays. What is
// searched goes first, so the loaded history shows whole behind the pop-up.
void InventoryWebView::showHistoryFilter()
{
    InventoryListingController* c = m_controller.get();
    c->filterHistory(QString());
    const int offsetHours = BusinessDateTime::offsetHoursForBusiness();
    // Drafts of the range, starting from the one in force. Picking days changes only these, so
    // Cancel leaves the controller's range as it was. They are shared pointers because the
    // pop-up's closures still need them after this function has returned.
    auto from = std::make_shared<fw::Rx<QDateTime>>(c->historyFrom.value());
    auto to = std::make_shared<fw::Rx<QDateTime>>(c->historyTo.value());
    kit::SheetCore core;
    core.title = fw::text("Apply filters");
    core.names = QStringLiteral("historyFilter");
    core.placement = kit::SheetPlacement::Side;
    core.body = [from, to, offsetHours](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        kit::DateRangeFilterTileSetup tile;
        tile.from = from;
        tile.to = to;
        tile.offsetHours = offsetHours;
        // Worked out on each call from the current UTC day, so the limits move on with the clock.
        // Both end days count whole, which makes 361 days: 180 before, today and 180 after.
        tile.bounds = [] {
            const QDateTime now = fw::Clock::instance().now().toUTC();
            return std::pair{QDateTime(now.date().addDays(-180), QTime(0, 0), QTimeZone::utc()),
                             QDateTime(now.date().addDays(180), QTime(23, 59, 59), QTimeZone::utc())};
        };
        tile.objectName = QStringLiteral("historyFilterPeriod");
        tile.task = QStringLiteral("inventory.history.filterPeriod");
        // The picked days run from the first minute of the first to the end of the last.
        tile.startNormaliser = [offsetHours](const QDateTime& t) {
            // The moment is moved to the business zone before its day is taken. With an offset of
            // 8 hours, the zone is built from 28800 seconds, and 20:00 UTC becomes 04:00 on the
            // next day, so that next day is the one used.
            const QTimeZone zone(offsetHours * 3600);
            return QDateTime(t.toTimeZone(zone).date(), QTime(0, 0, 59), zone);
        };
        tile.endNormaliser = [offsetHours](const QDateTime& t) {
            const QTimeZone zone(offsetHours * 3600);
            // The last millisecond of the day, so stock-ins late on the last day still fall inside
            // the range. With an offset of 8 hours this is 15:59:59.999 UTC.
            return QDateTime(t.toTimeZone(zone).date(), QTime(23, 59, 59, 999), zone);
        };
        return kit::dateRangeFilterTile(std::move(tile), parent);
    };
    core.primaryText = fw::text("Confirm");
    core.busyText = fw::text("Confirm");
    core.secondaryText = fw::text("Cancel");
    // The pop-up's own share in the controller, so Confirm still has a live one even if this view
    // is gone by then.
    std::shared_ptr<InventoryListingController> keep = m_controller;
    core.primary = [keep, from, to]() -> QCoro::Task<std::optional<std::any>> {
        // A false result means the range was refused. The empty optional reports that to the
        // sheet, which then stays open with the picked days in place.
        if (!keep->applyHistoryRange(from->value(), to->value()))
            co_return std::nullopt;
        // The outer optional says that the step succeeded; the value inside only has to be
        // present, as the result of the sheet is discarded below.
        co_return std::optional<std::any>(std::any(true));
    };
    (void)kit::openSheetRoute(std::move(core));
}
