// The checkout's discount inputs and loyalty pieces, decided without widgets: what each discount
// filter lets through keystroke by keystroke, what the loyalty card says and shows, and which
// loyalty rows stand under the order summary.
#include "app/modules/pos/shared/controllers/pos_loyalty_card_state.h"
#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"
#include "framework/feedback.h"
#include "framework/form_field.h"

#include <gtest/gtest.h>

#include <optional>

namespace poscomponents_test {

// ---- discount rules -----------------------------------------------------------------------------

enum class DiscountInput { Percentage, Fixed };

// One row is one parameterized case. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct RuleRow {
    const char* name;
    DiscountInput input;
    int64_t productsTotal; // the cart's products total, read by the fixed rule
    const char* keys;      // typed one by one
    // Where a key is refused in the middle, the later keys are still typed, so this is not simply
    // the start of `keys`: "1a2" ends as "12".
    const char* kept;      // the field's text after the last key
};

class DiscountRule : public testing::TestWithParam<RuleRow> {};

// A keystroke past the limit, a third decimal or a character the field does not take leaves the
// text it had; nothing is said under the field.
TEST_P(DiscountRule, RefusesTheKeystrokeAndKeepsThePreviousText)
{
    // Each row gets a new field with one rule, so nothing typed in one case can reach another.
    const RuleRow& row = GetParam();
    fw::FormField field;
    const int64_t total = row.productsTotal;
    if (row.input == DiscountInput::Percentage)
        PosDiscountInputFields::installPercentageRule(field);
    else
        PosDiscountInputFields::installFixedAmountRule(field, [total] { return total; });
    // Each key is added to the text the field holds now, not to what was typed so far. With "150"
    // the field goes 1, 15, then refuses 150 and stays at 15.
    for (const QChar key : QString::fromUtf8(row.keys))
        field.input(field.text.value() + key);
    EXPECT_EQ(field.text.value(), QString::fromUtf8(row.kept));
    // A refused key is silent: the rule restores the text and leaves the error empty.
    EXPECT_EQ(field.error.value(), QString());
}

// The percentage limit is 100 inclusive, and "100." stands because it still reads as 100, while
// "100.5" does not. The fixed rule takes whole amounts up to the products total: with 4050 the
// field stops at 500, as 5000 is above it. A point empties the fixed field, and a minus leaves it
// empty, so "-40" ends as 40. With a total of 0 there is no cart limit, but a thirteenth digit is
// still refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, DiscountRule,
    testing::Values(RuleRow{"PercentAbove100Refused", DiscountInput::Percentage, 0, "101", "10"},
                    RuleRow{"Percent150Refused", DiscountInput::Percentage, 0, "150", "15"},
                    RuleRow{"PercentFractionAbove100Refused", DiscountInput::Percentage, 0, "100.5", "100."},
                    RuleRow{"PercentTwoDecimalsTaken", DiscountInput::Percentage, 0, "12.75", "12.75"},
                    RuleRow{"PercentNinetyNineNinetyNineTaken", DiscountInput::Percentage, 0, "99.99", "99.99"},
                    RuleRow{"PercentThirdDecimalRefused", DiscountInput::Percentage, 0, "12.759", "12.75"},
                    RuleRow{"PercentSecondPointRefused", DiscountInput::Percentage, 0, "1.2.", "1.2"},
                    RuleRow{"PercentHundredTaken", DiscountInput::Percentage, 0, "100", "100"},
                    RuleRow{"PercentLetterCutsToTheLeadingNumber", DiscountInput::Percentage, 0, "1a2", "12"},
                    RuleRow{"FixedAboveSubtotalRefused", DiscountInput::Fixed, 500, "501", "50"},
                    RuleRow{"Fixed5000RefusedAboveTheSubtotal", DiscountInput::Fixed, 4050, "5000", "500"},
                    RuleRow{"Fixed5000TakenUnderTheSubtotal", DiscountInput::Fixed, 6000, "5000", "5000"},
                    RuleRow{"FixedEqualToSubtotalTaken", DiscountInput::Fixed, 500, "500", "500"},
                    RuleRow{"FixedPointEmptiesTheField", DiscountInput::Fixed, 500, "12.", ""},
                    RuleRow{"FixedMinusNeverGetsIn", DiscountInput::Fixed, 500, "-40", "40"},
                    RuleRow{"FixedUnboundedWhileTotalBelowOne", DiscountInput::Fixed, 0, "99999", "99999"},
                    RuleRow{"FixedUpToTheNoLimitCeiling", DiscountInput::Fixed, 0, "1122334455559", "112233445555"}),
    [](const testing::TestParamInfo<RuleRow>& info) { return std::string(info.param.name); });

