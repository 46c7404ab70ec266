// The program's own worker pool: every piece of background work (list computations and their
// slices, reading and decoding the till's catalogue, pictures, fonts, exports, PIN hashes) runs
// here, never on Qt's global pool. Qt's raster painting hands the rows of a large fill to the
// global pool and waits for them on the UI thread: with the program's work in that pool, a frame
// waited behind a catalogue's slices for as long as they took.
//
// Work is handed to the pool through asWorker(): its threads then run at a lower priority than
// the UI thread, so with every processor busy the UI thread is given one before the till's own
// slices are, and a frame is not held up by the scheduler behind them.
#pragma once

#include <functional>
#include <utility>

class QThreadPool;

namespace fw {

// Made on first use with one thread a processor, as the global pool is; lives until the end of
// the run.
QThreadPool& workPool();

// The nice value a thread of the pool runs at above the program's own (Linux). A mild step: the
// UI thread waits on what the workers make (the catalogue it shows, the search index), so workers
// ten steps down came back to a processor so late on a loaded machine that the till's catalogue
// settled four to five times later, with its frames held up no less.
inline constexpr int kWorkerNiceAbove = 2;

// On a thread of the work pool, lowers its scheduling priority the first time it is called there
// (each thread once); on any other thread, the UI thread working its share of a slicing included,
// does nothing.
void lowerWhenAWorker();

// `work` as the work pool runs it: each call first lowers a pool thread's priority
// (lowerWhenAWorker), then calls `work` with the arguments it was given.
template <typename Work>
auto asWorker(Work work)
{
    return [work = std::move(work)](auto&&... args) mutable -> decltype(auto) {
        lowerWhenAWorker();
        return std::invoke(work, std::forward<decltype(args)>(args)...);
    };
}

} // namespace fw
