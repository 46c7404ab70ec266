/*
 * Turns a staff workload controller into the layout that the order report page draws. The role
 * picks the names, the wording and whether there is a summary strip, and is read once. The counts
 * and the chart come through callbacks that read the controller when they run, so a redraw picks
 * up the values held at that moment. The watch callback ties the summary to the two observables
 * those callbacks read.
 */
#include "app/modules/sales_history/views/workload_report_view.h"

#include "app/modules/sales_history/shared/workload_report_controller.h"
#include "framework/region.h"

namespace workload_report_view {
namespace {

// The chart's accent, the violet of the workload charts.
constexpr QRgb kChartAccent = 0xFF7C3AED;

} // namespace

// The callbacks keep the plain pointer `c`, so the controller has to outlive the layout and
// whatever still runs them. The title is built once, here: a later change of the person's name
// does not reach `layout.title`.
OrderReportLayout layoutOf(StaffWorkloadReportController* c)
{
    OrderReportLayout layout;
    const bool packaging = c->role() == WorkloadRole::packaging;
    layout.objectName = packaging ? QStringLiteral("PackagingReportsMobView") : QStringLiteral("PreparingReportsMobView");
    layout.names = QStringLiteral("workload");
    layout.title = workload_report::reportTitle(c->role(), c->reportPersonName());
    layout.dateFormat = QStringLiteral("MMM d, yyyy");
    layout.phoneSkeletonTwoCharts = false;
    layout.phoneOrdersHeading = true;
    layout.desktopOrdersHeading = true;
    layout.desktopPeriodDropdown = true;
    if (!packaging)
        layout.desktopOrdersSubtitle = QStringLiteral("Orders in the selected period. Click view on a row to see details.");
    layout.phoneAccentBars = true;
    layout.summaryStrip = !packaging;
    layout.cards = [c] {
        const WorkloadCounts n = c->topData.value();
        return std::vector<OrderReportCard>{
            {QStringLiteral("totalOrders"), QStringLiteral("Total Orders"), QString::number(n.total), MaterialIcon::receiptLong},
            {QStringLiteral("completed"), QStringLiteral("Completed"), QString::number(n.completed), MaterialIcon::checkCircle},
            {QStringLiteral("inProgress"), QStringLiteral("In Progress"), QString::number(n.inProgress), MaterialIcon::hourglassEmpty},
            {QStringLiteral("rejected"), QStringLiteral("Rejected"), QString::number(n.rejected), MaterialIcon::block}};
    };
    layout.charts = [c, packaging](QWidget* owner) {
        std::vector<OrderReportChart> charts;
        // With no chart data the vector goes back empty, so neither a donut nor its "Workload
        // overview" heading is handed over.
        if (const auto& chart = c->statusChartData.value(); !chart.empty())
            charts.push_back({order_report::donutChart(QStringLiteral("workloadStatusChart"), QStringLiteral("Orders by Status"), {},
                                                       QColor::fromRgba(kChartAccent), chart, owner),
                              QStringLiteral("Workload overview"),
                              packaging ? QStringLiteral("Orders by status")
                                        : QStringLiteral("Orders by status (Completed, In progress, Rejected)"),
                              packaging ? QStringLiteral("report_expand_packaging_workload_overview")
                                        : QStringLiteral("report_expand_preparing_workload_overview")});
        return charts;
    };
    // Another observable read in `cards` or `charts` has to be added here too, or its change would
    // leave the old numbers on screen.
    layout.watch = [c](fw::Region& summary) { summary.watch(c->topData).watch(c->statusChartData); };
    return layout;
}

} // namespace workload_report_view
