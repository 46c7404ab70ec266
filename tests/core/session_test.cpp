/*
 * Runs the signed-in session against a real box on disk and a scripted back end: sign-out, expiry,
 * stored records, the default business, login checks, one-time codes and per-user settings. A test
 * usually stores a user, holds tokens and scripts the replies, then runs a coroutine to its end
 * and compares the recorded requests, the box and the state in memory. Replies have to be scripted
 * before the call that needs them. The session hooks itself into the REST layer when it is
 * installed, so the fixture unhooks it before the layer below is taken down.
 */
#include "support/test_box.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/utils/order_number_generator.h"
#include "app/core/utils/otp_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "data/remote/remote_env.h"
#include "app/core/session/business_context.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/pin_hash.h"
#include "app/base/json/json_read.h"
#include "data/remote/v1/core/reply_reading.h"
#include "framework/registry.h"
#include "remote/remote_fixture.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QVariantMap>

#include <tuple>

namespace {

// The default status "01" is one that the choice of a default business accepts; tests pass "02"
// for a business that must be refused. The category ids decide which lists the business appears in
// when the platform's businesses are indexed.
Business sessionBusiness(const QString& id, QStringList categories = {}, const QString& status = QStringLiteral("01"))
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = id;
    b.categoryIds = std::move(categories);
    b.status = status;
    return b;
}

// The id is taken as given, blanks included, because some tests pass " u1 " or "  " to check
// trimming and refusal. The remaining fields stay as User::empty() leaves them.
User user(const QString& id, const QString& role)
{
    User u = User::empty();
    u.id = id;
    u.role = role;
    return u;
}

// The whole header value is compared, so a missing token, an older one or another scheme does not
// match.
bool hasBearer(const testsupport::RecordedRequest& r, const std::string& token)
{
    return r.header("authorization") == "Bearer " + token;
}

// Counts the sign-in screens a sign-out opens.
struct CountingLoginScreen final : SessionLoginScreen {
    // Holds a reference to the fixture's counter and no copy, so the counter has to live as long
    // as this screen is registered.
    explicit CountingLoginScreen(int& count) : opened(count) {}
    QCoro::Task<void> goToLoginScreen(QWidget*) override
    {
        // Counted before the coroutine ends and without suspending, so the count is up to date as
        // soon as the call has returned to the sign-out.
        ++opened;
        co_return;
    }
    int& opened;
};

// The session cache over a real box in a private folder and the REST layer on a fake back end.
class SessionTest : public remotetest::RemoteFixture {
protected:
    // The base fixture goes first because it provides the store and the folder. The box has to be
    // open before the session is reset and installed, since the session keeps its records there.
    // The sign-in screen is registered last, so that a sign-out opens the counting one.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        Session::install();
        fw::Registry::instance().put<SessionLoginScreen>(std::make_shared<CountingLoginScreen>(loginScreens));
    }
    // The two handlers are replaced with empty functions before the base fixture goes down.
    // Otherwise the expired-session handler would keep calling into the session of a test that is
    // over.
    void TearDown() override
    {
        V1AuthSessionExpiredHandler::setSignOut({});
        V1AuthSessionExpiredHandler::setMarkSignedOut({});
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    // Scripts a call that only a request with the live access token may make.
    void requireToken(const std::string& method, const std::string& path)
    {
        // The answer is worked out for each request from its header. A call sent after the tokens
        // were cleared therefore gets a 401, where a fixed 200 would hide the wrong order.
        backend.onRequest(method, path, [](const testsupport::RecordedRequest& r) {
            if (r.header("authorization") == "Bearer acc-1")
                return testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})");
            return testsupport::ScriptedReply::json(401, R"({"success":false,"error":{"code":"AUTH_TOKEN_MISSING"}})");
        });
    }

    // Matches the end of the path, so tests need not spell out the prefix, and keeps the order in
    // which requests arrived. The length is checked first because the subtraction is unsigned and
    // would wrap for a shorter path. For "/api/v1/auth/logout" (19 characters) and "/auth/logout"
    // (12) the comparison starts at 7.
    std::vector<testsupport::RecordedRequest> callsEndingWith(const std::string& suffix) const
    {
        std::vector<testsupport::RecordedRequest> out;
        for (const auto& r : backend.requests())
            if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(r);
        return out;
    }

    // Searches for part of the message, which suits tests that only need to know whether the
    // notice appeared. The expiry test compares the full text and counts it.
    bool sawExpiredToast() const
    {
        for (const auto& t : toasts)
            if (t.message.contains(QStringLiteral("session has expired")))
                return true;
        return false;
    }
    int loginScreens = 0;
};

