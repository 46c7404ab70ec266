// Where credentials go and what a reply may cost: foreign hosts, refresh ordering and races,
// time and size limits, document reads by status, redaction and the error texts.
#include "remote_fixture.h"

#include "data/remote/base_client/request_attr.h"
#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/source/mongo_rest_request_handler.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "framework/clock.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "l10n/error_texts.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <climits>

using namespace remote;
using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class CredentialsTest : public RemoteFixture {};

// ---- foreign hosts ----

struct ForeignCase {
    const char* name;
    // The HTTP status the foreign server answers with; the resulting error must report the same
    // one.
    int status;
    const char* body;
    // True signs in with a refresh token, false with an empty one, so both kinds of session meet a
    // foreign 401.
    bool holdRefreshToken;
};

// Takes the parameter through WithParamInterface because the fixture already derives from the
// framework's Test class; TestWithParam would bring in that base a second time.
class ForeignHostReplies : public CredentialsTest, public ::testing::WithParamInterface<ForeignCase> {};

// Sends a request to a second server while signed in to the first, then checks every side effect
// that such an error could have on the session, the gate and the user.
TEST_P(ForeignHostReplies, NeverRefreshRetrySignOutOrReachTheGate)
{
    const ForeignCase c = GetParam();
    // A server of its own with its own base URL, which makes it a different host from the
    // fixture's backend.
    testsupport::FakeBackend foreign;
    ASSERT_TRUE(foreign.start());
    foreign.on("GET", "/elsewhere", ScriptedReply::json(c.status, c.body));
    // Both calls would be answered well if they were made, so their empty request lists below mean
    // that the client did not try them.
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, kRotatedTokens));
    backend.on("POST", "/api/v1/auth/logout", ScriptedReply::json(200, R"({"data":{}})"));
    // The access token is still valid, so nothing calls for a refresh before the request goes out.
    holdTokens(QStringLiteral("tok"), c.holdRefreshToken ? QStringLiteral("ref") : QString(), future());

    // A full URL is passed here, unlike the relative names in the other tests, which end up under
    // /api/v1/ on the backend.
    auto result = await(invokeForJson(getRequest(foreign.baseUrl() + QStringLiteral("/elsewhere"))));
    // An empty result would mean the task did not end in time, so that is checked before the error
    // is read.
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->statusCode(), c.status);

    const auto seen = foreign.requests();
    // One request means no retry. It must stop the test otherwise, because seen[0] is read next.
    ASSERT_EQ(seen.size(), 1u) << "a foreign reply is never retried";
    EXPECT_FALSE(seen[0].hasHeader("authorization"));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/auth/refresh").empty());
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/auth/logout").empty());
    // The token is still held, so the foreign 401 did not sign the user out.
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("tok"));
    // The third row sends the closed-day code that does reach the gate when the backend itself
    // sends it; from another host it must count for nothing.
    EXPECT_EQ(gate->notOpen, 0);
    EXPECT_EQ(gate->blockCalls, 0);
    EXPECT_TRUE(toasts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    , ForeignHostReplies,
    ::testing::Values(ForeignCase{"ExpiredWithRefreshToken", 401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED"}})", true},
                      ForeignCase{"InvalidWithoutRefreshToken", 401, R"({"error":{"code":"AUTH_TOKEN_INVALID"}})", false},
                      ForeignCase{"BusinessDayNotOpen", 503, R"({"error":{"code":"BUSINESS_DAY_NOT_OPEN","message":"closed"}})",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CredentialsTest, ARedirectToAnotherHostIsNotFollowed)
{
    testsupport::FakeBackend foreign;
    ASSERT_TRUE(foreign.start());
    // The target would answer with success, so a followed redirect would turn the failure expected
    // below into a success.
    foreign.on("GET", "/steal", ScriptedReply::json(200, R"({"data":1})"));
    ScriptedReply moved = ScriptedReply::json(302, "");
    // An absolute address on the other server; the first request still goes to the backend.
    moved.headers.emplace("Location", (foreign.baseUrl() + QStringLiteral("/steal")).toStdString());
    backend.on("GET", "/api/v1/moved", moved);
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());

    auto result = await(invokeForJson(getRequest(QStringLiteral("moved"))));
    ASSERT_TRUE(result && result->isFailure());
    // The redirect itself comes back as the error, with its own status.
    EXPECT_EQ(result->error()->statusCode(), 302);
    EXPECT_TRUE(foreign.requests().empty());
}

// ---- refresh ordering ----

TEST_F(CredentialsTest, ARetriedBusinessDayErrorReachesTheGateOnce)
{
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, kRotatedTokens));
    // The first GET is refused as expired, which leads to a refresh and a retry, and the retry
    // gets the closed-day error. The error thus passes through both the retry and the outer
    // request, and may be reported just once.
    backend.onSequence("GET", "/api/v1/pos",
                       {ScriptedReply::json(401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED"}})"),
                        ScriptedReply::json(503, R"({"error":{"code":"BUSINESS_DAY_NOT_OPEN","message":"closed"}})")});
    // The token has not expired by the clock, so it is the 401 that starts the refresh.
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), future());
    auto result = await(invokeForJson(getRequest(QStringLiteral("pos"))));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("BUSINESS_DAY_NOT_OPEN"));
    // Handling the error at both levels would make these counts 2.
    EXPECT_EQ(gate->notOpen, 1);
    EXPECT_EQ(gate->blockCalls, 1);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(CredentialsTest, ARefreshThatEndsAfterAnotherSignInIsDropped)
{
    auto slow = ScriptedReply::json(200, kRotatedTokens);
    // Keeps the refresh on the wire long enough for the sign-out and the new sign-in below to
    // finish first.
    slow.delay = std::chrono::milliseconds(400);
    backend.on("POST", "/api/v1/auth/refresh", slow);
    backend.on("GET", "/api/v1/items", ScriptedReply::json(200, R"({"data":1})"));
    // Already expired, so the GET waits for a refresh before it is sent.
    holdTokens(QStringLiteral("a-old"), QStringLiteral("a-ref"), past());

    auto request = invokeForJson(getRequest(QStringLiteral("items")));
    // The switch of users may start only once the refresh has reached the server; earlier, there
    // would be no race to test.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("POST", "/api/v1/auth/refresh").size() == 1; }));
    // User A signs out and user B signs in while A's refresh is still on the wire.
    ASSERT_TRUE(await(V1AuthTokenService::instance().clear()));
    AuthTokens b;
    b.accessToken = QStringLiteral("b-access");
    b.refreshToken = QStringLiteral("b-refresh");
    b.accessExpiresAt = future();
    // Stores user B's pair the way a real sign-in does, before user A's refresh reply arrives.
    ASSERT_TRUE(await(AuthApi::instance().storeSignInTokens(b)));
    auto result = await(std::move(request));
    // The old request just has to end. Whether it succeeds or fails is left open, since either is
    // fine as long as user B's tokens survive.
    ASSERT_TRUE(result);

    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("b-access"));
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("b-refresh"));
    // The saved copy is checked as well as the one in memory; a late write of user A's tokens
    // there would come back at the next start.
    EXPECT_EQ(store->entries.value(QStringLiteral("v1AccessToken")), QByteArray("b-access"));
    // Also passes when the GET was not sent at all. If it was, it must not carry the token from
    // the dropped refresh.
    for (const auto& r : backend.requestsTo("GET", "/api/v1/items")) {
        EXPECT_NE(r.header("authorization"), "Bearer new-access") << "user A's refreshed token was used";
    }
}

