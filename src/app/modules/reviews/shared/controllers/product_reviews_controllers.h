// The reviews of products: the products of one of the customer's orders with the way to review
// each one not yet reviewed for that order, and one product's reviews under its rating summary.
#pragma once

#include "app/models/order.h"
#include "app/models/product.h"
#include "app/models/reviews.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/rx.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace product_reviews {

// A product's id without the option part of a cart line's id ("prd-1_opt_x" is "prd-1").
QString baseProductId(const QString& id);
// The order's products, one per product in the order of the cart (the last line of a product
// standing for it at the place of its first).
std::vector<Product> productsOf(const Order& order);
// Whether the reviews hold one of that product for that order.
bool isReviewed(const std::vector<Reviews>& reviews, const QString& orderId, const QString& productId);
// The bars of stars 1 to 5, from 0 to 1: the counts' logarithms scaled between the least given
// star (empty) and the most given (full); all empty when nobody voted, all full when every star
// was given equally often.
std::array<double, 5> barFills(const Rating& rating);
// The average shown: the rating's total rating (its average), held to 0 to 5.
double shownAverage(const Rating& rating);

} // namespace product_reviews

using ReviewsPageLoader = std::function<QCoro::Task<remote::ApiResult<remote::PaginatedList<Reviews>>>(ReviewQuery)>;

// What both review screens read alike: every review of one query (up to 500).
class ReviewsReadingController : public BaseController {
public:
    // The program's REST call unless a test puts its own.
    ReviewsPageLoader load;

protected:
    ReviewsReadingController();
    // The reviews `query` finds; nothing (logged) when the read failed.
    QCoro::Task<std::optional<std::vector<Reviews>>> readAll(ReviewQuery query);
};

class ProductToReviewController : public ReviewsReadingController {
public:
    explicit ProductToReviewController(Order order);

    Order order;
    fw::Rx<std::vector<Product>> items;
    fw::Rx<std::vector<Reviews>> existingReviews;

    QCoro::Task<void> getReviewsWithOrder();
    // Opens the review of that product; a review sent there shows here as done.
    QCoro::Task<void> handleItemClick(Product product);
    bool reviewed(const Product& product) const;

protected:
    void onReady() override;
};

class ProductReviewsController : public ReviewsReadingController {
public:
    explicit ProductReviewsController(Product product);

    Product product;
    fw::Rx<std::vector<Reviews>> reviews;

    QCoro::Task<void> fetchDataFromServer();

protected:
    void onReady() override;
};
