// The health check that comes before every connection: 200 and nothing else counts as up.
#include "app/core/realtime/program_realtime_environment.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace {

struct HealthRow {
    const char* name;
    int status;
    const char* suffix; // appended to the server's address
    bool up;
};

class RealtimeHealthCheck : public ::testing::TestWithParam<HealthRow> {};

TEST_P(RealtimeHealthCheck, OnlyA200AtApiHealthCounts)
{
    testsupport::FakeBackend backend;
    ASSERT_TRUE(backend.start());
    auto reply = testsupport::ScriptedReply::json(GetParam().status, R"({"status":"ok"})");
    if (GetParam().status == 301)
        reply.headers.emplace("Location", backend.baseUrl().toStdString() + "/elsewhere");
    backend.on("GET", "/api/health", reply);
    backend.on("GET", "/elsewhere", testsupport::ScriptedReply::json(200, "{}"));
    const QUrl origin(backend.baseUrl() + QString::fromLatin1(GetParam().suffix));
    auto checking = ProgramRealtimeEnvironment::checkHealth(ProgramRealtimeEnvironment::makeHealthClient(), origin);
    const std::optional<bool> up = testsupport::await(std::move(checking));
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(*up, GetParam().up);
    const auto requests = backend.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/api/health");
    EXPECT_FALSE(requests.front().hasHeader("authorization"));
}

INSTANTIATE_TEST_SUITE_P(Table, RealtimeHealthCheck,
                         ::testing::Values(HealthRow{"ok", 200, "", true}, HealthRow{"ok_with_trailing_slashes", 200, "//", true},
                                           HealthRow{"no_content", 204, "", false}, HealthRow{"moved", 301, "", false},
                                           HealthRow{"server_error", 500, "", false}, HealthRow{"not_found", 404, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The service goes (a sign-out, the program's end) while its check waits on a back end that
// took the connection and never answers: the check ends then, unreachable, instead of waiting
// for good with the request and the service's preparation held by it.
TEST(RealtimeHealthCheckEnd, ACheckInFlightEndsWhenItsEnvironmentGoes)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::vector<std::unique_ptr<QTcpSocket>> taken;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection())
            taken.emplace_back(s);
    });
    auto env = std::make_shared<ProgramRealtimeEnvironment>();
    std::optional<bool> result;
    auto watch = [](QCoro::Task<bool> check, std::optional<bool>* into) -> QCoro::Task<> {
        into->emplace(co_await std::move(check));
    };
    auto watching = watch(env->isBackendReachable(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()))), &result);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !taken.empty(); }));
    ASSERT_FALSE(result.has_value()); // it waits: nothing was answered
    env.reset();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

} // namespace
