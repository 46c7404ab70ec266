// How long the UI thread is held while the point-of-sale catalogue screen opens over 50,000
// products in the local store (the cached pass, then the fresh pass, each grouping the products
// into tabs and tile rows, and the search index of the first tab), beside a hand-written anchor:
// the same two reads of the store, each followed by the least a screen must do with what it
// gets, one tile row per product made on the UI thread. A 0-ms timer on the UI thread ticks whenever the event loop gets a turn;
// the longest gap between two ticks is the longest the window could not paint or answer a key. Both sides run in the same loop,
// alternately, so a busy machine slows them alike. Counters, in milliseconds:
//   gap_ms / anchor_gap_ms:   the longest gap between ticks (a frame is 16 ms);
//   worst_gap_ms:             (BM_CatalogueOpen) the longest gap of this and every earlier
//                             repetition in the process: a later repetition opens after the
//                             previous one's catalogue was read and let go, as the till's later
//                             openings do, so the last repetition's figure covers them all;
//   load_ms / anchor_load_ms: the wall time from the start of the opening to the index being built;
//   ratio:                    load_ms / anchor_load_ms;
//   select_ms / select_ratio: (the first openings) the bare SELECT of the same stored rows, each
//                             payload copied out and none parsed, run in the same loop, and
//                             load_ms / select_ms;
//   worker_select_ms / worker_select_ratio: the same SELECT run on a worker of the pool, where
//                             the screen reads the store (a worker's heap is its own, and the
//                             same SELECT there took about three times as long), and
//                             load_ms / worker_select_ms.
// The controller reads the store through a source of this file (both passes from the store, as
// the sync service answers when nothing changed), so no network is involved.
//   BM_CatalogueOpen: a later opening, over a store an earlier opening has read;
//   BM_CatalogueFirstOpen: the first opening after the start, whose cached pass reads the store
//     from the database, as last measured;
//   BM_CatalogueFirstOpenFreshMemory: the same, each side reading into memory fresh from the
//     system, as the first reading after a start does (see firstOpenings).
// Building the grid's widgets is not counted here (bench/pos_catalogue_grid.cpp counts it).
#include <boost/json.hpp>

#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/models/pos_catalog_delta.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/remote/v1/pos/pos_catalog_api.h"
#include "framework/async.h"
#include "framework/registry.h"
#include "framework/work_pool.h"

#include "bench_app.h"
#include "catalogue_fixture.h"
#include "catalogue_store_fixture.h"
#include "pos_catalogue_bench_support.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <algorithm>

#include <malloc.h>

