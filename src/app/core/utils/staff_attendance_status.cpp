#include "app/core/utils/staff_attendance_status.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/date_pattern.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/clock.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/registry.h"

#include "framework/async.h"

#include <QtCore/QTimeZone>

#include <exception>

namespace {

QString describe(const std::exception_ptr& error)
{
    return fw::describeError(error, QStringLiteral("unknown error"));
}

} // namespace

QString RiderAttendanceUtil::todayKey()
{
    // The same zone as the check-in time below: a business naming its zone keeps that zone's day,
    // which is the day the back end keys its attendance by.
    return date_pattern::qt(fw::Clock::instance().now().toTimeZone(BusinessDateTime::defaultBusinessZone()).date(),
                            QStringLiteral("yyyyMMdd"));
}

QString RiderAttendanceUtil::attendanceBusinessId()
{
    const QString id = session_view::defaultBusinessId();
    if (!id.isEmpty())
        return id;
    const User* user = session_view::signedInUser();
    return user ? user->homeBusinessId().trimmed() : QString();
}

std::optional<Attendance> RiderAttendanceUtil::pickRecord(const std::vector<Attendance>& records, const QString& dayKey)
{
    if (records.empty())
        return std::nullopt;
    for (const auto& r : records)
        if (r.attendanceDate == dayKey)
            return r;
    return records.front();
}

QString RiderAttendanceUtil::checkInTimeText(const std::optional<Attendance>& record)
{
    if (!record || !record->checkIn || record->checkOut)
        return {};
    // The business reads the time on its own clock, whatever zone the device keeps.
    const QTimeZone zone = BusinessDateTime::defaultBusinessZone();
    return date_pattern::format(record->checkIn->toTimeZone(zone), QStringLiteral("hh:mm a"),
                                QLocale(QLocale::English, QLocale::UnitedStates));
}

QCoro::Task<std::optional<Attendance>> RiderAttendanceUtil::getCurrentAttendance(QString userId)
{
    // The day key is taken at the moment of the call, so an attendance left open yesterday no
    // longer counts after midnight.
    AttendanceQuery query;
    query.attendanceDate = todayKey();
    query.businessId = attendanceBusinessId();
    query.employeeId = userId;
    // Held for the length of the call, so a source replaced meanwhile stays alive until it ends.
    const auto source = fw::pending<AttendanceListSource>();
    if (query.businessId.isEmpty() || !source)
        co_return std::nullopt;
    std::exception_ptr error;
    std::optional<std::vector<Attendance>> records;
    try {
        records = co_await source->listAttendance(query);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        qCDebug(lcBusiness).noquote() << "Error getting current attendance: " + describe(error);
        co_return std::nullopt;
    }
    if (!records)
        co_return std::nullopt;
    co_return pickRecord(*records, query.attendanceDate);
}

QCoro::Task<bool> RiderAttendanceUtil::isRiderCheckedIn(QString userId)
{
    std::optional<Attendance> record;
    try {
        record = co_await getCurrentAttendance(userId);
    } catch (...) {
        qCDebug(lcBusiness).noquote() << "Error checking rider attendance: " + describe(std::current_exception());
        co_return false;
    }
    co_return record && record->isCheckedIn();
}

QCoro::Task<QString> RiderAttendanceUtil::getCheckInTimeString(QString userId)
{
    const std::optional<Attendance> record = co_await getCurrentAttendance(userId);
    co_return checkInTimeText(record);
}

QCoro::Task<UserAssignmentStatus> UserAssignmentStatusUtil::getAssignmentStatus(QString userId)
{
    UserAssignmentStatus status;
    if (userId.isEmpty())
        co_return status;
    if (const auto lookup = fw::pending<SignedInLookup>())
        status.isLoggedIn = co_await lookup->isSignedIn(userId);
    status.isCheckedIn = co_await RiderAttendanceUtil::isUserCheckedIn(userId);
    status.checkInTime = co_await RiderAttendanceUtil::getCheckInTimeString(userId);
    co_return status;
}
