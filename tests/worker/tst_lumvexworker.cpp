// lumvex end to end: the engine's side (LumvexHost) against the real worker with test modules beside it.
#include "common/zvshmname.h"
#include "host/lumvexhost.h"
#include "workertestutil.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using lumvex_host::LumvexHost;
using worker_test::populate;
using worker_test::readText;

namespace {

const int kTimeoutMs = 10000;

// A program folder (the worker and the chosen modules), a log folder and the engine's side.
struct Worker
{
    QTemporaryDir programDir;
    QTemporaryDir logDir;
    LumvexHost host;

    bool start(const QStringList &modules)
    {
        if (!populate(programDir.path(), modules, true))
            return false;
        if (!host.start(program().toStdString(), logDir.path().toStdString(), kTimeoutMs)) {
            qWarning("start failed: %s\n%s", host.lastError().c_str(), host.consoleOutput().c_str());
            return false;
        }
        return true;
    }
    QString program() const { return programDir.filePath("lumvex"); }
    QString log() const { return readText(logDir.filePath("ocv1.log")); }
    bool waitLog(const QString &text, int timeoutMs = kTimeoutMs) const
    {
        QElapsedTimer t;
        t.start();
        while (!log().contains(text)) {
            if (t.elapsed() > timeoutMs)
                return false;
            QTest::qWait(5);
        }
        return true;
    }
    // Lines of the module calls ("T ..."), in the order the worker logged them.
    QStringList moduleCalls() const
    {
        QStringList out;
        for (const QString &line : log().split('\n')) {
            const int at = line.indexOf(QStringLiteral(" T "));
            if (at >= 0)
                out << line.mid(at + 1);
        }
        return out;
    }
    // Stops the worker while it sleeps between passes, so both slots can be filled before its next pass.
    bool pauseBetweenPasses()
    {
        for (int attempt = 0; attempt < 200; ++attempt) {
            kill(host.pid(), SIGSTOP);
            QString state;
            for (int i = 0; i < 200 && !state.contains(QLatin1String(") T")); ++i) {
                state = readText(QStringLiteral("/proc/%1/stat").arg(host.pid()));
                usleep(200);
            }
            const QString syscall = readText(QStringLiteral("/proc/%1/syscall").arg(host.pid()));
            if (syscall.startsWith(QLatin1String("230 ")) || syscall.startsWith(QLatin1String("35 ")))
                return true;
            kill(host.pid(), SIGCONT);
            usleep(1000);
        }
        return false;
    }
    void resume() { kill(host.pid(), SIGCONT); }
};

QByteArray pattern(size_t bytes, uint8_t first)
{
    QByteArray b(static_cast<int>(bytes), 0);
    for (int i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    b[0] = static_cast<char>(first);
    return b;
}

bool fill(LumvexHost &host, int slot, uint64_t ts, uint32_t w, uint32_t h, const QByteArray &px)
{
    return host.fillSlot(slot, ts, w, h, reinterpret_cast<const uint8_t *>(px.constData()),
                         static_cast<size_t>(px.size()));
}

QByteArray slotPixels(LumvexHost &host, int slot, int bytes)
{
    return QByteArray(reinterpret_cast<const char *>(host.slot(slot)->pixels), bytes);
}

int waitChild(pid_t pid, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0 || t.elapsed() > timeoutMs)
            return -1;
        QTest::qWait(5);
    }
}

QString shmPath()
{
    char name[64];
    zv_shm_name(ZV_SHM_KEY, name, sizeof name);
    return QStringLiteral("/dev/shm") + QString::fromLatin1(name);
}

// A host's effects block as a process maps it: the address range, the object's inode and the name it was made
// under (with " (deleted)" once the name is gone).
struct BlockMapping
{
    bool found = false;
    QString range, inode, path;
};

BlockMapping blockMapping(pid_t pid)
{
    const QString prefix = QStringLiteral("/dev/shm/60001.%1").arg(geteuid());
    for (const QString &line : readText(QStringLiteral("/proc/%1/maps").arg(pid)).split('\n')) {
        const int at = line.indexOf(prefix);
        if (at < 0)
            continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        BlockMapping m;
        m.found = fields.size() > 5;
        m.range = fields.value(0);
        m.inode = fields.value(4);
        m.path = line.mid(at);
        return m;
    }
    return BlockMapping();
}

// The object behind the mapping, for its owner, rights and size.
bool blockStat(pid_t pid, const BlockMapping &m, struct stat *st)
{
    return stat(QFile::encodeName(QStringLiteral("/proc/%1/map_files/%2").arg(pid).arg(m.range)).constData(), st) == 0;
}

} // namespace

class TstLumvexWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Orphaned workers (their parent ended) come back to this process, which reads their exit codes.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }
    void cleanup() { zv_shm_unlink(ZV_SHM_KEY); }

    void startsAndLogs()
    {
        Worker w;
        // A descriptor of the engine's process without close-on-exec must not reach the worker.
        const QString engineFile = w.logDir.filePath("engine-private");
        QFile(engineFile).open(QIODevice::WriteOnly);
        const int engineFd = open(QFile::encodeName(engineFile).constData(), O_RDONLY);
        QVERIFY(engineFd >= 0);
        QVERIFY(w.start({"ocvt2.so"}));
        close(engineFd);
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(w.host.pid()));
        QVERIFY(fds.exists());
        for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            QVERIFY(fd.symLinkTarget() != engineFile);
        // The console gets each line before the file does.
        QVERIFY(w.waitLog(QStringLiteral("loading model end")));
        const QString log = w.log();
        QVERIFY(log.contains(QStringLiteral("ocv main: 64-bit, git: compile date: ")));
        QVERIFY(log.contains(QStringLiteral("ocv main: log_path: [%1]").arg(w.logDir.path())));
        QVERIFY(log.contains(QStringLiteral("ocv main: module_path: []")));
        QVERIFY(log.contains(QStringLiteral("Plugin loaded (%1/./ocvt2.so)").arg(w.programDir.path())));
        QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::Lumvex: loading model end, m_ocv_ctx: 0x")));
        QVERIFY(log.contains(QStringLiteral("size: 12583987")));
        // The set-up lines reach only the console.
        QVERIFY(!log.contains(QStringLiteral("set_log_collection_prefix")));
        const QString console = QString::fromStdString(w.host.consoleOutput());
        const QRegularExpression consoleLine(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} message [ \\d]{5} \\[zvsdk::ZVLog\\] "
                           "zv::common::ZVLog::set_log_collection_prefix: ocv$"),
            QRegularExpression::MultilineOption);
        QVERIFY2(consoleLine.match(console).hasMatch(), qPrintable(console));
        // set_log_level's own line is written while the mask still hides messages.
        QVERIFY(!console.contains(QStringLiteral("set_log_level")));
        // The worker maps the block the host made, private to the user and fully cleared, and no name leads to it
        // any more.
        const BlockMapping ours = blockMapping(getpid()), theirs = blockMapping(w.host.pid());
        QVERIFY(ours.found && theirs.found);
        QCOMPARE(theirs.inode, ours.inode);
        QVERIFY2(theirs.path.endsWith(QLatin1String(" (deleted)")), qPrintable(theirs.path));
        QVERIFY(!QFile::exists(theirs.path.section(' ', 0, 0)));
        struct stat st;
        QVERIFY(blockStat(getpid(), ours, &st));
        QCOMPARE(st.st_uid, geteuid());
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(qint64(st.st_size), qint64(ZV_SHM_SIZE));
        QCOMPARE(int(w.host.block()->enabled), 0);
        QCOMPARE(w.host.slotState(LumvexHost::SlotA), 0);
        QCOMPARE(w.host.slotState(LumvexHost::SlotB), 0);
        QCOMPARE(w.host.stop(), 128 + SIGTERM);
        QVERIFY(!blockMapping(getpid()).found);
    }

    // Two hosts side by side (two engines, two clients of the user): each has a block of its own, neither's
    // worker clears or feeds the other's block, nor does a worker started without a name (by an older engine, or
    // by hand), and each block is gone with its host.
    void hostsHaveBlocksOfTheirOwn()
    {
        Worker a, b;
        QVERIFY(a.start({"ocvt2.so"}));
        a.host.setEnabled(true);
        a.host.setBrightness(77);
        QVERIFY(a.waitLog(QStringLiteral("set_brightness 77")));

        QTemporaryDir programDir, logDir;
        QVERIFY(populate(programDir.path(), {}, true));
        QProcess plain;
        plain.start(programDir.filePath("lumvex"), {QStringLiteral("--log_dir=") + logDir.path()});
        QVERIFY(plain.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(readText(logDir.filePath("ocv1.log")).contains(QStringLiteral("loading model end")),
                                 kTimeoutMs);
        plain.kill();
        plain.waitForFinished();
        zv_shm_unlink(ZV_SHM_KEY);
        QCOMPARE(int(a.host.block()->enabled), 1);
        QCOMPARE(int(a.host.block()->brightness), 77);

        QVERIFY(b.start({"ocvt2.so"}));
        b.host.setEnabled(true);
        QCOMPARE(int(a.host.block()->enabled), 1);
        QCOMPARE(int(a.host.block()->brightness), 77);
        const BlockMapping blockA = blockMapping(a.host.pid()), blockB = blockMapping(b.host.pid());
        QVERIFY(blockA.found && blockB.found);
        QVERIFY(blockA.inode != blockB.inode);
        // No name leads to either block any more.
        for (const BlockMapping &block : {blockA, blockB}) {
            QVERIFY2(block.path.endsWith(QLatin1String(" (deleted)")), qPrintable(block.path));
            QVERIFY(!QFile::exists(block.path.section(' ', 0, 0)));
        }

        // Frames go through both at once, each with its own settings.
        std::vector<uint8_t> in(LumvexHost::frameBytes(64, 48), 0x40), out(in.size());
        QVERIFY(a.host.processFrame(in.data(), out.data(), 64, 48, 1, kTimeoutMs));
        QVERIFY(b.host.processFrame(in.data(), out.data(), 64, 48, 1, kTimeoutMs));
        QVERIFY(!b.log().contains(QStringLiteral("set_brightness 77")));

        // A's block goes with A; B's worker keeps its own.
        a.host.stop();
        QCOMPARE(blockMapping(getpid()).inode, blockB.inode);
        QVERIFY(b.host.processFrame(in.data(), out.data(), 64, 48, 2, kTimeoutMs));
        b.host.stop();
        QVERIFY(!blockMapping(getpid()).found);
    }

    // The engine's side never writes into a slot the worker owns, nor a background that does not fit.
    void hostGuards()
    {
        Worker w;
        QVERIFY(w.start({}));
        QVERIFY(w.pauseBetweenPasses());
        const QByteArray px = pattern(384, 1);
        QVERIFY(fill(w.host, LumvexHost::SlotA, 1, 16, 16, px));
        QVERIFY(!fill(w.host, LumvexHost::SlotA, 2, 16, 16, px)); // filled: the worker's
        QVERIFY(!w.host.takeFrame(LumvexHost::SlotA, nullptr, 0));
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, 0), -1);
        // More bytes than a slot holds (refused before anything is read).
        QVERIFY(!w.host.fillSlot(LumvexHost::SlotB, 1, 2048, 2048, reinterpret_cast<const uint8_t *>(px.constData()),
                                 ZV_SHM_PIXELS_SIZE + 1));
        QCOMPARE(w.host.slotState(LumvexHost::SlotB), 0);
        QVERIFY(!w.host.setBackground(std::string(ZV_SHM_BG_PATH_SIZE, 'x')));
        QVERIFY(!w.host.setBackground(std::string("a\0b", 3)));
        QVERIFY(!w.host.backgroundPending());
        QVERIFY(w.host.setBackground(std::string(ZV_SHM_BG_PATH_SIZE - 1, 'x')));
        QCOMPARE(w.host.block()->bg_path[ZV_SHM_BG_PATH_SIZE - 1], '\0');
        w.resume();
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        QVERIFY(w.host.takeFrame(LumvexHost::SlotA, nullptr, 0));
        QCOMPARE(w.host.slotState(LumvexHost::SlotA), 0);
    }

    void exchangeInPlace()
    {
        // The engine's way without staging copies: it writes into the slot, hands it over and reads the result
        // where the worker left it.
        Worker w;
        QVERIFY(w.start({"ocvt2.so"}));
        w.host.setEnabled(true);
        QVERIFY(w.pauseBetweenPasses());
        const QByteArray px = pattern(384, 10);
        uint8_t *buf = w.host.fillBuffer(LumvexHost::SlotA);
        QVERIFY(buf);
        memcpy(buf, px.constData(), static_cast<size_t>(px.size()));
        QVERIFY(w.host.commitSlot(LumvexHost::SlotA, 42, 16, 16));
        const ShmFrameSlot *slot = w.host.slot(LumvexHost::SlotA);
        // The block is packed: its fields are read by value, never bound to a reference.
        QCOMPARE(quint64{slot->timestamp}, quint64(42));
        QCOMPARE(uint{slot->width}, 16u);
        QCOMPARE(uint{slot->height}, 16u);
        // The worker's now: none of the engine's calls reaches it.
        QVERIFY(!w.host.fillBuffer(LumvexHost::SlotA));
        QVERIFY(!w.host.commitSlot(LumvexHost::SlotA, 43, 16, 16));
        QVERIFY(!w.host.processedPixels(LumvexHost::SlotA));
        QVERIFY(!w.host.releaseSlot(LumvexHost::SlotA));
        QCOMPARE(quint64{slot->timestamp}, quint64(42));
        w.resume();
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        const uint8_t *out = w.host.processedPixels(LumvexHost::SlotA);
        QCOMPARE(out, buf);
        QCOMPARE(int(out[0]), 1); // the module stamped its running number in place
        QCOMPARE(w.moduleCalls().filter(QStringLiteral("process")).size(), 1);
        // A processed slot is the engine's again: it may be written in place and handed over once more, or freed.
        QCOMPARE(w.host.fillBuffer(LumvexHost::SlotA), buf);
        QVERIFY(w.host.releaseSlot(LumvexHost::SlotA));
        QCOMPARE(w.host.slotState(LumvexHost::SlotA), 0);
        QVERIFY(!w.host.processedPixels(LumvexHost::SlotA));
        QVERIFY(!w.host.releaseSlot(LumvexHost::SlotA)); // only a processed slot is freed
    }

    void passThrough_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("module, effects off") << QStringList{"ocvt2.so"} << false;
        QTest::newRow("no module, effects on") << QStringList{} << true;
    }
    void passThrough()
    {
        QFETCH(QStringList, modules);
        QFETCH(bool, enabled);
        Worker w;
        QVERIFY(w.start(modules));
        w.host.setEnabled(enabled);
        w.host.setBrightness(40);
        QVERIFY(w.host.setBackground(""));
        for (int slot : {LumvexHost::SlotB, LumvexHost::SlotA}) {
            const QByteArray px = pattern(16 * 16 * 3 / 2, 99);
            QVERIFY(fill(w.host, slot, 1, 16, 16, px));
            QCOMPARE(w.host.waitSlot(slot, kTimeoutMs), 2);
            QCOMPARE(slotPixels(w.host, slot, px.size()), px);
        }
        // Neither settings, background nor the rate report are touched in pass-through passes.
        QVERIFY(w.host.backgroundPending());
        const QString log = w.log();
        QVERIFY(!log.contains(QStringLiteral("vsize:")));
        QVERIFY(!log.contains(QStringLiteral("brightness: 0 -> 40")));
        QVERIFY(w.moduleCalls().filter(QStringLiteral("process")).isEmpty());
        if (modules.isEmpty())
            QVERIFY(
                log.contains(QStringLiteral("ms_ocv_create_module: ocv_type: 0, module: (nil), id: 0, name: NULL")));
    }

    void settings()
    {
        Worker w;
        QVERIFY(w.start({"ocvt2.so"}));
        w.host.setEnabled(true);
        const QByteArray px = pattern(16 * 16 * 3 / 2, 1);
        // Settings that stay 0 never reach the module; the first enabled pass reports the rate.
        QVERIFY(fill(w.host, LumvexHost::SlotA, 1, 16, 16, px));
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        QVERIFY(w.waitLog(QStringLiteral("Lumvex::run_loop: vsize: 16x16 fps ")));
        QVERIFY(w.log().contains(QStringLiteral(", beautify=0, brightness=0, quality_level=0")));
        QVERIFY(w.moduleCalls().filter(QStringLiteral("set_")).size() == 1); // set_log_handlers only

        auto frame = [&](uint64_t ts) {
            QVERIFY(w.host.takeFrame(LumvexHost::SlotA, nullptr, 0));
            QVERIFY(fill(w.host, LumvexHost::SlotA, ts, 16, 16, px));
            QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        };
        w.host.setBrightness(40);
        w.host.setBeautify(255);
        w.host.setQualityLevel(3);
        frame(2);
        w.host.setBrightness(0);
        frame(3);
        frame(4); // unchanged: no further calls
        const QStringList calls = w.moduleCalls();
        QCOMPARE(calls.filter(QStringLiteral("set_brightness")),
                 (QStringList{"T t2 set_brightness 40", "T t2 set_brightness 0"}));
        QCOMPARE(calls.filter(QStringLiteral("set_beautify")), QStringList{"T t2 set_beautify 255"});
        QCOMPARE(calls.filter(QStringLiteral("set_quality_level")), QStringList{"T t2 set_quality_level 3"});
        const QString log = w.log();
        QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::run_loop: brightness: 0 -> 40")));
        QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::run_loop: brightness: 40 -> 0")));
        QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::run_loop: beautify: 0 -> 255")));
        QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::run_loop: quality_level: 0 -> 3")));
        // In the order brightness, beautify, quality level, before the frame of that pass.
        const int b = calls.indexOf(QStringLiteral("T t2 set_brightness 40"));
        QCOMPARE(calls.at(b + 1), QStringLiteral("T t2 set_beautify 255"));
        QCOMPARE(calls.at(b + 2), QStringLiteral("T t2 set_quality_level 3"));
        QVERIFY(calls.at(b + 3).startsWith(QStringLiteral("T t2 process 16x16")));
    }

    // A module without a beautify setter: the change is logged and kept, the module is not called.
    void settingWithoutSetter()
    {
        Worker w;
        QVERIFY(w.start({"ocvnobeauty.so"}));
        w.host.setEnabled(true);
        w.host.setBeautify(5);
        QVERIFY(fill(w.host, LumvexHost::SlotA, 1, 16, 16, pattern(384, 0)));
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        QVERIFY(w.log().contains(QStringLiteral("[opencv] Lumvex::run_loop: beautify: 0 -> 5")));
        QVERIFY(w.waitLog(QStringLiteral("beautify=5, brightness=0, quality_level=0")));
        QVERIFY(w.moduleCalls().filter(QStringLiteral("beautify")).isEmpty());
        QCOMPARE(w.moduleCalls().filter(QStringLiteral("process")).size(), 1);
    }

    // Written while effects are off, everything applies in the first enabled pass, before its frame.
    void settingsWaitForEnabled()
    {
        Worker w;
        QVERIFY(w.start({"ocvt2.so"}));
        w.host.setBrightness(7);
        w.host.setBeautify(8);
        w.host.setQualityLevel(9);
        QVERIFY(w.host.setBackground("blur"));
        const QByteArray px = pattern(16 * 16 * 3 / 2, 5);
        QVERIFY(fill(w.host, LumvexHost::SlotA, 1, 16, 16, px));
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        QVERIFY(w.host.backgroundPending());
        QCOMPARE(w.moduleCalls().size(), 2); // set_log_handlers, create

        QVERIFY(w.host.takeFrame(LumvexHost::SlotA, nullptr, 0));
        QVERIFY(fill(w.host, LumvexHost::SlotA, 2, 16, 16, px));
        w.host.setEnabled(true);
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        QVERIFY(!w.host.backgroundPending());
        QCOMPARE(w.moduleCalls().mid(2, 5),
                 (QStringList{"T t2 set_brightness 7", "T t2 set_beautify 8", "T t2 set_quality_level 9",
                              "T t2 set_background [blur]", "T t2 process 16x16 first=5 seq=1"}));
    }

    void background_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passed");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blur without file check") << QStringLiteral("/nonexistent/my-blur.jpg") << true;
        QTest::newRow("readable picture") << QStringLiteral("@picture") << true;
        QTest::newRow("missing picture") << QStringLiteral("/nonexistent/bg.png") << false;
    }
    void background()
    {
        QFETCH(QString, text);
        QFETCH(bool, passed);
        Worker w;
        if (text == QLatin1String("@picture")) {
            text = w.logDir.filePath("picture.png");
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not really a picture, but readable");
        }
        QVERIFY(w.start({"ocvt2.so"}));
        w.host.setEnabled(true);
        QVERIFY(w.host.setBackground(text.toStdString()));
        QTRY_VERIFY_WITH_TIMEOUT(!w.host.backgroundPending(), kTimeoutMs);
        // Once more with a frame, so the pass that cleared the flag is surely logged.
        QVERIFY(fill(w.host, LumvexHost::SlotA, 1, 16, 16, pattern(384, 0)));
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        const QString log = w.log();
        const QStringList calls = w.moduleCalls().filter(QStringLiteral("set_background"));
        if (passed) {
            QVERIFY(log.contains(QStringLiteral("MESSAGE")));
            QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::run_loop: set bg_path: [%1]").arg(text)));
            QCOMPARE(calls, QStringList{QStringLiteral("T t2 set_background [%1]").arg(text)});
        } else {
            QVERIFY(log.contains(QStringLiteral(" ERROR ")));
            QVERIFY(log.contains(QStringLiteral("[opencv] Lumvex::run_loop: invalid bg_path: [%1]").arg(text)));
            QVERIFY(calls.isEmpty());
        }
    }

    void sizeRule_data()
    {
        QTest::addColumn<uint>("width");
        QTest::addColumn<uint>("height");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0x16") << 0u << 16u << false;
        QTest::newRow("16x0") << 16u << 0u << false;
        QTest::newRow("1920x1080") << 1920u << 1080u << true;
        QTest::newRow("2048x2048") << 2048u << 2048u << true;
        QTest::newRow("2049x2048") << 2049u << 2048u << false;
        QTest::newRow("3840x2160") << 3840u << 2160u << false;
        // 3 x w x h wraps to a small number in 32 bits.
        QTest::newRow("37838x37838") << 37838u << 37838u << false;
        QTest::newRow("65536x65536") << 65536u << 65536u << false;
        QTest::newRow("1x4194305") << 1u << 4194305u << true;
    }
    void sizeRule()
    {
        QFETCH(uint, width);
        QFETCH(uint, height);
        QFETCH(bool, accepted);
        Worker w;
        QVERIFY(w.start({"ocvt2.so"}));
        w.host.setEnabled(true);
        QVERIFY(fill(w.host, LumvexHost::SlotB, 1, width, height, pattern(64, 42)));
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotB, kTimeoutMs), accepted ? 2 : 0);
        const QString bogus = QStringLiteral("[opencv] Lumvex::lumvex_process: bogus frame %1x%2 (buffer is 6291458 "
                                             "bytes), drop it")
                                  .arg(width)
                                  .arg(height);
        if (accepted) {
            QVERIFY(w.waitLog(QStringLiteral("T t2 process %1x%2 first=42").arg(width).arg(height)));
            QVERIFY(!w.log().contains(QStringLiteral("bogus frame")));
        } else {
            QVERIFY(w.waitLog(bogus));
            QCOMPARE(w.log().count(QStringLiteral("bogus frame")), 1);
            QVERIFY(w.moduleCalls().filter(QStringLiteral("process")).isEmpty());
        }
    }

    void order_data()
    {
        QTest::addColumn<quint64>("tsA");
        QTest::addColumn<quint64>("tsB");
        QTest::addColumn<bool>("bFirst");
        QTest::newRow("B older") << quint64(5) << quint64(3) << true;
        QTest::newRow("A older") << quint64(3) << quint64(5) << false;
        QTest::newRow("equal: A first") << quint64(7) << quint64(7) << false;
        QTest::newRow("unsigned compare") << quint64(0x8000000000000000ull) << quint64(1) << true;
    }
    void order()
    {
        QFETCH(quint64, tsA);
        QFETCH(quint64, tsB);
        QFETCH(bool, bFirst);
        Worker w;
        QVERIFY(w.start({"ocvt2.so"}));
        w.host.setEnabled(true);
        QVERIFY(w.pauseBetweenPasses());
        QVERIFY(fill(w.host, LumvexHost::SlotA, tsA, 16, 16, pattern(384, 10)));
        QVERIFY(fill(w.host, LumvexHost::SlotB, tsB, 16, 16, pattern(384, 20)));
        w.resume();
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotA, kTimeoutMs), 2);
        QCOMPARE(w.host.waitSlot(LumvexHost::SlotB, kTimeoutMs), 2);
        // The module stamps its running number into the first byte: both went in one pass, in timestamp order.
        QCOMPARE(int(w.host.slot(LumvexHost::SlotB)->pixels[0]), bFirst ? 1 : 2);
        QCOMPARE(int(w.host.slot(LumvexHost::SlotA)->pixels[0]), bFirst ? 2 : 1);
        const QStringList processed = w.moduleCalls().filter(QStringLiteral("process"));
        QCOMPARE(processed.size(), 2);
        QVERIFY(processed.first().contains(bFirst ? QStringLiteral("first=20") : QStringLiteral("first=10")));
    }

    void parentDeathEndsWorker()
    {
        QTemporaryDir programDir, logDir;
        QVERIFY(populate(programDir.path(), {"ocvt2.so"}, true));
        // An intermediate parent starts the worker, reports its id and ends when its input closes.
        QProcess parent;
        parent.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("\"$0\" --log_dir=\"$1\" </dev/null >/dev/null 2>&1 & echo $!; read line"),
                      programDir.filePath("lumvex"), logDir.path()});
        QVERIFY(parent.waitForStarted());
        QVERIFY(parent.waitForReadyRead(kTimeoutMs));
        const pid_t worker = parent.readLine().trimmed().toInt();
        QVERIFY(worker > 0);
        const QString log = logDir.filePath("ocv1.log");
        QTRY_VERIFY_WITH_TIMEOUT(
            readText(log).contains(
                QStringLiteral("get parent id: %1 (process_id: %2)").arg(parent.processId()).arg(worker)),
            kTimeoutMs);
        parent.closeWriteChannel();
        QVERIFY(parent.waitForFinished(kTimeoutMs));
        QCOMPARE(waitChild(worker, kTimeoutMs), 0);
        const QString text = readText(log);
        QVERIFY(text.contains(QStringLiteral("[opencv] Lumvex::run_loop: m_parent_process: ")));
        QVERIFY(text.contains(QStringLiteral("exit\n")));
        QVERIFY(text.contains(QStringLiteral("[opencv] Lumvex::~Lumvex")));
        QVERIFY(text.contains(QStringLiteral("T t2 destroy")));
        QVERIFY(text.contains(QStringLiteral("ocv ms_ocv_uninit_modules")));
    }

    // The parent ends while the worker is still loading its modules, before its loop asks for the parent: the
    // worker still follows the process that started it, not the reaper it was handed to, and ends.
    void parentEndsDuringStartUp()
    {
        QTemporaryDir programDir, logDir;
        QVERIFY(populate(programDir.path(), {"ocvgate.so"}, true));
        QProcess parent;
        parent.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("\"$0\" --log_dir=\"$1\" </dev/null >/dev/null 2>&1 & echo $!; read line"),
                      programDir.filePath("lumvex"), logDir.path()});
        QVERIFY(parent.waitForStarted());
        QVERIFY(parent.waitForReadyRead(kTimeoutMs));
        const pid_t worker = parent.readLine().trimmed().toInt();
        QVERIFY(worker > 0);
        const qint64 parentPid = parent.processId();
        const QString log = logDir.filePath("ocv1.log");
        QTRY_VERIFY_WITH_TIMEOUT(readText(log).contains(QStringLiteral("Loading: ")), kTimeoutMs);
        parent.closeWriteChannel();
        QVERIFY(parent.waitForFinished(kTimeoutMs));
        // Now this process is the worker's parent; let the module loading finish.
        QFile gate(programDir.filePath("gate"));
        QVERIFY(gate.open(QIODevice::WriteOnly));
        gate.close();
        QCOMPARE(waitChild(worker, kTimeoutMs), 0);
        const QString text = readText(log);
        QVERIFY(text.contains(QStringLiteral("get parent id: %1 (process_id: %2)").arg(parentPid).arg(worker)));
        QVERIFY(text.contains(QStringLiteral("[opencv] Lumvex::run_loop: m_parent_process: ")));
    }

    void moduleFailureEndsWithCode3_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("fatal line") << "ocvfatal.so"
                                    << "FATAL";
        QTest::newRow("crash") << "ocvcrash.so"
                               << "T crash crashing in process";
    }
    void moduleFailureEndsWithCode3()
    {
        QFETCH(QString, module);
        QFETCH(QString, lastLine);
        Worker w;
        QVERIFY(w.start({module}));
        w.host.setEnabled(true);
        QVERIFY(fill(w.host, LumvexHost::SlotA, 1, 16, 16, pattern(384, 0)));
        QCOMPARE(w.host.waitForExit(kTimeoutMs), 3);
        QVERIFY(w.log().contains(lastLine));
        if (module == QLatin1String("ocvfatal.so"))
            QVERIFY(w.log().contains(QStringLiteral("T fatal fatal in process 16x16")));
        QVERIFY(!w.log().contains(QStringLiteral("Lumvex::~Lumvex")));
    }

    // The worker opens an existing block only when it is the user's own and private, and then clears it.
    void existingBlock_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("used");
        QTest::newRow("own, private") << 0600 << -1 << true;
        QTest::newRow("others may read") << 0644 << -1 << false;
        if (geteuid() == 0)
            QTest::newRow("another owner") << 0600 << 12345 << false;
    }
    // A block under the usual name (a worker started without a name runs on it) is not the host's: no host, running
    // or idle, removes or uses it.
    void usualBlockIsLeftAlone()
    {
        zv_shm_unlink(ZV_SHM_KEY);
        char usual[64];
        zv_shm_name(ZV_SHM_KEY, usual, sizeof usual);
        const int fd = shm_open(usual, O_CREAT | O_EXCL | O_RDWR, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(ftruncate(fd, 16), 0);
        close(fd);

        QTemporaryDir programDir, logDir;
        QVERIFY(populate(programDir.path(), {}, true));
        {
            LumvexHost idle;
            QCOMPARE(idle.stop(), -1);
            LumvexHost host;
            QVERIFY2(host.start(programDir.filePath("lumvex").toStdString(), logDir.path().toStdString(), kTimeoutMs),
                     host.lastError().c_str());
            std::vector<uint8_t> in(LumvexHost::frameBytes(64, 48), 0x40), out(in.size());
            host.setEnabled(true);
            QVERIFY(host.processFrame(in.data(), out.data(), 64, 48, 1, kTimeoutMs));
            host.stop();
            host.stop();
        }
        struct stat st;
        QCOMPARE(stat(QFile::encodeName(shmPath()).constData(), &st), 0);
        QCOMPARE(int(st.st_size), 16);
        QCOMPARE(zv_shm_unlink(ZV_SHM_KEY), 0);
    }

    // A private block is made only where nothing has the name, and its name is of a strict form.
    void privateBlocksAreMadeExclusively()
    {
        char name[96];
        QCOMPARE(zv_shm_make_private_name(ZV_SHM_KEY, name, sizeof name), 0);
        char usual[64];
        zv_shm_name(ZV_SHM_KEY, usual, sizeof usual);
        QVERIFY(QByteArray(name).startsWith(QByteArray(usual) + '.'));
        // Someone placed an object under the name first: it is not taken over.
        const int squatter = shm_open(name, O_CREAT | O_EXCL | O_RDWR, 0600);
        QVERIFY(squatter >= 0);
        close(squatter);
        const char *why = nullptr;
        QCOMPARE(zv_shm_create_private(name, 4096, &why), -1);
        QCOMPARE(QByteArray(why), QByteArray("create"));
        QCOMPARE(shm_unlink(name), 0);
        const mode_t savedMask = umask(0);
        const int fd = zv_shm_create_private(name, 4096, &why);
        umask(savedMask);
        QVERIFY(fd >= 0);
        struct stat st;
        QCOMPARE(fstat(fd, &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(int(st.st_size), 4096);
        close(fd);
        QCOMPARE(shm_unlink(name), 0);
        QCOMPARE(zv_shm_create_private("../etc", 4096, &why), -1);
        QCOMPARE(QByteArray(why), QByteArray("name"));
        // A worker's private name is of the strict form only.
        QCOMPARE(zv_shm_use_private_name("/ok.name_1"), 0);
        QCOMPARE(zv_shm_use_private_name("../etc"), -1);
        QCOMPARE(zv_shm_use_private_name("/a/b"), -1);
        QCOMPARE(zv_shm_use_private_name(nullptr), 0);
    }

    void existingBlock()
    {
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(bool, used);
        zv_shm_unlink(ZV_SHM_KEY);
        char name[64];
        zv_shm_name(ZV_SHM_KEY, name, sizeof name);
        int fd = shm_open(name, O_CREAT | O_EXCL | O_RDWR, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(ftruncate(fd, ZV_SHM_SIZE), 0);
        auto *block = static_cast<ShmContext *>(mmap(nullptr, ZV_SHM_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
        QVERIFY(block != MAP_FAILED);
        memset(block, 0x5a, ZV_SHM_SIZE);
        QCOMPARE(fchmod(fd, static_cast<mode_t>(mode)), 0);
        if (owner >= 0)
            QCOMPARE(fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(owner)), 0);
        close(fd);

        QTemporaryDir programDir, logDir;
        QVERIFY(populate(programDir.path(), {}, true));
        QProcess worker;
        worker.start(programDir.filePath("lumvex"), {QStringLiteral("--log_dir=") + logDir.path()});
        QVERIFY(worker.waitForStarted());
        const QString log = logDir.filePath("ocv1.log");
        QTRY_VERIFY_WITH_TIMEOUT(readText(log).contains(QStringLiteral("loading model end")), kTimeoutMs);
        const QString text = readText(log);
        if (used) {
            QVERIFY(!text.contains(QStringLiteral("m_shm_context: (nil)")));
            bool zero = true;
            const auto *bytes = reinterpret_cast<const uint8_t *>(block);
            for (size_t i = 0; i < ZV_SHM_SIZE && zero; ++i)
                zero = bytes[i] == 0;
            QVERIFY(zero);
        } else {
            QVERIFY(text.contains(QStringLiteral("ERROR")));
            QVERIFY(text.contains(QStringLiteral(" Fail to open file mapping (create=1)\n")));
            QVERIFY(text.contains(QStringLiteral("m_shm_context: (nil)")));
            QCOMPARE(int(block->enabled), 0x5a); // untouched
        }
        worker.kill();
        worker.waitForFinished();
        munmap(block, ZV_SHM_SIZE);
    }

    // Without "--log_dir=" (or with nothing after it) the logs go to the current folder.
    void defaultLogFolder_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("empty folder") << QStringList{QStringLiteral("--log_dir=")};
        QTest::newRow("a later empty one wins")
            << QStringList{QStringLiteral("--log_dir=/nonexistent"), QStringLiteral("x--log_dir=")};
    }
    void defaultLogFolder()
    {
        QFETCH(QStringList, args);
        QTemporaryDir programDir, cwd;
        QVERIFY(populate(programDir.path(), {}, true));
        QProcess worker;
        worker.setWorkingDirectory(cwd.path());
        worker.start(programDir.filePath("lumvex"), args);
        QVERIFY(worker.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(readText(cwd.filePath("ocv1.log")).contains(QStringLiteral("loading model end")),
                                 kTimeoutMs);
        QVERIFY(readText(cwd.filePath("ocv1.log")).contains(QStringLiteral("main: log_path: [./]")));
        worker.kill();
        worker.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TstLumvexWorker)
#include "tst_lumvexworker.moc"
