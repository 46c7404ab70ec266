// The program's background work runs on its own worker pool, never on Qt's global pool: Qt's
// painting hands the rows of its large fills to the global pool and waits for them, so a frame
// painted while a catalogue's slices filled that pool waited behind them. Its threads run below
// the UI thread's priority.
#include "app/core/compute/background_compute.h"
#include "framework/work_pool.h"

#include "support/async.h"

#include <gtest/gtest.h>

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace work_pool_test {

int niceOfThisThread()
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(gettid()));
    EXPECT_EQ(errno, 0);
    return nice;
}

// The nice value a worker runs at when the program runs at `own`.
int loweredFrom(int own)
{
    return std::min(own + fw::kWorkerNiceAbove, 19);
}

// Where a piece of work ran, noted on the thread it ran on (a pool deletes its threads once it
// has waited for them, so they are asked while they run).
struct Threads {
    QThread* const here = QThread::currentThread();
    QMutex mutex;
    int runs = 0;
    int onGlobalPool = 0;
    int onWorkPool = 0;
    int onThisThread = 0;
    int onWorkPoolNotLowered = 0;
    const int ownNice = niceOfThisThread();
    void note()
    {
        QThread* const thread = QThread::currentThread();
        const bool global = QThreadPool::globalInstance()->contains(thread);
        const bool work = fw::workPool().contains(thread);
        const int nice = niceOfThisThread();
        QMutexLocker lock(&mutex);
        ++runs;
        onGlobalPool += global ? 1 : 0;
        onWorkPool += work ? 1 : 0;
        onWorkPoolNotLowered += work && nice != loweredFrom(ownNice) ? 1 : 0;
        onThisThread += thread == here ? 1 : 0;
    }
};

// Tells, when it is destroyed, on which thread that was.
struct Noted {
    std::shared_ptr<Threads> threads;
    Noted(std::shared_ptr<Threads> t) : threads(std::move(t)) {}
    Noted(Noted&&) = default;
    ~Noted()
    {
        if (threads)
            threads->note();
    }
};

constexpr size_t kItems = 100000; // many slices on a machine of several processors

TEST(WorkPool, BackgroundWorkRunsOnTheProgramsPoolNeverOnTheGlobalOne)
{
    const struct {
        const char* name;
        bool offThisThread; // always runs on a worker (slices may run here too)
        std::function<void(Threads&)> run;
    } cases[] = {
        {"a list computation", true,
         [](Threads& threads) {
             auto work = [&threads](int n) {
                 threads.note();
                 return n;
             };
             EXPECT_EQ(testsupport::await(compute::runOnWorker(work, 7)), 7);
         }},
        {"slices worked in place", false,
         [](Threads& threads) {
             std::vector<int> marks(kItems, 0);
             compute::inSlices(kItems, [&](size_t from, size_t to) {
                 threads.note();
                 for (size_t i = from; i < to; ++i)
                     marks[i] = 1;
             });
             EXPECT_EQ(std::accumulate(marks.begin(), marks.end(), size_t(0)), kItems);
         }},
        {"slices whose results are joined", false,
         [](Threads& threads) {
             const std::vector<size_t> sums = compute::sliceResults(kItems, [&threads](size_t from, size_t to) {
                 threads.note();
                 return to - from;
             });
             EXPECT_EQ(std::accumulate(sums.begin(), sums.end(), size_t(0)), kItems);
             EXPECT_EQ(sums.size(), compute::sliceRanges(kItems).size());
         }},
        {"a list computation slicing on its worker", true,
         [](Threads& threads) {
             auto work = [&threads](size_t count) {
                 return compute::sliceResults(count, [&threads](size_t from, size_t to) {
                     threads.note();
                     return to - from;
                 });
             };
             const std::optional<std::vector<size_t>> sums = testsupport::await(compute::runOnWorker(work, kItems));
             ASSERT_TRUE(sums.has_value());
             EXPECT_EQ(std::accumulate(sums->begin(), sums->end(), size_t(0)), kItems);
         }},
        {"a release", true,
         [](Threads& threads) {
             // The threads are shared with the noted value, which the release frees on a worker.
             compute::releaseInBackground(Noted(std::shared_ptr<Threads>(&threads, [](Threads*) {})));
             fw::workPool().waitForDone();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Threads threads;
        c.run(threads);
        fw::workPool().waitForDone();
        ASSERT_GT(threads.runs, 0);
        EXPECT_EQ(threads.onGlobalPool, 0) << "ran on Qt's global pool";
        EXPECT_EQ(threads.onWorkPool + threads.onThisThread, threads.runs) << "ran on a thread of no pool of the program";
        EXPECT_EQ(threads.onWorkPoolNotLowered, 0) << "ran on a worker at the UI thread's priority";
        if (c.offThisThread) {
            EXPECT_EQ(threads.onThisThread, 0) << "ran on the calling thread";
        }
    }
}

// The UI thread comes first for a processor: work handed to the pool runs at a nice value above
// the program's, on the pool's first threads and on the threads it starts anew after it emptied
// (it ends its threads once it has waited for them), while the thread that hands it work, and
// works a share of the slices itself, keeps its own.
TEST(WorkPool, ItsThreadsYieldAProcessorToTheUiThread)
{
    const int ownNice = niceOfThisThread();
    QThreadPool& pool = fw::workPool();
    const int threads = pool.maxThreadCount();
    for (const char* round : {"the pool's first threads", "threads started after the pool emptied"}) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(pool.waitForDone(10000));
        // Every run waits until all have begun, so each thread of a full pool is asked once.
        QMutex mutex;
        std::vector<int> nices;
        std::vector<QThread*> seen;
        QSemaphore arrived, go;
        for (int i = 0; i < threads; ++i)
            pool.start(fw::asWorker([&] {
                {
                    QMutexLocker lock(&mutex);
                    nices.push_back(niceOfThisThread());
                    seen.push_back(QThread::currentThread());
                }
                arrived.release();
                go.acquire();
            }));
        ASSERT_TRUE(arrived.tryAcquire(threads, 10000));
        go.release(threads);
        ASSERT_TRUE(pool.waitForDone(10000));
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), threads);
        EXPECT_EQ(std::count(nices.begin(), nices.end(), loweredFrom(ownNice)), threads);
    }
    compute::inSlices(kItems, [](size_t, size_t) {});
    EXPECT_EQ(niceOfThisThread(), ownNice) << "the calling thread's own share lowered its priority";
}

} // namespace work_pool_test
