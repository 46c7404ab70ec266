// The refund rules every refund screen shares: what a line's controls do to it, what a refund
// line is worth, the labels, the order ids and which orders may be refunded.
#include "app/models/order.h"
#include "app/models/product.h"
#include "app/models/refund_model.h"
#include "app/modules/refund/shared/refund_flow_logic.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace {

Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

RefundLineState lineOf(const char* ordered, const char* lineTotal = "0", const char* unitPrice = "100")
{
    RefundLineState l;
    l.productId = QStringLiteral("prd-1");
    l.name = QStringLiteral("Burger");
    l.orderedQty = dec(ordered);
    l.lineTotal = dec(lineTotal);
    l.unitPrice = dec(unitPrice);
    return l;
}

struct Parts {
    const char* refund;
    const char* inventory;
    const char* waste;
    const char* disposition;
};

void expectParts(const RefundLineState& l, const Parts& p, const std::string& where)
{
    EXPECT_EQ(l.refundQty, dec(p.refund)) << where;
    EXPECT_EQ(l.inventoryQty, dec(p.inventory)) << where;
    EXPECT_EQ(l.wasteQty, dec(p.waste)) << where;
    EXPECT_EQ(l.disposition.toStdString(), p.disposition) << where;
    EXPECT_EQ(l.inventoryQty + l.wasteQty, l.refundQty) << where << ": the parts add up to what comes back";
}

} // namespace

// Each row is a line of some ordered quantity and a sequence of steps; after every step the
// quantities must be what the rules give, and the parts always add up.
TEST(RefundLineRules, QuantityAndDispositionStepsKeepThePartsTogether)
{
    using Step = std::function<void(RefundLineState&)>;
    struct Row {
        const char* name;
        const char* ordered;
        std::vector<std::pair<Step, Parts>> steps;
    };
    auto qty = [](const char* q) { return Step([q](RefundLineState& l) { l.applyRefundQty(dec(q)); }); };
    auto preset = [](const char* p) { return Step([p](RefundLineState& l) { l.setDispositionPreset(QString::fromLatin1(p)); }); };
    auto inv = [](const char* q) { return Step([q](RefundLineState& l) { l.setInventoryQty(dec(q)); }); };
    auto waste = [](const char* q) { return Step([q](RefundLineState& l) { l.setWasteQty(dec(q)); }); };
    const std::vector<Row> rows = {
        {"a quantity is held to what was ordered",
         "3",
         {{qty("5"), {"3", "3", "0", "inventory"}}, {qty("-2"), {"0", "0", "0", "inventory"}}}},
        {"split of 3 in stock",
         "3",
         {{qty("3"), {"3", "3", "0", "inventory"}},
          {preset("split"), {"3", "2", "1", "split"}},
          {preset("split"), {"3", "2", "1", "split"}},
          {inv("3"), {"3", "3", "0", "inventory"}}}},
        {"split of one unit is waste",
         "3",
         {{qty("1"), {"1", "1", "0", "inventory"}}, {preset("split"), {"1", "0", "1", "waste"}}}},
        {"a smaller split keeps its waste first",
         "3",
         {{qty("3"), {"3", "3", "0", "inventory"}},
          {preset("split"), {"3", "2", "1", "split"}},
          {qty("2"), {"2", "1", "1", "split"}},
          {qty("1"), {"1", "0", "1", "waste"}}}},
        {"a waste line stays waste when it shrinks",
         "3",
         {{qty("3"), {"3", "3", "0", "inventory"}},
          {preset("waste"), {"3", "0", "3", "waste"}},
          {qty("2"), {"2", "0", "2", "waste"}}}},
        {"waste and stock parts are held to the refund",
         "4",
         {{qty("4"), {"4", "4", "0", "inventory"}},
          {waste("9"), {"4", "0", "4", "waste"}},
          {inv("1"), {"4", "1", "3", "split"}},
          {inv("-1"), {"4", "0", "4", "waste"}}}},
        {"half a unit", "0.5", {{qty("1"), {"0.5", "0.5", "0", "inventory"}}}},
        {"a negative ordered quantity counts as none", "-2", {{qty("1"), {"0", "0", "0", "inventory"}}}},
    };
    for (const Row& row : rows) {
        RefundLineState l = lineOf(row.ordered);
        int n = 0;
        for (const auto& [step, expected] : row.steps) {
            step(l);
            expectParts(l, expected, std::string(row.name) + " step " + std::to_string(++n));
        }
    }
}

TEST(RefundLineRules, TheFirstUnitIsOneOrAllOfLessThanOne)
{
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"3", "1"}, {"1", "1"}, {"0.5", "0.5"}, {"0", "0"}, {"-1", "0"}};
    for (const auto& [ordered, first] : rows)
        EXPECT_EQ(lineOf(ordered).firstUnit(), dec(first)) << ordered;
}

