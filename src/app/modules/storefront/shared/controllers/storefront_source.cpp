/*
 * Answers the storefront's requests through the REST API classes and shapes the replies into the
 * types its screens use. Where a reply already has the right type, the API's task is returned
 * directly and the caller awaits it. The other methods await the reply themselves and map its
 * payload, so callers get plain vectors or a `Business` instead of page types. The methods here
 * keep nothing between calls, and their string arguments are moved on into the request.
 */
#include "app/modules/storefront/shared/controllers/storefront_source.h"

#include "data/remote/v1/business/business_api.h"

using remote::ApiResult;

QCoro::Task<ApiResult<StorefrontMenuPage>> RestStorefrontSource::menu(QString businessId)
{
    return StorefrontApi::wholeMenu(std::move(businessId));
}

QCoro::Task<ApiResult<Order>> RestStorefrontSource::placeOrder(QString businessId, Order order, QString idempotencyKey)
{
    // The key is forwarded as given and none is made here, so a caller that retries the same order
    // has to pass the same key again for the retry to be recognised as one.
    return StorefrontApi::placeOrder(std::move(businessId), std::move(order), std::move(idempotencyKey));
}

QCoro::Task<ApiResult<Business>> RestStorefrontSource::restaurantNow(QString businessId)
{
    // The menu's first page carries the restaurant as it stands now.
    auto request = StorefrontApi::menuPage(std::move(businessId), 1);
    auto page = co_await std::move(request);
    // A page without a restaurant record becomes a default-constructed `Business`, not an error,
    // so callers have to tell an empty record from a real one.
    co_return page.map([](const StorefrontMenuPage& p) { return p.business ? *p.business : Business(); });
}

QCoro::Task<ApiResult<NearbyBusinessesPage>> RestStorefrontSource::restaurants(QString city, int64_t offset)
{
    return BusinessApi::listNearbyDetailed(std::move(city), offset);
}

QCoro::Task<ApiResult<std::vector<FavouriteBusinessEntry>>> RestStorefrontSource::favourites(QString userId)
{
    return FavouriteBusinessApi::getEntries(std::move(userId));
}

QCoro::Task<ApiResult<remote::NoPayload>> RestStorefrontSource::setFavourite(QString userId, QString businessId, QString name,
                                                                             bool favourite)
{
    // `name` is used only when adding; a removal is identified by the two ids.
    if (favourite)
        return FavouriteBusinessApi::addEntry(std::move(userId), std::move(businessId), std::move(name));
    return FavouriteBusinessApi::removeEntry(std::move(userId), std::move(businessId));
}

QCoro::Task<ApiResult<TableQrPublicBootstrap>> RestStorefrontSource::tableBootstrap(QString slug)
{
    return TableQrApi::getPublicBootstrap(std::move(slug));
}

QCoro::Task<ApiResult<TableQrGuestOrderResult>> RestStorefrontSource::tableOrder(jsonio::JsonList lines, QString slug)
{
    return TableQrApi::placeGuestOrder(std::move(lines), std::move(slug));
}

QCoro::Task<ApiResult<std::vector<Reviews>>> RestStorefrontSource::businessReviews(QString businessId)
{
    // Asks for the complete list, so the work grows with the number of reviews; `latestReviews`
    // asks for a single page and suits a preview.
    auto request = ReviewApi::listAll(std::move(businessId));
    auto pages = co_await std::move(request);
    // `all` is const, so the items are copied into the result.
    co_return pages.map(
        [](const remote::area::AllPages<Reviews>& all) { return std::vector<Reviews>(all.items.begin(), all.items.end()); });
}

QCoro::Task<ApiResult<std::vector<Reviews>>> RestStorefrontSource::latestReviews(QString businessId, int count)
{
    ReviewQuery query;
    query.businessId = std::move(businessId);
    // The limit is set by the request alone: a `count` of 5 asks for page 1 with five entries, and
    // the reply is not trimmed afterwards.
    query.pageSize = count;
    query.page = 1;
    // Narrows the query to reviews of the business feature; the product query below selects by
    // `productId` and leaves this unset.
    query.featureType = QStringLiteral("business");
    auto request = ReviewApi::list(std::move(query));
    auto page = co_await std::move(request);
    co_return page.map(
        [](const remote::PaginatedList<Reviews>& list) { return std::vector<Reviews>(list.items.begin(), list.items.end()); });
}

QCoro::Task<ApiResult<std::vector<Reviews>>> RestStorefrontSource::latestProductReviews(QString productId, int count)
{
    // The back end lists a product's reviews newest first.
    ReviewQuery query;
    query.productId = std::move(productId);
    query.pageSize = count;
    query.page = 1;
    auto request = ReviewApi::list(std::move(query));
    auto page = co_await std::move(request);
    // The vector holds what the page held, so it can be shorter than `count`, or empty for a
    // product without reviews.
    co_return page.map(
        [](const remote::PaginatedList<Reviews>& list) { return std::vector<Reviews>(list.items.begin(), list.items.end()); });
}

QCoro::Task<ApiResult<bool>> RestStorefrontSource::recordVoucherUse(QString businessId, QString orderId, QString promoCode)
{
    return StorefrontApi::recordVoucherUse(std::move(businessId), std::move(orderId), std::move(promoCode));
}
