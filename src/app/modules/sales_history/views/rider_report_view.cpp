#include "app/modules/sales_history/views/rider_report_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/rider_report_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace rider_report_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The payment donut's accent, the green of the sales charts.
constexpr QRgb kChartAccent = 0xFF059669;

QLabel* cell(const QString& text, int width, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text, role, parent);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// One order: number, date, customer, status, total and "View"; a click or Enter opens it.
QWidget* orderRow(RiderReportsMobController* c, const Order& order, bool wide, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("riderOrder_") + QString::number(order.serialNo), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    const QString date = BusinessDateTime::toBusinessLocal(order.createdDate).toString(QStringLiteral("MMM d, yyyy"));
    const StatusConfig status = AppEnums::getStatusConfig(!order.refundId.trimmed().isEmpty(), order.currentState);
    const ResolvedStatusPillColors pill =
        resolveStatusPillColors(status.stateBackgroundColor, status.stateTextColor, status.stateDotColor);
    const QString total = AppUtils::getAmountWithCurrency(QString::number(order.cart.cartGrandTotalAmount));
    h->addWidget(cell(AppUtils::formatOrderNumberWithHash(order.serialNo), wide ? 90 : 0, box, TextRole::BodyStrong));
    h->addWidget(cell(date, wide ? 110 : 0, box));
    if (wide)
        h->addWidget(cell(order.receiverInfo.name, 150, box));
    h->addWidget(card::pill(status.currentState, pill.background, pill.foreground, box), 0, Qt::AlignVCenter);
    h->addStretch(1);
    h->addWidget(cell(total, wide ? 110 : 0, box, TextRole::Figure));
    h->addWidget(card::text(QStringLiteral("View ›"), TextRole::Label, box));
    card::passClicks(box);
    card::pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, order, wide] { fw::spawn(c->onClick(order, wide), QStringLiteral("riderReport.open")); });
    return box;
}

// The four money cards, then "Sales overview": the payment donut and the deliveries per day.
QWidget* summary(RiderReportsMobController* c, bool wide, QWidget* parent)
{
    auto* region = new fw::Region(
        [c, wide](QVBoxLayout* into) {
            QWidget* owner = into->parentWidget();
            const RiderTotals totals = c->topData.value();
            const std::pair<const char*, std::pair<QString, int64_t>> cards[] = {
                {"totalSales", {QStringLiteral("Total Sales"), totals.totalSales}},
                {"totalSalesCash", {QStringLiteral("Cash"), totals.cash}},
                {"totalSalesCreditCard", {QStringLiteral("Credit Card"), totals.creditCard}},
                {"totalSalesBankTransfer", {QStringLiteral("Bank Transfer"), totals.bankTransfer}}};
            auto* grid = new QGridLayout;
            grid->setSpacing(theme::space::m);
            const int columns = wide ? 4 : 2;
            int i = 0;
            for (const auto& [key, entry] : cards) {
                QFrame* box = card::plain(owner);
                box->setObjectName(QStringLiteral("riderKpi_") + QString::fromLatin1(key));
                auto* v = new QVBoxLayout(box);
                v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
                v->addWidget(card::muted(entry.first, TextRole::Caption, box));
                QLabel* value = card::text(AppUtils::getAmountWithCurrency(QString::number(entry.second)), TextRole::Figure, box);
                value->setObjectName(QStringLiteral("riderKpiValue_") + QString::fromLatin1(key));
                v->addWidget(value);
                grid->addWidget(box, i / columns, i % columns);
                ++i;
            }
            into->addLayout(grid);
            if (c->truncated.value()) {
                QLabel* cap = card::muted(QStringLiteral("Only the latest 5,000 orders of this period are counted."),
                                          TextRole::Label, owner, 600);
                cap->setObjectName(QStringLiteral("riderTruncated"));
                into->addWidget(cap);
            }
            const auto& payments = c->paymentBreakdown.value();
            const auto& days = c->deliveriesByDay.value();
            if (payments.empty() && days.empty())
                return;
            into->addWidget(card::text(QStringLiteral("Sales overview"), TextRole::BodyStrong, owner));
            auto* charts = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            charts->setSpacing(theme::space::l);
            if (!payments.empty()) {
                QdDonutChartCard::Config config;
                config.title = QStringLiteral("Sales by Payment Method");
                config.accentColor = QColor::fromRgba(kChartAccent);
                config.legendInColumn = true;
                int slice = 0;
                for (const auto& [label, amount] : payments)
                    config.slices.push_back({label, amount, QdChartTheme::colorAt(slice++)});
                auto* donut = new QdDonutChartCard(std::move(config), owner);
                donut->setObjectName(QStringLiteral("riderPaymentChart"));
                charts->addWidget(donut, 1);
            }
            if (!days.empty()) {
                QdBarLineChartCard::Config config;
                config.title = QStringLiteral("Deliveries by Day");
                config.emptyMessage = QStringLiteral("No records for this period");
                QdChartSeries series;
                series.label = QStringLiteral("Deliveries");
                series.color = AppColors::primary();
                for (const auto& [label, count] : days) {
                    config.labels.push_back(label);
                    series.values.push_back(double(count));
                }
                config.series.push_back(std::move(series));
                auto* bars = new QdBarLineChartCard(std::move(config), owner);
                bars->setObjectName(QStringLiteral("riderDeliveriesChart"));
                charts->addWidget(bars, 1);
            }
            into->addLayout(charts);
        },
        parent);
    region->setObjectName(QStringLiteral("riderSummary"));
    region->watch(c->topData).watch(c->paymentBreakdown).watch(c->deliveriesByDay).watch(c->truncated);
    return region;
}

} // namespace
} // namespace rider_report_view

