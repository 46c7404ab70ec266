/*
 * Passes the product ids and the activate flag to the shared approval builder, adding the name,
 * path, id key and refusal text.
 */
#include "data/remote/v1/products/product_approval_api.h"

#include "data/remote/v1/core/approval_request.h"

using namespace remote;

QCoro::Task<ApiResult<bool>> ProductApprovalApi::approveProducts(QStringList productIds, bool activate)
{
    return V1ApiInvoker::run(remote::approval::namedApproval(QStringLiteral("products.approve"), QStringLiteral("products/approve"),
                                                     "productIds", productIds, activate, "No valid products to approve"));
}
