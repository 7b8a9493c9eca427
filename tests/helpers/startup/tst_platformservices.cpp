/*
 * Checks the platform helpers by giving them inputs the tests control: a counting inhibitor in
 * place of the session service, a made-up proc tree, os-release texts and a forced OS type. Each
 * test then compares states, return values or captured log lines. Two pieces of state outlast a
 * single test, the monitor's static interval and the OS type override, so the tests that change
 * them set them back at their end. QtTest runs the slots in the order they are declared.
 */
#include "helpers/coperatingsystem.h"
#include "helpers/cprocessutils.h"
#include "helpers/cresourceusagemonitor.h"
#include "helpers/cscreensaver.h"
#include "helpers/touchkeyboard.h"
#include "platform/iscreensaverinhibitor.h"
#include "support/logcapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace zv_app::helpers;

namespace {
// Counts calls instead of talking to a service, so a test can tell a real request from a repeated
// one that the state machine swallowed.
class FakeInhibitor : public zv_app::platform::IScreenSaverInhibitor
{
public:
    // The counters belong to the test, not to this object, so they can still be read once the
    // saver is gone. They must outlive it, which is why the tests declare them first.
    int *inhibits;
    int *releases;
    bool fail = false;
    FakeInhibitor(int *i, int *r)
        : inhibits(i),
          releases(r)
    {
    }
    bool inhibit(const QString &, QString *error) override
    {
        ++*inhibits;
        if (fail && error)
            *error = QStringLiteral("no service");
        return !fail;
    }
    bool uninhibit(QString *) override
    {
        ++*releases;
        return true;
    }
};
} // namespace

class TstPlatformServices : public QObject
{
    Q_OBJECT
private slots:
    void screenSaverStateMachine();
    void screenSaverWithoutSessionBus();
    void screenSaverReleasedOnDestruction();
    void resourceMonitorSingleTimer();
    void resourceMonitorLines();
    void processExistsIgnoringCase();
    void osTypeFromOsRelease_data();
    void osTypeFromOsRelease();
    void osTypeOverride();
    void touchKeyboardAbsent();
};

// Walks through on, off, off, on. Only a change of state may reach the inhibitor; a repeated
// request is answered with a "has been" line instead of "is set".
void TstPlatformServices::screenSaverStateMachine()
{
    int inhibits = 0, releases = 0;
    CScreenSaver saver(new FakeInhibitor(&inhibits, &releases));
    qv_test::LogCapture log;
    // The saver starts out active, so this first enable changes nothing and must not release an
    // inhibition that was never taken.
    saver.enableScreenSaver();
    QCOMPARE(log.lines().last(), QStringLiteral("m_bIsScreenSaverActive has been true"));
    QCOMPARE(releases, 0);

    // Two calls in a row: the first inhibits and logs "is set: false", the second just logs "has
    // been false". Hence one inhibit and one "is set" line, with the "has been" line last.
    saver.disableScreenSaver();
    saver.disableScreenSaver();
    QCOMPARE(inhibits, 1);
    QVERIFY(!saver.isScreenSaverActive());
    QCOMPARE(log.count("m_bIsScreenSaverActive is set: false"), 1);
    QCOMPARE(log.lines().last(), QStringLiteral("m_bIsScreenSaverActive has been false"));

    saver.enableScreenSaver();
    QCOMPARE(releases, 1);
    QVERIFY(saver.isScreenSaverActive());
    QCOMPARE(log.lines().last(), QStringLiteral("m_bIsScreenSaverActive is set: true"));
}

void TstPlatformServices::screenSaverWithoutSessionBus()
{
    // The test has no session bus: the real inhibitor fails, the state machine goes on.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    CScreenSaver saver;
    qv_test::LogCapture log;
    saver.disableScreenSaver();
    QVERIFY(log.contains("Failed to inhibit the screen saver:"));
    // The state follows the request, not the outcome: it turns inactive although inhibiting
    // failed, so the later enable still counts as a change.
    QVERIFY(!saver.isScreenSaverActive());
    saver.enableScreenSaver();
    QVERIFY(saver.isScreenSaverActive());
}

void TstPlatformServices::screenSaverReleasedOnDestruction()
{
    int inhibits = 0, releases = 0;
    {
        // The inner scope destroys the saver while it is disabled. The counts are compared after
        // that, so the one release can come only from the destructor, as nothing called enable.
        CScreenSaver saver(new FakeInhibitor(&inhibits, &releases));
        saver.disableScreenSaver();
    }
    QCOMPARE(inhibits, 1);
    QCOMPARE(releases, 1);
}

void TstPlatformServices::resourceMonitorSingleTimer()
{
    // Set before the monitor starts, because the timer takes its interval from here. At 20 ms,
    // lines turn up well within the 5000 ms waits below.
    CResourceUsageMonitor::s_iIntervalMs = 20;
    CResourceUsageMonitor monitor;
    QVERIFY(!monitor.isMonitoring());
    monitor.startMonitor();
    QTimer *timer = monitor.timer();
    QVERIFY(timer);
    // A second start must keep the same timer; a second one beside it would write each line twice.
    monitor.startMonitor();
    QCOMPARE(monitor.timer(), timer);
    QCOMPARE(timer->interval(), 20);
    qv_test::LogCapture log;
    QVERIFY(log.waitFor("App mem(K):", 5000));
    QVERIFY(log.waitFor("gdi objects:", 5000));
    monitor.stopMonitor();
    QVERIFY(!monitor.isMonitoring());
    CResourceUsageMonitor::s_iIntervalMs = 4000;
}

