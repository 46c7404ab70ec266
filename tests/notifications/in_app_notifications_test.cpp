// In-app order notifications: which app notifications are accepted (environment, duplicates,
// age measured on the back end's clock, receivers by id and role), what each audience gets, and
// the deletions the bar and the card send.
#include "notification_test_support.h"

#include "app/base/server_time.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/core/utils/app_plateform.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "app/core/ui/host_page_document.h"
#include "app/core/ui/web_title_manager.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

using namespace notifytest;

namespace in_app_notifications_test {

// Time zero for these tests: a notification is built from a Notice, turned into JSON by document()
// and handed to processSocketNotification, and its stamp is counted from this moment. The
// fixture's serverNow starts here too, so stamps and the controller's clock agree whatever the
// real time is. What the controller does is read back from its active list, the title count, the
// fixture's counters and the requests the scripted back end received. The title manager, the
// server time offset and the platform flags are shared by the process, so whoever changes them
// puts them back.
const QDateTime kServerStart(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

struct Receiver {
    const char* id;
    const char* role;
    const char* business;
};

// The defaults describe a notification that a SUPER_ADMIN accepts with one sound, as the first
// Acceptance row checks. A test changes just the field it is about, so a refusal can be put down
// to that field.
struct Notice {
    QString id = QStringLiteral("a1");
    QString environment = QStringLiteral("prod");
    // Counted back from kServerStart: 60 stamps 11:59, before the start, and the default -60
    // stamps 12:01, after it.
    qint64 ageSecs = -60; // seconds before the controller's start; negative: after it
    QString timestamp;    // used as written when not empty
    std::vector<Receiver> receivers = {{"u1", "SUPER_ADMIN", "b1"}};
    QString infoType, subTab, target, orderNo = QStringLiteral("7"), businessId = QStringLiteral("b1");
};

// Builds the message in the shape the socket delivers. Title, description and sender stay the same
// for each notice, so tests tell notifications apart by id and orderNo.
boost::json::object document(const Notice& n)
{
    boost::json::array receivers;
    for (const Receiver& r : n.receivers)
        receivers.push_back(boost::json::object{{"id", r.id}, {"role", r.role}, {"businessId", r.business}});
    // The sign is turned round because ageSecs counts backwards: 25 * 3600 gives 28 February 11:00
    // UTC. A written timestamp goes through unparsed, which lets a row send a text that is no date
    // at all.
    const QString stamp = n.timestamp.isEmpty() ? kServerStart.addSecs(-n.ageSecs).toString(Qt::ISODate) : n.timestamp;
    return {{"id", n.id.toStdString()},
            {"title", "New order"},
            {"description", "Order 7"},
            {"environment", n.environment.toStdString()},
            {"timestamp", stamp.toStdString()},
            {"sender", boost::json::object{{"id", "b1"}}},
            {"receivers", receivers},
            {"info",
             boost::json::object{{"type", n.infoType.toStdString()},
                                 {"subTab", n.subTab.toStdString()},
                                 {"targetActivity", n.target.toStdString()},
                                 {"orderNo", n.orderNo.toStdString()},
                                 {"businessId", n.businessId.toStdString()}}}};
}

// Gives each test a scripted back end and a controller whose surroundings are lambdas writing to
// the members below. Tests read those members instead of a real card, sound or screen.
class InAppFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // The base is set up first, since the tokens and the scripted reply are laid on top of it;
        // TearDown goes the other way round.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        // The query must match what the controller sends for a default Notice: business b1, order
        // 7. No answer is scripted here for other ids, so a test that deletes a2 looks at the
        // request and not at its result.
        backend.on("DELETE", "/api/v1/realtime/order-notifications/a1?businessId=b1&orderNo=7",
                   testsupport::ScriptedReply::json(200, R"({"success":true})"));
    }
    void TearDown() override
    {
        // The title's count is static and outlives the controller. Left alone, it would be added
        // to the next test's, and a row expecting a count of 1 would see more.
        WebTitleManager::resetTitle();
        RemoteFixture::TearDown();
    }

