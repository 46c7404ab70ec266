// The storefront cart: line keys, prices and totals (with the rows the point of sale prices the
// same way run through both), and the scripts of the menu's quick add, the product page's
// configured lines and the cart's own changes on the order holder.
#include "app/core/promo/promo_apply_core.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/storefront_cart.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/models/order_holders.h"
#include "pos_core/pos_cart_test_util.h"

#include <gtest/gtest.h>

namespace storefront_cart_rows {

using poscore_test::line;
using poscore_test::option;
using poscore_test::withOptions;

OptionGroup group(const char* id, std::vector<OptionItem> options, bool required = false)
{
    OptionGroup g;
    g.id = QString::fromLatin1(id);
    g.isRequired = required;
    g.options = std::move(options);
    return g;
}

OptionItem opt(const char* id, int64_t price, int64_t qty = 0)
{
    OptionItem o = option(price, qty);
    o.id = QString::fromLatin1(id);
    return o;
}

QString key(std::vector<OptionGroup> groups, const QString& note = {}, const QString& choice = QStringLiteral("remove"),
            const char* productId = "p1")
{
    Product p = line(QString::fromLatin1(productId), 500, 1);
    return storefront::lineIdFor(p, groups, choice, note);
}

// ---- line keys ----

struct KeyRow {
    const char* name;
    QString a;
    QString b;
    bool same;
};

class LineKeys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(LineKeys, TellConfigurationsApartAndOnlyThem)
{
    const KeyRow& row = GetParam();
    EXPECT_EQ(row.a == row.b, row.same) << row.a.toStdString() << " / " << row.b.toStdString();
}

const QString kLone = QString(QChar(0xD83D));                // an unpaired high surrogate
const QString kPair = QString::fromUtf8("\xF0\x9F\x98\x80"); // a whole emoji

INSTANTIATE_TEST_SUITE_P(
    Rows, LineKeys,
    ::testing::Values(
        KeyRow{"OptionOrderDoesNotMatter", key({group("g1", {opt("a", 10), opt("b", 20)}), group("g2", {opt("c", 5)})}),
               key({group("g2", {opt("c", 5)}), group("g1", {opt("b", 20), opt("a", 10)})}), true},
        KeyRow{"QuantityOfAnOptionMatters", key({group("g1", {opt("a", 10, 1)})}), key({group("g1", {opt("a", 10, 2)})}), false},
        KeyRow{"TheNoteMatters", key({}, QStringLiteral("no onions")), key({}, QStringLiteral("no onions ")), false},
        KeyRow{"TheIfNotAvailableChoiceMatters", key({}), key({}, {}, QStringLiteral("call_me")), false},
        KeyRow{"TheProductMatters", key({}, {}, QStringLiteral("remove"), "p1"), key({}, {}, QStringLiteral("remove"), "p2"),
               false},
        KeyRow{"AnOptionIsNotANote", key({group("g1", {opt("a", 10)})}),
               key({}, QStringLiteral("\"},{\"groupId\":\"g1\",\"optionId\":\"a\",\"quantity\":0}")), false},
        KeyRow{"AQuoteIsNotABackslash", key({}, QStringLiteral("\"")), key({}, QStringLiteral("\\")), false},
        KeyRow{"ALoneSurrogateIsNotAWholeCharacter", key({}, kLone), key({}, kPair), false},
        KeyRow{"AnUnselectedOptionCountsForNothing", key({group("g1", {option(10, 0, true, false, false)})}), key({}), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineKeyText, EscapesControlCharactersAndLoneSurrogatesAndKeepsOtherTextAsItIs)
{
    const QString text = storefront::lineChoicesText({}, QStringLiteral("remove"),
                                                     QStringLiteral("a\"b\\c\n\t") + QChar(0x01) + kLone + QStringLiteral("é"));
    EXPECT_EQ(text,
              QStringLiteral("[{\"specialInstructions\":\"a\\\"b\\\\c\\n\\t\\u0001\\ud83dé\"},{\"ifNotAvailable\":\"remove\"}]"));
}

// A line's key: the product's id, "_opt_" and eight base-36 characters of the choices' 30-bit
// hash, filled on the right with "0"; the same key on every screen and in a cart kept from an
// earlier run.
TEST(LineKeyText, IsTheProductsIdAndEightCharactersOfTheChoicesHash)
{
    struct Row {
        const char* what;
        QString got;
        const char* want;
    } rows[] = {
        {"a known text", storefront::hashSuffix(storefront::choicesHash(QStringLiteral("abc"))), "ci8l7f00"},
        {"the quick line of a product", key({}), "p1_opt_dalroj00"},
        {"a short hash is filled on the right", storefront::hashSuffix(12345), "9ix00000"},
        {"so one 36 times as large reads the same", storefront::hashSuffix(444420), "9ix00000"},
        {"the largest 30-bit hash", storefront::hashSuffix((1u << 30) - 1), "hra0hr00"},
        {"an empty text never hashes to 0", QString::number(storefront::choicesHash(QString()) == 0 ? 0 : 1), "1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, QString::fromLatin1(row.want)) << row.what;
    EXPECT_EQ(storefront::baseProductId(key({})), QStringLiteral("p1"));
    EXPECT_EQ(storefront::baseProductId(QStringLiteral("p1_v2")), QStringLiteral("p1_v2"));
}

// ---- prices and totals ----

TEST(StorefrontUnitPrice, CountsSelectedAvailablePaidOptionsByTheirQuantity)
{
    // 500 + 50 × 2 + a free 30 + an unavailable 40 + an option of quantity 0 priced once (15).
    Product p = withOptions(line(QStringLiteral("p"), 500, 1),
                            {option(50, 2), option(30, 1, true, true), option(40, 1, false), option(15, 0)});
    EXPECT_EQ(storefront::unitPriceWithOptions(p), 615);
    EXPECT_EQ(storefront::unitPriceWithOptions(p), PosCartCalculations::unitPriceWithOptions(p));
}

// Both carts show a line at the price of one unit with its options: the quantity stands beside it,
// so a line of three never reads three times its price.
TEST(StorefrontCartLinePrice, IsOneUnitWithItsOptionsAtAnyQuantity)
{
    const struct {
        const char* name;
        int64_t quantity;
        const char* shown;
        std::vector<OptionItem> options;
    } rows[] = {
        {"one plain", 1, "Rs. 450", {}},
        {"three plain", 3, "Rs. 450", {}},
        {"two with a paid option twice", 2, "Rs. 550", {option(50, 2)}},
        {"four with a free option", 4, "Rs. 450", {option(30, 1, true, true)}},
        {"a thousand and more", 12, "Rs. 1,150", {option(700, 1)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Product p = withOptions(line(QStringLiteral("p"), 450, row.quantity), row.options);
        EXPECT_EQ(p.selectedQuantity.value(), row.quantity);
        EXPECT_EQ(storefront::cartLinePriceText(p), QString::fromLatin1(row.shown));
    }
}

struct TotalsRow {
    const char* name;
    std::vector<Product> lines;
    const char* cashRate;
    int64_t delivery;
    int64_t discount;
    int64_t tax;
    int64_t grandTotal;
    const char* taxText;
    // A row the till prices alike (no line without its own tax switch, no options, no fraction of a
    // unit) must give the same tax and total there; the till taxes every line and rounds.
    bool samePriceAtTheTill;
};

class StorefrontTotals : public ::testing::TestWithParam<TotalsRow> {};

TEST_P(StorefrontTotals, AreWorkedOutFromTheLines)
{
    const TotalsRow& row = GetParam();
    Cart cart = Cart::empty();
    cart.izTaxAppliedOnProducts = true;
    cart.salesTaxOnCash = *Decimal::parse(row.cashRate);
    cart.deliveryCharges = row.delivery;
    cart.discount = row.discount;
    std::vector<const Product*> lines;
    for (const Product& p : row.lines)
        lines.push_back(&p);
    const auto t = storefront::totalsFor(lines, cart, QStringLiteral("CASH"));
    EXPECT_EQ(t.tax, row.tax);
    EXPECT_EQ(t.grandTotal, row.grandTotal);
    // The tax row as the carts and the checkout write it.
    storefront_cart_steps::SummaryTexts shown;
    shown.show(t, cart);
    EXPECT_EQ(shown.taxAmountText.value(), QString::fromUtf8(row.taxText));

    if (!row.samePriceAtTheTill || row.discount != 0)
        return;
    Order order = Order::empty();
    order.paymentMethod = QStringLiteral("CASH");
    order.cart.izTaxAppliedOnProducts = true;
    order.cart.salesTaxOnCash = *Decimal::parse(row.cashRate);
    order.cart.deliveryCharges = row.delivery;
    order.cart.discountType = QStringLiteral("NONE");
    PosCartCalculations::recalculate(row.lines, order, {}, [](int64_t, const QString&, int64_t) { return int64_t(0); });
    EXPECT_EQ(order.cart.taxCalculatedAmount, row.tax);
    EXPECT_EQ(order.cart.cartGrandTotalAmount, row.grandTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StorefrontTotals,
    ::testing::Values(
        TotalsRow{
            "TwentyNinePercentOfAHundredIsTwentyNine", {line("a", 100, 1, true)}, "29", 0, 0, 29, 129, "29 (29%)", true},
        TotalsRow{
            "SeventeenAndAHalfPercentOf1400Is245", {line("a", 700, 2, true)}, "17.5", 0, 0, 245, 1645, "245 (17.50%)", true},
        TotalsRow{
            "UntaxedLinesAddNoTax", {line("a", 700, 2, true), line("b", 300, 1)}, "10", 150, 0, 140, 1990, "140 (10%)", false},
        // 319.84 is cut to 319 online (the till rounds it to 320).
        TotalsRow{"AFractionOfAUnitIsCutOff", {line("a", 1999, 1, true)}, "16", 0, 0, 319, 2318, "319 (16%)", false},
        TotalsRow{"AHalfIsCutOffToo", {line("a", 1005, 1, true)}, "10", 0, 0, 100, 1105, "100 (10%)", false},
        TotalsRow{"RateSevenAndAHalf", {line("a", 1000, 1, true)}, "7.5", 0, 0, 75, 1075, "75 (7.50%)", true},
        // An unset rate counts as 0, and the tax row says so beside its amount.
        TotalsRow{"AnUnsetRateCountsAsNothing", {line("a", 1000, 1, true)}, "-1", 0, 0, 0, 1000, "0 (0%)", true},
        TotalsRow{"ADiscountNeverExceedsTheProducts", {line("a", 400, 1)}, "0", 100, 500, 0, 100, "0 (0%)", true},
        // Without lines the total is the area's delivery charge alone. (The till refuses an empty
        // sale before it totals one, so it is not compared here.)
        TotalsRow{"LinesAtZeroCountForNothingButTheDelivery", {line("a", 400, 0, true)}, "16", 120, 0, 0, 120, "0 (16%)", false},
        TotalsRow{"AnEmptyCartTotalsItsDeliveryCharge", {}, "16", 150, 0, 0, 150, "0 (16%)", false},
        TotalsRow{"OneLineBringsTheDeliveryCharge", {line("a", 400, 1)}, "16", 150, 0, 0, 550, "0 (16%)", false},
        // No line is taxed: a tax of nothing at the restaurant's rate.
        TotalsRow{"OnlyUntaxedLinesPayNone", {line("a", 650, 2)}, "16", 0, 0, 0, 1300, "0 (16%)", false},
        // 0.8 of a unit is cut to none online.
        TotalsRow{"ATaxedLineOwingMostOfAUnitPaysNone", {line("a", 5, 1, true)}, "16", 0, 0, 0, 5, "0 (16%)", false},
        TotalsRow{"ATaxedLineOwingLessThanHalfAUnitPaysNone", {line("a", 2, 1, true)}, "16", 0, 0, 0, 2, "0 (16%)", true},
        // A taxed line is taxed with its paid options: 10 % of 1,100, as at the till.
        TotalsRow{"OptionsAreTaxedWithTheirLine",
                  {withOptions(line("a", 1000, 1, true), {option(100, 1)})},
                  "10",
                  0,
                  0,
                  110,
                  1210,
                  "110 (10%)",
                  true},
        // A discount leaves the taxed base as priced: 10 % of 1,400 less 300 off the total.
        TotalsRow{"ADiscountDoesNotLowerTheTax", {line("a", 700, 2, true)}, "10", 0, 300, 140, 1240, "140 (10%)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Money at the storefront reads as it does everywhere else in the program: "Rs. " and the amount
// grouped by thousands.
TEST(StorefrontAmounts, AreGroupedByThousands)
{
    const std::pair<int64_t, const char*> rows[] = {
        {0, "Rs. 0"},         {999, "Rs. 999"}, {1000, "Rs. 1,000"}, {124850, "Rs. 124,850"}, {1234567, "Rs. 1,234,567"},
        {-1250, "Rs. -1,250"}};
    for (const auto& [amount, text] : rows)
        EXPECT_EQ(storefront::amountText(amount), QString::fromUtf8(text)) << amount;
}

struct CountRow {
    int64_t count;
    const char* text;
};

TEST(StorefrontCounts, TakeTheSingularForOneAlone)
{
    for (const CountRow& row : {CountRow{0, "0 items"}, CountRow{1, "1 item"}, CountRow{2, "2 items"}, CountRow{11, "11 items"},
                                CountRow{-1, "-1 items"}})
        EXPECT_EQ(storefront::countText(row.count, QStringLiteral("item"), QStringLiteral("items")),
                  QString::fromLatin1(row.text))
            << row.count;
}

// A sized line reads by the dish it was chosen from, with the size beside it; a plain line by its
// own name. The rows are the forms the menu and the stored orders hand over.
TEST(StorefrontLineNames, ASizedLineReadsByItsDishWithTheSizeBesideIt)
{
    struct Row {
        const char* what;
        const char* base;
        const char* name;
        const char* display;
        bool sized;
        const char* variantDisplay;
        const char* combinedTitle;
        const char* lineName;
        const char* size;
    };
    const Row rows[] = {
        {"a medium pizza from the menu", "Margherita", "Size(Medium)", "Medium", true, "Margherita", "Margherita", "Margherita",
         "Medium"},
        {"no display names: the brackets of the name", "Margherita", "Size(Large)", "", true, "", "", "Margherita", "Large"},
        {"only the variant's title has brackets", " Tea ", "Cup", "", true, "", "Tea( Small )", "Tea", "Small"},
        {"nothing in brackets: the name itself", "Tea", " Mug ", "", true, "", "", "Tea", "Mug"},
        {"a plain product keeps its name and has no size", "", "Zinger Burger", "Zinger", false, "", "", "Zinger Burger", ""},
        {"a blank catalogue name falls back to the line's", "   ", "Size(Small)", "", true, "", "", "Size(Small)", "Small"},
    };
    for (const Row& row : rows) {
        Product line = Product::empty();
        line.baseCatalogProductName = QString::fromUtf8(row.base);
        line.productName = QString::fromUtf8(row.name);
        line.displayName = QString::fromUtf8(row.display);
        if (row.sized) {
            CombinedVariant& variant = line.variations.combinedVariants.emplace_back();
            variant.displayName = QString::fromUtf8(row.variantDisplay);
            variant.combinedTitle = QString::fromUtf8(row.combinedTitle);
        }
        EXPECT_EQ(storefront::lineName(line).trimmed(), QString::fromUtf8(row.lineName)) << row.what;
        EXPECT_EQ(storefront::variantLabel(line), QString::fromUtf8(row.size)) << row.what;
    }
}

// ---- scripts on the order holder ----

class CartScripts : public ::testing::Test {
protected:
    void SetUp() override { OnlineOrderUtil::reset(); }
    void TearDown() override { OnlineOrderUtil::reset(); }

    OnlineOrderUtil& holder() { return OnlineOrderUtil::getInstance(); }
    const Cart& cart() { return holder().orderInProgress.value().order.cart; }
    StorefrontCart sf;

    void applyVoucher()
    {
        holder().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
            box.order.cart.discountType = QStringLiteral("PROMO_CODE");
            box.order.cart.discount = 50;
        });
    }
    // The invariant every change keeps: the totals are those of the lines.
    void expectTotalsOfTheLines()
    {
        int64_t products = 0;
        int64_t items = 0;
        for (const Product* p : sf.productLines()) {
            products += storefront::unitPriceWithOptions(*p) * p->selectedQuantity.value();
            items += p->selectedQuantity.value();
        }
        EXPECT_EQ(cart().productsTotalAmount, products);
        EXPECT_EQ(cart().totalItemInCart, items);
    }
};

TEST_F(CartScripts, QuickAddTwiceThenRemoveTwiceLeavesTheCartAsItWas)
{
    const Product burger = line(QStringLiteral("p1"), 500, 0);
    applyVoucher();
    EXPECT_EQ(sf.quickAdd(burger), StorefrontCart::QuickAdd::added);
    EXPECT_EQ(cart().discountType, QStringLiteral("NONE")) << "a change of the lines drops the voucher";
    EXPECT_EQ(sf.quickAdd(burger), StorefrontCart::QuickAdd::added);
    EXPECT_EQ(sf.cardCount(QStringLiteral("p1")), 2);
    EXPECT_EQ(cart().productsTotalAmount, 1000);
    EXPECT_TRUE(sf.quickRemove(burger));
    EXPECT_TRUE(sf.quickRemove(burger));
    EXPECT_FALSE(sf.quickRemove(burger)) << "no line left: nothing below 0";
    EXPECT_TRUE(holder().onlineCartItems.value().items.empty());
    EXPECT_EQ(cart().productsTotalAmount, 0);
    EXPECT_EQ(cart().totalItemInCart, 0);
}

TEST_F(CartScripts, QuickAddRefusesWhatNeedsAChoiceOrHasNoPrice)
{
    Product required = line(QStringLiteral("p2"), 500, 0);
    required.optionGroups = {group("size", {opt("s", 0), opt("l", 100)}, true)};
    Product optional = line(QStringLiteral("p3"), 500, 0);
    optional.optionGroups = {group("extra", {opt("cheese", 50)})};
    EXPECT_EQ(sf.quickAdd(required), StorefrontCart::QuickAdd::needsDetail);
    EXPECT_EQ(sf.quickAdd(line(QStringLiteral("p4"), 0, 0)), StorefrontCart::QuickAdd::notSellable);
    EXPECT_EQ(sf.quickAdd(line(QStringLiteral("p5"), -1, 0)), StorefrontCart::QuickAdd::notSellable);
    EXPECT_EQ(sf.quickAdd(optional), StorefrontCart::QuickAdd::added) << "optional groups are left empty";
    EXPECT_EQ(sf.productLines().size(), 1u);
    expectTotalsOfTheLines();
}

TEST_F(CartScripts, APlainLineUnderTheBareIdBecomesTheQuickLine)
{
    auto plain = std::make_shared<Product>(line(QStringLiteral("p1"), 500, 2));
    holder().onlineCartItems.update([&](OnlineOrderUtil::CartBox& box) { box.items.emplace_back(QStringLiteral("p1"), plain); });
    sf.quickAdd(line(QStringLiteral("p1"), 500, 0));
    ASSERT_EQ(sf.productLines().size(), 1u);
    EXPECT_EQ(sf.productLines().front()->selectedQuantity.value(), 3);
    EXPECT_NE(sf.productLines().front()->id, QStringLiteral("p1"));
    expectTotalsOfTheLines();
}

// The large storefront's buttons keep a line under the bare id; the menu's minus lowers it as
// the quick line it stands for, and a quick line beside it takes its units first.
TEST_F(CartScripts, TheMinusLowersAPlainLineUnderTheBareId)
{
    struct Row {
        const char* what;
        int64_t plainUnits;
        int64_t quickUnits; // units of a quick line beside the plain one
        int64_t unitsAfter;
    };
    const Row rows[] = {{"a plain line of two", 2, 0, 1},
                        {"a plain line of one leaves the cart", 1, 0, 0},
                        {"a plain line beside a quick line", 2, 1, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OnlineOrderUtil::reset();
        const Product burger = line(QStringLiteral("p1"), 500, 0);
        for (int64_t i = 0; i < row.quickUnits; ++i)
            ASSERT_EQ(sf.quickAdd(burger), StorefrontCart::QuickAdd::added);
        auto plain = std::make_shared<Product>(line(QStringLiteral("p1"), 500, row.plainUnits));
        holder().onlineCartItems.update(
            [&](OnlineOrderUtil::CartBox& box) { box.items.emplace_back(QStringLiteral("p1"), plain); });
        sf.recompute();
        EXPECT_TRUE(sf.quickRemove(burger));
        EXPECT_EQ(sf.cardCount(QStringLiteral("p1")), row.unitsAfter);
        if (row.unitsAfter > 0) {
            ASSERT_EQ(sf.productLines().size(), 1u) << "one line, under the quick key";
            EXPECT_NE(sf.productLines().front()->id, QStringLiteral("p1"));
        } else {
            EXPECT_TRUE(holder().onlineCartItems.value().items.empty());
        }
        expectTotalsOfTheLines();
    }
}

TEST_F(CartScripts, TheMenuRecordIsNeverTheCartLine)
{
    Product menuRecord = line(QStringLiteral("p1"), 500, 0);
    sf.quickAdd(menuRecord);
    sf.quickAdd(menuRecord);
    EXPECT_EQ(menuRecord.id, QStringLiteral("p1"));
    EXPECT_EQ(menuRecord.selectedQuantity.value(), 0);
}

TEST_F(CartScripts, TheSameConfigurationMergesAndAnotherNoteMakesASecondLine)
{
    Product pizza = line(QStringLiteral("p7"), 500, 0);
    StorefrontCart::Configured a{pizza, {group("g", {opt("x", 50)})}, 2, QStringLiteral("crispy")};
    sf.addConfigured(a);
    sf.addConfigured(a);
    ASSERT_EQ(sf.productLines().size(), 1u);
    EXPECT_EQ(sf.productLines().front()->selectedQuantity.value(), 4);
    a.specialInstructions = QStringLiteral("soft");
    sf.addConfigured(a);
    EXPECT_EQ(sf.productLines().size(), 2u);
    EXPECT_EQ(sf.cardCount(QStringLiteral("p7")), 6);
    expectTotalsOfTheLines();
    EXPECT_EQ(cart().productsTotalAmount, 6 * 550);
}

// Two notes whose choices hash to the same key ("note 8293" and "note 19923" both give dz4gb000)
// stay two lines, each with its own units and note: the second takes a key of its own.
TEST_F(CartScripts, ChoicesThatMeetInOneKeyStayTwoLines)
{
    Product pizza = line(QStringLiteral("p7"), 500, 0);
    StorefrontCart::Configured a{pizza, {}, 1, QStringLiteral("note 8293")};
    StorefrontCart::Configured b{pizza, {}, 2, QStringLiteral("note 19923")};
    ASSERT_EQ(storefront::lineIdFor(pizza, {}, a.ifNotAvailableOption, a.specialInstructions),
              storefront::lineIdFor(pizza, {}, b.ifNotAvailableOption, b.specialInstructions));
    const QString first = sf.addConfigured(a);
    const QString second = sf.addConfigured(b);
    EXPECT_EQ(first, QStringLiteral("p7_opt_dz4gb000"));
    EXPECT_NE(second, first);
    sf.addConfigured(b);
    ASSERT_EQ(sf.productLines().size(), 2u);
    for (const Product* p : sf.productLines())
        EXPECT_EQ(p->selectedQuantity.value(), p->specialInstructions == a.specialInstructions ? 1 : 4)
            << p->specialInstructions.toStdString();
    expectTotalsOfTheLines();
}

// Where a second add from the product page lands: on the line already holding the same choices
// of the same product, whatever order they were picked in and whatever key that line is kept
// under (it then moves to the key of its choices, at the end of the cart); any other option,
// quantity of an option, note, if-not-available choice or product (a size is a product of its
// own) makes a line of its own.
TEST_F(CartScripts, AnAddLandsOnTheLineHoldingTheSameChoices)
{
    using Groups = std::vector<OptionGroup>;
    const Groups cheeseOlives{group("top", {opt("cheese", 150), opt("olives", 100)})};
    const Groups olivesCheese{group("top", {opt("olives", 100), opt("cheese", 150)})};
    const Groups crustAndCheese{group("crust", {opt("stuffed", 250)}), group("top", {opt("cheese", 150)})};
    const Groups cheeseAndCrust{group("top", {opt("cheese", 150)}), group("crust", {opt("stuffed", 250)})};
    const Groups cheese{group("top", {opt("cheese", 150)})};
    const Groups doubleCheese{group("top", {opt("cheese", 150, 2)})};
    const QString remove = storefront::kIfNotAvailableRemove;
    struct Row {
        const char* what;
        const char* heldId;
        Groups heldGroups;
        QString heldNote;
        QString heldChoice;
        const char* heldKey; // null: the key of its choices
        const char* addedId;
        Groups addedGroups;
        QString addedNote;
        QString addedChoice;
        bool lands;
    };
    const Row rows[] = {
        {"the same options", "p1", cheeseOlives, {}, remove, nullptr, "p1", cheeseOlives, {}, remove, true},
        {"the same options picked the other way", "p1", cheeseOlives, {}, remove, nullptr, "p1", olivesCheese, {}, remove, true},
        {"the same groups in another order", "p1", crustAndCheese, {}, remove, nullptr, "p1", cheeseAndCrust, {}, remove, true},
        {"another option", "p1", cheeseOlives, {}, remove, nullptr, "p1", cheese, {}, remove, false},
        {"the option twice over", "p1", cheese, {}, remove, nullptr, "p1", doubleCheese, {}, remove, false},
        {"no options beside options", "p1", cheese, {}, remove, nullptr, "p1", {}, {}, remove, false},
        {"another note", "p1", cheese, QStringLiteral("well done"), remove, nullptr, "p1", cheese, {}, remove, false},
        {"the same note", "p1", cheese, QStringLiteral("well done"), remove, nullptr, "p1", cheese, QStringLiteral("well done"),
         remove, true},
        {"another if-not-available choice", "p1", cheese, {}, remove, nullptr, "p1", cheese, {}, QStringLiteral("call_me"), false},
        {"another size of the product", "p1_M", cheese, {}, remove, nullptr, "p1_L", cheese, {}, remove, false},
        {"another product whose id begins alike", "p1", cheese, {}, remove, nullptr, "p10", cheese, {}, remove, false},
        {"a plain line under the bare id", "p1", {}, {}, remove, "p1", "p1", {}, {}, remove, true},
        {"the same choices kept under an older key", "p1", cheese, {}, remove, "p1_opt_0000dalroj", "p1", cheese, {}, remove, true},
        {"another size kept under an older key", "p1_M", cheese, {}, remove, "p1_M_opt_old", "p1_L", cheese, {}, remove, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OnlineOrderUtil::reset();
        const StorefrontCart::Configured held{line(QString::fromLatin1(row.heldId), 500, 0), row.heldGroups, 2, row.heldNote,
                                              row.heldChoice};
        QString heldKey = sf.addConfigured(held);
        if (row.heldKey) {
            // The line as an older screen kept it: under a key of its own making.
            holder().onlineCartItems.update([&](OnlineOrderUtil::CartBox& box) {
                for (auto& [key, item] : box.items)
                    if (key == heldKey) {
                        key = QString::fromLatin1(row.heldKey);
                        std::get<std::shared_ptr<Product>>(item)->id = key;
                    }
            });
            heldKey = QString::fromLatin1(row.heldKey);
        }
        // Another dish between the two, so that a line moved to its own key is seen at the end.
        sf.addConfigured({line(QStringLiteral("x9"), 200, 0), {}, 1});
        const StorefrontCart::Configured added{line(QString::fromLatin1(row.addedId), 500, 0), row.addedGroups, 1, row.addedNote,
                                               row.addedChoice};
        const QString ownKey = storefront::lineIdFor(added.product, added.selectedGroups, added.ifNotAvailableOption,
                                                     added.specialInstructions);
        EXPECT_EQ(sf.existingLineFor(added) != nullptr, row.lands);
        const QString landedKey = sf.addConfigured(added);
        EXPECT_EQ(landedKey, ownKey);
        const auto lines = sf.productLines();
        ASSERT_EQ(lines.size(), row.lands ? 2u : 3u);
        ASSERT_NE(sf.line(ownKey), nullptr);
        EXPECT_EQ(sf.line(ownKey)->id, ownKey);
        EXPECT_EQ(sf.line(ownKey)->selectedQuantity.value(), row.lands ? 3 : 1);
        // A new line, or one that came from an older key, stands last; a line under its own key
        // stays where it was.
        const bool last = !row.lands || heldKey != ownKey;
        EXPECT_EQ(lines.back()->id == ownKey, last) << lines.back()->id.toStdString();
        if (row.lands && heldKey != ownKey) {
            EXPECT_EQ(sf.line(heldKey), nullptr) << "the line left its older key";
        }
        if (!row.lands) {
            ASSERT_NE(sf.line(heldKey), nullptr);
            EXPECT_EQ(sf.line(heldKey)->selectedQuantity.value(), 2) << "the line held before keeps its own units";
        }
        expectTotalsOfTheLines();
    }
}

TEST_F(CartScripts, EditingALineReplacesItsUnitsAndPrice)
{
    // 2 at 550 edited to 3 at 600: the subtotal falls by 1,100 and rises by 1,800.
    Product p = line(QStringLiteral("p8"), 500, 0);
    const QString first = sf.addConfigured({p, {group("g", {opt("x", 50)})}, 2});
    EXPECT_EQ(cart().productsTotalAmount, 1100);
    sf.addConfigured({p, {group("g", {opt("y", 100)})}, 3}, first);
    EXPECT_EQ(cart().productsTotalAmount, 1800);
    EXPECT_EQ(cart().totalItemInCart, 3);
    EXPECT_EQ(sf.line(first), nullptr);
    expectTotalsOfTheLines();
}

TEST_F(CartScripts, EditingALineIntoAnotherMergesThem)
{
    Product p = line(QStringLiteral("p9"), 500, 0);
    const QString plain = sf.addConfigured({p, {}, 1});
    const QString extra = sf.addConfigured({p, {group("g", {opt("x", 50)})}, 2});
    sf.addConfigured({p, {}, 2}, extra);
    ASSERT_EQ(sf.productLines().size(), 1u);
    EXPECT_EQ(sf.line(plain)->selectedQuantity.value(), 3);
    expectTotalsOfTheLines();
}

TEST_F(CartScripts, CartPlusMinusAndDeleteKeepTheTotalsOfTheLines)
{
    Product p = line(QStringLiteral("p10"), 450, 0, true);
    const QString id = sf.addConfigured({p, {}, 3});
    sf.changeQuantity(id, -1);
    EXPECT_EQ(cart().productsTotalAmount, 900);
    sf.changeQuantity(id, +1);
    applyVoucher();
    sf.removeLine(id);
    EXPECT_EQ(cart().discountType, QStringLiteral("NONE"));
    EXPECT_EQ(cart().productsTotalAmount, 0);
    EXPECT_EQ(cart().totalItemInCart, 0);
    EXPECT_FALSE(sf.changeQuantity(id, 1));
}

TEST_F(CartScripts, AVariantCardCountsEveryVariantOfItsBase)
{
    sf.addConfigured({line(QStringLiteral("p12_v1"), 500, 0), {}, 1});
    sf.addConfigured({line(QStringLiteral("p12_v2"), 600, 0), {}, 2});
    sf.addConfigured({line(QStringLiteral("p120"), 600, 0), {}, 5});
    EXPECT_EQ(sf.cardCount(QStringLiteral("p12_v1")), 3);
    EXPECT_EQ(sf.cardCount(QStringLiteral("p120")), 5);
}

// ---- vouchers ----

PromoCode voucher(const char* type, int64_t discount, std::vector<PromoProduct> products = {})
{
    PromoCode v = PromoCode::empty(QTimeZone::utc());
    v.code = QStringLiteral("V");
    v.discountTypeCode = QString::fromLatin1(type);
    v.discount = discount;
    v.izPromoAppliedOnProducts = !products.empty();
    v.promoProducts = std::move(products);
    return v;
}

PromoProduct promoProduct(const char* id, const char* type = "", int64_t discount = 0)
{
    PromoProduct p;
    p.id = QString::fromLatin1(id);
    p.discountTypeCode = QString::fromLatin1(type);
    p.discount = discount;
    return p;
}

struct VoucherRow {
    const char* name;
    PromoCode promo;
    int64_t discount; // -1: the voucher covers no line and is refused
    int64_t grandTotal;
};

class VoucherTotals : public ::testing::TestWithParam<VoucherRow> {
protected:
    void SetUp() override { OnlineOrderUtil::reset(); }
    void TearDown() override { OnlineOrderUtil::reset(); }
};

// The cart: 3 × 1,225 (a 1,175 burger with a 50 option, taxed) and 1 × 325 (a drink), 150
// delivery, 16 % tax on the burgers with their option: 4,000 of products, tax 16 % of 3,675 = 588.
// A voucher comes off the total and leaves the tax as it was: the taxed lines are taxed as priced.
TEST_P(VoucherTotals, TheDiscountIsWorkedOutFromTheLinesAndNeverTakesTheTotalBelowTaxAndDelivery)
{
    const VoucherRow& row = GetParam();
    StorefrontCart sf;
    Product burger = line(QStringLiteral("p1"), 1175, 0, true);
    sf.addConfigured({burger, {group("g", {opt("x", 50)})}, 3});
    sf.addConfigured({line(QStringLiteral("p2"), 325, 0), {}, 1});
    OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
        box.order.cart.deliveryCharges = 150;
        box.order.cart.izTaxAppliedOnProducts = true;
        box.order.cart.salesTaxOnCash = Decimal::fromInt(16);
        box.order.paymentMethod = QStringLiteral("CASH");
    });
    ASSERT_EQ(sf.recompute().grandTotal, 4000 + 588 + 150);
    const std::optional<QString> refusal = sf.applyVoucher(row.promo);
    const Cart& cart = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
    if (row.discount < 0) {
        EXPECT_EQ(refusal, PromoApplyResult::kNotApplicableText);
        EXPECT_NE(cart.discountType, QStringLiteral("PROMO_CODE"));
        EXPECT_EQ(cart.cartGrandTotalAmount, 4738);
        return;
    }
    ASSERT_FALSE(refusal) << refusal->toStdString();
    EXPECT_EQ(cart.discount, row.discount);
    EXPECT_EQ(cart.taxCalculatedAmount, 588) << "the voucher does not lower the tax";
    EXPECT_EQ(cart.cartGrandTotalAmount, row.grandTotal);
    EXPECT_EQ(cart.cartGrandTotalAmount,
              cart.productsTotalAmount + cart.taxCalculatedAmount + cart.deliveryCharges - cart.discount);
    // One more drink: the voucher leaves with the change, and the totals are those of the lines.
    sf.changeQuantity(sf.productLines().back()->id, +1);
    EXPECT_EQ(cart.discount, 0);
    EXPECT_EQ(cart.cartGrandTotalAmount, 4325 + 588 + 150);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VoucherTotals,
    ::testing::Values(VoucherRow{"ten_percent", voucher("02", 10), 400, 4000 - 400 + 588 + 150},
                      VoucherRow{"percent_drops_its_fraction", voucher("02", 7), 280, 4000 - 280 + 588 + 150},
                      VoucherRow{"fixed", voucher("01", 250), 250, 4000 - 250 + 588 + 150},
                      VoucherRow{"fixed_above_the_products", voucher("01", 9000), 4000, 588 + 150},
                      VoucherRow{"percent_above_100", voucher("02", 150), 4000, 588 + 150},
                      // 10 % of the burgers' 3,675, its fraction dropped.
                      VoucherRow{"percent_of_listed_product", voucher("02", 10, {promoProduct("p1")}), 367, 4000 - 367 + 588 + 150},
                      // At most the drink's own money.
                      VoucherRow{"fixed_of_listed_product", voucher("01", 500, {promoProduct("p2")}), 325, 4000 - 325 + 588 + 150},
                      VoucherRow{"own_discounts_of_listed_products",
                                 voucher("01", 0, {promoProduct("p1", "02", 20), promoProduct("p2", "01", 25)}), 735 + 25,
                                 4000 - 760 + 588 + 150},
                      VoucherRow{"listed_product_not_in_the_cart", voucher("02", 10, {promoProduct("p9")}), -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace storefront_cart_rows
