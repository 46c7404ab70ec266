// A business's inventory settings: how the stored map reads and writes, the profile presets and
// the settings that count once the older stock switch is taken into account.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/inventory/inventory_config.h"
#include "app/models/business.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace inventory_config_test {

// Both parse() and as_object() throw on text that is not a JSON object, so the rows vary only what
// is inside the object.
InventoryConfig read(const char* json)
{
    return InventoryConfig::fromMap(boost::json::parse(json).as_object());
}

// Compares as text because equality of Boost.JSON objects ignores key order, and the order of the
// written keys is part of what is tested.
std::string written(const boost::json::object& map)
{
    return jsonio::toJsonText(map).toStdString();
}

// Names the switches that are on, in the fixed order below, so one list comparison catches both a
// missing switch and an unexpected one. Expected lists must follow this order, and a switch not
// added here goes unnoticed by the tests that use it.
QStringList onModules(const InventoryModules& m)
{
    QStringList out;
    const auto add = [&](bool on, const char* name) {
        if (on)
            out << QString::fromLatin1(name);
    };
    add(m.stockIn, "stockIn"), add(m.stockOut, "stockOut"), add(m.adjustment, "adjustment");
    add(m.wastage, "wastage"), add(m.transfer, "transfer"), add(m.purchaseOrder, "purchaseOrder");
    add(m.stockTake, "stockTake"), add(m.lowStockAlerts, "lowStockAlerts"), add(m.approval, "approval");
    return out;
}

// Works like onModules for the field packs; "core" comes first because it is on by default.
QStringList onPacks(const InventoryFieldPacks& p)
{
    QStringList out;
    const auto add = [&](bool on, const char* name) {
        if (on)
            out << QString::fromLatin1(name);
    };
    add(p.core, "core"), add(p.supplier, "supplier"), add(p.costing, "costing"), add(p.retail, "retail");
    add(p.expiry, "expiry"), add(p.document, "document"), add(p.batch, "batch"), add(p.location, "location");
    add(p.audit, "audit"), add(p.tax, "tax");
    return out;
}

// Overrides as "field:on|off:required|optional[:types]", in map order.
QStringList overrides(const InventoryConfig& c)
{
    QStringList out;
    for (const auto& [field, r] : c.fieldOverrides) {
        // Starting from the QString field makes each + build a QString, and the parentheses keep
        // each choice together. An enabled, optional override limited to RM gives
        // "expiryDate:on:optional:RM".
        QString row = field + (r.enabled ? ":on" : ":off") + (r.required ? ":required" : ":optional");
        // Without product types the last part is left out, so there is no trailing colon.
        if (!r.productTypes.isEmpty())
            row += u':' + r.productTypes.join(u',');
        out << row;
    }
    return out;
}

// Nothing stored, parts of the wrong kind and a null profile all give the same default: off, with
// only the core pack on. The text "true" does not switch inventory on, since only a JSON boolean
// counts.
TEST(InventoryConfig, MissingOrMistypedSettingsReadAsTheDefault)
{
    const InventoryConfig def;
    EXPECT_FALSE(def.isEnabled());
    EXPECT_EQ(onPacks(def.fieldPacks), QStringList{"core"});
    EXPECT_TRUE(onModules(def.modules).isEmpty());
    EXPECT_EQ(def.behavior.costingMethod, "weighted_average");
    EXPECT_TRUE(def.behavior.blockSaleWhenOutOfStock);
    EXPECT_FALSE(def.behavior.allowNegativeStock);
    // The business record's own default is this default.
    EXPECT_EQ(InventoryConfig::fromMap(Business::defaultInventoryConfig()), def);
    // The check above compares values; this one also compares the key order of the two maps.
    EXPECT_EQ(written(def.toMap()), written(Business::defaultInventoryConfig()));

    for (const char* json : {"{}", R"({"modules": "x", "fieldPacks": [], "fieldOverrides": 4, "behavior": null})",
                             R"({"profile": null, "inventoryEnabled": "true"})"})
        EXPECT_EQ(read(json), def) << json;
}