// The device sign-out and the presence mark need a token that is still valid, and revoking ends
// it, so revocation has to come last. The local records are cleared too, but the user id must be
// read before that, since both calls carry it.
TEST_F(SessionTest, SignOutSpeaksToTheBackEndWithTheLiveTokenBeforeRevokingIt)
{
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("CASHIER")));
    PinVault::remember(QStringLiteral("u1"), QStringLiteral("123456"));
    ASSERT_TRUE(PinVault::hasRecord(QStringLiteral("u1")));
    SharedPrefQuery::setBusinessAsDefault(sessionBusiness(QStringLiteral("b1")));
    BusinessContext::instance().setAllBusinessesAgainstUser({sessionBusiness(QStringLiteral("b1"))});
    // These four values part ways at sign-out. The device id and the push token belong to the
    // device and stay; the two last-synced values tie that token to the user and are cleared.
    AppSharedPreferences::putString(Session::kDeviceId, QStringLiteral("dev-1"));
    AppSharedPreferences::putString(Session::kFirebaseToken, QStringLiteral("push-1"));
    AppSharedPreferences::putString(Session::kLastSyncedFcmToken, QStringLiteral("push-1"));
    AppSharedPreferences::putString(Session::kLastSyncedFcmUserId, QStringLiteral("u1"));
    AppSharedPreferences::putString(Session::kSelectedCity, QStringLiteral(R"({"id":"c1","label":"City"})"));
    {
        AppConfig config = AppConfigStore::current();
        // An easily recognised revision that is still expected at the end: the configuration does
        // not belong to the user and outlives the sign-out.
        config.configRevision = 7;
        AppConfigSync::adopt(config);
    }
    Session::userLoginInState().set(true);
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());

    requireToken("POST", "/api/v1/device-tokens/logout");
    requireToken("PATCH", "/api/collections/user_sessions/docs/u1");
    backend.on("POST", "/api/v1/auth/logout", testsupport::ScriptedReply::json(200, R"({"success":true})"));
    // Any call that lost its token and tried to refresh would end in the session-expired path.
    backend.on("POST", "/api/v1/auth/refresh",
               testsupport::ScriptedReply::json(401, R"({"success":false,"error":{"code":"AUTH_REFRESH_INVALID"}})"));

    ASSERT_TRUE(testsupport::await(Session::clearAllSessionAndLogout()));
    // The screen is waited for, so the test does not depend on it being open already at the moment
    // the sign-out task ends.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginScreens == 1; }));

    const auto device = callsEndingWith("/device-tokens/logout");
    ASSERT_EQ(device.size(), 1u);
    EXPECT_TRUE(hasBearer(device[0], "acc-1"));
    // The id in the body shows that the request was built from the stored user before that record
    // was emptied.
    EXPECT_NE(device[0].body.find(R"("userId":"u1")"), std::string::npos);
    EXPECT_NE(device[0].body.find(R"("deviceId":"dev-1")"), std::string::npos);
    const auto mark = callsEndingWith("/collections/user_sessions/docs/u1");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_TRUE(hasBearer(mark[0], "acc-1"));
    EXPECT_NE(mark[0].body.find(R"("isLoggedIn":false)"), std::string::npos);
    EXPECT_TRUE(callsEndingWith("/auth/refresh").empty());

    // The revocation is the last call of the three.
    const auto all = backend.requests();
    // back() on an empty vector is undefined behaviour, so the test has to stop here if nothing
    // was sent.
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all.back().path.find("/auth/logout"), std::string::npos);
    EXPECT_FALSE(sawExpiredToast());
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());

    // What the sign-out leaves in the box and in memory.
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(BusinessContext::getDefaultBusiness().id.isEmpty());
    EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QStringLiteral("user"));
    // The default user must still be present as a record with an empty id. A removed key would
    // give no value and fail the next check.
    auto defaultUser = app_prefs::getObject(SharedPrefQuery::kDefaultUser, [](const boost::json::object& m) {
        jsonio::ReadStatus s;
        return User::fromMap(m, s);
    });
    ASSERT_TRUE(defaultUser.has_value());
    EXPECT_TRUE(defaultUser->id.isEmpty());
    EXPECT_TRUE(BusinessContext::storedBusinessesOfUser().empty());
    EXPECT_TRUE(BusinessContext::instance().businessesAgainstUser.empty());
    // The chosen places are overwritten with objects whose id is blank. This holds for the two
    // areas as well, although the test stored only a city, so a reader finds a parseable object
    // under each of the three keys.
    for (const QString& key : {Session::kSelectedCity, Session::kSelectedMainArea, Session::kSelectedSubArea}) {
        auto choice = prefs_json::parseObject(AppSharedPreferences::getString(key));
        ASSERT_TRUE(choice.has_value()) << key.toStdString();
        EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(*choice, "id")), QString()) << key.toStdString();
    }
    EXPECT_EQ(AppSharedPreferences::getString(Session::kLastSyncedFcmToken), QString());
    EXPECT_EQ(AppSharedPreferences::getString(Session::kLastSyncedFcmUserId), QString());
    EXPECT_EQ(AppSharedPreferences::getString(Session::kDeviceId), QStringLiteral("dev-1"));
    EXPECT_EQ(AppSharedPreferences::getString(Session::kFirebaseToken), QStringLiteral("push-1"));
    EXPECT_FALSE(Session::userLoginInState().value());
    EXPECT_EQ(AppConfigStore::current().configRevision, 7);
    EXPECT_FALSE(PinVault::hasRecord(QStringLiteral("u1"))) << "the PIN hash of the signed-out user stays behind";
}

// Without a stored user there is nobody to name in the device sign-out or the presence mark, so
// both are skipped. The tokens are still revoked and the sign-in screen still opens.
TEST_F(SessionTest, SignOutWithNobodySignedInOnlyRevokesAndOpensSignIn)
{
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    backend.on("POST", "/api/v1/auth/logout", testsupport::ScriptedReply::json(200, R"({"success":true})"));

    ASSERT_TRUE(testsupport::await(Session::clearAllSessionAndLogout()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginScreens == 1; }));

    EXPECT_TRUE(callsEndingWith("/device-tokens/logout").empty());
    // The suffix ends with the slash, so it catches a presence call made with an empty user id,
    // which is the mistake that could happen here.
    EXPECT_TRUE(callsEndingWith("/collections/user_sessions/docs/").empty());
    EXPECT_EQ(callsEndingWith("/auth/logout").size(), 1u);
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
}

// Each of the three calls fails, one by a dropped connection and two with a 500. The local
// clean-up must not depend on their success, or a user without a network could not sign out. The
// failures must not be shown as an expired session either.
TEST_F(SessionTest, FailingDeviceSignOutDoesNotStopTheCleanUp)
{
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("CASHIER")));
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    backend.on("POST", "/api/v1/device-tokens/logout", testsupport::ScriptedReply::dropped());
    backend.on("PATCH", "/api/collections/user_sessions/docs/u1", testsupport::ScriptedReply::json(500, "{}"));
    backend.on("POST", "/api/v1/auth/logout", testsupport::ScriptedReply::json(500, "{}"));

    ASSERT_TRUE(testsupport::await(Session::clearAllSessionAndLogout()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginScreens == 1; }));
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_FALSE(sawExpiredToast());
}

// The limit is bracketed and not named: at 4900 ms the sign-out must still be waiting, and at 5100
// ms it must be over. In between the tokens are still held, because clearing them early would take
// the token away from calls that are still to come.
TEST_F(SessionTest, SignOutAgainstABackEndThatNeverAnswersEndsWithinItsLimit)
{
    // The virtual clock has to be in place before the sign-out starts, so that the limit is
    // measured on it and the test need not wait for real seconds.
    fw::ScopedVirtualClock clock;
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("CASHIER")));
    Session::userLoginInState().set(true);
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    testsupport::ScriptedReply silent = testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})");
    // Ten minutes is far beyond the limit, so the end of the sign-out cannot come from a reply.
    silent.delay = std::chrono::minutes(10);
    backend.on("PATCH", "/api/collections/user_sessions/docs/u1", silent);
    backend.on("POST", "/api/v1/device-tokens/logout", silent);
    backend.on("POST", "/api/v1/auth/logout", silent);

    auto task = Session::clearAllSessionAndLogout();
    // Time is moved only after the first request has gone out, when the sign-out is known to be
    // waiting for the back end.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requests().empty(); }));
    clock->advance(std::chrono::milliseconds(4900));
    EXPECT_FALSE(testsupport::waitUntil([&] { return loginScreens == 1; }, std::chrono::milliseconds(200)))
        << "the sign-out must wait for the back end up to its limit";
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref-1"));
    // Brings the total to 4900 + 200 = 5100 ms. The await that follows has its own bound of two
    // seconds, so a limit that did not fire makes the test fail and not hang.
    clock->advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(testsupport::await(std::move(task), std::chrono::seconds(2)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginScreens == 1; }));
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
    EXPECT_FALSE(Session::userLoginInState().value());
    // Only the first call went out: the later ones wait for it, and the limit does not reorder them.
    EXPECT_EQ(backend.requests().size(), 1u);
}

