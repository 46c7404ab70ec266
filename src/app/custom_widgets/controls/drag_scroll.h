// A scroll area that the mouse drags as a finger would: pressed on the content (not on a control
// that takes the press itself) and moved, the content follows the pointer up, down and sideways;
// a press that does not move past the platform's drag distance stays a plain press. The wheel and
// the scroll bars keep working as before.
//
// swipeBetweenPages: pages that a sideways drag turns, as a finger turns them. Pressed on a page
// (again not on a control that takes the press) and let go after a drag more sideways than up or
// down, by a fifth of the page's width or more, the next page (dragged to the left) or the one
// before (to the right) is asked for; the first and the last pages go no further. A shorter or
// mostly upright drag asks for nothing, and a release that ends a turning drag is no click.
#pragma once

#include <QtCore/qnamespace.h>

#include <functional>

class QAbstractScrollArea;
class QStackedWidget;
class QWidget;

namespace kit {

// `along`: the directions the content follows (a table whose rows only the wheel moves follows
// sideways only); a direction with nothing to scroll starts no drag. `onDragStart` hears when a
// press turns into a drag, so the area can drop what the press had begun (a long press).
void dragToScroll(QAbstractScrollArea* area, Qt::Orientations along = Qt::Horizontal | Qt::Vertical,
                  std::function<void()> onDragStart = {});

// A drag begun on `child`, a control inside the content of an area given `dragToScroll` that
// takes the press itself (a tab strip, a button of a row of them), scrolls the area as a drag on
// the area does. A press that does not move past the drag distance stays the control's own
// click; once it turns into a drag the control is let go, and its release is no click.
void dragToScrollFrom(QAbstractScrollArea* area, QWidget* child);

// `select` receives the index of the page asked for; the pages are those `pages` holds now.
void swipeBetweenPages(QStackedWidget* pages, std::function<void(int index)> select);

} // namespace kit
