// What the kitchen sees of an accepted order, on the real program against the local back end, by
// clicks on the window. The kitchen lists only the orders given to a cook: an order a cashier
// accepted at another till waits for a preparing person. On the owner's board its detail says so;
// the owner gives it to the demo cook with "Assign to Preparing Person", and the back end holds it
// given to the cook. The cook's dashboard lists it; an accepted online order it does not list
// until the owner, at another till, gives that one to the cook too: the cook's dashboard (the
// desktop's, and the phone's home) shows it the moment the order channel tells of it, nothing
// pressed.
#include "e2e/board_rows.h"
#include "e2e/journey_seed.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "app/core/config/order_status_options.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/realtime/realtime_event_source.h"
#include "framework/registry.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>

namespace kitchen_queue_journey {

const QString kCook = QStringLiteral("usr-kitchen-004");
const QString kOnline = QStringLiteral("on-accepted-1");

// The demo seed with one online home delivery of today, accepted and given to nobody: placed ten
// minutes ago, but never before the start of today on the business's clock or this computer's,
// so the cook's "today" holds it once it is given to the cook.
QString seedWithAcceptedOnlineOrder()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime business = BusinessDateTime::toBusinessLocal(now);
    const QDateTime todayThere = QDateTime(business.date(), QTime(0, 0), Qt::UTC).addSecs(-now.secsTo(business));
    const QDateTime todayHere = now.toLocalTime().date().startOfDay();
    const QDateTime placed = std::max({now.addSecs(-600), todayThere.addSecs(1), todayHere.addSecs(1)});
    const QString order = QStringLiteral(R"({
        "id": "%1", "serialNo": 4545, "orderType": "ONLINE", "deliveryType": "HOME_DELIVERY",
        "orderDataMode": "actual", "currentState": "ACCEPTED", "paymentMethod": "CASH", "createdDate": "%2",
        "senderInfo": {"id": "biz-demo-001", "name": "Demo Restaurant", "phoneNo": "+923001110001"},
        "receiverInfo": {"id": "usr-customer-004", "name": "Demo Customer", "phoneNo": "+923001110004"},
        "shippingAddress": {"address": "12 Canal Road", "city": "Lahore", "contactNo": "+923001110004"},
        "statusLogs": [],
        "cart": {"productsList": [{"id": "prd-001", "productName": "Classic Beef Burger", "sellingPrice": 650,
                                   "selectedQuantity": 1}],
                 "dealsList": [], "productsTotalAmount": 650, "deliveryCharges": 150, "serviceChargeAmount": 0,
                 "taxCalculatedAmount": 0, "discount": 0, "cartGrandTotalAmount": 800}
    })")
                              .arg(kOnline, placed.toString(Qt::ISODateWithMs));
    return journey::seededFixture([&order](boost::json::value& seed) {
        seed.as_object()["onlineOrders"] = boost::json::array{boost::json::parse(order.toStdString())};
    });
}