    // For tests where the same user stays signed in. The context is copied, so changes made to the
    // caller's variable afterwards are not seen; finish it before calling this.
    std::unique_ptr<WebAppOrderNotificationsController> controllerFor(ListenerContext context)
    {
        return controllerFollowing([context] { return context; });
    }
    // A controller that asks `signedIn` who is signed in at each notification.
    std::unique_ptr<WebAppOrderNotificationsController> controllerFollowing(std::function<ListenerContext()> signedIn)
    {
        // The lambdas below hold the fixture's this pointer, so the controller must not outlive
        // the test. The tests keep it in a local variable, which is destroyed before the fixture
        // is.
        WebAppOrderNotificationsController::Sources s;
        s.context = std::move(signedIn);
        s.now = [this] { return serverNow; };
        s.playSound = [this] { ++sounds; };
        s.showCard = [this](const AppNotification& n) {
            cards << n.id;
            // The answer tells the controller whether a card really came up. It is read at the
            // time of the call, so a test may set cardShown before or after making the controller.
            return cardShown;
        };
        s.navigate = [this](const AppNotification& n) { opened << n.info.targetActivity; };
        return std::make_unique<WebAppOrderNotificationsController>(s);
    }

    // Counts deletions of a1 whatever their query. A deletion of another id does not show here;
    // tests with two notifications read backend.requests() instead.
    int deletes() const { return int(backend.requestsTo("DELETE", "/api/v1/realtime/order-notifications/a1").size()); }

    QDateTime serverNow = kServerStart;
    int sounds = 0;
    bool cardShown = true;
    QStringList cards;
    QStringList opened;
};

// One notification and what must follow from it for one role. homeBusiness comes last and has a
// default so that rows can leave it out; the one row that differs gives b9.
struct AcceptRow {
    const char* name;
    QString role;
    Notice notice;
    bool accepted;
    // Number of DELETE requests expected for a1. Any value but 0 also makes the test wait for
    // them.
    int deleted;
    int sounds;
    QString homeBusiness = QStringLiteral("b1");
};

class Acceptance : public InAppFixture, public ::testing::WithParamInterface<AcceptRow> {};

// Lets a table row state its difference from the default Notice inside an expression. The change
// runs before this returns, so a lambda may capture the caller's locals by reference.
Notice notice(std::function<void(Notice&)> change)
{
    Notice n;
    change(n);
    return n;
}

// Sends one notification and checks the effects together: list, title count and data refresh go
// with acceptance, while the sound has its own column because some accepted notifications are
// silent.
TEST_P(Acceptance, AcceptsOnlyWhatTheRowSays)
{
    const AcceptRow& row = GetParam();
    ListenerContext who = staff(row.role);
    who.homeBusinessId = row.homeBusiness;
    // Built after homeBusinessId is filled in, because controllerFor keeps its own copy of the
    // context.
    auto controller = controllerFor(who);
    // Must exist before the notification is processed in order to count the refresh it causes;
    // deliver() then has to run before reloads is read.
    RefreshCounter refreshes;
    controller->processSocketNotification(document(row.notice));
    refreshes.deliver();
    EXPECT_EQ(controller->activeNotifications().size(), row.accepted ? 1u : 0u);
    EXPECT_EQ(WebTitleManager::count(), row.accepted ? 1 : 0);
    EXPECT_EQ(refreshes.reloads, row.accepted ? 1 : 0);
    EXPECT_EQ(sounds, row.sounds);
    // The request is sent asynchronously, so its arrival is waited for. ASSERT ends the test here
    // if it does not come.
    if (row.deleted) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return deletes() == row.deleted; }));
    }
    // Nothing is deleted on a skip other than a stale one; a later request would have been seen
    // after the stale row's wait too.
    EXPECT_EQ(deletes(), row.deleted);
}

