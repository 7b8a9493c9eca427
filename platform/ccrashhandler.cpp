/*
 * Prepares crash reports in normal code and writes them from a signal handler, where allocating
 * memory or calling Qt could hang or crash again. install puts the folder, a fresh id and the
 * finished path into fixed global buffers and, on its first call, registers the handlers. On a
 * crash signalHandler uses these buffers as they are, has writeReportImpl write a text report
 * through plain system calls, tells the callback and lets the signal's default action end the
 * process. writeReport produces the same file on request, without the callback.
 */
#include "platform/ccrashhandler.h"

#include <QFile>
#include <QUuid>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace zv_app {
namespace platform {

namespace {

constexpr int kPathMax = 4096;
// A UUID without braces has 32 hex digits and 4 hyphens.
constexpr int kIdLen = 36;
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

char g_dumpDir[kPathMax];
char g_dumpId[kIdLen + 1];
// The longest folder, 4095 characters, needs 4095 + 1 + 36 + 4 + 1 = 4137 bytes with slash, id,
// ".dmp" and the ending zero; 4140 are reserved.
char g_dumpPath[kPathMax + kIdLen + 8];
CCrashHandler::Callback g_callback = nullptr;
std::atomic<bool> g_installed{false};
std::atomic<int> g_inHandler{0};
char *g_altStack = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

// --- async-signal-safe formatting ---------------------------------------------------------------
size_t safeLen(const char *s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

void writeAll(int fd, const char *data, size_t len)
{
    // write may take fewer bytes than asked, so the rest is sent in further rounds. An interrupted
    // call is repeated, while another error drops the remainder.
    while (len > 0) {
        const ssize_t w = ::write(fd, data, len);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += w;
        len -= size_t(w);
    }
}

void writeStr(int fd, const char *s)
{
    writeAll(fd, s, safeLen(s));
}

void writeHex(int fd, unsigned long long v)
{
    char buf[19];
    buf[0] = '0';
    buf[1] = 'x';
    // Goes from the highest four bits to the lowest and keeps leading zeros: 255 gives
    // "0x00000000000000ff".
    for (int i = 0; i < 16; ++i)
        buf[2 + i] = "0123456789abcdef"[(v >> ((15 - i) * 4)) & 0xf];
    writeAll(fd, buf, 18);
}

void writeDec(int fd, long long v)
{
    char buf[24];
    int pos = 23;
    buf[pos] = 0;
    const bool neg = v < 0;
    // Negating as unsigned also works for the lowest long long, whose positive value does not fit
    // the signed type. The digits are then filled in from the end: -42 puts "2" at 22, "4" at 21
    // and "-" at 20. The loop runs at least once, so 0 prints "0".
    unsigned long long u = neg ? 0ull - (unsigned long long)v : (unsigned long long)v;
    do {
        buf[--pos] = char('0' + u % 10);
        u /= 10;
    } while (u && pos > 1);
    if (neg)
        buf[--pos] = '-';
    writeStr(fd, buf + pos);
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        return "signal";
    }
}

void writeRegisters(int fd, void *uc)
{
    // A report without a signal context keeps an empty register section.
    if (!uc)
        return;
#if defined(__x86_64__)
    // The order must match the index order of gregs on x86-64 Linux, because names and values are
    // paired by position.
    static const char *const names[] = {"r8",  "r9",  "r10",    "r11", "r12",    "r13",     "r14", "r15",
                                        "rdi", "rsi", "rbp",    "rbx", "rdx",    "rax",     "rcx", "rsp",
                                        "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    const auto *ctx = static_cast<const ucontext_t *>(uc);
    for (int i = 0; i < NGREG && i < int(sizeof(names) / sizeof(names[0])); ++i) {
        writeStr(fd, names[i]);
        writeStr(fd, ": ");
        writeHex(fd, (unsigned long long)ctx->uc_mcontext.gregs[i]);
        writeStr(fd, "\n");
    }
#elif defined(__aarch64__)
    const auto *ctx = static_cast<const ucontext_t *>(uc);
    for (int i = 0; i < 31; ++i) {
        writeStr(fd, "x");
        writeDec(fd, i);
        writeStr(fd, ": ");
        writeHex(fd, ctx->uc_mcontext.regs[i]);
        writeStr(fd, "\n");
    }
    writeStr(fd, "sp: ");
    writeHex(fd, ctx->uc_mcontext.sp);
    writeStr(fd, "\npc: ");
    writeHex(fd, ctx->uc_mcontext.pc);
    writeStr(fd, "\n");
#else
    (void)fd;
    writeStr(fd, "registers: not recorded on this architecture\n");
#endif
}

void copyFile(int out, const char *path)
{
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    char buf[4096];
    for (;;) {
        // Read in pieces until the end, as files under /proc do not tell their size beforehand.
        const ssize_t r = ::read(in, buf, sizeof(buf));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        writeAll(out, buf, size_t(r));
    }
    ::close(in);
}

bool writeReportImpl(int sig, const void *addr, void *uc)
{
    // Readable by the owner alone, since registers and memory layout are private. O_NOFOLLOW
    // refuses a symbolic link at the path, and a second report under the same id replaces the
    // first.
    const int fd = ::open(g_dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    writeStr(fd, "Quorvane crash report\nid: ");
    writeStr(fd, g_dumpId);
    writeStr(fd, "\npid: ");
    writeDec(fd, ::getpid());
    writeStr(fd, "\ntid: ");
    writeDec(fd, static_cast<long long>(::syscall(SYS_gettid)));
    writeStr(fd, "\nsignal: ");
    writeDec(fd, sig);
    writeStr(fd, " ");
    writeStr(fd, signalName(sig));
    writeStr(fd, "\nfault address: ");
    writeHex(fd, (unsigned long long)(uintptr_t)addr);
    writeStr(fd, "\n\n[registers]\n");
    writeRegisters(fd, uc);
    writeStr(fd, "\n[stack]\n");
    void *frames[64];
    // Records at most 64 frames, the innermost first, starting with the reporting code itself.
    const int n = ::backtrace(frames, 64);
    for (int i = 0; i < n; ++i) {
        writeStr(fd, "#");
        writeDec(fd, i);
        writeStr(fd, " ");
        writeHex(fd, (unsigned long long)(uintptr_t)frames[i]);
        writeStr(fd, "\n");
    }
    // backtrace_symbols_fd writes straight to the file, whereas backtrace_symbols would allocate
    // memory.
    writeStr(fd, "\n[symbols]\n");
    ::backtrace_symbols_fd(frames, n, fd);
    writeStr(fd, "\n[maps]\n");
    // The map shows where each module was loaded, which is needed to relate the raw stack
    // addresses to a binary.
    copyFile(fd, "/proc/self/maps");
    // EINVAL means that the target does not support syncing, and this is not counted as a failure.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

void signalHandler(int sig, siginfo_t *info, void *uc)
{
    // A fault inside the handler, or a second crashing thread, must not recurse.
    if (g_inHandler.fetch_add(1) == 0) {
        // The counter is not lowered again, so the handler writes one report in the life of the
        // process.
        const bool ok = writeReportImpl(sig, info ? info->si_addr : nullptr, uc);
        if (g_callback)
            g_callback(g_dumpDir, g_dumpId, ok);
    }
    struct sigaction dfl
    { };
    // Without the default action back in place, the same signal would enter this handler again. A
    // si_code of 0 or less marks a signal sent by a call such as kill; no instruction would repeat
    // it, so it is raised again below.
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    // Returning re-executes a faulting instruction with the default action; raise for the others.
    if (sig == SIGABRT || sig == SIGTRAP || (info && info->si_code <= 0))
        ::raise(sig);
}

void terminateHandler()
{
    ::abort();
}

bool copyLatin(char *dst, size_t cap, const QByteArray &src)
{
    // Refuses a text that does not fit with its ending zero, rather than cutting it short.
    if (size_t(src.size()) + 1 > cap)
        return false;
    std::memcpy(dst, src.constData(), size_t(src.size()));
    dst[src.size()] = 0;
    return true;
}

} // namespace

bool CCrashHandler::install(const QString &dumpDir, Callback callback)
{
    const QByteArray dir = QFile::encodeName(dumpDir);
    const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    const QByteArray path = dir + '/' + id + ".dmp";
    // Both lengths are checked before a buffer is touched, so a failed call leaves an earlier
    // installation as it was.
    if (size_t(dir.size()) + 1 > sizeof(g_dumpDir) || size_t(path.size()) + 1 > sizeof(g_dumpPath))
        return false;
    // Block the handlers while the buffers change.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    copyLatin(g_dumpDir, sizeof(g_dumpDir), dir);
    copyLatin(g_dumpId, sizeof(g_dumpId), id);
    copyLatin(g_dumpPath, sizeof(g_dumpPath), path);
    g_callback = callback;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);

    // exchange returns the old value, so handlers are registered once. Later calls just renew the
    // folder, id, path and callback.
    if (!g_installed.exchange(true)) {
        // backtrace() loads libgcc lazily on first use; do that now, not in the handler.
        void *warm[2];
        ::backtrace(warm, 2);
        // After a stack overflow the normal stack has no room for a handler, hence a separate one.
        // With a SIGSTKSZ of 8192, four times that is 32768 and the minimum of 65536 applies. If
        // the allocation fails, the handlers are still registered and run on the normal stack.
        const size_t stackSize = size_t(SIGSTKSZ) * 4 < 65536 ? 65536 : size_t(SIGSTKSZ) * 4;
        g_altStack = static_cast<char *>(std::malloc(stackSize));
        if (g_altStack) {
            stack_t ss{};
            ss.ss_sp = g_altStack;
            ss.ss_size = stackSize;
            ::sigaltstack(&ss, nullptr);
        }
        for (int sig : kSignals) {
            struct sigaction sa
            { };
            sa.sa_sigaction = signalHandler;
            // SA_SIGINFO supplies the fault address and registers; SA_ONSTACK selects the separate
            // stack.
            sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
            sigemptyset(&sa.sa_mask);
            ::sigaction(sig, &sa, nullptr);
        }
        // An uncaught exception thus ends in abort, and its SIGABRT produces a report like other
        // crashes.
        g_previousTerminate = std::set_terminate(terminateHandler);
    }
    return true;
}

bool CCrashHandler::isInstalled()
{
    return g_installed.load();
}

QString CCrashHandler::nextDumpId()
{
    // Empty before the first successful install.
    return QString::fromLatin1(g_dumpId);
}

bool CCrashHandler::writeReport(int sig, const void *faultAddress, void *ucontext)
{
    // Before install there is no path to write to.
    if (!g_installed.load())
        return false;
    return writeReportImpl(sig, faultAddress, ucontext);
}

} // namespace platform
} // namespace zv_app
