#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zv_app {
namespace platform {

// Hardware and process facts read from /proc and /sys. Every reader takes the root folder so that
// tests can point it at a fake tree.
class CSystemFacts
{
public:
    struct DisplayAdapter
    {
        QString name;   // connector, e.g. "card0-HDMI-A-1"
        QString string; // driver name
        QString id;     // "vendor:device" of the PCI device
        int flags = 0;  // 1: attached (connected)
    };

    struct MemoryFigures
    {
        bool processOk = false;
        qint64 privateKiB = 0;    // Private_Clean + Private_Dirty
        qint64 workingSetKiB = 0; // VmRSS
        bool systemOk = false;
        qint64 availKiB = 0;      // MemAvailable
        int loadPercent = 0;      // 100 - 100 * avail / total
        int openFiles = 0;        // entries of /proc/self/fd
        qint64 systemFiles = 0;   // first figure of /proc/sys/fs/file-nr
        int threads = 0;          // Threads of /proc/self/status
        qint64 systemThreads = 0; // scheduling entities of /proc/loadavg
    };

    static int processorCount();
    // The machine name of uname(), or the given one, mapped to the processor architecture codes the
    // logs use: 9 x86-64, 12 ARM64, 0 x86, 5 ARM, 6 IA-64, 0xffff unknown.
    static int architectureCode(const QString &machine = QString());
    static bool is64BitArchitecture(int code);
    // "model name" (x86) or "Hardware"/"Processor"/"cpu model" (others), trimmed; empty when absent.
    static QString cpuName(const QString &procRoot = QStringLiteral("/proc"));
    // Connected display connectors under <sysRoot>/class/drm, in name order.
    static QList<DisplayAdapter> displayAdapters(const QString &sysRoot = QStringLiteral("/sys"));
    // "display adapter[%1]: name=%2, string=%3, id=%4, flags=%5", counting only attached adapters.
    static QStringList formatDisplayAdapters(const QList<DisplayAdapter> &adapters);
    static MemoryFigures memoryFigures(const QString &procRoot = QStringLiteral("/proc"));
};

} // namespace platform
} // namespace zv_app
