// Stock-in field rules: which fields a business offers per product type, the stock-in grid's
// columns, the row of one product's stock-in line, and stock filter keys and tabs.
#include "app/core/inventory/inventory_config.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/models/product.h"
#include "app/models/unit.h"
#include "framework/form_field.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace stock_field_rules_test {

// fromLatin1 maps each byte to one character, so plain ASCII profile names come through unchanged.
InventoryConfig profile(const char* name)
{
    return InventoryConfig::fromProfile(QString::fromLatin1(name));
}

// Enabled settings with only the given packs and overrides.
InventoryConfig custom(const char* json)
{
    // parse throws on malformed JSON and as_object throws when the top level is not an object, so
    // a mistyped literal fails the test that uses it instead of yielding default settings.
    InventoryConfig c = InventoryConfig::fromMap(boost::json::parse(json).as_object());
    // Set after fromMap, so it overrides whatever the JSON says about being enabled. A test that
    // needs disabled settings has to call fromMap itself.
    c.inventoryEnabled = true;
    c.profile = QStringLiteral("custom");
    return c;
}

// Stands for "no product type given", which the resolver must tell apart from a type that matches
// nothing. Under an override limited to RM, kNone is still offered the field while G is not.
const std::optional<QString> kNone;
std::optional<QString> type(const char* t)
{
    return QString::fromLatin1(t);
}

TEST(InventoryFieldResolver, OffersFieldsByOverrideThenPack)
{
    // Every pack is on and there are no overrides, so when a row built on this config expects
    // false, the product type or an unknown field name must be the cause, never a missing pack.
    const InventoryConfig allPacks = custom(R"({"fieldPacks": {"core": true, "supplier": true, "costing": true,
        "retail": true, "expiry": true, "document": true, "batch": true, "location": true, "audit": true, "tax": true}})");
    // Names no packs at all. The rows expect receiptDate to be offered and supplier not, so the
    // core pack is on by default and the supplier pack is off.
    const InventoryConfig corePack = custom("{}");
    // No expiry pack is switched on here, so an offered expiryDate can come only from the
    // override, and its type list decides who gets it.
    const InventoryConfig rawExpiry = custom(R"({"fieldOverrides": {"expiryDate": {"enabled": true, "productTypes": ["RM"]}}})");
    // The pack says yes and the override says no for the same field, which shows that the override
    // is asked first and its answer is final.
    const InventoryConfig offOverride =
        custom(R"({"fieldPacks": {"supplier": true}, "fieldOverrides": {"supplier": {"enabled": false}}})");
    // Goes round custom() because that would enable it. The supplier pack is on, so a false result
    // for supplier shows that the enabled switch is tested before the packs.
    const InventoryConfig disabled = InventoryConfig::fromMap(
        boost::json::parse(R"({"profile": "enterprise", "fieldPacks": {"supplier": true}})").as_object()); // not enabled

    const struct {
        const char* name;
        // A reference, so the named configs above must outlive rows. The rows that pass
        // profile("basic") bind it to a temporary. Brace-initialising an aggregate extends that
        // temporary's life to that of rows; a constructor taking a reference would not.
        const InventoryConfig& config;
        const char* field;
        // Compared with exact case: type("rm") does not match an override listing "RM", so that
        // row expects false.
        std::optional<QString> productType;
        bool offered;
    } rows[] = {
        {"disabled: not even the product", disabled, "productId", kNone, false},
        {"disabled: pack ignored", disabled, "supplier", kNone, false},
        {"always while enabled", corePack, "quantity", type("G"), true},
        {"unit code while enabled", corePack, "unitCode", kNone, true},
        {"core pack", corePack, "receiptDate", kNone, true},
        {"pack off", corePack, "supplier", kNone, false},
        {"document pack", allPacks, "notes", kNone, true},
        {"audit pack", allPacks, "receivedBy", kNone, true},
        {"location pack", allPacks, "warehouseId", kNone, true},
        {"costing pack", allPacks, "lineTotalCost", type("RM"), true},
        {"batch pack", allPacks, "rejectedQty", kNone, true},
        {"unknown field", allPacks, "colour", kNone, false},
        {"selling price for general", allPacks, "sellingPrice", type("G"), true},
        {"selling price for composite", allPacks, "sellingPrice", type("CP"), true},
        {"selling price without type", allPacks, "sellingPrice", kNone, true},
        {"never for raw material", allPacks, "sellingPrice", type("RM"), false},
        {"expiry for raw material", allPacks, "expiryDate", type("RM"), true},
        {"expiry without type", allPacks, "mfgDate", kNone, true},
        {"no manufacture date for general", allPacks, "mfgDate", type("G"), false},
        {"override offers without the pack", rawExpiry, "expiryDate", type("RM"), true},
        {"override without type", rawExpiry, "expiryDate", kNone, true},
        {"override hides other types", rawExpiry, "expiryDate", type("G"), false},
        {"override types match exactly", rawExpiry, "expiryDate", type("rm"), false},
        {"disabled override beats the pack", offOverride, "supplier", kNone, false},
        {"untyped override for every type", profile("basic"), "supplier", type("CP"), true},
        {"preset: selling price only for general", profile("basic"), "sellingPrice", type("CP"), false},
    };
    // The row's name is streamed into the failure message, since all rows share this one
    // assertion.
    for (const auto& r : rows)
        EXPECT_EQ(InventoryFieldResolver::isFieldEnabled(r.config, QString::fromLatin1(r.field), r.productType), r.offered)
            << r.name;
}

