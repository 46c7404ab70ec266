// A scroll area that the mouse drags as a finger would: pressed on the content (not on a control
// that takes the press itself) and moved, the content follows the pointer up, down and sideways;
// a press that does not move past the platform's drag distance stays a plain press. The wheel and
// the scroll bars keep working as before.
#pragma once

class QAbstractScrollArea;

namespace kit {

void dragToScroll(QAbstractScrollArea* area);

} // namespace kit
