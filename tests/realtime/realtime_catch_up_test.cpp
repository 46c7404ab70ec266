// Catching up after the channel was down: a screen reads again after each reconnection, never
// after the first connection, and never once its controller is closed or its subscription gone.
#include "app/core/realtime/realtime_catch_up.h"
#include "framework/controller.h"
#include "framework/registry.h"
#include "support/fake_realtime_source.h"

#include <gtest/gtest.h>

namespace {

class CatchUp : public ::testing::Test {
protected:
    // The catch-up helper is handed no channel; it finds the source through the registry, so one
    // must be registered before onReconnected() is called.
    void SetUp() override { fw::Registry::instance().put<RealtimeEventSource>(channel); }
    void TearDown() override { fw::Registry::instance().remove<RealtimeEventSource>({}, fw::Registry::RemoveMode::Force); }

    std::shared_ptr<testsupport::FakeRealtimeSource> channel = std::make_shared<testsupport::FakeRealtimeSource>();
};

TEST_F(CatchUp, AScreenReadsAgainAfterEachReconnectionWhileItIsOpenAndSubscribed)
{
    enum class Then { stayOpen, closeController, dropSubscription };
    const struct {
        const char* name;
        Then then;
        int readsAfterSecondReconnection;
    } rows[] = {
        {"open and subscribed", Then::stayOpen, 2},
        {"controller closed", Then::closeController, 1},
        {"subscription dropped", Then::dropSubscription, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a source that has never been connected, otherwise its first establish()
        // would already count as a reconnection. The old registration goes before the new one is
        // put in.
        channel = std::make_shared<testsupport::FakeRealtimeSource>();
        fw::Registry::instance().remove<RealtimeEventSource>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().put<RealtimeEventSource>(channel);
        fw::Controller screen;
        screen.start();
        int reads = 0;
        // Two things can end the catching up: the life token when the controller closes, and this
        // handle when it is dropped. The rows try one at a time.
        fw::Subscription catchUp = realtime_catch_up::onReconnected(screen.lifeToken(), [&] { ++reads; });
        ASSERT_TRUE(catchUp.connected());

        // The first connection: the screen read what it shows when it opened.
        channel->establish();
        EXPECT_EQ(reads, 0);
        channel->drop();
        EXPECT_EQ(reads, 0);
        channel->establish();
        EXPECT_EQ(reads, 1);

        if (row.then == Then::closeController)
            screen.close();
        else if (row.then == Then::dropSubscription)
            catchUp = {};
        // The second loss and return: an open, subscribed screen goes from 1 read to 2, the other
        // two rows stay at 1.
        channel->drop();
        channel->establish();
        EXPECT_EQ(reads, row.readsAfterSecondReconnection);
    }
}

TEST_F(CatchUp, WithoutAChannelThereIsNothingToCatchUpOn)
{
    fw::Registry::instance().remove<RealtimeEventSource>({}, fw::Registry::RemoveMode::Force);
    fw::Controller screen;
    screen.start();
    int reads = 0;
    const fw::Subscription catchUp = realtime_catch_up::onReconnected(screen.lifeToken(), [&] { ++reads; });
    EXPECT_FALSE(catchUp.connected());
    // The fixture still holds this source although it is no longer registered, so driving it shows
    // that nothing was attached to it.
    channel->establish();
    channel->drop();
    channel->establish();
    EXPECT_EQ(reads, 0);
}

} // namespace
