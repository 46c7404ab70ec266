// What makes a board read its orders again: a board refresh event, and a realtime connection that
// came back after a drop, when whatever was pushed meanwhile is lost.
#include "workflow_fixture.h"

#include "support/fake_realtime_source.h"

namespace workflowtest {

class BoardRefresh : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        // The fake has to be in the registry before workflowListenForRefreshes() runs below;
        // otherwise the board has no such source to listen to.
        fw::Registry::instance().put<RealtimeEventSource>(source);
        // The serial number is the count of reads so far: the first read answers order 1, the
        // second order 2, so a test can tell which read filled the board.
        backend.onRequest("GET", "/api/v1/pos/orders", [this](const testsupport::RecordedRequest&) {
            return testsupport::ScriptedReply::json(200, areatest::envelope("[" + posRow(++served) + "]"));
        });
        board->workflowListenForRefreshes();
    }
    void TearDown() override
    {
        board.reset();
        fw::Registry::instance().remove<RealtimeEventSource>({}, fw::Registry::RemoveMode::Force);
        WorkflowTest::TearDown();
    }

    std::shared_ptr<testsupport::FakeRealtimeSource> source = std::make_shared<testsupport::FakeRealtimeSource>();
    std::atomic<int> served{0};
};

TEST_F(BoardRefresh, AReconnectionReadsTheBoardAgainAndAFirstConnectionDoesNot)
{
    source->establish();
    // Gives a read wrongly queued by the first connection the chance to run before the absence of
    // requests is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requests().empty());

    source->drop();
    source->establish();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !board->loadedOrders.empty(); }));
    EXPECT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(board->loadedOrders[0]->serialNo, 1);
}

TEST_F(BoardRefresh, ABoardRefreshEventReadsTheBoardAgain)
{
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !board->loadedOrders.empty(); }));
    EXPECT_GE(board->counterUpdates, 1);
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    // The list is still filled from the first read, so non-emptiness alone would pass at once;
    // serial 2 proves a second read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !board->loadedOrders.empty() && board->loadedOrders[0]->serialNo == 2; }));
}

} // namespace workflowtest
