// How a dialog frame comes and goes: by default it fades and grows in from 97 % over 120 ms on an
// ease-out-cubic curve; an opener may give its own length and starting size, and have it leave
// the same way in reverse when the pop-up closes.
#pragma once

#include "framework/clock.h"

struct PopDialogMotion {
    fw::Millis length{120};
    qreal fromScale = 0.97;
    bool leaves = false;
};
