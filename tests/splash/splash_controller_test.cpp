// Where the splash sends each kind of start: configuration outcomes, token states, session
// bootstrap codes, the 10/30/90-second limits on the virtual clock, push message targets, the
// update gate and the offline desktop start.
#include "splash/splash_fixture.h"
#include "app/core/session/session.h"
#include "support/program_probes.h"

using splashtest::HeldOfflineRuntime;
using testsupport::ScriptedReply;

namespace {

// A configuration newer than the cached one.
const char* kUpToDate = R"({"data":{"upToDate":false,"configRevision":9,"config":{"configRevision":9,"appVersion":"2.4.0"}}})";
// Carries no configuration object, only the order to sign out.
const char* kForceLogout = R"({"data":{"upToDate":false,"configRevision":8,"forceLogout":true}})";
// Sent with status 404. The same answer lets a system administrator through and stops staff, so
// the two rows using it differ by role.
const char* kNotInitialised = R"({"error":{"code":"APP_CONFIG_NOT_INITIALIZED","message":"missing"}})";
// The message is expected word for word as the toast.
const char* kConfigDown = R"({"error":{"code":"CONFIG_STORE_DOWN","message":"Configuration store is down"}})";

// The full name matters: the cached user is plain "Ayesha", so the name held by Session afterwards
// tells whether the bootstrap record replaced the cached one.
const char* kStaff = R"({"data":{"id":"usr-1","name":"Ayesha Khan","role":"CASHIER","status":"01","homeBusinessId":"b1",
    "Businesses":[{"id":"b1","name":"Cafe One","status":"01","businessType":"RESTAURANT"}]}})";
// Same user id and business as the staff record, with only the name and role changed, so a
// different landing comes from the role.
const char* kRider = R"({"data":{"id":"usr-1","name":"Rafi","role":"DELIVERY_PERSON","status":"01","homeBusinessId":"b1",
    "Businesses":[{"id":"b1","name":"Cafe One","status":"01","businessType":"RESTAURANT"}]}})";
// The empty business list is what sends this role to onboarding.
const char* kSuperAdminAlone = R"({"data":{"id":"usr-1","name":"Owner","role":"SUPER_ADMIN","status":"01","Businesses":[]}})";
const char* kSystemAdmin = R"({"data":{"id":"usr-1","name":"Admin","role":"SYSTEM_ADMIN","status":"01"}})";

