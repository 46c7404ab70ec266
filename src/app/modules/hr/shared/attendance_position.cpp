/*
 * Gets one fix from a positioning source and gives it as text, with an empty result for every way
 * of having none. requiredPosition settles the permission first and then hands over to
 * positionFrom, which puts the time limit around attendanceFixOf.
 */
#include "app/modules/hr/shared/attendance_position.h"

#include "app/core/hr/attendance_day.h"
#include "app/core/services/location_service.h"
#include "framework/async.h"

#include <QtCore/QLoggingCategory>

#include <chrono>

namespace attendance_position {

namespace {

constexpr std::chrono::seconds kAttendancePositionWait{10};

Q_LOGGING_CATEGORY(lcAttendancePosition, "morvessa.attendance")

// One fix from the source, which the task keeps alive to its end.
QCoro::Task<std::optional<GeoCoordinates>> attendanceFixOf(std::shared_ptr<GeoSource> geo)
{
    // The text lives in the coroutine, so the pointer given to the source stays valid through the
    // wait.
    QString error;
    auto fixing = geo->currentPosition(&error);
    std::optional<GeoCoordinates> fix = co_await std::move(fixing);
    if (!fix)
        qCDebug(lcAttendancePosition).noquote() << QStringLiteral("No position for the attendance record: ") + error;
    co_return fix;
}

}  // namespace

QCoro::Task<std::optional<QString>> positionFrom(std::shared_ptr<GeoSource> geo)
{
    if (!geo)
        co_return std::nullopt;
    auto fixing = attendanceFixOf(geo);
    auto limited = fw::withTimeout(std::move(fixing), kAttendancePositionWait, QStringLiteral("attendance.position"));
    // The outer optional is empty when the time ran out, the inner one when the source answered
    // without a fix.
    const std::optional<std::optional<GeoCoordinates>> fix = co_await std::move(limited);
    if (!fix || !*fix)
        co_return std::nullopt;
    co_return attendance_day::positionText((*fix)->latitude, (*fix)->longitude);
}

QCoro::Task<std::optional<QString>> requiredPosition(std::shared_ptr<GeoSource> geo)
{
    if (!geo)
        co_return std::nullopt;
    LocationService service(geo);
    auto asking = service.handleLocationPermission(nullptr);
    const bool allowed = co_await std::move(asking);
    if (!allowed)
        co_return std::nullopt;
    // The ten seconds start here, so time spent on the permission prompts is not counted.
    auto fixing = positionFrom(std::move(geo));
    co_return co_await std::move(fixing);
}

}  // namespace attendance_position
