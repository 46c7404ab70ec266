/*
 * Posts a JSON body to one of nine report endpoints and hands back the report object found in the
 * reply. A constant row describes each endpoint, and all calls end in runReport, which adds the
 * decoder, the cancel token and the business guard. Seven reports differ only in their row and go
 * through periodReport; the product inventory and comparative reports build their own bodies
 * first. Nothing is kept between calls, though each body also carries the current default
 * business's name.
 */
#include "data/remote/v1/reporting/reporting_api.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace reporting_area {

// One report endpoint: its path, operation name and the reply member that holds the report.
struct ReportRow {
    const char* path;
    const char* name;
    // Has to match the reply member letter for letter: a key that is not found yields an empty
    // report, not an error.
    const char* key;
};

constexpr ReportRow kAnalytics{"reports/analytics", "reports.analytics", "AnalyticsReport"};
constexpr ReportRow kDashboard{"reports/dashboard", "reports.dashboard", "DashboardReport"};
constexpr ReportRow kExpenses{"reports/expenses", "reports.expenses", "ExpenseReport"};
constexpr ReportRow kInventory{"reports/inventory", "reports.inventory", "InventoryReport"};
constexpr ReportRow kOrders{"reports/orders", "reports.orders", "OrderReport"};
constexpr ReportRow kProducts{"reports/products", "reports.products", "ProductReport"};
constexpr ReportRow kSales{"reports/sales", "reports.sales", "SalesReport"};
constexpr ReportRow kProductInventory{"reports/inventory-product", "reports.inventoryProduct", "ProductInventoryReport"};
constexpr ReportRow kComparative{"reports/comparative", "reports.comparative", "ComparativeReport"};

// The name is read anew on each call, so a changed default business shows in the next report
// request.
QString displayBusinessName()
{
    const QString name = currentDefaultBusinessName();
    return name.isEmpty() ? QStringLiteral("Business") : name;
}

// Takes a finished body and wraps it in a POST operation. The token and the guard have to be set
// before run, which takes the operation over by move.
ReportingApi::Report runReport(ReportRow row, QString businessId, CancelToken cancel, boost::json::object body)
{
    // The decoder may run after this function has returned, so it captures its own copy of the key
    // and refers to nothing on this stack frame.
    const std::string key = row.key;
    auto decode = [key](const boost::json::value& data, const boost::json::value&) {
        // Decoding always reports ok. A reply without the expected member therefore reaches the
        // caller as a success holding an empty object, and a screen has to cope with absent
        // figures.
        return Decoded<boost::json::object>::ok(ReportingPayload::decodeKeyed(data, key));
    };
    auto op = area::bodyOperation<boost::json::object>(QString::fromLatin1(row.name), "POST", QString::fromLatin1(row.path), body,
                                                       decode);
    op.cancel = cancel;
    area::require(op, businessId, area::Guards::businessIdRequired());
    return V1ApiInvoker::run<boost::json::object>(std::move(op));
}

// The shared route of the reports that need only a business and a period. The callers pass an id
// already trimmed, so the guard and the body see the same text.
ReportingApi::Report periodReport(ReportRow row, QString businessId, CancelToken cancel, const DateRangeFilter& period)
{
    return runReport(row, businessId, cancel, ReportingPayload::forDateRange(businessId, period));
}

} // namespace reporting_area

using namespace reporting_area;

// The nested form of a period, used twice by forComparative. It holds only the dates and the kind;
// business, data mode and name stay at the top level of that body.
boost::json::object ReportingPayload::rangeToJson(const DateRangeFilter& period)
{
    boost::json::object o;
    o["startDate"] = jsonio::timestampValue(period.start);
    o["endDate"] = jsonio::timestampValue(period.end);
    area::putTrimmedIfSet(o, "filterType", period.kindName());
    return o;
}

// The flat form: dates and kind sit beside the business members. productInventoryReport adds its
// product members to this same object.
boost::json::object ReportingPayload::forDateRange(const QString& businessId, const DateRangeFilter& period)
{
    boost::json::object o;
    o["startDate"] = jsonio::timestampValue(period.start);
    o["endDate"] = jsonio::timestampValue(period.end);
    o["businessId"] = jsonio::toJsonString(businessId.trimmed());
    o["orderDataMode"] = "actual";
    area::putTrimmedIfSet(o, "filterType", period.kindName());
    // Taken from the default business, not looked up by businessId, so the two members come from
    // separate sources.
    o["businessName"] = jsonio::toJsonString(displayBusinessName());
    return o;
}

boost::json::object ReportingPayload::forComparative(const QString& businessId, const DateRangeFilter& current,
                                                     const DateRangeFilter& compared)
{
    boost::json::object o;
    o["businessId"] = jsonio::toJsonString(businessId.trimmed());
    o["orderDataMode"] = "actual";
    o["dateRange"] = rangeToJson(current);
    o["compareDateRange"] = rangeToJson(compared);
    o["businessName"] = jsonio::toJsonString(displayBusinessName());
    return o;
}

boost::json::object ReportingPayload::decodeKeyed(const boost::json::value& data, std::string_view key)
{
    // Each step tolerates a miss: for the key "SalesReport", {"SalesReport": {"total": 5}} gives
    // {"total": 5}, while {"SalesReport": null}, {} and a bare array all give an empty object.
    const auto* map = data.if_object();
    const auto* report = map ? map->if_contains(key) : nullptr;
    return report && report->is_object() ? report->get_object() : boost::json::object();
}

ReportingApi::Report ReportingApi::analyticsReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kAnalytics, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::dashboardReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kDashboard, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::expenseReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kExpenses, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::inventoryReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kInventory, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::orderReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kOrders, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::productReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kProducts, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::salesReport(QString businessId, CancelToken cancel, DateRangeFilter period)
{
    return periodReport(kSales, businessId.trimmed(), cancel, period);
}

ReportingApi::Report ReportingApi::productInventoryReport(QString businessId, CancelToken cancel, QString productId,
                                                          QString productName, DateRangeFilter period)
{
    // Trimmed once and used for both the body and the guard in runReport.
    const QString business = businessId.trimmed();
    boost::json::object body = ReportingPayload::forDateRange(business, period);
    area::putTrimmedIfSet(body, "productId", productId);
    area::putTrimmedIfSet(body, "productName", productName);
    return runReport(kProductInventory, business, cancel, std::move(body));
}

// Here the compared period comes before the current one, while forComparative takes the current
// one first. Both have the same type, so the compiler does not notice a swap; check the order at
// each call.
ReportingApi::Report ReportingApi::comparativeReport(QString businessId, CancelToken cancel, DateRangeFilter compared,
                                                     DateRangeFilter current)
{
    const QString business = businessId.trimmed();
    return runReport(kComparative, business, cancel, ReportingPayload::forComparative(business, current, compared));
}