TEST(DiscountRuleFollowsTheCart, FixedLimitIsReadAtEveryKeystroke)
{
    fw::FormField field;
    int64_t total = 50;
    // Captured by reference, so the rule sees the total change from 50 to 120 below. A rule that
    // read the limit once at installation would refuse the second 80 as well.
    PosDiscountInputFields::installFixedAmountRule(field, [&total] { return total; });
    field.input(QStringLiteral("80"));
    // There was no earlier text to go back to, so the refusal leaves the field empty.
    EXPECT_EQ(field.text.value(), QString()); // refused above a total of 50
    total = 120;
    field.input(QStringLiteral("80"));
    EXPECT_EQ(field.text.value(), QStringLiteral("80"));
    // Clearing is always taken.
    field.input(QString());
    EXPECT_EQ(field.text.value(), QString());
}

// ---- loyalty card -------------------------------------------------------------------------------

struct CardRow {
    // The expected side says what is written and which parts are visible, so one row describes the
    // whole card for one loyalty state.
    const char* name;
    PosLoyaltyCardInputs in;
    const char* subtitle;
    bool availableChip;
    bool earnChip;
    bool input;
    // Compared for exact equality, so the expected value has to be the very literal the card uses
    // and not a computed one.
    qreal opacity;
};

class LoyaltyCard : public testing::TestWithParam<CardRow> {};

TEST_P(LoyaltyCard, SaysAndShowsWhatTheLoyaltyStateAllows)
{
    const CardRow& row = GetParam();
    // The state is worked out from the inputs alone, with no widget or controller, which is why a
    // plain call is enough here.
    const PosLoyaltyCardState state = PosLoyaltyCardState::of(row.in);
    EXPECT_EQ(state.subtitle, QString::fromUtf8(row.subtitle));
    EXPECT_EQ(state.showAvailableChip, row.availableChip);
    EXPECT_EQ(state.showEarnChip, row.earnChip);
    EXPECT_EQ(state.showInput, row.input);
    EXPECT_EQ(state.opacity, row.opacity);
    // The header follows the enabled flag in all rows, whatever the customer, the balance or the
    // status text, so it has no column of its own.
    EXPECT_EQ(state.headerActive, row.in.uiEnabled);
}

// `ready` comes last here so that it can default to true, but the struct expects it before the
// balance. The values are passed by position, so keep the two sequences apart when a field is
// added.
PosLoyaltyCardInputs card(bool customer, bool loading, bool enabled, const char* status, int64_t balance, int64_t earn,
                          bool ready = true)
{
    return {customer, loading, enabled, QString::fromUtf8(status), ready, balance, earn};
}

// A missing customer wins over all else, then loading, which hides both chips but keeps the input.
// A status with blocking words is shown as it is. A balance line is replaced: by the redeem text
// when there is a balance or points to earn, by the rewards text when both are 0. The fading
// follows the enabled flag, not the customer: with no customer but the program on, the opacity is
// still 1.0.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoyaltyCard,
    testing::Values(CardRow{"NoCustomerFadedNothingShown",
                            card(false, false, false, "Select a customer to use loyalty points", 0, 0),
                            "Select a customer to use points", false, false, false, 0.55},
                    CardRow{"NoCustomerEvenWithAnEnabledProgram", card(false, false, true, "Balance: 120 pts", 120, 4),
                            "Select a customer to use points", false, false, false, 1.0},
                    CardRow{"Loading", card(true, true, true, "Balance: 120 pts", 120, 4), "Loading loyalty balance…", false,
                            false, true, 1.0},
                    CardRow{"BalanceLineBecomesTheInvitation", card(true, false, true, "Balance: 120 pts", 120, 4),
                            "Redeem balance or earn more on this order", true, true, true, 1.0},
                    CardRow{"NothingToShowInvitesToRewards", card(true, false, true, "Balance: 0 pts", 0, 0),
                            "Apply customer loyalty rewards", false, false, true, 1.0},
                    CardRow{"OnlyTheEarnChipWithoutBalance", card(true, false, true, "Balance: 0 pts", 0, 5),
                            "Redeem balance or earn more on this order", false, true, true, 1.0},
                    CardRow{"BlockedByPromoShown", card(true, false, true, "Loyalty blocked while promo is applied", 40, 2),
                            "Loyalty blocked while promo is applied", true, true, true, 1.0},
                    CardRow{"CannotRedeemShown", card(true, false, true, "Cannot redeem more than 40 pts", 40, 2),
                            "Cannot redeem more than 40 pts", true, true, true, 1.0},
                    CardRow{"SettingsFailureShownAndFaded", card(true, false, false, "Could not load loyalty settings", 0, 0),
                            "Could not load loyalty settings", false, false, false, 0.55},
                    CardRow{"EmptyStatusWhileEnabled", card(true, false, true, "", 10, 0), "Loading…", true, false, true, 1.0},
                    CardRow{"InputWaitsForTheHostFields", card(true, false, true, "Balance: 10 pts", 10, 0, false),
                            "Redeem balance or earn more on this order", true, false, false, 1.0}),
    [](const testing::TestParamInfo<CardRow>& info) { return std::string(info.param.name); });