class KitchenQueueJourney : public journey::ProgramJourney {
protected:
    KitchenQueueJourney()
        : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithAcceptedOnlineOrder()})
    {}

    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};

    void waitShown(const QString& name)
    {
        const bool appeared = settleUntil([&] { return shown(name) != nullptr; });
        ASSERT_TRUE(appeared) << name.toStdString() << " never shown on " << route().toStdString() << "; "
                              << toastText().toStdString();
    }
    // The text of the shown label `name`; "<none>" while there is none.
    QString labelText(const QString& name)
    {
        const QLabel* label = qobject_cast<QLabel*>(shown(name));
        return label == nullptr ? QStringLiteral("<none>") : label->text();
    }
    // The sale numbered `number` opened beside the board's list, from the board's "Accepted".
    void openOnTheBoard(int64_t number)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("statusTile_ACCEPTED")) != nullptr; }));
        clickThroughWindow(shown(QStringLiteral("statusTile_ACCEPTED")));
        OrderWorkflowWebView* board = nullptr;
        int row = -1;
        const bool listed = settleUntil([&] {
            board = dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView")));
            return (row = e2e::boardRowOf(board, number)) >= 0;
        });
        ASSERT_TRUE(listed) << "sale " << number << " is not among the accepted; " << toastText().toStdString();
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          e2e::boardRowOnWindow(board, row, m_window.get()));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("changeStatusButton")) != nullptr; }))
            << toastText().toStdString();
    }
    // The till's sale numbered `number` as the back end holds it.
    boost::json::object tillSale(e2e::SecondTill& reader, int64_t number)
    {
        const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001"));
        EXPECT_EQ(status, 200);
        if (const auto* rows = reply.as_object().if_contains("data"); rows && rows->is_array())
            for (const auto& row : rows->as_array())
                if (row.as_object().at("orderNo").to_number<int64_t>() == number)
                    return row.as_object();
        return {};
    }
    static std::string textAt(const boost::json::object& o, const char* pointer)
    {
        boost::system::error_code error;
        const boost::json::value whole(o);
        const auto* found = whole.find_pointer(pointer, error);
        return found && found->is_string() ? std::string(found->get_string()) : std::string();
    }
    // The owner, at another till, gives the accepted online order to the demo cook: the cook's
    // dashboard shows it as soon as the order channel tells of it, with nothing pressed and the
    // channel never dropped (a reconnection reads everything again by itself); `newFigure` is the
    // pipeline's "New" then. The back end holds it given to the cook.
    void ownerGivesTheOnlineOrderToTheCookLive(const QString& newFigure)
    {
        const auto channel = fw::Registry::instance().find<RealtimeEventSource>();
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "the cook's order channel never connected";
        int reconnections = 0;
        const auto alive = std::make_shared<const bool>(true);
        const fw::Subscription counting = realtime_catch_up::onReconnected(fw::LifeToken(alive), [&] { ++reconnections; });
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        const boost::json::value body{
            {"businessId", "biz-demo-001"}, {"newStatus", "ASSIGNED_TO_PREPARING"}, {"assignedUserId", kCook.toStdString()}};
        const auto [status, reply] =
            owner.call("PUT", QStringLiteral("workflow/orders/") + kOnline + QStringLiteral("/status"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("kitchenNewOrder_") + kOnline) != nullptr; }))
            << "the order given to the cook did not reach the dashboard; " << waitingTiles().join(u',').toStdString();
        EXPECT_EQ(reconnections, 0) << "it came with a reconnection, not with the order channel's word";
        EXPECT_EQ(labelText(QStringLiteral("kitchenPipelineNewFigure")), newFigure);

        const auto [read, stored] = owner.call("GET", QStringLiteral("workflow/orders/") + kOnline);
        ASSERT_EQ(read, 200);
        boost::system::error_code error;
        const auto* state = stored.find_pointer("/data/Order/currentState", error);
        const auto* cook = stored.find_pointer("/data/Order/preparingPersonInfo/id", error);
        ASSERT_TRUE(state && cook) << boost::json::serialize(stored);
        EXPECT_EQ(state->as_string(), "ASSIGNED_TO_PREPARING");
        EXPECT_EQ(cook->as_string(), kCook.toStdString());
    }
    // The kitchen's order tiles shown under "Needs attention", by name.
    QStringList waitingTiles()
    {
        QStringList names;
        if (QWidget* card = shown(QStringLiteral("kitchenNeedsAttention")))
            for (QWidget* w : card->findChildren<QWidget*>()) {
                const QString prefix = QStringLiteral("kitchenNewOrder_");
                if (!w->isVisible() || !w->objectName().startsWith(prefix))
                    continue;
                // A tile's own parts are named after it.
                bool inTile = false;
                for (QWidget* p = w->parentWidget(); p && p != card && !inTile; p = p->parentWidget())
                    inTile = p->objectName().startsWith(prefix);
                if (!inTile)
                    names << w->objectName();
            }
        return names;
    }
};

