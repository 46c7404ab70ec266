// The customer's notification card as a person meets it: an accepted app notification opens the
// card in the window's top right corner with its title and description; each way of closing it
// deletes the notification at the back end once, and only "View Detail" opens its screen.
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/ui/web_title_manager.h"
#include "app/core/utils/app_settings.h"
#include "app/modules/order_notifications/order_notifications_feature.h"
#include "app/modules/order_notifications/shared/widgets/order_notification_card.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/async.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>

namespace notification_card_screen_test {

// The controller's clock in this fixture stands still at this instant. customerNotice stamps its
// notices 30 seconds after it by default, 12:00:30 UTC, so they count as later than the
// controller's "now".
const QDateTime kStart(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
// Its parts come from customerNotice: id a1, businessId b1 and orderNo 7. Change one of those
// there and the scripted DELETE reply no longer matches the request.
const char* const kDeleteTarget = "/api/v1/realtime/order-notifications/a1?businessId=b1&orderNo=7";

// The receiver, c1 in the role CUSTOMER, is the same user the fixture's listener context
// describes, and the default environment equals the context's "prod". Tests that use the program's
// own service pass that service's environment and a time after its start instead.
boost::json::object customerNotice(const std::string& title, const std::string& description,
                                   const std::string& environment = "prod", const QDateTime& at = kStart.addSecs(30))
{
    return {{"id", "a1"},
            {"title", title},
            {"description", description},
            {"environment", environment},
            {"timestamp", at.toString(Qt::ISODate).toStdString()},
            {"sender", boost::json::object{{"id", "b1"}}},
            {"receivers", boost::json::array{boost::json::object{{"id", "c1"}, {"role", "CUSTOMER"}, {"businessId", ""}}}},
            {"info", boost::json::object{{"targetActivity", "MyOrdersActivity"}, {"orderNo", "7"}, {"businessId", "b1"}}}};
}

// Runs a real controller against a scripted back end. A notice given to processSocketNotification
// reaches the showCard callback, which builds the real card; closing the card sends a DELETE that
// the back end records. The address, the HTTP client and the token service are process-wide, so
// the constructor redirects them and the destructor puts them back for later tests.
class NotificationCard : public testsupport::ScreenTest {
protected:
    NotificationCard()
    {
        // Read before the rebind below, because the destructor needs the earlier address to
        // restore it.
        m_rootBefore = UrlContants::V1_BASE();
        EXPECT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        // Reset after the address has changed, and again in the destructor once it is put back, so
        // that client state does not cross from one address to the other.
        remote::V1DioClient::instance().reset();
        V1AuthTokenService::instance().setStore(m_tokens);
        V1AuthTokenService::instance().resetForTests();
        // Taken from the real clock and not from kStart, since the fixed time is handed to the
        // controller alone. Both expiry values lie an hour ahead, far longer than a test runs.
        const QString later = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
        EXPECT_TRUE(testsupport::await(
            V1AuthTokenService::instance().setTokens(QStringLiteral("acc"), QStringLiteral("ref"), later, later)));
        backend().on("DELETE", kDeleteTarget, testsupport::ScriptedReply::json(200, R"({"success":true})"));

        WebAppOrderNotificationsController::Sources sources;
        sources.context = [] {
            ListenerContext c;
            c.profileKind = QStringLiteral("user");
            c.role = QStringLiteral("CUSTOMER");
            c.userId = QStringLiteral("c1");
            c.environment = QStringLiteral("prod");
            return c;
        };
        sources.now = [] { return kStart; };
        sources.playSound = [] {};
        // Records the target and opens nothing, so a test can compare the list with the screens it
        // expects. The callback holds a bare pointer to the fixture, which therefore has to
        // outlive the controller.
        sources.navigate = [this](const AppNotification& n) { opened << n.info.targetActivity; };
        // The controller member is still null when this callback is written. It is read through
        // the fixture at the time of the call, after the assignment below, so the card receives
        // the finished controller.
        sources.showCard = [this](const AppNotification& n) { return showOrderNotificationCard(n, controller); };
        controller = std::make_shared<WebAppOrderNotificationsController>(sources);
    }
    ~NotificationCard() override
    {
        // The fixture lets go of the controller first, while the token store, the address and the
        // list its callbacks write to still exist.
        controller.reset();
        WebTitleManager::resetTitle();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        remote::V1DioClient::instance().reset();
    }

    // Shows an empty page first, because the card needs a window to sit in, then sends the notice
    // and lets the event loop catch up before looking for the card. The result can be null, so
    // callers assert on it before using it.
    QWidget* showCard(const std::string& title = "Your order is on its way",
                      const std::string& description = "Order #000007 left the kitchen and will reach you soon.")
    {
        showPage([] { return new QWidget; });
        controller->processSocketNotification(customerNotice(title, description));
        settle();
        return find(QStringLiteral("orderNotificationCard"));
    }
    // Counts by path, without the query that kDeleteTarget carries.
    int deletes() { return int(backend().requestsTo("DELETE", "/api/v1/realtime/order-notifications/a1").size()); }

    // The kit's text carries no meta-object of its own: found as a widget, then cast.
    CustomText* text(const char* objectName) { return dynamic_cast<CustomText*>(find(QString::fromLatin1(objectName))); }

    std::shared_ptr<WebAppOrderNotificationsController> controller;
    QStringList opened;

private:
    std::shared_ptr<InMemorySecureStore> m_tokens = std::make_shared<InMemorySecureStore>();
    QString m_rootBefore;
};

TEST_F(NotificationCard, SitsInTheTopRightCornerWithTheNotificationsTexts)
{
    QWidget* card = showCard();
    ASSERT_TRUE(card);
    // The card's position is relative to its parent, so it is mapped into window coordinates
    // before the margins are measured.
    const QRect onWindow(card->mapTo(window(), QPoint(0, 0)), card->size());
    EXPECT_EQ(onWindow.top(), OrderNotificationCard::kEdgeMargin);
    // QRect::right() is the last column inside the rectangle, left + width - 1, hence the extra 1.
    // In a window 1000 wide, a card at 600 that is 380 wide has right() 979, and 1000 - 979 - 1
    // leaves a margin of 20.
    EXPECT_EQ(window()->width() - onWindow.right() - 1, OrderNotificationCard::kEdgeMargin);
    EXPECT_EQ(onWindow.width(), OrderNotificationCard::kMaxWidth);
    EXPECT_EQ(text("orderNotificationTitle")->shownText(), QStringLiteral("Your order is on its way"));
    EXPECT_EQ(text("orderNotificationDescription")->shownText(),
              QStringLiteral("Order #000007 left the kitchen and will reach you soon."));
    // Showing the card does not use the notification up: it stays active until the card is closed.
    EXPECT_EQ(controller->activeNotifications().size(), 1u);
    screenshot(QStringLiteral("order_notification_card"));
}

TEST_F(NotificationCard, LongTextsAreCutToTwoAndThreeLines)
{
    // Ends in a space so that the repeats below join as separate words. Twice this text overflows
    // two title lines, and three times overflows three description lines; shorter text would leave
    // isTruncated() false.
    const std::string words = "Your order from the corner kitchen has been accepted, prepared, packed and handed to the rider "
                              "who is now on the way to the address you gave at checkout ";
    showCard(words + words, words + words + words);
    auto* title = text("orderNotificationTitle");
    auto* description = text("orderNotificationDescription");
    ASSERT_TRUE(title && description);
    EXPECT_EQ(title->shownLineCount(), 2);
    EXPECT_TRUE(title->isTruncated());
    EXPECT_EQ(description->shownLineCount(), 3);
    EXPECT_TRUE(description->isTruncated());
    screenshot(QStringLiteral("order_notification_card_long"));
}

// One way of closing the card, with the outcome that sets it apart. The name becomes part of the
// test's name.
struct CloseCase {
    const char* name;
    const char* press; // the button's object name; null: a press beside the card
    bool opensScreen;
};

class NotificationCardClose : public NotificationCard, public testing::WithParamInterface<CloseCase> {};

// Each case closes a fresh card in its own way and then checks the same three things: one DELETE,
// the expected screen or none, and no card left in the window.
TEST_P(NotificationCardClose, DeletesOnceAndOpensTheScreenOnlyForViewDetail)
{
    const CloseCase& c = GetParam();
    ASSERT_TRUE(showCard());
    if (c.press) {
        click(QString::fromLatin1(c.press));
    } else {
        QWidget* surface = find(QStringLiteral("orderNotificationCardSurface"));
        ASSERT_TRUE(surface);
        // The card sits in the top right corner, so a point 40 pixels from the left and 40 above
        // the bottom falls on the surface around it. The press goes straight to the surface, at a
        // position that click() by name does not choose.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, surface->height() - 40));
        settle();
    }
    // The notification leaves the active list asynchronously, so its removal is awaited. The
    // settle after it gives a second DELETE, if one were sent, time to arrive before the count is
    // taken.
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->activeNotifications().empty(); }));
    settle();
    EXPECT_EQ(deletes(), 1);
    EXPECT_EQ(opened, c.opensScreen ? QStringList{QStringLiteral("MyOrdersActivity")} : QStringList{});
    EXPECT_FALSE(window()->findChild<QWidget*>(QStringLiteral("orderNotificationCard")));
}

