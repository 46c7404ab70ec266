// The users area over real HTTP: the sign-in calls' exact bodies and headers, where the tokens of
// a reply go and what the returned user holds, the guards, the phone check, the page walk and
// the older calls that answer with a map.
#include "remote_fixture.h"

#include "data/remote/v1/users/users_api.h"

#include <QtCore/QMutex>

#include <boost/json.hpp>

#include <functional>

using namespace remotetest;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace users_test {

// The JSON text of a request body with its keys in the order they were sent.
std::string normalized(const std::string& body)
{
    return boost::json::serialize(boost::json::parse(body));
}

const char* kSignInReply = R"({"success":true,"data":{
    "id":"u1","name":"Ann","userId":"ann","pinCode":"123456","status":"01",
    "Businesses":[{"id":"b1","name":"Cafe One"},7,{"id":"b2","name":"Cafe Two"}],
    "activeBusinessDays":{"b1":{"open":true,"dayId":"d1","businessId":"b1","status":"open"}},
    "tokens":{"accessToken":" acc-new ","refreshToken":"ref-new","accessExpiresAt":"2099-01-01T00:00:00Z","refreshExpiresAt":"2099-02-01T00:00:00Z"}}})";

// Every message the program logs while a test runs.
QStringList& capturedLog()
{
    static QStringList log;
    return log;
}
QMutex& captureLock()
{
    static QMutex lock;
    return lock;
}
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker hold(&captureLock());
    capturedLog().append(message);
}

class UsersApiTest : public RemoteFixture {
protected:
    void TearDown() override
    {
        remote::switches() = remote::RemoteSwitches{};
        RemoteFixture::TearDown();
    }
};

struct SignInCase {
    const char* label;
    std::function<QCoro::Task<remote::ApiResult<UsersLoginResult>>()> call;
    const char* path;
    const char* body; // exactly as sent, in order
};

TEST_F(UsersApiTest, SignInCallsSendExactBodiesAndHeadersAndHandTheTokensToTheTokenServiceOnly)
{
    holdTokens(QStringLiteral("acc-old"), QStringLiteral(" ref-old "), future(), future());
    remote::switches().appVersion = QStringLiteral(" 3.2.1 ");
    const SignInCase cases[] = {
        {"pin", [] { return UsersApi::loginWithPin(QStringLiteral(" ann "), QStringLiteral(" 123456 ")); },
         "/api/v1/users/auth/login-with-pin", R"({"loginId":"ann","pinCode":"123456"})"},
        {"password", [] { return UsersApi::loginWithPassword(QStringLiteral("ann"), QStringLiteral(" s3cret ")); },
         "/api/v1/users/auth/login-with-password", R"({"loginId":"ann","password":"s3cret"})"},
        {"bootstrap", [] { return UsersApi::sessionBootstrap(QStringLiteral(" u1 ")); }, "/api/v1/users/auth/session-bootstrap",
         R"({"userId":"u1","refreshToken":"ref-old"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        holdTokens(QStringLiteral("acc-old"), QStringLiteral(" ref-old "), future(), future());
        backend.clearRequests();
        backend.on("POST", c.path, ScriptedReply::json(200, kSignInReply));
        auto r = await(c.call());
        ASSERT_TRUE(r && r->isSuccess()) << (r ? r->toString().toStdString() : "");

        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].target, c.path);
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].header("x-client-platform"), "web");
        EXPECT_EQ(sent[0].header("x-app-version"), "3.2.1");
        // Anonymous: no bearer token and no business header.
        EXPECT_FALSE(sent[0].hasHeader("authorization"));
        EXPECT_FALSE(sent[0].hasHeader("x-business-id"));

        auto& tokens = V1AuthTokenService::instance();
        EXPECT_EQ(tokens.accessToken(), QStringLiteral("acc-new"));
        EXPECT_EQ(tokens.refreshToken(), QStringLiteral("ref-new"));
        EXPECT_EQ(tokens.refreshExpiresAt(), QStringLiteral("2099-02-01T00:00:00Z"));

        const UsersLoginResult& got = *r->data();
        EXPECT_EQ(got.user.id, QStringLiteral("u1"));
        EXPECT_EQ(got.user.name, QStringLiteral("Ann"));
        EXPECT_TRUE(got.user.pinCode.isEmpty()) << "the PIN of a reply is never kept";
        ASSERT_EQ(got.businesses.size(), 2u);
        EXPECT_EQ(got.businesses[1].name, QStringLiteral("Cafe Two"));
        ASSERT_TRUE(got.activeBusinessDays.contains(QStringLiteral("b1")));
        EXPECT_TRUE(got.activeBusinessDays.value(QStringLiteral("b1")).open);
        const auto userMap = boost::json::serialize(got.user.toMap());
        EXPECT_EQ(userMap.find("acc-new"), std::string::npos);
        EXPECT_EQ(userMap.find("123456"), std::string::npos);
    }
}

