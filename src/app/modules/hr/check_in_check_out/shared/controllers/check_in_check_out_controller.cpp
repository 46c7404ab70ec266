/*
 * Reads the staff member's attendance record and takes it through check-in and check-out,
 * publishing the state as reactive values. Status reads and successful saves go through
 * applyRecord, which keeps the record for a later check-out and fills the displayed texts.
 * Check-in creates a record, while check-out fetches the stored one by id and completes it; both
 * need the position first. The loading and position flags feed updateAction, which holds back
 * performAction while either is set. An action that fails shows a toast and returns no result.
 */
#include "app/modules/hr/check_in_check_out/shared/controllers/check_in_check_out_controller.h"

#include "app/core/business/shift_cache.h"
#include "app/core/hr/attendance_day.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/attendance_position.h"
#include "app/modules/team/team_feature.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/registry.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCheckIn, "morvessa.checkin")

const QString kCheckIn = QStringLiteral("Check In");
const QString kCheckOut = QStringLiteral("Check Out");
const QString kLocating = QStringLiteral("Getting location...");

// The error's own message wins when it has text; a missing error or a blank message gives the
// fallback.
QString failureText(const std::optional<remote::ApiError>& error, const QString& fallback)
{
    const QString message = error ? error->userMessage().trimmed() : QString();
    return message.isEmpty() ? fallback : message;
}

} // namespace

CheckInCheckOutController::CheckInCheckOutController(std::optional<User> user, std::shared_ptr<GeoSource> geo)
    : m_user(user ? std::move(*user) : Session::getLoggedInUser()),
      m_geo(std::move(geo))
{
    // The two action values are derived from these three flags, so a change to any of them
    // recomputes both and no other method has to set them.
    m_bag += isLoading.subscribe([this](const bool&) { updateAction(); });
    m_bag += isFetchingLocation.subscribe([this](const bool&) { updateAction(); });
    m_bag += isCheckedIn.subscribe([this](const bool&) { updateAction(); });
}

// Reading the position outranks the checked-in state in the wording. During a check-out both flags
// are true at first, giving "Getting location..." and blocked; once the position is in, the text
// returns to "Check Out" but stays blocked because isLoading is still set.
void CheckInCheckOutController::updateAction()
{
    actionText.set(isFetchingLocation.value() ? kLocating : (isCheckedIn.value() ? kCheckOut : kCheckIn));
    actionBlocked.set(isLoading.value() || isFetchingLocation.value());
}

// The default business comes first, and the user's home business stands in when its id is blank.
QString CheckInCheckOutController::tenantId() const
{
    const QString id = BusinessContext::getDefaultBusiness().id.trimmed();
    return id.isEmpty() ? m_user.homeBusinessId().trimmed() : id;
}

QString CheckInCheckOutController::clockText(const QDateTime& moment)
{
    return BusinessDateTime::formatQt(moment, QStringLiteral("hh:mm AP"));
}

// Counts whole minutes and drops the seconds; an end before the start counts as zero. From
// 09:00:00 to 16:45:50 is 27950 seconds, so 465 minutes, shown as "7h 45m".
QString CheckInCheckOutController::durationText(const QDateTime& from, const QDateTime& to)
{
    const qint64 minutes = std::max<qint64>(0, from.secsTo(to) / 60);
    return QString::number(minutes / 60) + QStringLiteral("h ") + QString::number(minutes % 60) + QStringLiteral("m");
}

QString CheckInCheckOutController::roleLabelForUser(const User& user)
{
    const QString code = user.role.trimmed();
    if (code.isEmpty())
        return QStringLiteral("Staff");
    // The code is upper-cased for the comparison, so its case does not matter against capital
    // keys. A code the table lacks keeps its own case, as "night_lead" would become "night lead".
    for (const auto& [known, label] : teamRoleLabels())
        if (known == code.toUpper())
            return label;
    return QString(code).replace(u'_', u' ');
}

