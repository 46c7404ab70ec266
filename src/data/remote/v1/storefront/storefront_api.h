// The customer storefront's back-end area: one restaurant's online menu, page by page, and the
// placing of an online order, which the back end prices and numbers itself.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// One of the restaurant's own sections, with the rank it gave it (its order index when 1 or
// more, else its show order).
struct MenuSubCategory {
    QString id;
    QString name;
    QString categoryId;
    int64_t rank = 0;
};

struct StorefrontMenuPage {
    std::optional<Business> business;
    std::vector<Product> products;
    std::vector<MenuSubCategory> subCategories;
    bool hasMore = false;
    int64_t page = 1;
};

class StorefrontApi {
public:
    static constexpr int kMenuPageSize = 100;

    // GET "storefront/businesses/<id>/menu" with "page" and "limit"; a product that does not read
    // fails the page rather than vanishing from the menu.
    static QCoro::Task<remote::ApiResult<StorefrontMenuPage>> menuPage(QString businessId, int page,
                                                                       remote::CancelToken cancel = {});
    // Every page of the menu, in order (at most 50 pages).
    static QCoro::Task<remote::ApiResult<StorefrontMenuPage>> wholeMenu(QString businessId, remote::CancelToken cancel = {});
    // POST "storefront/orders" {"businessId", "order": the order's map} under "Idempotency-Key":
    // the placed order as the back end wrote it. The same key gives back the same order.
    static QCoro::Task<remote::ApiResult<Order>> placeOrder(QString businessId, Order order, QString idempotencyKey);
    // Records that the placed order `orderId` used the voucher `promoCode`; the back end writes
    // one record per order, so asking again changes nothing. True when a record was written now.
    static QCoro::Task<remote::ApiResult<bool>> recordVoucherUse(QString businessId, QString orderId, QString promoCode);
};
