// The typed client over real HTTP: header rules, the refresh paths, business-day errors, the
// envelope reading and the transport failures.
#include "remote_fixture.h"

#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/customers/customer_paths.h"
#include "data/remote/v1/pos/pos_paths.h"
#include "data/remote/v1/app_config/app_config_paths.h"
#include "data/remote/v1/attendance/attendance_paths.h"
#include "data/remote/v1/business/business_paths.h"
#include "data/remote/v1/business_day/business_day_paths.h"
#include "data/remote/v1/customer_reach/customer_reach_paths.h"
#include "data/remote/v1/dashboards/dashboard_paths.h"
#include "data/remote/v1/enterprise/enterprise_paths.h"
#include "data/remote/v1/expenses/expense_paths.h"
#include "data/remote/v1/leads/lead_paths.h"
#include "data/remote/v1/leave/leave_paths.h"
#include "data/remote/v1/payroll/payroll_paths.h"
#include "data/remote/v1/platform_team/platform_team_paths.h"
#include "data/remote/v1/products/product_paths.h"
#include "data/remote/v1/promo/promo_code_paths.h"
#include "data/remote/v1/realtime/order_notification_paths.h"
#include "data/remote/v1/roles/role_paths.h"
#include "data/remote/v1/shifts/shift_paths.h"
#include "data/remote/v1/suppliers/supplier_paths.h"
#include "data/remote/v1/tables/table_paths.h"
#include "data/remote/v1/users/user_paths.h"
#include "data/remote/v1/wa_marketing/wa_marketing_paths.h"
#include "data/remote/v1/waste/waste_paths.h"
#include "data/remote/v1/workflow/workflow_paths.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/interceptors/interceptors.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/clock.h"
#include "support/registered.h"
#include "l10n/english.h"
#include "support/virtual_clock.h"

#include <QtNetwork/QTcpServer>

#include <boost/json.hpp>

#include <atomic>
#include <thread>

using namespace remote;
using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Gives the typed-client tests a suite name of their own while every helper they use (`backend`,
// `gate`, `toasts`, `holdTokens`, the loader counters) comes from the fixture. The two
// parameterised suites below derive from it, so their rows run in the same surroundings as the
// plain tests.
class TypedClientTest : public RemoteFixture {};

// One row of the header rules. The four flags after the name are what the test sets up, the last
// two are what must be seen on the wire. Rows are filled by position, so a new field in the middle
// shifts the meaning of each row below.
struct HeaderCase {
    const char* name;
    bool anonymous;
    bool businessIdNull;
    bool suppress;
    bool foreignHost;
    bool expectAuth;
    bool expectBusiness;
};

// Joins the fixture with the parameter source: `TEST_P` needs both, the one for the back end and
// tokens, the other for `GetParam`.
class HeaderRules : public TypedClientTest, public ::testing::WithParamInterface<HeaderCase> {};

// Sends one request per row and reads the headers from what the server recorded, not from the
// request object, so whatever the interceptors add or leave out on the way is included.
TEST_P(HeaderRules, AuthorizationAndBusinessHeadersFollowTheRequestOptions)
{
    const HeaderCase c = GetParam();
    // A second server with its own base URL plays a host outside the API root. It runs in each
    // row, though just the foreign-host row sends to it.
    testsupport::FakeBackend foreign;
    ASSERT_TRUE(foreign.start());
    foreign.on("GET", "/elsewhere", ScriptedReply::json(200, R"({"data":1})"));
    backend.on("GET", "/api/v1/items", ScriptedReply::json(200, R"({"data":1})"));
    // The token is valid for the whole test, so no row enters the refresh path and the one request
    // counted below is the row's own.
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());

    // An absolute URL leaves the API root, while "/items" is relative and lands on /api/v1/items.
    // The flags are set on the same request either way, so in the foreign row the host alone
    // decides that both headers stay away.
    HttpRequest r = getRequest(c.foreignHost ? foreign.baseUrl() + QStringLiteral("/elsewhere") : QStringLiteral("/items"));
    r.extra.anonymous = c.anonymous;
    r.extra.businessIdNull = c.businessIdNull;
    r.extra.suppressBusinessId = c.suppress;
    auto result = await(invokeForJson(r));
    ASSERT_TRUE(result && result->isSuccess()) << (result ? result->toString().toStdString() : "");

    auto seen = c.foreignHost ? foreign.requests() : backend.requestsTo("GET", "/api/v1/items");
    // This has to be an ASSERT: the checks below index `seen[0]`, which would read past the end if
    // nothing was sent.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hasHeader("authorization"), c.expectAuth);
    if (c.expectAuth) {
        EXPECT_EQ(seen[0].header("authorization"), "Bearer tok");
    }
    // Presence is compared in both directions, so a business id that slips into a row expecting
    // none fails as surely as a missing one.
    EXPECT_EQ(seen[0].hasHeader("x-business-id"), c.expectBusiness);
    if (c.expectBusiness) {
        EXPECT_EQ(seen[0].header("x-business-id"), "b1");
    }
    // Not tied to any flag: the anonymous request and the one to the foreign host must ask for
    // JSON too.
    EXPECT_EQ(seen[0].header("accept"), "application/json");
}

// The instance prefix is left empty and the lambda names the rows, so a row shows up as
// ".../Anonymous" instead of a number. GoogleTest wants these names unique and made of letters,
// digits or underscores. Anonymous drops both headers; the two business flags drop the business id
// alone and keep the authorization.
INSTANTIATE_TEST_SUITE_P(, HeaderRules,
                         ::testing::Values(HeaderCase{"Plain", false, false, false, false, true, true},
                                           HeaderCase{"Anonymous", true, false, false, false, false, false},
                                           HeaderCase{"BusinessIdNull", false, true, false, false, true, false},
                                           HeaderCase{"SuppressBusinessId", false, false, true, false, true, false},
                                           HeaderCase{"ForeignHostGetsNeither", false, false, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session as a test states it: one fixed access token and a connection that can be switched off.
struct StatedTokens final : SessionTokenSource {
    // Differs from the "held-token" that the test puts into the fixture's token service, so the
    // header on the wire tells which of the two sources was asked.
    QString accessToken() const override { return QStringLiteral("stated-token"); }
    QString refreshToken() const override { return {}; }
    QString sessionEpoch() const override { return QStringLiteral("e1"); }
    // With a token that does not expire there is no reason to refresh before sending, which lets
    // the refresh and storage members below stay empty.
    bool isAccessTokenExpired() const override { return false; }
    QCoro::Task<void> reloadIfSessionEpochChanged() override { co_return; }
    QCoro::Task<bool> refreshTokens(bool) override { co_return false; }
    QCoro::Task<void> storeTokens(AuthTokens) override { co_return; }
    QCoro::Task<void> clear() override { co_return; }
};
// The flag is a public member so that a test can switch the connection between two calls without
// registering a new service.
struct StatedConnection final : ConnectivitySource {
    bool available = true;
    bool isConnectionAvailable() const override { return available; }
};

// Goes through three states on one path: stated session offline, stated session online, no session
// at all. The request log is not cleared between them, so the expected count grows from 0 to 1 to
// 2.
TEST_F(TypedClientTest, CredentialsAndTheConnectionComeFromTheRegisteredSessionServices)
{
    backend.on("GET", "/api/v1/items", ScriptedReply::json(200, R"({"data":1})"));
    holdTokens(QStringLiteral("held-token"), QStringLiteral("ref"), future());
    {
        // The registrations live in this inner block and end at its closing brace, before
        // `forgetServices` is called for the last part.
        testsupport::Registered<SessionTokenSource, StatedTokens> tokens;
        testsupport::Registered<ConnectivitySource, StatedConnection> connection;
        connection->available = false;
        auto offline = await(invokeForJson(getRequest(QStringLiteral("/items"))));
        ASSERT_TRUE(offline && offline->isFailure());
        // Compared with the code of the library's own `networkError()` rather than a literal, so
        // this test states which error it is and not how its code is spelled.
        EXPECT_EQ(offline->error()->code(), ApiError::networkError().code());
        // The route would have answered 200, so an empty log shows that the call was refused
        // before anything was sent.
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/items").empty());

        connection->available = true;
        auto online = await(invokeForJson(getRequest(QStringLiteral("/items"))));
        ASSERT_TRUE(online && online->isSuccess());
        auto seen = backend.requestsTo("GET", "/api/v1/items");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].header("authorization"), "Bearer stated-token");
    }
    // With no session services at all the core is a client without a session: it sends, bare.
    forgetServices();
    // The fixture still had "held-token" put into it above, yet the request must go out without
    // it, because credentials are reached through the registered services.
    auto bare = await(invokeForJson(getRequest(QStringLiteral("/items"))));
    ASSERT_TRUE(bare && bare->isSuccess()) << (bare ? bare->toString().toStdString() : "");
    auto seen = backend.requestsTo("GET", "/api/v1/items");
    // The count includes the online call above, so index 1 is the bare request.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].hasHeader("authorization"));
}

// Covers two clean-ups in one request: a business id of three blanks counts as none, and
// "///orders" arrives as /api/v1/orders.
TEST_F(TypedClientTest, EmptyDefaultBusinessSendsNoBusinessHeaderAndLeadingSlashesAreDropped)
{
    businessId = QStringLiteral("   ");
    backend.on("GET", "/api/v1/orders", ScriptedReply::json(200, R"({"data":[]})"));
    auto result = await(invokeForJson(getRequest(QStringLiteral("///orders"))));
    ASSERT_TRUE(result && result->isSuccess());
    auto seen = backend.requestsTo("GET", "/api/v1/orders");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].hasHeader("x-business-id"));
    EXPECT_FALSE(seen[0].hasHeader("authorization")); // no token held
}

