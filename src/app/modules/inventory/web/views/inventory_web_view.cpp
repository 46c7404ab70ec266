#include "app/modules/inventory/web/views/inventory_web_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/decimal.h"
#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/widgets/low_stock_alert_banner.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using grid::TableDesignUtil;

grid::DataGridRow stockRow(const InventoryInfoData& r)
{
    const auto status = InventoryStockStatusUtil::viewFor(r.totalQuantity, r.lowInventoryAlert);
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), r.productName));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("qty"), QStringLiteral("%1 %2").arg(r.totalQuantity).arg(r.productUnitCode)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("alert"), r.lowInventoryAlert < 0 ? QStringLiteral("—") : QString::number(r.lowInventoryAlert)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("cost"), AppUtils::formatCurrency(Decimal::fromRaw(r.averageUnitCostMinor * 100))));
    row.cells.push_back(TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), status.label, status.background,
                                                                status.text, true, status.dot));
    return row;
}

grid::DataGridRow historyRow(const InventoryHistory& h)
{
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("date"), BusinessDateTime::formatQt(h.createdDate, QStringLiteral("MMM d, yyyy · hh:mm AP"))));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("qty"), QString::number(h.quantity)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("unit"), AppUtils::formatCurrency(Decimal::fromRaw(h.effectiveUnitCostMinor() * 100))));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("supplier"), h.vendorInfo.name.isEmpty() ? QStringLiteral("—") : h.vendorInfo.name));
    return row;
}

void openReport(const InventoryInfoData& item)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    fw::ArgMap args;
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
    InventoryListingController* c = m_controller.get();

    kit::ListingPageOptions o;
    o.names = QStringLiteral("inventory");
    o.title = fw::text("Inventory");
    o.searchPlaceholder = fw::text("Search...");
    o.onSearch = [c](const QString& t) { c->filter(t); };
    o.actions = {{fw::text("Inventory Reporting"), QStringLiteral("inventoryReportingButton"),
                  [c] { openReport(c->selectedItem.value()); }},
                 {fw::text("Add New Inventory"), QStringLiteral("addStockButton"),
                  [c] { fw::spawn(c->addNewInventory(), QStringLiteral("inventory.add")); }, true},
                 {fw::text("Refresh"), QStringLiteral("inventoryRefreshButton"),
                  [c] { fw::spawn(c->refresh(), QStringLiteral("inventory.refresh")); }}};
    o.header = [this](QWidget* page) { return alertBanner(page); };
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
    o.error = [c] {
        const QString e = c->loadError.value();
        return e.isEmpty() ? QString() : fw::text("{reason} — use Refresh to try again.", {{"reason", e}});
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->loadError); };

    kit::ListingTable stock;
    stock.objectName = QStringLiteral("inventoryTable");
    stock.columns = {{QStringLiteral("name"), fw::text("Product"), 220},
                     {QStringLiteral("qty"), fw::text("In Stock"), 110},
                     {QStringLiteral("alert"), fw::text("Alert At"), 100},
                     {QStringLiteral("cost"), fw::text("Avg Cost"), 130},
                     {QStringLiteral("status"), fw::text("Status"), 170}};
    // Beside the open history the list is narrow: its columns fit the panel rather than scroll.
    stock.fitWidth = true;
    stock.rowCount = [c] { return int(c->rows.value().size()); };
    stock.rowAt = [c](int i) { return stockRow(c->rows.value()[size_t(i)]); };
    stock.loading = &c->isLoading;
    stock.onRowTap = [c](int row) {
        fw::spawn(c->selectItem(c->rows.value()[size_t(row)]), QStringLiteral("inventory.history"));
    };
    stock.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return c->totalPages.value(); },
                                         [c](int n) { c->setRowsPerPage(n); }};
    stock.watch = [c](fw::Region& rows) { rows.watch(c->rows).watch(c->totalPages); };
    o.table = std::move(stock);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("inventorySplit");
    d.list = kit::listingPage(std::move(o), this);
    d.body = [this](QVBoxLayout* into, QWidget* holder) { historyPanel(into, holder); };
    d.hasSelection = [c] { return !c->selectedItem.value().productId.isEmpty(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->selectedItem); };
    d.onClear = [c] { c->clearSelection(); };
    kit::fillPage(this, kit::detailPanel(std::move(d), this), kit::deskPageInset());

    m_bindings += c->page.subscribe([c](int) { fw::spawn(c->loadListing(), QStringLiteral("inventory.page")); });
    m_bindings += c->alerts.subscribe([this](const auto&) { showAlerts(); });
    m_bindings += c->alertsError.subscribe([this](const QString&) { showAlerts(); });
    showAlerts();
}

InventoryWebView::~InventoryWebView() = default;