// The handler in the REST layer knows nothing of the session; it reaches the sign-out through the
// hook that Session::install() set. The test therefore covers the whole way from a revoked token
// to the sign-in screen, with a single notice to the user.
TEST_F(SessionTest, ExpiredSessionRunsTheInstalledSignOutAndTellsTheUserOnce)
{
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("CASHIER")));
    Session::userLoginInState().set(true);
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    requireToken("POST", "/api/v1/device-tokens/logout");
    requireToken("PATCH", "/api/collections/user_sessions/docs/u1");
    backend.on("POST", "/api/v1/auth/logout", testsupport::ScriptedReply::json(200, R"({"success":true})"));
    // The screens are up (the full sign-out runs over the top route; before that the tokens are
    // only revoked and cleared).
    fw::Navigator navigator;
    navigator.routes().add(
        {QStringLiteral("/home"), QString(), [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
    (void)navigator.toNamed(QStringLiteral("/home"));
    // The root is a plain pointer to a local navigator, so it must be set before the handler runs
    // and taken back before the function can return.
    fw::Navigator::setRoot(&navigator);

    const bool handled =
        testsupport::await(V1AuthSessionExpiredHandler::handle(QStringLiteral("test"), QStringLiteral("AUTH_TOKEN_REVOKED")));
    // Reset before the first ASSERT, because a failing ASSERT returns from the test at once and
    // would leave the root pointing at a destroyed navigator.
    fw::Navigator::setRoot(nullptr);
    ASSERT_TRUE(handled);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loginScreens == 1; }));
    EXPECT_FALSE(Session::userLoginInState().value());
    EXPECT_EQ(callsEndingWith("/device-tokens/logout").size(), 1u);
    // Counts exact matches, so other toasts do not disturb the result and a second copy of the
    // notice makes the test fail.
    int expired = 0;
    for (const auto& t : toasts)
        expired += t.message == QStringLiteral("Your session has expired. Please sign in again.") ? 1 : 0;
    EXPECT_EQ(expired, 1);
}

// The counterpart of the full sign-out. The user, the list of their businesses, the login flag and
// the PIN record go, while the default business, the "business" profile kind and the configuration
// stay. No sign-in screen opens and the device is not signed out at the back end.
TEST_F(SessionTest, QuietResetKeepsProfileAndDoesNotNavigate)
{
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("CASHIER")));
    PinVault::remember(QStringLiteral("u1"), QStringLiteral("123456"));
    SharedPrefQuery::setBusinessAsDefault(sessionBusiness(QStringLiteral("b1")));
    BusinessContext::instance().setAllBusinessesAgainstUser({sessionBusiness(QStringLiteral("b1"))});
    {
        AppConfig config = AppConfigStore::current();
        config.configRevision = 9;
        AppConfigSync::adopt(config);
    }
    Session::userLoginInState().set(true);
    backend.on("PATCH", "/api/collections/user_sessions/docs/u1", testsupport::ScriptedReply::json(200, "{}"));

    ASSERT_TRUE(testsupport::await(Session::clearPersistedAuthState()));
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(BusinessContext::storedBusinessesOfUser().empty());
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b1"));
    EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QStringLiteral("business"));
    EXPECT_FALSE(Session::userLoginInState().value());
    EXPECT_EQ(AppConfigStore::current().configRevision, 9);
    EXPECT_EQ(loginScreens, 0);
    EXPECT_TRUE(callsEndingWith("/device-tokens/logout").empty());
    EXPECT_FALSE(PinVault::hasRecord(QStringLiteral("u1"))) << "the PIN hash of the signed-out user stays behind";
}

// Closing and reopening the box separates what was really written to disk from what was only held
// in memory.
TEST_F(SessionTest, SessionRecordsSurviveAReopenedBox)
{
    // The device keeps only a salted hash of the PIN; neither it nor the push token rests in the
    // signed-in user's record.
    User signedIn = user(QStringLiteral("u7"), QStringLiteral("ADMIN"));
    signedIn.pinCode = QStringLiteral("246810");
    signedIn.firebaseToken = QStringLiteral("push-token-u7");
    Session::storeLoggedInUser(signedIn);
    // The raw text is examined because the getter could hide a stored secret by leaving it out
    // when reading. The loop below searches for the values and for the field names, so even an
    // empty "pinCode" entry would fail.
    const QString raw = AppSharedPreferences::getString(Session::kLoggedInUser);
    EXPECT_TRUE(raw.contains(QLatin1String("u7")));
    for (const char* secret : {"246810", "push-token-u7", "pinCode", "firebaseToken"})
        EXPECT_FALSE(raw.contains(QLatin1String(secret))) << secret;
    SharedPrefQuery::setBusinessAsDefault(sessionBusiness(QStringLiteral("b7")));
    const QString deviceId = Session::getOrCreateDeviceId();
    // Pending writes must reach the disk before the same folder is opened again, or the second box
    // could start from older contents.
    ASSERT_TRUE(testsupport::await(HiveService::flush()));
    ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));

    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("u7"));
    EXPECT_EQ(Session::getLoggedInUser().role, QStringLiteral("ADMIN"));
    EXPECT_TRUE(Session::getLoggedInUser().pinCode.isEmpty());
    EXPECT_EQ(Session::getLoggedInUser().createdDate, signedIn.createdDate);
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b7"));
    // A device id generated anew would differ, so equality shows that the first call stored the
    // one it made.
    EXPECT_EQ(Session::getOrCreateDeviceId(), deviceId);
    EXPECT_FALSE(deviceId.isEmpty());
}

// A business as the back end sends it, with its point-of-sale settings nested `levels` deep.
std::string businessReplyWithSettingsNested(int levels)
{
    // The innermost object is already one level, which is why the loop starts at 1. For `levels` =
    // 3 the settings become {"n":{"n":{"leaf":true}}}.
    std::string settings = "{\"leaf\":true}";
    for (int i = 1; i < levels; ++i)
        settings = "{\"n\":" + settings + "}";
    return R"({"success":true,"data":{"id":"b-deep","name":"Deep","status":"01","posSettings":)" + settings + "}}";
}

