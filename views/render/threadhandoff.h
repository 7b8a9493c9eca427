#pragma once

// Tells ThreadSanitizer about a hand-over between threads that happens inside an uninstrumented library (Qt's
// thread pool waits on futexes it cannot see). Everything here is empty except in a ThreadSanitizer build.

#if defined(QV_SANITIZED_BUILD) && defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace zv_app {
namespace views {

// The giving thread: what it did so far is seen by a thread that calls threadHandoffAcquire with the same key
// after the hand-over.
inline void threadHandoffRelease(const void *key)
{
#if defined(QV_SANITIZED_BUILD) && defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(key));
#else
    (void)key;
#endif
}

inline void threadHandoffAcquire(const void *key)
{
#if defined(QV_SANITIZED_BUILD) && defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(key));
#else
    (void)key;
#endif
}

} // namespace views
} // namespace zv_app
