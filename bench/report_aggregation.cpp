// The order report of a period with 100,000 orders, read for the screen (every order's exact
// amount and refund summed, the first 30 rows formatted, the status counts) beside a hand loop
// that does the same work directly on the same records; and the same reading on a worker while
// the UI thread's 10 ms timer keeps firing, to show the window keeps painting.
#include "app/base/decimal.h"
#include "app/modules/reporting/shared/controllers/report_content.h"
#include "bench_app.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <map>

namespace {

constexpr int kOrders = 100000;

const boost::json::object& report()
{
    static const boost::json::object built = [] {
        static const char* statuses[] = {"DELIVERED", "PENDING", "CANCELLED", "ACCEPTED"};
        boost::json::array orders;
        orders.reserve(kOrders);
        for (int i = 0; i < kOrders; ++i) {
            boost::json::object o;
            o["serialNo"] = i + 1;
            o["createdDate"] = "2025-03-10T07:15:00.000Z";
            o["status"] = statuses[i % 4];
            o["amount"] = 250.0 + (i % 4000) + (i % 7) * 0.125;
            o["netRefund"] = i % 50 == 0 ? 100.5 : 0.0;
            o["customerName"] = "Customer " + std::to_string(i % 977);
            orders.push_back(std::move(o));
        }
        boost::json::object r;
        r["totalOrders"] = kOrders;
        r["deliveredCount"] = kOrders / 4;
        r["cancelledCount"] = kOrders / 4;
        r["avgFulfillmentMinutes"] = 18.4;
        r["orderStatusCounts"] = boost::json::object{{"DELIVERED", kOrders / 4}, {"PENDING", kOrders / 4}};
        r["ordersList"] = std::move(orders);
        return r;
    }();
    return built;
}

reporting::ReportContext context()
{
    reporting::ReportContext c;
    c.zone = QTimeZone("Asia/Karachi");
    c.statusLabels = {{QStringLiteral("DELIVERED"), QStringLiteral("Delivered")},
                      {QStringLiteral("PENDING"), QStringLiteral("Pending")}};
    return c;
}

Decimal exact(const boost::json::value& v)
{
    if (v.is_int64())
        return Decimal::fromInt(v.get_int64());
    if (v.is_double())
        return Decimal::fromDouble(v.get_double()).value_or(Decimal());
    return {};
}

// The same reading by hand: the totals, 30 rows and the counts, nothing else.
QString handLoop(const boost::json::object& r)
{
    const auto& orders = r.at("ordersList").as_array();
    Decimal amount;
    Decimal refunds;
    QStringList rows;
    for (size_t i = 0; i < orders.size(); ++i) {
        const auto& o = orders[i].as_object();
        const Decimal a = exact(o.at("amount"));
        const Decimal f = exact(o.at("netRefund"));
        amount += a;
        if (f > Decimal())
            refunds += f;
        if (i < 30) {
            const auto& status = o.at("status").as_string();
            rows << QStringLiteral("#%1").arg(o.at("serialNo").as_int64(), 6, 10, QLatin1Char('0'))
                    + QString::fromUtf8(status.data(), qsizetype(status.size())) + a.roundedTo(0).toFixed(0);
        }
    }
    std::map<std::string, int64_t> counts;
    for (const auto& entry : r.at("orderStatusCounts").as_object())
        counts[std::string(entry.key())] = entry.value().as_int64();
    return amount.toFixed(2) + refunds.toFixed(2) + rows.join(u',') + QString::number(counts.size());
}

void BM_OrderReport100k(benchmark::State& state)
{
    const boost::json::object& r = report();
    const reporting::ReportContext c = context();
    qint64 bareTotal = 0;
    qint64 oursTotal = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString bare = handLoop(r);
        const qint64 b = timer.nsecsElapsed();
        timer.restart();
        const reporting::ReportContent ours = reporting::buildReportContent(ReportKind::orders, r, c);
        const qint64 o = timer.nsecsElapsed();
        benchmark::DoNotOptimize(bare.data());
        if (ours.tables.empty() || !ours.tables.back().note.contains(QStringLiteral("100000 orders"))) {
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
// between two ticks is what a user would feel as a frozen window.
void BM_OrderReport100kOffUiThread(benchmark::State& state)
{
    const boost::json::object& r = report();
    const reporting::ReportContext c = context();
    double worstGap = 0;
    int ticks = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 gap = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceTick.restart());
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
        worstGap = std::max(worstGap, double(gap));
        benchmark::DoNotOptimize(reading.result().tables.size());
    }
    state.counters["ui_worst_gap_ms"] = worstGap;
    state.counters["ui_ticks"] = ticks;
}

} // namespace

BENCHMARK(BM_OrderReport100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_OrderReport100kOffUiThread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

MORVESSA_WIDGET_BENCHMARK_MAIN();
