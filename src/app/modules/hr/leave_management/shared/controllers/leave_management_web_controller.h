// Leave management on the desktop: the business's leave requests in a table a page at a time,
// searched by name or type and narrowed by state and by the dates they start; a month calendar
// of who is away; and the one decision on a pending request, approve or reject, asked first. Each change needs the leave menu's right (asked here, and
// again by the back end), and a decision is taken on the request as it stands now, read again by
// id: a request decided meanwhile is not decided twice. Nobody decides their own request.
#pragma once

#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "app/modules/hr/shared/hr_list_controller.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtGui/QColor>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The request form: whose leave, which type, from and to (calendar days), and why. It asks for
// a new request, or, once `edit` was given one, changes that request, its state among the rest.
class LeaveRequestFormController : public fw::Controller {
public:
    LeaveRequestFormController(Business business, std::vector<User> staff);

    // Edit mode from here on: the form holds `request` (its employee, type, days, half, reason,
    // extras and state), and Save writes the changed copy back to it.
    void edit(const LeaveRequest& request);
    bool isCreate() const { return !m_editing.has_value(); }
    // What the saved request is announced with: added, or updated.
    QString savedMessage() const;

    fw::FormField employee;
    fw::FormField leaveType;
    fw::FormField startDate; // as the kit's date field shows it, "dd-MM-yyyy"
    fw::FormField endDate;
    fw::FormField reason;
    // "true" while the request is for half a day; then which half.
    fw::FormField halfDay;
    fw::FormField halfDayPart;
    fw::FormField emergencyContact; // optional
    fw::FormField handoverNotes;    // optional
    fw::FormField comments;         // optional; kept as the request's note
    // Edit mode only (hidden and not judged otherwise): one of the six leave states.
    fw::FormField status;
    fw::FormGroup form;

    // The chosen employee's leave balances, read afresh whenever the employee changes; grows
    // with each reading, for the form to redraw them.
    const QList<LeaveBalance>& balances() const { return m_balances; }
    fw::Rx<int> balanceReads{0};
    QCoro::Task<void> loadBalances();
    // The days left of `leaveType` (total and carried forward, less used and pending, never
    // below 0); 0 without a balance of that type. The request being changed already holds its
    // own days of its type, so they count as left for it.
    Decimal availableFor(const QString& leaveType) const;
    // What the request asks of the balance: half a day, or the days from start to end.
    Decimal requestedDays() const;
    // The days the request is stored with: 1 for half a day, else the days from start to end.
    int64_t totalLeaveDays() const;
    // An info toast with the days left of the chosen leave type.
    void announceAvailable() const;

    // The calendar days from start to end, both included; 0 when either is missing or the end
    // comes first.
    static int64_t leaveDays(const QDate& start, const QDate& end);
    // The sheet's primary action: the stored request, or none when refused or failed.
    QCoro::Task<std::optional<LeaveRequest>> submit();

private:
    QCoro::Task<fw::SaveResult> post();
    void offerStaff();

    Business m_business;
    std::vector<User> m_staff;
    std::optional<LeaveRequest> m_editing;
    LeaveRequest m_saved;
    QList<LeaveBalance> m_balances;
    fw::RequestGuard m_balanceReads{this};
    fw::SubscriptionBag m_watch;
};

class ControllerDialogs;
class LeaveManagementWebController;

// Where the screen leads: the question before a decision, the month calendar of who is away
// (over the controller's filtered requests, redrawn as they change), and the leave balances
// screen.
struct LeaveManagementPorts {
    std::shared_ptr<ControllerDialogs> dialogs;
    std::function<QCoro::Task<void>(LeaveManagementWebController* screen)> openTeamCalendar;
    std::function<void()> openLeaveBalances;
};

// One day cell of the team calendar: its day of the month (0 for a cell outside the month) and
// the requests that cover it, in list order.
struct TeamCalendarDay {
    int day = 0;
    bool isToday = false;
    std::vector<LeaveRequest> leaves;
};

class LeaveManagementWebController : public HrListController {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT");
    // The status choices; "All" lets every request through.
    static inline const QString kAllStatuses = QStringLiteral("All");

