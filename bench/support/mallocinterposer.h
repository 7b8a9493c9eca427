#pragma once

// Replaces malloc and its relatives (which operator new uses) with the C library's own, calling a counting function
// first, so a benchmark can report allocations per frame. Define QV_COUNT_ALLOCATION as the name of a function
// `void ()` that is safe to call from any thread and allocates nothing, then include this header in exactly one
// source of the benchmark program (through its counter's header).
#ifndef QV_COUNT_ALLOCATION
#error "define QV_COUNT_ALLOCATION as the counting function before including mallocinterposer.h"
#endif

#include <cstddef>
#include <malloc.h>

#if defined(QV_SANITIZED_BUILD)
// A sanitizer serves every allocation from its own allocator and intercepts malloc and free itself: replacing them
// here would hand its blocks to the C library. Its allocation hook counts the same calls instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                                         void (*freeHook)(const volatile void *));
namespace qv_bench_malloc {
inline void onSanitizerMalloc(const volatile void *, size_t)
{
    QV_COUNT_ALLOCATION();
}
inline void onSanitizerFree(const volatile void *) { }
inline const int g_sanitizerHooks = __sanitizer_install_malloc_and_free_hooks(&onSanitizerMalloc, &onSanitizerFree);
} // namespace qv_bench_malloc
#else
extern "C" {
void *__libc_malloc(size_t size) noexcept;
void *__libc_calloc(size_t count, size_t size) noexcept;
void *__libc_realloc(void *pointer, size_t size) noexcept;
void *__libc_memalign(size_t alignment, size_t size) noexcept;
void __libc_free(void *pointer) noexcept;

void *malloc(size_t size) noexcept
{
    QV_COUNT_ALLOCATION();
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size) noexcept
{
    QV_COUNT_ALLOCATION();
    return __libc_calloc(count, size);
}
void *realloc(void *pointer, size_t size) noexcept
{
    QV_COUNT_ALLOCATION();
    return __libc_realloc(pointer, size);
}
void *memalign(size_t alignment, size_t size) noexcept
{
    QV_COUNT_ALLOCATION();
    return __libc_memalign(alignment, size);
}
void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    QV_COUNT_ALLOCATION();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size) noexcept
{
    QV_COUNT_ALLOCATION();
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void *pointer) noexcept
{
    __libc_free(pointer);
}
}
#endif
