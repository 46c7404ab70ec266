// What a sold item takes from stock, as signed changes per stock key. The arithmetic itself is
// StockRequirements (the shared stock rule), so the lines sent after a sale, the stock test
// before it and the allocation by priority all agree on every key and amount.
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
    // item's deductions cannot be known (fixed items nested too deep); `refusedProduct` then
    // names that item.
    static std::optional<std::vector<StockAdjustLine>> adjustLinesForItems(const std::vector<Product>& items,
                                                                           QString* refusedProduct = nullptr);
    // {"productId", "deltaQty"} per line, as the stock adjustment call takes them.
    static boost::json::array toJson(const std::vector<StockAdjustLine>& lines);

    // Deducts `quantity` times what the product takes. With `outDeltas` the changes go there
    // and `stock` is left alone; without it they go into the map's entries (keys the map lacks
    // are ignored). False, with nothing changed, when the product's deductions cannot be known.
    static bool updateInventoryForProduct(StockMap& stock, const Product& product, int64_t quantity,
                                          StockDeltas* outDeltas = nullptr);
};
