// The business, user and permission handlers on the virtual clock, with the real notices on the
// screen fixture and the business fetched from the fake back end.
#include "app/core/services/business_inactive_handler.h"
#include "app/core/services/permission_change_handler.h"
#include "app/core/services/status_notices.h"
#include "app/core/services/user_inactive_handler.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/login_finalize.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/shell/frame/status_notice_dialogs.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <boost/json.hpp>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::ScriptedReply;

// Stands in for the real sign-out and only counts calls. It finishes without suspending, so a
// handler that awaits it goes straight on. The counter belongs to the fixture and must outlive
// every call.
struct CountingSignOut final : SessionSignOut {
    int* count;
    explicit CountingSignOut(int* c) : count(c) {}
    QCoro::Task<void> signOut(QWidget*) override
    {
        ++*count;
        co_return;
    }
};

struct CountingSwitcher final : ProfileSwitcher {
    int* count;
    explicit CountingSwitcher(int* c) : count(c) {}
    void openSwitchProfileFlow() override { ++*count; }
};

// Builds a business from the empty one with the built-in configuration defaults. The tests use
// status "01" for active and "02" for inactive, so leaving out the last argument gives an active
// business.
Business business(const QString& id, const QString& name, const QString& status = QStringLiteral("01"))
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = id;
    b.name = name;
    b.status = status;
    return b;
}

class StatusHandlers : public remotetest::RemoteFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // box that did not open. TearDown still runs.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        auto& services = fw::Registry::instance();
        // The notices are the real dialogs, because the tests read their labels and click their
        // buttons. Sign-out and profile switching are replaced by counters, so a test can tell how
        // often a handler asked for them without leaving the fixture's session.
        services.put<StatusNotices>(std::make_shared<StatusNoticeDialogs>());
        services.put<SessionSignOut>(std::make_shared<CountingSignOut>(&signOuts));
        services.put<ProfileSwitcher>(std::make_shared<CountingSwitcher>(&switches));
        navigator().routes().add({.path = QStringLiteral("/home"),
                                  .title = QStringLiteral("Home"),
                                  .page = [](const fw::RouteInfo&) { return new QLabel(QStringLiteral("Home")); }});
        // A plain label takes the place of the block screen. Tests check the route and its
        // arguments, not what the page looks like.
        navigator().routes().add({.path = BusinessInactiveHandler::kBlockRoute,
                                  .title = QStringLiteral("Blocked"),
                                  .page = [](const fw::RouteInfo&) { return new QLabel(QStringLiteral("Blocked")); }});
        navigator().toNamed(QStringLiteral("/home"));
        signIn(QStringLiteral("u1"), QStringLiteral("CASHIER"));
        SharedPrefQuery::setBusinessAsDefault(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe")));
        // The starting point the tests rely on: b1 is the active default business and b2 is
        // inactive. With no other active business the inactive notice offers no switch; a test
        // that wants the button stores its own list.
        BusinessContext::storeBusinessList(
            BusinessContext::kBusinessesOfUser,
            {business(QStringLiteral("b1"), QStringLiteral("Corner Cafe")),
             business(QStringLiteral("b2"), QStringLiteral("Harbour Grill"), QStringLiteral("02"))});
        ASSERT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b1"));
        settle();
    }
    void TearDown() override
    {
        // Going home drops any notice or warning a test left open, for example the 90000-second
        // countdown, and settling lets that finish before the storage under it is reset.
        navigator().offAllNamed(QStringLiteral("/home"));
        settle();
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    // The user is stored before the login state turns true, so whatever reacts to the state
    // already finds the new user. Calling it again swaps the user or the role in the middle of a
    // test.
    static void signIn(const QString& id, const QString& role)
    {
        User u = User::empty();
        u.id = id;
        u.role = role;
        Session::storeLoggedInUser(u);
        Session::userLoginInState().set(true);
    }

    // Makes the back end answer the fetch of this business with the record wrapped in a "data"
    // object. The record can differ from the stored copy, which is how a test shows that the
    // fetched one was taken over.
    void serve(const Business& b)
    {
        RemoteFixture::backend.on("GET", "/api/v1/businesses/" + b.id.toStdString(),
                                  ScriptedReply::json(200, "{\"data\":" + boost::json::serialize(b.toMap()) + "}"));
    }

    // Runs a handler step to its end (fetches over real HTTP, the rest on the UI thread).
    template <typename T>
    void run(QCoro::Task<T> task)
    {
        // The flag is shared because the step may outlive this call: with a notice open, run()
        // returns while the wrapper is still suspended and sets the flag only later.
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing and takes the task and flag as parameters. Parameters are
        // kept in the coroutine's frame, whereas captures would vanish with the lambda object when
        // run() returns.
        auto drive = [](QCoro::Task<T> t, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
            co_await std::move(t);
            *flag = true;
        };
        // Keeps the wrapper until the fixture is destroyed, so a step waiting on an open notice
        // still has its task when a later tick or click ends it.
        m_running.push_back(drive(std::move(task), done));
        // Polls until the step ends or more popups are open than before it. The zero-length settle
        // handles pending work without moving a countdown on. On a timeout the ASSERT leaves only
        // run(), not the calling test, which is why tests check popups() themselves afterwards.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle(milliseconds(0));
            return *done || popups() > m_popupsBefore;
        })) << "popups "
            << popups() << " before " << m_popupsBefore;
        settle(milliseconds(0));
    }
    // Starts a step that may stay open (a notice waiting for its end) and waits until it opened
    // something or ended. The step is made here: a task starts running as soon as it is made.
    template <typename F>
    void start(F makeStep)
    {
        // Must be counted before makeStep() is called. A step that opens its notice at once takes
        // the count from 0 to 1, and 1 > 0 ends the wait; counted afterwards it would compare 1
        // with 1 and wait until the timeout.
        m_popupsBefore = popups();
        run(makeStep());
    }

    // Counts only the popup entries of the navigator's stack, not its pages, so the block screen
    // adds nothing here. The cast is needed because navigator() is not const.
    int popups() const
    {
        int n = 0;
        for (const auto& r : const_cast<StatusHandlers*>(this)->navigator().stack())
            n += r.isPopup() ? 1 : 0;
        return n;
    }
    // Reads either a plain label or a dialog's text block. A widget of another kind, or a null
    // one, gives an empty string, so a missing name shows up as a failed text comparison and not
    // as a crash.
    QString text(const QString& name)
    {
        QWidget* w = find<QWidget>(name);
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        auto* block = dynamic_cast<dialog_parts::TextBlock*>(w); // the named dialogs' texts
        return block ? block->text() : QString();
    }
    void tick(int secondsToPass) { settle(seconds(secondsToPass)); }

    // Boost.JSON throws on malformed text, so a typing mistake in a test's payload fails that test
    // at once.
    static boost::json::value payload(const char* json) { return boost::json::parse(json); }

    int signOuts = 0;
    int switches = 0;
    int m_popupsBefore = 0;
    // Holds Task<void> whatever type the step returns, since the wrapper made in run() drops the
    // result.
    std::vector<QCoro::Task<void>> m_running;
};

