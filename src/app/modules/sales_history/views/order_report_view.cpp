#include "app/modules/sales_history/views/order_report_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/cards/report_components.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/listing_range_pager.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/sales_history/shared/order_report_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/report_theme.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace order_report {

int phoneCardColumns(int width)
{
    return width >= 600 ? 4 : width >= 400 ? 3 : width >= 300 ? 2 : 1;
}

QString money(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

QWidget* donutChart(const QString& objectName, const QString& title, const QString& subtitle, QColor accent,
                    const std::vector<std::pair<QString, double>>& slices, QWidget* owner)
{
    QdDonutChartCard::Config config;
    config.title = title;
    config.subtitle = subtitle;
    config.accentColor = accent;
    config.legendInColumn = true;
    int slice = 0;
    for (const auto& [label, value] : slices)
        config.slices.push_back({label, value, QdChartTheme::colorAt(slice++)});
    auto* donut = new QdDonutChartCard(std::move(config), owner);
    donut->setObjectName(objectName);
    return donut;
}

QWidget* barChart(const QString& objectName, const QString& title, const QString& seriesLabel,
                  const std::vector<std::pair<QString, int>>& values, QWidget* owner)
{
    QdBarLineChartCard::Config config;
    config.title = title;
    config.emptyMessage = QStringLiteral("No records for this period");
    QdChartSeries series;
    series.label = seriesLabel;
    series.color = AppColors::primary();
    for (const auto& [label, count] : values) {
        config.labels.push_back(label);
        series.values.push_back(double(count));
    }
    config.series.push_back(std::move(series));
    auto* bars = new QdBarLineChartCard(std::move(config), owner);
    bars->setObjectName(objectName);
    return bars;
}

ReportSectionStore sectionStore()
{
    ReportSectionStore store;
    store.read = [](const QString& key) { return HiveService::getBool(key); };
    store.write = [](const QString& key, bool open) { AppSharedPreferences::putBool(key, open); };
    return store;
}

} // namespace order_report

namespace order_report_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The phone's orders area: the table over its pager, or the empty view in the same room.
constexpr int kPhoneTableHeight = 256;
constexpr int kDeskTableHeight = 50 + 10 * 50;
constexpr int kPhoneOrdersHeight = 320;
constexpr int kPhoneViewColumnWidth = 72;

// An order with a refund recorded against it wears the refunded look, whatever its state.
bool hasRefund(const Order& order)
{
    return !order.refundId.trimmed().isEmpty() || SalesHistoryLogic::netRefundOf(order) > 0;
}