// The chosen item's stock history: its title, the table, and a failed load said in its place.
void InventoryWebView::historyPanel(QVBoxLayout* into, QWidget* holder)
{
    InventoryListingController* c = m_controller.get();
    auto* title = kit::listing_card::text(fw::text("History"), theme::TextRole::SheetTitle, holder);
    title->setObjectName(QStringLiteral("historyTitle"));
    into->addWidget(title);
    auto* failure = kit::listing_card::text(QString(), theme::TextRole::Body, holder);
    failure->setObjectName(QStringLiteral("historyMessage"));
    failure->setWordWrap(true);
    failure->hide();
    into->addWidget(failure);
    kit::ListingTable history;
    history.objectName = QStringLiteral("historyTable");
    history.columns = {{QStringLiteral("date"), fw::text("Date"), 180},
                       {QStringLiteral("qty"), fw::text("Qty"), 70},
                       {QStringLiteral("unit"), fw::text("Unit Cost"), 110},
                       {QStringLiteral("supplier"), fw::text("Supplier"), 150}};
    history.fitWidth = true;
    history.rowCount = [c] { return int(c->history.value().size()); };
    history.rowAt = [c](int i) { return historyRow(c->history.value()[size_t(i)]); };
    history.loading = &c->isHistoryLoading;
    history.watch = [c](fw::Region& rows) { rows.watch(c->history); };
    QWidget* table = kit::listingTable(std::move(history), holder);
    into->addWidget(table, 1);
    m_bindings += c->selectedItem.subscribe([title](const InventoryInfoData& item) {
        title->setText(item.productName.isEmpty() ? fw::text("History") : item.productName);
    });
    // A history that could not be loaded is said as such, never shown as an item without movements.
    m_bindings += c->historyError.subscribe([failure, table](const QString& e) {
        failure->setText(e);
        failure->setVisible(!e.isEmpty());
        table->setVisible(e.isEmpty());
    });
}

QWidget* InventoryWebView::alertBanner(QWidget* parent)
{
    InventoryListingController* c = m_controller.get();
    m_alertBanner = new QWidget(parent);
    m_alertBanner->setObjectName(QStringLiteral("lowStockBanner"));
    m_alertBanner->setAttribute(Qt::WA_StyledBackground);
    const auto alertColours = low_stock_alert::cardColours(ThemeState::instance().isDark()());
    m_alertBanner->setStyleSheet(QStringLiteral("#lowStockBanner{background:%1;border:1px solid %2;border-radius:8px;}")
                                     .arg(alertColours.background.name(), alertColours.border.name()));
    auto* banner = new QHBoxLayout(m_alertBanner);
    m_alertText = kit::listing_card::text(QString(), theme::TextRole::Body, m_alertBanner);
    m_alertText->setObjectName(QStringLiteral("lowStockBannerText"));
    m_alertText->setWordWrap(true);
    banner->addWidget(m_alertText, 1);
    m_alertRetry = new QPushButton(fw::text("Retry"), m_alertBanner);
    m_alertRetry->setObjectName(QStringLiteral("lowStockRetry"));
    banner->addWidget(m_alertRetry);
    auto* showAlertsButton = new QPushButton(fw::text("Show alerts"), m_alertBanner);
    showAlertsButton->setObjectName(QStringLiteral("showStockAlerts"));
    banner->addWidget(showAlertsButton);
    connect(m_alertRetry, &QPushButton::clicked, this, [c] { fw::spawn(c->loadAlerts(), QStringLiteral("inventory.alerts")); });
    connect(showAlertsButton, &QPushButton::clicked, this, [c] { c->onTabClicked(QStringLiteral("LOW_STOCK")); });
    return m_alertBanner;
}

void InventoryWebView::showAlerts()
{
    const auto& c = *m_controller;
    if (!c.alertsError.value().isEmpty()) {
        // A failed summary is said as such, never as "all products are above their thresholds".
        m_alertText->setText(fw::text("Stock alerts could not be loaded: {reason}", {{"reason", c.alertsError.value()}}));
        m_alertRetry->setVisible(true);
        m_alertBanner->setVisible(true);
        return;
    }
    m_alertRetry->setVisible(false);
    const auto& summary = c.alerts.value();
    if (!summary || summary->total() == 0) {
        m_alertBanner->setVisible(false);
        return;
    }
    QStringList names;
    for (const auto& p : summary->preview)
        names << fw::text("{name} ({count} left)", {{"name", p.productName}, {"count", QString::number(p.totalQuantity)}});
    const QString head = low_stock_alert::title(summary->outOfStockCount);
    m_alertText->setText(fw::text("{head} — {low} low stock · {out} out of stock: {names}",
                                  {{"head", head},
                                   {"low", QString::number(summary->lowStockCount)},
                                   {"out", QString::number(summary->outOfStockCount)},
                                   {"names", names.join(QStringLiteral(", "))}}));
    m_alertBanner->setVisible(true);
}
