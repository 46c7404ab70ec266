// What the credit book asks of the back end: the list's query, each key only when it has a
// value and the page and size held to what the back end takes; a settlement's body with the
// method, the business and the receipts only when there are any; and the replies' two shapes.
#include "data/remote/v1/credit_book/credit_book_api.h"
#include "remote/area_test_support.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace credit_book_api_test {

using testsupport::ScriptedReply;

// The rows pin trimming, defaults and limits together. In the second, " ZERO " goes out as zero,
// the blank search is dropped, size 0 becomes 20 and page 0 becomes 1; in the third, size 250 is
// cut to 100 and page -3 is raised to 1.
TEST(CreditBookApiQuery, EachKeyIsSentOnlyWithAValueAndThePageHeldToItsBounds)
{
    const struct {
        // A state isn't passed on just because it has text: "due" yields no balanceState, the same
        // as an empty state, while "all" is sent as it stands.
        const char* state;
        const char* business;
        int size;
        int page;
        const char* receiver;
        const char* search;
        const char* query;
    } rows[] = {
        {"pending", "biz-1", 10, 2, "", "", "businessId=biz-1&balanceState=pending&view=summary&page=2&limit=10"},
        {" ZERO ", " biz-1 ", 0, 0, "", "  ", "businessId=biz-1&balanceState=zero&view=summary&page=1&limit=20"},
        {"due", "", 250, -3, " usr-9 ", " Ayesha ", "receiverId=usr-9&search=Ayesha&view=summary&page=1&limit=100"},
        {"", "biz-1", 100, 1, "", "", "businessId=biz-1&view=summary&page=1&limit=100"},
        {"all", "biz-1", 1, 1, "", "", "businessId=biz-1&balanceState=all&view=summary&page=1&limit=1"},
    };
    for (const auto& r : rows) {
        const QUrlQuery q = CreditBookApi::listQuery(QString::fromLatin1(r.state), QString::fromLatin1(r.business), r.size,
                                                     r.page, QString::fromLatin1(r.receiver), QString::fromLatin1(r.search));
        // The whole query is compared as one string, so the order of the keys counts as well as
        // their values; moving a key in listQuery fails here.
        EXPECT_EQ(q.query(), QString::fromLatin1(r.query)) << r.state << " / " << r.business;
    }
}

TEST(CreditBookApiReplies, ListsAreReadWrappedOrBareAndTheInnerMetaWins)
{
    // The second argument stands for the meta beside the data in the reply. Both are parsed here,
    // and get() unwraps the decoded result, so a refused decode can't pass as an empty list.
    const auto decoded = [](const char* data, const char* meta) {
        return CreditBookApi::decodeSnapshot(boost::json::parse(data), boost::json::parse(meta)).get();
    };
    const boost::json::object wrapped =
        decoded(R"({"creditBook":{"ReceivingOrders":[{"id":"a"}],"PaymentOrders":"x"}})",
                R"({"receivingPagination":{"total":7}})");
    EXPECT_EQ(boost::json::serialize(wrapped.at("ReceivingOrders")), R"([{"id":"a"}])");
    // PaymentOrders came as the string "x"; a value of the wrong kind is read as an empty list and
    // doesn't spoil the ReceivingOrders beside it.
    EXPECT_TRUE(wrapped.at("PaymentOrders").as_array().empty());
    EXPECT_EQ(boost::json::serialize(wrapped.at("meta")), R"({"receivingPagination":{"total":7}})");

    // Here the lists sit at the top level with a meta of their own, so its total of 3 is kept and
    // the outer total of 9 is ignored. The wrapped reply above had no inner meta and took the
    // outer one.
    const boost::json::object bare = decoded(R"({"ReceivingOrders":[],"meta":{"paymentPagination":{"total":3}}})",
                                             R"({"receivingPagination":{"total":9}})");
    EXPECT_EQ(boost::json::serialize(bare.at("meta")), R"({"paymentPagination":{"total":3}})");

    // Data that is no object and a null meta still give the three keys, with empty values, so
    // callers can use at() without a check for absence.
    const boost::json::object none = decoded(R"("nothing")", R"(null)");
    EXPECT_TRUE(none.at("ReceivingOrders").as_array().empty());
    EXPECT_TRUE(none.at("PaymentOrders").as_array().empty());
    EXPECT_TRUE(none.at("meta").as_object().empty());

    const struct {
        const char* data;
        const char* result;
    } settlements[] = {
        {R"({"updated":"x"})", R"({"updated":{},"settlement":{}})"},
        {R"([1])", R"({"updated":{},"settlement":{}})"},
        {R"({"updated":{"id":"cb-1"},"settlement":{"amount":5}})", R"({"updated":{"id":"cb-1"},"settlement":{"amount":5}})"},
    };
    for (const auto& s : settlements) {
        // A part that is missing or no object becomes {}, and an array in place of the whole reply
        // gives two empty parts. The values are compared as JSON, so key order doesn't matter
        // here.
        const boost::json::value read = CreditBookApi::decodeSettlementResult(boost::json::parse(s.data)).get();
        EXPECT_EQ(read, boost::json::parse(s.result)) << s.data;
    }
}

class CreditBookApiSettlement : public areatest::AreaTest {};

TEST_F(CreditBookApiSettlement, TheBodyNamesCashWhenNoMethodAndLeavesOutWhatIsEmpty)
{
    const std::string reply = areatest::envelope(R"({"updated":{"id":"cb 1/a"},"settlement":{}})");
    // The id " cb 1/a " is trimmed, then its space becomes %20 and its slash %2F. Left as it is,
    // the slash would split the id into two path segments and miss this scripted route.
    backend.on("POST", "/api/v1/credit-books/cb%201%2Fa/settlements", ScriptedReply::json(200, reply));
    backend.on("POST", "/api/v1/credit-books/cb-2/settlements", ScriptedReply::json(200, reply));

    StoredObject receipt;
    receipt.bucket = QStringLiteral("receipts");
    receipt.key = QStringLiteral("r/1.jpg");
    receipt.mimeType = QStringLiteral("image/jpeg");
    const auto first = testsupport::await(CreditBookApi::addSettlement({}, QString(), QStringLiteral("  "), 250,
                                                                       QStringLiteral(" cb 1/a ")));
    ASSERT_TRUE(first && !first->isFailure());
    const auto second = testsupport::await(
        CreditBookApi::addSettlement({receipt}, QStringLiteral(" biz-1 "), QStringLiteral(" BANK "), 40, QStringLiteral("cb-2")));
    ASSERT_TRUE(second && !second->isFailure());

    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/api/v1/credit-books/cb%201%2Fa/settlements") << "the id is one path segment";
    // Comparing the whole body also proves absence: an empty businessId or attachments key would
    // make it unequal. The method given was two spaces, which counts as none and becomes CASH.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"settlementAmount":250,"paymentMethod":"CASH"})"));
    EXPECT_EQ(boost::json::parse(sent[1].body),
              boost::json::parse(R"({"settlementAmount":40,"paymentMethod":"BANK","businessId":"biz-1",)"
                                 R"("attachments":[{"bucket":"receipts","objectKey":"r/1.jpg","mimeType":"image/jpeg"}]})"));
}

} // namespace credit_book_api_test