// The phone's orders table: number, date, customer, status, total and the view action that opens
// the order on its own page, a page at a time with the rows per page under it.
kit::ListingTable phoneOrdersTable(OrderReportController* c, const OrderReportLayout& layout, fw::Rx<int>* page)
{
    using grid::TableDesignUtil;
    kit::ListingTable table;
    table.objectName = layout.names + QStringLiteral("Orders");
    const std::vector<int>& w = layout.phoneColumnWidths;
    const auto width = [&w](size_t i) { return i < w.size() ? w[i] : 100; };
    // A wider screen widens the columns to fill it; on a phone narrower than they are the number,
    // the date and the total stay whole and the table scrolls sideways, so no figure is cut.
    table.columns = {{QStringLiteral("orderId"), QStringLiteral("Order ID"), width(0), 0, true},
                     {QStringLiteral("orderDate"), QStringLiteral("Date"), width(1), 0, true},
                     {QStringLiteral("customer"), QStringLiteral("Customer"), width(2)},
                     {QStringLiteral("status"), QStringLiteral("Status"), width(3)},
                     {QStringLiteral("total"), QStringLiteral("Total"), width(4), 0, true}};
    for (kit::ListingColumn& column : table.columns)
        column.width = qRound(customSizeScaler(column.width));
    table.fitWidth = true;
    table.headerHeight = 48;
    table.rowHeight = 44;
    table.rowCount = [c] { return int(c->orders.rows.value().size()); };
    table.rowAt = [c, dateFormat = layout.dateFormat](int i) {
        const Order& order = c->orders.rows.value()[size_t(i)];
        const StatusConfig status = AppEnums::getStatusConfig(hasRefund(order), order.currentState);
        grid::DataGridRow row;
        row.cells = {TableDesignUtil::normalDataGridCell(QStringLiteral("orderId"), AppUtils::formatOrderNumberWithHash(order.serialNo)),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("orderDate"),
                                                         BusinessDateTime::toBusinessLocal(order.createdDate).toString(dateFormat)),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("customer"), order.receiverInfo.name),
                     TableDesignUtil::statusPillDataGridCellFromConfig(QStringLiteral("status"), status),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("total"),
                                                         AppUtils::formatCurrency(qint64(order.cart.cartGrandTotalAmount)))};
        return row;
    };
    table.actionsCell = [](int) -> std::optional<grid::GridCell> {
        return TableDesignUtil::viewActionsDataGridCell(QStringLiteral("view"));
    };
    table.actionsWidth = qRound(customSizeScaler(kPhoneViewColumnWidth));
    table.onRowAction = [c](int i, const QString& id) {
        if (id == QLatin1String("view") && i >= 0 && size_t(i) < c->orders.rows.value().size())
            fw::spawn(c->onClick(c->orders.rows.value()[size_t(i)], false), QStringLiteral("orderReport.open"));
    };
    table.pages = kit::ListingTablePages{page, &c->orders.pageSize, [c] { return c->orders.pageCount(); },
                                         [c](int rows) { c->orders.setPageSize(rows); }};
    table.watch = [c](fw::Region& rows) { rows.watch(c->orders.rows).watch(c->orders.loading).watch(c->orders.page); };
    return table;
}

// The phone's table of a business's sales history: number, date, customer, table or reference and
// the amount with what was refunded of it; a tap on a row opens the order on its own page. The
// columns share the width 10 : 22 : 22 : 12 : 11; on a phone the number, the date and the amount
// stay whole, and the table or reference and then the customer fold away (whole on the order's
// page) before an amount is cut.
kit::ListingTable phoneSalesTable(OrderReportController* c, const OrderReportLayout& layout, fw::Rx<int>* page, bool wide = false)
{
    using grid::TableDesignUtil;
    kit::ListingTable table;
    table.objectName = layout.names + QStringLiteral("Orders");
    table.columns = {{QStringLiteral("orderNo"), QStringLiteral("Order #"), 100, 0, true},
                     {QStringLiteral("dateTime"), QStringLiteral("Date"), 220, 0, true},
                     {QStringLiteral("customer"), QStringLiteral("Customer"), 220, 0, false, 2},
                     {QStringLiteral("tableRef"), QStringLiteral("Table / Ref"), 120, 0, false, 1},
                     {QStringLiteral("amount"), QStringLiteral("Amount"), 110, 0, true}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->orders.rows.value().size()); };
    table.rowAt = [c, dateFormat = layout.dateFormat, wide](int i) {
        const Order& order = c->orders.rows.value()[size_t(i)];
        const QString name = order.receiverInfo.name.trimmed();
        const QString reference = order.reference.trimmed();
        QString amount = order_report::money(order.cart.cartGrandTotalAmount);
        if (hasRefund(order) || order.currentState.trimmed().toUpper() == QLatin1String("REFUNDED")) {
            const int64_t refunded = SalesHistoryLogic::netRefundOf(order);
            amount += QStringLiteral(" (Refund ") + order_report::money(refunded > 0 ? refunded : order.cart.cartGrandTotalAmount)
                + QStringLiteral(")");
        }
        // An order with a table or reference stands out by its number and date.
        const bool marked = !reference.isEmpty();
        // A phone has no room for the date on one line beside an amount with its refund: the date
        // may go over two lines (the day over the time) so that both read whole.
        grid::GridCell when = TableDesignUtil::dateTimeListingDataGridCell(
            QStringLiteral("dateTime"),
            order.createdDate.isValid() ? BusinessDateTime::toBusinessLocal(order.createdDate).toString(dateFormat) : QString(),
            true, marked);
        if (auto* text = std::get_if<grid::TextCell>(&when.content); text && !wide)
            text->maxLines = 2;
        grid::DataGridRow row;
        row.cells = {TableDesignUtil::orderNumberListingDataGridCell(AppUtils::formatOrderNumberWithHash(order.serialNo), true, marked),
                     when,
                     TableDesignUtil::normalDataGridCell(QStringLiteral("customer"), name.isEmpty() ? QStringLiteral("Walkin Customer") : name),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("tableRef"), reference.isEmpty() ? QStringLiteral("—") : reference),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("amount"), amount)};
        return row;
    };
    // A tap, or a press held on a row, opens its order: on its own page on the phone, beside the
    // list on the desktop.
    table.onRowTap = [c, wide](int i) {
        if (i >= 0 && size_t(i) < c->orders.rows.value().size())
            fw::spawn(c->onClick(c->orders.rows.value()[size_t(i)], wide), QStringLiteral("orderReport.open"));
    };
    table.onRowLongPress = table.onRowTap;
    table.pages = kit::ListingTablePages{page, &c->orders.pageSize, [c] { return c->orders.pageCount(); },
                                         [c](int rows) { c->orders.setPageSize(rows); }};
    table.loading = &c->orders.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->orders.rows).watch(c->orders.loading).watch(c->orders.page); };
    return table;
}

