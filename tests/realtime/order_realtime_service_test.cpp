// The realtime service's state machine against a scripted socket and session, on the virtual
// clock: when it connects, when it must not, how it retries and what its listeners hear.
#include "app/core/realtime/order_realtime_service.h"
#include "framework/completer.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Plays the server's side of a socket: a test calls accept(), drop() and push() to raise the
// signals the service listens to, and reads back what the service did from opens, closed and sent.
class ScriptedSocket : public RealtimeSocket {
public:
    SocketIoOptions options;
    int opens = 0;
    bool closed = false;
    // Name and data of each message in sending order. send() discards the acknowledgement
    // callback, so the service never gets an answer to its subscribe here.
    std::vector<std::pair<QString, boost::json::value>> sent;

    explicit ScriptedSocket(SocketIoOptions o) : options(std::move(o)) {}
    void open() override { ++opens; }
    void close() override
    {
        closed = true;
        // The flag is cleared before the signal goes out, so a listener that asks isConnected()
        // already sees false. Closing a socket that was never accepted, or closing it twice, emits
        // nothing.
        if (std::exchange(m_connected, false))
            disconnected.emit(QStringLiteral("io client disconnect"));
    }
    bool isConnected() const override { return m_connected; }
    void send(const QString& name, const boost::json::value& data, Ack) override { sent.emplace_back(name, data); }

    void accept()
    {
        // Set before the signal, because listeners run inside emit() and may ask isConnected() or
        // send at once.
        m_connected = true;
        connected.emit();
    }
    void drop(const QString& reason)
    {
        // Emits whatever the state was, unlike close(). That lets a test raise a late loss on a
        // socket that has already been replaced.
        m_connected = false;
        disconnected.emit(reason);
    }
    void push(const char* name, const char* json)
    {
        // Socket.IO events carry a list of arguments, so the parsed JSON becomes the one element
        // of an array. Nothing here looks at m_connected, so events can also be pushed after a
        // close.
        boost::json::array args{boost::json::parse(json)};
        event.emit(QString::fromLatin1(name), args);
    }
    QString authText(std::string_view key) const
    {
        // A missing auth map, a missing key and a value that is not a text all give an empty
        // string, so a comparison with the expected text fails instead of throwing.
        const auto* v = options.auth ? options.auth->if_contains(key) : nullptr;
        return v && v->is_string() ? QString::fromUtf8(v->as_string().c_str()) : QString();
    }

private:
    bool m_connected = false;
};

// The session and surroundings the service asks about. The defaults describe a session that may
// connect: online, back end reachable, a loopback address outside production and a business user
// with a business id. A test changes just the fields it is about, before it calls connect().
class ScriptedEnvironment : public RealtimeEnvironment {
public:
    bool online = true;
    bool reachable = true;
    bool production = false;
    RealtimeIdentity who{QStringLiteral("business"), QStringLiteral("OWNER"), QStringLiteral("b1"), QStringLiteral("u1"),
                         QStringLiteral("dev")};
    QString address = QStringLiteral("http://127.0.0.1:3000");
    // Returned by jitter(). At 0.0 the retry waits are exact, which lets the tests check them to
    // the millisecond.
    double spread = 0.0;
    int healthChecks = 0;
    // One entry for each token request, holding whether a fresh token was demanded. Its size also
    // numbers the tokens handed out.
    std::vector<bool> tokenRefreshes;
    // Pointers without ownership, oldest first; the service holds the sockets themselves.
    std::vector<ScriptedSocket*> sockets;

