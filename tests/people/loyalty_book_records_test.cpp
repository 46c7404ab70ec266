// The loyalty book's records read leniently from the back end's replies, and what the screens
// show of them: the signed points, the order column, the header's contact line.
#include "app/modules/loyalty/loyalty_book_records.h"
#include "app/modules/loyalty/loyalty_settings_controller.h"
#include "app/core/loyalty/loyalty_records.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace loyalty_book_records_test {

// Returns the object by value, since the parsed value it comes from is a temporary that ends with
// this function.
boost::json::object loyaltyObj(const char* json)
{
    return boost::json::parse(json).as_object();
}

TEST(LoyaltyBookRecords, IntegersAreReadLenientlyAndNeverFail)
{
    // The fallback passed below is 7, a figure that no row holds as its input, so a 7 in the
    // result can only be the fallback. A fractional number is truncated (12.9 gives 12), but
    // fractional text such as "12.5" is not a whole number and falls back.
    const struct {
        const char* json;
        int64_t value;
    } rows[] = {{R"({"v":12})", 12},     {R"({"v":12.9})", 12},  {R"({"v":-3.7})", -3}, {R"({"v":"40"})", 40},
                {R"({"v":"0x1F"})", 31}, {R"({"v":"12.5"})", 7}, {R"({"v":""})", 7},    {R"({"v":null})", 7},
                {R"({"v":true})", 7},    {R"({})", 7},           {R"({"v":[1]})", 7}};
    for (const auto& r : rows) {
        // The object needs a name here: if_contains returns a pointer into it, which must stay
        // valid during the read.
        const auto o = loyaltyObj(r.json);
        EXPECT_EQ(loyalty_read::integer(o.if_contains("v"), 7), r.value) << r.json;
    }
}

// Each figure of the stored rules is held to its range as it is read, a missing or unreadable one
// taking its default; only a JSON true switches a rule on.
TEST(LoyaltyBookRecords, StoredRulesAreHeldToTheirRangesAndDefaults)
{
    using S = LoyaltyBusinessSettings;
    // Exactly one of the three member pointers is set in each row and says which record the figure
    // is taken from. The rows pair limits with defaults: an expiryDays of 99999 is cut to 3650 and
    // -4 is raised to 0, while a missing one becomes 365. Both rates that count per unit have a
    // floor of 1, not 0. A group of the wrong kind, such as the text "300" for earnRate, leaves
    // its figures at their defaults, so spendPerPoint is 100.
    const struct {
        const char* json;
        int64_t S::*outer; // set for the validity period
        int64_t LoyaltyEarnRate::*earn;
        int64_t LoyaltyRedeemRate::*redeem;
        int64_t value;
    } rows[] = {
        {R"({})", &S::expiryDays, nullptr, nullptr, 365},
        {R"({"expiryDays":-4})", &S::expiryDays, nullptr, nullptr, 0},
        {R"({"expiryDays":99999})", &S::expiryDays, nullptr, nullptr, 3650},
        {R"({"expiryDays":"30"})", &S::expiryDays, nullptr, nullptr, 30},
        {R"({"earnRate":{"spendPerPoint":0}})", nullptr, &LoyaltyEarnRate::spendPerPoint, nullptr, 1},
        {R"({"earnRate":{"spendPerPoint":2000000}})", nullptr, &LoyaltyEarnRate::spendPerPoint, nullptr, 1000000},
        {R"({"earnRate":"300"})", nullptr, &LoyaltyEarnRate::spendPerPoint, nullptr, 100},
        {R"({"earnRate":{"minOrderAmount":20000000}})", nullptr, &LoyaltyEarnRate::minOrderAmount, nullptr, 10000000},
        {R"({"earnRate":{"minOrderAmount":-1}})", nullptr, &LoyaltyEarnRate::minOrderAmount, nullptr, 0},
        {R"({"redeemRate":{"pointsPerRupee":0}})", nullptr, nullptr, &LoyaltyRedeemRate::pointsPerRupee, 1},
        {R"({"redeemRate":{"pointsPerRupee":500000}})", nullptr, nullptr, &LoyaltyRedeemRate::pointsPerRupee, 100000},
        {R"({"redeemRate":{}})", nullptr, nullptr, &LoyaltyRedeemRate::minPointsToRedeem, 10},
        {R"({"redeemRate":{"minPointsToRedeem":-5}})", nullptr, nullptr, &LoyaltyRedeemRate::minPointsToRedeem, 0},
        {R"({"redeemRate":{"maxRedeemPerOrder":1000001}})", nullptr, nullptr, &LoyaltyRedeemRate::maxRedeemPerOrder, 1000000},
        {R"({"redeemRate":{"maxRedeemPerOrder":"12.5"}})", nullptr, nullptr, &LoyaltyRedeemRate::maxRedeemPerOrder, 500},
        {R"({"redeemRate":{"maxRedeemPctOfSubtotal":150}})", nullptr, nullptr, &LoyaltyRedeemRate::maxRedeemPctOfSubtotal, 100},
        {R"({"redeemRate":{"maxRedeemPctOfSubtotal":-1}})", nullptr, nullptr, &LoyaltyRedeemRate::maxRedeemPctOfSubtotal, 0},
        {R"({"redeemRate":null})", nullptr, nullptr, &LoyaltyRedeemRate::maxRedeemPctOfSubtotal, 50},
    };
    for (const auto& r : rows) {
        const S read = S::fromMap(loyaltyObj(r.json));
        // Tests outer first, then earn, and takes redeem without a test, so a row with all three
        // null would dereference a null member pointer.
        const int64_t got = r.outer ? read.*r.outer : r.earn ? read.rules.earnRate.*r.earn : read.rules.redeemRate.*r.redeem;
        EXPECT_EQ(got, r.value) << r.json;
    }

    // Text "true" and the number 1 are listed so that a reader accepting anything truthy would
    // fail here.
    const struct {
        const char* json;
        bool on;
    } flags[] = {{R"({"enabled":true})", true}, {R"({"enabled":"true"})", false}, {R"({"enabled":1})", false},
                 {R"({"enabled":null})", false}, {R"({})", false}};
    for (const auto& f : flags) {
        EXPECT_EQ(S::fromMap(loyaltyObj(f.json)).rules.enabled, f.on) << f.json;
    }
    // One refused switch between two accepted ones shows that each is read by itself: "yes" leaves
    // its own rule off and does not disturb the other two.
    const S rules = S::fromMap(loyaltyObj(R"({"excludeDeliveryFee":true,"excludeWhenCouponApplied":"yes",)"
                                          R"("excludeDiscountedAmount":true})"));
    EXPECT_TRUE(rules.rules.excludeDeliveryFee);
    EXPECT_FALSE(rules.rules.excludeWhenCouponApplied);
    EXPECT_TRUE(rules.rules.excludeDiscountedAmount);

    // A usable id wins over _id, a null id gives way to it, and a number becomes text, so 7 reads
    // as "7". With neither key the id is empty.
    const struct {
        const char* json;
        const char* id;
    } ids[] = {{R"({"id":"global","_id":"x"})", "global"}, {R"({"_id":"abc"})", "abc"}, {R"({"id":null,"_id":7})", "7"},
               {R"({})", ""}};
    for (const auto& i : ids) {
        EXPECT_EQ(S::fromMap(loyaltyObj(i.json)).id, QString::fromLatin1(i.id)) << i.json;
    }
}

