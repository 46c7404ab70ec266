// Clock: the injectable source of time and timers. Everything time-bound (time limits,
// debounces, polls, toasts that fade) asks Clock::instance(), so tests can install a
// VirtualClock and run a 90-second limit in a few milliseconds of real time.
#pragma once

#include <QtCore/QDateTime>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace fw {

using Millis = std::chrono::milliseconds;

// A handle to a started timer. Copyable; cancel() stops it and releases what it holds at once.
// Dropping the handle does not stop the timer: its context object bounds its life instead.
class Timer {
public:
    struct State {
        bool alive = true;
        std::function<void()> release; // frees the clock's resources for this timer
    };

    Timer() = default;
    explicit Timer(std::shared_ptr<State> state);
    void cancel();
    bool active() const;

private:
    std::shared_ptr<State> m_state;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Wall-clock time in UTC.
    virtual QDateTime now() const = 0;
    // Time elapsed on a monotonic scale; only differences are meaningful.
    virtual Millis elapsed() const = 0;
    // Starts a timer. `context` (may be null) bounds its life: once the context is destroyed
    // the callback never runs.
    virtual Timer start(Millis interval, bool repeat, QObject* context, std::function<void()> callback) = 0;

    Timer singleShot(Millis delay, QObject* context, std::function<void()> callback);
    Timer every(Millis interval, QObject* context, std::function<void()> callback);

    // The clock in use; a SystemClock unless one was installed.
    static Clock& instance();
    // Replaces the clock in use (tests); null restores the system clock.
    static void install(std::shared_ptr<Clock> clock);
};

// The installed clock's "now" in the machine's local time.
QDateTime localNow();

// `co_await fw::sleepFor(d)`: resumes after `d` on the installed clock.
struct SleepAwaiter {
    Millis delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};
SleepAwaiter sleepFor(Millis delay);

// Real time and QTimer-based timers.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    Millis elapsed() const override;
    Timer start(Millis interval, bool repeat, QObject* context, std::function<void()> callback) override;
};

} // namespace fw
