// "After the first frame": runs a callback once a window has painted for the first time, after
// that paint has been handled, so work that may wait never holds up what the user sees first.
#pragma once

#include <functional>

class QWidget;

// Runs `callback` once, after `window`'s next paint (its first, for a window not yet shown); with
// no window, once the current event has been handled. Nothing runs when the window is destroyed
// first.
void runAfterFirstFrame(QWidget* window, std::function<void()> callback);
