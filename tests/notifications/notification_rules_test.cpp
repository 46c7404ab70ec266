// The order notification rules: their order on screen, the role selection, and the save: its
// exact PATCH body, the owner-or-admin check, a declined confirmation, and what leaving hands back.
#include "app/core/notifications/order_notification_rules.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/order_notifications/shared/controllers/business_orders_notification_permissions_base_controller.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <boost/json.hpp>

#include <QtWidgets/QWidget>

namespace notification_rules_test {

using notification_rules::Event;
using Controller = BusinessOrdersNotificationPermissionsBaseController;

// Reduces events to their status keys in the order given, so a test can compare a whole ordering
// at once.
QStringList keysOf(const std::vector<Event>& events)
{
    QStringList keys;
    for (const Event& e : events)
        keys << e.status;
    return keys;
}

// Throws on malformed JSON or on a top level that is not an object, which fails the test that
// passed it.
boost::json::object parsed(const char* json)
{
    return boost::json::parse(json).as_object();
}

TEST(NotificationRules, BuiltInDefaultsListTheirEventsInShowOrder)
{
    const auto& rules = BusinessConfigDefaults::builtIn().senderReceiverOrderNotifications.get();
    const auto sorted = notification_rules::sortedByShowOrder(rules);
    const QStringList offline = keysOf(notification_rules::eventsOfType(sorted, QStringLiteral("OFFLINE")));
    ASSERT_EQ(offline.size(), 17);
    // The index counts from zero, so this is the eleventh offline event. The online list has 17
    // events too, but not this one.
    EXPECT_EQ(offline[10], QStringLiteral("ASSIGNED_TO_ORDER_TAKER"));
    const QStringList online = keysOf(notification_rules::eventsOfType(sorted, QStringLiteral("ONLINE")));
    ASSERT_EQ(online.size(), 17);
    EXPECT_EQ(online.first(), QStringLiteral("PENDING"));
    EXPECT_FALSE(online.contains(QStringLiteral("ASSIGNED_TO_ORDER_TAKER")));
    EXPECT_TRUE(notification_rules::eventsOfType(sorted, QStringLiteral("DRIVE_THRU")).empty());
}

// Orders are cut to whole numbers, and a null, missing or non-numeric one counts as 0. So Z (-1)
// leads, N, M and T tie at 0 in stored order, C (2.9 becomes 2) stays ahead of A (2) because it
// was stored first, and P (5) ends the list although it comes from another section.
TEST(NotificationRules, SortsByWholeShowOrderKeepingStoredOrderOnTies)
{
    const auto rules = parsed(R"({"ONLINE":{"fromSender":{
        "C":{"showOrder":2.9},"A":{"showOrder":2},"N":{"showOrder":null},"M":{},"T":{"showOrder":"x"},"Z":{"showOrder":-1}},
        "fromReceiver":{"P":{"showOrder":5,"title":"New","description":"d","allocation":["SUPER_ADMIN",7]}}}})");
    const auto events = notification_rules::eventsOfType(notification_rules::sortedByShowOrder(rules), QStringLiteral("ONLINE"));
    EXPECT_EQ(keysOf(events), (QStringList{"Z", "N", "M", "T", "C", "A", "P"}));
    EXPECT_EQ(events.back().title, QStringLiteral("New"));
    // The numeric entry 7 is kept and turned into text, not dropped.
    EXPECT_EQ(events.back().allocation, (QStringList{"SUPER_ADMIN", "7"}));
}

// PENDING appears in two sections while the selection holds one list per event, so writing back
// gives both the same roles. Fields such as "sound" pass through untouched, a role the rules do
// not know is kept, and DELIVERED, stored without an allocation, gains an empty one.
TEST(NotificationRules, SelectionIsWrittenBackToEverySectionOfTheEventAndKeepsOtherFields)
{
    const auto rules =
        parsed(R"({"ONLINE":{"fromReceiver":{"PENDING":{"showOrder":0,"allocation":["SUPER_ADMIN"],"sound":"bell"}},
        "fromSender":{"PENDING":{"showOrder":1,"allocation":[]},"DELIVERED":{"showOrder":2}}}})");
    auto selection = notification_rules::selectionOf(rules);
    EXPECT_TRUE(selection["ONLINE"]["PENDING"].isEmpty()); // the later section's copy wins
    selection["ONLINE"]["PENDING"] = QStringList{"CASHIER", "OUTSIDER"};
    const auto written = notification_rules::withSelection(rules, selection);
    EXPECT_EQ(written, parsed(R"({"ONLINE":{"fromReceiver":{"PENDING":{"showOrder":0,"allocation":["CASHIER","OUTSIDER"],
        "sound":"bell"}},"fromSender":{"PENDING":{"showOrder":1,"allocation":["CASHIER","OUTSIDER"]},
        "DELIVERED":{"showOrder":2,"allocation":[]}}}})"));
}

