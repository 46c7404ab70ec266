/*
 * Loads the staff list to pick from, and loads, sorts into tabs and marks one employee's
 * attendance. The picker keeps the full list in m_all and publishes a narrowed copy in users;
 * choosing a person waits for the openDetails port and fetches again when it answers true. The
 * details load fills m_tabs, so a tab click needs no request. Marking ends in that same load,
 * which makes the buttons, counts and rows follow the stored records. Loads take a ticket from
 * m_loads and drop their reply once it is no longer current.
 */
#include "app/modules/hr/attendance_details/shared/controllers/attendance_details_controllers.h"

#include "app/base/named_like.h"
#include "app/core/constants/app_enums.h"
#include "app/core/hr/attendance_day.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/team/team_feature.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

namespace attendance_details {

Q_LOGGING_CATEGORY(lcAttendanceDetails, "morvessa.attendance.details")

const QString kRequestFailed = QStringLiteral("Error While requesting");

// Trims before testing, so a message of blanks counts as missing and gives the fixed text, as an
// absent error does.
QString failureText(const std::optional<remote::ApiError>& error)
{
    const QString message = error ? error->userMessage().trimmed() : QString();
    return message.isEmpty() ? kRequestFailed : message;
}

// The 24-hour hour with the day period after it ("14:30 PM"), on the business's clock.
QString clock(const std::optional<QDateTime>& moment)
{
    return moment ? BusinessDateTime::formatDateTime(moment, QStringLiteral("HH:mm aa")) : QString();
}

// Shown when the day's lookup fails and when the record found has no check-in; in both cases
// nothing has been written.
const QString kCheckingFailed = QStringLiteral("Error checking attendance. Please try again.");

} // namespace attendance_details

// ---- the picker ----

EmployeeListingForAttendanceController::EmployeeListingForAttendanceController(Business business, User signedIn, Ports ports)
    : m_business(std::move(business)),
      m_signedIn(std::move(signedIn)),
      m_ports(std::move(ports))
{}

void EmployeeListingForAttendanceController::onReady()
{
    fw::spawn(fetchDataFromServer(), QStringLiteral("attendance.picker.fetch"));
}

QString EmployeeListingForAttendanceController::roleFilterFor(const QString& signedInRole)
{
    return AppEnums::roleCreationOptionsFor(signedInRole.trimmed()).join(u',');
}

// Only the incoming code is trimmed; the table's codes must match it exactly, and the first match
// wins.
QString EmployeeListingForAttendanceController::roleLabel(const QString& code)
{
    for (const auto& [known, label] : teamRoleLabels())
        if (known == code.trimmed())
            return label;
    return {};
}

QCoro::Task<void> EmployeeListingForAttendanceController::fetchDataFromServer()
{
    // Taken before the request goes out, so the code after the await can tell whether a newer
    // fetch has taken over.
    const fw::RequestGuard::Ticket ticket = m_loads.next();
    isLoading.set(true);
    boost::json::object filters;
    const QString roles = roleFilterFor(m_signedIn.role);
    if (!roles.isEmpty())
        filters["role"] = roles.toStdString();
    auto listing = RolesApi::listAll(m_business.id.trimmed(), false, ticket.token, std::move(filters));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(listing));
    // A superseded fetch leaves before touching isLoading; otherwise it would switch the indicator
    // off while the newer fetch is still running.
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    // A reply without data is handled like a failure. m_all and users are not touched, so the list
    // already shown stays.
    if (reply.isFailure() || !reply.data()) {
        fw::toastError(attendance_details::failureText(reply.error()));
        co_return;
    }
    QList<User> sorted = *reply.data();
    // Newest first; the stable sort leaves people with the same createdDate in the order they
    // arrived.
    std::stable_sort(sorted.begin(), sorted.end(), [](const User& a, const User& b) { return a.createdDate > b.createdDate; });
    m_all = sorted;
    // A search standing when the list comes back keeps narrowing it.
    filterList(searchText.value());
}

// Narrows from m_all and not from the rows on show, so shortening the query brings people back.
// The query is stored as well, because the next fetch applies it again.
void EmployeeListingForAttendanceController::filterList(const QString& query)
{
    searchText.set(query);
    users.set(named_like::kept(m_all, query));
}

