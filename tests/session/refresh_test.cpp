#include "app/core/secure/v1_secure_token_store.h"
#include "app/core/services/session_port_adapters.h"
#include "app/core/storage/single_copy.h"
#include "session/session_fixture.h"
#include "support/file_secure_store.h"

#include "framework/async.h"
#include "support/program_probes.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

#include <boost/json.hpp>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using sessiontest::iso;
using sessiontest::kNow;

namespace {

const char* kFreshPair =
    R"({"data":{"tokens":{"accessToken":"new-access","refreshToken":"new-refresh","accessExpiresAt":"2099-01-01T00:00:00Z","refreshExpiresAt":"2099-02-01T00:00:00Z"}}})";

struct RefreshRow {
    const char* name;
    QString access;
    QString accessExpiresAt;
    QString refresh;
    QString refreshExpiresAt;
    bool endSessionOnFailure;
    int replyStatus; // of "auth/refresh"
    const char* replyBody;
    bool expectedResult;
    int expectedCalls;
    const char* expectedAccess;
    bool expectedExpiryToast;
};

const QString kValid = iso(kNow.addSecs(3600));
const QString kPast = iso(kNow.addSecs(-3600));
const char* kRefused = R"({"success":false,"error":{"code":"AUTH_REFRESH_REUSED"}})";
const char* kServerDown = R"({"success":false,"error":{"code":"SERVER_ERROR"}})";

class RefreshCases : public sessiontest::SessionFixture, public ::testing::WithParamInterface<RefreshRow> {};

TEST_P(RefreshCases, CallsTheBackEndOnlyWhenItMust)
{
    const RefreshRow& row = GetParam();
    backend.on("POST", "/api/v1/auth/refresh", testsupport::ScriptedReply::json(row.replyStatus, row.replyBody));
    holdTokens(row.access, row.refresh, row.accessExpiresAt, row.refreshExpiresAt);
    const auto result =
        testsupport::await(V1AuthTokenService::instance().refreshTokens(row.endSessionOnFailure));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, row.expectedResult);
    EXPECT_EQ(refreshCalls(), row.expectedCalls);
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QLatin1String(row.expectedAccess));
    const bool expiryToast = !toasts.empty() && toasts.back().message == V1AuthSessionExpiredHandler::kExpiredMessage;
    EXPECT_EQ(expiryToast, row.expectedExpiryToast);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefreshCases,
    ::testing::Values(
        RefreshRow{"ValidTokenNeedsNoCall", "acc", kValid, "ref", "", true, 200, kFreshPair, true, 0, "acc", false},
        RefreshRow{"ExpiredTokenIsRefreshed", "acc", kPast, "ref", "", true, 200, kFreshPair, true, 1, "new-access", false},
        RefreshRow{"NoRefreshTokenFailsWithoutACall", "acc", kPast, "", "", true, 200, kFreshPair, false, 0, "acc", false},
        RefreshRow{"LocallyExpiredRefreshEndsTheSession", "acc", kPast, "ref", kPast, true, 200, kFreshPair, false, 0, "", true},
        RefreshRow{"LocallyExpiredRefreshKeepsTheSessionWhenAskedTo", "acc", kPast, "ref", kPast, false, 200, kFreshPair, false,
                   0, "acc", false},
        RefreshRow{"TerminalRefusalEndsTheSession", "acc", kPast, "ref", "", true, 401, kRefused, false, 1, "", true},
        RefreshRow{"TerminalRefusalKeepsTheSessionWhenAskedTo", "acc", kPast, "ref", "", false, 401, kRefused, false, 1, "acc",
                   false},
        RefreshRow{"ServerFailureKeepsTheTokensForALaterTry", "acc", kPast, "ref", "", true, 503, kServerDown, false, 1, "acc",
                   false},
        RefreshRow{"InternalErrorKeepsTheTokensForALaterTry", "acc", kPast, "ref", "", true, 500, kServerDown, false, 1, "acc",
                   false},
        // A refusal whose code is not one that ends a session is no reason to sign out.
        RefreshRow{"NonTerminalRefusalKeepsTheTokensForALaterTry", "acc", kPast, "ref", "", true, 400,
                   R"({"success":false,"error":{"code":"VALIDATION_ERROR"}})", false, 1, "acc", false},
        // A reply that carries no tokens is no new pair: storing its empty tokens would end a live
        // session.
        RefreshRow{"AReplyWithoutTokensKeepsTheSession", "acc", kPast, "ref", "", true, 200, R"({"success":true,"data":"x"})",
                   false, 1, "acc", false}),
    [](const ::testing::TestParamInfo<RefreshRow>& info) { return std::string(info.param.name); });