namespace {

using benchfixture::storeOver;
using benchpos::filled;
using benchpos::Heartbeat;
using benchpos::kBusiness;
using benchpos::kProducts;
using benchpos::spinUntil;
using benchpos::StoreSource;

struct Measured {
    double gapMs = 0;
    double loadMs = 0;
};

Measured openScreen(const std::shared_ptr<PosCatalogueSource>& source, size_t& shown)
{
    OfflineOrderUtilTest::getInstance()->clear();
    auto controller = std::make_shared<PointOfSaleSelectItemsListingBaseController>(source, nullptr);
    controller->start();
    controller->initValues();
    QElapsedTimer wall;
    Heartbeat beat;
    wall.start();
    bool loaded = false;
    fw::spawn(controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
    spinUntil([&] { return loaded; });
    Measured m{0, double(wall.nsecsElapsed()) / 1e6};
    m.gapMs = beat.longestMs();
    shown = controller->visibleRows.size();
    controller->close();
    return m;
}

// One tile row per product, as a screen that neither groups nor indexes would make them.
size_t plainRows(const PosCatalogSnapshot& products)
{
    std::vector<PosCatalogueRowPtr> rows;
    rows.reserve(products->size());
    for (const Product& p : *products) {
        rows.push_back(std::make_shared<const PosCatalogueRow>(std::vector<Product>{p}, false, p.id));
    }
    return rows.size();
}

// The anchor: the same reads of the store on the same turns of the event loop, each followed by
// plain rows.
Measured anchorOpen(const std::shared_ptr<PosCatalogueSource>& source, size_t& read)
{
    QElapsedTimer wall;
    Heartbeat beat;
    wall.start();
    bool loaded = false;
    auto run = [&]() -> QCoro::Task<> {
        const PosCatalogSnapshot cached = source->openCached(kBusiness);
        read = plainRows(cached);
        auto fresh = source->ensureFresh(kBusiness, false, false);
        PosCatalogueSource::CatalogueResult result = co_await std::move(fresh);
        read += plainRows(*result.data());
        loaded = true;
    };
    fw::spawn(run(), QStringLiteral("bench.anchor"));
    spinUntil([&] { return loaded; });
    Measured m{0, double(wall.nsecsElapsed()) / 1e6};
    m.gapMs = beat.longestMs();
    return m;
}

void BM_CatalogueOpen(benchmark::State& state)
{
    static double worstGap = 0; // over the repetitions of this process
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    auto source = std::make_shared<StoreSource>(storeOver(*filled().db));
    size_t read = 0;
    size_t shown = 0;
    (void)source->openCached(kBusiness); // an earlier opening has read the store
    double gap = 0, anchorGap = 0, load = 0, anchorLoad = 0;
    for (auto _ : state) {
        const Measured screen = openScreen(source, shown);
        const Measured anchor = anchorOpen(source, read);
        gap = std::max(gap, screen.gapMs);
        anchorGap = std::max(anchorGap, anchor.gapMs);
        load += screen.loadMs;
        anchorLoad += anchor.loadMs;
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (read != 2 * kProducts || shown == 0) {
        state.SkipWithError("the store did not give back every product, or nothing was shown");
        return;
    }
    worstGap = std::max(worstGap, gap);
    const auto n = static_cast<double>(state.iterations());
    state.counters["gap_ms"] = gap;
    state.counters["worst_gap_ms"] = worstGap;
    state.counters["anchor_gap_ms"] = anchorGap;
    state.counters["load_ms"] = load / n;
    state.counters["anchor_load_ms"] = anchorLoad / n;
    state.counters["ratio"] = load / anchorLoad;
    state.counters["tiles"] = double(shown);
}

// The first opening after the program starts: nothing has read the stored catalogue yet, so the
// screen's cached pass is the first to read it from the database (the program's store is a
// process-wide one that nothing warms before the till opens). Each iteration opens over a new
// store on the same database file; the anchor reads a new store the same way.
//   memoryFromTheSystem false: as last measured. The UI thread's heap still holds, free, the
//     memory that building the fixture and the earlier iterations let go, so the anchor, which
//     reads on the UI thread, reuses pages already mapped, while the screen's worker reads into a
//     heap of its own and has the system map fresh pages for most of what it reads.
//   memoryFromTheSystem true: before each side, the free memory of every heap is handed back to
//     the system (malloc_trim), so both read into fresh pages, as a till just started does.
void firstOpenings(benchmark::State& state, bool memoryFromTheSystem)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    OfflineDb& db = *filled().db;
    size_t read = 0;
    size_t shown = 0;
    double gap = 0, anchorGap = 0, load = 0, anchorLoad = 0, select = 0, workerSelect = 0;
    size_t selected = 0;
    for (auto _ : state) {
        if (memoryFromTheSystem)
            malloc_trim(0);
        select += benchpos::bareSelectMs(db, selected);
        if (memoryFromTheSystem)
            malloc_trim(0);
        {
            // The same SELECT on a worker, where the screen reads the store.
            size_t onWorker = 0;
            double ms = 0;
            fw::workPool().start([&] { ms = benchpos::bareSelectMs(db, onWorker); });
            fw::workPool().waitForDone();
            workerSelect += ms;
            selected = std::min(selected, onWorker);
        }
        if (memoryFromTheSystem)
            malloc_trim(0);
        const Measured screen = openScreen(std::make_shared<StoreSource>(storeOver(db)), shown);
        if (memoryFromTheSystem)
            malloc_trim(0);
        const Measured anchor = anchorOpen(std::make_shared<StoreSource>(storeOver(db)), read);
        gap = std::max(gap, screen.gapMs);
        anchorGap = std::max(anchorGap, anchor.gapMs);
        load += screen.loadMs;
        anchorLoad += anchor.loadMs;
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (read != 2 * kProducts || shown == 0 || selected != size_t(kProducts)) {
        state.SkipWithError("the store did not give back every product, or nothing was shown");
        return;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["select_ms"] = select / n;
    state.counters["select_ratio"] = load / select;
    state.counters["worker_select_ms"] = workerSelect / n;
    state.counters["worker_select_ratio"] = load / workerSelect;
    state.counters["gap_ms"] = gap;
    state.counters["anchor_gap_ms"] = anchorGap;
    state.counters["load_ms"] = load / n;
    state.counters["anchor_load_ms"] = anchorLoad / n;
    state.counters["ratio"] = load / anchorLoad;
    state.counters["tiles"] = double(shown);
}

void BM_CatalogueFirstOpen(benchmark::State& state)
{
    firstOpenings(state, false);
}

void BM_CatalogueFirstOpenFreshMemory(benchmark::State& state)
{
    firstOpenings(state, true);
}

} // namespace

BENCHMARK(BM_CatalogueOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CatalogueFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CatalogueFirstOpenFreshMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

MORVESSA_WIDGET_BENCHMARK_MAIN()
