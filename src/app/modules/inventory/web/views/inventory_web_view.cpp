#include "app/modules/inventory/web/views/inventory_web_view.h"

#include "app/base/decimal.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/widgets/low_stock_alert_banner.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_state.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/core/constants/routes.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class InventoryRowsSource : public grid::DataGridSource {
public:
    explicit InventoryRowsSource(InventoryListingController* c) : m_c(c) {}
    int rowCount() const override { return int(m_c->rows.value().size()); }
    grid::DataGridRow rowAt(int index) const override
    {
        using grid::TableDesignUtil;
        const InventoryInfoData& r = m_c->rows.value()[size_t(index)];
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

private:
    InventoryListingController* m_c;
};

class InventoryHistorySource : public grid::DataGridSource {
public:
    explicit InventoryHistorySource(InventoryListingController* c) : m_c(c) {}
    int rowCount() const override { return int(m_c->history.value().size()); }
    grid::DataGridRow rowAt(int index) const override
    {
        using grid::TableDesignUtil;
        const InventoryHistory& h = m_c->history.value()[size_t(index)];
        grid::DataGridRow row;
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
            QStringLiteral("date"), h.createdDate.toLocalTime().toString(QStringLiteral("MMM d, yyyy · hh:mm AP"))));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("qty"), QString::number(h.quantity)));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
            QStringLiteral("unit"), AppUtils::formatCurrency(Decimal::fromRaw(h.effectiveUnitCostMinor() * 100))));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
            QStringLiteral("supplier"), h.vendorInfo.name.isEmpty() ? QStringLiteral("—") : h.vendorInfo.name));
        return row;
    }

private:
    InventoryListingController* m_c;
};

namespace {

QPushButton* inventoryTabPill(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;padding:5px 14px;}"
                                    "QPushButton:checked{background:%2;color:white;border-color:%2;}")
                         .arg(AppColors::instance().borderSoft.name(), AppColors::primary().name()));
    return b;
}

} // namespace