TEST_F(UsersApiTest, MobileBootstrapSendsTheUserAndRefreshTokenWithoutBearerAndNoVersionWhenUnknown)
{
    holdTokens(QStringLiteral("acc-old"), QStringLiteral("ref-old"), future(), future());
    remote::switches().isLargeScreen = false;
    backend.on("POST", "/api/v1/users/auth/session-bootstrap", ScriptedReply::json(200, kSignInReply));
    auto r = await(UsersApi::sessionBootstrap(QStringLiteral("u1")));
    ASSERT_TRUE(r && r->isSuccess());
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"userId":"u1","refreshToken":"ref-old"})");
    EXPECT_FALSE(sent[0].hasHeader("authorization"));
    EXPECT_EQ(sent[0].header("x-client-platform"), "mobile");
    EXPECT_FALSE(sent[0].hasHeader("x-app-version"));
}

// With no refresh token held the bootstrap still goes, with the user id alone; the back end's
// refusal is the answer, and the tokens stay as they were.
TEST_F(UsersApiTest, ABootstrapWithoutARefreshTokenSendsTheUserIdAlone)
{
    holdTokens(QStringLiteral("acc-old"), QString(), future(), future());
    backend.on("POST", "/api/v1/users/auth/session-bootstrap",
               ScriptedReply::json(401, R"({"success":false,"error":{"code":"AUTH_SESSION_PROOF_REQUIRED","message":"Sign-in required."}})"));
    auto r = await(UsersApi::sessionBootstrap(QStringLiteral(" u1 ")));
    ASSERT_TRUE(r && r->isFailure());
    EXPECT_EQ(r->error()->code(), QStringLiteral("AUTH_SESSION_PROOF_REQUIRED"));
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"userId":"u1"})");
    EXPECT_FALSE(sent[0].hasHeader("authorization"));
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("acc-old"));
}

TEST_F(UsersApiTest, RepliesWithoutUsableTokensOrRefusedSignInsLeaveTheHeldTokens)
{
    struct Case {
        const char* label;
        int status;
        const char* reply;
        bool success;
    } cases[] = {
        {"no tokens", 200, R"({"data":{"id":"u1","name":"Ann"}})", true},
        {"blank access token", 200, R"({"data":{"id":"u1","tokens":{"accessToken":"  ","refreshToken":"r"}}})", true},
        {"refused", 401,
         R"({"success":false,"error":{"code":"INVALID_CREDENTIALS","message":"Wrong PIN"},"data":{"tokens":{"accessToken":"x"}}})",
         false},
        {"unreadable user", 200, R"({"data":{"id":"u1","createdDate":"not a date","tokens":{"accessToken":"x"}}})", false},
        {"one unreadable business", 200,
         R"({"data":{"id":"u1","Businesses":[{"id":"b1"},{"id":"b2","createdDate":"not a date"}],"tokens":{"accessToken":"x"}}})",
         false},
        {"unreadable business-day snapshot", 200,
         R"({"data":{"id":"u1","activeBusinessDays":{"b1":{"open":true,"dayId":"d1"},"b2":{"openedAt":"not a date"}},
                     "tokens":{"accessToken":"x"}}})",
         false},
        {"snapshot with a text version", 200,
         R"({"data":{"id":"u1","activeBusinessDays":{"b1":{"version":"3"}},"tokens":{"accessToken":"x"}}})", false},
        {"business days not a map", 200,
         R"({"data":{"id":"u1","activeBusinessDays":[{"open":true}],"tokens":{"accessToken":" "}}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        holdTokens(QStringLiteral("acc-old"), QStringLiteral("ref-old"), future(), future());
        backend.on("POST", "/api/v1/users/auth/login-with-pin", ScriptedReply::json(c.status, c.reply));
        auto r = await(UsersApi::loginWithPin(QStringLiteral("ann"), QStringLiteral("123456")));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->isSuccess(), c.success) << r->toString().toStdString();
        EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("acc-old"));
        EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref-old"));
        if (c.success) {
            EXPECT_EQ(r->data()->user.id, QStringLiteral("u1"));
        }
    }
}

