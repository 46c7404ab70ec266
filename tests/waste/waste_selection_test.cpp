// The waste selection's names, kinds, values and save request, as the screens and the back end
// read them.
#include "app/modules/waste/shared/waste_selection.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Both prices get the same amount, so a negative price passed in reaches the selling price and the
// original price alike. Type "G" makes the product a general one, as the kinds test below expects
// of it.
Product productNamed(const QString& id, const QString& name, int64_t price)
{
    Product p;
    p.id = id;
    p.productName = name;
    p.displayName = name;
    p.productType = QStringLiteral("G");
    p.sellingPrice = price;
    p.originalPrice = price;
    p.unitCode = QStringLiteral("PCS");
    return p;
}

// A size standing as a product of its own, as the catalogue's split makes it.
Product sizeOf(const Product& parent, const QString& variantId, const QString& title, const QString& display, int64_t price)
{
    // The size goes through the variant's own conversion instead of being put together by hand, so
    // the listing functions are tried on the same shape of product the conversion yields, with its
    // parent's details carried along.
    CombinedVariant v;
    v.id = variantId;
    v.combinedTitle = title;
    v.displayName = display;
    v.price = price;
    v.originalPrice = price;
    return v.convertVariantToProduct(parent);
}

TEST(WasteSelection, ASizeIsListedUnderItsProductValuedAtItsOwnPriceAndBookedOnItsOwnStock)
{
    const Product pizza = productNamed(QStringLiteral("prd-008"), QStringLiteral("Margherita"), 900);
    // The price is that of one unit. The stock item is checked twice for each row: once as the
    // answer of inventorySkuId and once as the product id on the bundle's line, so the two cannot
    // drift apart.
    struct Case {
        Product product;
        QString name;
        int64_t price;
        QString stockItem;
    };
    const Case cases[] = {
        {sizeOf(pizza, QStringLiteral("prd-008-M"), QStringLiteral("Size(Medium)"), QStringLiteral("Medium"), 1400),
         QStringLiteral("Margherita - Medium"), 1400, QStringLiteral("prd-008_prd-008-M")},
        // Without a display name the size comes from the brackets of its title.
        {sizeOf(pizza, QStringLiteral("prd-008-L"), QStringLiteral("Size(Large)"), QString(), 1800),
         QStringLiteral("Margherita - Large"), 1800, QStringLiteral("prd-008_prd-008-L")},
        // A size named like its product is listed as the product.
        {sizeOf(pizza, QStringLiteral("prd-008-X"), QStringLiteral("Margherita"), QStringLiteral("Margherita"), 900),
         QStringLiteral("Margherita"), 900, QStringLiteral("prd-008_prd-008-X")},
        {pizza, QStringLiteral("Margherita"), 900, QStringLiteral("prd-008")},
        // A cart line's option suffix is not part of the stock item.
        {productNamed(QStringLiteral("prd-001_opt_2"), QStringLiteral("Burger"), 650), QStringLiteral("Burger"), 650,
         QStringLiteral("prd-001")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waste::listingDisplayName(c.product), c.name) << c.product.id.toStdString();
        EXPECT_EQ(waste::listingUnitPrice(c.product), c.price) << c.product.id.toStdString();
        EXPECT_EQ(waste::inventorySkuId(c.product), c.stockItem) << c.product.id.toStdString();
        const waste::Bundle b = waste::simpleBundle(c.product, 2);
        // A fatal check, because front() on an empty list of lines is undefined.
        ASSERT_EQ(b.lines.size(), 1u);
        EXPECT_EQ(b.lines.front().productId, c.stockItem);
        // The total is an optional, and an optional without a value never equals a number, so a
        // refused total fails here too. For the medium size the total is 2 * 1400 = 2800.
        EXPECT_EQ(b.totalValuation(), 2 * c.price);
    }
    // With both prices at -1 a unit is listed at 0, so a negative price cannot lower the value of
    // a selection.
    Product noPrice = productNamed(QStringLiteral("p"), QStringLiteral("Free"), -1);
    noPrice.originalPrice = -1;
    EXPECT_EQ(waste::listingUnitPrice(noPrice), 0);
}

TEST(WasteSelection, ValuesAreExactOrRefusedNeverWrapped)
{
    waste::Bundle b;
    // The last two numbers of a line are its unit amount and its quantity per bundle: 150 * 2 + 40
    // * 1 = 340 for one bundle, and 340 * 3 = 1020 for the three of them.
    b.lines = {{QStringLiteral("a"), {}, {}, {}, 150, 2}, {QStringLiteral("b"), {}, {}, {}, 40, 1}};
    b.bundleQuantity = 3;
    EXPECT_EQ(b.valuationPerBundle(), 340);
    EXPECT_EQ(b.totalValuation(), 1020);
    // Half the largest value, rounded down, so twice this amount is one below the limit and still
    // fits, while three times it does not. The rows reach the factor of three once through the
    // quantity in a line and once through the bundle count, so both multiplications must be
    // checked. A negative amount is still a value and is not refused.
    const int64_t big = std::numeric_limits<int64_t>::max() / 2;
    const struct {
        int64_t amount, perBundle, count;
        bool fits;
    } rows[] = {
        {big, 2, 1, true}, {big, 3, 1, false}, {big, 1, 3, false}, {1400, 1, waste::kMaxQuantity, true}, {-1, 1, 1, true},
    };
    for (const auto& r : rows) {
        waste::Bundle one;
        one.lines = {{QStringLiteral("x"), {}, {}, {}, r.amount, r.perBundle}};
        one.bundleQuantity = r.count;
        // Only the presence of a total is compared here; the exact figures are covered by the
        // bundle above.
        EXPECT_EQ(one.totalValuation().has_value(), r.fits) << r.amount << " " << r.perBundle << " " << r.count;
    }
}

