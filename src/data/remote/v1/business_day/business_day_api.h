// The back end's "business-days" area: opening and closing a business day, the active day and
// its lighter status, the latest days, one day, and the orders a close of the day would leave
// open.
#pragma once

#include "app/base/decimal.h"
#include "app/models/business_day.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// An order of the day not yet handed over nor cancelled, from any channel: the till
// ("till"), the storefront ("storefront") or a table's link ("table").
struct OpenDayOrder {
    QString id;
    int64_t orderNo = 0;
    QString channel;
    QString status; // "pending" (not taken on yet) or "in_progress"
    QString state;  // the board's state, as the back end names it
    QString customerName;
    Decimal total;
    Decimal collected;

    static std::optional<OpenDayOrder> fromMap(const boost::json::object& map, QString* problem = nullptr);
};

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
    // The orders of the day still open, as the back end counts them for the close.
    static QCoro::Task<remote::ApiResult<std::vector<OpenDayOrder>>> openOrders(QString dayId);
};
