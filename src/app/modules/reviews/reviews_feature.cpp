/*
 * Describes the review screens as page rows, each pairing a page with a binding that turns the
 * route's arguments into a controller and puts it in the registry. The business and the product
 * review share one page and one controller type, so the binding alone decides which kind of review
 * is written. An argument that is missing is replaced by an empty model instead of stopping the
 * route.
 */
#include "app/modules/reviews/reviews_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"
#include "app/modules/reviews/web/views/add_new_business_review_view.h"
#include "app/modules/reviews/shared/controllers/product_reviews_controllers.h"
#include "app/modules/reviews/web/views/product_review_views.h"
#include "app/shell/feature.h"
#include "framework/route_context.h"

namespace {

// Without a business argument the controller starts from an empty one, and sending is refused for
// as long as the business id is empty.
void businessReviewBinding(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<AddNewBusinessReviewController>(
        fw::argValue<Business>(ctx.arguments, QStringLiteral("business"))
            .value_or(Business::empty(BusinessConfigDefaults::builtIn())),
        fw::argValue<Order>(ctx.arguments, QStringLiteral("order")).value_or(Order::empty())));
}

// Reads no business argument: forProduct takes the business from the order's sender, so a caller
// passes just the order and the product.
void productReviewBinding(const fw::RouteContext& ctx)
{
    ctx.registry().put(AddNewBusinessReviewController::forProduct(
        fw::argValue<Order>(ctx.arguments, QStringLiteral("order")).value_or(Order::empty()),
        fw::argValue<Product>(ctx.arguments, QStringLiteral("product")).value_or(Product::empty())));
}

// Fixes what the review rows have in common, above all that they need a signed-in user. The title
// and screen name are read as Latin-1, so other characters would come out garbled.
AppPages::PageRow reviewsRow(const QString& path, const char* title, const char* screen, fw::PageFactory page,
                             std::function<void(const fw::RouteContext&)> binding)
{
    AppPages::PageRow row;
    row.path = path;
    row.title = QString::fromLatin1(title);
    row.screenName = QString::fromLatin1(screen);
    row.access = AppPages::Access::signedIn;
    row.page = std::move(page);
    row.bindings = {std::move(binding)};
    return row;
}

} // namespace

Feature reviewsFeature()
{
    // The rows are built when this callable is invoked, not when the feature is described.
    auto routes = [] {
        return std::vector<AppPages::PageRow>{
            reviewsRow(Routes::ADD_NEW_BUSINESS_REVIEW, "Add Business Review", "AddNewBusinessReviewView",
                       business_review_view::page, businessReviewBinding),
            reviewsRow(Routes::ADD_NEW_REVIEW, "Add New Review", "AddNewReviewView", business_review_view::page,
                       productReviewBinding),
            reviewsRow(Routes::PRODUCT_TO_REVIEW, "Products to Review", "ProductToReviewView",
                       product_review_views::productsToReviewPage,
                       [](const fw::RouteContext& ctx) {
                           ctx.registry().put(std::make_shared<ProductToReviewController>(
                               fw::argValue<Order>(ctx.arguments, QStringLiteral("order")).value_or(Order::empty())));
                       }),
            reviewsRow(Routes::PRODUCT_REVIEWS, "Product Reviews", "ProductReviewsView", product_review_views::productReviewsPage,
                       [](const fw::RouteContext& ctx) {
                           ctx.registry().put(std::make_shared<ProductReviewsController>(
                               fw::argValue<Product>(ctx.arguments, QStringLiteral("product")).value_or(Product::empty())));
                       }),
        };
    };
    return {.name = QStringLiteral("reviews"), .routes = routes};
}
