// The back end restarts in the middle of a shift. The cook stays signed in on the kitchen's home
// (the server kept the session in its state file), an order sold to the kitchen right after the
// restart reaches nobody live, and when the program's realtime retry reconnects to the new process
// the home and the kitchen's dashboard read again and show it. No request of the program's session
// is refused by the new process.
#include "e2e/program_journey.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "e2e/journey_recorded.h"
#include "framework/registry.h"

#include <QtCore/QDir>
#include <QtCore/QUuid>
#include <QtWidgets/QLabel>

// Named, as the journeys compile together in one unit.
namespace backend_restart {

using namespace std::chrono_literals;

const char* const kCookId = "usr-kitchen-004";

// A state file of the run's own, so that the restarted server starts where the first one stopped.
QString stateFileOfRun()
{
    return QDir::temp().filePath(QStringLiteral("morvessa-restart-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128)));
}

const Order* withNumber(const std::vector<Order>& orders, int64_t number)
{
    for (const Order& o : orders)
        if (o.serialNo == number)
            return &o;
    return nullptr;
}

class BackendRestartJourney : public journey::ProgramJourney {
protected:
    BackendRestartJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.stateFile = kStateFile}) {}
    ~BackendRestartJourney() override { QFile::remove(kStateFile); }
    static inline const QString kStateFile = stateFileOfRun();
};

TEST_F(BackendRestartJourney, TheCookStaysSignedInAndTheKitchenCatchesUpAfterTheBackEndRestarts)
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
    auto dashboard = std::make_shared<PreparingDashboardWebController>();
    dashboard->start();
    ASSERT_TRUE(settleUntil([&] { return !dashboard->isLoading.value(); }));
    const int newBefore = home->figures.value().pipelineNew;
    const QString homeRoute = route();

    // The server goes away and comes back on the same port; the program's channel drops.
    ASSERT_TRUE(m_backend.restart()) << m_backend.error().toStdString();
    const qsizetype restartedAt = m_backend.lines().size();
    ASSERT_TRUE(settleUntil([&] { return !channel->isConnected(); })) << "the channel did not notice the restart";

    // An order sold to the cook on the new process, before the program has reconnected.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    e2e::TillSale sale;
    sale.workflowState = "ASSIGNED_TO_PREPARING";
    sale.preparingPersonId = kCookId;
    const int64_t number = owner.sell(sale);
    ASSERT_GT(number, 0);
    const journey::Recorded recorded = journey::newestRecordedSale(owner, QStringLiteral("biz-demo-001"));
    ASSERT_EQ(recorded.whole("/orderNo"), number);
    const int64_t total = recorded.whole("/totals/total");
    settle(200ms);
    EXPECT_EQ(withNumber(home->figures.value().newAssigned, number), nullptr);

    // The channel's own retry (15 s and up to a fifth more) reaches the new process with the
    // session the old one issued, and both screens read again.
    m_clock->advance(18001ms);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "the channel did not come back";
    ASSERT_TRUE(settleUntil([&] {
        return withNumber(home->figures.value().newAssigned, number) && withNumber(dashboard->needsAttentionOrders.value(), number);
    })) << "the order sold after the restart was not read again";
    for (const Order* shownOrder :
         {withNumber(home->figures.value().newAssigned, number), withNumber(dashboard->needsAttentionOrders.value(), number)})
        EXPECT_EQ(shownOrder->cart.cartGrandTotalAmount, total);
    EXPECT_EQ(home->figures.value().pipelineNew, newBefore + 1);
    auto* figure = shown<QLabel>(QStringLiteral("kitchenPipelineNewFigure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(), QString::number(newBefore + 1));

    // Still the cook's home, never the sign-in page; the new process refused nothing of the session.
    EXPECT_EQ(route(), homeRoute);
    const QStringList lines = m_backend.lines();
    for (qsizetype i = restartedAt; i < lines.size(); ++i)
        EXPECT_FALSE(lines.at(i).startsWith(QStringLiteral("REQ ")) && lines.at(i).contains(QStringLiteral(" 401 ")))
            << lines.at(i).toStdString();
    screenshot(QStringLiteral("journey_kitchen_after_backend_restart"));
    dashboard->close();
}

} // namespace backend_restart
