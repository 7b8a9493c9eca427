/*
 * Samples memory and handle usage on a timer and logs two lines per sample. startMonitor creates
 * the timer, a tick hands the measurement to a worker thread, and stopMonitor destroys the timer.
 * The figures come from platform::CSystemFacts, and the text is built apart from the logging,
 * which lets it be produced for another /proc root.
 */
#include "helpers/cresourceusagemonitor.h"

#include "platform/csystemfacts.h"

#include <QDebug>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace helpers {

int CResourceUsageMonitor::s_iIntervalMs = 4000;

CResourceUsageMonitor::CResourceUsageMonitor(QObject *parent)
    : QObject(parent)
{
}

CResourceUsageMonitor::~CResourceUsageMonitor()
{
    stopMonitor();
}

void CResourceUsageMonitor::startMonitor()
{
    qInfo() << "zv_app::helpers::CResourceUsageMonitor::startMonitor";
    // A second start keeps the running timer, along with the interval it was created with; a
    // changed s_iIntervalMs needs a stop first.
    if (m_pTimer)
        return;
    m_pTimer.reset(new QTimer);
    m_pTimer->setSingleShot(false);
    m_pTimer->setInterval(s_iIntervalMs);
    connect(m_pTimer.get(), &QTimer::timeout, this, &CResourceUsageMonitor::slotOnTimerMonitor);
    m_pTimer->start();
    qInfo() << "done";
}

void CResourceUsageMonitor::stopMonitor()
{
    if (m_pTimer) {
        m_pTimer->stop();
        m_pTimer.reset();
    }
}

bool CResourceUsageMonitor::isMonitoring() const
{
    return m_pTimer && m_pTimer->isActive();
}

void CResourceUsageMonitor::slotOnTimerMonitor()
{
    // Runs in Qt's global thread pool, so the timer's thread does not wait for the reading. The
    // function is static and uses no monitor object, so a queued run may finish after the monitor
    // is gone.
    QtConcurrent::run(&CResourceUsageMonitor::outputMemoryUsage);
}

QStringList CResourceUsageMonitor::usageLines(const QString &procRoot)
{
    const platform::CSystemFacts::MemoryFigures f = platform::CSystemFacts::memoryFigures(procRoot);
    QString first;
    // A part is added only when its reading succeeded; if both fail, the first line is empty but
    // two lines are still returned.
    if (f.processOk)
        first += QStringLiteral("App mem(K):%1, WorkingSet(K):%2").arg(f.privateKiB).arg(f.workingSetKiB);
    if (f.systemOk)
        first += QStringLiteral(", Avail phy(K):%1, usage(%):%2").arg(f.availKiB).arg(f.loadPercent);
    // Linux has no GDI or USER objects: the labels stay; "gdi objects" carries the process's open files
    // and the system's open file handles, "user objects" the process's threads and the system's.
    const QString second = QStringLiteral("gdi objects:%1/%2, user objects:%3/%4")
                               .arg(f.openFiles)
                               .arg(f.systemFiles)
                               .arg(f.threads)
                               .arg(f.systemThreads);
    return {first, second};
}

void CResourceUsageMonitor::outputMemoryUsage()
{
    const platform::CSystemFacts::MemoryFigures f = platform::CSystemFacts::memoryFigures();
    if (!f.processOk)
        qWarning() << "zv_app::helpers::CResourceUsageMonitor::outputMemoryUsage"
                   << "Failed to get process memory info, err:" << errno;
    const QStringList lines = usageLines();
    qInfo().noquote() << lines.value(0);
    qInfo().noquote() << lines.value(1);
}

} // namespace helpers
} // namespace zv_app
