// What the sign-in and sign-up pages hand their frames: the saved dark-mode choice (these pages
// keep the user's saved look), and, on a press of the language selector, the browser build's
// audio unlock, which needs a user gesture before sounds may play.
#pragma once

#include "app/custom_widgets/layout/screen_layout_widgets.h"

#include <functional>

class QWidget;

AuthFrameInputs authFrameInputs();
// The frame's palette for the saved choice now.
AuthScreenTheme authScreenTheme();
// Fills `page` with the sign-in frame's template around the body `frame` builds: the same page
// at the three width bands.
void fillWithAuthFrame(QWidget* page, std::function<QWidget*()> frame);
