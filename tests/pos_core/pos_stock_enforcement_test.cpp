// The stock rule of the point of sale: when it applies, what it says, and that a product's stock
// is judged across all lines that draw on it.
#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/models/business.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

// Builds a business with the two sources the rule looks at, the older switch and the inventory
// settings. The settings text must be a JSON object, since as_object throws on anything else; "{}"
// leaves them unset.
Business business(bool legacySwitch, const char* inventoryConfig)
{
    Business b;
    b.id = QStringLiteral("b1");
    b.checkAndUpdateInventory = legacySwitch;
    b.inventoryConfig = jsonio::JsonMap(boost::json::parse(inventoryConfig).as_object());
    return b;
}

// The spaces around the name are deliberate: the expected messages say "Coffee", so they also
// check the trimming. quantity is what the cart line holds, while stock is the product's figure as
// that line carries it.
Product stockLine(const QString& id, int64_t quantity, int64_t stock, const QString& type = QStringLiteral("G"))
{
    Product p;
    p.id = id;
    p.productName = QStringLiteral(" Coffee ");
    p.productType = type;
    p.stock = stock;
    p.selectedQuantity.set(quantity);
    return p;
}

// The name becomes part of the test's name, so it must be unique in its table and made of letters,
// digits or underscores.
struct EnabledRow {
    const char* name;
    bool legacySwitch;
    const char* config;
    bool enabled;
};

class PosStockEnabled : public testing::TestWithParam<EnabledRow> {};

TEST_P(PosStockEnabled, FollowsTheResolvedInventorySettings)
{
    EXPECT_EQ(PosStockEnforcement::isEnabled(business(GetParam().legacySwitch, GetParam().config)), GetParam().enabled);
}

// Either source is enough to switch the rule on, but allowNegativeStock switches it off even when
// both are on, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, PosStockEnabled,
    testing::Values(EnabledRow{"NothingSwitchedOn", false, "{}", false}, EnabledRow{"OlderSwitchAlone", true, "{}", true},
                    EnabledRow{"InventoryEnabled", false, R"({"inventoryEnabled":true,"profile":"basic"})", true},
                    EnabledRow{"NegativeStockAllowedWinsOverInventory", true,
                               R"({"inventoryEnabled":true,"profile":"basic","behavior":{"allowNegativeStock":true}})", false}),
    [](const testing::TestParamInfo<EnabledRow>& info) { return std::string(info.param.name); });

// An empty message means the quantity may be sold.
struct MessageRow {
    const char* name;
    Product product;
    int64_t quantity;
    std::optional<QString> message;
};

class PosStockMessage : public testing::TestWithParam<MessageRow> {};

TEST_P(PosStockMessage, NamesTheProductAndItsStock)
{
    EXPECT_EQ(PosStockEnforcement::blockMessage(GetParam().product, GetParam().quantity, true), GetParam().message);
    // The same row with the last argument false must give no message, so that flag overrides every
    // refusal in the table.
    EXPECT_EQ(PosStockEnforcement::blockMessage(GetParam().product, GetParam().quantity, false), std::nullopt);
}

// Neither the product nor its fixed item has stock, so a quantity of 3 passes only because the
// product has fixed items.
Product withFixedItem()
{
    Product p = stockLine(QStringLiteral("p1"), 0, 0);
    p.fixedItems.push_back(stockLine(QStringLiteral("f1"), 1, 0));
    return p;
}

// Sets both names, so the message shows which one is used. The trailing space checks that this
// name is trimmed as well.
Product withCatalogueName()
{
    Product p = stockLine(QStringLiteral("p1"), 0, 2);
    p.baseCatalogProductName = QStringLiteral("Latte ");
    return p;
}

// The quantity is the whole amount wanted, not an addition: with 5 in stock, 5 passes and 6 is
// refused. A stock of zero has its own wording. The products hold a selected quantity of 0, so the
// figure judged is the one passed in.
INSTANTIATE_TEST_SUITE_P(
    Rows, PosStockMessage,
    testing::Values(
        MessageRow{"NoStockRefusesTheFirstUnit", stockLine(QStringLiteral("p1"), 0, 0), 1,
                   QStringLiteral("Coffee is out of stock.")},
        MessageRow{"SixthOfFiveRefused", stockLine(QStringLiteral("p1"), 0, 5), 6, QStringLiteral("Only 5 in stock for Coffee.")},
        MessageRow{"FifthOfFiveAllowed", stockLine(QStringLiteral("p1"), 0, 5), 5, std::nullopt},
        MessageRow{"RawMaterialRefused", stockLine(QStringLiteral("p1"), 0, 1, QStringLiteral("RM")), 2,
                   QStringLiteral("Only 1 in stock for Coffee.")},
        MessageRow{"CompositeNeverRefused", stockLine(QStringLiteral("p1"), 0, 0, QStringLiteral("CP")), 3, std::nullopt},
        MessageRow{"FixedItemsNeverRefused", withFixedItem(), 3, std::nullopt},
        MessageRow{"CatalogueNameComesFirst", withCatalogueName(), 3, QStringLiteral("Only 2 in stock for Latte.")}),
    [](const testing::TestParamInfo<MessageRow>& info) { return std::string(info.param.name); });

struct CartRow {
    const char* name;
    std::vector<Product> lines;
    std::optional<QString> message;
};

class PosStockCart : public testing::TestWithParam<CartRow> {};

TEST_P(PosStockCart, JudgesEachStockAcrossAllItsLines)
{
    // With empty settings the older switch alone decides, so the two calls judge the same cart
    // with the rule on and then off.
    EXPECT_EQ(PosStockEnforcement::firstCartBlockMessage(GetParam().lines, business(true, "{}")), GetParam().message);
    EXPECT_EQ(PosStockEnforcement::firstCartBlockMessage(GetParam().lines, business(false, "{}")), std::nullopt);
}

// Options lines draw on the stock of the id before "_opt_": 2 + 3 = 5 exceeds 4, and 1 + 2 = 3
// exceeds the variant's 2. Variants are counted apart, so 2 of each is fine. "p12" only starts
// like "p1"; adding the two would give 4 against 3 and refuse wrongly, so ids must not be matched
// by bare prefix.
INSTANTIATE_TEST_SUITE_P(
    Rows, PosStockCart,
    testing::Values(CartRow{"PlainAndOptionsLinesShareTheStock",
                            {stockLine(QStringLiteral("p1"), 2, 4), stockLine(QStringLiteral("p1_opt_0a1b2c3d"), 3, 4)},
                            QStringLiteral("Only 4 in stock for Coffee.")},
                    CartRow{"VariantLinesShareTheVariantStock",
                            {stockLine(QStringLiteral("p1_v1_opt_0a1b2c3d"), 1, 2), stockLine(QStringLiteral("p1_v1"), 2, 2)},
                            QStringLiteral("Only 2 in stock for Coffee.")},
                    CartRow{"TwoVariantsHaveTheirOwnStock",
                            {stockLine(QStringLiteral("p1_v1"), 2, 2), stockLine(QStringLiteral("p1_v2"), 2, 2)},
                            std::nullopt},
                    CartRow{"ProductWithALongerIdIsAnotherStock",
                            {stockLine(QStringLiteral("p1"), 2, 3), stockLine(QStringLiteral("p12"), 2, 3)},
                            std::nullopt}),
    [](const testing::TestParamInfo<CartRow>& info) { return std::string(info.param.name); });

} // namespace
