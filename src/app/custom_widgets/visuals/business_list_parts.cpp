/*
 * Configures the list view and turns mouse positions into businesses. businessOnCard narrows a row
 * to its card, and CardTap calls it at press and again at release to check that both hit the same
 * row.
 */
#include "app/custom_widgets/visuals/business_list_parts.h"

#include "app/custom_widgets/visuals/business_row_delegate.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>

#include <utility>

namespace business_list {

void setUpListView(QListView* list, QObject* viewportFilter)
{
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->setAutoFillBackground(false);
    list->viewport()->setAttribute(Qt::WA_Hover);
    list->viewport()->installEventFilter(viewportFilter);
}

// `index` is written on a hit alone; on a miss it keeps the caller's value.
const Business* businessOnCard(const QListView* list, const QPoint& point, QModelIndex* index)
{
    const QModelIndex at = list->indexAt(point);
    if (!at.isValid() || !BusinessRowDelegate::cardRect(list->visualRect(at)).contains(point))
        return nullptr;
    if (index)
        *index = at;
    return BusinessRowDelegate::businessAt(at);
}

void CardTap::press(const QListView* list, const QMouseEvent* event)
{
    QModelIndex index;
    // A persistent index follows its row when the model changes between press and release, and
    // turns invalid if the row is removed.
    m_pressed = event->button() == Qt::LeftButton && businessOnCard(list, event->position().toPoint(), &index)
        ? QPersistentModelIndex(index)
        : QPersistentModelIndex();
}

const Business* CardTap::release(const QListView* list, const QMouseEvent* event)
{
    // Emptied whatever the button, so one press yields at most one tap.
    const QPersistentModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
    if (event->button() != Qt::LeftButton || !pressed.isValid())
        return nullptr;
    QModelIndex index;
    const Business* business = businessOnCard(list, event->position().toPoint(), &index);
    return business && index == QModelIndex(pressed) ? business : nullptr;
}

} // namespace business_list
