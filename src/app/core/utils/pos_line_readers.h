// How a cart's product line reads for a sale: its quantity, its ids, its price and the options it
// takes from stock. The order payload, the cart validation and the line modification tracking
// read a line the same way, so what is tracked is what is sent.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct CombinedVariant;
struct Deal;
struct OptionGroup;
struct Product;

namespace pos_lines {
// The selected quantity when above 0; else, for a product with variants, the sum of the variants'
// selected quantities; else 0.
int64_t effectiveQty(const Product& product);
// The id before the first "_opt_", else the id.
QString baseProductId(const QString& id);
// The first combined variant's title, trimmed, for a product with variants; else empty.
QString variantKeyFor(const Product& product);
int64_t effectiveLineSellingPrice(const Product& product);
// The price of one unit of a sold line, the one rule behind the subtotal, the tax base, the promo
// weights and the placed lines, so that they always agree: the chosen variant's own price for a
// line of one variant, else the line's selling price; plus each chosen option that is selected,
// available and not free, at its price times its quantity (a quantity of 0 or less counts as 1).
int64_t unitPriceWithOptions(const Product& product, const CombinedVariant* variant = nullptr);
// {"productId", "qty"} of each selected, available option with a product id: the product's chosen
// groups, then each variant's groups (with several variants, only those chosen at least once).
jsonio::Array selectedOptionsForInventory(const Product& product);
// What a product line sells: the line itself, or, for a product that carries its quantity on its
// variants alone, each variant chosen at least once (variants differ in price and stock).
struct SoldLine {
    const CombinedVariant* variant = nullptr; // null: the product line as a whole
    int64_t qty = 0;
};
std::vector<SoldLine> soldLines(const Product& product);
// The catalogue product and size a sold line is, as the back end knows them: the placed line, the
// cart check and the tracking of a modified order's lines name a line by these, so a line read
// back from the order is the same line as the one the till sold.
struct SaleIdentity {
    QString productId;
    QString variantKey;
};
SaleIdentity saleIdentity(const Product& product, const CombinedVariant* variant = nullptr);
// What the product line charges: each sold line's quantity times its unit price with options.
int64_t lineTotal(const Product& product);
// What a deal line charges: its effective quantity times its price (never below 0).
int64_t dealLineTotal(const Deal& deal);
// The same objects for one list of option groups.
void appendInventoryOptions(jsonio::Array& out, const std::vector<OptionGroup>& groups);
// A stable text of the options chosen on the line (empty when none), so two lines of one product
// with different options never share a key.
QString chosenOptionsSignature(const Product& product);
// The name a sold line goes by on the order, its receipts and its reports: the product's name, and
// for a size its size in brackets ("Margherita (Large)"), never the size's key ("Size(Large)").
QString soldLineName(const Product& product, const CombinedVariant* variant = nullptr);
// The product's own name, without any size: the catalogue product's name for a size sold as a
// line of its own, else the line's product name (its display name when that is blank).
QString productNameOf(const Product& product);
} // namespace pos_lines
