#include "app/core/utils/order_deletion_utility.h"

#include "data/remote/v1/deletions/deletion_requests.h"
#include "data/remote/v1/deletions/order_deletion_api.h"

using remote::ApiResult;

namespace order_deletion_utility_detail {

void tell(const OrderDeletionUtility::Progress& progress, const QString& line)
{
    if (progress)
        progress(line);
}

// The server's answer as the result map, naming the order also when the request failed.
DeletionResult resultOf(const ApiResult<DeletionResult>& reply, const QString& orderId, const QString& failedPrefix)
{
    DeletionResult result = deletion_requests::resultOf(reply, failedPrefix);
    if (reply.isFailure())
        result.orderId = orderId;
    return result;
}

} // namespace order_deletion_utility_detail

QCoro::Task<DeletionResult> OrderDeletionUtility::deleteOrderCompletely(QString orderId, QString businessId, QString password,
                                                                        Progress progress)
{
    if (orderId.isEmpty())
        co_return DeletionResult::refusal(QStringLiteral("Order ID cannot be empty"), QStringLiteral("INVALID_ORDER_ID"));
    if (businessId.isEmpty())
        co_return DeletionResult::refusal(QStringLiteral("Business ID is required"), QStringLiteral("INVALID_BUSINESS_ID"));
    order_deletion_utility_detail::tell(progress, QStringLiteral("🔵 Step 1: Creating backup..."));
    order_deletion_utility_detail::tell(progress, QStringLiteral("📦 Backing up order..."));
    auto request = OrderDeletionApi::deleteWithBackup(orderId, businessId, password);
    const ApiResult<DeletionResult> reply = co_await std::move(request);
    DeletionResult result = order_deletion_utility_detail::resultOf(reply, orderId, QStringLiteral("Error during deletion: "));
    if (result.success)
        order_deletion_utility_detail::tell(progress, QStringLiteral("✅ Order deleted successfully"));
    co_return result;
}

QCoro::Task<DeletionResult> OrderDeletionUtility::restoreOrderData(QString orderId, QString password, Progress progress)
{
    if (orderId.isEmpty())
        co_return DeletionResult::refusal(QStringLiteral("Order ID cannot be empty"), QStringLiteral("INVALID_ORDER_ID"));
    order_deletion_utility_detail::tell(progress, QStringLiteral("🔍 Checking for backup data..."));
    order_deletion_utility_detail::tell(progress, QStringLiteral("🔄 Restoring order data..."));
    auto request = OrderDeletionApi::restore(orderId, password);
    const ApiResult<DeletionResult> reply = co_await std::move(request);
    co_return order_deletion_utility_detail::resultOf(reply, orderId, QStringLiteral("Error during restoration: "));
}

QCoro::Task<DeletionResult> OrderDeletionUtility::permanentlyDeleteOrder(QString orderId, QString password, Progress progress)
{
    if (orderId.isEmpty())
        co_return DeletionResult::refusal(QStringLiteral("Order ID cannot be empty"), QStringLiteral("INVALID_ORDER_ID"));
    order_deletion_utility_detail::tell(progress, QStringLiteral("🗑️ Deleting backup entries..."));
    auto request = OrderDeletionApi::permanentlyDelete(orderId, password);
    const ApiResult<DeletionResult> reply = co_await std::move(request);
    co_return order_deletion_utility_detail::resultOf(reply, orderId, QStringLiteral("Error during permanent deletion: "));
}
