// The receipts of a settlement: at most three waiting, none empty, removed by position, copied
// into the settlement so later changes do not reach one on its way; sent in the order added (no
// "attachments" key without any), and a different set of receipts is a different request.
#include "app/modules/credit_book/credit_book_controller.h"
#include "remote/area_test_support.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedReply;

// Every reference shares the same bucket and type, so the tests can tell receipts apart by key
// alone.
StoredObject upload(const QString& key)
{
    StoredObject o;
    o.bucket = QStringLiteral("local");
    o.key = key;
    o.mimeType = QStringLiteral("image/png");
    return o;
}

// Reduces a list to its keys, so that one comparison checks members, count and order together.
QStringList keysOf(const std::vector<StoredObject>& list)
{
    QStringList out;
    for (const auto& o : list)
        out << o.key;
    return out;
}

class SettlementReceipts : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the controller is built on it, and TearDown goes the
        // other way round.
        AreaTest::SetUp();
        Business b;
        b.id = QStringLiteral("biz-1");
        owned = std::make_unique<CreditBookController>(b);
    }
    void TearDown() override
    {
        // The controller goes first, while whatever the base fixture set up is still there.
        owned.reset();
        AreaTest::TearDown();
    }
    std::unique_ptr<CreditBookController> owned;
    CreditBookController& controller() { return *owned; }
};

TEST_F(SettlementReceipts, TheWaitingListKeepsThreeNonEmptyPicturesInOrderAndRemovesByPosition)
{
    auto& r = controller().receipts;
    // The fields after and canAdd describe the list once run has finished, counting everything the
    // earlier steps did.
    struct Step {
        const char* what;
        std::function<void()> run;
        QStringList after;
        bool canAdd;
    };
    // The steps share one list and must stay in this order. With a, b and c waiting, removing
    // position 1 leaves a and c, which opens a place again; e then goes to the end and not into
    // the gap.
    const std::vector<Step> steps = {
        {"an empty reference is ignored", [&] { r.addSettlementReceiptStoredObject(StoredObject{}); }, {}, true},
        {"the first", [&] { r.addSettlementReceiptStoredObject(upload("a")); }, {"a"}, true},
        {"the second", [&] { r.addSettlementReceiptStoredObject(upload("b")); }, {"a", "b"}, true},
        {"the third fills the list", [&] { r.addSettlementReceiptStoredObject(upload("c")); }, {"a", "b", "c"}, false},
        {"a fourth is dropped", [&] { r.addSettlementReceiptStoredObject(upload("d")); }, {"a", "b", "c"}, false},
        {"an index below 0 is ignored", [&] { r.removeSettlementReceiptAt(-1); }, {"a", "b", "c"}, false},
        {"an index past the end is ignored", [&] { r.removeSettlementReceiptAt(3); }, {"a", "b", "c"}, false},
        {"the middle one removed", [&] { r.removeSettlementReceiptAt(1); }, {"a", "c"}, true},
        {"one added again goes last", [&] { r.addSettlementReceiptStoredObject(upload("e")); }, {"a", "c", "e"}, false},
        {"a reset empties it", [&] { r.resetSettlementReceiptUpload(); }, {}, true},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(keysOf(r.pendingSettlementReceipts.value()), step.after) << step.what;
        EXPECT_EQ(r.canAddReceipt(), step.canAdd) << step.what;
    }
}

TEST_F(SettlementReceipts, TheDraftsCopyIsNotChangedByLaterEditsOfTheList)
{
    auto& r = controller().receipts;
    r.addSettlementReceiptStoredObject(upload("a"));
    r.addSettlementReceiptStoredObject(upload("b"));
    // The copy is taken while a and b wait. The list then becomes b, c, so a draft that still
    // shared it would not read a, b.
    const std::vector<StoredObject> draft = r.applyPendingSettlementUploadMeta();
    r.removeSettlementReceiptAt(0);
    r.addSettlementReceiptStoredObject(upload("c"));
    EXPECT_EQ(keysOf(draft), (QStringList{"a", "b"}));
}

TEST_F(SettlementReceipts, ReceiptsAreSentInTheirOrderAndAnotherSetIsAnotherRequest)
{
    const std::string path = "/api/v1/credit-books/cb-1/settlements";
    // Builds the reply to a recorded settlement: recorded(400) answers that book cb-1 has 400
    // left.
    const auto recorded = [](int remaining) {
        return ScriptedReply::json(200,
                                   areatest::envelope(R"({"updated":{"id":"cb-1","remainingAmount":)" + std::to_string(remaining)
                                                      + R"(},"settlement":{}})"));
    };
    // Lost with one receipt, then sent with two: not the same request, so not the same key.
    backend.onSequence("POST", path, {ScriptedReply::dropped(), recorded(400), recorded(300)});
    // The calls below name no book: the settlement goes to the selected one, so this id has to
    // match the one in the path. Its 500 drops to 400 and then 300 as the two answered payments of
    // 100 are recorded.
    CustomerOrders summary;
    summary.id = QStringLiteral("cb-1");
    summary.remainingAmount = 500;
    controller().selected.set(summary);

    // The first scripted reply is a dropped connection, which the caller sees as false.
    EXPECT_FALSE(*testsupport::await(controller().performSettlement(100, {upload("biz-1/settlementImages/b.png")})));
    EXPECT_TRUE(*testsupport::await(
        controller().performSettlement(100, {upload("biz-1/settlementImages/b.png"), upload("biz-1/settlementImages/a.png")})));
    // With the argument left out, the settlement carries no receipts.
    EXPECT_TRUE(*testsupport::await(controller().performSettlement(100)));

    const auto sent = backend.requestsTo("POST", path);
    // One request for each call, the dropped one included. The indexes below rely on this count,
    // hence the ASSERT.
    ASSERT_EQ(sent.size(), 3u);
    std::vector<boost::json::object> bodies;
    for (const auto& request : sent)
        bodies.push_back(boost::json::parse(request.body).as_object());
    const auto body = [&](size_t i) -> const boost::json::object& { return bodies[i]; };
    // Only for bodies that carry attachments: at() throws when the member is absent, as it is in
    // the third body.
    const auto keys = [&](size_t i) {
        std::vector<std::string> out;
        for (const auto& a : body(i).at("attachments").as_array())
            out.emplace_back(a.at("objectKey").as_string());
        return out;
    };
    EXPECT_EQ(keys(0), (std::vector<std::string>{"biz-1/settlementImages/b.png"}));
    // b.png stands before a.png on purpose, since a list sorted by name would come out the other
    // way round.
    EXPECT_EQ(keys(1), (std::vector<std::string>{"biz-1/settlementImages/b.png", "biz-1/settlementImages/a.png"}));
    EXPECT_EQ(body(1).at("attachments").as_array()[0].at("mimeType").as_string(), "image/png");
    EXPECT_FALSE(body(2).contains("attachments")) << "no receipts, no attachments key";
    // No payment method was passed to the call, so this is the default.
    EXPECT_EQ(body(2).at("paymentMethod").as_string(), "CASH");
    // Both calls settle 100 on cb-1 and differ only in their receipts, so the receipts must take
    // part in choosing the key.
    EXPECT_NE(sent[0].header("idempotency-key"), sent[1].header("idempotency-key"));
}

} // namespace
