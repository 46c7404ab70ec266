// The realtime client against the npm socket.io server on loopback, once with a server that
// takes WebSockets and once with one that offers long-polling only.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/realtime/order_realtime_service.h"
#include "app/core/realtime/realtime_events.h"
#include "app/core/realtime/socket_io_client.h"
#include "realtime/socket_peer.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using realtime_test::SocketPeer;

// Everything one client raised, in order.
struct Recorder {
    std::unique_ptr<SocketIoClient> client;
    int connects = 0;
    QStringList disconnects;
    QStringList errors; // "message|code"
    // Keeps the first argument of each event; an event without arguments is stored as null.
    std::vector<std::pair<QString, boost::json::value>> events;
    // Declared after the client and so destroyed before it: nothing the client raises while it is
    // torn down reaches this recorder. The lambdas hold `this`, so a Recorder has to stay where it
    // was built.
    fw::SubscriptionBag subs;

    // A null authJson sends no auth map, and a size bound of 0 keeps the client's own default.
    Recorder(const QString& origin, const char* authJson, qint64 maxPacketBytes = 0)
    {
        SocketIoOptions options;
        options.origin = QUrl(origin);
        if (maxPacketBytes > 0)
            options.maxPacketBytes = maxPacketBytes;
        if (authJson)
            options.auth = std::make_shared<const boost::json::object>(boost::json::parse(authJson).as_object());
        // The signals are hooked up here, before open() is called, so the first one cannot be
        // missed.
        client = std::make_unique<SocketIoClient>(std::move(options));
        subs += client->connected.connect([this] { ++connects; });
        subs += client->disconnected.connect([this](const QString& reason) { disconnects << reason; });
        subs += client->connectError.connect([this](const QString& m, const QString& c) { errors << m + u'|' + c; });
        subs += client->event.connect([this](const QString& name, const boost::json::array& args) {
            events.emplace_back(name, args.empty() ? boost::json::value() : args.front());
        });
    }
    bool open()
    {
        client->open();
        // Waits for either outcome, so a refusal ends the wait at once instead of running into the
        // time limit. The result is true only for exactly one connect; a refusal and silence both
        // give false.
        return testsupport::waitUntil([&] { return connects > 0 || !errors.isEmpty(); }) && connects == 1;
    }
    void send(const char* name, const char* json) { client->send(QString::fromLatin1(name), boost::json::parse(json)); }
};

constexpr const char* kAuth = R"({"token":"good","userId":"u1","role":"OWNER","businessId":"b1"})";

// Each test runs once per transport, with a server of its own.
class SocketIoInterop : public ::testing::TestWithParam<bool /*pollingOnly*/> {
protected:
    QStringList flags(QStringList extra = {}) const
    {
        if (GetParam())
            extra << QStringLiteral("--polling-only");
        return extra;
    }
    // A server that takes WebSockets must leave the client on that transport, not on the polling
    // that Socket.IO can fall back to.
    SocketTransport expectedTransport() const { return GetParam() ? SocketTransport::Polling : SocketTransport::WebSocket; }
};

