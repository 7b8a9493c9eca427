/*
 * Gathers machine and process facts, mostly by parsing kernel text files and links through
 * readText() and fieldKiB(). A missing file or field raises no error: it becomes an empty string
 * or -1, which the callers turn into empty or zero values or an unset Ok flag. displayAdapters()
 * builds the list that formatDisplayAdapters() turns into text lines.
 */
#include "platform/csystemfacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace zv_app {
namespace platform {

namespace {

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The number after "<key>:" in a /proc file of "Key:   value kB" lines, or -1.
qint64 fieldKiB(const QString &text, const QString &key)
{
    // The key is escaped and anchored to a line start, so it cannot match inside a longer name.
    // "MemTotal:  16000 kB" gives 16000.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(\\d+)").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

} // namespace

int CSystemFacts::processorCount()
{
    return get_nprocs();
}

int CSystemFacts::architectureCode(const QString &machine)
{
    QString m = machine;
    if (m.isEmpty()) {
        struct utsname u
        { };
        if (uname(&u) == 0)
            m = QString::fromLatin1(u.machine);
    }
    if (m == QLatin1String("x86_64") || m == QLatin1String("amd64"))
        return 9;
    // arm64 has to be tested before the "arm" prefix below, which would otherwise give it code 5.
    if (m == QLatin1String("aarch64") || m == QLatin1String("arm64"))
        return 12;
    if (m == QLatin1String("ia64"))
        return 6;
    if (QRegularExpression(QStringLiteral("^i[3-6]86$")).match(m).hasMatch())
        return 0;
    if (m.startsWith(QLatin1String("arm")))
        return 5;
    return 0xffff;
}

bool CSystemFacts::is64BitArchitecture(int code)
{
    return code == 6 || code == 9 || code == 12;
}

QString CSystemFacts::cpuName(const QString &procRoot)
{
    const QString text = readText(procRoot + QStringLiteral("/cpuinfo"));
    for (const char *key : {"model name", "Hardware", "Processor", "cpu model"}) {
        // The match is case-sensitive, so "processor : 0" lines do not count as "Processor". Only
        // spaces and tabs are skipped after the colon, since \s would cross the line end and take
        // the next line as the value of an empty field.
        const QRegularExpression re(QStringLiteral("^%1[ \\t]*:[ \\t]*(.*)$").arg(QLatin1String(key)),
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(text);
        if (m.hasMatch() && !m.captured(1).trimmed().isEmpty())
            return m.captured(1).trimmed();
    }
    return QString();
}

QList<CSystemFacts::DisplayAdapter> CSystemFacts::displayAdapters(const QString &sysRoot)
{
    QList<DisplayAdapter> result;
    const QDir drm(sysRoot + QStringLiteral("/class/drm"));
    const QStringList entries = drm.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    // "card0-HDMI-A-1" matches and captures "card0"; the bare "card0" entry has no dash and is
    // skipped. Driver and ids are read from the captured card, so two connectors of one card share
    // them.
    static const QRegularExpression connectorRe(QStringLiteral("^(card\\d+)-.+$"));
    for (const QString &entry : entries) {
        const auto m = connectorRe.match(entry);
        if (!m.hasMatch())
            continue;
        if (readText(drm.filePath(entry) + QStringLiteral("/status")).trimmed() != QLatin1String("connected"))
            continue;
        const QString device = drm.filePath(m.captured(1)) + QStringLiteral("/device");
        DisplayAdapter a;
        a.name = entry;
        // The driver entry is a link; the last part of its target is the name, empty when there is
        // no link.
        a.string = QFileInfo(device + QStringLiteral("/driver")).symLinkTarget().section(QLatin1Char('/'), -1);
        const QString vendor = readText(device + QStringLiteral("/vendor")).trimmed();
        const QString dev = readText(device + QStringLiteral("/device")).trimmed();
        // Leaves id empty, not a lone colon, when neither file gave a value.
        if (!vendor.isEmpty() || !dev.isEmpty())
            a.id = vendor + QLatin1Char(':') + dev;
        a.flags = 1;
        result.append(a);
    }
    return result;
}

QStringList CSystemFacts::formatDisplayAdapters(const QList<DisplayAdapter> &adapters)
{
    QStringList lines;
    int index = 0;
    for (const DisplayAdapter &a : adapters) {
        // Skipped adapters use up no index, so the printed numbers run from 0 without gaps.
        if (!(a.flags & 0x1))
            continue;
        lines << QStringLiteral("display adapter[%1]: name=%2, string=%3, id=%4, flags=%5")
                     .arg(index++)
                     .arg(a.name, a.string, a.id)
                     .arg(a.flags);
    }
    return lines;
}

CSystemFacts::MemoryFigures CSystemFacts::memoryFigures(const QString &procRoot)
{
    MemoryFigures f;
    const QString status = readText(procRoot + QStringLiteral("/self/status"));
    const QString rollup = readText(procRoot + QStringLiteral("/self/smaps_rollup"));
    const qint64 rss = fieldKiB(status, QStringLiteral("VmRSS"));
    const qint64 clean = fieldKiB(rollup, QStringLiteral("Private_Clean"));
    const qint64 dirty = fieldKiB(rollup, QStringLiteral("Private_Dirty"));
    // All three or none: without smaps_rollup the process sizes stay 0 and processOk false, while
    // threads is still filled in below.
    if (rss >= 0 && clean >= 0 && dirty >= 0) {
        f.processOk = true;
        f.workingSetKiB = rss;
        f.privateKiB = clean + dirty;
    }
    f.threads = int(qMax<qint64>(0, fieldKiB(status, QStringLiteral("Threads"))));
    const QString meminfo = readText(procRoot + QStringLiteral("/meminfo"));
    const qint64 total = fieldKiB(meminfo, QStringLiteral("MemTotal"));
    const qint64 avail = fieldKiB(meminfo, QStringLiteral("MemAvailable"));
    if (total > 0 && avail >= 0) {
        f.systemOk = true;
        f.availKiB = avail;
        // Integer division rounds the available share down, so the load rounds up: 16000 total and
        // 5000 available give 100 - 31 = 69. The check on total also prevents a division by zero.
        f.loadPercent = int(100 - (100 * avail) / total);
    }
    f.openFiles = QDir(procRoot + QStringLiteral("/self/fd"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                      .size();
    f.systemFiles =
        readText(procRoot + QStringLiteral("/sys/fs/file-nr")).section(QLatin1Char('\t'), 0, 0).trimmed().toLongLong();
    // "0.10 0.20 0.30 2/345 6789": the fourth field is running/total.
    f.systemThreads = readText(procRoot + QStringLiteral("/loadavg"))
                          .section(QLatin1Char(' '), 3, 3)
                          .section(QLatin1Char('/'), 1, 1)
                          .toLongLong();
    return f;
}

} // namespace platform
} // namespace zv_app