// A part of a line is its share of the line total rounded once, so the parts of a line add up to
// it; a whole line is its line total exactly.
TEST(RefundLineRules, ALinesValueIsItsShareOfTheLineTotal)
{
    struct Row {
        const char* ordered;
        const char* lineTotal;
        const char* unitPrice;
        const char* qty;
        const char* value;
    };
    const std::vector<Row> rows = {
        {"3", "100", "33.3333", "3", "100"}, {"3", "100", "33.3333", "1", "33"}, {"3", "100", "33.3333", "2", "67"},
        {"2", "1300", "650", "1", "650"},    {"2", "1001", "500.5", "1", "501"}, {"2", "0", "650", "1", "650"},
        {"2", "1300", "650", "0", "0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(lineOf(r.ordered, r.lineTotal, r.unitPrice).amountOf(dec(r.qty)), dec(r.value)) << r.qty << " of " << r.ordered;
}

TEST(RefundFlowLogic, TypeDefaultsTotalsAndRequestLines)
{
    std::vector<RefundLineState> lines{lineOf("2", "1300", "650"), lineOf("1", "1800", "1800")};
    lines[1].productId = QStringLiteral("prd-2");

    RefundFlowLogic::applyRefundTypeDefaults(lines, RefundFlowLogic::kFull);
    EXPECT_EQ(RefundFlowLogic::refundTotal(lines), dec("3100"));
    EXPECT_EQ(RefundFlowLogic::refundLines(lines).size(), 2u);
    EXPECT_EQ(RefundFlowLogic::validate(lines, RefundFlowLogic::kFull), std::nullopt);

    RefundFlowLogic::applyRefundTypeDefaults(lines, RefundFlowLogic::kPartial);
    EXPECT_EQ(RefundFlowLogic::refundTotal(lines), Decimal());
    EXPECT_EQ(RefundFlowLogic::validate(lines, RefundFlowLogic::kPartial), QStringLiteral("Select at least one item"));

    // One burger refunded, the pizza replaced: only the refund counts; the replaced split goes out
    // as stock.
    RefundFlowLogic::applyRefundTypeDefaults(lines, RefundFlowLogic::kReplacement);
    EXPECT_EQ(RefundFlowLogic::validate(lines, RefundFlowLogic::kReplacement),
              QStringLiteral("Select at least one item for replacement"));
    lines[0].action = QStringLiteral("refund");
    lines[0].applyRefundQty(dec("1"));
    lines[0].setDispositionPreset(QStringLiteral("waste"));
    lines[1].action = QStringLiteral("replace");
    lines[1].applyRefundQty(dec("1"));
    EXPECT_EQ(RefundFlowLogic::validate(lines, RefundFlowLogic::kReplacement), std::nullopt);
    EXPECT_EQ(RefundFlowLogic::refundTotal(lines), dec("650"));
    const auto refunds = RefundFlowLogic::refundLines(lines);
    ASSERT_EQ(refunds.size(), 1u);
    EXPECT_EQ(refunds[0].productId, QStringLiteral("prd-1"));
    EXPECT_EQ(refunds[0].lineTotal, dec("650"));
    EXPECT_EQ(refunds[0].disposition, QStringLiteral("waste"));
    EXPECT_EQ(refunds[0].wasteQty, dec("1"));
    const auto replaced = RefundFlowLogic::replacementLines(lines);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].productId, QStringLiteral("prd-2"));
    EXPECT_EQ(replaced[0].disposition, QStringLiteral("inventory"));
}

TEST(RefundFlowLogic, LinesArePricedFromTheOrderData)
{
    const auto data = boost::json::parse(R"js({"lines":[
        {"productId":"a","name":"Pizza","variantKey":"Pizza (Large)","qty":3,"sellingPrice":0,"lineTotal":900},
        {"productId":"b","name":"Tea","qty":2,"lineTotal":0,"originalPrice":250},
        "not a line",
        {"productId":"c","name":"Cake"}]})js")
                          .as_object();
    const auto lines = RefundFlowLogic::buildLineStates(data, RefundFlowLogic::kFull);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, QStringLiteral("Pizza - Large"));
    EXPECT_EQ(lines[0].unitPrice, dec("300"));
    EXPECT_EQ(lines[0].refundQty, dec("3"));
    EXPECT_EQ(lines[1].unitPrice, dec("250"));
    EXPECT_EQ(lines[2].orderedQty, dec("1")) << "a line without a quantity counts one";
    EXPECT_EQ(lines[2].unitPrice, Decimal());
    const auto partial = RefundFlowLogic::buildLineStates(data, RefundFlowLogic::kPartial);
    for (const auto& l : partial) {
        EXPECT_EQ(l.refundQty, Decimal());
        EXPECT_EQ(l.action, QStringLiteral("none"));
        EXPECT_FALSE(l.selected);
    }
}

