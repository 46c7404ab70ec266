// A sale is placed once: a second press of "Checkout" while the first is still under way opens no
// second dialog and places nothing more, and a sale that was placed cannot be placed again. A
// resumed held order that was placed stays placed when its held copy cannot be deleted: the sale
// is finished and the deletion is tried again until the server takes it.
#include "checkout_fixture.h"

#include "framework/async.h"

namespace {

using testsupport::ScriptedReply;

class CheckoutOnce : public poscheckout::CheckoutTest {
protected:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        backend.on("POST", "/api/v1/pos/orders",
                   ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"status":"confirmed"})")));
        backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
    }
    size_t placements() const { return backend.requestsTo("POST", "/api/v1/pos/orders").size(); }
};

TEST_F(CheckoutOnce, ASecondPressWhileTheFirstIsUnderWayOpensNoSecondDialog)
{
    // The first press waits for the order number from the server; the second comes meanwhile.
    fw::spawn(controller->handleCheckoutClicked());
    run(controller->handleCheckoutClicked());
    ASSERT_TRUE(testsupport::waitUntil([&] { return successActions == 1; }));
    EXPECT_EQ(host.dialogsOpened, 1);
    EXPECT_EQ(placements(), 1u);
}

TEST_F(CheckoutOnce, APlacedSaleCannotBePlacedAgain)
{
    run(controller->changeStatus(QStringLiteral("ACCEPTED")));
    ASSERT_EQ(placements(), 1u);
    run(controller->changeStatus(QStringLiteral("ACCEPTED")));
    run(controller->handleCheckoutClicked());
    EXPECT_EQ(placements(), 1u);
    EXPECT_EQ(host.dialogsOpened, 0);
    EXPECT_EQ(successActions, 1);
}

TEST_F(CheckoutOnce, AHeldCopyThatCannotBeDeletedLeavesTheSaleFinishedAndIsDeletedLater)
{
    host.order.holdId = QStringLiteral("hold-3");
    host.holdDeleteError = QStringLiteral("Server busy");
    run(controller->changeStatus(QStringLiteral("ACCEPTED")));
    EXPECT_EQ(placements(), 1u);
    EXPECT_EQ(successActions, 1) << "the order was placed: the sale is finished";
    EXPECT_TRUE(host.order.holdId.isEmpty()) << "the placed order no longer points at its held copy";
    EXPECT_EQ(controller->pendingHoldDeletions(), QStringList{QStringLiteral("hold-3")});
    EXPECT_TRUE(errorToasts().isEmpty()) << "a placed sale is not reported as failed";

    // The retry keeps failing while the server refuses, then deletes the copy once.
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry);
    EXPECT_EQ(host.heldCopiesDeleted, (QStringList{QStringLiteral("hold-3"), QStringLiteral("hold-3")}));
    host.holdDeleteError.reset();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry);
    EXPECT_EQ(host.heldCopiesDeleted.size(), 3);
    EXPECT_TRUE(controller->pendingHoldDeletions().isEmpty());
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry * 3);
    EXPECT_EQ(host.heldCopiesDeleted.size(), 3) << "nothing is deleted twice";
    EXPECT_EQ(placements(), 1u);
}

} // namespace
