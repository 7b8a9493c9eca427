// The stand-in engine's local video effects through the real lumvex worker: frames change as the effect says,
// the worker runs only while an effect is on, and nothing is left behind after release.
#include "engines/zvsdk/zvsimcontrol.h"
#include "support/scenariofixture.h"
#include "zvsdk/zvsdkfactory.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <functional>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zv::engine;

namespace {

const char *kScenario = R"({
  "clock": "manual", "blockingLatencyMs": 0, "localDeviceId": 1,
  "accounts": [{"username": "alice", "password": "a-Pass-1", "displayName": "Alice", "userId": 501,
                "deviceId": 601}],
  "meetings": [{"number": "1001", "title": "Daily", "host": "alice",
                "participants": [{"name": "P1", "deviceId": 11}]}]})";

// What the test measures of each local frame: mean luma and mean horizontal luma change in the left fifth of
// the picture (the background, outside the portrait the worker keeps sharp).
struct FrameStats
{
    int width = 0, height = 0, format = 0;
    double meanLuma = 0;
    double edgeDetail = 0;
    double edgeLuma = 0;
};

FrameStats measure(const ZVFrame &f)
{
    FrameStats st;
    st.width = f.size.width;
    st.height = f.size.height;
    st.format = f.pixFmt;
    const int w = st.width, h = st.height;
    const auto luma = [&](int x, int y) -> int {
        if (f.pixFmt == ZV_PIX_FMT_BGRA32) {
            const uint8_t *p = f.data + (static_cast<size_t>(y) * w + x) * 4;
            return (29 * p[0] + 150 * p[1] + 77 * p[2]) >> 8;
        }
        return f.data[static_cast<size_t>(y) * w + x];
    };
    double sum = 0, detail = 0, edge = 0;
    long n = 0, nd = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            sum += luma(x, y);
            ++n;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w / 5; ++x) {
            detail += std::abs(luma(x + 1, y) - luma(x, y));
            edge += luma(x, y);
            ++nd;
        }
    st.meanLuma = sum / n;
    st.edgeDetail = detail / nd;
    st.edgeLuma = edge / nd;
    return st;
}

class LocalFrames : public IZVEventHandler
{
public:
    void onDeliverFrame(ZVFrame &frame) override
    {
        if (!frame.isRemote && frame.streamType == ZV_STREAM_VIDEO && frame.data) {
            const FrameStats st = measure(frame);
            std::lock_guard<std::mutex> l(m);
            frames.push_back(st);
        }
        engine->releaseFrame(frame);
    }
    void onCallConnected(ZVCallInfo &) override
    {
        std::lock_guard<std::mutex> l(m);
        connected = true;
    }
    std::vector<FrameStats> take()
    {
        std::lock_guard<std::mutex> l(m);
        std::vector<FrameStats> out;
        out.swap(frames);
        return out;
    }
    bool isConnected()
    {
        std::lock_guard<std::mutex> l(m);
        return connected;
    }

    IZVEngine *engine = nullptr;

private:
    std::mutex m;
    std::vector<FrameStats> frames;
    bool connected = false;
};

// The lumvex processes this test process started (its children).
std::vector<pid_t> workerChildren()
{
    std::vector<pid_t> out;
    DIR *d = opendir("/proc");
    if (!d)
        return out;
    while (dirent *e = readdir(d)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QByteArray comm = line.mid(open + 1, close - open - 1);
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (comm == "lumvex" && rest.size() > 1 && rest.at(1).toInt() == getpid())
            out.push_back(pid);
    }
    closedir(d);
    return out;
}

// Whether this process maps an effects block: each bridge makes one of its own, whose name goes as soon as its
// worker holds it, so the mapping is what shows it.
bool blockExists()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) &&
           maps.readAll().contains(QStringLiteral("/dev/shm/60001.%1.").arg(geteuid()).toLatin1());
}

// The block a worker started without a name uses (as an older engine, or another program of the user, runs it).
QString usualBlockPath()
{
    return QStringLiteral("/dev/shm/60001.%1").arg(geteuid());
}

QStringList g_messages;
std::mutex g_messageMutex;
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::lock_guard<std::mutex> l(g_messageMutex);
    g_messages << text;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}
