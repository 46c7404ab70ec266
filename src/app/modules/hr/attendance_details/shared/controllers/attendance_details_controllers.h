// The phone's way to one employee's attendance: the picker lists the staff the signed-in person
// may manage and opens the chosen one's attendance; the details list that employee's records in
// four tabs with the late and absent counts, and mark the employee in or out for the shift day.
#pragma once

#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <map>
#include <vector>

#include <qcoro/qcorotask.h>

class EmployeeListingForAttendanceController : public fw::Controller {
public:
    struct Ports {
        // Opens an employee's attendance; true when it closed with {"result": true}.
        std::function<QCoro::Task<bool>(User)> openDetails;
    };
    EmployeeListingForAttendanceController(Business business, User signedIn, Ports ports);

    fw::Rx<std::vector<User>> users;
    fw::Rx<QString> searchText;
    fw::Rx<bool> isLoading{true};

    const QList<User>& allUsers() const { return m_all; }

    QCoro::Task<void> fetchDataFromServer();
    void filterList(const QString& query);
    QCoro::Task<void> updateUser(User user);

    // The role filter sent for a signed-in role: the roles it may manage joined by commas; empty
    // (every member) for a role without an entry.
    static QString roleFilterFor(const QString& signedInRole);
    // The role's label, empty for a code the label table lacks.
    static QString roleLabel(const QString& code);

protected:
    void onReady() override;

private:
    Business m_business;
    User m_signedIn;
    Ports m_ports;
    QList<User> m_all;
    fw::RequestGuard m_loads{this};
};

struct TabData {
    QString id;
    QString name;
    friend bool operator==(const TabData&, const TabData&) = default;
};

class AttendanceDetailsController : public fw::Controller {
public:
    struct Ports {
        std::function<QCoro::Task<std::vector<Shift>>()> loadShifts;
        // Whether the signed-in role may mark attendance.
        std::function<bool()> mayMark;
    };
    // `arguments` as the route was opened: an ArgMap that may hold "user".
    AttendanceDetailsController(const std::any& arguments, Business business, Ports ports);

    fw::Rx<User> user;
    fw::Rx<int> lateCount{0};
    fw::Rx<int> absentCount{0};
    // Both on until the records are read: either press marks the shift day, which is read afresh
    // before it is checked in or out.
    fw::Rx<bool> canCheckIn{true};
    fw::Rx<bool> canCheckOut{true};
    fw::Rx<std::vector<Attendance>> attendanceList;
    fw::Rx<QString> currentTab{QStringLiteral("ALL")};
    fw::Rx<int> loads{0}; // completed loads, for the view to redraw

    static const std::vector<TabData>& tabs();
    // The cells of a record's row, by column: "date", "checkIn", "checkOut", "late", "absent",
    // "overTime".
    static std::map<QString, QString> rowValues(const Attendance& record);
    // Whether the business's calendar day at `now` falls within one of the leaves, both ends
    // included; a leave without both dates counts for no day.
    static bool isOnLeave(const QList<LeaveRequest>& leaves, const QDateTime& now);

    QCoro::Task<void> getUserAttendance();
    void onTabFilterClicked(const QString& tabId);
    // "CheckIn" and "CheckOut" alike: checks in when the shift day has no record, else checks
    // out of it (no position, photo or breaks), then reloads.
    QCoro::Task<void> markAttendance();

protected:
    void onReady() override;

private:
    QString tenantId() const;
    QCoro::Task<void> ensureLeaveAttendanceRecord();

    Business m_business;
    Ports m_ports;
    std::map<QString, std::vector<Attendance>> m_tabs;
    QList<LeaveRequest> m_leaves;
    fw::RequestGuard m_loads{this};
};
