// 100,000 rows through the data grid (row source, DataGridModel, DataGridProxy, DataTableView
// painted by GridCellDelegate) against a bare QTableView over a minimal hand-written model of
// the same cells (default delegate). Two steps: from construction to the first shown frame, and
// a full scroll from the top to the bottom one viewport at a time, each step painted. Each
// iteration times the bare table and the grid one after the other in the same process, and the
// counters report both and their ratio.
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "framework/animation.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include "bench_app.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTableRows = 100000;
// Both tables use this height, so each has 5,000,000 pixels of rows to scroll through.
constexpr int kRowHeight = 50;
const QSize kTableSize(1000, 640);

QString benchOrderNo(int i)
{
    // Padded with zeros to six digits: row 0 gives 000001 and the last row 100000.
    return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
}
QString benchCustomer(int i)
{
    return QStringLiteral("Customer %1").arg(i % 977);
}
QString benchStatus(int i)
{
    static const QString statuses[] = {QStringLiteral("Pending"), QStringLiteral("Preparing"), QStringLiteral("Delivered")};
    return statuses[i % 3];
}
qint64 benchTotal(int i)
{
    // Totals run from 250 to 4249; row 50 gives 250 + 4850 % 4000 = 1100. The product stays below
    // ten million for the last row, well within an int.
    return 250 + (i * 97) % 4000;
}

// The minimal hand-written model: the same four cells as text.
class BareOrders : public QAbstractTableModel {
public:
    // A valid parent means a question about children of a cell, and a table has none.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kTableRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles get an empty value, so the delegate falls back on its default font, colours
        // and alignment.
        if (role != Qt::DisplayRole)
            return {};
        const int i = index.row();
        switch (index.column()) {
        case 0: return benchOrderNo(i);
        case 1: return benchCustomer(i);
        case 2: return benchStatus(i);
        default: return QStringLiteral("Rs. ") + QString::number(benchTotal(i));
        }
    }
};

// Builds a row when asked and stores none. The keys must match those of the columns in GridTable.
// The total goes out as a number with its prefix, where the bare model hands over finished text.
class GridOrders : public grid::DataGridSource {
public:
    int rowCount() const override { return kTableRows; }
    grid::DataGridRow rowAt(int i) const override
    {
        return {{{QStringLiteral("orderNo"), grid::TextCell{benchOrderNo(i)}},
                 {QStringLiteral("customer"), grid::TextCell{benchCustomer(i)}},
                 {QStringLiteral("status"), grid::TextCell{benchStatus(i)}},
                 {QStringLiteral("total"), grid::MoneyCell{benchTotal(i), QStringLiteral("Rs. ")}}}};
    }
};

void showAndPaint(QTableView& view)
{
    view.resize(kTableSize);
    view.show();
    // Unlike update, repaint draws before it returns. The events still queued by showing the view
    // are then handled as well, so their cost falls inside the time firstFrameNs measures.
    view.repaint();
    QApplication::processEvents();
}

void scrollThrough(QTableView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    // At least 1, or a viewport without height would keep the loop from advancing. Scroll bar
    // values must be pixels for this step to be one viewport.
    const int step = std::max(1, view.viewport()->height());
    for (int at = 0; at <= bar->maximum(); at += step) {
        bar->setValue(at);
        view.viewport()->repaint();
    }
    // The steps seldom land on the maximum, so the last stretch is shown separately; fullScrollNs
    // checks that the last row was reached.
    bar->setValue(bar->maximum());
    view.viewport()->repaint();
}

// Runs `bare` and `grid` (each returning nanoseconds, or -1 on failure) once per iteration.
template <typename Bare, typename Grid>
void benchCompare(benchmark::State& state, Bare bare, Grid grid)
{
    benchApp();
    fw::setAnimationsEnabled(false);
    qint64 bareTotal = 0;
    qint64 gridTotal = 0;
    for (auto _ : state) {
        const qint64 b = bare();
        const qint64 g = grid();
        if (b < 0 || g < 0) {
            state.SkipWithError("a table did not show its rows");
            return;
        }
        bareTotal += b;
        gridTotal += g;
        // Only the grid's time becomes the benchmark's own time, in seconds; the bare table's
        // appears in the counters alone.
        state.SetIterationTime(double(g) / 1e9);
    }
    const double n = double(state.iterations());
    // Nanoseconds to a mean in milliseconds: 400,000,000 over 20 iterations give 20. The ratio is
    // grid over bare, so 2 means that the grid took twice as long.
    state.counters["bare_ms"] = bareTotal / n / 1e6;
    state.counters["grid_ms"] = gridTotal / n / 1e6;
    state.counters["ratio"] = bareTotal > 0 ? double(gridTotal) / double(bareTotal) : 0.0;
}

