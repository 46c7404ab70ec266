// Painting rows of a ListModel<T> or TableModel<T> in a view, without a widget per row.
//
// A screen derives from RowDelegate<T> and paints one row from the row value itself; the base
// draws the item background (selection, hover, focus) in the current style, sets the pen to the
// matching text colour and looks through any proxies to the row behind the index. Text is drawn
// as plain text (drawElided), never rich text.
#pragma once

#include "framework/list_model.h"

#include <QtWidgets/QStyledItemDelegate>

class QListView;
class QTableView;

namespace fw {

class RowDelegateBase : public QStyledItemDelegate {
public:
    // Every row is `rowHeight` pixels high (views lay out long lists fastest with one height).
    explicit RowDelegateBase(int rowHeight, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int rowHeight() const { return m_rowHeight; }

    // `text` on one line in `rect`, cut with an ellipsis where it does not fit.
    static void drawElided(QPainter* painter, const QRect& rect, const QString& text,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

protected:
    // Paints source row `row` of `source` inside `option.rect` (background already drawn).
    virtual void paintSourceRow(QPainter* painter, const QStyleOptionViewItem& option, const QAbstractItemModel* source,
                                int row) const = 0;

private:
    int m_rowHeight;
};

template <typename T>
class RowDelegate : public RowDelegateBase {
public:
    using RowDelegateBase::RowDelegateBase;

protected:
    // Paints `row` inside `option.rect`; `option.state` tells whether it is selected.
    virtual void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const T& row) const = 0;

private:
    void paintSourceRow(QPainter* painter, const QStyleOptionViewItem& option, const QAbstractItemModel* source,
                        int row) const final
    {
        const auto* rows = dynamic_cast<const RowSource<T>*>(source);
        if (const T* value = rows ? rows->rowAt(row) : nullptr)
            paintRow(painter, option, *value);
    }
};

// Sets a list view up for a long model: one row height for all rows, single selection, and the
// delegate when given.
void setUpRowView(QListView* view, QAbstractItemModel* model, QAbstractItemDelegate* delegate = nullptr);
// Sets a table view up for a long model: whole-row selection, fixed row heights, no row numbers,
// header sorting when the model is a proxy.
void setUpRowView(QTableView* view, QAbstractItemModel* model, int rowHeight);

} // namespace fw
