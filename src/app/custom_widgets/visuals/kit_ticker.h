// KitTicker: the one frame clock of the kit's looping drawings (shimmer sweeps, spinners). A
// widget that loops asks to be animated; the ticker repaints it on every frame while it is shown
// and forgets it while hidden, and its single timer on fw::Clock runs only while some animated
// widget is shown. With the framework's animations off the timer never starts and the drawings
// hold a fixed frame, so screenshots and tests see one still picture.
#pragma once

#include "framework/clock.h"

class QWidget;

namespace kitticker {

constexpr fw::Millis kFrame{33};

// Repaints `widget` on every frame while it is shown, from now until it is destroyed.
void animate(QWidget* widget);

// Where a loop of `period` stands now, in [0, 1): from fw::Clock's elapsed time, or `still`
// while animations are off.
double phase(fw::Millis period, double still);

// Shown widgets being repainted now, and whether the frame timer runs (diagnostics and tests).
int shownCount();
bool running();

} // namespace kitticker