TEST(InventoryFieldResolver, GridColumnsFollowTheProfile)
{
    const struct {
        const char* name;
        InventoryConfig config;
        // Compared as a whole list, so order and count matter as well as the labels. Disabled
        // settings lose the Unit column, while enabled settings with no extra packs have it
        // between Available Qty and Add Qty.
        QStringList labels;
    } rows[] = {
        {"disabled", InventoryConfig(), {"Image", "Name", "Product Code", "Available Qty", "Add Qty"}},
        {"basic",
         profile("basic"),
         {"Image", "Name", "Product Code", "Available Qty", "Unit", "Add Qty", "Unit Cost", "Total Cost", "Selling Price"}},
        {"standard",
         profile("standard"),
         {"Image", "Name", "Product Code", "Available Qty", "Unit", "Add Qty", "Unit Cost", "Total Cost", "Selling Price",
          "Expiry"}},
        {"professional",
         profile("professional"),
         {"Image", "Name", "Product Code", "Available Qty", "Unit", "Add Qty", "Unit Cost", "Total Cost", "Selling Price",
          "Batch", "Expiry"}},
        {"enterprise",
         profile("enterprise"),
         {"Image", "Name", "Product Code", "Available Qty", "Unit", "Add Qty", "Unit Cost", "Total Cost", "Selling Price",
          "Batch", "Expiry"}},
        // An override hides the cost columns; overrides never add the pack columns.
        {"overrides",
         custom(R"({"fieldOverrides": {"purchaseUnitCost": {"enabled": false}, "batchNumber": {"enabled": true}}})"),
         {"Image", "Name", "Product Code", "Available Qty", "Unit", "Add Qty"}},
        // Typed overrides still count: no product type is given for the grid.
        {"typed cost override",
         custom(R"({"fieldOverrides": {"purchaseUnitCost": {"enabled": true, "productTypes": ["RM"]}}})"),
         {"Image", "Name", "Product Code", "Available Qty", "Unit", "Add Qty", "Unit Cost", "Total Cost"}},
    };
    // The grid serves many products at once, so no product type is passed. That is why an override
    // limited to RM still brings in both cost columns, and why one disabled purchaseUnitCost
    // override keeps both of them out.
    for (const auto& r : rows) {
        QStringList labels;
        for (const StockInColumnDef& c : InventoryFieldResolver::stockInGridColumns(r.config))
            labels << c.label;
        EXPECT_EQ(labels, r.labels) << r.name;
    }
    // The labels say nothing about the other column settings, so three columns are also compared
    // as whole values. The richest profile is used because it has the optional columns too.
    const auto columns = InventoryFieldResolver::stockInGridColumns(profile("enterprise"));
    const StockInColumnDef code{QStringLiteral("productCode"), QStringLiteral("Product Code"), 130, false, true};
    const StockInColumnDef expiry{QStringLiteral("expiryDate"), QStringLiteral("Expiry"), 140, true, false};
    const StockInColumnDef qty{QStringLiteral("addNewQty"), QStringLiteral("Add Qty"), 120, true, false};
    // The indexes follow the enterprise labels above: 0 Image, 1 Name, 2 Product Code, 3 Available
    // Qty, 4 Unit, 5 Add Qty. A column inserted before one of these shifts them, and the indexes
    // must then move with it.
    EXPECT_EQ(columns[2], code);
    EXPECT_EQ(columns.back(), expiry);
    EXPECT_EQ(columns[5], qty);
    // Exactly one column may carry this flag; none or two would both fail here.
    EXPECT_EQ(std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.isProductCode; }), 1);
}

