// The most heap a piece of work holds at once, over what was held when it started: the program's
// own malloc, free and their kin forward to the C library's and, while a measurement runs, keep
// the bytes held (each block by its usable size) and their high-water mark. Every allocation of
// the process goes through them (operator new, Qt's containers and strings, Boost's), on every
// thread, so a benchmark and its anchor are measured the same way. Outside a measurement they
// cost one relaxed load.
//
// It defines malloc: include it in one source of one program only.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* block);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace heap_meter {

inline std::atomic<bool> measuring{false};
inline std::atomic<int64_t> held{0};
inline std::atomic<int64_t> highest{0};

inline void note(int64_t bytes)
{
    if (!measuring.load(std::memory_order_relaxed))
        return;
    const int64_t now = held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    int64_t top = highest.load(std::memory_order_relaxed);
    while (now > top && !highest.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
}

inline void gained(void* block)
{
    if (block && measuring.load(std::memory_order_relaxed))
        note(int64_t(malloc_usable_size(block)));
}

inline void lost(void* block)
{
    if (block && measuring.load(std::memory_order_relaxed))
        note(-int64_t(malloc_usable_size(block)));
}

// The most bytes `work` held at once above what was held before it (0 when it only freed).
template <typename Work>
int64_t peakOf(Work&& work)
{
    held.store(0);
    highest.store(0);
    measuring.store(true);
    work();
    measuring.store(false);
    return highest.load();
}

} // namespace heap_meter

extern "C" {

void* malloc(size_t size) noexcept
{
    void* block = __libc_malloc(size);
    heap_meter::gained(block);
    return block;
}

void free(void* block) noexcept
{
    heap_meter::lost(block);
    __libc_free(block);
}

void* calloc(size_t count, size_t size) noexcept
{
    void* block = __libc_calloc(count, size);
    heap_meter::gained(block);
    return block;
}

void* realloc(void* block, size_t size) noexcept
{
    const int64_t before = block && heap_meter::measuring.load(std::memory_order_relaxed) ? int64_t(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed realloc keeps the block; realloc(p, 0) frees it and may return null.
    if (moved || size == 0) {
        heap_meter::note(-before);
        heap_meter::gained(moved);
    }
    return moved;
}

void* memalign(size_t alignment, size_t size) noexcept
{
    void* block = __libc_memalign(alignment, size);
    heap_meter::gained(block);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(size_t size) noexcept
{
    void* block = __libc_valloc(size);
    heap_meter::gained(block);
    return block;
}

void* pvalloc(size_t size) noexcept
{
    void* block = __libc_pvalloc(size);
    heap_meter::gained(block);
    return block;
}
}