void CheckInCheckOutController::applyRecord(const std::optional<Attendance>& record)
{
    // Kept before any return, since performCheckOut needs this record's id and refuses without it.
    m_current = record;
    if (!record) {
        isCheckedIn.set(false);
        return;
    }
    if (!record->checkIn) {
        isCheckedIn.set(false);
        return;
    }
    // On duty means a check-in without a check-out: 09:00 alone gives true, 09:00 with 17:00 gives
    // false and fills the check-out values too.
    isCheckedIn.set(!record->checkOut.has_value());
    checkInTimeText.set(clockText(*record->checkIn));
    checkInLocationText.set(record->checkInLocation.value_or(QString()));
    checkInAt.set(record->checkIn);
    if (record->checkOut) {
        checkOutTimeText.set(clockText(*record->checkOut));
        checkOutAt.set(record->checkOut);
    }
}

QCoro::Task<void> CheckInCheckOutController::checkCurrentStatus()
{
    // Reads may overlap, as on a refresh during the first load. One that has been overtaken leaves
    // without touching any value, isLoading included, because the later read will settle them.
    const fw::RequestGuard::Ticket ticket = m_loads.next();
    isLoading.set(true);
    const QString day = attendance_day::dayKeyAt(fw::Clock::instance().now());
    auto reading = attendance_day::readCurrent(m_user.id.trimmed(), tenantId(), day);
    const attendance_day::Current current = co_await fw::guarded(lifeToken(), std::move(reading));
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    loadFailed.set(current.failed);
    // A day that could not be read stands as one without a record; check-in then refuses.
    if (current.failed)
        qCDebug(lcCheckIn).noquote() << QStringLiteral("Failed to read today's attendance: ") + current.error;
    // Passing no record on a failure also empties m_current, so check-out is refused until a read
    // succeeds.
    applyRecord(current.failed ? std::nullopt : current.record);
}

QCoro::Task<void> CheckInCheckOutController::refreshAttendance()
{
    auto loading = checkCurrentStatus();
    co_await std::move(loading);
}

QCoro::Task<std::optional<CheckInResult>> CheckInCheckOutController::performAction()
{
    // Ends without a toast, as a load or another action is still under way.
    if (actionBlocked.value())
        co_return std::nullopt;
    if (isCheckedIn.value()) {
        auto out = performCheckOut();
        co_return co_await std::move(out);
    }
    auto in = performCheckIn();
    co_return co_await std::move(in);
}

QCoro::Task<std::optional<QString>> CheckInCheckOutController::getCurrentLocationString()
{
    isFetchingLocation.set(true);
    // The source registered when the position is wanted, unless one was given.
    auto fixing = attendance_position::requiredPosition(m_geo ? m_geo : fw::Registry::instance().find<GeoSource>());
    std::optional<QString> position = co_await fw::guarded(lifeToken(), std::move(fixing));
    // Cleared with or without a position, before the caller goes on; otherwise the action would
    // stay blocked after a refusal.
    isFetchingLocation.set(false);
    co_return position;
}

