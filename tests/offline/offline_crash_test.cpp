// The offline write queue killed at each step of its work: the queue runs in a child process
// (queue_peer) against the fake back end, which applies a write once per Idempotency-Key and logs
// it; the child reports each step it has stored and waits, and is killed right there. After every
// restart, the back end's log must hold every write exactly once, in the order they were queued.
#include "support/fake_backend.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <set>
#include <signal.h>

namespace {

using testsupport::FakeBackend;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// Where to kill the child: at the step named `step` of write `number`, or, when `step` is
// empty, at its `ordinal`-th reported step counted over the whole run (0: never).
struct KillPlan {
    std::string step;
    int number = 0;
    int ordinal = 0;
};

class CrashHarness {
public:
    CrashHarness()
    {
        backend.onRequest("POST", "/api/batch", [this](const RecordedRequest& request) { return apply(request); });
    }

    bool start() { return dir.isValid() && backend.start(); }
    QString apiRoot() const { return backend.baseUrl() + QStringLiteral("/api"); }

    // Runs one child to its end or to its kill; true when it was killed.
    bool run(const QString& user, const QStringList& arguments, KillPlan& plan)
    {
        QProcess child;
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/queue_peer"));
        child.setArguments(QStringList{dir.path(), apiRoot(), user, QStringLiteral("b1")} + arguments);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        EXPECT_TRUE(child.waitForStarted(10000));
        {
            std::lock_guard lock(mutex);
            childPid = child.processId();
            killAtSent = plan.step == "sent" ? plan.number : 0;
        }
        bool killed = false;
        while (true) {
            while (!child.canReadLine() && child.state() == QProcess::Running)
                child.waitForReadyRead(1000);
            if (!child.canReadLine())
                break; // ended (or killed by the back end while sending)
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            const QStringList parts = line.split(u' ');
            if (parts.value(0) == QLatin1String("done")) {
                lastDone = line;
                break;
            }
            EXPECT_TRUE(parts.value(0) == QLatin1String("step") || parts.value(0) == QLatin1String("enqueued"))
                << line.toStdString();
            const std::string step = parts.value(0) == QLatin1String("enqueued") ? "enqueued" : parts.value(1).toStdString();
            const int number = parts.last().toInt();
            if (step == "enqueued")
                acknowledged = std::max(acknowledged, number);
            ++steps;
            const bool hit = plan.step.empty() ? plan.ordinal == steps : (plan.step == step && plan.number == number);
            if (hit) {
                ::kill(pid_t(child.processId()), SIGKILL);
                killed = true;
                plan = {};
                break;
            }
            child.write("go\n");
            child.waitForBytesWritten(10000);
        }
        child.waitForFinished(10000);
        {
            std::lock_guard lock(mutex);
            if (killedBySend) {
                killed = true;
                killedBySend = false;
                plan = {};
            }
            childPid = 0;
            killAtSent = 0;
        }
        return killed || child.exitStatus() == QProcess::CrashExit;
    }

    // Queues writes 1..count (restarting after a kill), then replays until nothing is left.
    void queueAndReplay(const QString& user, int count, KillPlan plan)
    {
        for (int guard = 0; acknowledged < count && guard < 5; ++guard)
            run(user, {QStringLiteral("enqueue"), QString::number(acknowledged + 1), QString::number(count)}, plan);
        ASSERT_EQ(acknowledged, count);
        for (int guard = 0; guard < 8; ++guard) {
            lastDone.clear();
            const bool killed = run(user, {QStringLiteral("replay")}, plan);
            if (!killed && lastDone.startsWith(QLatin1String("done pending=0")))
                return;
        }
        ADD_FAILURE() << "the queue did not empty: " << lastDone.toStdString();
    }

    std::vector<int> appliedLog()
    {
        std::lock_guard lock(mutex);
        return applied;
    }

