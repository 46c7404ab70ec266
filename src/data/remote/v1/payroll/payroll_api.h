// The back end's "payrolls" area: whole payroll records of a business's employees, carried to
// and from the back end (the screens compute the figures).
#pragma once

#include "app/models/payroll.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct PayrollPayload {
    // The record's map in the business scope, without "id" (update sends the same body).
    static boost::json::object forCreate(const Payroll& payroll, const QString& businessId);
    static boost::json::object forUpdate(const Payroll& payroll, const QString& businessId)
    {
        return forCreate(payroll, businessId);
    }
};

class PayrollApi {
public:
    static constexpr int kWalkPageSize = 100;
    static constexpr int kWalkMaxPages = 200;
    static constexpr int kWalkMaxRecords = 20000;

    // Always with "view" "summary".
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Payroll>>> list(boost::json::object filters, int limit, int page,
                                                                               QString businessId);
    static QCoro::Task<remote::ApiResult<QList<Payroll>>> listAll(QString businessId, boost::json::object extraFilters = {});
    static QCoro::Task<remote::ApiResult<Payroll>> getById(QString id, bool showLoading);
    static QCoro::Task<remote::ApiResult<Payroll>> create(Payroll payroll, QString businessId);
    static QCoro::Task<remote::ApiResult<Payroll>> update(QString id, Payroll payroll, QString businessId,
                                                          bool showLoading = true);
};
