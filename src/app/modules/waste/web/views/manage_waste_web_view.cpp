/*
 * Builds the waste catalogue screen: a searchable, tabbed listing shown as table or card grid,
 * beside a panel of the items selected so far. The state lives in the recording controller; the
 * closures given to the listing and the panel read it when called, and the watch closures name the
 * values whose changes redraw each region. A press in the table travels as an action id, which
 * `wasteQuantityControl` puts on the cell and `wasteControlPressed` turns back into a controller
 * call.
 */
#include "app/modules/waste/web/views/manage_waste_web_view.h"

#include "app/base/number_format.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/shared/waste_widgets.h"
#include "app/modules/waste/web/widgets/waste_card_grid.h"
#include "app/modules/waste/web/widgets/waste_card_grid_skeleton.h"
#include "app/models/product.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>

namespace {

using grid::TableDesignUtil;

// These ids tie a drawn control to its effect. A new one has to be set in `wasteQuantityControl`
// and handled in `wasteControlPressed`, where an unknown id does nothing.
const QString kWasteAdd = QStringLiteral("wasteAdd");
const QString kWasteShowPill = QStringLiteral("wasteShowPill");
const QString kWasteConfigure = QStringLiteral("wasteConfigure");
const QString kWasteMinus = QStringLiteral("wasteMinus");
const QString kWastePlus = QStringLiteral("wastePlus");

// A product's quantity control: the add button at 0; a product configured in the pop-up shows its
// count in the circle and opens the pop-up from it; a plain one opens its circle into the pill.
grid::QuantityCell wasteQuantityControl(const WasteRecordingController& c, const QString& id)
{
    // A plain product at 0 gets the add button with "wasteAdd"; at 3 it gets a circle, or the pill
    // once `isPillOpen` holds. A configured product at 3 keeps the circle, and its press carries
    // "wasteConfigure".
    grid::QuantityCell control;
    control.count = c.countOf(id);
    const bool configured = c.needsConfiguration(id);
    if (control.count <= 0) {
        control.shown = grid::QuantityCell::Shown::AddButton;
        control.bodyActionId = configured ? kWasteConfigure : kWasteAdd;
        return control;
    }
    // Returns before the minus and plus ids are set, so a configured product's count cannot be
    // stepped from the row and goes through its pop-up.
    if (configured) {
        control.shown = grid::QuantityCell::Shown::Circle;
        control.bodyActionId = kWasteConfigure;
        return control;
    }
    control.shown = c.isPillOpen(id) ? grid::QuantityCell::Shown::Pill : grid::QuantityCell::Shown::Circle;
    control.bodyActionId = kWasteShowPill;
    control.minusActionId = kWasteMinus;
    control.plusActionId = kWastePlus;
    return control;
}

// The cells follow the order of `table.columns` in `buildScreen` and repeat its keys, so a column
// added, moved or renamed there has to be changed here too.
grid::DataGridRow wasteCatalogueRow(const WasteRecordingController& c, const WasteCatalogueRow& r)
{
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::centredThumbnailDataGridCell(TableDesignUtil::kImageColumn,
                                                                      r.product.firstImage().trimmed(), 28, 4, true));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), r.name));
    const WasteProductPills pills = wasteProductPills(r.product);
    row.cells.push_back(TableDesignUtil::catalogPillsDataGridCell(
        QStringLiteral("status"), {.typeLabel = pills.type, .stockLabel = pills.stock, .stockLow = pills.low, .stockOut = pills.out}));
    row.cells.push_back(TableDesignUtil::moneyDataGridCell(QStringLiteral("amount"), r.unitPrice, number_format::kCurrencyPrefix));
    row.cells.push_back(TableDesignUtil::quantityDataGridCell(QStringLiteral("quantity"), wasteQuantityControl(c, r.product.id)));
    return row;
}

