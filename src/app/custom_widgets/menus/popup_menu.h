// Opening a menu beside the control that asked for it, inside the program's window. The operating
// system only keeps a menu on the screen, so a menu opened from the last column of a table in a
// window smaller than the screen spilled past the window's edge and was cut by whatever lay
// beside it. Every menu of the kit and of the screens opens through popupInWindow.
//
//     kit::popupInWindow(menu, button, button->rect(), {kit::MenuEdge::Right, 6});
//
// The menu opens under the anchor, its left (or right) edge lined up with the anchor's; with no
// room to that side it flips to the other side of the anchor, with no room below it opens above;
// whatever still sticks out is pushed back inside the window.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QMenu;
class QWidget;

namespace kit {

// Which edge of the menu lines up with the same edge of its anchor.
enum class MenuEdge { Left, Right };

struct MenuPlacement {
    MenuEdge edge = MenuEdge::Left;
    int gap = 0; // between the anchor and the menu, in screen pixels
};

// The menu's top-left corner for a menu of `size` beside `anchor`, kept inside `bounds` (all in
// the same coordinates). A menu larger than `bounds` starts at its top-left corner.
QPoint menuTopLeft(const QRect& anchor, const QSize& size, const QRect& bounds, MenuPlacement placement);

// Opens `menu` beside `anchorRect` (in `anchor`'s coordinates) inside `anchor`'s window.
void popupInWindow(QMenu* menu, QWidget* anchor, const QRect& anchorRect, MenuPlacement placement = {});

// For a menu that its button opens itself (QPushButton::setMenu, a tool button's instant
// pop-up): each time it shows, it is moved beside `anchor` inside `anchor`'s window.
void keepInWindow(QMenu* menu, QWidget* anchor, MenuPlacement placement = {});

// For a menu that belongs to the whole screen rather than to its button (a phone page's menu):
// each time it shows, its top-right corner sits at the top-right corner of `inside`'s window,
// `fromTop` pixels down.
void keepAtWindowTopRight(QMenu* menu, QWidget* inside, int fromTop);

} // namespace kit