TEST_F(SessionTest, ABusinessEveryReplyAcceptsIsStoredAndReadsBackAtAnyDepth)
{
    // The depths lie on both sides of 32, the default nesting limit of Boost.JSON's parser, so a
    // reader left at that default would fail from some row on. The settings sit inside "data"
    // inside the reply, which adds two levels: 10 gives a reply 12 deep, and the last value lands
    // exactly on the reply limit.
    for (const int levels : {10, 31, 32, 33, 100, remote::kMaxReplyDepth - 2}) {
        SCOPED_TRACE(levels);
        const std::string text = businessReplyWithSettingsNested(levels);
        const auto reply = remote::parseJsonBody(QByteArray::fromStdString(text));
        ASSERT_TRUE(reply) << "the reply reader refused it";
        jsonio::ReadStatus status;
        const Business business =
            Business::fromMap(reply->at("data").as_object(), status, BusinessConfigDefaults::builtIn());
        ASSERT_TRUE(status.ok());
        ASSERT_EQ(business.id, QStringLiteral("b-deep"));
        ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
        const std::optional<Business> back = SharedPrefQuery::readDefaultBusiness();
        ASSERT_TRUE(back) << "stored, then read back as nothing";
        EXPECT_EQ(back->id, QStringLiteral("b-deep"));
        // The depth is measured on the business read back, which shows that the settings were kept
        // whole and not cut off at some level.
        EXPECT_EQ(jsonio::depthOf(boost::json::value(back->posSettings.get())), levels);
        // Overwrites the deep record with a flat one under another id, so the next round cannot
        // pass by reading what this round stored.
        SharedPrefQuery::storeDefaultBusiness(sessionBusiness(QStringLiteral("b-flat")));
    }
}

// Writing a record that the reader would later refuse loses it silently. The depth is therefore
// checked when storing: the call returns false and the earlier record stays untouched.
TEST_F(SessionTest, ARecordTooDeepToReadBackIsRefusedAndTheOneStoredStays)
{
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(sessionBusiness(QStringLiteral("b-kept"))));
    // Built in memory: no reply could carry it, but a record must never be written unreadable.
    boost::json::value nested = boost::json::object{{"leaf", true}};
    // Starts from one level and adds kMaxDepth + 4 more, which makes the value five levels deeper
    // than the limit.
    for (int i = 1; i < jsonio::kMaxDepth + 5; ++i)
        nested = boost::json::object{{"n", std::move(nested)}};
    Business deep = sessionBusiness(QStringLiteral("b-deep"));
    deep.posSettings = jsonio::JsonMap(nested.as_object());
    EXPECT_FALSE(SharedPrefQuery::storeDefaultBusiness(deep));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-kept"));
    ASSERT_TRUE(SharedPrefQuery::readDefaultBusiness());
    EXPECT_EQ(SharedPrefQuery::readDefaultBusiness()->id, QStringLiteral("b-kept"));
    // The same rule holds one layer down, for any object written to the box. This key had no
    // earlier value, so a refused write has to leave it empty.
    EXPECT_FALSE(prefs_json::putObject(QStringLiteral("deepRecord"), nested.as_object()));
    EXPECT_TRUE(AppSharedPreferences::getString(QStringLiteral("deepRecord")).isEmpty());
    // The two limits are one: the deepest record that may be stored is the deepest reply read.
    boost::json::value atLimit = boost::json::object{};
    // The empty object counts as level one and kMaxDepth - 1 wrappings follow, so the value is
    // exactly at the limit. The check after the loop guards this count, as one level off would
    // make the test meaningless.
    for (int i = 1; i < jsonio::kMaxDepth; ++i)
        atLimit = boost::json::object{{"n", std::move(atLimit)}};
    ASSERT_EQ(jsonio::depthOf(atLimit), jsonio::kMaxDepth);
    const std::string atLimitText = boost::json::serialize(atLimit);
    EXPECT_TRUE(remote::parseJsonBody(QByteArray::fromStdString(atLimitText)));
    ASSERT_TRUE(prefs_json::putObject(QStringLiteral("deepRecord"), atLimit.as_object()));
    EXPECT_TRUE(prefs_json::parseObject(AppSharedPreferences::getString(QStringLiteral("deepRecord"))));
}

// A record that was never written and one that cannot be parsed are treated alike: both read as an
// empty user, so callers test the id for emptiness and need no separate error path.
TEST_F(SessionTest, NothingStoredReadsAsEmptyRecords)
{
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(BusinessContext::getDefaultBusiness().id.isEmpty());
    AppSharedPreferences::putString(Session::kLoggedInUser, QStringLiteral("{not json"));
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    // A blank id means "use the default business". With none stored the answer is an empty text.
    EXPECT_EQ(BusinessContext::instance().resolveWorkflowBusinessId(QStringLiteral("  ")), QString());
}

