// How the program's allocator is set up before the first window opens.
#pragma once

namespace compute {

// Large lists (a till's catalogue of tens of thousands of products) are built and let go on
// worker threads while the UI thread allocates for its frames. With glibc's fast bins, one free of
// a large block sweeps every small free block of its heap back together under that heap's lock; a
// worker freeing a catalogue built on the UI thread then held the UI thread's allocations up for
// tens of milliseconds at a time. Without fast bins each free holds the lock for its own block
// only, and the small blocks a thread frees and takes again still go through its own cache.
void setUpAllocator();

} // namespace compute