TEST_P(SocketIoInterop, ConnectsWithTheAuthMapInTheHandshakeAndGetsTheSubscribeAck)
{
    // Declared ahead of the recorder here and in the tests below, so the server outlives its
    // clients when the test ends.
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    Recorder r(peer.origin(), kAuth);
    ASSERT_TRUE(r.open()) << r.errors.join(u',').toStdString();
    EXPECT_EQ(r.client->transport(), expectedTransport());
    // The line holds the auth map as the server received it. The text returned starts after the
    // prefix, which is why it can be parsed as JSON directly.
    const QStringList handshakes = peer.waitForLines(QStringLiteral("HANDSHAKE "), 1);
    ASSERT_EQ(handshakes.size(), 1);
    EXPECT_EQ(boost::json::parse(handshakes.front().toStdString()), boost::json::parse(kAuth));

    // Stays unset until the acknowledgement comes, so an answer with no arguments would still be
    // told from no answer.
    std::optional<boost::json::array> answer;
    r.client->send(QStringLiteral("subscribe"), boost::json::parse(R"({"businessId":"b1","environment":"dev"})"),
                   [&answer](const boost::json::array& a) { answer = a; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(boost::json::value(*answer),
              boost::json::parse(R"([{"ok":true,"payload":{"businessId":"b1","environment":"dev"}}])"));
}

TEST_P(SocketIoInterop, ARefusedTokenIsAConnectErrorWithTheServersCode)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    for (const auto& [auth, expected] : {std::pair{R"({"token":"expired"})", "AUTH_TOKEN_EXPIRED|AUTH_TOKEN_EXPIRED"},
                                         std::pair{R"({"token":"forged"})", "AUTH_TOKEN_INVALID|AUTH_TOKEN_INVALID"}}) {
        Recorder r(peer.origin(), auth);
        // open() also gives false when nothing happens at all, so the exact error list that
        // follows is what proves the refusal.
        EXPECT_FALSE(r.open());
        EXPECT_EQ(r.errors, QStringList{QString::fromLatin1(expected)});
        EXPECT_EQ(r.connects, 0);
        EXPECT_FALSE(r.client->isConnected());
    }
}

TEST_P(SocketIoInterop, TheFourteenEventsArriveWithTheirPayloadsIntact)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    Recorder r(peer.origin(), kAuth);
    ASSERT_TRUE(r.open());
    boost::json::array play;
    std::vector<std::pair<QString, boost::json::value>> sent;
    for (size_t i = 0; i < kRealtimeEventCount; ++i) {
        const QString name = realtimeEventNames()[i];
        // Nested values, numbers of both kinds, texts needing escapes and non-Latin letters.
        boost::json::value data =
            boost::json::parse(R"({"notification":{"orderNo":"N-)" + std::to_string(i)
                               + R"(","orderAssignmentPerson":["b1","u\"7"]},"changeType":"added","amount":12.5,"count":3,
               "note":"caf\u00e9 \u0645\u0637\u0639\u0645 \ud83c\udf5c\n\u001e","nothing":null,"flag":false})");
        // Kept for comparison with what comes back, so each payload makes the trip to the server
        // and back again.
        sent.emplace_back(name, data);
        // Each entry is a pair of name and data, the form in which the server is asked to send the
        // events.
        play.push_back(boost::json::array{jsonio::toJsonString(name), data});
    }
    r.send("play", boost::json::serialize(boost::json::object{{"events", play}}).c_str());
    // Waits for at least the expected number; the exact check after it then catches an event that
    // was delivered twice.
    ASSERT_TRUE(testsupport::waitUntil([&] { return r.events.size() >= sent.size(); }));
    ASSERT_EQ(r.events.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(r.events[i].first, sent[i].first);
        EXPECT_EQ(r.events[i].second, sent[i].second) << sent[i].first.toStdString();
    }
}

TEST_P(SocketIoInterop, ABurstOfAHundredEventsArrivesInOrderAndAHalfMegabytePayloadWhole)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    Recorder r(peer.origin(), kAuth);
    ASSERT_TRUE(r.open());
    r.send("burst", R"({"count":100})");
    // Sent right behind the burst without waiting, so the large event has to queue up after the
    // hundred small ones.
    r.send("big", R"({"bytes":512000})");
    // A hundred events of the burst and one large one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return r.events.size() >= 101; }));
    ASSERT_EQ(r.events.size(), 101u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(r.events[i].second.at("notification").at("orderNo"), boost::json::value("B-" + std::to_string(i))) << i;
    // Being the last event received also shows that the large one did not overtake the burst.
    const boost::json::value& big = r.events.back().second;
    EXPECT_EQ(r.events.back().first, QStringLiteral("notification.snapshot"));
    EXPECT_EQ(big.at("notifications").at(0).at("orderNo").as_string().size(), 512000u);
    // The load must not cost the connection, for instance by delaying the answers to the server's
    // pings.
    EXPECT_TRUE(r.client->isConnected());
}

