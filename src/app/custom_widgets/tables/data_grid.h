// The data grid's plain model: columns, rows, cell positions, the row source every listing
// extends, and the column-width rule that makes a table fill the width it is given.
//
// A listing owns a DataGridSource. The table asks it how many rows there are and builds a row
// only when that row is painted (rowAt, then buildRow), so a listing of 100,000 records builds
// a screenful of rows, not 100,000. Cells are descriptors (grid_cell.h), never widgets.
#pragma once

#include "app/custom_widgets/tables/grid_cell.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace grid {

// One record as the source describes it: its cells, each naming its column.
struct DataGridRow {
    std::vector<GridCell> cells;
    friend bool operator==(const DataGridRow&, const DataGridRow&) = default;
};

// The built form of a row: one cell per cell of the row, in the same order, and the row's
// background (none: transparent). `clickable` shows the pointing hand over the row's cells.
struct DataGridRowAdapter {
    std::vector<GridCell> cells;
    std::optional<QColor> color;
    bool clickable = false;
};

// How a column's header label is laid out.
enum class HeaderLook {
    Left,    // start-aligned, 12 inset each side
    Centred, // centred, 10 inset each side
    Report,  // centred, white on the report header, only as wide as the label needs
};

struct GridColumn {
    QString columnName;
    QString label; // already formatted by formatHeaderLabel
    // NaN: not set, the column-width map decides.
    qreal width = std::numeric_limits<qreal>::quiet_NaN();
    HeaderLook look = HeaderLook::Left;
    // Where the table fits its columns to its content (DataTableView::setFitToContent):
    // `whole` keeps every cell of the column uncut (amounts, states, dates; a text of two lines
    // may take its second line, its words whole, where the table is narrow), `fold` > 0 lets the
    // column fold away when the table is too narrow for all of them (the highest number first),
    // and `least` is a width it never goes under.
    bool whole = false;
    int fold = 0;
    qreal least = 0;
};

// A cell position as taps report it: the header is row 0, so the first shown row is 1.
struct RowColumnIndex {
    int rowIndex = 0;
    int columnIndex = 0;
    friend bool operator==(const RowColumnIndex&, const RowColumnIndex&) = default;
};

struct DataGridCellDetails {
    RowColumnIndex rowColumnIndex;
    GridColumn column;
};
using DataGridCellTapDetails = DataGridCellDetails;
using DataGridCellLongPressDetails = DataGridCellDetails;

// The base of every listing's row source. rowCount and rowAt describe what to show now (a paged
// listing gives only the current page); buildRow turns one row into its cells. Call
// notifyChanged after changing what rowCount/rowAt return, notifyRowsChanged after changing
// rows in place (same count, same order), so the table repaints only those rows.
class DataGridSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int rowCount() const = 0;
    virtual DataGridRow rowAt(int index) const = 0;
    // By default the row's cells, in order, with the pointing hand and no colour.
    virtual DataGridRowAdapter buildRow(const DataGridRow& row) const;
    // The text the user committed in the editable cell of `columnName` on row `index`. True when
    // the source took it; the table then builds that row again (the source need not notify).
    virtual bool submitCell(int index, const QString& columnName, const QString& text);

    void notifyChanged() { Q_EMIT changed(); }
    void notifyRowsChanged(int first, int last) { Q_EMIT rowsChanged(first, last); }

Q_SIGNALS:
    void changed();
    void rowsChanged(int first, int last);
};

// An adapter without colour whose cells are the row's cells, with the pointing hand over them.
DataGridRowAdapter clickableDataGridRowAdapter(const DataGridRow& row);

// Insertion-ordered map from column name to preferred width (finite, not negative).
struct ColumnWidth {
    QString name;
    qreal width = 0;
    friend bool operator==(const ColumnWidth&, const ColumnWidth&) = default;
};
using ColumnWidthMap = std::vector<ColumnWidth>;

// The sum of the widths in map order.
qreal totalWidth(const ColumnWidthMap& widths);

// Stretches the widths in proportion so that they fill `maxWidth`; never shrinks them (a table
// too narrow scrolls instead). Unchanged when the map is empty, `maxWidth` is not a positive
// finite number, or the widths already reach within half a pixel of it.
ColumnWidthMap resolveColumnWidthsForConstraints(const ColumnWidthMap& widths, qreal maxWidth);

// The columns' widths as a table lays them out in an available width W.
struct TableWidths {
    ColumnWidthMap widths; // resolved, or the map unchanged when overflowing
    bool overflow = false; // the columns are wider than W: the table scrolls sideways
    qreal tableWidth = 0;  // W, or the total of the widths when overflowing
};
TableWidths planTableWidths(const ColumnWidthMap& widths, qreal available);

// One column as the content fit sees it: its design width, the width its widest content (its
// header included) needs on one line, the least width it may be given, and its fold order (0:
// never folds; the highest folds first).
struct ColumnFit {
    qreal design = 0;
    qreal need = 0;
    qreal least = 0;
    int fold = 0;
    // The least width at which the text shows whole on its lines (words kept whole), when that is
    // above `least`: given where it costs no column its place.
    qreal wrapped = 0;
};

struct ContentFitPlan {
    std::vector<qreal> widths; // 0 for a folded column
    std::vector<bool> folded;
    bool overflow = false; // even the least widths of the shown columns are wider than the room
};

// Fits columns into `available`: while the least widths do not fit, the column with the highest
// fold number (of equal ones the rightmost) folds away. When every shown column's need fits,
// each gets its need and the room left is shared in the design proportions; otherwise each gets
// its least width and the room above that is shared in proportion to what each still lacks of
// its need, so no column is cut more than the others relative to its content. When the least
// widths alone overflow, the columns keep them and the table scrolls sideways.
// Texts first get the room to show whole on their lines (`wrapped`) when that folds no more
// columns and scrolls no more than their least widths would.
ContentFitPlan fitColumnsToContent(const std::vector<ColumnFit>& columns, qreal available);

// Whole-pixel section widths for `widths`, summing exactly to `target` (the table width): each
// width is cut to whole pixels and what the cutting lost goes to the last section, so the last
// column ends exactly at the table's right edge.
std::vector<int> sectionWidths(const std::vector<qreal>& widths, int target);

// The columns in the same order, each whose name is a key of the map taking the map's width.
std::vector<GridColumn> columnsWithWidths(const std::vector<GridColumn>& columns, const ColumnWidthMap& widths);

// The width a table gives a column: the map's, else the column's own (0 when not set).
qreal columnWidth(const GridColumn& column, const ColumnWidthMap& widths);

// Header text: trimmed; an all-upper-case text becomes words in title case ('ORDER  NO' gives
// 'Order No'); an all-lower-case one gets a capital first letter; mixed case stays.
QString formatHeaderLabel(const QString& text);

// Column builders.
GridColumn normalGridColumn(const QString& columnName, const QString& label, std::optional<bool> alignLeft = std::nullopt,
                            std::optional<qreal> rowWidth = std::nullopt);
GridColumn normalGridColumnLeftHeader(const QString& columnName, const QString& label, qreal width);
GridColumn reportNormalGridColumn(const QString& columnName, const QString& label, std::optional<qreal> rowWidth = std::nullopt);

// The cells of `adapter` placed under `columns` by name: the exact name, else the same name in
// any case, else "action"/"actions" for each other, else the adapter's cell at the column's own
// position, else an empty cell.
std::vector<GridCell> resolveRowCells(const DataGridRow& row, const DataGridRowAdapter& adapter,
                                      const std::vector<GridColumn>& columns);

} // namespace grid