// The numbers closing each row are accepted, deleted and sounds, then the home business where
// given. The two age rows mark the difference between skipping and deleting: 60 seconds before the
// start is skipped and leaves the back end alone, 25 hours is skipped and deleted as well.
INSTANTIATE_TEST_SUITE_P(
    Notices, Acceptance,
    ::testing::Values(
        AcceptRow{"NewAndAddressedToTheOwner", "SUPER_ADMIN", Notice(), true, 0, 1},
        AcceptRow{"EmptyEnvironmentIsSkipped", "SUPER_ADMIN", notice([](Notice& n) { n.environment.clear(); }), false, 0, 0},
        AcceptRow{"OtherEnvironmentIsSkipped", "SUPER_ADMIN", notice([](Notice& n) { n.environment = "staging"; }), false, 0, 0},
        AcceptRow{"OneMinuteBeforeStartIsSkippedNotDeleted", "SUPER_ADMIN", notice([](Notice& n) { n.ageSecs = 60; }), false, 0,
                  0},
        AcceptRow{"TwentyFiveHoursOldIsDeleted", "SUPER_ADMIN", notice([](Notice& n) { n.ageSecs = 25 * 3600; }), false, 1, 0},
        AcceptRow{"UnreadableTimestampIsSkipped", "SUPER_ADMIN", notice([](Notice& n) { n.timestamp = "yesterday"; }), false, 0,
                  0},
        AcceptRow{"NoReceiversIsSkipped", "SUPER_ADMIN", notice([](Notice& n) { n.receivers.clear(); }), false, 0, 0},
        AcceptRow{"RightIdOtherRoleIsSkipped", "SUPER_ADMIN", notice([](Notice& n) {
                      // The id is the one accepted in the first row, but paired with another role.
                      // A receiver has to match on both.
                      n.receivers = {{"u1", "CASHIER", "b1"}};
                  }),
                  false, 0, 0},
        AcceptRow{"SystemAdminHearsOfEveryNewOnlineOrder", "SYSTEM_ADMIN", notice([](Notice& n) {
                      // No receiver has the SYSTEM_ADMIN role here. The notification is accepted
                      // on its type and sub-tab instead, ONLINE and PENDING.
                      n.receivers = {{"u7", "SUPER_ADMIN", "b1"}};
                      n.infoType = "ONLINE";
                      n.subTab = "PENDING";
                  }),
                  true, 0, 1},
        AcceptRow{"SystemAdminNotToldOfAcceptedOrders", "SYSTEM_ADMIN", notice([](Notice& n) {
                      // Differs from the row above in the sub-tab alone, so it is the sub-tab that
                      // turns acceptance into refusal.
                      n.receivers = {{"u7", "SUPER_ADMIN", "b1"}};
                      n.infoType = "ONLINE";
                      n.subTab = "ACCEPTED";
                  }),
                  false, 0, 0},
        AcceptRow{"KitchenOfTheDefaultBusinessHearsIt", "ORDER_PREPARATION", notice([](Notice& n) {
                      // The same receiver is listed twice on purpose: it must still give one
                      // entry, one count in the title and one sound.
                      n.receivers = {{"u1", "ORDER_PREPARATION", "b1"}, {"u1", "ORDER_PREPARATION", "b1"}};
                  }),
                  true, 0, 1},
        AcceptRow{"KitchenAwayFromHomeGetsNoSound", "ORDER_PREPARATION", notice([](Notice& n) {
                      // The receiver matches, so the bar, title and refresh follow as usual. The
                      // sound is withheld because the cook's home business is b9 while the order
                      // belongs to b1.
                      n.receivers = {{"u1", "ORDER_PREPARATION", "b1"}};
                  }),
                  true, 0, 0, QStringLiteral("b9")},
        AcceptRow{"CashierGetsTheBarOnly", "CASHIER", notice([](Notice& n) {
                      // Accepted like the owner's, with list, title and refresh, but the expected
                      // sound count is 0.
                      n.receivers = {{"u1", "CASHIER", "b1"}};
                  }),
                  true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The id is remembered at the first delivery, so the second adds no entry and plays no second
// sound.
TEST_F(InAppFixture, TheSameNotificationTwiceIsShownOnce)
{
    auto controller = controllerFor(staff(QStringLiteral("SUPER_ADMIN")));
    const auto doc = document(Notice());
    controller->processSocketNotification(doc);
    controller->processSocketNotification(doc);
    EXPECT_EQ(controller->activeNotifications().size(), 1u);
    EXPECT_EQ(sounds, 1);
}

// The device clock runs three hours ahead of the back end: a notification the back end stamped a
// minute ago is fresh, and one it stamped 23 hours ago is not yet stale.
TEST_F(InAppFixture, AgeIsMeasuredOnTheBackEndsClockNotTheDevices)
{
    // Installed before the controller is made, so that the start time the controller measures from
    // comes from this clock.
    fw::ScopedVirtualClock clock;
    // The device shows 15:00; with the offset of minus three hours the back end's time comes out
    // as 12:00, which is kServerStart.
    clock->setNow(kServerStart.addSecs(3 * 3600));
    server_time::setOffset(std::chrono::hours(-3));
    // Unlike in the fixture's controllers, now is not set here. The controller must work out the
    // back end's time by itself, which is what this test is about.
    WebAppOrderNotificationsController::Sources s;
    s.context = [] { return staff(QStringLiteral("SUPER_ADMIN")); };
    s.playSound = [] {};
    WebAppOrderNotificationsController controller(s);
    // Moves the back end's time to 12:02, so a stamp of 12:01 lies after the controller's start
    // and yet in the past.
    clock->advance(std::chrono::minutes(2));

    Notice fresh;
    // On the device's clock the controller would have started at 15:00 and 12:01 would be taken
    // for an old notification.
    fresh.timestamp = kServerStart.addSecs(60).toString(Qt::ISODate);
    controller.processSocketNotification(document(fresh));
    Notice dayOld;
    dayOld.id = QStringLiteral("a2");
    // 23 hours and 2 minutes old on the back end's clock. On the device's it would be over 26
    // hours, past the age at which the Acceptance table expects a deletion.
    dayOld.timestamp = kServerStart.addSecs(-23 * 3600).toString(Qt::ISODate);
    controller.processSocketNotification(document(dayOld));
    // The offset belongs to the process, so it is cleared before the first ASSERT, which could
    // leave the test early.
    server_time::setOffset(std::chrono::milliseconds(0));

    ASSERT_EQ(controller.activeNotifications().size(), 1u);
    EXPECT_EQ(controller.activeNotifications()[0].id, QStringLiteral("a1"));
    // The day-old notification came before the start, so it is skipped, but no deletion may be
    // sent for it.
    EXPECT_TRUE(backend.requests().empty());
}

// Two different order numbers are used so that each deletion can be seen to carry its own
// notification's query.
TEST_F(InAppFixture, NoThanksEmptiesTheBarAtOnceAndDeletesEachInOrder)
{
    auto controller = controllerFor(staff(QStringLiteral("SUPER_ADMIN")));
    Notice second;
    second.id = QStringLiteral("a2");
    second.orderNo = QStringLiteral("8");
    controller->processSocketNotification(document(Notice()));
    controller->processSocketNotification(document(second));
    ASSERT_EQ(WebTitleManager::count(), 2);
    // The task is kept and not awaited yet. The two checks that follow show that the bar and title
    // are cleared without waiting for the deletions to finish.
    auto dismissing = controller->dismissAllNotifications();
    EXPECT_EQ(controller->activeNotifications().size(), 0u);
    EXPECT_EQ(WebTitleManager::count(), 0);
    testsupport::await(std::move(dismissing));
    // Read after the task has ended. The size check comes first because the entries are then
    // indexed.
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].target, "/api/v1/realtime/order-notifications/a1?businessId=b1&orderNo=7");
    EXPECT_EQ(sent[1].target, "/api/v1/realtime/order-notifications/a2?businessId=b1&orderNo=8");
}

TEST_F(InAppFixture, CustomerCardViewDetailDeletesOnceThenOpensItsScreen)
{
    ListenerContext customer = staff(QStringLiteral("CUSTOMER"));
    // The session counts as a customer's through profileKind as well as the role; staff() supplies
    // the rest of the context.
    customer.profileKind = QStringLiteral("user");
    auto controller = controllerFor(customer);
    Notice mine;
    mine.receivers = {{"u1", "CUSTOMER", ""}};
    mine.target = QStringLiteral("MyOrdersActivity");
    controller->processSocketNotification(document(mine));
    ASSERT_EQ(cards, QStringList{QStringLiteral("a1")});
    ASSERT_EQ(controller->activeNotifications().size(), 1u);
    // With true, the card's notification is deleted and its targetActivity is then handed to
    // navigate. One deletion, one opened screen and an empty list are expected once the task is
    // done.
    testsupport::await(controller->dismissCard(controller->activeNotifications()[0], true));
    EXPECT_EQ(deletes(), 1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("MyOrdersActivity")});
    EXPECT_EQ(controller->activeNotifications().size(), 0u);
}

