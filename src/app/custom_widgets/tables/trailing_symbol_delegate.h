// One column's cells drawn by the table's own delegate with a symbol at the end of their input
// box (a calendar after a picked day, telling the cell opens a picker). Everything else, taps,
// editing and tooltips, stays with the table's delegate, so the column behaves as the others do.
// Installed on the table view for that column (QAbstractItemView::setItemDelegateForColumn).
#pragma once

#include "app/custom_widgets/tables/table_look.h"
#include "app/theme/material_icon.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

namespace grid {

class GridCellDelegate;

class TrailingSymbolDelegate : public QStyledItemDelegate {
public:
    // `cells` is the table's delegate (DataTableArea::cellDelegate) and must outlive this one.
    TrailingSymbolDelegate(GridCellDelegate* cells, MaterialIcon symbol, TableLook look = {}, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the symbol sits in the cell at `cellRect` (empty for a cell without an input box).
    QRect symbolRect(const QRect& cellRect, const QModelIndex& index) const;
    // The width the symbol adds to a cell: a column holding it is kept at least this much wider
    // than its text needs, so the text never runs under the symbol.
    qreal symbolRoom() const;
    // The colour the symbol is drawn in, after the theme at the time of the call.
    QColor symbolColor() const;

private:
    QPointer<GridCellDelegate> m_cells;
    MaterialIcon m_symbol;
    TableLook m_look;
};

} // namespace grid
