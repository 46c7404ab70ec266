// A clock for tests: time moves only when the test says so, and a scoped installer that puts it
// in place of the system clock for one test.
#pragma once

#include "framework/clock.h"

#include <memory>

namespace fw {

// Time that moves only when advance() is called. Timers due within the advanced span fire in
// due order (ties in start order), and posted Qt events are delivered between firings, so
// coroutines and queued calls woken by one timer run before the next fires.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC));
    ~VirtualClock() override;

    QDateTime now() const override;
    Millis elapsed() const override;
    Timer start(Millis interval, bool repeat, QObject* context, std::function<void()> callback) override;

    void advance(Millis span);
    void setNow(const QDateTime& utc); // moves wall time only; timers keep their schedule
    size_t pendingTimers() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Installs a virtual clock for a scope and restores the system clock after it.
class ScopedVirtualClock {
public:
    ScopedVirtualClock();
    ~ScopedVirtualClock();
    VirtualClock& operator*() { return *m_clock; }
    VirtualClock* operator->() { return m_clock.get(); }

private:
    std::shared_ptr<VirtualClock> m_clock;
};

} // namespace fw
