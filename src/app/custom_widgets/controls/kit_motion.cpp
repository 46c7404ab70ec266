#include "app/custom_widgets/controls/kit_motion.h"

#include "framework/animation.h"

#include <algorithm>
#include <vector>

// The one tick all running motions share. It is started on the clock in use when the first
// motion starts and cancelled when the last one stops; a clock installed meanwhile (a test
// fixture) gets a fresh tick at the next start.
struct KitMotionTicker {
    static constexpr fw::Millis kFrame{16};

    static KitMotionTicker& instance()
    {
        static KitMotionTicker ticker;
        return ticker;
    }

    void add(KitMotion* motion)
    {
        if (std::find(running.begin(), running.end(), motion) == running.end())
            running.push_back(motion);
        fw::Clock* clock = &fw::Clock::instance();
        if (!timer.active() || clock != timerClock) {
            timer.cancel();
            timerClock = clock;
            timer = clock->every(kFrame, nullptr, [this] { tick(); });
        }
    }

    void remove(KitMotion* motion)
    {
        std::erase(running, motion);
        if (running.empty())
            timer.cancel();
    }

    void tick()
    {
        const fw::Millis now = fw::Clock::instance().elapsed();
        // A motion may stop, start or delete others from its callbacks: walk a copy and skip
        // any that left the list meanwhile.
        const std::vector<KitMotion*> batch = running;
        for (KitMotion* motion : batch) {
            if (std::find(running.begin(), running.end(), motion) != running.end())
                motion->advance(now);
        }
    }

    std::vector<KitMotion*> running;
    fw::Timer timer;
    fw::Clock* timerClock = nullptr;
};

KitMotion::KitMotion(qreal start, std::function<void(qreal)> onValue) : m_value(start), m_to(start), m_onValue(std::move(onValue))
{}

KitMotion::~KitMotion()
{
    if (m_running)
        KitMotionTicker::instance().remove(this);
}

void KitMotion::stop()
{
    if (!m_running)
        return;
    m_running = false;
    KitMotionTicker::instance().remove(this);
}

void KitMotion::jumpTo(qreal value)
{
    stop();
    m_done = {};
    m_to = value;
    if (value == m_value)
        return;
    m_value = value;
    if (m_onValue)
        m_onValue(m_value);
}

void KitMotion::animateTo(qreal to, fw::Millis duration, QEasingCurve curve, std::function<void()> done)
{
    const fw::Millis length = fw::animationDuration(duration);
    if (length <= fw::Millis(0) || to == m_value) {
        jumpTo(to);
        if (done)
            done();
        return;
    }
    m_from = m_value;
    m_to = to;
    m_duration = length;
    m_curve = curve;
    m_done = std::move(done);
    m_startedAt = fw::Clock::instance().elapsed();
    m_running = true;
    KitMotionTicker::instance().add(this);
}

void KitMotion::advance(fw::Millis now)
{
    const qreal t = std::clamp(qreal((now - m_startedAt).count()) / qreal(m_duration.count()), 0.0, 1.0);
    m_value = t >= 1 ? m_to : m_from + (m_to - m_from) * m_curve.valueForProgress(t);
    if (t >= 1)
        stop();
    // The callbacks may delete this motion (its owner closing): read what they need first.
    auto done = t >= 1 ? std::exchange(m_done, {}) : std::function<void()>{};
    if (m_onValue)
        m_onValue(m_value);
    if (done)
        done();
}
