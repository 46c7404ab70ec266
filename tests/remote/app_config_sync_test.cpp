// The app-configuration area and its sync over real HTTP: request shapes, the splash and
// sign-in outcomes, the local cache, the update guards and the time limit on the virtual clock.
#include "support/test_box.h"
#include "remote_fixture.h"

#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/login_finalize.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "data/remote/v1/app_config/app_config_local_cache.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Adds to the remote fixture an open local box for the cached configuration, and puts back the
// process-wide state that these tests change.
class AppConfigSyncTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // The box lies in the test's own directory, so nothing cached by one test is seen by the
        // next. A fatal failure here makes googletest skip the test body.
        ASSERT_TRUE(testsupport::openTestBox(boxKeys, dir.path() + QStringLiteral("/box")));
        // The flag is reached through a static accessor and outlives a test, so it is lowered
        // here; otherwise the check that applying a configuration raises it could pass by
        // accident.
        AppConfigSession::appConfigOnServer().set(false);
    }
    void TearDown() override
    {
        // The sink set by a test captures a local variable of that test by reference, so it must
        // be gone before anything else can call it.
        AppConfigSession::setSessionSink({});
        // A reply to an early request that no splash has taken would otherwise decide the first
        // splash of the next test.
        AppConfigRemoteLoader::dropSplashSyncSentEarly();
        HiveServiceProbe::reset();
        // The base part goes last, the reverse of the order in SetUp.
        RemoteFixture::TearDown();
    }

    // The version text "cached" marks this copy, so a test can tell it from the built-in
    // configuration. The assertion ends only this helper, not the test that called it.
    void cacheRevision(int64_t revision)
    {
        AppConfig c;
        c.configRevision = revision;
        c.appVersion = QStringLiteral("cached");
        ASSERT_TRUE(await(AppConfigLocalCache::save(c)));
    }
    void onSync(int status, const char* body)
    {
        backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(status, body));
    }
    // Counts by path without the query, so requests to the sync path below it are not included.
    size_t fetches() const { return backend.requestsTo("GET", "/api/v1/app-configs").size(); }

    // A member, so that it lives until after TearDown and thus longer than the box opened with it.
    InMemorySecureStore boxKeys;
};

// Follows the revision from its source to the request: the built-in value, then the cached one,
// then the query of the sync.
TEST_F(AppConfigSyncTest, RevisionForSyncComesFromTheCacheAndTheSyncIsAnonymous)
{
    EXPECT_EQ(AppConfigLocalCache::revisionForSync(), QStringLiteral("1"));
    // Nothing cached: the revision of the configuration the program starts with.
    EXPECT_EQ(AppConfigLocalCache::revisionForSync(), QString::number(AppConfig().configRevision));
    cacheRevision(7);
    EXPECT_EQ(AppConfigLocalCache::revisionForSync(), QStringLiteral("7"));
    ASSERT_TRUE(AppConfigLocalCache::load());
    EXPECT_EQ(AppConfigLocalCache::load()->appVersion, QStringLiteral("cached"));

    // Tokens are held before the sync on purpose. Without them, the missing authorization header
    // at the end would prove nothing.
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future());
    onSync(200, R"({"data":{"upToDate":true,"configRevision":7}})");
    auto outcome = await(AppConfigRemoteLoader::syncOnSplash(QStringLiteral("CASHIER")));
    ASSERT_TRUE(outcome);
    const auto seen = backend.requestsTo("GET", "/api/v1/app-configs/sync");
    ASSERT_EQ(seen.size(), 1u);
    // The whole target is compared: the cached 7 is sent, and the role given to the call does not
    // appear in the query.
    EXPECT_EQ(seen[0].target, "/api/v1/app-configs/sync?configRevision=7");
    EXPECT_FALSE(seen[0].hasHeader("authorization"));
}

