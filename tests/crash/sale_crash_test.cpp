// The till killed at every step of the replay of the sales an earlier version of the program kept
// on this computer, against the local back end started with --no-dedupe: it applies every
// arrival, even a sale sent again under its own key, and logs each with its key. The till runs as
// a child process (sale_peer: the program's real core start-up, local database and replay) that
// ends itself at the step named in MORVESSA_CRASH_AT, and is started again until it has nothing
// left. Every kept sale must reach the back end exactly once: never lost, never twice.
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

namespace {

constexpr int kSales = 4;

struct Kill {
    std::string step; // crash point name
    int at = 0;       // its n-th pass in that run
};

struct CrashCase {
    bool offline = false;    // the sales are kept while the system reports no connection
    std::vector<Kill> kills; // one per run, in order; the run after the last one finishes
};

struct ChildRun {
    bool killed = false;
    QString lastLine;
    QStringList lines;
};

class SaleCrashHarness {
public:
    bool start()
    {
        // The demo restaurant with the burger's stock raised, so that a hundred runs of sales
        // never run it out: a refusal for stock would hide what this test counts.
        QFile demo(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
        if (!fixtureDir.isValid() || !demo.open(QIODevice::ReadOnly))
            return false;
        QJsonObject seed = QJsonDocument::fromJson(demo.readAll()).object();
        QJsonArray products = seed.value(QStringLiteral("products")).toArray();
        for (int i = 0; i < products.size(); ++i) {
            QJsonObject product = products[i].toObject();
            if (product.value(QStringLiteral("id")).toString() == QLatin1String("prd-001"))
                product.insert(QStringLiteral("stock"), 1000000);
            products[i] = product;
        }
        seed.insert(QStringLiteral("products"), products);
        QFile fixture(fixtureDir.filePath(QStringLiteral("fixture.json")));
        if (!fixture.open(QIODevice::WriteOnly) || fixture.write(QJsonDocument(seed).toJson()) < 0)
            return false;
        fixture.close();
        testsupport::LocalBackend::Options options;
        options.fixture = fixture.fileName();
        options.noDedupe = true;
        backend = std::make_unique<testsupport::LocalBackend>(options);
        // Sales are taken only while the business day is open: the owner opens it first.
        return backend->start() && e2e::openDemoDay(backend->apiRoot());
    }

    ChildRun runChild(const QString& folder, const QString& prefix, bool offline, const Kill* kill)
    {
        QProcess child;
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/sale_peer"));
        QStringList arguments{folder, backend->apiRoot(),     testsupport::LocalBackend::demoPin(QStringLiteral("cashier")),
                              prefix, QStringLiteral("sell"), QString::number(kSales)};
        if (offline)
            arguments << QStringLiteral("offline");
        child.setArguments(arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("MORVESSA_CRASH_AT"));
        if (kill)
            environment.insert(QStringLiteral("MORVESSA_CRASH_AT"),
                               QString::fromStdString(kill->step) + u':' + QString::number(kill->at));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start();
        ChildRun run;
        if (!child.waitForStarted(30000) || !child.waitForFinished(120000)) {
            child.kill();
            child.waitForFinished(5000);
            run.lastLine = QStringLiteral("<hung>");
            return run;
        }
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.lastLine = lines.isEmpty() ? QString() : lines.last();
        run.lines = lines;
        run.killed = child.exitStatus() == QProcess::CrashExit;
        if (!run.killed && child.exitCode() != 0)
            run.lastLine +=
                QStringLiteral(" (exit %1) ").arg(child.exitCode()) + QString::fromUtf8(child.readAllStandardError()).right(400);
        return run;
    }

    // Arrivals of each key of `prefix` at the back end, with their status.
    // The back end writes each line before its reply goes out, so once the children have ended
    // every arrival is in its output: read until the sales expected so far are there, then take
    // whatever else is already waiting (a sale sent twice included).
    std::map<QString, std::vector<QString>> arrivals(const QString& prefix, int expectedSoFar)
    {
        backend->waitForLines(QStringLiteral("REQ POST /api/v1/pos/orders 200"), expectedSoFar);
        backend->waitForLines(QStringLiteral("\n"), 1, std::chrono::milliseconds(50));
        std::map<QString, std::vector<QString>> out;
        for (const QString& line : backend->lines()) {
            if (!line.startsWith(QLatin1String("REQ POST /api/v1/pos/orders ")))
                continue;
            const int at = line.indexOf(QLatin1String(" key="));
            if (at < 0)
                continue;
            const QString key = line.mid(at + 5);
            if (key.startsWith(prefix + u'-'))
                out[key].push_back(line.section(u' ', 3, 3));
        }
        return out;
    }

    QTemporaryDir fixtureDir;
    std::unique_ptr<testsupport::LocalBackend> backend;
};

const char* const kReplaySteps[] = {"replay_lookup", "replay_looked_up", "replay_sending", "replay_answered", "replay_placed"};

std::vector<std::pair<std::string, CrashCase>> crashCases()
{
    std::vector<std::pair<std::string, CrashCase>> cases;
    auto add = [&cases](bool offline, std::vector<Kill> kills) {
        std::string name = offline ? "offline" : "online";
        for (const Kill& k : kills)
            name += "_" + k.step + std::to_string(k.at);
        cases.push_back({name, CrashCase{offline, std::move(kills)}});
    };
    // The replay, kept while offline or online, at each of its steps for each sale.
    for (bool offline : {true, false})
        for (const char* step : kReplaySteps)
            for (int n = 1; n <= kSales; ++n)
                add(offline, {{step, n}});
    // Killed again while the next start settles what the first kill left: a sale cut off before
    // it went out is looked up, not found and sent; one whose answer was lost is found.
    for (int n = 1; n <= kSales; ++n)
        for (const char* second : kReplaySteps)
            add(true, {{"replay_sending", n}, {second, 1}});
    for (int n = 1; n <= kSales; ++n)
        for (const char* second : {"replay_lookup", "replay_looked_up", "replay_found"})
            add(true, {{"replay_answered", n}, {second, 1}});
    return cases;
}

// One back end for every case: each case has its own data folder and client order ids.
class SaleCrashTest : public ::testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite()
    {
        harness = new SaleCrashHarness;
        started = harness->start();
    }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    static SaleCrashHarness* harness;
    static bool started;
};
SaleCrashHarness* SaleCrashTest::harness = nullptr;
bool SaleCrashTest::started = false;

TEST_P(SaleCrashTest, EverySaleReachesTheBackEndExactlyOnce)
{
    ASSERT_TRUE(started) << harness->backend->error().toStdString();
    const auto cases = crashCases();
    const CrashCase& crash = cases.at(GetParam()).second;
    static QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString prefix = QStringLiteral("c%1").arg(GetParam());
    const QString folder = root.path() + u'/' + prefix;
    for (const Kill& kill : crash.kills) {
        const ChildRun run = harness->runChild(folder, prefix, crash.offline, &kill);
        ASSERT_TRUE(run.killed) << "not killed at " << kill.step << ":" << kill.at << ", ended with "
                                << run.lastLine.toStdString();
    }
    const ChildRun last = harness->runChild(folder, prefix, crash.offline, nullptr);
    ASSERT_FALSE(last.killed);
    EXPECT_EQ(last.lastLine, QStringLiteral("done waiting=0 refused=0"));
    // Each reply is logged before it is sent, so every arrival is in the log by now.
    static int expected = 0;
    expected += kSales;
    const auto arrived = harness->arrivals(prefix, expected);
    for (int n = 1; n <= kSales; ++n) {
        const QString key = prefix + QStringLiteral("-%1").arg(n);
        const auto found = arrived.find(key);
        ASSERT_NE(found, arrived.end()) << "sale " << n << " never reached the back end";
        EXPECT_EQ(found->second, std::vector<QString>{QStringLiteral("200")})
            << "sale " << n << " arrived " << found->second.size() << " times";
    }
    EXPECT_EQ(arrived.size(), size_t(kSales));
}

INSTANTIATE_TEST_SUITE_P(, SaleCrashTest, ::testing::Range(size_t(0), crashCases().size()),
                         [](const auto& info) { return crashCases().at(info.param).first; });

// The cases above kill the replay at each of its steps for each of the sales.
TEST(SaleCrashPlanTest, KillsTheReplayAtEachOfItsStepsForEverySale)
{
    std::set<std::string> distinct;
    for (const auto& [name, crash] : crashCases())
        for (const Kill& kill : crash.kills)
            distinct.insert(kill.step + ":" + std::to_string(kill.at));
    for (const char* step : kReplaySteps)
        for (int n = 1; n <= kSales; ++n)
            EXPECT_TRUE(distinct.count(std::string(step) + ":" + std::to_string(n))) << step << " of sale " << n;
    EXPECT_TRUE(distinct.count("replay_found:1"));
    std::cout << "[sale crash] " << crashCases().size() << " cases over " << distinct.size() << " distinct steps" << std::endl;
}

// The kept sale whose answer was recorded while the program ended before the cashier saw it: the
// next start's "Sales taken earlier" notice (the program's own, as the start opens it) names it
// with the back end's order number and total, beside every other sale the cashier was not told
// of, and the start after names nothing. A kill just after a sale was told names it never.
struct NoticeCase {
    const char* name;
    bool offline = false;    // kept while there is no connection
    std::vector<Kill> kills; // one per run, in order
    std::vector<int> named;  // the sales the notice of the run after the last kill names, in order
};

const std::vector<NoticeCase>& noticeCases()
{
    static const std::vector<NoticeCase> cases = {
        // Replayed from the offline queue: answered and recorded, not told; the sales still
        // waiting behind it are placed at the next start and named with it.
        {"replayed_first_not_shown", true, {{"replay_placed", 1}}, {1, 2, 3, 4}},
        {"replayed_third_not_shown", true, {{"replay_placed", 3}}, {3, 4}},
        {"replayed_last_not_shown", true, {{"replay_placed", 4}}, {4}},
        // Told, then killed: only the sales behind it are named.
        {"replayed_shown", true, {{"replay_shown", 2}}, {3, 4}},
        // The next start killed before its notice could open: the start after names them all.
        {"replayed_not_shown_then_killed_at_lookup", true, {{"replay_placed", 2}, {"replay_lookup", 1}}, {2, 3, 4}},
        // Killed once the notice was open and its sales marked told: never named again.
        {"replayed_not_shown_then_notice_shown", true, {{"replay_placed", 2}, {"start_report_shown", 1}}, {}},
    };
    return cases;
}

// "Rs. 1,508.00" for 1508: whole units, below a hundred thousand.
QString rupees(int64_t amount)
{
    const QString whole = amount >= 1000 ? QStringLiteral("%1,%2").arg(amount / 1000).arg(amount % 1000, 3, 10, QLatin1Char('0'))
                                         : QString::number(amount);
    return QStringLiteral("Rs. ") + whole + QStringLiteral(".00");
}

class SaleNoticeCrashTest : public ::testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite()
    {
        harness = new SaleCrashHarness;
        started = harness->start();
    }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    // The back end's order number and total of the sale under `key`; {0, 0} when it has none.
    static std::pair<int64_t, int64_t> heldAtTheBackEnd(const QString& key)
    {
        const boost::json::value reply = e2e::askAsDemoOwner(
            harness->backend->apiRoot(), QStringLiteral("pos/orders?businessId=biz-demo-001&clientOrderId=") + key);
        boost::system::error_code error;
        const auto* orderNo = reply.find_pointer("/data/0/orderNo", error);
        const auto* total = reply.find_pointer("/data/0/totals/total", error);
        if (!orderNo || !total || !orderNo->is_int64() || !total->is_int64())
            return {0, 0};
        return {orderNo->as_int64(), total->as_int64()};
    }
    static SaleCrashHarness* harness;
    static bool started;
};
SaleCrashHarness* SaleNoticeCrashTest::harness = nullptr;
bool SaleNoticeCrashTest::started = false;

