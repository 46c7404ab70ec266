// The customer's favourites as the favourites pages' screen tests start them: the restaurants in
// the session's store, and a back end that lists them as the signed-in customer's favourites at
// once, so the pages' first load (when one of them first shows) reads the same list again.
#pragma once

#include "app/core/session/business_context.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "support/async.h"

#include <memory>
#include <utility>
#include <vector>

namespace sftest {

// Lists `ids` as anyone's favourites without a round trip; everything else goes over REST.
class FixedFavouritesSource final : public StorefrontSource {
public:
    explicit FixedFavouritesSource(std::vector<QString> listed) : ids(std::move(listed)) {}
    QCoro::Task<remote::ApiResult<std::vector<FavouriteBusinessEntry>>> favourites(QString userId) override
    {
        readsBy.push_back(userId);
        std::vector<FavouriteBusinessEntry> entries;
        for (const QString& id : ids) {
            FavouriteBusinessEntry entry;
            entry.id = id;
            entries.push_back(entry);
        }
        co_return remote::ApiResult<std::vector<FavouriteBusinessEntry>>::success(std::move(entries));
    }
    QCoro::Task<remote::ApiResult<remote::NoPayload>> setFavourite(QString userId, QString businessId, QString name,
                                                                   bool favourite) override
    {
        return m_rest.setFavourite(std::move(userId), std::move(businessId), std::move(name), favourite);
    }
    QCoro::Task<remote::ApiResult<StorefrontMenuPage>> menu(QString businessId) override { return m_rest.menu(businessId); }
    // Whose favourites were asked for, in order.
    std::vector<QString> readsBy;
    // The favourites listed from now on.
    std::vector<QString> ids;
    QCoro::Task<remote::ApiResult<Order>> placeOrder(QString businessId, Order order, QString key) override
    {
        return m_rest.placeOrder(std::move(businessId), std::move(order), std::move(key));
    }
    QCoro::Task<remote::ApiResult<Business>> restaurantNow(QString businessId) override
    {
        return m_rest.restaurantNow(std::move(businessId));
    }
    QCoro::Task<remote::ApiResult<NearbyBusinessesPage>> restaurants(QString city, int64_t offset) override
    {
        return m_rest.restaurants(std::move(city), offset);
    }
    QCoro::Task<remote::ApiResult<std::vector<Reviews>>> businessReviews(QString businessId) override
    {
        return m_rest.businessReviews(std::move(businessId));
    }
    QCoro::Task<remote::ApiResult<std::vector<Reviews>>> latestReviews(QString businessId, int count) override
    {
        return m_rest.latestReviews(std::move(businessId), count);
    }
    QCoro::Task<remote::ApiResult<std::vector<Reviews>>> latestProductReviews(QString productId, int count) override
    {
        return m_rest.latestProductReviews(std::move(productId), count);
    }
    QCoro::Task<remote::ApiResult<bool>> recordVoucherUse(QString businessId, QString orderId, QString promoCode) override
    {
        return m_rest.recordVoucherUse(std::move(businessId), std::move(orderId), std::move(promoCode));
    }
    QCoro::Task<remote::ApiResult<TableQrPublicBootstrap>> tableBootstrap(QString slug) override
    {
        return m_rest.tableBootstrap(std::move(slug));
    }
    QCoro::Task<remote::ApiResult<TableQrGuestOrderResult>> tableOrder(jsonio::JsonList lines, QString slug) override
    {
        return m_rest.tableOrder(std::move(lines), std::move(slug));
    }

private:
    RestStorefrontSource m_rest;
};

// The favourites controller holding `businesses`, loaded; each restaurant is in the session's
// store (in one catalogue category, as the store lists only those).
inline std::shared_ptr<MorvessaSfrFavouritesMobController> favouritesHolding(std::vector<Business> businesses)
{
    std::vector<QString> ids;
    for (Business& b : businesses) {
        if (b.categoryIds.isEmpty())
            b.categoryIds = {QStringLiteral("cat-grill")};
        ids.push_back(b.id);
    }
    BusinessContext::instance().setAllBusinesses(businesses);
    auto f = std::make_shared<MorvessaSfrFavouritesMobController>(std::make_shared<FixedFavouritesSource>(std::move(ids)));
    testsupport::await(f->loadFavourites());
    return f;
}

} // namespace sftest
