// A listing's table on screen, read and pressed as a user does: the shown table of a table area,
// a row found by the text of its first cell, and an action of the row's actions cell clicked
// where it is painted.
#pragma once

#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace testsupport {

// The painted table of the shown table area named `areaName`; null while none is shown.
inline grid::DataTableView* shownTable(const QString& areaName)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == areaName && w->isVisible())
            if (auto* table = w->findChild<grid::DataTableView*>())
                return table;
    return nullptr;
}

// The row whose cell in `column` (the first unless told) reads `text`; -1 when there is none.
inline int tableRowOf(grid::DataTableView* table, const QString& text, int column = 0)
{
    for (int r = 0; table && r < table->model()->rowCount(); ++r)
        if (table->model()->index(r, column).data().toString() == text)
            return r;
    return -1;
}

// The text of a cell as its model holds it; empty outside the table.
inline QString tableCellAt(grid::DataTableView* table, int row, int column)
{
    if (!table || row < 0 || row >= table->model()->rowCount() || column >= table->model()->columnCount())
        return {};
    return table->model()->index(row, column).data().toString();
}

// Clicks the action `id` of the row's actions cell (the last column); false when the row has no
// such action.
inline bool pressTableAction(grid::DataTableView* table, int row, const QString& id)
{
    if (!table || row < 0 || row >= table->model()->rowCount())
        return false;
    const QModelIndex actions = table->model()->index(row, table->model()->columnCount() - 1);
    const std::optional<grid::GridCell> cell = grid::gridCellAt(actions);
    auto* delegate = qobject_cast<grid::GridCellDelegate*>(table->itemDelegateForIndex(actions));
    if (!cell || !std::holds_alternative<grid::ActionsCell>(cell->content) || !delegate)
        return false;
    const auto& list = std::get<grid::ActionsCell>(cell->content);
    table->scrollTo(actions);
    const auto rects = delegate->actionRects(table->visualRect(actions), list);
    for (size_t i = 0; i < list.actions.size() && i < rects.size(); ++i)
        if (list.actions[i].id == id) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rects[i].center());
            return true;
        }
    return false;
}

} // namespace testsupport
