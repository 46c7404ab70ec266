// The dashboards' figures, computed by the back end: the business owner's dashboard of one
// business over a period (summary, metrics or the raw records of the period), and the system
// administrator's platform-wide dashboard and one business's statistics.
#pragma once

#include "app/base/decimal.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct AdminDashboardRawPayload {
    QList<boost::json::object> customers;
    QList<boost::json::object> expenses;
    QList<boost::json::object> wastes;
    QList<boost::json::object> orders; // the data's "orders" object, member "Orders"

    // Never fails: what is not a list of objects reads as an empty list.
    static remote::Decoded<AdminDashboardRawPayload> fromData(const boost::json::value& data);
};

// Amounts and their change in percent, exact to four decimals (never binary floating point).
struct DashboardSummaryTotals {
    Decimal total;
    Decimal percentageDifference;
    // False when the back end sent the total as null: it could not be worked out (a profit
    // with products of no known cost), which is not the same as 0.
    bool known = true;
};

struct AdminDashboardSummaryPayload {
    DashboardSummaryTotals revenue;
    DashboardSummaryTotals expense;
    DashboardSummaryTotals profit;
    DashboardSummaryTotals newUsers;
    DashboardSummaryTotals waste;
    boost::json::object graphs;

    // A copy of the named graph when it is an object, else an empty object.
    boost::json::object graph(std::string_view name) const;
    // A total or difference that is not a number (or null), or lies beyond the decimal range,
    // fails the read.
    static remote::Decoded<AdminDashboardSummaryPayload> fromData(const boost::json::value& data);
};

struct AdminDashboardMetricsPayload {
    boost::json::object topCards;
    boost::json::object graphs;
    // A member that is neither an object nor absent (or null) fails the read.
    static remote::Decoded<AdminDashboardMetricsPayload> fromData(const boost::json::value& data);
};

struct SystemAdminDashboardMetricsPayload {
    boost::json::object graphs;
    boost::json::object totals;
    static remote::Decoded<SystemAdminDashboardMetricsPayload> fromData(const boost::json::value& data);
};

class AdminDashboardApi {
public:
    // "copy" when the mode, trimmed and in lower case, is "copy"; "actual" otherwise.
    static QString orderDataMode(const QString& mode);

    // `cancel` stops the request (it then ends with "REQUEST_CANCELLED").
    static QCoro::Task<remote::ApiResult<AdminDashboardRawPayload>>
    fetchSnapshot(QString businessId, QDateTime end, QString orderDataMode, QDateTime start, remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<AdminDashboardSummaryPayload>>
    fetchSummary(QString businessId, QDateTime end, QString orderDataMode, QDateTime start, remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<AdminDashboardMetricsPayload>>
    fetchMetrics(QString businessId, QDateTime end, QString orderDataMode, QDateTime start, remote::CancelToken cancel = {});
};

// Platform-wide: these calls never carry the business header.
class SystemAdminDashboardApi {
public:
    static QCoro::Task<remote::ApiResult<SystemAdminDashboardMetricsPayload>> fetchMetrics(remote::CancelToken cancel,
                                                                                           QString end, QString start);
    // A blank business id is refused before sending; data that is not an object cannot be read.
    static QCoro::Task<remote::ApiResult<boost::json::object>> fetchBusinessStatistics(QString businessId, QString end,
                                                                                       QString start);
};
