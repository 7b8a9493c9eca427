/*
 * Sends a log line to one replaceable handler when its level is in the mask, and ends the process
 * after a fatal one. The handler in place at the start writes to standard error. Enabling
 * collection installs a file-writing handler instead, which first passes the line to the earlier
 * handler and then appends it to one of two numbered files. The settings and the open file live in
 * one shared state. Size limit, folder and prefix belong before enabling, because the first
 * collected line may already open a file with them.
 */
#include "base/zvlog.h"

#include "base/zvutils.h"

#include <mutex>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kLogDomain = "[zvsdk::ZVLog]";
// 8 + 16 + 32 = 56, so plain messages stay hidden until set_log_level(4) makes the mask 60.
const int kDefaultMask = ZV_LOG_WARNING | ZV_LOG_ERROR | ZV_LOG_FATAL;
const int kPassOnMask = ZV_LOG_MESSAGE | ZV_LOG_WARNING | ZV_LOG_ERROR | ZV_LOG_FATAL;

struct LogState
{
    int mask = kDefaultMask;
    ZvLogHandler handler = zv_console_log_handler;
    ZvLogHandler passOn = nullptr;
    int collection = 0;
    char *folder = nullptr;
    char *prefix = nullptr;
    long maxFileSize = 0;
    FILE *file = nullptr;
    long bytes = 0;
    // A pointer, because a std::mutex cannot be assigned and reset() overwrites the whole state.
    std::mutex *fileLock = nullptr;
};

LogState g_log;

const char *consoleLabel(int level)
{
    switch (level) {
    case ZV_LOG_MESSAGE:
        return "message";
    case ZV_LOG_WARNING:
        return "warning";
    case ZV_LOG_ERROR:
        return "error";
    case ZV_LOG_FATAL:
        return "fatal";
    default:
        return "debug";
    }
}

const char *fileLabel(int level)
{
    switch (level) {
    case ZV_LOG_MESSAGE:
        return "MESSAGE";
    case ZV_LOG_WARNING:
        return "WARNING";
    case ZV_LOG_ERROR:
        return "ERROR";
    case ZV_LOG_FATAL:
        return "FATAL";
    default:
        return "DEBUG";
    }
}

unsigned long threadTag()
{
    // Sixteen bits fit the five-digit column of the line: thread 70000 shows as 4464. Two threads
    // can therefore share a tag.
    return static_cast<unsigned long>(gettid()) & 0xFFFFul;
}

void logDomain(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void logDomain(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(kLogDomain, ZV_LOG_MESSAGE, fmt, args);
    va_end(args);
}

void fileName(char *buf, size_t len, int number)
{
    // No separator goes before the number: folder "/tmp/log" and prefix "app" give
    // "/tmp/log/app1.log".
    snprintf(buf, len, "%s/%s%d.log", g_log.folder ? g_log.folder : ".", g_log.prefix ? g_log.prefix : "", number);
}

bool adoptIfRoom(FILE *f)
{
    struct stat st;
    // The size on disk includes lines from earlier runs. A file exactly at the limit still takes
    // one more line; a fuller one is closed, so f is either kept or closed here.
    if (fstat(fileno(f), &st) == 0 && st.st_size <= g_log.maxFileSize) {
        g_log.file = f;
        g_log.bytes = static_cast<long>(st.st_size);
        return true;
    }
    fclose(f);
    return false;
}

// File 1 while it has room, else file 2; when both are full the older lines move to file 1 and file 2 starts anew.
void openLogFile()
{
    // Expects g_log.file to be null and, as it changes the shared file state, the caller to hold
    // fileLock.
    char one[1200];
    char two[1200];
    fileName(one, sizeof one, 1);
    fileName(two, sizeof two, 2);
    for (const char *name : {one, two}) {
        if (FILE *f = zv_fopen(name, "a")) {
            if (adoptIfRoom(f))
                return;
        }
    }
    // Neither file was taken. With both full, file 2 becomes file 1, so only the older half is
    // lost and the new file 2 counts from 0 bytes.
    zv_remove(one);
    zv_rename(two, one);
    if (FILE *f = zv_fopen(two, "a")) {
        g_log.file = f;
        g_log.bytes = 0;
    }
}

} // namespace

void set_log_level(int level)
{
    // Logged before the change, so the old mask decides whether this line appears.
    logDomain("Debug: set_log_level  = %d", level);
    int mask = 0;
    // Tries 32, 16, 8 and 4, so the level need not be a named one: 5 gives 56, and anything above
    // 32 gives 0, which hides every line.
    for (int bit = ZV_LOG_FATAL; bit >= ZV_LOG_MESSAGE; bit >>= 1) {
        if (bit >= level)
            mask |= bit;
    }
    g_log.mask = mask;
}

void zv_log_dispatch(const char *domain, int level, const char *fmt, va_list args)
{
    if (g_log.handler && (g_log.mask & level)) {
        va_list copy;
        // The handler uses up the copy, which leaves the caller's args readable.
        va_copy(copy, args);
        g_log.handler(domain, level, fmt, copy);
        va_end(copy);
    }
    // Holds even when the mask hides the line or there is no handler. _exit skips the usual
    // flushing at exit, hence the explicit one.
    if (level == ZV_LOG_FATAL) {
        fflush(stderr);
        _exit(3);
    }
}

void zv_log(const char *domain, int level, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(domain, level, fmt, args);
    va_end(args);
}

void zv_log_warning(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(nullptr, ZV_LOG_WARNING, fmt, args);
    va_end(args);
}

void zv_log_error(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(nullptr, ZV_LOG_ERROR, fmt, args);
    va_end(args);
}