// ---- business ---------------------------------------------------------------------------------

TEST_F(StatusHandlers, BusinessNoticeCountsDownOpensOnceAndSignsOutOnce)
{
    Business fetched = business(QStringLiteral("b1"), QStringLiteral("Corner Cafe"), QStringLiteral("02"));
    // Shown on the device's own clock, not the business's (UTC+5, where it is 02:05 PM).
    fetched.inactiveMarkedAt = QDateTime(QDate(2026, 3, 4), QTime(9, 5), Qt::UTC);
    // The expected text is worked out through the local zone of the machine, so the check holds
    // wherever the tests run.
    const QDateTime onDevice = fetched.inactiveMarkedAt->toLocalTime();
    serve(fetched);
    auto& handler = BusinessInactiveHandler::instance();
    // The payload is untidy on purpose: spaces around the id, a word for the status and a quoted
    // number of seconds. All three must be understood for the notice to open for b1 and count from
    // 3.
    start([&] {
        return handler.handleStatusChanged(
            payload(R"({"businessId":" b1 ","status":"INACTIVE","inactiveReason":"Unpaid invoice","logoutAfterSeconds":"3"})"));
    });
    ASSERT_EQ(popups(), 1);
    EXPECT_TRUE(handler.noticeShown());
    EXPECT_EQ(text(QStringLiteral("noticeTitle")), QStringLiteral("Business marked inactive"));
    EXPECT_EQ(text(QStringLiteral("noticeBusinessName")), QStringLiteral("Corner Cafe"));
    EXPECT_EQ(text(QStringLiteral("noticeReasonValue")), QStringLiteral("Unpaid invoice"));
    EXPECT_EQ(text(QStringLiteral("noticeMarkedAtValue")),
              QLocale(QLocale::English).toString(onDevice, QStringLiteral("dd MMM yyyy, hh:mm AP")));
    EXPECT_EQ(text(QStringLiteral("noticeCountdown")), QStringLiteral("Your session will end automatically in 3 seconds."));
    // The other business of the user is inactive: no switch is offered.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("noticeLogoutButton"))->text(), QStringLiteral("Yes, Logout"));
    screenshot(QStringLiteral("business_inactive_notice"));

    // Escape and a second inactive event change nothing: still one notice.
    press(Qt::Key_Escape);
    // One popup is already open, so this wait ends when the step itself returns. The event names
    // no seconds; if it restarted the countdown, the notice would fall back to the default 5 and
    // the next tick would show 4 instead of 2.
    start([&] { return handler.handleStatusChanged(payload(R"({"businessId":"b1","status":"02"})")); });
    EXPECT_EQ(popups(), 1);

    tick(1);
    EXPECT_EQ(text(QStringLiteral("noticeCountdown")), QStringLiteral("Your session will end automatically in 2 seconds."));
    tick(1);
    EXPECT_EQ(text(QStringLiteral("noticeCountdown")), QStringLiteral("Your session will end automatically in 1 seconds."));
    EXPECT_EQ(signOuts, 0);
    tick(1);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(popups(), 0);
    EXPECT_FALSE(handler.noticeShown());
    // Five more seconds also cover the default delay of the second event, so a countdown started
    // by it would show up here as a second sign-out.
    tick(5);
    EXPECT_EQ(signOuts, 1);
}

