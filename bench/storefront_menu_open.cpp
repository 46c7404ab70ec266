// A large restaurant menu opening on the storefront: 2,000 products in 50 categories filed from
// the menu reply, the All tab selected with its first groups at once, the menu screen built and
// its first list painted; then the list scrolled through from top to bottom, one painted frame
// per step. Beside it, its anchor: the same 2,000 products as plain text rows in a plain list
// view (no filing, no groups, no cart counts, no painted cards), its rows as tall as the menu's
// cards, built, painted and scrolled the same way. Both run in one process, interleaved:
//   bench_storefront_menu_open --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
// Counters: first_paint_ms (from the reply's products to the first painted list), worst_frame_ms
// (the slowest page step, repainted by the window itself as on screen), wheel_step_ms (the
// slowest wheel step, three lines), page_step_share and wheel_step_share (the mean share of the
// window's pixels repainted per step, from the paint events its widgets are sent),
// page_exposed_share and wheel_exposed_share (the least a step can repaint: the strip of rows it
// scrolls into view and the scroll bar) and list_share (the share the list's viewport covers: a
// step that repaints the list alone stays within it).
#include "bench_app.h"
#include "storefront_fixture.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>

namespace {

using namespace benchfixture;

constexpr int kProducts = 2000;

void BM_StorefrontMenuOpen(benchmark::State& state)
{
    auto source = std::make_shared<RestStorefrontSource>();
    const Business business = menuBusiness();
    double firstPaint = 0;
    int64_t groups = 0;
    for (auto _ : state) {
        OnlineOrderUtil::reset();
        QElapsedTimer wall;
        wall.start();
        OpenedMenu menu(source, business, kProducts);
        firstPaint = double(wall.nsecsElapsed()) / 1e6;
        // The rest of the groups as the background append brings them, before scrolling.
        menu.controller->groupProductsByCategory();
        groups = int64_t(menu.controller->categoryGroups.value().size());
        countScrolling(state, menu.view.get(), menu.list());
        benchmark::DoNotOptimize(groups);
    }
    state.counters["first_paint_ms"] = firstPaint;
    state.counters["groups"] = double(groups);
}

void BM_StorefrontMenuOpenAnchor(benchmark::State& state)
{
    double firstPaint = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        PlainMenu plain(kProducts);
        firstPaint = double(wall.nsecsElapsed()) / 1e6;
        countScrolling(state, &plain.view, &plain.view);
    }
    state.counters["first_paint_ms"] = firstPaint;
}

BENCHMARK(BM_StorefrontMenuOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StorefrontMenuOpenAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

MORVESSA_WIDGET_BENCHMARK_MAIN();
