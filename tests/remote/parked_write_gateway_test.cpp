// A write made while offline, parked by the no-internet manager and repeated through the
// collection gateway once the connection returns: the repetition carries its idempotency key.
// Faults of a back end that cannot be reached while the system says "online" are injected on
// loopback; time moves on the virtual clock.
#include "remote_fixture.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/storage/box_cipher.h"
#include "data/local/offline_db.h"
#include "app/core/services/no_internet_manager.h"
#include "data/remote/base_client/server_request.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>

#include <map>
#include <mutex>

namespace parked_write_gateway_test {

struct SwitchedKinds final : ConnectionKindsSource {
    bool connected = false;
    QCoro::Task<std::optional<std::vector<ConnectionKind>>> checkConnectivity() override
    {
        std::optional<std::vector<ConnectionKind>> kinds(std::in_place);
        if (connected)
            kinds->push_back(ConnectionKind::Ethernet);
        co_return kinds;
    }
    fw::Subscription onChanged(std::function<void()>) override { return {}; }
};

class ParkedWriteGateway : public remotetest::RemoteFixture {};

TEST_F(ParkedWriteGateway, AParkedWriteGoesThroughTheGatewayWithItsKey)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto os = std::make_shared<SwitchedKinds>();
    auto& registry = fw::Registry::instance();
    auto connectivity = registry.put<ConnectivityService>(std::make_shared<ConnectivityService>(os));
    auto manager = std::make_shared<NoInternetManager>(std::shared_ptr<ParkedWriteStore>(ParkedWriteStore::open(folder.path())),
                                                       NoInternetManager::Replayer{}, connectivity);
    registry.put<NoInternetManager>(manager);
    registry.put<ParkedRequestQueue>(manager);
    backend.on("PATCH", "/api/collections/users/docs/u9", testsupport::ScriptedReply::json(200, "{}"));

    isConnectionAvailable().set(false);
    RequestAttr write;
    write.url = QStringLiteral("UPDATE_USER/u9");
    write.requestType = HttpMethod::PUT;
    write.body = boost::json::parse(R"({"name":"A"})");
    auto parked = ServerRequest::request(write);
    EXPECT_EQ(manager->pendingCount(), 1u);
    EXPECT_TRUE(backend.requests().empty());

    os->connected = true;
    isConnectionAvailable().set(true);
    const auto answer = testsupport::await(std::move(parked));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->success) << answer->toString().toStdString();
    const auto sent = backend.requestsTo("PATCH", "/api/collections/users/docs/u9");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("idempotency-key").size(), 36u) << "a UUID";
    EXPECT_TRUE(ParkedWriteStore::open(folder.path())->unsent().empty());

    registry.remove<ParkedRequestQueue>({}, fw::Registry::RemoveMode::Force);
    registry.remove<NoInternetManager>({}, fw::Registry::RemoveMode::Force);
    registry.remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
}

// The manager of the program (store on disk, gateway replayer), registered as the queue the
// request path finds; the system says "online" throughout.
class OnlineParking : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        remotetest::RemoteFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        os->connected = true;
        auto& registry = fw::Registry::instance();
        auto connectivity = registry.put<ConnectivityService>(std::make_shared<ConnectivityService>(os));
        manager = std::make_shared<NoInternetManager>(std::shared_ptr<ParkedWriteStore>(ParkedWriteStore::open(folder.path())),
                                                      NoInternetManager::Replayer{}, connectivity);
        registry.put<NoInternetManager>(manager);
        registry.put<ParkedRequestQueue>(manager);
        isConnectionAvailable().set(true);
    }
    void TearDown() override
    {
        auto& registry = fw::Registry::instance();
        registry.remove<ParkedRequestQueue>({}, fw::Registry::RemoveMode::Force);
        registry.remove<NoInternetManager>({}, fw::Registry::RemoveMode::Force);
        registry.remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
        manager.reset();
        remotetest::RemoteFixture::TearDown();
    }
    static RequestAttr userWrite(int n)
    {
        RequestAttr write;
        write.url = QStringLiteral("UPDATE_USER/u%1").arg(n);
        write.requestType = HttpMethod::PUT;
        write.body = boost::json::object{{"name", "change " + std::to_string(n)}};
        return write;
    }
    static std::string docPath(int n) { return "/api/collections/users/docs/u" + std::to_string(n); }
    std::unique_ptr<ParkedWriteStore> disk() { return ParkedWriteStore::open(folder.path()); }

    fw::ScopedVirtualClock clock;
    QTemporaryDir folder;
    std::shared_ptr<SwitchedKinds> os = std::make_shared<SwitchedKinds>();
    std::shared_ptr<NoInternetManager> manager;
};

