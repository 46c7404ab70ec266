// Order numbers at the point of sale: the preview that reserves nothing, the number allocated for
// a held order, and what each failure shows.
#include "checkout_fixture.h"

namespace {

using testsupport::ScriptedReply;

// The tests share the fixture's controller, scripted host and fake back end. A peek only fills the
// display, while an allocation writes the number to both the host's order and orderSerial, so
// those two fields staying at -1 is how a test tells that nothing was taken.
class OrderNumbers : public poscheckout::CheckoutTest {};

TEST_F(OrderNumbers, ThePreviewShowsTheNextNumberWithoutTakingIt)
{
    const std::string peek = "/api/v1/businesses/b1/sequences/peek";
    struct Row {
        const char* name;
        int64_t serialNo;
        const char* sender;
        const char* defaultBusiness;
        std::optional<ScriptedReply> reply; // nothing: no peek expected
        bool offline;
        const char* display;
        int64_t orderSerial;
        const char* toast;
    };
    const Row rows[] = {
        {"a new order previews the next number", -1, "b1", "b1", ScriptedReply::json(200, areatest::envelope(R"({"next":41})")),
         false, "000041", -1, nullptr},
        {"a number of 7 digits is not cut", -1, "b1", "b1", ScriptedReply::json(200, areatest::envelope(R"({"next":1234567})")),
         false, "1234567", -1, nullptr},
        {"the default business when the order names none", -1, " ", "b1",
         ScriptedReply::json(200, areatest::envelope(R"({"next":5})")), false, "000005", -1, nullptr},
        {"a peek of 0 shows dashes", -1, "b1", "b1", ScriptedReply::json(200, areatest::envelope(R"({"next":0})")), false,
         "-----", -1, nullptr},
        {"a failed peek shows dashes and says nothing", -1, "b1", "b1",
         ScriptedReply::json(500, areatest::refusal("INTERNAL_ERROR")), false, "-----", -1, nullptr},
        {"offline shows dashes", -1, "b1", "b1", std::nullopt, true, "-----", -1, nullptr},
        {"a resumed held order shows its number at once", 42, "b1", "b1", std::nullopt, false, "000042", 42, nullptr},
        {"no business at all", -1, "", "", std::nullopt, false, "-----", -1,
         "Could not generate order number: business not selected."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        toasts.clear();
        if (row.reply)
            backend.on("GET", peek + "?type=order", *row.reply);
        host.order.serialNo = row.serialNo;
        // A sender id of one space counts as none, so that row falls back to the default business;
        // with both empty there is nothing to ask for and a toast appears instead.
        host.order.senderInfo.id = QString::fromUtf8(row.sender);
        host.business = QString::fromUtf8(row.defaultBusiness);
        // Reset because the controller serves all rows and the held order's row leaves 42 here,
        // which would otherwise fail the last row's check for -1.
        controller->orderSerial = -1;
        isConnectionAvailable().set(!row.offline);

        run(controller->getNewOrderNumber());
        // Numbers are padded with zeros to six digits, so 41 reads 000041, while 1234567 is longer
        // and stays whole. The display is not reset between rows, so in the last row the dashes
        // must replace 000042.
        EXPECT_EQ(controller->orderNumberDisplay.value(), QString::fromUtf8(row.display));
        EXPECT_EQ(controller->orderSerial, row.orderSerial);
        EXPECT_EQ(backend.requestsTo("GET", peek).size(), row.reply ? 1u : 0u);
        EXPECT_EQ(errorToasts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
    }
}

TEST_F(OrderNumbers, TheCheckoutClickPeeksAgainAndGoesOnToThePaymentModeWhateverThePeekGave)
{
    host.statusChoice.reset();
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        backend.clearRequests();
        host.dialogsOpened = 0;
        // Registered in the offline pass too, so the absence of a request there is due to the
        // connection state and not to a lacking reply.
        backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":41})")));
        isConnectionAvailable().set(!offline);
        run(controller->handleCheckoutClicked());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/b1/sequences/peek").size(), offline ? 0u : 1u);
        // The offline pass starts with 000041 left by the online one, so the dashes show that a
        // stale preview is cleared.
        EXPECT_EQ(controller->orderNumberDisplay.value(), offline ? QStringLiteral("-----") : QStringLiteral("000041"));
        EXPECT_EQ(controller->orderSerial, -1);
        EXPECT_EQ(host.dialogsOpened, 1) << "the payment mode was reached and the order went on to the status dialog";
        EXPECT_EQ(host.order.settlementAmount, 500);
        EXPECT_EQ(host.order.specialInstruction, QStringLiteral("no onions"));
    }
}

TEST_F(OrderNumbers, AHeldOrderGetsOneNumberHoweverOftenItIsHeld)
{
    // Two different replies are queued so that a second allocation would show: it would bring 78
    // and fail the checks for 77.
    backend.onSequence("POST", "/api/v1/businesses/b1/sequences/allocate",
                       {ScriptedReply::json(200, areatest::envelope(R"({"next":77})")),
                        ScriptedReply::json(200, areatest::envelope(R"({"next":78})"))});
    for (int hold = 0; hold < 2; ++hold) {
        // The optional tells whether the call finished, the bool inside whether the hold may go
        // on. The second pass returns true as well, without a request, since the order keeps its
        // 77.
        const auto allocated = testsupport::await(controller->ensureOrderNumberAllocatedForHold());
        ASSERT_TRUE(allocated.has_value());
        EXPECT_TRUE(*allocated);
        EXPECT_EQ(host.order.serialNo, 77);
        EXPECT_EQ(controller->orderSerial, 77);
        EXPECT_EQ(controller->orderNumberDisplay.value(), QStringLiteral("000077"));
    }
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/businesses/b1/sequences/allocate").size(), 1u);
}

TEST_F(OrderNumbers, AFailedAllocationStopsTheHoldAndSaysWhy)
{
    backend.on("POST", "/api/v1/businesses/b1/sequences/allocate",
               ScriptedReply::json(
                   409, R"({"success":false,"error":{"code":"SEQUENCE_EXHAUSTED","message":"Order numbers are used up"}})"));
    // A preview is on display, yet it must not pass for an allocated number: both serials below
    // stay at -1.
    controller->orderNumberDisplay.set(QStringLiteral("000041"));
    const auto allocated = testsupport::await(controller->ensureOrderNumberAllocatedForHold());
    ASSERT_TRUE(allocated.has_value());
    EXPECT_FALSE(*allocated);
    EXPECT_EQ(host.order.serialNo, -1);
    EXPECT_EQ(controller->orderSerial, -1);
    // The server's own message is shown word for word, and the exact list also rules out a second
    // error toast.
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Order numbers are used up")});
}

} // namespace
