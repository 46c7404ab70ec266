/*
 * Loads an employee's leave requests, sorts them into one list per tab and serves tab switches
 * from those lists. Opening the screen, refreshing it and saving a new request all run
 * getUserLeaves, which replaces the lists and the total and then selects the current tab again.
 * onTabFilterClicked is the one place that sets the rows shown.
 */
#include "app/modules/hr/leave_details/shared/controllers/leave_details_controller.h"

#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/leave/leave_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

LeaveDetailsController::LeaveDetailsController(Business business, User employee, Ports ports)
    : m_business(std::move(business)),
      m_user(std::move(employee)),
      m_ports(std::move(ports))
{}

// The ids are compared with the canonical state of each request, so they must be in that spelling.
// getUserLeaves also makes one list for each entry.
const std::vector<LeaveDetailsTab>& LeaveDetailsController::tabs()
{
    static const std::vector<LeaveDetailsTab> all = {
        {kAllTab, QStringLiteral("All")},
        {LeaveStatus::Pending, QStringLiteral("Pending")},
        {LeaveStatus::Approved, QStringLiteral("Approved")},
        {LeaveStatus::Rejected, QStringLiteral("Rejected")},
        {LeaveStatus::Cancelled, QStringLiteral("Cancelled")},
        {LeaveStatus::Taken, QStringLiteral("Taken")},
        {LeaveStatus::UnderReview, QStringLiteral("Under Review")},
    };
    return all;
}

void LeaveDetailsController::onReady()
{
    fw::spawn(getUserLeaves(), QStringLiteral("leaveDetails.load"));
}

// May still be empty when neither business has an id; getUserLeaves then refuses to load.
QString LeaveDetailsController::tenantId() const
{
    const QString own = m_business.id.trimmed();
    return own.isEmpty() ? m_user.homeBusinessId().trimmed() : own;
}

QCoro::Task<void> LeaveDetailsController::getUserLeaves()
{
    const QString tenant = tenantId();
    const QString employeeId = m_user.id.trimmed();
    if (tenant.isEmpty() || employeeId.isEmpty()) {
        fw::toastError(QStringLiteral("Business or user context is missing."));
        co_return;
    }
    // Taken after the check above, so a call refused for a missing id does not outdate a load that
    // is still running.
    auto ticket = m_guard.next();
    boost::json::object filter{{"employeeId", employeeId.toStdString()}};
    auto loading = hr_messages::newestReply(ticket, isLoading, lifeToken(),
                                            LeaveApi::listAll(true, tenant, std::move(filter), kMaxPages, kMaxRequests));
    // Without a reply to use, the method ends here and the rows, tabs and total stay as they were.
    const auto reply = co_await std::move(loading);
    if (!reply)
        co_return;
    // Built aside and moved in whole below. Each tab gets its list first, so one without requests
    // is present and empty.
    std::map<QString, std::vector<LeaveRequest>> grouped;
    for (const LeaveDetailsTab& t : tabs())
        grouped[t.id];
    int64_t total = 0;
    for (const LeaveRequest& leave : *reply->data()) {
        // Requests of 2, 1 and 5 days give 8, even when the one of 5 was rejected.
        total += leave.leaveDays;
        grouped[kAllTab].push_back(leave);
        // Grouped by the state in its stored spelling's canonical form: "Approved" and "APPROVED"
        // are one state, so no request drops out of its tab.
        const QString state = LeaveStatus::canonical(leave.status);
        // The check against kAllTab keeps a request from entering that list twice. A state without
        // a tab gets a list no tab opens, so the request shows under "All" alone.
        if (!state.isEmpty() && state != kAllTab)
            grouped[state].push_back(leave);
    }
    m_tabsData = std::move(grouped);
    totalLeaveDays.set(total);
    // Selects the tab the person is on, so a refresh does not throw them back to "All".
    onTabFilterClicked(currentTab.value());
}

void LeaveDetailsController::onTabFilterClicked(const QString& tabId)
{
    currentTab.set(tabId);
    // Looked up with find, as operator[] would add an empty list for an unknown id.
    const auto found = m_tabsData.find(tabId);
    leaveRequests.set(found == m_tabsData.end() ? std::vector<LeaveRequest>{} : found->second);
}

QCoro::Task<void> LeaveDetailsController::addNewLeaveRequest()
{
    // Refused before the form opens, so nothing is typed in vain.
    if (m_user.status == QLatin1String("02") || m_user.status == QLatin1String("03")) {
        fw::toastError(QStringLiteral("User is inactive"));
        co_return;
    }
    if (!m_ports.openRequestForm)
        co_return;
    auto opening = m_ports.openRequestForm(m_user);
    const bool saved = co_await fw::guarded(lifeToken(), std::move(opening));
    // A form closed without saving changed nothing, so the requests are not read again.
    if (!saved)
        co_return;
    auto reload = getUserLeaves();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QString LeaveDetailsController::cellText(const LeaveRequest& leave, const QString& column)
{
    // A date that is not set gives an empty cell.
    const auto day = [](const QDateTime& moment) {
        return moment.isValid() ? BusinessDateTime::formatQt(moment, QStringLiteral("dd/MM/yyyy")) : QString();
    };
    if (column == QLatin1String("applyDate"))
        return day(leave.createdDate);
    if (column == QLatin1String("startDate"))
        return day(leave.startDate);
    if (column == QLatin1String("endDate"))
        return day(leave.endDate);
    if (column == QLatin1String("noOfDays"))
        return QString::number(leave.leaveDays);
    if (column == QLatin1String("status"))
        return leave.status;
    if (column == QLatin1String("reason"))
        return leave.reason;
    return {};
}