// Answers each confirmation with the preset value, yes unless a test changes it, and counts how
// often it was asked. Error dialogs are recorded so that their text can be compared.
struct ScriptedDialogs final : ControllerDialogs {
    bool answer = true;
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
    QCoro::Task<void> errorDetails(QString title, QString message, QStringList details) override
    {
        // Flattened to "title|message|details", so an error without details ends in a bar.
        errors << (title + QLatin1Char('|') + message + QLatin1Char('|') + details.join(QLatin1Char(',')));
        co_return;
    }
    QStringList errors;
};

// Takes the controller through a save against the scripted back end. Each test may change the
// business, the dialogs' answer or the session first and then calls open(); what the controller
// hands to its store callback is collected in "stored".
class RulesSave : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before tokens are stored through it.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        session->profileState = QStringLiteral("business");
        User owner;
        owner.id = QStringLiteral("u1");
        owner.role = QStringLiteral("SUPER_ADMIN");
        session->user = owner;
        // The slash is deliberate test data: the request path must carry it as b%2F1, or the id
        // would split into two path segments.
        business.id = QStringLiteral("b/1");
        business.approvalStatus = QStringLiteral("01");
        // ACCEPTED is stored ahead of PENDING although its order is higher, so sorting is visible
        // in the body sent. PENDING also lists one role twice and one unknown code, to show how
        // both are counted and saved.
        business.senderReceiverOrderNotifications = parsed(
            R"({"ONLINE":{"fromSender":{"ACCEPTED":{"showOrder":2,"title":"Order Confirmed","allocation":["CUSTOMER"]},
                "PENDING":{"showOrder":1.5,"title":"New","allocation":["SUPER_ADMIN","SUPER_ADMIN","LEGACY"]}}},
                "OFFLINE":{"fromSender":{"ACCEPTED":{"showOrder":1,"allocation":[]}}}})");
    }

    // Builds a controller from the business as it stands now, so changes to that member belong
    // before this call. The controller becomes ready after its view is attached and shown, which
    // is why a plain widget stands in for the screen.
    std::shared_ptr<Controller> open()
    {
        auto c = std::make_shared<Controller>(dialogs, business, [this](const Business& b) { stored << b.id; });
        auto view = std::make_unique<QWidget>();
        c->attachView(view.get());
        view->show();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->isReady(); }));
        views.push_back(std::move(view));
        return c;
    }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    Business business;
    QStringList stored;
    // Keeps the attached views alive after open() returns, until the fixture is destroyed.
    std::vector<std::unique_ptr<QWidget>> views;
};

TEST_F(RulesSave, SendsOnlyTheRulesInTheirOrderAndShowsWhatTheBackEndStored)
{
    backend.on("PATCH", "/api/v1/businesses/b%2F1",
               testsupport::ScriptedReply::json(
                   200, R"({"success":true,"data":{"business":{"id":"b/1","senderReceiverOrderNotifications":
                        {"ONLINE":{"fromSender":{"DELIVERED":{"showOrder":1,"title":"Order Delivered","allocation":["CUSTOMER"]}}}}}}})"));
    auto c = open();
    ASSERT_FALSE(c->isLoading.value());
    // Three entries for PENDING, with SUPER_ADMIN twice and LEGACY, plus CUSTOMER for ACCEPTED.
    EXPECT_EQ(c->selectedRolesCount(OrderChannel::online), 4); // duplicates and unknown codes count
    // Takes out one of the two SUPER_ADMIN entries, so the role still counts as selected and
    // appears once in the body below.
    c->toggleRole(OrderChannel::online, QStringLiteral("PENDING"), QStringLiteral("SUPER_ADMIN"));
    EXPECT_TRUE(c->isRoleSelected(OrderChannel::online, QStringLiteral("PENDING"), QStringLiteral("SUPER_ADMIN")));
    c->toggleRole(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER"));
    // The channel is switched before saving to show that the save covers both channels, not just
    // the one on screen, and that the choice survives the reply.
    c->changeNotificationType(OrderChannel::offline);
    c->getUpdatedNotifications();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !stored.isEmpty(); }));

    const auto sent = backend.requestsTo("PATCH", "/api/v1/businesses/b%2F1");
    ASSERT_EQ(sent.size(), 1u);
    // The exact body: the rules alone, sorted, with the edits; no approval code.
    EXPECT_EQ(sent[0].body,
              R"({"senderReceiverOrderNotifications":{"ONLINE":{"fromSender":{"PENDING":{"showOrder":1.5,)"
              R"("title":"New","allocation":["SUPER_ADMIN","LEGACY"]},"ACCEPTED":{"showOrder":2,)"
              R"("title":"Order Confirmed","allocation":["CUSTOMER","CASHIER"]}}},)"
              R"("OFFLINE":{"fromSender":{"ACCEPTED":{"showOrder":1,"allocation":[]}}}}})");
    EXPECT_EQ(c->selectedOrderType.value(), OrderChannel::offline);
    EXPECT_EQ(keysOf(c->notificationsListForType(OrderChannel::online)), QStringList{QStringLiteral("DELIVERED")});
    // The reply holds no OFFLINE rules, and the list is empty afterwards: the stored rules replace
    // the edited ones whole and are not merged into them.
    EXPECT_TRUE(c->notificationsListForType(OrderChannel::offline).empty());
    EXPECT_EQ(stored, QStringList{QStringLiteral("b/1")});
    const auto left = fw::argValue<Business>(c->backResult(), QStringLiteral("business"));
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->senderReceiverOrderNotifications, c->business().senderReceiverOrderNotifications);
}