TEST_P(SocketIoInterop, AnEventAboveTheSizeBoundEndsTheConnectionAndReachesNobody)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    // 262144 bytes, so the first request of 200000 fits with its JSON wrapping and the second of
    // 300000 does not.
    constexpr qint64 kBound = 256 * 1024;
    Recorder r(peer.origin(), kAuth, kBound);
    ASSERT_TRUE(r.open());
    // Below the bound it arrives whole; above it the connection ends and nothing is delivered.
    r.send("big", R"({"bytes":200000})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return r.events.size() == 1; }));
    r.send("big", R"({"bytes":300000})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !r.disconnects.isEmpty(); }));
    // Still the one small event: the oversized one was not delivered, not even in part.
    EXPECT_EQ(r.events.size(), 1u);
    ASSERT_EQ(r.disconnects.size(), 1);
    // Which of the two reasons is reported may differ, so both are accepted; what counts is that
    // the end is put down to the transport and not to either side leaving.
    EXPECT_TRUE(r.disconnects.front() == QLatin1String("transport close")
                || r.disconnects.front() == QLatin1String("transport error"))
        << r.disconnects.front().toStdString();
    EXPECT_FALSE(r.client->isConnected());
    // connectError is kept for refusals, and a connection that breaks later must not look like
    // one.
    EXPECT_TRUE(r.errors.isEmpty());
}

TEST_P(SocketIoInterop, ARefusalAfterTheConnectionWasMadeEndsItAndSaysWhy)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    Recorder r(peer.origin(), kAuth);
    ASSERT_TRUE(r.open());
    r.send("refuse-now", "{}");
    // Waits for the error, then expects the disconnect to be there too: a refusal on a live
    // connection raises both signals, the first for the state and the second for the cause.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !r.errors.isEmpty(); }));
    EXPECT_EQ(r.disconnects, QStringList{QStringLiteral("io server disconnect")});
    EXPECT_EQ(r.errors, QStringList{QStringLiteral("AUTH_TOKEN_EXPIRED|AUTH_TOKEN_EXPIRED")});
    EXPECT_FALSE(r.client->isConnected());
}

TEST_P(SocketIoInterop, AStoppedServerEndsTheConnectionByPingTimeout)
{
    // An Engine.IO server tells its client the ping interval and timeout when they connect. With
    // 200 ms each, silence is noticed after about 400 ms, which keeps the test short.
    SocketPeer peer(flags(
        {QStringLiteral("--ping-interval"), QStringLiteral("200"), QStringLiteral("--ping-timeout"), QStringLiteral("200")}));
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    Recorder r(peer.origin(), kAuth);
    ASSERT_TRUE(r.open());
    peer.pause();
    // EXPECT instead of ASSERT, because a failed ASSERT would leave the test before resume() and
    // the server would stay paused.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !r.disconnects.isEmpty(); }));
    peer.resume();
    EXPECT_EQ(r.disconnects, QStringList{QStringLiteral("ping timeout")});
    EXPECT_FALSE(r.client->isConnected());
}

TEST_P(SocketIoInterop, ServerAndClientDisconnectsAreToldApart)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    // Two clients on one server, so both kinds of goodbye can be compared within one run.
    Recorder kicked(peer.origin(), kAuth);
    Recorder leaving(peer.origin(), kAuth);
    ASSERT_TRUE(kicked.open());
    ASSERT_TRUE(leaving.open());

    kicked.send("kick", "{}");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !kicked.disconnects.isEmpty(); }));
    EXPECT_EQ(kicked.disconnects, QStringList{QStringLiteral("io server disconnect")});

    leaving.client->close();
    // Raised before close() returns, and once.
    EXPECT_EQ(leaving.disconnects, QStringList{QStringLiteral("io client disconnect")});
    // The server writes a line for each client that leaves. The test looks for both texts without
    // relying on which comes first.
    const QStringList serverSide = peer.waitForLines(QStringLiteral("DISCONNECTED "), 2);
    EXPECT_TRUE(serverSide.contains(QStringLiteral("server namespace disconnect"))) << serverSide.join(u',').toStdString();
    EXPECT_TRUE(serverSide.contains(QStringLiteral("client namespace disconnect"))) << serverSide.join(u',').toStdString();
    // A second close finds nothing left to end and must stay silent.
    leaving.client->close();
    EXPECT_EQ(leaving.disconnects.size(), 1);
}