enum class Fault { Refused, BadGateway502, GatewayTimeout504, Dropped };

struct FaultRow {
    const char* name;
    Fault fault;
};

class OutOfReachWrites : public OnlineParking, public ::testing::WithParamInterface<FaultRow> {};

// Five writes meet a back end that cannot be reached: none fails, all wait on disk in order; once
// the back end answers, the pause runs out and each is applied, the callers get their answers and
// nothing is left behind.
TEST_P(OutOfReachWrites, StayQueuedAndAreSentOnceTheBackEndAnswers)
{
    constexpr int kWrites = 5;
    const Fault fault = GetParam().fault;
    testsupport::FakeBackend closed;
    ASSERT_TRUE(closed.start());
    const QString closedRoot = closed.baseUrl() + QStringLiteral("/api");
    closed.stop();
    for (int i = 1; i <= kWrites; ++i) {
        switch (fault) {
        case Fault::Refused: break;
        case Fault::BadGateway502: backend.on("PATCH", docPath(i), testsupport::ScriptedReply::json(502, "{}")); break;
        case Fault::GatewayTimeout504: backend.on("PATCH", docPath(i), testsupport::ScriptedReply::json(504, "{}")); break;
        case Fault::Dropped: backend.on("PATCH", docPath(i), testsupport::ScriptedReply::dropped()); break;
        }
    }
    if (fault == Fault::Refused) {
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(closedRoot));
        remote::V1DioClient::instance().reset();
    }

    // Made one after another, as a user makes changes.
    std::vector<QCoro::Task<ServerResponse>> writes;
    for (int i = 1; i <= kWrites; ++i) {
        writes.push_back(ServerRequest::request(userWrite(i)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return manager->pendingCount() == size_t(i); }))
            << manager->pendingCount() << " of " << i << " queued";
    }
    EXPECT_TRUE(NoInternetManagerProbe::failedWrites(*manager).empty());
    EXPECT_EQ(disk()->unsent().size(), size_t(kWrites)) << "kept on disk, not in memory only";

    // A pause that finds the back end still out of reach keeps everything, in order.
    clock->advance(NoInternetManager::kFirstPause);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !manager->isReplaying(); }));
    EXPECT_EQ(manager->pendingCount(), size_t(kWrites));
    EXPECT_TRUE(NoInternetManagerProbe::failedWrites(*manager).empty());

    // The back end answers again.
    if (fault == Fault::Refused) {
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(root()));
        remote::V1DioClient::instance().reset();
    }
    for (int i = 1; i <= kWrites; ++i)
        backend.on("PATCH", docPath(i), testsupport::ScriptedReply::json(200, "{}"));
    backend.clearRequests();
    clock->advance(NoInternetManager::kFirstPause * 2);
    for (auto& write : writes) {
        const auto answer = testsupport::await(std::move(write));
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->success) << answer->toString().toStdString();
    }
    std::vector<std::string> order;
    for (const auto& request : backend.requests())
        if (request.method == "PATCH")
            order.push_back(request.path);
    EXPECT_EQ(order, (std::vector<std::string>{docPath(1), docPath(2), docPath(3), docPath(4), docPath(5)}))
        << "each once, in the order made";
    EXPECT_EQ(manager->pendingCount(), 0u);
    EXPECT_TRUE(disk()->unsent().empty());
    EXPECT_TRUE(NoInternetManagerProbe::failedWrites(*manager).empty());
}