// An online order's lines as the back end charged them: one a line id, what it charged for that
// id summed, the size and name of the cart line of that id. Rows: what was charged, the lines as
// "id|label|qty|lineTotal".
TEST(RefundFlowLogic, AnOnlineOrdersLinesAreTheLinesTheBackEndCharged)
{
    const auto cart = boost::json::parse(R"js({"id":"o1","lines":[
        {"productId":"prd-008_prd-008-M_opt_crust:stuffed:1","variantKey":"Size(Medium)","name":"Margherita","qty":2,"sellingPrice":1400},
        {"productId":"prd-008_prd-008-S","variantKey":"Size(Small)","name":"Margherita","qty":1,"sellingPrice":900},
        {"productId":"prd-001","variantKey":"","name":"Burger","qty":1,"sellingPrice":650},
        {"productId":"prd-001","variantKey":"","name":"Burger","qty":1,"sellingPrice":650}]})js")
                          .as_object();
    struct Row {
        const char* name;
        const char* charged; // a JSON value, or nullptr for none
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {"each size at its charged price, the option included",
         R"js([{"lineId":"prd-008_prd-008-M_opt_crust:stuffed:1","variantKey":"prd-008-M","name":"Margherita","qty":2,"lineTotal":3300},
               {"lineId":"prd-008_prd-008-S","variantKey":"prd-008-S","name":"Margherita","qty":1,"lineTotal":900}])js",
         {"prd-008_prd-008-M_opt_crust:stuffed:1|Margherita - Medium|2|3300", "prd-008_prd-008-S|Margherita - Small|1|900"}},
        {"two cart lines of one id are one charged line, summed",
         R"js([{"lineId":"prd-001","name":"Classic Beef Burger","qty":1,"lineTotal":1000},
               {"lineId":"prd-001","name":"Classic Beef Burger","qty":1,"lineTotal":650}])js",
         {"prd-001|Burger|2|1650"}},
        {"a charged line the cart does not hold keeps its own name",
         R"js([{"lineId":"prd-777","variantKey":"prd-777-L","name":"Lassi","qty":3,"lineTotal":600}])js",
         {"prd-777|Lassi|3|600"}},
        {"lines without an id or a quantity are left out",
         R"js([{"lineId":"","qty":1,"lineTotal":5},{"lineId":"prd-001","qty":0,"lineTotal":5},"x",
               {"lineId":"prd-001","qty":1,"lineTotal":1000}])js",
         {"prd-001|Burger|1|1000"}},
        {"no usable charged line: the cart's lines",
         R"js([{"lineId":"","qty":1}])js",
         {"prd-008_prd-008-M_opt_crust:stuffed:1|Margherita - Medium|2|0", "prd-008_prd-008-S|Margherita - Small|1|0",
          "prd-001|Burger|1|0", "prd-001|Burger|1|0"}},
        {"no charged lines: the cart's lines",
         nullptr,
         {"prd-008_prd-008-M_opt_crust:stuffed:1|Margherita - Medium|2|0", "prd-008_prd-008-S|Margherita - Small|1|0",
          "prd-001|Burger|1|0", "prd-001|Burger|1|0"}},
    };
    for (const Row& row : rows) {
        const boost::json::value charged = row.charged ? boost::json::parse(row.charged) : boost::json::value();
        const auto data = RefundFlowLogic::withChargedLines(cart, row.charged ? &charged : nullptr);
        EXPECT_EQ(data.at("id").as_string(), "o1") << row.name;
        std::vector<std::string> got;
        for (const RefundLineState& l : RefundFlowLogic::buildLineStates(data, RefundFlowLogic::kFull))
            got.push_back((l.productId + QLatin1Char('|') + l.name + QLatin1Char('|') + l.orderedQty.toString() + QLatin1Char('|')
                           + l.lineTotal.toString())
                              .toStdString());
        EXPECT_EQ(got, row.lines) << row.name;
    }
}

TEST(RefundFlowLogic, LineLabels)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
        {"Pizza", "Pizza (Large)", "Pizza - Large"},
        {"Pizza", "pizza - Large", "pizza - Large"},
        {"Pizza - Large", "Large", "Pizza - Large"},
        {"Pizza", "Large", "Pizza - Large"},
        {"Pizza", "Pizza", "Pizza"},
        {" Pizza ", "", "Pizza"},
        {"", "Size(Large)", "Size(Large)"},
        {"Pizza", "Size(Large)", "Pizza - Large"},
        {"Mutton Karahi", "Portion(Half)", "Mutton Karahi - Half"},
    };
    for (const auto& [name, key, label] : rows) {
        EXPECT_EQ(resolveRefundLineDisplayName(QString::fromUtf8(name), QString::fromUtf8(key)).toStdString(), label)
            << name << " / " << key;
        // A line as the refund's record reads back (the refund report, its files) names it alike.
        RefundRecordLine recorded;
        recorded.productId = QStringLiteral("p1");
        recorded.name = QString::fromUtf8(name);
        recorded.variantKey = QString::fromUtf8(key);
        EXPECT_EQ(recorded.displayLabel().toStdString(), label) << name << " / " << key << ", as recorded";
    }
    RefundRecordLine unnamed;
    unnamed.productId = QStringLiteral("p1");
    EXPECT_EQ(unnamed.displayLabel(), QStringLiteral("p1")) << "a line without a name or a variant goes by its product";
}

