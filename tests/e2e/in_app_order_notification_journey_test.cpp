// In-app order notifications through the program's own window and the local back end's socket.io
// channel. The owner works at 1280 x 800 with the side menu open; a customer orders on the
// storefront and the business's rules (the built-in ones: a new online order tells the owner)
// bring the notification to the owner's bar, with the rule's texts. Accepting an order tells only
// its customer: the owner's bar gains nothing. "View Detail" opens the order board and "No,
// Thanks" clears the bar; either deletes the owner's notifications at the back end, and the
// customer's stays there. A notice left on the cook's bar at sign-out is not the packer's, who
// signs in next on the same window.
#include "app/core/constants/routes.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/core/ui/host_page_document.h"
#include "app/core/ui/web_title_manager.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/shell/frame/blinking_notification_bar.h"
#include "e2e/journey_online_order.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "framework/registry.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

namespace in_app_order_notification_journey {

const QString kNewOrderTitle = QStringLiteral("New Order Received");
const QString kNewOrderText = QStringLiteral("A new order is waiting for your confirmation. Tap to view details.");

class InAppOrderNotificationJourney : public journey::ProgramJourney {
protected:
    InAppOrderNotificationJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    // The customer's storefront order; its id and number.
    std::pair<QString, QString> customerOrders()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        if (!customer.signIn(QStringLiteral("customer"))) {
            ADD_FAILURE() << "the customer could not sign in";
            return {};
        }
        const boost::json::value body = journey::demoOnlineOrderBody();
        const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const auto [status, reply] = customer.call("POST", QStringLiteral("storefront/orders"), &body, key);
        if (status != 200) {
            ADD_FAILURE() << "storefront order refused: " << status << " " << boost::json::serialize(reply);
            return {};
        }
        const boost::json::object& order = reply.at("data").as_object();
        return {QString::fromStdString(std::string(order.at("id").as_string())),
                QString::number(order.at("serialNo").to_number<int64_t>())};
    }
    // The owner, at a till of their own, accepts the order.
    void ownerAccepts(const QString& orderId) { ownerMoves(orderId, "ACCEPTED"); }
    // The owner, at a till of their own, moves the order to `status`, given to `assignee` if named.
    void ownerMoves(const QString& orderId, const char* status, const QString& assignee = {})
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        boost::json::object step{{"businessId", kDemoBusiness.toStdString()}, {"newStatus", status}};
        if (!assignee.isEmpty())
            step["assignedUserId"] = assignee.toStdString();
        const boost::json::value body(std::move(step));
        const auto [answer, reply] =
            owner.call("PUT", QStringLiteral("workflow/orders/") + orderId + QStringLiteral("/status"), &body);
        ASSERT_EQ(answer, 200) << boost::json::serialize(reply);
    }
    // The notifications the back end holds for the demo business: "receiver status order", sorted.
    QStringList held()
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        const auto [status, reply] = reader.call("GET", QStringLiteral("test/app-notifications?businessId=") + kDemoBusiness);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        QStringList rows;
        if (status != 200)
            return rows;
        for (const boost::json::value& n : reply.at("data").as_array())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(QString::fromStdString(std::string(n.at("userId").as_string())),
                             QString::fromStdString(std::string(n.at("status").as_string())),
                             QString::fromStdString(std::string(n.at("orderNo").as_string())));
        rows.sort();
        return rows;
    }
    std::vector<AppNotification> active()
    {
        auto inApp = fw::Registry::instance().find<WebAppOrderNotificationsController>();
        return inApp ? inApp->activeNotifications().value() : std::vector<AppNotification>{};
    }
    QStringList activeOrderNumbers()
    {
        QStringList numbers;
        for (const AppNotification& n : active())
            numbers << n.info.orderNo;
        return numbers;
    }
    // The shell's bar while it shows (it declares no meta-object, so it is cast from its widget).
    BlinkingNotificationBar* bar() { return dynamic_cast<BlinkingNotificationBar*>(shown(QStringLiteral("blinkingNotificationBar"))); }
};

