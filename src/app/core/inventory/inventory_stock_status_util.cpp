#include "app/core/inventory/inventory_stock_status_util.h"

#include <algorithm>

InventoryStockStatus InventoryStockStatusUtil::statusFor(int64_t stock, int64_t threshold)
{
    stock = std::max<int64_t>(stock, 0);
    if (stock == 0)
        return InventoryStockStatus::outOfStock;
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
    const __int128 percent = (__int128(stock) * 200 + threshold) / (__int128(threshold) * 2);
    return int(std::min(percent, kCap));
}

InventoryStockStatusView InventoryStockStatusUtil::viewFor(int64_t stock, int64_t threshold)
{
    InventoryStockStatusView view;
    view.status = statusFor(stock, threshold);
    const auto withPercent = [&](const QString& base) {
        const std::optional<int> percent = remainingPercent(stock, threshold);
        return percent ? base + QStringLiteral(" \u00b7 ") + QString::number(*percent) + u'%' : base;
    };
    switch (view.status) {
    case InventoryStockStatus::outOfStock:
        view.label = QStringLiteral("Out of Stock");
        // The palette's neutral greys.
        view.background = QColor(0xE2E8F0);
        view.text = QColor(0x1E293B);
        view.dot = QColor(0x475569);
        break;
    case InventoryStockStatus::lowStock:
        view.label = withPercent(QStringLiteral("Low Stock"));
        view.background = QColor(0xFFF4E5);
        view.text = QColor(0xB45309);
        view.dot = QColor(0xF59E0B);
        break;
    case InventoryStockStatus::available:
        view.label = withPercent(QStringLiteral("Available"));
        view.background = QColor(0xE8F7EE);
        view.text = QColor(0x15803D);
        view.dot = QColor(0x22C55E);
        break;
    }
    return view;
}
