/*
 * Covers the program's clock in both forms and the observable values next to it. Code reaches time
 * through Clock::instance(); a ScopedVirtualClock takes its place for a test, and advance() then
 * fires what has come due. Without one, timers are QTimers run by the event loop, and the tests
 * pump events to see them fire. Timers and subscriptions are handles that can be cancelled, and
 * they also end with the context object or observable they belong to.
 */
#include "framework/clock.h"
#include "framework/rx.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

TEST(VirtualClock, FiresTimersInDueOrderAndSkipsCancelledOrOrphaned)
{
    fw::ScopedVirtualClock clock;
    std::vector<std::string> fired;
    auto context = std::make_unique<QObject>();
    // Created first but due last, so firing in order of creation would put it at the front. The
    // two 100 ms timers share a due time and keep the order in which they were created.
    fw::Clock::instance().singleShot(300ms, nullptr, [&] { fired.push_back("c300"); });
    fw::Clock::instance().singleShot(100ms, nullptr, [&] { fired.push_back("a100"); });
    fw::Clock::instance().singleShot(100ms, nullptr, [&] { fired.push_back("b100"); });
    auto cancelled = fw::Clock::instance().singleShot(200ms, nullptr, [&] { fired.push_back("cancelled"); });
    fw::Clock::instance().singleShot(250ms, context.get(), [&] { fired.push_back("orphan"); });
    cancelled.cancel();
    // Destroying the context stands in for a cancel: the 250 ms timer must not fire although
    // nobody cancelled its handle.
    context.reset();

    clock->advance(299ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"a100", "b100"}));
    clock->advance(1ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"a100", "b100", "c300"}));
    EXPECT_EQ(clock->pendingTimers(), 0u);
}

TEST(VirtualClock, PeriodicTimerFiresOncePerIntervalAndWallTimeMoves)
{
    fw::ScopedVirtualClock clock;
    const QDateTime start = fw::Clock::instance().now();
    int ticks = 0;
    auto timer = fw::Clock::instance().every(10s, nullptr, [&] { ++ticks; });
    // Due at 10, 20 and 30 s within this one step, so three ticks; the next would come at 40 s.
    // Wall time moves by the full 35 s, not just to the last tick.
    clock->advance(35s);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(start.secsTo(fw::Clock::instance().now()), 35);
    timer.cancel();
    clock->advance(60s);
    EXPECT_EQ(ticks, 3);
}

namespace {
QCoro::Task<int> sleepThenAnswer()
{
    co_await fw::sleepFor(90s);
    co_return 42;
}
} // namespace

TEST(VirtualClock, NinetySecondSleepPassesInMillisecondsOfRealTime)
{
    fw::ScopedVirtualClock clock;
    QElapsedTimer real;
    real.start();
    std::optional<int> result;
    // The task handle is kept to the end of the test, and the output is passed as a parameter
    // because the closure is gone after this statement.
    auto driver = [](std::optional<int>& out) -> QCoro::Task<void> { out = co_await sleepThenAnswer(); }(result);
    clock->advance(89s);
    EXPECT_FALSE(result);
    clock->advance(1s);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 42);
    EXPECT_LT(real.elapsed(), 1000);
}

TEST(SystemClock, SingleShotFiresOnTheEventLoop)
{
    bool fired = false;
    fw::Clock::instance().singleShot(5ms, nullptr, [&] { fired = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return fired; }));
}

// A QTimer counts in int milliseconds. Delays beyond that (a server may announce a ping interval
// of 2^32 ms) must neither be cut to their low 32 bits, which makes them fire at once or after a
// few milliseconds, nor turn negative: they wait their whole length, in steps.
TEST(SystemClock, DelaysBeyondThirtyTwoBitsDoNotFireEarly)
{
    QObject context;
    const qint64 kIntMax = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        qint64 ms;
        bool repeat;
    } rows[] = {
        {"2^31 ms, one past the int range", kIntMax + 1, false},
        {"2^32 ms, low bits 0", qint64(1) << 32, false},
        {"2^32 + 20 ms, low bits 20", (qint64(1) << 32) + 20, false},
        {"2^33 + 20 ms, repeating", (qint64(1) << 33) + 20, true},
    };
    // Sized up front, since the callbacks write to it by index.
    std::vector<int> fired(std::size(rows), 0);
    std::vector<fw::Timer> timers;
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto callback = [&fired, i] { ++fired[i]; };
        timers.push_back(rows[i].repeat ? fw::Clock::instance().every(fw::Millis(rows[i].ms), &context, callback)
                                        : fw::Clock::instance().singleShot(fw::Millis(rows[i].ms), &context, callback));
    }
    bool control = false;
    // A short timer on the same loop proves that time has passed and timers do fire, so the zero
    // counts below mean something.
    fw::Clock::instance().singleShot(100ms, nullptr, [&] { control = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return control; }));
    QCoreApplication::processEvents();
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(fired[i], 0) << rows[i].name;
        EXPECT_TRUE(timers[i].active()) << rows[i].name;
    }
    // Each waits its first step of the longest a QTimer takes.
    const QList<QTimer*> steps = context.findChildren<QTimer*>();
    ASSERT_EQ(steps.size(), qsizetype(std::size(rows)));
    for (const QTimer* step : steps) {
        EXPECT_TRUE(step->isActive());
        EXPECT_EQ(step->interval(), int(kIntMax));
    }
    for (auto& timer : timers)
        timer.cancel();
    // Cancelled timers leave through deleteLater(), and such deletions are handled here by asking
    // for that event type explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(context.findChildren<QTimer*>().isEmpty());
}

TEST(Rx, EqualValueNotifiesNobodyAndRefreshReannounces)
{
    fw::Rx<std::optional<bool>> flag;
    std::vector<std::optional<bool>> seen;
    auto sub = flag.subscribe([&](const std::optional<bool>& v) { seen.push_back(v); });
    // A new optional<bool> is empty, as the flag already is, so this assignment announces nothing.
    flag = std::optional<bool>(); // unknown stays unknown
    flag = true;
    flag = true;
    flag = false;
    flag.refresh();
    sub.cancel();
    flag = true;
    // The list holds the change to true, the change to false and the refresh of false. The
    // repeated true and the assignment after cancel() add nothing.
    EXPECT_EQ(seen, (std::vector<std::optional<bool>>{true, false, false}));
}

TEST(Rx, SubscriptionOutlivingTheObservableIsHarmless)
{
    fw::Subscription sub;
    {
        fw::Rx<int> value;
        sub = value.subscribe([](int) {});
    }
    // The observable is already destroyed, so the handle must not reach into it.
    sub.cancel();
    EXPECT_FALSE(sub.connected());
}

TEST(SystemClock, CancelledTimersAreReleasedAtOnceNotWhenTheyWouldHaveFired)
{
    QObject context;
    for (int i = 0; i < 50; ++i)
        fw::Clock::instance().singleShot(std::chrono::hours(1), &context, [] {}).cancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(context.findChildren<QTimer*>().isEmpty());

    bool fired = false;
    auto kept = fw::Clock::instance().singleShot(1ms, &context, [&] { fired = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return fired; }));
    EXPECT_FALSE(kept.active());
}
