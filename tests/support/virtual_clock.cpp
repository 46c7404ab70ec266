/*
 * Computes time as a wall-clock base plus an elapsed offset, and keeps started timers in a list
 * until they fire or die. start() only queues; advance() moves the offset from one due time to the
 * next, running callbacks on the calling thread, and at last to the end of the span.
 * ScopedVirtualClock keeps such a clock installed for its own lifetime.
 */
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <algorithm>
#include <vector>

namespace fw {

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
    // Wall time at elapsed zero, not the current time; now() adds the offset.
    QDateTime wall;
    Millis now{0};
    uint64_t nextOrder = 0;
    std::vector<Pending> timers;

    void prune()
    {
        // A null context alone could mean that none was given or that it was destroyed; hasContext
        // tells the two apart.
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
        // Copied because the callback may start timers, which can reallocate the list and leave
        // next dangling.
        Impl::Pending fired = *next;
        d->now = fired.due;
        if (fired.repeat) {
            // A zero interval would never let time move on; treat it as one millisecond.
            next->due = fired.due + std::max(fired.interval, Millis(1));
            // A fresh number puts the repeat behind timers already queued for the same moment.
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
    // With 5,000 ms elapsed, setting 10:00:00 stores 09:59:55, so now() returns 10:00:00.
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
