#include "data/remote/v1/users/users_api.h"
#include "session/session_fixture.h"

namespace {

using SessionBootstrap = sessiontest::SessionFixture;

// The refresh token held is the proof of the session, in the body; an access token never goes as
// a bearer. Without a refresh token the user id goes alone, for the back end to refuse.
TEST_F(SessionBootstrap, CarriesTheRefreshTokenWhenHeldAndNeverABearer)
{
    backend.on("POST", "/api/v1/users/auth/session-bootstrap",
               testsupport::ScriptedReply::json(200, R"({"data": {"id": "usr-1", "name": "Ayesha"}})"));
    const struct {
        const char* name;
        const char* access;
        const char* refresh;
        const char* body;
    } rows[] = {
        {"no tokens: the user id alone", "", "", R"({"userId":"usr-1"})"},
        {"refresh token: in the body", "acc-1", "ref-1", R"({"userId":"usr-1","refreshToken":"ref-1"})"},
        {"refresh token without access token: in the body", "", "ref-1", R"({"userId":"usr-1","refreshToken":"ref-1"})"},
        {"access token only: the user id alone, never a bearer", "acc-1", "", R"({"userId":"usr-1"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        holdTokens(QString::fromLatin1(row.access), QString::fromLatin1(row.refresh),
                   sessiontest::iso(sessiontest::kNow.addSecs(3600)));
        const auto reply = testsupport::await(UsersApi::sessionBootstrap(QStringLiteral("usr-1")));
        ASSERT_TRUE(reply.has_value());
        const auto sent = backend.requestsTo("POST", "/api/v1/users/auth/session-bootstrap");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(reply->isSuccess());
        EXPECT_FALSE(sent[0].hasHeader("authorization"));
        EXPECT_EQ(sent[0].body, row.body);
    }
}

} // namespace
