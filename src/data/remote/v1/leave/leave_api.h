// The back end's "leaves" and "leave-balances" areas: employees' leave requests (approved or
// rejected by sending the whole changed record back) and their entitlements per leave type.
#pragma once

#include "app/models/leave.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct LeavePayload {
    // The record's map in the business scope, without "id" (update sends the same body).
    static boost::json::object forCreate(const LeaveRequest& leave, const QString& businessId);
    static boost::json::object forUpdate(const LeaveRequest& leave, const QString& businessId)
    {
        return forCreate(leave, businessId);
    }
};

struct LeaveBalancePayload {
    static boost::json::object forCreate(const LeaveBalance& balance, const QString& businessId);
    static boost::json::object forUpdate(const LeaveBalance& balance, const QString& businessId)
    {
        return forCreate(balance, businessId);
    }
};

class LeaveApi {
public:
    // Always with "view" "summary".
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<LeaveRequest>>> list(boost::json::object filters, int limit,
                                                                                    int page, QString businessId);
    // 100 a page; with `showLoading` the loader shows around the whole walk (never for a guard
    // failure) and is hidden on every way out.
    static QCoro::Task<remote::ApiResult<QList<LeaveRequest>>> listAll(bool showLoading, QString businessId,
                                                                       boost::json::object extraFilters = {}, int maxPages = 200,
                                                                       int maxRecords = 20000);
    static QCoro::Task<remote::ApiResult<LeaveRequest>> getById(QString id);
    static QCoro::Task<remote::ApiResult<LeaveRequest>> create(LeaveRequest leave, QString businessId);
    static QCoro::Task<remote::ApiResult<LeaveRequest>> update(QString id, LeaveRequest leave, QString businessId);
};

class LeaveBalanceApi {
public:
    // "view" only when one is given.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<LeaveBalance>>>
    list(boost::json::object filters, int limit, int page, QString businessId, QString view = QString());
    static QCoro::Task<remote::ApiResult<QList<LeaveBalance>>> listAll(QString businessId, boost::json::object extraFilters = {},
                                                                       int maxPages = 200, int maxRecords = 20000,
                                                                       QString view = QString());
    static QCoro::Task<remote::ApiResult<LeaveBalance>> getById(QString id);
    static QCoro::Task<remote::ApiResult<LeaveBalance>> create(LeaveBalance balance, QString businessId);
    static QCoro::Task<remote::ApiResult<LeaveBalance>> update(QString id, LeaveBalance balance, QString businessId);
};