INSTANTIATE_TEST_SUITE_P(, OutOfReachWrites,
                         ::testing::Values(FaultRow{"ConnectionRefused", Fault::Refused},
                                           FaultRow{"BadGateway502", Fault::BadGateway502},
                                           FaultRow{"GatewayTimeout504", Fault::GatewayTimeout504},
                                           FaultRow{"ConnectionDroppedBeforeTheReply", Fault::Dropped}),
                         [](const auto& info) { return std::string(info.param.name); });

// A back end that answers it is unavailable (503) has not taken the write: the caller is told the
// operation failed with that status, once, and nothing waits to be sent again.
TEST_F(OnlineParking, AnUnavailableBackEndIsToldAsTheWritesFailureAndNothingIsKept)
{
    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(503, "{}"));
    const auto answer = testsupport::await(ServerRequest::request(userWrite(1)));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->message, QStringLiteral("UPDATE users/u1 failed: 503"));
    EXPECT_EQ(answer->code, QStringLiteral("500"));
    EXPECT_EQ(backend.requestsTo("PATCH", docPath(1)).size(), 1u);
    EXPECT_EQ(manager->pendingCount(), 0u);
    EXPECT_TRUE(disk()->unsent().empty());
}

// The back end takes each write but its answer is lost (the connection drops before the reply):
// every attempt, the first included, carries the write's own key, so a back end that honours
// keys applies each write once however often it is sent.
TEST_F(OnlineParking, AWriteWhoseAnswerWasLostIsAppliedOnce)
{
    constexpr int kWrites = 3;
    std::mutex lock;
    std::vector<std::string> applied; // documents, in the order applied
    std::map<std::string, std::string> documentOfKey;
    std::map<std::string, int> attemptsOf; // document -> attempts
    bool keyless = false;
    bool answering = false;
    for (int i = 1; i <= kWrites; ++i) {
        backend.onRequest("PATCH", docPath(i), [&](const testsupport::RecordedRequest& r) {
            std::lock_guard guard(lock);
            const std::string key = r.header("idempotency-key");
            keyless = keyless || key.size() != 36;
            ++attemptsOf[r.path];
            if (documentOfKey.emplace(key, r.path).second)
                applied.push_back(r.path);
            return answering ? testsupport::ScriptedReply::json(200, "{}") : testsupport::ScriptedReply::dropped();
        });
    }
    std::vector<QCoro::Task<ServerResponse>> writes;
    for (int i = 1; i <= kWrites; ++i) {
        writes.push_back(ServerRequest::request(userWrite(i)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return manager->pendingCount() == size_t(i); }));
    }
    {
        std::lock_guard guard(lock);
        answering = true;
    }
    clock->advance(NoInternetManager::kFirstPause);
    for (auto& write : writes) {
        const auto answer = testsupport::await(std::move(write));
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->success) << answer->toString().toStdString();
    }
    std::lock_guard guard(lock);
    EXPECT_FALSE(keyless) << "every attempt carries a key";
    EXPECT_EQ(applied, (std::vector<std::string>{docPath(1), docPath(2), docPath(3)})) << "each applied once, in order";
    for (int i = 1; i <= kWrites; ++i)
        EXPECT_GE(attemptsOf[docPath(i)], 2) << docPath(i) << " was sent, lost and sent again";
    EXPECT_TRUE(disk()->unsent().empty());
}

// A failure that is an answer (the back end refused the write) is not waited on: the caller
// hears it at once and nothing is queued.
TEST_F(OnlineParking, ARefusedWriteIsAnAnswerNotAWait)
{
    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(500, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(422, "{}"));
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const auto answer = testsupport::await(ServerRequest::request(userWrite(i)));
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->success);
        EXPECT_NE(answer->code, QStringLiteral("NETWORK_ERROR"));
    }
    EXPECT_EQ(manager->pendingCount(), 0u);
    EXPECT_TRUE(disk()->unsent().empty());
}

