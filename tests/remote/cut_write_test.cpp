// A write whose connection is cut after it went out, before any answer: the back end may have
// taken it, so the client must not send it again by itself. Whether it goes again (under the same
// key, after asking the back end) is its caller's decision.
#include "data/remote/v1/core/http_client.h"
#include "support/async.h"
#include "support/raw_http_server.h"

#include <gtest/gtest.h>

using namespace remote;
using testsupport::await;
using testsupport::RawHttpServer;
using testsupport::RawReply;

namespace {

struct CutCase {
    const char* name;
    const char* method;
};

class CutWrite : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutWrite, GoesOutOnceAndFailsAsAConnectionError)
{
    RawHttpServer raw;
    ASSERT_TRUE(raw.start());
    RawReply cut; // nothing written back: the connection closes right after the request was read
    cut.close = true;
    raw.reply(cut);

    auto client = HttpClient::create(QString(), {});
    // A first exchange on the same connection, so the write goes over a connection Qt reuses (the
    // case in which it resends most readily).
    RawReply kept = RawReply::json(200, R"({"data":1})");
    kept.close = false; // the connection stays open for the write
    raw.reply(kept);
    {
        HttpRequest warm;
        warm.method = GetParam().method;
        warm.path = raw.baseUrl() + QStringLiteral("/warm");
        warm.body = QByteArray(R"({"warm":true})");
        auto first = await(client->send(std::move(warm)));
        ASSERT_TRUE(first);
    }
    raw.reply(cut);
    HttpRequest write;
    write.method = GetParam().method;
    write.path = raw.baseUrl() + QStringLiteral("/pos/orders");
    write.body = QByteArray(R"({"clientOrderId":"k-1","lines":[1,2,3]})");
    write.setHeader("Idempotency-Key", "k-1");
    auto outcome = await(client->send(std::move(write)), std::chrono::seconds(30));
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome->error) << "a cut write reported as answered";
    EXPECT_EQ(outcome->error->kind, HttpErrorKind::ConnectionError);
    int arrivals = 0;
    for (const auto& request : raw.requests())
        if (request.target.endsWith("/pos/orders"))
            ++arrivals;
    EXPECT_EQ(arrivals, 1) << "the client sent the cut write again by itself";
}

// A server that drops a kept-alive connection as a request comes in on it, without an answer:
// what a back end does when the connection had sat idle for its limit just then. A write made
// after a pause goes out on a fresh connection and is answered.
TEST(IdleConnection, AWriteAfterAPauseGoesOutOnAFreshConnectionAndIsAnswered)
{
    RawHttpServer raw;
    ASSERT_TRUE(raw.start());
    raw.setHandler([](const testsupport::RawRequest& request) {
        if (request.onConnection > 1)
            return RawReply{}; // dropped unanswered
        RawReply kept = RawReply::json(200, R"({"data":1})");
        kept.close = false;
        return kept;
    });
    auto client = HttpClient::create(QString(), {});
    const auto post = [&](const char* path) {
        HttpRequest write;
        write.method = "POST";
        write.path = raw.baseUrl() + QLatin1String(path);
        write.body = QByteArray(R"({"pin":"0000"})");
        return await(client->send(std::move(write)), std::chrono::seconds(30));
    };
    auto first = post("/auth/login");
    ASSERT_TRUE(first && first->response) << "the first exchange failed";

    // The pause: the client lets the idle connection go by itself, well before the two minutes
    // Qt would keep it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return raw.closedByPeer() == 1; }, std::chrono::seconds(30)))
        << "the idle connection was kept open";

    auto second = post("/auth/login-with-pin");
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->response) << "the write after the pause failed: " << second->error->message.toStdString();
    EXPECT_EQ(second->response->status, 200);
    const QList<testsupport::RawRequest> seen = raw.requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].connection, 2);
    EXPECT_EQ(seen[1].onConnection, 1);
}

INSTANTIATE_TEST_SUITE_P(, CutWrite, ::testing::Values(CutCase{"Post", "POST"}, CutCase{"Put", "PUT"}, CutCase{"Patch", "PATCH"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
