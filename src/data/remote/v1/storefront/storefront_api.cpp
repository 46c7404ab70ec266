/*
 * Serves the customer side of a shop: reads its menu, places an order and records the use of a
 * voucher. wholeMenu repeats menuPage until the server reports no further page and joins the
 * results, while decodeMenu checks each page. The two posting calls trim their ids first, then use
 * the trimmed text for both the body and the guards. No state is shared between calls.
 */
#include "data/remote/v1/storefront/storefront_api.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

inline constexpr IdPath kMenuPath{u"storefront/businesses/{}/menu"};
// Bounds the walk in wholeMenu, so a server that keeps answering "hasMore" true cannot make it
// loop for ever.
constexpr int kMaxMenuPages = 50;

// Strict about products and lenient about the rest: a malformed product fails the page, while
// malformed sections or page data are passed over. A menu thus never silently lacks a product that
// could not be read.
Decoded<StorefrontMenuPage> decodeMenu(const jsonio::Value& data)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<StorefrontMenuPage>::fail(QStringLiteral("the menu is not an object"));
    StorefrontMenuPage page;
    if (const auto* business = map->if_contains("business"))
        page.business = BusinessPayload::decode(*business);
    // A missing or null "Products" counts as an empty list; any other type that is not an array is
    // an error.
    if (const auto* products = map->if_contains("Products"); products && !products->is_null()) {
        if (!products->is_array())
            return Decoded<StorefrontMenuPage>::fail(QStringLiteral("Products is not a list"));
        for (const auto& value : products->get_array()) {
            const auto* product = value.if_object();
            if (!product)
                return Decoded<StorefrontMenuPage>::fail(QStringLiteral("a product is not an object"));
            // A fresh status for each product. The first one that fails to read ends the decoding,
            // and the products already gathered are discarded with the page.
            jsonio::ReadStatus status;
            Product p = Product::fromMap(*product, status);
            if (!status.ok())
                return Decoded<StorefrontMenuPage>::fail(status.message());
            page.products.push_back(std::move(p));
        }
    }
    if (const auto* sections = map->if_contains("subCategories"); sections && sections->is_array())
        for (const auto& value : sections->get_array())
            if (const auto* section = value.if_object()) {
                MenuSubCategory sub;
                sub.id = jsonio::readAnyAsText(section->if_contains("id"));
                sub.name = jsonio::readAnyAsText(section->if_contains("name"));
                sub.categoryId = jsonio::readAnyAsText(section->if_contains("categoryId"));
                const int64_t orderIndex = jsonio::coerceToInt(section->if_contains("orderIndex"), 0);
                // "orderIndex" wins when it is 1 or more, otherwise "showOrder" is used: 3 and 7
                // give rank 3, 0 and 7 give rank 7, and with neither the rank is 0.
                sub.rank = orderIndex >= 1 ? orderIndex : jsonio::coerceToInt(section->if_contains("showOrder"), 0);
                // A section without an id is dropped, not treated as an error.
                if (!sub.id.isEmpty())
                    page.subCategories.push_back(std::move(sub));
            }
    // Without this object both members keep the defaults of StorefrontMenuPage.
    if (const auto* meta = map->if_contains("ProductsMeta"); meta && meta->is_object()) {
        page.hasMore = jsonio::readExactlyTrue(meta->get_object().if_contains("hasMore"));
        page.page = jsonio::coerceToInt(meta->get_object().if_contains("page"), 1);
    }
    return Decoded<StorefrontMenuPage>::ok(std::move(page));
}

} // namespace

// Fetches a single page. The guard sees the trimmed id, the same text that goes into the path.
QCoro::Task<ApiResult<StorefrontMenuPage>> StorefrontApi::menuPage(QString businessId, int page, CancelToken cancel)
{
    const QString id = businessId.trimmed();
    ApiOperation<StorefrontMenuPage> op;
    op.name = QStringLiteral("storefront.menu");
    area::require(op, id, area::Guards::businessIdRequired());
    op.path = kMenuPath(id);
    op.cancel = cancel;
    // Pages count from 1, so 0 or -3 asks for page 1.
    addQueryItem(op.query, QStringLiteral("page"), QString::number(std::max(1, page)));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(kMenuPageSize));
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) { return decodeMenu(data); };
    return V1ApiInvoker::run(std::move(op));
}