TEST_F(StatusHandlers, CountdownValuesGiveTheSecondsUntilSignOut)
{
    struct Row {
        const char* value; // JSON text of "logoutAfterSeconds", or null when missing
        int seconds;
    };
    // Whole numbers count, quoted or not. Zero and negative values become 1, so the notice stays
    // for at least a second. Text, fractions, null and a missing key fall back to 5. There is no
    // upper limit: 90000 stays 90000.
    const Row rows[] = {{"10", 10}, {"\"10\"", 10}, {"0", 1}, {"-4", 1},      {"\"abc\"", 5},
                        {"7.5", 5}, {nullptr, 5},    {"null", 5}, {"-90000", 1}, {"90000", 90000}};
    serve(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe"), QStringLiteral("02")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "missing");
        // The value is pasted in as raw JSON, so quotes in the table are part of it: "\"abc\""
        // gives a JSON string and "null" a JSON null, while a null pointer leaves the key out
        // altogether.
        const std::string json = std::string(R"({"businessId":"b1","status":"02")")
            + (row.value ? std::string(R"(,"logoutAfterSeconds":)") + row.value : std::string()) + "}";
        // The count runs on through all rows, so each one is compared with its own starting value.
        const int before = signOuts;
        start([&] { return BusinessInactiveHandler::instance().handleStatusChanged(boost::json::parse(json)); });
        ASSERT_EQ(popups(), 1);
        // Only the 90000 row comes in here, and it leaves its notice open. It has to stay the last
        // row: a row after it would meet that notice instead of opening its own.
        if (row.seconds > 60) {
            // More than a day is still the event's own figure; read off the notice, not ticked through.
            EXPECT_EQ(text(QStringLiteral("noticeCountdown")),
                      QStringLiteral("Your session will end automatically in %1 seconds.").arg(row.seconds));
            tick(1);
            EXPECT_EQ(text(QStringLiteral("noticeCountdown")),
                      QStringLiteral("Your session will end automatically in %1 seconds.").arg(row.seconds - 1));
            EXPECT_EQ(signOuts, before);
            continue;
        }
        // Stops one second short of the end, then takes the last one. For a row that expects 1
        // second this is tick(0), which shows that the sign-out does not happen right away.
        tick(row.seconds - 1);
        EXPECT_EQ(signOuts, before);
        tick(1);
        EXPECT_EQ(signOuts, before + 1);
        EXPECT_EQ(popups(), 0); // and the next row's deactivation opens a new notice
    }
}