// Joins the parts without escaping, so neither argument may hold a quote or backslash. For
// example, "AUTH_REFRESH_REUSED" and "reused" give
// {"error":{"code":"AUTH_REFRESH_REUSED","message":"reused"}}.
std::string errorReply(const char* code, const char* message)
{
    return std::string(R"({"error":{"code":")") + code + R"(","message":")" + message + R"("}})";
}

// Good keeps what signIn() stored. RefreshExpired leaves the refresh token 30 seconds of life,
// which the start is expected to treat as already over. AccessExpiredRefreshRefused has a refresh
// token good for 30 days, so the refusal has to come from the server.
enum class Tokens { Good, RefreshExpired, AccessExpiredRefreshRefused };
enum class Limit { None, ConfigSync, Bootstrap };

// One row is one complete start: the state before it, the server's answers, and what must be seen
// at the end. Rows are filled by position, so a new field has to go in at the same place in every
// row.
struct SplashRow {
    const char* name;
    const char* role; // "" for nobody signed in
    Tokens tokens;
    int syncStatus;
    const char* syncReply;
    int bootstrapStatus;
    // Owns its text, because errorReply() returns a temporary string that a plain pointer would
    // outlive.
    std::string bootstrapReply;
    Limit limit;      // the reply of that call is held back past the limit
    const char* info; // push message info text, "" for none
    splashtest::PlatformFlags platform;
    // expected
    const char* route; // the screen the splash ends on ("/welcome": it stays)
    const char* toast; // last toast, "" for none
    bool stillSignedIn;
    // Exact counts, so a repeated call fails as well as a missing one. Zero means the start ended
    // before reaching that call.
    size_t syncCalls;
    size_t bootstrapCalls;
};

// GoogleTest finds this by argument lookup, so it must stay in the row's namespace. Without it a
// failure would print the row as raw bytes.
void PrintTo(const SplashRow& row, std::ostream* os)
{
    *os << row.name;
}

class SplashOutcomes : public splashtest::SplashFixture, public ::testing::WithParamInterface<SplashRow> {};

// Scripts the server, prepares the session, opens the splash and, for rows with a limit, walks the
// virtual clock up to it. The final checks are the same for every row, so a new case usually needs
// only a new row.
TEST_P(SplashOutcomes, EndsWhereTheStartLeads)
{
    const SplashRow& row = GetParam();
    const splashtest::ConfigAnswerWatch configWatch;
    ScriptedReply sync = ScriptedReply::json(row.syncStatus, row.syncReply);
    // The statement after this one delays just one reply. With no limit it picks the bootstrap
    // reply and gives it a delay of zero; otherwise the chosen reply is held for 60 seconds,
    // longer than both the 10 and the 30-second limit, so the limit comes first.
    ScriptedReply bootstrap = ScriptedReply::json(row.bootstrapStatus, row.bootstrapReply);
    (row.limit == Limit::ConfigSync ? sync : bootstrap).delay =
        row.limit == Limit::None ? std::chrono::milliseconds(0) : std::chrono::milliseconds(60000);
    backend.on("GET", "/api/v1/app-configs/sync", sync);
    backend.on("POST", "/api/v1/users/auth/session-bootstrap", bootstrap);
    // The refresh call is refused in every row. Only a start that tries to renew its tokens
    // notices, and AccessExpiredRefreshRefused depends on it.
    backend.on("POST", "/api/v1/auth/refresh",
               ScriptedReply::json(401, R"({"error":{"code":"AUTH_REFRESH_INVALID","message":"refused"}})"));
    setPlatform(row.platform);
    if (*row.role) {
        signIn(QString::fromLatin1(row.role));
        // These tokens replace the ones signIn() stored, so they must be set after it. Both cases
        // have an access token that ran out 60 seconds ago and differ only in how long the refresh
        // token lasts.
        if (row.tokens == Tokens::RefreshExpired)
            holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), sessiontest::iso(sessiontest::kNow.addSecs(-60)),
                       sessiontest::iso(sessiontest::kNow.addSecs(30)));
        if (row.tokens == Tokens::AccessExpiredRefreshRefused)
            holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), sessiontest::iso(sessiontest::kNow.addSecs(-60)),
                       sessiontest::iso(sessiontest::kNow.addDays(30)));
    }

    // Stays empty when the row has no message, so the splash is opened with no arguments at all
    // rather than with an empty info entry.
    std::any arguments;
    if (*row.info)
        arguments = fw::ArgMap{{QStringLiteral("info"), QString::fromUtf8(row.info)}};
    openSplash(arguments);

    if (row.limit != Limit::None) {
        const fw::Millis limit =
            row.limit == Limit::ConfigSync ? SplashScreenController::kConfigSyncLimit : SplashScreenController::kBootstrapLimit;
        // Both requests must be out before the clock moves, or the limit being measured might not
        // have started. It also shows that the bootstrap is sent while the configuration reply is
        // still held back.
        ASSERT_TRUE(testsupport::waitUntil([&] { return syncRequests() == 1 && bootstrapRequests() == row.bootstrapCalls; }));
        // The answer that is not held back must have been read before virtual time jumps,
        // or its own, shorter limit would end the start first.
        if (row.limit == Limit::Bootstrap) {
            ASSERT_TRUE(testsupport::waitUntil([] { return splashtest::configAnswerRead(); }));
        }
        // Stops one millisecond short, at 9,999 ms for the ten-second limit, and the splash must
        // still be there with no toast. The single millisecond after the checks then has to end
        // it, so a limit that is too short or too long fails.
        settle(limit - fw::Millis(1));
        EXPECT_EQ(top(), Routes::PATH_WELCOME) << "left the splash before the limit";
        EXPECT_TRUE(toasts.empty());
        settle(fw::Millis(1));
    }

    // Held as std::string so that the comparison with "/welcome" in the history check is by
    // content. A start ending on sign-in must read "/welcome /signin", while one that stays reads
    // just "/welcome"; a screen opened twice would add another entry.
    const std::string route = row.route;
    EXPECT_TRUE(waitForRoute(QString::fromStdString(route))) << "ended on " << top().toStdString();
    EXPECT_EQ(lastToast().toStdString(), row.toast);
    EXPECT_EQ(signedIn(), row.stillSignedIn);
    EXPECT_EQ(syncRequests(), row.syncCalls);
    EXPECT_EQ(bootstrapRequests(), row.bootstrapCalls);
    // One first screen, opened once.
    EXPECT_EQ(historyText(), route == "/welcome" ? route : "/welcome " + route);
}