// Loads the pages one after another, since whether a next one exists is known only from the reply
// before it. The token goes along with each request.
QCoro::Task<ApiResult<StorefrontMenuPage>> StorefrontApi::wholeMenu(QString businessId, CancelToken cancel)
{
    StorefrontMenuPage whole;
    for (int page = 1; page <= kMaxMenuPages; ++page) {
        auto request = menuPage(businessId, page, cancel);
        ApiResult<StorefrontMenuPage> one = co_await std::move(request);
        // One failed page fails the whole menu: its error is returned and the products of earlier
        // pages are dropped, so a caller does not mistake part of a menu for all of it.
        if (!one.isSuccess())
            co_return one;
        StorefrontMenuPage got = *one.data();
        // Business and sections are taken from page 1 alone; later pages add only products, which
        // keeps the sections from being repeated.
        if (page == 1)
            whole.business = got.business;
        if (page == 1)
            whole.subCategories = got.subCategories;
        // `got` is a local copy used no further for its products, so they can be moved out. Their
        // order across pages is kept.
        for (Product& p : got.products)
            whole.products.push_back(std::move(p));
        if (!got.hasMore)
            break;
    }
    // Reached after the last page or after page 50. Only business, sections and products were
    // filled in; "hasMore" and "page" stay at their defaults and say nothing about the walk.
    co_return ApiResult<StorefrontMenuPage>::success(std::move(whole));
}

// The caller supplies the key and has to reuse it when retrying the same order, as a new key marks
// a new request. No key is made up here.
QCoro::Task<ApiResult<Order>> StorefrontApi::placeOrder(QString businessId, Order order, QString idempotencyKey)
{
    const QString id = businessId.trimmed();
    const QString key = idempotencyKey.trimmed();
    // The result is the order as the server answered it, not the one passed in, so callers should
    // go on with the returned record.
    auto decode = [](const jsonio::Value& data, const jsonio::Value&) {
        const auto* map = data.if_object();
        if (!map)
            return Decoded<Order>::fail(QStringLiteral("the order is not an object"));
        jsonio::ReadStatus status;
        Order placed = Order::fromMap(*map, status);
        if (!status.ok())
            return Decoded<Order>::fail(status.message());
        return Decoded<Order>::ok(std::move(placed));
    };
    auto op =
        area::bodyOperation<Order>(QStringLiteral("storefront.placeOrder"), "POST", QStringLiteral("storefront/orders"),
                                   boost::json::object{{"businessId", jsonio::str(id)}, {"order", order.toMap()}}, decode, true);
    area::require(op, id, area::Guards::businessIdRequired());
    // A blank key is refused before sending, because without one a repeated order could not be
    // told from a new one.
    area::require(op, key,
                  area::Guards::local("IDEMPOTENCY_KEY_REQUIRED", "idempotencyKey is empty",
                                      "A request id is required to place an order. Please retry."));
    op.headers.append({QByteArrayLiteral("Idempotency-Key"), key.toUtf8()});
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> StorefrontApi::recordVoucherUse(QString businessId, QString orderId, QString promoCode)
{
    const QString id = businessId.trimmed();
    const QString order = orderId.trimmed();
    const QString code = promoCode.trimmed();
    auto decode = [](const jsonio::Value& data, const jsonio::Value&) {
        const auto* map = data.if_object();
        const auto* recorded = map ? map->if_contains("recorded") : nullptr;
        // Success and `true` are separate things: {"recorded": true} gives true, while
        // {"recorded": false}, {"recorded": "true"} and {} give a successful false. Callers need
        // to look at the value as well as at the result's success.
        return Decoded<bool>::ok(recorded && recorded->is_bool() && recorded->get_bool());
    };
    auto op = area::bodyOperation<bool>(
        QStringLiteral("promo_codes.record_usage"), "POST", QStringLiteral("promo-codes/usages"),
        boost::json::object{{"businessId", jsonio::str(id)}, {"orderId", jsonio::str(order)}, {"promoCode", jsonio::str(code)}},
        decode);
    area::require(op, id, area::Guards::businessIdRequired());
    // Order id and code share one check and one message: the order "A1" with a code of "  " is
    // refused just as if both were blank.
    area::requireThat(
        op, !order.isEmpty() && !code.isEmpty(),
        area::Guards::local("VALIDATION_ERROR", "orderId or promoCode is empty", "The voucher use could not be recorded."));
    return V1ApiInvoker::run(std::move(op));
}
