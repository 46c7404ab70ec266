#include "app/modules/reviews/reviews_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"
#include "app/modules/reviews/web/views/add_new_business_review_view.h"
#include "app/shell/feature.h"
#include "framework/route_context.h"

namespace {

void businessReviewBinding(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<AddNewBusinessReviewController>(
        fw::argValue<Business>(ctx.arguments, QStringLiteral("business"))
            .value_or(Business::empty(BusinessConfigDefaults::builtIn())),
        fw::argValue<Order>(ctx.arguments, QStringLiteral("order")).value_or(Order::empty())));
}

} // namespace

Feature reviewsFeature()
{
    Feature feature;
    feature.name = QStringLiteral("reviews");
    feature.routes = [] {
        AppPages::PageRow review;
        review.path = Routes::ADD_NEW_BUSINESS_REVIEW;
        review.title = QStringLiteral("Add Business Review");
        review.screenName = QStringLiteral("AddNewBusinessReviewView");
        review.access = AppPages::Access::signedIn;
        review.page = business_review_view::page;
        review.bindings = {businessReviewBinding};
        return std::vector<AppPages::PageRow>{review};
    };
    return feature;
}