const splashtest::PlatformFlags D = splashtest::kDesktop;
const splashtest::PlatformFlags P = splashtest::kPhone;
// Shared by both limits: the toast is the same whether the configuration or the bootstrap was too
// slow, but only the bootstrap case signs the user out.
const char* kTimeout = "The server is taking too long to respond. Please try again.";
// Expected for two bootstrap codes and for both token rows. An unknown user is signed out too, but
// without any toast.
const char* kExpired = "Your session has expired. Please sign in again.";

// A configuration call that fails, times out or finds nothing stored keeps the session even when
// it leads to sign-in, whereas a failed or late bootstrap ends it. A forced sign-out is the
// configuration answer that does end the session. The bootstrap count stays 1 when the
// configuration call fails, since the two calls do not wait for each other.
INSTANTIATE_TEST_SUITE_P(
    Table, SplashOutcomes,
    ::testing::Values(
        SplashRow{"NobodySignedInGoesToSignInWithoutBootstrap", "", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::None, "", D,
                  "/signin", "", false, 1, 0},
        SplashRow{"ConfigurationErrorShowsItsMessageAndKeepsTheSession", "CASHIER", Tokens::Good, 503, kConfigDown, 200, kStaff,
                  Limit::None, "", D, "/signin", "Configuration store is down", true, 1, 1},
        SplashRow{"ConfigurationSyncPastTenSecondsTimesOut", "CASHIER", Tokens::Good, 200, kUpToDate, 200, kStaff,
                  Limit::ConfigSync, "", D, "/signin", kTimeout, true, 1, 1},
        SplashRow{"ForcedSignOutByANewConfiguration", "CASHIER", Tokens::Good, 200, kForceLogout, 200, kStaff, Limit::None, "", D,
                  "/signin", "Application configuration was updated. Please sign in again.", false, 1, 1},
        SplashRow{"NoConfigurationYetLetsTheSystemAdminIn", "SYSTEM_ADMIN", Tokens::Good, 404, kNotInitialised, 200, kSystemAdmin,
                  Limit::None, "", D, "/admin/dashboard", "", true, 1, 1},
        SplashRow{"NoConfigurationYetStopsStaff", "CASHIER", Tokens::Good, 404, kNotInitialised, 200, kStaff, Limit::None, "", D,
                  "/signin", "Application configuration is not in the database. Please contact your system administrator.", true,
                  1, 1},
        SplashRow{"StaffLandsOnTheBusinessDashboard", "CASHIER", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::None, "", D,
                  "/dashboard", "", true, 1, 1},
        SplashRow{"UnknownUserIsSignedOut", "CASHIER", Tokens::Good, 200, kUpToDate, 404,
                  errorReply("APP_USER_NOT_FOUND", "no such user"), Limit::None, "", D, "/signin", "", false, 1, 1},
        SplashRow{"TerminalAuthCodeEndsTheSession", "CASHIER", Tokens::Good, 200, kUpToDate, 401,
                  errorReply("AUTH_REFRESH_REUSED", "reused"), Limit::None, "", D, "/signin", kExpired, false, 1, 1},
        SplashRow{"InvalidSessionProofEndsTheSession", "CASHIER", Tokens::Good, 200, kUpToDate, 401,
                  errorReply("AUTH_SESSION_PROOF_INVALID", "bad proof"), Limit::None, "", D, "/signin", kExpired, false, 1, 1},
        SplashRow{"OtherBootstrapCodeShowsItsMessageThenSignsOut", "CASHIER", Tokens::Good, 200, kUpToDate, 503,
                  errorReply("SESSION_STORE_BUSY", "Try again in a minute"), Limit::None, "", D, "/signin",
                  "Try again in a minute", false, 1, 1},
        SplashRow{"BootstrapPastThirtySecondsTimesOut", "CASHIER", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::Bootstrap,
                  "", D, "/signin", kTimeout, false, 1, 1},
        SplashRow{"RefreshTokenExpiredLocallyEndsTheSessionBeforeAnyCall", "CASHIER", Tokens::RefreshExpired, 200, kUpToDate, 200,
                  kStaff, Limit::None, "", D, "/signin", kExpired, false, 0, 0},
        SplashRow{"RefusedRefreshEndsTheSessionBeforeAnyCall", "CASHIER", Tokens::AccessExpiredRefreshRefused, 200, kUpToDate,
                  200, kStaff, Limit::None, "", D, "/signin", kExpired, false, 0, 0},
        SplashRow{"SuperAdminWithoutBusinessesGoesToOnboarding", "SUPER_ADMIN", Tokens::Good, 200, kUpToDate, 200,
                  kSuperAdminAlone, Limit::None, "", D, "/business/onboarding", "", true, 1, 1},
        SplashRow{"PushMessageOpensTheCustomersOrders", "CASHIER", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::None,
                  R"({"targetActivity":"MyOrdersActivity","orderNo":"A-17"})", D, "/orders/my-orders", "", true, 1, 1},
        SplashRow{"PushMessageWithoutTargetRoutesByRole", "CASHIER", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::None,
                  R"({"targetActivity":"","orderNo":"A-17"})", D, "/dashboard", "", true, 1, 1},
        SplashRow{"PushMessageThatIsNotAnObjectRoutesByRole", "CASHIER", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::None,
                  "[1,2]", D, "/dashboard", "", true, 1, 1},
        SplashRow{"RiderOnTheDesktopOpensTheOnlineOrderRequests", "DELIVERY_PERSON", Tokens::Good, 200, kUpToDate, 200, kRider,
                  Limit::None, R"({"targetActivity":"OnlineOrdersActivity"})", D, "/orders/online/requests", "", true, 1, 1},
        SplashRow{"RiderOnAPhoneOpensTheRoleDashboard", "DELIVERY_PERSON", Tokens::Good, 200, kUpToDate, 200, kRider, Limit::None,
                  R"({"targetActivity":"OnlineOrdersActivity"})", P, "/app/dashboard/admin", "", true, 1, 1},
        SplashRow{"PhoneWithoutUserGoesToTheMobileSignIn", "", Tokens::Good, 200, kUpToDate, 200, kStaff, Limit::None, "", P,
                  "/app/login/options", "", false, 1, 0}),
    [](const ::testing::TestParamInfo<SplashRow>& info) { return std::string(info.param.name); });