TEST_F(InAppFixture, ACustomerWithNoScreenUpKeepsTheNotificationActive)
{
    // showCard now reports that nothing was shown. The notification must then stay in the list,
    // and its copy at the back end must not be deleted.
    cardShown = false;
    ListenerContext customer = staff(QStringLiteral("CUSTOMER"));
    customer.profileKind = QStringLiteral("user");
    auto controller = controllerFor(customer);
    Notice mine;
    mine.receivers = {{"u1", "CUSTOMER", ""}};
    controller->processSocketNotification(document(mine));
    EXPECT_EQ(controller->activeNotifications().size(), 1u);
    EXPECT_EQ(deletes(), 0);
}

TEST_F(InAppFixture, SystemAdminBarHidesUntilTheNextNotification)
{
    auto controller = controllerFor(staff(QStringLiteral("SYSTEM_ADMIN")));
    // The receivers are left at their default; a system administrator gets this one for being
    // ONLINE and PENDING.
    Notice first = notice([](Notice& n) {
        n.infoType = "ONLINE";
        n.subTab = "PENDING";
    });
    controller->processSocketNotification(document(first));
    controller->hideBarForSystemAdmin();
    ASSERT_TRUE(controller->isSystemAdminBarHidden().value());
    // A new id is needed: with the old one the second delivery would be a duplicate and not a new
    // notification.
    first.id = QStringLiteral("a2");
    controller->processSocketNotification(document(first));
    EXPECT_FALSE(controller->isSystemAdminBarHidden().value());
}