TEST_F(CredentialsTest, AClientResetWhileRequestsAndARefreshAreInFlightEndsThemWithoutSigningOut)
{
    auto slow = ScriptedReply::json(200, kRotatedTokens);
    // Longer than the 1000 ms allowed for the result below, so the request can end in time only
    // because of the reset and not because the reply came.
    slow.delay = std::chrono::milliseconds(1500);
    backend.on("POST", "/api/v1/auth/refresh", slow);
    auto slowItems = ScriptedReply::json(200, R"({"data":1})");
    slowItems.delay = std::chrono::milliseconds(1500);
    backend.on("GET", "/api/v1/items", slowItems);
    backend.on("GET", "/api/v1/other", slowItems);
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), past());

    auto expired = invokeForJson(getRequest(QStringLiteral("items")));
    // Makes sure that the refresh is in flight and the GET is waiting behind it when the reset
    // comes.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("POST", "/api/v1/auth/refresh").size() == 1; }));
    V1DioClient::instance().reset();
    auto r1 = await(std::move(expired), std::chrono::milliseconds(1000));
    ASSERT_TRUE(r1);
    EXPECT_TRUE(r1->isFailure());
    // A refresh cut off by a reset says nothing about the session, so the refresh token stays and
    // no message is shown.
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref"));
    EXPECT_TRUE(toasts.empty());
    // The waiting GET ends with the refresh and is not sent afterwards.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/items").empty());
}