using SplashFlow = splashtest::SplashFixture;

// Opening the splash starts one run and the spawned call asks for a second on the same controller.
// After the signal there must still be one sync and one route.
TEST_F(SplashFlow, RunsOnceAndOnlyAfterTheStartUpSignal)
{
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    // The signal has to be withdrawn before the splash opens, otherwise the run would go straight
    // on to the sync.
    AppInitHelperProbe::reset();
    openSplash();
    fw::spawn(controller->checkAppVersionAndProceed(), QStringLiteral("test.second"));
    // Two seconds of virtual time in steps of 100 ms, giving both runs repeated chances to go
    // ahead too early.
    for (int i = 0; i < 20; ++i)
        settle(fw::Millis(100));
    EXPECT_EQ(syncRequests(), 0u) << "synced before the start-up was done";
    EXPECT_TRUE(controller->isLoading.value());

    AppInitHelper::complete();
    EXPECT_TRUE(waitForRoute(QStringLiteral("/signin")));
    EXPECT_EQ(syncRequests(), 1u);
    EXPECT_EQ(historyText(), "/welcome /signin");
}

// A splash closed before the start-up signal (the program ending first) leaves nothing waiting
// for the signal: its run ends as the screen closes, and the signal coming later starts nothing.
TEST_F(SplashFlow, ClosedBeforeTheStartUpSignalItsRunEndsWithIt)
{
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    AppInitHelperProbe::reset();
    // Made directly instead of through openSplash(), so the test decides when it closes.
    auto splash = std::make_shared<SplashScreenController>();
    auto ended = std::make_shared<bool>(false);
    // The controller and the flag are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures live in the lambda object, which is gone once this statement
    // ends.
    auto running = [](std::shared_ptr<SplashScreenController> c, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        try {
            // Closing the owner may end the wait with OwnerGone, which counts as a normal end
            // here. Any other exception skips the line that sets the flag, and the test fails.
            auto checking = c->checkAppVersionAndProceed();
            co_await std::move(checking);
        } catch (const fw::OwnerGone&) {
        }
        *done = true;
    }(splash, ended);
    settle(fw::Millis(100));
    EXPECT_FALSE(*ended) << "it waits for the start-up signal";
    EXPECT_TRUE(splash->isLoading.value());
    // Nothing is settled between closing and the check, so the run has to end within close()
    // itself.
    splash->close();
    EXPECT_TRUE(*ended) << "the closed screen's run ended with it";
    AppInitHelper::complete();
    // Gives a waiter left behind the time to wake up and sync; without this step the zero count
    // would prove little.
    settle(fw::Millis(100));
    EXPECT_EQ(syncRequests(), 0u) << "synced for a splash already closed";
}