// The last argument names the cases by their text in place of an index. GoogleTest accepts
// letters, digits and underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Ways, NotificationCardClose,
                         testing::Values(CloseCase{"NoThanks", "orderNotificationNoThanks", false},
                                         CloseCase{"ViewDetail", "orderNotificationViewDetail", true},
                                         CloseCase{"BesideTheCard", nullptr, false}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(NotificationCard, WithoutAWindowNoCardShowsAndTheNotificationStaysActive)
{
    fw::Navigator* root = fw::Navigator::root();
    // The root navigator is missing just while the notice is processed. It is put back before the
    // event loop runs and before the checks, so the fixture's teardown finds it again.
    fw::Navigator::setRoot(nullptr);
    controller->processSocketNotification(customerNotice("Ready", "Order #000007 is ready."));
    fw::Navigator::setRoot(root);
    settle();
    // A card that could not be shown is not taken for a closed one: the notification stays in the
    // list and no DELETE goes out.
    EXPECT_EQ(controller->activeNotifications().size(), 1u);
    EXPECT_EQ(deletes(), 0);
}

// The program's own notification service, as the feature registers it, shows a signed-in
// customer's notification as the card.
TEST_F(NotificationCard, TheProgramsServiceShowsACustomersNotificationAsTheCard)
{
    auto session = std::make_shared<testsupport::FakeSessionView>();
    User customer;
    customer.id = QStringLiteral("c1");
    customer.role = QStringLiteral("CUSTOMER");
    session->user = customer;
    session->profileState = QStringLiteral("user");
    // Registered before the feature's services are created below, so that the customer is already
    // signed in when they start. It lasts until the end of the test body.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    // Swaps the process-wide environment when constructed and restores it when destroyed, so an
    // ASSERT that leaves the test early still puts the old value back.
    struct Environment {
        QString before = std::exchange(AppSettings::envType, QStringLiteral("prod"));
        ~Environment() { AppSettings::envType = before; }
    } environment;
    orderNotificationsFeature().services();
    auto service = fw::Registry::instance().find<WebAppOrderNotificationsController>();
    ASSERT_TRUE(service);

    showPage([] { return new QWidget; });
    // This service does not use the fixture's fixed clock, so the notice is stamped 30 seconds
    // after the service's own start time and carries the environment set above.
    service->processSocketNotification(customerNotice("Order accepted", "Order #000007 was accepted.",
                                                      AppSettings::envType.toStdString(), service->startTime().addSecs(30)));
    settle();
    ASSERT_TRUE(find(QStringLiteral("orderNotificationCard")));
    EXPECT_EQ(text("orderNotificationTitle")->shownText(), QStringLiteral("Order accepted"));
    click(QStringLiteral("orderNotificationNoThanks"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return service->activeNotifications().empty(); }));
    EXPECT_EQ(deletes(), 1);
}

