// Runs the Qt event loop until a coroutine finishes, bounded by a limit: a task that does not
// finish in time fails the test instead of hanging it.
#pragma once

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace testsupport {

namespace detail {
template <typename T>
struct WaitState {
    QEventLoop loop;
    std::optional<T> value;
    bool done = false;
};
template <>
struct WaitState<void> {
    QEventLoop loop;
    bool done = false;
};

// State is shared with the coroutine frame, so a task that finishes after the limit writes
// into live memory rather than into a returned stack frame.
template <typename T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<WaitState<T>> state)
{
    if constexpr (std::is_void_v<T>)
        co_await std::move(task);
    else
        state->value.emplace(co_await std::move(task));
    state->done = true;
    state->loop.quit();
}
} // namespace detail

// The limits below guard against hangs; they are not speed limits, and a passing test never waits
// them out. They are long because a machine running every test area at once and several builds
// beside them has taken over 5 s for one round trip to the local back end. A sanitizer build runs
// the same code several times slower, so its guards are longer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kHangGuardScale = 5;
#else
inline constexpr int kHangGuardScale = 1;
#endif

// Returns the task's value, or nothing (and a test failure) when it did not finish within `limit`.
template <typename T>
auto await(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30 * kHangGuardScale))
{
    auto state = std::make_shared<detail::WaitState<T>>();
    auto driver = detail::drive<T>(std::move(task), state);
    if (!state->done) {
        QTimer::singleShot(limit, &state->loop, [s = state.get()] { s->loop.quit(); });
        state->loop.exec();
    }
    if (!state->done)
        ADD_FAILURE() << "task did not finish within " << limit.count() << " ms";
    if constexpr (std::is_void_v<T>)
        return state->done;
    else
        return std::move(state->value);
}

// Processes events until `predicate` holds or `limit` passes; returns whether it held.
template <typename Predicate>
bool waitUntil(Predicate predicate, std::chrono::milliseconds limit = std::chrono::seconds(30 * kHangGuardScale))
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    // The poll that sees the condition ends the wait with it: asking once more afterwards would
    // let the program move on (a predicate that settles runs posted work) and could answer for a
    // later state, one the wait was never about (a reload that began just after the first ended).
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!met && predicate()) {
            met = true;
            poll.stop();
            loop.quit();
        }
    });
    QTimer::singleShot(limit, &loop, [&] { loop.quit(); });
    if (predicate())
        return true;
    poll.start();
    loop.exec();
    return met || predicate();
}

} // namespace testsupport
