// 5,000 rows through the list model, each with a shown list view attached (offscreen) and the
// event loop run after each step until the view has drawn its rows, so the view's own work is
// counted: a whole assignment, keyed
// re-assignments, and filtering through the proxy. Each keyed re-assignment is timed beside its
// anchor, a reset of a second shown list to the same rows, step for step in the same loop, so a
// busy machine slows both alike: keyed_ms and reset_ms are the medians of the steps, ratio is
// keyed_ms / reset_ms. Then the same rows shown as one widget per
// row (two labels each, in a vertical layout inside a scroll area) against the model in a list
// view with a painting delegate, from construction to the first shown frame.
#include "framework/list_model.h"
#include "framework/row_delegate.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "bench_app.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRows = 5000;

struct BenchRow {
    QString id;
    QString name;
    qint64 priceMinor = 0;
    bool operator==(const BenchRow&) const = default;
};

QString benchRowKey(const BenchRow& r)
{
    return r.id;
}

std::vector<BenchRow> benchRows()
{
    std::vector<BenchRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.push_back({QStringLiteral("id-%1").arg(i), QStringLiteral("Dish number %1").arg(i), qint64(100 + i % 900)});
    return rows;
}

class BenchDelegate : public fw::RowDelegate<BenchRow> {
public:
    using fw::RowDelegate<BenchRow>::RowDelegate;
    mutable long rowsPainted = 0;

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const BenchRow& row) const override
    {
        ++rowsPainted;
        const QRect r = option.rect.adjusted(8, 0, -8, 0);
        drawElided(painter, r.adjusted(0, 0, -56, 0), row.name);
        drawElided(painter, r, QString::number(row.priceMinor), Qt::AlignRight | Qt::AlignVCenter);
    }
};

// A model, a proxy over it and a shown list view over the proxy.
struct ShownList {
    fw::ListModel<BenchRow> model{[](const BenchRow& r) { return QVariant(r.name); }};
    fw::RowProxy<BenchRow> proxy;
    BenchDelegate delegate{28};
    QListView view;

    ShownList()
    {
        proxy.setSourceModel(&model);
        fw::setUpRowView(&view, &proxy, &delegate);
        view.resize(400, 600);
        view.show();
        QApplication::processEvents();
    }

    // Runs the event loop until the view has drawn rows after a change, as a person sees it. A
    // reset's first turn paints an empty view (its rows are laid out by a timer of the same
    // turn), so one turn alone would time a reset without the drawing of its rows.
    void showChange()
    {
        const long before = delegate.rowsPainted;
        for (int turn = 0; turn < 4 && delegate.rowsPainted == before; ++turn)
            QApplication::processEvents();
    }
};

void BM_Assign5000(benchmark::State& state)
{
    benchApp();
    ShownList shown;
    const std::vector<BenchRow> rows = benchRows();
    for (auto _ : state) {
        shown.model.assign(rows);
        shown.showChange();
    }
    if (shown.proxy.rowCount() != kRows)
        state.SkipWithError("rows missing");
}
BENCHMARK(BM_Assign5000)->Unit(benchmark::kMillisecond);

double listModelBenchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Goes back and forth between `a` and `b`: a keyed re-assignment of one shown list, then a reset
// of another shown list to the same rows, each until its view has drawn them.
void runKeyedBesideReset(benchmark::State& state, const std::vector<BenchRow>& a, const std::vector<BenchRow>& b)
{
    benchApp();
    ShownList keyed;
    ShownList reset;
    keyed.model.assign(a);
    reset.model.assign(a);
    keyed.showChange();
    reset.showChange();
    std::vector<double> keyedMs, resetMs;
    bool toB = true;
    QElapsedTimer timer;
    for (auto _ : state) {
        const std::vector<BenchRow>& rows = toB ? b : a;
        timer.start();
        keyed.model.assignKeyed(rows, benchRowKey);
        keyed.showChange();
        keyedMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        timer.start();
        reset.model.assign(rows);
        reset.showChange();
        resetMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
        toB = !toB;
    }
    if (keyed.model.rows() != reset.model.rows() || keyed.proxy.rowCount() != int(reset.model.rows().size())) {
        state.SkipWithError("the keyed list does not hold the rows it was given");
        return;
    }
    state.counters["keyed_ms"] = listModelBenchMedian(keyedMs);
    state.counters["reset_ms"] = listModelBenchMedian(resetMs);
    state.counters["ratio"] = listModelBenchMedian(keyedMs) / listModelBenchMedian(resetMs);
}

