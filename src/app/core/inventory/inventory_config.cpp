/*
 * Turns inventory settings into JSON maps and back, and supplies the named preset profiles. The
 * top-level config hands each nested map to the struct that owns it, and the two flag structs use
 * one key table for both reading and writing. Presets are assembled once as structs, kept as maps
 * and read back by the same parser as stored settings, so a value that toMap and fromMap do not
 * carry would be lost from a preset. Resolve then chooses between the stored settings and a
 * preset.
 */
#include "app/core/inventory/inventory_config.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <array>
#include <string_view>

using namespace jsonio;

namespace {

// Ties a JSON key to the flag it stands for, so reading and writing cannot drift apart. A new flag
// needs a member, a row in its table and a larger array count. Raising the count without adding
// the row would leave a null member pointer, which the loops over the table would then follow.
template <typename Flags>
struct FlagKey {
    std::string_view key;
    bool Flags::*member;
};

// The keys in the order they are written.
constexpr std::array<FlagKey<InventoryModules>, 9> kModuleKeys{{
    {"stockIn", &InventoryModules::stockIn},
    {"stockOut", &InventoryModules::stockOut},
    {"adjustment", &InventoryModules::adjustment},
    {"wastage", &InventoryModules::wastage},
    {"transfer", &InventoryModules::transfer},
    {"purchaseOrder", &InventoryModules::purchaseOrder},
    {"stockTake", &InventoryModules::stockTake},
    {"lowStockAlerts", &InventoryModules::lowStockAlerts},
    {"approval", &InventoryModules::approval},
}};

constexpr std::array<FlagKey<InventoryFieldPacks>, 10> kPackKeys{{
    {"core", &InventoryFieldPacks::core},
    {"supplier", &InventoryFieldPacks::supplier},
    {"costing", &InventoryFieldPacks::costing},
    {"retail", &InventoryFieldPacks::retail},
    {"expiry", &InventoryFieldPacks::expiry},
    {"document", &InventoryFieldPacks::document},
    {"batch", &InventoryFieldPacks::batch},
    {"location", &InventoryFieldPacks::location},
    {"audit", &InventoryFieldPacks::audit},
    {"tax", &InventoryFieldPacks::tax},
}};

template <typename Flags, size_t N>
Object writeFlags(const Flags& flags, const std::array<FlagKey<Flags>, N>& keys)
{
    Object m;
    // False flags are written too, not left out. That matters for "core", which reads as on when
    // its key is missing: a core pack switched off stays off only because the key is there.
    for (const auto& k : keys)
        m[k.key] = flags.*(k.member);
    return m;
}

// A nested part that is missing or not a map reads as an empty map: its defaults.
Object nestedMap(const Object& map, std::string_view key)
{
    return readMapCopy(find(map, key));
}

// Preset rules are enabled from the start; an empty type list leaves the field open to every
// product type.
InventoryFieldRule rule(bool required, QStringList productTypes = {})
{
    return {true, required, std::move(productTypes)};
}

// The behaviour is not a parameter, so each preset keeps the InventoryBehavior defaults: weighted
// average costing, sales blocked when out of stock, no negative stock.
InventoryConfig preset(const char* profile, InventoryModules modules, InventoryFieldPacks packs,
                       std::vector<std::pair<QString, InventoryFieldRule>> overrides)
{
    InventoryConfig c;
    c.inventoryEnabled = true;
    c.profile = QString::fromLatin1(profile);
    c.modules = modules;
    c.fieldPacks = packs;
    c.fieldOverrides = std::move(overrides);
    return c;
}

const std::vector<std::pair<QString, Object>>& presetMaps()
{
    // A function-local static is initialised on first use, once even with several threads, and the
    // returned reference stays valid while the program runs.
    static const std::vector<std::pair<QString, Object>> maps = [] {
        const QStringList rawOnly{QStringLiteral("RM")};
        const QStringList generalOnly{QStringLiteral("G")};
        const auto field = [](const char* name, InventoryFieldRule r) {
            return std::pair<QString, InventoryFieldRule>{QString::fromLatin1(name), std::move(r)};
        };
        // Each tier starts as a copy of the one below, so a flag added to basic reaches the higher
        // tiers as well. The modules grow from 1 to 4, 8 and finally all 9. The packs grow from 4
        // (core is on by default) to 7 and 8, with enterprise reusing the professional packs;
        // location and tax stay off in every preset.
        InventoryModules basicModules;
        basicModules.stockIn = true;
        InventoryModules standardModules = basicModules;
        standardModules.adjustment = standardModules.wastage = standardModules.lowStockAlerts = true;
        InventoryModules professionalModules = standardModules;
        professionalModules.stockOut = professionalModules.transfer = professionalModules.stockTake =
            professionalModules.approval = true;
        InventoryModules enterpriseModules = professionalModules;
        enterpriseModules.purchaseOrder = true;

        InventoryFieldPacks basicPacks;
        basicPacks.supplier = basicPacks.costing = basicPacks.retail = true;
        InventoryFieldPacks standardPacks = basicPacks;
        standardPacks.expiry = standardPacks.document = standardPacks.audit = true;
        InventoryFieldPacks professionalPacks = standardPacks;
        professionalPacks.batch = true;

        // An override replaces the pack's answer for its field. The retail pack alone would offer
        // sellingPrice for "CP", but the rule limited to "G" refuses it. Fields without an
        // override here, such as receivedBy in the enterprise preset, still follow their pack.
        const InventoryConfig presets[] = {
            preset("basic", basicModules, basicPacks,
                   {field("purchaseUnitCost", rule(true)), field("supplier", rule(false)),
                    field("sellingPrice", rule(false, generalOnly))}),
            preset("standard", standardModules, standardPacks,
                   {field("purchaseUnitCost", rule(true)), field("supplier", rule(false)), field("invoiceNumber", rule(false)),
                    field("notes", rule(false)), field("receivedBy", rule(false)), field("expiryDate", rule(false, rawOnly)),
                    field("sellingPrice", rule(false, generalOnly))}),
            preset("professional", professionalModules, professionalPacks,
                   {field("purchaseUnitCost", rule(true)), field("supplier", rule(false)), field("invoiceNumber", rule(false)),
                    field("batchNumber", rule(false)), field("expiryDate", rule(false, rawOnly)),
                    field("sellingPrice", rule(false, generalOnly))}),
            preset("enterprise", enterpriseModules, professionalPacks,
                   {field("purchaseUnitCost", rule(true)), field("supplier", rule(true)), field("invoiceNumber", rule(true)),
                    field("poReference", rule(false)), field("batchNumber", rule(false)),
                    field("expiryDate", rule(false, rawOnly)), field("sellingPrice", rule(false, generalOnly))}),
        };
        std::vector<std::pair<QString, Object>> out;
        // The lookup name is taken from the config itself, so it cannot differ from the "profile"
        // value inside the map.
        for (const InventoryConfig& c : presets)
            out.emplace_back(c.profile, c.toMap());
        return out;
    }();
    return maps;
}

} // namespace