TEST_F(StatusHandlers, ActiveEventClosesTheNoticeWithAToastAndOtherStatusesOrBusinessesShowNothing)
{
    serve(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe"), QStringLiteral("02")));
    auto& handler = BusinessInactiveHandler::instance();
    start([&] { return handler.handleStatusChanged(payload(R"({"businessId":"b1","status":"02","logoutAfterSeconds":30})")); });
    ASSERT_EQ(popups(), 1);
    // Here the popup count falls from 1 to 0, so the wait can end only through the finished step.
    start([&] { return handler.handleStatusChanged(payload(R"({"businessId":"b1","status":"Active"})")); });
    EXPECT_EQ(popups(), 0);
    EXPECT_FALSE(handler.noticeShown());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, QStringLiteral("Business is active and operational. You can continue using it."));
    // 40 seconds run past the 30 of the closed notice, which proves that the countdown was stopped
    // and not merely hidden.
    tick(40);
    EXPECT_EQ(signOuts, 0);

    // Active with no notice open still confirms; "Disabled" counts as neither.
    start([&] { return handler.handleStatusChanged(payload(R"({"businessId":"b1","status":"01"})")); });
    EXPECT_EQ(toasts.size(), 2u);
    // The toast count staying at 2 shows that "Disabled" is not taken as active, and no popup
    // shows that it is not taken as inactive either. The user handler differs: there "DISABLED"
    // does open the notice.
    start([&] { return handler.handleStatusChanged(payload(R"({"businessId":"b1","status":"Disabled"})")); });
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(popups(), 0);

    // Another business: its cached copy is refreshed, nothing is shown.
    serve(business(QStringLiteral("b2"), QStringLiteral("Harbour Grill v2"), QStringLiteral("02")));
    start([&] { return handler.handleStatusChanged(payload(R"({"businessId":"b2","status":"02"})")); });
    EXPECT_EQ(popups(), 0);
    bool refreshed = false;
    // Id and new name must match on the same stored entry. SetUp stored b2 as "Harbour Grill", so
    // the v2 name can only have come from the fetch.
    for (const Business& b : BusinessContext::storedBusinessesOfUser())
        refreshed |= b.id == QStringLiteral("b2") && b.name == QStringLiteral("Harbour Grill v2");
    EXPECT_TRUE(refreshed);
}

TEST_F(StatusHandlers, SwitchProfileIsOfferedForAnotherActiveBusinessAndOpensTheSwitcher)
{
    // Replaces the list from SetUp, in which b2 has status "02". Without that status b2 counts as
    // a business to switch to, and the button appears.
    BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser,
                                       {business(QStringLiteral("b1"), QStringLiteral("Corner Cafe")),
                                        business(QStringLiteral("b2"), QStringLiteral("Harbour Grill"), QString())});
    serve(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe"), QStringLiteral("02")));
    start(
        [&] { return BusinessInactiveHandler::instance().handleStatusChanged(payload(R"({"businessId":"b1","status":"02"})")); });
    ASSERT_NE(find<QPushButton>(QStringLiteral("noticeSwitchButton")), nullptr);
    screenshot(QStringLiteral("business_inactive_notice_switch"));
    click(QStringLiteral("noticeSwitchButton"));
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(signOuts, 0);
    EXPECT_EQ(popups(), 0);
    EXPECT_FALSE(BusinessInactiveHandler::instance().noticeShown());
}

TEST_F(StatusHandlers, ApiInactiveErrorOpensTheBlockScreenExceptForTheSystemAdministrator)
{
    // The fetch fails: a blank business marked "02" with the details' reason still blocks.
    RemoteFixture::backend.on("GET", "/api/v1/businesses/b9", ScriptedReply::json(404, R"({"error":{"code":"NOT_FOUND"}})"));
    auto details = std::make_shared<const boost::json::object>(
        boost::json::parse(R"({"businessId":"b9","inactiveReason":"Closed by owner"})").as_object());
    // Called without start(), since the block screen is a page and not a popup. No popup has been
    // counted in this test, so the wait ends when the step finishes.
    run(BusinessInactiveHandler::instance().handleApiInactiveError(details));
    EXPECT_EQ(navigator().currentRoute(), BusinessInactiveHandler::kBlockRoute);
    const auto blocked = fw::argValue<Business>(navigator().arguments(), QStringLiteral("business"));
    ASSERT_TRUE(blocked);
    // With the fetch refused, the id and the reason can only come from the error's details, and
    // "02" is put in by the handler. The block page is therefore never left without a business to
    // show.
    EXPECT_EQ(blocked->id, QStringLiteral("b9"));
    EXPECT_EQ(blocked->status, QStringLiteral("02"));
    EXPECT_EQ(blocked->inactiveReason, QStringLiteral("Closed by owner"));

    // Leaves the block screen first; otherwise the route check at the end would still see the
    // result of the first half. User and details stay the same, so the role alone makes the
    // difference.
    navigator().offAllNamed(QStringLiteral("/home"));
    signIn(QStringLiteral("u1"), QStringLiteral("SYSTEM_ADMIN"));
    run(BusinessInactiveHandler::instance().handleApiInactiveError(details));
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/home"));
}

