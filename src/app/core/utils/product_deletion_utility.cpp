/*
 * Binds the shared deletion steps to products. A single record kind names the result field, the
 * progress text and the three API calls, and each entry point passes it on together with the
 * caller's id, password and progress callback. The sequence of steps and the handling of failures
 * come from deletion_steps.
 */
#include "app/core/utils/product_deletion_utility.h"

#include "data/remote/v1/deletions/product_deletion_api.h"

namespace product_deletion_utility_detail {

// The record is built on the first call and lives until the program ends, so the returned
// reference stays valid while a deletion task is suspended. Its initialisers are positional:
// backup delete, restore and permanent delete must keep this order.
const deletion_steps::RecordKind& product()
{
    static const deletion_steps::RecordKind kind{QStringLiteral("Product"),
                                                 &DeletionResult::productId,
                                                 {QStringLiteral("🟢 Step 2: Deleting product...")},
                                                 &ProductDeletionApi::deleteWithBackup,
                                                 &ProductDeletionApi::restore,
                                                 &ProductDeletionApi::permanentlyDelete};
    return kind;
}

} // namespace product_deletion_utility_detail

QCoro::Task<DeletionResult> ProductDeletionUtility::deleteProductCompletely(QString businessId, QString productId, QString password,
                                                                            Progress progress)
{
    // A business id of spaces names no business: it is refused, and a real one goes out trimmed.
    return deletion_steps::deleteCompletely(product_deletion_utility_detail::product(), std::move(productId), businessId.trimmed(),
                                            std::move(password), std::move(progress));
}

// Not a coroutine itself: it returns the task deletion_steps creates, so the arguments are moved
// straight into that call.
QCoro::Task<DeletionResult> ProductDeletionUtility::restoreProductData(QString productId, QString password, Progress progress)
{
    return deletion_steps::restore(product_deletion_utility_detail::product(), std::move(productId), std::move(password),
                                   std::move(progress));
}

QCoro::Task<DeletionResult> ProductDeletionUtility::permanentlyDeleteProduct(QString productId, QString password, Progress progress)
{
    return deletion_steps::permanentlyDelete(product_deletion_utility_detail::product(), std::move(productId), std::move(password),
                                             std::move(progress));
}
