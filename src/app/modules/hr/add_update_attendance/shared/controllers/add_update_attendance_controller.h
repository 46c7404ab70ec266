// Marking one employee's attendance for their shift day: the first mark of the day checks them
// in, every later one checks them out again (a repeated check-out replaces the earlier one), and
// in between breaks are taken. The shift day is the day the shift began, so the morning part of a
// shift past midnight is marked on the evening it started.
//
// Each mark takes the device's position at that moment; without one nothing is sent.
//
// A mark needs the attendance menu, an employee and a readable day: while the day's records
// cannot be read nothing is sent, so a failed read never opens a second day.
#pragma once

#include "app/core/hr/attendance_day.h"
#include "app/core/services/location_service.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct AddUpdateAttendancePorts {
    // The business's shifts (the stored ones, read afresh only when there are none).
    std::function<QCoro::Task<std::vector<Shift>>()> loadShifts;
    // Whether the signed-in role holds the attendance menu in the business.
    std::function<bool(const Business&)> mayMark;
    // Closes the screen with {"result": true} after a mark was saved.
    std::function<void()> closeSaved;
    // The device's position source; none: no mark can be made.
    std::shared_ptr<GeoSource> geo;
    // Takes or picks a photo, uploads it into `folder` and answers its address; none when the
    // user chose none or it could not be stored (which the capture itself says). None: no photos.
    std::function<QCoro::Task<std::optional<QString>>(QString folder)> capturePhoto;
};

class AddUpdateAttendanceController : public fw::Controller {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT");

    enum class Stage { beforeCheckIn, afterCheckIn, afterCheckOut };

    // `arguments` as the route was opened: an ArgMap that may hold "user".
    AddUpdateAttendanceController(std::any arguments, Business business, AddUpdateAttendancePorts ports);

    fw::Rx<QString> checkInLocation;
    fw::Rx<QString> checkOutLocation;
    fw::Rx<QString> checkInPhoto;
    fw::Rx<QString> checkOutPhoto;
    fw::Rx<bool> isFetchingLocation{false};
    fw::Rx<bool> isUploadingPhoto{false};
    fw::Rx<bool> isLoading{false};
    // Breaks closed today: those the record holds, then those taken on this screen.
    fw::Rx<std::vector<BreakTime>> breakTimes;
    fw::Rx<std::optional<BreakTime>> currentBreak;
    fw::Rx<bool> isOnBreak{false};
    // Where the shift day stands, from its record: none, open, or closed.
    fw::Rx<Stage> stage{Stage::beforeCheckIn};

    const User& user() const { return m_user; }
    // Whether photos can be taken here (the photo tiles show only then).
    bool takesPhotos() const { return static_cast<bool>(m_ports.capturePhoto); }
    // Enabled while neither the position, a photo nor the day is on its way.
    bool mainActionEnabled() const
    {
        return !isFetchingLocation.value() && !isUploadingPhoto.value() && !isLoading.value();
    }
    // "Check In", "Check Out" or "Update Attendance".
    QString mainActionText() const;

    QCoro::Task<void> checkCurrentAttendanceStatus();
    QCoro::Task<void> markAttendance();
    void startBreak(const QString& breakType);
    void endBreak();
    // The position text; none when the service is off, permission is refused or there is no fix.
    QCoro::Task<std::optional<QString>> getCurrentLocationString();
    // The capture tile's tap: the position read now, shown under the stage's tile.
    QCoro::Task<void> captureLocation();
    // The photo of the check-in (true) or the check-out, uploaded into the employee's folder.
    QCoro::Task<void> captureAttendancePhoto(bool checkIn);

    // "09:58 AM - 10:13 AM (15 min)" on the business's clock; "" when either end is missing.
    static QString breakLine(const BreakTime& b);
    // Whole minutes from the break's start to now.
    static qint64 minutesSince(const BreakTime& b);
    // "Monday, December 21, 2026" on the business's clock.
    static QString dayLine(const QDateTime& utc);

protected:
    void onReady() override;

private:
    struct Day {
        bool failed = false;
        Shift shift;
        attendance_day::ShiftDay shiftDay;
        std::optional<Attendance> record;
    };
    QCoro::Task<Day> readDay();
    // The position a check-in or check-out records; without one `refusal` is warned and the step
    // is refused.
    struct Located {
        bool refused = false;
        std::optional<QString> position;
    };
    QCoro::Task<Located> locate(QString refusal);
    QCoro::Task<void> checkIn(Day day);
    QCoro::Task<void> checkOut(Day day);
    // The day's record sent: `done` told and the screen closed as saved once it is stored, the
    // failure told otherwise; `isLoading` ends with it.
    QCoro::Task<void> send(QCoro::Task<remote::ApiResult<Attendance>> sending, QString done);
    void applyRecord(const std::optional<Attendance>& record);

    std::any m_arguments;
    Business m_business;
    AddUpdateAttendancePorts m_ports;
    User m_user;
};
