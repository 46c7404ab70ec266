// Online orders on the staff boards, the program in its window on the local back end. The cashier
// has the order board open on "Online Orders" while a customer orders on the storefront and a
// guest orders through table T1's link: both orders reach the board live, and the sidebar's
// "Orders" badge counts exactly the orders listed. The cashier opens the storefront order and
// accepts it in its "Change Status" dialog; the back end records the change once. Then the owner's
// board lists both orders, and still does after "Refresh". On the phone, the cashier's board shows
// the same two orders live under "Online Orders", with the same badge.
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "e2e/journey_online_order.h"
#include "e2e/online_board_steps.h"
#include "framework/registry.h"

#include <QtCore/QUuid>
#include <QtWidgets/QListView>

#include <map>
#include <set>

namespace online_orders_board_journey {

using namespace std::chrono_literals;

const QString kOnline = QStringLiteral("ONLINE");

// The customer's storefront order (home delivery), as the storefront sends it; its number.
int64_t orderOnTheStorefront(const QString& apiRoot)
{
    e2e::SecondTill customer(apiRoot);
    if (!customer.signIn(QStringLiteral("customer"))) {
        ADD_FAILURE() << "the customer could not sign in";
        return -1;
    }
    boost::json::value body = journey::demoOnlineOrderBody();
    const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    const auto [status, reply] = customer.call("POST", QStringLiteral("storefront/orders"), &body, key);
    if (status != 200) {
        ADD_FAILURE() << "storefront order refused: " << status << " " << boost::json::serialize(reply);
        return -1;
    }
    return reply.at("data").at("serialNo").to_number<int64_t>();
}

// A guest's order through table T1's link, without signing in: two mint margaritas; its number.
int64_t orderThroughTheTableLink(const QString& apiRoot)
{
    e2e::SecondTill guest(apiRoot);
    const boost::json::value body = boost::json::parse(
        R"({"lines":[{"productId":"prd-021","qty":2,"sellingPrice":180,"lineTotal":360,"name":"Mint Margarita"}]})");
    const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    const auto [status, reply] = guest.call("POST", QStringLiteral("public/table-qr/demo-table-t1/orders"), &body, key);
    if (status != 200) {
        ADD_FAILURE() << "table-link order refused: " << status << " " << boost::json::serialize(reply);
        return -1;
    }
    return reply.at("data").at("orderNo").to_number<int64_t>();
}

class OnlineOrdersBoardJourney : public journey::OnlineBoardJourney {
protected:
    OnlineOrdersBoardJourney() : journey::OnlineBoardJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    // The unread count the "Orders" badges are drawn from.
    int unreadTotal() { return OrderWorkflowRealtimeListeners::instance()->totalCount().value(); }
    // The side menu's "Orders" entry's badge as drawn (empty while it shows none): its group's
    // flyout opened on the window, read, and closed again.
    QString ordersBadgeOnTheSideMenu()
    {
        const QString group = QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT");
        const QString entryName = QStringLiteral("sidebarFlyoutEntry_ID_BD_ORDERS");
        clickThroughWindow(find(group));
        sidebar_columns::SideMenuFlyoutEntry* entry = nullptr;
        if (!settleUntil([&] {
                entry = dynamic_cast<sidebar_columns::SideMenuFlyoutEntry*>(shownAnywhere(entryName));
                return entry != nullptr;
            }))
            return QStringLiteral("(no Orders entry)");
        const QString text = entry->badgeText();
        screenshot(QStringLiteral("online_orders_side_menu_badge"));
        QTest::keyClick(entry->window(), Qt::Key_Escape);
        if (!settleUntil([&] { return shownAnywhere(entryName) == nullptr; }, 3s))
            clickThroughWindow(find(group));
        EXPECT_TRUE(settleUntil([&] { return shownAnywhere(entryName) == nullptr; })) << "the flyout stays open";
        return text;
    }
};

TEST_F(OnlineOrdersBoardJourney, TheCashiersBoardTakesStorefrontAndTableOrdersLiveAndTheOwnersListsThemAfterARefresh)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openTheDesktopBoard());
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); }));

    // The board starts on the till's orders; the cashier switches it to the online ones.
    EXPECT_EQ(board->selectedOrderType.value(), QStringLiteral("OFFLINE"));
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("orderWorkflowChannels"), kOnline));
    ASSERT_TRUE(settleUntil([&] { return board->selectedOrderType.value() == kOnline && !board->isLoading.value(); }));
    // Its statuses start with the new orders' tab.
    std::vector<QString> statuses;
    for (const TabStatus& tab : board->visibleStatusTabs())
        statuses.push_back(tab.value);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[0], OrderWorkflowWebController::kAll);
    EXPECT_EQ(statuses[1], QStringLiteral("PENDING"));
    EXPECT_TRUE(rowsOnScreen().empty());

    const int64_t storefront = orderOnTheStorefront(m_backend.apiRoot());
    const int64_t table = orderThroughTheTableLink(m_backend.apiRoot());
    ASSERT_GT(storefront, 0);
    ASSERT_GT(table, storefront);

    // Both arrive live, and the "Orders" badge counts the two orders the board lists.
    const std::map<int64_t, QString> both{{storefront, QStringLiteral("PENDING")}, {table, QStringLiteral("PENDING")}};
    ASSERT_TRUE(settleUntil([&] { return rowsOnScreen() == both; })) << rowsOnScreen().size() << " rows";
    ASSERT_TRUE(settleUntil([&] { return unreadTotal() == 2; })) << unreadTotal();
    EXPECT_EQ(ordersBadgeOnTheSideMenu(), QStringLiteral("2"));
    EXPECT_EQ(OrderWorkflowRealtimeListeners::instance()->totalCount().value(), int(board->workflowFilteredViewItems.size()));
    EXPECT_EQ(board->workflowTabUnreadBadgeForTopDelivery(OrderWorkflowWebController::kAll), QStringLiteral("2"));
    for (const WorkflowViewOrder& row : board->workflowFilteredViewItems.value())
        EXPECT_TRUE(board->shouldHighlightListingOrder(row)) << row.orderNo;
    screenshot(QStringLiteral("online_orders_cashier_board"));

    // The cashier opens the storefront order beside the list and accepts it.
    auto* view = boardView();
    ASSERT_NE(view, nullptr);
    grid::DataTableView* grid = view->tableArea()->table();
    int at = -1;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == storefront)
            at = r;
    ASSERT_GE(at, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(at, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return !board->isPanelLoading.value() && board->order.serialNo == storefront; }))
        << "opened " << board->order.serialNo << " title " << board->selectedOrderTitle.value().toStdString();
    const auto actionsShown = [] {
        std::string names;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && !w->objectName().isEmpty()
                && (w->objectName().contains(QStringLiteral("Status")) || w->objectName().contains(QStringLiteral("quickAction"))
                    || w->objectName().contains(QStringLiteral("Accept"))))
                names += w->objectName().toStdString() + " ";
        return names;
    };
    const QString orderId = board->order.id;
    ASSERT_FALSE(orderId.isEmpty());
    EXPECT_TRUE(board->order.sourceOrderId.trimmed().isEmpty()) << "an online order, not a till copy";
    // Opening it read its news: the badge is down to the table's order.
    ASSERT_TRUE(settleUntil([&] { return unreadTotal() == 1; })) << unreadTotal();
    // A new online order offers its answers as buttons of their own: "Accept" and "Reject".
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("quickAction_ACCEPTED")) != nullptr; }))
        << actionsShown() << (screenshot(QStringLiteral("online_orders_no_accept")), "");
    EXPECT_NE(shown(QStringLiteral("quickAction_REJECTED_BY_ADMIN")), nullptr);
    const QString panelTag = QStringLiteral("order_detail_panel_") + QString::number(navigator().top()->id);
    auto panel = navigator().registry().find<OrderDetailController>(panelTag);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !panel->isLoading.value() && shown(QStringLiteral("quickAction_ACCEPTED")); }));
    screenshot(QStringLiteral("online_orders_cashier_opened"));
    clickThroughWindow(shown(QStringLiteral("quickAction_ACCEPTED")));
    // Accepting a customer's order asks first that the customer was verified: the box ticked, saved.
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("odVerifyBox")) != nullptr; }))
        << actionsShown() << (screenshot(QStringLiteral("online_orders_no_verification")), "");
    screenshot(QStringLiteral("online_orders_cashier_verification"));
    clickThroughWindow(shownAnywhere(QStringLiteral("odVerifyBox")));
    ASSERT_TRUE(settleUntil([&] { return panel->verificationConfirmed.value(); }));
    clickThroughWindow(shownAnywhere(QStringLiteral("odDialogSave")));
    ASSERT_TRUE(settleUntil([&] { return panel->order.currentState == QLatin1String("ACCEPTED") && !panel->isLoading.value(); }))
        << toastText().toStdString() << " now " << panel->order.currentState.toStdString();
    ASSERT_TRUE(settleUntil([&] {
        const auto rows = rowsOnScreen();
        return rows.count(storefront) && rows.at(storefront) == QLatin1String("ACCEPTED") && rows.count(table);
    }));
    screenshot(QStringLiteral("online_orders_cashier_accepted"));

    // What the back end holds: the order accepted by the cashier, the change logged once.
    e2e::SecondTill ownersTill(m_backend.apiRoot());
    ASSERT_TRUE(ownersTill.signIn(QStringLiteral("owner")));
    const auto [read, changes] = ownersTill.call("GET", QStringLiteral("workflow/order-changes?businessId=") + kDemoBusiness);
    ASSERT_EQ(read, 200);
    int recorded = 0;
    for (const auto& change : changes.at("data").as_array())
        if (change.at("orderId").as_string() == orderId.toStdString()) {
            ++recorded;
            EXPECT_EQ(change.at("from").as_string(), "PENDING");
            EXPECT_EQ(change.at("to").as_string(), "ACCEPTED");
            EXPECT_EQ(change.at("byUserId").as_string(), "usr-cashier-002");
        }
    EXPECT_EQ(recorded, 1);
    const auto [got, stored] =
        ownersTill.call("GET", QStringLiteral("workflow/orders/") + orderId + QStringLiteral("?businessId=") + kDemoBusiness);
    ASSERT_EQ(got, 200);
    EXPECT_EQ(stored.at("data").at("Order").at("currentState").as_string(), "ACCEPTED");
    EXPECT_EQ(stored.at("data").at("Order").at("cart").at("cartGrandTotalAmount").to_number<int64_t>(), 4407);

    // The owner's board lists both online orders, and still does after "Refresh".
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true));
    ASSERT_NO_FATAL_FAILURE(openTheDesktopBoard());
    board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("orderWorkflowChannels"), kOnline));
    const std::map<int64_t, QString> later{{storefront, QStringLiteral("ACCEPTED")}, {table, QStringLiteral("PENDING")}};
    ASSERT_TRUE(settleUntil([&] { return board->selectedOrderType.value() == kOnline && rowsOnScreen() == later; }))
        << rowsOnScreen().size() << " rows";
    // A new read gives new records: the listing is the back end's answer, not the one before.
    ASSERT_FALSE(board->loadedOrders.empty());
    const Order* readBefore = board->loadedOrders.front().get();
    click(QStringLiteral("orderWorkflowRefresh"));
    ASSERT_TRUE(settleUntil([&] {
        return !board->isLoading.value() && !board->loadedOrders.empty() && board->loadedOrders.front().get() != readBefore
            && rowsOnScreen() == later;
    })) << rowsOnScreen().size()
        << " rows";
    EXPECT_EQ(board->selectedOrderType.value(), kOnline);
    // Both are news to the owner, who opened neither: the table's new order and the storefront
    // order's acceptance. The badge counts them, as many as the board lists.
    ASSERT_TRUE(settleUntil([&] { return unreadTotal() == 2; })) << unreadTotal();
    EXPECT_EQ(ordersBadgeOnTheSideMenu(), QStringLiteral("2"));
    screenshot(QStringLiteral("online_orders_owner_board"));
}