TEST(RefundFlowLogic, OrderIdsOfTheRefundRequest)
{
    const std::vector<std::pair<const char*, bool>> composite = {{"ab_cd_12", true}, {"ab_12", false},   {"ab_cd_x1", false},
                                                                 {"", false},        {"u_b_0x1F", true}, {"pos-1", false}};
    for (const auto& [id, expected] : composite)
        EXPECT_EQ(RefundFlowLogic::looksLikeCompositeOrderId(QString::fromLatin1(id)), expected) << id;

    EXPECT_EQ(RefundFlowLogic::resolvePosOrderApiId(QStringLiteral(" o1 "), QStringLiteral(" ")), QStringLiteral("o1"));
    EXPECT_EQ(RefundFlowLogic::resolvePosOrderApiId(QStringLiteral("o1"), QStringLiteral("pos-9")), QStringLiteral("pos-9"));
    const auto withSource = boost::json::parse(R"({"id":"plain","sourceOrderId":"pos-7"})").as_object();
    EXPECT_EQ(RefundFlowLogic::resolvePosOrderApiIdFromData(QStringLiteral("o1"), withSource, {}), QStringLiteral("pos-7"));
    const auto composed = boost::json::parse(R"({"id":"u_b_12","sourceOrderId":""})").as_object();
    EXPECT_EQ(RefundFlowLogic::resolvePosOrderApiIdFromData(QStringLiteral("o1"), composed, {}), QStringLiteral("o1"));
}

// What the bill charged beside its items and tax (service, delivery) is said as given back only
// with the whole order: the till's record gives it in its totals, an app order in its cart.
TEST(RefundFlowLogic, TheBillsChargesAreSaidRefundedOnlyWithTheWholeOrder)
{
    struct Case {
        const char* what;
        const char* totals; // the till record's totals; empty: an app order
        int64_t cartTax, cartService, cartDelivery, cartTotal;
        const char* said;
    };
    const char* some = " A refund of some items gives back what was paid for them, with their tax.";
    const Case cases[] = {
        {"tax alone is given back with its items", R"({"items":2000,"discount":0,"tax":320,"serviceCharge":0,"total":2320})", 0,
         0, 0, 0, ""},
        {"tax and service charge", R"({"items":1000,"discount":0,"tax":160,"serviceCharge":50,"total":1210})", 0, 0, 0, 0,
         "Refunded only with the whole order: service charge Rs. 50.00 of this bill of Rs. 1,210.00."},
        {"a discount is not a charge", R"({"items":1000,"discount":100,"tax":0,"serviceCharge":0,"total":900})", 0, 0, 0, 0, ""},
        {"a till sale with a delivery fee", R"({"items":1000,"discount":0,"tax":0,"serviceCharge":0,"total":1150})", 0, 0, 0, 0,
         "Refunded only with the whole order: delivery charge Rs. 150.00 of this bill of Rs. 1,150.00."},
        {"an app order's tax and delivery", "", 52, 0, 150, 1502,
         "Refunded only with the whole order: delivery charge Rs. 150.00 of this bill of Rs. 1,502.00."},
        {"an untaxed app order", "", 0, 0, 0, 1300, ""},
        {"tax, service and delivery", "", 10, 20, 30, 1060,
         "Refunded only with the whole order: service charge Rs. 20.00 and delivery charge Rs. 30.00 of this bill of Rs. "
         "1,060.00."},
    };
    for (const Case& k : cases) {
        boost::json::object data{{"lines", boost::json::array{}}};
        if (*k.totals)
            data["totals"] = boost::json::parse(k.totals);
        Order order = Order::empty();
        order.cart.taxCalculatedAmount = k.cartTax;
        order.cart.serviceChargeAmount = k.cartService;
        order.cart.deliveryCharges = k.cartDelivery;
        order.cart.cartGrandTotalAmount = k.cartTotal;
        const QString said = *k.said ? QString::fromUtf8(k.said) + QString::fromUtf8(some) : QString();
        EXPECT_EQ(RefundFlowLogic::notRefundedText(RefundFlowLogic::billCharges(data, order)), said) << k.what;
    }
}

// The type as the desk's drop-down and a refund's detail name it, in every language.
TEST(RefundFlowLogic, TheTypesAreNamedAsTheDeskShowsThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"full", "Full refund"},
        {"partial", "Partial refund"},
        {"partial_with_replacement", "Partial + replacement"},
        {"with_add_items", "Refund + add items"},
        {"store_credit", "store_credit"},
        {"", "\u2014"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(RefundFlowLogic::refundTypeText(QString::fromLatin1(code)), QString::fromUtf8(text)) << code;
}

