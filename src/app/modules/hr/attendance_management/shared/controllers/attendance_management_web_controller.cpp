/*
 * Loads attendance for a date range, tab and search, and lets a manager approve regularizations
 * and mark a whole day for the staff. The loaded records stay in m_shown, from which pages and
 * exports are cut without a new request while m_loadedKey still matches the query. Approving and
 * bulk marking check canManage first, write to the server and then call refresh, which clears that
 * key so that the list is read again. The static helpers turn records into display text, export
 * rows and calendar weeks.
 */
#include "app/modules/hr/attendance_management/shared/controllers/attendance_management_web_controller.h"

#include "app/base/date_pattern.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/hr/attendance_day.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/hr/shared/hr_export.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTextBoundaryFinder>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcAttendanceManagement, "morvessa.attendance")

namespace attendance_management {

// A day of the range as a local date-time without a zone ("2026-12-01T00:00:00.000").
const QString kRangeFormat = QStringLiteral("yyyy-MM-ddT00:00:00.000");
// The two limits agree with the 100 passed beside them in fetch: 5 times 100 is 500. Raising one
// alone leaves the others holding the load down.
constexpr int kMaxPages = 5;
constexpr int kMaxRecords = 500;
// Used in presentRecord when the employee has no matching shift or the shift's hours are not above
// zero.
constexpr int64_t kHoursWithoutShift = 8;

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The 24-hour hour with the day period after it ("14:05 PM"), on the business's clock.
QString clockText(const std::optional<QDateTime>& moment)
{
    return moment ? BusinessDateTime::formatDateTime(moment, QStringLiteral("HH:mm aa")) : QStringLiteral("-");
}

} // namespace attendance_management

namespace am = attendance_management;

AttendanceManagementWebController::AttendanceManagementWebController(Business business, User signedIn,
                                                                     std::shared_ptr<ControllerDialogs> dialogs,
                                                                     AttendanceManagementPorts ports)
    : HrListController(std::move(business)),
      attendances(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
                  {.pageSize = 20, .tag = QStringLiteral("attendance.load")}),
      m_signedIn(std::move(signedIn)),
      m_dialogs(std::move(dialogs)),
      m_ports(std::move(ports))
{
    // The business's today, not the machine's. Both ends count, so on 31 March the range starts on
    // 1 March and covers 31 days. It is set here because the load started in onReady reads both
    // dates.
    const QDate today = BusinessDateTime::now().date();
    startDate.set(today.addDays(-30));
    endDate.set(today);
}

void AttendanceManagementWebController::onReady()
{
    fw::spawn(attendances.reload(), QStringLiteral("attendance.load"));
}

bool AttendanceManagementWebController::canManage() const
{
    return RoleBasedPermissions::hasMenuAllocation(kMenuId, m_business);
}

// An invalid end or an unchanged range returns early, so picking the same dates again starts no
// load.
void AttendanceManagementWebController::setRange(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid())
        return;
    if (start == startDate.value() && end == endDate.value())
        return;
    // Both dates are set before the reload, since fetch reads the two of them to build its query.
    startDate.set(start);
    endDate.set(end);
    hr_list::reloadFromFirstPage(attendances, QStringLiteral("attendance.load"));
}

// Without clearing the key, a reload with the same range, tab and search would be answered from
// m_shown and miss what was just written.
QCoro::Task<void> AttendanceManagementWebController::refresh()
{
    m_loadedKey.clear();
    auto loading = attendances.reload();
    co_await std::move(loading);
}

// Asks the server only when the range, tab or search differs from what m_shown holds. Turning from
// page 1 to page 2 keeps the key, so the next rows are cut from memory.
QCoro::Task<fw::ListingPage<Attendance>> AttendanceManagementWebController::fetch(fw::ListingQuery query,
                                                                                  fw::CancelToken token)
{
    fw::ListingPage<Attendance> page;
    const QString start = startDate.value().toString(am::kRangeFormat);
    const QString end = endDate.value().toString(am::kRangeFormat);
    const QString search = query.search.trimmed();
    // The page is left out on purpose of the key's use: with no tab and the search "ann" it reads
    // "2026-12-01T00:00:00.000|2026-12-31T00:00:00.000||ann" on every page.
    const QString key = start + u'|' + end + u'|' + query.tab + u'|' + search;
    if (key != m_loadedKey) {
        boost::json::object filters;
        filters["startDate"] = start.toStdString();
        filters["endDate"] = end.toStdString();
        if (!query.tab.isEmpty())
            filters["status"] = query.tab.toStdString();
        auto request = AttendanceApi::listAll(std::move(filters), am::kMaxPages, am::kMaxRecords, m_business.id, 100, search,
                                              QStringLiteral("summary"));
        const auto reply = co_await std::move(request);
        // A cancelled load leaves before m_shown and m_loadedKey are touched, so the two go on
        // describing the same records.
        if (token.isCancelled())
            co_return page;
        page.error = hr_messages::takeList(reply, m_shown);
        if (!page.error.isEmpty())
            co_return page;
        // Recorded only after a good reply, so a query that failed is asked again on the next
        // load.
        m_loadedKey = key;
    }
    co_return hr_list::pageOf(m_shown, query);
}

