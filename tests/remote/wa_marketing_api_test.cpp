// The WhatsApp marketing area's calls as they reach the fake back end: each operation's method,
// path, query and body keys (present and left out) with its fixed values, the loader over every
// write and no read, and no request at all while offline.
#include "remote_fixture.h"

#include "data/remote/v1/wa_marketing/wa_marketing_api.h"
#include "support/async.h"
#include "remote/sent_request_parts.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace wa_marketing_api_test {

// What one call should have sent.
struct Sent {
    // Shown in the trace of a failing check, so rows that share an operation carry a suffix to
    // tell them apart.
    const char* name;
    // Held as a function so that building the table sends nothing; the request starts when a test
    // calls it. The finished task holds no error when the call succeeded.
    std::function<QCoro::Task<std::optional<remote::ApiError>>()> call;
    const char* method;
    // Points into the static list in calls(), so it is valid only as long as that list is left
    // alone.
    const char* path;
    QStringList query; // "key=value", in any order
    QStringList body;  // the body's keys, in any order; empty for a call without a body
    // Whether the loader is expected to appear during the call: true for the writes, false for the
    // reads.
    bool overlay;
};

// The operations return results of different types. This drops the value and keeps the error, so
// that all of them fit the one function type in Sent. The task is taken by value and so moves into
// this coroutine's frame, where it lives until it has finished.
template <typename T>
QCoro::Task<std::optional<remote::ApiError>> errorOf(QCoro::Task<remote::ApiResult<T>> task)
{
    auto result = co_await std::move(task);
    co_return result.error();
}

