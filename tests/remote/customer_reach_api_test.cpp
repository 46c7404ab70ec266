// The customer-reach area's calls as they reach the fake back end: each operation's method, path,
// query and body keys (present and left out) and whether the loader covers it, a next-pending
// reply without a delivery read as a success, and no request at all while offline.
#include "remote_fixture.h"

#include "data/remote/v1/customer_reach/customer_reach_api.h"
#include "support/async.h"
#include "remote/sent_request_parts.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace customer_reach_api_test {

// What one call should have sent.
struct Sent {
    const char* name;
    // A callable rather than a task: a QCoro task starts running as soon as it is made, so a table
    // of tasks would send every request while it was being built. The test makes the call only
    // after it has cleared the recorded requests.
    std::function<QCoro::Task<std::optional<remote::ApiError>>()> call;
    const char* method;
    const char* path;
    QStringList query; // "key=value", in any order
    QStringList body;  // the body's keys, in order; empty for a call without a body
    // Checked both ways: true demands that the loader's count rises during the call, false that it
    // does not.
    bool overlay;
};

// Drops the result's own type, so calls returning groups, campaigns or nothing much fit the one
// signature of Sent::call. Once awaited in a test the answer has two levels: the outer optional
// says the call finished, the inner one holds its error and is empty on success.
template <typename T>
QCoro::Task<std::optional<remote::ApiError>> errorOf(QCoro::Task<remote::ApiResult<T>> task)
{
    auto result = co_await std::move(task);
    co_return result.error();
}

// A request with a time even when the mode is "now", so the row that sends now shows the key
// scheduledAt being left out rather than merely never set. The message, image and template fields
// keep their defaults; their keys are still expected in the body where the row lists them.
CustomerReachCampaignRequest campaign(const QString& channel, const QString& mode)
{
    CustomerReachCampaignRequest r;
    r.businessId = QStringLiteral("b1");
    r.groupId = QStringLiteral("g1");
    r.title = QStringLiteral("Friday");
    r.channel = channel;
    r.sendMode = mode;
    r.scheduledAt = QDateTime(QDate(2027, 1, 5), QTime(10, 0), QTimeZone::utc());
    return r;
}