// Covers the typed client and the three direct clients, because each of them sends requests that
// must carry the JSON content type, even a GET or DELETE with no body.
TEST_F(TypedClientTest, EveryRequestOfTheVersionedClientsNamesJsonAsItsContentType)
{
    backend.on("GET", "/api/v1/orders", ScriptedReply::json(200, R"({"data":[]})"));
    backend.on("DELETE", "/api/v1/orders/o1", ScriptedReply::json(200, R"({"data":null})"));
    backend.on("POST", "/api/v1/uploads", ScriptedReply::json(200, R"({"data":null})"));
    auto typed = await(invokeForJson(getRequest(QStringLiteral("orders"))));
    ASSERT_TRUE(typed && typed->isSuccess());
    for (DirectClient which : {DirectClient::Documents, DirectClient::Gateway, DirectClient::Json}) {
        // Built anew in each round because `send` takes the request by move, which leaves nothing
        // dependable to send a second time.
        HttpRequest bodiless;
        bodiless.method = "DELETE";
        // Direct clients are given the full URL, version segment included, whereas the typed
        // client above takes just "orders".
        bodiless.path = root() + QStringLiteral("/v1/orders/o1");
        ASSERT_TRUE(await(directClient(which)->send(std::move(bodiless))));
    }
    HttpRequest own;
    own.method = "POST";
    own.path = root() + QStringLiteral("/v1/uploads");
    own.body = QByteArray("--b--");
    // The boundary is part of this header. If the JSON default replaced it, the server could no
    // longer tell where the parts of the body begin and end.
    own.setHeader("Content-Type", "multipart/form-data; boundary=b");
    ASSERT_TRUE(await(directClient(DirectClient::Gateway)->send(std::move(own))));

    const auto gets = backend.requestsTo("GET", "/api/v1/orders");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].header("content-type"), "application/json");
    const auto deletes = backend.requestsTo("DELETE", "/api/v1/orders/o1");
    // One DELETE from each of the three direct clients; a smaller count would mean that one of
    // them went unchecked in the loop below.
    ASSERT_EQ(deletes.size(), 3u);
    for (const auto& r : deletes)
        EXPECT_EQ(r.header("content-type"), "application/json");
    const auto uploads = backend.requestsTo("POST", "/api/v1/uploads");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].header("content-type"), "multipart/form-data; boundary=b") << "a request's own type is kept";
}

TEST(PathNormalizer, StripsLeadingSlashesOfRelativePathsOnly)
{
    const std::pair<const char*, const char*> cases[] = {{"/orders", "orders"}, {"///orders", "orders"},      {"/", ""},
                                                         {"orders", "orders"},  {"http://x/a", "http://x/a"}, {"", ""}};
    for (auto [in, out] : cases)
        EXPECT_EQ(PathNormalizerInterceptor::normalize(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Both calls start with a token that is already expired, so both want a refresh at the same
// moment. A refresh token is replaced when it is spent, so a second refresh with "ref" must not
// happen.
TEST_F(TypedClientTest, TwoConcurrentRequestsWithAnExpiredTokenShareOneRefresh)
{
    auto slow = ScriptedReply::json(200, kRotatedTokens);
    // Holds the refresh open long enough for the second request to arrive while the first one's
    // refresh is still running. With an instant reply the two might pass one after the other and
    // sharing would not be tested.
    slow.delay = std::chrono::milliseconds(150);
    backend.on("POST", "/api/v1/auth/refresh", slow);
    // The back end refuses the expired token, as a real one does.
    backend.onRequest("GET", "/api/v1/items", [](const testsupport::RecordedRequest& r) {
        // The answer depends on the token and not on a request counter, so it is right in whatever
        // order the four requests arrive.
        if (r.header("authorization") != "Bearer new-access")
            return ScriptedReply::json(401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED"}})");
        return ScriptedReply::json(200, R"({"data":"ok"})");
    });
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), past());

    // Both tasks are created before either is awaited. Awaiting the first one here would let it
    // finish its refresh, and the second would then simply find the new token.
    auto t1 = invokeForJson(getRequest(QStringLiteral("items")));
    auto t2 = invokeForJson(getRequest(QStringLiteral("items")));
    auto r1 = await(std::move(t1));
    auto r2 = await(std::move(t2));
    ASSERT_TRUE(r1 && r2);
    EXPECT_TRUE(r1->isSuccess());
    EXPECT_TRUE(r2->isSuccess());
    // Each request leaves with the header set before the refresh, meets the 401 and is resent
    // once with the new token.
    const auto sent = backend.requestsTo("GET", "/api/v1/items");
    // Two calls, each refused once and resent once: 2 x 2 = 4.
    ASSERT_EQ(sent.size(), 4u);
    // Tokens are counted instead of compared by position, since the two calls may interleave. The
    // comparison adds 1 when it holds and 0 when it does not.
    int withOld = 0;
    int withNew = 0;
    for (const auto& r : sent) {
        withOld += r.header("authorization") == "Bearer old";
        withNew += r.header("authorization") == "Bearer new-access";
    }
    EXPECT_EQ(withOld, 2);
    EXPECT_EQ(withNew, 2);
    auto refreshes = backend.requestsTo("POST", "/api/v1/auth/refresh");
    // One refresh for two calls is the point of the test. The body below also shows that the
    // original refresh token was the one spent.
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].body, R"({"refreshToken":"ref"})");
    EXPECT_FALSE(refreshes[0].hasHeader("authorization")); // the refresh client adds no credentials
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("new-access"));
    // The new token has to reach the persistent store as well as the running service; otherwise
    // the next start would come up with the old one.
    EXPECT_EQ(store->entries.value(QStringLiteral("v1AccessToken")), QByteArray("new-access"));
}

