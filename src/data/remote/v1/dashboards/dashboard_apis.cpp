/*
 * Requests the dashboards' figures and turns the replies into payload structs. The business
 * owner's calls get their operation from adminOperation, which sets the common query and uses the
 * payload's own fromData as decoder; the administrator's calls fill theirs by hand and pass it
 * through platformWide. Both kinds leave through runDashboard. The decoders differ in strictness:
 * raw records of the wrong kind are skipped, while a summary figure or metrics member of the wrong
 * kind fails the whole read.
 */
#include "data/remote/v1/dashboards/dashboard_apis.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/dashboards/dashboard_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace dashboard_area {

// One shared empty object that lives as long as the program. It lets a const reference stand for a
// missing section, so missing and present sections are read by the same code.
const boost::json::object& noObject()
{
    static const boost::json::object empty;
    return empty;
}

// The object elements of an array member; anything else gives no elements.
QList<boost::json::object> objectList(const boost::json::object& data, std::string_view key)
{
    // Elements are copied in their order, so the result does not depend on the reply staying
    // alive.
    QList<boost::json::object> out;
    const auto* list = data.if_contains(key);
    if (!list || !list->is_array())
        return out;
    for (const auto& item : list->get_array())
        if (item.is_object())
            out.append(item.get_object());
    return out;
}

// A member that must be an object or absent (null counts as absent).
bool readObjectMember(const boost::json::object& data, std::string_view key, boost::json::object& out)
{
    // True means "acceptable", not "present": for an absent or null member `out` is left untouched
    // and keeps what the caller put there.
    const auto* v = data.if_contains(key);
    if (!jsonio::isSet(v))
        return true;
    if (!v->is_object())
        return false;
    out = v->get_object();
    return true;
}

// A number member as a decimal (absent or null: 0); another kind fails.
bool readAmount(const boost::json::object& section, std::string_view key, Decimal& out)
{
    // An absent key passes a null pointer on, which reads as 0. An empty optional therefore means
    // a value that cannot be used, and `out` is then left unchanged.
    const std::optional<Decimal> amount = jsonio::readStrictNumber(section.if_contains(key));
    if (!amount)
        return false;
    out = *amount;
    return true;
}

// Reads one section of the summary into its totals. A section that is missing or not an object is
// read as an empty one: both figures 0 and `known` true. With {"currentProfit": null,
// "percentageDifference": 5} the total is 0, `known` is false and the difference is 5.
bool readTotals(const boost::json::object& data, std::string_view section, std::string_view totalKey, DashboardSummaryTotals& out)
{
    const auto* member = data.if_contains(section);
    const boost::json::object& map = member && member->is_object() ? member->get_object() : noObject();
    const auto* total = map.if_contains(totalKey);
    // Null has to be noticed here, because readAmount turns both null and absent into 0. An absent
    // total still counts as known.
    out.known = !(total && total->is_null());
    return readAmount(map, totalKey, out.total) && readAmount(map, "percentageDifference", out.percentageDifference);
}

// T must have a static fromData that takes the data and returns Decoded<T>; the reply's meta is
// ignored. `end` comes before `mode` and `start`, as in the public methods. Both times are
// QDateTime, so the compiler does not notice when they are swapped.
template <typename T>
ApiOperation<T> adminOperation(const char* name, const char* path, const QString& businessId, const QDateTime& end,
                               const QString& mode, const QDateTime& start)
{
    const QString business = businessId.trimmed();
    auto op = area::businessOperation<T>(QString::fromLatin1(name), QString::fromLatin1(path), business);
    addQueryItem(op.query, QStringLiteral("startDate"), jsonio::toMapTimeStamp(start));
    addQueryItem(op.query, QStringLiteral("endDate"), jsonio::toMapTimeStamp(end));
    addQueryItem(op.query, QStringLiteral("orderDataMode"), AdminDashboardApi::orderDataMode(mode));
    op.decode = [](const boost::json::value& data, const boost::json::value&) { return T::fromData(data); };
    return op;
}

