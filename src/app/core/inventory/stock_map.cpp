/*
 * Keeps entries in a vector, in order of arrival, beside a hash from key to position in that
 * vector. Entries are added only through insert and never removed or reordered, so a stored
 * position stays valid.
 */
#include "app/core/inventory/stock_map.h"

StockMap::StockMap(std::initializer_list<std::pair<QString, int64_t>> totals)
{
    for (const auto& [key, total] : totals) {
        InventoryInfoData data;
        data.productId = key;
        data.totalQuantity = total;
        insert(key, std::move(data));
    }
}

StockMap StockMap::fromInventoryInfo(const InventoryInfo& info)
{
    StockMap map;
    for (const auto& [key, data] : info.inventoryInfoDataMap)
        map.insert(key, data);
    return map;
}

void StockMap::insert(const QString& key, InventoryInfoData data)
{
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_entries[*it].second = std::move(data);
        return;
    }
    // The size before the append is the position the new entry is about to get, so the index has
    // to be written first.
    m_index.insert(key, m_entries.size());
    m_entries.emplace_back(key, std::move(data));
}

const InventoryInfoData* StockMap::find(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
}

InventoryInfoData* StockMap::find(const QString& key)
{
    const auto it = m_index.constFind(key);
    // The pointer goes into the vector, so a later insert of a new key may leave it dangling.
    return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
}

std::optional<int64_t> StockMap::total(const QString& key) const
{
    const InventoryInfoData* data = find(key);
    return data ? std::optional<int64_t>(data->totalQuantity) : std::nullopt;
}