// What a signed-out user leaves behind, row by row: each read while they are signed in and again
// once they signed out. The system administrator leaves the most: two notifications on the bar,
// the title counting them and blinking, and the bar hidden by its close button.
struct SignOutRow {
    const char* name;
    // May act before it reads, by moving the clock or delivering a notification again. It is
    // called twice on the same controller, so its second result includes what the first call did.
    std::function<QString(WebAppOrderNotificationsController&, fw::VirtualClock&)> read;
    QString signedIn;
    QString signedOut;
};

class SignOutClears : public InAppFixture, public ::testing::WithParamInterface<SignOutRow> {};

// Addressed to another user, so it reaches the system administrator through its type and sub-tab.
// The two arguments keep a1 and a2 apart.
Notice pendingOnline(const char* id, const char* orderNo)
{
    return notice([&](Notice& n) {
        n.id = QString::fromLatin1(id);
        n.orderNo = QString::fromLatin1(orderNo);
        n.receivers = {{"u7", "SUPER_ADMIN", "b1"}};
        n.infoType = "ONLINE";
        n.subTab = "PENDING";
    });
}

// The blinking is observed through the page's theme-color element. If the page has none, an empty
// string comes back and the comparison fails without a null pointer being followed.
QString themeColour()
{
    HostPageElement* meta = HostPageDocument::current().findByName(QStringLiteral("meta"), QStringLiteral("theme-color"));
    return meta ? meta->attribute(QStringLiteral("content")) : QString();
}

TEST_P(SignOutClears, WhatTheSignedOutUserWasShown)
{
    const SignOutRow& row = GetParam();
    // Comes before the controller so that the title's blinking runs on virtual time and the
    // TitleBlink row can step it.
    fw::ScopedVirtualClock clock;
    auto controller = controllerFor(staff(QStringLiteral("SYSTEM_ADMIN")));
    controller->processSocketNotification(document(pendingOnline("a1", "7")));
    controller->processSocketNotification(document(pendingOnline("a2", "8")));
    // Has to follow both deliveries, because a new notification brings the bar back.
    controller->hideBarForSystemAdmin();

    EXPECT_EQ(row.read(*controller, *clock), row.signedIn);
    controller->endSession();
    EXPECT_EQ(row.read(*controller, *clock), row.signedOut);
    EXPECT_TRUE(backend.requests().empty()) << "a sign-out handles no notification at the back end";
}

