/*
 * Turns a report request into a ReportingApi call and flattens its result into a ReportResponse.
 * Both public methods take the same path: tenantScopeId picks the id, the matching API call is
 * made, and responseOf awaits it and sorts success from failure.
 */
#include "app/core/services/reporting_repository.h"

#include "app/core/session/session_view.h"
#include "app/models/user.h"
#include "data/remote/v1/reporting/reporting_api.h"

#include <boost/json.hpp>

// The dashboard kind leaves the switch and shares the final return with any value outside the
// enumeration. Having no default label lets a compiler warn when a new kind is not handled here;
// callFor is built the same way.
QString reportKey(ReportKind kind)
{
    switch (kind) {
    case ReportKind::sales: return QStringLiteral("SalesReport");
    case ReportKind::orders: return QStringLiteral("OrderReport");
    case ReportKind::products: return QStringLiteral("ProductReport");
    case ReportKind::expenses: return QStringLiteral("ExpenseReport");
    case ReportKind::inventory: return QStringLiteral("InventoryReport");
    case ReportKind::analytics: return QStringLiteral("AnalyticsReport");
    case ReportKind::comparative: return QStringLiteral("ComparativeReport");
    case ReportKind::dashboard: break;
    }
    return QStringLiteral("DashboardReport");
}

namespace {

// `compare` matters only to the comparative report, where it is passed ahead of `period`. Both
// have the same type, so swapping them would still compile.
ReportingApi::Report callFor(ReportKind kind, const QString& businessId, fw::CancelToken cancel, const DateRangeFilter& period,
                             const std::optional<DateRangeFilter>& compare)
{
    switch (kind) {
    case ReportKind::sales: return ReportingApi::salesReport(businessId, cancel, period);
    case ReportKind::orders: return ReportingApi::orderReport(businessId, cancel, period);
    case ReportKind::products: return ReportingApi::productReport(businessId, cancel, period);
    case ReportKind::expenses: return ReportingApi::expenseReport(businessId, cancel, period);
    case ReportKind::inventory: return ReportingApi::inventoryReport(businessId, cancel, period);
    case ReportKind::analytics: return ReportingApi::analyticsReport(businessId, cancel, period);
    case ReportKind::comparative:
        // Without a compare period of its own the report is set beside the period itself.
        return ReportingApi::comparativeReport(businessId, cancel, compare.value_or(period), period);
    case ReportKind::dashboard: break;
    }
    return ReportingApi::dashboardReport(businessId, cancel, period);
}

} // namespace

namespace {

// Takes the pending call by value, so the coroutine frame owns it while it is suspended.
QCoro::Task<ReportResponse> responseOf(ReportingApi::Report call)
{
    auto result = co_await std::move(call);
    ReportResponse out;
    if (result.isSuccess()) {
        out.success = true;
        auto& data = result.data();
        // A success without data still gets an empty object, so `report` is non-null whenever
        // `success` is true. The payload is moved, which spares a copy of the whole JSON tree.
        out.report = std::make_shared<const boost::json::object>(data ? std::move(*data) : boost::json::object());
        co_return out;
    }
    // The error is dereferenced only on this path, after isSuccess() has returned false.
    const remote::ApiError& error = *result.error();
    // The code must be set before cancelled() is asked, because that compares this very field.
    // "NETWORK_ERROR" therefore gets a message, while "REQUEST_CANCELLED" leaves it empty.
    out.code = error.code();
    if (!out.cancelled())
        out.message = error.userMessage();
    co_return out;
}

// The id every report is asked under: the signed-in user's on a personal profile, else the
// default business's. An empty one is passed on; the reporting area refuses it unsent.
QString tenantScopeId()
{
    if (session_view::defaultProfileState() == QLatin1String("user")) {
        const User* user = session_view::signedInUser();
        return user ? user->id : QString();
    }
    return session_view::defaultBusinessId();
}

} // namespace

// The scope id is read anew for each request, so a profile change takes effect with the next
// report.
QCoro::Task<ReportResponse> RestReportingRepository::report(ReportKind kind, DateRangeFilter period, fw::CancelToken cancel,
                                                            std::optional<DateRangeFilter> compare)
{
    co_return co_await responseOf(callFor(kind, tenantScopeId(), cancel, period, compare));
}

// Bypasses callFor, since this report has no ReportKind and also needs the product's id and name;
// the reply is still converted by responseOf.
QCoro::Task<ReportResponse> RestReportingRepository::getProductInventoryReport(DateRangeFilter period, QString productId,
                                                                               QString productName, fw::CancelToken cancel)
{
    co_return co_await responseOf(ReportingApi::productInventoryReport(tenantScopeId(), cancel,
                                                                       std::move(productId), std::move(productName), period));
}
