/*
 * Exercises the coroutine helpers: spawning, time limits, joining, sharing one run, locking,
 * debouncing and posting past the current event. Most tests install a virtual clock, start
 * coroutines that run at once up to their first wait, then advance the clock and read what was
 * recorded. Results land in shared_ptr slots filled by collect(), so a detached coroutine keeps
 * its target alive. CapturedErrors replaces the process-wide error handler for the length of a
 * test. The last two tests use the real event loop and pump it until a condition holds.
 */
#include "framework/async.h"
#include "framework/completer.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Collects what reaches the unhandled-error handler during one test.
class CapturedErrors {
public:
    // The installed handler holds this object's address, so the object must stay where it was
    // built until its destructor puts the previous handler back.
    CapturedErrors()
    {
        m_previous = fw::setUnhandledErrorHandler([this](const fw::UnhandledError& e) { errors.push_back(e); });
    }
    ~CapturedErrors() { fw::setUnhandledErrorHandler(std::move(m_previous)); }
    std::vector<fw::UnhandledError> errors;

private:
    fw::UnhandledErrorHandler m_previous;
};

// The flag is shared, not referenced, because the work may go on after its awaiter has stopped
// waiting. It is set only after the sleep, which lets a test tell finished work from started work.
QCoro::Task<int> afterSleep(fw::Millis delay, int value, std::shared_ptr<bool> finished = {})
{
    co_await fw::sleepFor(delay);
    if (finished)
        *finished = true;
    co_return value;
}

QCoro::Task<int> failAfter(fw::Millis delay)
{
    co_await fw::sleepFor(delay);
    throw std::runtime_error("reply lost");
}

// Runs `task` to completion on its own and records the result into `out`.
template <typename T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    // The slot stays empty until the task ends. With withTimeout() this gives two levels: an empty
    // outer optional means still running, an empty inner one means the limit passed. If the task
    // throws, nothing is stored. Callers drop the returned task; a QCoro task starts at once and
    // runs on without its handle.
    out->emplace(co_await std::move(task));
}

} // namespace

TEST(Spawn, ReportsWhatEscapesWithItsTagAndKeepsLambdaCapturesAlive)
{
    fw::ScopedVirtualClock clock;
    CapturedErrors captured;
    fw::spawn(failAfter(10ms), QStringLiteral("orders.load"));
    // Throws before any wait, so its error is recorded during this call. The first task fails only
    // once the clock reaches 10 ms, which is why "sync" comes before "orders.load" in the list.
    fw::spawn([]() -> QCoro::Task<void> { throw std::logic_error("at once"); }, QStringLiteral("sync"));

    // The lambda object is handed over, so its captures live until after the sleep.
    auto seen = std::make_shared<std::string>();
    fw::spawn([seen, text = std::string("captured text")]() -> QCoro::Task<void> {
        co_await fw::sleepFor(50ms);
        *seen = text;
    });
    // The coroutine is parked in its 50 ms sleep. The single advance below passes both the 10 ms
    // failure and this wake-up.
    EXPECT_TRUE(seen->empty());
    clock->advance(100ms);

    EXPECT_EQ(*seen, "captured text");
    ASSERT_EQ(captured.errors.size(), 2u);
    EXPECT_EQ(captured.errors[0].tag, "sync");
    EXPECT_EQ(captured.errors[0].message, "at once");
    EXPECT_EQ(captured.errors[1].tag, "orders.load");
    EXPECT_EQ(captured.errors[1].message, "reply lost");
}

// A base with the operation and a derived owner, as screens hold their controllers.
struct HeldBase {
    virtual ~HeldBase() = default;
    // The text is taken by value and so lives in the coroutine frame, but the frame holds only a
    // plain this pointer. Something outside must keep the object alive across the sleep.
    QCoro::Task<void> finishAfter(fw::Millis delay, std::string text)
    {
        co_await fw::sleepFor(delay);
        done = text; // touches the owner after the wait: freed memory would show in the sanitizer build
        if (text == "fail")
            throw std::runtime_error("refused");
    }
    std::string done;
};
struct HeldOwner final : HeldBase {};

