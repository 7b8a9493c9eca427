// The worker's leveled log: console (standard error) and, once collection is enabled, a pair of rotating files.
#ifndef LUMVEX_ZVLOG_H
#define LUMVEX_ZVLOG_H

#include <stdarg.h>
#include <stddef.h>

enum ZvLogLevel {
    ZV_LOG_MESSAGE = 4,
    ZV_LOG_WARNING = 8,
    ZV_LOG_ERROR = 16,
    ZV_LOG_FATAL = 32,
};

typedef void (*ZvLogHandler)(const char *domain, int level, const char *fmt, va_list args);

// Sets the mask to the level and every more severe one.
void set_log_level(int level);

// Runs the current handler when the level's bit is in the mask; a fatal line then ends the process with code 3.
void zv_log_dispatch(const char *domain, int level, const char *fmt, va_list args);
void zv_log(const char *domain, int level, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
// Lines of the helpers, which carry no domain.
void zv_log_warning(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void zv_log_error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

void zv_console_log_handler(const char *domain, int level, const char *fmt, va_list args);
void collection_handler(const char *domain, int level, const char *fmt, va_list args);

class ZVLog
{
public:
    static void set_log_collection_max_file_size(long bytes);
    static void set_log_collection_prefix(const char *prefix);
    static void set_log_collection_path(const char *path);
    static void enable_log_collection(int state);

    static int levelMask();
    static ZvLogHandler handler();
    // Replaces the current handler (tests capture lines this way).
    static void setHandler(ZvLogHandler handler);
    // Closes the open file and returns to the start state: console handler, mask 56, no collection.
    static void reset();
};

#endif
