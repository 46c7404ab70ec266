// The refund record as read from the back end's reply: defaults of a sparse reply, numbers sent
// as text, lines among other values, the stock items of a line and when a refund has more to show.
#include "app/models/refund_model.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QTimeZone>

namespace {

// The text must be valid JSON with an object at its top, because both `parse` and `as_object`
// throw otherwise. The field rules under test therefore begin after parsing, with well-formed but
// sparse or oddly typed replies.
RefundModel rrRecordOf(const char* json)
{
    return RefundModel::fromMap(boost::json::parse(json).as_object());
}

// The optional is dereferenced without a check, so this takes only literals that parse as a
// number.
Decimal rrDec(const char* text)
{
    return *Decimal::parse(text);
}

} // namespace

// Pins the value each field has when its key is absent. Most are empty or zero, but the type and
// the payment status have words of their own, "full" and "not_required", which code reading the
// record can meet without the reply ever having sent them.
TEST(RefundRecord, AnEmptyReplyReadsAsTheDefaultRecord)
{
    const RefundModel r = rrRecordOf("{}");
    EXPECT_TRUE(r.id.isEmpty());
    EXPECT_TRUE(r.orderId.isEmpty());
    EXPECT_TRUE(r.reason.isEmpty());
    EXPECT_EQ(r.orderNo, 0);
    EXPECT_EQ(r.type, QStringLiteral("full"));
    EXPECT_TRUE(r.refundLines.empty() && r.replacementLines.empty() && r.addOnLines.empty());
    EXPECT_EQ(r.refundAmount, Decimal());
    EXPECT_EQ(r.netRefund, Decimal());
    EXPECT_EQ(r.paymentStatus, QStringLiteral("not_required"));
    EXPECT_TRUE(r.paymentMethod.isEmpty() && r.paymentTxnRef.isEmpty());
    EXPECT_FALSE(r.paymentPaidAt.has_value());
    EXPECT_TRUE(r.processedById.isEmpty() && r.processedByName.isEmpty() && r.processedByRole.isEmpty());
    EXPECT_FALSE(r.refundedAt.has_value());
    EXPECT_FALSE(r.hasExpandableLines()) << "no lines at all";
}