class OnlineOrdersPhoneBoardJourney : public OnlineOrdersBoardJourney {
protected:
    OnlineOrdersPhoneBoardJourney() { m_phoneLayout = true; }
};

TEST_F(OnlineOrdersPhoneBoardJourney, TheCashiersPhoneBoardTakesStorefrontAndTableOrdersLive)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB && shown(QStringLiteral("cashierOrders")); }))
        << route().toStdString();
    click(QStringLiteral("cashierOrders"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ONLINE_ORDER_REQUESTS_S1; })) << route().toStdString();
    std::shared_ptr<OrderWorkflowListingMobController> board;
    ASSERT_TRUE(settleUntil([&] {
        board = navigator().registry().find<OrderWorkflowListingMobController>();
        return board && !board->isLoading.value();
    }));
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); }));
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("orderChannelTabs"), kOnline));
    ASSERT_TRUE(settleUntil([&] { return board->selectedOrderType.value() == kOnline && !board->isLoading.value(); }));

    const int64_t storefront = orderOnTheStorefront(m_backend.apiRoot());
    const int64_t table = orderThroughTheTableLink(m_backend.apiRoot());
    ASSERT_GT(storefront, 0);
    ASSERT_GT(table, storefront);

    // The cards of both, live, and the channel's badge as many as the cards.
    const auto cards = [&] {
        std::set<int64_t> numbers;
        for (const WorkflowViewOrder& row : board->workflowListingPagedViewItems.value())
            numbers.insert(row.orderNo);
        return numbers;
    };
    ASSERT_TRUE(settleUntil([&] { return cards() == std::set<int64_t>{storefront, table}; })) << cards().size() << " cards";
    auto* list = shown<QListView>(QStringLiteral("orderWorkflowMobCards"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 2);
    ASSERT_TRUE(settleUntil([&] { return OrderWorkflowRealtimeListeners::instance()->totalCount().value() == 2; }));
    EXPECT_EQ(OrderWorkflowListingMixin::workflowChannelUnread(kOnline), int(board->workflowFilteredViewItems.size()));
    EXPECT_EQ(board->onlineNotificationCount.value(), QStringLiteral("2"));
    for (const WorkflowViewOrder& row : board->workflowFilteredViewItems.value()) {
        EXPECT_EQ(row.status, QStringLiteral("PENDING"));
        EXPECT_TRUE(board->hasUnreadNotification(row)) << row.orderNo;
    }
    screenshot(QStringLiteral("online_orders_cashier_phone_board"));
}

} // namespace online_orders_board_journey
