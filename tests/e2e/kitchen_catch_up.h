// The cook's screens as the journeys that take the realtime channel away watch them: the
// desktop's kitchen home (the window) with the kitchen's role dashboard open beside it on the
// same session, an order sold to the cook by the owner's other till, and both screens' way of
// showing it once the channel is back.
#pragma once

#include "e2e/program_journey.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "e2e/journey_recorded.h"
#include "framework/registry.h"

#include <QtWidgets/QLabel>

namespace journey {

class KitchenCatchUpJourney : public ProgramJourney {
protected:
    static inline const char* const kCookId = "usr-kitchen-004";

    explicit KitchenCatchUpJourney(testsupport::LocalBackend::Options options) : ProgramJourney(std::move(options)) {}

    static const Order* withNumber(const std::vector<Order>& orders, int64_t number)
    {
        for (const Order& o : orders)
            if (o.serialNo == number)
                return &o;
        return nullptr;
    }

    // The day opened, the cook signed in with the channel up, the home shown and the dashboard
    // read; `newBefore` the home's count of new orders then.
    void openTheKitchensScreens()
    {
        ASSERT_NO_FATAL_FAILURE(openDay());
        ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
        channel = fw::Registry::instance().find<RealtimeEventSource>();
        ASSERT_TRUE(channel);
        ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "no channel after the sign-in";
        ASSERT_TRUE(settleUntil([&] {
            home = RouteScreenRefresh::screenOf<PreparingDashboardController>(Routes::BUSINESS_DASHBOARD_WEB);
            return home && !home->isLoading.value() && shown(QStringLiteral("PreparingDashboardWebView"));
        }));
        dashboard = std::make_shared<PreparingDashboardWebController>();
        dashboard->start();
        ASSERT_TRUE(settleUntil([&] { return !dashboard->isLoading.value(); }));
        newBefore = home->figures.value().pipelineNew;
    }

    // An order the owner's till sells to the cook; its number, and its total as the back end holds it.
    void sellToTheCook(e2e::SecondTill& owner, int64_t& number, int64_t& total)
    {
        e2e::TillSale sale;
        sale.workflowState = "ASSIGNED_TO_PREPARING";
        sale.preparingPersonId = kCookId;
        number = owner.sell(sale);
        ASSERT_GT(number, 0);
        const Recorded recorded = newestRecordedSale(owner, QStringLiteral("biz-demo-001"));
        ASSERT_EQ(recorded.whole("/orderNo"), number);
        total = recorded.whole("/totals/total");
        ASSERT_GT(total, 0);
        EXPECT_EQ(recorded.text("/preparingPersonInfo/id"), std::string(kCookId));
    }

    // Both screens show the order `number` with the back end's `total`, and the home counts one new
    // order more, on its figure too.
    void expectBothScreensShow(int64_t number, int64_t total)
    {
        ASSERT_TRUE(settleUntil([&] {
            return withNumber(home->figures.value().newAssigned, number) && withNumber(dashboard->needsAttentionOrders.value(), number);
        })) << "the order sold while the channel was away was not read again";
        for (const Order* shownOrder :
             {withNumber(home->figures.value().newAssigned, number), withNumber(dashboard->needsAttentionOrders.value(), number)}) {
            EXPECT_EQ(shownOrder->cart.cartGrandTotalAmount, total);
            EXPECT_EQ(shownOrder->preparingPersonInfo.id, QString::fromLatin1(kCookId));
        }
        EXPECT_EQ(home->figures.value().pipelineNew, newBefore + 1);
        auto* figure = shown<QLabel>(QStringLiteral("kitchenPipelineNewFigure"));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->text(), QString::number(newBefore + 1));
    }

    std::shared_ptr<RealtimeEventSource> channel;
    PreparingDashboardController* home = nullptr;
    std::shared_ptr<PreparingDashboardWebController> dashboard;
    int newBefore = 0;
};

} // namespace journey