// The desktop's orders table: number, date, customer, status, total and the view action that
// opens the order beside the list.
kit::ListingTable ordersTable(OrderReportController* c, const OrderReportLayout& layout)
{
    using grid::TableDesignUtil;
    kit::ListingTable table;
    table.objectName = layout.names + QStringLiteral("Orders");
    // Beside the open order the list has about half the page: the date and then the customer
    // fold away first (whole on hover over the row).
    table.columns = {{QStringLiteral("orderId"), QStringLiteral("Order ID"), 200, 0, true},
                     {QStringLiteral("orderDate"), QStringLiteral("Order Date"), 200, 0, true, 2},
                     {QStringLiteral("customer"), QStringLiteral("Customer"), 250, 0, false, 1},
                     {QStringLiteral("status"), QStringLiteral("Status"), 250},
                     {QStringLiteral("total"), QStringLiteral("Total"), 200, 0, true}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->orders.rows.value().size()); };
    table.rowAt = [c, dateFormat = layout.dateFormat](int i) {
        const Order& order = c->orders.rows.value()[size_t(i)];
        const StatusConfig status = AppEnums::getStatusConfig(hasRefund(order), order.currentState);
        grid::DataGridRow row;
        row.cells = {TableDesignUtil::normalDataGridCell(QStringLiteral("orderId"), AppUtils::formatOrderNumberWithHash(order.serialNo)),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("orderDate"),
                                                         BusinessDateTime::toBusinessLocal(order.createdDate).toString(dateFormat)),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("customer"), order.receiverInfo.name),
                     TableDesignUtil::statusPillDataGridCellFromConfig(QStringLiteral("status"), status),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("total"),
                                                         AppUtils::formatCurrency(qint64(order.cart.cartGrandTotalAmount)))};
        return row;
    };
    table.actionsCell = [](int) -> std::optional<grid::GridCell> {
        return TableDesignUtil::viewActionsDataGridCell(QStringLiteral("view"));
    };
    table.actionsWidth = 150;
    const auto open = [c](int i) {
        if (i >= 0 && size_t(i) < c->orders.rows.value().size())
            fw::spawn(c->onClick(c->orders.rows.value()[size_t(i)], true), QStringLiteral("orderReport.open"));
    };
    table.onRowAction = [open](int i, const QString& id) {
        if (id == QLatin1String("view"))
            open(i);
    };
    table.loading = &c->orders.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->orders.rows).watch(c->orders.loading); };
    return table;
}