// Builds the table anew for each caller. The lambdas copy b and ids because both are locals that
// are gone once the table is returned. Paired rows show what changes a request: a search of "
// lunch " goes out trimmed as search=lunch and without one the key is absent, and the template
// keys appear for whatsapp_api but not for sms.
std::vector<Sent> calls()
{
    using A = CustomerReachApi;
    const QString b = QStringLiteral("b1");
    const QStringList ids{QStringLiteral("k1"), QStringLiteral("k2")};
    return {
        {"bootstrap", [b] { return errorOf(A::bootstrap(b)); }, "GET", "/api/v1/customer-reach/bootstrap", {"businessId=b1"}, {}, false},
        {"whatsappStatus", [b] { return errorOf(A::whatsappStatus(b)); }, "GET", "/api/v1/customer-reach/whatsapp/status", {"businessId=b1"}, {}, false},
        {"channelCapabilities", [b] { return errorOf(A::channelCapabilities(b)); }, "GET", "/api/v1/customer-reach/channels/capabilities",
         {"businessId=b1"}, {}, false},
        {"listGroups", [b] { return errorOf(A::listGroups(b)); }, "GET", "/api/v1/customer-reach/groups", {"businessId=b1", "limit=100"}, {}, false},
        {"listGroups searched", [b] { return errorOf(A::listGroups(b, QStringLiteral("  lunch "))); }, "GET", "/api/v1/customer-reach/groups",
         {"businessId=b1", "search=lunch", "limit=100"}, {}, false},
        {"getGroup", [b] { return errorOf(A::getGroup(b, QStringLiteral("g1"))); }, "GET", "/api/v1/customer-reach/groups/g1", {"businessId=b1"}, {}, false},
        {"createGroup", [b, ids] { return errorOf(A::createGroup(b, QStringLiteral("Regulars"), QString(), ids)); }, "POST",
         "/api/v1/customer-reach/groups", {}, {"businessId", "name", "description", "customerIds"}, true},
        {"updateGroup", [b] { return errorOf(A::updateGroup(b, QStringLiteral("g1"), QStringLiteral("Regulars"), QString())); }, "PUT",
         "/api/v1/customer-reach/groups/g1", {}, {"businessId", "name", "description"}, true},
        {"deleteGroup", [b] { return errorOf(A::deleteGroup(b, QStringLiteral("g1"))); }, "DELETE", "/api/v1/customer-reach/groups/g1",
         {"businessId=b1"}, {}, true},
        {"addMembers", [b, ids] { return errorOf(A::addMembers(b, QStringLiteral("g1"), ids)); }, "POST", "/api/v1/customer-reach/groups/g1/members/add",
         {}, {"businessId", "customerIds"}, true},
        {"removeMembers", [b, ids] { return errorOf(A::removeMembers(b, QStringLiteral("g1"), ids)); }, "POST",
         "/api/v1/customer-reach/groups/g1/members/remove", {}, {"businessId", "customerIds"}, true},
        {"createCampaign sms now", [] { return errorOf(A::createCampaign(campaign(QStringLiteral("sms"), QStringLiteral("now")))); }, "POST",
         "/api/v1/customer-reach/campaigns", {},
         {"businessId", "groupId", "title", "messageHtml", "messagePlain", "imageUrl", "imageRelativeKey", "channel", "sendMode"}, true},
        {"createCampaign api scheduled",
         [] { return errorOf(A::createCampaign(campaign(QStringLiteral("whatsapp_api"), QStringLiteral("schedule")))); }, "POST",
         "/api/v1/customer-reach/campaigns", {},
         {"businessId", "groupId", "title", "messageHtml", "messagePlain", "imageUrl", "imageRelativeKey", "channel", "sendMode", "scheduledAt",
          "whatsappTemplateName", "whatsappTemplateLanguage"},
         true},
        {"getCampaign", [b] { return errorOf(A::getCampaign(b, QStringLiteral("c1"), QStringLiteral("status"))); }, "GET",
         "/api/v1/customer-reach/campaigns/c1", {"businessId=b1", "view=status"}, {}, false},
        {"deliveryAction", [b] { return errorOf(A::deliveryAction(b, QStringLiteral("c1"), QStringLiteral("d1"), QStringLiteral("opened"))); }, "POST",
         "/api/v1/customer-reach/campaigns/c1/deliveries/d1/action", {}, {"businessId", "action"}, false},
        {"getNextPendingDelivery", [b] { return errorOf(A::getNextPendingDelivery(b, QStringLiteral("c1"))); }, "GET",
         "/api/v1/customer-reach/campaigns/c1/next-pending-delivery", {"businessId=b1"}, {}, false},
        {"whatsappConnect", [] { return errorOf(A::whatsappConnect(WhatsAppConnectRequest{})); }, "POST", "/api/v1/customer-reach/whatsapp/connect", {},
         {"businessId", "accessToken", "phoneNumberId", "wabaId", "displayPhone", "displayName", "defaultTemplateName", "defaultTemplateLanguage"}, true},
        {"whatsappDisconnect", [b] { return errorOf(A::whatsappDisconnect(b)); }, "POST", "/api/v1/customer-reach/whatsapp/disconnect", {},
         {"businessId"}, true},
    };
}

class CustomerReachApiTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

TEST_F(CustomerReachApiTest, EachCallSendsItsMethodPathAndKeysAndTheLoaderOnlyForChanges)
{
    // One record-shaped reply serves each operation, lists and deletions included, because this
    // test looks at what was sent and needs only that the reply is accepted. Rows sharing a method
    // and path simply register it again.
    for (const Sent& row : calls())
        backend.on(row.method, row.path, ScriptedReply::json(200, R"({"data":{"id":"x"}})"));
    for (const Sent& row : calls()) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        // The count runs on across the rows, so only its growth during this call tells whether the
        // loader covered it.
        const int shownBefore = loaderShown;
        const auto error = await(row.call());
        ASSERT_TRUE(error.has_value()) << "the call finished";
        // The streamed text is evaluated only when the check fails, which is exactly when an error
        // is there to read.
        EXPECT_FALSE(error->has_value()) << (*error)->code().toStdString();
        const auto sent = backend.requests();
        // Asserted, not expected, since sent[0] is read next; it also catches a call that sends a
        // second request.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, row.method);
        EXPECT_EQ(sent[0].path, row.path);
        QStringList query = remotetest::queryItemsOf(sent[0].target);
        QStringList expectedQuery = row.query;
        // Both sides are sorted because the order of query items does not matter here. The body's
        // keys below are compared unsorted, so a change in their order fails the row.
        query.sort();
        expectedQuery.sort();
        EXPECT_EQ(query, expectedQuery);
        QStringList keys = remotetest::bodyKeysOf(sent[0].body);
        EXPECT_EQ(keys, row.body);
        EXPECT_EQ(loaderShown > shownBefore, row.overlay);
    }
}