    bool isOnline() override { return online; }
    RealtimeIdentity identity() override { return who; }
    QString socketBaseUrl() override { return address; }
    bool isProduction() override { return production; }
    // While set, health checks wait until the test answers them through `healthAnswer`.
    bool holdHealth = false;
    fw::Completer<bool> healthAnswer;
    QCoro::Task<bool> isBackendReachable(QUrl) override
    {
        ++healthChecks;
        if (holdHealth) {
            // While held, the result is whatever the test passes to complete(), and `reachable` is
            // not read.
            auto answer = healthAnswer.completion();
            const bool up = co_await answer;
            co_return up;
        }
        // Finishes without suspending, as accessToken() does, so a plain connect() has already
        // made its socket when it returns. The tests rely on this when they look at the sockets
        // right after the call.
        co_return reachable;
    }
    QCoro::Task<QString> accessToken(bool refresh) override
    {
        tokenRefreshes.push_back(refresh);
        // Padded with spaces on purpose: the first request yields tok-1 with a space on both
        // sides, and the auth map is expected to hold it trimmed.
        co_return QStringLiteral(" tok-%1 ").arg(tokenRefreshes.size());
    }
    std::unique_ptr<RealtimeSocket> makeSocket(SocketIoOptions options) override
    {
        auto socket = std::make_unique<ScriptedSocket>(std::move(options));
        // The raw pointer has to be noted before ownership passes to the caller.
        sockets.push_back(socket.get());
        return socket;
    }
    double jitter() override { return spread; }
};

class RealtimeServiceTest : public ::testing::Test {
protected:
    // Declared before the service, so the virtual clock is in place when the service is built and
    // is still there when it is destroyed.
    fw::ScopedVirtualClock clock;
    std::shared_ptr<ScriptedEnvironment> env = std::make_shared<ScriptedEnvironment>();
    OrderRealtimeService service{env};
    int connects = 0, reconnects = 0;
    QStringList disconnects;
    // Declared last and so destroyed first: the subscriptions end before the service and the
    // counters their lambdas write to.
    fw::SubscriptionBag subs;

    void SetUp() override
    {
        subs += service.connected.connect([this] { ++connects; });
        subs += service.reconnected.connect([this] { ++reconnects; });
        subs += service.disconnected.connect([this](const QString& r) { disconnects << r; });
    }
    // Needs at least one socket, since back() on an empty vector is undefined. Tests that may have
    // none check socketCount() with ASSERT first.
    ScriptedSocket& last() { return *env->sockets.back(); }
    size_t socketCount() const { return env->sockets.size(); }
    // Brings up a connection and returns its socket.
    ScriptedSocket& connectNow()
    {
        service.connect();
        last().accept();
        return last();
    }
};

TEST_F(RealtimeServiceTest, OpensOneSocketWithTheTrimmedTokenInItsAuthMapAndSubscribes)
{
    service.connect();
    // The second call comes while the first socket is still waiting to be accepted, and must not
    // open another.
    service.connect();
    ASSERT_EQ(socketCount(), 1u);
    ScriptedSocket& s = last();
    EXPECT_EQ(s.opens, 1);
    EXPECT_EQ(s.options.origin, QUrl(QStringLiteral("http://127.0.0.1:3000")));
    // Compared as JSON values, so the order of the keys does not matter.
    EXPECT_EQ(boost::json::value(*s.options.auth),
              boost::json::parse(R"({"token":"tok-1","userId":"u1","role":"OWNER","businessId":"b1"})"));
    s.accept();
    // The subscribe message follows the acceptance; it carries the environment, which the auth map
    // does not, and leaves out the token.
    ASSERT_EQ(s.sent.size(), 1u);
    EXPECT_EQ(s.sent[0].first, QStringLiteral("subscribe"));
    EXPECT_EQ(s.sent[0].second, boost::json::parse(R"({"environment":"dev","role":"OWNER","userId":"u1","businessId":"b1"})"));
    service.connect();
    EXPECT_EQ(socketCount(), 1u);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(reconnects, 0);
}

// Sessions that get no channel, and whether a retry is armed for them.
struct SessionRow {
    const char* name;
    RealtimeIdentity who;
    bool online;
    bool socket;
    bool retry;
};

class RealtimeSessions : public RealtimeServiceTest, public ::testing::WithParamInterface<SessionRow> {};

TEST_P(RealtimeSessions, OpensAChannelOnlyForBusinessSessionsAndRidersWithABusiness)
{
    env->who = GetParam().who;
    env->online = GetParam().online;
    service.connect();
    EXPECT_EQ(socketCount(), GetParam().socket ? 1u : 0u);
    EXPECT_EQ(service.retryPending(), GetParam().retry);
}

