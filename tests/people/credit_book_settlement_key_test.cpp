// A settlement whose reply never came back is sent again under the same key, so the back end
// records the payment once; once one is recorded, or for another amount, a new key goes out.
#include "app/modules/credit_book/credit_book_controller.h"
#include "remote/area_test_support.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedReply;

class CreditBookSettlementKey : public areatest::AreaTest {};

TEST_F(CreditBookSettlementKey, ALostReplyIsSentAgainUnderItsKeyAndEachNewPaymentHasItsOwn)
{
    const std::string path = "/api/v1/credit-books/cb-1/settlements";
    const auto recorded = [](int remaining) {
        return ScriptedReply::json(200,
                                   areatest::envelope(R"({"updated":{"id":"cb-1","remainingAmount":)" + std::to_string(remaining)
                                                      + R"(},"settlement":{}})"));
    };
    backend.onSequence("POST", path, {ScriptedReply::dropped(), recorded(400), ScriptedReply::dropped(), recorded(350)});

    Business business;
    business.id = QStringLiteral("biz-1");
    CreditBookController controller(business);
    CustomerOrders summary;
    summary.id = QStringLiteral("cb-1");
    summary.remainingAmount = 500;
    controller.selected.set(summary);

    // 100 lost, 100 again (recorded), then 50 lost and 50 again (recorded).
    const bool outcomes[] = {
        *testsupport::await(controller.performSettlement(100)), *testsupport::await(controller.performSettlement(100)),
        *testsupport::await(controller.performSettlement(50)), *testsupport::await(controller.performSettlement(50))};
    EXPECT_FALSE(outcomes[0]);
    EXPECT_TRUE(outcomes[1]);
    EXPECT_FALSE(outcomes[2]);
    EXPECT_TRUE(outcomes[3]);

    const auto sent = backend.requestsTo("POST", path);
    ASSERT_EQ(sent.size(), 4u);
    std::vector<std::string> keys;
    for (const auto& request : sent)
        keys.push_back(request.header("idempotency-key"));
    for (const auto& key : keys)
        EXPECT_FALSE(key.empty());
    EXPECT_EQ(keys[0], keys[1]) << "the same payment sent again keeps its key";
    EXPECT_NE(keys[1], keys[2]) << "a recorded payment's key is never reused";
    EXPECT_EQ(keys[2], keys[3]);
}

} // namespace