InventoryWebView::InventoryWebView(std::shared_ptr<InventoryListingController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("InventoryWebView"));
    InventoryListingController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 12);
    root->setSpacing(10);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Inventory"), this);
    QFont tf = title->font();
    tf.setPixelSize(22);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    head->addWidget(title);
    head->addStretch();
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("inventorySearchField"));
    search->setPlaceholderText(QStringLiteral("Search products"));
    search->setMinimumWidth(240);
    head->addWidget(search);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("inventoryRefreshButton"));
    head->addWidget(refresh);
    auto* reporting = new QPushButton(QStringLiteral("Inventory Reporting"), this);
    reporting->setObjectName(QStringLiteral("inventoryReportingButton"));
    head->addWidget(reporting);
    auto* add = new QPushButton(QStringLiteral("Add Stock"), this);
    add->setObjectName(QStringLiteral("addStockButton"));
    add->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:6px 14px;}")
                           .arg(AppColors::primary().name()));
    head->addWidget(add);
    root->addLayout(head);

    m_alertBanner = new QWidget(this);
    m_alertBanner->setObjectName(QStringLiteral("lowStockBanner"));
    m_alertBanner->setAttribute(Qt::WA_StyledBackground);
    const auto alertColours = low_stock_alert::cardColours(ThemeState::instance().isDark()());
    m_alertBanner->setStyleSheet(QStringLiteral("#lowStockBanner{background:%1;border:1px solid %2;border-radius:8px;}")
                                     .arg(alertColours.background.name(), alertColours.border.name()));
    auto* banner = new QHBoxLayout(m_alertBanner);
    m_alertText = new QLabel(m_alertBanner);
    m_alertText->setObjectName(QStringLiteral("lowStockBannerText"));
    m_alertText->setTextFormat(Qt::PlainText);
    m_alertText->setWordWrap(true);
    banner->addWidget(m_alertText, 1);
    m_alertRetry = new QPushButton(QStringLiteral("Retry"), m_alertBanner);
    m_alertRetry->setObjectName(QStringLiteral("lowStockRetry"));
    banner->addWidget(m_alertRetry);
    auto* showAlertsButton = new QPushButton(QStringLiteral("Show alerts"), m_alertBanner);
    showAlertsButton->setObjectName(QStringLiteral("showStockAlerts"));
    banner->addWidget(showAlertsButton);
    root->addWidget(m_alertBanner);

    m_tabs = new QHBoxLayout;
    root->addLayout(m_tabs);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("inventoryLoadError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("color:#B91C1C"));
    root->addWidget(m_error);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_rows = std::make_unique<InventoryRowsSource>(c);
    grid::DataTableAreaOptions options;
    options.widths = {{QStringLiteral("name"), 220},
                      {QStringLiteral("qty"), 110},
                      {QStringLiteral("alert"), 100},
                      {QStringLiteral("cost"), 130},
                      {QStringLiteral("status"), 170}};
    options.columns = {grid::normalGridColumn(QStringLiteral("name"), QStringLiteral("Product"), true),
                       grid::normalGridColumn(QStringLiteral("qty"), QStringLiteral("In Stock"), true),
                       grid::normalGridColumn(QStringLiteral("alert"), QStringLiteral("Alert At"), true),
                       grid::normalGridColumn(QStringLiteral("cost"), QStringLiteral("Avg Cost"), true),
                       grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("Status"), true)};
    options.outerPadding = grid::listingTableOuterPadding();
    options.onCellTap = [c](const grid::DataGridCellTapDetails& tap) {
        const int row = tap.rowColumnIndex.rowIndex - 1;
        if (row >= 0 && row < int(c->rows.value().size()))
            fw::spawn(c->selectItem(c->rows.value()[size_t(row)]), QStringLiteral("inventory.history"));
    };
    m_table = new grid::DataTableArea(m_rows.get(), c->isLoading, options, this);
    m_table->setObjectName(QStringLiteral("inventoryTable"));
    left->addWidget(m_table, 1);
    m_pager = new grid::QdPaginationBar(
        c->page, c->rowsPerPage, [c] { return c->totalPages.value(); }, [c](int n) { c->setRowsPerPage(n); }, {}, this);
    left->addWidget(m_pager);
    body->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    m_historyTitle = new QLabel(QStringLiteral("Choose a product to see its stock history"), this);
    m_historyTitle->setObjectName(QStringLiteral("historyTitle"));
    m_historyTitle->setTextFormat(Qt::PlainText);
    QFont hf = m_historyTitle->font();
    hf.setPixelSize(15);
    hf.setWeight(QFont::DemiBold);
    m_historyTitle->setFont(hf);
    right->addWidget(m_historyTitle);
    m_historyRows = std::make_unique<InventoryHistorySource>(c);
    grid::DataTableAreaOptions historyOptions;
    historyOptions.widths = {{QStringLiteral("date"), 180},
                             {QStringLiteral("qty"), 70},
                             {QStringLiteral("unit"), 110},
                             {QStringLiteral("supplier"), 150}};
    historyOptions.columns = {grid::normalGridColumn(QStringLiteral("date"), QStringLiteral("Date"), true),
                              grid::normalGridColumn(QStringLiteral("qty"), QStringLiteral("Qty"), true),
                              grid::normalGridColumn(QStringLiteral("unit"), QStringLiteral("Unit Cost"), true),
                              grid::normalGridColumn(QStringLiteral("supplier"), QStringLiteral("Supplier"), true)};
    historyOptions.outerPadding = grid::listingTableOuterPadding();
    m_history = new grid::DataTableArea(m_historyRows.get(), c->isHistoryLoading, historyOptions, this);
    m_history->setObjectName(QStringLiteral("historyTable"));
    right->addWidget(m_history, 1);
    body->addLayout(right, 2);
    root->addLayout(body, 1);

    connect(search, &QLineEdit::textEdited, this, [c](const QString& t) { c->filter(t); });
    connect(refresh, &QPushButton::clicked, this, [c] { fw::spawn(c->refresh(), QStringLiteral("inventory.refresh")); });
    connect(m_alertRetry, &QPushButton::clicked, this, [c] { fw::spawn(c->loadAlerts(), QStringLiteral("inventory.alerts")); });
    connect(showAlertsButton, &QPushButton::clicked, this, [c] { c->onTabClicked(QStringLiteral("LOW_STOCK")); });
    connect(add, &QPushButton::clicked, this, [c] { fw::spawn(c->addNewInventory(), QStringLiteral("inventory.add")); });
    connect(reporting, &QPushButton::clicked, this, [c] {
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        const InventoryInfoData& item = c->selectedItem.value();
        fw::ArgMap args;
        if (!item.productId.isEmpty()) {
            args[QStringLiteral("productId")] = item.productId;
            args[QStringLiteral("productName")] = item.productName;
        }
        (void)navigator->toNamed(Routes::INVENTORY_PRODUCT_REPORT_WEB, std::any(args));
    });

    m_bindings += c->rows.subscribe([this](const auto&) {
        m_rows->notifyChanged();
        m_pager->rebuild();
    });
    m_bindings += c->totalPages.subscribe([this](int) { m_pager->rebuild(); });
    m_bindings += c->page.subscribe([c](int) { fw::spawn(c->loadListing(), QStringLiteral("inventory.page")); });
    m_bindings += c->history.subscribe([this](const auto&) { m_historyRows->notifyChanged(); });
    m_bindings += c->selectedItem.subscribe([this](const InventoryInfoData& item) {
        if (!item.productId.isEmpty())
            m_historyTitle->setText(QStringLiteral("Stock history · ") + item.productName);
    });
    m_bindings += c->loadError.subscribe([this](const QString& e) {
        m_error->setText(e.isEmpty() ? QString() : e + QStringLiteral(" — use Refresh to try again."));
        m_error->setVisible(!e.isEmpty());
    });
    m_bindings += c->selectedTab.subscribe([this](const QString&) { rebuildTabs(); });
    m_bindings += c->alerts.subscribe([this](const auto&) { showAlerts(); });
    m_bindings += c->alertsError.subscribe([this](const QString&) { showAlerts(); });
    m_error->setVisible(false);
    rebuildTabs();
    showAlerts();
}