    LeaveManagementWebController(Business business, User signedIn, LeaveManagementPorts ports);

    // Every request of the business is read once (newest first) and filtered here; a page of
    // the filtered requests. The search text is the listing's; `tab` is unused.
    fw::Listing<LeaveRequest> leaves;
    // The search field's text; each edit searches the list.
    fw::FormField search;
    // All the requests the filters let through, every page: the calendar and the exports read it.
    fw::RxList<LeaveRequest> filteredLeaves;
    // "All", "Pending", "Approved" or "Rejected".
    fw::Rx<QString> selectedStatus{kAllStatuses};
    // The start dates shown lie after a day before `fromDate` and before a day after `toDate`:
    // from the last 30 days to now when the screen opens, reaching out to the first day of every
    // pending request until a day is picked (a request waiting for its decision is never out of
    // sight of the one who decides it).
    fw::Rx<QDateTime> fromDate;
    fw::Rx<QDateTime> toDate;

    bool canManage() const;
    // Whether the signed-in person may decide this request now.
    bool canDecide(const LeaveRequest& leave) const;
    QCoro::Task<void> refresh() override;
    void setStatus(const QString& status);
    // A picked day (its start on the business's calendar); an invalid day changes nothing.
    void setFromDate(const QDate& day);
    void setToDate(const QDate& day);
    // `status` is "Approved" or "Rejected", written as it is; asked first ("Approve Leave" or
    // "Reject Leave").
    QCoro::Task<void> decide(LeaveRequest leave, QString status);
    QCoro::Task<void> approveLeave(LeaveRequest leave) { return decide(std::move(leave), LeaveStatus::ApprovedName); }
    QCoro::Task<void> rejectLeave(LeaveRequest leave) { return decide(std::move(leave), LeaveStatus::RejectedName); }
    QCoro::Task<void> viewTeamCalendar();
    void manageLeaveBalances();

    // Every filtered request (not only the page shown); `excel` true: a workbook, else CSV.
    QCoro::Task<void> exportLeaves(bool excel);

    // "20/12/2026" on the business's calendar; "" for no date.
    static QString dateText(const QDateTime& moment);
    // One request's texts as the table and the exports show them: "employeeName", "leaveType",
    // "startDate", "endDate", "leaveDays", "status", "reason", "createdDate".
    static boost::json::object exportRow(const LeaveRequest& leave);
    static QString cellText(const LeaveRequest& leave, const QString& column);
    // The requests, in the order given, whose employee name or leave type holds `search` (lower
    // case, not trimmed), whose status is the state `status` names ("All": any; "Pending" takes
    // "PENDING" as well), and
    // whose start lies after a day before `from` and before a day after `to`.
    static std::vector<LeaveRequest> filtered(const std::vector<LeaveRequest>& all, const QString& search, const QString& status,
                                              const QDateTime& from, const QDateTime& to);
    // The range from `from` to `to` stretched, where it must, so that the start of every pending
    // request in `all` lies within it; every other request leaves it as it is.
    static std::pair<QDateTime, QDateTime> reachingPending(const std::vector<LeaveRequest>& all, const QDateTime& from,
                                                           const QDateTime& to);
    // The month of `month` as week rows of seven days, Monday first: each request covers the
    // days from its start while they come before its end plus a day (on the business's
    // calendar); `today` is marked.
    static std::vector<std::vector<TeamCalendarDay>> teamCalendar(const QDate& month, const QDate& today,
                                                                  const std::vector<LeaveRequest>& leaves);
    // A name as a calendar chip shows it: the first 8 characters and "..." when longer.
    static QString chipName(const QString& name);
    // A calendar chip's fill: green for an approved request, red for a rejected one, amber for
    // any other state.
    static QColor chipColour(const QString& status);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<LeaveRequest>> fetch(fw::ListingQuery query, fw::CancelToken token);
    void refilter();

    User m_signedIn;
    LeaveManagementPorts m_ports;
    std::vector<LeaveRequest> m_all;
    bool m_loaded = false;
    // A day picked in either date field: the range is the person's from then on.
    bool m_rangeChosen = false;
};
