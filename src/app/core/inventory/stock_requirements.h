// The shared rule of what a product line takes from stock. The strict stock test, the stock-key
// collector and the allocation by priority (test, then subtraction from its copy) all read this
// list, so a line that passes the test is exactly the line the allocation subtracts, and the
// keys looked up are exactly the keys tested. What a sale deducts from the back end's stock
// follows the sale's own deduction rule (ComprehensiveInventoryUpdater).
//
// Stock keys: a product's id cut before its first "_opt_" (cart lines carry "_opt_" and a hash
// of their choices behind the catalogue id); a variant's key is that base id, "_" and the
// variant id; an option's and a component's key are their product ids cut the same way.
//
// What a line takes, with N the line's quantity and, for a product with variants, M the sum of
// its variants' quantities (N otherwise):
//  - raw material: its own key, N;
//  - general product with variants: each variant with a quantity above 0, that quantity (a
//    variant left at 0 takes nothing, so its key need not exist);
//  - general product without variants and without fixed items: its own key, N;
//  - general product with fixed items (a bundle): each fixed item by these same rules, by its own
//    type, times M; a bundle without variants has no stock of its own (it never receives
//    stock-in), so its own key is not needed;
//  - composite: each component, its quantity per unit times N, or, with variants, times each
//    variant's quantity;
//  - chosen options linked to a product (the line's chosen groups, or its catalogue groups when
//    it carries none): option quantity (at least 1) times M for product-level options, times the
//    variant's quantity for a variant's own options. A fixed item's own options are not chosen
//    on the line and take nothing.
// Needs of one line for the same key are added together, so two parts of a line that draw on
// one stock item are tested against what the subtraction will really take.
// A quantity below zero (a line, a variant or a component) counts as zero: no line gives stock
// back. A bundle nested deeper than the limit is a data error: what it takes cannot be known, so
// the line is refused rather than taken to need nothing.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct Product;
class StockMap;

namespace stock_keys {
// Base product id, "_", variant id.
QString variantKey(const QString& productId, const QString& variantId);
// A bundle inside a bundle inside ... is followed this deep; deeper levels are data errors.
inline constexpr int kMaxFixedDepth = 4;
} // namespace stock_keys

struct StockNeed {
    QString key;
    int64_t quantity = 0;

    friend bool operator==(const StockNeed&, const StockNeed&) = default;
};

class StockRequirements {
public:
    // What the line takes, one entry per stock key in the order first met. A product of a type
    // other than "G", "CP" and "RM" takes nothing. Nothing when the line holds fixed items nested
    // deeper than stock_keys::kMaxFixedDepth.
    static std::optional<std::vector<StockNeed>> forProduct(const Product& product);
    // M above: the sum of the variants' quantities (each at least 0) for a product with
    // variants, else N (at least 0).
    static int64_t lineQuantity(const Product& product);

    // Every key present with a total of at least its need (a key the map lacks is a shortage).
    static bool fits(const StockMap& stock, const std::vector<StockNeed>& needs);
    // Subtracts each need from its key's total; keys the map lacks and needs of 0 change nothing.
    static void consume(StockMap& stock, const std::vector<StockNeed>& needs);
};
