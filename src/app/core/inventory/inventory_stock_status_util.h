// The stock status of one product (available, low, out of stock) with the label and colours of
// its status pill, shared by the inventory cards, listings and alerts.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <optional>

enum class InventoryStockStatus { available, lowStock, outOfStock };

struct InventoryStockStatusView {
    InventoryStockStatus status = InventoryStockStatus::outOfStock;
    QString label;
    // The light-mode colours; a pill draws them through resolveStatusPillColors, which takes the
    // dark-mode look from the dot colour.
    QColor background;
    QColor text;
    QColor dot;
};

struct InventoryStockStatusUtil {
    InventoryStockStatusUtil() = delete;

    // A negative stock counts as 0; a negative threshold means no threshold is set.
    static InventoryStockStatus statusFor(int64_t stock, int64_t threshold);
    // Stock / threshold x 100, rounded half away from zero, held to 0..9999; 100 for a threshold
    // of 0, 0 for no stock, none without a threshold.
    static std::optional<int> remainingPercent(int64_t stock, int64_t threshold);
    // The status with its label ("Low Stock · 40%") and light-mode pill colours.
    static InventoryStockStatusView viewFor(int64_t stock, int64_t threshold);
};