// Passes the operation to the invoker by move and returns its task; a caller must set everything,
// the cancel token included, before this call.
template <typename T>
QCoro::Task<ApiResult<T>> runDashboard(ApiOperation<T> op)
{
    return V1ApiInvoker::run<T>(std::move(op));
}

// Platform-wide requests go out without the business header.
template <typename T>
void platformWide(ApiOperation<T>& op, const QString& start, const QString& end)
{
    op.extra.businessIdNull = true;
    // The period arrives as text and is sent unchanged, whereas adminOperation formats QDateTime
    // values.
    addQueryItem(op.query, QStringLiteral("startDate"), start);
    addQueryItem(op.query, QStringLiteral("endDate"), end);
}

} // namespace dashboard_area

using namespace dashboard_area;

// ---- payloads -----------------------------------------------------------------------------------

Decoded<AdminDashboardRawPayload> AdminDashboardRawPayload::fromData(const boost::json::value& value)
{
    // Data that is not an object gives a successful, empty payload.
    AdminDashboardRawPayload out;
    const auto* data = value.if_object();
    if (!data)
        return Decoded<AdminDashboardRawPayload>::ok(out);
    out.customers = objectList(*data, "customers");
    out.expenses = objectList(*data, "expenses");
    out.wastes = objectList(*data, "wastes");
    // Orders sit one level deeper than the other lists, and keys are matched by case: {"orders":
    // {"Orders": [...]}}. An "orders" member that is itself an array gives no orders.
    if (const auto* orders = data->if_contains("orders"); orders && orders->is_object())
        out.orders = objectList(orders->get_object(), "Orders");
    return Decoded<AdminDashboardRawPayload>::ok(std::move(out));
}

// Returns by value, so the result stays usable after the payload is gone.
boost::json::object AdminDashboardSummaryPayload::graph(std::string_view name) const
{
    const auto* g = graphs.if_contains(name);
    return g && g->is_object() ? g->get_object() : boost::json::object();
}

Decoded<AdminDashboardSummaryPayload> AdminDashboardSummaryPayload::fromData(const boost::json::value& value)
{
    // Both branches are const references, so nothing is copied here. Data that is not an object
    // reads as five empty sections: totals of 0, no failure.
    const boost::json::object& data = value.is_object() ? value.get_object() : noObject();
    AdminDashboardSummaryPayload out;
    // Reading stops at the first section that fails. The sections after it keep their defaults,
    // which does no harm because `out` is dropped on failure.
    const bool ok = readTotals(data, "Revenue", "totalRevenue", out.revenue)
        && readTotals(data, "Expense", "totalExpense", out.expense) && readTotals(data, "Profit", "currentProfit", out.profit)
        && readTotals(data, "NewUsers", "totalNewUsers", out.newUsers) && readTotals(data, "Waste", "totalWaste", out.waste);
    if (!ok)
        return Decoded<AdminDashboardSummaryPayload>::fail(QStringLiteral("a summary figure is not a number"));
    // Graphs are optional in the summary: a member of another kind is ignored, where the metrics
    // payload fails on it.
    if (const auto* graphs = data.if_contains("graphs"); graphs && graphs->is_object())
        out.graphs = graphs->get_object();
    return Decoded<AdminDashboardSummaryPayload>::ok(std::move(out));
}

Decoded<AdminDashboardMetricsPayload> AdminDashboardMetricsPayload::fromData(const boost::json::value& value)
{
    AdminDashboardMetricsPayload out;
    const auto* data = value.if_object();
    if (!data)
        return Decoded<AdminDashboardMetricsPayload>::ok(out);
    // An absent or null member leaves its object empty, but "graphs": [] fails the read. No data
    // object at all is still a success, returned above.
    if (!readObjectMember(*data, "topCards", out.topCards) || !readObjectMember(*data, "graphs", out.graphs))
        return Decoded<AdminDashboardMetricsPayload>::fail(QStringLiteral("topCards or graphs is not an object"));
    return Decoded<AdminDashboardMetricsPayload>::ok(std::move(out));
}

