/*
 * Checks CSystemFacts against small made-up /proc and /sys trees. The functions that read files
 * take a root directory, so each such test builds a QTemporaryDir, fills it through writeFile and
 * passes its path. The architecture and CPU name checks are table driven: a _data slot fills the
 * rows and the slot of the same name runs once per row. No tree outlives its test, so the tests do
 * not depend on their order.
 */
#include "platform/csystemfacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using zv_app::platform::CSystemFacts;

namespace {
// Makes the parent directories first, since opening a QFile does not create them. A failing
// QVERIFY returns from this helper only: the test is marked failed, but its caller runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

class TstSystemFacts : public QObject
{
    Q_OBJECT
private slots:
    void architectureCode_data();
    void architectureCode();
    void cpuName_data();
    void cpuName();
    void displayAdaptersCountOnlyConnected();
    void memoryFigures();
    void memoryFiguresMissing();
};

void TstSystemFacts::architectureCode_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("is64");
    QTest::newRow("x86_64") << "x86_64" << 9 << true;
    QTest::newRow("aarch64") << "aarch64" << 12 << true;
    QTest::newRow("i686") << "i686" << 0 << false;
    QTest::newRow("armv7l") << "armv7l" << 5 << false;
    QTest::newRow("ia64") << "ia64" << 6 << true;
    // The machine name ends in 64, yet false is expected: is64BitArchitecture is given only the
    // code, not the name.
    QTest::newRow("riscv64") << "riscv64" << 0xffff << false;
}

void TstSystemFacts::architectureCode()
{
    QFETCH(QString, machine);
    QFETCH(int, code);
    QFETCH(bool, is64);
    QCOMPARE(CSystemFacts::architectureCode(machine), code);
    QCOMPARE(CSystemFacts::is64BitArchitecture(code), is64);
}

void TstSystemFacts::cpuName_data()
{
    QTest::addColumn<QByteArray>("cpuinfo");
    QTest::addColumn<QString>("name");
    QTest::newRow("x86") << QByteArray("processor\t: 0\nmodel name\t:   Intel(R) Core(TM) i7  \nflags\t: fpu\n")
                         << "Intel(R) Core(TM) i7";
    QTest::newRow("arm hardware") << QByteArray("processor\t: 0\nHardware\t: Kunpeng 920\n") << "Kunpeng 920";
    QTest::newRow("empty model falls through") << QByteArray("model name\t:\nProcessor\t: ARMv8\n") << "ARMv8";
    // The lower-case "processor" line carries a number, so it must not be taken for a name the way
    // "Processor" is in the row above.
    QTest::newRow("none") << QByteArray("processor\t: 0\n") << QString();
}

void TstSystemFacts::cpuName()
{
    QFETCH(QByteArray, cpuinfo);
    QFETCH(QString, name);
    QTemporaryDir root;
    writeFile(root.filePath("cpuinfo"), cpuinfo);
    QCOMPARE(CSystemFacts::cpuName(root.path()), name);
}

void TstSystemFacts::displayAdaptersCountOnlyConnected()
{
    QTemporaryDir sys;
    const QString drm = sys.filePath("class/drm");
    writeFile(drm + "/card0-DP-1/status", "disconnected\n");
    writeFile(drm + "/card0-HDMI-A-1/status", "connected\n");
    writeFile(drm + "/card0/device/vendor", "0x8086\n");
    writeFile(drm + "/card0/device/device", "0x9a49\n");
    QDir().mkpath(sys.filePath("bus/pci/drivers/i915"));
    // Needs card0/device, which the writeFile calls above have made. The last part of the link's
    // target, i915, is what the adapter's string must show.
    QVERIFY(QFile::link(sys.filePath("bus/pci/drivers/i915"), drm + "/card0/device/driver"));
    writeFile(drm + "/renderD128/status", "connected\n"); // not a connector
    const auto adapters = CSystemFacts::displayAdapters(sys.path());
    QCOMPARE(adapters.size(), 1);
    // The connector's directory holds only its status; driver and ids are expected from card0, the
    // part of the connector's name before the first dash.
    QCOMPARE(adapters.at(0).name, QStringLiteral("card0-HDMI-A-1"));
    const QStringList lines = CSystemFacts::formatDisplayAdapters(adapters);
    QCOMPARE(lines, QStringList{"display adapter[0]: name=card0-HDMI-A-1, string=i915, id=0x8086:0x9a49, flags=1"});

    // Only attached devices are counted: the second one, attached, gets index 0.
    CSystemFacts::DisplayAdapter detached{"a", "s", "i", 0};
    CSystemFacts::DisplayAdapter attached{"b", "t", "j", 1};
    QCOMPARE(CSystemFacts::formatDisplayAdapters({detached, attached}),
             QStringList{"display adapter[0]: name=b, string=t, id=j, flags=1"});
}

void TstSystemFacts::memoryFigures()
{
    QTemporaryDir proc;
    writeFile(proc.filePath("self/status"), "Name:\tq\nVmRSS:\t  204800 kB\nThreads:\t7\n");
    writeFile(proc.filePath("self/smaps_rollup"),
              "Rss: 1 kB\nPrivate_Clean:      1000 kB\nPrivate_Dirty:    2000 kB\n");
    writeFile(proc.filePath("meminfo"), "MemTotal:  1000000 kB\nMemFree: 1 kB\nMemAvailable:  250000 kB\n");
    writeFile(proc.filePath("sys/fs/file-nr"), "4096\t0\t9223372036854775807\n");
    writeFile(proc.filePath("loadavg"), "0.10 0.20 0.30 2/345 6789\n");
    writeFile(proc.filePath("self/fd/0"), "");
    writeFile(proc.filePath("self/fd/1"), "");
    const auto f = CSystemFacts::memoryFigures(proc.path());
    QVERIFY(f.processOk);
    // Private_Clean plus Private_Dirty: 1000 + 2000.
    QCOMPARE(f.privateKiB, 3000);
    // Taken from VmRSS in self/status; the Rss of 1 kB in smaps_rollup differs so that a mix-up
    // shows.
    QCOMPARE(f.workingSetKiB, 204800);
    QVERIFY(f.systemOk);
    QCOMPARE(f.availKiB, 250000);
    // Counted from MemAvailable, not MemFree: (1000000 - 250000) / 1000000 is 75 percent.
    QCOMPARE(f.loadPercent, 75);
    QCOMPARE(f.threads, 7);
    QCOMPARE(f.openFiles, 2);
    QCOMPARE(f.systemFiles, 4096);
    // The total after the slash in "2/345", not the number of running threads before it.
    QCOMPARE(f.systemThreads, 345);
}

void TstSystemFacts::memoryFiguresMissing()
{
    QTemporaryDir proc;
    const auto f = CSystemFacts::memoryFigures(proc.path());
    QVERIFY(!f.processOk);
    QVERIFY(!f.systemOk);
}

QTEST_GUILESS_MAIN(TstSystemFacts)
#include "tst_systemfacts.moc"