TEST(Spawn, HeldOwnerLivesUntilItsOperationEndsAndFailuresAreReported)
{
    fw::ScopedVirtualClock clock;
    CapturedErrors captured;
    auto owner = std::make_shared<HeldOwner>();
    std::weak_ptr<HeldOwner> watched = owner;
    // The method belongs to the base while the pointer is to the derived type, so the call also
    // checks that spawnHeld() accepts this mix.
    fw::spawnHeld(owner, &HeldBase::finishAfter, QStringLiteral("held.ok"), 50ms, std::string("saved"));
    owner.reset(); // the screen is gone; the run still holds its controller
    ASSERT_FALSE(watched.expired());
    clock->advance(100ms);
    EXPECT_TRUE(watched.expired()) << "the owner must be released once its operation ends";

    auto failing = std::make_shared<HeldOwner>();
    fw::spawnHeld(failing, &HeldBase::finishAfter, QStringLiteral("held.fail"), 10ms, std::string("fail"));
    clock->advance(20ms);
    // The test still holds this owner, so its field can be read after the failed run has let go of
    // it.
    EXPECT_EQ(failing->done, "fail");
    ASSERT_EQ(captured.errors.size(), 1u);
    EXPECT_EQ(captured.errors[0].tag, "held.fail");
    EXPECT_EQ(captured.errors[0].message, "refused");
}

