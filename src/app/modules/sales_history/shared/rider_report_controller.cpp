/*
 * Binds the assigned-orders report to deliveries and turns each load into the rider's figures.
 */
#include "app/modules/sales_history/shared/rider_report_controller.h"

RiderReportsMobController::RiderReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User rider)
    : AssignedOrdersReportController(QStringLiteral("riderReport"), AssignedAs::delivery, std::move(source), std::move(business),
                                     std::move(rider))
{}

RiderReportsMobController::~RiderReportsMobController() = default;

QString RiderReportsMobController::reportPersonName() const
{
    const QString name = reportUser().name.trimmed();
    return name.isEmpty() ? QStringLiteral("Rider") : name;
}

void RiderReportsMobController::show(const std::vector<Order>& loaded)
{
    // The breakdown is made from these same totals, so donut and cards agree; an empty list sets
    // zeros and empty charts, leaving nothing from an earlier period.
    const RiderTotals totals = rider_report::totals(loaded);
    topData.set(totals);
    paymentBreakdown.set(rider_report::paymentBreakdown(totals));
    deliveriesByDay.set(rider_report::deliveriesByDay(loaded));
}
