/*
 * Puts the loading skeleton, the table and the empty view on three pages of one stack and decides
 * which of them shows. The source feeds the model, the model feeds the proxy, and the table reads
 * the proxy. The loading flag arrives in applyLoading() and changes of the proxy's rows arrive as
 * signals; both end in showContent(). Widths take a separate path: applyWidths() runs on new
 * columns and on every resize, and hands the same column-width map to skeleton and table.
 */
#include "app/custom_widgets/tables/data_table_area.h"

#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/theme/custom_font_style.h"

#include <QtWidgets/QStackedLayout>

#include <cmath>
#include <QtWidgets/QVBoxLayout>

namespace grid {

QMargins listingTableOuterPadding()
{
    const int v = qRound(customSizeScaler(10));
    return {0, v, 0, v};
}

// The model's initialiser reads the columns out of m_options, so m_options must stay declared
// before m_model.
DataTableArea::DataTableArea(DataGridSource* source, const fw::Rx<bool>& loading, DataTableAreaOptions options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_model(new DataGridModel(source, m_options.columns, this)),
      m_proxy(new DataGridProxy(this)),
      m_table(new DataTableView),
      m_delegate(new GridCellDelegate({}, this)),
      m_skeleton(new TableSkeleton),
      m_empty(new QWidget)
{
    setObjectName(QStringLiteral("dataTableArea"));
    m_proxy->setSourceModel(m_model);
    // Neither setModel() nor setItemDelegate() takes ownership; proxy and delegate live as
    // children of the area.
    m_table->setModel(m_proxy);
    m_table->setItemDelegate(m_delegate);
    m_table->setHeights(qRound(customSizeScaler(m_options.headerHeight)), qRound(customSizeScaler(m_options.rowHeight)));
    m_table->setScrollbarsAlwaysShown(m_options.showVerticalScrollbar, m_options.showHorizontalScrollbar);
    m_table->setOnCellTap(m_options.onCellTap);
    m_table->setOnCellLongPress(m_options.onCellLongPress);
    m_table->setReportTheme(m_options.useReportTheme);
    m_table->setAlternateRows(m_options.alternateRows);
    if (auto* header = dynamic_cast<DataTableHeader*>(m_table->horizontalHeader()))
        header->setPrimaryBand(m_options.primaryHeader);
    m_table->setFitToContent(m_options.fitToContent);

    // The empty view sits centred in a box as high as the table.
    m_empty->setObjectName(QStringLiteral("dataTableEmpty"));
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    if (m_options.emptyWidget)
        emptyLayout->addWidget(m_options.emptyWidget, 0, Qt::AlignCenter);

    auto* stackHost = new QWidget;
    m_stack = new QStackedLayout(stackHost);
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_empty);
    m_frame = new TableFrame(stackHost);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(m_options.outerPadding);
    outer->addWidget(m_frame);

    // The table connected itself to the proxy in setModel() above, so on a reset its widths are
    // back on before the page is chosen.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { showContent(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { showContent(); });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] { showContent(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { showContent(); });

    applyWidths();
    // Set to the opposite of the current flag, so that applyLoading() does not return early and
    // the first page gets chosen.
    m_loading = !loading.value();
    applyLoading(loading.value());
    m_loadingSubscription = loading.subscribe([this](const bool& value) { applyLoading(value); });
}

DataTableArea::~DataTableArea() = default;

void DataTableArea::setColumns(std::vector<GridColumn> columns)
{
    m_options.columns = std::move(columns);
    m_model->setColumns(m_options.columns);
    applyWidths();
}

void DataTableArea::setColumns(std::vector<GridColumn> columns, ColumnWidthMap widths)
{
    // Stored first, because the other overload ends in applyWidths(), which reads them.
    m_options.widths = std::move(widths);
    setColumns(std::move(columns));
}

void DataTableArea::applyLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    if (!loading)
        m_table->resetScroll(); // each load starts at the top-left corner
    showContent();
}

void DataTableArea::showContent()
{
    if (m_loading) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    // The proxy is counted, not the source, so a filter that hides every row also brings up the
    // empty view. Without an emptyWidget the bare header stays.
    const bool empty = m_options.emptyWidget && m_proxy->rowCount() == 0;
    m_stack->setCurrentWidget(empty ? m_empty : m_table);
}

void DataTableArea::applyWidths()
{
    // The skeleton fits the width the table will have: the frame's inside.
    const QMargins pad = m_options.outerPadding;
    const qreal available = std::max(0, width() - pad.left() - pad.right() - 2);
    if (m_options.widthsFor)
        m_options.widths = m_options.widthsFor(available);
    TableWidths plan = planTableWidths(m_options.widths, available);
    if (m_options.fitToContent && plan.overflow && totalWidth(m_options.widths) > 0) {
        // Nothing is measured while loading: the placeholders share the frame in the design
        // proportions, as the loaded columns will share it.
        const qreal factor = available / totalWidth(m_options.widths);
        // With 900 available and design widths totalling 1200 the factor is 0.75, and a column of
        // 200 becomes 150.
        for (ColumnWidth& w : plan.widths)
            w.width *= factor;
        plan.overflow = false;
    }
    m_skeleton->setSkeleton(plan.widths, m_options.skeletonRows, qRound(customSizeScaler(m_options.headerHeight)),
                            qRound(customSizeScaler(m_options.rowHeight)), !plan.overflow);
    // The table gets the unscaled map, not the skeleton's plan: it makes its own plan from the
    // width of its viewport.
    m_table->setColumns(columnsWithWidths(m_options.columns, m_options.widths), m_options.widths);
}

void DataTableArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}

} // namespace grid
