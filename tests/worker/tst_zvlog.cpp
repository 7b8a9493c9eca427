// The worker's log (levels, file lines, rotation) and its helpers (tags, text, files, shared memory, processes).
#include "base/zvbase.h"
#include "base/zvbaseutils.h"
#include "base/zvlog.h"
#include "base/zvutils.h"
#include "common/zvshmname.h"
#include "workertestutil.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using worker_test::capturedLines;
using worker_test::hasLine;
using worker_test::readText;

namespace {

// A key of the tests' own, so this never meets the worker's block.
const unsigned kTestKey = 0x7e57au;

// The name already begins with a slash, so it is appended directly: the test key gives
// /dev/shm/7e57a. followed by the user id. That is where Linux shows POSIX shared memory, which
// lets the tests use stat, chmod and chown on it.
QString shmPath(unsigned key)
{
    char name[64];
    zv_shm_name(key, name, sizeof name);
    return QStringLiteral("/dev/shm") + QString::fromLatin1(name);
}

// A failing QVERIFY here returns from this helper only; the calling test goes on with its failure
// recorded. The file is flushed and closed when f goes out of scope.
void fill(const QString &path, qint64 bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(QByteArray(bytes, 'x')) == bytes);
}

// Blocks until the child ends and reaps it. A normal exit gives its exit code, a signal gives 128
// plus its number (SIGKILL, 9, gives 137), and a failed wait gives -1.
int waitChild(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// The log settings and the captured lines are shared by the whole process, so the tests depend on
// init and cleanup to start from the default mask, and checks on the number of lines need the list
// emptied first.
class TstZvLog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row.
    void init()
    {
        ZVLog::reset();
        capturedLines().clear();
    }
    // Runs after a failed test as well, so no handler or file collection leaks into the next one.
    void cleanup() { ZVLog::reset(); }

    void levelMask_data()
    {
        // A mask holds the chosen level and all higher ones up to fatal: 4 gives 4 + 8 + 16 + 32 =
        // 60, and 16 gives 16 + 32 = 48.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("mask");
        QTest::newRow("message") << 4 << 60;
        QTest::newRow("warning") << 8 << 56;
        QTest::newRow("error") << 16 << 48;
        QTest::newRow("fatal") << 32 << 32;
    }
    void levelMask()
    {
        QFETCH(int, level);
        QFETCH(int, mask);
        QCOMPARE(ZVLog::levelMask(), 56);
        // The handler goes in before the level is set; otherwise the missing line checked at the
        // end would prove nothing.
        ZVLog::setHandler(worker_test::captureHandler);
        set_log_level(level);
        QCOMPARE(ZVLog::levelMask(), mask);
        // Its own line is written before the mask changes, so it is lost while the mask is still 56.
        QVERIFY(!hasLine(QStringLiteral("Debug: set_log_level  = %1").arg(level)));
    }

    void dispatchFollowsMask()
    {
        ZVLog::setHandler(worker_test::captureHandler);
        // The mask after a reset is 56, which lacks the message bit 4, so of these two lines only
        // the warning arrives.
        zv_log("d", ZV_LOG_MESSAGE, "hidden %d", 1);
        zv_log_warning("shown %d", 2);
        QCOMPARE(capturedLines().size(), 1);
        QCOMPARE(capturedLines().first().text, QStringLiteral("shown 2"));
        // A line logged without a domain is captured with "-".
        QCOMPARE(capturedLines().first().domain, QStringLiteral("-"));
        set_log_level(ZV_LOG_MESSAGE);
        zv_log("d", ZV_LOG_MESSAGE, "now %s", "visible");
        QCOMPARE(capturedLines().last().text, QStringLiteral("now visible"));
        QCOMPARE(capturedLines().last().domain, QStringLiteral("d"));
    }

    void fatalEndsProcessWithCode3_data()
    {
        QTest::addColumn<int>("maskLevel");
        QTest::newRow("mask passes fatal") << 4;
        QTest::newRow("fatal only") << 32;
    }
    void fatalEndsProcessWithCode3()
    {
        QFETCH(int, maskLevel);
        // Buffered output is written out before the fork, or the child could write its inherited
        // copy a second time.
        fflush(nullptr);
        pid_t pid = fork();
        QVERIFY(pid >= 0);
        // The child runs the fatal line because it ends the process. If the call returned,
        // _exit(0) would make the parent see 0 instead of 3, without running the test program's
        // exit handlers.
        if (pid == 0) {
            set_log_level(maskLevel);
            zv_log(nullptr, ZV_LOG_FATAL, "%s", "the end");
            _exit(0); // not reached
        }
        QCOMPARE(waitChild(pid), 3);
    }

    // Lines reach the pass-on (console) handler and the file, the file line with blanks after the colons.
    void fileLines()
    {
        QTemporaryDir dir;
        // The capturing handler is installed before collection is enabled. Enabling puts
        // collection_handler in its place, and the captured lines below show that it still passes
        // each line on.
        ZVLog::setHandler(worker_test::captureHandler);
        set_log_level(ZV_LOG_MESSAGE);
        ZVLog::set_log_collection_max_file_size(1048576);
        ZVLog::set_log_collection_prefix("ocv");
        ZVLog::set_log_collection_path(dir.path().toUtf8().constData());
        ZVLog::enable_log_collection(1);
        QVERIFY(ZVLog::handler() == &collection_handler);
        QVERIFY(!QFile::exists(dir.filePath("ocv1.log"))); // opened by the first line only

        zv_log("ocv", ZV_LOG_MESSAGE, "%s: hello %d", "main", 7);
        zv_log_error("plain %s", "error");
        QVERIFY(hasLine(QStringLiteral("main: hello 7")));
        QVERIFY(hasLine(QStringLiteral("plain error")));

        // The file ends in a newline; skipping empty parts keeps that from counting as a third
        // line.
        const QStringList lines = readText(dir.filePath("ocv1.log")).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // A time looks like "07: 08: 09: 010". After the level comes a field of five characters,
        // digits or blanks, then the domain and the text.
        const QRegularExpression withDomain(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\d \\d\\d: \\d\\d: \\d\\d: \\d{3} MESSAGE [ \\d]{5} ocv main: hello 7$"));
        QVERIFY2(withDomain.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        // Without a domain the text follows the five-character field directly; the "-" seen by
        // handlers does not appear in the file.
        const QRegularExpression noDomain(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d: \\d\\d: \\d\\d: \\d{3} ERROR [ \\d]{5} plain error$"));
        QVERIFY2(noDomain.match(lines[1]).hasMatch(), qPrintable(lines[1]));

        // Enabling again with the same state changes nothing.
        const int before = capturedLines().size();
        ZVLog::enable_log_collection(1);
        QCOMPARE(capturedLines().size(), before);
    }

    void rotation()
    {
        QTemporaryDir dir;
        // An empty handler keeps these lines off the console; only the files matter here.
        ZVLog::setHandler([](const char *, int, const char *, va_list) {});
        set_log_level(ZV_LOG_MESSAGE);
        ZVLog::set_log_collection_max_file_size(200);
        ZVLog::set_log_collection_prefix("ocv");
        ZVLog::set_log_collection_path(dir.path().toUtf8().constData());
        ZVLog::enable_log_collection(1);
        const QString one = dir.filePath("ocv1.log");
        const QString two = dir.filePath("ocv2.log");
        // Each line is about 80 bytes: lines 1-3 fill file 1 (the third crosses 200 and still lands there).
        auto line = [](int n) { zv_log("ocv", ZV_LOG_MESSAGE, "line %02d %s", n, "padding-padding-padding-pad"); };
        // Two lines are about 160 bytes, still under 200, so the third is written to file 1 and
        // takes it to about 240.
        for (int n = 1; n <= 3; ++n)
            line(n);
        QVERIFY(QFileInfo(one).size() > 200);
        QVERIFY(readText(one).contains("line 03"));
        // File 2 may already exist at this point, but nothing may have been written to it.
        QVERIFY(!QFile::exists(two) || QFileInfo(two).size() == 0);
        line(4);
        QVERIFY(readText(two).contains("line 04"));
        QVERIFY(!readText(one).contains("line 04"));
        line(5);
        line(6); // file 2 passes the maximum: the older lines move to file 1, file 2 starts anew
        line(7);
        QVERIFY(!readText(one).contains("line 01"));
        QVERIFY(readText(one).contains("line 04"));
        QVERIFY(readText(one).contains("line 06"));
        QCOMPARE(readText(two).count('\n'), 1);
        QVERIFY(readText(two).contains("line 07"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void startsInSecondFileWhenFirstIsFull()
    {
        QTemporaryDir dir;
        // File 1 is past the maximum of 1048576 before logging starts, while file 2 has room. The
        // ten marker bytes show whether file 2 is appended to or truncated.
        fill(dir.filePath("ocv1.log"), 2000000);
        fill(dir.filePath("ocv2.log"), 10);
        ZVLog::setHandler([](const char *, int, const char *, va_list) {});
        ZVLog::set_log_collection_max_file_size(1048576);
        ZVLog::set_log_collection_prefix("ocv");
        ZVLog::set_log_collection_path(dir.path().toUtf8().constData());
        ZVLog::enable_log_collection(1);
        zv_log_warning("%s", "appended");
        QCOMPARE(QFileInfo(dir.filePath("ocv1.log")).size(), qint64(2000000));
        const QString second = readText(dir.filePath("ocv2.log"));
        QVERIFY(second.startsWith("xxxxxxxxxx"));
        QVERIFY(second.endsWith("appended\n"));
    }

    void missingFolderKeepsConsole()
    {
        QTemporaryDir dir;
        // Only the temporary folder exists; this one below it is never created, so the log file
        // cannot be opened.
        const QString missing = dir.filePath("nope");
        ZVLog::setHandler(worker_test::captureHandler);
        ZVLog::set_log_collection_max_file_size(1048576);
        ZVLog::set_log_collection_prefix("ocv");
        ZVLog::set_log_collection_path(missing.toUtf8().constData());
        ZVLog::enable_log_collection(1);
        zv_log_error("%s", "still on the console");
        // A second line shows that the failed open did not stop later lines from being passed on.
        zv_log_error("%s", "again");
        QVERIFY(hasLine(QStringLiteral("still on the console")));
        QVERIFY(hasLine(QStringLiteral("again")));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void logTag_data()
    {
        QTest::addColumn<QByteArray>("name");
        // A separate flag is needed because constData() of a null QByteArray points to an empty
        // string and is never a null pointer.
        QTest::addColumn<bool>("null");
        QTest::addColumn<QString>("tag");
        QTest::newRow("opencv") << QByteArray("opencv") << false << QStringLiteral("[opencv]");
        const QByteArray seventy(70, 'n');
        // The tag is cut to 63 characters, 64 bytes with the terminator: "[" and 62 of the 70
        // letters, with no room for the closing bracket.
        QTest::newRow("70 characters") << seventy << false << QStringLiteral("[") + QString(62, 'n');
        QTest::newRow("null") << QByteArray() << true << QStringLiteral("[zvsdk::ZVBase]");
    }
    void logTag()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, null);
        QFETCH(QString, tag);
        ZVBase base;
        QCOMPARE(QString::fromLatin1(base.logTag()), QStringLiteral("[zvsdk::ZVBase]"));
        // A null name leaves the class's default tag in force.
        base.setLogTag(null ? nullptr : name.constData());
        QCOMPARE(QString::fromLatin1(base.logTag()), tag);
        ZVLog::setHandler(worker_test::captureHandler);
        base.logError("%s", "tagged");
        QCOMPARE(capturedLines().last().domain, tag);
    }

    void utf8ToWide()
    {
        ZVLog::setHandler(worker_test::captureHandler);
        QVERIFY(!zv_utf8_to_wchar(nullptr));
        QVERIFY(hasLine(QStringLiteral("zv_utf8_to_wchar: invalid str: null")));
        QCOMPARE(capturedLines().last().level, int(ZV_LOG_WARNING));

        // One character each of one, two, three and four bytes. C3 A9, for example, gives (0x03 <<
        // 6) | 0x29 = 0xE9.
        wchar_t *w = zv_utf8_to_wchar("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
        QVERIFY(w);
        const wchar_t expected[] = {0x61, 0xE9, 0x20AC, 0x1F600, 0};
        // Five elements include the terminator. wchar_t has 32 bits on Linux, so U+1F600 takes one
        // element, not a surrogate pair.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(static_cast<uint32_t>(w[i]), static_cast<uint32_t>(expected[i]));
        zv_free(w);

        // Malformed: a lead byte without its continuation, and an overlong form of "/".
        QVERIFY(!zv_utf8_to_wchar("\xC3\x28"));
        // C0 AF would decode to 0x2F, which fits in one byte. UTF-8 allows only the shortest form,
        // so accepting it would give "/" a second spelling.
        QVERIFY(!zv_utf8_to_wchar("\xC0\xAF"));
        QCOMPARE(capturedLines().last().level, int(ZV_LOG_ERROR));
    }

    void fileHelpers()
    {
        QTemporaryDir dir;
        // Letters outside ASCII and a blank in the name check that UTF-8 paths reach the file
        // system unchanged.
        const QByteArray path = dir.filePath(QStringLiteral("gr\u00fc\u00dfe \u65e5\u672c.log")).toUtf8();
        FILE *f = zv_fopen(path.constData(), "a");
        QVERIFY(f);
        fputs("x", f);
        fclose(f);
        QCOMPARE(readText(QString::fromUtf8(path)), QStringLiteral("x"));
        // 0 means readable and -1 not, so the result must not be used as a truth value.
        QCOMPARE(zv_file_readable(path.constData()), 0);
        QVERIFY(!zv_fopen(nullptr, "r"));
        QVERIFY(!zv_fopen(path.constData(), nullptr));

        const QByteArray moved = dir.filePath("moved.log").toUtf8();
        QCOMPARE(zv_rename(path.constData(), moved.constData()), 0);
        QCOMPARE(zv_file_readable(path.constData()), -1);
        // The same rename fails the second time because its source is gone.
        QCOMPARE(zv_rename(path.constData(), moved.constData()), -1);
        QCOMPARE(zv_rename("", moved.constData()), -1);
        QCOMPARE(zv_rename(moved.constData(), nullptr), -1);
        QCOMPARE(zv_remove(moved.constData()), 0);
        QCOMPARE(zv_file_readable(moved.constData()), -1);
        QCOMPARE(zv_file_readable(nullptr), -1);
        QCOMPARE(zv_remove(""), -1);
        QCOMPARE(zv_remove(nullptr), -1);
    }

    void formatGrowsPastStartBuffer()
    {
        const QByteArray big(1000, 'q');
        // zv_vformat takes a va_list, so this small variadic wrapper builds one from ordinary
        // arguments.
        auto fmt = [](const char *f, ...) {
            va_list args;
            va_start(args, f);
            char *out = zv_vformat(f, args);
            va_end(args);
            return out;
        };
        char *text = fmt("<%s|%d>", big.constData(), 42);
        QVERIFY(text);
        // The result has 1 + 1000 + 4 = 1005 characters. It belongs to the caller, who releases it
        // with zv_free.
        QCOMPARE(QByteArray(text), "<" + big + "|42>");
        zv_free(text);
    }

    void listOperations()
    {
        int a = 1, b = 2, c = 3;
        // A null pointer is the empty list. Each operation returns the head, which may have
        // changed, so the result has to be stored: b, then a b, then a b c.
        zv_list *l = nullptr;
        l = zv_list_append(l, &b);
        l = zv_list_prepend(l, &a);
        l = zv_list_append(l, &c);
        QCOMPARE(zv_list_size(l), size_t(3));
        QCOMPARE(l->data, static_cast<void *>(&a));
        QCOMPARE(l->next->next->data, static_cast<void *>(&c));
        QCOMPARE(l->next->next->prev->data, static_cast<void *>(&b));
        l = zv_list_remove_link(l, l); // the head
        QCOMPARE(l->data, static_cast<void *>(&b));
        QVERIFY(!l->prev);
        int visited = 0;
        // The callback is a plain function pointer, so the lambda cannot capture anything; it
        // reaches the local count through a static pointer instead.
        static int *counter;
        counter = &visited;
        zv_list_free_with_data(l, [](void *) { ++*counter; });
        // Nodes b and c were left after the head was removed. The data are ints on the stack, so
        // the callback counts them and frees nothing.
        QCOMPARE(visited, 2);
    }

    void shmReleaseOfUnknownAddress()
    {
        ZVLog::setHandler(worker_test::captureHandler);
        int local = 0;
        zv_shm_release(&local);
        QCOMPARE(capturedLines().size(), 1);
        char expected[128];
        // The expected address is printed with %p as well, so the comparison does not depend on
        // how the C library formats pointers.
        snprintf(expected, sizeof expected, "No shared mevory at %p was found.", static_cast<void *>(&local));
        QCOMPARE(capturedLines().first().text, QString::fromLatin1(expected));
        QCOMPARE(capturedLines().first().domain, QStringLiteral("-"));
    }

    void shmNameIsPerUser()
    {
        char name[64];
        QCOMPARE(zv_shm_name(0x60001u, name, sizeof name), 0);
        // The key is written in hexadecimal without a prefix, followed by the effective user id:
        // user 1000 gets "/60001.1000". Two users therefore never share a name for one key.
        QCOMPARE(QString::fromLatin1(name), QStringLiteral("/60001.%1").arg(geteuid()));
        // Four bytes cannot hold the name, and the call reports -1 instead of returning a
        // shortened name that could match another object.
        char tiny[4];
        QCOMPARE(zv_shm_name(0x60001u, tiny, sizeof tiny), -1);
    }

    void shmCreateIsPrivateAndChecked()
    {
        // An object left by an interrupted run could have another size or mode, so it is removed
        // first; whether one existed does not matter.
        zv_shm_unlink(kTestKey);
        ZVLog::setHandler(worker_test::captureHandler);
        auto *p = static_cast<uint8_t *>(zv_shm_create(kTestKey, 4096));
        QVERIFY(p);
        struct stat st;
        QCOMPARE(stat(QFile::encodeName(shmPath(kTestKey)).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(st.st_uid, geteuid());
        QCOMPARE(qint64(st.st_size), qint64(4096));
        // Writing the last byte checks that the whole size is mapped, and the value serves as a
        // marker for the second opening.
        p[4095] = 0x5a;
        // Release ends this mapping only. The object and its contents stay until zv_shm_unlink, as
        // the marker shows when it is read again.
        zv_shm_release(p);
        QVERIFY(capturedLines().isEmpty());

        // Opening again finds the same object.
        p = static_cast<uint8_t *>(zv_shm_create(kTestKey, 4096));
        QVERIFY(p);
        QCOMPARE(p[4095], uint8_t(0x5a));
        zv_shm_release(p);

        // An object others may reach is refused.
        QCOMPARE(chmod(QFile::encodeName(shmPath(kTestKey)).constData(), 0644), 0);
        // The same call succeeded just before, so the changed mode alone causes the refusal.
        QVERIFY(!zv_shm_create(kTestKey, 4096));
        QVERIFY(hasLine(QStringLiteral("Fail to open file mapping (create=1)")));
        // Mode 0600 is restored so that in the next check the owner is the only thing wrong.
        QCOMPARE(chmod(QFile::encodeName(shmPath(kTestKey)).constData(), 0600), 0);

        // An object of another owner is refused (only root can set one up here).
        if (geteuid() == 0) {
            // The previous refusal logged the same text, so the list is emptied or the check would
            // find the old line.
            capturedLines().clear();
            QCOMPARE(chown(QFile::encodeName(shmPath(kTestKey)).constData(), 12345, 12345), 0);
            QVERIFY(!zv_shm_create(kTestKey, 4096));
            QVERIFY(hasLine(QStringLiteral("Fail to open file mapping (create=1)")));
        }
        QCOMPARE(zv_shm_unlink(kTestKey), 0);
        // Unlinking a name that no longer exists counts as success, so cleanup can be repeated.
        QCOMPARE(zv_shm_unlink(kTestKey), 0); // already gone
    }

    void shmOpenWithoutCreateNeedsFullSize()
    {
        zv_shm_unlink(kTestKey);
        const char *why = nullptr;
        QCOMPARE(zv_shm_open_checked(kTestKey, 4096, 0, &why), -1);
        // The reason names the step that failed: without the create flag a missing object fails at
        // "open".
        QCOMPARE(QByteArray(why), QByteArray("open"));
        int fd = zv_shm_open_checked(kTestKey, 1024, 1, &why);
        QVERIFY(fd >= 0);
        // Closing the descriptor leaves the 1024-byte object in place. Asking for 4096 bytes then
        // gets past the open and fails on "size", before anyone could map beyond its end.
        close(fd);
        QCOMPARE(zv_shm_open_checked(kTestKey, 4096, 0, &why), -1);
        QCOMPARE(QByteArray(why), QByteArray("size"));
        zv_shm_unlink(kTestKey);
    }

    void processHelpers()
    {
        ZVLog::setHandler(worker_test::captureHandler);
        set_log_level(ZV_LOG_MESSAGE);
        // This child sleeps until it is killed, while the second one exits at once, giving one
        // handle for each state.
        pid_t running = fork();
        QVERIFY(running >= 0);
        if (running == 0) {
            pause();
            _exit(0);
        }
        pid_t done = fork();
        QVERIFY(done >= 0);
        if (done == 0)
            _exit(0);

        int fdRunning = static_cast<int>(syscall(SYS_pidfd_open, running, 0));
        // This child may already have exited, but it keeps its process id until it is waited for,
        // so the handle must be opened before waitChild.
        int fdDone = static_cast<int>(syscall(SYS_pidfd_open, done, 0));
        QVERIFY(fdRunning >= 0);
        QVERIFY(fdDone >= 0);
        // The values run against the name: 0 stands for still running, 1 for ended.
        QCOMPARE(ZVBaseUtils::isProcessRunning(fdRunning), 0);
        QVERIFY(capturedLines().isEmpty());
        // The child may need a moment to exit, so the check is repeated until it reports 1 or the
        // Qt Test timeout passes.
        QTRY_COMPARE(ZVBaseUtils::isProcessRunning(fdDone), 1);
        QVERIFY(capturedLines().last().text.contains(QStringLiteral(" has exit , exit_code: ")));
        QCOMPARE(capturedLines().last().domain, QStringLiteral("[zvsdk::ZVBaseUtils]"));
        QCOMPARE(ZVBaseUtils::isProcessRunning(-1), 0); // unreadable: not reported as ended

        // The sleeping child would never end by itself. Both children are then reaped, so no
        // zombies stay behind for later tests.
        kill(running, SIGKILL);
        waitChild(running);
        waitChild(done);
        close(fdRunning);
        close(fdDone);

        // The parent of this test process is alive: a handle and the message line.
        capturedLines().clear();
        zv_handle parent = ZV_INVALID_HANDLE;
        QCOMPARE(ZVBaseUtils::getParentProcess(&parent), 0);
        QVERIFY(parent != ZV_INVALID_HANDLE);
        QVERIFY(capturedLines().last().text.startsWith(
            QStringLiteral("zv::common::ZVBaseUtils::getParentProcess: get parent id: %1 (process_id: %2),  handle: ")
                .arg(getppid())
                .arg(getpid())));
        QCOMPARE(ZVBaseUtils::isProcessRunning(parent), 0);
        // The handle belongs to the caller and has to be closed here.
        zv_close_handle(parent);
    }

    void clockIsMonotonicMilliseconds()
    {
        const uint64_t a = zv_clock_ms();
        zv_sleep_ms(15);
        const uint64_t b = zv_clock_ms();
        // There is no upper bound, because a busy machine may sleep far longer than 15 ms.
        // Rounding both readings down to whole milliseconds cannot bring the difference under 15.
        QVERIFY(b >= a + 15);
    }

    void buildInfo()
    {
        const QString info = QString::fromLatin1(zv_get_build_info());
        // The commit must be 40 lower-case hexadecimal digits, a full SHA-1, so a build that
        // carries an empty, shortened or placeholder commit fails here.
        QVERIFY2(QRegularExpression(QStringLiteral("^compile date: .+, branch: .+, commit: [0-9a-f]{40}$"))
                     .match(info)
                     .hasMatch(),
                 qPrintable(info));
    }
};

QTEST_GUILESS_MAIN(TstZvLog)
#include "tst_zvlog.moc"
