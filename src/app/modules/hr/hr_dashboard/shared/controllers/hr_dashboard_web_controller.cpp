/*
 * Loads the HR summary of a whole business for the desktop page. loadDashboardData copies one
 * reply into watchable figures and plain lists and raises `loads` at the end; on failure it leaves
 * them alone and sets `failure`.
 */
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"

#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/hr_dashboard/hr_dashboard_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

HrDashboardWebController::HrDashboardWebController(Business business)
    : m_business(std::move(business))
{}

void HrDashboardWebController::onReady()
{
    fw::spawn(loadDashboardData(), QStringLiteral("hrDashboard.load"));
}

std::vector<HrChartPointView> HrDashboardWebController::leaveStatusOf(const HrLeaveStats& stats)
{
    // The order matters beyond the legend: the desktop's donut colours its slices by position,
    // green, orange, red.
    return {{QStringLiteral("Approved"), double(stats.approved)},
            {QStringLiteral("Pending"), double(stats.pending)},
            {QStringLiteral("Rejected"), double(stats.rejected)}};
}

QCoro::Task<void> HrDashboardWebController::loadDashboardData()
{
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty())
        co_return;
    isLoading.set(true);
    auto request = HrDashboardApi::fetchSummary(businessId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Cleared on both outcomes, before any figure is replaced.
    isLoading.set(false);
    if (reply.isFailure() || !reply.data()) {
        // The figures shown stay, but never as if they were today's: the failure is told (the
        // phone's home only logs it, on purpose).
        failure.set(hr_messages::failureText(reply.error()));
        // The toast repeats the stored text, so both give the same reason.
        fw::toastError(failure.value());
        co_return;
    }
    // Reached only on success, so an earlier reason stands while a retry runs.
    failure.set(QString());
    const HrDashboardSummaryPayload& s = *reply.data();
    totalEmployees.set(s.employeeCount);
    presentToday.set(s.attendanceStats.present);
    absentToday.set(s.attendanceStats.absent);
    onLeaveToday.set(s.attendanceStats.onLeave);
    lateThisMonth.set(s.attendanceStats.late);
    pendingLeaveCount.set(s.leaveStats.pending);
    payrollsThisMonth.set(s.payrollStats.totalThisMonth);
    totalPayrollAmount.set(s.payrollStats.totalAmountThisMonth);
    m_recent = s.recentAttendance.mid(0, kRecentShown);
    m_pending = s.pendingLeaves;
    m_trend.clear();
    // Every point is kept here; the phone's controller cuts to the last days.
    for (const HrChartPoint& p : s.attendanceChartData)
        m_trend.push_back({p.title, p.value.toDouble()});
    m_leaveStatus = leaveStatusOf(s.leaveStats);
    // Raised once the lists are complete, since they cannot be watched themselves.
    loads.set(loads.value() + 1);
}
