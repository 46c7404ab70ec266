// The point-of-sale catalogue grid over 50,000 products in the local store (half of them simple,
// half with variations and options), each figure beside a hand-written anchor run alternately in
// the same process, so a busy machine slows both alike. Milliseconds:
//   BM_OpenToFirstPaintedGrid: a later opening (after an untimed earlier one that read the store and
//     painted its grid), inside a window already shown as the program's is, from its start to the first paint of the grid with
//     its tiles (first_paint_ms); settled_ms runs on until both passes are applied and the workers are idle (grouping, the search
//     index, the tiles' index). Anchor: one read of the same store and a bare list view over the same 50,000 rows (a model that
//     hands out each product's name), to its first paint with rows. gap_ms is the longest the UI thread gave the event loop no
//     turn from the start to settled; gap_cpu_ms the most processor time the UI thread spent inside one such gap (a busy machine
//     lengthens gap_ms by the time the thread waits for a processor, not gap_cpu_ms). shared:1 runs it
//     in the arrangement before the program's work had a pool of its own (SharedPoolArrangement),
//     workers:1 with the pool's threads at the UI thread's priority (WorkerArrangement).
//   BM_OpenAfterASaleToFirstPaintedGrid: the same opening as the till opens after a sale, the
//     previous sale's rows (over a store read before) still in the sale when the screen clears it;
//     first_paint_ms, gap_ms and gap_cpu_ms as above, beside the same bare list view.
//   BM_SearchKeystrokeToRepaint: from a keystroke (the text set and filtered) to the grid repainted
//     with the catalogue's results (the server search after its debounce is not part of it); anchor: a case-insensitive
//     substring scan over the 50,000 names and a plain list view of the first page repainted. The six
//     keystrokes are typed six times over and search_ms and anchor_ms are the medians of the
//     keystrokes: one keystroke held up by a busy machine (the worker's wake-up, a paint) moved a
//     mean of six by a third between two runs of the same program. slowest_ms and anchor_slowest_ms
//     are each side's slowest keystroke.
//   BM_TapToUpdatedTotal: from a tap's add (a simple product of the page) to the total's text
//     changed and the grid repainted; anchor: a sum kept by hand, a label's text set and repainted.
//     first_tap_ms is the first tap after the opening settled, longest_tap_ms the slowest. A tap
//     waits for what the cashier sees, not for work it leaves to a worker.
//   BM_HeldMemory: the heap the open screen holds (the store warmed from disk, the controller, the
//     grid), in MB, beside its anchor: the heap of the same store warmed alone, that is the rows and
//     their decoded payloads. ratio is held_mb / anchor_mb.
//   BM_PeakMemory: the peak resident memory (the kernel's high-water mark, above what was resident
//     before) of the till's first opening over the 50,000 stored products, through a store of its
//     own and the real controller and grid, beside its anchor measured the same way: the stored
//     rows read with SQLite, each payload parsed into a product, their names in a plain list view.
//     peak_mb, anchor_mb; ratio is peak_mb / anchor_mb.
//   BM_TillAtScale/N: the same side by side at N stored products, and then a later opening, a
//     search keystroke and a tap, each cost also per product and over its cost at the smallest N
//     run before it (see the function).
//   BM_OpeningStall/N/later/loaded/shared: the longest stall of an opening as the cashier sees it,
//     by the wall clock (gap_ms) and in the UI thread's own processor time (gap_cpu_ms), from the
//     start to settled, over N stored products; the first opening (a new store read from the
//     database) or a later one (over a store an untimed opening read and painted), on a quiet
//     machine or with every other processor kept busy, with the program's work on its own pool
//     (shared 0) or, for the column before it had one, on the pool Qt's painting uses (shared 1,
//     see SharedPoolArrangement), and with the pool's threads scheduled as the program sets them
//     or as before (workers, see WorkerArrangement). The worst of the iterations.
// ratio is the figure over its anchor.
#include <boost/json.hpp>

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_body.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "framework/work_pool.h"

#include "bench_app.h"
#include "pos_catalogue_bench_support.h"
#include "support/virtual_clock.h"

#include <benchmark/benchmark.h>

#include <QtCore/QStringListModel>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <dlfcn.h>
#include <malloc.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