InventoryModules InventoryModules::fromMap(const Object& map)
{
    InventoryModules m;
    for (const auto& k : kModuleKeys)
        m.*(k.member) = readExactlyTrue(find(map, k.key));
    return m;
}

Object InventoryModules::toMap() const
{
    return writeFlags(*this, kModuleKeys);
}

InventoryFieldPacks InventoryFieldPacks::fromMap(const Object& map)
{
    InventoryFieldPacks p;
    for (const auto& k : kPackKeys)
        p.*(k.member) = readExactlyTrue(find(map, k.key));
    // The core fields are offered unless the map turns them off.
    p.core = !find(map, "core") || readExactlyTrue(find(map, "core"));
    return p;
}

Object InventoryFieldPacks::toMap() const
{
    return writeFlags(*this, kPackKeys);
}

InventoryBehavior InventoryBehavior::fromMap(const Object& map)
{
    InventoryBehavior b;
    b.costingMethod = readAnyAsText(find(map, "costingMethod"), b.costingMethod);
    b.blockSaleWhenOutOfStock = readNotExactlyFalse(find(map, "blockSaleWhenOutOfStock"));
    b.allowNegativeStock = readExactlyTrue(find(map, "allowNegativeStock"));
    return b;
}

Object InventoryBehavior::toMap() const
{
    Object m;
    m["costingMethod"] = str(costingMethod);
    m["blockSaleWhenOutOfStock"] = blockSaleWhenOutOfStock;
    m["allowNegativeStock"] = allowNegativeStock;
    return m;
}