// Every step goes back and forth between two lists that differ in ten rows' values.
void BM_ReassignKeyed10Changed(benchmark::State& state)
{
    const std::vector<BenchRow> a = benchRows();
    std::vector<BenchRow> b = a;
    for (int i = 0; i < 10; ++i)
        b[size_t(i * 487)].priceMinor += 1;
    runKeyedBesideReset(state, a, b);
}
BENCHMARK(BM_ReassignKeyed10Changed)->Unit(benchmark::kMillisecond);

// Ten changed, four pairs swapped (moved row by row), ten removed and ten added rows.
void BM_ReassignKeyedMixed(benchmark::State& state)
{
    const std::vector<BenchRow> a = benchRows();
    std::vector<BenchRow> b = a;
    for (int i = 0; i < 10; ++i)
        b[size_t(i * 487)].priceMinor += 1;
    for (int i = 0; i < 4; ++i)
        std::swap(b[size_t(100 + i * 1000)], b[size_t(600 + i * 1000)]);
    for (int i = 0; i < 10; ++i)
        b.erase(b.begin() + 50 + i * 450);
    for (int i = 0; i < 10; ++i)
        b.insert(b.begin() + 20 + i * 480, BenchRow{QStringLiteral("new-%1").arg(i), QStringLiteral("New"), 1});
    runKeyedBesideReset(state, a, b);
}
BENCHMARK(BM_ReassignKeyedMixed)->Unit(benchmark::kMillisecond);

// Every row changes place (one layout change), back and forth.
void BM_ReassignKeyedReverse(benchmark::State& state)
{
    const std::vector<BenchRow> a = benchRows();
    const std::vector<BenchRow> b(a.rbegin(), a.rend());
    runKeyedBesideReset(state, a, b);
}
BENCHMARK(BM_ReassignKeyedReverse)->Unit(benchmark::kMillisecond);

// A search text typed into a filter: every step changes the text and refilters.
void BM_ProxyFilter5000(benchmark::State& state)
{
    benchApp();
    ShownList shown;
    shown.model.assign(benchRows());
    QString search;
    shown.proxy.setPredicate([&search](const BenchRow& r) { return r.name.contains(search); });
    const QStringList searches{QStringLiteral("number 4"), QStringLiteral("number 12"), QStringLiteral("")};
    int step = 0;
    for (auto _ : state) {
        search = searches[step++ % searches.size()];
        shown.proxy.refilter();
        shown.showChange();
    }
}
BENCHMARK(BM_ProxyFilter5000)->Unit(benchmark::kMillisecond);

// Construction to first shown frame, then teardown: one widget per row.
void BM_Show5000AsWidgets(benchmark::State& state)
{
    benchApp();
    const std::vector<BenchRow> rows = benchRows();
    for (auto _ : state) {
        auto area = std::make_unique<QScrollArea>();
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (const BenchRow& r : rows) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->addWidget(new QLabel(r.name));
            line->addWidget(new QLabel(QString::number(r.priceMinor)));
            column->addWidget(row);
        }
        area->setWidgetResizable(true);
        area->setWidget(content);
        area->resize(400, 600);
        area->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(content->height());
    }
}
BENCHMARK(BM_Show5000AsWidgets)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows as a model in a list view painted by a delegate.
void BM_Show5000AsModel(benchmark::State& state)
{
    benchApp();
    const std::vector<BenchRow> rows = benchRows();
    for (auto _ : state) {
        auto model = std::make_unique<fw::ListModel<BenchRow>>([](const BenchRow& r) { return QVariant(r.name); });
        BenchDelegate delegate(28);
        auto view = std::make_unique<QListView>();
        model->assign(rows);
        fw::setUpRowView(view.get(), model.get(), &delegate);
        view->resize(400, 600);
        view->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->verticalScrollBar());
    }
}
BENCHMARK(BM_Show5000AsModel)->Unit(benchmark::kMillisecond);

} // namespace

MORVESSA_WIDGET_BENCHMARK_MAIN()
