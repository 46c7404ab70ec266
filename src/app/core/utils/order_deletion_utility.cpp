/*
 * Binds the shared deletion steps to orders: one description of the record kind is handed to each
 * of the three operations, which add only their own ids, password and progress callback.
 */
#include "app/core/utils/order_deletion_utility.h"

#include "data/remote/v1/deletions/order_deletion_api.h"

namespace order_deletion_utility_detail {

// The values are matched by position, so they must follow the member order of RecordKind; the
// three API functions in particular must stay in the order delete, restore, remove for good. The
// static object outlives the tasks that refer to it.
const deletion_steps::RecordKind& order()
{
    static const deletion_steps::RecordKind kind{
        QStringLiteral("Order"),
        &DeletionResult::orderId,
        {QStringLiteral("🟡 Step 2: Removing order from notifications..."), QStringLiteral("🟢 Step 3: Deleting order...")},
        &OrderDeletionApi::deleteWithBackup,
        &OrderDeletionApi::restore,
        &OrderDeletionApi::permanentlyDelete};
    return kind;
}

} // namespace order_deletion_utility_detail

// Not a coroutine itself: it moves its arguments into the shared steps and returns their task
// unchanged.
QCoro::Task<DeletionResult> OrderDeletionUtility::deleteOrderCompletely(QString orderId, QString businessId, QString password,
                                                                        Progress progress)
{
    return deletion_steps::deleteCompletely(order_deletion_utility_detail::order(), std::move(orderId), std::move(businessId),
                                            std::move(password), std::move(progress));
}

QCoro::Task<DeletionResult> OrderDeletionUtility::restoreOrderData(QString orderId, QString password, Progress progress)
{
    return deletion_steps::restore(order_deletion_utility_detail::order(), std::move(orderId), std::move(password), std::move(progress));
}

QCoro::Task<DeletionResult> OrderDeletionUtility::permanentlyDeleteOrder(QString orderId, QString password, Progress progress)
{
    return deletion_steps::permanentlyDelete(order_deletion_utility_detail::order(), std::move(orderId), std::move(password),
                                             std::move(progress));
}
