// The table model over a DataGridSource, and the proxy that sorts and filters it.
//
// DataGridModel has one row per source row and one column per GridColumn. A cell's descriptor
// comes under kGridCellRole (for the cell delegate), its plain text under Qt::DisplayRole (for
// keyboard search, accessibility and the default delegate), its sort key under fw::SortKeyRole
// and the row's colour under kRowColorRole. The source's changed() resets the model (a view
// keeps its scroll offsets); rowsChanged() repaints those rows only.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

#include <functional>
#include <memory>
#include <vector>

namespace grid {

// True when the row shows the pointing hand (DataGridRowAdapter::clickable).
inline constexpr int kRowClickableRole = Qt::UserRole + 0x352;
// The row's background colour (invalid: transparent). The table paints it behind the whole row
// once, so no delegate paints it per cell.
inline constexpr int kRowColorRole = Qt::UserRole + 0x353;

// Plain text of a cell, as a screen reader or a text search reads it.
QString cellPlainText(const CellContent& content);

class DataGridModel : public QAbstractTableModel {
public:
    explicit DataGridModel(DataGridSource* source, std::vector<GridColumn> columns = {}, QObject* parent = nullptr);
    ~DataGridModel() override;

    DataGridSource* source() const { return m_source; }
    const std::vector<GridColumn>& columns() const { return m_columns; }
    // New columns (names, labels, widths) reset the model.
    void setColumns(std::vector<GridColumn> columns);

    // The row's cells under the columns, and its look; built on first use.
    struct BuiltRow {
        std::vector<GridCell> cells; // one per column
        std::optional<QColor> color;
        bool clickable = false;
    };
    // Null outside the rows. The pointer holds until the next call (older rows are let go).
    const BuiltRow* builtRow(int row) const;
    // How many built rows are kept.
    static constexpr int kRowCacheSize = 256;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Editable input cells are ItemIsEditable; their committed text goes to the source.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void sourceChanged();
    void sourceRowsChanged(int first, int last);
    void forget(int first, int last) const;

    QPointer<DataGridSource> m_source;
    std::vector<GridColumn> m_columns;
    int m_rowCount = 0;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// Sorts and filters a DataGridModel by functions of the source row's index, so a listing sorts
// and filters its own records without building their cells. Without a sort order it keeps the
// source's order; without a predicate it shows every row.
class DataGridProxy : public QSortFilterProxyModel {
public:
    using Predicate = std::function<bool(int sourceRow)>;

    explicit DataGridProxy(QObject* parent = nullptr);

    void setPredicate(Predicate predicate);
    // Runs the predicate again (what it reads changed).
    void refilter();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Predicate m_predicate;
};

} // namespace grid