// One row describes what the server says, what is cached and what a full fetch would give, and
// then the single outcome expected. Both parameterised tests below run the same rows.
struct SyncCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int status;
    const char* reply;
    bool login;
    // Passed on as written; the row with " SYSTEM_ADMIN " shows that spaces around the role are
    // ignored.
    const char* role;
    // Having a cached copy is not enough to proceed: with revision 4 cached and upToDate sent as
    // the text "true", the outcome is still a failure.
    int64_t cachedRevision; // 0: nothing cached
    int fetchStatus;        // 0: no fetch scripted
    const char* fetchReply;
    // expected outcome
    enum Kind { Proceed, Failure, ForceSignOut, Defaults } kind;
    int64_t revision;      // of the configuration for Proceed
    const char* errorCode; // for Failure
    // Zero is a real check where a fetch is scripted: it shows that the cached copy was used
    // although the server would have answered.
    size_t expectFetches;
};

class SyncOutcomes : public AppConfigSyncTest, public ::testing::WithParamInterface<SyncCase> {
protected:
    // Sign-in and splash answer with different types; both are copied into this one so that a
    // single function can judge them.
    struct Seen {
        std::optional<remote::ApiError> error;
        std::optional<AppConfig> config;
        bool forceLogout = false;
        bool defaults = false;
    };

    // Must run before any sync starts, as the cached revision goes into the request.
    void script(const SyncCase& c)
    {
        if (c.cachedRevision)
            cacheRevision(c.cachedRevision);
        onSync(c.status, c.reply);
        if (c.fetchStatus)
            backend.on("GET", "/api/v1/app-configs", ScriptedReply::json(c.fetchStatus, c.fetchReply));
    }
    // Empty when the call did not finish. The caller asserts that, because googletest's fatal
    // assertions work only in functions returning void.
    static std::optional<Seen> sync(const SyncCase& c)
    {
        Seen seen;
        if (c.login) {
            auto o = await(AppConfigRemoteLoader::syncOnLogin(QString::fromLatin1(c.role)));
            if (!o)
                return std::nullopt;
            // The sign-out flag is not set on this path and stays false: a sign-in has no such
            // outcome.
            seen.error = o->error;
            seen.config = o->config;
            seen.defaults = o->useDefaultConfig;
        } else {
            auto o = await(AppConfigRemoteLoader::syncOnSplash(QString::fromLatin1(c.role)));
            if (!o)
                return std::nullopt;
            seen.error = o->error;
            seen.config = o->config;
            seen.forceLogout = o->forceLogout;
            seen.defaults = o->useDefaultConfig;
        }
        return seen;
    }
    // The four outcomes exclude each other, so each branch also checks that nothing of the other
    // three is set.
    static void expectOutcome(const SyncCase& c, const Seen& s)
    {
        switch (c.kind) {
        case SyncCase::Proceed:
            ASSERT_TRUE(s.config);
            EXPECT_FALSE(s.error || s.forceLogout || s.defaults);
            EXPECT_EQ(s.config->configRevision, c.revision);
            break;
        case SyncCase::Failure:
            ASSERT_TRUE(s.error);
            EXPECT_FALSE(s.config || s.forceLogout || s.defaults);
            EXPECT_EQ(s.error->code(), QString::fromLatin1(c.errorCode));
            break;
        case SyncCase::ForceSignOut:
            EXPECT_TRUE(s.forceLogout);
            EXPECT_FALSE(s.error || s.config || s.defaults);
            break;
        case SyncCase::Defaults:
            EXPECT_TRUE(s.defaults);
            EXPECT_FALSE(s.error || s.config || s.forceLogout);
            break;
        }
    }
    size_t syncs() const { return backend.requestsTo("GET", "/api/v1/app-configs/sync").size(); }
};

// The plain path: one sync request, and a full fetch only where the row expects it.
TEST_P(SyncOutcomes, FollowTheReply)
{
    const SyncCase c = GetParam();
    script(c);
    const auto seen = sync(c);
    ASSERT_TRUE(seen);
    expectOutcome(c, *seen);
    EXPECT_EQ(fetches(), c.expectFetches);
    EXPECT_EQ(syncs(), 1u);
}

