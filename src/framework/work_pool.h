// The program's own worker pool: every piece of background work (list computations and their
// slices, reading and decoding the till's catalogue, pictures, fonts, exports, PIN hashes) runs
// here, never on Qt's global pool. Qt's raster painting hands the rows of a large fill to the
// global pool and waits for them on the UI thread: with the program's work in that pool, a frame
// waited behind a catalogue's slices for as long as they took.
#pragma once

class QThreadPool;

namespace fw {

// Made on first use with one thread a processor, as the global pool is; lives until the end of
// the run.
QThreadPool& workPool();

} // namespace fw