TEST_F(SplashFlow, PushMessageTargetReceivesTheInfoText)
{
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    backend.on("POST", "/api/v1/users/auth/session-bootstrap", ScriptedReply::json(200, kStaff));
    signIn(QStringLiteral("CASHIER"));
    // The target screen must receive this text unchanged, not a parsed or rebuilt form, which is
    // why the same string is compared again below.
    const QString info = QStringLiteral(R"({"targetActivity":"MyOrdersActivity","orderNo":"A-17"})");
    openSplash(fw::ArgMap{{QStringLiteral("info"), info}});
    ASSERT_TRUE(waitForRoute(Routes::MY_ORDERS));
    EXPECT_EQ(fw::argValue<QString>(lastArguments, QStringLiteral("info")), info);
    EXPECT_EQ(fw::argValue<bool>(lastArguments, QStringLiteral("fromSplash")), true);
    // The bootstrap's record is the signed-in user from now on.
    EXPECT_EQ(Session::getLoggedInUser().name, QStringLiteral("Ayesha Khan"));
}

// The refusal arrives as an error code on status 403. The prompt must appear exactly once, and the
// session must be gone by the time sign-in is reached.
TEST_F(SplashFlow, DisabledUserSeesTheBlockedPromptThenIsSignedOut)
{
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    backend.on("POST", "/api/v1/users/auth/session-bootstrap",
               ScriptedReply::json(403, errorReply("APP_USER_DISABLED", "disabled")));
    signIn(QStringLiteral("CASHIER"));
    openSplash();
    EXPECT_TRUE(waitForRoute(QStringLiteral("/signin")));
    EXPECT_EQ(blocked->prompts, 1);
    EXPECT_FALSE(signedIn());
}