TEST(RefundFlowConstants, OnlyADeliveredOrderWithoutARefundIsEligible)
{
    struct Row {
        const char* state;
        const char* refundId;
        bool refunded;
        bool eligible;
    };
    const std::vector<Row> rows = {{"Delivered", "", false, true},  {"DELIVERED", "r1", true, false},
                                   {"PREPARING", "", false, false}, {"completed", "", false, true},
                                   {"refunded", "", true, false},   {"REFUNDED", "", true, false}};
    for (const Row& r : rows) {
        Order o = Order::empty();
        o.currentState = QString::fromLatin1(r.state);
        o.refundId = QString::fromLatin1(r.refundId);
        EXPECT_EQ(RefundFlowConstants::isAlreadyRefundedOrder(o), r.refunded) << r.state;
        EXPECT_EQ(RefundFlowConstants::isEligibleForNewRefund(o), r.eligible) << r.state;
    }
}

TEST(RefundFlowLogic, TheNineReasonsAndAnUnknownTypeShownAsItIs)
{
    ASSERT_EQ(RefundFlowLogic::refundReasons().size(), 9u);
    EXPECT_EQ(RefundFlowLogic::refundReasons().back(), QStringLiteral("Other"));
    EXPECT_EQ(RefundFlowLogic::refundTypeLabel(QStringLiteral("odd")), QStringLiteral("odd"));
}

namespace {

// A catalogue product as the picker hands it back: `qty` units, at `price`, optionally of one
// size (title, price) and with picked options.
Product pickedProduct(const QString& id, int64_t price, int64_t qty, std::optional<std::pair<QString, int64_t>> size = {})
{
    Product p = Product::empty();
    p.id = id;
    p.productName = QStringLiteral("  Seekh Kabab ");
    p.productType = QStringLiteral("G");
    p.sellingPrice = price;
    if (size) {
        CombinedVariant v = CombinedVariant::empty();
        v.id = QStringLiteral("v-1");
        v.combinedTitle = QStringLiteral(" ") + size->first + QStringLiteral(" ");
        v.price = size->second;
        v.selectedQuantity.set(qty);
        p.variations.combinedVariants = {v};
    } else {
        p.selectedQuantity.set(qty);
    }
    return p;
}

OptionItem optionOf(const QString& id, const QString& productId, int64_t qty, bool selected, bool available = true)
{
    OptionItem o;
    o.id = id;
    o.name = QStringLiteral(" Raita ");
    o.productId = productId;
    o.quantity = qty;
    o.isSelected = selected;
    o.isAvailable = available;
    return o;
}

} // namespace

// What a product chosen in the picker becomes as an add-on line: the catalogue id whole, the
// size's title and price (the product's price for a size without one), at least one unit, never
// a negative price, and the line total of exactly that.
TEST(RefundAddOns, APickedProductBecomesALinePricedByItsSize)
{
    struct Row {
        const char* name;
        Product product;
        const char* productId;
        const char* variantKey;
        int64_t qty;
        int64_t unitPrice;
    };
    const std::vector<Row> rows = {
        {"plain product", pickedProduct(QStringLiteral("prd-017"), 1500, 2), "prd-017", "", 2, 1500},
        {"an id holding underscores is kept whole", pickedProduct(QStringLiteral("ab_cd_12"), 300, 1), "ab_cd_12", "", 1, 300},
        {"a size is its own price", pickedProduct(QStringLiteral("prd-008"), 900, 3, std::pair{QStringLiteral("Size(Large)"), 1800}),
         "prd-008", "Size(Large)", 3, 1800},
        {"a size without a price takes the product's", pickedProduct(QStringLiteral("prd-008"), 900, 1, std::pair{QStringLiteral("Size(Small)"), 0}),
         "prd-008", "Size(Small)", 1, 900},
        {"no quantity counts as one", pickedProduct(QStringLiteral("prd-017"), 1500, 0), "prd-017", "", 1, 1500},
        {"a negative price is none", pickedProduct(QStringLiteral("prd-017"), -5, 1), "prd-017", "", 1, 0},
    };
    for (const Row& row : rows) {
        const RefundAddOnItem line = RefundFlowLogic::productToAddOnItem(row.product);
        EXPECT_EQ(line.productId.toStdString(), row.productId) << row.name;
        EXPECT_EQ(line.variantKey.toStdString(), row.variantKey) << row.name;
        EXPECT_EQ(line.name, QStringLiteral("Seekh Kabab")) << row.name;
        EXPECT_EQ(line.qty, Decimal::fromInt(row.qty)) << row.name;
        EXPECT_EQ(line.unitPrice, Decimal::fromInt(row.unitPrice)) << row.name;
        EXPECT_EQ(line.lineTotal, Decimal::fromInt(row.qty * row.unitPrice)) << row.name;
    }
}

