// The blinking notification bar: its texts for ordinary users and the system administrator, the
// strip's 900 ms blink on the virtual clock (stopped when the list empties, started again by the
// next notification) and the actions it asks of the notification feed.
#include "app/core/session/session_view.h"
#include "app/shell/frame/blinking_notification_bar.h"
#include "app/models/app_notification.h"
#include "framework/registry.h"
#include "support/fake_session_view.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>

namespace blinking_bar_test {

struct FakeFeed final : OrderNotificationFeed {
    fw::RxList<AppNotification> list;
    fw::Rx<bool> hidden{false};
    int dismissed = 0;
    int adminOrders = 0;
    QStringList opened;
    const fw::RxList<AppNotification>& activeNotifications() const override { return list; }
    const fw::Rx<bool>& hiddenForSystemAdmin() const override { return hidden; }
    // Besides counting, it empties the list, which gives the bar the change that makes it hide.
    void dismissAllNotifications() override
    {
        ++dismissed;
        list.clear();
    }
    void dismissAllAndNavigate(const AppNotification& notification) override
    {
        list.clear();
        opened << notification.title;
    }
    // For the administrator the list is left as it is and the flag alone hides the bar. A later
    // test relies on this: clearing the flag brings the same notification back.
    void navigateToAdminOrdersForSystemAdmin() override
    {
        hidden.set(true);
        ++adminOrders;
    }
    void hideBarForSystemAdmin() override { hidden.set(true); }
};

// Texts are read as UTF-8 because some descriptions below hold a character outside ASCII.
AppNotification note(const char* title, const char* description = "")
{
    AppNotification n;
    n.title = QString::fromUtf8(title);
    n.description = QString::fromUtf8(description);
    return n;
}

class BlinkingBar : public testsupport::ScreenTest {
protected:
    // The empty user has to be there first, since signInAs() writes the role through it. The
    // session and the feed are registered before any bar exists; both members are already built at
    // this point, as default initialisers run before the constructor's body.
    BlinkingBar()
    {
        session->user = User{};
        fw::Registry::instance().put<SessionView>(session);
        fw::Registry::instance().put<OrderNotificationFeed>(feed);
    }
    void signInAs(const char* role) { session->user->role = QString::fromLatin1(role); }
    // Returns null when the widget found under that name is of another class, so callers check it
    // before use.
    BlinkingNotificationBar* showBar()
    {
        showPage([] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(new BlinkingNotificationBar(page));
            column->addStretch(1);
            return page;
        });
        return dynamic_cast<BlinkingNotificationBar*>(find(QStringLiteral("blinkingNotificationBar")));
    }
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    std::shared_ptr<FakeFeed> feed = std::make_shared<FakeFeed>();
};

TEST_F(BlinkingBar, TextsForUsersAndForTheSystemAdministrator)
{
    struct Row {
        const char* role;
        std::vector<AppNotification> notes;
        const char* title;
        const char* pill;
        const char* description;
        bool noThanks;
        bool close;
    };
    // The pill counts the notifications beyond the first: three give "+2", one gives no pill. An
    // empty title falls back to a general text. The administrator gets that general text even when
    // the notification has its own, in the plural for two, and no description. PLATFORM_SUPPORT is
    // treated like an ordinary user.
    const Row rows[] = {
        {"CASHIER", {note("")}, "New order notification", "", "", true, false},
        {"CASHIER",
         {note("Order #2052 placed", "Table 4 · 3 items"), note("Order #2053 placed"), note("Order #2054 placed")},
         "Order #2052 placed",
         "+2",
         "Table 4 · 3 items",
         true,
         false},
        {"SYSTEM_ADMIN", {note("Order #7", "Table 1"), note("Order #8")}, "New order notifications", "+1", "", false, true},
        {"SYSTEM_ADMIN", {note("Order #7", "Table 1")}, "New order notification", "", "", false, true},
        {"PLATFORM_SUPPORT", {note("Order #9", "Pickup")}, "Order #9", "", "Pickup", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        signInAs(row.role);
        // The list is filled before the bar is built, so the rows test the first reading of the
        // feed.
        feed->list.set(row.notes);
        BlinkingNotificationBar* bar = showBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->titleText(), QString::fromUtf8(row.title));
        EXPECT_EQ(bar->pillText(), QString::fromUtf8(row.pill));
        EXPECT_EQ(bar->descriptionText(), QString::fromUtf8(row.description));
        // isHidden() tells whether the button itself was hidden, whatever its parents do, which is
        // why it is negated here in place of asking isVisible().
        EXPECT_EQ(!bar->findChild<QWidget*>(QStringLiteral("notificationNoThanksButton"))->isHidden(), row.noThanks);
        EXPECT_EQ(!bar->findChild<QWidget*>(QStringLiteral("notificationCloseButton"))->isHidden(), row.close);
        // The page is taken down before the next round, as the bars of all rounds share one object
        // name and are looked up by it.
        navigator().back();
        settle();
    }
}

