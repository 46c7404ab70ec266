// A card that leaves sideways and fades as it goes (an entry taken off a list), drawn through
// an effect so the layout around it keeps its place until the entry is really gone. The motion
// runs on the program's clock and lasts what the animation switch gives it: none while
// animations are off.
#pragma once

#include "framework/clock.h"
#include "framework/completer.h"

class QWidget;

namespace kit {

inline constexpr fw::Millis kSlideFadeLength{300};

// Starts `widget`'s exit: it slides a third of its width to the right while it fades out, and
// stays invisible at the end. The completion is true once the motion has ended (at once with
// animations off), false when the widget went before it did.
fw::Completion<bool> slideFadeOut(QWidget* widget, fw::Millis nominal = kSlideFadeLength);

} // namespace kit