Decoded<SystemAdminDashboardMetricsPayload> SystemAdminDashboardMetricsPayload::fromData(const boost::json::value& value)
{
    SystemAdminDashboardMetricsPayload out;
    const auto* data = value.if_object();
    if (!data)
        return Decoded<SystemAdminDashboardMetricsPayload>::ok(out);
    // Same rule as for the owner's metrics, with "totals" in place of "topCards".
    if (!readObjectMember(*data, "graphs", out.graphs) || !readObjectMember(*data, "totals", out.totals))
        return Decoded<SystemAdminDashboardMetricsPayload>::fail(QStringLiteral("graphs or totals is not an object"));
    return Decoded<SystemAdminDashboardMetricsPayload>::ok(std::move(out));
}

// ---- the business owner's dashboard ------------------------------------------------------------

QString AdminDashboardApi::orderDataMode(const QString& mode)
{
    // Other text never reaches the server as a mode: " Copy " gives "copy", while "copies" and an
    // empty string give "actual".
    return mode.trimmed().toLower() == QLatin1String("copy") ? QStringLiteral("copy") : QStringLiteral("actual");
}

QCoro::Task<ApiResult<AdminDashboardRawPayload>> AdminDashboardApi::fetchSnapshot(QString businessId, QDateTime end, QString mode,
                                                                                  QDateTime start, CancelToken cancel)
{
    auto op = adminOperation<AdminDashboardRawPayload>("adminDashboard.snapshot", "admin-dashboard/snapshot", businessId, end,
                                                       mode, start);
    // Only the snapshot carries this item; summary and metrics go out with the common query alone.
    addQueryItem(op.query, QStringLiteral("slim"), QStringLiteral("1"));
    op.cancel = cancel;
    return runDashboard(std::move(op));
}

QCoro::Task<ApiResult<AdminDashboardSummaryPayload>>
AdminDashboardApi::fetchSummary(QString businessId, QDateTime end, QString mode, QDateTime start, CancelToken cancel)
{
    auto op = adminOperation<AdminDashboardSummaryPayload>("adminDashboard.summary", "admin-dashboard/summary", businessId, end,
                                                           mode, start);
    op.cancel = cancel;
    return runDashboard(std::move(op));
}

QCoro::Task<ApiResult<AdminDashboardMetricsPayload>>
AdminDashboardApi::fetchMetrics(QString businessId, QDateTime end, QString mode, QDateTime start, CancelToken cancel)
{
    auto op = adminOperation<AdminDashboardMetricsPayload>("adminDashboard.metrics", "admin-dashboard/metrics", businessId, end,
                                                           mode, start);
    op.cancel = cancel;
    return runDashboard(std::move(op));
}

// ---- the system administrator's dashboard -------------------------------------------------------

QCoro::Task<ApiResult<SystemAdminDashboardMetricsPayload>> SystemAdminDashboardApi::fetchMetrics(CancelToken cancel, QString end,
                                                                                                 QString start)
{
    ApiOperation<SystemAdminDashboardMetricsPayload> op;
    op.name = QStringLiteral("systemAdminDashboard.metrics");
    op.path = QStringLiteral("system-admin-dashboard/metrics");
    op.cancel = cancel;
    // platformWide takes the start first, while this method receives the end first. Both are
    // QString, so a swap would compile without notice.
    platformWide(op, start, end);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return SystemAdminDashboardMetricsPayload::fromData(data);
    };
    return runDashboard(std::move(op));
}

QCoro::Task<ApiResult<boost::json::object>> SystemAdminDashboardApi::fetchBusinessStatistics(QString businessId, QString end,
                                                                                             QString start)
{
    const QString business = businessId.trimmed();
    ApiOperation<boost::json::object> op;
    op.name = QStringLiteral("systemAdminDashboard.businessStatistics");
    // There is no area::require in this method, so the refusal of a blank id rests on the path
    // built from the trimmed id.
    op.path = dashboard_paths::systemAdminBusinessStatistics(business);
    platformWide(op, start, end);
    // Stricter than the metrics decoder: data that is not an object fails here instead of giving
    // an empty result.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        if (!data.is_object())
            return Decoded<boost::json::object>::fail(QStringLiteral("statistics reply is not an object"));
        return Decoded<boost::json::object>::ok(data.get_object());
    };
    return runDashboard(std::move(op));
}