// ---- user -------------------------------------------------------------------------------------

TEST_F(StatusHandlers, UserNoticeOpensOnlyForTheSignedInUserAndSignsOutOnItsButton)
{
    // These settings are static and outlast the test, so each test that reads contacts sets both
    // itself. Here the e-mail comes from the settings and the WhatsApp number from the event, and
    // the notice body must join the two.
    AppSettings::supportEmail = QStringLiteral("help@example.org");
    AppSettings::supportWhatsapp = QString();
    auto& handler = UserInactiveHandler::instance();
    // Each payload misses one condition: another user's id, an active status for the right user,
    // and an inactive status with no user id at all.
    for (const char* other : {R"({"userId":"u2","status":"06"})", R"({"userId":"u1","status":"01"})", R"({"status":"02"})"}) {
        start([&] { return handler.handleStatusChanged(payload(other)); });
        EXPECT_EQ(popups(), 0) << other;
    }
    // The role is read from the event, trimmed and without regard to case: " super_admin " becomes
    // "Super Admin" in the text although the signed-in user is a cashier. It also selects the
    // wording that points to system support.
    start([&] {
        return handler.handleStatusChanged(payload(
            R"({"userId":"u1","status":"DISABLED","role":" super_admin ","userName":"Ana Ruiz","inactiveReason":"Audit","supportWhatsapp":"+1 555 0100","logoutAfterSeconds":20})"));
    });
    ASSERT_EQ(popups(), 1);
    EXPECT_EQ(text(QStringLiteral("noticeTitle")), QStringLiteral("Your account was deactivated"));
    EXPECT_EQ(text(QStringLiteral("noticeUserName")), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(
        text(QStringLiteral("noticeBody")),
        QStringLiteral("Your Super Admin account has been deactivated by the platform administrator. For assistance, please "
                       "contact system support using the details below.\n\nEmail: help@example.org\nWhatsApp: +1 555 0100"));
    EXPECT_EQ(text(QStringLiteral("noticeCountdown")), QStringLiteral("You will be signed out automatically in 20 seconds."));
    screenshot(QStringLiteral("user_inactive_notice"));
    start([&] { return handler.handleStatusChanged(payload(R"({"userId":"u1","status":"06"})")); });
    EXPECT_EQ(popups(), 1);
    click(QStringLiteral("noticeLogoutButton"));
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(popups(), 0);
    // Runs past the 20 seconds of the closed notice: signing out by the button must also end the
    // countdown, or the count would reach 2.
    tick(30);
    EXPECT_EQ(signOuts, 1);
}

TEST_F(StatusHandlers, LoginBlockedPromptReadsRoleReasonAndContactsFromTheError)
{
    struct Row {
        const char* details;
        const char* title;
        const char* body;
    };
    // Inside this test the name hides the helper function business().
    const QString business =
        QStringLiteral("Your account has been deactivated. Please contact your business owner or administrator to "
                       "restore access.");
    // The first row has no role, so the user's own role, cashier, applies and the trimmed reason
    // follows the general text. In the second the role and e-mail come from "args", and the
    // WhatsApp number beside it is not expected in the message.
    const Row rows[] = {
        {R"({"inactiveReason":" Left the team "})", "Account deactivated", "\n\nReason: Left the team"},
        {R"({"args":{"role":"SUPER_ADMIN","supportEmail":"a@example.org"},"supportWhatsapp":"+1 555"})", "Account deactivated",
         "SA\n\nEmail: a@example.org"},
    };
    AppSettings::supportEmail = QString();
    AppSettings::supportWhatsapp = QString();
    registerBlockedLoginPrompt();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.details);
        auto details = std::make_shared<const boost::json::object>(boost::json::parse(row.details).as_object());
        // The error and the user are locals of the loop body, not of the lambda, because start()
        // returns while the prompt is still waiting. They live until the click below has closed
        // it.
        remote::ApiError error(QStringLiteral("APP_USER_DISABLED"), QString(), QString(), 403, details);
        User user = User::empty();
        user.role = QStringLiteral("CASHIER");
        // Through the sign-in's own check, as a refused sign-in reaches it.
        start([&] { return UserInactiveLoginHelper::handleIfInactive(nullptr, error, user); });
        ASSERT_EQ(popups(), 1);
        EXPECT_EQ(text(QStringLiteral("dialogTitle")), QString::fromUtf8(row.title));
        QString expected = QString::fromUtf8(row.body);
        // "SA" in the table is a marker for the super admin text. It is replaced by the translated
        // body, giving that body plus the e-mail line; the other row starts with line breaks and
        // gets the general text put in front.
        if (expected.startsWith(QStringLiteral("SA")))
            expected.replace(0, 2, TranslationKeys::textUserInactiveSuperAdminBody());
        else
            expected.prepend(business);
        EXPECT_EQ(text(QStringLiteral("dialogMessage")), expected);
        if (&row == &rows[0])
            screenshot(QStringLiteral("login_blocked_dialog"));
        // "OK" and "Continue" both only close it.
        EXPECT_EQ(find<QPushButton>(QStringLiteral("dialogSecondaryButton"))->text(), QStringLiteral("OK"));
        click(&row == &rows[0] ? QStringLiteral("dialogPrimaryButton") : QStringLiteral("dialogSecondaryButton"));
        EXPECT_EQ(popups(), 0);
    }
}

