// The device-token and order-notification areas over real HTTP: request shapes and the legacy
// response built from the typed result.
#include "remote_fixture.h"

#include "data/remote/v1/device_tokens/device_tokens_api.h"
#include "data/remote/v1/realtime/order_notifications_api.h"

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Adds nothing of its own: the scripted backend, the held tokens and the loader counters used
// below come from the shared fixture.
class AreaApisTest : public RemoteFixture {};

TEST_F(AreaApisTest, DeviceTokenRepliesSucceedOnlyWhenTheirDataSaysSo)
{
    // The expected message is compared with message() on success but with the error's
    // userMessage() on failure; data is the returned object in the first case and the error's
    // details in the second.
    struct Case {
        const char* name;
        int status;
        const char* reply;
        bool success;
        const char* message;
        const char* code;
        const char* data;
    };
    // HTTP 200 is not enough for success: "success" must be the boolean true, so the text "true"
    // ends as "failed" with code 400. Data that is no object, such as [1], is expected to leave
    // empty details.
    const Case cases[] = {
        {"SuccessTrue", 200, R"({"data":{"success":true,"id":"t1"}})", true, "success", "200", R"({"success":true,"id":"t1"})"},
        {"SuccessFalse", 200, R"({"data":{"success":false}})", false, "failed", "400", R"({"success":false})"},
        {"SuccessAsText", 200, R"({"data":{"success":"true"}})", false, "failed", "400", R"({"success":"true"})"},
        {"DataNotAnObject", 200, R"({"data":[1]})", false, "failed", "400", "{}"},
        {"ErrorEnvelope", 400, R"({"error":{"code":"DEVICE_TOKEN_INVALID","message":"bad token"}})", false, "bad token",
         "DEVICE_TOKEN_INVALID", "{}"},
    };
    // The held access token "acc" is what the authorization check at the end of each row expects.
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future());
    const auto body =
        boost::json::parse(R"({"userId":"u1","deviceId":"d1","token":"push","platform":"unknown","deviceLabel":""})").as_object();
    for (const Case& c : cases) {
        // The recorded requests pile up across rows, so they are dropped here; otherwise the count
        // of one below would fail from the second row on.
        backend.clearRequests();
        backend.on("POST", "/api/v1/device-tokens/register", ScriptedReply::json(c.status, c.reply));
        DeviceTokensApi api;
        auto r = await(api.registerDeviceToken(body));
        ASSERT_TRUE(r) << c.name;
        ASSERT_EQ(r->isSuccess(), c.success) << c.name;
        if (c.success) {
            EXPECT_EQ(r->message().value_or(QString()), QString::fromLatin1(c.message)) << c.name;
            EXPECT_EQ(r->data().value_or(boost::json::object()), boost::json::parse(c.data).as_object()) << c.name;
        } else {
            // A refusal keeps the data it carried as the error's details.
            EXPECT_EQ(r->error()->userMessage(), QString::fromLatin1(c.message)) << c.name;
            EXPECT_EQ(r->error()->code(), QString::fromLatin1(c.code)) << c.name;
            // Missing details are read as an empty object, so a row expecting {} passes whether
            // the error holds no details or empty ones.
            const boost::json::object details = r->error()->details() ? *r->error()->details() : boost::json::object();
            EXPECT_EQ(details, boost::json::parse(c.data).as_object()) << c.name;
        }
        const auto seen = backend.requestsTo("POST", "/api/v1/device-tokens/register");
        ASSERT_EQ(seen.size(), 1u) << c.name;
        // Parsed values are compared, not text, so key order is free; the empty deviceLabel must
        // still arrive.
        EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::value(body)) << c.name;
        EXPECT_EQ(seen[0].header("authorization"), "Bearer acc") << c.name;
    }
    // The counter is never reset in the loop, so this covers all the registrations together.
    EXPECT_EQ(loaderShown, 0);
}

TEST_F(AreaApisTest, DeviceLogoutTrimsIdsShowsTheLoaderAndReportsTransportFailures)
{
    backend.on("POST", "/api/v1/device-tokens/logout", ScriptedReply::json(200, R"({"data":{"success":true}})"));
    DeviceTokensApi api;
    // Both ids carry outer whitespace, one of them a tab; the body must hold "u1" and "d1".
    auto r = await(api.logoutDevice(QStringLiteral(" u1 "), QStringLiteral(" d1\t")));
    ASSERT_TRUE(r && r->isSuccess());
    const auto seen = backend.requestsTo("POST", "/api/v1/device-tokens/logout");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(R"({"userId":"u1","deviceId":"d1"})"));
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);

    // The logout route is still scripted to succeed, so the failure below can only come from the
    // connection flag.
    isConnectionAvailable().set(false);
    auto offline = await(api.logoutDevice(QStringLiteral("u1"), QStringLiteral("d1")));
    ASSERT_TRUE(offline && offline->isFailure());
    EXPECT_EQ(offline->error()->code(), QStringLiteral("NETWORK_ERROR"));
    EXPECT_FALSE(offline->error()->userMessage().isEmpty());
}

TEST_F(AreaApisTest, OrderNotificationRemoveEncodesTheIdAndSendsTheOrderNumberOnlyWhenGiven)
{
    // The id "n/1" has to travel as one path segment, n%2F1; a bare slash would split it and miss
    // this route.
    backend.on("DELETE", "/api/v1/realtime/order-notifications/n%2F1", ScriptedReply::json(200, R"({"data":null})"));
    auto withOrder =
        await(OrderNotificationsApi::instance().remove(QStringLiteral(" b1 "), QStringLiteral("n/1"), QStringLiteral(" 42 ")));
    ASSERT_TRUE(withOrder && withOrder->isSuccess()) << withOrder->toString().toStdString();
    // A blank order number counts as not given: the second target ends at businessId=b1, with no
    // empty orderNo key.
    auto blankOrder =
        await(OrderNotificationsApi::instance().remove(QStringLiteral("b1"), QStringLiteral("n/1"), QStringLiteral("  ")));
    ASSERT_TRUE(blankOrder && blankOrder->isSuccess());
    const auto seen = backend.requestsTo("DELETE", "/api/v1/realtime/order-notifications/n%2F1");
    // Nothing is cleared between the two calls, so index 0 is the call with the order number and
    // index 1 the blank one.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/api/v1/realtime/order-notifications/n%2F1?businessId=b1&orderNo=42");
    EXPECT_EQ(seen[1].target, "/api/v1/realtime/order-notifications/n%2F1?businessId=b1");

    backend.clearRequests();
    // Percent-encoding leaves dots as they are, so ".." would stay a parent-directory step in the
    // path; it is refused with VALIDATION_ERROR before any request.
    auto refused = await(OrderNotificationsApi::instance().remove(QStringLiteral("b1"), QStringLiteral("..")));
    ASSERT_TRUE(refused && refused->isFailure());
    EXPECT_EQ(refused->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
