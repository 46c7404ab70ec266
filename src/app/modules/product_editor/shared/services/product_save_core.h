// The steps every product save shares: completing the record, sending it as a create or an
// update, and the text a failed save shows. The client never sets a product's approval: the back
// end decides it from who is signed in.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "data/remote/v1/core/api_result.h"

#include <qcoro/qcorotask.h>

class ProductSaveCore {
public:
    static QCoro::Task<remote::ApiResult<Product>> create(Business business, Product product);
    static QCoro::Task<remote::ApiResult<Product>> update(Business business, Product product);
    // Refuses at once while images are still uploading; otherwise the create or the update.
    static QCoro::Task<remote::ApiResult<Product>> persist(Business business, bool isCreate, Product product,
                                                           bool uploadsPending);
    static QString errorMessage(const remote::ApiError& error, bool isCreate);
};