// ---- permissions ------------------------------------------------------------------------------

TEST(PermissionWarning, MinutesAreRoundedUp)
{
    // The space after "minute" matters: without it "about 1 minute" would also match "about 1
    // minutes". 61 seconds already make 2 minutes and 30 make 1, while 0 stays 0.
    const std::pair<int, const char*> rows[] = {{300, "about 5 minutes"},
                                                {60, "about 1 minute "},
                                                {61, "about 2 minutes"},
                                                {30, "about 1 minute "},
                                                {0, "about 0 minutes"}};
    for (const auto& [seconds, words] : rows)
        EXPECT_TRUE(PermissionChangeHandler::warningMessage(seconds).contains(QString::fromUtf8(words)))
            << seconds << ": " << PermissionChangeHandler::warningMessage(seconds).toStdString();
}

TEST_F(StatusHandlers, PermissionEventsOnlyForTheAffectedRoleOfTheDefaultBusiness)
{
    struct Row {
        const char* payload;
        bool affects;
    };
    // Roles are compared trimmed and without regard to case. A missing or empty role list means
    // that everyone in the business is affected. The business id must be there and be the default
    // one, whatever the roles say.
    const Row rows[] = {
        {R"({"businessId":"b1","affectedRoles":[" cashier "]})", true},
        {R"({"businessId":"b1","affectedRoles":["MANAGER"]})", false},
        {R"({"businessId":"b1"})", true},
        {R"({"businessId":"b1","affectedRoles":[]})", true},
        {R"({"businessId":"b1","affectedRoles":"CASHIER"})", true},
        {R"({"businessId":"b2","affectedRoles":["CASHIER"]})", false},
        {R"({"affectedRoles":["CASHIER"]})", false},
    };
    serve(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.payload);
        // Drops the handler so that the next instance() starts afresh. Otherwise a sign-out left
        // pending by an affecting row would make signOutPending() true for the following row that
        // must not affect anyone.
        fw::Registry::instance().remove<PermissionChangeHandler>({}, fw::Registry::RemoveMode::Force);
        RemoteFixture::backend.clearRequests();
        start([&] { return PermissionChangeHandler::instance().handlePermissionUpdated(payload(row.payload)); });
        EXPECT_EQ(PermissionChangeHandler::instance().signOutPending(), row.affects);
        EXPECT_EQ(popups(), row.affects ? 1 : 0);
        // The business is fetched exactly once for an event that counts and not at all for the
        // others, so the request log is cleared for each row.
        EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/businesses/b1").size(), row.affects ? 1u : 0u);
        navigator().offAllNamed(QStringLiteral("/home"));
        settle();
    }
}

