// The health check that comes before every connection: 200 and nothing else counts as up.
#include "app/core/realtime/program_realtime_environment.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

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
    const std::optional<bool> up = testsupport::await(ProgramRealtimeEnvironment::checkHealth(origin));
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

} // namespace
