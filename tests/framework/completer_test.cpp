/*
 * Checks the one-shot value that connects a Completer to the coroutines awaiting it: the first
 * complete() wins, waiters resume later from the event loop, and destroying the completer also
 * releases them.
 */
#include "framework/completer.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace {
QCoro::Task<int> waitFor(fw::Completion<int> completion, int* resumedCount)
{
    // The counter below moves only after this wait, so it counts resumed waiters, not started
    // ones.
    const int value = co_await completion;
    ++*resumedCount;
    co_return value;
}
} // namespace

TEST(Completer, EveryAwaiterGetsTheFirstValueAndResumesOutsideComplete)
{
    fw::Completer<int> completer;
    int resumed = 0;
    auto first = waitFor(completer.completion(), &resumed);
    auto second = waitFor(completer.completion(), &resumed);

    EXPECT_TRUE(completer.complete(7));
    EXPECT_EQ(resumed, 0) << "waiters resume from the event loop, not inside complete()";
    EXPECT_FALSE(completer.complete(8));
    EXPECT_EQ(testsupport::await(std::move(first)), 7);
    EXPECT_EQ(testsupport::await(std::move(second)), 7);
    // Awaiting after completion does not suspend.
    EXPECT_EQ(testsupport::await(waitFor(completer.completion(), &resumed)), 7);
    EXPECT_EQ(resumed, 3);
}

TEST(Completer, DestroyedUncompletedReleasesItsAwaitersWithADefaultValue)
{
    int resumed = 0;
    auto completer = std::make_unique<fw::Completer<int>>();
    auto waiting = waitFor(completer->completion(), &resumed);
    // The waiter is still suspended here. Without a release it would hang, and the two-second
    // limit would end the wait; instead it gets int's default, 0.
    completer.reset();
    EXPECT_EQ(testsupport::await(std::move(waiting), std::chrono::seconds(2)), 0);
    EXPECT_EQ(resumed, 1);
}