TEST_F(UsersApiTest, GuardsRefuseBeforeSendingAlsoOffline)
{
    struct Case {
        const char* label;
        std::function<std::optional<remote::ApiError>()> call;
        const char* code;
        const char* technical;
        const char* userMessage;
    };
    auto errorOf = [](auto task) -> std::optional<remote::ApiError> {
        auto r = await(std::move(task));
        return r && r->isFailure() ? r->error() : std::nullopt;
    };
    const Case cases[] = {
        {"pin of five", [&] { return errorOf(UsersApi::loginWithPin(QStringLiteral("ann"), QStringLiteral("12345"))); },
         "VALIDATION_ERROR", "login id or pin invalid", "Please enter your user ID and a 6-digit PIN."},
        {"blank login id", [&] { return errorOf(UsersApi::loginWithPin(QStringLiteral("  "), QStringLiteral("123456"))); },
         "VALIDATION_ERROR", "login id or pin invalid", "Please enter your user ID and a 6-digit PIN."},
        {"blank password", [&] { return errorOf(UsersApi::loginWithPassword(QStringLiteral("ann"), QStringLiteral(" "))); },
         "VALIDATION_ERROR", "login id or password invalid", "Please enter your user ID and password."},
        {"blank user", [&] { return errorOf(UsersApi::sessionBootstrap(QString())); }, "VALIDATION_ERROR", "user id required",
         "Please sign in again."},
        {"blank phone", [&] { return errorOf(UsersApi::checkPhoneAndBusinesses(QStringLiteral(" "), true)); }, "VALIDATION_ERROR",
         "phoneNumber is empty", "Please enter a valid phone number."},
        {"blank organization", [&] { return errorOf(UsersApi::listOrgUsersByOrga(QString())); }, "ORGA_CODE_REQUIRED",
         "orgaCode is empty", "Organization code is required."},
    };
    isConnectionAvailable().set(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto error = c.call();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), QString::fromLatin1(c.code));
        EXPECT_EQ(error->message(), QString::fromLatin1(c.technical));
        EXPECT_EQ(error->userMessage(), QString::fromLatin1(c.userMessage));
        EXPECT_EQ(error->statusCode(), 0);
    }
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(loaderShown, 0);
}

TEST_F(UsersApiTest, SixLettersPassThePinGuardSinceOnlyTheLengthIsChecked)
{
    backend.on("POST", "/api/v1/users/auth/login-with-pin", ScriptedReply::json(200, R"({"data":{"id":"u1"}})"));
    auto r = await(UsersApi::loginWithPin(QStringLiteral("ann"), QStringLiteral("abcdef")));
    ASSERT_TRUE(r && r->isSuccess());
    ASSERT_EQ(backend.requests().size(), 1u);
}

