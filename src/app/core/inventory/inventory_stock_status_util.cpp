/*
 * Classifies a stock level against its low-stock threshold and prepares the pill that shows it.
 * The view takes its status first, finds the matching row in a table of looks, and adds the
 * remaining percentage where that row allows one and a threshold is set.
 */
#include "app/core/inventory/inventory_stock_status_util.h"

#include <algorithm>

InventoryStockStatus InventoryStockStatusUtil::statusFor(int64_t stock, int64_t threshold)
{
    stock = std::max<int64_t>(stock, 0);
    // Comes before the threshold test, so an empty stock is out of stock even when no threshold is
    // set.
    if (stock == 0)
        return InventoryStockStatus::outOfStock;
    // The threshold itself counts as low: with a threshold of 5, a stock of 5 is low and 6 is
    // available.
    if (threshold < 0 || stock > threshold)
        return InventoryStockStatus::available;
    return InventoryStockStatus::lowStock;
}

std::optional<int> InventoryStockStatusUtil::remainingPercent(int64_t stock, int64_t threshold)
{
    stock = std::max<int64_t>(stock, 0);
    if (stock == 0)
        return 0;
    if (threshold < 0)
        return std::nullopt;
    if (threshold == 0)
        return 100;
    // Whole-number rounding of stock * 100 / threshold, halves up (both are positive here), in
    // 128 bits so that no stock overflows.
    constexpr __int128 kCap = 9999;
    // Stock 2 with threshold 3 gives 403 / 6 = 67. The cap is applied before narrowing to int,
    // which a large stock could otherwise overflow.
    const __int128 percent = (__int128(stock) * 200 + threshold) / (__int128(threshold) * 2);
    return int(std::min(percent, kCap));
}

namespace inventory_stock_status_detail {

struct StatusLook {
    InventoryStockStatus status;
    const char* label;
    bool withPercent; // the label carries the remaining percentage when there is one
    QColor background, text, dot;
};

// The pill of each status, light mode.
const StatusLook kLooks[] = {
    // The palette's neutral greys.
    {InventoryStockStatus::outOfStock, "Out of Stock", false, QColor(0xE2E8F0), QColor(0x1E293B), QColor(0x475569)},
    {InventoryStockStatus::lowStock, "Low Stock", true, QColor(0xFFF4E5), QColor(0xB45309), QColor(0xF59E0B)},
    {InventoryStockStatus::available, "Available", true, QColor(0xE8F7EE), QColor(0x15803D), QColor(0x22C55E)},
};

} // namespace inventory_stock_status_detail

InventoryStockStatusView InventoryStockStatusUtil::viewFor(int64_t stock, int64_t threshold)
{
    InventoryStockStatusView view;
    view.status = statusFor(stock, threshold);
    // Each status needs exactly one row; without one, the label would stay empty and the colours
    // unset.
    for (const auto& look : inventory_stock_status_detail::kLooks) {
        if (look.status != view.status)
            continue;
        view.label = QString::fromLatin1(look.label);
        // Stock 12 with threshold 5 reads "Available · 240%"; with threshold -1 it is just
        // "Available".
        const std::optional<int> percent = look.withPercent ? remainingPercent(stock, threshold) : std::nullopt;
        if (percent)
            view.label += QStringLiteral(" \u00b7 ") + QString::number(*percent) + u'%';
        view.background = look.background;
        view.text = look.text;
        view.dot = look.dot;
    }
    return view;
}