TEST_F(InAppOrderNotificationJourney, ANewOrderReachesTheOwnersBarOnlyAndItsDismissalReachesTheBackEnd)
{
    openDay();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    m_window->resize(1280, 800);
    const auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "the owner's order channel never connected";
    EXPECT_EQ(bar(), nullptr) << "nothing to tell yet";

    // A customer's order: the owner's bar tells of it with the rule's texts.
    const auto [firstId, firstNo] = customerOrders();
    ASSERT_FALSE(firstId.isEmpty());
    ASSERT_TRUE(settleUntil([&] { return bar() != nullptr; })) << "the notification never reached the bar";
    EXPECT_EQ(bar()->titleText(), kNewOrderTitle);
    EXPECT_EQ(bar()->descriptionText(), kNewOrderText);
    EXPECT_EQ(bar()->pillText(), QString());
    EXPECT_EQ(activeOrderNumbers(), QStringList{firstNo});
    EXPECT_EQ(held(), QStringList{QStringLiteral("usr-owner-001 PENDING ") + firstNo});
    EXPECT_NE(shown(QStringLiteral("notificationViewDetailButton")), nullptr);
    screenshot(QStringLiteral("journey_in_app_order_notification_bar"));

    // "View Detail" opens the order board and deletes the notification at the back end.
    click(QStringLiteral("notificationViewDetailButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ORDER_WORKFLOW_WEB; })) << route().toStdString();
    // The board is opened from the notification with its details: its business and its order.
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->fromSplash);
    const boost::json::object& info = board->info.get();
    EXPECT_EQ(info.contains("orderNo") ? QString::fromStdString(std::string(info.at("orderNo").as_string())) : QString(), firstNo);
    EXPECT_EQ(info.contains("businessId") ? QString::fromStdString(std::string(info.at("businessId").as_string())) : QString(),
              kDemoBusiness);
    ASSERT_TRUE(settleUntil([&] { return held().isEmpty(); })) << held().join(u',').toStdString();
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(bar(), nullptr);

    // Accepting tells the customer only. A second order comes after it on the same channel: once
    // that one is on the bar, an acceptance sent to the owner would be there before it.
    ASSERT_NO_FATAL_FAILURE(ownerAccepts(firstId));
    const auto [secondId, secondNo] = customerOrders();
    ASSERT_FALSE(secondId.isEmpty());
    ASSERT_TRUE(settleUntil([&] { return !active().empty(); }));
    settle();
    EXPECT_EQ(activeOrderNumbers(), QStringList{secondNo}) << "the acceptance is the customer's, not the owner's";
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->titleText(), kNewOrderTitle);
    QStringList both{QStringLiteral("usr-customer-004 ACCEPTED ") + firstNo, QStringLiteral("usr-owner-001 PENDING ") + secondNo};
    both.sort();
    EXPECT_EQ(held(), both);

    // "No, Thanks" clears the bar and deletes the owner's notification; the customer's stays.
    click(QStringLiteral("notificationNoThanksButton"));
    ASSERT_TRUE(settleUntil([&] { return held().size() == 1; })) << held().join(u',').toStdString();
    EXPECT_EQ(held(), QStringList{QStringLiteral("usr-customer-004 ACCEPTED ") + firstNo});
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(route(), Routes::ORDER_WORKFLOW_WEB) << "No, Thanks goes nowhere";
}

