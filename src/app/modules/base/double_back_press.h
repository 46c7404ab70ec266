// The way out of a phone screen reached from the bottom bar (the homes, My Orders, the account):
// the first back press only warns ("Press back again to exit") and opens a window of two
// seconds; a second press inside it leaves. Timed on the program's clock, so tests step it.
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"

class DoubleBackPress {
public:
    static constexpr fw::Millis kWindow{2000};

    DoubleBackPress() = default;
    ~DoubleBackPress() { m_timer.cancel(); }
    DoubleBackPress(const DoubleBackPress&) = delete;
    DoubleBackPress& operator=(const DoubleBackPress&) = delete;

    // True when the route may be left now.
    bool press();
    void cancel();
    fw::Rx<bool> pressedOnce{false};

private:
    fw::Timer m_timer;
};

