// The platform administrator's approval of products, as one request naming the products: the
// server sets the approval (or, for inactive products, the active status) itself, so a summary
// record read for the listing is never written back over the product.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

class ProductApprovalApi {
public:
    // `activate`: make the products active instead of approving them. Blank and repeated ids are
    // dropped; none left is refused without a request.
    static QCoro::Task<remote::ApiResult<bool>> approveProducts(QStringList productIds, bool activate);
};