// A notice is its user's: the cook's "Order in Kitchen", still on the cook's bar when the cook
// signs out through the side menu, is not shown to the packer who signs in next on the same
// window, neither on the bar nor in the title's count, and the back end still holds it for the
// cook. The order sent on to the packer then brings the packer's own notice, alone on the bar;
// the packer's "No, Thanks" deletes that one only.
TEST_F(InAppOrderNotificationJourney, TheCooksNoticeIsNotShownToThePackerWhoSignsInNext)
{
    const QString cook = QStringLiteral("usr-kitchen-004");
    const QString packer = QStringLiteral("usr-packer-009");
    // The notifications the back end holds for the cook and the packer.
    const auto staffHeld = [this] { return held().filter(QRegularExpression(QStringLiteral("^usr-(kitchen|packer)-"))); };
    const auto channelConnected = [] {
        const auto channel = fw::Registry::instance().find<RealtimeEventSource>();
        return channel && channel->isConnected();
    };
    openDay();
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("kitchen")));
    ASSERT_TRUE(settleUntil(channelConnected)) << "the cook's order channel never connected";

    // A customer's order, accepted and given to the cook at the owner's till: the cook's bar.
    const auto [orderId, orderNo] = customerOrders();
    ASSERT_FALSE(orderId.isEmpty());
    ASSERT_NO_FATAL_FAILURE(ownerAccepts(orderId));
    ASSERT_NO_FATAL_FAILURE(ownerMoves(orderId, "ASSIGNED_TO_PREPARING", cook));
    ASSERT_TRUE(settleUntil([&] { return bar() != nullptr; })) << "the cook's notice never reached the bar";
    EXPECT_EQ(bar()->titleText(), QStringLiteral("Order in Kitchen"));
    EXPECT_EQ(bar()->pillText(), QString());
    EXPECT_EQ(activeOrderNumbers(), QStringList{orderNo});
    EXPECT_EQ(WebTitleManager::count(), 1);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("(1) Morvessa"));
    EXPECT_EQ(staffHeld(), QStringList{cook + QStringLiteral(" ASSIGNED_TO_PREPARING ") + orderNo});
    screenshot(QStringLiteral("journey_in_app_notification_cook_before_sign_out"));

    // Signed out through the side menu; the packer signs in on the same window.
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("packer")));
    ASSERT_TRUE(settleUntil(channelConnected)) << "the packer's order channel never connected";
    settle();
    EXPECT_EQ(bar(), nullptr) << "the cook's notice is on the packer's bar: " << (bar() ? bar()->titleText().toStdString() : "");
    EXPECT_TRUE(active().empty()) << activeOrderNumbers().join(u',').toStdString();
    EXPECT_EQ(WebTitleManager::count(), 0);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("Morvessa"));
    screenshot(QStringLiteral("journey_in_app_notification_packer_after_sign_in"));
    // Signing out handled nothing: the cook's notice waits at the back end for the cook.
    EXPECT_EQ(staffHeld(), QStringList{cook + QStringLiteral(" ASSIGNED_TO_PREPARING ") + orderNo});

    // The order sent on to the packer: the packer's own notice, alone, no "+1" of the cook's.
    ASSERT_NO_FATAL_FAILURE(ownerMoves(orderId, "ASSIGNED_TO_PACKAGING", packer));
    ASSERT_TRUE(settleUntil([&] { return bar() != nullptr; })) << "the packer's notice never reached the bar";
    EXPECT_EQ(bar()->titleText(), QStringLiteral("Assigned to Packaging"));
    EXPECT_EQ(bar()->pillText(), QString());
    EXPECT_EQ(activeOrderNumbers(), QStringList{orderNo});
    EXPECT_EQ(WebTitleManager::count(), 1);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("(1) Morvessa"));
    screenshot(QStringLiteral("journey_in_app_notification_packer_own_notice"));

    // "No, Thanks" deletes the packer's notice at the back end; the cook's stays.
    click(QStringLiteral("notificationNoThanksButton"));
    ASSERT_TRUE(settleUntil([&] { return staffHeld().size() == 1; })) << staffHeld().join(u',').toStdString();
    EXPECT_EQ(staffHeld(), QStringList{cook + QStringLiteral(" ASSIGNED_TO_PREPARING ") + orderNo});
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(WebTitleManager::count(), 0);
}

} // namespace in_app_order_notification_journey
