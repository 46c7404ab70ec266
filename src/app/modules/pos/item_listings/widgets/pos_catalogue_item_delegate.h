// What the delegates of the catalogue's three views (the grid's tiles, the phone's cards, the
// table's rows) stand on: the view whose rows they paint, the cache its pictures load through,
// decoded at the size the view draws them, and the painting of an item of a catalogue row only,
// antialiased, the painter given back as it came.
#pragma once

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <QtCore/QSize>
#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

template <class View>
class PosCatalogueItemDelegate : public QStyledItemDelegate {
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final
    {
        const PosCatalogueRowPtr row = m_view->rowOf(index);
        if (!row)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintItem(painter, option, index, row);
        painter->restore();
    }

protected:
    PosCatalogueItemDelegate(View* view, QSize pictureSize) : QStyledItemDelegate(view), m_view(view), m_images(view, pictureSize)
    {
    }

    virtual void paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                           const PosCatalogueRowPtr& row) const = 0;

    View* m_view;
    RowImagePainter m_images;
};