namespace {

using benchpos::kBusiness;
using benchpos::spinUntil;

// `count` fixture products with every other one made simple (no variations, no options), written
// in slices so a large catalogue is never one reply in memory.
std::unique_ptr<benchfixture::CatalogueDb> mixedCatalogueOf(int count)
{
    auto fresh = std::make_unique<benchfixture::CatalogueDb>();
    benchfixture::storeOver(*fresh->db)->ensurePayloadVersion(kBusiness);
    auto store = benchfixture::storeOver(*fresh->db);
    constexpr int kSlice = 12500;
    for (int start = 0; start < count; start += kSlice) {
        const int size = std::min(kSlice, count - start);
        const std::string reply = "{\"items\":[" + benchfixture::catalogueProductRows(size, start) + "]}";
        auto delta = PosCatalogPayload::decodeCatalog(boost::json::parse(reply));
        std::vector<Product> products = delta.value ? delta.value->products : std::vector<Product>{};
        for (size_t i = 0; i < products.size(); i += 2) {
            products[i].variations = {};
            products[i].optionGroups.clear();
        }
        store->mergeDelta(kBusiness, {}, products, start == 0, {}, QStringLiteral("2026-03-01T10:00:00.000Z"));
    }
    return fresh;
}

benchfixture::CatalogueDb& mixedCatalogue()
{
    static std::unique_ptr<benchfixture::CatalogueDb> db = mixedCatalogueOf(benchpos::kProducts);
    return *db;
}

// The arrangement before the program had a pool of its own, for the stall table's "before"
// column: Qt's painting asks QThreadPool::globalInstance() for the pool it hands the rows of its
// large fills to, and waits for them. This program defines that function, and the dynamic linker
// takes the program's definition before Qt's, so while one of these lives painting is handed the
// program's work pool: its fills wait behind the program's work again, as they did when that work
// ran on the global pool. Measurement only; nothing of the program's changes.
std::atomic<bool> paintingSharesTheWorkPool{false};

class SharedPoolArrangement {
public:
    explicit SharedPoolArrangement(bool on) : m_on(on) { paintingSharesTheWorkPool = on; }
    ~SharedPoolArrangement() { paintingSharesTheWorkPool = false; }
    SharedPoolArrangement(const SharedPoolArrangement&) = delete;
    SharedPoolArrangement& operator=(const SharedPoolArrangement&) = delete;
    // Whether painting is in fact handed the work pool: the name Qt's libraries look up resolves
    // to this program's definition, and it hands out the work pool.
    bool holds() const
    {
        using Instance = QThreadPool* (*)();
        const auto looked = reinterpret_cast<Instance>(dlsym(RTLD_DEFAULT, "_ZN11QThreadPool14globalInstanceEv"));
        return !m_on || (looked == &QThreadPool::globalInstance && looked() == &fw::workPool());
    }

private:
    bool m_on;
};

// How the work pool's threads are scheduled for a run (the `workers` argument): 0 as the program
// sets them (a nice value above the UI thread's, fw::asWorker), 1 at the UI thread's own priority
// (the column before they were lowered), 2 in the idle scheduling class (the other way of lowering
// them, for comparison), 3 and 4 at another nice value above the UI thread's (+4, and +10, the
// value the program had before), to weigh the program's value against. Each thread of a full pool is first lowered as the program
// lowers it and then, for 1 to 4, set as arranged; a thread lowers itself once, so it stays so,
// and the pool keeps its threads for the run. Setting 1, 3 and 4 takes the right to raise a
// thread's priority (root). Measurement only; nothing of the program's changes.
class WorkerArrangement {
public:
    enum Workers { AsTheProgramSets = 0, AtTheUiThreadsPriority = 1, Idle = 2, NiceFourAbove = 3, NiceTenAbove = 4 };

    explicit WorkerArrangement(int workers)
        : m_workers(Workers(workers)),
          m_expiry(fw::workPool().expiryTimeout()),
          m_uiNice(ownNice())
    {
        QThreadPool& pool = fw::workPool();
        pool.waitForDone();
        pool.setExpiryTimeout(-1);
        const int uiNice = m_uiNice;
        const Workers arranged = m_workers;
        const int niceAbove = aboveTheUiThread(arranged);
        onEveryThread([uiNice, arranged, niceAbove] {
            if (arranged != AsTheProgramSets && arranged != Idle)
                (void)setpriority(PRIO_PROCESS, id_t(gettid()), std::min(uiNice + niceAbove, 19));
            if (arranged == Idle) {
                const sched_param none{};
                (void)sched_setscheduler(0, SCHED_IDLE, &none);
            }
        });
    }
    ~WorkerArrangement()
    {
        QThreadPool& pool = fw::workPool();
        pool.waitForDone();
        pool.setExpiryTimeout(m_expiry);
    }
    WorkerArrangement(const WorkerArrangement&) = delete;
    WorkerArrangement& operator=(const WorkerArrangement&) = delete;

    // Whether every thread of the pool is scheduled as arranged (asked while all of them run).
    bool holds() const
    {
        std::atomic<int> wrong{0};
        const int expected = std::min(m_uiNice + aboveTheUiThread(m_workers), 19);
        const Workers arranged = m_workers;
        onEveryThread([&wrong, expected, arranged] {
            const bool idle = sched_getscheduler(0) == SCHED_IDLE;
            const int nice = ownNice();
            const bool right = arranged == Idle ? idle : !idle && nice == expected;
            if (!right)
                ++wrong;
        });
        return wrong == 0;
    }

private:
    // How far above the UI thread's nice value the arrangement puts a worker's (idle: unused).
    static int aboveTheUiThread(Workers arranged)
    {
        switch (arranged) {
        case AsTheProgramSets:
            return fw::kWorkerNiceAbove;
        case NiceFourAbove:
            return 4;
        case NiceTenAbove:
            return 10;
        case AtTheUiThreadsPriority:
        case Idle:
            break;
        }
        return 0;
    }

    static int ownNice()
    {
        errno = 0;
        return getpriority(PRIO_PROCESS, id_t(gettid()));
    }

    // Runs `step` once on each thread of a full pool, as the program hands the pool its work
    // (fw::asWorker): every run waits until all have begun.
    static void onEveryThread(const std::function<void()>& step)
    {
        QThreadPool& pool = fw::workPool();
        const int threads = pool.maxThreadCount();
        QSemaphore arrived, go;
        for (int i = 0; i < threads; ++i)
            pool.start(fw::asWorker([&] {
                step();
                arrived.release();
                go.acquire();
            }));
        arrived.acquire(threads);
        go.release(threads);
        while (pool.activeThreadCount() > 0)
            QThread::yieldCurrentThread();
    }

    Workers m_workers;
    int m_expiry;
    int m_uiNice;
};

// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The screen's catalogue in a 1280 × 800 window, in grid mode, over the base catalogue controller;
// inside `host` when given, as the program opens the till inside its one window.
struct Screen {
    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller;
    fw::Rx<QString> mode{pos_catalogue::kGridMode};
    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};
    std::unique_ptr<QWidget> window;
    PosCatalogueBody* body = nullptr;

