// Pop-ups drawn as windows of their own (menus above all): whether they may be translucent, and
// the one step that makes a pop-up translucent or opaque accordingly.
//
// A translucent window on X11 gets a visual with an alpha channel, and only a compositing
// manager blends it with what lies behind. Without one the X server shows the window's pixels as
// they stand, so every transparent pixel (a rounded card's corners, a see-through background)
// comes out black. There the pop-up is made opaque instead, in the same colours, with its
// rounded corners cut by a window mask so they still show what lies behind.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QWidget;

namespace kit {

// Whether top-level windows may be translucent now: on X11 only while a compositing manager runs
// (it owns the _NET_WM_CM_S<screen> selection, asked of the X server each time); on the other
// platforms always.
bool translucentWindowsAllowed();

// Readies a top-level pop-up that has not been shown yet: translucent where allowed, so its
// rounded corners (of `cornerRadius`) show what lies behind; otherwise opaque, with its corners
// cut away by a mask that follows the pop-up's size. A radius of 0 needs no mask.
void preparePopupWindow(QWidget* popup, qreal cornerRadius);

// Undoes preparePopupWindow: no translucency, no mask.
void releasePopupWindow(QWidget* popup);

// Moves `popup` (sized already) under `anchor`, its left edges aligned, kept on the anchor's
// screen: moved left when it would run past the screen's right edge, and opened above the anchor
// when there is no room for it below but there is above.
void placePopupUnder(QWidget* popup, const QWidget* anchor);
// Where placePopupUnder puts a pop-up of `size` for an anchor at `anchor` (global) on a screen
// whose free part is `room`: its top-left corner.
QPoint popupPlaceUnder(const QRect& anchor, const QSize& size, const QRect& room);

// The list of a combo box opens as wide as the box in Qt's own styles, so an entry longer than a
// narrow box was drawn cut ("Point Of Sa" in a filter). Called as the list's window shows: widens
// it to its widest entry from the box's left edge, moved left only as far as the box's window
// needs to hold it.
void widenComboListToEntries(QWidget* listWindow);
// The list's rectangle (global) once widened to `neededWidth` inside `bounds` (the box's window).
QRect widenedComboList(const QRect& list, int neededWidth, const QRect& bounds);

} // namespace kit
