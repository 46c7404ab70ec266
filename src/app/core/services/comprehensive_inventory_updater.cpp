#include "app/core/services/comprehensive_inventory_updater.h"

#include "app/core/inventory/stock_map.h"
#include "app/core/inventory/stock_requirements.h"
#include "app/models/product.h"

#include <boost/json/object.hpp>

void StockDeltas::add(const QString& key, int64_t delta)
{
    if (key.isEmpty() || delta == 0)
        return;
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_lines[*it].deltaQty += delta;
        return;
    }
    m_index.insert(key, m_lines.size());
    m_lines.push_back({key, delta});
}

std::vector<StockAdjustLine> StockDeltas::lines() const
{
    std::vector<StockAdjustLine> out;
    for (const StockAdjustLine& line : m_lines)
        if (line.deltaQty != 0)
            out.push_back(line);
    return out;
}

bool ComprehensiveInventoryUpdater::updateInventoryForProduct(StockMap& stock, const Product& product, int64_t quantity,
                                                              StockDeltas* outDeltas)
{
    const std::optional<std::vector<StockNeed>> needs = StockRequirements::forProduct(product);
    if (!needs)
        return false;
    for (const StockNeed& need : *needs) {
        const int64_t delta = -(need.quantity * quantity);
        if (delta == 0 || need.key.isEmpty())
            continue;
        if (outDeltas) {
            outDeltas->add(need.key, delta);
        } else if (InventoryInfoData* entry = stock.find(need.key)) {
            entry->totalQuantity += delta;
        }
    }
    return true;
}

std::optional<std::vector<StockAdjustLine>> ComprehensiveInventoryUpdater::adjustLinesForItems(const std::vector<Product>& items,
                                                                                               QString* refusedProduct)
{
    StockDeltas deltas;
    StockMap unused;
    for (const Product& item : items) {
        if (!updateInventoryForProduct(unused, item, 1, &deltas)) {
            if (refusedProduct)
                *refusedProduct = item.productName;
            return std::nullopt;
        }
    }
    return deltas.lines();
}

boost::json::array ComprehensiveInventoryUpdater::toJson(const std::vector<StockAdjustLine>& lines)
{
    boost::json::array out;
    for (const StockAdjustLine& line : lines) {
        boost::json::object o;
        o["productId"] = line.productId.toStdString();
        o["deltaQty"] = line.deltaQty;
        out.emplace_back(std::move(o));
    }
    return out;
}
