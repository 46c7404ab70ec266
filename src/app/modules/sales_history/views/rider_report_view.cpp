/*
 * Describes a rider's report to the shared order page by filling in one layout. Plain settings are
 * fixed when the layout is built, while the cards and charts are closures that read the
 * controller's observables at each call. The watch closure names the same observables, so a change
 * in one redraws the summary. The closures hold the controller as a plain pointer, so it must
 * outlive the layout.
 */
#include "app/modules/sales_history/views/rider_report_view.h"

#include "app/modules/sales_history/shared/rider_report_controller.h"
#include "framework/region.h"

namespace rider_report_view {
namespace {

// The payment donut's accent, the green of the sales charts.
constexpr QRgb kChartAccent = 0xFF059669;

} // namespace

OrderReportLayout layoutOf(RiderReportsMobController* c)
{
    OrderReportLayout layout;
    layout.objectName = QStringLiteral("RiderReportsMobView");
    layout.names = QStringLiteral("rider");
    // Read once here, so a later change of the person's name does not reach a layout already
    // built.
    layout.title = rider_report::reportTitle(c->reportPersonName());
    layout.dateFormat = QStringLiteral("MMM d, yyyy");
    layout.phoneSkeletonTwoCharts = true;
    layout.phoneOrdersHeading = true;
    layout.desktopOrdersHeading = true;
    layout.desktopPeriodDropdown = true;
    layout.phoneAccentBars = true;
    layout.cards = [c] {
        // One copy of the totals feeds all four cards, so the figures come from the same load.
        const RiderTotals t = c->topData.value();
        using order_report::money;
        return std::vector<OrderReportCard>{
            {QStringLiteral("totalSales"), QStringLiteral("Total Sales"), money(t.totalSales), MaterialIcon::trendingUp},
            {QStringLiteral("totalSalesCash"), QStringLiteral("Cash"), money(t.cash), MaterialIcon::payments},
            {QStringLiteral("totalSalesCreditCard"), QStringLiteral("Credit Card"), money(t.creditCard), MaterialIcon::payment},
            {QStringLiteral("totalSalesBankTransfer"), QStringLiteral("Bank Transfer"), money(t.bankTransfer),
             MaterialIcon::accountBalance}};
    };
    layout.chartsTitle = QStringLiteral("Sales overview");
    layout.charts = [c](QWidget* owner) {
        std::vector<OrderReportChart> charts;
        // An empty breakdown adds no section; with both empty the list is empty too.
        if (const auto& payments = c->paymentBreakdown.value(); !payments.empty())
            charts.push_back({order_report::donutChart(QStringLiteral("riderPaymentChart"), QStringLiteral("Sales by Payment Method"),
                                                       {}, QColor::fromRgba(kChartAccent), payments, owner),
                              QStringLiteral("Sales by payment method"), {}, QStringLiteral("report_expand_rider_sales_by_payment")});
        if (const auto& days = c->deliveriesByDay.value(); !days.empty())
            charts.push_back({order_report::barChart(QStringLiteral("riderDeliveriesChart"), QStringLiteral("Deliveries by Day"),
                                                     QStringLiteral("Deliveries"), days, owner),
                              QStringLiteral("Deliveries by day"), {}, QStringLiteral("report_expand_rider_deliveries_by_day")});
        return charts;
    };
    // An observable newly read by a card or chart has to be added here, or its changes leave the
    // summary stale.
    layout.watch = [c](fw::Region& summary) { summary.watch(c->topData).watch(c->paymentBreakdown).watch(c->deliveriesByDay); };
    return layout;
}

} // namespace rider_report_view
