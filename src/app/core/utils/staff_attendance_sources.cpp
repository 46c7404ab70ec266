/*
 * Answers the two staff questions from the back end: the attendance list and the signed-in state.
 * Both classes are registered under their interfaces, so readers reach them through the registry
 * without naming them.
 */
#include "app/core/utils/staff_attendance_sources.h"

#include "app/core/session/login_finalize.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <boost/json.hpp>

#include <chrono>

QCoro::Task<std::optional<std::vector<Attendance>>> AttendanceApiListSource::listAttendance(AttendanceQuery query)
{
    boost::json::object filters;
    filters["employeeId"] = query.employeeId.toStdString();
    filters["attendanceDate"] = query.attendanceDate.toStdString();
    auto listing = AttendanceApi::listAll(std::move(filters), query.maxPages, query.maxRecords, query.businessId);
    const auto reply = co_await std::move(listing);
    // Nothing means that the call failed; a person without attendance gives an empty list instead,
    // and callers can tell the two apart.
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    const QList<Attendance>& records = *reply.data();
    co_return std::vector<Attendance>(records.begin(), records.end());
}

SessionDocumentSignedInLookup::SessionDocumentSignedInLookup(Ask ask) : m_ask(std::move(ask))
{
    // An empty function is replaced here, so isSignedIn can call m_ask without a check.
    if (!m_ask)
        m_ask = [](QString userId) { return SessionPresence::isUserLoggedIn(std::move(userId)); };
}

QCoro::Task<bool> SessionDocumentSignedInLookup::isSignedIn(QString userId)
{
    auto limited =
        fw::withTimeout(m_ask(std::move(userId)), std::chrono::milliseconds(kLimitMs), QStringLiteral("staff.signedIn"));
    // Holds nothing when the limit ran out, which the next line turns into false.
    const std::optional<bool> answer = co_await std::move(limited);
    co_return answer.value_or(false);
}

void provideStaffAttendanceSources(fw::Registry& registry)
{
    registry.provide<AttendanceListSource>([] { return std::make_shared<AttendanceApiListSource>(); }, {.permanent = true});
    registry.provide<SignedInLookup>([] { return std::make_shared<SessionDocumentSignedInLookup>(); }, {.permanent = true});
}