RiderReportView::RiderReportView(const fw::RouteContext* ctx, std::shared_ptr<RiderReportsMobController> controller,
                                 QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    const bool wide = ctx != nullptr;
    RiderReportsMobController* c = m_controller.get();
    setObjectName(QStringLiteral("RiderReportsMobView"));

    kit::ListingPageOptions o;
    o.names = QStringLiteral("rider");
    o.title = rider_report::reportTitle(c->reportPersonName());
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("riderReport.back")); };
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("riderRefresh"),
                  [c] { fw::spawn(c->fetchAllOrders(), QStringLiteral("riderReport.refresh")); }}};
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const SalesPeriod& p : SalesHistoryLogic::periods())
            tabs.push_back({p.key, p.label});
        return tabs;
    };
    o.selectedTab = [c] { return c->period.value(); };
    o.onTab = [c](const QString& key) { c->handleTopLevelFilterSelection(key); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->period); };
    o.loadingText = QStringLiteral("Loading orders…");
    o.cards = [c, wide](QVBoxLayout* into, QWidget* holder) {
        for (const Order& order : c->orders.rows.value())
            into->addWidget(rider_report_view::orderRow(c, order, wide, holder));
    };
    o.pager = [c] {
        const fw::Listing<Order>& l = c->orders;
        return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(),
                                 std::max(l.pageCount(), 1), l.rangeText()};
    };
    o.header = [c, wide](QWidget* parent) { return rider_report_view::summary(c, wide, parent); };
    kit::followListing(o, c->orders);
    QWidget* column = kit::listingPage(std::move(o), this);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    root->setSpacing(theme::space::xl);
    root->addWidget(column, 3);
    if (wide) {
        // The order a row opened, read-only, beside the list.
        m_panel = createOrderDetailPanel(*ctx, this);
        QWidget* side = m_panel->widget();
        side->setObjectName(QStringLiteral("riderOrderDetail"));
        side->setVisible(false);
        root->addWidget(side, 2);
        m_bindings += c->selected.subscribe([this, side](const std::optional<Order>& order) {
            side->setVisible(order.has_value());
            if (!order)
                return;
            OrderDetailPanelOptions options;
            options.enableStatusChange = false;
            options.enablePersonAssignment = false;
            options.showCustomerVerification = true;
            fw::spawn(m_panel->showOrder(*order, options), QStringLiteral("riderReport.detail"));
        });
    }
}

RiderReportView::~RiderReportView() = default;

QWidget* RiderReportView::phonePage(const fw::RouteContext& ctx)
{
    return new RiderReportView(nullptr, ctx.find<RiderReportsMobController>());
}

QWidget* RiderReportView::desktopPage(const fw::RouteContext& ctx)
{
    return new RiderReportView(&ctx, ctx.find<RiderReportsMobController>());
}
