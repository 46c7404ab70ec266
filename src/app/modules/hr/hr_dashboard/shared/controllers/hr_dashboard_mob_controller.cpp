/*
 * Asks for one member's HR summary in one business and keeps what the phone page draws. The
 * figures go into a watchable value and the lists into plain members, with `loads` raised last to
 * announce them. Opening the screen, refreshing it and pulling it down all run loadDashboardData;
 * the static helpers only turn values into text.
 */
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_mob_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/business_date_time.h"
#include "data/remote/v1/hr_dashboard/hr_dashboard_api.h"
#include "framework/async.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <QtCore/QLoggingCategory>

namespace hr_dashboard_mob {

Q_LOGGING_CATEGORY(lcHrDashboardMob, "morvessa.hr.dashboard.mob")

} // namespace hr_dashboard_mob

HrDashboardMobController::HrDashboardMobController(Business business, User user, Ports ports)
    : m_business(std::move(business)),
      m_user(std::move(user)),
      m_ports(std::move(ports))
{}

void HrDashboardMobController::onReady()
{
    fw::spawn(loadDashboardData(), QStringLiteral("hrDashboardMob.load"));
}

QCoro::Task<void> HrDashboardMobController::loadDashboardData()
{
    const QString businessId = m_business.id.trimmed();
    // Without a business or a member there is nobody's summary to ask for.
    if (businessId.isEmpty() || m_user.id.trimmed().isEmpty())
        co_return;
    // Set only after the checks above, so a load that never starts cannot leave the ring turning.
    isLoading.set(true);
    auto request = HrDashboardApi::fetchSummary(businessId, m_user.id.trimmed());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Cleared before the reply is judged, so a failed load ends the ring too.
    isLoading.set(false);
    // On purpose unlike the desktop's, which tells the failure: the phone's home only logs it.
    if (reply.isFailure() || !reply.data()) {
        qCDebug(hr_dashboard_mob::lcHrDashboardMob) << "Error loading HR dashboard data:" << (reply.error() ? reply.error()->message() : QStringLiteral("no summary in the reply"));
        co_return;
    }
    const HrDashboardSummaryPayload& s = *reply.data();
    attendance.set(s.attendanceStats);
    m_upcoming = s.upcomingLeaves.mid(0, kUpcomingShown);
    m_balances = s.leaveBalances;
    // Without this a refresh would append its days to the old ones.
    m_chart.clear();
    // Keeps the last kChartDays points: of 30 it starts at 23, and of 5 the difference is -2, so
    // max gives 0 and all five stay.
    const qsizetype from = std::max<qsizetype>(0, s.attendanceChartData.size() - kChartDays);
    for (qsizetype i = from; i < s.attendanceChartData.size(); ++i)
        m_chart.push_back({s.attendanceChartData[i].title, s.attendanceChartData[i].value.toDouble()});
    // Must stay last: whoever watches `loads` reads the lists as soon as it changes.
    loads.set(loads.value() + 1);
}

std::vector<HrQuickAction> HrDashboardMobController::quickActions() const
{
    return {
        {QStringLiteral("hrQuickAttendance"), QStringLiteral("Attendance"), QStringLiteral("🕒"), Routes::ATTENDANCE_DETAILS},
        {QStringLiteral("hrQuickLeaves"), QStringLiteral("Leaves"), QStringLiteral("📅"), Routes::EMPLOYEE_LEAVE_DETAILS},
        {QStringLiteral("hrQuickPayroll"), QStringLiteral("Payroll"), QStringLiteral("👛"), Routes::PAYROLL_HISTORY_MOB},
        {QStringLiteral("hrQuickProfile"), QStringLiteral("My Profile"), QStringLiteral("👤"), Routes::EMPLOYEE_SELF_SERVICE_MOB},
    };
}

void HrDashboardMobController::runQuickAction(const HrQuickAction& action)
{
    // Without a port to open routes a tap does nothing.
    if (!m_ports.show)
        return;
    // The profile is the member's own without being told; the others are told whose.
    if (action.route == Routes::EMPLOYEE_SELF_SERVICE_MOB)
        m_ports.show(action.route, {});
    else
        m_ports.show(action.route, fw::ArgMap{{QStringLiteral("user"), m_user}});
}

QString HrDashboardMobController::daysText(const Decimal& days)
{
    return days.toFixed(1);
}

QString HrDashboardMobController::periodText(const LeaveRequest& leave)
{
    // Month names stay English whatever the device's language.
    const QLocale english(QLocale::English);
    const auto day = [&](const QDateTime& moment) {
        // The moment is moved to business time before its date is taken; near midnight the other
        // order could give the neighbouring day.
        return english.toString(BusinessDateTime::toBusinessLocal(moment).date(), QStringLiteral("MMM dd"));
    };
    return day(leave.startDate) + QStringLiteral(" - ") + day(leave.endDate);
}