bool messageContains(const QString &part)
{
    std::lock_guard<std::mutex> l(g_messageMutex);
    return std::any_of(g_messages.begin(), g_messages.end(), [&](const QString &m) { return m.contains(part); });
}

} // namespace

class TstEngineEffects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void effectThroughWorker_data();
    void effectThroughWorker();
    void releaseEndsWorker();
    void workerDeathFallsBack();
    void backgroundNeverShowsTheRoom_data();
    void backgroundNeverShowsTheRoom();
    void pictureNamedLikeBlur();
    void missingWorkerLeavesFramesAlone();
    void otherWorkersBlockLeftAlone();

private:
    bool joinCall(int format);
    // Advances engine time a frame at a time until pred holds for the frames delivered, or the deadline.
    // Generous: a worker built with sanitizers, sharing a loaded machine with OpenCV tests that take every core,
    // can need more than 20 s for its first processed frame.
    bool runUntil(const std::function<bool(const std::vector<FrameStats> &)> &pred, int deadlineMs = 60000);
    std::vector<FrameStats> runFor(int ms);

    QTemporaryDir m_dir;
    IZVEngine *m_engine = nullptr;
    zvsim::IZVControl *m_ctl = nullptr;
    LocalFrames m_frames;
};

void TstEngineEffects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    qInstallMessageHandler(captureMessages);
}

void TstEngineEffects::init()
{
    QVERIFY(workerChildren().empty());
    m_frames.take();
    m_engine = createZVEngine();
    QVERIFY(m_engine);
    m_ctl = zvsdkTestControl(m_engine);
    QVERIFY(m_ctl && m_ctl->manualClock());
    m_frames.engine = m_engine;
    QCOMPARE(m_engine->registerEventHandler(&m_frames), 0);
    QCOMPARE(m_engine->setLog(1, m_dir.path().toUtf8().constData(), "engine", 1 << 20), 0);
    QCOMPARE(m_engine->initialize(m_dir.filePath(QStringLiteral("cfg")).toUtf8().constData(), "halcyrarc"), 0);
}

void TstEngineEffects::cleanup()
{
    if (m_engine) {
        m_engine->release();
        m_engine->unregisterEventHandler(&m_frames);
        deleteZVEngine(m_engine);
    }
    m_engine = nullptr;
    m_ctl = nullptr;
    qunsetenv("ZVSIM_LUMVEX");
}

bool TstEngineEffects::joinCall(int format)
{
    char transport[512] = {};
    if (m_engine->enableVideoRender(ZV_STREAM_VIDEO, 0, 1, 1, 1, format) != 0 ||
        m_engine->encryptPassword(0, "a-Pass-1", nullptr, transport) != 0 ||
        m_engine->loginWithLocation("127.0.0.1", 443, "alice", transport) != 0)
        return false;
    m_ctl->waitIdle();
    if (m_engine->joinConference("1001", 1, "Me", nullptr, "", 0) != 0)
        return false;
    m_ctl->advance(100);
    m_ctl->waitIdle();
    return m_frames.isConnected();
}

std::vector<FrameStats> TstEngineEffects::runFor(int ms)
{
    m_ctl->advance(ms);
    m_ctl->waitIdle();
    return m_frames.take();
}

bool TstEngineEffects::runUntil(const std::function<bool(const std::vector<FrameStats> &)> &pred, int deadlineMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred(runFor(34)))
            return true;
        QTest::qWait(5); // engine time is manual: give the worker real time between frames
    }
    return false;
}

void TstEngineEffects::effectThroughWorker_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("effect");
    for (int format : {int(ZV_PIX_FMT_YUV420P), int(ZV_PIX_FMT_BGRA32)}) {
        const char *fmt = format == ZV_PIX_FMT_BGRA32 ? "BGRA" : "I420";
        QTest::addRow("%s, brightness", fmt) << format << "brightness";
        QTest::addRow("%s, background blur", fmt) << format << "blur";
    }
}

