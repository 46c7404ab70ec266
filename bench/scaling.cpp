// How the cost of the paths that grow with a restaurant grows: each path at three sizes, beside
// its anchor (the plain hand-written work over the same data) at the same sizes, with the time
// and the peak heap per item of both. A path whose cost per item grows from the smallest size to
// the largest faster than its anchor's does more than its work (a sort that grows, a rebuild of
// everything on every step, a reading done again).
//   - the order board (1,250 / 5,000 / 20,000 orders, per order): opening it from the listing's
//     replies (pages of the board's page limit, as it reads them) to the first page's table rows
//     (anchor: decoding the replies); one order event on the loaded board, an order changing in
//     place and one leaving its tab and coming back (anchor: the same board by hand over plain
//     arrays);
//   - the order report, the sales report and the owner's dashboard (25,000 / 100,000 / 400,000
//     orders of the period, per order), each read for the screen (anchor: the same reading by
//     hand over the same records; the order report takes its totals from the back end's reply
//     and words only the rows it shows, so its cost stays put as the period grows);
//   - the storefront menu (500 / 2,000 / 8,000 products, per product): from the reply's products
//     to the first painted list, and to the whole menu listed as the menu's timer appends its
//     groups, each step laid out and painted (anchor: the same products as plain rows of a plain
//     list, built and painted).
// Time: wall-clock (part of the work runs on workers), of the path alone. Heap: the most the path
// holds at once above what was held before it, by the program's own counting malloc, measured in
// one pass after a warm-up pass, the same way for a path and its anchor.
// After the runs, the table (medians when repeated): per path and size the time and the heap per
// item, the anchor's, their ratios, and per path the growth from the smallest size to the largest.
// Run in one process, interleaved:
//   bench_scaling --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
#include "heap_meter.h"

#include "bench_app.h"
#include "board_event_fixture.h"
#include "dashboard_fixture.h"
#include "order_board_fixture.h"
#include "report_fixture.h"
#include "storefront_fixture.h"
#include "support/virtual_clock.h"
#include "framework/work_pool.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThreadPool>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace benchfixture;

const std::vector<int64_t> kBoardSizes = {1250, 5000, 20000};
const std::vector<int64_t> kPeriodSizes = {25000, 100000, 400000};
const std::vector<int64_t> kMenuSizes = {500, 2000, 8000};

// The measured span of one pass: from its start to end(), or to the end of the pass.
class Span {
public:
    void start()
    {
        m_ns = -1;
        m_timer.start();
    }
    void end()
    {
        if (m_ns < 0)
            m_ns = m_timer.nsecsElapsed();
    }
    double seconds()
    {
        end();
        return double(m_ns) / 1e9;
    }

private:
    QElapsedTimer m_timer;
    qint64 m_ns = -1;
};

// Runs `pass` (one pass of the path over `state.range(0)` items, false when it went wrong): once
// to warm up and once for its heap, the first time this path meets this size in the process, then
// timed. Counters: time_per_item (seconds), heap_per_item (bytes), items.
template <typename Pass>
void perItem(benchmark::State& state, const char* path, Pass pass)
{
    static std::map<std::pair<std::string, int64_t>, int64_t> peaks;
    const int64_t items = state.range(0);
    const auto key = std::make_pair(std::string(path), items);
    Span span;
    auto found = peaks.find(key);
    if (found == peaks.end()) {
        span.start();
        bool ok = pass(span);
        // What the warm-up left to the shared pool to free (a long period's records) is freed
        // before the measured pass, or its frees would fall into the measure.
        fw::workPool().waitForDone(10000);
        const int64_t peak = heap_meter::peakOf([&] {
            span.start();
            ok = pass(span) && ok;
        });
        if (!ok) {
            state.SkipWithError("the path did not do its work");
            return;
        }
        found = peaks.emplace(key, peak).first;
    }
    for (auto _ : state) {
        span.start();
        if (!pass(span)) {
            state.SkipWithError("the path did not do its work");
            return;
        }
        state.SetIterationTime(span.seconds());
    }
    state.counters["items"] = double(items);
    state.counters["time_per_item"] =
        benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_per_item"] = double(found->second) / double(items);
}

// ---- the order board ----

