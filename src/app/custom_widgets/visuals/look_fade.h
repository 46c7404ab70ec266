// A part that is about to take another look (a card ticked, a chip chosen) passes from the old
// look to the new one over a short time instead of at once: the old look is laid over the part as
// a picture and fades out while the new one shows through. At once while animations are off.
#pragma once

#include "framework/clock.h"

class QWidget;

namespace kit {

// Call just before `part` changes its look; `part` must be shown for anything to fade.
void fadeLookChange(QWidget* part, fw::Millis length);

// The picture of the old look still lying over `part` (its opacity between 0 and 1), or a
// negative number when there is none.
double lookFadeLeft(const QWidget* part);

} // namespace kit
