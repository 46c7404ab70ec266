/*
 * Works out which products of an order can be reviewed, what a product's rating looks like as bars
 * and an average, and loads the reviews behind both reading screens. The two controllers share one
 * read that tells a failure from an empty list, and each decides what a failure means for its
 * screen. Cart lines and reviews are compared by base product id, so one product ordered with
 * different options counts as one.
 */
#include "app/modules/reviews/shared/controllers/product_reviews_controllers.h"

#include "app/core/constants/routes.h"
#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>
#include <cmath>

namespace product_reviews {

// Keeps what stands before the first underscore: "12_opt_5" and "12_3" both give "12", and an id
// without one is returned whole.
QString baseProductId(const QString& id)
{
    return id.section(QStringLiteral("_opt_"), 0, 0).section(u'_', 0, 0);
}

// Gives one entry per base product, in the order of first appearance. A later line replaces the
// earlier one in its place: "7_opt_1", "9", "7_opt_2" gives "7_opt_2", "9". Lines with an empty
// base id are left out.
std::vector<Product> productsOf(const Order& order)
{
    std::vector<Product> products;
    for (const Product& line : order.cart.productsList) {
        const QString id = baseProductId(line.id);
        if (id.isEmpty())
            continue;
        const auto same =
            std::find_if(products.begin(), products.end(), [&](const Product& p) { return baseProductId(p.id) == id; });
        if (same == products.end())
            products.push_back(line);
        else
            *same = line;
    }
    return products;
}

bool isReviewed(const std::vector<Reviews>& reviews, const QString& orderId, const QString& productId)
{
    const QString id = baseProductId(productId);
    // An order without an id matches nothing; otherwise reviews that also lack an order id would
    // count as its own.
    return !orderId.isEmpty() && std::any_of(reviews.begin(), reviews.end(), [&](const Reviews& r) {
        return r.orderId == orderId && r.featureType == QLatin1String("item") && baseProductId(r.itemId) == id;
    });
}

// Returns the fills from one star at index 0 to five stars at index 4, each between 0 and 1.
// Counts of 0, 0, 1, 3 and 7 give 0, 0, 1/3, 2/3 and 1, since ln 2 and ln 4 are a third and two
// thirds of ln 8.
std::array<double, 5> barFills(const Rating& rating)
{
    std::array<double, 5> counts{};
    const std::array<int64_t, 5> given{rating.star1, rating.star2, rating.star3, rating.star4, rating.star5};
    // Negative counts become 0, which keeps the logarithms below defined.
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = double(std::max<int64_t>(0, given[i]));
    const auto [lowest, highest] = std::minmax_element(counts.begin(), counts.end());
    const double low = *lowest;
    const double high = *highest;
    std::array<double, 5> fills{};
    if (high == 0)
        return fills;
    // Every star given equally often: each bar is as full as the fullest.
    if (high == low) {
        // Returning here also keeps the span below from being zero, which would divide by zero.
        fills.fill(1.0);
        return fills;
    }
    // The logarithms of the counts, scaled so that the most given star fills its bar and the
    // least given none.
    const double span = std::log(high + 1) - std::log(low + 1);
    for (std::size_t i = 0; i < counts.size(); ++i)
        fills[i] = std::clamp((std::log(counts[i] + 1) - std::log(low + 1)) / span, 0.0, 1.0);
    return fills;
}

double shownAverage(const Rating& rating)
{
    // Held to the stars' range, so that the star row under it never reads above five.
    const double value = rating.totalRating;
    // NaN would pass through the clamp unchanged, so a value that is not finite is shown as 0.
    return std::isfinite(value) ? std::clamp(value, 0.0, 5.0) : 0.0;
}

} // namespace product_reviews

ReviewsReadingController::ReviewsReadingController()
{
    // Kept as a replaceable function, so the read can be pointed at another source without
    // changing readAll.
    load = [](ReviewQuery q) { return ReviewApi::list(std::move(q)); };
}

// Returns nullopt when the read failed and an empty vector when it succeeded without rows; callers
// rely on the difference. The page size set by the caller is overwritten.
QCoro::Task<std::optional<std::vector<Reviews>>> ReviewsReadingController::readAll(ReviewQuery query)
{
    query.pageSize = 500;
    auto loading = load(std::move(query));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(loading));
    if (!reply.isSuccess()) {
        qCDebug(lcUi).noquote() << "Error fetching reviews: " + reply.error()->userMessage();
        co_return std::nullopt;
    }
    std::vector<Reviews> found;
    if (reply.data())
        found.assign(reply.data()->items.begin(), reply.data()->items.end());
    co_return found;
}

ProductToReviewController::ProductToReviewController(Order forOrder) : order(std::move(forOrder)) {}

void ProductToReviewController::onReady()
{
    BaseController::onReady();
    // The rows come with the order's reviews, so that none is offered before it is known whether
    // it was reviewed.
    fw::spawn(getReviewsWithOrder(), QStringLiteral("productToReview.load"));
}

bool ProductToReviewController::reviewed(const Product& product) const
{
    return product_reviews::isReviewed(existingReviews.value(), order.id, product.id);
}

QCoro::Task<void> ProductToReviewController::getReviewsWithOrder()
{
    ReviewQuery q;
    q.orderId = order.id;
    q.view = QStringLiteral("summary");
    auto reading = readAll(std::move(q));
    const std::optional<std::vector<Reviews>> read = co_await fw::guarded(lifeToken(), std::move(reading));
    // A failed read offers every product again: the back end refuses a second review of one.
    std::vector<Reviews> mine;
    // Keeps just this order's reviews, whatever else the reply holds.
    if (read)
        for (const Reviews& r : *read)
            if (r.orderId == order.id)
                mine.push_back(r);
    // Set before the items, so that rows built when the items change already find their reviews.
    existingReviews.set(std::move(mine));
    items.set(product_reviews::productsOf(order));
}

// Opens the review form for a product not yet reviewed, and reads the reviews again once the form
// reports success.
QCoro::Task<void> ProductToReviewController::handleItemClick(Product product)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator || reviewed(product))
        co_return;
    fw::ArgMap args;
    args[QStringLiteral("product")] = product;
    args[QStringLiteral("order")] = order;
    const std::any result = co_await fw::guarded(lifeToken(), navigator->toNamed(Routes::ADD_NEW_REVIEW, std::any(args)));
    // The pointer form of any_cast gives null for an empty or different result, so closing the
    // form without sending reloads nothing.
    const auto* map = std::any_cast<jsonio::JsonMap>(&result);
    if (map && jsonio::readExactlyTrue(jsonio::find(map->get(), "result")))
        co_await fw::guarded(lifeToken(), getReviewsWithOrder());
}

ProductReviewsController::ProductReviewsController(Product shown) : product(std::move(shown)) {}

void ProductReviewsController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(), QStringLiteral("productReviews.load"));
}

QCoro::Task<void> ProductReviewsController::fetchDataFromServer()
{
    const QString id = product_reviews::baseProductId(product.id);
    // Without a product id the query would not be narrowed to one product, so nothing is
    // requested.
    if (id.isEmpty())
        co_return;
    ReviewQuery q;
    q.productId = id;
    auto reading = readAll(std::move(q));
    std::optional<std::vector<Reviews>> read = co_await fw::guarded(lifeToken(), std::move(reading));
    // After a failed read the reviews already held stay as they are.
    if (read)
        reviews.set(std::move(*read));
}
