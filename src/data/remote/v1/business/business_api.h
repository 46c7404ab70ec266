// The back end's "businesses" area, as far as the session and the dashboard landing use it: a
// business read by id. The rest of the area joins this class when its screens are built.
#pragma once

#include "app/models/business.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <qcoro/qcorotask.h>

class BusinessApi {
public:
    // GET "businesses/<id>" ("businesses.getById"). A blank id fails at once with "BAD_REQUEST"
    // ("Business id is required."); the reply's "business" member is read when the data wraps it.
    static QCoro::Task<remote::ApiResult<Business>> getById(QString businessId, bool showLoading);
    // PATCH "businesses/<id>" with the fields unchanged ("businesses.patch"). A blank id fails with
    // "BAD_REQUEST", an empty map with "VALIDATION_ERROR" ("No business fields to update.").
    static QCoro::Task<remote::ApiResult<Business>> patch(QString businessId, boost::json::object fields,
                                                          bool showLoading = true);
};
