/*
 * Turns a trigger's box and a screen size into the rectangle of a pop-up, holding no state, so
 * equal inputs give equal results. The profile menu's content width feeds its geometry, and that
 * rectangle in turn places the side panel. Rectangles come in screen pixels, while fixed distances
 * are multiplied by `unit`.
 */
#include "app/custom_widgets/menus/popup_menu_geometry.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"

#include <algorithm>

namespace popup_menus {

// Puts a box of `width` at `left`, moved left to end `gap` from the right edge, then right to
// start at least `gap` from the left edge.
qreal keptInsideScreen(qreal left, qreal width, qreal screenWidth, qreal gap)
{
    if (left + width > screenWidth - gap)
        left = screenWidth - width - gap;
    // The left limit comes last and wins for a box wider than the room: 500 wide on a 400 screen
    // with gap 16 gives -116, then 16.
    return std::max(left, gap);
}

qreal profileMenuContentWidth(const std::vector<qreal>& titleWidths, qreal unit)
{
    // Title widths are added unscaled, so they must already be in screen pixels.
    qreal widest = 0;
    for (qreal text : titleWidths)
        widest = std::max(widest, (36 + 15 + 36) * unit + text);
    return widest + 16 * unit;
}

MenuGeometry profileMenuGeometry(const QRectF& trigger, const QSizeF& screen, qreal contentWidth, qreal unit)
{
    MenuGeometry menu;
    menu.top = trigger.bottom() + 6 * unit;
    menu.maxHeight = std::min(300 * unit, std::max(120 * unit, screen.height() - menu.top - 10 * unit));
    menu.width = dialog_parts::clampedLength(std::max(contentWidth, trigger.width()), 200 * unit, screen.width() - 32 * unit);
    menu.left = keptInsideScreen(trigger.left(), menu.width, screen.width(), 16 * unit);
    return menu;
}

MenuGeometry anchoredCardGeometry(const QRectF& anchor, const QSizeF& screen, qreal width, qreal unit)
{
    MenuGeometry card;
    // `width` is a design length scaled here, unlike the `contentWidth` of profileMenuGeometry.
    card.width = std::max(qreal(0), std::min(width * unit, screen.width() - 32 * unit));
    // Below 32 units of screen width the upper bound would drop under the lower, which std::clamp
    // does not allow; the inner max prevents that.
    card.left = std::clamp(anchor.right() - card.width, 16 * unit, std::max(16 * unit, screen.width() - card.width - 16 * unit));
    card.top = anchor.bottom() + 6 * unit;
    card.maxHeight = std::max(200 * unit, screen.height() - card.top - 16 * unit);
    return card;
}

QPointF arrowTopLeft(const QRectF& anchor, qreal top, qreal unit)
{
    // Half the arrow's width across, its full height up.
    return {anchor.left() + anchor.width() / 2 - 8 * unit, top - 8 * unit};
}

QRectF sidePanelRect(const MenuGeometry& menu, const QSizeF& screen, qreal tallest, qreal unit)
{
    const qreal width = std::max<qreal>(0, std::min(400 * unit, screen.width() - 32 * unit));
    // At unit 1 and `tallest` 480, a menu maxHeight of 300 gives 420, and 120 gives 240, raised to
    // 280.
    const qreal height = std::max(280 * unit, std::min(tallest * unit, menu.maxHeight + 120 * unit));
    qreal left = menu.left + menu.width + 8 * unit;
    if (left + width > screen.width() - 16 * unit)
        left = menu.left - width - 8 * unit;
    // With room on neither side, the panel may overlap the menu.
    left = std::max(left, 16 * unit);
    qreal top = menu.top;
    if (top + height > screen.height() - 12 * unit)
        top = std::max(12 * unit, screen.height() - height - 12 * unit);
    return {left, top, width, height};
}

QRectF locationCardRect(const QRectF& chip, const QSizeF& screen, qreal unit)
{
    const qreal width = dialog_parts::clampedLength(chip.width(), 500 * unit, 700 * unit);
    const qreal left = keptInsideScreen(chip.left(), width, screen.width(), 16 * unit);
    return {left, chip.bottom() + 6 * unit, width, 100 * unit};
}

} // namespace popup_menus
