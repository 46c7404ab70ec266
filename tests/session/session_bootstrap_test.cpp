#include "data/remote/v1/users/users_api.h"
#include "session/session_fixture.h"

namespace {

using SessionBootstrap = sessiontest::SessionFixture;

TEST_F(SessionBootstrap, IsNeverSentWithoutProofOfTheSession)
{
    backend.on("POST", "/api/v1/users/auth/session-bootstrap",
               testsupport::ScriptedReply::json(200, R"({"data": {"id": "usr-1", "name": "Ayesha"}})"));
    const struct {
        const char* name;
        const char* access;
        const char* refresh;
        bool sent;
        const char* bearer; // expected authorization header, "" for none
        bool refreshTokenInBody;
    } rows[] = {
        {"no tokens: refused here", "", "", false, "", false},
        {"refresh token: in the body, no bearer", "acc-1", "ref-1", true, "", true},
        {"refresh token without access token: in the body", "", "ref-1", true, "", true},
        {"access token only: refused here, never sent as a bearer", "acc-1", "", false, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        holdTokens(QString::fromLatin1(row.access), QString::fromLatin1(row.refresh),
                   sessiontest::iso(sessiontest::kNow.addSecs(3600)));
        const auto reply = testsupport::await(UsersApi::sessionBootstrap(QStringLiteral("usr-1")));
        ASSERT_TRUE(reply.has_value());
        const auto sent = backend.requestsTo("POST", "/api/v1/users/auth/session-bootstrap");
        ASSERT_EQ(sent.size(), row.sent ? 1u : 0u);
        if (!row.sent) {
            ASSERT_TRUE(reply->isFailure());
            EXPECT_EQ(reply->error()->code(), QStringLiteral("AUTH_SESSION_PROOF_REQUIRED"));
            continue;
        }
        EXPECT_TRUE(reply->isSuccess());
        EXPECT_EQ(sent[0].header("authorization"), row.bearer);
        EXPECT_EQ(sent[0].body.find("\"refreshToken\":\"ref-1\"") != std::string::npos, row.refreshTokenInBody);
    }
}

} // namespace
