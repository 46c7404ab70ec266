/*
 * Fetches the dashboard summary in one request and decodes it whole or not at all. fromData views
 * each section as an object, so a missing section reads like an empty one, and the first figure
 * that cannot be read ends the decoding with a failure. The helpers report through a bool and a
 * shared problem text, which fromData turns into the failed result. fetchSummary builds the
 * operation and gives it fromData as its decoder.
 */
#include "data/remote/v1/hr_dashboard/hr_dashboard_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace hr_dashboard_area {

// objectView returns a reference, so its fallback needs an object that outlives the call; a
// temporary would leave the reference dangling.
const boost::json::object& noObject()
{
    static const boost::json::object empty;
    return empty;
}

// The object view: an object as it is, anything else an empty object.
const boost::json::object& objectView(const boost::json::value* v)
{
    // The result may refer into the reply itself, so it must not be kept longer than the value v
    // points at.
    return v && v->is_object() ? v->get_object() : noObject();
}

// Every element of an array member through the object view (a non-object element reads as an
// empty object); a member that is not an array gives no elements.
template <typename T>
bool readAll(const boost::json::object& data, std::string_view key, QList<T>& out, QString& problem)
{
    const auto* list = data.if_contains(key);
    // True means that nothing went wrong, not that something was read: without a list, out stays
    // as it was.
    if (!list || !list->is_array())
        return true;
    for (const auto& item : list->get_array()) {
        jsonio::ReadStatus status;
        T record = T::fromMap(objectView(&item), status);
        // Records read before the bad one remain in out, so a caller that gets false must drop the
        // list, as fromData does with its whole payload.
        if (!status.ok()) {
            problem = status.message();
            return false;
        }
        out.append(std::move(record));
    }
    return true;
}

template <typename T>
bool readStats(const boost::json::object& data, std::string_view key, T& out, QString& problem)
{
    jsonio::ReadStatus status;
    // out is overwritten before the status is checked, so only the return value tells whether it
    // may be used.
    out = T::fromMap(objectView(data.if_contains(key)), status);
    if (!status.ok())
        problem = status.message();
    return status.ok();
}

} // namespace hr_dashboard_area

using namespace hr_dashboard_area;

std::optional<HrPayrollStats> HrPayrollStats::fromMap(const boost::json::object& map)
{
    // The count loses any fraction (3.9 becomes 3), while the amount stays a Decimal with its
    // decimals.
    const auto total = jsonio::readStrictNumberTruncated(jsonio::find(map, "totalThisMonth"));
    const auto amount = jsonio::readStrictNumber(jsonio::find(map, "totalAmountThisMonth"));
    if (!total || !amount)
        return std::nullopt;
    return HrPayrollStats{*total, *amount};
}

Decoded<HrDashboardSummaryPayload> HrDashboardSummaryPayload::fromData(const boost::json::value& value)
{
    using Result = Decoded<HrDashboardSummaryPayload>;
    const boost::json::object& data = objectView(&value);
    HrDashboardSummaryPayload out;
    QString problem;
    // The || stops at the first failure, so problem keeps the text of the section that failed
    // first and later sections are not read.
    if (!readStats(data, "attendanceStats", out.attendanceStats, problem)
        || !readStats(data, "leaveStats", out.leaveStats, problem))
        return Result::fail(problem);
    if (const auto* chart = data.if_contains("attendanceChartData"); chart && chart->is_array())
        for (const auto& item : chart->get_array()) {
            const boost::json::object& point = objectView(&item);
            const auto pointValue = jsonio::readStrictNumber(jsonio::find(point, "value"));
            // One unreadable value fails the whole reply; skipping the point would leave an
            // unnoticed gap in the chart. The title is read loosely and cannot fail here.
            if (!pointValue)
                return Result::fail(QStringLiteral("attendanceChartData: value is not a number"));
            out.attendanceChartData.append({jsonio::readAnyAsText(jsonio::find(point, "title")), *pointValue});
        }
    if (!readAll(data, "recentAttendance", out.recentAttendance, problem)
        || !readAll(data, "upcomingLeaves", out.upcomingLeaves, problem)
        || !readAll(data, "pendingLeaves", out.pendingLeaves, problem)
        || !readAll(data, "leaveBalances", out.leaveBalances, problem))
        return Result::fail(problem);
    const auto count = jsonio::readStrictNumberTruncated(jsonio::find(data, "employeeCount"));
    if (!count)
        return Result::fail(QStringLiteral("employeeCount is not a number"));
    out.employeeCount = *count;
    // Without a "payrollStats" object the read still runs, on an empty object, so only the figures
    // decide whether it fails.
    const auto payroll = HrPayrollStats::fromMap(objectView(data.if_contains("payrollStats")));
    if (!payroll)
        return Result::fail(QStringLiteral("payrollStats: a figure is not a number"));
    out.payrollStats = *payroll;
    return Result::ok(std::move(out));
}

QCoro::Task<ApiResult<HrDashboardSummaryPayload>> HrDashboardApi::fetchSummary(QString businessId, QString employeeId)
{
    const QString business = businessId.trimmed();
    const QString employee = employeeId.trimmed();
    auto op = area::businessOperation<HrDashboardSummaryPayload>(QStringLiteral("hrDashboard.summary"),
                                                                 QStringLiteral("hr/dashboard-summary"), business);
    // The check is on the trimmed id, so an id of spaces only also leaves the key out.
    if (!employee.isEmpty())
        addQueryItem(op.query, QStringLiteral("employeeId"), employee);
    // The decoder is handed the reply's data and a second value, which this summary ignores.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return HrDashboardSummaryPayload::fromData(data);
    };
    return V1ApiInvoker::run<HrDashboardSummaryPayload>(std::move(op));
}
