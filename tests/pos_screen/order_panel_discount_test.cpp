// The order panel's discounts against the real screen controller: the four options with their
// rights, the amounts the cart ends with, the promo look-up and usage check over the fake back
// end (including answers that arrive after the cashier changed the sale), and an applied promo
// shown again after the order is re-applied.
#include "pos_screen/order_panel_bench.h"

#include "app/core/constants/translation_keys.h"

#include <gtest/gtest.h>

namespace order_panel_discount_test {

using order_panel_bench::OrderPanelBench;
using order_panel_bench::ReplyGate;
using testsupport::ScriptedReply;

const std::string kLookup = "/api/v1/promo-codes/by-code";
const std::string kUsage = "/api/collections/promo_usage_tracking/docs/b1_SAVE10_c1";

std::string promoJson(const char* type, int64_t discount, const char* products = nullptr,
                      const char* end = "2026-12-31T00:00:00Z", int64_t perUser = -1, int64_t minimum = -1)
{
    std::string restricted = products ? std::string(R"(,"izPromoAppliedOnProducts":true,"promoProducts":)") + products : "";
    return areatest::envelope(R"([{"id":"p1","code":"SAVE10","businessId":"b1","discountTypeCode":")" + std::string(type)
                              + R"(","discount":)" + std::to_string(discount)
                              + R"(,"startedDate":"2026-01-01T00:00:00Z","endDate":")" + end + R"(","maxOrderCountForSameUser":)"
                              + std::to_string(perUser) + R"(,"minOrderAmount":)" + std::to_string(minimum) + restricted + "}]");
}

// ---- the options ----------------------------------------------------------------------------

struct OptionCase {
    const char* name;
    const char* startType; // the cart's type before the choice
    int64_t startDiscount;
    int64_t startPercent;
    int option;
    bool granted;
    const char* type;         // the cart's type after
    int64_t discount;         // the cart's discount after the totals were worked out
    const char* percentField; // what the fields show after
    const char* fixedField;
    const char* toast; // the refusal, empty when none
};

class DiscountOptions : public OrderPanelBench, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(DiscountOptions, SetTheCartAndTheFieldsOrRefuseWithoutATrace)
{
    const OptionCase& c = GetParam();
    addLine(QStringLiteral("burger"), 333, 1);
    sale()->currentOrder.update([&](Order& o) {
        o.cart.discountType = QString::fromLatin1(c.startType);
        o.cart.discount = c.startDiscount;
        o.cart.discountBeforeLoyalty = c.startDiscount;
        o.cart.percentageDiscount = Decimal::fromInt(c.startPercent);
    });
    screen->etPercentage.text.set(QStringLiteral("typed"));
    if (!c.granted) {
        screen->granted.clear();
        screen->refusalText = QStringLiteral("Ask a manager");
    }
    const int before = screen->selectedDiscountOption.value();

    screen->onDiscountButtonSelection(c.option);