TEST_F(UsersApiTest, SecretBodiesNeverReachTheLog)
{
    backend.on("POST", "/api/v1/users/auth/login-with-pin", ScriptedReply::json(200, kSignInReply));
    // An unreadable reply is logged as a parse error: the one log line these calls write.
    backend.on(
        "POST", "/api/v1/users/auth/login-with-password",
        ScriptedReply::json(200, R"({"data":{"id":"u1","createdDate":"Hunter-2-secret","tokens":{"accessToken":"acc-new"}}})"));
    capturedLog().clear();
    const auto previous = qInstallMessageHandler(&captureMessage);
    auto pin = await(UsersApi::loginWithPin(QStringLiteral("ann"), QStringLiteral("987654")));
    auto password = await(UsersApi::loginWithPassword(QStringLiteral("ann"), QStringLiteral("Hunter-2-secret")));
    qInstallMessageHandler(previous);
    ASSERT_TRUE(pin && pin->isSuccess());
    ASSERT_TRUE(password.has_value());
    EXPECT_EQ(password->error()->code(), QStringLiteral("PARSE_ERROR"));
    EXPECT_FALSE(capturedLog().isEmpty()) << "the parse error is logged";
    for (const QString& line : capturedLog()) {
        EXPECT_FALSE(line.contains(QStringLiteral("987654"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Hunter-2-secret"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("acc-new"))) << line.toStdString();
    }
}

TEST_F(UsersApiTest, RegisterStripsIdsStoresTokensFirstAndPhoneCheckReadsBothForms)
{
    holdTokens(QStringLiteral("acc-old"), QStringLiteral("ref-old"), future(), future());
    User user = User::empty();
    user.id = QStringLiteral("local-id");
    user.name = QStringLiteral("Ben");
    backend.on(
        "POST", "/api/v1/users/auth/register",
        ScriptedReply::json(200, R"({"data":{"id":"u9","name":"Ben","pinCode":"111111","tokens":{"accessToken":"acc-reg"}}})"));
    auto reg = await(UsersApi::registerUser(user));
    ASSERT_TRUE(reg && reg->isSuccess());
    EXPECT_EQ(reg->data()->id, QStringLiteral("u9"));
    EXPECT_TRUE(reg->data()->pinCode.isEmpty());
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("acc-reg"));
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent[0].body).as_object();
    EXPECT_FALSE(body.contains("id"));
    EXPECT_FALSE(body.contains("createdDate"));
    EXPECT_EQ(body.at("name"), "Ben");
    EXPECT_FALSE(sent[0].hasHeader("x-client-platform")) << "registration carries no sign-in headers";
    EXPECT_FALSE(sent[0].hasHeader("authorization"));

    // A registration whose user cannot be read is told as failed; its tokens are not taken, so
    // the program is not signed in behind the failure it shows.
    backend.clearRequests();
    backend.on("POST", "/api/v1/users/auth/register",
               ScriptedReply::json(200, R"({"data":{"id":"u9","createdDate":"not a date","tokens":{"accessToken":"acc-bad"}}})"));
    auto unread = await(UsersApi::registerUser(user));
    ASSERT_TRUE(unread && unread->isFailure());
    EXPECT_EQ(unread->error()->code(), QStringLiteral("PARSE_ERROR"));
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("acc-reg"));

    struct Case {
        const char* reply;
        size_t users;
        size_t businesses;
    } cases[] = {
        {R"({"data":{"Users":[{"id":"u1"},"x"],"Businesses":[{"id":"b1"}]}})", 1, 1},
        {R"({"data":{"phoneInUse":true,"userExists":true,"businessExists":true,"Users":[{"id":"u1"}]}})", 0, 0},
        {R"({"data":[1,2]})", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        backend.clearRequests();
        backend.on("POST", "/api/v1/users/auth/check-phone", ScriptedReply::json(200, c.reply));
        auto check = await(UsersApi::checkPhoneAndBusinesses(QStringLiteral(" +44 1 "), true));
        ASSERT_TRUE(check && check->isSuccess());
        EXPECT_EQ(check->data()->users.size(), c.users);
        EXPECT_EQ(check->data()->businesses.size(), c.businesses);
        ASSERT_EQ(backend.requests().size(), 1u);
        EXPECT_EQ(backend.requests()[0].body, R"({"phoneNumber":"+44 1"})");
    }
    EXPECT_EQ(loaderShown, 3);
}

std::string usersArray(int count, int from, const char* status = "01")
{
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"id":"u)" + std::to_string(from + i) + R"(","status":")" + status + R"("})";
    return out + "]";
}

TEST_F(UsersApiTest, ListSendsThePageQuery)
{
    backend.on("GET", "/api/v1/users",
               ScriptedReply::json(200, std::string(R"({"data":)") + usersArray(2, 1) + R"(,"meta":{"page":1,"totalPages":1}})"));
    boost::json::object filters{{"role", "CASHIER"}, {"status", "  "}, {"active", false}};
    auto page = await(UsersApi::list({}, filters, 0, -1, QStringLiteral(" ann ")));
    ASSERT_TRUE(page && page->isSuccess());
    EXPECT_EQ(page->data()->items.size(), 2);
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(backend.requests()[0].target,
              "/api/v1/"
              "users?page=1&limit=10&sortBy=createdDate&sortDir=desc&search=ann&view=summary&all=true&role=CASHIER&active=false");
}

// The value of one query parameter of a recorded request ("" when absent).
std::string queryValue(const RecordedRequest& r, const std::string& name)
{
    const auto q = r.target.find('?');
    if (q == std::string::npos)
        return {};
    const std::string query = r.target.substr(q + 1);
    size_t pos = 0;
    while (pos <= query.size()) {
        const size_t end = std::min(query.find('&', pos), query.size());
        const std::string pair = query.substr(pos, end - pos);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name)
            return eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        pos = end + 1;
    }
    return {};
}