InventoryWebView::~InventoryWebView() = default;

QWidget* InventoryWebView::page(const fw::RouteContext& ctx)
{
    return new InventoryWebView(ctx.find<InventoryListingController>());
}

void InventoryWebView::rebuildTabs()
{
    while (QLayoutItem* item = m_tabs->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    InventoryListingController* c = m_controller.get();
    for (const auto& [id, label] : InventoryStockTab::tabs()) {
        auto* b = inventoryTabPill(label, QStringLiteral("stockTab_") + id, this);
        b->setChecked(id == c->selectedTab.value());
        const QString tab = id;
        connect(b, &QPushButton::clicked, this, [c, tab] { c->onTabClicked(tab); });
        m_tabs->addWidget(b);
    }
    m_tabs->addStretch();
}

void InventoryWebView::showAlerts()
{
    const auto& c = *m_controller;
    if (!c.alertsError.value().isEmpty()) {
        // A failed summary is said as such, never as "all products are above their thresholds".
        m_alertText->setText(QStringLiteral("Stock alerts could not be loaded: ") + c.alertsError.value());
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
        names << QStringLiteral("%1 (%2 left)").arg(p.productName).arg(p.totalQuantity);
    const QString head = low_stock_alert::title(summary->outOfStockCount);
    m_alertText->setText(QStringLiteral("%1 — %2 low stock · %3 out of stock: %4")
                             .arg(head)
                             .arg(summary->lowStockCount)
                             .arg(summary->outOfStockCount)
                             .arg(names.join(QStringLiteral(", "))));
    m_alertBanner->setVisible(true);
}
