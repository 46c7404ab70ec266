// One order event applied to an order board of 5,000 loaded orders (2,500 listed under the open
// status tab), with a list model following the listed rows as a board view would: an order that
// changes in place, and one that leaves its tab and comes back. Beside it, its anchor: the same
// work written by hand over plain arrays (an id index, a vector of orders, a vector of rows and a
// bare list model that hears which row changed), so the ratio shows what the board's records and
// observables cost. Run both in one process, interleaved:
//   bench_board_event --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
#include "board_event_fixture.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

constexpr int kOrders = 5000;

template <typename Board>
void runEvents(benchmark::State& state, Board& board, OrderFlip flip)
{
    FlippingEvents events(std::move(flip));
    for (auto _ : state)
        events.next(board);
}

void BM_BoardOrderChangesInPlace(benchmark::State& state)
{
    LoadedBoard loaded(kOrders);
    runEvents(state, loaded, changesInPlace(kOrders));
    if (loaded.resets != 0)
        state.SkipWithError("the listing model was reset");
}
BENCHMARK(BM_BoardOrderChangesInPlace)->Unit(benchmark::kMicrosecond);

void BM_BoardOrderLeavesAndReentersItsTab(benchmark::State& state)
{
    LoadedBoard loaded(kOrders);
    runEvents(state, loaded, leavesAndReentersItsTab(kOrders));
    if (loaded.resets != 0)
        state.SkipWithError("the listing model was reset");
}
BENCHMARK(BM_BoardOrderLeavesAndReentersItsTab)->Unit(benchmark::kMicrosecond);

void BM_AnchorPlainOrderChangesInPlace(benchmark::State& state)
{
    PlainBoard plain(kOrders);
    runEvents(state, plain, changesInPlace(kOrders));
}
BENCHMARK(BM_AnchorPlainOrderChangesInPlace)->Unit(benchmark::kMicrosecond);

void BM_AnchorPlainOrderLeavesAndReentersItsTab(benchmark::State& state)
{
    PlainBoard plain(kOrders);
    runEvents(state, plain, leavesAndReentersItsTab(kOrders));
}
BENCHMARK(BM_AnchorPlainOrderLeavesAndReentersItsTab)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
