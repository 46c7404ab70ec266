// Where the customer storefront's data comes from: one restaurant's menu, the placing of an
// online order, the restaurants of a city, the signed-in customer's favourites and a table
// link's guest ordering. The program's own provider goes over REST; tests point it at the fake
// back end.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "data/remote/v1/storefront/storefront_api.h"
#include "data/remote/v1/tables/table_api.h"

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource {
public:
    virtual ~StorefrontSource() = default;
    virtual QCoro::Task<remote::ApiResult<StorefrontMenuPage>> menu(QString businessId) = 0;
    virtual QCoro::Task<remote::ApiResult<Order>> placeOrder(QString businessId, Order order, QString idempotencyKey) = 0;
    // The restaurant as it stands now, read again as an order goes (the empty record when the
    // reply names none).
    virtual QCoro::Task<remote::ApiResult<Business>> restaurantNow(QString businessId) = 0;
    // One page (of at most 100) of the city's restaurants, from `offset` on.
    virtual QCoro::Task<remote::ApiResult<NearbyBusinessesPage>> restaurants(QString city, int64_t offset) = 0;
    virtual QCoro::Task<remote::ApiResult<std::vector<FavouriteBusinessEntry>>> favourites(QString userId) = 0;
    virtual QCoro::Task<remote::ApiResult<remote::NoPayload>> setFavourite(QString userId, QString businessId, QString name,
                                                                           bool favourite) = 0;
    virtual QCoro::Task<remote::ApiResult<std::vector<Reviews>>> businessReviews(QString businessId) = 0;
    // The restaurant's newest business reviews, at most `count`.
    virtual QCoro::Task<remote::ApiResult<std::vector<Reviews>>> latestReviews(QString businessId, int count) = 0;
    // A product's newest reviews, at most `count`.
    virtual QCoro::Task<remote::ApiResult<std::vector<Reviews>>> latestProductReviews(QString productId, int count) = 0;
    virtual QCoro::Task<remote::ApiResult<bool>> recordVoucherUse(QString businessId, QString orderId, QString promoCode) = 0;
    virtual QCoro::Task<remote::ApiResult<TableQrPublicBootstrap>> tableBootstrap(QString slug) = 0;
    virtual QCoro::Task<remote::ApiResult<TableQrGuestOrderResult>> tableOrder(jsonio::JsonList lines, QString slug) = 0;
};

class RestStorefrontSource final : public StorefrontSource {
public:
    QCoro::Task<remote::ApiResult<StorefrontMenuPage>> menu(QString businessId) override;
    QCoro::Task<remote::ApiResult<Order>> placeOrder(QString businessId, Order order, QString idempotencyKey) override;
    QCoro::Task<remote::ApiResult<Business>> restaurantNow(QString businessId) override;
    QCoro::Task<remote::ApiResult<NearbyBusinessesPage>> restaurants(QString city, int64_t offset) override;
    QCoro::Task<remote::ApiResult<std::vector<FavouriteBusinessEntry>>> favourites(QString userId) override;
    QCoro::Task<remote::ApiResult<remote::NoPayload>> setFavourite(QString userId, QString businessId, QString name,
                                                                   bool favourite) override;
    QCoro::Task<remote::ApiResult<std::vector<Reviews>>> businessReviews(QString businessId) override;
    QCoro::Task<remote::ApiResult<std::vector<Reviews>>> latestReviews(QString businessId, int count) override;
    QCoro::Task<remote::ApiResult<std::vector<Reviews>>> latestProductReviews(QString productId, int count) override;
    QCoro::Task<remote::ApiResult<bool>> recordVoucherUse(QString businessId, QString orderId, QString promoCode) override;
    QCoro::Task<remote::ApiResult<TableQrPublicBootstrap>> tableBootstrap(QString slug) override;
    QCoro::Task<remote::ApiResult<TableQrGuestOrderResult>> tableOrder(jsonio::JsonList lines, QString slug) override;
};