// Stays suspended while the details are open and fetches the staff again only when they close with
// true. The user is taken by value because the coroutine may outlive the caller's argument.
QCoro::Task<void> EmployeeListingForAttendanceController::updateUser(User user)
{
    if (user.status == QLatin1String("02") || user.status == QLatin1String("03")) {
        fw::toastError(QStringLiteral("User is inactive"));
        co_return;
    }
    // The search is cleared before the details open, so the whole list is there on return,
    // whatever the result.
    filterList(QString());
    if (!m_ports.openDetails)
        co_return;
    auto opening = m_ports.openDetails(std::move(user));
    const bool saved = co_await fw::guarded(lifeToken(), std::move(opening));
    if (saved)
        fw::spawn(fetchDataFromServer(), QStringLiteral("attendance.picker.refetch"));
}

// ---- the details ----

AttendanceDetailsController::AttendanceDetailsController(const std::any& arguments, Business business, Ports ports)
    : user(fw::argValue<User>(arguments, QStringLiteral("user")).value_or(User::empty())),
      m_business(std::move(business)),
      m_ports(std::move(ports))
{}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The ids are also the keys getUserAttendance files records under; change them in both
// places.
const std::vector<TabData>& AttendanceDetailsController::tabs()
{
    static const std::vector<TabData> all = {{QStringLiteral("ALL"), QStringLiteral("All")},
                                             {QStringLiteral("LATE"), QStringLiteral("Late")},
                                             {QStringLiteral("OVER_TIME"), QStringLiteral("Over Time")},
                                             {QStringLiteral("ABSENT"), QStringLiteral("Absent")}};
    return all;
}

void AttendanceDetailsController::onReady()
{
    fw::spawn(getUserAttendance(), QStringLiteral("attendance.details.load"));
}

// The business's own id wins, and the employee's home business stands in when it is blank. It is
// worked out on each call because user can change.
QString AttendanceDetailsController::tenantId() const
{
    const QString id = m_business.id.trimmed();
    return id.isEmpty() ? user.value().homeBusinessId().trimmed() : id;
}

// Cells with nothing to show are empty strings: a missing check time, or zero overtime hours.
// Overtime of 2 gives "2", and the two flags give "true" or "false".
std::map<QString, QString> AttendanceDetailsController::rowValues(const Attendance& a)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    return {{QStringLiteral("date"), a.attendanceDate},
            {QStringLiteral("checkIn"), attendance_details::clock(a.checkIn)},
            {QStringLiteral("checkOut"), attendance_details::clock(a.checkOut)},
            {QStringLiteral("late"), flag(a.isLate)},
            {QStringLiteral("absent"), flag(a.isAbsent)},
            {QStringLiteral("overTime"), a.overtimeHours != 0 ? QString::number(a.overtimeHours) : QString()}};
}

bool AttendanceDetailsController::isOnLeave(const QList<LeaveRequest>& leaves, const QDateTime& now)
{
    // Now and both ends are turned into business days before comparing, so the hour stored with a
    // leave does not cut a day short. A leave from 3 to 5 March covers the whole of 5 March and
    // nothing of the 6th.
    const QDate today = BusinessDateTime::toBusinessLocal(now).date();
    for (const LeaveRequest& l : leaves) {
        if (!l.startDate.isValid() || !l.endDate.isValid())
            continue;
        const QDate first = BusinessDateTime::toBusinessLocal(l.startDate).date();
        const QDate last = BusinessDateTime::toBusinessLocal(l.endDate).date();
        if (first <= today && today <= last)
            return true;
    }
    return false;
}

