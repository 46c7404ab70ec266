/*
 * Checks the loyalty and promo calculations and the cart validation text, largely through tables
 * of rows whose names appear in the failure message. The order-points scan reads from a scripted
 * source that records the pages asked for, so both the sums and the place where the scan stops can
 * be compared. Voucher status and the promo table depend on the current time, so their tests
 * install a virtual clock and set it before the call. Cart lines come from a shared helper, while
 * stock shortages and unavailable lines are built by helpers here.
 */
#include "app/core/loyalty/loyalty_calculator.h"
#include "app/core/loyalty/order_discount_breakdown.h"
#include "app/core/pos/pos_cart_validation_message.h"
#include "app/core/promo/promo_apply_core.h"
#include "app/core/promo/promo_manage_core.h"
#include "app/models/pos_cart.h"
#include "framework/clock.h"
#include "pos_cart_test_util.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <map>

namespace cart_loyalty_promo {

TEST(LoyaltyEarnBase, ExclusionsTakeOffWhatTheBusinessAsks)
{
    struct Row {
        const char* name;
        bool enabled, excludeCoupon, excludeDiscounted, excludeDelivery, coupon;
        int64_t delivery, manual, total, expected;
    };
    // The deductions are taken together and then clamped: 1000 less 700 manual and 500 delivery
    // would be -200, so the base is 0. A coupon matters only together with excludeCoupon; without
    // it the full 1000 earns.
    const Row rows[] = {
        {"disabled earns on nothing", false, false, false, false, false, 0, 0, 1000, 0},
        {"a coupon blocks earning when the business says so", true, true, false, false, true, 0, 0, 1000, 0},
        {"a coupon alone changes nothing", true, false, false, false, true, 0, 0, 1000, 1000},
        {"the manual discount comes off", true, false, true, false, false, 0, 300, 1000, 700},
        {"the delivery fee comes off the products total", true, false, false, true, false, 150, 0, 1000, 850},
        {"both, clamped at 0", true, false, true, true, false, 500, 700, 1000, 0},
        {"a negative total counts as 0", true, false, false, false, false, 0, 0, -40, 0},
    };
    for (const Row& r : rows) {
        LoyaltySettings s;
        s.enabled = r.enabled;
        s.excludeWhenCouponApplied = r.excludeCoupon;
        s.excludeDiscountedAmount = r.excludeDiscounted;
        s.excludeDeliveryFee = r.excludeDelivery;
        EXPECT_EQ(LoyaltyCalculator::computeEarnBase(r.coupon, r.delivery, r.manual, r.total, s), r.expected) << r.name;
    }
}

// Pages of one customer's transactions; a page missing from the map is a failed read.
class ScriptedTransactions : public LoyaltyTransactionSource {
public:
    std::map<int, LoyaltyTransactionPage> pages;
    // Filled before the page is looked up, so a failed read is listed too: with only page 1
    // scripted, a scan that goes on leaves 1, 2.
    std::vector<int> asked;