void TstPlatformServices::resourceMonitorLines()
{
    // A small tree laid out like /proc. Passing its root to usageLines makes the figures fixed
    // instead of those of the running machine.
    QTemporaryDir proc;
    // QVERIFY inside the lambda returns from the lambda only: a file that cannot be opened marks
    // the test as failed, but the lines after the call still run.
    auto write = [&](const QString &name, const QByteArray &text) {
        QDir().mkpath(QFileInfo(proc.filePath(name)).absolutePath());
        QFile f(proc.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Expected figures: App mem is Private_Clean + Private_Dirty = 100 + 924 = 1024, and
    // WorkingSet is VmRSS, 2048. Usage is (8000 - 2000) / 8000 = 75 percent.
    write("self/status", "VmRSS:\t2048 kB\nThreads:\t5\n");
    write("self/smaps_rollup", "Private_Clean: 100 kB\nPrivate_Dirty: 924 kB\n");
    write("meminfo", "MemTotal: 8000 kB\nMemAvailable: 2000 kB\n");
    // The second line pairs own and system-wide counts: one entry in self/fd against the 321 of
    // file-nr, and 5 threads against the 99 after the slash in loadavg.
    write("sys/fs/file-nr", "321\t0\t100\n");
    write("loadavg", "0 0 0 1/99 5\n");
    write("self/fd/3", "");
    const QStringList lines = CResourceUsageMonitor::usageLines(proc.path());
    QCOMPARE(lines.value(0), QStringLiteral("App mem(K):1024, WorkingSet(K):2048, Avail phy(K):2000, usage(%):75"));
    QCOMPARE(lines.value(1), QStringLiteral("gdi objects:1/321, user objects:5/99"));

    // Without process counters the memory part is left out, the system part stays.
    QFile::remove(proc.filePath("self/status"));
    // Both process figures go together, even though smaps_rollup is still there, and the line then
    // starts with the comma that used to follow them.
    QCOMPARE(CResourceUsageMonitor::usageLines(proc.path()).value(0),
             QStringLiteral(", Avail phy(K):2000, usage(%):75"));
}

void TstPlatformServices::processExistsIgnoringCase()
{
    // The test's own executable is the one process sure to be running. Its name is upper-cased to
    // show that case does not matter.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QVERIFY(CProcessUtils::isProcessExisted(self.toUpper().toLocal8Bit().constData()));
    QVERIFY(!CProcessUtils::isProcessExisted("privoxy-console.exe-not-running"));
    // An empty name must find nothing; a plain substring or prefix match would find it in any
    // process.
    QVERIFY(!CProcessUtils::isProcessExisted(""));
}

void TstPlatformServices::osTypeFromOsRelease_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    // Whether the text names the desktop itself: only then are the features those desktops go without hidden.
    QTest::addColumn<bool>("named");
    // Kylin doubles as the fallback type, so Debian, Ubuntu and an empty text all yield it. The
    // named column tells such a fallback from a real Kylin.
    QTest::newRow("debian") << "NAME=\"Debian GNU/Linux\"\nID=debian\n" << int(COperatingSystem::Kylin) << false;
    QTest::newRow("kylin") << "NAME=\"Kylin\"\nID=kylin\n" << int(COperatingSystem::Kylin) << true;
    QTest::newRow("uos") << "NAME=\"UOS\"\nID=uos\n" << int(COperatingSystem::UOS) << true;
    QTest::newRow("deepin") << "NAME=Deepin\nID=deepin\n" << int(COperatingSystem::UOS) << true;
    QTest::newRow("nfs china") << "NAME=\"NFS China Desktop\"\nID=nfs\n" << int(COperatingSystem::NFS_China) << true;
    QTest::newRow("ubuntu, like debian") << "ID=ubuntu\nID_LIKE=debian\n" << int(COperatingSystem::Kylin) << false;
    // Named although ID is not plain "kylin" and ID_LIKE points to ubuntu, unlike the Ubuntu row
    // above.
    QTest::newRow("ubuntu kylin") << "NAME=\"Ubuntu Kylin\"\nID=ubuntukylin\nID_LIKE=ubuntu\n"
                                  << int(COperatingSystem::Kylin) << true;
    QTest::newRow("empty") << "" << int(COperatingSystem::Kylin) << false;
}

void TstPlatformServices::osTypeFromOsRelease()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, named);
    QCOMPARE(int(COperatingSystem::osTypeFromOsRelease(text)), type);
    QCOMPARE(COperatingSystem::namesKnownLinuxDesktop(text), named);
}

void TstPlatformServices::osTypeOverride()
{
    COperatingSystem *os = COperatingSystem::instance();
    // Our WebView2 layer is there unless the deployment declares the runtime missing (no configuration here).
    QVERIFY(os->isWebView2RuntimeAvailable());
    // The override wins over detection and lasts for the whole process, since the object is a
    // singleton.
    COperatingSystem::setOSTypeOverride(COperatingSystem::UOS);
    QCOMPARE(os->getOSType(), COperatingSystem::UOS);
    COperatingSystem::setOSTypeOverride(COperatingSystem::Windows);
    QCOMPARE(os->getOSType(), COperatingSystem::Windows);
    // Unknown withdraws the override, so the type is detected again and can no longer be the
    // Windows forced just before.
    COperatingSystem::setOSTypeOverride(COperatingSystem::Unknown);
    QVERIFY(os->getOSType() != COperatingSystem::Windows);
    // WordSize is that of the build, for example 64 in a 64-bit binary.
    QCOMPARE(os->getOSBit(), int(QSysInfo::WordSize));
}

void TstPlatformServices::touchKeyboardAbsent()
{
    QCOMPARE(showTouchKeyboard(), 0L);
    QCOMPARE(hideTouchKeyboard(), 0L);
}

// Runs on a QCoreApplication, so no display is needed, while applicationFilePath() still works.
QTEST_GUILESS_MAIN(TstPlatformServices)
#include "tst_platformservices.moc"