TEST_P(SocketIoInterop, TwoSocketsAtOnceEachGetOnlyTheirOwnEvents)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    Recorder a(peer.origin(), kAuth);
    Recorder b(peer.origin(), kAuth);
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    // Different counts and different payloads, so an event that reached the wrong socket would
    // change either a number or a text.
    a.send("play", R"({"events":[["workflow.refresh",{"to":"a"}]]})");
    b.send("play", R"({"events":[["workflow.refresh",{"to":"b"}],["workflow.refresh",{"to":"b2"}]]})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return a.events.size() >= 1 && b.events.size() >= 2; }));
    // The wait above ends once enough events are there; this catches a surplus one that leaked
    // over from b.
    ASSERT_EQ(a.events.size(), 1u);
    EXPECT_EQ(a.events[0].second, boost::json::parse(R"({"to":"a"})"));
    EXPECT_EQ(b.events[1].second, boost::json::parse(R"({"to":"b2"})"));
    EXPECT_TRUE(a.client->isConnected());
    EXPECT_TRUE(b.client->isConnected());
}

// The service on real sockets to the loopback server; the session and the clock are scripted.
class LoopbackEnvironment : public RealtimeEnvironment {
public:
    QString origin;
    // The server accepts "good" and refuses "forged" with AUTH_TOKEN_INVALID. A test sets it
    // before connect().
    QString token = QStringLiteral("good");
    // Counts the sockets created, that is the attempts that got past the address, health and token
    // steps.
    int made = 0;
    int refreshes = 0;

    bool isOnline() override { return true; }
    RealtimeIdentity identity() override
    {
        return {QStringLiteral("business"), QStringLiteral("OWNER"), QStringLiteral("b1"), QStringLiteral("u1"),
                QStringLiteral("dev")};
    }
    QString socketBaseUrl() override { return origin; }
    bool isProduction() override { return false; }
    // Never the cause of a failure here, so what failureCount() shows comes from the socket
    // itself.
    QCoro::Task<bool> isBackendReachable(QUrl) override { co_return true; }
    QCoro::Task<QString> accessToken(bool refresh) override
    {
        // Requests for the token at hand are not counted, only demands for a fresh one.
        refreshes += refresh ? 1 : 0;
        QString copy = token; // co_return of a member would move it out
        co_return copy;
    }
    std::unique_ptr<RealtimeSocket> makeSocket(SocketIoOptions options) override
    {
        ++made;
        return std::make_unique<SocketIoClient>(std::move(options));
    }
    double jitter() override { return 0.0; }
};

TEST_P(SocketIoInterop, ARefusingServerIsRetriedWithBackOffNotStormed)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    // Only the service's waits run on this clock. The network traffic is real, so the test
    // alternates between advancing the clock and waiting for the server's answer.
    fw::ScopedVirtualClock clock;
    auto env = std::make_shared<LoopbackEnvironment>();
    env->origin = peer.origin();
    env->token = QStringLiteral("forged");
    OrderRealtimeService service(env);
    service.connect();
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.failureCount() == 1; }));
    int failures = 1;
    // After refusal 1 the wait is 15 s, after 2 it is 30 s, and after 3 and 4 it is 60 s. That is
    // four retries on top of the first attempt.
    for (const fw::Millis wait : {fw::Millis(15000), fw::Millis(30000), fw::Millis(60000), fw::Millis(60000)}) {
        const int made = env->made;
        clock->advance(wait - fw::Millis(1));
        EXPECT_EQ(env->made, made) << "retried early after " << failures << " refusals";
        clock->advance(fw::Millis(1));
        EXPECT_EQ(env->made, made + 1) << "no retry after " << failures << " refusals";
        // The refusal has to arrive before the next round advances the clock, because it is what
        // arms the next retry.
        ASSERT_TRUE(testsupport::waitUntil([&] { return service.failureCount() == failures + 1; }));
        ++failures;
    }
    // One handshake for the first attempt and one for each of the four retries. The server's own
    // count shows that no attempt went out unnoticed.
    EXPECT_EQ(peer.waitForLines(QStringLiteral("HANDSHAKE "), 5).size(), 5);
    // One fresh token before each retry, none before the first attempt.
    EXPECT_EQ(env->refreshes, 4);
    EXPECT_FALSE(service.isConnected());
}