// ---- limits ----

TEST_F(CredentialsTest, AReplyThatTricklesStillEndsAtTheOverallDeadline)
{
    // Timeouts run on this clock, so minutes of waiting can pass in a few real seconds.
    fw::ScopedVirtualClock clock;
    ScriptedReply trickle = ScriptedReply::json(200, std::string(R"({"data":")") + std::string(400, 'x') + "\"}");
    // A piece of the body arrives every 20 ms of real time, so the connection keeps making
    // progress.
    trickle.trickleEvery = std::chrono::milliseconds(20);
    backend.on("GET", "/api/v1/slow", trickle);
    auto task = invokeForJson(getRequest(QStringLiteral("slow")));
    // The request has to be under way before the clock moves, or the steps would not count against
    // it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/slow").size() == 1; }));
    // Steps shorter than the idle limit, with progress in between: only an overall deadline ends it.
    for (int i = 0; i < 16; ++i) {
        // The condition does not come true, so this is a plain wait of 150 ms, enough for about
        // seven pieces to arrive before the next jump.
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(150));
        // Sixteen steps of 20 seconds make 320 virtual seconds in all, in about 2.4 real seconds.
        clock->advance(std::chrono::seconds(20));
    }
    auto result = await(std::move(task), std::chrono::milliseconds(1500));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("REQUEST_TIMEOUT"));
}

TEST_F(CredentialsTest, ARefreshReplyPastTheClientsBoundIsRefusedAndKeepsTheTokens)
{
    // The refresh client has the main client's bound.
    const std::string padding(size_t(kCatalogueBodyLimit), 'p');
    // The padding alone is as long as the limit, so the JSON around it takes the body past it. The
    // tokens inside are well formed, which leaves the size as the reason for the refusal.
    backend.on(
        "POST", "/api/v1/auth/refresh",
        ScriptedReply::json(200, R"({"data":{"pad":")" + padding + R"(","tokens":{"accessToken":"big","refreshToken":"r2"}}})"));
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), future());
    auto result = await(AuthApi::instance().refresh(QStringLiteral("ref")));
    ASSERT_TRUE(result && result->isFailure());
    // The caller gets a general error with the last-resort text; the size limit is not mentioned
    // to the user.
    EXPECT_EQ(result->error()->code(), QStringLiteral("UNKNOWN_ERROR"));
    EXPECT_EQ(result->error()->userMessage(), QStringLiteral("Something went wrong. Please try again."));
    // Neither "big" nor "r2" was stored: a refused reply leaves the old pair as it was.
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("old"));
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref"));
}

// ---- documents ----

struct ReadCase {
    const char* name;
    int status;
    bool absent; // success without a document
};

class DocumentReadStatus : public CredentialsTest, public ::testing::WithParamInterface<ReadCase> {};

