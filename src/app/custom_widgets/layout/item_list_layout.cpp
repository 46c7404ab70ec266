/*
 * Keeps layout items in a vector and gives subclasses one walk, arrange(), for both measuring and
 * placing, so the two cannot disagree.
 */
#include "app/custom_widgets/layout/item_list_layout.h"

ItemListLayout::~ItemListLayout()
{
    // Deleting a widget's item leaves the widget itself alive.
    for (QLayoutItem* item : m_items)
        delete item;
}

void ItemListLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
}

QLayoutItem* ItemListLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem* ItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // Ownership passes to the caller; the destructor no longer sees this item.
    QLayoutItem* item = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

int ArrangedLayout::heightForWidth(int width) const
{
    // The height of 0 is a placeholder: arrange() has to work from the width.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ArrangedLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : items())
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ArrangedLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}
