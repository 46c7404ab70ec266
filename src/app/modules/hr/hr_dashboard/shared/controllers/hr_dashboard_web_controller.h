// The HR dashboard on the desktop: the business's HR figures of today and this month, the
// attendance trend, the leave decisions as a donut, the most recent attendance days and the
// leave requests waiting, all from the one HR summary the back end works out for the business.
// A failed load keeps the figures shown and says so.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/base/decimal.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/leave.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

struct HrChartPointView {
    QString title;
    double value = 0;
};

class HrDashboardWebController : public fw::Controller, public Refreshable {
public:
    static constexpr int kRecentShown = 10;

    explicit HrDashboardWebController(Business business);

    fw::Rx<int64_t> totalEmployees{0};
    fw::Rx<int64_t> presentToday{0};
    fw::Rx<int64_t> absentToday{0};
    fw::Rx<int64_t> onLeaveToday{0};
    fw::Rx<int64_t> lateThisMonth{0};
    fw::Rx<int64_t> pendingLeaveCount{0};
    fw::Rx<int64_t> payrollsThisMonth{0};
    fw::Rx<Decimal> totalPayrollAmount;
    fw::Rx<bool> isLoading{false};
    // Grows with each load that succeeded: the lists below changed with it.
    fw::Rx<int> loads{0};
    // Set while the last load failed: its reason.
    fw::Rx<QString> failure;

    const QList<Attendance>& recentAttendances() const { return m_recent; }
    const QList<LeaveRequest>& pendingLeaveRequests() const { return m_pending; }
    const std::vector<HrChartPointView>& attendanceTrendPoints() const { return m_trend; }
    const std::vector<HrChartPointView>& leaveStatusPoints() const { return m_leaveStatus; }

    QCoro::Task<void> loadDashboardData();

    // "Approved", "Pending", "Rejected" with their counts, in that order.
    static std::vector<HrChartPointView> leaveStatusOf(const HrLeaveStats& stats);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return loadDashboardData(); }

protected:
    void onReady() override;

private:
    Business m_business;
    QList<Attendance> m_recent;
    QList<LeaveRequest> m_pending;
    std::vector<HrChartPointView> m_trend;
    std::vector<HrChartPointView> m_leaveStatus;
};
