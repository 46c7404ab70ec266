// The program's background work runs on its own worker pool, never on Qt's global pool: Qt's
// painting hands the rows of its large fills to the global pool and waits for them, so a frame
// painted while a catalogue's slices filled that pool waited behind them.
#include "app/core/compute/background_compute.h"
#include "framework/work_pool.h"

#include "support/async.h"

#include <gtest/gtest.h>

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <functional>
#include <memory>
#include <numeric>
#include <optional>

namespace work_pool_test {

// Where a piece of work ran, noted on the thread it ran on (a pool deletes its threads once it
// has waited for them, so they are asked while they run).
struct Threads {
    QThread* const here = QThread::currentThread();
    QMutex mutex;
    int runs = 0;
    int onGlobalPool = 0;
    int onWorkPool = 0;
    int onThisThread = 0;
    void note()
    {
        QThread* const thread = QThread::currentThread();
        const bool global = QThreadPool::globalInstance()->contains(thread);
        const bool work = fw::workPool().contains(thread);
        QMutexLocker lock(&mutex);
        ++runs;
        onGlobalPool += global ? 1 : 0;
        onWorkPool += work ? 1 : 0;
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
             EXPECT_EQ(testsupport::await(compute::runInBackgroundCompute(work, 7, 1000)), 7);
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
             const std::optional<std::vector<size_t>> sums =
                 testsupport::await(compute::runInBackgroundCompute(work, kItems, 1000));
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
        if (c.offThisThread) {
            EXPECT_EQ(threads.onThisThread, 0) << "ran on the calling thread";
        }
    }
}

} // namespace work_pool_test