// A token the local clock called valid when the request left and expired by the time the back
// end refused it: the refusal refreshes once, and the request goes again once, with the new token.
TEST_F(TypedClientTest, A401ForATokenThatRanOutOnTheWayIsRetriedOnceWithTheNewToken)
{
    // Both rows take the same road up to the retry and differ in its answer. The second shows that
    // a refused retry ends the call and does not start another refresh.
    const struct {
        const char* name;
        bool secondRefusalToo;
    } rows[] = {{"the retry is answered", false}, {"the retry is refused too: that refusal reaches the caller", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Installed before the token is held, so that the 15 seconds advanced below count towards
        // that token's expiry and no real time has to pass.
        fw::ScopedVirtualClock clock;
        // The counts below are exact for each row, so the requests of the row before must be gone.
        backend.clearRequests();
        // Set by the test and read by the request handler, which waits on it. The handler
        // therefore has to run on another thread, and the flag is atomic for that reason.
        std::atomic<bool> answer{false};
        const bool refuseAgain = row.secondRefusalToo;
        backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, kRotatedTokens));
        backend.onRequest("GET", "/api/v1/me", [&answer, refuseAgain](const testsupport::RecordedRequest& r) {
            // In the second row the new token falls through to the refusal as well. `answer` is
            // already true by then, so the loop below ends at once.
            if (r.header("authorization") == "Bearer new-access" && !refuseAgain)
                return ScriptedReply::json(200, R"({"data":{"id":"u1"}})");
            // Keeps the reply back until the test has moved the clock. The loop is capped at 1000
            // x 10 ms, about 10 seconds, so a test that fails early does not leave the handler
            // waiting for good.
            for (int i = 0; i < 1000 && !answer.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return ScriptedReply::json(401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED","message":"expired"}})");
        });
        holdTokens(QStringLiteral("old"), QStringLiteral("ref"), expiringWithin15s());

        auto call = invokeForJson(getRequest(QStringLiteral("me")));
        // The clock may move only after the request has reached the server with the old token.
        // Moved earlier, the token would already be expired at sending and the call would take the
        // other path, the refresh before the request.
        ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/me").size() == 1; }));
        // The token runs out within 15 seconds, so this step takes it past its expiry while the
        // server still holds the reply.
        clock->advance(std::chrono::seconds(15));
        answer = true;
        auto result = await(std::move(call));
        ASSERT_TRUE(result);
        auto seen = backend.requestsTo("GET", "/api/v1/me");
        // The refused request and its one retry. A third would mean that the refusal of a retry
        // starts the cycle again.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].header("authorization"), "Bearer old");
        EXPECT_EQ(seen[1].header("authorization"), "Bearer new-access");
        // Holds in both rows: being refused with the new token must not spend the new refresh
        // token.
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), 1u);
        if (row.secondRefusalToo) {
            ASSERT_TRUE(result->isFailure());
            EXPECT_EQ(result->error()->code(), QStringLiteral("AUTH_TOKEN_EXPIRED"));
            EXPECT_EQ(result->error()->statusCode(), 401);
        } else {
            EXPECT_TRUE(result->isSuccess()) << result->toString().toStdString();
        }
    }
}

// The back end refuses a token the local clock still calls valid: the refresh finds nothing to do
// (it never spends the refresh token on a valid access token), the one retry goes with the same
// token, and its refusal reaches the caller.
TEST_F(TypedClientTest, A401ForATokenStillValidByTheLocalClockSpendsNoRefresh)
{
    // A working refresh is scripted although none is expected. If one were sent it would succeed
    // and show up in the count below, instead of failing for lack of a route.
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, kRotatedTokens));
    // This route refuses whatever token it gets, so the retry is bound to be refused and its error
    // is the one the caller sees.
    backend.on("GET", "/api/v1/me", ScriptedReply::json(401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED","message":"expired"}})"));
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), future());

    auto result = await(invokeForJson(getRequest(QStringLiteral("me"))));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("AUTH_TOKEN_EXPIRED"));
    EXPECT_EQ(result->error()->statusCode(), 401);
    const auto seen = backend.requestsTo("GET", "/api/v1/me");
    // The retry still happens without a refresh, and it carries "Bearer old" because nothing has
    // replaced that token.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].header("authorization"), "Bearer old");
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), 0u);
    // The scripted refresh would have rotated the tokens, so finding "ref" still in place confirms
    // that it was not spent.
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref"));
}

// A refused token that is no longer the held one needs no refresh: someone else has already
// replaced it, and the request is just sent again with the token held now.
TEST_F(TypedClientTest, A401ForATokenAlreadyReplacedRetriesWithoutRefreshing)
{
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, kRotatedTokens));
    backend.onRequest("GET", "/api/v1/me", [](const testsupport::RecordedRequest& r) {
        // Refuses the stale token alone, so the first send fails and the resend with "current"
        // succeeds without a counter in the handler.
        if (r.header("authorization") == "Bearer stale")
            return ScriptedReply::json(401, R"({"error":{"code":"AUTH_TOKEN_INVALID"}})");
        return ScriptedReply::json(200, R"({"data":1})");
    });
    holdTokens(QStringLiteral("current"), QStringLiteral("ref"), future());
    HttpRequest r = getRequest(QStringLiteral("me"));
    r.setHeader("Authorization", "Bearer stale");
    // The auth interceptor sets the held token, so send through a raw client whose request
    // already went out with the stale one: simulate by replacing the token after the send.
    V1AuthTokenService::instance().resetForTests();
    // The order of the next three steps makes the case: hold "stale", start the call so that it
    // takes that token along, then hold "current". With "current" held before the call starts, the
    // first request would succeed and the two requests expected below would not occur.
    holdTokens(QStringLiteral("stale"), QStringLiteral("ref"), future());
    auto task = invokeForJson(r);
    holdTokens(QStringLiteral("current"), QStringLiteral("ref"), future());
    auto result = await(std::move(task));
    ASSERT_TRUE(result && result->isSuccess()) << result->toString().toStdString();
    // Both tokens are valid by the local clock, and the refresh route would have answered, so an
    // empty log means the client noticed the replacement by itself.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/auth/refresh").empty());
    auto seen = backend.requestsTo("GET", "/api/v1/me");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].header("authorization"), "Bearer current");
}

// Calls the refresh operation directly, so the error comes from reading the reply and not from a
// request that was waiting for it.
TEST_F(TypedClientTest, RefreshReplyWithoutAnAccessTokenIsAParseErrorAndKeepsTheTokens)
{
    backend.on("POST", "/api/v1/auth/refresh",
               ScriptedReply::json(200, R"({"data":{"tokens":{"accessToken":"","refreshToken":"r2"}}})"));
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), past());
    auto result = await(AuthApi::instance().refresh(QStringLiteral("ref")));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("PARSE_ERROR"));
    // The reply did carry a refresh token, "r2". Storing it next to the old access token would
    // leave a mixed pair, so a reply that is half usable changes nothing.
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("old"));
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref"));

    // Three blanks count as no refresh token. The call is turned down locally, which is why the
    // total below is still the 1 request of the first call.
    auto blank = await(AuthApi::instance().refresh(QStringLiteral("   ")));
    ASSERT_TRUE(blank && blank->isFailure());
    EXPECT_EQ(blank->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), 1u);
}

// With an expired access token and nothing to refresh it with, the call cannot succeed. The
// session is ended and the user is told once.
TEST_F(TypedClientTest, ExpiredTokenWithoutRefreshTokenFailsBeforeSendingAndEndsTheSession)
{
    backend.on("GET", "/api/v1/items", ScriptedReply::json(200, R"({"data":1})"));
    // A reply for the logout call is ready for the end of the session. The test does not count
    // that call; it checks the cleared token and the message.
    backend.on("POST", "/api/v1/auth/logout", ScriptedReply::json(200, R"({"data":{}})"));
    holdTokens(QStringLiteral("old"), QString(), past());
    auto result = await(invokeForJson(getRequest(QStringLiteral("items"))));
    ASSERT_TRUE(result && result->isFailure());
    // Refused before sending: no reply, so the error reads like a reply of status 0.
    EXPECT_EQ(result->error()->code(), QStringLiteral("HTTP_0"));
    // The items route would have answered 200, so this shows that the expired token was not tried
    // on the server.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/items").empty());
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, QStringLiteral("Your session has expired. Please sign in again."));
}

