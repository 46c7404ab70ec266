/*
 * Checks how an order gets its number before it is held: PosHoldOrderNumberUtil::ensureAllocated
 * keeps a number the order already has, and otherwise asks the back end for the next one of a
 * business. Each row scripts one reply, runs the call to its end and then compares the number, the
 * request sent and the toast shown. The request log, toasts, loader count and default business
 * belong to the fixture and are shared by the rows, so they are set anew before each call.
 */
#include "app/core/utils/pos_hold_order_number_util.h"
#include "app/models/order.h"
#include "remote/remote_fixture.h"
#include "support/async.h"

namespace {

class HoldOrderNumber : public remotetest::RemoteFixture {};

TEST_F(HoldOrderNumber, AllocatesFromTheOrdersBusinessOrSaysWhyNot)
{
    // The reply and the expected path are given together or not at all, since the path is also
    // where the reply is registered.
    struct Row {
        const char* name;
        int64_t serialNo;
        const char* sender;
        const char* defaultBusiness;
        int status;
        const char* reply;        // nullptr: no request expected
        const char* expectedPath; // the business the number is asked of
        std::optional<int64_t> number;
        const char* toast; // nullptr: none
    };
    // Serial numbers of 0 and below count as not numbered. The sender's id is trimmed and
    // percent-encoded, so " b/7 " stays one path segment, "b%2F7"; a blank sender gives way to the
    // default business. A successful reply with 0 is still a failure for the user, and a refusal
    // shows the server's message in place of the general one.
    const Row rows[] = {
        {"a numbered order keeps its number", 12, "b1", "b1", 0, nullptr, nullptr, 12, nullptr},
        {"the sender's business", 0, " b/7 ", "b1", 200, R"({"success":true,"data":{"next":42}})",
         "/api/v1/businesses/b%2F7/sequences/allocate", 42, nullptr},
        {"the default business when the order names none", -1, "", "b1", 200, R"({"success":true,"data":{"next":8}})",
         "/api/v1/businesses/b1/sequences/allocate", 8, nullptr},
        {"no business at all", 0, " ", "", 0, nullptr, nullptr, std::nullopt,
         "Could not generate order number: business not selected."},
        {"a number of 0 is no number", 0, "b1", "b1", 200, R"({"success":true,"data":{"next":0}})",
         "/api/v1/businesses/b1/sequences/allocate", std::nullopt, "Could not generate order number. Please try again."},
        {"the server's own words", 0, "b1", "b1", 409,
         R"({"success":false,"error":{"code":"SEQUENCE_EXHAUSTED","message":"Order numbers are used up"}})",
         "/api/v1/businesses/b1/sequences/allocate", std::nullopt, "Order numbers are used up"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One fixture serves the whole table: requests left from an earlier row would break the
        // check for exactly one.
        backend.clearRequests();
        toasts.clear();
        loaderShown = 0;
        businessId = QString::fromUtf8(row.defaultBusiness);
        if (row.reply)
            backend.on("POST", row.expectedPath, testsupport::ScriptedReply::json(row.status, row.reply));
        Order order = Order::empty();
        order.serialNo = row.serialNo;
        order.senderInfo.id = QString::fromUtf8(row.sender);

        const auto outcome = testsupport::await(PosHoldOrderNumberUtil::ensureAllocated(order));
        // The outer optional belongs to the waiting and must be filled before it is read; the
        // inner one is the result, empty when no number was obtained.
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, row.number);
        const auto sent = backend.requests();
        if (row.expectedPath) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].path, row.expectedPath);
            EXPECT_EQ(sent[0].body, R"({"type":"order"})");
            EXPECT_EQ(loaderShown, 1);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        if (row.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
            // The two parts are joined so that the check does not depend on which of them carries
            // the text.
            EXPECT_EQ(toasts[0].title + toasts[0].message, QString::fromUtf8(row.toast));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
    }
}

} // namespace