void BM_BoardOpen(benchmark::State& state)
{
    openBenchBox();
    const Business business = Business::empty(BusinessConfigDefaults::builtIn());
    const User user;
    const int orders = int(state.range(0));
    perItem(state, "BoardOpen", [&](Span&) { return openBoard(business, user, orders, OrderWorkflowListingMixin::kPageLimit); });
}

void BM_BoardOpenAnchor(benchmark::State& state)
{
    const int orders = int(state.range(0));
    perItem(state, "BoardOpenAnchor", [&](Span&) {
        QList<PosOrder> rows = decodeBoardReplies(orders, OrderWorkflowListingMixin::kPageLimit);
        benchmark::DoNotOptimize(rows);
        return rows.size() == orders;
    });
}

template <typename Board>
void boardEvents(benchmark::State& state, const char* path, OrderFlip (*flip)(int))
{
    const int orders = int(state.range(0));
    Board board(orders);
    FlippingEvents events(flip(orders));
    perItem(state, path, [&](Span&) {
        events.next(board);
        return true;
    });
    if constexpr (std::is_same_v<Board, LoadedBoard>)
        if (board.resets != 0)
            state.SkipWithError("the listing model was reset");
}

void BM_BoardEventInPlace(benchmark::State& state)
{
    boardEvents<LoadedBoard>(state, "BoardEventInPlace", changesInPlace);
}

void BM_BoardEventInPlaceAnchor(benchmark::State& state)
{
    boardEvents<PlainBoard>(state, "BoardEventInPlaceAnchor", changesInPlace);
}

void BM_BoardEventLeavesTab(benchmark::State& state)
{
    boardEvents<LoadedBoard>(state, "BoardEventLeavesTab", leavesAndReentersItsTab);
}

void BM_BoardEventLeavesTabAnchor(benchmark::State& state)
{
    boardEvents<PlainBoard>(state, "BoardEventLeavesTabAnchor", leavesAndReentersItsTab);
}

// ---- the reports and the dashboard ----

void BM_OrderReport(benchmark::State& state)
{
    const boost::json::object& report = orderReport(int(state.range(0)));
    const reporting::ReportContext context = reportContext();
    const QString counted = QString::number(state.range(0));
    const size_t rows = size_t(std::min<int64_t>(30, state.range(0)));
    perItem(state, "OrderReport", [&](Span&) {
        const reporting::ReportContent content = reporting::buildReportContent(ReportKind::orders, report, context);
        return !content.kpis.empty() && content.kpis.front().value == counted && !content.tables.empty()
            && content.tables.back().rows.size() == rows;
    });
}

void BM_OrderReportAnchor(benchmark::State& state)
{
    const boost::json::object& report = orderReport(int(state.range(0)));
    const reporting::ReportContext context = reportContext();
    // The hand reading is the report's anchor only while the two agree: checked once a size.
    static std::set<int64_t> agreed;
    if (!agreed.count(state.range(0))) {
        if (!handOrderReportAgrees(handOrderReport(report, context.statusLabels, context.zone),
                                   reporting::buildReportContent(ReportKind::orders, report, context))) {
            state.SkipWithError("the hand reading and the order report disagree");
            return;
        }
        agreed.insert(state.range(0));
    }
    perItem(state, "OrderReportAnchor", [&](Span&) {
        const HandOrderScreen hand = handOrderReport(report, context.statusLabels, context.zone);
        benchmark::DoNotOptimize(hand.rows.data());
        return !hand.rows.empty();
    });
}

void BM_SalesReport(benchmark::State& state)
{
    const boost::json::object& report = salesReport(int(state.range(0)));
    const reporting::ReportContext context = reportContext();
    perItem(state, "SalesReport", [&](Span&) {
        const reporting::ReportContent content = reporting::buildReportContent(ReportKind::sales, report, context);
        return content.tables.size() == 3 && content.tables.back().rows.size() == 15;
    });
}

void BM_SalesReportAnchor(benchmark::State& state)
{
    const boost::json::object& report = salesReport(int(state.range(0)));
    perItem(state, "SalesReportAnchor", [&](Span&) { return !handSalesReport(report).isEmpty(); });
}