// Missing check times and work hours become "-", and the flags become "Yes" or "No". The export
// builds on this row too, so a change here also changes the exported files.
AttendanceDisplayRow AttendanceManagementWebController::displayRow(const Attendance& record)
{
    AttendanceDisplayRow row;
    row.employeeName = record.employeeName;
    row.attendanceDate = record.attendanceDate;
    row.checkIn = am::clockText(record.checkIn);
    row.checkOut = am::clockText(record.checkOut);
    row.status = record.status;
    row.isLate = am::yesNo(record.isLate);
    row.isOvertime = am::yesNo(record.isOvertime);
    row.workHours = record.workHours ? record.workHours->toFixed(2) : QStringLiteral("-");
    return row;
}

boost::json::object AttendanceManagementWebController::exportRow(const AttendanceDisplayRow& row)
{
    return hr_export::textRow({{"employeeName", row.employeeName},
                               {"attendanceDate", row.attendanceDate},
                               {"checkIn", row.checkIn},
                               {"checkOut", row.checkOut},
                               {"status", row.status},
                               {"isLate", row.isLate},
                               {"isOvertime", row.isOvertime},
                               {"workHours", row.workHours}});
}

// With 3 marked and 1 failed the text is "Marked attendance for 3 employee(s). 1 failed."; with no
// failure the second sentence is left out. Skipped people are not mentioned.
QString AttendanceManagementWebController::markedText(int marked, int failed)
{
    QString text = QStringLiteral("Marked attendance for %1 employee(s)").arg(marked);
    if (failed >= 1)
        text += QStringLiteral(". %1 failed.").arg(failed);
    return text;
}

// Lays the month out in weeks from Monday to Sunday, with each day holding its records. Cells
// before the first and after the last day keep their default values, and an invalid month gives no
// weeks.
std::vector<AttendanceCalendarWeek> AttendanceManagementWebController::calendarWeeks(const QDate& month,
                                                                                   const std::vector<Attendance>& records,
                                                                                   const QDate& today)
{
    std::vector<AttendanceCalendarWeek> weeks;
    if (!month.isValid())
        return weeks;
    const QDate first(month.year(), month.month(), 1);
    // December 2026 starts on a Tuesday, so lead is 1 and rows is (31 + 1) / 7 + 1 = 5. The 31st
    // lands at index 31, which is week 4, column 3, a Thursday.
    const int lead = first.dayOfWeek() - 1; // Monday 0
    const int days = first.daysInMonth();
    // A whole week row past the days that fill the last one: a month ending on a Sunday is
    // followed by an empty row.
    const int rows = (days + lead) / 7 + 1;
    weeks.resize(size_t(rows));
    for (int d = 1; d <= days; ++d) {
        const int at = lead + d - 1;
        AttendanceCalendarDay& cell = weeks[size_t(at / 7)][size_t(at % 7)];
        const QDate date(first.year(), first.month(), d);
        cell.day = d;
        cell.today = date == today;
        // Records are matched by this text, such as "20261201", so a record whose date is written
        // another way appears on no day.
        const QString key = date_pattern::qt(date, QStringLiteral("yyyyMMdd"));
        for (const Attendance& a : records)
            if (a.attendanceDate == key)
                cell.records.push_back(a);
    }
    return weeks;
}

// Counts whole visible characters, so a letter with a combining accent is never split. "Jonathan"
// has eight and stays as it is; "Alexander" has nine and becomes "Alexande...".
QString AttendanceManagementWebController::chipName(const QString& name)
{
    constexpr int kShown = 8;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    qsizetype cut = -1;
    while (letters.toNextBoundary() != -1) {
        // The eighth character only notes where to cut; the cut is made once a ninth turns up, so
        // cut is set by the time it is used.
        if (++count == kShown)
            cut = letters.position();
        else if (count > kShown)
            return name.left(cut) + QStringLiteral("...");
    }
    return name;
}

