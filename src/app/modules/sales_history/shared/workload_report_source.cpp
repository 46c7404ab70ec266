#include "app/modules/sales_history/shared/workload_report_source.h"

#include "app/core/session/business_context.h"
#include "app/core/utils/business_date_time.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

#include <exception>

namespace {

// A failed read that carries no words of its own is said in the general words for a failure, so
// it never reads as a period without orders.
QString failureText(const QString& own)
{
    return own.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : own;
}

// A rider's report is the delivery listing of one rider: one request for the period, and the
// report covers the orders its reply holds.
QCoro::Task<WorkloadReportSource::Load> riderDeliveries(QString businessId, QDate from, QDate to, QString riderId)
{
    jsonio::Object params;
    params["senderId"] = jsonio::str(businessId);
    params["deliveryPersonId"] = jsonio::str(riderId);
    params["view"] = jsonio::str(QStringLiteral("summary"));
    for (const auto& [key, value] : BusinessDateTime::startEndRangeApiParams(from, to))
        params[key.toStdString()] = jsonio::str(value);
    auto request = OrderWorkflowOrdersApi::legacyGetOrdersByDeliveryPerson(jsonio::JsonMap(std::move(params)));
    const LegacyOrdersResponse reply = co_await std::move(request);
    WorkloadReportSource::Load load;
    if (!reply.success) {
        load.error = failureText(reply.message);
        co_return load;
    }
    try {
        load.orders = RoleScopedOrderListFetch::parseOrdersPayload(reply.data);
    } catch (const std::exception& error) {
        load.error = QString::fromUtf8(error.what());
    }
    co_return load;
}

} // namespace

QCoro::Task<WorkloadReportSource::Load> RestWorkloadReportSource::assigned(QString businessId, QDate from, QDate to,
                                                                           AssignedAs role, QString personId)
{
    if (role == AssignedAs::delivery) {
        auto loading = riderDeliveries(std::move(businessId), from, to, std::move(personId));
        co_return co_await std::move(loading);
    }
    const QString mode =
        BusinessContext::getDefaultBusiness().useCopiedOrdersMode ? QStringLiteral("copy") : QStringLiteral("actual");
    auto fetching = RoleScopedOrderListFetch::fetchSummaryOrders(
        businessId, from, to, mode, role == AssignedAs::preparing ? personId : QString(),
        role == AssignedAs::packaging ? personId : QString(), QString());
    RoleScopedOrderListFetch::Fetched fetched = co_await std::move(fetching);
    Load load;
    load.orders = std::move(fetched.orders);
    load.truncated = fetched.truncated;
    if (fetched.failure)
        load.error = failureText(*fetched.failure);
    co_return load;
}