    explicit Screen(const std::shared_ptr<PosCatalogueSource>& source, QWidget* host = nullptr)
    {
        OfflineOrderUtilTest::getInstance()->clear();
        controller = std::make_shared<PointOfSaleSelectItemsListingBaseController>(source, nullptr);
        controller->start();
        controller->initValues();
        PosCatalogueBody::Wiring wiring;
        wiring.controller = controller;
        wiring.displayMode = &mode;
        wiring.categoryClick = [c = controller.get()](const QString& id) { c->selectSubCategory(id); };
        wiring.actions.plusClick = [c = controller.get()](const PosCatalogueRowPtr& row) { c->addToCart(row); };
        wiring.actions.pillPlusClick = [c = controller.get()](const Product& line) { c->increaseLine(line.id); };
        window = std::make_unique<QWidget>(host);
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        body = new PosCatalogueBody(std::move(wiring), {currentPage, rowsPerPage}, window.get());
        layout->addWidget(body);
        window->show();
        QCoreApplication::processEvents();
    }
    ~Screen()
    {
        window.reset();
        controller->close();
    }
    QWidget* gridViewport() const { return body->grid()->view()->viewport(); }
};

// A plain list view of names in a window of the same size (inside `host` when given): what the
// anchors paint.
struct PlainList {
    std::unique_ptr<QWidget> window;
    QStringListModel model;
    QListView* view;
    QLabel* total;
    explicit PlainList(QWidget* host = nullptr)
        : window(std::make_unique<QWidget>(host)),
          view(new QListView(window.get())),
          total(new QLabel(window.get()))
    {
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(total);
        layout->addWidget(view);
        view->setModel(&model);
        window->show();
        QCoreApplication::processEvents();
    }
};

std::shared_ptr<PosCatalogueSource> mixedSource()
{
    return std::make_shared<benchpos::StoreSource>(benchfixture::storeOver(*mixedCatalogue().db));
}

// The products of a snapshot by name, for a bare list view over the same rows.
class SnapshotNames final : public QAbstractListModel {
public:
    explicit SnapshotNames(PosCatalogSnapshot products) : m_products(std::move(products)) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_products ? 0 : int(m_products->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return (*m_products)[size_t(index.row())].productName;
    }

private:
    PosCatalogSnapshot m_products;
};

// Records when a widget was first sent a paint while `ready` held.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* watched, const QElapsedTimer& since, std::function<bool()> ready)
        : m_since(since),
          m_ready(std::move(ready))
    {
        watched->installEventFilter(this);
    }
    std::optional<double> ms;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ms && m_ready())
            ms = msSince(m_since);
        return false;
    }

private:
    const QElapsedTimer& m_since;
    std::function<bool()> m_ready;
};

