#include "app/core/config/connectivity_flag.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/no_internet_manager.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace no_internet_test {

struct SettableKinds final : ConnectionKindsSource {
    bool connected = true;
    QCoro::Task<std::optional<std::vector<ConnectionKind>>> checkConnectivity() override
    {
        std::optional<std::vector<ConnectionKind>> kinds(std::in_place);
        if (connected)
            kinds->push_back(ConnectionKind::Wifi);
        co_return kinds;
    }
    fw::Subscription onChanged(std::function<void()>) override { return {}; }
};

// The back end's side of parked writes: applies each idempotency key once, in arrival order,
// and refuses the order named "refused".
struct OrdersBackend {
    testsupport::FakeBackend http;
    std::mutex lock;
    std::vector<std::string> applied;  // order names, each once
    std::vector<std::string> received; // idempotency keys, as they came
    std::set<std::string> seen;

    OrdersBackend()
    {
        http.start();
        http.onRequest("POST", "/orders", [this](const testsupport::RecordedRequest& r) {
            std::lock_guard guard(lock);
            const std::string key = r.header("idempotency-key");
            received.push_back(key);
            const std::string name = boost::json::parse(r.body).as_object().at("name").as_string().c_str();
            if (name == "refused")
                return testsupport::ScriptedReply::json(422, R"({"success":false})");
            if (seen.insert(key).second)
                applied.push_back(name);
            return testsupport::ScriptedReply::json(200, R"({"success":true})");
        });
    }
    size_t receivedCount()
    {
        std::lock_guard guard(lock);
        return received.size();
    }
};

RequestAttr order(const std::string& name)
{
    RequestAttr attr;
    attr.url = QStringLiteral("/orders");
    attr.requestType = HttpMethod::POST;
    attr.body = boost::json::object{{"name", name}};
    return attr;
}

// A program run that a test ends while a reply is outstanding: the reply of the write named
// "second" is held until end(). Its frames can only finish once they are let go, so the test lets
// them go at its end, and nothing the ended run would still do goes out any more.
struct ProgramRun {
    fw::Completer<bool> ended;
    void end() { ended.complete(true); }
};

// Sends a parked write to the test back end over HTTP, with its key; with a `run`, the reply to
// "second" is awaited only after the run ended.
NoInternetManager::Replayer replayTo(OrdersBackend& backend, std::shared_ptr<ProgramRun> run = nullptr)
{
    const QString base = backend.http.baseUrl();
    return [base, run](RequestAttr attr) -> QCoro::Task<NoInternetManager::Result> {
        if (run && run->ended.isCompleted())
            co_return NoInternetManager::Result::failure(remote::ApiError()); // the run is over: nothing more is sent
        remote::PlainRequest request;
        request.method = "POST";
        request.url = base + attr.url;
        request.headers.append({QByteArray(NoInternetManager::kIdempotencyHeader),
                                QByteArray(attr.headers.at(NoInternetManager::kIdempotencyHeader).as_string().c_str())});
        request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        request.body = QByteArray::fromStdString(boost::json::serialize(attr.body));
        const bool holding = run && attr.body.as_object().at("name").as_string() == "second";
        remote::HttpOutcome outcome = co_await remote::sendPlain(std::move(request));
        if (holding) {
            fw::Completion<bool> ending = run->ended.completion();
            co_await ending;
        }
        if (outcome.response && outcome.response->status == 200)
            co_return NoInternetManager::Result::success(boost::json::object());
        const int status = outcome.response ? outcome.response->status : 0;
        co_return NoInternetManager::Result::failure(remote::ApiError(QStringLiteral("HTTP_%1").arg(status), {}, {}, status));
    };
}

class NoInternet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        isConnectionAvailable().set(false);
        os->connected = false;
        connectivity = fw::Registry::instance().put<ConnectivityService>(std::make_shared<ConnectivityService>(os));
        previousSink = fw::setFeedbackSink({[this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }, {}, {}});
    }
    void TearDown() override
    {
        fw::setFeedbackSink(previousSink);
        fw::Registry::instance().remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
        isConnectionAvailable().set(true);
    }
    std::shared_ptr<NoInternetManager> manager(NoInternetManager::Replayer replay)
    {
        auto m = std::make_shared<NoInternetManager>(std::shared_ptr<ParkedWriteStore>(ParkedWriteStore::open(dir.path())),
                                                     std::move(replay), connectivity);
        m->start();
        return m;
    }
    void connectionReturns()
    {
        os->connected = true;
        isConnectionAvailable().set(true);
    }

    QTemporaryDir dir;
    std::shared_ptr<SettableKinds> os = std::make_shared<SettableKinds>();
    std::shared_ptr<ConnectivityService> connectivity;
    QStringList toasts;
    fw::FeedbackSink previousSink;
    OrdersBackend backend;
};

