// The desktop waste catalogue's table as a person uses it: a row found by the name it shows, and
// a click on a part of its quantity control (the add button or count circle, or the pill's plus),
// where the row's cell draws it.
#pragma once

#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"

#include <QtTest/QTest>

namespace e2e {

inline constexpr int kWasteNameColumn = 1;
inline constexpr int kWasteQuantityColumn = 4;

// The row whose name is `name`, or -1.
inline int wasteCatalogueRow(grid::DataTableView* table, const QString& name)
{
    for (int r = 0; table && r < table->model()->rowCount(); ++r)
        if (table->model()->index(r, kWasteNameColumn).data().toString() == name)
            return r;
    return -1;
}

// The row's quantity control as its cell holds it now (an add button of 0 when it holds none).
inline grid::QuantityCell wasteControlAt(grid::DataTableView* table, int row)
{
    const QVariant cell = table->model()->index(row, kWasteQuantityColumn).data(grid::kGridCellRole);
    if (!cell.isValid())
        return {};
    const grid::GridCell held = cell.value<grid::GridCell>();
    const auto* control = std::get_if<grid::QuantityCell>(&held.content);
    return control ? *control : grid::QuantityCell{};
}

// A click on the control's add button or circle, or with `plus` on its pill's plus; false when
// the table has no item delegate to place it.
inline bool clickWasteControl(grid::DataTableView* table, int row, bool plus)
{
    const QModelIndex at = table->model()->index(row, kWasteQuantityColumn);
    auto* delegate = qobject_cast<grid::GridCellDelegate*>(table->itemDelegate());
    if (!delegate)
        return false;
    const QRect cellRect = delegate->contentRect(table->visualRect(at), at);
    const kit::quantity::Parts parts = delegate->quantityParts(cellRect, wasteControlAt(table, row));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, (plus ? parts.plus : parts.whole).center().toPoint());
    return true;
}

} // namespace e2e
