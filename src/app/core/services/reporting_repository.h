// The one road by which report screens fetch a report: it names the business the report is
// for, calls the back end's report area and hands back the report or why it could not, never
// an exception. The report is a shared, immutable object: a screen replaces it on the next load
// and may hand the same object to a worker without copying.
#pragma once

#include "app/models/date_range_filter.h"
#include "framework/cancel_token.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace boost::json {
class object;
}

enum class ReportKind { sales, orders, products, expenses, inventory, analytics, dashboard, comparative };

// The member of the back end's reply that holds the report ("SalesReport", "OrderReport", ...).
QString reportKey(ReportKind kind);

struct ReportResponse {
    // The report as sent (an empty object when the reply held none); null unless success.
    std::shared_ptr<const boost::json::object> report;
    bool success = false;
    QString message; // the user-facing text of a failure; empty for success and cancellation
    QString code;    // the error's code: "REQUEST_CANCELLED", "NETWORK_ERROR", ...

    bool cancelled() const { return code == QLatin1String("REQUEST_CANCELLED"); }
};

class ReportingRepository {
public:
    virtual ~ReportingRepository() = default;
    // `compare`: the period the comparative report sets beside `period`; the other kinds have none.
    virtual QCoro::Task<ReportResponse> report(ReportKind kind, DateRangeFilter period, fw::CancelToken cancel,
                                               std::optional<DateRangeFilter> compare = std::nullopt) = 0;
    // The stock report of one product, or of every product when `productId` is empty; its
    // reply holds it under "ProductInventoryReport".
    virtual QCoro::Task<ReportResponse> getProductInventoryReport(DateRangeFilter period, QString productId, QString productName,
                                                                  fw::CancelToken cancel) = 0;
};

// Over the back end's report area. The report is always asked for the default business: a
// profile without one fails with "BUSINESS_ID_REQUIRED" before anything is sent.
class RestReportingRepository final : public ReportingRepository {
public:
    QCoro::Task<ReportResponse> report(ReportKind kind, DateRangeFilter period, fw::CancelToken cancel,
                                       std::optional<DateRangeFilter> compare = std::nullopt) override;
    QCoro::Task<ReportResponse> getProductInventoryReport(DateRangeFilter period, QString productId, QString productName,
                                                          fw::CancelToken cancel) override;
};