TEST(LoyaltyBookRecords, AMovementShowsItsSignItsOrderAndItsDate)
{
    // The direction is matched with its case: "credit" gives a plus, "debit" a minus, and "Credit"
    // no sign at all. Unreadable points count as 0 but keep the sign, hence "-0". The order text
    // can come from orderNumber, orderId or the number inside meta, and is a dash when none of
    // them is there.
    const struct {
        const char* json;
        const char* points;
        const char* order;
        // False for a date that is empty, missing or unreadable; none of these makes the record
        // fail.
        bool dated;
    } rows[] = {
        {R"({"_id":"a","points":31,"direction":"credit","orderNumber":"42","createdAt":"2026-06-01T10:00:00.000Z"})", "+31", "42",
         true},
        {R"({"id":"b","points":1000,"direction":"debit","orderId":"pos-9","createdAt":""})", "-1000", "pos-9", false},
        {R"({"id":"c","points":5,"direction":"Credit","meta":{"orderNumber":"7"}})", "5", "7", false},
        {R"({"id":"d","points":"x","direction":"debit","createdAt":"not a time"})", "-0", "\u2014", false},
    };
    for (const auto& r : rows) {
        const LoyaltyLedgerEntry e = LoyaltyLedgerEntry::fromMap(loyaltyObj(r.json));
        // The expected texts are decoded as UTF-8 because the dash lies outside Latin-1.
        EXPECT_EQ(e.signedPointsLabel(), QString::fromUtf8(r.points)) << r.json;
        EXPECT_EQ(e.orderText(), QString::fromUtf8(r.order)) << r.json;
        EXPECT_EQ(e.createdAt.has_value(), r.dated) << r.json;
        if (!r.dated) {
            EXPECT_EQ(e.dateText(), QStringLiteral("\u2014"));
        }
    }
    EXPECT_EQ(LoyaltyLedgerEntry::fromMap(loyaltyObj(R"({"_id":"a"})")).id, QStringLiteral("a"));
}