// Sends the same error code with two statuses. The 503 has to reach the gate, the 409 has to pass
// as an ordinary failure, and the caller gets the error in both cases.
TEST_F(TypedClientTest, BusinessDayNotOpenOn503SignalsTheGateOnceAndStillFails)
{
    backend.on("GET", "/api/v1/pos",
               ScriptedReply::json(503, R"({"error":{"code":"BUSINESS_DAY_NOT_OPEN","message":"Day not open"}})"));
    backend.on("GET", "/api/v1/pos409",
               ScriptedReply::json(409, R"({"error":{"code":"BUSINESS_DAY_NOT_OPEN","message":"Day not open"}})"));
    auto result = await(invokeForJson(getRequest(QStringLiteral("pos"))));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("BUSINESS_DAY_NOT_OPEN"));
    EXPECT_EQ(result->error()->statusCode(), 503);
    EXPECT_EQ(gate->notOpen, 1);
    EXPECT_EQ(gate->blockCalls, 1);
    // The toast below is the one message: the gate blocks without one of its own.
    EXPECT_EQ(gate->lastBlock, std::make_pair(false, true));
    // A day that is not open is settled by opening it, so the active day is not read again here,
    // unlike for a pending end of day.
    EXPECT_EQ(gate->refreshCalls, 0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    // The English table's own text of the code stands before the server's words.
    EXPECT_EQ(toasts[0].message, l10n::englishTable().value(QStringLiteral("errorBusinessDayNotOpen")));

    auto conflict = await(invokeForJson(getRequest(QStringLiteral("pos409"))));
    ASSERT_TRUE(conflict && conflict->isFailure());
    EXPECT_EQ(conflict->error()->statusCode(), 409);
    // The counter stands at 1 from the first call. It and the toast count must not move for the
    // 409, although the code in its body is the same.
    EXPECT_EQ(gate->notOpen, 1);
    EXPECT_EQ(toasts.size(), 1u);
}

// The body here has `code` and `message` at the top level, not inside `error`. The day codes must
// be recognised in this older form as well.
TEST_F(TypedClientTest, PendingEndOfDayAsksTheGateToRefresh)
{
    backend.on("GET", "/api/v1/pos", ScriptedReply::json(503, R"({"code":"BUSINESS_DAY_PENDING_EOD","message":"close first"})"));
    auto result = await(invokeForJson(getRequest(QStringLiteral("pos"))));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("BUSINESS_DAY_PENDING_EOD"));
    EXPECT_EQ(gate->pendingEod, 1);
    // The two day codes have separate counters, so this catches a mix-up of one for the other,
    // which `blockCalls` alone would not show.
    EXPECT_EQ(gate->notOpen, 0);
    EXPECT_EQ(gate->blockCalls, 1);
    EXPECT_EQ(gate->lastBlock, std::make_pair(false, false)) << "no message, no move to the start of day";
    EXPECT_EQ(gate->refreshCalls, 1);
    EXPECT_TRUE(gate->lastRefresh.second) << "the active day is read again, forced";
    EXPECT_EQ(toastTexts(fw::ToastKind::Error).size(), 1);
}

// Only a 503 of the API root is examined, and only the two day codes act.
TEST_F(TypedClientTest, OtherServiceUnavailableRepliesLeaveTheGateAlone)
{
    backend.on("GET", "/api/v1/other", ScriptedReply::json(503, R"({"error":{"code":"SOMETHING_ELSE","message":"down"}})"));
    // A 503 with no body at all has no code to read. It must still become a failure with its
    // status and must not upset the check for the day codes.
    backend.on("GET", "/api/v1/bare", ScriptedReply::json(503, ""));
    for (const char* path : {"other", "bare"}) {
        auto result = await(invokeForJson(getRequest(QString::fromLatin1(path))));
        ASSERT_TRUE(result && result->isFailure()) << path;
        EXPECT_EQ(result->error()->statusCode(), 503) << path;
    }
    // The four values are counters, so a sum of 0 means that none of them was touched.
    EXPECT_EQ(gate->notOpen + gate->pendingEod + gate->blockCalls + gate->refreshCalls, 0);
    EXPECT_TRUE(toasts.empty());
}

// One server reply and the result it must turn into. A null pointer means different things: for a
// failure, a null `message` or `userMessage` is not checked, while for a success a null `message`
// states that the result must have none.
struct EnvelopeCase {
    const char* name;
    int status;
    const char* body;
    bool success;
    const char* code;
    const char* message;
    const char* userMessage;
};

// Lets each row be played through the full client, fixture included, so status, body and error
// text are tested together.
class Envelopes : public TypedClientTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(Envelopes, ReplyBecomesTheExpectedResult)
{
    const auto c = GetParam();
    backend.on("GET", "/api/v1/x", ScriptedReply::json(c.status, c.body));
    auto result = await(invokeForJson(getRequest(QStringLiteral("x"))));
    ASSERT_TRUE(result);
    // An ASSERT, because the rest reads either the success or the error side, and the error side
    // is dereferenced.
    ASSERT_EQ(result->isSuccess(), c.success) << result->toString().toStdString();
    if (c.success) {
        if (c.message) {
            EXPECT_EQ(result->message().value_or(QStringLiteral("<none>")), QString::fromUtf8(c.message));
        } else
            EXPECT_FALSE(result->message().has_value());
        // A success has no error, so the checks below must not be reached.
        return;
    }
    EXPECT_EQ(result->error()->code(), QString::fromUtf8(c.code));
    // Compared for each failing row, including those of status 200 and 201 whose body was no
    // envelope: the error keeps the status that was really received.
    EXPECT_EQ(result->error()->statusCode(), c.status);
    if (c.message) {
        EXPECT_EQ(result->error()->message(), QString::fromUtf8(c.message));
    }
    if (c.userMessage) {
        EXPECT_EQ(result->error()->userMessage(), QString::fromUtf8(c.userMessage));
    }
}

// The status alone does not make a success: a 200 with the list [1,2] or with an empty body fails
// as HTTP_200, because the body is no envelope. A null `data` inside an envelope is fine. In the
// validation row four fields are wrong (name, phone, email, city) and the user message names the
// first three.
INSTANTIATE_TEST_SUITE_P(
    , Envelopes,
    ::testing::Values(
        EnvelopeCase{"SuccessMessageTrimmed", 200, R"({"data":[1],"message":"  Saved  "})", true, nullptr, "Saved", nullptr},
        EnvelopeCase{"BlankMessageAbsent", 200, R"({"data":[1],"message":"   "})", true, nullptr, nullptr, nullptr},
        EnvelopeCase{"NullData", 200, R"({"data":null})", true, nullptr, nullptr, nullptr},
        EnvelopeCase{"ListBodyIsNotAnEnvelope", 200, R"([1,2])", false, "HTTP_200", "Request failed (HTTP 200).",
                     "Request failed (HTTP 200)."},
        EnvelopeCase{"EmptyBody", 200, "", false, "HTTP_200", "Request failed (HTTP 200).", "Request failed (HTTP 200)."},
        EnvelopeCase{"CreatedWithATextBody", 201, "created", false, "HTTP_201", "Request failed (HTTP 201).",
                     "Request failed (HTTP 201)."},
        // The status's own words are the technical message; users read the code's text.
        EnvelopeCase{"ForbiddenWithoutBody", 403, "", false, "FORBIDDEN", "You do not have permission for this action.",
                     "You do not have permission to perform this action."},
        EnvelopeCase{"UnauthorizedWithoutBody", 401, "", false, "UNAUTHORIZED", "You are not authorized. Please sign in.",
                     nullptr},
        EnvelopeCase{"TooManyWithoutBody", 429, "", false, "TOO_MANY_REQUESTS", "Too many requests. Please slow down.", nullptr},
        EnvelopeCase{"BadGatewayWithoutBody", 502, "", false, "BAD_GATEWAY",
                     "The server encountered an error. Please try again shortly.", nullptr},
        // Codes without a text of their own: the server's message is what users read.
        EnvelopeCase{"ErrorEnvelope", 400, R"({"error":{"code":"WIDGET_DUPLICATE","message":"dup"}})", false, "WIDGET_DUPLICATE",
                     "dup", "dup"},
        EnvelopeCase{"OlderErrorEnvelope", 409, R"({"code":"WIDGET_CONFLICT","message":"taken"})", false, "WIDGET_CONFLICT",
                     "taken", "taken"},
        EnvelopeCase{"NotFoundWithoutBody", 404, "", false, "NOT_FOUND", "The requested resource was not found.", nullptr},
        EnvelopeCase{"MethodNotAllowedWithoutBody", 405, "", false, "HTTP_405", "Request failed (HTTP 405).", nullptr},
        EnvelopeCase{"Unauthorized401WithoutRefresh", 401, "", false, "UNAUTHORIZED", "You are not authorized. Please sign in.",
                     nullptr},
        EnvelopeCase{"ServerErrorHtml", 500, "<html>oops</html>", false, "INTERNAL_SERVER_ERROR",
                     "The server encountered an error. Please try again shortly.", nullptr},
        EnvelopeCase{
            "ValidationFieldErrors", 422,
            R"({"error":{"code":"VALIDATION_ERROR","message":"bad","details":{"fieldErrors":{"name":"x","phone":"y","email":"z","city":"w"}}}})",
            false, "VALIDATION_ERROR", "bad", "Some fields are invalid: name, phone, email."}),
    [](const auto& info) { return std::string(info.param.name); });