// The session runs out behind the customer's card: the sign-out's realtime step clears what the
// service shows, and its way to the sign-in page takes the card away. Nothing is deleted at the
// back end: the customer did not answer it, and finds it again at their next sign-in.
TEST_F(NotificationCard, ASignOutTakesTheCardAwayAndLeavesItsNotificationAtTheBackEnd)
{
    auto session = std::make_shared<testsupport::FakeSessionView>();
    User customer;
    customer.id = QStringLiteral("c1");
    customer.role = QStringLiteral("CUSTOMER");
    session->user = customer;
    session->profileState = QStringLiteral("user");
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    struct Environment {
        QString before = std::exchange(AppSettings::envType, QStringLiteral("prod"));
        ~Environment() { AppSettings::envType = before; }
    } environment;
    orderNotificationsFeature().services();
    auto service = fw::Registry::instance().find<WebAppOrderNotificationsController>();
    // The sign-out step is looked up in the registry just as the service is, which checks that the
    // feature registers both.
    auto signOut = fw::Registry::instance().find<SessionRealtimeListeners>();
    ASSERT_TRUE(service && signOut);
    // Both sign-in paths get a blank page, so the navigation below has a destination whichever of
    // the two it picks.
    for (const QString& path : {Routes::LOGNIN_STEP0_OPTIONS_WEB, Routes::LOGIN_OPTIONS_MOB})
        navigator().routes().add({.path = path, .title = path, .page = [](const fw::RouteInfo&) { return new QWidget; }});

    showPage([] { return new QWidget; });
    service->processSocketNotification(customerNotice("Order accepted", "Order #000007 was accepted.",
                                                      AppSettings::envType.toStdString(), service->startTime().addSecs(30)));
    settle();
    ASSERT_TRUE(find(QStringLiteral("orderNotificationCard")));
    // The title counts the one active notification. Without this check, the zero expected after
    // the sign-out could also mean it had never been counted.
    ASSERT_EQ(WebTitleManager::count(), 1);

    // Awaited to its end before the navigation starts, which keeps the two sign-out steps in the
    // order described above.
    testsupport::await(signOut->disposeRealtimeListeners());
    fw::spawn(NavHandlingUtils::goToLoginScreen(nullptr), QStringLiteral("goToLoginScreen"));
    settle();
    EXPECT_TRUE(service->activeNotifications().empty());
    EXPECT_EQ(WebTitleManager::count(), 0);
    EXPECT_FALSE(window()->findChild<QWidget*>(QStringLiteral("orderNotificationCard")));
    // A deletion, had the card's end asked for one, would be on its way now.
    ASSERT_TRUE(testsupport::waitUntil([] { return remote::requestsInFlight() == 0; }));
    EXPECT_EQ(deletes(), 0);
}

} // namespace notification_card_screen_test