TEST_F(SplashFlow, UpdateGateThatStartedAnInstallerKeepsTheSplash)
{
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    backend.on("POST", "/api/v1/users/auth/session-bootstrap", ScriptedReply::json(200, kStaff));
    auto gate = updateGate;
    // A false answer tells the start not to go on.
    gate->answer = false;
    signIn(QStringLiteral("CASHIER"));
    openSplash();
    // Settling inside the condition keeps pending work moving on each poll, so the gate is reached
    // without guessing how long that takes.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return gate->asked == 1;
    }));
    // Goes one second past the routing limit, to 91 seconds for a limit of 90. A start held by the
    // gate must not be taken for a hung one: no fallback, no toast, and the user stays signed in.
    settle(SplashScreenController::kRoutingLimit + fw::Millis(1000));
    EXPECT_EQ(top(), Routes::PATH_WELCOME);
    EXPECT_TRUE(signedIn());
    EXPECT_TRUE(toasts.empty());
}

struct OfflineRow {
    const char* name;
    bool localSetupDone;
    const char* route;
    const char* toast;
};

void PrintTo(const OfflineRow& row, std::ostream* os)
{
    *os << row.name;
}

class OfflineDesktopStart : public splashtest::SplashFixture, public ::testing::WithParamInterface<OfflineRow> {};

// The server could answer everything, but the connection is dropped at the update gate, so routing
// has to work from what is on the device. Whether the local setup was completed earlier decides
// between an offline start and staying on the splash with a message.
TEST_P(OfflineDesktopStart, UsesTheCachedUserOnlyAfterTheLocalSetup)
{
    const OfflineRow& row = GetParam();
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    backend.on("POST", "/api/v1/users/auth/session-bootstrap", ScriptedReply::json(200, kStaff));
    backend.on("GET", "/api/v1/businesses/b1",
               ScriptedReply::json(200, R"({"data":{"id":"b1","name":"Cafe One","status":"01","businessType":"RESTAURANT"}})"));
    auto offline = offlineRuntime;
    offline->completed = row.localSetupDone;
    // The connection drops once the configuration has arrived (the last step before routing).
    auto gate = updateGate;
    // Runs at the moment the gate is asked. Dropping the connection any earlier would test a
    // failed configuration sync instead.
    gate->whenAsked = [] { isConnectionAvailable().set(false); };
    // Caches a user named "Ayesha". The scripted bootstrap would bring "Ayesha Khan", so the name
    // check at the end shows which record is in use.
    signIn(QStringLiteral("CASHIER"));
    openSplash();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return gate->asked == 1;
    }));
    EXPECT_TRUE(waitForRoute(QString::fromLatin1(row.route))) << "ended on " << top().toStdString();
    EXPECT_EQ(lastToast().toStdString(), row.toast);
    EXPECT_TRUE(signedIn());
    // The cached user is not replaced by the bootstrap's record.
    EXPECT_EQ(Session::getLoggedInUser().name, QStringLiteral("Ayesha"));
}

INSTANTIATE_TEST_SUITE_P(Table, OfflineDesktopStart,
                         // The landing's business lookup needs the connection, so the cached
                         // staff user lands on the storefront.
                         ::testing::Values(OfflineRow{"LocalSetupDoneStartsOffline", true, "/restaurants", ""},
                                           OfflineRow{"FirstStartStaysOnTheSplash", false, "/welcome",
                                                      "First desktop login requires internet to complete local sync setup."}),
                         [](const ::testing::TestParamInfo<OfflineRow>& info) { return std::string(info.param.name); });