INSTANTIATE_TEST_SUITE_P(
    InApp, SignOutClears,
    ::testing::Values(
        SignOutRow{"ActiveNotifications",
                   [](WebAppOrderNotificationsController& c, fw::VirtualClock&) {
                       return QString::number(c.activeNotifications().size());
                   },
                   QStringLiteral("2"), QStringLiteral("0")},
        SignOutRow{"WindowTitle",
                   [](WebAppOrderNotificationsController&, fw::VirtualClock&) { return HostPageDocument::current().title(); },
                   QStringLiteral("(2) Morvessa"), QStringLiteral("Morvessa")},
        // One blink period on: the colour has moved while signed in, and rests once signed out.
        SignOutRow{"TitleBlink",
                   [](WebAppOrderNotificationsController&, fw::VirtualClock& clock) {
                       // Moves the blink alone: the controllers made by the fixture take their
                       // time from serverNow, which stays at 12:00.
                       clock.advance(fw::Millis(WebTitleManager::kBlinkPeriodMs));
                       return themeColour();
                   },
                   WebTitleManager::kBlinkDim, WebTitleManager::kRestColor},
        SignOutRow{"SystemAdminBarHidden",
                   [](WebAppOrderNotificationsController& c, fw::VirtualClock&) {
                       return c.isSystemAdminBarHidden().value() ? QStringLiteral("hidden") : QStringLiteral("shown");
                   },
                   QStringLiteral("hidden"), QStringLiteral("shown")},
        // The first notification delivered again (a reconnection's snapshot): a duplicate while
        // its user is signed in; after the sign-out it is new again, for whoever it is meant for.
        SignOutRow{"SeenIds",
                   [](WebAppOrderNotificationsController& c, fw::VirtualClock&) {
                       // Signed in, a1 is known and the list stays at 2. After endSession the list
                       // is empty and a1 unknown, so it is added and the size is 1.
                       c.processSocketNotification(document(pendingOnline("a1", "7")));
                       return QString::number(c.activeNotifications().size());
                   },
                   QStringLiteral("2"), QStringLiteral("1")}),
    [](const auto& info) { return std::string(info.param.name); });

// The cook signs out and the packer signs in on the same window: the service goes on (it is the
// run's), shows the packer's own notification alone and skips the cook's when it comes again.
TEST_F(InAppFixture, TheNextUserStartsCleanAndTheServiceGoesOn)
{
    // Captured by reference below, so assigning to it changes the user without a new controller.
    // It is declared first so that it is still there when the controller is destroyed.
    ListenerContext signedIn = staff(QStringLiteral("ORDER_PREPARATION"), QStringLiteral("u1"));
    auto controller = controllerFollowing([&signedIn] { return signedIn; });
    const auto cooks = document(notice([](Notice& n) { n.receivers = {{"u1", "ORDER_PREPARATION", "b1"}}; }));
    controller->processSocketNotification(cooks);
    ASSERT_EQ(WebTitleManager::count(), 1);

    controller->endSession();
    signedIn = staff(QStringLiteral("ORDER_PACKAGING"), QStringLiteral("u2"));
    // The ids seen were forgotten at endSession, so this is no longer refused as a duplicate. It
    // is refused because its receiver is u1 in ORDER_PREPARATION, not u2 in ORDER_PACKAGING.
    controller->processSocketNotification(cooks);
    controller->processSocketNotification(document(notice([](Notice& n) {
        n.id = QStringLiteral("a2");
        n.receivers = {{"u2", "ORDER_PACKAGING", "b1"}};
    })));

    ASSERT_EQ(controller->activeNotifications().size(), 1u);
    EXPECT_EQ(controller->activeNotifications()[0].id, QStringLiteral("a2"));
    // A count of 1 also shows that the cook's notification was taken off the title before the
    // packer's was added.
    EXPECT_EQ(WebTitleManager::count(), 1);
    EXPECT_EQ(HostPageDocument::current().title(), QStringLiteral("(1) Morvessa"));
    EXPECT_TRUE(backend.requests().empty());
}