TEST_P(SocketIoInterop, AfterTheServerDropsTheChannelTheServiceReconnectsAndAsksForAReRead)
{
    SocketPeer peer(flags());
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    fw::ScopedVirtualClock clock;
    auto env = std::make_shared<LoopbackEnvironment>();
    env->origin = peer.origin();
    OrderRealtimeService service(env);
    int connects = 0, rereads = 0;
    QStringList refreshed;
    auto a = service.connected.connect([&] { ++connects; });
    auto b = service.reconnected.connect([&] { ++rereads; });
    // Reads from the raw object, which is there because the broadcasts below carry data.
    auto c = service.on(RealtimeEvent::WorkflowRefresh,
                        [&](const RealtimeEventPayload& p) { refreshed << jsonio::readAnyAsText(jsonio::find(*p.object, "n")); });
    service.connect();
    ASSERT_TRUE(testsupport::waitUntil([&] { return connects == 1; }));
    QStringList reasons;
    auto d = service.disconnected.connect([&](const QString& r) { reasons << r; });

    // A second client asks the server to drop every other socket, the service's among them.
    Recorder helper(peer.origin(), kAuth);
    ASSERT_TRUE(helper.open());
    helper.send("kick-others", "{}");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reasons.isEmpty(); }));
    EXPECT_EQ(reasons, QStringList{QStringLiteral("io server disconnect")});
    EXPECT_TRUE(service.retryPending());

    clock->advance(fw::Millis(15000));
    // Can be checked without waiting, as the health check and the token are answered at once; the
    // handshake that follows does need the network.
    EXPECT_EQ(env->made, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return connects == 2; }));
    // The first connection raised no reread, so this one comes from the return alone.
    EXPECT_EQ(rereads, 1);
    // Shows that the new socket is wired to the same listeners, which did not have to subscribe
    // again.
    helper.send("broadcast", R"({"name":"workflow.refresh","data":{"n":"after"}})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !refreshed.isEmpty(); }));
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("after")});

    // A listener may close the channel from inside an event.
    auto e = service.on(RealtimeEvent::WorkflowRefresh, [&service](const RealtimeEventPayload&) { service.disconnect(); });
    helper.send("broadcast", R"({"name":"workflow.refresh","data":{"n":"last"}})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return refreshed.size() == 2; }));
    EXPECT_FALSE(service.isConnected());
    // A close from inside an event counts as a wish to stay disconnected, unlike the server's drop
    // earlier in this test.
    EXPECT_FALSE(service.retryPending());
    EXPECT_EQ(reasons.last(), QStringLiteral("io client disconnect"));
}

TEST_P(SocketIoInterop, ATokenRefusedOnALiveConnectionIsHeardAsItsEndAndRefreshedBeforeTheRetry)
{
    // With this flag the server accepts the handshake and takes the connection back when the
    // subscribe message arrives, so the refusal meets a service that is already connected.
    SocketPeer peer(flags({QStringLiteral("--refuse-on-subscribe")}));
    ASSERT_TRUE(peer.start()) << peer.error().toStdString();
    fw::ScopedVirtualClock clock;
    auto env = std::make_shared<LoopbackEnvironment>();
    env->origin = peer.origin();
    OrderRealtimeService service(env);
    int connects = 0;
    QStringList reasons;
    auto a = service.connected.connect([&] { ++connects; });
    auto b = service.disconnected.connect([&](const QString& r) { reasons << r; });
    service.connect();
    // Connected, then taken back with a refusal of the token once it subscribed: the listeners
    // (the business-day gate among them) hear that the channel went down.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reasons.isEmpty(); }));
    // The channel really was up once, so the listeners get a matching pair of connected and
    // disconnected.
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(reasons, QStringList{QStringLiteral("io server disconnect")});
    EXPECT_FALSE(service.isConnected());
    // A retry is due although the server ended the connection itself; only the client's own
    // disconnect stops the retries.
    EXPECT_TRUE(service.retryPending());
    // The retry gets a fresh token first instead of sending the refused one again.
    clock->advance(fw::Millis(15000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return env->made == 2; }));
    // The token counts as refused even though the handshake had accepted it, so the retry demands
    // a fresh one. The first attempt demanded none.
    EXPECT_EQ(env->refreshes, 1);
}

// The flag becomes a readable suffix of the test name, so a failure shows which transport it
// happened on.
INSTANTIATE_TEST_SUITE_P(Transports, SocketIoInterop, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("PollingOnly") : std::string("WebSocket"); });

} // namespace