TEST_F(RulesSave, DeclinedConfirmationSendsNothingAndLeavingHandsBackTheStoredRules)
{
    dialogs->answer = false;
    auto c = open();
    c->toggleRole(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER"));
    c->getUpdatedNotifications();
    ASSERT_TRUE(testsupport::waitUntil([&] { return dialogs->asked == 1; }));
    // The question has been counted, but the coroutine may still have to resume with the answer.
    // This lets it run, so a request sent in spite of the refusal would show up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requests().empty());
    // The edits stay on screen ...
    EXPECT_TRUE(c->isRoleSelected(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER")));
    // ... but the caller is not told they were saved.
    const auto left = fw::argValue<Business>(c->backResult(), QStringLiteral("business"));
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->senderReceiverOrderNotifications, business.senderReceiverOrderNotifications);
}

// The screen refuses no role of its own: whoever opens it sees the rules and is asked to save
// them, and the back end decides (it refuses the staff: tools/local_backend's own tests). Its
// refusal is shown, and the caller is not told the rules were saved.
TEST_F(RulesSave, AnyRoleSeesTheRulesAndTheBackEndDecidesTheSave)
{
    backend.on("PATCH", "/api/v1/businesses/b%2F1",
               testsupport::ScriptedReply::json(
                   403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"Your role cannot change this business."}})"));
    for (const char* role : {"CASHIER", "STORE_MANAGER", ""}) {
        SCOPED_TRACE(role);
        // Set before open(), so the controller starts under this role; the empty string covers a
        // user with no role.
        session->user->role = QString::fromLatin1(role);
        dialogs->asked = 0;
        dialogs->answer = true;
        // Cleared each round, so that the toast checked below comes from this role's save.
        toasts.clear();
        auto c = open();
        EXPECT_FALSE(c->isLoading.value());
        EXPECT_FALSE(c->notificationsListForType(OrderChannel::online).empty());
        c->toggleRole(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER"));
        // Awaits the save itself, so the question, the request and the toast are all done before
        // the checks.
        testsupport::await(c->sendUpdateRequest());
        EXPECT_EQ(dialogs->asked, 1);
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
        EXPECT_TRUE(c->isRoleSelected(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER")));
    }
    // One request for each of the three roles.
    EXPECT_EQ(backend.requestsTo("PATCH", "/api/v1/businesses/b%2F1").size(), 3u);
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(RulesSave, AFailedSaveKeepsTheEditsAndSaysWhy)
{
    backend.on(
        "PATCH", "/api/v1/businesses/b%2F1",
        testsupport::ScriptedReply::json(
            403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"Your role cannot change this business."}})"));
    auto c = open();
    c->toggleRole(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER"));
    c->getUpdatedNotifications();
    // getUpdatedNotifications() starts the save without handing back a task to await, so the error
    // toast serves as the sign that it has ended.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    EXPECT_TRUE(c->isRoleSelected(OrderChannel::online, QStringLiteral("ACCEPTED"), QStringLiteral("CASHIER")));
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(RulesSave, ABusinessWithoutIdIsNotSent)
{
    // Cleared before open(), because the controller is built from this business.
    business.id.clear();
    auto c = open();
    testsupport::await(c->sendUpdateRequest());
    // The id is checked ahead of the confirmation, so the user is not asked about a save that
    // cannot go out.
    EXPECT_EQ(dialogs->asked, 0);
    // An error dialog says why, titled Error, with nothing under it; no toast.
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Error|Business id must have a value before updating.|")});
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace notification_rules_test
