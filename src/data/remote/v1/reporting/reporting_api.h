// The back end's report endpoints. Every report is computed by the back end: the client posts
// the business, the period and its kind, and receives one object per report. All calls take a
// cancel token, as a report screen cancels its previous load when the period changes.
#pragma once

#include "app/models/date_range_filter.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct ReportingPayload {
    // "startDate", "endDate" (UTC), "businessId", "orderDataMode" "actual", "filterType",
    // "businessName" (the default business's name, "Business" when blank).
    static boost::json::object forDateRange(const QString& businessId, const DateRangeFilter& period);
    static boost::json::object rangeToJson(const DateRangeFilter& period);
    static boost::json::object forComparative(const QString& businessId, const DateRangeFilter& current,
                                              const DateRangeFilter& compared);
    // The report object under `key`; an empty object when the data holds no object there.
    static boost::json::object decodeKeyed(const boost::json::value& data, std::string_view key);
};

class ReportingApi {
public:
    using Report = QCoro::Task<remote::ApiResult<boost::json::object>>;

    static Report analyticsReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    static Report dashboardReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    static Report expenseReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    static Report inventoryReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    static Report orderReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    static Report productReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    static Report salesReport(QString businessId, remote::CancelToken cancel, DateRangeFilter period);
    // "productId" and "productName" follow the period, each only when not blank.
    static Report productInventoryReport(QString businessId, remote::CancelToken cancel, QString productId, QString productName,
                                         DateRangeFilter period);
    // The current period goes to "dateRange", the compared one to "compareDateRange".
    static Report comparativeReport(QString businessId, remote::CancelToken cancel, DateRangeFilter compared,
                                    DateRangeFilter current);
};