// Reads records and leaves in one request, then takes one of two ways. On a leave day the buttons
// go off, the leave record is ensured and the list is emptied; on other days the records are filed
// into tabs and the buttons set. Both ways raise loads last, when the other values are in place. A
// failed read is logged and changes nothing on the screen.
QCoro::Task<void> AttendanceDetailsController::getUserAttendance()
{
    const fw::RequestGuard::Ticket ticket = m_loads.next();
    const User employee = user.value();
    auto fetching = AttendanceApi::fetchWithLeaves(tenantId(), employee.id.trimmed());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure() || !reply.data()) {
        const QString message = attendance_details::failureText(reply.error());
        qCDebug(attendance_details::lcAttendanceDetails).noquote()
            << QStringLiteral("Error fetching attendance with leaves: ") + message;
        co_return;
    }
    const AttendanceLeavesBundle bundle = *reply.data();
    m_leaves = bundle.approvedLeaves;
    const QDateTime now = fw::Clock::instance().now();
    // The buttons go off before the await below, so they are already off while the leave record is
    // looked up.
    if (isOnLeave(m_leaves, now)) {
        canCheckIn.set(false);
        canCheckOut.set(false);
        auto ensuring = ensureLeaveAttendanceRecord();
        co_await fw::guarded(lifeToken(), std::move(ensuring));
        // Checked a second time, since a newer load may have started while the leave record was
        // being ensured.
        if (!ticket.isCurrent())
            co_return;
        attendanceList.set({});
        loads.set(loads.value() + 1);
        co_return;
    }
    // Starting from empty tabs keeps a reload from adding the same records twice, and each tab
    // gets an entry even when nothing falls into it.
    m_tabs.clear();
    for (const TabData& t : tabs())
        m_tabs[t.id] = {};
    int late = 0;
    int absent = 0;
    // One record can stand in several tabs: a late day with overtime hours goes into "ALL", "LATE"
    // and "OVER_TIME", and raises only the late count.
    for (const Attendance& a : bundle.attendances) {
        late += a.isLate ? 1 : 0;
        absent += a.isAbsent ? 1 : 0;
        m_tabs[QStringLiteral("ALL")].push_back(a);
        if (a.isLate)
            m_tabs[QStringLiteral("LATE")].push_back(a);
        if (a.isAbsent)
            m_tabs[QStringLiteral("ABSENT")].push_back(a);
        if (a.overtimeHours > 0)
            m_tabs[QStringLiteral("OVER_TIME")].push_back(a);
    }
    lateCount.set(late);
    absentCount.set(absent);

    // The buttons follow the newest record when it is today's (the calendar day) and checked in.
    const QString today = attendance_day::dayKeyAt(now);
    // Only the front record is looked at, so the buttons depend on the newest one coming first.
    // Today's record with a check-in alone gives check-out only; with both times, neither button;
    // any other case gives check-in only. The pointer reaches into bundle, a local copy that lives
    // to the end of the function.
    const Attendance* first = bundle.attendances.isEmpty() ? nullptr : &bundle.attendances.front();
    if (first && first->attendanceDate == today && first->checkIn) {
        canCheckIn.set(false);
        canCheckOut.set(!first->checkOut.has_value());
    } else {
        canCheckIn.set(true);
        canCheckOut.set(false);
    }
    // Applies the tab already chosen, so a reload leaves the user on "LATE" with fresh rows. It
    // must come after m_tabs is filled.
    onTabFilterClicked(currentTab.value());
    loads.set(loads.value() + 1);
}

// An id without an entry shows an empty list, which is also what a click before the first load
// gives.
void AttendanceDetailsController::onTabFilterClicked(const QString& tabId)
{
    currentTab.set(tabId);
    const auto found = m_tabs.find(tabId);
    attendanceList.set(found == m_tabs.end() ? std::vector<Attendance>{} : found->second);
}

// Writes today's "On Leave" record when the day has none. It runs on each load that finds a leave,
// so the lookup is what keeps repeated loads from adding records. Failures are only logged, and
// the caller goes on either way.
QCoro::Task<void> AttendanceDetailsController::ensureLeaveAttendanceRecord()
{
    const User employee = user.value();
    const QDateTime now = fw::Clock::instance().now();
    // The calendar day, matching the way isOnLeave judges; markAttendance uses the shift's day
    // instead.
    const QString day = attendance_day::dayKeyAt(now);
    boost::json::object filters;
    filters["employeeId"] = employee.id.trimmed().toStdString();
    filters["attendanceDate"] = day.toStdString();
    auto looking = AttendanceApi::listAll(std::move(filters), 1, 1, tenantId(), 1);
    const auto found = co_await fw::guarded(lifeToken(), std::move(looking));
    // A day that cannot be read is left alone: a leave record is never made twice.
    if (found.isFailure() || !found.data()) {
        qCDebug(attendance_details::lcAttendanceDetails).noquote()
            << QStringLiteral("Error checking existing attendance: ") + attendance_details::failureText(found.error());
        co_return;
    }
    // Any record takes the day, whatever its status, so a check-in made earlier is not joined by a
    // leave record.
    if (!found.data()->isEmpty())
        co_return;
    Attendance leave = Attendance::empty();
    leave.attendanceDate = day;
    leave.businessId = tenantId();
    leave.employeeId = employee.id.trimmed();
    leave.employeeName = employee.name;
    leave.createdDate = now;
    leave.status = QStringLiteral("On Leave");
    leave.note = QStringLiteral("On approved leave");
    auto creating = AttendanceApi::create(leave, tenantId(), true);
    const auto made = co_await fw::guarded(lifeToken(), std::move(creating));
    qCDebug(attendance_details::lcAttendanceDetails).noquote()
        << (made.isFailure() ? QStringLiteral("Error marking leave attendance: ") + attendance_details::failureText(made.error())
                             : QStringLiteral("Leave attendance marked successfully."));
}

