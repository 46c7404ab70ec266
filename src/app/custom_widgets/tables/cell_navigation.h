// Where editing moves from a click-to-edit cell. Each table answers from its own model, so two
// tables on one screen (a dialog over a grid) never share or wipe each other's order.
#pragma once

#include <functional>
#include <optional>

namespace grid {

struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

enum class GridDirection { Left, Right, Up, Down };

using EditablePredicate = std::function<bool(int row, int column)>;

// Tab order: the editable cells row by row, wrapping from the last to the first (and back in
// reverse). Nothing when `from` is not editable or is the only editable cell.
std::optional<CellPosition> nextTabTarget(CellPosition from, int rows, int columns, const EditablePredicate& editable,
                                          bool reverse);

// The nearest editable cell in `direction`, skipping cells that are not editable; nothing at the
// edge of the table (no wrapping).
std::optional<CellPosition> adjacentEditableCell(CellPosition from, GridDirection direction, int rows, int columns,
                                                 const EditablePredicate& editable);

} // namespace grid
