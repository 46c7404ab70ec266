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

INSTANTIATE_TEST_SUITE_P(, CutWrite, ::testing::Values(CutCase{"Post", "POST"}, CutCase{"Put", "PUT"}, CutCase{"Patch", "PATCH"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