TEST(StockInRowFactory, BuildsOneProductsLine)
{
    // Built by a lambda called on the spot, so the vector can be const. The flour's unit code is
    // the id of the sub-unit, not of the unit, so the expected "Kilogram (kg)" requires a search
    // through subUnits.
    const std::vector<Unit> units{[] {
        Unit u;
        u.id = QStringLiteral("UNIT_WEIGHT");
        u.name = QStringLiteral("Weight");
        SubUnit kg;
        kg.id = QStringLiteral("UNIT_KG");
        kg.name = QStringLiteral("Kilogram (kg)");
        u.subUnits.push_back(kg);
        return u;
    }()};
    Product flour = Product::empty();
    flour.id = QStringLiteral("p1");
    flour.productName = QStringLiteral("Flour");
    flour.productType = QStringLiteral("RM");
    // Two images, so that the test can tell that the row takes the first one.
    flour.imageUrls = {QStringLiteral("https://img.test/a.png"), QStringLiteral("https://img.test/b.png")};
    flour.stock = 12;
    flour.unitCode = QStringLiteral("UNIT_KG");
    flour.sellingPrice = 250;

    const StockInRowMap row = StockInRowFactory::createRowMap(profile("professional"), flour, units);
    EXPECT_EQ(row.image, "https://img.test/a.png");
    EXPECT_EQ(row.name, "Flour");
    EXPECT_EQ(row.availableQty, "12");
    EXPECT_EQ(row.unit, "Kilogram (kg)");
    EXPECT_EQ(row.stockInQty, 0);
    // The price appears in two forms: here as the number 250, and in currentProductPrice and the
    // editable newProductPrice as the text "250".
    EXPECT_EQ(row.stockInPrice, 250);
    EXPECT_EQ(row.currentProductPrice, "250");
    // These holders can be absent, depending on the settings. ASSERT ends the test here, before
    // the lines below dereference one of them.
    ASSERT_TRUE(row.newProductPrice && row.addNewQty && row.purchaseUnitCost && row.totalPrice);
    EXPECT_EQ(row.newProductPrice->text.value(), "250");
    // The quantity field starts blank, not as "0", although the numeric stockInQty starts at 0.
    EXPECT_EQ(row.addNewQty->text.value(), QString());
    EXPECT_TRUE(row.expiryDate);
    EXPECT_TRUE(row.batchNumber);
    ASSERT_TRUE(row.productData);
    EXPECT_EQ(row.productData->id, "p1");
    // Each row owns its own holders.
    const StockInRowMap second = StockInRowFactory::createRowMap(profile("professional"), flour, units);
    // Typing into one row must not show up in another row made from the same product and settings.
    // If the factory handed out shared holders, second would read "3" here.
    row.addNewQty->text.set(QStringLiteral("3"));
    EXPECT_EQ(second.addNewQty->text.value(), QString());

    Product shake = Product::empty();
    shake.productName = QStringLiteral("Large");
    shake.baseCatalogProductName = QStringLiteral("Shake");
    // A negative price means there is none to show. The row keeps -1 as the number, but both text
    // forms of the price stay blank.
    shake.sellingPrice = -1;
    // No unit or sub-unit in the list has this id, so the row's unit text ends up blank instead of
    // showing the raw code.
    shake.unitCode = QStringLiteral("UNIT_CUP");
    shake.productType = QStringLiteral("G");
    // Batches only for raw materials; expiry follows its pack alone.
    const StockInRowMap noPrice = StockInRowFactory::createRowMap(
        custom(
            R"({"fieldPacks": {"expiry": true}, "fieldOverrides": {"batchNumber": {"enabled": true, "productTypes": ["RM"]}}})"),
        shake, units);
    // The base catalogue name goes in front when there is one. Flour has none, so its row shows
    // the product name alone.
    EXPECT_EQ(noPrice.name, "Shake - Large");
    EXPECT_EQ(noPrice.image, QString());
    EXPECT_EQ(noPrice.unit, QString());
    EXPECT_EQ(noPrice.stockInPrice, -1);
    EXPECT_EQ(noPrice.currentProductPrice, QString());
    EXPECT_EQ(noPrice.newProductPrice->text.value(), QString());
    EXPECT_TRUE(noPrice.expiryDate);
    // The override enables batchNumber only for RM and this product is G. Unlike the grid, a row
    // knows its product's type, so the holder is left out.
    EXPECT_FALSE(noPrice.batchNumber);
    // The same flour that got both holders under the professional profile gets neither here, so
    // the profile alone makes the difference.
    const StockInRowMap basic = StockInRowFactory::createRowMap(profile("basic"), flour, units);
    EXPECT_FALSE(basic.expiryDate);
    EXPECT_FALSE(basic.batchNumber);
}

