// The phone's HR dashboard: the signed-in member's own figures in the default business (days
// present, absent and late, overtime hours), their leave balances, the last seven days of
// attendance and the next leaves, from the HR summary the back end works out for them alone.
// A failed load keeps what is shown; there is nothing to tell that a refresh would not mend.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"
#include "framework/controller.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

struct HrQuickAction {
    QString name;  // object name of the tile
    QString label;
    QString glyph;
    QString route;
};

class HrDashboardMobController : public fw::Controller, public Refreshable {
public:
    static constexpr int kChartDays = 7;
    static constexpr int kUpcomingShown = 5;

    struct Ports {
        // Opens a route without waiting for it.
        std::function<void(QString route, fw::ArgMap arguments)> show;
    };

    HrDashboardMobController(Business business, User user, Ports ports);

    // The member's days present, absent and late and their overtime hours, as the summary counts them.
    fw::Rx<HrAttendanceStats> attendance;
    // Grows with each load that succeeded: the lists below changed with it.
    fw::Rx<int> loads{0};
    fw::Rx<bool> isLoading{false};

    const QList<LeaveBalance>& leaveBalances() const { return m_balances; }
    const QList<LeaveRequest>& upcomingLeaves() const { return m_upcoming; }
    const std::vector<HrChartPointView>& attendanceChartData() const { return m_chart; }
    const User& user() const { return m_user; }

    QCoro::Task<void> loadDashboardData();

    // Attendance, Leaves, Payroll and My Profile, always all four.
    std::vector<HrQuickAction> quickActions() const;
    void runQuickAction(const HrQuickAction& action);

    // "2.0": a balance with one decimal.
    static QString daysText(const Decimal& days);
    // "Jan 05 - Jan 07".
    static QString periodText(const LeaveRequest& leave);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return loadDashboardData(); }

protected:
    void onReady() override;

private:
    Business m_business;
    User m_user;
    Ports m_ports;
    QList<LeaveBalance> m_balances;
    QList<LeaveRequest> m_upcoming;
    std::vector<HrChartPointView> m_chart;
};
