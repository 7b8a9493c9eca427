#pragma once

// Counts every heap allocation of the process by thread: the GUI (main) thread, the engine thread once it is
// known, and every other thread together. Include in exactly one source of a benchmark program.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>

namespace framepath_bench {

enum Role { Gui = 0, Engine = 1, Other = 2 };

inline std::atomic<uint64_t> g_counts[3];
inline std::atomic<bool> g_guiKnown{false}, g_engineKnown{false};
inline pthread_t g_gui, g_engine;

inline void markGuiThread()
{
    g_gui = pthread_self();
    g_guiKnown.store(true);
}
// Called on the engine thread (from inside one of its callbacks).
inline void markEngineThread()
{
    if (g_engineKnown.load())
        return;
    g_engine = pthread_self();
    g_engineKnown.store(true);
}
inline uint64_t count(Role role)
{
    return g_counts[role].load(std::memory_order_relaxed);
}
inline void countAllocation()
{
    const pthread_t self = pthread_self();
    Role role = Other;
    if (g_guiKnown.load(std::memory_order_relaxed) && pthread_equal(self, g_gui))
        role = Gui;
    else if (g_engineKnown.load(std::memory_order_relaxed) && pthread_equal(self, g_engine))
        role = Engine;
    g_counts[role].fetch_add(1, std::memory_order_relaxed);
}

} // namespace framepath_bench

#define QV_COUNT_ALLOCATION framepath_bench::countAllocation
#include "../support/mallocinterposer.h"
