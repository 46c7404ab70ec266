// The order notification rules in the program's own window against the local back end. The owner
// opens "Order Notifications" from the side menu (Communications) at 1280 x 800 with the menu
// open, where the content is under 980 wide: the events stand as folded cards. A role is added
// to the first online event; on the POS channel a role is taken from the confirmed order's
// event; the Save Changes under the cards asks first and then stores exactly those rules at the
// back end, leaving the business approved.
#include "app/core/constants/routes.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace order_notification_rules_journey {

class OrderNotificationRulesJourney : public journey::ProgramJourney {
protected:
    void openTheRules()
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_COMMUNICATIONS"),
                                                 QStringLiteral("ID_BD_ORDER_NOTIFICATION_MANAGEMENT"), [&] {
                                                     return route() == Routes::BUSINESS_DASHBOARD_ORDER_NOTIFICATION_MANAGEMENT;
                                                 }));
        const bool loaded = settleUntil([&] { return shown(QStringLiteral("rulesHeader")) != nullptr; });
        screenshot(QStringLiteral("journey_order_notification_rules_opened"));
        ASSERT_TRUE(loaded) << "the rules never showed";
    }
    bool chipOn(const QString& role)
    {
        auto* chip = shown<QAbstractButton>(QStringLiteral("roleChip_") + role);
        return chip && chip->isChecked();
    }
    // The roles whose chips are on now, sorted.
    static QStringList chipsOn()
    {
        QStringList on;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* chip = qobject_cast<QAbstractButton*>(w);
                chip && chip->isVisible() && chip->isChecked() && chip->objectName().startsWith(QLatin1String("roleChip_")))
                on << chip->objectName().mid(9);
        on.sort();
        return on;
    }
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The business as the back end holds it.
    boost::json::object stored()
    {
        const boost::json::value reply = e2e::askAsDemoOwner(m_backend.apiRoot(), QStringLiteral("businesses/") + kDemoBusiness);
        const boost::json::object& data = reply.at("data").as_object();
        return data.contains("business") ? data.at("business").as_object() : data;
    }
    // The roles the back end holds for an event of a channel's section, sorted.
    QStringList storedRoles(const char* channel, const char* section, const char* event)
    {
        const boost::json::object business = stored();
        const boost::json::value* rules = business.if_contains("senderReceiverOrderNotifications");
        if (!rules || !rules->is_object())
            return {QStringLiteral("<no rules>")};
        QStringList roles;
        for (const boost::json::value& role : rules->at(channel).at(section).at(event).at("allocation").as_array())
            roles << QString::fromStdString(std::string(role.as_string()));
        roles.sort();
        return roles;
    }
};

TEST_F(OrderNotificationRulesJourney, TheOwnerChoosesWhoIsToldAndTheBackEndKeepsExactlyThat)
{
    openDay();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    m_window->resize(1280, 800);
    // The demo business keeps no rules of its own: the page starts from the built-in ones.
    ASSERT_EQ(storedRoles("ONLINE", "fromReceiver", "PENDING"), QStringList{QStringLiteral("<no rules>")});
    ASSERT_NO_FATAL_FAILURE(openTheRules());
    // Beside the open side menu the content is under 980 wide: the wide header with its button
    // over the events as cards, each folded, and a second Save Changes under them.
    EXPECT_EQ(labelText(QStringLiteral("rulesTitle")), QStringLiteral("Order Notifications"));
    EXPECT_NE(shown(QStringLiteral("rolesMetric")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("eventList")), nullptr);
    EXPECT_NE(shown(QStringLiteral("eventCardHeader_PENDING")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("roleChips")), nullptr) << "every card starts folded";
    EXPECT_NE(shown(QStringLiteral("rulesHeaderSave")), nullptr);
    EXPECT_NE(find(QStringLiteral("rulesBottomSave")), nullptr);

    // The first online event, unfolded, gains the order taker.
    click(QStringLiteral("eventCardHeader_PENDING"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleChip_ORDER_TAKER")) != nullptr; }));
    QStringList online = chipsOn();
    ASSERT_FALSE(online.isEmpty());
    ASSERT_FALSE(online.contains(QStringLiteral("ORDER_TAKER")));
    click(QStringLiteral("roleChip_ORDER_TAKER"));
    ASSERT_TRUE(settleUntil([&] { return chipOn(QStringLiteral("ORDER_TAKER")); }));
    online << QStringLiteral("ORDER_TAKER");
    online.sort();
    EXPECT_EQ(chipsOn(), online);
    screenshot(QStringLiteral("journey_order_notification_rules"));
    // On the POS channel the confirmed order's card loses the customer.
    click(QStringLiteral("posSegment"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("eventCardHeader_ACCEPTED")) != nullptr && chipsOn().isEmpty(); }));
    click(QStringLiteral("eventCardHeader_ACCEPTED"));
    ASSERT_TRUE(settleUntil([&] { return chipOn(QStringLiteral("CUSTOMER")); }));
    QStringList pos = chipsOn();
    click(QStringLiteral("roleChip_CUSTOMER"));
    ASSERT_TRUE(settleUntil([&] { return !chipOn(QStringLiteral("CUSTOMER")); }));
    pos.removeAll(QStringLiteral("CUSTOMER"));
    screenshot(QStringLiteral("journey_order_notification_rules_pos"));

    // The Save Changes under the cards asks first, then stores.
    QWidget* bottom = find(QStringLiteral("rulesBottomSave"));
    ASSERT_NE(bottom, nullptr);
    scrollIntoView(bottom);
    click(bottom);
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Update"))) != nullptr; }))
        << toastText().toStdString();
    EXPECT_NE(buttonWithText(QStringLiteral("Cancel")), nullptr);
    click(yes);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Business details updated successfully")); }))
        << toastText().toStdString();

    // Stored as chosen, an event not touched as it was, and the business stays approved.
    EXPECT_EQ(storedRoles("ONLINE", "fromReceiver", "PENDING"), online);
    EXPECT_EQ(storedRoles("OFFLINE", "fromSender", "ACCEPTED"), pos);
    EXPECT_EQ(storedRoles("ONLINE", "fromSender", "ACCEPTED"), QStringList{QStringLiteral("CUSTOMER")});
    EXPECT_EQ(stored().at("approvalStatus").as_string(), "01");
    // The page stays on the channel it saved on, and its header counts the roles the back end
    // now holds for it.
    EXPECT_NE(shown(QStringLiteral("eventCardHeader_ACCEPTED")), nullptr);
    size_t held = 0;
    const boost::json::object business = stored();
    for (const auto& event : business.at("senderReceiverOrderNotifications").at("OFFLINE").at("fromSender").as_object())
        held += event.value().at("allocation").as_array().size();
    EXPECT_EQ(labelText(QStringLiteral("rolesMetricValue")), QString::number(held));
}

} // namespace order_notification_rules_journey
