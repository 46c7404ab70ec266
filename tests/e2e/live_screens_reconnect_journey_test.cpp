// The cook's screens catch up after the realtime channel was down. The cook works on the desktop's
// kitchen home (the window) with the kitchen's role dashboard beside it; the back end stops the
// channel, the owner sells an order to the kitchen from another till meanwhile, and nothing
// tells the screens. When the channel is back (the program's own retry, on the virtual clock)
// both read again and show the order, with the number and total the back end holds.
#include "e2e/kitchen_catch_up.h"

// Named, as the journeys compile together in one unit.
namespace live_screens_reconnect {

using namespace std::chrono_literals;

class LiveScreensReconnectJourney : public journey::KitchenCatchUpJourney {
protected:
    LiveScreensReconnectJourney() : KitchenCatchUpJourney(testsupport::LocalBackend::Options{.testControls = true}) {}
};

TEST_F(LiveScreensReconnectJourney, TheKitchensHomeAndDashboardShowAnOrderPlacedWhileTheChannelWasDown)
{
    ASSERT_NO_FATAL_FAILURE(openTheKitchensScreens());

    // The channel goes down; the owner's sale to the cook reaches nobody live.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_EQ(owner.call("POST", QStringLiteral("test/realtime/stop")).first, 200);
    ASSERT_TRUE(settleUntil([&] { return !channel->isConnected(); }));
    int64_t number = 0;
    int64_t total = 0;
    ASSERT_NO_FATAL_FAILURE(sellToTheCook(owner, number, total));
    settle(200ms);
    EXPECT_EQ(withNumber(home->figures.value().newAssigned, number), nullptr);
    EXPECT_EQ(withNumber(dashboard->needsAttentionOrders.value(), number), nullptr);

    // Back up: the channel's own retry (15 s and up to a fifth more) reconnects, and both screens
    // read again, the dashboard keeping its figures on screen meanwhile (never its skeleton).
    bool blanked = false;
    const fw::Subscription blanking = dashboard->isLoading.subscribe([&](const bool& loading) { blanked |= loading; });
    ASSERT_EQ(owner.call("POST", QStringLiteral("test/realtime/start")).first, 200);
    m_clock->advance(18001ms);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "the channel did not come back";
    ASSERT_NO_FATAL_FAILURE(expectBothScreensShow(number, total));
    EXPECT_FALSE(blanked) << "the dashboard showed its skeleton while it caught up";
    const QString tile = QStringLiteral("kitchenNewOrder_") + withNumber(home->figures.value().newAssigned, number)->id;
    ASSERT_TRUE(settleUntil([&] { return shown(tile) != nullptr; })) << tile.toStdString();
    screenshot(QStringLiteral("journey_kitchen_after_reconnect"));

    dashboard->close();
}

} // namespace live_screens_reconnect