TEST(LoyaltyCardChips, CarryTheBalanceAndTheEarnPreview)
{
    // The chip texts come from the two numbers and not from the status line, which carries no
    // number here. 1250 is written without a separator.
    const PosLoyaltyCardState state = PosLoyaltyCardState::of(card(true, false, true, "Balance", 1250, 7));
    EXPECT_EQ(state.availableText, QStringLiteral("1250 pts"));
    EXPECT_EQ(state.earnText, QStringLiteral("~7 pts"));
}

// The check goes by phrases and not by single words: "cannot redeem now" blocks, while "Redeem up
// to 40 pts" does not, although both speak of redeeming.
TEST(LoyaltyStatusWords, BlockingOrErrorWordsInAnyCase)
{
    struct Row {
        const char* status;
        bool blocking;
    };
    const Row rows[] = {{"Loyalty BLOCKED for this order", true},
                        {"cannot redeem now", true},
                        {"Loyalty is disabled in settings", true},
                        {"We could not reach the wallet", true},
                        {"Loyalty program is off for this business", true},
                        {"Balance: 10 pts", false},
                        {"Redeem up to 40 pts", false}};
    // One loop without a trace, so the status text is attached to the expectation to name the row
    // that failed.
    for (const Row& row : rows)
        EXPECT_EQ(PosLoyaltyCardState::isBlockedOrError(QString::fromUtf8(row.status)), row.blocking) << row.status;
}

// ---- loyalty rows under the order summary ---------------------------------------------------

struct SummaryRow {
    const char* name;
    PosLoyaltySummaryInputs in;
    // An empty list is a real expectation: with the program off no row may appear, not even one
    // with 0 points.
    std::vector<PosLoyaltySummaryRow> rows;
};

class LoyaltySummary : public testing::TestWithParam<SummaryRow> {};

TEST_P(LoyaltySummary, ListsTheRowsTheStateAllows)
{
    // The lists are compared as a whole, so a missing row, an extra row and a changed sequence all
    // fail; the points to earn stand before the points to redeem.
    EXPECT_EQ(posLoyaltyOrderSummaryRows(GetParam().in), GetParam().rows);
}

// Builds an expected row from plain literals, converted as UTF-8 because one of the values is the
// ellipsis shown while loading.
PosLoyaltySummaryRow line(const char* label, const char* value)
{
    return {QString::fromUtf8(label), QString::fromUtf8(value)};
}

// The values go into the struct by position, and three of them are flags, so swapping two would
// compile without a warning.
PosLoyaltySummaryInputs summary(bool active, const char* typed, bool enabled, bool loading, int64_t earn)
{
    return {active, QString::fromUtf8(typed), enabled, loading, earn};
}

// The redeem row needs a whole number of typed points, an enabled program and something to earn: "
// 20 " with 5 to earn gives both rows, while 2.5 or a disabled program leaves just the earn row.
// The earn row prefers the preview when it is above 0. At 0 it shows the ellipsis while loading,
// "0 pts" when enabled, and otherwise asks for a customer.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoyaltySummary,
    testing::Values(
        SummaryRow{"ProgramOffShowsNothing", summary(false, "20", true, false, 5), {}},
        SummaryRow{"EarnAndRedeem",
                   summary(true, " 20 ", true, false, 5),
                   {line("Points to earn", "~5 pts"), line("Points to redeem", "20 pts")}},
        SummaryRow{"TypedPointsWithoutEarnPreview", summary(true, "20", true, false, 0), {line("Points to earn", "0 pts")}},
        SummaryRow{"FractionTypedCountsAsNone", summary(true, "2.5", true, false, 5), {line("Points to earn", "~5 pts")}},
        SummaryRow{"EarnPreviewWhileDisabledNoRedeem", summary(true, "20", false, false, 5), {line("Points to earn", "~5 pts")}},
        SummaryRow{"LoadingWithoutPreview", summary(true, "", false, true, 0), {line("Points to earn", "…")}},
        SummaryRow{"NoCustomerYet", summary(true, "", false, false, 0), {line("Points to earn", "Select customer")}}),
    [](const testing::TestParamInfo<SummaryRow>& info) { return std::string(info.param.name); });

} // namespace poscomponents_test