TEST(LoyaltyBookRecords, TheDetailHeaderJoinsTheContactsItHas)
{
    // The separator appears only between two contacts, never beside a lone one. An email of two
    // spaces comes back unchanged, so the line tests for empty text and does not trim.
    const struct {
        const char* json;
        const char* contact;
    } rows[] = {
        {R"({"customer":{"name":"A","email":"a@x.pk","phoneNo":"0300"}})", "a@x.pk  \u00B7  0300"},
        {R"({"customer":{"name":"A","phoneNo":"0300"}})", "0300"},
        {R"({"customer":{"name":"A","email":"a@x.pk"}})", "a@x.pk"},
        {R"({"customer":{"name":"A"}})", ""},
        {R"({"customer":{"email":"  "}})", "  "},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LoyaltyCustomerDetail::fromMap(loyaltyObj(r.json)).contactLine(), QString::fromUtf8(r.contact)) << r.json;
    // Figures from the nested wallet land directly on the record and are read leniently: the text
    // "1862" becomes 1862, 1550.2 is cut to 1550, and the missing totalExpired is 0.
    const LoyaltyCustomerDetail d = LoyaltyCustomerDetail::fromMap(
        loyaltyObj(R"({"customer":{"id":"c"},"wallet":{"available":312,"totalEarned":"1862","totalRedeemed":1550.2}})"));
    EXPECT_EQ(d.id, QStringLiteral("c"));
    EXPECT_EQ(d.available, 312);
    EXPECT_EQ(d.totalEarned, 1862);
    EXPECT_EQ(d.totalRedeemed, 1550);
    EXPECT_EQ(d.totalExpired, 0);
    // A reply without its parts reads as the blank record.
    EXPECT_EQ(LoyaltyCustomerDetail::fromMap(loyaltyObj(R"({"customer":"x"})")).name, QString());
}

TEST(LoyaltySettingsForm, ASaveSendsWholeNumbersOrTheDefaultsAndOnlyTheOwnerSeesTheValidityPeriod)
{
    // The role text given at construction decides whether the validity period can be edited.
    LoyaltySettingsController form(Business{}, QStringLiteral("STORE_MANAGER"));
    EXPECT_FALSE(form.canEditExpiry());
    EXPECT_TRUE(LoyaltySettingsController(Business{}, QStringLiteral("SUPER_ADMIN")).canEditExpiry());
    // A failed load leaves the form empty: a save then sends the defaults with every switch off.
    EXPECT_EQ(boost::json::serialize(form.bodyFromForm()),
              R"({"businessId":"","enabled":false,"earnRate":{"spendPerPoint":100,"minOrderAmount":0},)"
              R"("redeemRate":{"pointsPerRupee":10,"minPointsToRedeem":10,"maxRedeemPerOrder":500,"maxRedeemPctOfSubtotal":50},)"
              R"("expiryDays":365,"excludeDeliveryFee":false,"excludeWhenCouponApplied":false,"excludeDiscountedAmount":false})");
    // The percentage of 150 is out of range on purpose; it is checked as 100 at the end of the
    // test.
    LoyaltyBusinessSettings stored = LoyaltyBusinessSettings::fromMap(loyaltyObj(R"({"enabled":true,"expiryDays":90,
        "earnRate":{"spendPerPoint":300},"redeemRate":{"maxRedeemPctOfSubtotal":150},"excludeDeliveryFee":true})"));
    // Binding comes before the typing: the rows below change only four fields, so the switches and
    // the 90 days checked at the end can come only from this record.
    form.bind(stored);
    // Typed text is trimmed and must then be a whole number. Anything else sends the field's
    // default and not the loaded value: "12.5" sends 100 although 300 was bound, and "1,000" sends
    // 0. The percentage goes out as typed, so 150 stays 150; the limit of 100 is seen only when
    // stored settings are read.
    const struct {
        fw::FormField* field;
        const char* typed;
        const char* key;
        int64_t sent;
    } rows[] = {{&form.spendPerPoint, "12.5", "spendPerPoint", 100},
                {&form.spendPerPoint, " 300 ", "spendPerPoint", 300},
                {&form.minOrderAmount, "1,000", "minOrderAmount", 0},
                {&form.pointsPerRupee, "abc", "pointsPerRupee", 10},
                {&form.maxRedeemPctOfSubtotal, "150", "maxRedeemPctOfSubtotal", 150}};
    for (const auto& r : rows) {
        // The rows share one form, so earlier entries stay in place while later ones are typed.
        r.field->input(QString::fromLatin1(r.typed));
        // The body is held in a variable because the group below is a reference into it.
        const boost::json::object body = form.bodyFromForm();
        // Any key other than the two named is looked up under redeemRate, so a row for a top-level
        // key such as expiryDays would need its own case here.
        const boost::json::object& group =
            body.at(std::string_view(r.key) == "spendPerPoint" || std::string_view(r.key) == "minOrderAmount" ? "earnRate"
                                                                                                              : "redeemRate")
                .as_object();
        // The value must be a JSON integer; a number sent as text would not pass as_int64.
        EXPECT_EQ(group.at(r.key).as_int64(), r.sent) << r.typed;
    }
    const boost::json::object body = form.bodyFromForm();
    // The loaded values: the percentage held to 100 on reading, the stored validity sent back.
    EXPECT_EQ(stored.rules.redeemRate.maxRedeemPctOfSubtotal, 100);
    // This form belongs to a role that cannot edit the validity period, yet the body still carries
    // the stored 90, not the default of 365.
    EXPECT_EQ(body.at("expiryDays").as_int64(), 90);
    EXPECT_TRUE(body.at("enabled").as_bool());
    EXPECT_TRUE(body.at("excludeDeliveryFee").as_bool());
    EXPECT_FALSE(body.at("excludeDiscountedAmount").as_bool());
}

} // namespace loyalty_book_records_test
