// The plain JSON client over real HTTP: addresses and queries, the reply table, headers and the
// transport failures.
#include "remote_fixture.h"

#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/v1_api_client.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <QtCore/QUrlQuery>
#include <QtNetwork/QTcpServer>

#include <boost/json.hpp>

#include <functional>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Adds nothing to RemoteFixture but a suite name of its own; the backend, the token helpers and
// the clean start of each test come from the base.
class V1ApiClientTest : public RemoteFixture {};

// Two checks of address building without a request, then one real GET whose request target is
// taken apart again. The second half matters because it shows what went over the wire, after
// merging and escaping, and not only what the builder returned.
TEST_F(V1ApiClientTest, PathsResolveUnderTheVersionedBaseAndQueriesDropEmptyValues)
{
    const QString v1 = UrlContants::V1_BASE();
    // A missing query and an empty one must both give an address with no trailing question mark,
    // and a leading slash in the path must not double the one the base already needs.
    EXPECT_EQ(V1ApiClient::buildUri(QStringLiteral("integrations/maps/geocode"), std::nullopt),
              v1 + "/integrations/maps/geocode");
    EXPECT_EQ(V1ApiClient::buildUri(QStringLiteral("/customers"), boost::json::object()), v1 + "/customers");

    backend.on("GET", "/api/v1/integrations/maps/geocode", ScriptedReply::json(200, R"({"data":{}})"));
    // The keys a to d hold the values counted as empty: null, a string of blanks, an empty list
    // and an empty object. The rest must go out, and p also stands in the path below with another
    // value, so the two sources clash on purpose.
    const auto query =
        boost::json::parse(R"({"a":null,"b":"   ","c":[],"d":{},"e":[1,2],"f":{"x":1},"g":5,"h":"a+b;c&d#e","p":"new"})")
            .as_object();
    auto r = await(V1ApiClient::get(QStringLiteral("integrations/maps/geocode?p=old&keep=1"), query));
    ASSERT_TRUE(r && r->isSuccess());
    const auto seen = backend.requestsTo("GET", "/api/v1/integrations/maps/geocode");
    ASSERT_EQ(seen.size(), 1u);
    const QString target = QString::fromStdString(seen[0].target);
    // QUrlQuery wants only the part after the question mark; given the whole target it would read
    // the path as part of the first key.
    const QUrlQuery sent(target.mid(target.indexOf(QLatin1Char('?')) + 1));
    QStringList keys;
    for (const auto& item : sent.queryItems(QUrl::FullyDecoded))
        keys << item.first;
    // This list is ordered: the path's own keep comes first, then the map's keys as given. The
    // single p at the end shows that the map's value took the place of p=old instead of being
    // added beside it.
    EXPECT_EQ(keys, (QStringList{"keep", "e", "f", "g", "h", "p"}));
    // A list becomes one comma-joined value, not a repeated key.
    EXPECT_EQ(sent.queryItemValue("e", QUrl::FullyDecoded), QStringLiteral("1,2"));
    // An object goes out as JSON text. Both sides are parsed before comparing, so spacing in that
    // text does not matter.
    EXPECT_EQ(boost::json::parse(sent.queryItemValue("f", QUrl::FullyDecoded).toStdString()), boost::json::parse(R"({"x":1})"));
    EXPECT_EQ(sent.queryItemValue("g", QUrl::FullyDecoded), QStringLiteral("5"));
    // An ampersand sent unescaped would end the value at "a+b;c" and start a new key, and an
    // unescaped # would begin a fragment, so getting the whole text back proves both were escaped.
    EXPECT_EQ(sent.queryItemValue("h", QUrl::FullyDecoded), QStringLiteral("a+b;c&d#e"));
    EXPECT_EQ(sent.queryItemValue("p", QUrl::FullyDecoded), QStringLiteral("new"));
}

TEST_F(V1ApiClientTest, EachVerbSendsItsMethodAndOnlyItsBody)
{
    // One row per verb. The call is held as a function because a task starts its request as soon
    // as it is made; the loop must first clear the record and script the route.
    struct Case {
        const char* method;
        std::function<QCoro::Task<V1ApiClient::Result>()> call;
        const char* body; // "" for none
    };
    const Case cases[] = {
        {"GET", [] { return V1ApiClient::get(QStringLiteral("customers/c1")); }, ""},
        {"POST", [] { return V1ApiClient::post(QStringLiteral("customers/c1"), boost::json::object{{"name", "A"}}); },
         R"({"name":"A"})"},
        {"PUT", [] { return V1ApiClient::put(QStringLiteral("customers/c1"), boost::json::object{{"name", "B"}}); },
         R"({"name":"B"})"},
        {"DELETE", [] { return V1ApiClient::del(QStringLiteral("customers/c1")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Forgets the previous verb's request, so that the count of one below speaks for this row
        // alone.
        backend.clearRequests();
        backend.on(c.method, "/api/v1/customers/c1", ScriptedReply::json(200, R"({"data":{"id":"c1"}})"));
        auto r = await(c.call());
        ASSERT_TRUE(r && r->isSuccess());
        const auto all = backend.requests();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].method, c.method);
        EXPECT_EQ(all[0].target, "/api/v1/customers/c1");
        // Tests the first character, so "" means the request must have no body at all, not even an
        // empty object.
        if (*c.body) {
            EXPECT_EQ(boost::json::parse(all[0].body), boost::json::parse(c.body));
        } else {
            EXPECT_TRUE(all[0].body.empty());
        }
    }
}

// Every row posts the same request to the same route and changes only the scripted reply, so any
// difference in the result comes from how the client reads status and body.
TEST_F(V1ApiClientTest, RepliesFollowTheResponseTable)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* contentType;
        bool success;
        const char* code;    // a failure's code; null for a success
        const char* message; // a success's message, or the text a failure shows
        const char* data;    // a success's data, or a failure's error details; null: not compared
    };
    // A 2xx status is not enough for success: the body must also be a JSON object, so 200 with
    // nothing, a list or plain text fails as HTTP_200. A failure's code comes from the error
    // object, else from the envelope, else from the status. A code the client knows brings its own
    // text and hides the server's ("nope" is not shown), while the lower-case customer_not_found
    // is not known and lets "gone" through. Of four field errors the first three are named, in the
    // body's order.
    const Case cases[] = {
        {"CreatedWithoutMessage", 201, R"({"data":{"id":"c1"}})", "application/json", true, nullptr, "success",
         R"({"data":{"id":"c1"},"meta":{}})"},
        {"OkWithMessageAndMeta", 200, R"({"data":[1],"meta":{"page":1},"message":"Found"})", "application/json", true, nullptr,
         "Found", R"({"data":[1],"meta":{"page":1}})"},
        {"CustomerNotFound", 404, R"({"error":{"code":"CUSTOMER_NOT_FOUND","message":"nope"}})", "application/json", false,
         "CUSTOMER_NOT_FOUND", "Customer not found. It may have been deleted.", "{}"},
        {"HtmlServerError", 500, "<html>oops</html>", "text/html", false, "INTERNAL_SERVER_ERROR",
         "The server encountered an error. Please try again shortly.", "{}"},
        {"OkWithEmptyBody", 200, "", "application/json", false, "HTTP_200", "Request failed (HTTP 200).", nullptr},
        {"NoContent", 204, "", "application/json", false, "HTTP_204", "Request failed (HTTP 204).", nullptr},
        {"OkWithListBody", 200, "[1,2]", "application/json", false, "HTTP_200", "Request failed (HTTP 200).", "{}"},
        {"OkWithTextBody", 200, "fine", "text/plain", false, "HTTP_200", "Request failed (HTTP 200).", "{}"},
        {"FieldErrorsNameFirstThree", 422,
         R"({"error":{"code":"VALIDATION_ERROR","message":"bad","details":{"fieldErrors":{"phone":1,"name":1,"email":1,"address":1}}}})",
         "application/json", false, "VALIDATION_ERROR", "Some fields are invalid: phone, name, email.",
         R"({"fieldErrors":{"phone":1,"name":1,"email":1,"address":1}})"},
        {"ValidationWithoutFields", 422, R"({"error":{"code":"VALIDATION_ERROR"}})", "application/json", false,
         "VALIDATION_ERROR", "Some fields are invalid. Please review and try again.", nullptr},
        {"SessionCodes", 401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED","message":"x"}})", "application/json", false,
         "AUTH_TOKEN_EXPIRED", "Your session expired. Please sign in again.", nullptr},
        {"EnvelopeLevelCode", 429, R"({"code":"RATE_LIMIT_EXCEEDED"})", "application/json", false, "RATE_LIMIT_EXCEEDED",
         "Too many requests. Please slow down and try again in a moment.", nullptr},
        {"ForbiddenDefaultText", 403, "", "application/json", false, "FORBIDDEN",
         "You do not have permission to perform this action.", nullptr},
        {"CodesAreCaseSensitive", 404, R"({"error":{"code":"customer_not_found","message":"gone"}})", "application/json", false,
         "customer_not_found", "gone", nullptr},
    };
    for (const Case& c : cases) {
        // Filled in by hand because the content type varies by row as well as the status and body.
        ScriptedReply reply;
        reply.status = c.status;
        reply.body = c.body;
        reply.contentType = c.contentType;
        backend.on("POST", "/api/v1/customers", reply);
        auto r = await(V1ApiClient::post(QStringLiteral("customers"), boost::json::parse(R"({"name":"A"})").as_object()));
        ASSERT_TRUE(r) << c.name;
        // An assertion and not an expectation: the lines below read either data or error, and a
        // result of the wrong kind would not have the one they need.
        ASSERT_EQ(r->isSuccess(), c.success) << c.name;
        if (c.success) {
            // A reply without a message must still give "success"; an absent one is read as empty
            // text here and so fails the comparison instead of being dereferenced.
            EXPECT_EQ(r->message().value_or(QString()), QString::fromLatin1(c.message)) << c.name;
            ASSERT_TRUE(r->data()) << c.name;
            // The result's data keeps the envelope's data and meta side by side and leaves the
            // message out. For the 201 row, which sends no meta, an empty meta object is filled
            // in.
            EXPECT_EQ(*r->data(), boost::json::parse(c.data).as_object()) << c.name;
            continue;
        }
        EXPECT_EQ(r->error()->code(), QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(r->error()->userMessage(), QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(r->error()->statusCode(), c.status) << c.name;
        // Rows with null make no claim about details. For the others absent details count as an
        // empty object, so "{}" accepts either form.
        if (c.data) {
            const boost::json::object details = r->error()->details() ? *r->error()->details() : boost::json::object();
            EXPECT_EQ(details, boost::json::parse(c.data).as_object()) << c.name;
        }
    }
    // The record is not cleared between rows, so the first entry belongs to the first row; one
    // look is enough as all rows send the same body.
    const auto posted = backend.requestsTo("POST", "/api/v1/customers");
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(boost::json::parse(posted[0].body), boost::json::parse(R"({"name":"A"})"));
}

// Replies without a message of their own: this client's words, which differ from the typed
// client's for 403 and have none for a status of 0.
TEST_F(V1ApiClientTest, StatusesWithoutAMessageUseTheClientsOwnWords)
{
    // These rows go straight to parse with an empty body and no request, which is how a status of
    // 0 can be tried at all. Note 409: it has a code of its own but no words, so its text falls
    // back to the generic line with the number in it.
    const struct {
        int status;
        const char* code;
        const char* message;
    } rows[] = {
        {0, "HTTP_0", "Request failed (HTTP 0)."},
        {204, "HTTP_204", "Request failed (HTTP 204)."},
        {200, "HTTP_200", "Request failed (HTTP 200)."},
        {401, "UNAUTHORIZED", "You are not authorized. Please sign in."},
        {403, "FORBIDDEN", "You do not have permission to perform this action."},
        {404, "NOT_FOUND", "The requested resource was not found."},
        {409, "CONFLICT", "Request failed (HTTP 409)."},
        {422, "UNPROCESSABLE_ENTITY", "The submitted data is invalid."},
        {429, "TOO_MANY_REQUESTS", "Too many requests. Please slow down and try again in a moment."},
        {503, "SERVICE_UNAVAILABLE", "The server encountered an error. Please try again shortly."},
    };
    for (const auto& row : rows) {
        const auto r = V1ApiClient::parse(row.status, QByteArray());
        ASSERT_TRUE(r.isFailure()) << row.status;
        EXPECT_EQ(r.error()->code(), QString::fromLatin1(row.code)) << row.status;
        EXPECT_EQ(r.error()->userMessage(), QString::fromLatin1(row.message)) << row.status;
        // The status is kept as given, 0 included, and is not replaced by a default.
        EXPECT_EQ(r.error()->statusCode(), row.status);
    }
    // The error carries two texts. For 429 message() is the shorter one, while userMessage(),
    // checked in the table, adds "and try again in a moment".
    EXPECT_EQ(V1ApiClient::parse(429, QByteArray()).error()->message(), QStringLiteral("Too many requests. Please slow down."));
}

// (A token that expired before sending is refreshed first: hostile_server_test.cpp.)
TEST_F(V1ApiClientTest, HeadersCarryTheHeldTokenUnchangedAndNoBusiness)
{
    // A null data still counts as a success, since the envelope around it is an object.
    backend.on("GET", "/api/v1/customers/c1", ScriptedReply::json(200, R"({"data":null})"));
    auto anonymous = await(V1ApiClient::get(QStringLiteral("customers/c1")));
    ASSERT_TRUE(anonymous && anonymous->isSuccess());
    // The tokens are held only after the first call has finished, so the first recorded request is
    // the anonymous one and the second the signed-in one; the index checks below depend on that
    // order.
    holdTokens(QStringLiteral("held-token"), QStringLiteral("ref"), future(), future());
    auto withToken = await(V1ApiClient::get(QStringLiteral("customers/c1")));
    ASSERT_TRUE(withToken && withToken->isSuccess());
    const auto seen = backend.requestsTo("GET", "/api/v1/customers/c1");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].hasHeader("authorization"));
    EXPECT_EQ(seen[1].header("authorization"), "Bearer held-token");
    // Both JSON headers are expected on a GET too, though it has no body.
    EXPECT_EQ(seen[1].header("accept"), "application/json");
    EXPECT_EQ(seen[1].header("content-type"), "application/json");
    for (const auto& s : seen)
        EXPECT_FALSE(s.hasHeader("x-business-id"));
    EXPECT_EQ(backend.requests().size(), 2u); // no refresh call was made
}

