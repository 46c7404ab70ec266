// The order report of a period with 100,000 orders, read for the screen (the figure cards from the
// back end's own totals, the status chart and its table, the reasons, the first 30 orders' rows
// worded) beside its anchor: the same screen read by hand with the bare libraries from the same
// reply, checked to show the same texts; and the same reading on a worker while a 0 ms timer on
// the UI thread fires at every turn of its event loop, to show the window keeps painting.
#include "bench_app.h"
#include "report_fixture.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

constexpr int kOrders = 100000;

void BM_OrderReport100k(benchmark::State& state)
{
    const boost::json::object& r = orderReport(kOrders);
    const reporting::ReportContext c = reportContext();
    if (!handOrderReportAgrees(handOrderReport(r, c.statusLabels, c.zone), reporting::buildReportContent(ReportKind::orders, r, c))) {
        state.SkipWithError("the hand reading and the screen disagree");
        return;
    }
    qint64 bareTotal = 0;
    qint64 oursTotal = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const HandOrderScreen bare = handOrderReport(r, c.statusLabels, c.zone);
        const qint64 b = timer.nsecsElapsed();
        timer.restart();
        const reporting::ReportContent ours = reporting::buildReportContent(ReportKind::orders, r, c);
        const qint64 o = timer.nsecsElapsed();
        benchmark::DoNotOptimize(bare.rows.data());
        if (ours.kpis.empty() || ours.kpis.front().value != QString::number(kOrders) || ours.tables.empty()
            || ours.tables.back().rows.size() != 30) {
            state.SkipWithError("the report lost its orders");
            return;
        }
        bareTotal += b;
        oursTotal += o;
        state.SetIterationTime(double(o) / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = double(bareTotal) / n / 1e6;
    state.counters["ours_ms"] = double(oursTotal) / n / 1e6;
    state.counters["ratio"] = bareTotal > 0 ? double(oursTotal) / double(bareTotal) : 0.0;
}

// The screen's way: the reading on a worker while the UI thread's timer runs. The longest gap
// between two ticks is what a user would feel as a frozen window. The reading now takes less than
// a frame, so the timer fires at every turn of the event loop (a 10 ms timer never fired before
// the reading ended, and measured nothing).
void BM_OrderReport100kOffUiThread(benchmark::State& state)
{
    const boost::json::object& r = orderReport(kOrders);
    const reporting::ReportContext c = reportContext();
    double worstGap = 0;
    int ticks = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 gap = 0;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceTick.nsecsElapsed());
            sinceTick.restart();
            ++ticks;
        });
        timer.start();
        QElapsedTimer elapsed;
        elapsed.start();
        QFuture<reporting::ReportContent> reading =
            QtConcurrent::run([&r, c] { return reporting::buildReportContent(ReportKind::orders, r, c); });
        while (!reading.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        timer.stop();
        // Up to the reading's end, also where no tick came after the last one.
        gap = std::max(gap, sinceTick.nsecsElapsed());
        worstGap = std::max(worstGap, double(gap) / 1e6);
        benchmark::DoNotOptimize(reading.result().tables.size());
    }
    if (ticks == 0) {
        state.SkipWithError("the UI thread's timer never fired: nothing was measured");
        return;
    }
    state.counters["ui_worst_gap_ms"] = worstGap;
    state.counters["ui_ticks"] = ticks;
}

} // namespace

BENCHMARK(BM_OrderReport100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_OrderReport100kOffUiThread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

MORVESSA_WIDGET_BENCHMARK_MAIN();
