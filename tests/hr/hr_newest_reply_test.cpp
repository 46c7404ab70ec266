// How an HR screen takes in the reply of its load: the loading flag is on while it runs, a reply
// overtaken by a newer load changes nothing (the newer one owns the flag), a failure is told once
// and leaves the screen as it was, and a reply for a closed screen is dropped.
#include "app/modules/hr/shared/hr_messages.h"

#include "framework/completer.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <gtest/gtest.h>

#include <QtCore/QList>

namespace {

using Reply = remote::ApiResult<QList<int>>;

// A reply that arrives when `gate` opens.
QCoro::Task<Reply> replyAfter(fw::Completion<bool> gate, Reply reply)
{
    // The parameters are taken by value, so they live in the coroutine's own frame and outlast the
    // caller's temporaries while the reply waits at the gate.
    co_await gate;
    co_return reply;
}

// The parts of a screen that newestReply works with: the guard that hands out tickets, the loading
// flag, and a token that tells whether the screen is still open.
struct Screen {
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    fw::RequestGuard guard;
    fw::Rx<bool> isLoading{false};
    // The token holds a weak pointer, so a running load does not keep `alive` in existence. A test
    // closes the screen by setting the pointed-to bool to false.
    fw::LifeToken life() const { return fw::LifeToken(std::weak_ptr<const bool>(alive)); }
};

TEST(HrNewestReply, TheLoadingFlagFollowsTheLoadAndEachReplyIsTakenOrToldOnce)
{
    struct Case {
        const char* what;
        Reply reply;
        bool taken;
        QStringList told;
    };
    // A reply is taken only when it succeeded and carries data. A success holding nullopt is
    // treated like a failure, and a failure with no words of its own gets the general text.
    const std::vector<Case> cases = {
        {"rows", Reply::success(QList<int>{4, 7}), true, {}},
        {"a refusal with its own words",
         Reply::failure(remote::ApiError::local("FORBIDDEN", "no", "Not yours to see")),
         false,
         {"Not yours to see"}},
        {"a refusal without words",
         Reply::failure(remote::ApiError::local("FORBIDDEN", "no", "")),
         false,
         {"Error While requesting"}},
        {"a success without its data", Reply::success(std::nullopt), false, {"Error While requesting"}},
    };
    for (const Case& c : cases) {
        Screen screen;
        testsupport::CaughtToasts toasts;
        fw::Completer<bool> gate;
        auto ticket = screen.guard.next();
        // The task starts running at the call and stops at the closed gate, which is why the flag
        // can be checked before anything is awaited.
        auto loading = hr_messages::newestReply(ticket, screen.isLoading, screen.life(), replyAfter(gate.completion(), c.reply));
        EXPECT_TRUE(screen.isLoading.value()) << c.what << ": on while the reply is awaited";
        gate.complete(true);
        const auto got = testsupport::await(std::move(loading));
        // Two layers: the outer optional says the load ended, the inner one whether its reply was
        // taken.
        ASSERT_TRUE(got.has_value()) << c.what;
        EXPECT_EQ(got->has_value(), c.taken) << c.what;
        if (c.taken) {
            EXPECT_EQ((*got)->data(), std::optional<QList<int>>(QList<int>{4, 7})) << c.what;
        }
        EXPECT_FALSE(screen.isLoading.value()) << c.what;
        EXPECT_EQ(toasts.caught, c.told) << c.what;
    }
}

TEST(HrNewestReply, AnOvertakenReplyChangesNothingAndTheNewerLoadKeepsTheFlag)
{
    Screen screen;
    testsupport::CaughtToasts toasts;
    fw::Completer<bool> firstGate;
    fw::Completer<bool> secondGate;
    auto first = screen.guard.next();
    auto older = hr_messages::newestReply(
        first, screen.isLoading, screen.life(),
        replyAfter(firstGate.completion(), Reply::failure(remote::ApiError::local("GONE", "old", "Old failure"))));
    // Taking a second ticket is what makes the first load the overtaken one, so it has to happen
    // before the first gate opens.
    auto second = screen.guard.next();
    auto newer = hr_messages::newestReply(second, screen.isLoading, screen.life(),
                                          replyAfter(secondGate.completion(), Reply::success(QList<int>{1})));
    // The older reply comes in while the newer one is still held back. If the older load cleared
    // the flag, the screen would look finished with a load still running.
    firstGate.complete(true);
    const auto olderGot = testsupport::await(std::move(older));
    ASSERT_TRUE(olderGot.has_value());
    EXPECT_FALSE(olderGot->has_value());
    EXPECT_TRUE(screen.isLoading.value()) << "the newer load still runs";
    EXPECT_TRUE(toasts.caught.isEmpty()) << "an overtaken failure is not told: " << toasts.said();

    secondGate.complete(true);
    const auto newerGot = testsupport::await(std::move(newer));
    ASSERT_TRUE(newerGot.has_value());
    EXPECT_TRUE(newerGot->has_value());
    EXPECT_FALSE(screen.isLoading.value());
}

TEST(HrNewestReply, AReplyForAClosedScreenEndsTheLoadWithoutTouchingIt)
{
    Screen screen;
    testsupport::CaughtToasts toasts;
    fw::Completer<bool> gate;
    bool ended = false;
    bool resumed = false;
    // The lambda is a named local because its captures live in the closure object, not in the
    // coroutine frame; a temporary one would be gone when the coroutine resumes.
    const auto load = [&]() -> QCoro::Task<void> {
        auto loading = hr_messages::newestReply(screen.guard.next(), screen.isLoading, screen.life(),
                                                replyAfter(gate.completion(), Reply::failure(remote::ApiError::networkError())));
        try {
            // For a closed screen the await throws OwnerGone instead of returning, so the code
            // after it, which would touch the screen, does not run.
            co_await std::move(loading);
            resumed = true;
        } catch (const fw::OwnerGone&) {
            ended = true;
        }
    };
    auto running = load();
    *screen.alive = false;
    gate.complete(true);
    ASSERT_TRUE(testsupport::await(std::move(running)));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
    EXPECT_TRUE(screen.isLoading.value()) << "nothing of the closed screen is written";
}

} // namespace
