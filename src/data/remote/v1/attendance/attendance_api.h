// The back end's "attendances" area: a business's attendance records, one record, check-in and
// check-out writes, and an employee's records together with the employee's approved leaves.
#pragma once

#include "app/models/attendance.h"
#include "app/models/leave.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct AttendanceLeavesBundle {
    QList<LeaveRequest> approvedLeaves;
    QList<Attendance> attendances;

    // "ApprovedLeaves" and "Attendances" of an object; other data gives two empty lists.
    static remote::Decoded<AttendanceLeavesBundle> decode(const boost::json::value& data);
};

struct AttendancePayload {
    // The record's map in the business scope, without "id" (update sends the same body).
    static boost::json::object forCreate(const Attendance& attendance, const QString& businessId);
    static boost::json::object forUpdate(const Attendance& attendance, const QString& businessId)
    {
        return forCreate(attendance, businessId);
    }
};

class AttendanceApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Attendance>>>
    list(boost::json::object filters, int limit, int page, QString search, QString businessId, QString view);
    // `pageSize` is clamped to 1..100.
    static QCoro::Task<remote::ApiResult<QList<Attendance>>> listAll(boost::json::object filters, int maxPages, int maxRecords,
                                                                     QString businessId, int pageSize = 100,
                                                                     QString search = QString(), QString view = QString());
    static QCoro::Task<remote::ApiResult<Attendance>> getById(QString id);
    static QCoro::Task<remote::ApiResult<Attendance>> create(Attendance attendance, QString businessId, bool showLoading);
    static QCoro::Task<remote::ApiResult<Attendance>> update(QString id, Attendance attendance, QString businessId,
                                                             bool showLoading);
    static QCoro::Task<remote::ApiResult<AttendanceLeavesBundle>> fetchWithLeaves(QString businessId, QString employeeId);
};
