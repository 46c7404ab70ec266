// The virtual data table: a QTableView over a DataGridModel (usually through a DataGridProxy)
// with the kit's table look. Rows have one fixed height and columns fixed widths, so Qt places
// rows by arithmetic and asks the model only for the rows it paints; nothing is selectable
// (editing goes through the cell delegate's one live editor).
//
// The widths come from the column-width map and are fitted to the viewport by the width rule
// (data_grid.h) at every resize; when they are wider than the viewport the table scrolls
// sideways with its horizontal bar always shown. A wheel turn scrolls the rows until they reach
// their end; the rest of the turn scrolls the nearest scroll area around the table. Taps and
// long presses are reported with the header as row 0.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "framework/clock.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <functional>
#include <optional>

namespace grid {

class DataGridModel;

// The font the header draws its labels in, for a listing that sizes a column to its header.
QFont headerLabelFont();
// The lines a header label is drawn on in `width`: one when it fits, else up to `maxLines` with
// its words kept whole. Empty when it cannot be shown whole in that width.
QStringList headerLabelLines(const QString& label, qreal width, int maxLines);
// The least width at which `label` shows whole on up to `maxLines` lines (its insets not counted).
qreal headerLabelLeastWidth(const QString& label, int maxLines);

class DataTableHeader : public QHeaderView {
public:
    explicit DataTableHeader(QWidget* parent = nullptr);
    void setColumns(std::vector<GridColumn> columns) { m_columns = std::move(columns); }
    // The report palette's dark header band with white labels.
    void setReportTheme(bool on) { m_reportTheme = on; }
    bool reportTheme() const { return m_reportTheme; }
    // The primary colour's band with light labels (a preview of rows read from a file).
    void setPrimaryBand(bool on) { m_primaryBand = on; }
    bool primaryBand() const { return m_primaryBand; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<GridColumn> m_columns;
    bool m_reportTheme = false;
    bool m_primaryBand = false;
};

class DataTableView : public QTableView {
public:
    using CellCallback = std::function<void(const DataGridCellDetails&)>;
    static constexpr fw::Millis kLongPress{500};

    explicit DataTableView(QWidget* parent = nullptr);

    // Header height H and row height R in pixels (already scaled).
    void setHeights(int headerHeight, int rowHeight);
    // The columns (labels, looks) and the map their widths come from.
    void setColumns(std::vector<GridColumn> columns, ColumnWidthMap widths);
    const std::vector<GridColumn>& gridColumns() const { return m_columns; }
    void setScrollbarsAlwaysShown(bool vertical, bool horizontal);
    void setOnCellTap(CellCallback callback) { m_onTap = std::move(callback); }
    void setOnCellLongPress(CellCallback callback) { m_onLongPress = std::move(callback); }
    // Report tables: the report palette's header band and zebra rows (a row's own colour, when
    // its source gives one, still wins).
    void setReportTheme(bool on);
    // Rows shaded by turns, the even ones in the surface colour and the odd ones a shade darker,
    // so a wide row is followed by the eye (a row's own colour, when its source gives one, wins).
    void setAlternateRows(bool on);
    bool alternateRows() const { return m_alternateRows; }

    // Fit the columns to the viewport by their content (fitColumnsToContent) instead of the design
    // widths: amounts, states and headers are kept whole, text gives way (wrapped or elided, whole
    // on hover), and columns with a fold number fold away when even that does not fit. The
    // content is measured on the rows the model holds (up to kMeasuredRows) whenever they change.
    void setFitToContent(bool on);
    bool fitsToContent() const { return m_fitToContent; }
    static constexpr int kMeasuredRows = 200;
    // The last content fit (empty unless fitting to content).
    const ContentFitPlan& contentPlan() const { return m_contentPlan; }
    // What a tooltip over `index` says: the cell's whole text when it is cut, and the folded
    // columns' values of its row, one "Header: value" per line. Empty: no tooltip.
    QString tooltipFor(const QModelIndex& index) const;

    // The plan the last layout used, and whether the columns overflow the viewport.
    const TableWidths& widthPlan() const { return m_plan; }
    // The row under the pointer (-1: none).
    int hoveredRow() const { return m_hoveredRow; }
    // Both offsets back to the start.
    void resetScroll();

    void setModel(QAbstractItemModel* model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void applyWidths();
    void applyContentFit();
    // Keeps the last shown column's content clear of the upright scroll bar lying over the rows.
    void applyBarRoom();
    std::vector<ColumnFit> measureColumns() const;
    void setHovered(int row);
    DataGridCellDetails details(const QModelIndex& index) const;
    bool forwardToOuterPage(qreal delta);

    std::vector<GridColumn> m_columns;
    ColumnWidthMap m_widths;
    TableWidths m_plan;
    bool m_alwaysHorizontal = false;
    bool m_fitToContent = false;
    ContentFitPlan m_contentPlan;
    // The measured columns, kept until the rows or columns change.
    mutable std::optional<std::vector<ColumnFit>> m_measured;
    bool m_reportTheme = false;
    bool m_alternateRows = false;
    int m_rowHeight = 50;
    int m_hoveredRow = -1;
    CellCallback m_onTap;
    CellCallback m_onLongPress;
    QPersistentModelIndex m_pressed;
    bool m_longPressed = false;
    fw::Timer m_longPressTimer;
};

} // namespace grid