// The options picked go with the line, in its meta, each once per source: picked, available and
// made of a product; the product's type goes too. The request carries the meta only when it holds
// something.
TEST(RefundAddOns, PickedOptionsAndTheProductTypeTravelInTheMeta)
{
    Product p = pickedProduct(QStringLiteral("prd-017"), 1500, 1);
    OptionGroup group;
    group.id = QStringLiteral("g-1");
    group.options = {optionOf(QStringLiteral("o-1"), QStringLiteral("prd-021"), 2, true),
                     optionOf(QStringLiteral("o-2"), QStringLiteral("prd-022"), 1, false),
                     optionOf(QStringLiteral("o-3"), QStringLiteral("prd-023"), 1, true, false),
                     optionOf(QStringLiteral("o-4"), QString(), 1, true),
                     optionOf(QStringLiteral("o-5"), QStringLiteral("prd-026"), 0, true)};
    p.selectedOptionGroups = {group};
    const RefundAddOnItem line = RefundFlowLogic::productToAddOnItem(p);
    const boost::json::object expected{
        {"productType", "G"},
        {"selectedOptions",
         {{{"productId", "prd-021"}, {"qty", 2}, {"name", "Raita"}}, {{"productId", "prd-026"}, {"qty", 1}, {"name", "Raita"}}}}};
    EXPECT_EQ(boost::json::value(line.meta.get()), boost::json::value(expected));
    EXPECT_EQ(boost::json::value(line.toMap().at("meta")), boost::json::value(expected));

    Product bare = pickedProduct(QStringLiteral("prd-017"), 1500, 1);
    bare.productType.clear();
    EXPECT_FALSE(RefundFlowLogic::productToAddOnItem(bare).toMap().contains("meta")) << "an empty meta is not sent";
}

// A line the picker did not give is handed to it as a product of the line's quantity (held to
// 1..9999), its price and its size; taken back unchanged it is the same line.
TEST(RefundAddOns, ALineHandedToThePickerComesBackTheSame)
{
    struct Row {
        const char* name;
        const char* qty;
        const char* variantKey;
        int64_t handedQty;
    };
    const std::vector<Row> rows = {{"whole", "2", "", 2},
                                   {"a fraction below one is one", "0.4", "", 1},
                                   {"more than the picker takes", "12000", "", 9999},
                                   {"a size", "3", "Size(Large)", 3}};
    for (const Row& row : rows) {
        RefundAddOnItem line;
        line.productId = QStringLiteral("prd-008");
        line.variantKey = QString::fromLatin1(row.variantKey);
        line.name = QStringLiteral("Margherita");
        line.qty = dec(row.qty);
        line.unitPrice = Decimal::fromInt(1800);
        line.lineTotal = line.unitPrice * line.qty;
        const Product handed = RefundFlowLogic::addOnToPickerProduct(line);
        const bool sized = !line.variantKey.isEmpty();
        ASSERT_EQ(handed.variations.combinedVariants.size(), sized ? 1u : 0u) << row.name;
        const int64_t qty = sized ? handed.variations.combinedVariants.front().selectedQuantity.value() : handed.selectedQuantity.value();
        EXPECT_EQ(qty, row.handedQty) << row.name;
        const RefundAddOnItem back = RefundFlowLogic::productToAddOnItem(handed);
        EXPECT_EQ(back.productId, line.productId) << row.name;
        EXPECT_EQ(back.variantKey, line.variantKey) << row.name;
        EXPECT_EQ(back.unitPrice, line.unitPrice) << row.name;
        EXPECT_EQ(back.qty, Decimal::fromInt(row.handedQty)) << row.name;
    }
    EXPECT_EQ(RefundFlowLogic::addOnTotal({}), Decimal());
}