struct AnswerRow {
    const char* name;
    int firstStatus;
};

class ParkedWriteMeetsAnAnswer : public OnlineParking, public ::testing::WithParamInterface<AnswerRow> {
protected:
    // A write made while the system says it is offline, then the connection returns.
    QCoro::Task<ServerResponse> parkThenReconnect()
    {
        os->connected = false;
        isConnectionAvailable().set(false);
        auto write = ServerRequest::request(userWrite(1));
        EXPECT_EQ(manager->waitingWrites.value(), 1) << "counted for the sync bar";
        os->connected = true;
        isConnectionAvailable().set(true);
        return write;
    }
    size_t sent() const { return backend.requestsTo("PATCH", docPath(1)).size(); }
};

// The back end's answer to a parked write, a server error (500, 507) or a refusal (422, 409), is
// given to its caller at once; the write is kept as failed and shown with its error, and never
// sent again by itself.
TEST_P(ParkedWriteMeetsAnAnswer, IsGivenToItsCallerAndTheWriteIsKeptAsFailed)
{
    const AnswerRow row = GetParam();
    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(row.firstStatus, "{}"));
    auto write = parkThenReconnect();
    const QString status = QString::number(row.firstStatus);
    const auto answer = testsupport::await(std::move(write));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->httpStatus, row.firstStatus) << "the caller can tell the answer";
    EXPECT_EQ(sent(), 1u);
    EXPECT_TRUE(manager->lastWriteError.value().contains(status)) << manager->lastWriteError.value().toStdString();
    const auto failed = NoInternetManagerProbe::failedWrites(*manager);
    ASSERT_EQ(failed.size(), 1u) << "kept as failed, not lost";
    EXPECT_TRUE(failed[0].error.contains(status)) << failed[0].error.toStdString();
    EXPECT_EQ(manager->failedWriteCount.value(), 1);
    EXPECT_EQ(manager->waitingWrites.value(), 0);
    clock->advance(NoInternetManager::kLongestPause * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent(), 1u) << "a failed write is not sent again by itself";
}

INSTANTIATE_TEST_SUITE_P(, ParkedWriteMeetsAnAnswer,
                         ::testing::Values(AnswerRow{"ServerError500", 500}, AnswerRow{"ServerError507", 507},
                                           AnswerRow{"Refused422", 422}, AnswerRow{"Refused409", 409}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three parked writes replay in order; the second meets a server error: its caller gets it at
// once, sent once, and the first and third get their own answers. Retry sends the failed one
// again and places it.
TEST_F(OnlineParking, AServerErrorFailsOnlyItsOwnCallerAndRetryPlacesIt)
{
    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(200, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(500, "{}"));
    backend.on("PATCH", docPath(3), testsupport::ScriptedReply::json(200, "{}"));
    os->connected = false;
    isConnectionAvailable().set(false);
    auto first = ServerRequest::request(userWrite(1));
    auto second = ServerRequest::request(userWrite(2));
    auto third = ServerRequest::request(userWrite(3));
    os->connected = true;
    isConnectionAvailable().set(true);
    const auto sentTo = [&](int n) { return backend.requestsTo("PATCH", docPath(n)).size(); };
    const auto a1 = testsupport::await(std::move(first));
    const auto a2 = testsupport::await(std::move(second));
    const auto a3 = testsupport::await(std::move(third));
    ASSERT_TRUE(a1 && a2 && a3);
    EXPECT_TRUE(a1->success);
    EXPECT_FALSE(a2->success);
    EXPECT_EQ(a2->httpStatus, 500);
    EXPECT_TRUE(a3->success);
    EXPECT_EQ(sentTo(2), 1u) << "given to its caller, not sent again";
    std::vector<std::string> order;
    for (const testsupport::RecordedRequest& r : backend.requests())
        if (r.method == "PATCH")
            order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{docPath(1), docPath(2), docPath(3)})) << "in the order they were made";
    ASSERT_EQ(NoInternetManagerProbe::failedWrites(*manager).size(), 1u);
    EXPECT_EQ(manager->failedWriteCount.value(), 1);

    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(200, "{}"));
    testsupport::await(manager->retryFailed());
    EXPECT_EQ(sentTo(2), 2u);
    EXPECT_TRUE(NoInternetManagerProbe::failedWrites(*manager).empty());
    EXPECT_TRUE(disk()->unsent().empty());
    EXPECT_EQ(manager->failedWriteCount.value(), 0);
}

