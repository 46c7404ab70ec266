// The refund rules every refund screen shares: what a line's controls do to it, what a refund
// line is worth, the labels, the order ids and which orders may be refunded.
#include "app/models/order.h"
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
    };
    for (const auto& [name, key, label] : rows)
        EXPECT_EQ(resolveRefundLineDisplayName(QString::fromUtf8(name), QString::fromUtf8(key)).toStdString(), label)
            << name << " / " << key;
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