// Passes the right, the employee's id, the shift and the day's record, in that order, before
// anything is written. The record read here decides between check-in and check-out, not the button
// pressed.
QCoro::Task<void> AttendanceDetailsController::markAttendance()
{
    // Marking someone's attendance is the attendance menu's right, as on the marking screen.
    if (!m_ports.mayMark || !m_ports.mayMark()) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    const User employee = user.value();
    // Without an id the day's lookup would not be one person's, and a check-out could close
    // someone else's record.
    if (employee.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Employee information is missing."));
        co_return;
    }
    // Stays empty when the port is not set, the employee has no shift code or no shift has that
    // id; marking then goes on with the empty shift.
    Shift shift = Shift::empty();
    if (m_ports.loadShifts) {
        auto loading = m_ports.loadShifts();
        const std::vector<Shift> shifts = co_await fw::guarded(lifeToken(), std::move(loading));
        const QString code = employee.shiftCode.trimmed();
        // A blank code matches nothing, not even a shift whose own id is blank.
        for (const Shift& s : shifts)
            if (!code.isEmpty() && s.id == code) {
                shift = s;
                break;
            }
    }
    // Read once, after the shifts have loaded, and used for the day, the lateness and the check
    // times, so these agree even if the requests below are slow.
    const QDateTime now = fw::Clock::instance().now();
    // The day depends on the shift as well as the moment, so the shift must be settled before the
    // lookup's filter is built.
    const attendance_day::ShiftDay day = attendance_day::shiftDayAt(shift, now);
    boost::json::object filters;
    filters["employeeId"] = employee.id.trimmed().toStdString();
    filters["attendanceDate"] = day.dayKey.toStdString();
    auto looking = AttendanceApi::listAll(std::move(filters), 1, 1, tenantId(), 1);
    const auto found = co_await fw::guarded(lifeToken(), std::move(looking));
    // A day that cannot be read is not marked: a check-in then could open the day a second time.
    if (found.isFailure() || !found.data()) {
        qCDebug(attendance_details::lcAttendanceDetails).noquote()
            << QStringLiteral("Error checking existing attendance: ") + attendance_details::failureText(found.error());
        fw::toastError(attendance_details::kCheckingFailed);
        co_return;
    }
    if (found.data()->isEmpty()) {
        Attendance record = Attendance::empty();
        record.attendanceDate = day.dayKey;
        record.businessId = tenantId();
        record.employeeId = employee.id.trimmed();
        record.employeeName = employee.name;
        record.checkIn = now;
        record.createdDate = now;
        record.shiftInfo = shift;
        record.status = QStringLiteral("Pending");
        // Lateness is judged at check-in only; the check-out below leaves the stored answer alone.
        record.isLate = attendance_day::isLate(day, shift, now);
        auto creating = AttendanceApi::create(record, tenantId(), false);
        const auto made = co_await fw::guarded(lifeToken(), std::move(creating));
        if (made.isFailure()) {
            qCDebug(attendance_details::lcAttendanceDetails).noquote()
                << QStringLiteral("Error marking attendance: ") + attendance_details::failureText(made.error());
            co_return;
        }
        fw::spawn(getUserAttendance(), QStringLiteral("attendance.details.reload"));
        co_return;
    }
    // A copy of the whole stored record, so the fields not set below go back in the update as they
    // were read.
    Attendance record = found.data()->front();
    // The overtime below is worked out from the check-in, so a record without one stops here.
    // ensureLeaveAttendanceRecord sets no check-in on the records it makes.
    if (!record.checkIn) {
        qCDebug(attendance_details::lcAttendanceDetails).noquote() << "Error checking existing attendance: the day's record has no check-in";
        fw::toastError(attendance_details::kCheckingFailed);
        co_return;
    }
    record.checkOut = now;
    // A shift that is not known (no hours) makes nobody's day overtime.
    record.isOvertime = attendance_day::overtimeOf(shift, *record.checkIn, now).overtime;
    auto updating = AttendanceApi::update(record.id, record, tenantId(), false);
    const auto saved = co_await fw::guarded(lifeToken(), std::move(updating));
    if (saved.isFailure()) {
        const QString message = saved.error() ? saved.error()->userMessage().trimmed() : QString();
        fw::toastError(message.isEmpty() ? QStringLiteral("Error updating attendance") : message);
        co_return;
    }
    fw::spawn(getUserAttendance(), QStringLiteral("attendance.details.reload"));
}
