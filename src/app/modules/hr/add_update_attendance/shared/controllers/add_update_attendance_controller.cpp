/*
 * Runs the marking of one employee's attendance: it finds the shift day and its record, captures
 * position and photo, keeps the breaks and sends the check-in or check-out. On opening, the record
 * is read once to set the stage the screen shows. A mark reads the day again and lets that answer,
 * not the stage, decide between creating a record and updating one. Breaks live only in this
 * object until a check-out merges them into the record. The busy flags tie the steps together, as
 * the main action is refused while one of them is up, so each path that raises a flag must also
 * lower it.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/add_update_attendance/shared/controllers/add_update_attendance_controller.h"

#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/attendance_position.h"
#include "app/core/utils/object_storage_paths.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

#include <QtCore/QLocale>

namespace add_update_attendance {

const QString kRequestFailed = QStringLiteral("Error While requesting");

// Gives the text for a failure toast. Both a missing error and one whose message is blank fall
// back to the general text, so the toast is never empty.
QString failureText(const std::optional<remote::ApiError>& error)
{
    const QString message = error ? error->userMessage().trimmed() : QString();
    return message.isEmpty() ? kRequestFailed : message;
}

} // namespace add_update_attendance

// m_user is read from m_arguments, not from the parameter, which has been moved from by then. This
// relies on m_arguments being declared before m_user in the class, since members are initialised
// in declaration order. Without a "user" argument the empty user stands in, and later steps test
// for its blank id.
AddUpdateAttendanceController::AddUpdateAttendanceController(std::any arguments, Business business,
                                                             AddUpdateAttendancePorts ports)
    : m_arguments(std::move(arguments)),
      m_business(std::move(business)),
      m_ports(std::move(ports)),
      m_user(fw::argValue<User>(m_arguments, QStringLiteral("user")).value_or(User::empty()))
{}

void AddUpdateAttendanceController::onReady()
{
    fw::spawn(checkCurrentAttendanceStatus(), QStringLiteral("attendance.mark.status"));
}

// The last stage leaves the switch and takes the final return, which also gives the function a
// value on every path. With no default label, a compiler can warn when a new stage is not handled.
QString AddUpdateAttendanceController::mainActionText() const
{
    switch (stage.value()) {
    case Stage::beforeCheckIn:
        return QStringLiteral("Check In");
    case Stage::afterCheckIn:
        return QStringLiteral("Check Out");
    case Stage::afterCheckOut:
        break;
    }
    return QStringLiteral("Update Attendance");
}

QString AddUpdateAttendanceController::breakLine(const BreakTime& b)
{
    // The two dereferences further down depend on this: a length is taken to mean that both ends
    // of the break are set.
    const std::optional<std::chrono::milliseconds> length = b.breakDuration();
    if (!length)
        return {};
    const QString pattern = QStringLiteral("hh:mm AP");
    // Whole minutes, rounded down and never negative. A break of 15 min 59 s is 959,000 ms, and
    // 959,000 / 60,000 gives 15; an end before the start gives 0.
    const qint64 minutes = std::max<qint64>(0, length->count() / 60'000);
    return BusinessDateTime::toBusinessLocal(*b.breakStart).toString(pattern) + QStringLiteral(" - ")
           + BusinessDateTime::toBusinessLocal(*b.breakEnd).toString(pattern) + QStringLiteral(" (")
           + QString::number(minutes) + QStringLiteral(" min)");
}

// Counts like breakLine() does: rounded down, and 0 for a start that lies in the future or is
// missing.
qint64 AddUpdateAttendanceController::minutesSince(const BreakTime& b)
{
    if (!b.breakStart)
        return 0;
    return std::max<qint64>(0, b.breakStart->msecsTo(fw::Clock::instance().now()) / 60'000);
}

QString AddUpdateAttendanceController::dayLine(const QDateTime& utc)
{
    return date_pattern::qt(BusinessDateTime::toBusinessLocal(utc).date(), QStringLiteral("dddd, MMMM dd, yyyy"));
}

// Works out which day a mark belongs to and what is already recorded for it. The shift has to be
// found first, because the shift day is derived from it, and the record is then looked up by that
// day's key. Both the opening check and each mark come through here.
QCoro::Task<AddUpdateAttendanceController::Day> AddUpdateAttendanceController::readDay()
{
    Day day;
    day.shift = Shift::empty();
    if (m_ports.loadShifts) {
        auto loading = m_ports.loadShifts();
        const std::vector<Shift> shifts = co_await fw::guarded(lifeToken(), std::move(loading));
        const QString code = m_user.shiftCode.trimmed();
        // An employee without a shift code, or with a code that no loaded shift has, keeps the
        // empty shift set above. The empty code is tested so that it cannot match a shift whose id
        // is empty.
        for (const Shift& s : shifts)
            if (!code.isEmpty() && s.id == code) {
                day.shift = s;
                break;
            }
    }
    day.shiftDay = attendance_day::shiftDayAt(day.shift, fw::Clock::instance().now());
    boost::json::object filters;
    filters["employeeId"] = m_user.id.trimmed().toStdString();
    filters["attendanceDate"] = day.shiftDay.dayKey.toStdString();
    auto reading = AttendanceApi::listAll(std::move(filters), 1, 1, m_business.id.trimmed(), 1);
    const auto found = co_await fw::guarded(lifeToken(), std::move(reading));
    // A failed read and a day without a record must stay apart. On failure the callers stop; with
    // failed false and no record, markAttendance() goes on to create one.
    day.failed = found.isFailure() || !found.data();
    if (!day.failed && !found.data()->isEmpty())
        day.record = found.data()->front();
    co_return day;
}

// Brings the screen in line with the record. The stage is set last, so whoever reacts to it
// already finds the locations, photos and breaks in place. A record without a check-in time counts
// as not checked in, and the fields are then left untouched.
void AddUpdateAttendanceController::applyRecord(const std::optional<Attendance>& record)
{
    if (!record || !record->checkIn) {
        stage.set(Stage::beforeCheckIn);
        return;
    }
    checkInLocation.set(record->checkInLocation.value_or(QString()));
    checkInPhoto.set(record->checkInPhoto.value_or(QString()));
    breakTimes.set(record->breakTimes);
    if (record->checkOut) {
        checkOutLocation.set(record->checkOutLocation.value_or(QString()));
        checkOutPhoto.set(record->checkOutPhoto.value_or(QString()));
        stage.set(Stage::afterCheckOut);
    } else {
        stage.set(Stage::afterCheckIn);
    }
}

QCoro::Task<void> AddUpdateAttendanceController::checkCurrentAttendanceStatus()
{
    // No lookup is made for a blank id; the screen stays at its initial stage, before check-in.
    if (m_user.id.trimmed().isEmpty())
        co_return;
    isLoading.set(true);
    auto reading = readDay();
    const Day day = co_await fw::guarded(lifeToken(), std::move(reading));
    // Lowered before the result is looked at, so the main button is usable again after a failed
    // read too.
    isLoading.set(false);
    if (day.failed) {
        fw::toastError(QStringLiteral("Error checking attendance. Please try again."));
        co_return;
    }
    applyRecord(day.record);
}

// The one place where isFetchingLocation is raised and lowered, shared by the capture tile and by
// both marks through locate().
QCoro::Task<std::optional<QString>> AddUpdateAttendanceController::getCurrentLocationString()
{
    isFetchingLocation.set(true);
    auto fixing = attendance_position::requiredPosition(m_ports.geo);
    std::optional<QString> position = co_await fw::guarded(lifeToken(), std::move(fixing));
    isFetchingLocation.set(false);
    co_return position;
}

QCoro::Task<void> AddUpdateAttendanceController::captureLocation()
{
    auto reading = getCurrentLocationString();
    const std::optional<QString> position = co_await fw::guarded(lifeToken(), std::move(reading));
    if (!position)
        co_return;
    // The stage is read after the wait, so the position goes to the tile that is on screen by
    // then. The text kept here is for display: checkIn() and checkOut() record the position that
    // locate() reads at their own moment.
    if (stage.value() == Stage::beforeCheckIn)
        checkInLocation.set(*position);
    else
        checkOutLocation.set(*position);
}

QCoro::Task<void> AddUpdateAttendanceController::captureAttendancePhoto(bool checkIn)
{
    const QString employee = m_user.id.trimmed();
    if (employee.isEmpty()) {
        fw::toastError(QStringLiteral("User id is required before uploading attendance photo."));
        co_return;
    }
    const std::optional<QString> folder = ObjectStoragePaths::attendanceImages(employee);
    // Ends without a message when there is no folder for this employee, no way to take photos, or
    // an upload already running. The last test keeps two captures from sharing the one busy flag.
    if (!folder || !m_ports.capturePhoto || isUploadingPhoto.value())
        co_return;
    isUploadingPhoto.set(true);
    auto capturing = m_ports.capturePhoto(*folder);
    const std::optional<QString> address = co_await fw::guarded(lifeToken(), std::move(capturing));
    // However the capture ended (a photo, none chosen, a failed upload), it is over.
    isUploadingPhoto.set(false);
    if (!address || address->isEmpty())
        co_return;
    (checkIn ? checkInPhoto : checkOutPhoto).set(*address);
    fw::toastSuccess(QStringLiteral("Photo captured successfully"));
}

// Nothing is sent to the server here. currentBreak is filled before isOnBreak is raised, because
// the screen reacts to isOnBreak and reads the break's start right away.
void AddUpdateAttendanceController::startBreak(const QString& breakType)
{
    if (isOnBreak.value()) {
        fw::toastWarning(QStringLiteral("You are already on a break"));
        return;
    }
    BreakTime b;
    b.breakStart = fw::Clock::instance().now();
    b.breakType = breakType;
    b.note = QString();
    currentBreak.set(b);
    isOnBreak.set(true);
    fw::toastSuccess(QStringLiteral("Break started"));
}

// Closes the running break and appends it to breakTimes, from where checkOut() takes it into the
// record. checkOut() also calls this itself when a break is still open.
void AddUpdateAttendanceController::endBreak()
{
    if (!isOnBreak.value() || !currentBreak.value()) {
        fw::toastWarning(QStringLiteral("No active break to end"));
        return;
    }
    BreakTime b = *currentBreak.value();
    b.breakEnd = fw::Clock::instance().now();
    std::vector<BreakTime> list = breakTimes.value();
    list.push_back(b);
    breakTimes.set(std::move(list));
    currentBreak.set(std::nullopt);
    isOnBreak.set(false);
    fw::toastSuccess(QStringLiteral("Break ended"));
}

QCoro::Task<void> AddUpdateAttendanceController::markAttendance()
{
    // Without a permission check in the ports the mark is refused, the same as when the check says
    // no.
    if (!m_ports.mayMark || !m_ports.mayMark(m_business)) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    // Without an employee the day's lookup would not be one person's: nothing is marked.
    if (m_user.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Employee information is missing."));
        co_return;
    }
    // A second tap ends here. isLoading is raised right below with no wait in between, so two
    // marks cannot both get past this test.
    if (!mainActionEnabled())
        co_return;
    isLoading.set(true);
    auto reading = readDay();
    Day day = co_await fw::guarded(lifeToken(), std::move(reading));
    isLoading.set(false);
    if (day.failed) {
        fw::toastError(QStringLiteral("Error checking attendance. Please try again."));
        co_return;
    }
    // Any existing record leads to checkOut(), including one that is already checked out, whose
    // check-out is then replaced.
    if (!day.record) {
        auto in = checkIn(std::move(day));
        co_await std::move(in);
        co_return;
    }
    auto out = checkOut(std::move(day));
    co_await std::move(out);
}

// Warns with the given text when no position was found and marks the result as refused, so callers
// only have to stop.
QCoro::Task<AddUpdateAttendanceController::Located> AddUpdateAttendanceController::locate(QString refusal)
{
    auto locating = getCurrentLocationString();
    Located located;
    located.position = co_await fw::guarded(lifeToken(), std::move(locating));
    if (!located.position) {
        fw::toastWarning(refusal);
        located.refused = true;
    }
    co_return located;
}

QCoro::Task<void> AddUpdateAttendanceController::checkIn(Day day)
{
    auto locating = locate(QStringLiteral("Location is required for check-in"));
    const Located located = co_await std::move(locating);
    if (located.refused)
        co_return;
    const std::optional<QString>& position = located.position;
    // Taken after the position was found and used throughout, so the check-in, the creation time
    // and the lateness test all rest on the same instant.
    const QDateTime now = fw::Clock::instance().now();
    Attendance record = Attendance::empty();
    // The same key that readDay() filters by; with another one the next mark would not find this
    // record and would create a second.
    record.attendanceDate = day.shiftDay.dayKey;
    record.businessId = m_business.id.trimmed();
    record.employeeId = m_user.id.trimmed();
    record.employeeName = m_user.name;
    record.checkIn = now;
    record.createdDate = now;
    record.shiftInfo = day.shift;
    record.status = QStringLiteral("Pending");
    record.isLate = attendance_day::isLate(day.shiftDay, day.shift, now);
    record.checkInLocation = position;
    if (!checkInPhoto.value().isEmpty())
        record.checkInPhoto = checkInPhoto.value();

    // send() lowers this flag again when the reply is in.
    isLoading.set(true);
    auto sending = send(AttendanceApi::create(record, record.businessId, true), QStringLiteral("Check-in successful"));
    co_await std::move(sending);
}

// The common end of both marks. The flag drops before the result is checked, so a failure leaves
// the screen open and ready for another try. Closing comes last, after the success has been told.
QCoro::Task<void> AddUpdateAttendanceController::send(QCoro::Task<remote::ApiResult<Attendance>> sending, QString done)
{
    const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
    isLoading.set(false);
    if (reply.isFailure()) {
        fw::toastError(add_update_attendance::failureText(reply.error()));
        co_return;
    }
    fw::toastSuccess(done);
    if (m_ports.closeSaved)
        m_ports.closeSaved();
}

QCoro::Task<void> AddUpdateAttendanceController::checkOut(Day day)
{
    // A day recorded without a check-in (a leave day) has no stay to close: its hours would be
    // counted from nothing.
    if (!day.record->checkIn) {
        fw::toastError(QStringLiteral("Error checking attendance. Please try again."));
        co_return;
    }
    // An open break is closed first, so that it is in breakTimes for the merge and its time comes
    // off the work hours. It stays closed even if no position is found afterwards.
    if (isOnBreak.value())
        endBreak();
    auto locating = locate(QStringLiteral("Location is required for check-out"));
    const Located located = co_await std::move(locating);
    if (located.refused)
        co_return;
    const std::optional<QString>& position = located.position;
    // The record as it stands now: a manager may have regularised it, or another device added
    // breaks, since the day was read.
    isLoading.set(true);
    auto fetching = AttendanceApi::getById(day.record->id);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(fetching));
    // The reply may also succeed yet hold no record or no check-in. There may be no error to quote
    // then, and failureText() falls back to its general message.
    if (fresh.isFailure() || !fresh.data() || !fresh.data()->checkIn) {
        isLoading.set(false);
        fw::toastError(add_update_attendance::failureText(fresh.error()));
        co_return;
    }
    Attendance record = *fresh.data();
    const QDateTime now = fw::Clock::instance().now();
    const attendance_day::Overtime overtime = attendance_day::overtimeOf(day.shift, *record.checkIn, now);
    // breakTimes was filled from the record when the screen opened, so the two lists can hold the
    // same breaks; simply appending one to the other would count those twice. The merge has to
    // come before workHours, which is worked out from the merged list.
    record.breakTimes = attendance_day::mergedBreaks(record.breakTimes, breakTimes.value());
    record.checkOut = now;
    record.isOvertime = overtime.overtime;
    record.overtimeHours = overtime.hours;
    record.checkOutLocation = position;
    // Set in both cases, so it overwrites what the fetched record held. An earlier check-out photo
    // survives a repeated check-out because applyRecord() loaded it into checkOutPhoto.
    record.checkOutPhoto = checkOutPhoto.value().isEmpty() ? std::nullopt : std::optional<QString>(checkOutPhoto.value());
    record.workHours = attendance_day::workHoursLessBreaks(record.checkIn, now, record.breakTimes);
    record.businessId = m_business.id.trimmed();

    auto sending = send(AttendanceApi::update(record.id, record, record.businessId, true), QStringLiteral("Check-out successful"));
    co_await std::move(sending);
}
