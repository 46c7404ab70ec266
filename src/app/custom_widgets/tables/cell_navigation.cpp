/*
 * Looks for the next cell to edit by stepping through grid positions and asking the caller's
 * predicate about each, keeping no state between calls.
 */
#include "app/custom_widgets/tables/cell_navigation.h"

namespace grid {

namespace {

bool inside(CellPosition p, int rows, int columns)
{
    return p.row >= 0 && p.row < rows && p.column >= 0 && p.column < columns;
}

} // namespace

std::optional<CellPosition> nextTabTarget(CellPosition from, int rows, int columns, const EditablePredicate& editable,
                                          bool reverse)
{
    if (!inside(from, rows, columns) || !editable(from.row, from.column))
        return std::nullopt;
    // Cells are numbered row by row in 64 bits, so rows times columns cannot overflow an int.
    const qint64 total = qint64(rows) * columns;
    const qint64 start = qint64(from.row) * columns + from.column;
    // Adding total - 1 modulo total is one step back without going negative: in 2 rows of 3,
    // reverse from cell 0 gives (0 + 5) % 6 = 5, the last cell.
    const qint64 step = reverse ? total - 1 : 1;
    for (qint64 n = (start + step) % total; n != start; n = (n + step) % total) {
        const CellPosition p{int(n / columns), int(n % columns)};
        if (editable(p.row, p.column))
            return p;
    }
    return std::nullopt;
}

std::optional<CellPosition> adjacentEditableCell(CellPosition from, GridDirection direction, int rows, int columns,
                                                 const EditablePredicate& editable)
{
    const int dRow = direction == GridDirection::Up ? -1 : direction == GridDirection::Down ? 1 : 0;
    const int dColumn = direction == GridDirection::Left ? -1 : direction == GridDirection::Right ? 1 : 0;
    if (!inside(from, rows, columns))
        return std::nullopt;
    // The walk starts beside `from`, which need not be editable itself, unlike in nextTabTarget.
    for (CellPosition p{from.row + dRow, from.column + dColumn}; inside(p, rows, columns);
         p = {p.row + dRow, p.column + dColumn}) {
        if (editable(p.row, p.column))
            return p;
    }
    return std::nullopt;
}

} // namespace grid