// The desktop's local setup after the bootstrap hangs past the 90-second limit: the sign-in
// fallback runs at the limit, and when the setup finally finishes its result is dropped, whether
// it comes while the sign-out runs or after the sign-in screen has replaced the splash.
class LateRouting : public splashtest::SplashFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LateRouting, PastNinetySecondsFallsBackToSignInAndDropsTheLateResult)
{
    const bool releaseAfterSignInOpened = GetParam();
    std::vector<QString> unhandled;
    // Puts the former handler back on every way out, including a failed ASSERT. It is declared
    // after the vector and so destroyed before it, which keeps the handler from outliving the list
    // it writes to.
    struct HandlerRestore {
        fw::UnhandledErrorHandler previous;
        ~HandlerRestore() { fw::setUnhandledErrorHandler(previous); }
    } restore{fw::setUnhandledErrorHandler([&](const fw::UnhandledError& e) { unhandled.push_back(e.tag + u' ' + e.message); })};
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    backend.on("POST", "/api/v1/users/auth/session-bootstrap", ScriptedReply::json(200, kStaff));
    auto offline = offlineRuntime;
    // Keeps the local setup pending until the test completes it through release.
    offline->hold = true;
    signIn(QStringLiteral("CASHIER"));
    openSplash();
    // The setup must have been entered before the clock moves, or the limit would catch some
    // earlier step.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return offline->marks == 1;
    }));

    settle(SplashScreenController::kRoutingLimit - fw::Millis(1));
    EXPECT_EQ(top(), Routes::PATH_WELCOME);
    // Moves the clock without settling, so the sign-out has begun but need not be finished. That
    // leaves the gap in which the false variant delivers its late result.
    clock->advance(fw::Millis(1)); // the limit passes: the fallback starts signing out
    if (!releaseAfterSignInOpened)
        offline->release.complete(true);
    EXPECT_TRUE(waitForRoute(QStringLiteral("/signin")));
    if (releaseAfterSignInOpened) {
        // By now the splash has been replaced. The second wait lets the late result run its
        // course, and the history check then shows that it opened nothing more.
        offline->release.complete(true);
        EXPECT_TRUE(waitForRoute(QStringLiteral("/signin")));
    }

    EXPECT_EQ(historyText(), "/welcome /signin");
    EXPECT_FALSE(signedIn());
    EXPECT_TRUE(controller->abortedByTimeout);
    // The text after << is evaluated only when the check fails, that is, when the list has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(unhandled.empty()) << unhandled.front().toStdString();
}

// The parameter says when the held setup is released: false during the sign-out, true once the
// sign-in screen is open.
INSTANTIATE_TEST_SUITE_P(Table, LateRouting, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "ResultAfterTheSignInScreenOpened" : "ResultWhileSigningOut");
});

// The store's in-app update on Android: what the store says and the last attempt decide whether
// the immediate update runs; the routing follows in every case.
struct FakeStore final : InAppUpdateSource {
    Info info;
    bool checkFails = false;
    bool updateFails = false;
    int immediateUpdates = 0;
    // The fixed installed build that every row is measured against: 41 is newer, 40 is not.
    qint64 installedBuildNumber() const override { return 40; }
    // Thrown inside a coroutine, the error reaches the caller when it awaits the task, not at the
    // call, much as a real failed lookup would arrive.
    QCoro::Task<Info> checkForUpdate() override
    {
        if (checkFails)
            throw std::runtime_error("store unreachable");
        co_return info;
    }
    QCoro::Task<void> performImmediateUpdate() override
    {
        // Counted before the failure is thrown, so a cancelled update still counts as one that was
        // started.
        ++immediateUpdates;
        if (updateFails)
            throw std::runtime_error("update cancelled");
        // Makes this function a coroutine; without it the body would have to build and return a
        // task itself.
        co_return;
    }
};

// The first fields are what the store reports, the next two describe the remembered attempt, and
// the rest are faults to inject and the number of updates expected.
struct StoreRow {
    const char* name;
    InAppUpdateSource::Availability availability;
    qint64 available;
    bool immediateAllowed;
    qint64 lastAttemptAvailable; // 0: no attempt stored (installed code 40 when stored)
    qint64 lastAttemptHoursAgo;
    bool checkFails;
    bool updateFails;
    int expectedImmediateUpdates;
};

void PrintTo(const StoreRow& row, std::ostream* os)
{
    *os << row.name;
}

class AndroidStoreUpdate : public splashtest::SplashFixture, public ::testing::WithParamInterface<StoreRow> {};

