// A progress dialog that blocks the window while work runs: a spinner over a dimming barrier,
// which neither a tap on the barrier nor Escape dismisses. Whoever opened it closes it by the
// handle it returns.
#pragma once

#include "framework/route_context.h"

namespace fw {
class Navigator;
}

namespace kit {

// Opens the dialog on `navigator`: a 3-unit spinner stroke in the primary colour over a black
// barrier at 0.3 opacity.
fw::DialogHandle openBlockingProgress(fw::Navigator& navigator);

} // namespace kit