// Builds the table afresh at each call. The rows copy the business id into their lambdas, as the
// local variable is gone by the time a test runs them.
std::vector<Sent> calls()
{
    using A = WhatsAppMarketingApi;
    const QString b = QStringLiteral("b1");
    const QString r = QStringLiteral("/api/v1/whatsapp-marketing/");
    auto p = [r](const char* rest) { return (r + QString::fromLatin1(rest)).toStdString(); };
    // Static because the rows keep bare character pointers that must outlive this function. Each
    // call assigns the list again, so use one table at a time and do not keep rows from an earlier
    // one.
    static std::vector<std::string> paths; // the rows point into these
    // The rows refer to these by position, from 0 to 17, so a new path belongs at the end; one put
    // in the middle would shift every later row. In the conversation paths the inner v1 is the
    // conversation's id as passed by the rows, not the API version.
    paths = {p("bootstrap"), p("analytics/overview"), p("flows"), p("templates"), p("campaigns"), p("segments"), p("contacts"),
             p("conversations"), p("conversations/v1/messages"), p("conversations/v1/resolve"), p("conversations/v1/assign"),
             p("contacts/k1/opt-out"), p("campaigns/c1/send"), p("campaigns/c1/cancel"), p("templates/t1/submit"), p("flows/f1/activate"),
             p("whatsapp/connect"), p("whatsapp/disconnect")};
    auto at = [](size_t i) { return paths[i].c_str(); };
    // Reads carry the business id in the query and writes carry it in the body. Pairs of rows show
    // when a key is left out: a blank search or status sends none, and " ali " goes out trimmed as
    // search=ali. sendMessage leaves out an empty body or template name but still sends the
    // language, with neither present too. By contrast, connectWhatsapp sends all its keys even for
    // a default-built request. The limit is 50 for conversations and 100 for the other lists.
    return {
        {"bootstrap", [b] { return errorOf(A::bootstrap(b)); }, "GET", at(0), {"businessId=b1"}, {}, false},
        {"analyticsOverview", [b] { return errorOf(A::analyticsOverview(b)); }, "GET", at(1), {"businessId=b1"}, {}, false},
        {"listFlows", [b] { return errorOf(A::listFlows(b)); }, "GET", at(2), {"businessId=b1", "limit=100"}, {}, false},
        {"listTemplates", [b] { return errorOf(A::listTemplates(b)); }, "GET", at(3), {"businessId=b1", "limit=100"}, {}, false},
        {"listCampaigns", [b] { return errorOf(A::listCampaigns(b)); }, "GET", at(4), {"businessId=b1", "limit=100"}, {}, false},
        {"listSegments", [b] { return errorOf(A::listSegments(b)); }, "GET", at(5), {"businessId=b1", "limit=100"}, {}, false},
        {"listContacts", [b] { return errorOf(A::listContacts(b, QString())); }, "GET", at(6), {"businessId=b1", "limit=100"}, {}, false},
        {"listContacts searched", [b] { return errorOf(A::listContacts(b, QStringLiteral(" ali "))); }, "GET", at(6),
         {"businessId=b1", "search=ali", "limit=100"}, {}, false},
        {"listConversations all", [b] { return errorOf(A::listConversations(b, QString())); }, "GET", at(7), {"businessId=b1", "limit=50"}, {}, false},
        {"listConversations open", [b] { return errorOf(A::listConversations(b, QStringLiteral("open"))); }, "GET", at(7),
         {"businessId=b1", "status=open", "limit=50"}, {}, false},
        {"listMessages", [b] { return errorOf(A::listMessages(b, QStringLiteral("v1"))); }, "GET", at(8), {"businessId=b1", "limit=100"}, {}, false},
        {"sendMessage text", [b] { return errorOf(A::sendMessage(b, QStringLiteral("v1"), QStringLiteral("Hi"), QString(), false)); }, "POST", at(8), {},
         {"businessId", "body", "templateLanguage", "isNote"}, true},
        {"sendMessage template", [b] { return errorOf(A::sendMessage(b, QStringLiteral("v1"), QString(), QStringLiteral("welcome"), false)); }, "POST",
         at(8), {}, {"businessId", "templateName", "templateLanguage", "isNote"}, true},
        {"sendMessage neither", [b] { return errorOf(A::sendMessage(b, QStringLiteral("v1"), QString(), QString(), true)); }, "POST", at(8), {},
         {"businessId", "templateLanguage", "isNote"}, true},
        {"resolveConversation", [b] { return errorOf(A::resolveConversation(b, QStringLiteral("v1"))); }, "POST", at(9), {}, {"businessId"}, true},
        {"assignConversation", [b] { return errorOf(A::assignConversation(b, QStringLiteral("v1"), QStringLiteral("u7"), QStringLiteral("Aisha"))); },
         "POST", at(10), {}, {"businessId", "assignedToUserId", "assignedToName"}, true},
        {"optOutContact", [b] { return errorOf(A::optOutContact(b, QStringLiteral("k1"))); }, "POST", at(11), {}, {"businessId"}, true},
        {"createContact", [b] { return errorOf(A::createContact(b, QStringLiteral("Ali"), QStringLiteral("923001112233"))); }, "POST", at(6), {},
         {"businessId", "phone", "name", "email", "tags"}, true},
        {"createSegment", [b] { return errorOf(A::createSegment(b, QStringLiteral("VIP"), WaSegmentRules{})); }, "POST", at(5), {},
         {"businessId", "name", "description", "rules"}, true},
        {"createCampaign", [b] { return errorOf(A::createCampaign(b, QStringLiteral("Weekend"), QStringLiteral("s1"), QStringLiteral("welcome"))); },
         "POST", at(4), {}, {"businessId", "title", "segmentId", "templateName", "templateLanguage"}, true},
        {"sendCampaign", [b] { return errorOf(A::sendCampaign(b, QStringLiteral("c1"))); }, "POST", at(12), {}, {"businessId"}, true},
        {"cancelCampaign", [b] { return errorOf(A::cancelCampaign(b, QStringLiteral("c1"))); }, "POST", at(13), {}, {"businessId"}, true},
        {"createTemplate", [b] { return errorOf(A::createTemplate(b, QStringLiteral("welcome"), QStringLiteral("Hi {{1}}"))); }, "POST", at(3), {},
         {"businessId", "name", "bodyText", "language", "category"}, true},
        {"submitTemplate", [b] { return errorOf(A::submitTemplate(b, QStringLiteral("t1"))); }, "POST", at(14), {}, {"businessId"}, true},
        {"createFlow", [b] { return errorOf(A::createFlow(b, QStringLiteral("Menu bot"), QStringLiteral("MENU"))); }, "POST", at(2), {},
         {"businessId", "name", "trigger", "triggerValue", "nodes"}, true},
        {"activateFlow", [b] { return errorOf(A::activateFlow(b, QStringLiteral("f1"), true)); }, "POST", at(15), {}, {"businessId", "active"}, true},
        {"connectWhatsapp", [b] { return errorOf(A::connectWhatsapp(b, WaConnectRequest{})); }, "POST", at(16), {},
         {"businessId", "accessToken", "phoneNumberId", "wabaId", "displayPhone", "displayName", "defaultTemplateName", "defaultTemplateLanguage"}, true},
        {"disconnectWhatsapp", [b] { return errorOf(A::disconnectWhatsapp(b)); }, "POST", at(17), {}, {"businessId"}, true},
    };
}

