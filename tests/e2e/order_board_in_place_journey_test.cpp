// The owner has the order board open from the side menu while another till moves one of the day's
// sales into preparation: the status change reaches the board over the real socket, and the row
// takes its new status in place, before the read of the period that the same change also asks
// for. The back end's log holds the change once.
#include "app/core/realtime/realtime_event_source.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "e2e/program_journey.h"
#include "framework/registry.h"

#include <vector>

namespace board_in_place_journey {

using namespace std::chrono_literals;

class BoardInPlaceJourney : public journey::ProgramJourney {
protected:
    // The status the board's table shows for order `number` on screen, or empty when no row of it
    // is drawn.
    QString statusOnScreen(int64_t number)
    {
        auto* view = shown<OrderWorkflowWebView>(QStringLiteral("orderWorkflowWebView"));
        if (!view)
            return {};
        grid::DataTableView* table = view->tableArea()->table();
        if (!table || !table->isVisible())
            return {};
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == number)
                return row->status;
        return {};
    }
};

struct SeenChange {
    fw::RxChangeKind kind;
    int64_t orderNo = -1;
    QString status;
};

TEST_F(BoardInPlaceJourney, AStatusChangedAtAnotherTillMovesTheRowOnTheOpenBoardInPlace)
{
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    const int64_t first = till.sell();
    ASSERT_GT(first, 0);

    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                     [&] { return route() == Routes::ORDER_WORKFLOW_WEB && statusOnScreen(first) == QLatin1String("ACCEPTED"); });
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); }));
    // A second sale, listed by the read its event asks for, shows that the board hears the room.
    const int64_t second = till.sell();
    ASSERT_GT(second, first);
    ASSERT_TRUE(settleUntil([&] { return statusOnScreen(second) == QLatin1String("ACCEPTED") && !board->isLoading.value(); }));
    settle(300ms);

    QString firstId;
    for (const SharedOrder& order : board->loadedOrders)
        if (order->serialNo == first)
            firstId = order->id;
    ASSERT_FALSE(firstId.isEmpty());
    std::vector<SeenChange> seen;
    auto watch = board->workflowFilteredViewItems.onChange([&](const fw::ListChange<WorkflowViewOrder>& change) {
        seen.push_back({change.kind, change.value ? change.value->orderNo : -1, change.value ? change.value->status : QString()});
    });

    const boost::json::value step{{"businessId", kDemoBusiness.toStdString()}, {"newStatus", "PREPARING"}};
    const auto [moved, answer] = till.call("PATCH", QStringLiteral("pos/orders/") + firstId, &step);
    ASSERT_EQ(moved, 200) << boost::json::serialize(answer);
    ASSERT_TRUE(settleUntil([&] { return statusOnScreen(first) == QLatin1String("PREPARING"); }));
    screenshot(QStringLiteral("board_in_place_preparing"));

    // The first thing the listing did was that one row, in place; a read of the whole period, if
    // it came yet, came after it.
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.front().kind, fw::RxChangeKind::Reset);
    EXPECT_EQ(seen.front().orderNo, first);
    EXPECT_EQ(seen.front().status, QStringLiteral("PREPARING"));
    EXPECT_EQ(statusOnScreen(second), QStringLiteral("ACCEPTED"));

    // What the back end recorded: the one change, by the owner at the other till.
    const auto [read, changes] = till.call("GET", QStringLiteral("workflow/order-changes?businessId=") + kDemoBusiness);
    ASSERT_EQ(read, 200);
    int recorded = 0;
    for (const auto& change : changes.at("data").as_array())
        if (change.at("orderId").as_string() == firstId.toStdString()) {
            ++recorded;
            EXPECT_EQ(change.at("from").as_string(), "ACCEPTED");
            EXPECT_EQ(change.at("to").as_string(), "PREPARING");
        }
    EXPECT_EQ(recorded, 1);
    // And the next read of the period agrees with the row.
    ASSERT_TRUE(settleUntil([&] { return !board->isLoading.value(); }));
    settle(300ms);
    EXPECT_EQ(statusOnScreen(first), QStringLiteral("PREPARING"));
}

} // namespace board_in_place_journey