// Nobody is signed in, so every row must end at the mobile sign-in, even when the store check or
// the update throws. The rows differ only in whether the update was started.
TEST_P(AndroidStoreUpdate, RunsTheImmediateUpdateOnlyWhenDueThenRoutes)
{
    const StoreRow& row = GetParam();
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kUpToDate));
    setPlatform(splashtest::kAndroid);
    auto store = std::make_shared<FakeStore>();
    store->info = {row.availability, row.available, row.immediateAllowed};
    store->checkFails = row.checkFails;
    store->updateFails = row.updateFails;
    // Registered before the splash opens, so the start finds this store.
    fw::Registry::instance().put<InAppUpdateSource>(store);
    // Read from the virtual clock before the start; it dates the earlier attempt and is the lower
    // bound for the new one.
    const qint64 nowMs = clock->now().toMSecsSinceEpoch();
    if (row.lastAttemptAvailable > 0) {
        AppSharedPreferences::putInt(SplashScreenController::kLastAttemptVersionCode, 40);
        AppSharedPreferences::putInt(SplashScreenController::kLastAttemptAvailableVersion, row.lastAttemptAvailable);
        // An attempt 13 hours ago is stored as 46,800,000 ms before now, just outside the
        // twelve-hour pause, while one hour ago falls inside it.
        AppSharedPreferences::putInt(SplashScreenController::kLastAttemptAtMs, nowMs - row.lastAttemptHoursAgo * 3600 * 1000);
    }

    openSplash();
    EXPECT_TRUE(waitForRoute(Routes::LOGIN_OPTIONS_MOB)) << "ended on " << top().toStdString();
    EXPECT_EQ(store->immediateUpdates, row.expectedImmediateUpdates);
    // This also covers the row whose update fails: the attempt is remembered whatever its result,
    // so a cancelled update is not offered again straight away.
    if (row.expectedImmediateUpdates > 0) {
        // The attempt is remembered for the next start.
        EXPECT_EQ(AppSharedPreferences::getInt(SplashScreenController::kLastAttemptVersionCode), 40);
        EXPECT_EQ(AppSharedPreferences::getInt(SplashScreenController::kLastAttemptAvailableVersion), row.available);
        // Checked as a range, because the virtual clock may move between the opening of the splash
        // and the attempt.
        const qint64 attemptAt = AppSharedPreferences::getInt(SplashScreenController::kLastAttemptAtMs);
        EXPECT_GE(attemptAt, nowMs);
        EXPECT_LE(attemptAt, clock->now().toMSecsSinceEpoch());
    }
}

using Avail = InAppUpdateSource::Availability;
// The pause applies only to the version already tried: with 41 tried an hour ago, 41 is held back
// but 42 is offered. An update already in progress is resumed even though the store does not allow
// an immediate one, while the same refusal stops an update that is merely available.
INSTANTIATE_TEST_SUITE_P(
    Table, AndroidStoreUpdate,
    ::testing::Values(
        StoreRow{"NewerVersionUpdatesAtOnce", Avail::Available, 41, true, 0, 0, false, false, 1},
        StoreRow{"SameUpdateWithinTwelveHoursIsNotOfferedAgain", Avail::Available, 41, true, 41, 1, false, false, 0},
        StoreRow{"SameUpdateAfterTwelveHoursIsOfferedAgain", Avail::Available, 41, true, 41, 13, false, false, 1},
        StoreRow{"AnotherVersionIsOfferedWithinTwelveHours", Avail::Available, 42, true, 41, 1, false, false, 1},
        StoreRow{"ImmediateUpdateNotAllowed", Avail::Available, 41, false, 0, 0, false, false, 0},
        StoreRow{"OfferedVersionIsNotNewer", Avail::Available, 40, true, 0, 0, false, false, 0},
        StoreRow{"NoUpdateAvailable", Avail::NotAvailable, 0, true, 0, 0, false, false, 0},
        StoreRow{"UpdateAlreadyInProgressIsResumed", Avail::DeveloperTriggeredInProgress, 41, false, 0, 0, false, false, 1},
        StoreRow{"FailedUpdateGoesOn", Avail::Available, 41, true, 0, 0, false, true, 1},
        StoreRow{"FailedStoreCheckGoesOn", Avail::Available, 41, true, 0, 0, true, false, 0}),
    [](const ::testing::TestParamInfo<StoreRow>& info) { return std::string(info.param.name); });

} // namespace