// The splash's request sent before the splash asks (while the window is built): the splash
// decides on that reply as on its own, without asking again, and only once; a sign-in's sync
// never takes it. The revision sent is the cached one in both.
TEST_P(SyncOutcomes, SentAheadOfTheSplashTheSameReplyDecides)
{
    const SyncCase c = GetParam();
    script(c);
    // The replies and the cache are ready by now, which they must be, since this sends the request
    // straight away.
    AppConfigRemoteLoader::startSplashSyncEarly();
    AppConfigRemoteLoader::startSplashSyncEarly(); // a second start sends nothing more
    // Waits until the early request has arrived, so the counts below do not depend on timing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return syncs() == 1; }));
    const auto seen = sync(c);
    ASSERT_TRUE(seen);
    expectOutcome(c, *seen);
    EXPECT_EQ(fetches(), c.expectFetches);
    // A splash lives on the early request, so one in all; a sign-in sends its own beside it, so
    // two.
    EXPECT_EQ(syncs(), c.login ? 2u : 1u);
    // With nothing cached the built-in revision 1 is expected, otherwise the cached one, for
    // instance configRevision=3.
    const std::string revision = "configRevision=" + std::to_string(c.cachedRevision ? c.cachedRevision : 1);
    for (const auto& request : backend.requestsTo("GET", "/api/v1/app-configs/sync"))
        EXPECT_NE(request.target.find(revision), std::string::npos) << request.target;

    // A sign-in's sync left the early reply to the splash; the splash after that asks anew.
    if (c.login) {
        ASSERT_TRUE(await(AppConfigRemoteLoader::syncOnSplash(QString::fromLatin1(c.role))));
        EXPECT_EQ(syncs(), 2u);
    }
    ASSERT_TRUE(await(AppConfigRemoteLoader::syncOnSplash(QString::fromLatin1(c.role))));
    // The early reply is used up by now, so this splash had to ask. Splash rows go from 1 to 2;
    // sign-in rows stay at 2 while the waiting reply is taken, then reach 3.
    EXPECT_EQ(syncs(), c.login ? 3u : 2u);
}

// Carries no configuration, so a splash signs out, whereas a sign-in, which ignores the flag, is
// left with nothing to proceed with.
const char* kForceLogout = R"({"data":{"upToDate":false,"configRevision":8,"forceLogout":true}})";
// The same reply leads to two outcomes by role: an administrator gets the defaults, a cashier the
// failure.
const char* kNotInit = R"({"error":{"code":"APP_CONFIG_NOT_INITIALIZED","message":"missing"}})";

