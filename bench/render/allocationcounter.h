#pragma once

// Counts every heap allocation of the process (malloc and its relatives, which operator new uses), so a benchmark
// can report allocations per frame. Include in exactly one source of a benchmark program.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

namespace render_bench {
inline std::atomic<uint64_t> g_allocations{0};
inline std::atomic<uint64_t> g_otherThreadAllocations{0};
inline std::atomic<bool> g_mainKnown{false};
inline pthread_t g_mainThread;

// Call first thing in main: allocations on other threads are also counted apart.
inline void markMainThread()
{
    g_mainThread = pthread_self();
    g_mainKnown.store(true);
}
inline uint64_t allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}
inline uint64_t otherThreadAllocationCount()
{
    return g_otherThreadAllocations.load(std::memory_order_relaxed);
}
// Tracing: while armed, the stacks of the next allocations on other threads go to standard error (a few only),
// to find where a per-frame allocation comes from.
inline std::atomic<int> g_tracesLeft{0};
inline thread_local bool t_tracing = false;
inline void traceOtherThreadAllocations(int count)
{
    g_tracesLeft.store(count);
}
inline void countAllocation()
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_mainKnown.load(std::memory_order_relaxed) && !pthread_equal(pthread_self(), g_mainThread)) {
        g_otherThreadAllocations.fetch_add(1, std::memory_order_relaxed);
        if (!t_tracing && g_tracesLeft.load(std::memory_order_relaxed) > 0 && g_tracesLeft.fetch_sub(1) > 0) {
            t_tracing = true;
            void *frames[24];
            const int depth = backtrace(frames, 24);
            static const char kHead[] = "---- allocation on another thread:\n";
            [[maybe_unused]] const ssize_t written = write(2, kHead, sizeof kHead - 1);
            backtrace_symbols_fd(frames, depth, 2);
            t_tracing = false;
        }
    }
}
} // namespace render_bench

#define QV_COUNT_ALLOCATION render_bench::countAllocation
#include "../support/mallocinterposer.h"