void BM_Dashboard(benchmark::State& state)
{
    const dashboard::AggregationInput& in = dashboardInput(int(state.range(0)));
    perItem(state, "Dashboard", [&](Span&) {
        dashboard::AggregationResult r = dashboard::aggregateDashboard(in);
        benchmark::DoNotOptimize(r);
        return r.skipped == 0;
    });
}

void BM_DashboardAnchor(benchmark::State& state)
{
    const dashboard::AggregationInput& in = dashboardInput(int(state.range(0)));
    // The hand count is the dashboard's anchor only while the two agree: checked once a size.
    static std::set<int64_t> agreed;
    if (!agreed.count(state.range(0))) {
        if (!handCountAgrees(handCount(in), dashboard::aggregateDashboard(in))) {
            state.SkipWithError("the hand count and the dashboard disagree");
            return;
        }
        agreed.insert(state.range(0));
    }
    perItem(state, "DashboardAnchor", [&](Span&) {
        PlainResult p = handCount(in);
        benchmark::DoNotOptimize(p);
        return !p.orders.groups.empty();
    });
}

// ---- the storefront menu ----

// The menu opened on the menu's products, on a clock of its own; `whole`: also every later group
// as the menu's timer brings them a step at a time, the window laying out and painting the list
// between steps as on screen.
void storefrontMenu(benchmark::State& state, const char* path, bool whole)
{
    fw::ScopedVirtualClock clock;
    auto source = std::make_shared<RestStorefrontSource>();
    const Business business = menuBusiness();
    const int products = int(state.range(0));
    perItem(state, path, [&](Span& span) {
        OnlineOrderUtil::reset();
        span.start();
        OpenedMenu menu(source, business, products);
        if (!whole) {
            span.end();
            return !menu.controller->categoryGroups.value().empty();
        }
        QCoreApplication::processEvents();
        while (menu.controller->isAppendingGroups.value()) {
            clock->advance(ShopFromRestaurantBaseController::kAppendPause);
            QCoreApplication::processEvents();
        }
        span.end();
        return menu.controller->categoryGroups.value().size() == size_t(menuCategories(products))
            && menu.list()->model()->rowCount() == products + menuCategories(products);
    });
}

void BM_StorefrontFirstPaint(benchmark::State& state)
{
    storefrontMenu(state, "StorefrontFirstPaint", false);
}

void BM_StorefrontWholeMenu(benchmark::State& state)
{
    storefrontMenu(state, "StorefrontWholeMenu", true);
}

void BM_StorefrontAnchor(benchmark::State& state)
{
    const int products = int(state.range(0));
    perItem(state, "StorefrontAnchor", [&](Span& span) {
        span.start();
        PlainMenu plain(products);
        span.end();
        return plain.model.rowCount() == products;
    });
}

// ---- the table ----

struct ScaledPath {
    const char* title;
    const char* work;
    const char* anchor;
    const std::vector<int64_t>* sizes;
};

const std::vector<ScaledPath> kPaths = {
    {"order board: open", "BM_BoardOpen", "BM_BoardOpenAnchor", &kBoardSizes},
    {"order board: event in place", "BM_BoardEventInPlace", "BM_BoardEventInPlaceAnchor", &kBoardSizes},
    {"order board: event leaves its tab", "BM_BoardEventLeavesTab", "BM_BoardEventLeavesTabAnchor", &kBoardSizes},
    {"order report", "BM_OrderReport", "BM_OrderReportAnchor", &kPeriodSizes},
    {"sales report", "BM_SalesReport", "BM_SalesReportAnchor", &kPeriodSizes},
    {"owner dashboard", "BM_Dashboard", "BM_DashboardAnchor", &kPeriodSizes},
    {"storefront menu: first paint", "BM_StorefrontFirstPaint", "BM_StorefrontAnchor", &kMenuSizes},
    {"storefront menu: whole menu", "BM_StorefrontWholeMenu", "BM_StorefrontAnchor", &kMenuSizes},
};

struct Figures {
    double nsPerItem = 0;
    double heapPerItem = 0;
    bool median = false;
};