TEST(InventoryConfig, NestedPartsFollowTheirOwnDefaults)
{
    // A missing "core" reads as on, but one that is present with the wrong kind reads as off: {}
    // gives core, while "core": "true" gives no pack at all. The other packs are on only for a
    // JSON true, so "batch": 1 stays off.
    const struct {
        const char* json;
        QStringList packs;
    } packRows[] = {
        {R"({"fieldPacks": {}})", {"core"}},
        {R"({"fieldPacks": {"supplier": true}})", {"core", "supplier"}},
        {R"({"fieldPacks": {"core": false, "tax": true}})", {"tax"}},
        {R"({"fieldPacks": {"core": "true", "batch": 1}})", {}},
    };
    for (const auto& r : packRows)
        EXPECT_EQ(onPacks(read(r.json).fieldPacks), r.packs) << r.json;

    // Neither the text "true" nor the number 1 switches a module on.
    EXPECT_EQ(onModules(read(R"({"modules": {"stockIn": true, "approval": "true", "wastage": 1}})").modules),
              QStringList{"stockIn"});

    // Wrong kinds fall back to each field's own default, so the two switches go opposite ways: the
    // text "false" leaves blocking on, and the text "true" leaves negative stock off.
    const struct {
        const char* json;
        const char* costing;
        bool block;
        bool negative;
    } behaviorRows[] = {
        {R"({"behavior": {"blockSaleWhenOutOfStock": null}})", "weighted_average", true, false},
        {R"({"behavior": {"costingMethod": null}})", "weighted_average", true, false},
        {R"({"behavior": {"costingMethod": "fifo", "blockSaleWhenOutOfStock": false, "allowNegativeStock": true}})", "fifo",
         false, true},
        {R"({"behavior": {"blockSaleWhenOutOfStock": "false", "allowNegativeStock": "true"}})", "weighted_average", true, false},
    };
    for (const auto& r : behaviorRows) {
        const InventoryBehavior b = read(r.json).behavior;
        EXPECT_EQ(b.costingMethod, QString::fromLatin1(r.costing)) << r.json;
        EXPECT_EQ(b.blockSaleWhenOutOfStock, r.block) << r.json;
        EXPECT_EQ(b.allowNegativeStock, r.negative) << r.json;
    }

    // "notes" is no map and is dropped, while the empty "supplier" map is kept as off and
    // optional. "yes" does not make a field required. Product types are trimmed, null and empty
    // ones are skipped, 5 becomes the text "5" and the repeated RM stays, giving RM,5,RM. A bare
    // "RM" is not a list and adds no types.
    const InventoryConfig c = read(R"({"fieldOverrides": {"notes": true, "supplier": {},
        "expiryDate": {"enabled": true, "required": "yes", "productTypes": [" RM ", null, "", 5, "RM"]},
        "batchNumber": {"enabled": true, "productTypes": "RM"}}})");
    EXPECT_EQ(overrides(c), (QStringList{"supplier:off:optional", "expiryDate:on:optional:RM,5,RM", "batchNumber:on:optional"}));
}

TEST(InventoryConfig, WritesItsKeysInOrderAndDropsOthers)
{
    // The keys come in a different order from the written one, with unknown keys at two levels, an
    // empty type list and overrides named b before a.
    const InventoryConfig c = read(R"({"extra": 1, "behavior": {"allowNegativeStock": true, "x": 2},
        "fieldOverrides": {"b": {"enabled": true, "productTypes": []}, "a": {"required": true, "productTypes": ["G"]}},
        "profile": "custom", "inventoryEnabled": true, "modules": {"stockIn": true}})");
    // Settings are written in a fixed order with defaults filled in, and "extra" and "x" are gone.
    // Overrides keep their stored order, b before a, and the empty productTypes list of b is left
    // out.
    EXPECT_EQ(
        written(c.toMap()),
        R"({"inventoryEnabled":true,"profile":"custom",)"
        R"("modules":{"stockIn":true,"stockOut":false,"adjustment":false,"wastage":false,"transfer":false,)"
        R"("purchaseOrder":false,"stockTake":false,"lowStockAlerts":false,"approval":false},)"
        R"("fieldPacks":{"core":true,"supplier":false,"costing":false,"retail":false,"expiry":false,)"
        R"("document":false,"batch":false,"location":false,"audit":false,"tax":false},)"
        R"("fieldOverrides":{"b":{"enabled":true,"required":false},"a":{"enabled":false,"required":true,"productTypes":["G"]}},)"
        R"("behavior":{"costingMethod":"weighted_average","blockSaleWhenOutOfStock":true,"allowNegativeStock":true}})");
    // Reading the written map back gives an equal config, so the omitted empty type list loses
    // nothing.
    EXPECT_EQ(InventoryConfig::fromMap(c.toMap()), c);
    EXPECT_TRUE(c.isEnabled()); // a profile of its own still counts as on
}