// Treating another failure as "no document" would let a caller take an unreadable document for one
// that does not exist.
TEST_P(DocumentReadStatus, OnlyNotFoundMeansNoDocument)
{
    const ReadCase c = GetParam();
    // Each row gets the same body, so the status alone decides the outcome.
    backend.on("GET", "/api/collections/settings/docs/s1",
               ScriptedReply::json(c.status, R"({"error":{"code":"X","message":"body-text-not-for-users"}})"));
    auto r = await(MongoApiOperations::instance().getDocumentRaw(QStringLiteral("settings"), QStringLiteral("s1")));
    ASSERT_TRUE(r);
    // For these rows success and absence are the same thing: a 404 succeeds without data and the
    // rest fail.
    ASSERT_EQ(r->isSuccess(), c.absent) << r->toString().toStdString();
    if (c.absent) {
        EXPECT_FALSE(r->data().has_value());
        return;
    }
    EXPECT_EQ(r->error()->statusCode(), c.status);
    // The error keeps the status but not the server's words, which are not meant for users.
    EXPECT_FALSE(r->error()->message().contains(QStringLiteral("body-text-not-for-users")));
}

INSTANTIATE_TEST_SUITE_P(, DocumentReadStatus,
                         ::testing::Values(ReadCase{"NotFound", 404, true}, ReadCase{"Unauthorized", 401, false},
                                           ReadCase{"Forbidden", 403, false}, ReadCase{"ServerError", 500, false},
                                           ReadCase{"Unavailable", 503, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CredentialsTest, FailedDocumentWritesKeepTheReplyBodyOutOfTheMessage)
{
    // The write counterpart of the read test above: the status is kept and the reply body must not
    // leak into either of the two texts.
    backend.on("PUT", "/api/collections/settings/docs/s1", ScriptedReply::json(500, R"({"leak":"body-text-not-for-users"})"));
    auto r = await(MongoApiOperations::instance().setDocumentData(QStringLiteral("settings"), boost::json::object{{"a", 1}},
                                                                  QStringLiteral("s1")));
    ASSERT_TRUE(r && r->isFailure());
    EXPECT_EQ(r->error()->statusCode(), 500);
    EXPECT_FALSE(r->error()->message().contains(QStringLiteral("body-text-not-for-users")));
    EXPECT_FALSE(r->error()->userMessage().contains(QStringLiteral("body-text-not-for-users")));
}

TEST_F(CredentialsTest, AnAbsolutePostOfOneProductIsNotABulkAdd)
{
    // The batch address would answer with success, so a product sent there by mistake would show
    // up both in the result and in the request list.
    backend.on("POST", "/api/batch", ScriptedReply::json(200, R"({"ok":true})"));
    RequestAttr attr;
    attr.url = UrlContants::legacy(QStringLiteral("GET_ALL_PRODUCTS"));
    attr.requestType = HttpMethod::POST;
    // A single product map and not a list of products, which is what sets this post apart from a
    // bulk add.
    attr.body = boost::json::object{{"id", "p1"}, {"name", "Tea"}};
    MongoRestRequestHandler gateway;
    auto r = await(gateway.handle(attr));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    EXPECT_TRUE(backend.requestsTo("POST", "/api/batch").empty());
}

// ---- texts ----

TEST(Redaction, SecretsStayOutOfDiagnosticTexts)
{
    // Each secret has a value of its own, so a failure tells which key leaked.
    const boost::json::object secrets{{"pinCode", "1111"},     {"code", "2222"}, {"secret", "3333"}, {"password", "4444"},
                                      {"accessToken", "5555"}, {"otp", "6666"},  {"pin", "7777"},    {"clientSecret", "8888"}};
    RequestAttr attr;
    attr.url = QStringLiteral("ADD_USER");
    // The ninth value sits in a header, which has to be hidden like the body fields.
    attr.headers = boost::json::object{{"Authorization", "Bearer 9999"}};
    // The secrets are nested one level down here, directly at the top in the query, and inside an
    // array in the response, so hiding the top level alone would not be enough.
    attr.body = boost::json::object{{"user", secrets}, {"name", "visible-name"}};
    attr.queryParams = secrets;
    ServerResponse response;
    response.data = boost::json::object{{"items", boost::json::array{secrets}}, {"name", "visible-name"}};
    AuthTokens tokens;
    tokens.accessToken = QStringLiteral("5555");
    tokens.refreshToken = QStringLiteral("8888");

    const std::pair<const char*, QString> texts[] = {
        {"RequestAttr", attr.toString()}, {"ServerResponse", response.toString()}, {"AuthTokens", tokens.toString()}};
    // Tries every secret against every text, including those a text was not given, so the list
    // needs no upkeep for each type.
    for (const auto& [what, text] : texts) {
        for (const char* secret : {"1111", "2222", "3333", "4444", "5555", "6666", "7777", "8888", "9999"})
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << what << " shows " << secret;
    }
    // An empty text would pass the checks above; the ordinary name must still be readable for the
    // texts to be of use.
    EXPECT_TRUE(attr.toString().contains(QStringLiteral("visible-name")));
    EXPECT_TRUE(response.toString().contains(QStringLiteral("visible-name")));
}

TEST_F(CredentialsTest, ErrorTextsComeFromTheSharedEnglishTable)
{
    // Nothing installed in the text lookup yet (as before the first screen): the English table
    // still answers, and an unknown code never shows a bare key.
    fw::Translations::instance().clear();
    EXPECT_EQ(ErrorTranslator::resolve(QStringLiteral("SOME_CODE_NOBODY_KNOWS"), nullptr, QString()),
              QStringLiteral("Something went wrong. Please try again."));
    // The server's words are passed in but lose to the table, which has a text for this code.
    EXPECT_EQ(ErrorTranslator::resolve(QStringLiteral("BUSINESS_DAY_NOT_OPEN"), nullptr, QStringLiteral("server words")),
              l10n::englishTable().value(QStringLiteral("errorBusinessDayNotOpen")));
    // The second resolver has to reach the same English table when nothing is installed.
    EXPECT_EQ(ApiErrorResolver::resolve(QStringLiteral("ADDON_LINES_REQUIRED"), QString()),
              l10n::englishTable().value(QStringLiteral("errorAddonLinesRequired")));
    // A code the table gives no text of its own says the caller's words.
    EXPECT_EQ(ErrorTranslator::resolve(QStringLiteral("ALREADY_LOCKED"), nullptr, QStringLiteral("Locked by Sara.")),
              QStringLiteral("Locked by Sara."));
}

TEST_F(CredentialsTest, ACodeWithATextOfItsOwnSaysItWhateverTheServerSaid)
{
    fw::Translations::instance().clear();
    const QString noPermission = l10n::englishTable().value(QStringLiteral("errorForbidden"));
    const QString deniedText = l10n::englishTable().value(QStringLiteral("errorPermissionDenied"));
    // Looking up a missing key gives an empty text, so without these two checks the rows below
    // could compare against nothing.
    ASSERT_FALSE(noPermission.isEmpty());
    ASSERT_FALSE(deniedText.isEmpty());
    struct Row {
        const char* code;
        const char* serverSaid;
        QString shown;
    };
    // Server texts padded with spaces are trimmed before they are shown, and one of only spaces
    // counts as none. The fourth row has the server send the last-resort text itself, which must
    // not replace the code's own text either.
    const Row rows[] = {
        // A code with a text of its own says that text, whatever the server said.
        {"FORBIDDEN", "You may not change the payment method.", noPermission},
        {"PERMISSION_DENIED", " Only managers reopen orders. ", deniedText},
        {"FORBIDDEN", "", noPermission},
        {"FORBIDDEN", "Something went wrong. Please try again.", noPermission},
        {"BUSINESS_DAY_NOT_OPEN", "server words", l10n::englishTable().value(QStringLiteral("errorBusinessDayNotOpen"))},
        // A code without one says what the server said, else the last-resort text.
        {"SOME_CODE_OF_ITS_OWN", " Reports are being rebuilt. ", QStringLiteral("Reports are being rebuilt.")},
        {"SOME_CODE_OF_ITS_OWN", "  ", l10n::englishTable().value(QStringLiteral("errorGeneric"))},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ErrorTranslator::resolve(QString::fromLatin1(row.code), nullptr, QString::fromLatin1(row.serverSaid)),
                  row.shown)
            << row.code << " / " << row.serverSaid;
}

TEST_F(CredentialsTest, AnUnavailableServiceSaysTheTablesWordsWhateverTheServerSaid)
{
    // The text table gives this code location search's words, and a code's own text wins over the
    // server's.
    fw::Translations::instance().clear();
    // Fails here first if the table's wording changes, which is easier to read than four failed
    // rows.
    ASSERT_TRUE(l10n::englishTable().value(QStringLiteral("errorServiceUnavailable")).startsWith(QStringLiteral("Location search")));
    const QString location = QStringLiteral("Location search is temporarily unavailable. Please try again later.");
    struct Row {
        const char* name;
        const char* body;
        QString shown;
    };
    const Row rows[] = {
        {"a bare 503", "", location},
        {"its code alone", R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE"}})", location},
        {"the server's words", R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"Reports are being rebuilt."}})",
         location},
        {"location search's own code", R"({"success":false,"error":{"code":"GEO_NOT_CONFIGURED"}})", location},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedReply reply = ScriptedReply::json(503, row.body);
        // A reply without a body is not JSON, so it is not labelled as such. With no code to read,
        // the error can be told from the 503 status alone.
        if (!*row.body)
            reply.contentType = "text/plain";
        // Every row uses the same address, so this reply takes the place of the previous row's.
        backend.on("GET", "/api/v1/dashboard/summary", reply);
        ApiOperation<bool> op;
        op.name = QStringLiteral("test.summary");
        op.path = QStringLiteral("dashboard/summary");
        // Decoding would succeed whatever came in, so a failure can only stem from the reply's
        // status or error code.
        op.decode = [](const boost::json::value&, const boost::json::value&) { return Decoded<bool>::ok(true); };
        auto result = await(V1ApiInvoker::run<bool>(op));
        ASSERT_TRUE(result && result->isFailure());
        EXPECT_EQ(result->error()->userMessage(), row.shown);
    }
}

