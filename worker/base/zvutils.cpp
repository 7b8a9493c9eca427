/*
 * Wraps C library and POSIX calls for memory, lists, text, files, clocks and shared memory. Heap
 * requests go through one table of three function pointers, so text, list nodes and mapping
 * records made here are freed with zv_free. A list is passed around by its head, and the functions
 * that may change the head return the new one, which the caller must store. Shared memory builds
 * on both: a global list remembers the descriptor and size of a mapping, so releasing it needs
 * just the address. That list has no lock, so callers must not create and release at the same
 * time.
 */
#include "base/zvutils.h"

#include "base/zvlog.h"
#include "common/zvshmname.h"
#include "lumvex_buildinfo.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>

ZvMemoryTable *zv_memory_table()
{
    // The three entries have to match: a block from malloc_fn may later reach realloc_fn or
    // free_fn, so swapping entries while blocks are held would mix allocators.
    static ZvMemoryTable table = {malloc, realloc, free};
    return &table;
}

void *zv_malloc(size_t size)
{
    return zv_memory_table()->malloc_fn(size);
}

void *zv_zalloc(size_t size)
{
    void *p = zv_malloc(size);
    if (p)
        memset(p, 0, size);
    return p;
}

void *zv_realloc(void *ptr, size_t size)
{
    return zv_memory_table()->realloc_fn(ptr, size);
}

void zv_free(void *ptr)
{
    if (ptr)
        zv_memory_table()->free_fn(ptr);
}

char *zv_strdup(const char *text)
{
    if (!text)
        return nullptr;
    size_t len = strlen(text);
    char *copy = static_cast<char *>(zv_malloc(len + 1));
    if (copy)
        memcpy(copy, text, len + 1);
    return copy;
}

char *zv_vformat(const char *fmt, va_list args)
{
    size_t size = 200;
    char *buf = static_cast<char *>(zv_malloc(size));
    while (buf) {
        va_list copy;
        // vsnprintf uses up the list it is given, so each pass formats from a fresh copy and args
        // stays usable for a retry.
        va_copy(copy, args);
        int n = vsnprintf(buf, size, fmt, copy);
        va_end(copy);
        if (n < 0) {
            zv_free(buf);
            return nullptr;
        }
        if (static_cast<size_t>(n) < size)
            return buf;
        // n leaves out the terminator, so n equal to size is too small as well. For n = 450 the
        // size goes 200, 400, 800 and the second pass fits.
        while (size <= static_cast<size_t>(n))
            size *= 2;
        char *bigger = static_cast<char *>(zv_realloc(buf, size));
        // A failed realloc leaves the old block alive, so it is freed here; the null then ends the
        // loop.
        if (!bigger)
            zv_free(buf);
        buf = bigger;
    }
    return nullptr;
}

zv_list *zv_list_append(zv_list *list, void *data)
{
    zv_list *node = static_cast<zv_list *>(zv_zalloc(sizeof(zv_list)));
    // Without memory the list comes back unchanged and data is not stored, so the caller still has
    // to deal with it.
    if (!node)
        return list;
    node->data = data;
    if (!list)
        return node;
    zv_list *last = list;
    while (last->next)
        last = last->next;
    last->next = node;
    node->prev = last;
    return list;
}

// list must be the head, because its prev link is overwritten; the zeroed node already has a null
// prev.
zv_list *zv_list_prepend(zv_list *list, void *data)
{
    zv_list *node = static_cast<zv_list *>(zv_zalloc(sizeof(zv_list)));
    if (!node)
        return list;
    node->data = data;
    node->next = list;
    if (list)
        list->prev = node;
    return node;
}

// node must belong to list. Its data is left alone, and removing the only node returns null.
zv_list *zv_list_remove_link(zv_list *list, zv_list *node)
{
    if (!node)
        return list;
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    if (node == list)
        list = node->next;
    zv_free(node);
    return list;
}

void zv_list_free(zv_list *list)
{
    while (list) {
        zv_list *next = list->next;
        zv_free(list);
        list = next;
    }
}

void zv_list_free_with_data(zv_list *list, void (*fn)(void *))
{
    for (zv_list *it = list; it; it = it->next) {
        if (fn)
            fn(it->data);
    }
    zv_list_free(list);
}

size_t zv_list_size(const zv_list *list)
{
    size_t n = 0;
    for (; list; list = list->next)
        ++n;
    return n;
}

