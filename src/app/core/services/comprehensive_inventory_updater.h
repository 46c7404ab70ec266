// What a sold item takes from stock, as signed changes per stock key: the deduction rule of a
// sale. Where it differs from the shared stock rule (StockRequirements, which the stock test and
// the allocation by priority use), the deduction rule holds for what a sale deducts:
//  - raw material: its own key (the id before any "_opt_"), the line's quantity S;
//  - general product: its own key times S, or with variants each variant's key times that
//    variant's quantity; then its fixed items, each by its own type, and the options chosen on
//    the line (the option's product id taken whole, at least 1 per unit), S times without
//    variants and once with variants, whatever the variants' quantities. A fixed item that
//    has fixed items or option groups of its own refuses the sale: what it takes cannot be
//    chosen on the line;
//  - composite: each component times S (or times each variant's quantity), and the chosen
//    options (product id before "_opt_", at least 1) times S, or with variants times the sum of
//    the variants' quantities for the line's groups and the variant's quantity for its own.
// The product's own key is cut before "_opt_" because a cart line's id carries its choices' hash
// there, and the back end counts stock under the catalogue id: the whole line id would deduct
// from a key that holds no stock, and the product sold would never be deducted.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <boost/json/array.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct Product;
class StockMap;

// One change of one stock key; sale deductions are negative.
struct StockAdjustLine {
    QString productId;
    int64_t deltaQty = 0;

    friend bool operator==(const StockAdjustLine&, const StockAdjustLine&) = default;
};

// Changes by key, in the order the keys were first touched.
class StockDeltas {
public:
    // Adds to the key's change; an empty key or a change of 0 does nothing.
    void add(const QString& key, int64_t delta);
    // One line per key whose summed change is not 0, in first-touched order.
    std::vector<StockAdjustLine> lines() const;

private:
    std::vector<StockAdjustLine> m_lines;
    QHash<QString, size_t> m_index;
};

class ComprehensiveInventoryUpdater {
public:
    // The adjust lines of a whole sale: every item's deductions summed per key. None when an
    // item's deductions cannot be known; `refusal` then says why, naming the fixed item.
    static std::optional<std::vector<StockAdjustLine>> adjustLinesForItems(const std::vector<Product>& items,
                                                                           QString* refusal = nullptr);
    // {"productId", "deltaQty"} per line, as the stock adjustment call takes them.
    static boost::json::array toJson(const std::vector<StockAdjustLine>& lines);

    // Deducts `quantity` times what the product takes. With `outDeltas` the changes go there
    // and `stock` is left alone; without it they go into the map's entries (keys the map lacks
    // are ignored). False when a fixed item's deductions cannot be known; `refusal` then says
    // why, and what came before that fixed item has been applied.
    static bool updateInventoryForProduct(StockMap& stock, const Product& product, int64_t quantity,
                                          StockDeltas* outDeltas = nullptr, QString* refusal = nullptr);
};