// Turns the event loop until `done` holds, without waiting for the workers: what a cashier waits
// for. The thread waits for its events between turns, as in spinUntil.
void spinUntilShown(const std::function<bool()>& done)
{
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.start(1);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Keystrokes that narrow and widen the results: "Product 1", "Product 12", "Product 123" …
const QStringList& searchKeystrokes()
{
    static const QStringList keystrokes{QStringLiteral("product 1"),  QStringLiteral("product 12"),
                                        QStringLiteral("product 123"), QStringLiteral("product 12"),
                                        QStringLiteral("product 1"),  QStringLiteral("product 4")};
    return keystrokes;
}

// One keystroke in the screen's search, from the text set and filtered to the grid repainted with
// the catalogue's results, in milliseconds. The server search waits for its debounce on the
// virtual clock, which never advances here, so it neither runs inside the figure nor replaces the
// local results with the bench source's empty answer (the grid then shows its empty view and its
// viewport would never paint).
double typeIntoSearch(Screen& screen, const PaintCounter& painted, const QString& text)
{
    const int before = painted.paints;
    QElapsedTimer timer;
    timer.start();
    screen.controller->productSearchField.text.set(text);
    screen.controller->filterList(text);
    spinUntil([&] { return screen.controller->localSearchesRunning() == 0 && painted.paints > before; });
    return msSince(timer);
}

// The anchor of a keystroke: a case-insensitive substring scan over the names and a plain list
// view of the first page repainted, in milliseconds.
double scanIntoList(const std::vector<Product>& products, QStringListModel& page, const PaintCounter& painted,
                    const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    QStringList found;
    for (const Product& p : products)
        if (p.productName.contains(text, Qt::CaseInsensitive))
            found << p.productName;
    page.setStringList(found.mid(0, 10));
    const int before = painted.paints;
    spinUntil([&] { return painted.paints > before; });
    return msSince(timer);
}

void BM_OpenToFirstPaintedGrid(benchmark::State& state)
{
    const SharedPoolArrangement arrangement(state.range(0) != 0);
    const WorkerArrangement workers(int(state.range(1)));
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    auto source = mixedSource();
    // A later opening: an earlier one has read the store (nothing reads it before the first opening;
    // bench_pos_catalogue_open times that one) and painted its grid, so the fonts and glyphs of the
    // tiles are loaded as they are in the program by then. That earlier opening is not timed.
    (void)source->openCached(kBusiness);
    {
        Screen earlier(source);
        QAbstractItemModel* shown = earlier.body->grid()->view()->model();
        QElapsedTimer since;
        since.start();
        FirstPaint painted(earlier.gridViewport(), since, [shown] { return shown->rowCount() > 0; });
        bool loaded = false;
        fw::spawn(earlier.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.earlier"));
        spinUntil([&] { return loaded && painted.ms.has_value(); });
    }
    // The program opens the till inside its one window, which is already there and painted: the
    // screen and its anchor open inside such a window, so neither counts making a new top-level
    // window and painting it whole.
    QWidget host;
    host.resize(1280, 800);
    host.show();
    QCoreApplication::processEvents();
    double firstPaintMs = 0, settledMs = 0, anchorMs = 0, gap = 0, gapCpu = 0;
    size_t tiles = 0;
    for (auto _ : state) {
        // Each opening starts as the first does, after the previous sale and what the workers had
        // to free of it are gone (the screen's own clearing of the sale then finds nothing to free).
        OfflineOrderUtilTest::getInstance()->clear();
        spinUntil([] { return true; });
        {
            benchpos::Heartbeat beat;
            QElapsedTimer timer;
            timer.start();
            Screen screen(source, &host);
            QAbstractItemModel* shown = screen.body->grid()->view()->model();
            FirstPaint painted(screen.gridViewport(), timer, [shown] { return shown->rowCount() > 0; });
            bool loaded = false;
            fw::spawn(screen.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
            spinUntil([&] { return loaded && painted.ms.has_value(); });
            firstPaintMs += *painted.ms;
            settledMs += msSince(timer);
            gap = std::max(gap, beat.longestMs());
            gapCpu = std::max(gapCpu, beat.longestCpuMs());
            tiles = size_t(shown->rowCount());
        }
        {
            QElapsedTimer timer;
            timer.start();
            PlainList list(&host);
            SnapshotNames names(source->openCached(kBusiness));
            list.view->setUniformItemSizes(true); // one row's size stands for all 50,000
            FirstPaint painted(list.view->viewport(), timer, [&names] { return names.rowCount() > 0; });
            list.view->setModel(&names);
            spinUntilShown([&] { return painted.ms.has_value(); });
            anchorMs += *painted.ms;
            list.view->setModel(&list.model);
            list.view->setUniformItemSizes(false);
        }
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (tiles == 0 || !arrangement.holds() || !workers.holds()) {
        state.SkipWithError("the grid painted no tile, painting was not handed the work pool, or the workers were "
                            "not scheduled as arranged");
        return;
    }
    const auto n = double(state.iterations());
    state.counters["first_paint_ms"] = firstPaintMs / n;
    state.counters["settled_ms"] = settledMs / n;
    state.counters["anchor_ms"] = anchorMs / n;
    state.counters["ratio"] = firstPaintMs / anchorMs;
    state.counters["gap_ms"] = gap;
    state.counters["gap_cpu_ms"] = gapCpu;
}

// As BM_OpenToFirstPaintedGrid, but as the till opens after a sale: the previous sale still holds
// the catalogue's rows (of a store that has since been read again, so they hold the last
// references to their catalogue's products) when the screen's own clearing of the sale starts
// the new one, inside the timed opening. Its anchor is the same bare list view, which has no sale
// to clear. gap_ms and gap_cpu_ms are the longest UI-thread stall, as above.
void BM_OpenAfterASaleToFirstPaintedGrid(benchmark::State& state)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    QWidget host;
    host.resize(1280, 800);
    host.show();
    QCoreApplication::processEvents();
    double firstPaintMs = 0, anchorMs = 0, gap = 0, gapCpu = 0;
    size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The previous sale: a screen over a store read then, closed, its rows left in the sale.
            auto earlierSource = mixedSource();
            Screen earlier(earlierSource, &host);
            bool loaded = false;
            fw::spawn(earlier.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.sale"));
            spinUntil([&] { return loaded; });
        }
        auto source = mixedSource();
        (void)source->openCached(kBusiness); // the store of this opening is read already
        spinUntil([] { return true; });
        state.ResumeTiming();
        {
            benchpos::Heartbeat beat;
            QElapsedTimer timer;
            timer.start();
            Screen screen(source, &host);
            QAbstractItemModel* shown = screen.body->grid()->view()->model();
            FirstPaint painted(screen.gridViewport(), timer, [shown] { return shown->rowCount() > 0; });
            bool loaded = false;
            fw::spawn(screen.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
            spinUntil([&] { return loaded && painted.ms.has_value(); });
            firstPaintMs += *painted.ms;
            gap = std::max(gap, beat.longestMs());
            gapCpu = std::max(gapCpu, beat.longestCpuMs());
            tiles = size_t(shown->rowCount());
        }
        {
            QElapsedTimer timer;
            timer.start();
            PlainList list(&host);
            SnapshotNames names(source->openCached(kBusiness));
            list.view->setUniformItemSizes(true);
            FirstPaint painted(list.view->viewport(), timer, [&names] { return names.rowCount() > 0; });
            list.view->setModel(&names);
            spinUntilShown([&] { return painted.ms.has_value(); });
            anchorMs += *painted.ms;
            list.view->setModel(&list.model);
            list.view->setUniformItemSizes(false);
        }
    }
    OfflineOrderUtilTest::getInstance()->clear();
    spinUntil([] { return true; });
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (tiles == 0) {
        state.SkipWithError("the grid painted no tile");
        return;
    }
    const auto n = double(state.iterations());
    state.counters["first_paint_ms"] = firstPaintMs / n;
    state.counters["anchor_ms"] = anchorMs / n;
    state.counters["ratio"] = firstPaintMs / anchorMs;
    state.counters["gap_ms"] = gap;
    state.counters["gap_cpu_ms"] = gapCpu;
}

void BM_SearchKeystrokeToRepaint(benchmark::State& state)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    fw::ScopedVirtualClock clock;
    auto source = mixedSource();
    Screen screen(source);
    bool loaded = false;
    fw::spawn(screen.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
    spinUntil([&] { return loaded; });
    PaintCounter painted(screen.gridViewport());
    PlainList list;
    PaintCounter anchorPainted(list.view->viewport());
    const PosCatalogSnapshot products = source->openCached(kBusiness);
    const QStringList& keystrokes = searchKeystrokes();
    std::vector<double> screenMs, anchorMs;
    size_t strokes = 0;
    size_t lastResults = 0;
    for (auto _ : state) {
        const QString text = keystrokes.at(qsizetype(strokes++ % size_t(keystrokes.size())));
        screenMs.push_back(typeIntoSearch(screen, painted, text));
        lastResults = screen.controller->visibleRows.size();
        anchorMs.push_back(scanIntoList(*products, list.model, anchorPainted, text));
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (lastResults == 0) {
        state.SkipWithError("the search found nothing");
        return;
    }
    state.counters["slowest_ms"] = *std::max_element(screenMs.begin(), screenMs.end());
    state.counters["anchor_slowest_ms"] = *std::max_element(anchorMs.begin(), anchorMs.end());
    const double screenMedian = median(std::move(screenMs));
    const double anchorMedian = median(std::move(anchorMs));
    state.counters["search_ms"] = screenMedian;
    state.counters["anchor_ms"] = anchorMedian;
    state.counters["ratio"] = screenMedian / anchorMedian;
}

void BM_TapToUpdatedTotal(benchmark::State& state)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    auto source = mixedSource();
    Screen screen(source);
    bool loaded = false;
    fw::spawn(screen.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
    spinUntil([&] { return loaded; });
    std::vector<PosCatalogueRowPtr> simple;
    for (int i = 0; i < screen.body->grid()->view()->model()->rowCount(); ++i) {
        const PosCatalogueRowPtr row = screen.body->grid()->view()->rowOf(screen.body->grid()->view()->model()->index(i, 0));
        if (row && PointOfSaleSelectItemsListingBaseController::isSimpleProduct(*row))
            simple.push_back(row);
    }
    if (simple.empty()) {
        state.SkipWithError("no simple product on the first page");
        return;
    }
    PaintCounter painted(screen.gridViewport());
    PlainList list;
    PaintCounter anchorPainted(list.total);
    double screenMs = 0, anchorMs = 0, longestTap = 0, firstTap = 0;
    int64_t anchorTotal = 0;
    size_t taps = 0;
    for (auto _ : state) {
        const PosCatalogueRowPtr& row = simple[taps++ % simple.size()];
        {
            const QString before = screen.controller->cartTotalText.value();
            const int paintsBefore = painted.paints;
            QElapsedTimer timer;
            timer.start();
            screen.body->grid()->view()->setCurrentIndex({});
            pos_catalogue::tapControl({.itemClick = {},
                                       .plusClick = [&](const PosCatalogueRowPtr& r) { screen.controller->addToCart(r); },
                                       .pillPlusClick = {},
                                       .minusClick = {},
                                       .showPill = {}},
                                      row, pos_catalogue::quantityControlFor(*screen.controller, *row));
            spinUntilShown([&] { return screen.controller->cartTotalText.value() != before && painted.paints > paintsBefore; });
            const double tapMs = msSince(timer);
            screenMs += tapMs;
            if (taps == 1)
                firstTap = tapMs;
            longestTap = std::max(longestTap, tapMs);
        }
        {
            const int paintsBefore = anchorPainted.paints;
            QElapsedTimer timer;
            timer.start();
            anchorTotal += row->front().sellingPrice;
            list.total->setText(QString::number(anchorTotal));
            spinUntilShown([&] { return anchorPainted.paints > paintsBefore; });
            anchorMs += msSince(timer);
        }
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    const auto n = double(state.iterations());
    state.counters["tap_ms"] = screenMs / n;
    state.counters["first_tap_ms"] = firstTap;
    state.counters["longest_tap_ms"] = longestTap;
    state.counters["anchor_ms"] = anchorMs / n;
    state.counters["ratio"] = screenMs / anchorMs;
}

// The heap in use, in bytes (malloc's small blocks and its mapped large ones).
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void BM_HeldMemory(benchmark::State& state)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    // What the benchmarks before left in the sale is let go first, or its freeing would be counted.
    OfflineOrderUtilTest::getInstance()->clear();
    spinUntil([] { return true; });
    {
        // The database written, and its pages read once: the database's own page cache is neither
        // side's to count.
        auto warm = benchfixture::storeOver(*mixedCatalogue().db);
        warm->bind(kBusiness);
    }
    double held = 0, anchor = 0;
    for (auto _ : state) {
        {
            // The anchor: the store warmed from disk alone, its rows and their decoded payloads.
            const double before = heapInUse();
            auto store = benchfixture::storeOver(*mixedCatalogue().db);
            store->ensurePayloadVersion(kBusiness);
            store->bind(kBusiness);
            benchmark::DoNotOptimize(store->snapshot(kBusiness));
            anchor += heapInUse() - before;
        }
        {
            const double before = heapInUse();
            auto source = mixedSource();
            Screen screen(source);
            bool loaded = false;
            fw::spawn(screen.controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
            spinUntil([&] { return loaded; });
            // What the first taps and keystrokes build stays for the rest of the sale.
            const PosCatalogueRowPtr first =
                screen.controller->visibleRows.empty() ? nullptr : screen.controller->visibleRows.at(0);
            if (first)
                screen.controller->addToCart(first);
            spinUntil([] { return true; });
            held += heapInUse() - before;
        }
        // The sale outlives its screen and holds the catalogue's rows: a new sale lets them go, so
        // the next iteration starts from the same heap.
        OfflineOrderUtilTest::getInstance()->clear();
        spinUntil([] { return true; }); // what the screen left to the workers to free
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    const auto n = double(state.iterations());
    state.counters["held_mb"] = held / n / 1e6;
    state.counters["anchor_mb"] = anchor / n / 1e6;
    state.counters["ratio"] = held / anchor;
}


// ---- peak memory and scale ----

// A field of /proc/self/status in kB (VmRSS, VmHWM).
double statusKb(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kb = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kb = std::atof(line + length);
    std::fclose(status);
    return kb;
}

// The peak of this process's resident memory from its start, above what was resident then: the
// memory the system gives the work at its busiest. What earlier work let go is handed back to
// the system first (malloc_trim), so neither side reuses pages the other one left mapped.
class PeakResident {
public:
    PeakResident()
    {
        spinUntil([] { return true; });
        malloc_trim(0);
        // "5" sets the high-water mark back to what is resident now.
        if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", refs);
            std::fclose(refs);
        }
        m_base = statusKb("VmRSS:");
    }
    double bytes() const { return std::max(0.0, statusKb("VmHWM:") - m_base) * 1024; }

private:
    double m_base = 0;
};

// The anchor of an opening: the stored rows read with SQLite, each row's payload parsed into a
// product as it is read, and their names in `list`'s plain list view, to its first paint. Gives
// the products, which the caller keeps while it measures.
PosCatalogSnapshot plainRowsOpen(OfflineDb& db, PlainList& list, std::unique_ptr<SnapshotNames>& names, double& ms)
{
    QElapsedTimer timer;
    timer.start();
    auto products = std::make_shared<std::vector<Product>>();
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(db.filePath().toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(connection, "SELECT payload_json FROM pos_product WHERE business_id = ?1 ORDER BY id", -1, &rows,
                           nullptr);
        const QByteArray business = kBusiness.toUtf8();
        sqlite3_bind_text(rows, 1, business.constData(), int(business.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QByteArray payload = QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                                                               sqlite3_column_bytes(rows, 0));
            const auto parsed = jsonio::parseText(payload);
            if (!parsed || !parsed->is_object())
                continue;
            jsonio::ReadStatus status;
            products->push_back(Product::fromMap(parsed->get_object(), status));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(connection);
    names = std::make_unique<SnapshotNames>(products);
    list.view->setUniformItemSizes(true);
    FirstPaint painted(list.view->viewport(), timer, [&names] { return names->rowCount() > 0; });
    list.view->setModel(names.get());
    spinUntilShown([&] { return painted.ms.has_value(); });
    ms = *painted.ms;
    return products;
}

// One opening of the screen inside `host`, to its grid's first paint with tiles and on until both
// passes are applied and the workers are idle.
struct Opening {
    double firstPaintMs = 0;
    double settledMs = 0;
    double gapMs = 0;
    double gapCpuMs = 0; // the UI thread's own processor time in its longest gap
};

Opening openInto(std::unique_ptr<Screen>& screen, const std::shared_ptr<PosCatalogueSource>& source, QWidget* host)
{
    benchpos::Heartbeat beat;
    QElapsedTimer timer;
    timer.start();
    screen = std::make_unique<Screen>(source, host);
    QAbstractItemModel* shown = screen->body->grid()->view()->model();
    FirstPaint painted(screen->gridViewport(), timer, [shown] { return shown->rowCount() > 0; });
    bool loaded = false;
    fw::spawn(screen->controller->fetchDataFromServer([&loaded](bool) { loaded = true; }), QStringLiteral("bench.open"));
    spinUntil([&] { return loaded && painted.ms.has_value(); });
    return {*painted.ms, msSince(timer), beat.longestMs(), beat.longestCpuMs()};
}

// The median and the slowest of a few taps on the first page's simple products: from the tap to
// the total's text changed and the grid repainted.
std::pair<double, double> tapTimes(Screen& screen)
{
    std::vector<PosCatalogueRowPtr> simple;
    auto* view = screen.body->grid()->view();
    for (int i = 0; i < view->model()->rowCount(); ++i)
        if (const PosCatalogueRowPtr row = view->rowOf(view->model()->index(i, 0));
            row && PointOfSaleSelectItemsListingBaseController::isSimpleProduct(*row))
            simple.push_back(row);
    std::vector<double> taps;
    PaintCounter painted(screen.gridViewport());
    for (size_t i = 0; i < 12 && !simple.empty(); ++i) {
        const QString before = screen.controller->cartTotalText.value();
        const int paintsBefore = painted.paints;
        QElapsedTimer timer;
        timer.start();
        screen.controller->addToCart(simple[i % simple.size()]);
        spinUntilShown([&] { return screen.controller->cartTotalText.value() != before && painted.paints > paintsBefore; });
        taps.push_back(msSince(timer));
    }
    if (taps.empty())
        return {0, 0};
    const double slowest = *std::max_element(taps.begin(), taps.end());
    return {median(std::move(taps)), slowest};
}

// The median and the slowest keystroke, from the text set and filtered to the grid repainted with
// the catalogue's results.
std::pair<double, double> keystrokeTimes(Screen& screen, size_t& found)
{
    PaintCounter painted(screen.gridViewport());
    std::vector<double> strokes;
    for (int round = 0; round < 2; ++round) {
        for (const QString& text : searchKeystrokes()) {
            strokes.push_back(typeIntoSearch(screen, painted, text));
            found = screen.controller->visibleRows.size();
        }
    }
    screen.controller->productSearchField.text.set({});
    screen.controller->filterList({});
    spinUntil([] { return true; });
    const double slowest = *std::max_element(strokes.begin(), strokes.end());
    return {median(std::move(strokes)), slowest};
}

// The anchors of a keystroke and a tap: a case-insensitive substring scan over the names with a
// plain list view of the first page repainted, and a sum kept by hand in a label repainted.
std::pair<double, double> anchorKeystrokeAndTap(const PosCatalogSnapshot& products, PlainList& list)
{
    QStringListModel page;
    list.view->setModel(&page);
    list.view->setUniformItemSizes(false);
    PaintCounter painted(list.view->viewport());
    std::vector<double> strokes;
    for (int round = 0; round < 2; ++round)
        for (const QString& text : searchKeystrokes())
            strokes.push_back(scanIntoList(*products, page, painted, text));
    PaintCounter totalPainted(list.total);
    std::vector<double> taps;
    int64_t total = 0;
    for (size_t i = 0; i < 12 && i < products->size(); ++i) {
        const int before = totalPainted.paints;
        QElapsedTimer timer;
        timer.start();
        total += (*products)[i].sellingPrice;
        list.total->setText(QString::number(total));
        spinUntilShown([&] { return totalPainted.paints > before; });
        taps.push_back(msSince(timer));
    }
    list.view->setModel(nullptr);
    return {median(std::move(strokes)), median(std::move(taps))};
}

// The anchor and the till's first opening over the same stored products, side by side: their peak
// resident memory and their times. The till reads through a store of its own, as after a start.
struct SideBySide {
    double anchorPeak = 0, firstPeak = 0, laterPeak = 0;
    double anchorMs = 0;
    Opening first, later;
    std::pair<double, double> tap, keystroke, anchorKeystrokeTap;
    size_t tiles = 0, found = 0;
};

SideBySide measureSideBySide(OfflineDb& db, bool withLaterSteps)
{
    SideBySide out;
    QWidget host;
    host.resize(1280, 800);
    host.show();
    QCoreApplication::processEvents();
    OfflineOrderUtilTest::getInstance()->clear();
    {
        const PeakResident peak;
        PlainList list(&host);
        std::unique_ptr<SnapshotNames> names;
        const PosCatalogSnapshot products = plainRowsOpen(db, list, names, out.anchorMs);
        out.anchorPeak = peak.bytes();
        if (withLaterSteps)
            out.anchorKeystrokeTap = anchorKeystrokeAndTap(products, list);
    }
    {
        auto source = std::make_shared<benchpos::StoreSource>(benchfixture::storeOver(db));
        std::unique_ptr<Screen> screen;
        {
            const PeakResident peak;
            out.first = openInto(screen, source, &host);
            spinUntil([] { return true; });
            out.firstPeak = peak.bytes();
            out.tiles = size_t(screen->body->grid()->view()->model()->rowCount());
        }
        if (withLaterSteps) {
            // The till closed and opened again over the store it read: the sale it left is
            // cleared by the new screen, inside the timed opening.
            screen.reset();
            const PeakResident peak;
            out.later = openInto(screen, source, &host);
            spinUntil([] { return true; });
            out.laterPeak = peak.bytes();
            out.keystroke = keystrokeTimes(*screen, out.found);
            out.tap = tapTimes(*screen);
        }
        screen.reset();
    }
    OfflineOrderUtilTest::getInstance()->clear();
    spinUntil([] { return true; });
    return out;
}

// The till's peak memory over 50,000 stored products beside its anchor (the same rows read with
// SQLite, parsed, and shown in a plain list view), in one run: peak_mb, anchor_mb, ratio.
void BM_PeakMemory(benchmark::State& state)
{
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    OfflineDb& db = *mixedCatalogue().db;
    double peak = 0, anchor = 0;
    size_t tiles = 0;
    for (auto _ : state) {
        const SideBySide measured = measureSideBySide(db, false);
        peak += measured.firstPeak;
        anchor += measured.anchorPeak;
        tiles = measured.tiles;
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (tiles == 0) {
        state.SkipWithError("the grid painted no tile");
        return;
    }
    const auto n = double(state.iterations());
    state.counters["peak_mb"] = peak / n / 1e6;
    state.counters["anchor_mb"] = anchor / n / 1e6;
    state.counters["ratio"] = peak / anchor;
}

// The till at a catalogue size (the benchmark's argument): its first opening (after a start, the
// store read from the database), a later opening (over the store it read, after a closed till),
// a tap and a search keystroke, each beside its anchor at the same size. Per product, in
// microseconds or bytes: first_us_per_item, later_us_per_item, search_us_per_item and
// tap_us_per_item beside anchor_us_per_item (the plain rows' opening); the peak memory per product
// of the first and the later opening (first_b_per_item, later_b_per_item) beside the anchor's
// (anchor_b_per_item). *_ratio is the figure over its anchor; *_scale is its cost per product
// over the same cost at the smallest size run before it in this process (1 at that size).
// select_ms is the bare SELECT of the same stored rows (payloads copied out, none parsed), run
// just before; first_select_ratio is the first opening, settled, over it, and
// first_paint_select_ratio its first paint over it. first_gap_ms and later_gap_ms are each
// opening's longest UI-thread stall, first_gap_cpu_ms and later_gap_cpu_ms the thread's own
// processor time inside it (as gap_cpu_ms above).
void BM_TillAtScale(benchmark::State& state)
{
    static std::map<std::string, double> smallest; // per-product cost at the first size run
    const int count = int(state.range(0));
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    fw::ScopedVirtualClock clock; // the server search's debounce never runs inside a figure
    // Written before the timed loop; the 50,000 of the other benchmarks are shared.
    const std::unique_ptr<benchfixture::CatalogueDb> db =
        count == benchpos::kProducts ? nullptr : mixedCatalogueOf(count);
    OfflineDb& stored = db ? *db->db : *mixedCatalogue().db;
    SideBySide m;
    double selectMs = 0;
    size_t selected = 0;
    for (auto _ : state) {
        selectMs = benchpos::bareSelectMs(stored, selected);
        m = measureSideBySide(stored, true);
    }
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (m.tiles == 0 || m.found == 0 || selected != size_t(count)) {
        state.SkipWithError("the grid painted no tile, the search found nothing, or the rows were not all read");
        return;
    }
    const double n = count;
    auto put = [&](const std::string& name, const std::string& scaleName, double perItem) {
        state.counters[name] = perItem;
        const double atSmallest = smallest.emplace(name, perItem).first->second;
        state.counters[scaleName] = atSmallest > 0 ? perItem / atSmallest : 0;
    };
    put("first_us_per_item", "first_scale", m.first.settledMs * 1000 / n);
    put("later_us_per_item", "later_scale", m.later.settledMs * 1000 / n);
    put("search_us_per_item", "search_scale", m.keystroke.first * 1000 / n);
    put("tap_us_per_item", "tap_scale", m.tap.first * 1000 / n);
    put("anchor_us_per_item", "anchor_scale", m.anchorMs * 1000 / n);
    put("first_b_per_item", "first_mem_scale", m.firstPeak / n);
    put("later_b_per_item", "later_mem_scale", m.laterPeak / n);
    put("anchor_b_per_item", "anchor_mem_scale", m.anchorPeak / n);
    state.counters["first_ms"] = m.first.settledMs;
    state.counters["first_paint_ms"] = m.first.firstPaintMs;
    state.counters["later_ms"] = m.later.settledMs;
    state.counters["later_paint_ms"] = m.later.firstPaintMs;
    state.counters["anchor_open_ms"] = m.anchorMs;
    state.counters["select_ms"] = selectMs;
    state.counters["first_select_ratio"] = m.first.settledMs / selectMs;
    state.counters["first_paint_select_ratio"] = m.first.firstPaintMs / selectMs;
    state.counters["first_ratio"] = m.first.firstPaintMs / m.anchorMs;
    state.counters["later_ratio"] = m.later.firstPaintMs / m.anchorMs;
    state.counters["first_gap_ms"] = m.first.gapMs;
    state.counters["later_gap_ms"] = m.later.gapMs;
    state.counters["first_gap_cpu_ms"] = m.first.gapCpuMs;
    state.counters["later_gap_cpu_ms"] = m.later.gapCpuMs;
    state.counters["search_ms"] = m.keystroke.first;
    state.counters["search_slowest_ms"] = m.keystroke.second;
    state.counters["anchor_search_ms"] = m.anchorKeystrokeTap.first;
    state.counters["search_ratio"] = m.keystroke.first / m.anchorKeystrokeTap.first;
    state.counters["tap_ms"] = m.tap.first;
    state.counters["tap_slowest_ms"] = m.tap.second;
    state.counters["anchor_tap_ms"] = m.anchorKeystrokeTap.second;
    state.counters["memory_ratio"] = m.firstPeak / m.anchorPeak;
}

// The mixed catalogue of `count` products, written once in the process.
OfflineDb& mixedCatalogueOfSize(int count)
{
    if (count == benchpos::kProducts)
        return *mixedCatalogue().db;
    static std::map<int, std::unique_ptr<benchfixture::CatalogueDb>> made;
    auto& db = made[count];
    if (!db)
        db = mixedCatalogueOf(count);
    return *db->db;
}

// The longest stall of the till's opening, by the wall clock and in the UI thread's own time (see
// the head of the file). Arguments: products, later (0 first, 1 later), loaded, shared, workers
// (WorkerArrangement).
void BM_OpeningStall(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool later = state.range(1) != 0;
    const bool loaded = state.range(2) != 0;
    const bool shared = state.range(3) != 0;
    const WorkerArrangement workers(int(state.range(4)));
    fw::Registry::instance().put<SessionView>(benchpos::cashierSession());
    OfflineDb& stored = mixedCatalogueOfSize(count);
    QWidget host;
    host.resize(1280, 800);
    host.show();
    QCoreApplication::processEvents();
    const SharedPoolArrangement arrangement(shared);
    double gap = 0, gapCpu = 0, settled = 0;
    size_t tiles = 0;
    for (auto _ : state) {
        OfflineOrderUtilTest::getInstance()->clear();
        spinUntil([] { return true; });
        auto source = std::make_shared<benchpos::StoreSource>(benchfixture::storeOver(stored));
        std::unique_ptr<Screen> screen;
        if (later) {
            (void)openInto(screen, source, &host);
            screen.reset();
            spinUntil([] { return true; });
        }
        Opening opening;
        {
            const benchpos::OtherCoresBusy busy(loaded);
            opening = openInto(screen, source, &host);
        }
        gap = std::max(gap, opening.gapMs);
        gapCpu = std::max(gapCpu, opening.gapCpuMs);
        settled += opening.settledMs;
        tiles = size_t(screen->body->grid()->view()->model()->rowCount());
        screen.reset();
        source.reset();
        spinUntil([] { return true; });
    }
    OfflineOrderUtilTest::getInstance()->clear();
    spinUntil([] { return true; });
    fw::Registry::instance().remove<SessionView>({}, fw::Registry::RemoveMode::Force);
    if (tiles == 0 || !arrangement.holds() || !workers.holds()) {
        state.SkipWithError("the grid painted no tile, painting was not handed the work pool, or the workers were "
                            "not scheduled as arranged");
        return;
    }
    state.counters["gap_ms"] = gap;
    state.counters["gap_cpu_ms"] = gapCpu;
    state.counters["settled_ms"] = settled / double(state.iterations());
}

} // namespace

QThreadPool* QThreadPool::globalInstance()
{
    using Instance = QThreadPool* (*)();
    static const auto qtOwn = reinterpret_cast<Instance>(dlsym(RTLD_NEXT, "_ZN11QThreadPool14globalInstanceEv"));
    if (paintingSharesTheWorkPool.load(std::memory_order_relaxed))
        return &fw::workPool();
    return qtOwn();
}

BENCHMARK(BM_OpenToFirstPaintedGrid)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->ArgNames({"shared", "workers"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 4})
    ->Args({0, 3})
    ->Args({0, 0});
BENCHMARK(BM_OpenAfterASaleToFirstPaintedGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchKeystrokeToRepaint)->Unit(benchmark::kMillisecond)->Iterations(36);
BENCHMARK(BM_TapToUpdatedTotal)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HeldMemory)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TillAtScale)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(12500)->Arg(50000)->Arg(200000);
BENCHMARK(BM_OpeningStall)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ArgNames({"products", "later", "loaded", "shared", "workers"})
    ->Apply([](benchmark::internal::Benchmark* bench) {
        // Before to after: painting on the work pool, the work on its own pool at the UI thread's
        // priority, in the idle class, at nice +10 and +4, and as the program runs it.
        for (const int64_t count : {12500, 50000, 200000})
            for (const int64_t later : {0, 1})
                for (const int64_t loaded : {0, 1})
                    for (const auto& [shared, workers] :
                         {std::pair<int64_t, int64_t>{1, 1}, {0, 1}, {0, 2}, {0, 4}, {0, 3}, {0, 0}})
                        bench->Args({count, later, loaded, shared, workers});
    });

MORVESSA_WIDGET_BENCHMARK_MAIN()