TEST_F(StatusHandlers, PermissionSignOutFollowsTheEventsWholeSecondsHoweverLarge)
{
    struct Row {
        const char* value; // JSON text of "logoutAfterSeconds", or null when missing
        int seconds;
        const char* words;
    };
    // Minutes are seconds divided by 60, so 172800 gives 2880 with no upper limit. Negative values
    // become 0 here, not 1 as in the business notice, and a fraction or a missing value falls back
    // to 300.
    const Row rows[] = {{"172800", 172800, "about 2880 minutes"}, {"\"600\"", 600, "about 10 minutes"},
                        {"-30", 0, "about 0 minutes"},           {"0", 0, "about 0 minutes"},
                        {"12.5", 300, "about 5 minutes"},         {nullptr, 300, "about 5 minutes"}};
    serve(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "missing");
        fw::Registry::instance().remove<PermissionChangeHandler>({}, fw::Registry::RemoveMode::Force);
        const std::string json = std::string(R"({"businessId":"b1")")
            + (row.value ? std::string(R"(,"logoutAfterSeconds":)") + row.value : std::string()) + "}";
        const int before = signOuts;
        start([&] { return PermissionChangeHandler::instance().handlePermissionUpdated(boost::json::parse(json)); });
        ASSERT_EQ(popups(), 1);
        EXPECT_TRUE(text(QStringLiteral("dialogMessage")).contains(QString::fromUtf8(row.words)))
            << text(QStringLiteral("dialogMessage")).toStdString();
        // A row with 0 seconds has no moment before its sign-out to check, and it would ask for
        // tick(-1). It goes straight to the single second below, within which the sign-out must
        // come.
        if (row.seconds > 0) {
            tick(row.seconds - 1);
            EXPECT_EQ(signOuts, before);
        }
        tick(1);
        EXPECT_EQ(signOuts, before + 1);
        navigator().offAllNamed(QStringLiteral("/home"));
        settle();
    }
}

TEST_F(StatusHandlers, PermissionSignOutRestartsWithEachEventWarnsOnceAndOutlivesASignOut)
{
    serve(business(QStringLiteral("b1"), QStringLiteral("Corner Cafe")));
    auto& handler = PermissionChangeHandler::instance();
    start([&] { return handler.handlePermissionUpdated(payload(R"({"businessId":"b1","logoutAfterSeconds":300})")); });
    ASSERT_EQ(popups(), 1);
    EXPECT_EQ(text(QStringLiteral("dialogTitle")), QStringLiteral("Permissions updated"));
    EXPECT_TRUE(text(QStringLiteral("dialogMessage")).contains(QStringLiteral("about 5 minutes so you can sign in")));
    screenshot(QStringLiteral("permission_warning"));
    tick(100);
    // A second event while the warning is up: one warning, the sign-out moves to 60 s from now.
    start([&] { return handler.handlePermissionUpdated(payload(R"({"businessId":"b1","logoutAfterSeconds":"60"})")); });
    EXPECT_EQ(popups(), 1);
    tick(59);
    EXPECT_EQ(signOuts, 0);
    tick(1);
    EXPECT_EQ(signOuts, 1);
    // Goes well past the moment set by the first event, 300 seconds after it. A second sign-out
    // here would mean that the old timer was still running beside the new one.
    tick(300);
    EXPECT_EQ(signOuts, 1);

    // Closed by a tap outside: a later event warns again.
    click(QStringLiteral("dialogMessage")); // inside: stays
    EXPECT_EQ(popups(), 1);
    const auto warning = navigator().top();
    ASSERT_TRUE(warning);
    // The barrier is looked up by the id of the top entry, which is the warning that outlived the
    // sign-out. The click lands near the barrier's corner, away from the dialog.
    QWidget* barrier = fw::OverlayHostProbe::barrierOf(host(), warning->id);
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(popups(), 0);
    EXPECT_FALSE(handler.warningShown());
    start([&] { return handler.handlePermissionUpdated(payload(R"({"businessId":"b1","logoutAfterSeconds":120})")); });
    EXPECT_EQ(popups(), 1);

    // A sign-out meanwhile leaves it pending: it fires when its time comes, whoever is signed in
    // by then.
    Session::userLoginInState().set(false);
    EXPECT_TRUE(handler.signOutPending());
    signIn(QStringLiteral("u7"), QStringLiteral("CASHIER"));
    Session::userLoginInState().set(true);
    // The 120 seconds count from the event, and the change of user in between takes no time on the
    // virtual clock. The sign-out therefore still falls at 119 + 1.
    tick(119);
    EXPECT_EQ(signOuts, 1);
    tick(1);
    EXPECT_EQ(signOuts, 2);
}

} // namespace