// The summary cards in their order (one row on the desktop, rows of two on the phone so every
// figure reads in full), the note, the notice of a cut-off period, then the charts.
QWidget* summary(OrderReportController* c, const OrderReportLayout& layout, bool wide, QWidget* parent)
{
    auto* region = new fw::Region(
        [c, layout, wide](QVBoxLayout* into) {
            QWidget* owner = into->parentWidget();
            // The phone's loading shape stands for the summary too: no figure before its load.
            if (!wide && layout.phoneSkeletonTwoCharts && c->orders.loading.value())
                return;
            // The business's phone history holds four card shapes until its figures come.
            if (!wide && layout.phoneSalesTable && c->orders.loading.value()) {
                auto* shapes = new ReportStatCardsSkeleton(4, owner);
                shapes->setObjectName(layout.names + QStringLiteral("KpiLoading"));
                into->addWidget(shapes);
                return;
            }
            // The order taker's and the preparing report's figures and summary strip share a card.
            const bool headerCard = wide && layout.summaryStrip;
            QWidget* cardBody = headerCard ? new QWidget(owner) : nullptr;
            QVBoxLayout* head = into;
            if (headerCard) {
                head = new QVBoxLayout(cardBody);
                head->setContentsMargins(0, 0, 0, 0);
                head->setSpacing(theme::space::m);
            }
            auto* grid = new QGridLayout;
            grid->setSpacing(theme::space::m);
            const int columns = wide                         ? std::max(1, layout.wideColumns)
                                : layout.phoneColumnsByWidth ? order_report::phoneCardColumns(owner->window()->width())
                                                             : 2;
            int i = 0;
            std::vector<OrderReportCard> figures = layout.cards();
            if (wide && layout.figureRow) {
                std::vector<ReportKpiRowItem> items;
                for (const OrderReportCard& kpi : figures)
                    items.push_back({kpi.key, kpi.title, kpi.value});
                head->addWidget(new ReportHorizontalKpiRow(items, layout.names, owner));
                figures.clear();
            }
            for (const OrderReportCard& kpi : figures) {
                QFrame* box = card::plain(owner);
                box->setObjectName(layout.names + QStringLiteral("Kpi_") + kpi.key);
                auto* v = new QVBoxLayout;
                // A card leads with its icon tile (and on the phone its accent bar), texts beside them.
                const bool iconTile = kpi.icon && (!wide || layout.wideIconTiles);
                if ((!wide && layout.phoneAccentBars) || iconTile) {
                    auto* h = new QHBoxLayout(box);
                    h->setContentsMargins(theme::space::m, theme::space::m, theme::space::m, theme::space::m);
                    h->setSpacing(qRound(customSizeScaler(10)));
                    if (!wide && layout.phoneAccentBars)
                        h->addWidget(new ReportAccentBar(ReportTheme::kpiAccentAt(i), box), 0, Qt::AlignVCenter);
                    if (iconTile)
                        h->addWidget(new ReportIconTile(*kpi.icon, box), 0, Qt::AlignVCenter);
                    v->setContentsMargins(0, 0, 0, 0);
                    h->addLayout(v, 1);
                } else {
                    box->setLayout(v);
                    v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
                }
                // A row of four on a narrow window leaves a two-word title less than its line.
                QLabel* title = card::muted(kpi.title, TextRole::Caption, box);
                title->setWordWrap(true);
                v->addWidget(title);
                QLabel* value = card::text(kpi.value, TextRole::Figure, box);
                value->setObjectName(layout.names + QStringLiteral("KpiValue_") + kpi.key);
                v->addWidget(value);
                grid->addWidget(box, i / columns, i % columns);
                ++i;
            }
            head->addLayout(grid);
            if (layout.note) {
                if (const QString note = layout.note(); !note.isEmpty()) {
                    QLabel* label = card::muted(note, TextRole::Label, owner);
                    label->setObjectName(layout.names + QStringLiteral("Window"));
                    head->addWidget(label);
                }
            }
            if (headerCard) {
                QString periodLabel;
                for (const SalesPeriod& p : c->periodList())
                    if (p.key == c->period.value())
                        periodLabel = p.label;
                head->addWidget(new ReportSummaryStrip(QString::number(c->orders.total.value()) + QStringLiteral(" orders in list"),
                                                       QStringLiteral("Period: ") + periodLabel, cardBody));
                const int pad = qRound(customSizeScaler(16));
                into->addWidget(new ReportSectionCard(cardBody, QMargins(pad, pad, pad, pad), owner));
            }
            const std::vector<OrderReportChart> charts = layout.charts ? layout.charts(owner) : std::vector<OrderReportChart>{};
            if (!charts.empty()) {
                if (!layout.chartsTitle.isEmpty())
                    into->addWidget(new ReportSectionTitle(layout.chartsTitle, layout.chartsSubtitle, owner));
                auto* row = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
                row->setSpacing(theme::space::l);
                for (const OrderReportChart& chart : charts) {
                    auto* section = new ReportExpandableSection(chart.chart->objectName(), chart.title, chart.subtitle,
                                                                chart.chart, chart.storageKey, order_report::sectionStore(), owner);
                    row->addWidget(section, 1, Qt::AlignTop);
                }
                into->addLayout(row);
            }
        },
        parent);
    region->setObjectName(layout.names + QStringLiteral("Summary"));
    region->watch(c->truncated).watch(c->orders.loading);
    if (wide && layout.summaryStrip)
        region->watch(c->orders.total).watch(c->period);
    if (layout.watch)
        layout.watch(*region);
    return region;
}

} // namespace
} // namespace order_report_view

