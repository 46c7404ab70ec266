#include "app/modules/sales_history/shared/workload_report_source.h"

#include "app/core/session/business_context.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"

QCoro::Task<WorkloadReportSource::Load> RestWorkloadReportSource::assigned(QString businessId, QDate from, QDate to,
                                                                           AssignedAs role, QString personId)
{
    const QString mode =
        BusinessContext::getDefaultBusiness().useCopiedOrdersMode ? QStringLiteral("copy") : QStringLiteral("actual");
    auto fetching = RoleScopedOrderListFetch::fetchSummaryOrders(
        businessId, from, to, mode, role == AssignedAs::preparing ? personId : QString(),
        role == AssignedAs::packaging ? personId : QString(), role == AssignedAs::delivery ? personId : QString());
    RoleScopedOrderListFetch::Fetched fetched = co_await std::move(fetching);
    Load load;
    load.orders = std::move(fetched.orders);
    load.truncated = fetched.truncated;
    if (fetched.failure)
        load.error = fetched.failure->isEmpty() ? QStringLiteral("Could not load the orders.") : *fetched.failure;
    co_return load;
}