TEST(RefundRecord, ValuesAreReadByTheirKind)
{
    // Each case carries its own `check`, since the cases look at different fields. The name goes
    // into the trace, so a failure inside a lambda still tells which reply it came from.
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const RefundModel&)> check;
    };
    // Three situations are kept apart throughout: a missing or null value takes the default, an
    // empty text is a value and stays empty, and a value of the wrong kind is either converted (77
    // to "77", "250.5" to 250.5) or read as if nothing was sent.
    const std::vector<Case> cases = {
        {"a fractional order number loses its fraction", R"({"orderNo":1042.9})",
         [](const RefundModel& r) { EXPECT_EQ(r.orderNo, 1042); }},
        {"an amount sent as text", R"({"refundAmount":"250.5"})",
         [](const RefundModel& r) { EXPECT_EQ(r.refundAmount, rrDec("250.5")); }},
        {"an amount sent as text with blanks", R"({"addOnAmount":" 12.50 "})",
         [](const RefundModel& r) { EXPECT_EQ(r.addOnAmount, rrDec("12.5")); }},
        {"an amount that is not a number", R"({"refundAmount":"abc","netRefund":true})",
         [](const RefundModel& r) {
             EXPECT_EQ(r.refundAmount, Decimal());
             // A boolean is not turned into 1; like unreadable text it leaves the amount at zero.
             EXPECT_EQ(r.netRefund, Decimal());
         }},
        {"a number where text is expected gives its digits", R"({"id":77,"reason":null})",
         [](const RefundModel& r) {
             EXPECT_EQ(r.id, QStringLiteral("77"));
             EXPECT_TRUE(r.reason.isEmpty());
         }},
        {"a null type takes the default", R"({"type":null})",
         [](const RefundModel& r) { EXPECT_EQ(r.type, QStringLiteral("full")); }},
        {"an empty type stays empty", R"({"type":"","customerPayment":{"status":""}})",
         [](const RefundModel& r) {
             EXPECT_TRUE(r.type.isEmpty());
             EXPECT_TRUE(r.paymentStatus.isEmpty());
         }},
        {"a payment sent as text is the empty payment", R"({"customerPayment":"paid","processedBy":[1]})",
         [](const RefundModel& r) {
             // The word "paid" must not leak into the status: a payment that is not an object is
             // read as an absent one, so the status is the default. The list sent for
             // `processedBy` is passed over in the same way.
             EXPECT_EQ(r.paymentStatus, QStringLiteral("not_required"));
             EXPECT_EQ(r.paymentAmount, Decimal());
             EXPECT_TRUE(r.processedByName.isEmpty());
         }},
        {"a UTC refund time", R"({"refundedAt":"2025-03-01T10:15:00Z","createdDate":"not a date"})",
         [](const RefundModel& r) {
             // The optional has to hold a time before the next line dereferences it. A failed
             // ASSERT leaves only this lambda, so the remaining cases still run.
             ASSERT_TRUE(r.refundedAt.has_value());
             // The expected time is built in UTC explicitly; built in local time it would be
             // another instant on a machine outside UTC.
             EXPECT_EQ(*r.refundedAt, QDateTime(QDate(2025, 3, 1), QTime(10, 15), QTimeZone::utc()));
             EXPECT_FALSE(r.createdDate.has_value());
         }},
        {"lines among other values keep their order", R"({"refundLines":[{"name":"A"},"x",null,{"name":"B"}]})",
         [](const RefundModel& r) {
             // Four elements go in and two come out: the text and the null are skipped without
             // leaving an empty line in their place, so "B" moves up to index 1.
             ASSERT_EQ(r.refundLines.size(), 2u);
             EXPECT_EQ(r.refundLines[0].name, QStringLiteral("A"));
             EXPECT_EQ(r.refundLines[1].name, QStringLiteral("B"));
         }},
        {"lines sent as an object are no lines", R"({"refundLines":{"name":"A"}})",
         [](const RefundModel& r) { EXPECT_TRUE(r.refundLines.empty()); }},
        {"goods go back to stock unless said otherwise; add-ons have no such choice",
         R"({"refundLines":[{"name":"A"},{"name":"B","disposition":""}],"replacementLines":[{"name":"C"}],
             "addOnLines":[{"name":"D","disposition":"waste"}]})",
         [](const RefundModel& r) {
             // Line A has no `disposition` key and takes "inventory", whereas B sent an empty one
             // and keeps it. The add-on sent "waste", yet its field stays empty because that key
             // is not read for add-ons.
             EXPECT_EQ(r.refundLines[0].disposition, QStringLiteral("inventory"));
             EXPECT_TRUE(r.refundLines[1].disposition.isEmpty()) << "an empty disposition stays empty";
             EXPECT_EQ(r.replacementLines[0].disposition, QStringLiteral("inventory"));
             EXPECT_TRUE(r.addOnLines[0].disposition.isEmpty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(rrRecordOf(c.json));
    }
}

// A stricter question than reading the record: text such as "12" counts as unreadable here even
// though it looks like a number, and so do booleans and lists. A fraction counts as readable, in
// keeping with 1042.9 being read as 1042 above.
TEST(RefundRecord, OnlyAMissingOrNumericOrderNumberIsReadable)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({})", true},           {R"({"orderNo":null})", true}, {R"({"orderNo":12})", true},
        {R"({"orderNo":1.5})", true}, {R"({"orderNo":"12"})", false}, {R"({"orderNo":true})", false},
        {R"({"orderNo":[12]})", false},
    };
    for (const auto& [json, readable] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(RefundModel::hasReadableOrderNo(boost::json::parse(json).as_object()), readable);
    }
}