// One list feeds three indexes with different rules for duplicates: the id map keeps the last
// copy, while the lists by category and by organisation keep each copy in order of arrival.
TEST_F(SessionTest, PlatformBusinessesAreIndexedByIdCategoryAndOrganisation)
{
    auto named = [](const QString& id, QStringList categories, const QString& orga, const QString& name) {
        Business b = sessionBusiness(id, std::move(categories));
        b.orgaCode = orga;
        b.name = name;
        return b;
    };
    auto& s = BusinessContext::instance();
    // "a" comes twice: the later copy replaces it in the id map; each category list keeps both.
    s.setAllBusinesses({named(QStringLiteral("a"), {QStringLiteral("c1"), QStringLiteral("c2")}, QStringLiteral(" o1 "),
                              QStringLiteral("first")),
                        named(QStringLiteral("b"), {QStringLiteral("c2")}, QString(), QStringLiteral("b")),
                        named(QStringLiteral("n"), {}, QStringLiteral("o1"), QStringLiteral("n")),
                        named(QStringLiteral("a"), {QStringLiteral("c1")}, QStringLiteral("o1"), QStringLiteral("second"))});

    // The name is part of the text because the two businesses with id "a" can be told apart by
    // nothing else.
    auto ids = [](const std::vector<Business>& list) {
        QStringList out;
        for (const Business& b : list)
            out << b.id + QLatin1Char(':') + b.name;
        return out;
    };
    struct Case {
        const char* category;
        QStringList expected;
    };
    // The "all" row in steps: c1 gives a:first and then a:second, c2 gives a:first again and adds
    // b:b. So "a" ends as the first copy here, although the id map holds the second.
    const Case cases[] = {
        // Once each, the last copy seen winning (c2's "a" comes after c1's): "n" has no category.
        {"all", {QStringLiteral("a:first"), QStringLiteral("b:b")}},
        {"c1", {QStringLiteral("a:first"), QStringLiteral("a:second")}},
        {"c2", {QStringLiteral("a:first"), QStringLiteral("b:b")}},
        {"none", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(s.getAllBusinessByCategoryId(QString::fromLatin1(c.category))), c.expected) << c.category;

    ASSERT_EQ(s.businessById.size(), 3u);
    EXPECT_EQ(s.businessById.at(QStringLiteral("a")).name, QStringLiteral("second"));
    // The first "a" was given the organisation " o1 " with blanks and still appears under "o1", so
    // the code is trimmed before it serves as a key.
    EXPECT_EQ(ids(s.businessesByOrgaCode[QStringLiteral("o1")]),
              (QStringList{QStringLiteral("a:first"), QStringLiteral("n:n"), QStringLiteral("a:second")}));
    // A business without an organisation is kept under the empty key and is not left out of the
    // index.
    EXPECT_EQ(ids(s.businessesByOrgaCode[QString()]), QStringList{QStringLiteral("b:b")});

    // A fresh instance (as after a restart) builds the maps from the stored list on first ask;
    // a sign-out empties the maps but keeps the stored list, so the next ask rebuilds them.
    Session::resetForTests();
    EXPECT_EQ(ids(BusinessContext::instance().getAllBusinessByCategoryId(QStringLiteral("c2"))),
              (QStringList{QStringLiteral("a:first"), QStringLiteral("b:b")}));
    EXPECT_EQ(BusinessContext::instance().businessById.size(), 3u);
    BusinessContext::instance().forgetSignedOutState();
    // Read directly from the map, because asking through getAllBusinessByCategoryId would rebuild
    // it and hide that it had been emptied.
    EXPECT_TRUE(BusinessContext::instance().businessById.empty());
    EXPECT_EQ(BusinessContext::instance().getAllBusinessByCategoryId(QStringLiteral("all")).size(), 2u);

    // An empty list replaces the stored one.
    BusinessContext::instance().setAllBusinesses({});
    // The reset drops the maps in memory, so the next answer has to come from the box and shows
    // that the empty list was really written there.
    Session::resetForTests();
    EXPECT_TRUE(BusinessContext::instance().getAllBusinessByCategoryId(QStringLiteral("all")).empty());

    // "all" walks the categories in the order the list first named them, not by their ids: "z"
    // (first named by "p") comes before "a", so "r", listed under "z" too, comes before "q".
    auto& fresh = BusinessContext::instance();
    fresh.setAllBusinesses({named(QStringLiteral("p"), {QStringLiteral("z")}, QString(), QStringLiteral("p")),
                            named(QStringLiteral("q"), {QStringLiteral("a")}, QString(), QStringLiteral("q")),
                            named(QStringLiteral("r"), {QStringLiteral("z")}, QString(), QStringLiteral("r"))});
    EXPECT_EQ(ids(fresh.getAllBusinessByCategoryId(QStringLiteral("all"))),
              (QStringList{QStringLiteral("p:p"), QStringLiteral("r:r"), QStringLiteral("q:q")}));
}

// The id is trimmed first, and a blank one means the default business. Otherwise the default
// business and the user's list are searched, as for "x". An id found in neither, such as "zz",
// still gives a business carrying that id, so a listing can be asked for it.
TEST_F(SessionTest, BusinessLookupsForWorkflow)
{
    SharedPrefQuery::setBusinessAsDefault(sessionBusiness(QStringLiteral("d")));
    BusinessContext::instance().businessesAgainstUser = {sessionBusiness(QStringLiteral("x"))};
    struct Case {
        const char* given;
        const char* expected;
    } cases[] = {{"   ", "d"}, {" d ", "d"}, {"x", "x"}, {"zz", "zz"}};
    for (const auto& c : cases)
        EXPECT_EQ(BusinessContext::instance().businessForWorkflowListing(QString::fromLatin1(c.given)).id,
                  QString::fromLatin1(c.expected))
            << c.given;
    EXPECT_EQ(BusinessContext::instance().resolveWorkflowBusinessId(QString()), QStringLiteral("d"));
}

// The REST layer's order queries read the mode of the session's stored default business.
TEST_F(SessionTest, TheOrderDataModeIsTheStoredDefaultBusinesssMode)
{
    // The session source already registered is taken out and the session installed again, so that
    // the mode read below comes from the session's stored business.
    fw::Registry::instance().remove<remote::SessionSource>({}, fw::Registry::RemoveMode::Force);
    Session::install();
    struct Case {
        const char* name;
        bool store;
        bool onCopies;
        const char* expected;
    } cases[] = {{"nothing_stored", false, false, "actual"},
                 {"on_copies", true, true, "copy"},
                 {"on_actual", true, false, "actual"}};
    // The order of the rows matters: "nothing_stored" has to run first, because later rows leave a
    // default business in the box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.store) {
            Business business = sessionBusiness(QStringLiteral("d"));
            business.useCopiedOrdersMode = c.onCopies;
            SharedPrefQuery::setBusinessAsDefault(business);
        }
        EXPECT_EQ(remote::currentOrderDataModeTag(), QString::fromLatin1(c.expected));
    }
}

// Reading the default state also repairs it. A kind of "business" without a stored business takes
// the first of the user's list, and without a list falls back to the user profile. A business that
// is already stored is left alone.
TEST_F(SessionTest, DefaultStateRepairs)
{
    struct Case {
        const char* name;
        const char* kind; // nullptr: nothing stored
        bool storedDefaultBusiness;
        bool storedList;
        const char* expected;
        const char* defaultBusinessAfter;
    } cases[] = {
        {"nothing stored", nullptr, false, false, "user", ""},
        {"business from list", "business", false, true, "business", "l1"},
        {"business kept", "business", true, true, "business", "kept"},
        {"no business anywhere", "business", false, false, "user", ""},
        {"any other text means business", "shop", false, true, "business", "l1"},
    };
    for (const auto& c : cases) {
        // The rows share one box, and each repair writes to it. Without removing the keys a row
        // would begin with the repaired state of the row before.
        for (const QString& key : {SharedPrefQuery::kDefault, SharedPrefQuery::kDefaultBusiness, SharedPrefQuery::kDefaultUser,
                                   BusinessContext::kBusinessesOfUser})
            AppSharedPreferences::remove(key);
        Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("ADMIN")));
        if (c.kind)
            AppSharedPreferences::putString(SharedPrefQuery::kDefault, QString::fromLatin1(c.kind));
        // The kind and the business record are stored in separate steps, so that a row can have
        // one without the other, which is the state that needs repair.
        if (c.storedDefaultBusiness)
            SharedPrefQuery::storeDefaultBusiness(sessionBusiness(QStringLiteral("kept")));
        if (c.storedList)
            BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser,
                                               {sessionBusiness(QStringLiteral("l1")), sessionBusiness(QStringLiteral("l2"))});
        EXPECT_EQ(SharedPrefQuery::getDefaultState(), QString::fromLatin1(c.expected)) << c.name;
        // The answer must also be written back: "shop" becomes "business" in the box, and a
        // missing kind becomes "user".
        EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QString::fromLatin1(c.defaultBusinessAfter)) << c.name;
    }
}