// The up-to-date rows trace the order of sources. A cached revision 4 is used without a fetch.
// With no cache, one fetch is made: ["text",{"configRevision":5}] gives 5, as the text is skipped;
// an empty list gives the built-in revision 1; a failed fetch ends as not initialised, not as the
// server's own error. When the server sends a configuration, it wins over the cached one, so 8
// replaces 3.
INSTANTIATE_TEST_SUITE_P(
    , SyncOutcomes,
    ::testing::Values(SyncCase{"SplashForceLogoutWithoutConfig", 200, kForceLogout, false, "CASHIER", 0, 0, "",
                               SyncCase::ForceSignOut, 0, "", 0},
                      SyncCase{"LoginIgnoresForceLogoutAndHasNoConfig", 200, kForceLogout, true, "CASHIER", 0, 0, "",
                               SyncCase::Failure, 0, "APP_CONFIG_NOT_INITIALIZED", 0},
                      SyncCase{"MismatchWithConfigProceeds", 200,
                               R"({"data":{"upToDate":false,"configRevision":8,"config":{"configRevision":8}}})", false,
                               "CASHIER", 3, 0, "", SyncCase::Proceed, 8, "", 0},
                      SyncCase{"LoginMismatchWithConfigProceeds", 200,
                               R"({"data":{"upToDate":false,"config":{"configRevision":9}}})", true, "CASHIER", 0, 0, "",
                               SyncCase::Proceed, 9, "", 0},
                      SyncCase{"UpToDateAsTextIsNotUpToDate", 200, R"({"data":{"upToDate":"true"}})", false, "CASHIER", 4, 0, "",
                               SyncCase::Failure, 0, "APP_CONFIG_NOT_INITIALIZED", 0},
                      SyncCase{"UpToDateUsesTheCacheWithoutFetching", 200, R"({"data":{"upToDate":true,"configRevision":4}})",
                               false, "CASHIER", 4, 200, R"({"data":[]})", SyncCase::Proceed, 4, "", 0},
                      SyncCase{"UpToDateWithoutCacheFetches", 200, R"({"data":{"upToDate":true}})", true, "CASHIER", 0, 200,
                               R"({"data":["text",{"configRevision":5}]})", SyncCase::Proceed, 5, "", 1},
                      SyncCase{"UpToDateWithEmptyFetchUsesBuiltIn", 200, R"({"data":{"upToDate":true}})", false, "CASHIER", 0,
                               200, R"({"data":[]})", SyncCase::Proceed, 1, "", 1},
                      SyncCase{"UpToDateWithFailedFetchIsNotInitialised", 200, R"({"data":{"upToDate":true}})", false, "CASHIER",
                               0, 500, "{}", SyncCase::Failure, 0, "APP_CONFIG_NOT_INITIALIZED", 1},
                      SyncCase{"NotInitialisedAdminGetsDefaults", 404, kNotInit, false, " SYSTEM_ADMIN ", 0, 0, "",
                               SyncCase::Defaults, 0, "", 0},
                      SyncCase{"NotInitialisedAdminAtLoginGetsDefaults", 404, kNotInit, true, "SYSTEM_ADMIN", 0, 0, "",
                               SyncCase::Defaults, 0, "", 0},
                      SyncCase{"NotInitialisedCashierFails", 404, kNotInit, false, "CASHIER", 0, 0, "", SyncCase::Failure, 0,
                               "APP_CONFIG_NOT_INITIALIZED", 0},
                      SyncCase{"OtherErrorsPassThrough", 500, R"({"error":{"code":"DB_DOWN","message":"x"}})", true,
                               "SYSTEM_ADMIN", 0, 0, "", SyncCase::Failure, 0, "DB_DOWN", 0},
                      SyncCase{"MalformedConfigIsAParseError", 200, R"({"data":{"upToDate":false,"config":{"appVersion":5}}})",
                               false, "CASHIER", 0, 0, "", SyncCase::Failure, 0, "PARSE_ERROR", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The error is built by the program and not taken from the reply: the server's text "missing" is
// replaced, and the status is 0 although the reply was a 404.
TEST_F(AppConfigSyncTest, NotInitialisedFailureCarriesTheResolvedText)
{
    onSync(404, kNotInit);
    auto o = await(AppConfigRemoteLoader::syncOnSplash(QStringLiteral("CASHIER")));
    ASSERT_TRUE(o && o->error);
    const remote::ApiError expected = AppConfigRemoteLoader::notInitializedError();
    EXPECT_EQ(o->error->message(), QStringLiteral("Application configuration is not initialized"));
    EXPECT_EQ(o->error->userMessage(), expected.userMessage());
    EXPECT_FALSE(o->error->userMessage().isEmpty());
    EXPECT_EQ(o->error->statusCode(), 0);
}

TEST_F(AppConfigSyncTest, SyncThatNeverAnswersFailsWithATimeOutOnTheVirtualClock)
{
    // In place before the call starts, so that the call's time limit is measured on this clock.
    fw::ScopedVirtualClock clock;
    auto slow = ScriptedReply::json(200, R"({"data":{"upToDate":true}})");
    // Longer than the one second that the await below allows, so this reply cannot arrive in time
    // to decide the outcome.
    slow.delay = std::chrono::milliseconds(3000);
    backend.on("GET", "/api/v1/app-configs/sync", slow);
    auto task = AppConfigRemoteLoader::syncOnSplash(QStringLiteral("CASHIER"));
    // The clock may move only once the request is under way; moved sooner, the steps could pass
    // before the limit had begun to run.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/app-configs/sync").size() == 1; }));
    // The two steps add up to 30.5 seconds. Events are processed in between, so that whatever
    // falls due in the first 29 seconds is handled before the rest passes.
    clock->advance(std::chrono::milliseconds(29000));
    QCoreApplication::processEvents();
    clock->advance(std::chrono::milliseconds(1500));
    auto o = await(std::move(task), std::chrono::milliseconds(1000));
    ASSERT_TRUE(o && o->error);
    EXPECT_EQ(o->error->code(), QStringLiteral("REQUEST_TIMEOUT"));
    EXPECT_FALSE(o->config || o->forceLogout || o->useDefaultConfig);
}

TEST_F(AppConfigSyncTest, UpdateGuardsSendNothingAndUpdateSendsOnlySetFields)
{
    auto blankId = await(AppConfigApi::instance().update(QStringLiteral("  "), boost::json::parse(R"({"a":1})").as_object()));
    ASSERT_TRUE(blankId && blankId->isFailure());
    EXPECT_EQ(blankId->error()->userMessage(), QStringLiteral("Configuration id is missing."));
    // Null fields are dropped from an update. Here both are null, so nothing remains and the call
    // is refused.
    auto nothing = await(
        AppConfigApi::instance().update(QStringLiteral("app_configs"), boost::json::parse(R"({"a":null,"b":null})").as_object()));
    ASSERT_TRUE(nothing && nothing->isFailure());
    EXPECT_EQ(nothing->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_EQ(nothing->error()->userMessage(), QStringLiteral("Nothing to save."));
    // Covers both refused updates, and has to stand before the one that is sent.
    EXPECT_TRUE(backend.requests().empty());

    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future());
    backend.on("PUT", "/api/v1/app-configs/app_configs",
               ScriptedReply::json(200, R"({"data":{"configRevision":12,"appVersion":"2.0.0"}})"));
    // Only appVersion may arrive: a null means "not set" here and does not clear the field on the
    // server.
    auto updated = await(AppConfigApi::instance().update(
        QStringLiteral("app_configs"), boost::json::parse(R"({"appVersion":"2.0.0","minDesktopVersion":null})").as_object()));
    ASSERT_TRUE(updated && updated->isSuccess()) << updated->toString().toStdString();
    EXPECT_EQ(updated->data()->configRevision, 12);
    const auto seen = backend.requestsTo("PUT", "/api/v1/app-configs/app_configs");
    ASSERT_EQ(seen.size(), 1u);
    // Both sides are parsed first, so spacing and the order of keys do not matter.
    EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(R"({"appVersion":"2.0.0"})"));
    EXPECT_EQ(seen[0].header("authorization"), "Bearer acc");
    // Three updates were called, but the loader came up once, for the one that was sent.
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
}

TEST_F(AppConfigSyncTest, CreateAndFetchShapes)
{
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future());
    AppConfig config;
    config.configRevision = 30;
    const boost::json::object body = AppConfigPayload::forWrite(config);
    // The revision is left out of what is written. With the size check below, this shows that it
    // is the only key left out.
    EXPECT_FALSE(body.contains("configRevision"));
    EXPECT_EQ(body.size(), config.toMap().size() - 1);

    backend.on("POST", "/api/v1/app-configs", ScriptedReply::json(201, R"({"data":{"configRevision":2}})"));
    auto created = await(AppConfigApi::instance().create(body));
    ASSERT_TRUE(created && created->isSuccess());
    EXPECT_EQ(created->data()->configRevision, 2);
    const auto posted = backend.requestsTo("POST", "/api/v1/app-configs");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(boost::json::parse(posted[0].body), boost::json::value(body));
    EXPECT_EQ(posted[0].header("authorization"), "Bearer acc");

    backend.on("GET", "/api/v1/app-configs", ScriptedReply::json(200, R"({"data":[]})"));
    auto fetched = await(AppConfigApi::instance().fetch());
    ASSERT_TRUE(fetched && fetched->isSuccess());
    // An empty list is a success and gives the built-in configuration, not an error.
    EXPECT_EQ(*fetched->data(), AppConfig());
    const auto got = backend.requestsTo("GET", "/api/v1/app-configs");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].target, "/api/v1/app-configs?page=1&limit=1");
    // Tokens are held and the create above used one, so the fetch leaves the header out by itself.
    EXPECT_FALSE(got[0].hasHeader("authorization"));
}

