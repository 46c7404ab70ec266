// The lines a placed storefront order is written with. The cart keeps a chosen variant as a
// product of its own ("<product>_<variant>_opt_…", priced and named as the variant, its one
// combined variant standing for the product); the order names the product itself, with the
// chosen variant, its price and its quantity inside it, so two sizes of one product are two
// lines of one product id.
#pragma once

#include "app/models/product.h"

#include <vector>

namespace checkout_lines {
// Copies of the product lines with a quantity above 0, each holding only its selected options (a
// group left with none is dropped). A variant line becomes a line of its product whose one
// combined variant is that variant; the lines of one product's variants follow one another, where
// the product's first line stood. Each line keeps its own options, note and quantity: two sizes of
// one product chosen with different options stay two lines at their own prices.
std::vector<Product> restoreProductsAndRemoveUnselectedFromDeal(const std::vector<const Product*>& cartLines);
} // namespace checkout_lines