TEST(WithTimeout, NinetySecondLimitReturnsEmptyWhileTheWorkCompletesLater)
{
    fw::ScopedVirtualClock clock;
    CapturedErrors captured;
    QElapsedTimer real;
    real.start();
    auto workDone = std::make_shared<bool>(false);
    auto result = std::make_shared<std::optional<std::optional<int>>>();
    // The work needs 120 s and the limit is 90 s, so the awaiter is released 30 s before the work
    // ends.
    collect(fw::withTimeout(afterSleep(120s, 7, workDone), 90s), result);
    auto lateFailure = std::make_shared<std::optional<std::optional<int>>>();
    // Fails at 100 s, ten seconds after its awaiter was given an empty result, so the exception
    // has nobody left to receive it and goes to the handler under the tag "late".
    collect(fw::withTimeout(failAfter(100s), 90s, QStringLiteral("late")), lateFailure);

    // One millisecond short of the limit, so this step and the next pin the release to exactly 90
    // s.
    clock->advance(89'999ms);
    EXPECT_FALSE(*result);
    clock->advance(1ms);
    ASSERT_TRUE(*result);
    EXPECT_EQ(**result, std::nullopt);
    EXPECT_FALSE(*workDone);

    // Brings the clock to 120 s, past the failure at 100 s and up to the end of the abandoned
    // work.
    clock->advance(30s);
    EXPECT_TRUE(*workDone);
    ASSERT_TRUE(*lateFailure);
    EXPECT_EQ(**lateFailure, std::nullopt);
    ASSERT_EQ(captured.errors.size(), 1u); // the failure after the limit is reported, not lost
    EXPECT_EQ(captured.errors[0].tag, "late");
    EXPECT_LT(real.elapsed(), 1000);
}

TEST(WithTimeout, WorkDoneInTimeGivesItsValueOrItsException)
{
    fw::ScopedVirtualClock clock;
    auto value = std::make_shared<std::optional<std::optional<int>>>();
    collect(fw::withTimeout(afterSleep(10s, 5), 30s), value);
    auto voidDone = std::make_shared<std::optional<bool>>();
    // A void task has no value to wrap, so withTimeout() reports plain true when it ended in time.
    // The lambda captures nothing, so the coroutine does not depend on the temporary closure
    // destroyed after this statement.
    collect(fw::withTimeout([]() -> QCoro::Task<void> { co_await fw::sleepFor(1s); }(), 30s), voidDone);
    bool threw = false;
    // The closure itself is passed, not a started task, so spawn() can keep the captured reference
    // usable after the sleep.
    fw::spawn([&threw]() -> QCoro::Task<void> {
        try {
            co_await fw::withTimeout(failAfter(1s), 30s);
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });
    // Ten virtual seconds cover the two one-second tasks and the ten-second one, all well inside
    // their 30 s limits.
    clock->advance(10s);
    ASSERT_TRUE(*value);
    EXPECT_EQ(**value, 5);
    EXPECT_EQ(*voidDone, true);
    EXPECT_TRUE(threw);
    EXPECT_EQ(clock->pendingTimers(), 0u); // finished work cancels its limit timer
}

TEST(WhenAll, WaitsForEveryTaskAndRethrowsTheFirstFailureOnlyAfterAll)
{
    fw::ScopedVirtualClock clock;
    std::vector<QCoro::Task<int>> tasks;
    // The first task ends last, at 3 s against 1 s. The expected {1, 2} therefore shows that
    // values follow the order of the arguments, not of completion.
    tasks.push_back(afterSleep(3s, 1));
    tasks.push_back(afterSleep(1s, 2));
    auto values = std::make_shared<std::optional<std::vector<int>>>();
    collect(fw::whenAll(std::move(tasks)), values);

    auto mixed = std::make_shared<std::optional<std::tuple<int, std::monostate>>>();
    // The variadic form returns a tuple, in which a void task takes its place as std::monostate.
    collect(fw::whenAll(afterSleep(2s, 9), []() -> QCoro::Task<void> { co_await fw::sleepFor(1s); }()), mixed);

    auto slowDone = std::make_shared<bool>(false);
    std::optional<qint64> failedAt;
    // The state is passed as parameters because this closure is a temporary that dies while the
    // coroutine sleeps. Parameters are kept in the frame; captures would be lost with the closure.
    // The reference is valid because failedAt outlives the clock steps below.
    fw::spawn([](std::shared_ptr<bool> slow, std::optional<qint64>& at) -> QCoro::Task<void> {
        std::vector<QCoro::Task<int>> group;
        group.push_back(failAfter(1s));
        group.push_back(afterSleep(4s, 0, slow));
        try {
            co_await fw::whenAll(std::move(group));
        } catch (const std::runtime_error&) {
            at = fw::Clock::instance().elapsed().count();
        }
    }(slowDone, failedAt));

    // At 2.5 s the mixed pair is complete (2 s and 1 s), while the vector still waits for its 3 s
    // task.
    clock->advance(2500ms);
    EXPECT_FALSE(*values);
    ASSERT_TRUE(*mixed);
    EXPECT_EQ(std::get<0>(**mixed), 9);
    // At 4.5 s the vector is complete and so is the failing group, whose slow member ended at 4 s.
    clock->advance(2s);
    ASSERT_TRUE(*values);
    EXPECT_EQ(**values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(*slowDone);
    // The failure happened at 1000 ms but was rethrown at 4000 ms, when the slower task had ended
    // too.
    EXPECT_EQ(failedAt, 4000);
}

namespace {
QCoro::Task<int> countedRun(std::shared_ptr<int> runs)
{
    ++*runs;
    co_await fw::sleepFor(1s);
    // The counter is read after the sleep, so the result names the run: 10 from the first, 20 from
    // the second. A second run started alongside would make both results 20.
    co_return *runs * 10;
}
} // namespace

TEST(SharedTask, TwoAwaitersSeeOneRun)
{
    fw::ScopedVirtualClock clock;
    auto runs = std::make_shared<int>(0);
    fw::SharedTask<int> shared(countedRun(runs));
    auto first = std::make_shared<std::optional<int>>();
    auto second = std::make_shared<std::optional<int>>();
    collect(shared.get(), first);
    // The copy is destroyed at the end of this statement, so its awaiter must be served by the
    // shared state and not by the copy.
    collect(fw::SharedTask<int>(shared).get(), second); // a copy shares the run
    clock->advance(1s);
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(*first, 10);
    EXPECT_EQ(*second, 10);
    // Awaiting after completion gives the stored result without running again.
    auto late = std::make_shared<std::optional<int>>();
    // The clock is not moved after this call, so a result that needed another run would leave the
    // slot empty.
    collect(shared.get(), late);
    EXPECT_EQ(*late, 10);
    EXPECT_EQ(*runs, 1);
}

TEST(SharedTask, EveryAwaiterGetsTheWholeValue)
{
    // A value that a move empties: every awaiter, early or late, must still see all of it.
    fw::ScopedVirtualClock clock;
    fw::SharedTask<QString> shared([]() -> QCoro::Task<QString> {
        co_await fw::sleepFor(1s);
        co_return QStringLiteral("picture");
    });
    auto first = std::make_shared<std::optional<QString>>();
    auto second = std::make_shared<std::optional<QString>>();
    collect(shared.get(), first);
    collect(shared.get(), second);
    clock->advance(1s);
    auto late = std::make_shared<std::optional<QString>>();
    collect(shared.get(), late);
    EXPECT_EQ(*first, QStringLiteral("picture"));
    EXPECT_EQ(*second, QStringLiteral("picture"));
    EXPECT_EQ(*late, QStringLiteral("picture"));
}

TEST(SingleFlight, JoinsTheRunInFlightAndStartsAfreshAfterIt)
{
    fw::ScopedVirtualClock clock;
    auto runs = std::make_shared<int>(0);
    fw::SingleFlight<int> refresh;
    auto a = std::make_shared<std::optional<int>>();
    auto b = std::make_shared<std::optional<int>>();
    auto c = std::make_shared<std::optional<int>>();
    collect(refresh.run([runs] { return countedRun(runs); }), a);
    // Joins the run started above: its own factory is not called, so the counter stays at 1 and
    // both callers get 10.
    collect(refresh.run([runs] { return countedRun(runs); }), b);
    EXPECT_TRUE(refresh.running());
    clock->advance(1s);
    EXPECT_FALSE(refresh.running());
    // The earlier run has ended, so this call invokes the factory again: the counter becomes 2 and
    // the result 20. A finished result is not kept for later callers, unlike with SharedTask.
    collect(refresh.run([runs] { return countedRun(runs); }), c);
    clock->advance(1s);
    EXPECT_EQ(*a, 10);
    EXPECT_EQ(*b, 10);
    EXPECT_EQ(*c, 20);
    EXPECT_EQ(*runs, 2);
}

namespace {
QCoro::Task<void> lockedStep(fw::AsyncLock& lock, std::vector<std::string>& log, std::string name, fw::Millis hold)
{
    // The guard lives in the coroutine frame and releases the lock when the coroutine ends, after
    // the "-" entry is written. The lock and the log are references, so both must outlive the
    // tasks.
    auto guard = co_await lock.lock();
    log.push_back(name + "+");
    co_await fw::sleepFor(hold);
    log.push_back(name + "-");
}
} // namespace

TEST(AsyncLock, HoldersFollowOneAnotherInArrivalOrder)
{
    fw::ScopedVirtualClock clock;
    fw::AsyncLock lock;
    std::vector<std::string> log;
    // Shorter holds for later arrivals: a lock that let the quickest through would reorder them.
    auto a = lockedStep(lock, log, "a", 300ms);
    auto b = lockedStep(lock, log, "b", 200ms);
    auto c = lockedStep(lock, log, "c", 100ms);
    EXPECT_EQ(lock.waiting(), 2u);
    EXPECT_FALSE(lock.tryLock());
    // The holds run one after another, 300 + 200 + 100 = 600 ms, so one second is enough for all
    // three.
    clock->advance(1s);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-"}));
    EXPECT_FALSE(lock.locked());
    auto guard = lock.tryLock();
    ASSERT_TRUE(guard);
    guard->unlock();
    EXPECT_FALSE(lock.locked());
}

TEST(Debouncer, RunsOnlyTheLastActionAfterTheQuietPeriod)
{
    fw::ScopedVirtualClock clock;
    fw::Debouncer debouncer(300ms);
    std::vector<std::pair<std::string, qint64>> ran;
    // Each action records its name and the virtual time at which it ran, so the test sees when it
    // fired and not just that it did.
    auto note = [&](std::string what) {
        return [&ran, what] { ran.emplace_back(what, fw::Clock::instance().elapsed().count()); };
    };
    debouncer.run(note("first"));
    clock->advance(200ms);
    // At 200 ms the first action is still pending and is replaced. The quiet period starts again,
    // so this one runs at 200 + 300 = 500 ms.
    debouncer.run(note("second"));
    clock->advance(1s);
    debouncer.run(note("cancelled"));
    debouncer.cancel();
    clock->advance(1s);
    {
        // Leaving the scope destroys the debouncer with an action pending, which must be dropped
        // like a cancelled one.
        fw::Debouncer gone(100ms);
        gone.run(note("destroyed"));
    }
    clock->advance(1s);
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, qint64>>{{"second", 500}}));
}

TEST(AfterFrame, RunsAfterTheCurrentEventAndNotForADeadContext)
{
    std::vector<std::string> order;
    auto alive = std::make_unique<QObject>();
    auto doomed = std::make_unique<QObject>();
    fw::afterFrame(alive.get(), [&] { order.push_back("queued"); });
    fw::afterFrame(doomed.get(), [&] { order.push_back("doomed"); });
    order.push_back("now");
    doomed.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return order.size() >= 2; }));
    // One more pass gives a callback for the dead context the chance to show up before the order
    // is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"now", "queued"}));
}

QCoro::Task<int> afterGate(fw::Completion<int> gate, std::shared_ptr<bool> finished)
{
    // Has no time limit of its own: it ends only after the test completes the gate, long after
    // withTimeout() has given up.
    const int value = co_await gate;
    *finished = true;
    co_return value;
}

TEST(WithTimeout, OnTheSystemClockTheLateWorkStillFinishesSafely)
{
    // The work waits for the test, not for a second timer: on a busy machine both timers could
    // be due at once and the work could finish before the limit was seen.
    auto workDone = std::make_shared<bool>(false);
    fw::Completer<int> gate;
    // await() adds its own optional around the result: the outer one says that the task ended at
    // all, the inner one is empty because the 10 ms limit passed.
    auto result = testsupport::await(fw::withTimeout(afterGate(gate.completion(), workDone), 10ms));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_FALSE(*workDone);
    gate.complete(1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return *workDone; }));
}
