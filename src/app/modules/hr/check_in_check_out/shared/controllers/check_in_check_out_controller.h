// Starting and ending the signed-in staff member's working day: today's record is read (or the
// one still open from yesterday, for a shift past midnight), check-in makes the day's record and
// check-out completes it, each with the device's position; without a position neither is sent.
//
// While today's records cannot be read nothing is known about the day, so check-in is refused
// then rather than risk opening a second day.
#pragma once

#include "app/core/services/location_service.h"
#include "app/models/attendance.h"
#include "app/models/user.h"
#include "app/modules/hr/check_in_check_out/shared/check_in_result.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class CheckInCheckOutController : public fw::Controller {
public:
    // The signed-in user and the position source registered at each reading when none are given.
    explicit CheckInCheckOutController(std::optional<User> user = std::nullopt, std::shared_ptr<GeoSource> geo = nullptr);

    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isCheckedIn{false};
    fw::Rx<bool> isFetchingLocation{false};
    fw::Rx<bool> loadFailed{false};
    fw::Rx<QString> checkInTimeText;
    fw::Rx<QString> checkOutTimeText;
    fw::Rx<QString> checkInLocationText;
    fw::Rx<std::optional<QDateTime>> checkInAt;
    fw::Rx<std::optional<QDateTime>> checkOutAt;
    // The action the footer offers: "Check In", "Check Out" or "Getting location...".
    fw::Rx<QString> actionText{QStringLiteral("Check In")};
    // True while neither action may start (loading, reading the position).
    fw::Rx<bool> actionBlocked{false};

    const User& user() const { return m_user; }

    QCoro::Task<void> checkCurrentStatus();
    QCoro::Task<void> refreshAttendance();
    // The footer's action: check-out while checked in, else check-in.
    QCoro::Task<std::optional<CheckInResult>> performAction();
    QCoro::Task<std::optional<CheckInResult>> performCheckIn();
    QCoro::Task<std::optional<CheckInResult>> performCheckOut();
    // The position text, or nothing when the service is off, permission is refused or there is
    // no fix (the location service's prompts say which).
    QCoro::Task<std::optional<QString>> getCurrentLocationString();

    // The role's label: "Staff" for none, the label table's words, else the code with spaces.
    static QString roleLabelForUser(const User& user);
    // "7h 45m".
    static QString durationText(const QDateTime& from, const QDateTime& to);
    // "hh:mm AM" on the business's clock.
    static QString clockText(const QDateTime& moment);

private:
    QString tenantId() const;
    void applyRecord(const std::optional<Attendance>& record);
    void updateAction();

    User m_user;
    std::shared_ptr<GeoSource> m_geo;
    std::optional<Attendance> m_current;
    fw::RequestGuard m_loads{this};
    fw::SubscriptionBag m_bag;
};