TEST_F(UsersApiTest, AllPagesWalkFollowsThePagingAndStopsOnItsRules)
{
    // Each case answers page p with `sizes(p)` users and the given meta; the walk gathers
    // `users` over `requests` pages, or fails when a page fails.
    struct Case {
        const char* name;
        std::function<int(int)> sizes;
        std::function<std::string(int)> meta; // "" for no meta
        int failAt;                           // page answered 500, 0 for none
        size_t users;
        size_t requests;
    };
    const std::vector<Case> cases{
        {"no paging: a full page asks for the next, 99 users end it", [](int p) { return p == 1 ? 100 : 99; },
         [](int) { return std::string(); }, 0, 199, 2},
        {"no paging: an empty first page ends it", [](int) { return 0; }, [](int) { return std::string(); }, 0, 0, 1},
        {"paging says no next page though the page is full", [](int) { return 100; },
         [](int) { return std::string(R"({"pagination":{"page":1,"hasNext":false}})"); }, 0, 100, 1},
        {"paging says there is a next page every time: stops after page 100", [](int) { return 1; },
         [](int) { return std::string(R"({"pagination":{"page":1,"hasNext":true}})"); }, 0, 100, 100},
        {"paging says next but the page is empty", [](int p) { return p == 1 ? 3 : 0; },
         [](int) { return std::string(R"({"pagination":{"page":1,"hasNext":true}})"); }, 0, 3, 2},
        {"a failed second page fails the walk", [](int) { return 100; }, [](int) { return std::string(); }, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.onRequest("GET", "/api/v1/users", [&c](const RecordedRequest& r) {
            const int page = std::stoi(queryValue(r, "page"));
            if (page == c.failAt)
                return ScriptedReply::json(500, R"({"message":"down"})");
            std::string body = std::string(R"({"data":)") + usersArray(c.sizes(page), page * 1000);
            const std::string meta = c.meta(page);
            if (!meta.empty())
                body += R"(,"meta":)" + meta;
            return ScriptedReply::json(200, body + "}");
        });
        auto all = await(UsersApi::listUsersAllPages(boost::json::object{{"businessId", "b1"}}));
        ASSERT_TRUE(all.has_value());
        const auto walked = backend.requests();
        EXPECT_EQ(walked.size(), c.requests);
        if (c.failAt) {
            EXPECT_TRUE(all->isFailure());
            continue;
        }
        ASSERT_TRUE(all->isSuccess());
        EXPECT_EQ(all->data()->size(), c.users);
        ASSERT_FALSE(walked.empty());
        EXPECT_EQ(walked[0].target, "/api/v1/users?businessId=b1&page=1&limit=100");
        EXPECT_EQ(walked.back().target, "/api/v1/users?businessId=b1&page=" + std::to_string(walked.size()) + "&limit=100");
    }
}

TEST_F(UsersApiTest, BusinessUserListsSendTheScopeAndKeepOnlyActiveUsersOfTheRole)
{
    backend.on("GET", "/api/v1/users",
               ScriptedReply::json(
                   200, R"({"data":[{"id":"u1","status":"01"},{"id":"u2","status":" Active "},{"id":"u3","status":"02"}]})"));
    struct Case {
        const char* name;
        std::function<QCoro::Task<UsersApi::MapResult>()> call;
        std::string target; // "" when nothing may be sent
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases{
        {"all of a business's users, the inactive too",
         [] { return UsersApi::getUsersByBusinessId(QStringLiteral(" b1 ")); },
         "/api/v1/users?businessId=b1&sortBy=createdDate&sortDir=desc&page=1&limit=100", {"u1", "u2", "u3"}},
        {"one role: the inactive user is dropped though the query asked for active ones",
         [] { return UsersApi::getUsersByBusinessAndRole(QStringLiteral(" b1 "), QStringLiteral(" RIDER ")); },
         "/api/v1/users?businessId=b1&role=RIDER&status=01&sortBy=createdDate&sortDir=desc&page=1&limit=100", {"u1", "u2"}},
        {"blank business", [] { return UsersApi::getUsersByBusinessId(QStringLiteral("  ")); }, "", {}},
        {"blank role", [] { return UsersApi::getUsersByBusinessAndRole(QStringLiteral("b1"), QStringLiteral(" ")); }, "", {}},
        {"blank business with a role",
         [] { return UsersApi::getUsersByBusinessAndRole(QString(), QStringLiteral("RIDER")); }, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        auto answer = await(c.call());
        ASSERT_TRUE(answer && answer->isSuccess() && answer->data());
        std::vector<std::string> ids;
        for (const auto& u : answer->data()->at("Users").as_array())
            ids.push_back(std::string(u.as_object().at("id").as_string()));
        EXPECT_EQ(ids, c.ids);
        const auto sent = backend.requests();
        if (c.target.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].target, c.target);
        }
    }

    // A failed page answers the older failure form.
    backend.on("GET", "/api/v1/users", ScriptedReply::json(500, R"({"message":"down"})"));
    auto failed = await(UsersApi::getUsersByBusinessAndRole(QStringLiteral("b1"), QStringLiteral("RIDER")));
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->isFailure());
}

