/*
 * Two event filters, parented to the widget they serve, turn left-button drags into scrolling or
 * page turns. Both remember the global position of the press, wait until the pointer has moved far
 * enough, and consume the release that ends a drag so that it does not click. DragScroller writes
 * the scroll bars on each move, while PageSwiper decides only on release and reports an index.
 * Presses are let through, so a short press still reaches the widget under the pointer.
 */
#include "app/custom_widgets/controls/drag_scroll.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kit {

namespace {

// Watches the area's viewport, which hears every press its content lets through (labels, card
// backgrounds) and, once pressed there, the moves that follow.
class DragScroller final : public QObject {
public:
    // dragToScroll and dragToScrollFrom find an area's scroller by this object name, so it must
    // stay the same in all three places.
    static constexpr const char* kName = "kitDragScroller";
    DragScroller(QAbstractScrollArea* area, Qt::Orientations along, std::function<void()> onDragStart)
        : QObject(area),
          m_area(area),
          m_along(along),
          m_onDragStart(std::move(onDragStart))
    {
        setObjectName(QString::fromLatin1(kName));
        area->viewport()->installEventFilter(this);
    }

protected:
    // The viewport and any children added by dragToScrollFrom share this filter and its one set of
    // drag state. Global positions are used because a child's own coordinates shift as the content
    // scrolls under the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                m_from = press->globalPosition();
                m_start = QPoint(m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value());
                m_dragging = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Without a recorded press, or with the left button up, this is plain hovering and the
            // widget keeps the move.
            if (!m_from || !(move->buttons() & Qt::LeftButton))
                return false;
            QPointF delta = move->globalPosition() - *m_from;
            const auto scrolls = [](const QScrollBar* bar) { return bar->maximum() > bar->minimum(); };
            // An axis that is not followed or has no range is zeroed before the distance test, so
            // it cannot start a drag: 40 pixels sideways over content that only scrolls vertically
            // counts as 0.
            if (!(m_along & Qt::Horizontal) || !scrolls(m_area->horizontalScrollBar()))
                delta.setX(0);
            if (!(m_along & Qt::Vertical) || !scrolls(m_area->verticalScrollBar()))
                delta.setY(0);
            // manhattanLength adds both axes, so with a start distance of 10 a move of 6 and 5
            // begins a drag. Once dragging, the test is skipped and the content follows even back
            // to the press point.
            if (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance())
                return false;
            // This runs once per drag, because m_dragging is still false here and is set only
            // after the one-time steps.
            if (!m_dragging && m_onDragStart)
                m_onDragStart();
            // A button the drag began on is let go: it shows no press, and clicks nothing.
            if (!m_dragging)
                if (auto* button = qobject_cast<QAbstractButton*>(watched))
                    button->setDown(false);
            m_dragging = true;
            // The value is worked out from where the bar stood at the press, not from the last
            // move, so rounding never adds up. From 100, a pointer 30 pixels to the left gives
            // 130; setValue keeps the result within the bar's range.
            if (m_along & Qt::Horizontal)
                m_area->horizontalScrollBar()->setValue(m_start.x() - qRound(delta.x()));
            if (m_along & Qt::Vertical)
                m_area->verticalScrollBar()->setValue(m_start.y() - qRound(delta.y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // Read before the reset, since the return value depends on whether a drag was running.
            const bool dragged = m_dragging;
            m_from.reset();
            m_dragging = false;
            // A release that ends a drag is no click of what lies under the pointer.
            return dragged;
        }
        default:
            return false;
        }
    }

private:
    QAbstractScrollArea* m_area;
    Qt::Orientations m_along;
    std::function<void()> m_onDragStart;
    // Holds a value only between a left press and the next release; m_start has meaning only
    // during that time.
    std::optional<QPointF> m_from;
    QPoint m_start;
    bool m_dragging = false;
};

// Watches each page of a stack (its viewport, for a scrolling page) for a sideways drag.
class PageSwiper final : public QObject {
public:
    PageSwiper(QStackedWidget* pages, std::function<void(int)> select) : QObject(pages), m_pages(pages), m_select(std::move(select))
    {
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->widget(i);
            // A scroll area's mouse events arrive at its viewport, so the filter has to sit there
            // rather than on the page itself.
            auto* area = qobject_cast<QAbstractScrollArea*>(page);
            (area ? area->viewport() : page)->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                m_from = press->globalPosition();
                m_turning = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!m_from || !(move->buttons() & Qt::LeftButton))
                return false;
            const QPointF delta = move->globalPosition() - *m_from;
            // Once set, the flag stays until the release. With a start distance of 10, a move of
            // 12 across and 5 down sets it, while 12 across and 14 down does not.
            if (!m_turning && std::abs(delta.x()) >= QApplication::startDragDistance() && std::abs(delta.x()) > std::abs(delta.y()))
                m_turning = true;
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (!m_from || release->button() != Qt::LeftButton)
                return false;
            const QPointF delta = release->globalPosition() - *m_from;
            const bool turning = m_turning;
            m_from.reset();
            m_turning = false;
            if (!turning)
                return false;
            // The final position is judged again, so a drag brought back to its start turns
            // nothing. In a stack 400 wide, 80 pixels are needed.
            if (std::abs(delta.x()) > std::abs(delta.y()) && std::abs(delta.x()) >= m_pages->width() / 5.0) {
                const int current = m_pages->currentIndex();
                // Dragging right on page 0 gives -1, clamped to 0; that equals the current page,
                // so select is not called.
                const int wanted = std::clamp(current + (delta.x() < 0 ? 1 : -1), 0, m_pages->count() - 1);
                if (wanted != current && m_select)
                    m_select(wanted);
            }
            // Consumed even when the drag was too short to turn the page, because it had already
            // stopped being a click.
            return true;
        }
        default:
            return false;
        }
    }

private:
    QStackedWidget* m_pages;
    std::function<void(int)> m_select;
    std::optional<QPointF> m_from;
    bool m_turning = false;
};

} // namespace

void swipeBetweenPages(QStackedWidget* pages, std::function<void(int index)> select)
{
    if (pages)
        new PageSwiper(pages, std::move(select));
}

// A repeated call leaves the first scroller's directions and callback in force and drops the new
// ones.
void dragToScroll(QAbstractScrollArea* area, Qt::Orientations along, std::function<void()> onDragStart)
{
    // Once per area: a page built again over the same area adds no second scroller.
    if (area && !area->findChild<QObject*>(QString::fromLatin1(DragScroller::kName), Qt::FindDirectChildrenOnly))
        new DragScroller(area, along, std::move(onDragStart));
}

// Needs an earlier dragToScroll on the same area; without its scroller the call does nothing.
void dragToScrollFrom(QAbstractScrollArea* area, QWidget* child)
{
    if (!area || !child)
        return;
    auto* scroller = area->findChild<QObject*>(QString::fromLatin1(DragScroller::kName), Qt::FindDirectChildrenOnly);
    if (!scroller)
        return;
    // Installed again, a filter only moves to the front: a control is watched once.
    child->installEventFilter(scroller);
}

} // namespace kit