TEST_F(NoInternet, ReplaysInOrderAndIsolatesTheOneThatFails)
{
    auto m = manager(replayTo(backend));
    auto first = m->queueWrite(order("first"));
    auto refused = m->queueWrite(order("refused"));
    auto third = m->queueWrite(order("third"));
    EXPECT_EQ(toasts, QStringList{"No internet connection"}) << "one toast for the first parked request only";

    // The flag turns true but a re-read still finds nothing: all stay parked.
    isConnectionAvailable().set(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.last(), QStringLiteral("No connection. Please check and try again."));
    EXPECT_EQ(m->pendingCount(), 3u);
    EXPECT_EQ(backend.receivedCount(), 0u);
    isConnectionAvailable().set(false);

    connectionReturns();
    const auto r1 = testsupport::await(std::move(first));
    const auto r2 = testsupport::await(std::move(refused));
    const auto r3 = testsupport::await(std::move(third));
    ASSERT_TRUE(r1 && r2 && r3);
    EXPECT_TRUE(r1->isSuccess());
    ASSERT_TRUE(r2->isFailure());
    EXPECT_EQ(r2->error()->code(), QStringLiteral("HTTP_422"));
    EXPECT_TRUE(r3->isSuccess()) << "a failure does not hold up the requests after it";
    EXPECT_EQ(backend.applied, (std::vector<std::string>{"first", "third"}));
    ASSERT_EQ(backend.received.size(), 3u);
    EXPECT_EQ(std::set<std::string>(backend.received.begin(), backend.received.end()).size(), 3u) << "one key per write";

    // The refused write is kept as failed, not lost, and not sent again.
    const auto failed = NoInternetManagerProbe::failedWrites(*m);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed.front().request.contains(QStringLiteral("refused")));
    EXPECT_EQ(m->pendingCount(), 0u);
    isConnectionAvailable().set(false);
    connectionReturns();
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.receivedCount(), 3u);
}

TEST_F(NoInternet, ARestartInTheMiddleSendsNothingTwice)
{
    auto run = std::make_shared<ProgramRun>();
    auto m = manager(replayTo(backend, run));
    auto first = m->queueWrite(order("first"));
    auto second = m->queueWrite(order("second"));
    auto third = m->queueWrite(order("third"));
    connectionReturns();
    ASSERT_TRUE(testsupport::await(std::move(first)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.receivedCount() == 2; }));
    const std::string secondKey = backend.received[1];

    // The program ends while the second write's reply is outstanding.
    m->close();
    m.reset();
    isConnectionAvailable().set(false);

    auto restarted = manager(replayTo(backend));
    EXPECT_EQ(restarted->pendingCount(), 2u) << "the cut-off write and the one after it";
    connectionReturns();
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.receivedCount() == 4; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return ParkedWriteStore::open(dir.path())->unsent().empty(); }));
    EXPECT_EQ(backend.applied, (std::vector<std::string>{"first", "second", "third"})) << "each write applied once, in order";
    EXPECT_EQ(backend.received[2], secondKey) << "the cut-off write went again under its own key";
    EXPECT_EQ(std::count(backend.received.begin(), backend.received.end(), backend.received[0]), 1)
        << "the answered write was not sent again";
    EXPECT_TRUE(NoInternetManagerProbe::failedWrites(*restarted).empty());

    // The ended run's frames are let go: the held reply returns, and the write after it is not sent.
    run->end();
    const auto unsent = testsupport::await(std::move(third));
    ASSERT_TRUE(unsent.has_value()) << "the ended run's queue has run out";
    ASSERT_TRUE(unsent->isFailure()) << "a write the ended run never sent is no success to its caller";
    EXPECT_EQ(unsent->error()->code(), QStringLiteral("NOT_SENT"));
    EXPECT_EQ(backend.receivedCount(), 4u);
}

