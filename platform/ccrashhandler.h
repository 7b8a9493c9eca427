#pragma once

#include <QString>

namespace zv_app {
namespace platform {

// Writes a crash report when the process dies of a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT, SIGTRAP; std::terminate and pure virtual calls end in SIGABRT). The handler runs on its
// own alternate stack and uses only async-signal-safe calls. The report "<id>.dmp" in the dump
// folder holds the signal, the fault address, the registers, the stack frames and the memory map.
// After writing it calls the callback, restores the default action and re-raises the signal, so
// the process still dies the way it would have.
class CCrashHandler
{
public:
    // Called in the crashing thread's signal context: only async-signal-safe work is allowed.
    // dumpDir and dumpId are plain zero-terminated bytes prepared before the crash.
    using Callback = bool (*)(const char *dumpDir, const char *dumpId, bool succeeded);

    // Installs the handler writing into the folder. Returns false when the folder name is too long.
    // Calling again replaces the folder and the callback.
    static bool install(const QString &dumpDir, Callback callback);
    static bool isInstalled();
    // The id the next report will carry (prepared in advance: no allocation in the handler).
    static QString nextDumpId();
    // Writes the report for a signal now, as the handler would (for tests and diagnostics).
    static bool writeReport(int sig, const void *faultAddress, void *ucontext);
};

} // namespace platform
} // namespace zv_app