void zv_console_log_handler(const char *domain, int level, const char *fmt, va_list args)
{
    long sec = 0, usec = 0;
    zv_wall_time(&sec, &usec);
    struct tm tm;
    zv_local_time(sec, &tm);
    char *msg = zv_vformat(fmt, args);
    if (!msg)
        return;
    if (domain) {
        // One fprintf call per line keeps lines of different threads from mixing. The milliseconds
        // are padded: 45678 microseconds print as 045.
        fprintf(stderr, "%i-%.2i-%.2i %.2i:%.2i:%.2i:%.3i %s %5lu %s %s\n", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(usec / 1000), consoleLabel(level),
                threadTag(), domain, msg);
    } else {
        fprintf(stderr, "%i-%.2i-%.2i %.2i:%.2i:%.2i:%.3i %s %5lu %s\n", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(usec / 1000), consoleLabel(level), threadTag(), msg);
    }
    fflush(stderr);
    zv_free(msg);
}

void collection_handler(const char *domain, int level, const char *fmt, va_list args)
{
    // Runs before the lock is taken, and on a copy because args is read again for the file's text.
    if (g_log.passOn && (level & kPassOnMask)) {
        va_list copy;
        va_copy(copy, args);
        g_log.passOn(domain, level, fmt, copy);
        va_end(copy);
    }
    long sec = 0, usec = 0;
    zv_wall_time(&sec, &usec);
    struct tm tm;
    zv_local_time(sec, &tm);
    char *msg = zv_vformat(fmt, args);
    if (!msg)
        return;
    // Needs the mutex that enable_log_collection(1) creates. It is not recursive, so code added
    // below must not log through this handler.
    std::lock_guard<std::mutex> lock(*g_log.fileLock);
    if (!g_log.file)
        openLogFile();
    // The line is missing from the files only, as it was already passed on; the next line tries to
    // open a file again.
    if (!g_log.file) {
        zv_free(msg);
        return;
    }
    int n;
    if (domain) {
        n = fprintf(g_log.file, "%i-%.2i-%.2i %.2i: %.2i: %.2i: %.3i %s %5lu %s %s\n", tm.tm_year + 1900, tm.tm_mon + 1,
                    tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(usec / 1000), fileLabel(level),
                    threadTag(), domain, msg);
    } else {
        n = fprintf(g_log.file, "%i-%.2i-%.2i %.2i: %.2i: %.2i: %.3i %s %5lu %s\n", tm.tm_year + 1900, tm.tm_mon + 1,
                    tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(usec / 1000), fileLabel(level),
                    threadTag(), msg);
    }
    fflush(g_log.file);
    if (n > 0) {
        g_log.bytes += n;
        // Tested after writing, so a line is not split: with a limit of 1000, a file at 980 bytes
        // takes a 50-byte line, ends at 1030 and is then exchanged.
        if (g_log.bytes > g_log.maxFileSize) {
            fclose(g_log.file);
            g_log.file = nullptr;
            g_log.bytes = 0;
            openLogFile();
        }
    }
    zv_free(msg);
}

void ZVLog::set_log_collection_max_file_size(long bytes)
{
    logDomain("%s: %ld", "zv::common::ZVLog::set_log_collection_max_file_size", bytes);
    g_log.maxFileSize = bytes;
}

void ZVLog::set_log_collection_prefix(const char *prefix)
{
    zv_free(g_log.prefix);
    // Cleared before logging, because logDomain can lead to fileName, which reads this field. A
    // file already open keeps its name; the new prefix counts from the next opening.
    g_log.prefix = nullptr;
    if (prefix) {
        logDomain("%s: %s", "zv::common::ZVLog::set_log_collection_prefix", prefix);
        g_log.prefix = zv_strdup(prefix);
    }
}

void ZVLog::set_log_collection_path(const char *path)
{
    zv_free(g_log.folder);
    g_log.folder = nullptr;
    if (path) {
        logDomain("%s: %s", "zv::common::ZVLog::set_log_collection_path", path);
        g_log.folder = zv_strdup(path);
    }
}

void ZVLog::enable_log_collection(int state)
{
    if (state == g_log.collection)
        return;
    logDomain("%s state: %d", "zv::common::ZVLog::enable_log_collection", state);
    if (!g_log.passOn) {
        g_log.passOn = g_log.handler;
        logDomain("%s log_func is null. get default from logging: %p", "zv::common::ZVLog::enable_log_collection",
                  reinterpret_cast<void *>(g_log.passOn));
    }
    g_log.collection = state;
    if (state == 1) {
        if (!g_log.fileLock)
            g_log.fileLock = new std::mutex;
        // Without this test, enabling again after another state would make collection_handler its
        // own successor and recurse without end.
        if (g_log.handler != collection_handler)
            g_log.passOn = g_log.handler;
        logDomain("%s set collection_handler %p to logging", "zv::common::ZVLog::enable_log_collection",
                  reinterpret_cast<void *>(&collection_handler));
        // Installed last, since the handler relies on fileLock and passOn being set.
        g_log.handler = collection_handler;
    }
}

int ZVLog::levelMask()
{
    return g_log.mask;
}

ZvLogHandler ZVLog::handler()
{
    return g_log.handler;
}

void ZVLog::setHandler(ZvLogHandler handler)
{
    // Null is accepted: dispatch then prints nothing, though a fatal line still ends the process.
    g_log.handler = handler;
}

void ZVLog::reset()
{
    // The file and both strings are released first, because the assignment below overwrites the
    // only pointers to them.
    if (g_log.file)
        fclose(g_log.file);
    zv_free(g_log.folder);
    zv_free(g_log.prefix);
    std::mutex *lock = g_log.fileLock;
    g_log = LogState();
    g_log.fileLock = lock;
}