InventoryFieldRule InventoryFieldRule::fromMap(const Object& map)
{
    InventoryFieldRule r;
    r.enabled = readExactlyTrue(find(map, "enabled"));
    r.required = readExactlyTrue(find(map, "required"));
    // Anything but an array leaves the list empty, which means every product type. Nulls and blank
    // texts are dropped, so [" RM ", null, ""] gives just "RM", while an array holding only nulls
    // and blanks also ends up open to every type.
    if (const Value* types = find(map, "productTypes"); types && types->is_array())
        for (const Value& item : types->get_array()) {
            if (item.is_null())
                continue;
            const QString code = textForm(item).trimmed();
            if (!code.isEmpty())
                r.productTypes.append(code);
        }
    return r;
}

Object InventoryFieldRule::toMap() const
{
    Object m;
    m["enabled"] = enabled;
    m["required"] = required;
    // An empty list is left out; a missing key reads back as the same empty list.
    if (!productTypes.isEmpty())
        m["productTypes"] = textList(productTypes);
    return m;
}

InventoryConfig InventoryConfig::fromMap(const Object& map)
{
    InventoryConfig c;
    c.inventoryEnabled = readExactlyTrue(find(map, "inventoryEnabled"));
    c.profile = readAnyAsText(find(map, "profile"), c.profile);
    c.modules = InventoryModules::fromMap(nestedMap(map, "modules"));
    c.fieldPacks = InventoryFieldPacks::fromMap(nestedMap(map, "fieldPacks"));
    // Entries whose value is not a map are skipped one by one, so a malformed rule does not cost
    // the others, and its field falls back to its pack.
    if (const Value* overrides = find(map, "fieldOverrides"); overrides && overrides->is_object())
        for (const auto& entry : overrides->get_object())
            if (entry.value().is_object())
                c.fieldOverrides.emplace_back(toQString(entry.key()), InventoryFieldRule::fromMap(entry.value().get_object()));
    c.behavior = InventoryBehavior::fromMap(nestedMap(map, "behavior"));
    return c;
}

Object InventoryConfig::toMap() const
{
    Object overrides;
    // Relies on each field being listed once: with a repeated name the later rule would overwrite
    // the earlier one here, while overrideFor returns the first.
    for (const auto& [field, r] : fieldOverrides)
        overrides[toJsonString(field)] = r.toMap();
    Object m;
    m["inventoryEnabled"] = inventoryEnabled;
    m["profile"] = str(profile);
    m["modules"] = modules.toMap();
    m["fieldPacks"] = fieldPacks.toMap();
    m["fieldOverrides"] = std::move(overrides);
    m["behavior"] = behavior.toMap();
    return m;
}

InventoryConfig InventoryConfig::fromProfile(const QString& profile)
{
    return fromMap(InventoryConfigPresets::forProfile(profile));
}

// Both conditions must hold before the older switch counts. A default config with the switch set
// becomes the basic preset. A stored "basic" profile with inventoryEnabled false is returned as it
// is and stays disabled whatever the switch says, and so does profile "off" with inventoryEnabled
// true, because isEnabled needs both.
InventoryConfig InventoryConfig::resolve(bool legacyCheckAndUpdateInventory, const InventoryConfig& config)
{
    if (config.profile == QLatin1String("off") && !config.inventoryEnabled)
        return fromProfile(legacyCheckAndUpdateInventory ? QStringLiteral("basic") : QStringLiteral("off"));
    return config;
}

// The pointer leads into fieldOverrides, so it is valid only while this config lives and the
// vector is unchanged. Names are compared with case.
const InventoryFieldRule* InventoryConfig::overrideFor(const QString& field) const
{
    for (const auto& [name, r] : fieldOverrides)
        if (name == field)
            return &r;
    return nullptr;
}

Object InventoryConfigPresets::forProfile(const QString& profile)
{
    for (const auto& [name, map] : presetMaps())
        if (name == profile)
            return map;
    // A default-constructed config is the off preset, so changing a member's default in the header
    // changes this result too.
    return InventoryConfig().toMap();
}