// The order of preference, as the steps show it: the default business already chosen on this
// device, then the one saved in the user's profile. An inactive business is not picked even when
// it is the only one.
TEST_F(SessionTest, DefaultBusinessPicking)
{
    const std::vector<Business> list = {sessionBusiness(QStringLiteral("i1"), {}, QStringLiteral("02")),
                                        sessionBusiness(QStringLiteral("a1")), sessionBusiness(QStringLiteral("a2"))};
    User saved = user(QStringLiteral("u1"), QStringLiteral("ADMIN"));
    saved.defaultProfileType = QStringLiteral("business");
    saved.defaultBusinessId = QStringLiteral("a2");

    EXPECT_FALSE(DefaultProfileUtils::pickDefaultBusiness({list[0]}, saved).has_value());
    // "a1" is the first active business in the list, so getting "a2" shows that the saved id
    // counts for more than the position.
    EXPECT_EQ(DefaultProfileUtils::pickDefaultBusiness(list, saved)->id, QStringLiteral("a2"));
    SharedPrefQuery::setBusinessAsDefault(sessionBusiness(QStringLiteral("a1")));
    // The saved id is still "a2", but the local choice "a1" now exists and takes precedence.
    EXPECT_EQ(DefaultProfileUtils::pickDefaultBusiness(list, saved)->id, QStringLiteral("a1"));
    EXPECT_EQ(DefaultProfileUtils::firstInactiveBusiness(list)->id, QStringLiteral("i1"));

    // Saved profile after sign-in.
    saved.defaultBusinessId = QStringLiteral("i1");
    // "i1" is in the list but inactive, so the saved business profile cannot be used and the user
    // profile is set.
    DefaultProfileUtils::applySavedDefaultProfile(saved, list);
    EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QStringLiteral("user"));
    saved.defaultBusinessId = QStringLiteral("elsewhere");
    // Unlike the inactive one, a saved id that is missing from the list is trusted and becomes the
    // default business under that id, since the list may be incomplete.
    DefaultProfileUtils::applySavedDefaultProfile(saved, list);
    EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QStringLiteral("business"));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("elsewhere"));
}

// The choice takes effect on the device first and is then sent. When the back end refuses, the
// device keeps it, but the user record is not changed, because that record mirrors what the back
// end has accepted.
TEST_F(SessionTest, ProfileSwitchKeepsTheLocalChoiceWhenTheBackEndFails)
{
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("ADMIN")));
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    backend.on("PUT", "/api/v1/users/u1", testsupport::ScriptedReply::json(500, "{}"));

    ASSERT_TRUE(testsupport::await(DefaultProfileUtils::persistDefaultBusinessProfile(sessionBusiness(QStringLiteral("b9")))));
    EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QStringLiteral("business"));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b9"));
    EXPECT_TRUE(Session::getLoggedInUser().defaultProfileType.isEmpty());
    EXPECT_EQ(callsEndingWith("/users/u1").size(), 1u);

    backend.clearRequests();
    // An inactive business is turned down before anything is stored or sent. The task still
    // completes normally, so the empty request record and the unchanged "b9" are what show the
    // refusal.
    ASSERT_TRUE(testsupport::await(
        DefaultProfileUtils::persistDefaultBusinessProfile(sessionBusiness(QStringLiteral("b0"), {}, QStringLiteral("02")))));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b9"));

    backend.on("PUT", "/api/v1/users/u1", testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    ASSERT_TRUE(testsupport::await(DefaultProfileUtils::persistDefaultUserProfile()));
    EXPECT_EQ(AppSharedPreferences::getString(SharedPrefQuery::kDefault), QStringLiteral("user"));
    // The profile type reaches the stored user only now, after a reply of 200; the failed attempt
    // above left it empty.
    EXPECT_EQ(Session::getLoggedInUser().defaultProfileType, QStringLiteral("user"));
}

// Presence is true only when the document exists and its flag is a JSON boolean true. The text
// "true", a missing flag, a document marked as not existing and a failed read each count as not
// signed in.
TEST_F(SessionTest, SignedInStateReadsOnlyABooleanTrue)
{
    struct Case {
        const char* body;
        int status;
        bool expected;
    } cases[] = {
        {R"({"exists":true,"data":{"isLoggedIn":true}})", 200, true},
        {R"({"exists":true,"data":{"isLoggedIn":"true"}})", 200, false},
        {R"({"exists":false,"data":{"isLoggedIn":true}})", 200, false},
        {R"({"exists":true,"data":{}})", 200, false},
        {R"({})", 500, false},
    };
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    for (const auto& c : cases) {
        backend.on("GET", "/api/collections/user_sessions/docs/u1", testsupport::ScriptedReply::json(c.status, c.body));
        auto r = testsupport::await(SessionPresence::isUserLoggedIn(QStringLiteral("u1")));
        // Even the 500 row must produce a value: a failed read is answered with false and is not
        // passed on as an error.
        ASSERT_TRUE(r.has_value()) << c.body;
        EXPECT_EQ(*r, c.expected) << c.body;
    }
    auto blank = testsupport::await(SessionPresence::isUserLoggedIn(QString()));
    ASSERT_TRUE(blank.has_value());
    EXPECT_FALSE(*blank);
}

// The four steps run on one session and build on each other, so their order matters: the second
// leaves tokens and a login flag behind that the third has to clear before it can show its own
// case.
TEST_F(SessionTest, LoginFinalisationTokenChecks)
{
    // Blank id: fails without touching anything.
    auto blank = testsupport::await(LoginAuthFinalize::ensureV1Session(user(QStringLiteral("  "), QStringLiteral("ADMIN"))));
    ASSERT_TRUE(blank.has_value());
    EXPECT_FALSE(blank->ok);

    // Valid access and refresh tokens: success with no call.
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    auto valid = testsupport::await(LoginAuthFinalize::ensureV1Session(user(QStringLiteral("u1"), QStringLiteral("ADMIN"))));
    ASSERT_TRUE(valid.has_value());
    EXPECT_TRUE(valid->ok);
    // The flag was never set by this test, so finding it on shows that a successful check marks
    // the user as signed in.
    EXPECT_TRUE(Session::userLoginInState().value());
    EXPECT_TRUE(backend.requests().empty());

    // No refresh token: the session-expired path runs and the finalisation fails.
    Session::userLoginInState().set(false);
    // Drops the refresh token held since the previous step. Only then is the session below one
    // whose access token is valid but which could not be renewed.
    V1AuthTokenService::instance().resetForTests();
    holdTokens(QStringLiteral("acc-1"), QString(), future(), QString());
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("ADMIN")));
    auto noRefresh = testsupport::await(LoginAuthFinalize::ensureV1Session(user(QStringLiteral("u1"), QStringLiteral("ADMIN"))));
    ASSERT_TRUE(noRefresh.has_value());
    EXPECT_FALSE(noRefresh->ok);
    EXPECT_TRUE(sawExpiredToast());

    // apiAuthEnabled off: success without tokens.
    remote::switches().apiAuthEnabled = false;
    auto off = testsupport::await(LoginAuthFinalize::ensureV1Session(user(QStringLiteral("u2"), QStringLiteral("ADMIN"))));
    ASSERT_TRUE(off.has_value());
    EXPECT_TRUE(off->ok);
    EXPECT_TRUE(off->businesses.empty());
}

