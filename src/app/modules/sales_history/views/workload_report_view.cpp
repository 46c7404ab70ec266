#include "app/modules/sales_history/views/workload_report_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/workload_report_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace workload_report_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The chart's accent, the violet of the workload charts.
constexpr QRgb kChartAccent = 0xFF7C3AED;

QLabel* cell(const QString& text, int width, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text, role, parent);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// One order: number, date, customer, status, total and "View"; a click or Enter opens it.
QWidget* orderRow(StaffWorkloadReportController* c, const Order& order, bool wide, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("workloadOrder_") + QString::number(order.serialNo), holder);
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
                     [c, order, wide] { fw::spawn(c->onClick(order, wide), QStringLiteral("workloadReport.open")); });
    return box;
}

// The four cards, then "Workload overview" with the donut when any order is in a bucket.
QWidget* summary(StaffWorkloadReportController* c, bool wide, QWidget* parent)
{
    auto* region = new fw::Region(
        [c, wide](QVBoxLayout* into) {
            QWidget* owner = into->parentWidget();
            const WorkloadCounts counts = c->topData.value();
            const std::pair<const char*, std::pair<QString, int>> cards[] = {
                {"totalOrders", {QStringLiteral("Total Orders"), counts.total}},
                {"completed", {QStringLiteral("Completed"), counts.completed}},
                {"inProgress", {QStringLiteral("In Progress"), counts.inProgress}},
                {"rejected", {QStringLiteral("Rejected"), counts.rejected}}};
            auto* grid = new QGridLayout;
            grid->setSpacing(theme::space::m);
            const int columns = wide ? 4 : 2;
            int i = 0;
            for (const auto& [key, entry] : cards) {
                QFrame* box = card::plain(owner);
                box->setObjectName(QStringLiteral("workloadKpi_") + QString::fromLatin1(key));
                auto* v = new QVBoxLayout(box);
                v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
                v->addWidget(card::muted(entry.first, TextRole::Caption, box));
                QLabel* value = card::text(QString::number(entry.second), TextRole::Figure, box);
                value->setObjectName(QStringLiteral("workloadKpiValue_") + QString::fromLatin1(key));
                v->addWidget(value);
                grid->addWidget(box, i / columns, i % columns);
                ++i;
            }
            into->addLayout(grid);
            const auto& chart = c->statusChartData.value();
            if (!chart.empty()) {
                QdDonutChartCard::Config config;
                config.title = QStringLiteral("Orders by Status");
                config.subtitle = QStringLiteral("Workload overview");
                config.accentColor = QColor::fromRgba(kChartAccent);
                config.legendInColumn = true;
                int slice = 0;
                for (const auto& [label, count] : chart)
                    config.slices.push_back({label, count, QdChartTheme::colorAt(slice++)});
                auto* donut = new QdDonutChartCard(std::move(config), owner);
                donut->setObjectName(QStringLiteral("workloadStatusChart"));
                into->addWidget(donut);
            }
            if (c->truncated.value()) {
                QLabel* cap = card::muted(QStringLiteral("Only the latest 5,000 orders of this period are counted."),
                                          TextRole::Label, owner, 600);
                cap->setObjectName(QStringLiteral("workloadTruncated"));
                into->addWidget(cap);
            }
        },
        parent);
    region->setObjectName(QStringLiteral("workloadSummary"));
    region->watch(c->topData).watch(c->statusChartData).watch(c->truncated);
    return region;
}

} // namespace
} // namespace workload_report_view

WorkloadReportView::WorkloadReportView(const fw::RouteContext* ctx, std::shared_ptr<StaffWorkloadReportController> controller,
                                       QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    const bool wide = ctx != nullptr;
    StaffWorkloadReportController* c = m_controller.get();
    const bool packaging = c->role() == WorkloadRole::packaging;
    setObjectName(packaging ? QStringLiteral("PackagingReportsMobView") : QStringLiteral("PreparingReportsMobView"));

    kit::ListingPageOptions o;
    o.names = QStringLiteral("workload");
    o.title = workload_report::reportTitle(c->role(), c->reportPersonName());
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("workloadReport.back")); };
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("workloadRefresh"),
                  [c] { fw::spawn(c->fetchAllOrders(), QStringLiteral("workloadReport.refresh")); }}};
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
            into->addWidget(workload_report_view::orderRow(c, order, wide, holder));
    };
    o.pager = [c] {
        const fw::Listing<Order>& l = c->orders;
        return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(),
                                 std::max(l.pageCount(), 1), l.rangeText()};
    };
    o.header = [c, wide](QWidget* parent) { return workload_report_view::summary(c, wide, parent); };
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
        side->setObjectName(QStringLiteral("workloadOrderDetail"));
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
            fw::spawn(m_panel->showOrder(*order, options), QStringLiteral("workloadReport.detail"));
        });
    }
}

WorkloadReportView::~WorkloadReportView() = default;

QWidget* WorkloadReportView::phonePage(const fw::RouteContext& ctx)
{
    return new WorkloadReportView(nullptr, ctx.find<StaffWorkloadReportController>());
}

QWidget* WorkloadReportView::desktopPage(const fw::RouteContext& ctx)
{
    return new WorkloadReportView(&ctx, ctx.find<StaffWorkloadReportController>());
}
