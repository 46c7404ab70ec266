// The table area: the one way a listing places a table. It shows the loading skeleton while the
// listing's loading flag is set and the virtual data table after it, both on the same
// column-width map, in a rounded, bordered frame with the outer inset around it. Each switch from
// the skeleton back to the table starts the table at its top-left corner; a change notification
// of the source keeps the offsets where they were.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <functional>

class QStackedLayout;

namespace grid {

class DataGridModel;
class DataGridProxy;
class DataTableView;
class GridCellDelegate;
class TableSkeleton;
class TableFrame;

struct DataTableAreaOptions {
    ColumnWidthMap widths;           // design widths, scaled by the listing
    std::vector<GridColumn> columns; // in display order
    int skeletonRows = 10;
    qreal headerHeight = 50; // design units, scaled here
    qreal rowHeight = 50;    // design units, scaled here
    // Shown instead of header and rows while the table has no rows (the area takes it over).
    QWidget* emptyWidget = nullptr;
    std::function<void(const DataGridCellTapDetails&)> onCellTap;
    std::function<void(const DataGridCellLongPressDetails&)> onCellLongPress;
    // Unscaled; listings pass listingTableOuterPadding().
    QMargins outerPadding{0, 10, 0, 10};
    bool showHorizontalScrollbar = false;
    bool showVerticalScrollbar = false;
    bool useReportTheme = false;
    // The header band in the primary colour; rows shaded by turns (DataTableView).
    bool primaryHeader = false;
    bool alternateRows = false;
    // The columns fit the frame by their content (DataTableView::setFitToContent); the map gives
    // their design proportions. The skeleton shares the frame's width in those proportions.
    bool fitToContent = false;
    // The widths for the width the frame has inside, asked at every resize instead of stretching
    // `widths` (a table whose columns keep fixed widths beside ones that take the rest).
    std::function<ColumnWidthMap(qreal available)> widthsFor;
};

// Scaled 10 above and below, 0 at the sides.
QMargins listingTableOuterPadding();

class DataTableArea : public QWidget {
public:
    // `source` and `loading` belong to the listing and must outlive the area.
    DataTableArea(DataGridSource* source, const fw::Rx<bool>& loading, DataTableAreaOptions options, QWidget* parent = nullptr);
    ~DataTableArea() override;

    // New columns.
    void setColumns(std::vector<GridColumn> columns);
    // New columns with their design widths (a column that comes and goes takes its width along).
    void setColumns(std::vector<GridColumn> columns, ColumnWidthMap widths);
    // Paints the cells and runs their one live editor; its actionTriggered reports cell actions.
    GridCellDelegate* cellDelegate() const { return m_delegate; }

    DataGridModel* model() const { return m_model; }
    DataGridProxy* proxy() const { return m_proxy; }
    DataTableView* table() const { return m_table; }
    TableSkeleton* skeleton() const { return m_skeleton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct DataTableAreaProbe; // tells what stands in the frame
    void applyLoading(bool loading);
    void applyWidths();
    void showContent();

    DataTableAreaOptions m_options;
    DataGridModel* m_model;
    DataGridProxy* m_proxy;
    DataTableView* m_table;
    GridCellDelegate* m_delegate;
    TableSkeleton* m_skeleton;
    QWidget* m_empty;
    QStackedLayout* m_stack;
    TableFrame* m_frame;
    bool m_loading = false;
    fw::Subscription m_loadingSubscription;
};

} // namespace grid
