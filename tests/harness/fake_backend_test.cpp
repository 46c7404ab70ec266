// The fake back end is itself tested over real HTTP with Qt's own network stack, so later
// tests can trust what it scripts and records.
#include "support/async.h"
#include "support/fake_backend.h"

#include <QtCore/QElapsedTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <gtest/gtest.h>
#include <qcoro/qcoronetworkreply.h>

using namespace testsupport;

namespace {

struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray header;
};

QCoro::Task<Answer> fetch(QNetworkAccessManager& nam, QNetworkRequest request, QByteArray verb = "GET", QByteArray body = {})
{
    // Resumed inside the reply's finished signal, so the reply is released with deleteLater.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(nam.sendCustomRequest(request, verb, body),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    co_await reply.get();
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.error = reply->error();
    a.body = reply->readAll();
    a.header = reply->rawHeader("X-Scripted");
    co_return a;
}

class FakeBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.start()); }
    QNetworkRequest request(const QString& target)
    {
        QNetworkRequest r(QUrl(backend.baseUrl() + target, QUrl::StrictMode));
        r.setTransferTimeout(5000);
        return r;
    }
    FakeBackend backend;
    QNetworkAccessManager nam;
};

TEST_F(FakeBackendTest, ScriptedReplyComesBackOverHttpWithStatusHeadersAndBody)
{
    auto reply = ScriptedReply::json(201, R"({"data":{"id":"7"}})");
    reply.headers.emplace("X-Scripted", "yes");
    backend.on("POST", "/v1/orders", reply);

    auto answer = await(fetch(nam, request(QStringLiteral("/v1/orders")), "POST", R"({"total":12})"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->body, QByteArray(R"({"data":{"id":"7"}})"));
    EXPECT_EQ(answer->header, QByteArray("yes"));

    auto seen = backend.requestsTo("POST", "/v1/orders");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, R"({"total":12})");
}

TEST_F(FakeBackendTest, UnscriptedRouteAnswers404WithErrorEnvelope)
{
    auto answer = await(fetch(nam, request(QStringLiteral("/v1/nothing"))));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    EXPECT_TRUE(answer->body.contains("NOT_SCRIPTED"));
}

TEST_F(FakeBackendTest, SequenceRepliesInOrderAndRepeatsTheLast)
{
    backend.onSequence("GET", "/v1/me", {ScriptedReply::json(401, "{}"), ScriptedReply::json(200, "{}")});
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(await(fetch(nam, request(QStringLiteral("/v1/me"))))->status);
    EXPECT_EQ(statuses, (std::vector<int>{401, 200, 200}));
}

TEST_F(FakeBackendTest, RecordsTheRawPercentEncodedTargetAndMatchesOnIt)
{
    backend.on("GET", "/v1/products/a%2Fb", ScriptedReply::json(200, R"({"data":"slash"})"));
    backend.on("GET", "/v1/products/a", ScriptedReply::json(200, R"({"data":"plain"})"));

    auto answer = await(fetch(nam, request(QStringLiteral("/v1/products/a%2Fb?q=x%2By%26z"))));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, QByteArray(R"({"data":"slash"})"));

    auto seen = backend.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/v1/products/a%2Fb?q=x%2By%26z");
    EXPECT_EQ(seen[0].path, "/v1/products/a%2Fb");
}

TEST_F(FakeBackendTest, DelayedReplyArrivesAfterItsDelayAndAShorterClientTimeoutFiresFirst)
{
    auto slow = ScriptedReply::json(200, "{}");
    slow.delay = std::chrono::milliseconds(300);
    backend.on("GET", "/v1/slow", slow);

    QElapsedTimer timer;
    timer.start();
    auto answer = await(fetch(nam, request(QStringLiteral("/v1/slow"))));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_GE(timer.elapsed(), 280);

    auto r = request(QStringLiteral("/v1/slow"));
    r.setTransferTimeout(50);
    auto timedOut = await(fetch(nam, r));
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->error, QNetworkReply::OperationCanceledError);
}

TEST_F(FakeBackendTest, DroppedConnectionGivesTheClientANetworkErrorAndNoStatus)
{
    backend.on("GET", "/v1/drop", ScriptedReply::dropped());
    auto answer = await(fetch(nam, request(QStringLiteral("/v1/drop"))));
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->error, QNetworkReply::NoError);
    EXPECT_EQ(answer->status, 0);
    EXPECT_TRUE(answer->body.isEmpty());
}

TEST_F(FakeBackendTest, HandlerSeesTheRequestAndStopEndsAPendingDelay)
{
    backend.onRequest("GET", "/v1/echo",
                      [](const RecordedRequest& r) { return ScriptedReply::json(200, "\"" + r.header("Authorization") + "\""); });
    QNetworkRequest r = request(QStringLiteral("/v1/echo"));
    r.setRawHeader("Authorization", "Bearer abc");
    auto answer = await(fetch(nam, r));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, QByteArray("\"Bearer abc\""));

    auto endless = ScriptedReply::json(200, "{}");
    endless.delay = std::chrono::seconds(30);
    backend.on("GET", "/v1/forever", endless);
    std::unique_ptr<QNetworkReply> pending(nam.get(request(QStringLiteral("/v1/forever"))));
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", "/v1/forever").size() == 1; }));
    QElapsedTimer timer;
    timer.start();
    backend.stop();
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace

TEST(FakeBackendStop, TheNextRequestIsRefusedEvenAfterRequestsOnAKeptAliveConnection)
{
    // One manager across rounds, as the program keeps its clients: each round leaves it a
    // kept-alive connection to a server that then stops. Under load a request sent before Qt's
    // network thread had seen that connection reset was lost and never finished.
    QNetworkAccessManager nam;
    for (int round = 0; round < 20; ++round) {
        FakeBackend backend;
        ASSERT_TRUE(backend.start());
        backend.on("GET", "/v1/ping", ScriptedReply::json(200, "{}"));
        QNetworkRequest ping(QUrl(backend.baseUrl() + QStringLiteral("/v1/ping")));
        for (int i = 0; i < 3; ++i) {
            auto answer = await(fetch(nam, ping));
            ASSERT_TRUE(answer);
            ASSERT_EQ(answer->status, 200) << "round " << round;
        }
        backend.stop();
        auto down = await(fetch(nam, ping));
        ASSERT_TRUE(down) << "round " << round;
        // The request ends. Tests run side by side, so another one's server may already hold the
        // freed port and answer it (a 404 of an unknown path); the stopped server never does.
        EXPECT_TRUE(down->error == QNetworkReply::ConnectionRefusedError || down->status == 404)
            << "round " << round << " error " << down->error << " status " << down->status;
    }
}
