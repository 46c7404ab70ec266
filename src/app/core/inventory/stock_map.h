// StockMap: the stock summaries of a business by stock key, in the order they were added, as the
// stock look-up returns them. Copies are deep: a copy shares nothing with its source, so the
// allocation can consume stock from a copy while the caller's map stays as it was.
#pragma once

#include "app/models/inventory.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <utility>
#include <vector>

class StockMap {
public:
    StockMap() = default;
    StockMap(std::initializer_list<std::pair<QString, int64_t>> totals);
    static StockMap fromInventoryInfo(const InventoryInfo& info);

    // Adds the summary under `key`, or replaces the one held there (keeping its place).
    void insert(const QString& key, InventoryInfoData data);
    const InventoryInfoData* find(const QString& key) const;
    InventoryInfoData* find(const QString& key);
    bool contains(const QString& key) const { return m_index.contains(key); }

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    const std::vector<std::pair<QString, InventoryInfoData>>& entries() const { return m_entries; }

    // `totalQuantity` under the key; nothing when the key is absent.
    std::optional<int64_t> total(const QString& key) const;

private:
    std::vector<std::pair<QString, InventoryInfoData>> m_entries;
    QHash<QString, size_t> m_index;
};
