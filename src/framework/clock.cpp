#include "framework/clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <algorithm>
#include <limits>
#include <vector>

namespace fw {

namespace {
std::shared_ptr<Clock>& installed()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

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
    auto* timer = new QTimer(context ? context : QCoreApplication::instance());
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
        cb();
    });
    timer->start(int(total));
    return Timer(state);
}

struct VirtualClock::Impl {
    struct Pending {
        Millis due;
        uint64_t order;
        Millis interval;
        bool repeat;
        bool hasContext;
        QPointer<QObject> context;
        std::shared_ptr<Timer::State> state;
        std::shared_ptr<std::function<void()>> callback;
    };
    QDateTime wall;
    Millis now{0};
    uint64_t nextOrder = 0;
    std::vector<Pending> timers;

    void prune()
    {
        std::erase_if(timers, [](const Pending& p) { return !p.state->alive || (p.hasContext && !p.context); });
    }
};

VirtualClock::VirtualClock(QDateTime start) : d(std::make_unique<Impl>())
{
    d->wall = start.toUTC();
}

VirtualClock::~VirtualClock() = default;

QDateTime VirtualClock::now() const
{
    return d->wall.addMSecs(d->now.count());
}

Millis VirtualClock::elapsed() const
{
    return d->now;
}

Timer VirtualClock::start(Millis interval, bool repeat, QObject* context, std::function<void()> callback)
{
    auto state = std::make_shared<Timer::State>();
    interval = std::max(interval, Millis(0));
    d->timers.push_back({d->now + interval, d->nextOrder++, interval, repeat, context != nullptr, context, state,
                         std::make_shared<std::function<void()>>(std::move(callback))});
    return Timer(state);
}

void VirtualClock::advance(Millis span)
{
    const Millis target = d->now + std::max(span, Millis(0));
    for (;;) {
        QCoreApplication::sendPostedEvents();
        d->prune();
        auto next = std::min_element(d->timers.begin(), d->timers.end(), [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == d->timers.end() || next->due > target)
            break;
        Impl::Pending fired = *next;
        d->now = fired.due;
        if (fired.repeat) {
            // A zero interval would never let time move on; treat it as one millisecond.
            next->due = fired.due + std::max(fired.interval, Millis(1));
            next->order = d->nextOrder++;
        } else {
            next->state->alive = false;
            d->timers.erase(next);
        }
        (*fired.callback)();
    }
    d->now = target;
    QCoreApplication::sendPostedEvents();
}

void VirtualClock::setNow(const QDateTime& utc)
{
    d->wall = utc.toUTC().addMSecs(-d->now.count());
}

size_t VirtualClock::pendingTimers() const
{
    d->prune();
    return d->timers.size();
}

ScopedVirtualClock::ScopedVirtualClock() : m_clock(std::make_shared<VirtualClock>())
{
    Clock::install(m_clock);
}

ScopedVirtualClock::~ScopedVirtualClock()
{
    Clock::install(nullptr);
}

} // namespace fw