TEST_F(KitchenQueueJourney, AnAcceptedOrderReachesTheCookOnlyOnceAssigned)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    // A take-away, accepted and given to nobody.
    const int64_t number = cashier.sell({.deliveryType = "TAKE_AWAY"});
    ASSERT_GT(number, 0);

    // The owner's board at 1280×800: the accepted sale's detail offers its status change.
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                                             [&] { return route() == Routes::ORDER_WORKFLOW_WEB; }));
    ASSERT_NO_FATAL_FAILURE(openOnTheBoard(number));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("changeStatusButton")));
    screenshot(QStringLiteral("board_accepted_waits_for_kitchen"));

    // "Assign to Preparing Person", the demo cook picked, Save.
    clickThroughWindow(shown(QStringLiteral("changeStatusButton")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("statusChip_ASSIGNED_TO_PREPARING")) != nullptr; }))
        << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("statusChip_ASSIGNED_TO_PREPARING")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("odAssigneeRow")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("odAssigneeRow")));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), kCook)) << toastText().toStdString();
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("staffPicker")) == nullptr; })) << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("odDialogSave")));

    // The back end holds the sale given to the cook, by the owner.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(settleUntil([&] { return textAt(tillSale(owner, number), "/workflowState") == "ASSIGNED_TO_PREPARING"; }))
        << textAt(tillSale(owner, number), "/workflowState") << " " << toastText().toStdString();
    const boost::json::object given = tillSale(owner, number);
    EXPECT_EQ(textAt(given, "/preparingPersonInfo/id"), kCook.toStdString()) << boost::json::serialize(given);

    // The cook's dashboard lists the sale, and not the online order nobody gave the kitchen.
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("PreparingDashboardWebView")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenNeedsAttention")));
    ASSERT_TRUE(settleUntil([&] { return waitingTiles().size() == 1; })) << waitingTiles().join(u',').toStdString();
    const QString saleTile = waitingTiles().front();
    EXPECT_EQ(shown(QStringLiteral("kitchenNewOrder_") + kOnline), nullptr) << "an order given to no cook is listed";
    EXPECT_EQ(labelText(QStringLiteral("kitchenPipelineNewFigure")), QStringLiteral("1"));

    ASSERT_NO_FATAL_FAILURE(ownerGivesTheOnlineOrderToTheCookLive(QStringLiteral("2")));
    // The sale stays listed beside the order given live. The home may have been drawn again while
    // the back end was read above (it reads its figures again on the live word), and a new
    // build's tiles show once the event loop is back: the tile is waited for, not looked up at once.
    EXPECT_TRUE(settleUntil([&] { return shown(saleTile) != nullptr && shown(QStringLiteral("kitchenNewOrder_") + kOnline); }))
        << waitingTiles().join(u',').toStdString();
    screenshot(QStringLiteral("kitchen_dashboard_after_live_assignment"));
}

class KitchenQueuePhoneJourney : public KitchenQueueJourney {
protected:
    KitchenQueuePhoneJourney() { m_phoneLayout = true; }
};

// The cook's phone home, open on nothing new: the accepted online order is not the kitchen's
// until the owner gives it to the cook at another till; then the home lists it at once.
TEST_F(KitchenQueuePhoneJourney, TheCooksPhoneHomeShowsAnOrderTheMomentItIsGivenToTheCook)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("PreparingDashboardView")));
    ASSERT_NO_FATAL_FAILURE(waitShown(QStringLiteral("kitchenPipelineNewFigure")));
    EXPECT_EQ(labelText(QStringLiteral("kitchenPipelineNewFigure")), QStringLiteral("0"));
    EXPECT_EQ(shown(QStringLiteral("kitchenNeedsAttention")), nullptr) << "an order given to no cook is listed";
    ASSERT_NO_FATAL_FAILURE(ownerGivesTheOnlineOrderToTheCookLive(QStringLiteral("1")));
    screenshot(QStringLiteral("kitchen_phone_home_after_live_assignment"));
}

} // namespace kitchen_queue_journey
