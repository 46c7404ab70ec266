#include "app/modules/waste/web/views/manage_waste_web_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/shared/waste_widgets.h"
#include "app/modules/waste/web/widgets/waste_card_grid.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>

namespace {

using grid::TableDesignUtil;

grid::DataGridRow wasteCatalogueRow(const WasteCatalogueRow& r, int64_t count)
{
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), r.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("stock"),
        r.stockKept ? QStringLiteral("%1 %2").arg(r.stock).arg(r.product.unitCode) : QStringLiteral("—")));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("amount"),
                                                                 AppUtils::getAmountWithCurrency(QString::number(r.unitPrice))));
    row.cells.push_back(TableDesignUtil::inputDataGridCell(
        QStringLiteral("quantity"), count > 0 ? QString::number(count) : QString(), QStringLiteral("0"),
        grid::InputRule{grid::InputRule::Kind::WholeNumber, waste::kMaxQuantity}));
    return row;
}

} // namespace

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
    o.searchText = &c->searchText;
    // The display switch: the mode shown is the filled one of the pair.
    o.actions = {{fw::text("☰  List"), QStringLiteral("wasteDisplayList"), [c] { c->setDisplayMode(WasteRecordingController::kList); },
                  false, {}, {}, [c] { return c->displayMode.value() == WasteRecordingController::kList; }},
                 {fw::text("▦  Grid"), QStringLiteral("wasteDisplayGrid"), [c] { c->setDisplayMode(WasteRecordingController::kGrid); },
                  false, {}, {}, [c] { return c->displayMode.value() == WasteRecordingController::kGrid; }},
                 {fw::text("Waste from Order"), QStringLiteral("wasteFromOrderButton"), [c] { c->openWasteFromOrder(); }},
                 {fw::text("Report"), QStringLiteral("wasteReportButton"),
                  [] {
                      if (fw::Navigator* n = fw::Navigator::root())
                          (void)n->toNamed(Routes::WASTE_HISTORY_WEB);
                  }},
                 {fw::text("Refresh"), QStringLiteral("wasteRefreshButton"),
                  [c] { fw::spawn(c->load(), QStringLiteral("waste.refresh")); }}};
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& t : c->tabs())
            tabs.push_back({t.id, t.name});
        return tabs;
    };
    o.tabsShown = [c] { return c->tabs().size() > 1; };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = [c](const QString& id) { c->selectTab(id); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->isLoading); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.error = [c] { return c->loadError.value(); };
    o.onRetry = [c] { fw::spawn(c->load(), QStringLiteral("waste.retry")); };
    o.isEmpty = [c] { return !c->isLoading.value() && c->visibleRows.empty(); };
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading).watch(c->loadError).watch(c->visibleRows).watch(c->displayMode);
    };

    kit::ListingTable table;
    table.objectName = QStringLiteral("wasteCatalogueTable");
    table.columns = {{QStringLiteral("name"), fw::text("Name"), 260},
                     {QStringLiteral("stock"), fw::text("In Stock"), 110},
                     {QStringLiteral("amount"), fw::text("Price"), 110},
                     {QStringLiteral("quantity"), fw::text("Waste Qty"), 110}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->pageRows().size()); };
    table.rowAt = [c](int i) {
        const auto rows = c->pageRows();
        const WasteCatalogueRow& r = rows[size_t(i)];
        return wasteCatalogueRow(r, c->countOf(r.product.id));
    };
    table.loading = &c->isLoading;
    table.onRowTap = [c](int i) {
        const auto rows = c->pageRows();
        if (size_t(i) < rows.size())
            c->plus(rows[size_t(i)].product.id);
    };
    table.onCellEdit = [c](int i, const QString& column, const QString& text) {
        const auto rows = c->pageRows();
        if (column != QLatin1String("quantity") || size_t(i) >= rows.size())
            return false;
        c->setCount(rows[size_t(i)].product.id, text);
        return true;
    };
    table.watch = [c](fw::Region& rows) { rows.watch(c->visibleRows).watch(c->bundles).watch(c->page).watch(c->rowsPerPage); };
    o.table = std::move(table);
    o.rowView = [&view](QWidget* parent) -> QWidget* { return new WasteCardGridView(view.sharedController(), parent); };
    o.showRowView = [c] { return c->displayMode.value() == WasteRecordingController::kGrid; };
    // One pager under whichever form is shown.
    o.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return std::max(c->pageCount(), 1); },
                                     [c](int n) { c->setRowsPerPage(n); }};

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("wasteSplit");
    d.list = kit::listingPage(std::move(o), &view);
    d.body = [&view](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(waste_widgets::selectedItems(view.sharedController(), true, holder), 1);
    };
    d.hasSelection = [c] { return !c->bundles.empty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->bundles); };
    d.onClear = [] {};
    d.listShare = 9;
    d.detailShare = 4;
    root->addWidget(kit::detailPanel(std::move(d), &view));
}