// A refund gives back what was paid for what comes back: the bill's goods after its discounts and
// its tax, shared over the lines by list value in whole amounts that add up to the bill. The
// figures are worked out by hand; the local back end's refund tests hold the same sale.
TEST(RefundFlowLogic, ARefundIsWhatWasPaidForItsUnitsWithTheirTax)
{
    // Two burgers (1300) and a large pizza (1800), 100 off, 480 tax, 3480 paid. The 3000 of goods:
    // burgers 1258.06 -> 1258, pizza 1741.94 -> 1742 (the unit left goes to the larger remainder);
    // the 480 of tax over 1258 and 1742: 201.28 -> 201, 278.72 -> 279.
    const char* sale = R"({"items":3100,"discount":100,"tax":480,"serviceCharge":0,"total":3480,"paid":3480,"change":0})";
    struct Case {
        const char* what;
        const char* totals;
        int64_t burgers, pizzas; // units refunded of 2 and 1
        int64_t goods, tax, charges, total;
        bool capped = false; // the lines are worth more than was paid
    };
    const Case cases[] = {
        {"one burger of two: half of each part, 100.5 of tax rounded up", sale, 1, 0, 629, 101, 0, 730},
        {"the pizza", sale, 0, 1, 1742, 279, 0, 2021},
        {"one burger and the pizza", sale, 1, 1, 2371, 380, 0, 2751},
        {"everything: the bill exactly", sale, 2, 1, 3000, 480, 0, 3480},
        {"everything with a service charge: it comes back too",
         R"({"items":3100,"discount":100,"tax":480,"serviceCharge":150,"total":3630})", 2, 1, 3000, 480, 150, 3630},
        {"the burgers of a bill with a service charge: not the charge",
         R"({"items":3100,"discount":100,"tax":480,"serviceCharge":150,"total":3630})", 2, 0, 1258, 201, 0, 1459},
        {"a part payment caps the refund, the tax kept whole",
         R"({"items":3100,"discount":100,"tax":480,"serviceCharge":0,"total":3480,"paid":1000,"change":0})", 2, 1, 520, 480, 0,
         1000, true},
        {"cash over the total is change, not paid", R"({"items":3100,"discount":0,"tax":0,"serviceCharge":0,"total":3100,"paid":5000,"change":1900})",
         2, 1, 3100, 0, 0, 3100},
    };
    for (const Case& k : cases) {
        boost::json::object data{{"totals", boost::json::parse(k.totals)},
                                 {"lines", boost::json::parse(R"js([
            {"productId":"prd-001","variantKey":"","name":"Classic Beef Burger","qty":2,"sellingPrice":650,"lineTotal":1300},
            {"productId":"prd-008","variantKey":"Size(Large)","name":"Pizza","qty":1,"sellingPrice":1800,"lineTotal":1800}])js")}};
        std::vector<RefundLineState> lines = RefundFlowLogic::buildLineStates(data, RefundFlowLogic::kPartial);
        RefundFlowLogic::applyBill(lines, RefundFlowLogic::billCharges(data, Order::empty()));
        ASSERT_EQ(lines.size(), 2u) << k.what;
        const auto take = [](RefundLineState& l, int64_t units) {
            if (units == 0)
                return;
            l.action = QStringLiteral("refund");
            l.applyRefundQty(Decimal::fromInt(units));
        };
        take(lines[0], k.burgers);
        take(lines[1], k.pizzas);
        const RefundFlowLogic::RefundFigures f =
            RefundFlowLogic::refundFigures(lines, RefundFlowLogic::billCharges(data, Order::empty()));
        EXPECT_EQ(f.goods, Decimal::fromInt(k.goods)) << k.what;
        EXPECT_EQ(f.tax, Decimal::fromInt(k.tax)) << k.what;
        EXPECT_EQ(f.charges, Decimal::fromInt(k.charges)) << k.what;
        EXPECT_EQ(f.total, Decimal::fromInt(k.total)) << k.what;
        // What the lines send is the goods the desk shows, without their tax.
        Decimal sent;
        for (const RefundLineItem& item : RefundFlowLogic::refundLines(lines))
            sent += item.lineTotal;
        if (k.charges == 0 && !k.capped) {
            EXPECT_EQ(sent, f.goods) << k.what;
        }
    }
}

// Two order lines of one product and size are one line to the back end: they share one part of
// the bill, and a whole one of them is that share of its units.
TEST(RefundFlowLogic, LinesOfOneProductAndSizeShareOnePartOfTheBill)
{
    boost::json::object data{{"totals", boost::json::parse(R"({"items":300,"discount":0,"tax":0,"serviceCharge":0,"total":200})")},
                             {"lines", boost::json::parse(R"([
        {"productId":"p","variantKey":"","name":"Tea","qty":1,"lineTotal":100},
        {"productId":"p","variantKey":"","name":"Tea","qty":2,"lineTotal":200}])")}};
    std::vector<RefundLineState> lines = RefundFlowLogic::buildLineStates(data, RefundFlowLogic::kPartial);
    RefundFlowLogic::applyBill(lines, RefundFlowLogic::billCharges(data, Order::empty()));
    // 200 paid for three teas: one tea is 66.67, rounded once to 67.
    EXPECT_EQ(lines[0].amountOf(Decimal::fromInt(1)), Decimal::fromInt(67));
    EXPECT_EQ(lines[1].amountOf(Decimal::fromInt(2)), Decimal::fromInt(133));
}

// Online, tax is charged on the products that carry it: the back end marks the charged lines, and
// a refund gives back tax only with those lines. The delivery charge comes back with the whole order.
TEST(RefundFlowLogic, AnOnlineRefundGivesBackTaxOnlyWithTheLinesItWasChargedOn)
{
    const auto cart = boost::json::parse(R"js({"id":"o1","lines":[
        {"productId":"prd-001","variantKey":"","name":"Burger","qty":2,"sellingPrice":650},
        {"productId":"prd-021","variantKey":"","name":"Mint Margarita","qty":1,"sellingPrice":200}]})js")
                          .as_object();
    const auto charged = boost::json::parse(R"js([
        {"lineId":"prd-001","name":"Burger","qty":2,"lineTotal":1300,"taxed":true},
        {"lineId":"prd-021","name":"Mint Margarita","qty":1,"lineTotal":200,"taxed":false}])js");
    // 16 % of the burgers' 1300 is 208; 150 delivery; the bill 1858.
    Order order = Order::empty();
    order.cart.taxCalculatedAmount = 208;
    order.cart.deliveryCharges = 150;
    order.cart.cartGrandTotalAmount = 1858;
    const auto data = RefundFlowLogic::withChargedLines(cart, &charged);
    const RefundFlowLogic::BillCharges bill = RefundFlowLogic::billCharges(data, order);
    struct Case {
        const char* what;
        int64_t burgers, drinks;
        int64_t tax, total;
    };
    const Case cases[] = {
        {"the untaxed drink: no tax back", 0, 1, 0, 200},
        {"one burger: half its tax", 1, 0, 104, 754},
        {"everything: the bill, delivery included", 2, 1, 208, 1858},
    };
    for (const Case& k : cases) {
        std::vector<RefundLineState> lines = RefundFlowLogic::buildLineStates(data, RefundFlowLogic::kPartial);
        RefundFlowLogic::applyBill(lines, bill);
        ASSERT_EQ(lines.size(), 2u);
        for (auto [line, units] : {std::pair{&lines[0], k.burgers}, std::pair{&lines[1], k.drinks}})
            if (units > 0) {
                line->action = QStringLiteral("refund");
                line->applyRefundQty(Decimal::fromInt(units));
            }
        const RefundFlowLogic::RefundFigures f = RefundFlowLogic::refundFigures(lines, bill);
        EXPECT_EQ(f.tax, Decimal::fromInt(k.tax)) << k.what;
        EXPECT_EQ(f.total, Decimal::fromInt(k.total)) << k.what;
    }
}

