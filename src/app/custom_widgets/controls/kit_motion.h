// KitMotion: a value that eases towards a target over a short time, for the kit's small
// animations (hover lifts, underlines, tab fades). Every running motion of the process moves on
// one shared tick of fw::Clock, which exists only while some motion runs, so a screen full of
// cards holds no timers at rest and tests move the animations with the virtual clock. With the
// framework's animation switch off a motion jumps to its target at once.
#pragma once

#include "framework/clock.h"

#include <QtCore/QEasingCurve>

#include <functional>

class KitMotion {
public:
    // `onValue` hears every new value (not the starting one).
    explicit KitMotion(qreal start = 0, std::function<void(qreal)> onValue = {});
    ~KitMotion();
    KitMotion(const KitMotion&) = delete;
    KitMotion& operator=(const KitMotion&) = delete;

    qreal value() const { return m_value; }
    qreal target() const { return m_to; }
    bool running() const { return m_running; }

    // Eases from the current value to `to` over `duration` (shortened to nothing while animations
    // are off); `done` runs once the target is reached, unless another call replaced this move.
    void animateTo(qreal to, fw::Millis duration, QEasingCurve curve = QEasingCurve::OutCubic, std::function<void()> done = {});
    // Sets the value at once and stops any move.
    void jumpTo(qreal value);

private:
    friend struct KitMotionTicker;
    void advance(fw::Millis now);
    void stop();

    qreal m_value;
    qreal m_from = 0;
    qreal m_to = 0;
    fw::Millis m_startedAt{0};
    fw::Millis m_duration{0};
    QEasingCurve m_curve;
    bool m_running = false;
    std::function<void(qreal)> m_onValue;
    std::function<void()> m_done;
};