// A refused write to u1 is overtaken by a later write to u1 that went through: Retry, in this run
// and after a restart, never sends the old one; a refused write to another address goes again.
TEST_F(OnlineParking, RetryNeverSendsAFailedWriteALaterOneOvertookAcrossARestart)
{
    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(422, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(422, "{}"));
    os->connected = false;
    isConnectionAvailable().set(false);
    auto old1 = ServerRequest::request(userWrite(1));
    auto old2 = ServerRequest::request(userWrite(2));
    os->connected = true;
    isConnectionAvailable().set(true);
    ASSERT_TRUE(testsupport::await(std::move(old1)).has_value());
    ASSERT_TRUE(testsupport::await(std::move(old2)).has_value());
    ASSERT_EQ(NoInternetManagerProbe::failedWrites(*manager).size(), 2u);

    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(200, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(200, "{}"));
    // The newer write to u1 is parked too (the back end is out of reach a moment) and goes through.
    os->connected = false;
    isConnectionAvailable().set(false);
    auto newer = ServerRequest::request(userWrite(1));
    os->connected = true;
    isConnectionAvailable().set(true);
    const auto placed = testsupport::await(std::move(newer));
    ASSERT_TRUE(placed.has_value());
    ASSERT_TRUE(placed->success);
    backend.clearRequests();

    // The program ends and starts again on the same folder.
    auto& registry = fw::Registry::instance();
    registry.remove<ParkedRequestQueue>({}, fw::Registry::RemoveMode::Force);
    registry.remove<NoInternetManager>({}, fw::Registry::RemoveMode::Force);
    manager.reset();
    manager = std::make_shared<NoInternetManager>(std::shared_ptr<ParkedWriteStore>(disk()), NoInternetManager::Replayer{},
                                                  registry.require<ConnectivityService>());
    registry.put<NoInternetManager>(manager);
    registry.put<ParkedRequestQueue>(manager);
    EXPECT_EQ(manager->failedWriteCount.value(), 2) << "both still shown";

    testsupport::await(manager->retryFailed());
    EXPECT_TRUE(backend.requestsTo("PATCH", docPath(1)).empty()) << "the overtaken write stays unsent";
    EXPECT_EQ(backend.requestsTo("PATCH", docPath(2)).size(), 1u);
    const auto failed = NoInternetManagerProbe::failedWrites(*manager);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].overtaken);
    EXPECT_TRUE(failed[0].request.contains(QStringLiteral("UPDATE_USER/u1"))) << failed[0].request.toStdString();
}

// A refused write to u1, then a newer write to u1 sent straight to the back end while online
// (nothing parked): the old one is overtaken all the same, so Retry never sends it over the
// newer data; the refused write to u2 goes again.
TEST_F(OnlineParking, AWriteSentStraightThroughOvertakesAnOlderFailedOne)
{
    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(422, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(422, "{}"));
    os->connected = false;
    isConnectionAvailable().set(false);
    auto old1 = ServerRequest::request(userWrite(1));
    auto old2 = ServerRequest::request(userWrite(2));
    os->connected = true;
    isConnectionAvailable().set(true);
    ASSERT_TRUE(testsupport::await(std::move(old1)).has_value());
    ASSERT_TRUE(testsupport::await(std::move(old2)).has_value());
    ASSERT_EQ(NoInternetManagerProbe::failedWrites(*manager).size(), 2u);

    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(200, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(200, "{}"));
    const auto newer = testsupport::await(ServerRequest::request(userWrite(1)));
    ASSERT_TRUE(newer.has_value());
    ASSERT_TRUE(newer->success) << newer->toString().toStdString();
    EXPECT_EQ(manager->pendingCount(), 0u) << "sent straight through, not parked";
    backend.clearRequests();

    testsupport::await(manager->retryFailed());
    EXPECT_TRUE(backend.requestsTo("PATCH", docPath(1)).empty()) << "the overtaken write stays unsent";
    EXPECT_EQ(backend.requestsTo("PATCH", docPath(2)).size(), 1u);
    const auto failed = NoInternetManagerProbe::failedWrites(*manager);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].overtaken);
    EXPECT_TRUE(failed[0].request.contains(QStringLiteral("UPDATE_USER/u1"))) << failed[0].request.toStdString();
}

