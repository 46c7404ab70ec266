// A countdown in whole seconds on the program's clock, for the validity of a one-time code and
// the wait before another may be asked for; `onEnd` runs when it reaches zero.
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>

class ResendCountdown {
public:
    static constexpr int kSeconds = 60;

    ResendCountdown() = default;
    ~ResendCountdown();
    ResendCountdown(const ResendCountdown&) = delete;
    ResendCountdown& operator=(const ResendCountdown&) = delete;

    fw::Rx<int> secondsLeft{kSeconds};
    std::function<void()> onEnd;

    void start(int seconds = kSeconds);
    void stop();
    bool running() const { return m_timer.active(); }

    // Whole minutes, " : ", remaining seconds, neither with leading zeros ("1 : 5" for 65).
    static QString text(int seconds);

private:
    void tick();
    fw::Timer m_timer;
};
