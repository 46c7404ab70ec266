/*
 * Passes the role to its base as the assignment to report on, and turns the orders handed to
 * show() into the figures and the chart slices that observers follow.
 */
#include "app/modules/sales_history/shared/workload_report_controller.h"

StaffWorkloadReportController::StaffWorkloadReportController(WorkloadRole role, std::shared_ptr<WorkloadReportSource> source,
                                                             Business business, User person)
    : AssignedOrdersReportController(QStringLiteral("workloadReport"),
                                     role == WorkloadRole::packaging ? AssignedAs::packaging : AssignedAs::preparing,
                                     std::move(source), std::move(business), std::move(person)),
      m_role(role)
{}

StaffWorkloadReportController::~StaffWorkloadReportController() = default;

QString StaffWorkloadReportController::reportPersonName() const
{
    // A name of blanks alone counts as no name.
    const QString name = reportUser().name.trimmed();
    return name.isEmpty() ? workload_report::roleWord(m_role) : name;
}

void StaffWorkloadReportController::show(const std::vector<Order>& loaded)
{
    // Cards and chart are set from the same counts, so they describe the same orders; an empty
    // list resets both.
    const WorkloadCounts counts = workload_report::count(m_role, loaded);
    topData.set(counts);
    statusChartData.set(workload_report::statusChart(counts));
}