struct BareTable {
    // Declared before the view, which does not own it: members are destroyed in reverse order, so
    // the model outlives the view that points to it.
    BareOrders model;
    QTableView view;
    BareTable()
    {
        view.verticalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(kRowHeight);
        view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Scrolling per item would count the scroll bar in rows, and scrollThrough, stepping by a
        // height in pixels, would jump over most of them.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setModel(&model);
        // The same widths as in GridTable, so both tables paint equally wide cells.
        for (int c = 0; c < 4; ++c)
            view.horizontalHeader()->resizeSection(c, c == 1 ? 400 : 200);
    }
    bool shows() const { return view.model()->rowCount() == kTableRows; }
};

struct GridTable {
    // The order of these members matters: the model takes the source's address, the proxy reads
    // the model, and the view uses proxy and delegate. Destroyed in reverse, each outlives what
    // points to it.
    GridOrders source;
    grid::DataGridModel model{&source,
                              {grid::normalGridColumn(QStringLiteral("orderNo"), QStringLiteral("ORDER NO")),
                               grid::normalGridColumn(QStringLiteral("customer"), QStringLiteral("CUSTOMER")),
                               grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("STATUS")),
                               grid::normalGridColumn(QStringLiteral("total"), QStringLiteral("TOTAL"))}};
    grid::DataGridProxy proxy;
    grid::GridCellDelegate delegate;
    grid::DataTableView view;
    GridTable()
    {
        proxy.setSourceModel(&model);
        view.setHeights(50, kRowHeight);
        view.setColumns(model.columns(),
                        {{QStringLiteral("orderNo"), 200},
                         {QStringLiteral("customer"), 400},
                         {QStringLiteral("status"), 200},
                         {QStringLiteral("total"), 200}});
        view.setModel(&proxy);
        view.setItemDelegate(&delegate);
    }
    // The view's model is the proxy here, so this also checks that the proxy lets all rows
    // through.
    bool shows() const { return view.model()->rowCount() == kTableRows; }
};

template <typename Table>
qint64 firstFrameNs()
{
    // Started before the table exists, so construction is part of the time. The row check comes
    // after the clock is read, and the table's destruction is not counted.
    QElapsedTimer timer;
    timer.start();
    Table table;
    showAndPaint(table.view);
    const qint64 ns = timer.nsecsElapsed();
    return table.shows() ? ns : -1;
}

template <typename Table>
qint64 fullScrollNs()
{
    Table table;
    // The first frame is painted before the timer starts, which leaves construction and showing
    // out of the scroll time.
    showAndPaint(table.view);
    QElapsedTimer timer;
    timer.start();
    scrollThrough(table.view);
    const qint64 ns = timer.nsecsElapsed();
    // The row at the viewport's lowest pixel must be the last one; rowAt gives -1 where there is
    // no row, which fails the check too.
    const bool atEnd = table.view.rowAt(table.view.viewport()->height() - 1) == kTableRows - 1;
    return table.shows() && atEnd ? ns : -1;
}

void BM_DataTableFirstFrame100k(benchmark::State& state)
{
    benchCompare(state, firstFrameNs<BareTable>, firstFrameNs<GridTable>);
}
// Manual time makes the benchmark use the value set in benchCompare; without it, the time reported
// would cover both tables.
BENCHMARK(BM_DataTableFirstFrame100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_DataTableFullScroll100k(benchmark::State& state)
{
    benchCompare(state, fullScrollNs<BareTable>, fullScrollNs<GridTable>);
}
// Each iteration paints more than 7,800 viewports per table, since 5,000,000 pixels are passed in
// steps of at most 640.
BENCHMARK(BM_DataTableFullScroll100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

MORVESSA_WIDGET_BENCHMARK_MAIN()