void TstEngineEffects::effectThroughWorker()
{
    QFETCH(int, format);
    QFETCH(QString, effect);
    QVERIFY(joinCall(format));

    // Without effects: the painted pattern, and no worker.
    const std::vector<FrameStats> plain = runFor(1000);
    QVERIFY(plain.size() >= 25);
    double lumaMax = 0, detailMin = 1e9;
    for (const FrameStats &st : plain) {
        QCOMPARE(st.format, format);
        lumaMax = std::max(lumaMax, st.meanLuma);
        detailMin = std::min(detailMin, st.edgeDetail);
    }
    QVERIFY(workerChildren().empty());
    QVERIFY(detailMin > 2.0); // the pattern has detail for the blur to take away

    const auto processed = [&](const FrameStats &st) {
        return effect == QLatin1String("blur") ? st.edgeDetail < detailMin * 0.5 : st.meanLuma > lumaMax + 20;
    };
    const auto unprocessed = [&](const FrameStats &st) {
        return effect == QLatin1String("blur") ? st.edgeDetail > detailMin * 0.8 : st.meanLuma < lumaMax + 5;
    };

    if (effect == QLatin1String("blur"))
        QCOMPARE(m_engine->enableVirtualBackground("blur"), 0);
    else
        QCOMPARE(m_engine->setEnhanceBrightness(40), 0);
    QCOMPARE(m_engine->getEnhanceBrightness(), effect == QLatin1String("blur") ? 0 : 40);

    // The worker starts and processed frames arrive, same size and format as asked.
    QVERIFY(runUntil(
        [&](const std::vector<FrameStats> &frames) { return std::any_of(frames.begin(), frames.end(), processed); }));
    const std::vector<pid_t> workers = workerChildren();
    QCOMPARE(workers.size(), size_t(1));
    QVERIFY(blockExists());
    for (const FrameStats &st : runFor(300)) {
        QCOMPARE(st.format, format);
        QCOMPARE(st.width, 640);
        QCOMPARE(st.height, 360);
    }

    // Effects off: the worker ends, its block goes, and the frames are the painted ones again.
    if (effect == QLatin1String("blur"))
        QCOMPARE(m_engine->enableVirtualBackground(""), 0);
    else
        QCOMPARE(m_engine->setEnhanceBrightness(0), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &) { return workerChildren().empty() && !blockExists(); }));
    const std::vector<FrameStats> after = runFor(500);
    QVERIFY(after.size() >= 10);
    QVERIFY(std::all_of(after.begin(), after.end(), unprocessed));
}

void TstEngineEffects::releaseEndsWorker()
{
    QVERIFY(joinCall(ZV_PIX_FMT_YUV420P));
    const std::vector<FrameStats> plain = runFor(500);
    QVERIFY(!plain.empty());
    double lumaMax = 0;
    for (const FrameStats &st : plain)
        lumaMax = std::max(lumaMax, st.meanLuma);
    // Beautify alone starts the worker too; brightness then shows that frames go through it.
    QCOMPARE(m_engine->setBeautifyFace(5), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &) { return workerChildren().size() == 1; }));
    QCOMPARE(m_engine->setEnhanceBrightness(40), 0);
    QVERIFY(runUntil([&](const std::vector<FrameStats> &frames) {
        return std::any_of(frames.begin(), frames.end(),
                           [&](const FrameStats &st) { return st.meanLuma > lumaMax + 20; });
    }));

    // Leaving the call stops the worker; the settings stay and the next call starts it again.
    QCOMPARE(m_engine->leaveConference(), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &) { return workerChildren().empty() && !blockExists(); }));
    QCOMPARE(m_engine->getBeautifyFace(), 5);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &) { return workerChildren().size() == 1; }));

    // Release with the worker running: no worker, no block, no frame out, nothing delivered afterwards.
    QCOMPARE(m_engine->release(), 0);
    QVERIFY(workerChildren().empty());
    QVERIFY(!blockExists());
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    m_frames.take();
    m_ctl->advance(500);
    QVERIFY(m_frames.take().empty());
}

