/*
 * Installs the crash handler and, when a crash comes, reports the dump's place on standard error
 * and in the log file. setDumpPath does the work that needs allocation or file opening while the
 * program is still healthy. dumpCallback then relies on what was left ready: the open log
 * descriptor and a plain static pointer to the instance.
 */
#include "helpers/cbreakpadhandler.h"

#include "helpers/clogsetup.h"
#include "platform/ccrashhandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMetaMethod>

#include <fcntl.h>
#include <unistd.h>

namespace zv_app {
namespace breadpad_wrapper {

struct CBreakpadHandlerPrivate
{
    bool bHandlerInstalled = false;
    QString qstrDumpPath;
};

namespace {
// Opened ahead of a crash: the callback may not open files or allocate.
int g_logFd = -1;

// A null pointer has length 0, which lets callers of writeLine pass nullptr for parts they do not
// need.
size_t cLen(const char *s)
{
    size_t n = 0;
    while (s && s[n])
        ++n;
    return n;
}

void writeLine(int fd, const char *a, const char *b, const char *c, const char *d)
{
    const char *parts[] = {a, b, c, d};
    for (const char *p : parts) {
        size_t len = cLen(p);
        // write may take only some of the bytes, so the rest is retried; an error drops this part
        // and goes on with the next.
        while (len > 0) {
            const ssize_t w = ::write(fd, p, len);
            if (w <= 0)
                break;
            p += w;
            len -= size_t(w);
        }
    }
}
} // namespace

CBreakpadHandler *CBreakpadHandler::s_pInstance = nullptr;
// Read directly by dumpCallback, because instance() may lock a mutex or allocate, which a crashing
// thread must not risk.
CBreakpadHandler *CBreakpadHandler::s_pCallbackInstance = nullptr;
QMutex CBreakpadHandler::s_mutex;

CBreakpadHandler::CBreakpadHandler()
    : d(new CBreakpadHandlerPrivate)
{
}

// Defaulted here, where CBreakpadHandlerPrivate is complete, as unique_ptr needs the full type to
// delete it.
CBreakpadHandler::~CBreakpadHandler() = default;

CBreakpadHandler *CBreakpadHandler::instance()
{
    if (s_pInstance)
        return s_pInstance;
    QMutexLocker lock(&s_mutex);
    if (!s_pInstance) {
        auto *handler = new CBreakpadHandler;
        s_pCallbackInstance = handler;
        s_pInstance = handler;
    }
    return s_pInstance;
}

void CBreakpadHandler::setDumpPath(const QString &path)
{
    QString folder = path;
    // Relative to the program's folder, not the working directory: "../dumps" for a program in
    // /opt/app gives /opt/dumps.
    if (QDir::isRelativePath(folder))
        folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + folder);
    QDir().mkpath(folder);
    if (!QDir(folder).exists()) {
        qDebug("Failed to set dump path which not exists: %s", folder.toLocal8Bit().constData());
        return;
    }
    d->qstrDumpPath = folder;
    const QString logFile = helpers::CLogSetup::logFilePath();
    if (!logFile.isEmpty()) {
        // O_APPEND puts each write at the file's current end, even while the logger also writes
        // there. The old descriptor is closed only once the new one is open.
        const int fd = ::open(QFile::encodeName(logFile).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (g_logFd >= 0)
                ::close(g_logFd);
            g_logFd = fd;
        }
    }
    // Installed last, so the callback finds the log descriptor already set.
    d->bHandlerInstalled = platform::CCrashHandler::install(folder, &CBreakpadHandler::dumpCallback);
}

QString CBreakpadHandler::dumpPath() const
{
    return d->qstrDumpPath;
}

bool CBreakpadHandler::dumpCallback(const char *dumpDir, const char *dumpId, bool succeeded)
{
    const char *head = succeeded ? "Succeed to write minidump" : "Failed to write minidump";
    // "%s, dump path: %s\n" with the folder + "/" + the id.
    writeLine(STDERR_FILENO, head, ", dump path: ", dumpDir, "/");
    // For folder "/opt/dumps" and id "ab12" the finished line ends in "/opt/dumps/ab12".
    writeLine(STDERR_FILENO, dumpId, "\n", nullptr, nullptr);
    if (g_logFd >= 0) {
        writeLine(g_logFd, head, ", dump path: ", dumpDir, "/");
        writeLine(g_logFd, dumpId, "\n", nullptr, nullptr);
    }
    // Slots connected to onCrash run here, in the crashing thread; with none connected nothing is
    // touched that could allocate.
    CBreakpadHandler *self = s_pCallbackInstance;
    if (self && self->isSignalConnected(QMetaMethod::fromSignal(&CBreakpadHandler::onCrash)))
        emit self->onCrash(succeeded, QString::fromLocal8Bit(dumpDir), QString::fromLocal8Bit(dumpId));
    return succeeded;
}

} // namespace breadpad_wrapper
} // namespace zv_app