// A press on a row's quantity control.
void wasteControlPressed(WasteRecordingController* c, const QString& id, const QString& action)
{
    // Configuring is a coroutine and is spawned, as a press handler cannot wait for it. Add and
    // plus share one call, so the first unit is counted the same way as later ones.
    if (action == kWasteConfigure)
        fw::spawn(c->beginConfigurableWasteSelection(id), QStringLiteral("waste.configure"));
    else if (action == kWasteAdd || action == kWastePlus)
        c->handlePillPlusClick(id);
    else if (action == kWasteShowPill)
        c->showPill(id);
    else if (action == kWasteMinus)
        c->handlePillMinusClick(id);
}

} // namespace

// Call it once per view, since it installs the root layout. The closures hold the bare controller
// pointer, so the controller has to outlive the widgets built here; the card grid and the selected
// items take the shared one instead.
void buildScreen(ManageWasteWebView& view)
{
    WasteRecordingController* c = view.controller();
    auto* root = new QVBoxLayout(&view);
    root->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);

    kit::ListingPageOptions o;
    o.names = QStringLiteral("waste");
    o.title = fw::text("Manage Waste");
    // The bar holds three actions; the search takes a row of its own so none is covered.
    o.searchInBar = false;
    o.onSearch = [c](const QString& t) { c->filter(t); };
    // Passes the address of the live value, not a copy, so the controller must keep this member in
    // place while the page exists.
    o.searchText = &c->searchText;
    // The display switch, "View as" on either chip: the mode shown is the filled one of the pair.
    const QString viewAs = fw::text("View as");
    // Both chips compare the same `displayMode` with their own constant, so at most one of them is
    // filled and no separate flag has to be kept in step.
    o.actions = {{fw::text("List"), QStringLiteral("wasteDisplayList"), [c] { c->setDisplayMode(WasteRecordingController::kList); },
                  false, {}, {}, [c] { return c->displayMode.value() == WasteRecordingController::kList; },
                  MaterialIcon::viewList, viewAs},
                 {fw::text("Grid"), QStringLiteral("wasteDisplayGrid"), [c] { c->setDisplayMode(WasteRecordingController::kGrid); },
                  false, {}, {}, [c] { return c->displayMode.value() == WasteRecordingController::kGrid; },
                  MaterialIcon::gridView, viewAs},
                 {fw::text("Waste from Order"), QStringLiteral("wasteFromOrderButton"), [c] { c->openWasteFromOrder(); }, false,
                  {}, {}, {}, MaterialIcon::receiptLong},
                 {fw::text("Report"), QStringLiteral("wasteReportButton"),
                  [] {
                      // Without a root navigator the press does nothing. The result of the
                      // navigation is dropped on purpose, as this screen has no use for it.
                      if (fw::Navigator* n = fw::Navigator::root())
                          (void)n->toNamed(Routes::WASTE_HISTORY_WEB);
                  },
                  false, {}, {}, {}, MaterialIcon::history},
                 {fw::text("Refresh"), QStringLiteral("wasteRefreshButton"),
                  [c] { fw::spawn(c->load(), QStringLiteral("waste.refresh")); }, false, {}, {}, {}, MaterialIcon::refresh}};
    // The tabs are read from the controller at each call, so the sub-categories that come with a
    // load appear once the region is redrawn.
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& t : c->tabs())
            tabs.push_back({t.id, t.name});
        return tabs;
    };
    // Every sub-category with products, "All" first; their placeholder while loading; none
    // while no product is shown.
    o.tabsShown = [c] { return c->isLoading.value() || !c->visibleRows.empty(); };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = [c](const QString& id) { c->selectTab(id); };
    // Loading is watched beside the selection because the list of tabs and whether they show both
    // depend on it.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->isLoading); };
    o.isLoading = [c] { return c->isLoading.value(); };
    // The grid's fifteen placeholder cards while the catalogue loads; the table has its own rows.
    o.skeleton = [](QWidget* parent) -> QWidget* { return new WasteCardGridSkeleton(parent); };
    o.skeletonOverRowView = true;
    // Loading is ruled out first; otherwise the empty state would show before the first products
    // arrive.
    o.isEmpty = [c] { return !c->isLoading.value() && c->visibleRows.empty(); };
    o.watchBody = [c](fw::Region& body) {
        // The display mode belongs here because `showRowView` below depends on it: without this
        // watch, pressing List or Grid would not swap the body.
        body.watch(c->isLoading).watch(c->visibleRows).watch(c->displayMode);
    };

    kit::ListingTable table;
    table.objectName = QStringLiteral("wasteCatalogueTable");
    // The widths add up to 100 (10 + 28 + 28 + 14 + 20), so widening one column means narrowing
    // another. The "quantity" key is also the one `onCellTap` tests for.
    table.columns = {{TableDesignUtil::kImageColumn, fw::text("Image"), 10},
                     {QStringLiteral("name"), fw::text("Name"), 28},
                     {QStringLiteral("status"), fw::text("Status"), 28},
                     {QStringLiteral("amount"), fw::text("Price"), 14},
                     {QStringLiteral("quantity"), fw::text("Quantity"), 20}};
    table.fitWidth = true;
    table.rowHeight = 56;
    // Rows are counted within the current page, so each index `i` below is a position on that page
    // and not in the whole catalogue.
    table.rowCount = [c] { return int(c->pageRows().size()); };
    table.rowAt = [c](int i) {
        const auto rows = c->pageRows();
        return wasteCatalogueRow(*c, rows[size_t(i)]);
    };
    table.loading = &c->isLoading;
    // A product configured in the pop-up opens it from anywhere on its row but its control; a
    // plain one is counted with its control alone.
    table.onCellTap = [c](int i, const QString& column) {
        // The page is read afresh at the tap, since the rows may have changed after they were
        // drawn. An index past the end is ignored, and so is a negative one: cast to `size_t`, -1
        // becomes a huge number.
        const auto rows = c->pageRows();
        if (column == QLatin1String("quantity") || size_t(i) >= rows.size())
            return;
        const QString id = rows[size_t(i)].product.id;
        if (c->needsConfiguration(id))
            fw::spawn(c->beginConfigurableWasteSelection(id), QStringLiteral("waste.configure"));
    };
    // The same bounds check guards the control's actions, so a late press on a row that has gone
    // changes no count.
    table.onRowAction = [c](int i, const QString& action) {
        const auto rows = c->pageRows();
        if (size_t(i) < rows.size())
            wasteControlPressed(c, rows[size_t(i)].product.id, action);
    };
    table.watch = [c](fw::Region& rows) {
        // The quantity cell is why `bundles` and `pillVisible` are watched: a new count or an
        // opened pill has to redraw the rows even when the products stay the same.
        rows.watch(c->visibleRows).watch(c->bundles).watch(c->page).watch(c->rowsPerPage).watch(c->pillVisible);
    };
    o.table = std::move(table);
    // The grid is created with the parent it is handed, which then owns it in the Qt manner.
    o.rowView = [&view](QWidget* parent) -> QWidget* { return new WasteCardGridView(view.sharedController(), parent); };
    o.showRowView = [c] { return c->displayMode.value() == WasteRecordingController::kGrid; };
    // One pager under whichever form is shown.
    o.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return std::max(c->pageCount(), 1); },
                                     [c](int n) { c->setRowsPerPage(n); }};

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("wasteSplit");
    // Moves the options out, so everything set on `o` has to come before this line.
    d.list = kit::listingPage(std::move(o), &view);
    // The stretch of 1 lets the selected items take the height left in the panel.
    d.body = [&view](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(waste_widgets::selectedItems(view.sharedController(), true, holder), 1);
    };
    // The selection here means the bundles being recorded, not a highlighted row, so the panel
    // follows `bundles` and has nothing to show once the last one is removed.
    d.hasSelection = [c] { return !c->bundles.empty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->bundles); };
    // Clearing from the panel itself leaves the recorded bundles untouched.
    d.onClear = [] {};
    d.listShare = 9;
    d.detailShare = 4;
    root->addWidget(kit::detailPanel(std::move(d), &view));
}