class WaMarketingApiTest : public remotetest::RemoteFixture {
protected:
    // The base sets up first, then tokens are held whose times lie ahead, so no refresh request is
    // added to the single request each call is expected to make.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

// Runs the whole table against one generic reply. The lists get an object with only an id instead
// of a list and must still finish without an error.
TEST_F(WaMarketingApiTest, EachCallSendsItsMethodPathAndKeysAndTheLoaderOnlyForWrites)
{
    // All routes are scripted before any call. Rows that share a method and path script it again
    // with the same reply, which changes nothing.
    for (const Sent& row : calls())
        backend.on(row.method, row.path, ScriptedReply::json(200, R"({"data":{"id":"x"}})"));
    for (const Sent& row : calls()) {
        SCOPED_TRACE(row.name);
        // Leaves only this row's request in the record, so a second, unexpected one would break
        // the count of one below.
        backend.clearRequests();
        // The count runs on across the rows, so only its change during this call says anything
        // about this row.
        const int shownBefore = loaderShown;
        const auto error = await(row.call());
        // Two layers of optional: the outer one is empty when the call did not finish in time, the
        // inner one when it finished without an error.
        ASSERT_TRUE(error.has_value()) << "the call finished";
        // The text after the check is evaluated only when the check fails, that is, only when
        // there is an error to read the code from.
        EXPECT_FALSE(error->has_value()) << (*error)->code().toStdString();
        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, row.method);
        // The path is compared without its query, which is checked separately below.
        EXPECT_EQ(sent[0].path, row.path);
        QStringList query = remotetest::queryItemsOf(sent[0].target);
        QStringList expectedQuery = row.query;
        // Both sides are sorted because the order of keys is not part of what is promised.
        // Comparing whole lists also catches an extra or repeated item, not just a missing one.
        query.sort();
        expectedQuery.sort();
        EXPECT_EQ(query, expectedQuery);
        QStringList keys = remotetest::bodyKeysOf(sent[0].body);
        QStringList expectedKeys = row.body;
        keys.sort();
        expectedKeys.sort();
        EXPECT_EQ(keys, expectedKeys);
        // Asks only whether the loader appeared, not how many times. For a read the count must not
        // have moved.
        EXPECT_EQ(loaderShown > shownBefore, row.overlay);
    }
}