OrderReportView::OrderReportView(const fw::RouteContext* ctx, std::shared_ptr<OrderReportController> controller,
                                 OrderReportLayout layout, QWidget* parent)
    : ControllerView(std::move(controller), layout.objectName, parent)
{
    const bool wide = ctx != nullptr;
    OrderReportController* c = m_controller.get();

    kit::ListingPageOptions o;
    o.names = layout.names;
    o.title = layout.title;
    if (!wide || layout.backOnDesktop)
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("orderReport.back")); };
    o.actions = {{QStringLiteral("⟳ Refresh"), layout.names + QStringLiteral("Refresh"),
                  [c] { fw::spawn(c->fetchAllOrders(), QStringLiteral("orderReport.refresh")); }}};
    o.searchPlaceholder = QStringLiteral("Search...");
    std::function<void(const QString&)> onPeriod =
        layout.onPeriod ? layout.onPeriod : [c](const QString& key) { c->handleTopLevelFilterSelection(key); };
    kit::ProfessionalFilterDropdown* periodBox = nullptr;
    if (wide && !layout.desktopPeriodDropdown) {
        o.tabs = [c] {
            std::vector<kit::ListingTab> tabs;
            for (const SalesPeriod& p : c->periodList())
                tabs.push_back({p.key, p.label});
            return tabs;
        };
        o.selectedTab = [c] { return c->period.value(); };
        o.onTab = onPeriod;
        o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->period); };
    }
    if (wide) {
        if (layout.desktopSalesTable) {
            // The sales table keeps its own pager with rows per page under it.
            o.table = order_report_view::phoneSalesTable(c, layout, &m_phonePage, true);
        } else {
            o.table = order_report_view::ordersTable(c, layout);
            o.pager = kit::rangePager(c->orders);
            // The staff report reads from its figures down to its orders as one scrolling
            // column: the table keeps the height of its header and a page of ten rows.
            o.scrollAsOne = true;
            o.tableHeight = order_report_view::kDeskTableHeight;
        }
    } else {
        // The phone reads from its figures down to its orders as one column; the orders stand in
        // a table of a fixed height, and the periods are a drop-down beside the search.
        if (layout.phoneSalesTable) {
            o.table = order_report_view::phoneSalesTable(c, layout, &m_phonePage);
        } else {
            o.scrollAsOne = true;
            o.tableHeight = order_report_view::kPhoneTableHeight;
            o.table = order_report_view::phoneOrdersTable(c, layout, &m_phonePage);
        }
    }
    if (!wide || layout.desktopPeriodDropdown) {
        o.besideSearch = [c, onPeriod, &periodBox, names = layout.names](QWidget* parent) -> QWidget* {
            kit::FilterDropdownOptions periods;
            for (const SalesPeriod& p : c->periodList())
                periods.options.push_back({p.key, p.label, std::nullopt});
            periods.selectedKey = c->period.value();
            periods.onChanged = onPeriod;
            periods.width = 140;
            periods.height = 56;
            periods.menuWidth = 220;
            periodBox = new kit::ProfessionalFilterDropdown(std::move(periods), parent);
            periodBox->setObjectName(names + QStringLiteral("PeriodDropdown"));
            return periodBox;
        };
    }
    if (!wide) {
        o.emptyView = [fixed = !layout.phoneSalesTable](QWidget* parent) -> QWidget* {
            auto* empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), parent);
            if (fixed)
                empty->setFixedHeight(order_report_view::kPhoneOrdersHeight);
            return empty;
        };
        if (layout.phoneSkeletonTwoCharts)
            o.pageSkeleton = [two = *layout.phoneSkeletonTwoCharts](QWidget* parent) -> QWidget* {
                return new ReportMobileFullShimmer(two, parent);
            };
    }
    o.header = [c, layout, wide](QWidget* parent) { return order_report_view::summary(c, layout, wide, parent); };
    if (wide ? layout.desktopOrdersHeading : layout.phoneOrdersHeading)
        o.aboveBody = [c, names = layout.names,
                       subtitle = wide ? layout.desktopOrdersSubtitle : QStringLiteral("Tap View to see order details.")](
                          QWidget* parent) -> QWidget* {
            // Over the orders, under the search and the periods; the loading shape stands for it.
            auto* region = new fw::Region(
                [c, names, subtitle](QVBoxLayout* into) {
                    if (c->orders.loading.value())
                        return;
                    auto* heading = new ReportSectionTitle(QStringLiteral("Orders"), subtitle, into->parentWidget());
                    heading->setObjectName(names + QStringLiteral("OrdersHeading"));
                    into->addWidget(heading);
                },
                parent);
            region->watch(c->orders.loading);
            return region;
        };
    kit::followListing(o, c->orders);
    if (!wide || layout.desktopSalesTable) {
        // The table's own pager with rows per page pages these orders.
        o.pager = nullptr;
        o.onPage = nullptr;
    }
    QWidget* column = kit::listingPage(std::move(o), this);
    if (!wide || layout.desktopSalesTable) {
        m_bindings += m_phonePage.subscribe([c](int page) { c->orders.setPage(page); });
        m_bindings += c->orders.page.subscribe([this](int page) { m_phonePage.set(page); });
    }
    if (periodBox)
        // The drop-down shows the period in force: a dismissed custom range leaves the one before.
        m_bindings += c->period.subscribe([box = QPointer<kit::ProfessionalFilterDropdown>(periodBox)](const QString& key) {
            if (box)
                box->setSelectedKey(key);
        });

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    root->setSpacing(theme::space::xl);
    root->addWidget(column, 3);
    if (!wide)
        return;
    // The order a row opened, read-only, beside the list.
    m_panel = createOrderDetailPanel(*ctx, this);
    QWidget* side = m_panel->widget();
    side->setObjectName(layout.names + QStringLiteral("OrderDetail"));
    side->setVisible(false);
    root->addWidget(side, 2);
    m_bindings += c->selected.subscribe([this, side](const std::optional<Order>& order) {
        side->setVisible(order.has_value());
        if (!order)
            return;
        OrderDetailPanelOptions options;
        options.enableStatusChange = false;
        options.enablePersonAssignment = false;
        // A report shows what happened to the order; verifying its customer is the order screen's work.
        options.showCustomerVerification = false;
        fw::spawn(m_panel->showOrder(*order, options), QStringLiteral("orderReport.detail"));
    });
}