// A blocked account can be recognised in two ways: by the error code of a refused login, or by the
// status in a user record that did arrive. Each must stop the login and show the prompt, while a
// user without that status passes with false.
TEST_F(SessionTest, InactiveLoginIsStopped)
{
    struct Screens final : BlockedLoginScreens {
        QWidget* currentContext() override { return nullptr; }
        QCoro::Task<void> showBlockedPrompt(QWidget* c, std::optional<remote::ApiError>, std::optional<User>) override
        {
            // Counts only prompts opened on the widget that was handed in. One opened on the null
            // context from currentContext() would leave the total short of 2.
            prompts += c == expected ? 1 : 0;
            co_return;
        }
        QWidget* expected = nullptr;
        int prompts = 0;
    };
    const auto screens = std::make_shared<Screens>();
    QWidget* context = reinterpret_cast<QWidget*>(this); // only compared, never used
    screens->expected = context;
    fw::Registry::instance().put<BlockedLoginScreens>(screens);
    User inactive = user(QStringLiteral("u1"), QStringLiteral("ADMIN"));
    inactive.status = QStringLiteral("06");
    const remote::ApiError disabled(QStringLiteral("APP_USER_DISABLED"), QString(), QString(), 403);
    EXPECT_EQ(testsupport::await(UserInactiveLoginHelper::handleIfInactive(context, disabled)), std::optional<bool>(true));
    EXPECT_EQ(testsupport::await(UserInactiveLoginHelper::handleIfInactive(context, std::nullopt, inactive)),
              std::optional<bool>(true));
    EXPECT_EQ(testsupport::await(UserInactiveLoginHelper::handleIfInactive(context, std::nullopt,
                                                                           user(QStringLiteral("u1"), QStringLiteral("ADMIN")))),
              std::optional<bool>(false));
    EXPECT_EQ(screens->prompts, 2);
}

TEST_F(SessionTest, FingerprintStoreOnDesktopChangesNothing)
{
    // The platform flag is a static shared with other tests, so its value is kept here to be put
    // back at the end.
    const bool wasDesktop = AppPlateform::isWebOrDesktopPlateform;
    AppPlateform::isWebOrDesktopPlateform = true;
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("ADMIN")));
    // The record belongs to another user on purpose. On a mobile platform
    // clearFromDBIfDifferentUser would delete it, so finding the text unchanged shows that the
    // calls did nothing here.
    AppSharedPreferences::putString(FingerPrintController::kKey, QStringLiteral(R"({"userId":"other","phoneNumber":""})"));
    auto& fp = FingerPrintController::instance();
    bool called = false;
    // The callback must not run at all, not even with false; the user is told through the toast
    // instead.
    fp.authenticate([&](bool) { called = true; });
    fp.saveFingerprintDataForUser();
    fp.clearFromDBIfDifferentUser();
    fp.clearFromDB();
    EXPECT_FALSE(called);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Fingerprint authentication is not supported on web."));
    EXPECT_EQ(AppSharedPreferences::getString(FingerPrintController::kKey),
              QStringLiteral(R"({"userId":"other","phoneNumber":""})"));
    EXPECT_FALSE(fp.fingerprintSupported.value());
    AppPlateform::isWebOrDesktopPlateform = wasDesktop;
}

// A record is kept when either its user id or its phone number equals the id of the signed-in
// user. One that names somebody else, names nobody or cannot be parsed is removed, so a
// fingerprint cannot open another user's account.
TEST_F(SessionTest, FingerprintRecordOfAnotherUserIsClearedOnMobile)
{
    const bool wasDesktop = AppPlateform::isWebOrDesktopPlateform;
    AppPlateform::isWebOrDesktopPlateform = false;
    struct Case {
        const char* stored;
        bool kept;
    } cases[] = {
        {R"({"userId":"u1","phoneNumber":""})", true},
        {R"({"userId":"","phoneNumber":"u1"})", true},
        {R"({"userId":"uA","phoneNumber":""})", false},
        {R"({"userId":"","phoneNumber":""})", false},
        {"not json", false},
    };
    Session::storeLoggedInUser(user(QStringLiteral("u1"), QStringLiteral("ADMIN")));
    for (const auto& c : cases) {
        AppSharedPreferences::putString(FingerPrintController::kKey, QString::fromLatin1(c.stored));
        FingerPrintController::instance().clearFromDBIfDifferentUser();
        EXPECT_EQ(AppSharedPreferences::getString(FingerPrintController::kKey).isEmpty(), !c.kept) << c.stored;
    }
    // The last row was cleared, so the key is empty at this point and the record found next must
    // come from this call.
    FingerPrintController::instance().saveFingerprintDataForUser();
    EXPECT_NE(AppSharedPreferences::getString(FingerPrintController::kKey).indexOf(QStringLiteral("\"userId\":\"u1\"")), -1);
    EXPECT_TRUE(FingerPrintController::instance().fingerprintEnabled.value());
    AppPlateform::isWebOrDesktopPlateform = wasDesktop;
}

TEST_F(SessionTest, DisplayModesPerUser)
{
    EXPECT_EQ(ProductListingDisplayModePreference::loadForCurrentUser(), QStringLiteral("GRID"));
    // Saving with nobody signed in completes without an error but has no user id to build a key
    // from. The loop below goes through the whole box to make sure that nothing was stored under a
    // key without a user either.
    ASSERT_TRUE(testsupport::await(ProductListingDisplayModePreference::saveForCurrentUser(QStringLiteral("list"))));
    for (const auto& [key, value] : HiveService::getAll()) // nobody signed in: nothing stored
        EXPECT_FALSE(key.endsWith(QStringLiteral("display_mode"))) << key.toStdString();

    // The blanks in the id check that it is trimmed before it becomes the prefix, as the keys used
    // below begin with plain "u1@".
    Session::storeLoggedInUser(user(QStringLiteral(" u1 "), QStringLiteral("ADMIN")));
    struct Case {
        const char* stored;
        const char* read;
    } reads[] = {{" list ", "LIST"}, {"TABLE", "GRID"}, {"grid", "GRID"}, {"", "GRID"}};
    for (const auto& c : reads) {
        // Written straight to the box, so that values the save method would not produce can be
        // read. Reading trims and turns to upper case, so " list " gives LIST, and an unknown or
        // empty value gives GRID.
        AppSharedPreferences::putString(QStringLiteral("u1@waste_items_display_mode"), QString::fromLatin1(c.stored));
        EXPECT_EQ(WasteDisplayModePreference::loadForCurrentUser(), QString::fromLatin1(c.read)) << c.stored;
    }
    ASSERT_TRUE(testsupport::await(ProductListingDisplayModePreference::saveForCurrentUser(QStringLiteral("grid"))));
    EXPECT_EQ(AppSharedPreferences::getString(QStringLiteral("u1@products_listing_display_mode")), QStringLiteral("GRID"));
    // An unknown mode must not reach the box; GRID is what is stored afterwards.
    ASSERT_TRUE(testsupport::await(ProductListingDisplayModePreference::saveForCurrentUser(QStringLiteral("table"))));
    EXPECT_EQ(AppSharedPreferences::getString(QStringLiteral("u1@products_listing_display_mode")), QStringLiteral("GRID"));
}