// The values the area fixes itself, whatever the caller gives.
TEST_F(WaMarketingApiTest, TheFixedValuesGoOutAsTheAreaSetsThem)
{
    // The conversation id passed below has to match the v1 inside this path, or the message would
    // go to a route that was not scripted.
    const std::string messages = "/api/v1/whatsapp-marketing/conversations/v1/messages";
    backend.on("POST", messages, ScriptedReply::json(200, R"({"data":{"id":"m1"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/contacts", ScriptedReply::json(200, R"({"data":{"id":"k1"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/templates", ScriptedReply::json(200, R"({"data":{"id":"t1"}})"));
    backend.on("POST", "/api/v1/whatsapp-marketing/flows", ScriptedReply::json(200, R"({"data":{"id":"f1"}})"));
    // Takes the newest request to the path, so the call must have been awaited first: with nothing
    // recorded there is no last element. The object is returned by value, since the parsed
    // document is gone when the lambda ends.
    auto bodyOf = [this](const std::string& path) { return boost::json::parse(backend.requestsTo("POST", path).back().body).as_object(); };

    ASSERT_TRUE(await(errorOf(WhatsAppMarketingApi::sendMessage(QStringLiteral("b1"), QStringLiteral("v1"), QStringLiteral(" Hi "), QString(), true))));
    const auto note = bodyOf(messages);
    EXPECT_EQ(note.at("body").as_string(), " Hi ") << "sent untrimmed";
    // Sent although this note names no template and the caller gave no language.
    EXPECT_EQ(note.at("templateLanguage").as_string(), "en");
    // The kind is checked first because as_bool throws on another kind; this way a flag sent as
    // text fails the check instead of ending the test with an exception.
    EXPECT_TRUE(note.at("isNote").is_bool() && note.at("isNote").as_bool());

    ASSERT_TRUE(await(errorOf(WhatsAppMarketingApi::createContact(QStringLiteral("b1"), QStringLiteral("Ali"), QStringLiteral("9230")))));
    const auto contact = bodyOf("/api/v1/whatsapp-marketing/contacts");
    // The caller gives neither email nor tags, yet both keys are sent with empty values instead of
    // being left out.
    EXPECT_EQ(contact.at("email").as_string(), "");
    EXPECT_TRUE(contact.at("tags").is_array() && contact.at("tags").as_array().empty());

    ASSERT_TRUE(await(errorOf(WhatsAppMarketingApi::createTemplate(QStringLiteral("b1"), QStringLiteral("welcome"), QStringLiteral("Hi")))));
    const auto draft = bodyOf("/api/v1/whatsapp-marketing/templates");
    // Language and category have no argument in createTemplate, so these two values can only come
    // from the area itself.
    EXPECT_EQ(draft.at("language").as_string(), "en");
    EXPECT_EQ(draft.at("category").as_string(), "MARKETING");

    ASSERT_TRUE(await(errorOf(WhatsAppMarketingApi::createFlow(QStringLiteral("b1"), QStringLiteral("Menu bot"), QStringLiteral("MENU")))));
    const auto flow = bodyOf("/api/v1/whatsapp-marketing/flows");
    // The trigger's kind is fixed, while its value is the caller's third argument passed on
    // unchanged.
    EXPECT_EQ(flow.at("trigger").as_string(), "keyword");
    EXPECT_EQ(flow.at("triggerValue").as_string(), "MENU");
    // Only the kind is checked, so the starting nodes may change without touching this test.
    EXPECT_TRUE(flow.at("nodes").is_array());
}

// Goes through the same table, so reads and writes are both held to the offline rule. No route is
// scripted, as no request should arrive to need one.
TEST_F(WaMarketingApiTest, OfflineEveryCallFailsWithTheNetworkErrorAndSendsNothing)
{
    // Set after SetUp has held the tokens, so the calls fail for want of a connection and not for
    // want of a session.
    isConnectionAvailable().set(false);
    for (const Sent& row : calls()) {
        SCOPED_TRACE(row.name);
        const auto error = await(row.call());
        ASSERT_TRUE(error.has_value());
        // Here the inner layer must be filled, the reverse of the online test; both layers are
        // asserted before the code is read through them.
        ASSERT_TRUE(error->has_value());
        EXPECT_EQ((*error)->code(), QStringLiteral("NETWORK_ERROR"));
    }
    // Checked once after the loop with nothing cleared in between, so a single request from any
    // row would show up here.
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace wa_marketing_api_test