TEST(InventoryStockTab, FilterKeysAndTheirTabs)
{
    // Input is trimmed and its case ignored, and older names such as in_stock map to the same key
    // as AVAILABLE. Anything unknown falls back to ALL, including "LOW STOCK" with a space in
    // place of the underscore. The key and the tab part ways for STOCK_ALERTS: it stays a filter
    // key of its own, but has no tab, so ALL is shown as selected.
    const struct {
        const char* input;
        const char* key;
        const char* tabId;
        const char* tabLabel;
    } rows[] = {
        {"ALL", "ALL", "ALL", "All"},
        {"", "ALL", "ALL", "All"},
        {"   ", "ALL", "ALL", "All"},
        {"current_inventory", "AVAILABLE", "AVAILABLE", "Available"},
        {"in_stock", "AVAILABLE", "AVAILABLE", "Available"},
        {"Available", "AVAILABLE", "AVAILABLE", "Available"},
        {" low_inventory ", "LOW_STOCK", "LOW_STOCK", "Low Stock"},
        {"LOW_STOCK", "LOW_STOCK", "LOW_STOCK", "Low Stock"},
        {"out_of_stock_only", "OUT_OF_STOCK", "OUT_OF_STOCK", "Out of Stock"},
        {"OUT_OF_STOCK", "OUT_OF_STOCK", "OUT_OF_STOCK", "Out of Stock"},
        {"alerts", "STOCK_ALERTS", "ALL", "All"},
        {"STOCK_ALERTS", "STOCK_ALERTS", "ALL", "All"},
        {"LOW_AND_OUT", "STOCK_ALERTS", "ALL", "All"},
        {"expired", "ALL", "ALL", "All"},
        {"LOW STOCK", "ALL", "ALL", "All"},
    };
    for (const auto& r : rows) {
        const QString input = QString::fromLatin1(r.input);
        EXPECT_EQ(InventoryStockTab::normalizeFilterKey(input), QString::fromLatin1(r.key)) << r.input;
        // Gets the raw input, not the normalised key, so the tab lookup has to normalise for
        // itself; a padded " low_inventory " must still find Low Stock.
        const auto [id, label] = InventoryStockTab::tabDefForFilterKey(input);
        EXPECT_EQ(id, QString::fromLatin1(r.tabId)) << r.input;
        EXPECT_EQ(label, QString::fromLatin1(r.tabLabel)) << r.input;
    }
    // Checks the order of the tabs too, and that STOCK_ALERTS is not among them.
    QStringList ids;
    for (const auto& [id, label] : InventoryStockTab::tabs())
        ids << id;
    EXPECT_EQ(ids, (QStringList{"ALL", "AVAILABLE", "LOW_STOCK", "OUT_OF_STOCK"}));
}

} // namespace stock_field_rules_test