// Keeps three lists in step: the codes raised by the client, the known error codes and the English
// table. A new client code has to be added to the other two as well.
TEST_F(CredentialsTest, EveryCodeTheClientRaisesHasAText)
{
    const QStringList known = l10n::errorCodes();
    for (const QString& code : clientErrorCodes()) {
        EXPECT_TRUE(known.contains(code)) << code.toStdString() << " is not in the error-code list";
        // Null when the table has no such key; a text of only spaces counts as missing too.
        const QString* text = l10n::englishTable().find(l10n::errorKeyForCode(code));
        EXPECT_TRUE(text && !text->trimmed().isEmpty()) << code.toStdString() << " has no text";
    }
}

// ---- paging ----

TEST(Paging, LargeAndOddNumbersDoNotOverflow)
{
    // No page count is given, so it is worked out: 2147483647 / 10 rounds up to 214748365. Adding
    // 9 to the total before dividing, as is common for rounding up, would overflow an int.
    const auto big = ApiPagination::fromMap(boost::json::object{{"total", INT_MAX}, {"limit", 10}, {"page", 1}});
    EXPECT_EQ(big.totalPages, 214748365);
    // Page 1 is below 214748365, so there is a next page.
    EXPECT_TRUE(big.hasNext);
    // Both 1e30 and 2^40 are too large for an int and are cut to INT_MAX instead of wrapping
    // round. The page count of -5 is not accepted; it is worked out again as INT_MAX / 1.
    const auto huge = ApiPagination::fromMap(
        boost::json::object{{"total", 1e30}, {"limit", 1}, {"page", int64_t(1) << 40}, {"totalPages", -5}});
    EXPECT_EQ(huge.total, INT_MAX);
    EXPECT_EQ(huge.page, INT_MAX);
    EXPECT_EQ(huge.limit, 1);
    EXPECT_EQ(huge.totalPages, INT_MAX);
}

} // namespace