// The identity is filled by position: session type, role, business id, user id, environment. The
// customer row carries b1 and still gets no socket, so a business id alone is not enough. Being
// offline is the one case with a retry, because the network can come back while waiting would not
// change who is signed in.
INSTANTIATE_TEST_SUITE_P(
    Table, RealtimeSessions,
    ::testing::Values(SessionRow{"business", {"business", "CASHIER", "b1", "u1", "dev"}, true, true, false},
                      SessionRow{"rider_with_home_business", {"user", "DELIVERY_PERSON", "b9", "u1", "dev"}, true, true, false},
                      SessionRow{"customer", {"user", "CUSTOMER", "b1", "u1", "dev"}, true, false, false},
                      SessionRow{"business_without_business_id", {"business", "OWNER", "", "u1", "dev"}, true, false, false},
                      SessionRow{"rider_without_business", {"user", "DELIVERY_PERSON", "", "u1", "dev"}, true, false, false},
                      SessionRow{"offline", {"business", "OWNER", "b1", "u1", "dev"}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealtimeServiceTest, AnExplicitDisconnectStaysDisconnected)
{
    ScriptedSocket& s = connectNow();
    service.disconnect();
    EXPECT_TRUE(s.closed);
    EXPECT_EQ(disconnects, QStringList{QStringLiteral("io client disconnect")});
    EXPECT_FALSE(service.retryPending());
    // Ten minutes is far beyond the longest retry wait of 60 s, so a timer left running would have
    // opened a second socket by now.
    clock->advance(10min);
    EXPECT_EQ(socketCount(), 1u);
    // Asked again, it connects again, and listeners are told to re-read.
    connectNow();
    EXPECT_EQ(socketCount(), 2u);
    EXPECT_EQ(reconnects, 1);
}

// A sign-out ends the session: the screens of the next one open after it and read afresh, so
// its first connection does not tell them to read everything again; a later loss does.
TEST_F(RealtimeServiceTest, TheNextSessionsFirstConnectionIsNoReconnection)
{
    connectNow();
    // Unlike disconnect(), this also forgets that a connection was ever made. After disconnect()
    // the next acceptance counts as a reconnection, after endSession() it does not.
    service.endSession();
    EXPECT_FALSE(service.isConnected());
    EXPECT_FALSE(service.retryPending());
    ScriptedSocket& next = connectNow();
    EXPECT_EQ(socketCount(), 2u);
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(reconnects, 0);
    // The new session has had its own first connection by now, so this loss and the acceptance
    // after it do count as a reconnection.
    next.drop(QStringLiteral("transport close"));
    clock->advance(15s);
    ASSERT_EQ(socketCount(), 3u);
    last().accept();
    EXPECT_EQ(reconnects, 1);
}

TEST_F(RealtimeServiceTest, ALostConnectionIsRetriedAfterFifteenSecondsAndListenersReRead)
{
    ScriptedSocket& first = connectNow();
    first.drop(QStringLiteral("transport close"));
    EXPECT_EQ(disconnects, QStringList{QStringLiteral("transport close")});
    // Stops one millisecond short to pin the wait from both sides: no new socket at 14.999 s, one
    // at 15 s.
    clock->advance(15s - 1ms);
    EXPECT_EQ(socketCount(), 1u);
    clock->advance(1ms);
    ASSERT_EQ(socketCount(), 2u);
    // Opening the socket is not yet a reconnection; connected and reconnected are raised once it
    // is accepted.
    last().accept();
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(reconnects, 1);
    EXPECT_FALSE(service.retryPending());
}

TEST_F(RealtimeServiceTest, RefusedConnectionsBackOffToTheCapAndRefreshTheTokenFirst)
{
    service.connect();
    // Each row: the wait before the next attempt after that many refusals in a row.
    const std::vector<fw::Millis> waits{15s, 30s, 60s, 60s, 60s};
    for (size_t i = 0; i < waits.size(); ++i) {
        // last() is the newest socket, so each round refuses the attempt that the round before
        // opened. The wait doubles from 15 s to 30 s and 60 s and then stays there, where further
        // doubling would give 120 s.
        last().connectError.emit(QStringLiteral("AUTH_TOKEN_EXPIRED"), QStringLiteral("AUTH_TOKEN_EXPIRED"));
        const size_t before = socketCount();
        clock->advance(waits[i] - 1ms);
        EXPECT_EQ(socketCount(), before) << "attempt " << i;
        clock->advance(1ms);
        EXPECT_EQ(socketCount(), before + 1) << "attempt " << i;
        EXPECT_TRUE(env->tokenRefreshes.back()) << "attempt " << i;
    }
    // The very first attempt uses the token at hand; a refresh is asked for only after a refusal.
    EXPECT_FALSE(env->tokenRefreshes.front());
    last().accept();
    // An accepted connection clears the count, so a later loss starts again from the shortest
    // wait.
    EXPECT_EQ(service.failureCount(), 0);
}

TEST_F(RealtimeServiceTest, JitterSpreadsARetryByAtMostAFifth)
{
    env->spread = 0.999;
    ScriptedSocket& s = connectNow();
    s.drop(QStringLiteral("transport close"));
    // A fifth of 15 s is 3 s. With the spread close to 1 the retry must not come at 15 s, but must
    // have come by 18 s.
    clock->advance(15s);
    EXPECT_EQ(socketCount(), 1u);
    clock->advance(3s);
    EXPECT_EQ(socketCount(), 2u);
}

TEST_F(RealtimeServiceTest, AnUnreachableBackEndIsCheckedAgainWithBackOffAndNoSocket)
{
    env->reachable = false;
    service.connect();
    EXPECT_EQ(socketCount(), 0u);
    // Checks run at 0 s, 15 s and 45 s, which makes three. Each failed check arms the next wait,
    // and a failed check counts as a failure just as a refused socket does.
    clock->advance(15s);
    clock->advance(30s);
    EXPECT_EQ(env->healthChecks, 3);
    EXPECT_EQ(service.failureCount(), 3);
    env->reachable = true;
    clock->advance(60s);
    ASSERT_EQ(socketCount(), 1u);
}

TEST_F(RealtimeServiceTest, ASwitchOfBusinessReplacesTheSocketAndTheOldOnesLateSignalsAreIgnored)
{
    ScriptedSocket& old = connectNow();
    env->who.businessId = QStringLiteral("b2");
    // connect() does nothing on a live channel of the same business; the changed business id is
    // what makes it replace the socket.
    service.connect();
    ASSERT_EQ(socketCount(), 2u);
    EXPECT_TRUE(old.closed);
    ScriptedSocket& fresh = last();
    EXPECT_EQ(fresh.authText("businessId"), QStringLiteral("b2"));
    fresh.accept();
    // The old socket's late signals change nothing.
    old.drop(QStringLiteral("transport close"));
    // Taken for a signal of the current socket, this would raise failureCount() and arm a retry.
    old.connectError.emit(QStringLiteral("x"), QString());
    int refreshes = 0;
    auto sub = service.on(RealtimeEvent::WorkflowRefresh, [&refreshes](const RealtimeEventPayload&) { ++refreshes; });
    // The payload names no business, so a comparison of business ids could not stop it. It has to
    // be ignored because of the socket it came from.
    old.push("workflow.refresh", "{}");
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(service.retryPending());
    EXPECT_EQ(service.failureCount(), 0);
    // Opens nothing, which shows that the service still holds the fresh socket as its live one.
    service.connect();
    EXPECT_EQ(socketCount(), 2u);
    EXPECT_TRUE(service.isConnected());
}

TEST_F(RealtimeServiceTest, ASwitchSilencesTheOldBusinessAtOnceWhileTheNewChannelIsPrepared)
{
    ScriptedSocket& old = connectNow();
    int refreshes = 0;
    auto sub = service.on(RealtimeEvent::WorkflowRefresh, [&refreshes](const RealtimeEventPayload&) { ++refreshes; });
    // The new channel's health check takes its time; the old business's events must not be
    // heard meanwhile, and the listeners learn that the channel is down.
    env->holdHealth = true;
    env->who.businessId = QStringLiteral("b2");
    // Returns while the health check is suspended, so what follows looks at the service between
    // the two channels.
    service.connect();
    EXPECT_TRUE(old.closed) << "the old business's socket stays open while the new one is prepared";
    EXPECT_EQ(disconnects, QStringList{QStringLiteral("io client disconnect")});
    EXPECT_FALSE(service.isConnected());
    old.push("workflow.refresh", R"({"businessId":"b1"})");
    EXPECT_EQ(refreshes, 0);
    ASSERT_EQ(socketCount(), 1u);

    env->healthAnswer.complete(true);
    // The suspended connect may go on only after the event loop has run, so the test waits instead
    // of looking at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return socketCount() == 2u; }));
    last().accept();
    EXPECT_EQ(last().authText("businessId"), QStringLiteral("b2"));
    EXPECT_EQ(reconnects, 1) << "the new business's listeners read afresh";
}

TEST_F(RealtimeServiceTest, EventsAreRoutedCheckedForTheirBusinessAndMalformedOnesDropped)
{
    ScriptedSocket& s = connectNow();
    QStringList seen;
    auto a = service.on(RealtimeEvent::NotificationUpsert,
                        [&seen](const RealtimeEventPayload& p) { seen << p.notifications.front().orderNo; });
    s.push("notification.upsert", R"({"notification":{"orderNo":"A-1","senderId":"b1"}})");
    s.push("notification.upsert", R"({"notification":{"orderNo":"X-1","senderId":"b2"}})");
    s.push("notification.upsert", R"({"notification":{"orderNo":7}})");
    s.push("notification.upsert", R"("not an object")");
    s.push("no.such.event", R"({})");
    // Names no sender, so there is no foreign business to reject. Its arrival also shows that the
    // dropped events before it did not stop the routing.
    s.push("notification.upsert", R"({"notification":{"orderNo":"A-2"}})");
    EXPECT_EQ(seen, (QStringList{"A-1", "A-2"}));
    EXPECT_TRUE(service.isConnected());
}

// Addresses the channel may use; the token must never travel unencrypted to another machine.
struct OriginRow {
    const char* configured;
    bool production;
    const char* expected; // "" when refused
};

class RealtimeOrigins : public ::testing::TestWithParam<OriginRow> {};

TEST_P(RealtimeOrigins, OnlyHttpsOrLoopbackOutsideProduction)
{
    // Gives no value for a refused address, which the comparison turns into the empty text of the
    // table.
    const auto origin = realtimeOrigin(QString::fromLatin1(GetParam().configured), GetParam().production);
    EXPECT_EQ(origin ? origin->toString() : QString(), QString::fromLatin1(GetParam().expected)) << GetParam().configured;
}

// The secure WebSocket row comes out as https with its port kept and its path, query and fragment
// cut off. Plain http passes for loopback hosts, and then only outside production. An address with
// a user name and password is refused even over https.
INSTANTIATE_TEST_SUITE_P(Table, RealtimeOrigins,
                         ::testing::Values(OriginRow{"https://api.example.com", true, "https://api.example.com"},
                                           OriginRow{"wss://api.example.com:8443/x?y#z", true, "https://api.example.com:8443"},
                                           OriginRow{"http://api.example.com", false, ""},
                                           OriginRow{"ws://api.example.com", false, ""},
                                           OriginRow{"http://127.0.0.1:3000", false, "http://127.0.0.1:3000"},
                                           OriginRow{"http://localhost:3000/", false, "http://localhost:3000"},
                                           OriginRow{"http://127.0.0.1:3000", true, ""},
                                           OriginRow{"https://user:pw@api.example.com", true, ""},
                                           OriginRow{"ftp://api.example.com", false, ""}, OriginRow{"", false, ""}));

TEST_F(RealtimeServiceTest, ARefusedAddressOpensNothingAndArmsNoRetry)
{
    env->address = QStringLiteral("http://api.example.com");
    service.connect();
    EXPECT_EQ(socketCount(), 0u);
    // The address is judged before the health check, so not even that request goes out to a
    // refused host.
    EXPECT_EQ(env->healthChecks, 0);
    EXPECT_FALSE(service.retryPending());
}

} // namespace