// Boost.JSON's `as_int64` throws on the text "seven". The invoker must turn that exception into a
// failed result and not let it out through the awaited task.
TEST_F(TypedClientTest, AParserThatThrowsGivesParseErrorWithTheStatus)
{
    // The status is 201 and not the usual 200, so the check below shows that the error took it
    // from the reply.
    backend.on("GET", "/api/v1/x", ScriptedReply::json(201, R"({"data":{"n":"seven"}})"));
    auto result = await(V1ApiInvoker::invoke<int>(
        getRequest(QStringLiteral("x")),
        [](const boost::json::value& d, const boost::json::value&) { return int(d.as_object().at("n").as_int64()); },
        QStringLiteral("test.parse")));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("PARSE_ERROR"));
    EXPECT_EQ(result->error()->statusCode(), 201);
    // The exception's own wording is not for users; they get this general sentence.
    EXPECT_EQ(result->error()->userMessage(), QStringLiteral("The server response could not be understood. Please try again."));
}

// Statuses with a name give that name. The rest are built from the number, so 418 gives HTTP_418
// and 0, where there was no reply, gives HTTP_0.
TEST(StatusTable, StatusWithoutACodeGivesItsCode)
{
    const std::pair<int, const char*> cases[] = {
        {400, "BAD_REQUEST"}, {401, "UNAUTHORIZED"},         {403, "FORBIDDEN"},         {404, "NOT_FOUND"},
        {409, "CONFLICT"},    {422, "UNPROCESSABLE_ENTITY"}, {429, "TOO_MANY_REQUESTS"}, {500, "INTERNAL_SERVER_ERROR"},
        {502, "BAD_GATEWAY"}, {503, "SERVICE_UNAVAILABLE"},  {504, "GATEWAY_TIMEOUT"},   {0, "HTTP_0"},
        {418, "HTTP_418"}};
    for (auto [status, code] : cases)
        EXPECT_EQ(V1ApiInvoker::statusToCode(status), QString::fromLatin1(code)) << status;
    // A null body with status 0 stands for no reply. It shares the HTTP_0 pattern of unnamed
    // statuses but has a message of its own instead of "Request failed (HTTP 0)."
    const auto noReply = V1ApiInvoker::extractError(nullptr, 0);
    EXPECT_EQ(noReply.code(), QStringLiteral("HTTP_0"));
    EXPECT_EQ(noReply.message(), QStringLiteral("No response from server."));
}

// A cancelled call is still a failure to its caller, with a code of its own, but it is nothing to
// bother the user with.
TEST_F(TypedClientTest, CancelledRequestGivesRequestCancelledAndNoToast)
{
    auto slow = ScriptedReply::json(200, R"({"data":1})");
    // Keeps the reply away long enough for the cancellation to come first.
    slow.delay = std::chrono::milliseconds(2000);
    backend.on("GET", "/api/v1/slow", slow);
    HttpRequest r = getRequest(QStringLiteral("slow"));
    // Taken from the request before it is sent, so the test keeps a handle that reaches the call
    // already under way.
    CancelToken token = r.cancel;
    auto task = invokeForJson(r);
    // Waits until the server has the request, so that the cancellation hits a call in flight and
    // not one still being prepared.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/slow").size() == 1; }));
    token.cancel(QStringLiteral("superseded"));
    auto result = await(std::move(task));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("REQUEST_CANCELLED"));
    // The failure is handed to the user interface helper on purpose. Empty `toasts` then show that
    // it keeps quiet about cancellations, not just that nobody asked it to speak.
    ApiResultUi::notify(*result);
    EXPECT_FALSE(ApiResultUi::inlineMessage(*result).has_value());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(TypedClientTest, TimeOutOnTheVirtualClockGivesRequestTimeout)
{
    // Has to exist before the call starts, so that the call's time limit is measured on this
    // clock.
    fw::ScopedVirtualClock clock;
    auto slow = ScriptedReply::json(200, R"({"data":1})");
    slow.delay = std::chrono::milliseconds(3000);
    backend.on("GET", "/api/v1/slow", slow);
    auto task = invokeForJson(getRequest(QStringLiteral("slow")));
    // Time moves only once the request has arrived; the time-out tested is that of a request
    // waiting for its reply.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/slow").size() == 1; }));
    // The clock goes forward in two steps with the event loop run in between, to 29000 + 1500 =
    // 30500 ms in all. The call must have given up by then; the test does not check its state
    // after the first step.
    clock->advance(std::chrono::milliseconds(29000));
    QCoreApplication::processEvents();
    clock->advance(std::chrono::milliseconds(1500));
    // The wait is limited to 1 second while the reply is delayed by 3, so the time-out and not a
    // late reply has to finish the call.
    auto result = await(std::move(task), std::chrono::milliseconds(1000));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("REQUEST_TIMEOUT"));
}

TEST_F(TypedClientTest, RefusedConnectionAndOfflineFlagGiveNetworkError)
{
    QTcpServer probe; // a port that was free a moment ago and has no listener now
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    // Read before `close`, because a `QTcpServer` that is not listening reports port 0.
    const int port = probe.serverPort();
    probe.close();
    // The root is plain http, which is accepted here because the host is the loopback address.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(QStringLiteral("http://127.0.0.1:%1/api").arg(port)));
    // Makes the client use the new root; without it, requests could still go to the fake back end
    // of the fixture.
    V1DioClient::instance().reset();
    auto refused = await(invokeForJson(getRequest(QStringLiteral("x"))));
    ASSERT_TRUE(refused && refused->isFailure());
    // A connection refused by the system and the offline flag below give the same code, so callers
    // need not tell the two apart.
    EXPECT_EQ(refused->error()->code(), QStringLiteral("NETWORK_ERROR"));

    isConnectionAvailable().set(false);
    // Asks for the loader, which makes the count of 0 below mean something: the first call had not
    // asked for it.
    auto offline = await(invokeForJson(getRequest(QStringLiteral("x")), true));
    ASSERT_TRUE(offline && offline->isFailure());
    EXPECT_EQ(offline->error()->code(), QStringLiteral("NETWORK_ERROR"));
    EXPECT_EQ(loaderShown, 0); // refused before the loader
}

// Uses a failing reply because that is the path where hiding is easily forgotten, and a loader
// left open would stay on the screen.
TEST_F(TypedClientTest, LoaderIsShownAndHiddenOnceForACallThatAsksForIt)
{
    backend.on("GET", "/api/v1/x", ScriptedReply::json(500, ""));
    auto result = await(invokeForJson(getRequest(QStringLiteral("x")), true));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
}

