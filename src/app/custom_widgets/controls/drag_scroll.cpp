#include "app/custom_widgets/controls/drag_scroll.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <optional>

namespace kit {

namespace {

// Watches the area's viewport, which hears every press its content lets through (labels, card
// backgrounds) and, once pressed there, the moves that follow.
class DragScroller final : public QObject {
public:
    static constexpr const char* kName = "kitDragScroller";
    explicit DragScroller(QAbstractScrollArea* area) : QObject(area), m_area(area)
    {
        setObjectName(QString::fromLatin1(kName));
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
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
            if (!m_from || !(move->buttons() & Qt::LeftButton))
                return false;
            const QPointF delta = move->globalPosition() - *m_from;
            if (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance())
                return false;
            m_dragging = true;
            m_area->horizontalScrollBar()->setValue(m_start.x() - qRound(delta.x()));
            m_area->verticalScrollBar()->setValue(m_start.y() - qRound(delta.y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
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
    std::optional<QPointF> m_from;
    QPoint m_start;
    bool m_dragging = false;
};

} // namespace

void dragToScroll(QAbstractScrollArea* area)
{
    // Once per area: a page built again over the same area adds no second scroller.
    if (area && !area->findChild<QObject*>(QString::fromLatin1(DragScroller::kName), Qt::FindDirectChildrenOnly))
        new DragScroller(area);
}

} // namespace kit