namespace {

// Decodes one UTF-8 sequence; returns its length, or 0 when it is malformed (overlong, surrogate, out of range).
size_t decodeUtf8(const unsigned char *s, uint32_t *cp)
{
    unsigned char c = s[0];
    size_t len;
    uint32_t v, min;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        v = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        v = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        v = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Each continuation byte adds six bits: E2 82 AC gives v = 0x2, then 0x82, then 0x20AC. A
    // terminating zero fails the test, so a cut-off sequence is not read past the end of the text.
    for (size_t i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (s[i] & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return len;
}

} // namespace

wchar_t *zv_utf8_to_wchar(const char *text)
{
    if (!text) {
        zv_log_warning("%s: invalid str: null", "zv_utf8_to_wchar");
        return nullptr;
    }
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
    // Starts at one for the terminator. This first pass also validates the whole text, so the
    // second cannot get a length of 0 and loop for ever.
    size_t count = 1;
    for (size_t i = 0; s[i];) {
        uint32_t cp;
        size_t n = decodeUtf8(s + i, &cp);
        if (n == 0) {
            zv_log_error("%s: MultiByteToWideChar failed. str: %s, last error: %lu", "zv_utf8_to_wchar", text,
                         static_cast<unsigned long>(EILSEQ));
            return nullptr;
        }
        i += n;
        ++count;
    }
    wchar_t *out = static_cast<wchar_t *>(zv_malloc(count * sizeof(wchar_t)));
    if (!out) {
        zv_log_error("%s: zv_malloc(%lu) failed. str: %s", "zv_utf8_to_wchar",
                     static_cast<unsigned long>(count * sizeof(wchar_t)), text);
        return nullptr;
    }
    size_t o = 0;
    for (size_t i = 0; s[i];) {
        uint32_t cp = 0;
        i += decodeUtf8(s + i, &cp);
        out[o++] = static_cast<wchar_t>(cp);
    }
    out[o] = 0;
    return out;
}

// File names are UTF-8 on this system, so the path goes to the C library unchanged.
FILE *zv_fopen(const char *path, const char *mode)
{
    if (!path || !mode)
        return nullptr;
    return fopen(path, mode);
}

// Returns 0 for a file that opens and -1 otherwise, so the result must not be used as a truth
// value.
int zv_file_readable(const char *path)
{
    if (!path)
        return -1;
    FILE *f = fopen(path, "rb");
    if (!f)
        return -1;
    fclose(f);
    return 0;
}

int zv_remove(const char *path)
{
    if (!path || !*path)
        return -1;
    return remove(path);
}

int zv_rename(const char *old_path, const char *new_path)
{
    if (!old_path || !*old_path || !new_path || !*new_path)
        return -1;
    return rename(old_path, new_path) == 0 ? 0 : -1;
}

uint64_t zv_clock_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // 12 s and 345678901 ns give 12345.
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void zv_wall_time(long *sec, long *usec)
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    if (sec)
        *sec = tv.tv_sec;
    if (usec)
        *usec = tv.tv_usec;
}

void zv_local_time(long sec, struct tm *out)
{
    time_t t = static_cast<time_t>(sec);
    localtime_r(&t, out);
}

void zv_sleep_ms(unsigned ms)
{
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // nanosleep writes the remaining time back into ts, so a signal does not restart the full
    // delay.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

namespace {

struct ShmRecord
{
    int fd;
    void *address;
    size_t size;
};

zv_list *g_mappings = nullptr;

} // namespace

void *zv_shm_create(unsigned key, size_t size)
{
    const char *why = nullptr;
    // The checked open makes sure the object holds at least size bytes; touching mapped pages
    // beyond its end would raise SIGBUS.
    int fd = zv_shm_open_checked(key, size, 1, &why);
    if (fd < 0) {
        zv_log_error("Fail to open file mapping (create=%i)", 1);
        return nullptr;
    }
    void *address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
        close(fd);
        zv_log_error("MapViewOfFile failed");
        return nullptr;
    }
    ShmRecord *record = static_cast<ShmRecord *>(zv_zalloc(sizeof(ShmRecord)));
    if (!record) {
        munmap(address, size);
        close(fd);
        return nullptr;
    }
    record->fd = fd;
    record->address = address;
    record->size = size;
    g_mappings = zv_list_append(g_mappings, record);
    return address;
}

void zv_shm_release(void *address)
{
    for (zv_list *it = g_mappings; it; it = it->next) {
        ShmRecord *record = static_cast<ShmRecord *>(it->data);
        if (record->address == address) {
            close(record->fd);
            munmap(record->address, record->size);
            // This frees the node the loop stands on, so the function must return before the loop
            // reads its next link.
            g_mappings = zv_list_remove_link(g_mappings, it);
            zv_free(record);
            return;
        }
    }
    zv_log_error("No shared mevory at %p was found.", address);
}

void zv_close_handle(zv_handle handle)
{
    if (handle != ZV_INVALID_HANDLE)
        close(handle);
}

const char *zv_get_build_info()
{
    return "compile date: " __DATE__ " " __TIME__ ", branch: " LUMVEX_GIT_BRANCH ", commit: " LUMVEX_GIT_COMMIT;
}