using Refresh = sessiontest::SessionFixture;

TEST_F(Refresh, WithTokenHandlingSwitchedOffItSucceedsWithNoTokensAtAll)
{
    remote::switches().apiAuthEnabled = false;
    const auto result = testsupport::await(V1AuthTokenService::instance().refreshTokens(true));
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(refreshCalls(), 0);
}

TEST_F(Refresh, TheNextHolderOfTheLockFindsTheNewPairStoredAndEpochWritten)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, kFreshPair);
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", "/api/v1/auth/refresh", slow);
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), kPast);
    auto& tokens = V1AuthTokenService::instance();
    // Two refreshes of one process: the second attempt at the lock is refused like another
    // process's, retries on the clock, and then finds the pair the first one stored.
    auto first = fw::SharedTask<bool>(tokens.refreshTokens(true));
    auto second = fw::SharedTask<bool>(tokens.refreshTokens(true));
    QElapsedTimer waited;
    waited.start();
    while (!(first.isReady() && second.isReady()) && waited.elapsed() < 5000) {
        // The reply takes real time; the retries wait on the virtual clock, a step per 20 ms.
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec();
        clock->advance(V1CrossProcessRefreshLock::kRetryDelay);
    }
    ASSERT_TRUE(first.isReady() && second.isReady());
    EXPECT_TRUE(testsupport::await(first.get()).value_or(false));
    EXPECT_TRUE(testsupport::await(second.get()).value_or(false));
    EXPECT_EQ(refreshCalls(), 1);
    EXPECT_EQ(store->entries.value(V1SecureTokenStore::kAccessToken), QByteArray("new-access"));
    EXPECT_EQ(testsupport::await(V1SharedSessionEpoch::read()).value_or(QString()), tokens.sessionEpoch());
}

using RefreshLock = sessiontest::SessionFixture;

TEST_F(RefreshLock, ASecondAttemptWaitsAndRunsUnlockedOnlyAfterAllAttempts)
{
    const struct {
        const char* name;
        bool releaseEarly;
        int expectedTicks; // retry delays until the action runs
    } rows[] = {{"released after ten tries: runs then, holding the lock", true, 10},
                // 150 tries 120 ms apart: about 18 seconds.
                {"held throughout: runs unlocked after the last try", false, 150}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto holder = std::make_unique<storage::FileLock>(
            storage::FileLock::acquire(V1SharedSessionEpoch::lockFilePath(), std::chrono::milliseconds(0)));
        ASSERT_TRUE(holder->held()) << holder->error.toStdString();
        bool ran = false;
        bool lockedWhileRunning = false;
        std::function<QCoro::Task<bool>()> action = [&]() -> QCoro::Task<bool> {
            ran = true;
            lockedWhileRunning =
                !storage::FileLock::acquire(V1SharedSessionEpoch::lockFilePath(), std::chrono::milliseconds(0)).held();
            co_return true;
        };
        auto run = fw::SharedTask<bool>(V1CrossProcessRefreshLock::synchronized(action));
        int ticks = 0;
        while (!ran && ticks < 200) {
            if (row.releaseEarly && ticks == row.expectedTicks - 1)
                holder.reset();
            clock->advance(V1CrossProcessRefreshLock::kRetryDelay);
            QCoreApplication::processEvents();
            ++ticks;
        }
        EXPECT_TRUE(ran);
        EXPECT_EQ(ticks, row.expectedTicks);
        EXPECT_TRUE(lockedWhileRunning);
        EXPECT_TRUE(run.isReady());
        holder.reset();
        // The lock is released after the action, also after one that threw.
        std::function<QCoro::Task<bool>()> failing = []() -> QCoro::Task<bool> {
            throw std::runtime_error("refresh blew up");
            co_return false;
        };
        bool threw = false;
        auto catching = [&]() -> QCoro::Task<bool> {
            try {
                co_return co_await V1CrossProcessRefreshLock::synchronized(failing);
            } catch (const std::runtime_error&) {
                threw = true;
            }
            co_return false;
        };
        ASSERT_TRUE(testsupport::await(catching()).has_value());
        EXPECT_TRUE(threw);
        EXPECT_TRUE(storage::FileLock::acquire(V1SharedSessionEpoch::lockFilePath(), std::chrono::milliseconds(0)).held());
    }
}

