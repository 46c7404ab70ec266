// The point of sale's stock rule: while a business counts its stock and does not allow negative
// stock, a general product or raw material without fixed items cannot be sold beyond its stock.
//
// Stock belongs to a product (or to one variant of it), not to a line of the sale: a plain line
// and a line of the same product with options draw on the same stock. The cart check therefore
// sums the quantities of all lines of one product (one variant) before it compares, so a plain
// line of 2 and an options line of 3 of a product with 4 in stock are refused together.
#pragma once

#include "app/models/product.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

struct Business;

namespace PosStockEnforcement {

bool isEnabled(const Business& business);
// The enforcement of the session's default business; off without one.
bool isEnabledForDefaultBusiness();

// Whether the rule applies to the product at all (its type and fixed items), enforcement aside.
bool isSubjectToEnforcement(const Product& product);
bool blocksQuantity(const Product& product, int64_t quantity, bool enforced);
// "Only 2 in stock for Coffee." or "Coffee is out of stock."; none when the quantity is allowed.
std::optional<QString> blockMessage(const Product& product, int64_t quantity, bool enforced);

// The stock that a line draws on: its id without the options part (a product, or a product's
// variant).
QString stockKey(const QString& lineId);

// The first refusal over the lines in order, each judged with the quantity of all lines that
// share its stock; none when enforcement is off for the business or nothing is refused.
std::optional<QString> firstCartBlockMessage(const std::vector<Product>& lines, const Business& business);

} // namespace PosStockEnforcement
