// The owner's dashboard counted on this machine over 100,000 orders of two periods (the chosen
// 30 days and the 30 before them), beside a hand loop over the same records with the bare
// libraries: it reads every field the records carry, sums the delivered sales of both periods,
// their refunds and food cost for the cards and counts the four order charts per month (orders by
// channel, new and repeat customers, cash and cards, top products). The run stops when the two
// disagree.
#include "dashboard_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

constexpr int kOrders = 100000;

void BM_DashboardAggregation(benchmark::State& state)
{
    const dashboard::AggregationInput& in = dashboardInput(kOrders);
    for (auto _ : state) {
        dashboard::AggregationResult r = dashboard::aggregateDashboard(in);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_DashboardAggregation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandLoopOverTheSameOrders(benchmark::State& state)
{
    const dashboard::AggregationInput& in = dashboardInput(kOrders);
    if (!handCountAgrees(handCount(in), dashboard::aggregateDashboard(in))) {
        state.SkipWithError("the hand count and the dashboard disagree");
        return;
    }
    for (auto _ : state) {
        PlainResult p = handCount(in);
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_HandLoopOverTheSameOrders)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
