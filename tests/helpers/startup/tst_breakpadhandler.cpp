/*
 * Tests the crash handler that the whole process shares: that threads get the same instance, where
 * a relative dump folder ends up, and what a real crash leaves behind. The crash happens in a
 * forked child, and the parent then reads the dump, the log and the captured stderr from a
 * temporary folder. In the child, stderr, the log file and the dump folder must all be set before
 * the invalid write, since nothing after it runs.
 */
#include "helpers/cbreakpadhandler.h"
#include "helpers/clogsetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using zv_app::breadpad_wrapper::CBreakpadHandler;

class TstBreakpadHandler : public QObject
{
    Q_OBJECT
private slots:
    void instanceIsOneAcrossThreads();
    void relativeFolderIsBelowProgram();
    void crashWritesDumpAndCallbackLine();
};

void TstBreakpadHandler::instanceIsOneAcrossThreads()
{
    // Both pool threads may ask for the instance at the same moment; result() waits for each, so
    // the pointers are complete when compared.
    auto a = QtConcurrent::run([]() { return CBreakpadHandler::instance(); });
    auto b = QtConcurrent::run([]() { return CBreakpadHandler::instance(); });
    QVERIFY(a.result() != nullptr);
    QCOMPARE(a.result(), b.result());
    QCOMPARE(CBreakpadHandler::instance(), a.result());
}

void TstBreakpadHandler::relativeFolderIsBelowProgram()
{
    // The program folder may not be writable in every set-up: use a relative name that stays inside it.
    const QString name = QStringLiteral("tst-dumps-%1").arg(QCoreApplication::applicationPid());
    CBreakpadHandler::instance()->setDumpPath(name);
    const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + name);
    QCOMPARE(CBreakpadHandler::instance()->dumpPath(), expected);
    // The test does not create this folder itself, so its existence shows that the handler did.
    QVERIFY(QDir(expected).exists());
    QDir(expected).removeRecursively();
}

void TstBreakpadHandler::crashWritesDumpAndCallbackLine()
{
    QTemporaryDir dir;
    const QString dumps = dir.filePath("dumps");
    const QString logFile = dir.filePath("app.log");
    const QString errFile = dir.filePath("stderr.txt");
    // The child leaves by a signal or by _exit. Neither runs the destructor of QTemporaryDir, so
    // the folder survives for the parent to read.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(QFile::encodeName(errFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
        zv_app::helpers::CLogSetup::setLogFilePath(logFile);
        CBreakpadHandler::instance()->setDumpPath(dumps);
        // A real invalid write; the address is read back through volatile so the compiler cannot see it.
        volatile quintptr invalid = 8;
        *reinterpret_cast<volatile int *>(invalid) = 0;
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    // True only if a signal ended the child. Reaching _exit(0), or a handler that exits normally,
    // would fail here.
    QVERIFY(WIFSIGNALED(status));

    const QStringList files = QDir(dumps).entryList({"*.dmp"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // The logged path has no suffix, so chopped(4) turns "abc.dmp" into "abc". The size check
    // above makes first() valid.
    const QString expectedLine =
        QStringLiteral("Succeed to write minidump, dump path: %1/%2\n").arg(dumps, files.first().chopped(4));
    for (const QString &path : {logFile, errFile}) {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY2(QString::fromUtf8(f.readAll()).contains(expectedLine), qPrintable(path));
    }
}

QTEST_GUILESS_MAIN(TstBreakpadHandler)
#include "tst_breakpadhandler.moc"