    QCoro::Task<std::optional<LoyaltyTransactionPage>> listCustomerTransactions(QString, QString, int pageSize, int page) override
    {
        // Checked on each read; at 50 a page, the five-page limit means a scan covers at most 250
        // transactions.
        EXPECT_EQ(pageSize, 50);
        asked.push_back(page);
        const auto it = pages.find(page);
        if (it == pages.end())
            co_return std::nullopt;
        std::optional<LoyaltyTransactionPage> copy = it->second;
        co_return copy;
    }
};

// hasNext is true unless a row says otherwise, so a scan over such pages has to stop for the
// reason the row is about.
LoyaltyTransactionPage page(std::vector<LoyaltyTransactionRecord> items, bool hasNext = true)
{
    return {std::move(items), hasNext};
}

TEST(OrderLoyaltyPoints, ScansAtMostFivePagesAndStopsAtTheFirstEnd)
{
    // Belongs to another order; its 99 points would stand out in any sum that wrongly took it in.
    const LoyaltyTransactionRecord other{QStringLiteral("o2"), QStringLiteral("earned"), 99};
    struct Row {
        const char* name;
        std::map<int, LoyaltyTransactionPage> pages;
        const char* orderId;
        OrderLoyaltyPointsSummary expected;
        std::vector<int> asked;
    };
    // Ids and types are trimmed, but only types ignore case: " o1 " counts for o1 while O1 does
    // not, and " Earned" counts as earned. Page 2 of the first scan is scripted but not asked for,
    // because page 1 already gave both an earned and a redeemed entry.
    const std::vector<Row> rows{
        {"blank order id asks nothing", {}, "  ", {0, 0}, {}},
        {"both found on page 1 ends the scan",
         {{1,
           page({{QStringLiteral(" o1 "), QStringLiteral(" Earned"), 12},
                 {QStringLiteral("o1"), QStringLiteral("REDEEMED"), 40}})},
          {2, page({other})}},
         "o1",
         {12, 40},
         {1}},
        {"the order id is matched exactly, other types are ignored",
         {{1,
           page({{QStringLiteral("O1"), QStringLiteral("earned"), 5},
                 {QStringLiteral("o1"), QStringLiteral("expired"), 7},
                 {QStringLiteral("o1"), QStringLiteral("earned"), 3}},
                false)}},
         "o1",
         {3, 0},
         {1}},
        {"a failed page keeps what was summed",
         {{1, page({{QStringLiteral("o1"), QStringLiteral("earned"), 8}})}},
         "o1",
         {8, 0},
         {1, 2}},
        {"an empty page ends the scan",
         {{1, page({})}, {2, page({{QStringLiteral("o1"), QStringLiteral("earned"), 8}})}},
         "o1",
         {0, 0},
         {1}},
        {"nothing beyond the fifth page counts",
         {{1, page({other})},
          {2, page({other})},
          {3, page({other})},
          {4, page({other})},
          {5, page({other})},
          {6, page({{QStringLiteral("o1"), QStringLiteral("earned"), 8}})}},
         "o1",
         {0, 0},
         {1, 2, 3, 4, 5}},
    };
    for (const Row& row : rows) {
        // Each row needs its own source because asked grows with every read. It also outlives the
        // task, which is awaited within the same pass of the loop.
        ScriptedTransactions source;
        source.pages = row.pages;
        auto task = OrderDiscountBreakdown::fetchLoyaltyPointsForOrder(source, QStringLiteral("b1"), QStringLiteral("c1"),
                                                                       QString::fromLatin1(row.orderId));
        const std::optional<OrderLoyaltyPointsSummary> done = testsupport::await(std::move(task));
        ASSERT_TRUE(done.has_value()) << row.name;
        const OrderLoyaltyPointsSummary& got = *done;
        EXPECT_EQ(got.earnedPoints, row.expected.earnedPoints) << row.name;
        EXPECT_EQ(got.redeemedPoints, row.expected.redeemedPoints) << row.name;
        // The pages are compared in order, so a scan that sums correctly but reads one page too
        // many still fails.
        EXPECT_EQ(source.asked, row.asked) << row.name;
    }
}

TEST(PromoApply, EligibleLinesAreMarkedAndBundlesOnlyCountInTotals)
{
    // The lines below hold pointers into this vector, so it is complete from the start; adding a
    // product later could move the elements and leave those pointers dangling.
    std::vector<Product> products{poscore_test::line(QStringLiteral("a"), 100, 2), poscore_test::line(QStringLiteral("b"), 50, 1),
                                  poscore_test::line(QStringLiteral("a_opt_12345678"), 30, 1),
                                  poscore_test::line(QStringLiteral("c"), 70, 0)};
    products[1].discountAppliedUsingPromo.set(true); // left as it was: the flag is never cleared
    CombinedVariant bundle = CombinedVariant::empty();
    // The bundle carries the id of a promo product and still must not be collected as eligible.
    bundle.id = QStringLiteral("a");
    bundle.price = 500;
    bundle.selectedQuantity.set(1);
    PromoApplyCore::OnlineLines lines;
    for (Product& p : products)
        lines.emplace_back(p.id, &p);
    lines.emplace_back(QStringLiteral("bundle"), &bundle);
    // This line has neither a product nor a bundle behind it and adds nothing to the total.
    lines.emplace_back(QStringLiteral("deal"), std::monostate{});

    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.izPromoAppliedOnProducts = true;
    // Naming a also covers a_opt_12345678, the same id with an option suffix. Naming c brings
    // nothing, since its quantity is 0: it is neither collected nor marked.
    promo.promoProducts = {PromoProduct{QStringLiteral("a"), {}, 0, {}}, PromoProduct{QStringLiteral("c"), {}, 0, {}}};
    const auto eligible = PromoApplyCore::collectEligibleOnlineLines(lines, promo);
    ASSERT_EQ(eligible.size(), 2u);
    EXPECT_EQ(eligible[0].first, QStringLiteral("a"));
    EXPECT_EQ(eligible[1].first, QStringLiteral("a_opt_12345678"));
    EXPECT_TRUE(products[0].discountAppliedUsingPromo.value());
    EXPECT_TRUE(products[1].discountAppliedUsingPromo.value());
    EXPECT_FALSE(products[3].discountAppliedUsingPromo.value());
    // 100 × 2 for a and 30 × 1 for its option line.
    EXPECT_EQ(PromoApplyCore::eligibleOnlineProductsTotal(eligible), 230);
    // The same function over all the lines adds 50 for b and 500 for the bundle to the 230; c adds
    // 0.
    EXPECT_EQ(PromoApplyCore::eligibleOnlineProductsTotal(lines), 780);
}

TEST(PromoApply, AStartAfterTheEndIsNeverActive)
{
    fw::ScopedVirtualClock clock;
    // The start lies five days after the end, so no moment falls inside the period.
    const QDateTime start(QDate(2026, 3, 10), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(2026, 3, 5), QTime(0, 0), Qt::UTC);
    struct Row {
        QDateTime now;
        const char* status;
    };
    // Before the start the answer is 03, even on 6 March when the end has already passed, so the
    // start decides first. At the start itself, 10 March, the promo counts as begun and the past
    // end gives 04.
    for (const Row& row :
         {Row{end.addDays(-1), "03"}, Row{end.addDays(1), "03"}, Row{start, "04"}, Row{start.addDays(1), "04"}}) {
        clock->setNow(row.now);
        EXPECT_EQ(PromoApplyCore::voucherStatus(start, end), QString::fromLatin1(row.status)) << row.now.toString().toStdString();
    }
    // The same two dates handed over the other way round make a proper period from 5 to 10 March;
    // 7 March lies inside it and gives 01.
    clock->setNow(QDateTime(QDate(2026, 3, 7), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(PromoApplyCore::voucherStatus(end, start), QStringLiteral("01"));
}

TEST(PromoManage, TabsAndRowsOfTheTable)
{
    const std::vector<PromoTabData> tabs = PromoManageCore::defaultTabs();
    const std::vector<PromoTabData> expectedTabs{{QStringLiteral("00"), QStringLiteral("All")},
                                                 {QStringLiteral("01"), QStringLiteral("Fixed")},
                                                 {QStringLiteral("02"), QStringLiteral("Percentage")},
                                                 {QStringLiteral("03"), QStringLiteral("Expired")}};
    EXPECT_EQ(tabs, expectedTabs);

    fw::ScopedVirtualClock clock;
    // The second promo ends on 1 February, before this moment, which is why its status below is
    // 04.
    clock->setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    PromoCode first = PromoCode::empty(QTimeZone::utc());
    first.id = QStringLiteral("x");
    first.code = QStringLiteral("OLD");
    first.discountTypeCode = QStringLiteral("02");
    first.discount = 15;
    PromoCode second = PromoCode::empty(QTimeZone::utc());
    second.id = QStringLiteral("y");
    second.code = QStringLiteral("FLAT");
    second.discountTypeCode = QStringLiteral("01");
    second.discount = 200;
    second.minOrderAmount = 1000;
    second.startedDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    second.endDate = QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC);
    // Shares its id with the first promo, so three promos give two rows: the row stays in the
    // first one's place but shows the later one's values, here NEW instead of OLD.
    PromoCode again = first;
    again.code = QStringLiteral("NEW");

    const PromoManageCore::Rows rows = PromoManageCore::buildTableRowMap({first, second, again});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, QStringLiteral("x"));
    // A row is a list of key and value pairs, so the column is searched for. A key that is not
    // there gives a text no expectation uses, so the comparison fails and shows it.
    const auto column = [&](size_t row, const char* key) {
        for (const auto& [k, v] : rows[row].second)
            if (k == QLatin1String(key))
                return v;
        return QStringLiteral("<missing>");
    };
    EXPECT_EQ(column(0, "code"), QStringLiteral("NEW"));
    // The type code decides the form: 15 with code 02 becomes 15%, while 200 with code 01 stays a
    // plain number.
    EXPECT_EQ(column(0, "discount"), QStringLiteral("15%"));
    EXPECT_EQ(column(0, "minOrderAmount"), QStringLiteral("Not Set"));
    EXPECT_EQ(column(0, "maxOrderCountForSameUser"), QStringLiteral("Not Set"));
    EXPECT_EQ(column(1, "discount"), QStringLiteral("200"));
    EXPECT_EQ(column(1, "minOrderAmount"), QStringLiteral("1000"));
    EXPECT_EQ(column(1, "status"), QStringLiteral("04"));
    // Only the length is checked, so the order of day, month and year is left open here.
    EXPECT_EQ(column(1, "startDate").size(), 10);
}

// The name doubles as the product id, so two calls with the same role, name and group give equal
// shortages, which the row about a repeated option relies on.
PosStockShortage shortage(const char* role, const char* name, const char* group = "")
{
    PosStockShortage s;
    s.role = QString::fromLatin1(role);
    s.productName = QString::fromLatin1(name);
    s.productId = QString::fromLatin1(name);
    s.parentProductName = QStringLiteral("Burger");
    s.groupTitle = QString::fromLatin1(group);
    s.available = Decimal::fromInt(0);
    s.requested = Decimal::fromInt(1);
    return s;
}

// The product id is that of the burger in the test's cart. The spaces around the reason show that
// it is trimmed before it is recognised as a stock shortage.
PosUnavailableLine stockLine(std::vector<PosStockShortage> shortages, bool nested = false)
{
    PosUnavailableLine l;
    l.productId = QStringLiteral("burger");
    l.productName = QStringLiteral("Burger");
    l.reason = QStringLiteral(" insufficient_stock ");
    l.available = Decimal::fromInt(2);
    l.requested = Decimal::fromInt(3);
    l.hasNestedStock = nested;
    l.stockShortages = std::move(shortages);
    return l;
}

TEST(CartValidationMessage, NamesEveryLineOnceWithItsReasonAndShortages)
{
    std::vector<Product> cart{poscore_test::line(QStringLiteral("burger"), 500, 3)};
    cart[0].productName = QStringLiteral("Burger");
    PosPriceChangedLine priced;
    priced.productId = QStringLiteral("p404");
    // A name of spaces counts as missing, so the message falls back to the product id, p404.
    priced.productName = QStringLiteral("  ");
    priced.expectedPrice = Decimal::fromInt(120);
    priced.currentPrice = Decimal::fromInt(150);
    struct Row {
        const char* name;
        PosCartValidation result;
        int optionLines;
        int detailLines;
        bool componentsNote;
    };
    // A repeated option is dropped from the message but not from the count of details: Cheese
    // named twice gives one option line and 2 details. Bun and Large have other roles, so they
    // give 2 details and no option line.
    const std::vector<Row> rows{
        {"an option shortage listed once though named twice",
         {false, {stockLine({shortage("OPTION", "Cheese", "Extras"), shortage("OPTION", "Cheese", "Extras")})}, {}},
         1,
         2,
         false},
        {"parent and variant shortages name no option",
         {false, {stockLine({shortage("PARENT", "Bun"), shortage("VARIANT", "Large")})}, {}},
         0,
         2,
         false},
        {"nested stock without shortages adds the components note", {false, {stockLine({}, true)}, {}}, 0, 1, true},
    };
    for (const Row& row : rows) {
        const PosCartValidationMessage m = PosCartValidationMessage::build(row.result, cart, nullptr);
        EXPECT_EQ(m.title, QStringLiteral("Confirmation")) << row.name;
        EXPECT_TRUE(m.message.startsWith(PosCartValidationMessage::kHeading + u'\n')) << row.name;
        EXPECT_TRUE(m.message.contains(QStringLiteral("Insufficient stock (available: 2, requested: 3)"))) << row.name;
        EXPECT_EQ(m.message.count(QStringLiteral("  - Out of stock: ")), row.optionLines) << row.name;
        EXPECT_EQ(m.details.size(), row.detailLines) << row.name;
        EXPECT_EQ(m.details.contains(PosCartValidationMessage::kNestedStock), row.componentsNote) << row.name;
    }

    // With no unavailable and no repriced lines there is nothing to list, so one general sentence
    // replaces the heading and the details stay empty.
    const PosCartValidationMessage empty = PosCartValidationMessage::build({}, cart, nullptr);
    EXPECT_EQ(empty.message, QStringLiteral("Cart could not be validated. Please review and retry."));
    EXPECT_TRUE(empty.details.isEmpty());

    // Only a price change is reported here, so the whole message can be compared: the heading,
    // then one line with the old and the new price.
    PosCartValidation changed;
    changed.priceChanged = {priced};
    EXPECT_EQ(PosCartValidationMessage::build(changed, cart, nullptr).message,
              PosCartValidationMessage::kHeading + QStringLiteral("\n• p404: price changed (120 → 150)"));
}

} // namespace cart_loyalty_promo