TEST_P(SaleNoticeCrashTest, TheNextStartNamesEachSaleAnsweredButNotShownOnceWithItsNumberAndTotal)
{
    ASSERT_TRUE(started) << harness->backend->error().toStdString();
    const NoticeCase& crash = noticeCases().at(GetParam());
    static QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString prefix = QStringLiteral("n%1").arg(GetParam());
    const QString folder = root.path() + u'/' + prefix;
    for (const Kill& kill : crash.kills) {
        const ChildRun run = harness->runChild(folder, prefix, crash.offline, &kill);
        ASSERT_TRUE(run.killed) << "not killed at " << kill.step << ":" << kill.at << ", ended with "
                                << run.lastLine.toStdString();
    }
    const ChildRun restarted = harness->runChild(folder, prefix, crash.offline, nullptr);
    ASSERT_FALSE(restarted.killed);
    EXPECT_EQ(restarted.lastLine, QStringLiteral("done waiting=0 refused=0"));
    const ChildRun again = harness->runChild(folder, prefix, crash.offline, nullptr);
    ASSERT_FALSE(again.killed);
    EXPECT_EQ(again.lastLine, QStringLiteral("done waiting=0 refused=0"));
    EXPECT_TRUE(again.lines.contains(QStringLiteral("notice none"))) << "named again: " << again.lines.join(u'/').toStdString();

    // Every sale reached the back end once.
    static int expected = 0;
    expected += kSales;
    const auto arrived = harness->arrivals(prefix, expected);
    for (int n = 1; n <= kSales; ++n) {
        const auto found = arrived.find(prefix + QStringLiteral("-%1").arg(n));
        ASSERT_NE(found, arrived.end()) << "sale " << n << " never reached the back end";
        EXPECT_EQ(found->second, std::vector<QString>{QStringLiteral("200")}) << "sale " << n;
    }
    EXPECT_EQ(arrived.size(), size_t(kSales));

    // The notice names exactly the sales expected, each with what the back end holds of it.
    QStringList want;
    for (int n : crash.named) {
        const auto [orderNo, total] = heldAtTheBackEnd(prefix + QStringLiteral("-%1").arg(n));
        ASSERT_GT(orderNo, 0) << "sale " << n;
        ASSERT_GT(total, 0) << "sale " << n;
        want << QStringLiteral("Sale L-%1 was placed as order %2, total %3.").arg(n).arg(orderNo).arg(rupees(total));
    }
    const QString notice =
        QStringLiteral("notice ") + (want.isEmpty() ? QStringLiteral("none") : want.join(QStringLiteral(" | ")));
    EXPECT_TRUE(restarted.lines.contains(notice))
        << "expected: " << notice.toStdString() << "\nthe run printed: " << restarted.lines.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, SaleNoticeCrashTest, ::testing::Range(size_t(0), noticeCases().size()),
                         [](const auto& info) { return std::string(noticeCases().at(info.param).name); });

} // namespace
