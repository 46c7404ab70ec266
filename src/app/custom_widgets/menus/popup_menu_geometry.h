// Where the floating pop-ups of the top bar go: the profile menu under its trigger, the side
// panels beside the open menu, and the location card under its chip. Pure arithmetic on screen
// rectangles, so the rules are tested without a window.
//
// Every length here is a design length: `unit` is what one design pixel measures on screen
// (customSizeScaler(1) in the program, 0.86 in the desktop build). Widths are clamped with
// dialog_parts::clampedLength, so a screen narrower than a minimum never gives crossed bounds
// or a negative width.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <vector>

namespace popup_menus {

// The open profile menu's rectangle as the side panels read it.
struct MenuGeometry {
    qreal left = 0;
    qreal top = 0;
    qreal width = 0;
    qreal maxHeight = 0;
};

// The profile menu's content width from the widths of its entry titles (in any order): the
// widest row (36 + 15 + title + 36) plus 16; only 16 with no entries.
qreal profileMenuContentWidth(const std::vector<qreal>& titleWidths, qreal unit);

// The menu under `trigger` (screen coordinates) on a screen of `screen`: 6 below the trigger,
// at least as wide as the trigger and its content, between 200 and W - 32 wide, kept 16 from
// both screen edges, and no taller than 300 (120 at least, even with little room below).
MenuGeometry profileMenuGeometry(const QRectF& trigger, const QSizeF& screen, qreal contentWidth, qreal unit);

// The 16 x 8 arrow's top-left corner: centred on the anchor's centre line, just above `top`.
QPointF arrowTopLeft(const QRectF& anchor, qreal top, qreal unit);

// A side panel beside the open menu: up to 400 wide (W - 32 at most), between 280 and
// `tallest` high (menu height + 120 in between), to the menu's right when it fits, else to its
// left, never closer than 16 to the left edge or 12 to the top and bottom edges.
QRectF sidePanelRect(const MenuGeometry& menu, const QSizeF& screen, qreal tallest, qreal unit);
// The two panels differ only in their tallest height.
inline constexpr qreal kSwitchProfileTallest = 420;
inline constexpr qreal kManageBusinessTallest = 480;

// The location card under its chip: 6 below, as wide as the chip clamped to 500..700, shifted
// left to stay 16 from the right edge and never left of 16; 100 high.
QRectF locationCardRect(const QRectF& chip, const QSizeF& screen, qreal unit);

// A card under its button, their right edges lined up: `width` wide (W - 32 at most), moved to
// stay 16 from both screen edges, 6 below the button, and no taller than the room below it less
// 16, though never less than 200 (the card scrolls within).
MenuGeometry anchoredCardGeometry(const QRectF& anchor, const QSizeF& screen, qreal width, qreal unit);

} // namespace popup_menus