TEST_F(BlinkingBar, TheStripBlinksEvery900MsWhileShownAndStopsWhenTheListEmpties)
{
    signInAs("CASHIER");
    BlinkingNotificationBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(bar->isBlinking());

    // The second round proves that a blink that has stopped starts again, from the bright phase
    // and with the full period ahead of it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        feed->list.append(note("Order #2052 placed", "Table 4"));
        settle(); // the blink starts after the frame
        ASSERT_TRUE(bar->isBlinking());
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.70);
        settle(std::chrono::milliseconds(883)); // 899 ms after the start
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.70);
        // The change is checked from both sides: still 0.70 at 899 ms, and 0.25 one millisecond
        // later.
        settle(std::chrono::milliseconds(1));
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.25);
        if (round == 0)
            screenshot(QStringLiteral("ui_kit_blinking_bar_dim"));
        settle(std::chrono::milliseconds(900));
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.70);
        // The opacity alternates between the two values. This step also leaves the strip dim, so
        // the 0.70 expected after the list is emptied is a real reset and not simply the phase it
        // was in.
        settle(std::chrono::milliseconds(900));
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.25);

        feed->list.clear();
        settle();
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(bar->isBlinking());
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.70) << "the strip is reset for the next time";
        // 2700 ms are three periods, an odd number on purpose of the check: a timer still running
        // would end on 0.25, whereas after two or four periods it would be back at 0.70 and go
        // unnoticed.
        settle(std::chrono::milliseconds(2700));
        EXPECT_DOUBLE_EQ(bar->stripOpacity(), 0.70) << "the blink timer is gone";
    }
}

TEST_F(BlinkingBar, ActionsReachTheFeed)
{
    signInAs("CASHIER");
    feed->list.set({note("Order #2052 placed"), note("Order #2053 placed")});
    showBar();
    click(QStringLiteral("notificationViewDetailButton"));
    EXPECT_EQ(feed->opened, QStringList{QStringLiteral("Order #2052 placed")}) << "the first notification opens";
    // The fake empties the list when it is asked to open a notification, and the bar hides in
    // answer to that.
    EXPECT_TRUE(find(QStringLiteral("blinkingNotificationBar"))->isHidden());

    // The bar that has just hidden is used again: a new list brings it back without showing the
    // page anew.
    feed->list.set({note("Order #2054 placed")});
    settle();
    click(QStringLiteral("notificationNoThanksButton"));
    EXPECT_EQ(feed->dismissed, 1);

    // The system administrator: "View Detail" opens the admin orders; the close icon hides the
    // bar until the next notification clears the flag.
    signInAs("SYSTEM_ADMIN");
    // The role was changed while the bar was already on the page, so the bar must not go by the
    // role it was built with.
    feed->list.set({note("Order #7")});
    settle();
    click(QStringLiteral("notificationViewDetailButton"));
    EXPECT_EQ(feed->adminOrders, 1);
    auto* bar = dynamic_cast<BlinkingNotificationBar*>(find(QStringLiteral("blinkingNotificationBar")));
    EXPECT_TRUE(bar->isHidden());
    // Plays the next notification by clearing the flag by hand. "Order #7" is still in the list,
    // so the bar has something to show at once.
    feed->hidden.set(false);
    settle();
    ASSERT_TRUE(bar->isVisible());
    click(QStringLiteral("notificationCloseButton"));
    EXPECT_TRUE(bar->isHidden());
    // Hiding through the flag must stop the blink as well, just as an emptied list does.
    EXPECT_FALSE(bar->isBlinking());
}

TEST_F(BlinkingBar, WithoutAFeedItTakesNoSpace)
{
    // The fixture's constructor registered a feed, so it is removed before the bar is built.
    fw::Registry::instance().remove<OrderNotificationFeed>({}, fw::Registry::RemoveMode::Force);
    BlinkingNotificationBar bar;
    EXPECT_TRUE(bar.isHidden());
    // An empty size hint matters beside the hidden state: a layout that goes by the hint reserves
    // no room either.
    EXPECT_EQ(bar.sizeHint(), QSize(0, 0));
}

} // namespace blinking_bar_test
