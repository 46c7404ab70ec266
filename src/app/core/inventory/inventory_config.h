// A business's inventory settings: whether stock is tracked, the named profile it follows, the
// inventory modules and stock-in field packs switched on, per-field overrides and the stock
// behaviour. Kept in the business's "inventoryConfig" map; reading never fails, and every
// feature asks the effective settings (resolve) rather than the stored ones.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>
#include <vector>

struct InventoryModules {
    bool stockIn = false;
    bool stockOut = false;
    bool adjustment = false;
    bool wastage = false;
    bool transfer = false;
    bool purchaseOrder = false;
    bool stockTake = false;
    bool lowStockAlerts = false; // the one the low-stock alerts consult
    bool approval = false;

    static InventoryModules fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    friend bool operator==(const InventoryModules&, const InventoryModules&) = default;
};

struct InventoryFieldPacks {
    bool core = true;
    bool supplier = false;
    bool costing = false;
    bool retail = false;
    bool expiry = false;
    bool document = false;
    bool batch = false;
    bool location = false;
    bool audit = false;
    bool tax = false;

    static InventoryFieldPacks fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    friend bool operator==(const InventoryFieldPacks&, const InventoryFieldPacks&) = default;
};

struct InventoryBehavior {
    QString costingMethod = QStringLiteral("weighted_average");
    bool blockSaleWhenOutOfStock = true;
    bool allowNegativeStock = false; // true switches the point of sale's stock checks off

    static InventoryBehavior fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    friend bool operator==(const InventoryBehavior&, const InventoryBehavior&) = default;
};

struct InventoryFieldRule {
    bool enabled = false;
    bool required = false;
    QStringList productTypes; // "G", "RM", "CP"; empty means every product type

    static InventoryFieldRule fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    friend bool operator==(const InventoryFieldRule&, const InventoryFieldRule&) = default;
};

struct InventoryConfig {
    bool inventoryEnabled = false;
    QString profile = QStringLiteral("off");
    InventoryModules modules;
    InventoryFieldPacks fieldPacks;
    // In the order the map held them; a field appears at most once.
    std::vector<std::pair<QString, InventoryFieldRule>> fieldOverrides;
    InventoryBehavior behavior;

    static InventoryConfig fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    // The preset of a profile ("basic", "standard", "professional", "enterprise"), else "off".
    static InventoryConfig fromProfile(const QString& profile);
    // The settings that count for a business: stored settings left "off" and disabled follow
    // the older stock switch (the basic preset when it is set, else the off preset); any other
    // settings count as stored.
    static InventoryConfig resolve(bool legacyCheckAndUpdateInventory, const InventoryConfig& config);

    bool isEnabled() const { return inventoryEnabled && profile != QLatin1String("off"); }
    // The override for a field, or null.
    const InventoryFieldRule* overrideFor(const QString& field) const;

    friend bool operator==(const InventoryConfig&, const InventoryConfig&) = default;
};

struct InventoryConfigPresets {
    InventoryConfigPresets() = delete;
    // The preset map of exactly "basic", "standard", "professional" or "enterprise"; the off map
    // for any other text. Built once and shared; callers get a copy.
    static jsonio::Object forProfile(const QString& profile);
};