TEST_F(CustomerReachApiTest, ACampaignsTimeGoesOutInUtcWithMillisecondsAndTheIdsAsAList)
{
    backend.on("POST", "/api/v1/customer-reach/campaigns", ScriptedReply::json(200, R"({"data":{"id":"c1"}})"));
    backend.on("POST", "/api/v1/customer-reach/groups", ScriptedReply::json(200, R"({"data":{"id":"g1"}})"));
    // This only asserts that the call finished; whether the request was right is read from the
    // recorded body.
    ASSERT_TRUE(await(errorOf(CustomerReachApi::createCampaign(campaign(QStringLiteral("sms"), QStringLiteral("schedule"))))));
    const auto body = boost::json::parse(backend.requestsTo("POST", "/api/v1/customer-reach/campaigns").back().body).as_object();
    // The time 10:00 UTC on 5 January 2027 must carry its milliseconds and the Z even though the
    // milliseconds are zero.
    EXPECT_EQ(body.at("scheduledAt").as_string(), "2027-01-05T10:00:00.000Z");
    EXPECT_FALSE(body.contains("whatsappTemplateName"));
    ASSERT_TRUE(await(errorOf(CustomerReachApi::createGroup(QStringLiteral("b1"), QStringLiteral("New"), QString(), {}))));
    const auto group = boost::json::parse(backend.requestsTo("POST", "/api/v1/customer-reach/groups").back().body).as_object();
    // An empty list of ids must go out as [] and not be dropped or sent as null.
    ASSERT_TRUE(group.at("customerIds").is_array());
    EXPECT_TRUE(group.at("customerIds").as_array().empty());
}

// The same empty data means different things to two operations. For the next pending delivery,
// null and [] both say that none is left, which is a success holding an empty optional; for a
// single group, null is a failure with PARSE_ERROR.
TEST_F(CustomerReachApiTest, NoPendingDeliveryIsASuccessWithoutOneAndAnotherShapeOfRecordIsAParseError)
{
    const struct {
        const char* reply;
        bool success;
        bool delivery;
    } rows[] = {{R"({"data":null})", true, false}, {R"({"data":[]})", true, false}, {R"({"data":{"id":"d1","sortOrder":2.5}})", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply);
        backend.on("GET", "/api/v1/customer-reach/campaigns/c1/next-pending-delivery", ScriptedReply::json(200, row.reply));
        auto result = await(CustomerReachApi::getNextPendingDelivery(QStringLiteral("b1"), QStringLiteral("c1")));
        ASSERT_TRUE(result.has_value());
        ASSERT_EQ(result->isSuccess(), row.success);
        EXPECT_EQ(result->data()->has_value(), row.delivery);
        if (row.delivery) {
            // The reply's 2.5 is neither rounded nor cut to 2: the field stays 0 and the rest of
            // the record is still accepted.
            EXPECT_EQ((*result->data())->sortOrder, 0) << "a fraction is no sort order";
        }
    }
    backend.on("GET", "/api/v1/customer-reach/groups/g1", ScriptedReply::json(200, R"({"data":null})"));
    auto group = await(CustomerReachApi::getGroup(QStringLiteral("b1"), QStringLiteral("g1")));
    ASSERT_TRUE(group.has_value());
    ASSERT_TRUE(group->isFailure());
    EXPECT_EQ(group->error()->code(), QStringLiteral("PARSE_ERROR"));
}

TEST_F(CustomerReachApiTest, OfflineEveryCallFailsWithTheNetworkErrorAndSendsNothing)
{
    // Set before any call is made, and no replies are registered in this test, so the error has to
    // come from the connection check and not from the back end.
    isConnectionAvailable().set(false);
    for (const Sent& row : calls()) {
        SCOPED_TRACE(row.name);
        const auto error = await(row.call());
        ASSERT_TRUE(error.has_value());
        ASSERT_TRUE(error->has_value());
        EXPECT_EQ((*error)->code(), QStringLiteral("NETWORK_ERROR"));
    }
    // One check after the loop covers all the rows, since the recorded requests are not cleared
    // between them.
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace customer_reach_api_test