// A request queued while a replay runs is not taken up by that replay: it waits for the next one,
// which comes after a pause when the system says it is online (no return of the connection
// would ever come) or with a further return of the connection.
TEST_F(NoInternet, ARequestQueuedDuringAReplayWaitsForTheNextOne)
{
    fw::ScopedVirtualClock clock;
    auto m = manager(replayTo(backend));
    auto held = std::make_shared<fw::Completer<bool>>();
    QStringList ran;
    auto first = m->queueRequest([held, &ran]() -> QCoro::Task<NoInternetManager::Result> {
        ran << QStringLiteral("first");
        fw::Completion<bool> releasing = held->completion();
        co_await releasing;
        co_return NoInternetManager::Result::success(boost::json::object{{"n", 1}});
    });
    connectionReturns();
    ASSERT_TRUE(testsupport::waitUntil([&] { return ran.size() == 1; }));
    ASSERT_TRUE(m->isReplaying());

    auto late = m->queueRequest([&ran]() -> QCoro::Task<NoInternetManager::Result> {
        ran << QStringLiteral("late");
        co_return NoInternetManager::Result::success(boost::json::object{{"n", 2}});
    });
    held->complete(true);
    const auto r1 = testsupport::await(std::move(first));
    ASSERT_TRUE(r1 && r1->isSuccess());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m->isReplaying(); }));
    EXPECT_EQ(ran, QStringList{"first"}) << "the running replay took only its own copy";
    EXPECT_EQ(m->pendingCount(), 1u);

    clock->advance(NoInternetManager::kFirstPause);
    const auto r2 = testsupport::await(std::move(late));
    ASSERT_TRUE(r2 && r2->isSuccess());
    ASSERT_TRUE(r2->data().has_value());
    EXPECT_EQ(r2->data()->at("n").as_int64(), 2) << "its own result";
    EXPECT_EQ(ran, (QStringList{"first", "late"}));
}

// Without a connectivity service of its own the manager re-reads the connection through the
// registered one, and when none is registered it makes one and registers it for everyone.
TEST_F(NoInternet, UsesTheRegisteredConnectivityServiceOrRegistersOne)
{
    auto m = std::make_shared<NoInternetManager>(nullptr, replayTo(backend), nullptr);
    m->start();
    auto waiting = m->queueRequest([]() -> QCoro::Task<NoInternetManager::Result> {
        co_return NoInternetManager::Result::success(boost::json::object());
    });
    testsupport::await(m->retry()); // the registered service still reads no connection
    EXPECT_EQ(toasts.last(), QStringLiteral("No connection. Please check and try again."));
    EXPECT_EQ(m->pendingCount(), 1u);
    connectionReturns();
    EXPECT_TRUE(testsupport::await(std::move(waiting)));

    auto& registry = fw::Registry::instance();
    registry.remove<ConnectivityService>({}, fw::Registry::RemoveMode::Force);
    auto alone = std::make_shared<NoInternetManager>(nullptr, replayTo(backend), nullptr);
    alone->start();
    testsupport::await(alone->retry());
    EXPECT_TRUE(registry.isRegistered<ConnectivityService>()) << "made and registered, not kept to itself";
    alone->close();
    m->close();
}

TEST_F(NoInternet, AWriteCarryingACredentialWaitsInMemoryOnly)
{
    auto m = manager(replayTo(backend));
    RequestAttr attr = order("first");
    attr.body.as_object()["newPin"] = "4321";
    auto parked = m->queueWrite(attr);
    EXPECT_EQ(m->pendingCount(), 1u);
    EXPECT_TRUE(ParkedWriteStore::open(dir.path())->unsent().empty());
    connectionReturns();
    const auto sent = testsupport::await(std::move(parked));
    EXPECT_TRUE(sent && sent->isSuccess());
}

} // namespace no_internet_test

namespace parked_store_test {

// Writes the given bytes over the file from `offset` on.
void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct DamageRow {
    const char* name;
    // Damages the file at `path`, a store holding rows.
    void (*damage)(const QString& path);
    bool fileKept;         // a file is there to keep aside
    bool someRowsReadable; // what the damage leaves of the rows
};

class DamagedParkedStore : public ::testing::TestWithParam<DamageRow> {};

constexpr int kParkedRows = 60;

QString parkedBody(int i)
{
    return QString(400, QLatin1Char('a' + i % 26)) + QString::number(i);
}

// A file that cannot be read, was emptied or is gone: the file is moved aside as it was, never
// deleted, the rows that still read are in the fresh store (each as it was parked), and the
// notice names the file kept aside and counts the waiting writes recovered and those that could
// not be; the fresh store is on disk.
TEST_P(DamagedParkedStore, IsMovedAsideItsReadableRowsRecoveredAndCounted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("parked_writes.db"));
    {
        auto store = ParkedWriteStore::open(dir.path());
        ASSERT_TRUE(store);
        for (int i = 0; i < kParkedRows; ++i)
            ASSERT_TRUE(store->park(QStringLiteral("key-%1").arg(i), parkedBody(i)));
        ASSERT_TRUE(store->markFailed(2, QStringLiteral("refused")));
    }
    GetParam().damage(path);
    QByteArray damagedBytes;
    if (GetParam().fileKept) {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        damagedBytes = damaged.readAll();
    }

