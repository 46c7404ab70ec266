// The human-resources summary of a business in one call: attendance figures and chart, recent
// attendance, leave figures and lists, leave balances, head count and this month's payroll.
// Whatever the reply lacks reads as zero or empty, so the dashboard always has something to draw.
#pragma once

#include "app/base/decimal.h"
#include "app/models/attendance.h"
#include "app/models/leave.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <qcoro/qcorotask.h>

struct HrPayrollStats {
    int64_t totalThisMonth = 0;
    Decimal totalAmountThisMonth;

    // A member that holds something other than a number (or null) fails the read.
    static std::optional<HrPayrollStats> fromMap(const boost::json::object& map);
};

struct HrChartPoint {
    QString title;
    Decimal value;
};

struct HrDashboardSummaryPayload {
    HrAttendanceStats attendanceStats;
    QList<HrChartPoint> attendanceChartData;
    QList<Attendance> recentAttendance;
    HrLeaveStats leaveStats;
    QList<LeaveRequest> upcomingLeaves;
    QList<LeaveRequest> pendingLeaves;
    QList<LeaveBalance> leaveBalances;
    int64_t employeeCount = 0;
    HrPayrollStats payrollStats;

    // A figure that is not a number (or null) makes the whole reply unreadable.
    static remote::Decoded<HrDashboardSummaryPayload> fromData(const boost::json::value& data);
};

class HrDashboardApi {
public:
    // "employeeId" is sent only when not blank.
    static QCoro::Task<remote::ApiResult<HrDashboardSummaryPayload>> fetchSummary(QString businessId,
                                                                                  QString employeeId = QString());
};
