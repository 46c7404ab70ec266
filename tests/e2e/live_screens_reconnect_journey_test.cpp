// The cook's screens catch up after the realtime channel was down. The cook works on the desktop's
// kitchen home (the window) with the kitchen's role dashboard beside it; the back end stops the
// channel, the owner sells an order to the kitchen from another till meanwhile, and nothing
// tells the screens. When the channel is back (the program's own retry, on the virtual clock)
// both read again and show the order, with the number and total the back end holds.
#include "e2e/program_journey.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "e2e/journey_recorded.h"
#include "framework/registry.h"

#include <QtWidgets/QLabel>

// Named, as the journeys compile together in one unit.
namespace live_screens_reconnect {

using namespace std::chrono_literals;

const char* const kCookId = "usr-kitchen-004";

const Order* withNumber(const std::vector<Order>& orders, int64_t number)
{
    for (const Order& o : orders)
        if (o.serialNo == number)
            return &o;
    return nullptr;
}

class LiveScreensReconnectJourney : public journey::ProgramJourney {
protected:
    LiveScreensReconnectJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}
};

TEST_F(LiveScreensReconnectJourney, TheKitchensHomeAndDashboardShowAnOrderPlacedWhileTheChannelWasDown)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_TRUE(channel);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "no channel after the sign-in";
    PreparingDashboardController* home = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        home = RouteScreenRefresh::screenOf<PreparingDashboardController>(Routes::BUSINESS_DASHBOARD_WEB);
        return home && !home->isLoading.value() && shown(QStringLiteral("PreparingDashboardWebView"));
    }));
    // The kitchen's role dashboard, open beside the home on the same session.
    auto dashboard = std::make_shared<PreparingDashboardWebController>();
    dashboard->start();
    ASSERT_TRUE(settleUntil([&] { return !dashboard->isLoading.value(); }));
    const int newBefore = home->figures.value().pipelineNew;

    // The channel goes down; the owner's sale to the cook reaches nobody live.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_EQ(owner.call("POST", QStringLiteral("test/realtime/stop")).first, 200);
    ASSERT_TRUE(settleUntil([&] { return !channel->isConnected(); }));
    e2e::TillSale sale;
    sale.workflowState = "ASSIGNED_TO_PREPARING";
    sale.preparingPersonId = kCookId;
    const int64_t number = owner.sell(sale);
    ASSERT_GT(number, 0);
    const journey::Recorded recorded = journey::newestRecordedSale(owner, QStringLiteral("biz-demo-001"));
    ASSERT_EQ(recorded.whole("/orderNo"), number);
    const int64_t total = recorded.whole("/totals/total");
    ASSERT_GT(total, 0);
    EXPECT_EQ(recorded.text("/preparingPersonInfo/id"), std::string(kCookId));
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
    ASSERT_TRUE(settleUntil([&] {
        return withNumber(home->figures.value().newAssigned, number) && withNumber(dashboard->needsAttentionOrders.value(), number);
    })) << "the order placed while the channel was down was not read again";

    // The order both show is the back end's: its number and its total.
    for (const Order* shownOrder :
         {withNumber(home->figures.value().newAssigned, number), withNumber(dashboard->needsAttentionOrders.value(), number)}) {
        EXPECT_EQ(shownOrder->cart.cartGrandTotalAmount, total);
        EXPECT_EQ(shownOrder->preparingPersonInfo.id, QString::fromLatin1(kCookId));
    }
    EXPECT_FALSE(blanked) << "the dashboard showed its skeleton while it caught up";
    EXPECT_EQ(home->figures.value().pipelineNew, newBefore + 1);
    const QString tile = QStringLiteral("kitchenNewOrder_") + withNumber(home->figures.value().newAssigned, number)->id;
    ASSERT_TRUE(settleUntil([&] { return shown(tile) != nullptr; })) << tile.toStdString();
    auto* figure = shown<QLabel>(QStringLiteral("kitchenPipelineNewFigure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(), QString::number(newBefore + 1));
    screenshot(QStringLiteral("journey_kitchen_after_reconnect"));

    dashboard->close();
}

} // namespace live_screens_reconnect
