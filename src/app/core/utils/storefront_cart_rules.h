// The customer storefront's cart rules: the key of a cart line, whether a product may be sold,
// the unit price of a line with its options, and the totals of the order in progress.
//
// A line's key is the product id, "_opt_" and a fixed-width base-36 text of a 63-bit hash of the
// line's choices (the selected options with their quantities in group and option order, the
// special instructions and the if-not-available choice), so two configurations of one product
// have two keys and the same configuration, picked in any order, has one. The width is fixed and
// the full value is written, so no two hashes share a text.
//
// Totals are always worked out again from the lines, never adjusted by adding and subtracting:
// the subtotal is the sum of the unit price with options times the quantity, the count is the sum
// of the quantities, and the grand total has one formula,
//     products + tax + delivery − discount, with the discount held to 0 … products, so a
// voucher never takes the total below the tax and delivery.
// Tax is the storefront's rule (sales_tax.h): the payment method's rate of the taxed lines' unit
// prices with their options, before the discount, truncated to a whole unit; the phone cart, the
// large-window cart and the checkout all tax one basket so. The till has a rule of its own, so one
// basket can carry two taxes.
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct Cart;
struct PromoCode;
struct OptionGroup;
struct Product;

namespace storefront {

inline constexpr char16_t kOptionSeparator[] = u"_opt_";
inline const QString kIfNotAvailableRemove = QStringLiteral("remove");

// The canonical text of a line's choices: a compact JSON array of the selected options
// ({"groupId","optionId","quantity"}, ordered by group id and option id), then
// {"specialInstructions"} and {"ifNotAvailable"}, exactly as given.
QString lineChoicesText(const std::vector<OptionGroup>& groups, const QString& ifNotAvailable,
                        const QString& specialInstructions);
// Whether two lines' selected groups stand for the same choices: the same groups (by id, in any
// order), each with the same selected options (by id, in any order) at the same quantities. Notes
// and the if-not-available choice are not compared here.
bool areOptionGroupsEqual(const std::vector<OptionGroup>& a, const std::vector<OptionGroup>& b);
// The 30-bit hash of a line's choices text (never 0), and its eight-character base-36 text, padded
// on the right with "0". Two different choices may meet in one key; the cart keeps such a line
// apart under a key of its own.
uint32_t choicesHash(const QString& text);
QString hashSuffix(uint32_t hash);
QString lineIdFor(const Product& product, const std::vector<OptionGroup>& selectedGroups, const QString& ifNotAvailable,
                  const QString& specialInstructions);
// The part of a line id before the first "_opt_", or the whole id.
QString baseProductId(const QString& lineId);

// A product without a positive price cannot be put into a cart (an unset price is -1).
bool isSellable(const Product& product);
// A product that needs a choice before it can be added: variations, or a required option group.
bool needsChoices(const Product& product);

// The selling price plus every selected, available, paid option times its quantity (at least 1):
// the point of sale's rule.
int64_t unitPriceWithOptions(const Product& line);
// What a cart line shows as its price, on the phone and on the desktop alike: one unit with its
// options, the same at any quantity (the quantity stands beside it).
QString cartLinePriceText(const Product& line);

// The discount a voucher gives on `lines`: its percentage (fraction dropped) or its fixed amount
// of the products it covers (the whole cart, or the listed products), or the listed products' own
// discounts; never more than the products. None when a code limited to products covers no line.
std::optional<int64_t> voucherDiscount(const std::vector<const Product*>& lines, const PromoCode& promo);

struct CartTotals {
    int64_t products = 0;
    int64_t items = 0;
    int64_t taxBase = 0;
    int64_t tax = 0;
    int64_t delivery = 0;
    int64_t discount = 0;
    int64_t grandTotal = 0;
    Decimal rate;
};

// The totals of `lines` (lines of quantity 0 count for nothing) for the cart's delivery charge,
// discount and the rate of `paymentMethod`.
CartTotals totalsFor(const std::vector<const Product*>& lines, Cart& cart, const QString& paymentMethod);
// Writes the totals into the cart's fields.
void writeTotals(const CartTotals& totals, Cart& cart);

// A placed order's cart paid by another method (at its delivery): the tax becomes the storefront's
// tax at that method's rate, on what the order was taxed on (its taxed lines' unit prices with
// paid options; or their selling prices, a size's own price, when only that gives the tax it
// recorded: an order taken before options were taxed), and the grand total
//     products + tax + service charge + delivery − discount, never below 0;
// the products total, the discount and the charges stay what the order recorded. The back end
// takes the order's new money only when it is this.
void repricePlacedOrder(Cart& cart, const QString& paymentMethod);

// The name a cart line goes by: the name of the catalogue product it was chosen from
// ("Margherita"), or its own name when it has none. A line of a sized product carries the size
// in its own name ("Size(Medium)"), which alone does not say what was ordered.
QString lineName(const Product& line);
// The variation a line was chosen in ("Medium"), the first that is not empty of: the line's
// display name, its variant's display name, the text in the first brackets of its name, the
// text in the first brackets of its variant's combined title, its name. Empty for a line of a
// product without variations.
QString variantLabel(const Product& line);
// What a line holds, one line each beginning with `mark` (" × " on the cart and the checkout,
// "- " on the last look): its size, each chosen option that can be had with its count and price
// ("Free" or the count times the price), its special instructions and its if-not-available
// choice. Empty for a plain line.
QString lineDetailsText(const Product& line, const QString& mark = QStringLiteral(" \u00D7 "));

// "Rs. " and the amount grouped by thousands, as the rest of the program writes money: "Rs. 1,250".
QString amountText(int64_t amount);
// "1 item", "2 items", "0 items".
QString countText(int64_t count, const QString& one, const QString& many);

} // namespace storefront