TEST(RefreshAcrossProcesses, OneCallAndTheOtherCopyReloadsThePair)
{
    testsupport::FakeBackend backend;
    ASSERT_TRUE(backend.start());
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, kFreshPair);
    slow.delay = std::chrono::milliseconds(600);
    backend.on("POST", "/api/v1/auth/refresh", slow);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runtime = dir.path() + QStringLiteral("/run");
    const QString credentials = dir.path() + QStringLiteral("/credentials");
    ASSERT_TRUE(QDir().mkpath(credentials));
    const QString root = backend.baseUrl() + QStringLiteral("/api");

    remote::switches() = remote::RemoteSwitches{};
    const QString previousRuntime = V1SharedSessionEpoch::runtimeFolder();
    V1SharedSessionEpochProbe::setRuntimeFolder(runtime);
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(root));
    remote::V1DioClient::instance().reset();
    registerSessionPorts(false);
    auto& tokens = V1AuthTokenService::instance();
    tokens.resetForTests();
    tokens.setStore(std::make_shared<testsupport::FileSecureStore>(credentials));
    // Both copies hold the same expired access token and the same refresh token.
    ASSERT_TRUE(testsupport::await(tokens.setTokens(QStringLiteral("old-access"), QStringLiteral("ref"),
                                                    QStringLiteral("2000-01-01T00:00:00Z"), QString())));

    QProcess peer;
    peer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/box_peer"));
    peer.setArguments({QStringLiteral("--refresh"), runtime, credentials, root});
    peer.start();
    ASSERT_TRUE(peer.waitForStarted(5000));
    auto readLine = [&peer] {
        while (!peer.canReadLine())
            if (!peer.waitForReadyRead(20000))
                return QString();
        return QString::fromUtf8(peer.readLine()).trimmed();
    };
    ASSERT_EQ(readLine(), QStringLiteral("restored"));

    peer.write("go\n");
    ASSERT_TRUE(peer.waitForBytesWritten(2000));
    const auto here = testsupport::await(tokens.refreshTokens(false), std::chrono::seconds(25));
    const QString there = readLine();
    peer.waitForFinished(5000);

    EXPECT_EQ(here, std::optional<bool>(true));
    EXPECT_EQ(tokens.accessToken(), QStringLiteral("new-access"));
    EXPECT_EQ(there, QStringLiteral("refreshed true new-access"));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), 1u);

    tokens.resetForTests();
    tokens.setStore(nullptr);
    V1SharedSessionEpochProbe::setRuntimeFolder(previousRuntime);
}

} // namespace