// Reads paging from both places in `meta` and fills in what the server leaves out. The expected
// values stand in the order page, limit, total, total pages, has next, has previous.
TEST_F(TypedClientTest, PagingIsReadFromMetaAndFromMetaPagination)
{
    // The page comes as the text "2" and must still be read as a number. The page count is missing
    // and is worked out.
    backend.on("GET", "/api/v1/a",
               ScriptedReply::json(200, R"({"data":[1,2],"meta":{"pagination":{"page":"2","limit":20,"total":45}}})"));
    // Here the paging fields stand directly in `meta`, with no `limit` or `total`, and `hasNext`
    // is a word instead of a boolean.
    backend.on("GET", "/api/v1/b", ScriptedReply::json(200, R"({"data":[1],"meta":{"page":3,"totalPages":3,"hasNext":"yes"}})"));
    // The parser gets `data` and `meta` as separate values, so a list and its paging can be put
    // together in one step. Without any paging in `meta` the list takes the empty paging instead
    // of none.
    auto parse = [](const boost::json::value& d, const boost::json::value& m) {
        PaginatedList<int> list;
        for (const auto& v : d.as_array())
            list.items << int(v.as_int64());
        list.pagination = ApiPagination::tryFromEnvelopeMeta(m).value_or(ApiPagination::emptyPaging());
        return list;
    };
    auto a = await(V1ApiInvoker::invoke<PaginatedList<int>>(getRequest(QStringLiteral("a")), parse, QStringLiteral("t")));
    ASSERT_TRUE(a && a->isSuccess());
    // 45 entries at 20 a page fill two pages and part of a third, so the total is 3 pages. Page 2
    // has a page after it and one before it.
    EXPECT_EQ(*a->data()->pagination, (ApiPagination{2, 20, 45, 3, true, true}));
    auto b = await(V1ApiInvoker::invoke<PaginatedList<int>>(getRequest(QStringLiteral("b")), parse, QStringLiteral("t")));
    ASSERT_TRUE(b && b->isSuccess());
    // The limit falls back to 10 and the total to 0, while the page count 3 is the server's. The
    // word "yes" does not count as true: page 3 of 3 has no next page.
    EXPECT_EQ(*b->data()->pagination, (ApiPagination{3, 10, 0, 3, false, true}));

    // A total of 0 gives 0 pages, yet the page number still starts at 1.
    EXPECT_EQ(ApiPagination::fromMap(boost::json::object{{"total", 0}}), (ApiPagination{1, 10, 0, 0, false, false}));
    // A `meta` with none of the paging fields gives no paging at all, which lets a caller tell
    // "not paged" from "paged and empty".
    EXPECT_FALSE(ApiPagination::tryFromEnvelopeMeta(boost::json::value(boost::json::object{{"x", 1}})).has_value());
}

TEST_F(TypedClientTest, IdsArePercentEncodedAsOneSegmentAndUnsafeIdsAreRefused)
{
    backend.onRequest("GET", "", [](const testsupport::RecordedRequest&) { return ScriptedReply::json(200, R"({"data":1})"); });
    // An id must stay one path segment whatever it contains: a raw "/" would add a segment and a
    // raw "?" would begin the query. The fourth id is one letter of two UTF-8 bytes and gives two
    // escapes, %C3%A9. The blanks of the last id are encoded, not trimmed.
    const std::pair<const char*, const char*> cases[] = {{"a/b", "/api/v1/customers/a%2Fb/detail"},
                                                         {"a?b=1", "/api/v1/customers/a%3Fb%3D1/detail"},
                                                         {"a b", "/api/v1/customers/a%20b/detail"},
                                                         {"\xC3\xA9", "/api/v1/customers/%C3%A9/detail"},
                                                         {"  ", "/api/v1/customers/%20%20/detail"}};
    for (auto [id, path] : cases) {
        backend.on("GET", path, ScriptedReply::json(200, R"({"data":1})"));
        // The builder answers an optional, so it must be checked before `*p` is used below.
        auto p = customer_paths::customerDetail(QString::fromUtf8(id));
        ASSERT_TRUE(p) << id;
        auto result = await(invokeForJson(getRequest(*p)));
        ASSERT_TRUE(result && result->isSuccess()) << id << " " << result->toString().toStdString();
        EXPECT_EQ(backend.requestsTo("GET", path).size(), 1u) << id;
    }
    // Encoding does not help with these: dots are plain characters in a URL, so "." and ".." would
    // still act as steps in the path, and an empty id would leave an empty segment. The builder
    // therefore gives no path.
    for (const char* bad : {"..", ".", ""})
        EXPECT_FALSE(customer_paths::customerDetail(QString::fromUtf8(bad)).has_value()) << bad;
    // A control character is one more byte to encode, not a way out of the segment.
    EXPECT_EQ(customer_paths::customerDetail(QStringLiteral("a\nb")).value_or(QString()), QStringLiteral("customers/a%0Ab/detail"));
    EXPECT_EQ(*pos_paths::posOrderSplitPay(QStringLiteral("o1"), QStringLiteral("s2")),
              QStringLiteral("pos/orders/o1/splits/s2/pay"));
}