TEST(InventoryConfig, PresetsOfEachProfile)
{
    // Expected lists use the order of onModules and onPacks, and overrides the order in which the
    // preset holds them. Professional and enterprise share the same packs; enterprise adds the
    // purchaseOrder module and a poReference override, and makes supplier and invoiceNumber
    // required.
    const struct {
        const char* profile;
        QStringList modules;
        QStringList packs;
        QStringList overrides;
    } rows[] = {
        {"basic",
         {"stockIn"},
         {"core", "supplier", "costing", "retail"},
         {"purchaseUnitCost:on:required", "supplier:on:optional", "sellingPrice:on:optional:G"}},
        {"standard",
         {"stockIn", "adjustment", "wastage", "lowStockAlerts"},
         {"core", "supplier", "costing", "retail", "expiry", "document", "audit"},
         {"purchaseUnitCost:on:required", "supplier:on:optional", "invoiceNumber:on:optional", "notes:on:optional",
          "receivedBy:on:optional", "expiryDate:on:optional:RM", "sellingPrice:on:optional:G"}},
        {"professional",
         {"stockIn", "stockOut", "adjustment", "wastage", "transfer", "stockTake", "lowStockAlerts", "approval"},
         {"core", "supplier", "costing", "retail", "expiry", "document", "batch", "audit"},
         {"purchaseUnitCost:on:required", "supplier:on:optional", "invoiceNumber:on:optional", "batchNumber:on:optional",
          "expiryDate:on:optional:RM", "sellingPrice:on:optional:G"}},
        {"enterprise",
         {"stockIn", "stockOut", "adjustment", "wastage", "transfer", "purchaseOrder", "stockTake", "lowStockAlerts", "approval"},
         {"core", "supplier", "costing", "retail", "expiry", "document", "batch", "audit"},
         {"purchaseUnitCost:on:required", "supplier:on:required", "invoiceNumber:on:required", "poReference:on:optional",
          "batchNumber:on:optional", "expiryDate:on:optional:RM", "sellingPrice:on:optional:G"}},
    };
    for (const auto& r : rows) {
        const InventoryConfig c = InventoryConfig::fromProfile(QString::fromLatin1(r.profile));
        EXPECT_TRUE(c.inventoryEnabled) << r.profile;
        EXPECT_EQ(c.profile, QString::fromLatin1(r.profile));
        EXPECT_EQ(onModules(c.modules), r.modules) << r.profile;
        EXPECT_EQ(onPacks(c.fieldPacks), r.packs) << r.profile;
        EXPECT_EQ(overrides(c), r.overrides) << r.profile;
        // The presets differ in modules, packs and overrides but leave the stock behavior at its
        // defaults.
        EXPECT_EQ(c.behavior, InventoryBehavior()) << r.profile;
    }
    // Anything but the four exact names is the off preset.
    for (const QString& other : {QStringLiteral("off"), QStringLiteral("Basic"), QString(), QStringLiteral(" basic")})
        EXPECT_EQ(InventoryConfig::fromProfile(other), InventoryConfig()) << other.toStdString();
    // A caller's copy never changes the shared preset.
    boost::json::object copy = InventoryConfigPresets::forProfile(QStringLiteral("basic"));
    // Changing the copy and then building the profile again shows that later callers still get the
    // untouched preset.
    copy["profile"] = "changed";
    EXPECT_EQ(InventoryConfig::fromProfile(QStringLiteral("basic")).profile, "basic");
}

// The older switch decides only while the stored settings equal the default. Once anything has
// been changed, the stored config wins, even if that leaves inventory off while the switch is on.
TEST(InventoryConfig, ResolveFollowsTheOlderSwitchOnlyForUntouchedSettings)
{
    // The row with inventoryEnabled true and profile "off" ends up disabled, so isEnabled needs
    // both the flag and a profile other than "off". The standard row is the reverse: it has a
    // profile but no flag.
    const struct {
        const char* name;
        const char* stored;
        bool legacy;
        const char* profile;
        bool enabled;
    } rows[] = {
        {"untouched, switch on: basic", "{}", true, "basic", true},
        {"untouched, switch off: off", "{}", false, "off", false},
        {"disabled standard kept", R"({"profile": "standard"})", true, "standard", false},
        {"enabled off kept", R"({"inventoryEnabled": true})", false, "off", false},
        {"enabled professional kept", R"({"inventoryEnabled": true, "profile": "professional"})", false, "professional", true},
    };
    for (const auto& r : rows) {
        const InventoryConfig stored = read(r.stored);
        const InventoryConfig effective = InventoryConfig::resolve(r.legacy, stored);
        EXPECT_EQ(effective.profile, QString::fromLatin1(r.profile)) << r.name;
        EXPECT_EQ(effective.isEnabled(), r.enabled) << r.name;
        // Untouched rows are left out because resolve may swap them for a preset: with the switch
        // on, "{}" becomes basic and no longer equals what was stored.
        if (QLatin1String(r.stored) != QLatin1String("{}")) {
            EXPECT_EQ(effective, stored) << r.name;
        }
    }
    // The rows check only the profile and the enabled state; this compares the whole config,
    // including modules, packs and overrides.
    EXPECT_EQ(InventoryConfig::resolve(true, InventoryConfig()), InventoryConfig::fromProfile(QStringLiteral("basic")));
}

} // namespace inventory_config_test
