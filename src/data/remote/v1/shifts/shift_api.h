// The back end's "shifts" area: a business's named spans of working hours, page by page or all
// at once (the session cache's shift list), and their create and update.
#pragma once

#include "app/models/attendance.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <vector>

#include <qcoro/qcorotask.h>

struct ShiftPayload {
    // The record's map in the business scope, without "id" (update sends the same body).
    static boost::json::object forCreate(const Shift& shift, const QString& businessId);
    static boost::json::object forUpdate(const Shift& shift, const QString& businessId) { return forCreate(shift, businessId); }
};

class ShiftApi {
public:
    // The walk's fixed limits.
    static constexpr int kPageSize = 100;
    static constexpr int kMaxPages = 200;
    static constexpr int kMaxRecords = 20000;

    // GET "shifts" ("shifts.list"): "businessId", "page", "limit", "sortBy" "createdDate",
    // "sortDir" "desc"; no search, view or filters.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Shift>>> list(int limit, int page, QString businessId);
    static QCoro::Task<remote::ApiResult<std::vector<Shift>>> listAll(QString businessId);
    static QCoro::Task<remote::ApiResult<Shift>> create(Shift shift, QString businessId);
    static QCoro::Task<remote::ApiResult<Shift>> update(QString id, Shift shift, QString businessId);
};