// Applying a configuration has three effects, checked in turn: the session gets it, the flag set
// to false in SetUp goes up, and the cache holds it, so the next sync would send revision 21.
TEST_F(AppConfigSyncTest, ApplyInstallsCachesAndRaisesThePresentFlag)
{
    std::optional<AppConfig> installed;
    AppConfigSession::setSessionSink([&](const AppConfig& c) { installed = c; });
    AppConfig config;
    config.configRevision = 21;
    ASSERT_TRUE(await(AppConfigSession::apply(config)));
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->configRevision, 21);
    EXPECT_TRUE(AppConfigSession::appConfigOnServer().value());
    EXPECT_EQ(AppConfigLocalCache::revisionForSync(), QStringLiteral("21"));
}

} // namespace

namespace {

// Expectations are about the state left behind after sign-in, not about the sync's outcome as
// such.
struct LoaderCase {
    const char* name;
    const char* role;
    int status;
    const char* reply;
    bool ok;
    // Compared only in rows where ok is true; the failing rows put 0 here as a filler.
    int64_t sessionRevision; // the session's configuration revision afterwards
    // The failing rows expect true, which is the value set before the call: a failure leaves the
    // flag alone.
    bool serverFlag;
    bool toast;
};

class LoginLoader : public AppConfigSyncTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoginLoader, InstallsTheSyncedOrBuiltInConfigurationOrShowsTheFailure)
{
    const LoaderCase c = GetParam();
    // The session is shared by the whole process, so what earlier tests left in it is cleared
    // first.
    Session::resetForTests();
    AppConfig stale;
    stale.configRevision = 77; // a stale value that must be replaced
    AppConfigSync::adopt(stale);
    AppConfigSync::install();
    // Raised beforehand so that the administrator's row, which expects false, proves that using
    // the built-in configuration lowers it.
    AppConfigSession::appConfigOnServer().set(true);
    onSync(c.status, c.reply);

