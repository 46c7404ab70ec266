/*
 * Checks how the application object treats failures and state changes that arrive from the event
 * loop. Exceptions thrown in timer callbacks are turned into UnhandledError records for a
 * replaceable global handler, and the loop carries on. Platform state signals are mapped to the
 * program's own lifecycle states and announced to subscribers. Both the handler and the lifecycle
 * object are shared by the whole process, so the tests put the previous handler back themselves.
 */
#include "framework/application.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/lifecycle.h"
#include "framework/workers.h"
#include "support/async.h"

#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace std::chrono_literals;

TEST(Application, ExceptionFromATimerCallbackReachesTheHandlerAndTheLoopGoesOn)
{
    ASSERT_NE(dynamic_cast<fw::Application*>(QCoreApplication::instance()), nullptr);
    std::vector<fw::UnhandledError> errors;
    auto previous = fw::setUnhandledErrorHandler([&](const fw::UnhandledError& e) { errors.push_back(e); });

    QObject context;
    QTimer::singleShot(0, &context, [] { throw std::runtime_error("timer boom"); });
    // The same through the program's clock, which every time-bound feature uses.
    fw::Clock::instance().singleShot(1ms, &context, [] { throw std::out_of_range("clock boom"); });
    bool later = false;
    // Due after both throwing timers, so its firing shows that neither exception ended the loop.
    QTimer::singleShot(20, &context, [&] { later = true; });

    EXPECT_TRUE(testsupport::waitUntil([&] { return later; }));
    // Restored before the assertions: the handler refers to the local errors vector, and a failing
    // ASSERT_EQ returns from the test at once.
    fw::setUnhandledErrorHandler(std::move(previous));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, "timer boom");
    EXPECT_EQ(errors[1].message, "clock boom");
    EXPECT_TRUE(errors[0].tag.startsWith("event"));
}

TEST(Application, AThrowingHandlerDoesNotEscape)
{
    auto previous = fw::setUnhandledErrorHandler([](const fw::UnhandledError&) { throw std::runtime_error("handler"); });
    EXPECT_NO_THROW(fw::reportUnhandledError("tag", std::make_exception_ptr(std::runtime_error("x"))));
    fw::setUnhandledErrorHandler(std::move(previous));
}

TEST(AppLifecycle, FollowsTheApplicationState)
{
    const std::pair<Qt::ApplicationState, fw::AppLifecycleState> cases[] = {
        {Qt::ApplicationSuspended, fw::AppLifecycleState::Paused},
        {Qt::ApplicationHidden, fw::AppLifecycleState::Hidden},
        {Qt::ApplicationInactive, fw::AppLifecycleState::Inactive},
        {Qt::ApplicationActive, fw::AppLifecycleState::Resumed},
    };
    auto& lifecycle = fw::AppLifecycle::instance();
    std::vector<fw::AppLifecycleState> seen;
    auto sub = fw::ever(lifecycle.state(), [&](fw::AppLifecycleState s) { seen.push_back(s); });
    std::vector<fw::AppLifecycleState> expected;
    for (const auto& [platform, ours] : cases) {
        // Emitting Qt's signal by hand stands for a platform change, so the test needs no real
        // window to be hidden or suspended.
        Q_EMIT qApp->applicationStateChanged(platform);
        EXPECT_EQ(lifecycle.state().value(), ours);
        // Neighbouring duplicates are collapsed, because a subscriber hears changes and not
        // reports.
        if (expected.empty() || expected.back() != ours)
            expected.push_back(ours);
    }
    // A state reported twice is announced once.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    // The first case may equal the state the application started in.
    if (!seen.empty() && seen.front() != expected.front())
        expected.erase(expected.begin());
    EXPECT_EQ(seen, expected);
}