    QTemporaryDir dir;
    FakeBackend backend;
    int acknowledged = 0;
    int steps = 0;
    QString lastDone;

private:
    ScriptedReply apply(const RecordedRequest& request)
    {
        const auto body = boost::json::parse(request.body);
        const int number = int(body.at("operations").at(0).at("data").at("number").to_number<int64_t>());
        const std::string key = request.header("idempotency-key");
        std::lock_guard lock(mutex);
        if (key.empty())
            return ScriptedReply::json(400, R"({"error":"no key"})");
        if (keys.insert(key).second)
            applied.push_back(number);
        // Taken, then the program dies before the answer reaches it.
        if (killAtSent == number && childPid > 0) {
            ::kill(pid_t(childPid), SIGKILL);
            killedBySend = true;
            killAtSent = 0;
        }
        return ScriptedReply::json(200, R"({"ok":true})");
    }

    std::mutex mutex;
    std::set<std::string> keys;
    std::vector<int> applied;
    qint64 childPid = 0;
    int killAtSent = 0;
    bool killedBySend = false;
};

std::vector<int> oneTo(int count)
{
    std::vector<int> out;
    for (int n = 1; n <= count; ++n)
        out.push_back(n);
    return out;
}

struct CrashPoint {
    const char* name;
    const char* step;
    int number;
};

class QueueCrashTest : public ::testing::TestWithParam<CrashPoint> {};

TEST_P(QueueCrashTest, EveryWriteIsAppliedOnceInOrder)
{
    CrashHarness harness;
    ASSERT_TRUE(harness.start());
    harness.queueAndReplay(QStringLiteral("u1"), 5, KillPlan{GetParam().step, GetParam().number, 0});
    EXPECT_EQ(harness.appliedLog(), oneTo(5));
}

INSTANTIATE_TEST_SUITE_P(Points, QueueCrashTest,
                         ::testing::Values(CrashPoint{"after_enqueue_commit", "enqueued", 3},
                                           CrashPoint{"marked_in_flight_before_send", "in_flight", 2},
                                           CrashPoint{"taken_before_the_answer_arrives", "sent", 2},
                                           CrashPoint{"answered_before_removal", "answered", 3},
                                           CrashPoint{"removed_before_the_next", "removed", 1},
                                           CrashPoint{"last_write_answered", "answered", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 kill points drawn from a fixed seed, so a failure is reproducible.
class QueueRandomCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(QueueRandomCrashTest, EveryWriteIsAppliedOnceInOrder)
{
    std::mt19937 random(20261218u + unsigned(GetParam()));
    for (int point = 0; point < 10; ++point) {
        CrashHarness harness;
        ASSERT_TRUE(harness.start());
        // 4 writes: 4 enqueue steps and 3 replay steps each (in flight, answered, removed).
        const int ordinal = std::uniform_int_distribution<int>(1, 16)(random);
        harness.queueAndReplay(QStringLiteral("u1"), 4, KillPlan{{}, 0, ordinal});
        EXPECT_EQ(harness.appliedLog(), oneTo(4)) << "seed chunk " << GetParam() << ", kill at step " << ordinal;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, QueueRandomCrashTest, ::testing::Range(0, 10));

TEST(QueueOwnerCrashTest, AnotherUserNeverReplaysTheFirstUsersWrites)
{
    CrashHarness harness;
    ASSERT_TRUE(harness.start());
    KillPlan none;
    // u1 queues three writes and is killed as the first one is marked in flight.
    harness.run(QStringLiteral("u1"), {QStringLiteral("enqueue"), QStringLiteral("1"), QStringLiteral("3")}, none);
    ASSERT_EQ(harness.acknowledged, 3);
    KillPlan inFlight{"in_flight", 1, 0};
    EXPECT_TRUE(harness.run(QStringLiteral("u1"), {QStringLiteral("replay")}, inFlight));
    // u2 signs in on the same computer: nothing of u1's is sent.
    EXPECT_FALSE(harness.run(QStringLiteral("u2"), {QStringLiteral("replay")}, none));
    EXPECT_EQ(harness.lastDone, QStringLiteral("done pending=3 failed=0"));
    EXPECT_TRUE(harness.appliedLog().empty());
    EXPECT_TRUE(harness.backend.requests().empty());
    harness.queueAndReplay(QStringLiteral("u1"), 3, none);
    EXPECT_EQ(harness.appliedLog(), oneTo(3));
}

} // namespace
