/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal emitted from the event loop, outside signal
 * context. The handler writes the signal number into one end of a socket pair, and a notifier on
 * the other end wakes readSignal(). The pair is global because a handler gets no object pointer,
 * so only one object may be installed at a time.
 */
#include "platform/cterminationsignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zv_app {
namespace platform {

namespace {

int g_fds[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Async-signal-safe: one byte into the pair; a full pipe only means a signal is already waiting.
    (void)::write(g_fds[0], &byte, 1);
    errno = saved;
}

} // namespace

CTerminationSignals::CTerminationSignals(QObject *parent)
    : QObject(parent)
{
}

CTerminationSignals::~CTerminationSignals()
{
    if (!m_pNotifier)
        return;
    struct sigaction sa
    { };
    // Default actions come back before the descriptors are closed, so a late signal cannot write
    // to a closed or reused one.
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
    delete m_pNotifier;
    m_pNotifier = nullptr;
    for (int &fd : g_fds) {
        ::close(fd);
        fd = -1;
    }
}

bool CTerminationSignals::install()
{
    if (m_pNotifier)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0) {
        qWarning() << "termination signals: no socket pair, errno" << errno;
        return false;
    }
    m_pNotifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CTerminationSignals::readSignal);
    struct sigaction sa
    { };
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    bool ok = true;
    // sigaction() stands before ok in the &&, so the remaining signals are still set after one
    // fails.
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ok = ::sigaction(sig, &sa, nullptr) == 0 && ok;
    return ok;
}

void CTerminationSignals::readSignal()
{
    unsigned char byte = 0;
    // The sockets are non-blocking, so the loop ends once the pair is empty. SIGTERM followed by
    // SIGINT emits 15, then 2.
    while (::read(g_fds[1], &byte, 1) == 1) {
        qInfo() << "termination signal" << int(byte) << "received; exiting through the exit sequence";
        emit sigTerminationRequested(int(byte));
    }
}

} // namespace platform
} // namespace zv_app