void TstEngineEffects::workerDeathFallsBack()
{
    QVERIFY(joinCall(ZV_PIX_FMT_BGRA32));
    const std::vector<FrameStats> plain = runFor(500);
    double lumaMax = 0;
    for (const FrameStats &st : plain)
        lumaMax = std::max(lumaMax, st.meanLuma);
    const auto brighter = [&](const FrameStats &st) { return st.meanLuma > lumaMax + 20; };
    QCOMPARE(m_engine->setEnhanceBrightness(40), 0);
    QVERIFY(runUntil([&](const std::vector<FrameStats> &f) { return std::any_of(f.begin(), f.end(), brighter); }));
    const std::vector<pid_t> workers = workerChildren();
    QCOMPARE(workers.size(), size_t(1));

    // The worker dies: the engine notices, cleans up and goes on with the painted frames.
    QCOMPARE(kill(workers.front(), SIGKILL), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &) {
        return workerChildren().empty() && !blockExists() &&
               messageContains(QStringLiteral("lumvex ended unexpectedly"));
    }));
    const std::vector<FrameStats> after = runFor(500);
    QVERIFY(after.size() >= 10);
    QVERIFY(std::none_of(after.begin(), after.end(), brighter));

    // A new setting is a new start.
    QCOMPARE(m_engine->setEnhanceBrightness(39), 0);
    QVERIFY(runUntil([&](const std::vector<FrameStats> &f) { return std::any_of(f.begin(), f.end(), brighter); }));
    QCOMPARE(workerChildren().size(), size_t(1));
}

void TstEngineEffects::backgroundNeverShowsTheRoom_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("I420") << int(ZV_PIX_FMT_YUV420P);
    QTest::newRow("BGRA") << int(ZV_PIX_FMT_BGRA32);
}

void TstEngineEffects::backgroundNeverShowsTheRoom()
{
    // With the background blurred, no painted (unblurred) frame is delivered: not while the worker starts, not
    // while it is held and falls behind, not after it died. Frames keep coming, repeating the last blurred one.
    QFETCH(int, format);
    QVERIFY(joinCall(format));
    const std::vector<FrameStats> plain = runFor(1000);
    QVERIFY(plain.size() >= 25);
    double detailMin = 1e9;
    for (const FrameStats &st : plain)
        detailMin = std::min(detailMin, st.edgeDetail);
    QVERIFY(detailMin > 2.0);
    const auto blurred = [&](const FrameStats &st) { return st.edgeDetail < detailMin * 0.5; };
    const auto room = [&](const FrameStats &st) { return st.edgeDetail > detailMin * 0.8; };
    int roomFrames = 0;
    // Counts the room frames among those delivered and hands them on.
    const auto collect = [&](const std::vector<FrameStats> &frames) -> const std::vector<FrameStats> & {
        roomFrames += static_cast<int>(std::count_if(frames.begin(), frames.end(), room));
        return frames;
    };

    QCOMPARE(m_engine->enableVirtualBackground("blur"), 0);
    QVERIFY(runUntil([&](const std::vector<FrameStats> &f) {
        collect(f);
        return std::any_of(f.begin(), f.end(), blurred);
    }));
    QCOMPARE(roomFrames, 0);
    const std::vector<pid_t> workers = workerChildren();
    QCOMPARE(workers.size(), size_t(1));

    // The worker is held: it takes no frame back. Every tick still delivers a frame, the last blurred one.
    QCOMPARE(kill(workers.front(), SIGSTOP), 0);
    const std::vector<FrameStats> held = collect(runFor(1000));
    QCOMPARE(kill(workers.front(), SIGCONT), 0);
    QVERIFY(held.size() >= 25);
    QCOMPARE(roomFrames, 0);
    QVERIFY(std::all_of(held.begin(), held.end(), blurred));

    // Released, it catches up; then it dies: the frames stay blurred repeats.
    size_t caughtUp = 0;
    QVERIFY(runUntil([&](const std::vector<FrameStats> &f) {
        caughtUp += static_cast<size_t>(std::count_if(collect(f).begin(), f.end(), blurred));
        return caughtUp >= 5;
    }));
    QCOMPARE(kill(workers.front(), SIGKILL), 0);
    QVERIFY(runUntil([&](const std::vector<FrameStats> &f) {
        collect(f);
        return workerChildren().empty() && messageContains(QStringLiteral("lumvex ended unexpectedly"));
    }));
    const std::vector<FrameStats> after = collect(runFor(500));
    QVERIFY(after.size() >= 10);
    QCOMPARE(roomFrames, 0);

    // Background off: the painted frames come back.
    QCOMPARE(m_engine->enableVirtualBackground(""), 0);
    const std::vector<FrameStats> off = runFor(500);
    QVERIFY(off.size() >= 10);
    QVERIFY(std::all_of(off.begin(), off.end(), room));
}