namespace {

TEST_F(RefreshLock, SessionFilesAreNeverReachedThroughALink)
{
    const QString outside = dir.path() + QStringLiteral("/outside");
    auto writeOutside = [&] {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("keep");
    };
    auto outsideText = [&] {
        QFile f(outside);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // A link at the lock file's name: never opened, so never emptied; the refresh runs unlocked
    // after the last try.
    writeOutside();
    ASSERT_TRUE(QFile::link(outside, V1SharedSessionEpoch::lockFilePath()));
    bool ran = false;
    std::function<QCoro::Task<bool>()> action = [&ran]() -> QCoro::Task<bool> {
        ran = true;
        co_return true;
    };
    auto run = fw::SharedTask<bool>(V1CrossProcessRefreshLock::synchronized(action));
    for (int tick = 0; tick < V1CrossProcessRefreshLock::kAttempts && !ran; ++tick) {
        clock->advance(V1CrossProcessRefreshLock::kRetryDelay);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(outsideText(), QByteArray("keep"));

    // A link at the epoch file's name: not read through, and replaced (not followed) by a write.
    ASSERT_TRUE(QFile::link(outside, V1SharedSessionEpoch::epochFilePath()));
    EXPECT_EQ(testsupport::await(V1SharedSessionEpoch::read()).value_or(QStringLiteral("?")), QString());
    ASSERT_TRUE(testsupport::await(V1SharedSessionEpoch::write(QStringLiteral("1800000000000"))));
    EXPECT_EQ(outsideText(), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(V1SharedSessionEpoch::epochFilePath()).isSymLink());
    EXPECT_EQ(testsupport::await(V1SharedSessionEpoch::read()).value_or(QString()), QStringLiteral("1800000000000"));
}

} // namespace

namespace {

// A back end that rotates refresh tokens as a careful one does: each is good once, and a second
// use is refused as a reuse (which would end the session there). Its reply waits until released.
struct RotatingBackEnd {
    std::mutex mutex;
    std::set<std::string> used;
    std::vector<std::string> sent;
    int reused = 0;
    std::atomic<bool> release{false};

    testsupport::ScriptedReply answer(const testsupport::RecordedRequest& request)
    {
        for (int i = 0; i < 3000 && !release.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string token = std::string(boost::json::parse(request.body).at("refreshToken").as_string());
        std::lock_guard lock(mutex);
        sent.push_back(token);
        if (!used.insert(token).second) {
            ++reused;
            return testsupport::ScriptedReply::json(401, kRefused);
        }
        return testsupport::ScriptedReply::json(200, kFreshPair);
    }
};

} // namespace

TEST_F(Refresh, CallersQueueAtTheLockAndOnlyTheFirstSendsWhileASlowReplyIsWaitedFor)
{
    RotatingBackEnd rotating;
    backend.onRequest("POST", "/api/v1/auth/refresh", [&](const testsupport::RecordedRequest& r) { return rotating.answer(r); });
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), kPast);
    auto& tokens = V1AuthTokenService::instance();
    // The REST client's refresh, the realtime channel's before it reconnects (no sign-out on
    // failure) and one more request's.
    auto rest = fw::SharedTask<bool>(tokens.refreshTokens(true));
    auto realtime = fw::SharedTask<bool>(tokens.refreshTokens(false));
    auto another = fw::SharedTask<bool>(tokens.refreshTokens(true));
    ASSERT_TRUE(testsupport::waitUntil([&] { return refreshCalls() == 1; }));
    // The reply is slow: 10 s go by on the program's clock, a step at a time, within the refresh
    // client's 30 s without progress and within the 18 s the others keep trying the lock.
    for (int step = 0; step < 10; ++step) {
        QEventLoop pause;
        QTimer::singleShot(5, &pause, &QEventLoop::quit);
        pause.exec();
        clock->advance(std::chrono::seconds(1));
    }
    rotating.release = true;
    ASSERT_TRUE(testsupport::waitUntil([&] { return rest.isReady(); }));
    // The lock is free again: the next tries find the pair the first one stored.
    for (int step = 0; step < 50 && !(realtime.isReady() && another.isReady()); ++step) {
        QCoreApplication::processEvents();
        clock->advance(V1CrossProcessRefreshLock::kRetryDelay);
    }
    ASSERT_TRUE(realtime.isReady() && another.isReady());
    EXPECT_TRUE(testsupport::await(rest.get()).value_or(false));
    EXPECT_TRUE(testsupport::await(realtime.get()).value_or(false));
    EXPECT_TRUE(testsupport::await(another.get()).value_or(false));
    EXPECT_EQ(refreshCalls(), 1);
    EXPECT_EQ(rotating.sent, (std::vector<std::string>{"ref"}));
    EXPECT_EQ(rotating.reused, 0);
    EXPECT_EQ(tokens.accessToken(), QStringLiteral("new-access"));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Refresh, ARefreshWhoseReplyNeverCameKeepsTheTokensAndTheNextOneSendsAgain)
{
    std::atomic<int> answered{0};
    std::atomic<bool> release{false};
    backend.onRequest("POST", "/api/v1/auth/refresh", [&](const testsupport::RecordedRequest&) {
        // The first reply comes only after the refresh's own limit has passed.
        if (answered.fetch_add(1) == 0)
            for (int i = 0; i < 3000 && !release.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testsupport::ScriptedReply::json(200, kFreshPair);
    });
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), kPast);
    auto& tokens = V1AuthTokenService::instance();
    auto first = fw::SharedTask<bool>(tokens.refreshTokens(true));
    ASSERT_TRUE(testsupport::waitUntil([&] { return refreshCalls() == 1; }));
    for (int step = 0; step < 20 && !first.isReady(); ++step) {
        QEventLoop pause;
        QTimer::singleShot(5, &pause, &QEventLoop::quit);
        pause.exec();
        clock->advance(std::chrono::seconds(10));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isReady(); }));
    release = true;
    EXPECT_FALSE(testsupport::await(first.get()).value_or(true));
    // A time-out is no verdict on the session: the pair is kept as it was, nobody is signed out.
    EXPECT_EQ(tokens.accessToken(), QStringLiteral("acc"));
    EXPECT_EQ(tokens.refreshToken(), QStringLiteral("ref"));
    EXPECT_EQ(store->entries.value(V1SecureTokenStore::kRefreshToken), QByteArray("ref"));
    EXPECT_TRUE(toasts.empty());
    // The next refresh sends the same refresh token again and stores what comes back.
    EXPECT_TRUE(testsupport::await(tokens.refreshTokens(true)).value_or(false));
    const auto sent = backend.requestsTo("POST", "/api/v1/auth/refresh");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(std::string(boost::json::parse(sent.back().body).at("refreshToken").as_string()), "ref");
    EXPECT_EQ(tokens.accessToken(), QStringLiteral("new-access"));
    EXPECT_TRUE(toasts.empty());
}