TEST_F(UsersApiTest, OlderCallsAnswerUserMaps)
{
    // Blank ids: failure without a request.
    auto blankId = await(UsersApi::getUserById(QStringLiteral("  ")));
    ASSERT_TRUE(blankId && blankId->isFailure());
    EXPECT_EQ(blankId->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_EQ(blankId->error()->userMessage(), QStringLiteral("user id required"));
    EXPECT_TRUE(backend.requests().empty());

    // One user: wrapped in "Users", without its PIN; a back-end failure keeps its code.
    backend.on("GET", "/api/v1/users/u7", ScriptedReply::json(200, R"({"data":{"id":"u/1","pinCode":"123456"}})"));
    auto one = await(UsersApi::getUserById(QStringLiteral(" u7 ")));
    ASSERT_TRUE(one && one->isSuccess() && one->data());
    EXPECT_EQ(one->data()->at("Users").as_array()[0].as_object().at("pinCode"), "");
    backend.on("GET", "/api/v1/users/u2",
               ScriptedReply::json(404, R"({"success":false,"error":{"code":"NOT_FOUND","message":"No user"}})"));
    auto missing = await(UsersApi::getUserById(QStringLiteral("u2")));
    ASSERT_TRUE(missing && missing->isFailure());
    EXPECT_EQ(missing->error()->code(), QStringLiteral("NOT_FOUND"));

    // Delete with a reply that is not an object answers the id; add strips the record's ids;
    // update sends the map unchanged.
    backend.on("DELETE", "/api/v1/users/u3", ScriptedReply::json(200, R"({"data":null})"));
    auto deleted = await(UsersApi::deleteUser(QStringLiteral(" u3 ")));
    ASSERT_TRUE(deleted && deleted->isSuccess() && deleted->data());
    EXPECT_EQ(boost::json::serialize(*deleted->data()), R"({"id":"u3"})");
    backend.on("POST", "/api/v1/users", ScriptedReply::json(200, R"({"data":{"id":"u4","name":"Cy"}})"));
    backend.on("PUT", "/api/v1/users/u4", ScriptedReply::json(200, R"({"data":{"id":"u4","name":"Cy"}})"));
    backend.clearRequests();
    auto added = await(UsersApi::addUser(boost::json::object{{"id", "x"}, {"createdDate", "2024-01-01"}, {"name", "Cy"}}));
    auto updated = await(UsersApi::updateUser(boost::json::object{{"id", "u4"}, {"name", " Cy "}}, QStringLiteral("u4"), false));
    ASSERT_TRUE(added && added->isSuccess());
    ASSERT_TRUE(updated && updated->isSuccess());
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body, R"({"name":"Cy"})");
    EXPECT_EQ(sent[1].body, R"({"id":"u4","name":" Cy "})");
    EXPECT_EQ(loaderShown, 2) << "delete and add show the loader; the update was asked without it";
}

TEST_F(UsersApiTest, PhoneWrapperAnswersEmptyListsForAPhoneInUseReplyAndForABlankNumber)
{
    backend.on("POST", "/api/v1/users/auth/check-phone",
               ScriptedReply::json(200, R"({"data":{"phoneInUse":true,"userExists":true,"Users":[{"id":"u1"}]}})"));
    for (const QString& phone : {QStringLiteral("+44 1"), QStringLiteral("  ")}) {
        SCOPED_TRACE(phone.toStdString());
        auto r = await(UsersApi::getUsersAndBusinessesByPhone(phone, false));
        ASSERT_TRUE(r && r->isSuccess() && r->data());
        EXPECT_EQ(boost::json::serialize(*r->data()), R"({"Users":[],"Businesses":[]})");
    }
    EXPECT_EQ(backend.requests().size(), 1u) << "a blank number sends nothing";
}