// A plain TEST without the fixture is enough, because the paths are built from the id alone and
// need neither box nor back end. An empty id is not refused and simply gives a double slash.
TEST(CollectionPaths, OrdersPerBusinessAndPerReceiver)
{
    // The ids go in as they are; the gateway encodes the whole path as one segment.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"b1", "businesses/b1/orders", "receivers/b1/orders"},
        {"5f3a9c", "businesses/5f3a9c/orders", "receivers/5f3a9c/orders"},
        {"", "businesses//orders", "receivers//orders"},
    };
    for (const auto& [id, business, receiver] : cases) {
        EXPECT_EQ(DBCollections::businessOrdersPath(QString::fromLatin1(id)), QString::fromLatin1(business)) << id;
        EXPECT_EQ(DBCollections::receiverOrdersPath(QString::fromLatin1(id)), QString::fromLatin1(receiver)) << id;
    }
}

// A result of -1 means that no number was allocated. It covers a failed call, a reply without
// "next" and a "next" of 0, so a caller has a single value to check before using the number.
TEST_F(SessionTest, OrderNumberAllocation)
{
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    struct Case {
        int status;
        const char* body;
        qint64 expected;
    } cases[] = {
        {200, R"({"success":true,"data":{"next":42}})", 42},
        {200, R"({"success":true,"data":{"next":0}})", -1},
        {200, R"({"success":true,"data":{}})", -1},
        {500, R"({"success":false,"error":{"code":"INTERNAL"}})", -1},
    };
    OrderNumberGenerator generator;
    for (const auto& c : cases) {
        backend.clearRequests();
        // The id is passed as " b/1 ". It is trimmed, and its slash is sent as %2F so that it
        // stays inside one path segment; unencoded it would address a different path and miss this
        // script.
        backend.on("POST", "/api/v1/businesses/b%2F1/sequences/allocate", testsupport::ScriptedReply::json(c.status, c.body));
        auto n = testsupport::await(generator.generateOrderNumber(QStringLiteral(" b/1 ")));
        ASSERT_TRUE(n.has_value()) << c.body;
        EXPECT_EQ(*n, c.expected) << c.body;
        const auto sent = callsEndingWith("/sequences/allocate");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, R"({"type":"order"})");
    }
    backend.clearRequests();
    // A blank id gives the same -1 without a request, because there is no business whose sequence
    // could be asked.
    EXPECT_EQ(testsupport::await(generator.generateOrderNumber(QStringLiteral("  "))), std::optional<qint64>(-1));
    EXPECT_TRUE(backend.requests().empty());
}

// The steps follow the life of one verification: none open, a send that opens none, one that is
// open, a wrong code and then the right one. The open session is kept between calls, so the order
// of the steps cannot be changed.
TEST_F(SessionTest, OneTimeCodeSendAndCheck)
{
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    // Each answer is appended, so the test can see that the callback ran and not only what it last
    // said.
    std::vector<bool> outcomes;
    auto onVerify = [&](bool ok) { outcomes.push_back(ok); };

    // No open verification: refused without a call.
    ASSERT_TRUE(testsupport::await(OtpUtils::verifyOtp(QStringLiteral("1234"), onVerify)));
    ASSERT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(backend.requests().empty());

    // A send reply without a session id leaves nothing to check against.
    backend.on("POST", "/api/v1/integrations/sms/otp/send",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    // A text the code would not send, which tells a callback that never ran from one that ran with
    // an empty message.
    QString message = QStringLiteral("unset");
    ASSERT_TRUE(testsupport::await(OtpUtils::requestOtp(QStringLiteral("+923001234567"), QStringLiteral("NOT_CONFIGURED"),
                                                        [&](QString m) { message = m; })));
    // The reply had no message of its own, so this is the fallback text. The later reply carries
    // "Sent", and that is passed on instead.
    EXPECT_EQ(message, QStringLiteral("OTP sent successfully."));
    const auto sends = callsEndingWith("/otp/send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].body.find(R"("otpRequired":true)"), std::string::npos);
    ASSERT_TRUE(testsupport::await(OtpUtils::verifyOtp(QStringLiteral("1234"), onVerify)));
    EXPECT_EQ(outcomes.back(), false);
    // Without a session id there is nothing for the back end to check against, so the code is
    // refused on the device and no call goes out.
    EXPECT_TRUE(callsEndingWith("/otp/verify").empty());

    // A real session: a refused code keeps it, an accepted one uses it up.
    backend.on("POST", "/api/v1/integrations/sms/otp/send",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"sessionId":"s-1","message":"Sent"}})"));
    ASSERT_TRUE(testsupport::await(
        OtpUtils::requestOtp(QStringLiteral("+923001234567"), QStringLiteral("CUSTOMER"), [&](QString m) { message = m; })));
    EXPECT_EQ(message, QStringLiteral("Sent"));
    // The replies are used in order, the refusal first and then the acceptance, which lets the
    // same session be tried twice.
    backend.onSequence(
        "POST", "/api/v1/integrations/sms/otp/verify",
        {testsupport::ScriptedReply::json(400, R"({"success":false,"error":{"code":"OTP_INVALID","message":"Wrong code"}})"),
         testsupport::ScriptedReply::json(200, R"({"success":true})")});
    ASSERT_TRUE(testsupport::await(OtpUtils::verifyOtp(QStringLiteral(" 9999 "), onVerify)));
    EXPECT_EQ(outcomes.back(), false);
    // A mistyped code must not cost the user the session, or a new code would have to be sent
    // after each mistake.
    EXPECT_EQ(OtpUtils::storedSession().sessionId, QStringLiteral("s-1"));
    ASSERT_TRUE(testsupport::await(OtpUtils::verifyOtp(QStringLiteral(" 1234 "), onVerify)));
    EXPECT_EQ(outcomes.back(), true);
    const auto verifies = callsEndingWith("/otp/verify");
    ASSERT_EQ(verifies.size(), 2u);
    // The whole body is compared: the blanks around " 1234 " are gone, and the session id is the
    // one from the send reply.
    EXPECT_EQ(verifies[1].body, R"({"sessionId":"s-1","otp":"1234"})");
    EXPECT_TRUE(OtpUtils::storedSession().sessionId.isEmpty());
    // Each loader that was shown has to be hidden again, on the refused paths too, or the screen
    // would stay covered.
    EXPECT_EQ(loaderShown, loaderHidden);
}

} // namespace