// Builds the record of someone who came in at nine on the business's clock and works the shift's
// hours. With an offset of 3 and 8 hours, the check-in is 06:00 UTC and the check-out 14:00 UTC.
Attendance AttendanceManagementWebController::presentRecord(const User& employee, const QDate& day,
                                                            const std::vector<Shift>& shifts, const QDateTime& now,
                                                            const QString& businessId)
{
    int64_t hours = am::kHoursWithoutShift;
    for (const Shift& s : shifts)
        if (!employee.shiftCode.trimmed().isEmpty() && s.id == employee.shiftCode.trimmed()) {
            // Only the first shift with the employee's code counts; when its hours are zero or
            // less, the default stays.
            if (s.shiftHours > 0)
                hours = s.shiftHours;
            break;
        }
    const int offset = BusinessDateTime::offsetHoursForBusiness();
    // Nine is first written as if it were UTC and then moved back by the offset: 3 gives 06:00
    // UTC, and -5 gives 14:00 UTC.
    const QDateTime nine = QDateTime(day, QTime(9, 0), Qt::UTC).addSecs(-qint64(offset) * 3600);
    // Today marked before nine: the person is in from now. A check-in still to come would keep
    // them on shift with a check-out the back end refuses as coming before it.
    const bool today = now.toUTC().addSecs(qint64(offset) * 3600).date() == day;
    // Marked today at 07:30 business time, the check-in is 07:30; marked at 11:00, it is nine. For
    // any other day it is nine.
    const QDateTime checkIn = today && now < nine ? now.toUTC() : nine;
    Attendance record = Attendance::empty();
    record.id.clear();
    record.employeeId = employee.id.trimmed();
    record.employeeName = employee.name.trimmed();
    record.attendanceDate = date_pattern::qt(day, QStringLiteral("yyyyMMdd"));
    record.checkIn = checkIn;
    // A check-out still to come is not written: the record would claim hours not yet worked.
    const QDateTime end = checkIn.addSecs(hours * 3600);
    // Check-out and work hours are set together or not at all. A check-in at 06:00 UTC with 8
    // hours gets both from 14:00 UTC on.
    if (end <= now) {
        record.checkOut = end;
        record.workHours = attendance_day::workHours(record.checkIn, record.checkOut);
    }
    record.status = kPresent;
    record.businessId = businessId;
    record.createdDate = fw::Clock::instance().now();
    return record;
}

// Asks for confirmation, reads the record again, sets the approval on that fresh copy and sends it
// back. The list is reloaded only after the update went through. The record is held by value
// because it is used across the awaits.
QCoro::Task<void> AttendanceManagementWebController::approveRegularization(Attendance record)
{
    if (hr_messages::refusedUnless(canManage()))
        co_return;
    auto asking = m_dialogs->confirm(QStringLiteral("Approve Regularization"),
                                     QStringLiteral("Approve attendance regularization for ") + record.employeeName
                                         + QStringLiteral("?"),
                                     QStringLiteral("Approve"));
    const bool confirmed = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!confirmed)
        co_return;
    // The record as it stands now: a change made meanwhile is kept, not overwritten by the list's copy.
    auto reading = AttendanceApi::getById(record.id);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    if (fresh.isFailure() || !fresh.data()) {
        const QString own = fresh.error() ? fresh.error()->userMessage() : QString();
        fw::toastError(own.isEmpty() ? QStringLiteral("Failed to load attendance") : own);
        co_return;
    }
    Attendance current = *fresh.data();
    current.isRegularized = true;
    current.regularizedDate = fw::Clock::instance().now();
    current.regularizedBy = m_signedIn.id; // the back end takes the approver from the session
    auto updating = AttendanceApi::update(current.id, current, m_business.id, true);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(updating));
    if (reply.isFailure()) {
        const QString own = reply.error() ? reply.error()->userMessage() : QString();
        fw::toastError(own.isEmpty() ? QStringLiteral("Failed to approve") : own);
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Regularization approved"));
    auto reload = refresh();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

// Asks for a date, starting from the business's today, and turns the outcome of the run into one
// toast. Closing the question without a valid date ends it with nothing marked.
QCoro::Task<void> AttendanceManagementWebController::bulkMarkAttendance()
{
    if (hr_messages::refusedUnless(canManage()))
        co_return;
    const QDate today = BusinessDateTime::now().date();
    auto asking = m_ports.askBulkDate(today);
    const std::optional<QDate> day = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!day || !day->isValid())
        co_return;
    auto running = processBulkAttendance(*day);
    const BulkMarkOutcome outcome = co_await fw::guarded(lifeToken(), std::move(running));
    // The order matters: a refusal also has zero counts and would otherwise read as nothing left
    // to mark. With 0 marked and 2 failed the toast is an error; with 3 marked and 1 failed it is
    // a success that names the failure.
    if (!outcome.refusal.isEmpty())
        fw::toastError(outcome.refusal);
    else if (outcome.marked < 1 && outcome.failed < 1)
        fw::toastWarning(QStringLiteral("No attendance marked. All employees may already have attendance for this date."));
    else if (outcome.marked < 1)
        fw::toastError(markedText(outcome.marked, outcome.failed));
    else
        fw::toastSuccess(markedText(outcome.marked, outcome.failed));
}

