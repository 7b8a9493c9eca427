#include "support/logcapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace qv_test {

namespace {
// The chain of live captures. Lines come from any thread (a worker can log while a capture on the test's stack
// ends), so the chain is read and changed only under this lock: a capture is never written to once it is gone.
QMutex g_chainMutex;
LogCapture *g_active = nullptr;
bool g_quiet = qEnvironmentVariableIsSet("QV_TEST_QUIET_LOG");
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker chain(&g_chainMutex);
    m_outer = g_active;
    g_active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    QMutexLocker chain(&g_chainMutex);
    qInstallMessageHandler(m_previous);
    g_active = m_outer;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    QtMessageHandler print = nullptr;
    {
        QMutexLocker chain(&g_chainMutex);
        // Every capture in the chain sees the line; the handler that was there before the outermost one prints it.
        for (LogCapture *c = g_active; c; c = c->m_outer) {
            QMutexLocker lock(&c->m_mutex);
            c->m_lines.append(msg);
            c->m_types.append(type);
            if (!c->m_outer)
                print = c->m_previous;
        }
    }
    if (print && !g_quiet)
        print(type, context, msg);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
    m_types.clear();
}

bool LogCapture::containsAt(QtMsgType type, const QString &text) const
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_types.at(i) == type && m_lines.at(i).contains(text))
            return true;
    return false;
}

bool LogCapture::contains(const QString &text) const
{
    return count(text) > 0;
}

int LogCapture::count(const QString &text) const
{
    return matching(text).size();
}

QStringList LogCapture::matching(const QString &text) const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const QString &line : m_lines)
        if (line.contains(text))
            out.append(line);
    return out;
}

bool LogCapture::waitFor(const QString &text, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!contains(text)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace qv_test