TEST(WasteSelection, ACheckedSumIsExactOrNoneWhenAPartIsNoneOrTheTotalOverflows)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    // An empty list sums to 0, which is a value, whereas a single part that is none makes the
    // whole sum none. In the last row the running total goes from max to max - 1 and back to max,
    // so it never leaves the range.
    const struct {
        const char* what;
        std::vector<std::optional<int64_t>> parts;
        std::optional<int64_t> sum;
    } rows[] = {
        {"no parts", {}, 0},
        {"parts added", {150, -40, 7}, 117},
        {"a part that is none", {150, std::nullopt, 7}, std::nullopt},
        {"up to the largest", {max - 1, 1}, max},
        {"past the largest", {max, 1}, std::nullopt},
        {"past the smallest", {min, -1}, std::nullopt},
        {"back inside after a large part", {max, -1, 1}, max},
    };
    // The second argument tells checkedSum how to get an amount from an element. The elements are
    // amounts already, so it hands each one back unchanged.
    for (const auto& r : rows)
        EXPECT_EQ(waste::checkedSum(r.parts, [](std::optional<int64_t> part) { return part; }), r.sum) << r.what;
}

TEST(WasteSelection, TheSaveRequestSendsCountedBundlesWithTheirLinesAndAKind)
{
    // Of the three bundles only the first may be sent: the second has a count of zero and the
    // third has a count but no lines.
    waste::Bundle counted = waste::simpleBundle(productNamed(QStringLiteral("p1"), QStringLiteral("Kheer"), 350), 2);
    // A kind made of spaces counts as no kind, and the request then carries "general".
    counted.sourceKind = QStringLiteral("  ");
    waste::Bundle zero = waste::simpleBundle(productNamed(QStringLiteral("p2"), QStringLiteral("Kulfi"), 450), 0);
    waste::Bundle lineless = waste::simpleBundle(productNamed(QStringLiteral("p3"), QStringLiteral("Halwa"), 500), 1);
    lineless.lines.clear();
    const boost::json::array sent = waste::requestBundles({counted, zero, lineless}).get();
    ASSERT_EQ(sent.size(), 1u);
    const auto& b = sent.front().as_object();
    EXPECT_EQ(b.at("sourceProductId").as_string(), "p1");
    EXPECT_EQ(b.at("sourceKind").as_string(), "general");
    EXPECT_EQ(b.at("headerTitle"), b.at("sourceProductName"));
    EXPECT_EQ(b.at("bundleQuantity").as_int64(), 2);
    // The value sent is for one bundle, 350 and not 700, because the count of 2 travels beside it.
    EXPECT_EQ(b.at("valuationPerBundle").as_int64(), 350);
    const auto& line = b.at("lines").as_array().front().as_object();
    EXPECT_EQ(line.at("productIdForInventory"), line.at("productId"));
    // simpleBundle puts the count on the bundle and leaves one unit in its line, so 2 bundles of 1
    // unit make the 2 units wasted.
    EXPECT_EQ(line.at("quantityPerBundle").as_int64(), 1);
}

TEST(WasteSelection, KindsAndSourcesHaveTheirLabels)
{
    Product raw = productNamed(QStringLiteral("r"), QStringLiteral("Oil"), 1);
    raw.productType = QStringLiteral("RM");
    // Each product copies the one before and adds a single trait, which tests precedence as well:
    // the deal keeps type "CP" but its fixed item decides, and the timed product keeps that item
    // but its flag decides.
    Product composite = raw;
    composite.productType = QStringLiteral("CP");
    Product deal = composite;
    deal.fixedItems.push_back(raw);
    Product timed = deal;
    timed.isTimeDealProduct = true;
    const std::pair<Product, QString> kinds[] = {
        {raw, QStringLiteral("Raw material")},
        {composite, QStringLiteral("Composite")},
        {deal, QStringLiteral("Deal/Bundle")},
        {timed, QStringLiteral("Time Deal")},
        {productNamed(QStringLiteral("g"), QStringLiteral("G"), 1), QStringLiteral("General")}};
    for (const auto& [p, label] : kinds)
        EXPECT_EQ(waste::kindLabel(waste::classify(p)), label) << label.toStdString();
    EXPECT_EQ(waste::kindLabel(QStringLiteral("unheard")), QStringLiteral("General"));
    // Unknown codes are treated differently from unknown kinds: a kind falls back to "General",
    // but a source such as "import" is shown as it came. Spaces around a code are ignored, and an
    // empty code gives a dash.
    const std::pair<QString, QString> sources[] = {{QStringLiteral(" manual "), QStringLiteral("Manual")},
                                                   {QStringLiteral("order_full"), QStringLiteral("Full")},
                                                   {QStringLiteral("order_partial"), QStringLiteral("Partial")},
                                                   {QStringLiteral("refund_waste"), QStringLiteral("Refund")},
                                                   {QString(), QStringLiteral("—")},
                                                   {QStringLiteral("import"), QStringLiteral("import")}};
    for (const auto& [code, label] : sources)
        EXPECT_EQ(waste::sourceLabel(code), label) << code.toStdString();
}

} // namespace
