// The products of an order to review, and one product's reviews under its rating summary.
#pragma once

#include "framework/page_fwd.h"

namespace product_review_views {
QWidget* productsToReviewPage(const fw::RouteContext& ctx);
QWidget* productReviewsPage(const fw::RouteContext& ctx);
} // namespace product_review_views