// The console's report, then the scaling table from the medians (or the single runs).
class ScalingTable final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const auto items = run.counters.find("items");
            const auto heap = run.counters.find("heap_per_item");
            if (items == run.counters.end() || heap == run.counters.end() || items->second.value <= 0)
                continue;
            Figures& f = m_figures[{run.run_name.function_name, int64_t(items->second.value)}];
            if (f.median && !median)
                continue;
            const double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            f = {ns / items->second.value, heap->second.value, median};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        std::fprintf(out, "\nScaling (per item; x = path / anchor; growth = per item at the largest size / at the smallest)\n");
        std::fprintf(out, "%-34s %8s %10s %10s %7s %10s %10s %7s\n", "path", "size", "ns/item", "anchor", "time x", "B/item",
                     "anchor", "heap x");
        for (const ScaledPath& path : kPaths) {
            const Figures* first = nullptr;
            const Figures* firstAnchor = nullptr;
            const Figures* last = nullptr;
            const Figures* lastAnchor = nullptr;
            for (int64_t size : *path.sizes) {
                const Figures* w = find(path.work, size);
                const Figures* a = find(path.anchor, size);
                if (!w || !a)
                    continue;
                if (!first) {
                    first = w;
                    firstAnchor = a;
                }
                last = w;
                lastAnchor = a;
                std::fprintf(out, "%-34s %8lld %10s %10s %7s %10s %10s %7s\n", path.title, static_cast<long long>(size),
                             figure(w->nsPerItem).c_str(), figure(a->nsPerItem).c_str(), ratio(w->nsPerItem, a->nsPerItem).c_str(),
                             figure(w->heapPerItem).c_str(), figure(a->heapPerItem).c_str(),
                             ratio(w->heapPerItem, a->heapPerItem).c_str());
            }
            if (first && last != first)
                std::fprintf(out, "%-34s %8s %10s %10s %7s %10s %10s\n", path.title, "growth",
                             ratio(last->nsPerItem, first->nsPerItem).c_str(),
                             ratio(lastAnchor->nsPerItem, firstAnchor->nsPerItem).c_str(), "",
                             ratio(last->heapPerItem, first->heapPerItem).c_str(),
                             ratio(lastAnchor->heapPerItem, firstAnchor->heapPerItem).c_str());
        }
        std::fflush(out);
    }

private:
    static std::string figure(double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", v);
        return text;
    }
    // "-" where the anchor holds or takes nothing.
    static std::string ratio(double a, double b)
    {
        if (b <= 0)
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", a / b);
        return text;
    }
    const Figures* find(const std::string& function, int64_t size) const
    {
        const auto at = m_figures.find({function, size});
        return at == m_figures.end() ? nullptr : &at->second;
    }
    std::map<std::pair<std::string, int64_t>, Figures> m_figures;
};

void registerPaths()
{
    const std::map<std::string, void (*)(benchmark::State&)> bodies = {
        {"BM_BoardOpen", BM_BoardOpen},
        {"BM_BoardOpenAnchor", BM_BoardOpenAnchor},
        {"BM_BoardEventInPlace", BM_BoardEventInPlace},
        {"BM_BoardEventInPlaceAnchor", BM_BoardEventInPlaceAnchor},
        {"BM_BoardEventLeavesTab", BM_BoardEventLeavesTab},
        {"BM_BoardEventLeavesTabAnchor", BM_BoardEventLeavesTabAnchor},
        {"BM_OrderReport", BM_OrderReport},
        {"BM_OrderReportAnchor", BM_OrderReportAnchor},
        {"BM_SalesReport", BM_SalesReport},
        {"BM_SalesReportAnchor", BM_SalesReportAnchor},
        {"BM_Dashboard", BM_Dashboard},
        {"BM_DashboardAnchor", BM_DashboardAnchor},
        {"BM_StorefrontFirstPaint", BM_StorefrontFirstPaint},
        {"BM_StorefrontWholeMenu", BM_StorefrontWholeMenu},
        {"BM_StorefrontAnchor", BM_StorefrontAnchor},
    };
    std::set<std::string> registered;
    for (const ScaledPath& path : kPaths)
        for (const char* name : {path.work, path.anchor}) {
            if (!registered.insert(name).second)
                continue;
            benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, bodies.at(name));
            for (int64_t size : *path.sizes)
                b->Arg(size);
            b->UseManualTime()->Unit(benchmark::kMicrosecond);
        }
}

} // namespace

int main(int argc, char** argv)
{
    registerPaths();
    ScalingTable table;
    return runWidgetBenchmarks(argc, argv, &table);
}
