// The sign-in port the program registers at start-up: PIN and password sign-in through it reach
// the back end, hand the tokens to the token service and return the user without its PIN.
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "framework/registry.h"
#include "session/session_fixture.h"

#include <boost/json.hpp>

namespace {

using LoginPort = sessiontest::SessionFixture;

const char* kLoginPortReply = R"({"success":true,"data":{
    "id":"u1","name":"Ann","pinCode":"654321","status":"01",
    "Businesses":[{"id":"b1","name":"Cafe One"}],
    "tokens":{"accessToken":"acc-new","refreshToken":"ref-new","accessExpiresAt":"2099-01-01T00:00:00Z"}}})";

TEST_F(LoginPort, RegisteredPortSignsInWithAPinOrAPasswordAgainstTheBackEnd)
{
    wireLoginFlowServices();
    const auto port = fw::Registry::instance().find<LoginUsersApi>();
    ASSERT_TRUE(port);

    const struct {
        const char* name;
        bool password;
        const char* secret;
        const char* path;
        const char* body;
    } rows[] = {
        {"pin", false, "654321", "/api/v1/users/auth/login-with-pin", R"({"loginId":"ann","pinCode":"654321"})"},
        {"password", true, "s3cret", "/api/v1/users/auth/login-with-password", R"({"loginId":"ann","password":"s3cret"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        holdTokens(QString(), QString());
        backend.clearRequests();
        backend.on("POST", row.path, testsupport::ScriptedReply::json(200, kLoginPortReply));
        const QString secret = QString::fromLatin1(row.secret);
        auto call = row.password ? port->loginWithPassword(QStringLiteral("ann"), secret)
                                 : port->loginWithPin(QStringLiteral("ann"), secret);
        const auto reply = testsupport::await(std::move(call));
        ASSERT_TRUE(reply && reply->isSuccess()) << (reply ? reply->toString().toStdString() : "");

        const auto sent = backend.requestsTo("POST", row.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, row.body);
        EXPECT_TRUE(sent[0].hasHeader("x-client-platform"));
        EXPECT_FALSE(sent[0].hasHeader("authorization"));

        EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("acc-new"));
        EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref-new"));
        const LoginReply& got = *reply->data();
        EXPECT_EQ(got.user.id, QStringLiteral("u1"));
        ASSERT_EQ(got.businesses.size(), 1u);
        const std::string userMap = boost::json::serialize(got.user.toMap());
        EXPECT_EQ(userMap.find("654321"), std::string::npos) << "the PIN of a reply is never kept";
        EXPECT_EQ(userMap.find("acc-new"), std::string::npos) << "the tokens stay out of the user record";
    }
}

TEST_F(LoginPort, WiringKeepsAPortThatIsAlreadyRegistered)
{
    struct OtherPort final : LoginUsersApi {
        QCoro::Task<remote::ApiResult<LoginReply>> loginWithPassword(QString, QString) override { co_return none(); }
        QCoro::Task<remote::ApiResult<LoginReply>> loginWithPin(QString, QString) override { co_return none(); }
        QCoro::Task<remote::ApiResult<LoginReply>> sessionBootstrap(QString) override { co_return none(); }
        static remote::ApiResult<LoginReply> none() { return remote::ApiResult<LoginReply>::success(LoginReply{}); }
    };
    const auto mine = std::make_shared<OtherPort>();
    fw::Registry::instance().put<LoginUsersApi>(mine);
    wireLoginFlowServices();
    EXPECT_EQ(fw::Registry::instance().find<LoginUsersApi>().get(), mine.get());
}

} // namespace