// Goes through the staff one at a time, looking the day up before creating a record. Each person
// adds to exactly one of marked, skipped or failed, and a failure does not stop the rest.
QCoro::Task<BulkMarkOutcome> AttendanceManagementWebController::processBulkAttendance(QDate day)
{
    BulkMarkOutcome outcome;
    // Checked here too, since the date question may have stood open for a while since
    // bulkMarkAttendance checked it.
    if (!canManage()) {
        outcome.refusal = hr_messages::notAllowed();
        co_return outcome;
    }
    // Set after the refusal above, so that return need not undo it; the returns below must switch
    // it off themselves.
    isMarking.set(true);
    auto loading = RolesApi::listAll(m_business.id, false);
    const auto staff = co_await fw::guarded(lifeToken(), std::move(loading));
    if (staff.isFailure() || !staff.data()) {
        isMarking.set(false);
        outcome.refusal = QStringLiteral("Failed to fetch employees");
        co_return outcome;
    }
    // People without an id are left out because the lookup and the record both go by it; statuses
    // "02" and "03" are left out as well.
    std::vector<User> people;
    for (const User& u : *staff.data())
        if (!u.id.trimmed().isEmpty() && u.status != QLatin1String("02") && u.status != QLatin1String("03"))
            people.push_back(u);
    if (people.empty()) {
        isMarking.set(false);
        outcome.refusal = QStringLiteral("No employees found");
        co_return outcome;
    }
    // Loaded once for the whole run, and only when there is someone to mark.
    auto shiftsLoading = m_ports.loadShifts();
    const std::vector<Shift> shifts = co_await fw::guarded(lifeToken(), std::move(shiftsLoading));
    const QString dayKey = date_pattern::qt(day, QStringLiteral("yyyyMMdd"));
    for (const User& person : people) {
        boost::json::object filters;
        filters["employeeId"] = person.id.trimmed().toStdString();
        filters["attendanceDate"] = dayKey.toStdString();
        auto looking = AttendanceApi::listAll(std::move(filters), 1, 20, m_business.id, 20);
        const auto existing = co_await fw::guarded(lifeToken(), std::move(looking));
        // A lookup that failed says nothing about the day: marking it could make a second record.
        if (existing.isFailure() || !existing.data()) {
            qCWarning(lcAttendanceManagement).noquote() << "Error marking attendance for" << person.name << ":"
                                 << (existing.error() ? existing.error()->message() : QString());
            ++outcome.failed;
            continue;
        }
        if (!existing.data()->isEmpty()) {
            ++outcome.skipped;
            continue;
        }
        // The time is read anew for each person, so in a long run a check-out still to come for
        // the first may be past for the last.
        auto creating = AttendanceApi::create(presentRecord(person, day, shifts, fw::Clock::instance().now(), m_business.id),
                                              m_business.id, false);
        const auto made = co_await fw::guarded(lifeToken(), std::move(creating));
        if (made.isFailure()) {
            // A record made by someone else between the lookup and this call is reported with this
            // code. The day is then already taken, so it counts as skipped and not as failed.
            if (made.error() && made.error()->code() == QLatin1String("ATTENDANCE_EXISTS")) {
                ++outcome.skipped;
                continue;
            }
            qCWarning(lcAttendanceManagement).noquote() << "Error marking attendance for" << person.name << ":"
                                 << (made.error() ? made.error()->message() : QString());
            ++outcome.failed;
            continue;
        }
        ++outcome.marked;
    }
    // Switched off before the reload, so marking does not show as running while the list is read.
    // The reload follows even when nobody was marked.
    isMarking.set(false);
    auto reload = refresh();
    co_await fw::guarded(lifeToken(), std::move(reload));
    co_return outcome;
}

// Exports the records held in m_shown, not just the page on screen, through the same display text
// the list uses. A call during a running export returns without starting another.
QCoro::Task<void> AttendanceManagementWebController::exportAttendance(bool excel)
{
    if (hr_messages::refusedUnless(canExport()) || m_exports.isExporting().value())
        co_return;
    auto running = exportShown(hr_export::rowsOf(m_shown, [](const Attendance& a) { return exportRow(displayRow(a)); }), excel,
                               ReportExportLabels::noAttendanceToExport(),
                               {QStringLiteral("attendance_"), &ReportExportService::exportAttendanceToExcel,
                                &ReportExportService::exportAttendanceToCsv, ReportExportLabels::attendanceExported()});
    co_await std::move(running);
}
