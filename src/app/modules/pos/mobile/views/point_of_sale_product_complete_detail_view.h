// The phone till's "Product Details" page ("/pos/product-details"): the product's pictures
// (moving on every 3 seconds), its name with the units in the sale between − and +, its
// description and price, its newest review with "view all", and the sale's total at the foot.
//
// Object names: "posProductDetails", "posProductPictures", "posProductTitle",
// "posProductMinus", "posProductQuantity", "posProductPlus", "posProductDescription",
// "posProductPrice", "posProductReviewName", "posProductReviewDate", "posProductReviewText",
// "posProductViewAllReviews", "posProductNoReview", "posProductTotal".
#pragma once

#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

namespace point_of_sale_product_complete_detail {
void dependencies(const fw::RouteContext& ctx);
QWidget* page(const fw::RouteContext& ctx);
} // namespace point_of_sale_product_complete_detail