void TstEngineEffects::pictureNamedLikeBlur()
{
    // A white picture whose name contains "blur" replaces the background; it is not taken for "blur".
    const QString picture = m_dir.filePath(QStringLiteral("blurry-white.png"));
    QImage white(320, 180, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(white.save(picture));
    QVERIFY(joinCall(ZV_PIX_FMT_YUV420P));
    const std::vector<FrameStats> plain = runFor(500);
    QVERIFY(!plain.empty());
    double edgeMax = 0;
    for (const FrameStats &st : plain)
        edgeMax = std::max(edgeMax, st.edgeLuma);
    QVERIFY(edgeMax < 180);
    QCOMPARE(m_engine->enableVirtualBackground(picture.toUtf8().constData()), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &f) {
        return std::any_of(f.begin(), f.end(),
                           [](const FrameStats &st) { return st.edgeLuma > 225 && st.edgeDetail < 1; });
    }));
}

void TstEngineEffects::missingWorkerLeavesFramesAlone()
{
    m_engine->release();
    deleteZVEngine(m_engine);
    const QString missing = m_dir.filePath(QStringLiteral("no-such-folder/lumvex"));
    qputenv("ZVSIM_LUMVEX", missing.toLocal8Bit());
    init();
    QVERIFY(joinCall(ZV_PIX_FMT_YUV420P));
    const std::vector<FrameStats> plain = runFor(500);
    double lumaMax = 0;
    for (const FrameStats &st : plain)
        lumaMax = std::max(lumaMax, st.meanLuma);

    // The operation still reports what the engine decided; the failure is logged, frames flow untouched.
    QCOMPARE(m_engine->setEnhanceBrightness(40), 0);
    QCOMPARE(m_engine->getEnhanceBrightness(), 40);
    QTRY_VERIFY(messageContains(QStringLiteral("lumvex not found at [%1]").arg(missing)));
    const std::vector<FrameStats> after = runFor(500);
    QVERIFY(after.size() >= 10);
    QVERIFY(std::all_of(after.begin(), after.end(), [&](const FrameStats &st) { return st.meanLuma < lumaMax + 5; }));
    QVERIFY(workerChildren().empty());
    // A picture that cannot be read is refused and changes nothing.
    QCOMPARE(m_engine->enableVirtualBackground(m_dir.filePath(QStringLiteral("none.jpg")).toUtf8().constData()), 3);
}

void TstEngineEffects::otherWorkersBlockLeftAlone()
{
    // The block a worker started elsewhere runs on (under the usual name) is not this engine's: running the effects
    // and releasing the engine leave it as it is, and nothing of this engine's block is left.
    const QByteArray name = QStringLiteral("/60001.%1").arg(geteuid()).toLatin1();
    const int fd = shm_open(name.constData(), O_CREAT | O_EXCL | O_RDWR, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(ftruncate(fd, 16), 0);
    close(fd);
    QVERIFY(joinCall(ZV_PIX_FMT_YUV420P));
    QCOMPARE(m_engine->setEnhanceBrightness(40), 0);
    QVERIFY(runUntil([](const std::vector<FrameStats> &) { return workerChildren().size() == 1 && blockExists(); }));
    QCOMPARE(m_engine->release(), 0);
    deleteZVEngine(m_engine);
    m_engine = nullptr;
    QVERIFY(!blockExists());
    QFileInfo usual(usualBlockPath());
    const bool kept = usual.exists() && usual.size() == 16;
    shm_unlink(name.constData());
    QVERIFY(kept);
}

QTEST_GUILESS_MAIN(TstEngineEffects)
#include "tst_engineeffects.moc"