    QString error, notice;
    auto store = ParkedWriteStore::open(dir.path(), &error, &notice);
    ASSERT_TRUE(store) << error.toStdString();
    QStringList aside = QDir(dir.path()).entryList({QStringLiteral("parked_writes.db.damaged-*")}, QDir::Files);
    // Reading the rows out of the kept file leaves its journal companions beside it.
    aside.removeIf(
        [](const QString& name) { return name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")); });
    if (GetParam().fileKept) {
        ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
        EXPECT_TRUE(notice.contains(dir.filePath(aside.front()))) << notice.toStdString();
        QFile kept(dir.filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damagedBytes) << "kept as it was";
    } else {
        EXPECT_TRUE(aside.isEmpty());
    }

    auto rows = store->unsent();
    const auto failed = store->failed();
    rows.insert(rows.end(), failed.begin(), failed.end());
    for (const auto& row : rows) {
        const int i = row.idempotencyKey.mid(4).toInt();
        EXPECT_EQ(row.request, parkedBody(i)) << "recovered as parked: " << row.idempotencyKey.toStdString();
        EXPECT_EQ(row.state == ParkedWriteStore::State::Failed, i == 1) << "its state kept";
    }
    const int recovered = int(rows.size());
    if (GetParam().someRowsReadable) {
        EXPECT_GT(recovered, 0);
        EXPECT_LT(recovered, kParkedRows);
    } else {
        EXPECT_EQ(recovered, 0);
    }
    EXPECT_TRUE(
        notice.contains(QStringLiteral("%1 recovered, %2 could not be recovered.").arg(recovered).arg(kParkedRows - recovered)))
        << notice.toStdString();

    ASSERT_TRUE(store->park(QStringLiteral("after"), QStringLiteral("{}")));
    store.reset();
    QString again;
    auto reopened = ParkedWriteStore::open(dir.path(), nullptr, &again);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(int(reopened->unsent().size() + reopened->failed().size()), recovered + 1) << "the new store is on disk";
    EXPECT_TRUE(again.isEmpty()) << again.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, DamagedParkedStore,
                         ::testing::Values(DamageRow{"NotADatabase",
                                                     [](const QString& path) {
                                                         QFile file(path);
                                                         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                                                         file.write(QByteArray(8192, 'x'));
                                                     },
                                                     true, false},
                                           DamageRow{"DamagedDataPages",
                                                     [](const QString& path) {
                                                         // The first page (schema) stays; pages further in are overwritten.
                                                         ASSERT_GT(QFileInfo(path).size(), 4096 * 6);
                                                         overwrite(path, 4096 * 3, QByteArray(4096 * 2, char(0xA5)));
                                                     },
                                                     true, true},
                                           DamageRow{"TruncatedToHalf",
                                                     [](const QString& path) {
                                                         QFile file(path);
                                                         ASSERT_TRUE(file.resize(file.size() / 2 / 4096 * 4096));
                                                     },
                                                     true, true},
                                           DamageRow{"Emptied",
                                                     [](const QString& path) {
                                                         QFile file(path);
                                                         ASSERT_TRUE(file.resize(0));
                                                     },
                                                     true, false},
                                           DamageRow{"Deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); },
                                                     false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that held nothing when it went missing, and a first start, say nothing.
TEST(ParkedWrites, AStoreGoneEmptyOrNeverMadeIsNoDamage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString notice;
    ASSERT_TRUE(ParkedWriteStore::open(dir.path(), nullptr, &notice));
    EXPECT_TRUE(notice.isEmpty()) << "a first start";
    {
        auto store = ParkedWriteStore::open(dir.path());
        ASSERT_TRUE(store->park(QStringLiteral("k"), QStringLiteral("{}")));
        ASSERT_TRUE(store->remove(*store->park(QStringLiteral("k"), QStringLiteral("{}"))));
    }
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("parked_writes.db"))));
    ASSERT_TRUE(ParkedWriteStore::open(dir.path(), nullptr, &notice));
    EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
}

// Without a store on disk a write is refused at once: held in memory only, the end of the
// program would lose it while its caller believed it on its way.
TEST(ParkedWrites, AWriteThatCannotBeKeptOnDiskIsRefusedNotHeldInMemory)
{
    isConnectionAvailable().set(false);
    NoInternetManager manager(nullptr, [](RequestAttr) -> QCoro::Task<NoInternetManager::Result> {
        co_return NoInternetManager::Result::success(boost::json::object());
    });
    manager.start();
    RequestAttr attr;
    attr.url = QStringLiteral("/orders");
    attr.requestType = HttpMethod::POST;
    attr.body = boost::json::object{{"name", "kept"}};
    const auto answer = testsupport::await(manager.queueWrite(attr), std::chrono::milliseconds(2000));
    isConnectionAvailable().set(true);
    ASSERT_TRUE(answer.has_value()) << "answered at once, not left waiting";
    ASSERT_TRUE(answer->isFailure());
    EXPECT_EQ(answer->error()->code(), QStringLiteral("PARK_FAILED"));
    EXPECT_EQ(manager.pendingCount(), 0u);
    manager.close();
}

} // namespace parked_store_test