// The same for the desktop's offline write queue: two writes queued while offline and given up
// on, then a newer write to u1 sent straight through once online. Retry sends only the one to u2.
TEST_F(OnlineParking, AWriteSentStraightThroughOvertakesAFailedOfflineWrite)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    std::unique_ptr<OfflineDb> db = OfflineDb::open(data.path());
    ASSERT_TRUE(db);
    const storage::BoxCipher cipher(*storage::BoxCipher::randomBytes(32));
    const std::shared_ptr<OfflineQueueStore> store = OfflineQueueStore::inDatabase(*db, cipher);
    const auto start = [&store] {
        OfflineRuntimeService::Ports ports;
        ports.store = store;
        ports.send = [](RequestAttr attr) { return ServerRequest::sendNow(std::move(attr)); };
        ports.connected = [] { return isConnectionAvailable().value(); };
        ports.userId = [] { return remote::currentUserId(); };
        ports.businessId = [] { return remote::currentDefaultBusinessId(); };
        ports.urlAllowed = [](const QString&) { return true; };
        ports.desktop = true;
        auto service = std::make_shared<OfflineRuntimeService>(std::move(ports));
        fw::Registry::instance().remove<OfflineMutationQueue>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().put<OfflineMutationQueue>(service);
        return service;
    };
    auto service = start();
    os->connected = false;
    isConnectionAvailable().set(false);
    for (int n = 1; n <= 2; ++n) {
        const auto queued = testsupport::await(ServerRequest::request(userWrite(n)));
        ASSERT_TRUE(queued && queued->success && queued->code == QStringLiteral("OFFLINE_QUEUED"));
    }
    // Both given up on (five refusals each), as the program finds them at its next start.
    for (const auto& entry : store->pending())
        ASSERT_TRUE(store->park(entry.item.id, OfflineRuntimeService::kParkAfterRefusals, QStringLiteral("refused: 422")));
    service = start();
    ASSERT_EQ(service->failedCount.value(), 2);
    const auto parked = service->getFailedItemsSnapshot();

    backend.on("PATCH", docPath(1), testsupport::ScriptedReply::json(200, "{}"));
    backend.on("PATCH", docPath(2), testsupport::ScriptedReply::json(200, "{}"));
    os->connected = true;
    isConnectionAvailable().set(true);
    const auto newer = testsupport::await(ServerRequest::request(userWrite(1)));
    ASSERT_TRUE(newer.has_value());
    ASSERT_TRUE(newer->success) << newer->toString().toStdString();
    ASSERT_EQ(backend.requestsTo("PATCH", docPath(1)).size(), 1u) << "sent straight through";
    backend.clearRequests();
    EXPECT_TRUE(service->hasLaterSuccess(parked[0].id));
    EXPECT_FALSE(service->hasLaterSuccess(parked[1].id));

    testsupport::await(service->retryFailedQueueNow());
    EXPECT_TRUE(backend.requestsTo("PATCH", docPath(1)).empty()) << "the overtaken write stays unsent";
    EXPECT_EQ(backend.requestsTo("PATCH", docPath(2)).size(), 1u);
    const auto failed = service->getFailedItemsSnapshot();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].id, parked[0].id);
    fw::Registry::instance().remove<OfflineMutationQueue>({}, fw::Registry::RemoveMode::Force);
}

} // namespace parked_write_gateway_test