// Every resource path with an id: the id (and the second one where there is one) in its place,
// the rest literal, no leading "/" and no query.
TEST(ResourcePaths, EachBuilderPutsItsIdsInPlace)
{
    // `path` stays optional so that a builder which refuses its id fails with the builder's name
    // instead of breaking off while the table is filled.
    struct Row {
        const char* builder;
        std::optional<QString> path;
        const char* expected;
    };
    // The first id is "o1" and the second "s2" throughout. Because they differ, a builder that
    // swaps them is caught: the purchase event must give vendors/o1/purchase-events/s2.
    const Row rows[] = {
        {"businessById", business_paths::businessById(QStringLiteral("o1")), "businesses/o1"},
        {"businessSequencePeek", business_paths::businessSequencePeek(QStringLiteral("o1")), "businesses/o1/sequences/peek"},
        {"businessSequenceAllocate", business_paths::businessSequenceAllocate(QStringLiteral("o1")),
         "businesses/o1/sequences/allocate"},
        {"businessReviewContextById", business_paths::businessReviewContextById(QStringLiteral("o1")),
         "businesses/o1/review-context"},
        {"businessDayById", business_day_paths::businessDayById(QStringLiteral("o1")), "business-days/o1"},
        {"businessDayClose", business_day_paths::businessDayClose(QStringLiteral("o1")), "business-days/o1/close"},
        {"systemAdminBusinessStatistics", dashboard_paths::systemAdminBusinessStatistics(QStringLiteral("o1")),
         "system-admin-dashboard/business/o1/statistics"},
        {"userById", user_paths::userById(QStringLiteral("o1")), "users/o1"},
        {"userPhoneById", user_paths::userPhoneById(QStringLiteral("o1")), "users/o1/phone"},
        {"roleById", role_paths::roleById(QStringLiteral("o1")), "roles/o1"},
        {"platformTeamMemberRole", platform_team_paths::platformTeamMemberRole(QStringLiteral("o1")),
         "platform-team/members/o1/role"},
        {"posOrderById", pos_paths::posOrderById(QStringLiteral("o1")), "pos/orders/o1"},
        {"posOrderRefund", pos_paths::posOrderRefund(QStringLiteral("o1")), "pos/orders/o1/refund"},
        {"posOrderSplits", pos_paths::posOrderSplits(QStringLiteral("o1")), "pos/orders/o1/splits"},
        {"posOrderSplitPay", pos_paths::posOrderSplitPay(QStringLiteral("o1"), QStringLiteral("s2")),
         "pos/orders/o1/splits/s2/pay"},
        {"posOrderDeliveredCopy", pos_paths::posOrderDeliveredCopy(QStringLiteral("o1")), "pos/orders/o1/delivered-copy"},
        {"workflowOrderById", workflow_paths::workflowOrderById(QStringLiteral("o1")), "workflow/orders/o1"},
        {"workflowOrderStatus", workflow_paths::workflowOrderStatus(QStringLiteral("o1")), "workflow/orders/o1/status"},
        {"workflowOrderHold", workflow_paths::workflowOrderHold(QStringLiteral("o1")), "workflow/order-holds/o1"},
        {"orderNotificationById", order_notification_paths::orderNotificationById(QStringLiteral("o1")),
         "realtime/order-notifications/o1"},
        {"productById", product_paths::productById(QStringLiteral("o1")), "products/o1"},
        {"promoCodeById", promo_code_paths::promoCodeById(QStringLiteral("o1")), "promo-codes/o1"},
        {"wasteById", waste_paths::wasteById(QStringLiteral("o1")), "wastes/o1"},
        {"wastesFromOrderPreview", waste_paths::wastesFromOrderPreview(QStringLiteral("o1")), "wastes/from-order/o1/preview"},
        {"supplierDemandById", supplier_paths::supplierDemandById(QStringLiteral("o1")), "supplier-demands/o1"},
        {"customerById", customer_paths::customerById(QStringLiteral("o1")), "customers/o1"},
        {"customerDetail", customer_paths::customerDetail(QStringLiteral("o1")), "customers/o1/detail"},
        {"customerOrders", customer_paths::customerOrders(QStringLiteral("o1")), "customers/o1/orders"},
        {"customerSettlements", customer_paths::customerSettlements(QStringLiteral("o1")), "customers/o1/settlements"},
        {"loyaltyCustomerDetail", customer_paths::loyaltyCustomerDetail(QStringLiteral("o1")), "loyalty/customers/o1"},
        {"loyaltyCustomerTransactions", customer_paths::loyaltyCustomerTransactions(QStringLiteral("o1")),
         "loyalty/customers/o1/transactions"},
        {"loyaltySettingsBusiness", customer_paths::loyaltySettingsBusiness(QStringLiteral("o1")),
         "loyalty/settings/business/o1"},
        {"creditBookById", customer_paths::creditBookById(QStringLiteral("o1")), "credit-books/o1"},
        {"creditBookSettlements", customer_paths::creditBookSettlements(QStringLiteral("o1")), "credit-books/o1/settlements"},
        {"vendorById", supplier_paths::vendorById(QStringLiteral("o1")), "vendors/o1"},
        {"vendorDetail", supplier_paths::vendorDetail(QStringLiteral("o1")), "vendors/o1/detail"},
        {"vendorPayments", supplier_paths::vendorPayments(QStringLiteral("o1")), "vendors/o1/payments"},
        {"vendorPurchaseEvents", supplier_paths::vendorPurchaseEvents(QStringLiteral("o1")), "vendors/o1/purchase-events"},
        {"vendorPurchaseEventDetail", supplier_paths::vendorPurchaseEventDetail(QStringLiteral("o1"), QStringLiteral("s2")),
         "vendors/o1/purchase-events/s2"},
        {"restaurantTableById", table_paths::restaurantTableById(QStringLiteral("o1")), "restaurant-tables/o1"},
        {"restaurantTableReleaseById", table_paths::restaurantTableReleaseById(QStringLiteral("o1")),
         "restaurant-tables/o1/release"},
        {"reservationById", table_paths::reservationById(QStringLiteral("o1")), "reservations/o1"},
        {"tableQrTokenForTable", table_paths::tableQrTokenForTable(QStringLiteral("o1")), "table-qr/tokens/table/o1"},
        {"tableQrTokenRegenerate", table_paths::tableQrTokenRegenerate(QStringLiteral("o1")),
         "table-qr/tokens/table/o1/regenerate"},
        {"publicTableQrBootstrap", table_paths::publicTableQrBootstrap(QStringLiteral("o1")), "public/table-qr/o1/bootstrap"},
        {"publicTableQrOrders", table_paths::publicTableQrOrders(QStringLiteral("o1")), "public/table-qr/o1/orders"},
        {"attendanceById", attendance_paths::attendanceById(QStringLiteral("o1")), "attendances/o1"},
        {"leaveById", leave_paths::leaveById(QStringLiteral("o1")), "leaves/o1"},
        {"leaveBalanceById", leave_paths::leaveBalanceById(QStringLiteral("o1")), "leave-balances/o1"},
        {"shiftById", shift_paths::shiftById(QStringLiteral("o1")), "shifts/o1"},
        {"payrollById", payroll_paths::payrollById(QStringLiteral("o1")), "payrolls/o1"},
        {"expenseById", expense_paths::expenseById(QStringLiteral("o1")), "expenses/o1"},
        {"shippingAddressById", customer_paths::shippingAddressById(QStringLiteral("o1")), "shipping-addresses/o1"},
        {"favouriteBusinessesByUser", customer_paths::favouriteBusinessesByUser(QStringLiteral("o1")), "favourite-businesses/o1"},
        {"favouriteBusinessItems", customer_paths::favouriteBusinessItems(QStringLiteral("o1")), "favourite-businesses/o1/items"},
        {"favouriteBusinessItem", customer_paths::favouriteBusinessItem(QStringLiteral("o1"), QStringLiteral("s2")),
         "favourite-businesses/o1/items/s2"},
        {"leadById", lead_paths::leadById(QStringLiteral("o1")), "leads/o1"},
        {"leadStatusById", lead_paths::leadStatusById(QStringLiteral("o1")), "leads/o1/status"},
        {"appConfigById", app_config_paths::appConfigById(QStringLiteral("o1")), "app-configs/o1"},
        {"documentById", enterprise_paths::documentById(QStringLiteral("o1")), "documents/o1"},
        {"documentShare", enterprise_paths::documentShare(QStringLiteral("o1")), "documents/o1/share"},
        {"documentDownload", enterprise_paths::documentDownload(QStringLiteral("o1")), "documents/o1/download"},
        {"docxTemplateGenerate", enterprise_paths::docxTemplateGenerate(QStringLiteral("o1")), "docx-templates/o1/generate"},
        {"generateInvoicePdf", enterprise_paths::generateInvoicePdf(QStringLiteral("o1")), "document-generation/invoice/o1"},
        {"generateQuotationPdf", enterprise_paths::generateQuotationPdf(QStringLiteral("o1")),
         "document-generation/quotation/o1"},
        {"recurringSchedulePause", enterprise_paths::recurringSchedulePause(QStringLiteral("o1")),
         "recurring-schedules/o1/pause"},
        {"recurringScheduleResume", enterprise_paths::recurringScheduleResume(QStringLiteral("o1")),
         "recurring-schedules/o1/resume"},
        {"recurringScheduleRunNow", enterprise_paths::recurringScheduleRunNow(QStringLiteral("o1")),
         "recurring-schedules/o1/run-now"},
        {"customerReachGroupById", customer_reach_paths::groupById(QStringLiteral("o1")), "customer-reach/groups/o1"},
        {"customerReachGroupAddMembers", customer_reach_paths::groupAddMembers(QStringLiteral("o1")),
         "customer-reach/groups/o1/members/add"},
        {"customerReachGroupRemoveMembers", customer_reach_paths::groupRemoveMembers(QStringLiteral("o1")),
         "customer-reach/groups/o1/members/remove"},
        {"customerReachCampaignById", customer_reach_paths::campaignById(QStringLiteral("o1")), "customer-reach/campaigns/o1"},
        {"customerReachDeliveryAction", customer_reach_paths::deliveryAction(QStringLiteral("o1"), QStringLiteral("s2")),
         "customer-reach/campaigns/o1/deliveries/s2/action"},
        {"customerReachNextPendingDelivery", customer_reach_paths::nextPendingDelivery(QStringLiteral("o1")),
         "customer-reach/campaigns/o1/next-pending-delivery"},
        {"waMarketingConversationMessages", wa_marketing_paths::conversationMessages(QStringLiteral("o1")),
         "whatsapp-marketing/conversations/o1/messages"},
        {"waMarketingConversationResolve", wa_marketing_paths::conversationResolve(QStringLiteral("o1")),
         "whatsapp-marketing/conversations/o1/resolve"},
        {"waMarketingConversationAssign", wa_marketing_paths::conversationAssign(QStringLiteral("o1")),
         "whatsapp-marketing/conversations/o1/assign"},
        {"waMarketingContactOptOut", wa_marketing_paths::contactOptOut(QStringLiteral("o1")),
         "whatsapp-marketing/contacts/o1/opt-out"},
        {"waMarketingCampaignSend", wa_marketing_paths::campaignSend(QStringLiteral("o1")),
         "whatsapp-marketing/campaigns/o1/send"},
        {"waMarketingCampaignCancel", wa_marketing_paths::campaignCancel(QStringLiteral("o1")),
         "whatsapp-marketing/campaigns/o1/cancel"},
        {"waMarketingTemplateSubmit", wa_marketing_paths::templateSubmit(QStringLiteral("o1")),
         "whatsapp-marketing/templates/o1/submit"},
        {"waMarketingFlowActivate", wa_marketing_paths::flowActivate(QStringLiteral("o1")),
         "whatsapp-marketing/flows/o1/activate"},
    };
    for (const Row& row : rows) {
        // Must come before the comparison, which dereferences the path. It also ends the test at
        // the first builder without one.
        ASSERT_TRUE(row.path) << row.builder;
        EXPECT_EQ(*row.path, QString::fromLatin1(row.expected)) << row.builder;
    }
    // Holds the size of the table, so a row lost by accident is noticed. Whoever adds or removes a
    // row has to change this number too.
    EXPECT_EQ(std::size(rows), 82u);
}