TEST_F(UsersApiTest, MyBusinessesReadsTheBareListAndAnyOtherShapeAsNoneButAnUnreadableBusinessFails)
{
    const struct {
        const char* name;
        const char* data;
        const char* ids; // null: the read fails
    } rows[] = {
        {"bare list", R"([{"id":"b1"},{"id":"b2"}])", "b1,b2"},
        {"elements that are no records are skipped", R"([{"id":"b1"},3,"b2",{"id":"b3"}])", "b1,b3"},
        {"a business that does not read fails the list", R"([{"id":"b1"},{"id":"b2","createdDate":"not a date"}])", nullptr},
        {"empty list", "[]", ""},
        {"a list wrapped in an object", R"({"items":[{"id":"b1"}]})", ""},
        {"an object without a list", R"({"id":"b1"})", ""},
        {"null", "null", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", "/api/v1/users/my-businesses", ScriptedReply::json(200, std::string(R"({"data":)") + row.data + "}"));
        auto r = await(UsersApi::myBusinesses());
        ASSERT_TRUE(r.has_value());
        if (!row.ids) {
            ASSERT_TRUE(r->isFailure());
            EXPECT_EQ(r->error()->code(), QStringLiteral("PARSE_ERROR"));
            continue;
        }
        ASSERT_TRUE(r->isSuccess()) << r->toString().toStdString();
        QStringList ids;
        for (const Business& b : *r->data())
            ids << b.id;
        EXPECT_EQ(ids.join(u','), QString::fromLatin1(row.ids));
    }
}

TEST_F(UsersApiTest, TypedUpdateSendsTheFieldsAndReturnsTheUserWithoutItsPin)
{
    backend.on("PUT", "/api/v1/users/u7", ScriptedReply::json(200, R"({"data":{"id":"u7","name":"Ann","pinCode":"123456"}})"));
    auto updated = await(UsersApi::update(boost::json::object{{"defaultProfileType", "user"}}, QStringLiteral(" u7 "), false));
    ASSERT_TRUE(updated && updated->isSuccess()) << (updated ? updated->toString().toStdString() : "");
    EXPECT_EQ(updated->data()->id, QStringLiteral("u7"));
    EXPECT_TRUE(updated->data()->pinCode.isEmpty());
    const auto sent = backend.requestsTo("PUT", "/api/v1/users/u7");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"defaultProfileType":"user"})");

    backend.clearRequests();
    auto blank = await(UsersApi::update(boost::json::object{{"name", "x"}}, QStringLiteral("  "), false));
    ASSERT_TRUE(blank && blank->isFailure());
    EXPECT_EQ(blank->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(UsersApiTest, SmallReadsSendTheirQueries)
{
    backend.on("GET", "/api/v1/users/my-businesses", ScriptedReply::json(200, R"({"data":[{"id":"b1"},{"id":"b2"}]})"));
    auto mine = await(UsersApi::myBusinesses());
    ASSERT_TRUE(mine && mine->isSuccess());
    EXPECT_EQ(mine->data()->size(), 2u);

    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"data":[{"id":"admin"}]})"));
    auto admins = await(UsersApi::listOrgUsersByOrga(QStringLiteral(" ORG 1 ")));
    ASSERT_TRUE(admins && admins->isSuccess());
    ASSERT_EQ(admins->data()->size(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users")[0].target,
              "/api/v1/users?orgaCode=ORG%201&role=SUPER_ADMIN&page=1&limit=1");

    backend.on("GET", "/api/v1/users/u1/phone", ScriptedReply::json(200, R"({"data":{"phoneNo":"+1","pinCode":"123456"}})"));
    auto phone = await(UsersApi::getUserPhoneById(QStringLiteral("u1")));
    ASSERT_TRUE(phone && phone->isSuccess() && phone->data());
    EXPECT_EQ(boost::json::serialize(*phone->data()), R"({"Users":[{"phoneNo":"+1"}]})");
}

} // namespace users_test