// A player that counts what it is asked to play and sounds at once.
struct CountingTone final : TonePlayer {
    int plays = 0;
    bool playing = false;
    // Finishes without suspending, so loading adds no delay of its own before play().
    QCoro::Task<QString> load() override { co_return QString(); }
    void setVolume(double) override {}
    void play() override
    {
        ++plays;
        playing = true;
    }
    void stop() override { playing = false; }
    // Stays true from play() until stop(); this tone never ends by itself.
    bool isSounding() const override { return playing; }
};

struct OwnerToneCase {
    const char* name;
    bool desktop;
    bool mobile;
    int playsPerOrder; // the tone's plays for each new order, no unlock before
};

class OwnerTone : public InAppFixture, public ::testing::WithParamInterface<OwnerToneCase> {};

// Runs the controller with its own sound request against a counting player, and checks that the
// notification is listed on both builds while the tone follows the platform flags.
TEST_P(OwnerTone, ANewOrderForTheOwnerPlaysTheToneOnAMobileBuildOnly)
{
    const OwnerToneCase& c = GetParam();
    // The flags are static and read by the program itself, so their values are kept here and put
    // back at the end.
    const bool desktopBefore = AppPlateform::isDesktopPlateform, mobileBefore = AppPlateform::isMobilePlateform;
    AppPlateform::isDesktopPlateform = c.desktop;
    AppPlateform::isMobilePlateform = c.mobile;
    NotificationCommonProbe::reset();
    auto tone = std::make_shared<CountingTone>();
    int made = 0;
    // The factory shares ownership of the tone but refers to the local variable made. It must
    // therefore be taken out again before this function returns, as the last lines do.
    NotificationCommonProbe::setPlayerFactory([tone, &made] {
        ++made;
        return tone;
    });
    // The program's own sound request: no playSound of the test's.
    WebAppOrderNotificationsController::Sources s;
    s.context = [] { return staff(QStringLiteral("SUPER_ADMIN")); };
    s.now = [this] { return serverNow; };
    s.showCard = [](const AppNotification&) { return true; };
    s.navigate = [](const AppNotification&) {};
    WebAppOrderNotificationsController controller(s);

    controller.processSocketNotification(document(Notice()));
    ASSERT_EQ(controller.activeNotifications().size(), 1u);
    // The tone is played asynchronously. Waiting for busy() to clear matters most on the desktop,
    // where the play count of 0 is right from the beginning and would prove nothing.
    EXPECT_TRUE(testsupport::waitUntil([&] { return tone->plays == c.playsPerOrder && !NotificationCommonProbe::busy(); }));
    Notice second;
    second.id = QStringLiteral("a2");
    controller.processSocketNotification(document(second));
    ASSERT_EQ(controller.activeNotifications().size(), 2u) << "the card comes whether or not a tone plays";
    // The total doubles with the second order: 2 plays on the mobile build, still 0 on the
    // desktop.
    EXPECT_TRUE(testsupport::waitUntil([&] { return tone->plays == 2 * c.playsPerOrder && !NotificationCommonProbe::busy(); }));
    EXPECT_EQ(made, c.playsPerOrder > 0 ? 1 : 0) << "one player for every tone, none on the desktop build";
    // Playing the tone must not mark the audio as unlocked; the mobile build played without that.
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());

    // Clears what this row left in the shared audio state before the factory and the platform
    // flags go back.
    NotificationCommonProbe::reset();
    NotificationCommonProbe::setPlayerFactory(nullptr);
    AppPlateform::isDesktopPlateform = desktopBefore;
    AppPlateform::isMobilePlateform = mobileBefore;
}

INSTANTIATE_TEST_SUITE_P(InApp, OwnerTone,
                         ::testing::Values(OwnerToneCase{"Desktop", true, false, 0}, OwnerToneCase{"Mobile", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace in_app_notifications_test
