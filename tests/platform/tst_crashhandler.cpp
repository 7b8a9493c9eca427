/*
 * Crashes a forked child on purpose with the crash handler installed, then inspects from the
 * parent what it left behind. The child reports through two channels: the dump in the chosen
 * folder and a marker file written by the callback. The parent compares both with the wait status,
 * so signal, dump and callback must agree on one crash.
 */
#include "platform/ccrashhandler.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using zv_app::platform::CCrashHandler;

namespace {
// Set in the child after the fork, so the parent's copy stays -1.
int g_markerFd = -1;

// Runs inside a process that has just crashed, so it uses nothing but write() and a hand-made
// length loop: no heap, no Qt, no stdio. It returns the ok flag unchanged.
bool markerCallback(const char *dir, const char *id, bool ok)
{
    const char *parts[] = {ok ? "ok " : "failed ", dir, "/", id, "\n"};
    for (const char *p : parts) {
        size_t n = 0;
        while (p[n])
            ++n;
        if (::write(g_markerFd, p, n) < 0)
            break;
    }
    return ok;
}

// Values travel through the int column "kind" and are cast back in the test.
enum class Crash { NullWrite, UncaughtException, DivideByZeroSignal };

// Runs a crash in a child process; returns the child's wait status.
int crashChild(const QString &dir, const QString &markerPath, Crash kind)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before the handler is installed, so the callback finds a ready descriptor and
        // need not open anything during the crash.
        g_markerFd = ::open(QFile::encodeName(markerPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        CCrashHandler::install(dir, &markerCallback);
        switch (kind) {
        case Crash::NullWrite: {
            // Read back through volatile, so the compiler cannot see the invalid address it writes to.
            volatile quintptr invalid = 0x10;
            *reinterpret_cast<volatile int *>(invalid) = 1;
            break;
        }
        case Crash::UncaughtException:
            // Leaving a noexcept function by an exception ends in std::terminate, like a pure virtual call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
            []() noexcept { throw std::runtime_error("not caught"); }();
#pragma GCC diagnostic pop
            break;
        case Crash::DivideByZeroSignal:
            ::raise(SIGFPE);
            break;
        }
        ::_exit(0);
    }
    // A child that outlives its crash leaves through _exit(0); that counts as a normal exit and
    // fails the WIFSIGNALED check.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}
} // namespace

class TstCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void crashLeavesReport_data();
    void crashLeavesReport();
    void tooLongFolderIsRefused();
};

void TstCrashHandler::crashLeavesReport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");
    QTest::newRow("segmentation fault") << int(Crash::NullWrite) << SIGSEGV << "SIGSEGV";
    // The uncaught exception ends in std::terminate, which aborts, hence SIGABRT.
    QTest::newRow("uncaught exception") << int(Crash::UncaughtException) << SIGABRT << "SIGABRT";
    QTest::newRow("raised signal") << int(Crash::DivideByZeroSignal) << SIGFPE << "SIGFPE";
}

void TstCrashHandler::crashLeavesReport()
{
    QFETCH(int, kind);
    QFETCH(int, signal);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker.txt");
    const QString dumps = dir.filePath("dumps");
    QVERIFY(QDir().mkpath(dumps));

    const int status = crashChild(dumps, marker, Crash(kind));
    // The process still dies of its signal after the report.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signal);

    const QStringList files = QDir(dumps).entryList({"*.dmp"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // Dropping the four characters of ".dmp" leaves the id, which must also appear in the text and
    // in the marker.
    const QString id = files.first().chopped(4);
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch());
    // A dump shows memory layout and registers, so group and others must have no read permission.
    QCOMPARE(QFileInfo(dumps + "/" + files.first()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());

    QFile dump(dumps + "/" + files.first());
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dump.readAll());
    QVERIFY(text.contains(QStringLiteral("id: %1\n").arg(id)));
    QVERIFY2(text.contains(QStringLiteral("signal: %1 %2\n").arg(signal).arg(name)), qPrintable(text.left(300)));
    // Only this crash has a known address: 0x10, printed as 16 hex digits.
    if (Crash(kind) == Crash::NullWrite)
        QVERIFY(text.contains("fault address: 0x0000000000000010\n"));
    QVERIFY(text.contains("[registers]\n"));
#if defined(__x86_64__)
    QVERIFY(QRegularExpression("\nrip: 0x[0-9a-f]{16}\n").match(text).hasMatch());
#endif
    // Requires a frame #1 as well, so a trace that stops at the first frame fails.
    QVERIFY(QRegularExpression("\\[stack\\]\n#0 0x[0-9a-f]{16}\n#1 ").match(text).hasMatch());
    QVERIFY(text.contains("[maps]\n"));
    QVERIFY(text.contains("tst_crashhandler")); // the program itself is in the memory map

    QFile markerFile(marker);
    QVERIFY(markerFile.open(QIODevice::ReadOnly));
    // Shows that the callback ran once, with success, and got the same folder and id as the file
    // on disk.
    QCOMPARE(QString::fromUtf8(markerFile.readAll()), QStringLiteral("ok %1/%2\n").arg(dumps, id));
}

void TstCrashHandler::tooLongFolderIsRefused()
{
    // 5000 characters exceed Linux's 4096-byte path limit, so install must return false. No fork
    // is needed, as nothing crashes.
    QVERIFY(!CCrashHandler::install(QString(5000, QLatin1Char('a')), nullptr));
}

QTEST_GUILESS_MAIN(TstCrashHandler)
#include "tst_crashhandler.moc"