// Four ways to get no usable reply: a timeout, a method the client does not support, a malformed
// path and a refused connection. Three come back as failed results; only the malformed path, a
// caller's mistake, throws.
TEST_F(V1ApiClientTest, TransportFailuresBecomeFailedResultsAndABadPathThrows)
{
    {
        // The inner block limits the virtual clock to the timeout case; the cases after it run
        // without it.
        fw::ScopedVirtualClock clock;
        auto slow = ScriptedReply::json(200, R"({"data":1})");
        slow.delay = std::chrono::milliseconds(3000);
        backend.on("PUT", "/api/v1/slow", slow);
        // The task is kept and not awaited yet. A QCoro task runs at once up to its first
        // suspension, so the request is already on its way while the clock is moved.
        auto task = V1ApiClient::put(QStringLiteral("slow"), boost::json::object());
        // Wait for the request to reach the backend before moving time, so that the timeout is
        // tried on a request already in flight.
        ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("PUT", "/api/v1/slow").size() == 1; }));
        // The two steps add up to 30500 ms of virtual time, and handling events between them lets
        // work that fell due in the first step run before the second. The await's own limit of
        // 1000 ms is shorter than the reply's delay of 3000 ms.
        clock->advance(std::chrono::milliseconds(29000));
        QCoreApplication::processEvents();
        clock->advance(std::chrono::milliseconds(1500));
        auto r = await(std::move(task), std::chrono::milliseconds(1000));
        ASSERT_TRUE(r && r->isFailure());
        EXPECT_EQ(r->error()->code(), QStringLiteral("REQUEST_TIMEOUT"));
        EXPECT_EQ(r->error()->userMessage(), QStringLiteral("The server took too long to respond. Please try again."));
    }

    // An unsupported method is reported in the result under the same code as an unreachable
    // server, so a caller needs no catch for it.
    auto unsupported = await(V1ApiClient::send(QStringLiteral("TRACE"), QStringLiteral("x"), std::nullopt));
    ASSERT_TRUE(unsupported && unsupported->isFailure());
    EXPECT_EQ(unsupported->error()->code(), QStringLiteral("NETWORK_ERROR"));

    bool threw = false;
    // The lambda is a coroutine and its captures live in the lambda object, not in the coroutine's
    // frame, so it needs a name that outlives the awaited task. The get sits inside the try
    // together with the co_await, which catches the exception whether it comes from the call or
    // from the task.
    auto bad = [&]() -> QCoro::Task<void> {
        try {
            auto task = V1ApiClient::get(QStringLiteral("customers/a b"));
            co_await std::move(task);
        } catch (const std::invalid_argument&) {
            threw = true;
        }
    };
    ASSERT_TRUE(await(bad()));
    EXPECT_TRUE(threw);
    // The path is rejected before sending: the space was not quietly escaped and sent on.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/customers/a%20b").empty());

    // Finds a port with nobody behind it: port 0 lets the system choose a free one, and closing
    // the listener makes a connection to it be refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    // Read before close, because a server that is not listening reports port 0.
    const int port = probe.serverPort();
    probe.close();
    // This points the client away from the fake backend, so it has to stay the last case in the
    // test.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(QStringLiteral("http://127.0.0.1:%1/api").arg(port)));
    auto refused = await(V1ApiClient::get(QStringLiteral("customers")));
    ASSERT_TRUE(refused && refused->isFailure());
    EXPECT_EQ(refused->error()->code(), QStringLiteral("NETWORK_ERROR"));
    EXPECT_EQ(refused->error()->userMessage(), QStringLiteral("Could not reach the server. Check your internet connection."));
}

