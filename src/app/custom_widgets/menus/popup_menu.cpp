#include "app/custom_widgets/menus/popup_menu.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kit {

namespace {

// Moves a span of `length` starting at `start` back inside [low, high); a span longer than the
// room starts at `low`.
int keptInside(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint menuTopLeft(const QRect& anchor, const QSize& size, const QRect& bounds, MenuPlacement placement)
{
    const int w = size.width(), h = size.height();
    const int right = bounds.left() + bounds.width(); // one past the last column, unlike QRect::right()
    const int bottom = bounds.top() + bounds.height();
    const int anchorRight = anchor.left() + anchor.width();
    const int anchorBottom = anchor.top() + anchor.height();

    const int alignedLeft = anchor.left();
    const int alignedRight = anchorRight - w;
    int x = placement.edge == MenuEdge::Left ? alignedLeft : alignedRight;
    if (placement.edge == MenuEdge::Left && x + w > right)
        x = alignedRight;
    else if (placement.edge == MenuEdge::Right && x < bounds.left())
        x = alignedLeft;
    x = keptInside(x, w, bounds.left(), right);

    int y = anchorBottom + placement.gap;
    const int above = anchor.top() - placement.gap - h;
    // Above only when it fits there, or when more of it shows there than below.
    if (y + h > bottom && (above >= bounds.top() || anchor.top() - bounds.top() > bottom - anchorBottom))
        y = above;
    y = keptInside(y, h, bounds.top(), bottom);
    return {x, y};
}

namespace {

QRect windowOnScreen(const QWidget* anchor)
{
    const QWidget* window = anchor->window();
    return {window->mapToGlobal(QPoint(0, 0)), window->size()};
}

// Moves its menu beside the anchor each time the menu shows, after its button placed it.
class InWindowKeeper : public QObject {
public:
    InWindowKeeper(QMenu* menu, QWidget* anchor, MenuPlacement placement)
        : QObject(menu),
          m_anchor(anchor),
          m_placement(placement)
    {
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && m_anchor && event->type() == QEvent::Show) {
            const QRect anchor(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
            const QPoint at = menuTopLeft(anchor, menu->size(), windowOnScreen(m_anchor), m_placement);
            if (at != menu->pos())
                menu->move(at);
        }
        return false;
    }

private:
    QPointer<QWidget> m_anchor;
    MenuPlacement m_placement;
};

// Moves its menu to the window's top-right corner, a set distance down, each time it shows.
class CornerKeeper : public QObject {
public:
    CornerKeeper(QMenu* menu, QWidget* inside, int fromTop) : QObject(menu), m_inside(inside), m_fromTop(fromTop)
    {
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && m_inside && event->type() == QEvent::Show) {
            const QRect bounds = windowOnScreen(m_inside);
            // A zero-sized anchor at the corner: the menu's right edge on the window's.
            const QRect corner(bounds.left() + bounds.width(), bounds.top() + m_fromTop, 0, 0);
            const QPoint at = menuTopLeft(corner, menu->size(), bounds, {MenuEdge::Right, 0});
            if (at != menu->pos())
                menu->move(at);
        }
        return false;
    }

private:
    QPointer<QWidget> m_inside;
    int m_fromTop;
};

} // namespace

void keepInWindow(QMenu* menu, QWidget* anchor, MenuPlacement placement)
{
    if (menu && anchor)
        new InWindowKeeper(menu, anchor, placement);
}

void keepAtWindowTopRight(QMenu* menu, QWidget* inside, int fromTop)
{
    if (menu && inside)
        new CornerKeeper(menu, inside, fromTop);
}

void popupInWindow(QMenu* menu, QWidget* anchor, const QRect& anchorRect, MenuPlacement placement)
{
    if (!menu || !anchor)
        return;
    const QRect bounds = windowOnScreen(anchor);
    const QRect globalAnchor(anchor->mapToGlobal(anchorRect.topLeft()), anchorRect.size());
    // The size the menu takes once its style sheet and font are applied and its width limits
    // hold, as the menu sizes itself when it opens.
    menu->ensurePolished();
    const QSize size = menu->sizeHint().expandedTo(menu->minimumSize()).boundedTo(menu->maximumSize());
    menu->popup(menuTopLeft(globalAnchor, size, bounds, placement));
}

} // namespace kit