    auto ok = await(LoginAppConfigLoader::applyToSession(QString::fromLatin1(c.role)));
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, c.ok);
    if (c.ok) {
        EXPECT_EQ(AppConfigStore::current().configRevision, c.sessionRevision);
    }
    EXPECT_EQ(AppConfigSession::appConfigOnServer().value(), c.serverFlag);
    EXPECT_EQ(!toasts.empty(), c.toast);
    if (c.toast) {
        EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    }
}

// The two 404 rows differ only in the role. The administrator continues with the built-in revision
// and sees no message; the cashier is stopped and shown an error.
INSTANTIATE_TEST_SUITE_P(
    , LoginLoader,
    ::testing::Values(LoaderCase{"SyncedConfigIsApplied", "CASHIER", 200,
                                 R"({"data":{"upToDate":false,"config":{"configRevision":9}}})", true, 9, true, false},
                      LoaderCase{"AdminWithoutServerConfigUsesBuiltIn", "SYSTEM_ADMIN", 404, kNotInit, true,
                                 AppConfig().configRevision, false, false},
                      LoaderCase{"CashierWithoutServerConfigCannotContinue", "CASHIER", 404, kNotInit, false, 0, true, true},
                      LoaderCase{"ServerErrorIsShown", "CASHIER", 500, R"({"error":{"code":"DB_DOWN","message":"x"}})", false, 0,
                                 true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
