// Thin helpers over the operating system: memory, lists, formatting, UTF-8 file paths, clocks, named shared memory.
#ifndef LUMVEX_ZVUTILS_H
#define LUMVEX_ZVUTILS_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>

typedef int zv_handle;
#define ZV_INVALID_HANDLE (-1)

struct ZvMemoryTable
{
    void *(*malloc_fn)(size_t);
    void *(*realloc_fn)(void *, size_t);
    void (*free_fn)(void *);
};
ZvMemoryTable *zv_memory_table();

void *zv_malloc(size_t size);
void *zv_zalloc(size_t size);
void *zv_realloc(void *ptr, size_t size);
void zv_free(void *ptr);
char *zv_strdup(const char *text);
// Formats into a new text (free with zv_free); null when memory runs out.
char *zv_vformat(const char *fmt, va_list args);

struct zv_list
{
    zv_list *next;
    zv_list *prev;
    void *data;
};
zv_list *zv_list_append(zv_list *list, void *data);
zv_list *zv_list_prepend(zv_list *list, void *data);
zv_list *zv_list_remove_link(zv_list *list, zv_list *node); // unlinks and frees the node
void zv_list_free(zv_list *list);
void zv_list_free_with_data(zv_list *list, void (*fn)(void *));
size_t zv_list_size(const zv_list *list);

// A copy of the UTF-8 text as wide characters (free with zv_free); null for null or malformed text.
wchar_t *zv_utf8_to_wchar(const char *text);
FILE *zv_fopen(const char *path, const char *mode);
int zv_file_readable(const char *path);
int zv_remove(const char *path);
int zv_rename(const char *old_path, const char *new_path);

// Milliseconds of a monotonic clock, 64 bits wide.
uint64_t zv_clock_ms();
void zv_wall_time(long *sec, long *usec);
void zv_local_time(long sec, struct tm *out);
void zv_sleep_ms(unsigned ms);

// Maps the block of the key: the per-user one (created 0600 when missing), or the private one the host made and
// named (zv_shm_use_private_name); owner and mode checked. Null on failure.
void *zv_shm_create(unsigned key, size_t size);
void zv_shm_release(void *address);
void zv_close_handle(zv_handle handle);

const char *zv_get_build_info();

#endif