// These characters mean something in a query: "&" would start a new parameter, "#" would cut the
// rest off as a fragment, and many servers read "+" as a blank.
TEST_F(TypedClientTest, QueryValuesKeepPlusSemicolonAmpersandAndHash)
{
    backend.on("GET", "/api/v1/search", ScriptedReply::json(200, R"({"data":1})"));
    HttpRequest r = getRequest(QStringLiteral("search"));
    r.addQuery(QStringLiteral("q"), QStringLiteral("a+b;c&d#e"));
    auto result = await(invokeForJson(r));
    ASSERT_TRUE(result && result->isSuccess());
    auto seen = backend.requestsTo("GET", "/api/v1/search");
    ASSERT_EQ(seen.size(), 1u);
    // Compared with the raw target. A decoded value could look right although the wrong characters
    // had been escaped.
    EXPECT_EQ(seen[0].target, "/api/v1/search?q=a%2Bb%3Bc%26d%23e");
}

TEST_F(TypedClientTest, ResetAfterANewRootSendsToTheNewRoot)
{
    testsupport::FakeBackend other;
    ASSERT_TRUE(other.start());
    other.on("GET", "/api/v1/ping", ScriptedReply::json(200, R"({"data":1})"));
    // The root is given with three slashes at its end. They have to collapse to one, so that the
    // base below ends in /api/v1/ and not in /api///v1/.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(other.baseUrl() + QStringLiteral("/api///")));
    EXPECT_EQ(UrlContants::V1_DIO_BASE_URL(), other.baseUrl() + QStringLiteral("/api/v1/"));
    // Setting the root and resetting the client belong together, in this order: the reset has to
    // find the new root in place.
    V1DioClient::instance().reset();
    auto result = await(invokeForJson(getRequest(QStringLiteral("ping"))));
    ASSERT_TRUE(result && result->isSuccess());
    EXPECT_EQ(other.requestsTo("GET", "/api/v1/ping").size(), 1u);
}

TEST(ApiRoot, PlainHttpRootsAreOnlyForLoopbackUnlessAllowed)
{
    // The root is shared by the whole process, so it is kept here and put back at the end for the
    // tests that follow.
    const QString before = UrlContants::BASE_URL();
    EXPECT_FALSE(UrlContants::rebindFromApiRoot(QStringLiteral("http://api.example.com/api")));
    // A refused root must leave the old one as it was, not half replaced.
    EXPECT_EQ(UrlContants::BASE_URL(), before);
    EXPECT_TRUE(UrlContants::isAcceptableRoot(QStringLiteral("https://api.example.com/api")));
    EXPECT_TRUE(UrlContants::isAcceptableRoot(QStringLiteral("http://localhost:3000/api")));
    // Being loopback is not enough: the scheme has to be http or https as well.
    EXPECT_FALSE(UrlContants::isAcceptableRoot(QStringLiteral("ftp://127.0.0.1/api")));
    // A switch for the whole process. It has to go back to false before the test ends, or later
    // tests would accept plain http roots on other hosts.
    remote::switches().allowInsecureRoots = true;
    // An address in the local network is not loopback, so this root passes because of the switch
    // alone.
    EXPECT_TRUE(UrlContants::isAcceptableRoot(QStringLiteral("http://192.168.1.10:4000/mw/api")));
    remote::switches().allowInsecureRoots = false;
    UrlContants::rebindFromApiRoot(before);
}

} // namespace

namespace {

// Follows one operation object through `run` three times: a readable reply, an unreadable one, and
// an id that gives no path.
TEST_F(TypedClientTest, AnOperationEncodesItsIdsAndQueryAndDecodesToAValue)
{
    backend.on("GET", "/api/v1/customers/a%2Fb/detail", ScriptedReply::json(200, R"({"data":{"n":7}})"));
    ApiOperation<int> op;
    op.name = QStringLiteral("test.detail");
    // The optional path is stored as the builder returns it and not unpacked here, so a refused id
    // travels on into `run` and is turned into an error there.
    op.path = customer_paths::customerDetail(QStringLiteral("a/b"));
    // The value holds a literal "%41". Its percent sign must be escaped too, giving %2541, or the
    // server would decode it to "A" and receive another text than the one entered.
    addQueryItem(op.query, QStringLiteral("q"), QStringLiteral("a+b;c&d#e=f%41 g"));
    // This decoder reports what it cannot read as a value instead of throwing. It checks for an
    // object, then for the member, then for its type, so no access in it can throw on an odd
    // reply.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        const auto* n = data.is_object() ? data.as_object().if_contains("n") : nullptr;
        if (!n || !n->is_int64())
            return Decoded<int>::fail(QStringLiteral("no n"));
        return Decoded<int>::ok(int(n->as_int64()));
    };
    auto result = await(V1ApiInvoker::run<int>(op));
    ASSERT_TRUE(result && result->isSuccess()) << result->toString().toStdString();
    EXPECT_EQ(*result->data(), 7);
    const auto seen = backend.requestsTo("GET", "/api/v1/customers/a%2Fb/detail");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/api/v1/customers/a%2Fb/detail?q=a%2Bb%3Bc%26d%23e%3Df%2541%20g");

    // A decoder that cannot read the reply gives PARSE_ERROR; an unsafe id is refused unsent.
    backend.on("GET", "/api/v1/customers/c/detail", ScriptedReply::json(200, R"({"data":{"n":"seven"}})"));
    // The same operation is used again with a new path. Its query is cleared because it would
    // otherwise be sent along with this request as well.
    op.path = customer_paths::customerDetail(QStringLiteral("c"));
    op.query.clear();
    auto unreadable = await(V1ApiInvoker::run<int>(op));
    ASSERT_TRUE(unreadable && unreadable->isFailure());
    // The same code as for a parser that throws, so callers see one kind of error for both ways of
    // reading a reply.
    EXPECT_EQ(unreadable->error()->code(), QStringLiteral("PARSE_ERROR"));
    // The builder gives no path for "..", and `run` must answer with an error instead of using the
    // empty optional.
    op.path = customer_paths::customerDetail(QStringLiteral(".."));
    auto refused = await(V1ApiInvoker::run<int>(op));
    ASSERT_TRUE(refused && refused->isFailure());
    EXPECT_EQ(refused->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    // Counts all requests to the back end and not those of one path, since a wrongly built path
    // could have gone anywhere. The two are the readable and the unreadable call.
    EXPECT_EQ(backend.requests().size(), 2u) << "the refused operation was sent";
}

} // namespace
