/*
 * Routes time reads and timers through one replaceable process-wide clock, whose default runs on
 * QTimer. One-shot, repeating and sleep calls all end in the installed clock's virtual start().
 * For a system timer, a shared state links the returned handle to the QTimer: cancelling clears
 * its alive flag and runs its release function, and the timeout handler checks that flag before
 * calling back. Delays beyond int milliseconds take a separate chained path.
 */
#include "framework/clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <algorithm>
#include <limits>

namespace fw {

namespace {
std::shared_ptr<Clock>& installed()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

Timer::Timer(std::shared_ptr<State> state) : m_state(std::move(state)) {}

void Timer::cancel()
{
    if (!m_state || !m_state->alive)
        return;
    m_state->alive = false;
    // Taking the function out first leaves the state empty before it runs, and whatever it
    // captured is freed on return.
    if (auto release = std::exchange(m_state->release, {}))
        release();
}

bool Timer::active() const
{
    return m_state && m_state->alive;
}

Timer Clock::singleShot(Millis delay, QObject* context, std::function<void()> callback)
{
    return start(delay, false, context, std::move(callback));
}

Timer Clock::every(Millis interval, QObject* context, std::function<void()> callback)
{
    return start(interval, true, context, std::move(callback));
}

QDateTime localNow()
{
    return Clock::instance().now().toLocalTime();
}

void SleepAwaiter::await_suspend(std::coroutine_handle<> handle) const
{
    // The returned Timer is dropped, which does not stop the timer.
    Clock::instance().singleShot(delay, nullptr, [handle] { handle.resume(); });
}

SleepAwaiter sleepFor(Millis delay)
{
    return SleepAwaiter{delay};
}

Clock& Clock::instance()
{
    return *installed();
}

void Clock::install(std::shared_ptr<Clock> clock)
{
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

Millis SystemClock::elapsed() const
{
    // Started by the first call, which therefore returns about zero.
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return Millis(since.elapsed());
}

namespace {

// A QTimer counts in int milliseconds; a longer delay (a server's ping interval can announce one)
// is run as a chain of steps of at most this length, never cut to 32 bits.
constexpr Millis::rep kLongestQtTimer = std::numeric_limits<int>::max();

void startChained(QTimer* timer, const std::shared_ptr<Timer::State>& state, Millis::rep total, bool repeat,
                  std::function<void()> callback)
{
    timer->setSingleShot(true);
    state->release = [weak = QPointer<QTimer>(timer)] {
        if (weak) {
            weak->stop();
            weak->deleteLater();
        }
    };
    auto left = std::make_shared<Millis::rep>(total);
    auto step = [timer, left] {
        // For 3,000,000,000 ms the first step takes 2,147,483,647 and leaves 852,516,353 for the
        // second; the callback waits until nothing is left.
        const Millis::rep now = std::min(*left, kLongestQtTimer);
        *left -= now;
        timer->start(int(now));
    };
    QObject::connect(timer, &QTimer::timeout, timer, [timer, state, repeat, total, left, step, cb = std::move(callback)] {
        if (!state->alive) {
            timer->deleteLater();
            return;
        }
        if (*left > 0) {
            step();
            return;
        }
        if (repeat) {
            *left = total;
            step();
        } else {
            // Closed before the callback runs, so active() is already false inside it and cancel()
            // there does nothing.
            state->alive = false;
            state->release = {};
            timer->deleteLater();
        }
        cb();
    });
    step();
}

} // namespace

Timer SystemClock::start(Millis interval, bool repeat, QObject* context, std::function<void()> callback)
{
    auto state = std::make_shared<Timer::State>();
    // Parenting to the context deletes the timer along with it, which is what stops later
    // callbacks.
    auto* timer = new QTimer(context ? context : QCoreApplication::instance());
    // A negative interval becomes 0 and fires on a coming event loop pass.
    const Millis::rep total = std::max<Millis::rep>(0, interval.count());
    if (total > kLongestQtTimer) {
        startChained(timer, state, total, repeat, std::move(callback));
        return Timer(state);
    }
    timer->setSingleShot(!repeat);
    timer->setTimerType(Qt::PreciseTimer);
    // A cancelled timer goes at once, so time limits re-armed on long transfers do not pile up.
    state->release = [weak = QPointer<QTimer>(timer)] {
        if (weak) {
            weak->stop();
            weak->deleteLater();
        }
    };
    QObject::connect(timer, &QTimer::timeout, timer, [timer, state, repeat, cb = std::move(callback)] {
        if (!state->alive) {
            timer->deleteLater();
            return;
        }
        if (!repeat) {
            state->alive = false;
            state->release = {};
            timer->deleteLater();
        }
        // deleteLater() only queues the deletion, so the stored callback survives this call even
        // when it cancels its own timer.
        cb();
    });
    timer->start(int(total));
    return Timer(state);
}

} // namespace fw