// An app order's cart as the refund reads it: one line per product and deal bought, a product
// priced by its selling price or else its original price, a deal never with a size. Rows: the
// product's name and display name, selling and original price, quantity; the line expected (or
// none).
TEST(RefundFlowLogic, AnAppOrdersCartGivesALinePerProductAndDealBought)
{
    struct Row {
        const char* name;
        const char* display;
        int64_t selling, original, qty;
        const char* expectedName; // nullptr: no line
        int64_t expectedPrice;
    };
    const std::vector<Row> rows = {{" Burger ", "", 450, 500, 2, "Burger", 450},
                                   {"Fries", "", 200, 200, 0, nullptr, 0},
                                   {"Shake", "", 0, 500, 1, "Shake", 500},
                                   {"  ", " Green Tea ", 150, 150, 3, "Green Tea", 150}};
    Order o = Order::empty();
    o.id = QStringLiteral("u_b_17");
    o.sourceOrderId = QStringLiteral("pos-17");
    o.senderInfo.id = QStringLiteral("biz-1");
    o.serialNo = 17;
    int n = 0;
    for (const Row& r : rows) {
        Product p = Product::empty();
        p.id = QStringLiteral("p%1").arg(++n);
        p.productName = QString::fromLatin1(r.name);
        p.displayName = QString::fromLatin1(r.display);
        p.sellingPrice = r.selling;
        p.originalPrice = r.original;
        p.selectedQuantity.set(r.qty);
        o.cart.productsList.push_back(p);
    }
    Deal meal;
    meal.id = QStringLiteral("deal-1");
    meal.name = QStringLiteral("Family Meal");
    meal.sellingPrice = 0;
    meal.originalPrice = 1800;
    meal.selectedQuantity.set(1);
    Deal unsold = meal;
    unsold.id = QStringLiteral("deal-2");
    unsold.selectedQuantity.set(0);
    o.cart.dealsList = {meal, unsold};

    const jsonio::Object data = RefundFlowLogic::orderDataFromLegacy(o);
    EXPECT_EQ(data.at("id").as_string(), "u_b_17");
    EXPECT_EQ(data.at("sourceOrderId").as_string(), "pos-17");
    EXPECT_EQ(data.at("businessId").as_string(), "biz-1");
    EXPECT_EQ(data.at("orderNo").to_number<int64_t>(), 17);
    const auto& lines = data.at("lines").as_array();
    std::vector<const Row*> bought;
    for (const Row& r : rows)
        if (r.expectedName)
            bought.push_back(&r);
    ASSERT_EQ(lines.size(), bought.size() + 1) << boost::json::serialize(lines);
    for (size_t i = 0; i < bought.size(); ++i) {
        const auto& line = lines[i].as_object();
        SCOPED_TRACE(bought[i]->expectedName);
        EXPECT_EQ(line.at("name").as_string(), bought[i]->expectedName);
        EXPECT_EQ(line.at("sellingPrice").to_number<int64_t>(), bought[i]->expectedPrice);
        EXPECT_EQ(line.at("qty").to_number<int64_t>(), bought[i]->qty);
        EXPECT_EQ(line.at("variantKey").as_string(), "");
    }
    const auto& deal = lines.back().as_object();
    EXPECT_EQ(deal.at("productId").as_string(), "deal-1");
    EXPECT_EQ(deal.at("variantKey").as_string(), "");
    EXPECT_EQ(deal.at("sellingPrice").to_number<int64_t>(), 1800);
    // The request goes to the till's order, not the app's composite id.
    EXPECT_EQ(RefundFlowLogic::resolvePosOrderApiIdFromData(o.id, data, o.sourceOrderId), QStringLiteral("pos-17"));
}