// The refusals stand before isLoading is set, so they can return directly. After that point each
// exit has to clear it, or the button would stay held and the placeholder would stay up.
QCoro::Task<std::optional<CheckInResult>> CheckInCheckOutController::performCheckIn()
{
    if (isCheckedIn.value()) {
        fw::toastWarning(QStringLiteral("You are already checked in"));
        co_return std::nullopt;
    }
    // While today's records could not be read nothing is known of the day: a second open record
    // would be made beside one that may stand.
    if (loadFailed.value()) {
        fw::toastError(QStringLiteral("Error checking attendance status"));
        co_return std::nullopt;
    }
    // Without an id the day's records would not be this person's alone.
    if (m_user.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Employee information is missing."));
        co_return std::nullopt;
    }
    isLoading.set(true);
    // Taken before the wait for the position, so the record carries the time the action began and
    // not the time it was saved. The day key and the returned result use the same moment.
    const QDateTime now = fw::Clock::instance().now();
    auto locating = getCurrentLocationString();
    const std::optional<QString> position = co_await fw::guarded(lifeToken(), std::move(locating));
    if (!position) {
        isLoading.set(false);
        fw::toastWarning(QStringLiteral("Location is required for check-in"));
        co_return std::nullopt;
    }

    auto cache = std::make_shared<ShiftCache>();
    auto shifts = cache->getAllShifts(false);
    const std::vector<Shift> known = co_await fw::guarded(lifeToken(), std::move(shifts));
    // Stays empty when the user has no shift code or no shift has that id; check-in goes ahead
    // either way.
    Shift shift = Shift::empty();
    for (const Shift& s : known)
        if (!m_user.shiftCode.isEmpty() && s.id == m_user.shiftCode) {
            shift = s;
            break;
        }

    Attendance record = Attendance::empty();
    record.id = AppUtils::newLocalTempKey();
    record.attendanceDate = attendance_day::dayKeyAt(now);
    record.businessId = tenantId();
    record.checkIn = now;
    record.createdDate = now;
    record.employeeId = m_user.id.trimmed();
    record.employeeName = m_user.name;
    record.shiftInfo = shift;
    record.status = QStringLiteral("Checked In");
    record.checkInLocation = position;

    auto creating = AttendanceApi::create(record, record.businessId, true);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(creating));
    isLoading.set(false);
    if (reply.isFailure()) {
        fw::toastError(failureText(reply.error(), QStringLiteral("Error checking in")));
        co_return std::nullopt;
    }
    // The server's copy is preferred when it carries an id; otherwise the record just sent stands
    // in for it.
    Attendance saved = reply.data() && !reply.data()->id.isEmpty() ? *reply.data() : record;
    // applyRecord treats a record without a check-in as off duty, so a reply that omits the time
    // gets the moment that was sent.
    if (!saved.checkIn)
        saved.checkIn = now;
    applyRecord(saved);
    fw::toastSuccess(QStringLiteral("Check-in successful"));
    co_return CheckInResult{true, now, std::nullopt};
}

QCoro::Task<std::optional<CheckInResult>> CheckInCheckOutController::performCheckOut()
{
    // Both are checked because the flag says a session is open and the kept record supplies the id
    // to fetch.
    if (!isCheckedIn.value() || !m_current) {
        fw::toastWarning(QStringLiteral("You are not checked in"));
        co_return std::nullopt;
    }
    isLoading.set(true);
    const QDateTime now = fw::Clock::instance().now();
    auto locating = getCurrentLocationString();
    const std::optional<QString> position = co_await fw::guarded(lifeToken(), std::move(locating));
    if (!position) {
        isLoading.set(false);
        fw::toastWarning(QStringLiteral("Location is required for check-out"));
        co_return std::nullopt;
    }

    // The record as it stands now, not as it was read: a manager may have regularised it since,
    // and writing the old copy back would undo that.
    auto reading = AttendanceApi::getById(m_current->id);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    // A successful reply without a record is refused like a failure, as there is nothing to
    // complete.
    if (fresh.isFailure() || !fresh.data()) {
        isLoading.set(false);
        fw::toastError(failureText(fresh.error(), QStringLiteral("Error checking out")));
        co_return std::nullopt;
    }
    Attendance record = *fresh.data();
    // The session may have been closed elsewhere since it was read. The stored record is then
    // shown as it is and nothing is written, so an existing check-out is not replaced.
    if (!record.isCheckedIn()) {
        isLoading.set(false);
        applyRecord(record);
        fw::toastWarning(QStringLiteral("You are not checked in"));
        co_return std::nullopt;
    }
    // Counted from the freshly read check-in, so a correction made to that time is reflected in
    // the hours.
    record.workHours = attendance_day::workHours(record.checkIn, now);
    record.checkOut = now;
    record.checkOutLocation = position;
    record.status = QStringLiteral("Checked Out");
    record.businessId = tenantId();

    auto updating = AttendanceApi::update(record.id, record, record.businessId, true);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(updating));
    isLoading.set(false);
    if (reply.isFailure()) {
        fw::toastError(failureText(reply.error(), QStringLiteral("Error checking out")));
        co_return std::nullopt;
    }
    // Applying the completed record turns isCheckedIn off, which changes the footer's action back
    // to "Check In".
    applyRecord(reply.data() && !reply.data()->id.isEmpty() ? *reply.data() : record);
    fw::toastSuccess(QStringLiteral("Check-out successful"));
    co_return CheckInResult{false, std::nullopt, now};
}
