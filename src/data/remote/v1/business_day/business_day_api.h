// The back end's "business-days" area: opening and closing a business day, the active day and
// its lighter status, the latest days and one day.
#pragma once

#include "app/base/decimal.h"
#include "app/models/business_day.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct BusinessDayPayload {
    // A copy of the screen's body with "openingBalance", when it is a number, rounded to two
    // decimals (halves away from zero); every other member unchanged.
    static boost::json::object forOpen(const boost::json::object& body);
    // The same for "actualClosingBalance".
    static boost::json::object forClose(const boost::json::object& body);
    // A day object or its "businessDay" member; other data gives the empty day.
    static std::optional<BusinessDay> decode(const boost::json::value& data, QString* problem = nullptr);
};

class BusinessDayApi {
public:
    static QCoro::Task<remote::ApiResult<BusinessDay>> openDay(boost::json::object body);
    static QCoro::Task<remote::ApiResult<BusinessDay>> closeDay(QString dayId, boost::json::object body);
    // No data or an empty object: the empty day (no day is open).
    static QCoro::Task<remote::ApiResult<BusinessDay>> getActive(QString businessId, bool showLoading = false);
    // No data or an empty object: the business's closed status.
    static QCoro::Task<remote::ApiResult<BusinessDayStatusSnapshot>> getActiveStatus(QString businessId, bool showLoading);
    // The ten newest days.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<BusinessDay>>> list(QString businessId);
    static QCoro::Task<remote::ApiResult<BusinessDay>> getById(QString dayId);
};