TEST(RefundRecord, LabelsAndStockItemsOfALine)
{
    // The first two lines exercise the label: the name is trimmed, and an empty name falls back to
    // the product id. The third exercises the stock items with one fault or fallback per entry, so
    // each rule can be told from the result.
    const RefundModel r = rrRecordOf(R"({"refundLines":[
        {"productId":"p1","name":"  Burger ","variantKey":""},
        {"productId":"p2","name":"","variantKey":""},
        {"productId":"p3","meta":{"inventorySkuLines":[
            {"productId":" s1 ","qty":"2","productName":""},
            {"productId":"s2","qty":0,"name":"Zero"},
            {"productId":"","qty":1,"name":"Nobody"},
            {"productId":"s3","qty":1.5,"productName":null,"name":" Bun "},
            "odd"]}}]})");
    ASSERT_EQ(r.refundLines.size(), 3u);
    EXPECT_EQ(r.refundLines[0].displayLabel(), QStringLiteral("Burger"));
    EXPECT_EQ(r.refundLines[1].displayLabel(), QStringLiteral("p2"));
    const auto& skus = r.refundLines[2].inventorySkuLines;
    // Of the five entries, "s2" goes for its zero quantity, "Nobody" for its empty product id and
    // "odd" for not being an object. That leaves s1 and s3, in the order sent.
    ASSERT_EQ(skus.size(), 2u) << "no quantity or no product id drops the item";
    EXPECT_EQ(skus[0].productId, QStringLiteral("s1"));
    EXPECT_EQ(skus[0].label, QStringLiteral("s1")) << "an empty name gives the product id";
    // The quantity came as the text "2" and is read as a number, just like the amounts of the
    // record.
    EXPECT_EQ(skus[0].qty, Decimal::fromInt(2));
    EXPECT_EQ(skus[1].label, QStringLiteral("Bun")) << "without a product name, the name";
    EXPECT_EQ(skus[1].qty, rrDec("1.5"));
}

TEST(RefundRecord, NestingAndExpandableLines)
{
    // Builds the JSON of one refund line from a product id and the complete text of a stock item
    // array. `line("p1", "[]")` gives {"productId":"p1","meta":{"inventorySkuLines":[]}}. Neither
    // argument is escaped, so both must already be valid inside JSON.
    auto line = [](const char* id, const char* skus) {
        return std::string(R"({"productId":")") + id + R"(","meta":{"inventorySkuLines":)" + skus + "}}";
    };
    struct Case {
        const char* name;
        // Held as a std::string, unlike the literal cases above, because several replies are
        // concatenated at run time from the fragments below.
        std::string json;
        bool expandable;
    };
    // The blanks around " p1 " matter: the id is trimmed before it is compared with the line's
    // own, so the line consists of itself and opening it would show nothing new. `other` and `two`
    // each hold an item that is not the line itself, which is enough to make it expandable.
    const std::string own = line("p1", R"([{"productId":" p1 ","qty":1}])");
    const std::string other = line("p1", R"([{"productId":"s9","qty":1}])");
    const std::string two = line("p1", R"([{"productId":"p1","qty":1},{"productId":"s9","qty":1}])");
    const std::vector<Case> cases = {
        {"one plain line", R"({"refundLines":[{"productId":"p1"}]})", false},
        {"one line made of itself", R"({"refundLines":[)" + own + "]}", false},
        {"one line made of another item", R"({"refundLines":[)" + other + "]}", true},
        {"one line made of two items", R"({"refundLines":[)" + two + "]}", true},
        {"two lines", R"({"refundLines":[{"productId":"p1"},{"productId":"p2"}]})", true},
        {"a replacement", R"({"refundLines":[{"productId":"p1"}],"replacementLines":[{"productId":"p2"}]})", true},
        {"an add-on", R"({"refundLines":[{"productId":"p1"}],"addOnLines":[{"productId":"p2"}]})", true},
        {"no lines", R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rrRecordOf(c.json.c_str()).hasExpandableLines(), c.expandable);
    }
}