    EXPECT_EQ(cart().discountType, QString::fromLatin1(c.type));
    EXPECT_EQ(cart().discount, c.discount);
    EXPECT_EQ(screen->etPercentage.text.value(), QString::fromLatin1(c.percentField));
    EXPECT_EQ(screen->etFixedDiscount.text.value(), QString::fromLatin1(c.fixedField));
    EXPECT_EQ(screen->selectedDiscountOption.value(), c.granted ? c.option : before);
    EXPECT_EQ(errorToasts(), *c.toast ? QStringList{QString::fromLatin1(c.toast)} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, DiscountOptions,
    ::testing::Values(OptionCase{"none_clears", "FIXED", 40, 0, 1, true, "NONE", 0, "", "", ""},
                      // The stored percentage comes back into its field; the totals take 10 % of 333, rounded.
                      OptionCase{"percent_refills", "PERCENTAGE", 33, 10, 2, true, "PERCENTAGE", 33, "10.0", "", ""},
                      // Coming from a percentage, the fixed field starts with the amount it gave.
                      OptionCase{"fixed_from_percent", "PERCENTAGE", 50, 15, 3, true, "FIXED", 50, "", "50", ""},
                      OptionCase{"promo_zeroes", "FIXED", 40, 0, 4, true, "PROMO_CODE", 0, "", "", ""},
                      // A promo's amount never carries over into a manual option.
                      OptionCase{"fixed_after_promo", "PROMO_CODE", 70, -1, 3, true, "FIXED", 0, "", "", ""},
                      OptionCase{"percent_refused", "NONE", 0, 0, 2, false, "NONE", 0, "typed", "", "Ask a manager"},
                      OptionCase{"promo_refused", "FIXED", 40, 0, 4, false, "FIXED", 40, "typed", "", "Ask a manager"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the cashier types is read as exact decimal text: no binary rounding, and text that is not
// a plain number never becomes an amount.
struct TypedCase {
    const char* name;
    int option;
    const char* typed;
    const char* kept; // the field after typing, keystroke by keystroke
    int64_t discount;
};

class TypedDiscounts : public OrderPanelBench, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedDiscounts, BecomeExactWholeAmounts)
{
    const TypedCase& c = GetParam();
    addLine(QStringLiteral("burger"), 333, 1);
    screen->onDiscountButtonSelection(c.option);
    fw::FormField& field = c.option == 2 ? screen->etPercentage : screen->etFixedDiscount;
    for (const QChar ch : QString::fromUtf8(c.typed))
        field.input(field.text.value() + ch);
    screen->setUpOrderCalculations();

    EXPECT_EQ(field.text.value(), QString::fromLatin1(c.kept));
    EXPECT_EQ(cart().discount, c.discount);
    EXPECT_EQ(cart().cartGrandTotalAmount, 333 - c.discount);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedDiscounts,
                         ::testing::Values(TypedCase{"percent_rounds_half_up", 2, "15", "15", 50},
                                           TypedCase{"percent_two_decimals", 2, "12.50", "12.50", 42},
                                           // A refused keystroke leaves the text it had, and the
                                           // totals follow what the field holds.
                                           TypedCase{"percent_third_decimal_refused", 2, "12.505", "12.50", 42},
                                           TypedCase{"percent_above_100_refused", 2, "101", "10", 33},
                                           TypedCase{"percent_letters_never_get_in", 2, "NaN", "", 0},
                                           TypedCase{"fixed_exponent_cut_to_its_digits", 3, "1e3", "3", 3},
                                           TypedCase{"fixed_above_total_refused", 3, "334", "33", 33},
                                           TypedCase{"fixed_whole_total", 3, "333", "333", 333},
                                           TypedCase{"fixed_blank_never_gets_in", 3, " ", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the promo code -------------------------------------------------------------------------

enum class Shown { applied, toast, dialog, nothing };

struct PromoCase {
    const char* name;
    const char* typed;
    int lookupStatus;
    std::string lookupBody;
    int64_t usageCount; // uses the customer already made; -1: no usage limit
    Shown shown;
    const char* message;
    const char* type; // the cart's type after
    int64_t discount;
    bool optionLineMarked; // the line "burger_opt_x" carries the promo mark
};

class PromoCodes : public OrderPanelBench, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(PromoCodes, AreLookedUpCheckedAndWrittenIntoTheCart)
{
    const PromoCase& c = GetParam();
    addLine(QStringLiteral("burger_opt_x"), 111, 3); // eligible total 333 for a promo on "burger"
    addLine(QStringLiteral("fries"), 200, 1);
    backend.on("GET", kLookup, ScriptedReply::json(c.lookupStatus, c.lookupBody));
    const std::string usage = c.usageCount < 0 ? R"({"exists":false})"
                                               : R"({"exists":true,"data":{"usageCount":)" + std::to_string(c.usageCount) + "}}";
    backend.on("GET", kUsage, ScriptedReply::json(200, usage));
    screen->onDiscountButtonSelection(4);
    screen->etPromoCode.text.set(QString::fromLatin1(c.typed));

    ASSERT_TRUE(testsupport::await(screen->applyPromoCode()));

    EXPECT_EQ(cart().discountType, QString::fromLatin1(c.type));
    EXPECT_EQ(cart().discount, c.discount);
    EXPECT_EQ(cart().cartGrandTotalAmount, 533 - c.discount);
    EXPECT_EQ(sale()->selectedProducts.find(QStringLiteral("burger_opt_x"))->discountAppliedUsingPromo.value(),
              c.optionLineMarked);
    // "@limit": the usage check's own text; "*": whatever the back end's failure says.
    const QString message = QLatin1String(c.message) == QLatin1String("@limit") ? TranslationKeys::textUserPromoLimitExceeded()
                                                                                : QString::fromLatin1(c.message);
    switch (c.shown) {
    case Shown::applied:
        EXPECT_EQ(successToasts(), QStringList{TranslationKeys::textPromoCodeAppliedSuccess()});
        EXPECT_TRUE(errorToasts().isEmpty());
        break;
    case Shown::toast:
        ASSERT_EQ(errorToasts().size(), 1);
        if (message != QLatin1String("*")) {
            EXPECT_EQ(errorToasts().front(), message);
        }
        EXPECT_TRUE(dialogs->errorDialogs.empty());
        break;
    case Shown::dialog:
        ASSERT_EQ(dialogs->errorDialogs.size(), 1u);
        EXPECT_EQ(dialogs->errorDialogs.front(), std::make_pair(QStringLiteral("Error"), message));
        break;
    case Shown::nothing:
        EXPECT_TRUE(errorToasts().isEmpty());
        EXPECT_TRUE(dialogs->errorDialogs.empty());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PromoCodes,
    ::testing::Values(
        // 15 % of the eligible 333 is 49.95: a promo drops the fraction.
        PromoCase{"percent_on_products_floors", "SAVE10", 200, promoJson("02", 15, R"([{"id":"burger"}])"), -1, Shown::applied,
                  "", "PROMO_CODE", 49, true},
        PromoCase{"fixed_capped_at_eligible", "SAVE10", 200, promoJson("01", 400, R"([{"id":"burger"}])"), -1, Shown::applied, "",
                  "PROMO_CODE", 333, true},
        PromoCase{"fixed_whole_cart", "SAVE10", 200, promoJson("01", 300), -1, Shown::applied, "", "PROMO_CODE", 300, false},
        PromoCase{"no_eligible_line", "SAVE10", 200, promoJson("02", 15, R"([{"id":"pizza"}])"), -1, Shown::toast,
                  "This promo cannot be applied to any available items", "PROMO_CODE", 0, false},
        PromoCase{"not_found", "SAVE10", 200, areatest::envelope("[]"), -1, Shown::toast, "Invalid promo code", "NONE", 0, false},
        PromoCase{"expired", "SAVE10", 200, promoJson("01", 300, nullptr, "2026-03-01T00:00:00Z"), -1, Shown::dialog,
                  "The promo code, you entered is expired", "NONE", 0, false},
        // The customer's uses are read under the stored code, whatever spacing was typed.
        PromoCase{"limit_reached_padded_code", "  SAVE10 ", 200, promoJson("01", 300, nullptr, "2026-12-31T00:00:00Z", 1), 1,
                  Shown::dialog, "@limit", "NONE", 0, false},
        PromoCase{"under_limit_padded_code", "  SAVE10 ", 200, promoJson("01", 300, nullptr, "2026-12-31T00:00:00Z", 2), 1,
                  Shown::applied, "", "PROMO_CODE", 300, false},
        // The sale's products total is 533: the promo's minimum order amount plays no part here,
        // above it, equal to it or 0.
        PromoCase{"below_minimum", "SAVE10", 200, promoJson("01", 200, nullptr, "2026-12-31T00:00:00Z", -1, 534), -1,
                  Shown::applied, "", "PROMO_CODE", 200, false},
        PromoCase{"at_minimum", "SAVE10", 200, promoJson("01", 200, nullptr, "2026-12-31T00:00:00Z", -1, 533), -1, Shown::applied,
                  "", "PROMO_CODE", 200, false},
        PromoCase{"minimum_zero", "SAVE10", 200, promoJson("01", 200, nullptr, "2026-12-31T00:00:00Z", -1, 0), -1, Shown::applied,
                  "", "PROMO_CODE", 200, false},
        PromoCase{"lookup_failed", "SAVE10", 500, areatest::refusal("SERVER_ERROR", "down"), -1, Shown::toast, "*", "NONE", 0,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoCodes, RefuseBeforeAskingWithoutCodeCustomerOrLines)
{
    struct Row {
        const char* typed;
        bool customer;
        bool lines;
        QString toast;
    };
    const Row rows[] = {{"", true, true, QStringLiteral("Invalid promo code")},
                        {"SAVE10", false, true, QStringLiteral("Please select the customer and then apply promo")},
                        {"SAVE10", true, false, QStringLiteral("Please select products and then proceed")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.toast.toStdString());
        toasts.clear();
        sale()->selectedProducts.clear();
        if (row.lines)
            addLine(QStringLiteral("burger"), 100, 1);
        sale()->currentOrder.update([&](Order& o) { o.receiverInfo.id = row.customer ? QStringLiteral("c1") : QString(); });
        screen->onDiscountButtonSelection(4);
        screen->etPromoCode.text.set(QString::fromLatin1(row.typed));
        ASSERT_TRUE(testsupport::await(screen->applyPromoCode()));
        EXPECT_EQ(errorToasts(), QStringList{row.toast});
        EXPECT_EQ(cart().discount, 0);
    }
    EXPECT_TRUE(backend.requests().empty());
}

// A promo answer that arrives after the sale changed is never written into it.
struct LateCase {
    const char* name;
    std::function<void(OrderPanelBench&)> change; // what the cashier does while the check runs
    const char* type;
    int64_t discount;
};

class LatePromoAnswers : public OrderPanelBench, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LatePromoAnswers, LeaveAChangedSaleAlone)
{
    const LateCase& c = GetParam();
    addLine(QStringLiteral("burger"), 500, 1);
    backend.on("GET", kLookup, ScriptedReply::json(200, promoJson("01", 300, nullptr, "2026-12-31T00:00:00Z", 5)));
    auto gate = std::make_shared<ReplyGate>();
    backend.onRequest("GET", kUsage, [gate](const testsupport::RecordedRequest&) {
        gate->arrive();
        return ScriptedReply::json(200, R"({"exists":false})");
    });
    screen->onDiscountButtonSelection(4);
    screen->etPromoCode.text.set(QStringLiteral("SAVE10"));
    auto applying = std::make_shared<bool>(false);
    fw::spawn([](std::shared_ptr<PointOfSaleSelectItemsListingWebController> s, std::shared_ptr<bool> done) -> QCoro::Task<> {
        co_await s->applyPromoCode();
        *done = true;
    }(screen, applying));
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->arrived(); }));
    if (c.change)
        c.change(*this);
    gate->release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return *applying; }));

    EXPECT_EQ(cart().discountType, QString::fromLatin1(c.type));
    EXPECT_EQ(cart().discount, c.discount);
    const bool applied = c.discount > 0;
    EXPECT_EQ(successToasts().size(), applied ? 1 : 0);
    // The late answer is dropped without a word.
    EXPECT_TRUE(errorToasts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LatePromoAnswers,
    ::testing::Values(LateCase{"unchanged_applies", {}, "PROMO_CODE", 300},
                      LateCase{"none_chosen", [](OrderPanelBench& b) { b.screen->onDiscountButtonSelection(1); }, "NONE", 0},
                      LateCase{"line_added", [](OrderPanelBench& b) { b.addLine(QStringLiteral("tea"), 50, 1); }, "PROMO_CODE",
                               0},
                      LateCase{"other_customer",
                               [](OrderPanelBench&) {
                                   OrderPanelBench::sale()->currentOrder.update(
                                       [](Order& o) { o.receiverInfo.id = QStringLiteral("c2"); });
                               },
                               "PROMO_CODE", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Showing the order again (a pop-up closed, a refresh, a resume) takes the cart through the promo
// option again: the promo and its discount are removed, the radio stays on "Promo Code" and the
// cashier applies the code anew; nothing is said.
TEST_F(PromoCodes, AreRemovedWhenTheOrderIsShownAgain)
{
    addLine(QStringLiteral("burger"), 300, 1);
    addLine(QStringLiteral("fries"), 200, 1);
    backend.on("GET", kLookup, ScriptedReply::json(200, promoJson("02", 10, R"([{"id":"burger"}])")));
    screen->onDiscountButtonSelection(4);
    screen->etPromoCode.text.set(QStringLiteral("SAVE10"));
    ASSERT_TRUE(testsupport::await(screen->applyPromoCode()));
    ASSERT_EQ(cart().discount, 30);
    ASSERT_TRUE(sale()->selectedProducts.find(QStringLiteral("burger"))->discountAppliedUsingPromo.value());

    addLine(QStringLiteral("burger"), 300, 2);
    screen->setUpDiscounts();
    EXPECT_EQ(screen->selectedDiscountOption.value(), 4);
    EXPECT_EQ(screen->etPromoCode.text.value(), QString());
    EXPECT_EQ(cart().discountType, QStringLiteral("PROMO_CODE"));
    EXPECT_EQ(cart().discount, 0);
    EXPECT_EQ(cart().promoCode.code, QString());
    EXPECT_FALSE(sale()->selectedProducts.find(QStringLiteral("burger"))->discountAppliedUsingPromo.value());
    EXPECT_TRUE(errorToasts().isEmpty());
}

// The promo's minimum order amount plays no part at the till: a code is applied below it, and an
// applied one stays when the lines fall below it (the back end judges the sale at checkout).
TEST_F(PromoCodes, TheMinimumOrderAmountPlaysNoPart)
{
    addLine(QStringLiteral("burger"), 500, 2);
    backend.on("GET", kLookup, ScriptedReply::json(200, promoJson("01", 200, nullptr, "2026-12-31T00:00:00Z", -1, 1500)));
    screen->onDiscountButtonSelection(4);
    screen->etPromoCode.text.set(QStringLiteral("SAVE10"));
    ASSERT_TRUE(testsupport::await(screen->applyPromoCode()));
    EXPECT_EQ(cart().discountType, QStringLiteral("PROMO_CODE"));
    EXPECT_EQ(cart().discount, 200);
    EXPECT_EQ(cart().cartGrandTotalAmount, 800);

    screen->handleMinusClickRightPanel(QStringLiteral("burger"));
    EXPECT_EQ(cart().discountType, QStringLiteral("PROMO_CODE"));
    EXPECT_EQ(cart().discount, 200);
    EXPECT_EQ(cart().cartGrandTotalAmount, 300);
    EXPECT_EQ(screen->etPromoCode.text.value(), QStringLiteral("SAVE10"));
    EXPECT_TRUE(errorToasts().isEmpty());
}

} // namespace order_panel_discount_test