// A reply is read whole into memory, so the client stops at its bound: a reply within it is read,
// one past it fails as unreachable and is never taken for the record.
TEST_F(V1ApiClientTest, AReplyPastTheClientsBoundFailsAndOneWithinItIsRead)
{
    struct Case {
        const char* name;
        qint64 padding; // characters of padding inside the record
        bool read;
    };
    // The characters around the padding number 29, so the first row's body is the limit less 35
    // and the second's is the limit plus 30. Lengthening the record beyond 64 characters would
    // push the first row over the limit.
    const qint64 envelope = 64; // the record's own characters around its padding, well within
    const Case cases[] = {
        {"within the bound", remote::kJsonBodyLimit - envelope, true},
        {"past the bound", remote::kJsonBodyLimit + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/v1/customers/big",
                   ScriptedReply::json(200, R"({"data":{"id":"c1","pad":")" + std::string(size_t(c.padding), 'p') + R"("}})"));
        // A longer wait than usual, since the body is about as large as the client accepts.
        auto r = await(V1ApiClient::get(QStringLiteral("customers/big")), std::chrono::seconds(20));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->isSuccess(), c.read);
        if (c.read)
            continue;
        // An oversized reply has no code of its own: the caller sees the same code and text as for
        // a refused connection.
        EXPECT_EQ(r->error()->code(), QStringLiteral("NETWORK_ERROR"));
        EXPECT_EQ(r->error()->userMessage(), QStringLiteral("Could not reach the server. Check your internet connection."));
    }
}

} // namespace
