// The frame path from the stand-in engine to the GUI thread, each figure beside its reference from the same run:
//   bench_framepath alloc [seconds]  allocations per steady frame by thread (25 streams of 640x360 at 30 fps),
//                                    beside a bare Qt queued call's allocations per call
//   bench_framepath hop [seconds]    engine callback to GUI slot at 10,000 events/s while 25 streams run,
//                                    beside a bare queued call from a thread at the same rate
//   bench_framepath soak [calls]     scripted calls with 25 streams, joins and leaves: frames outstanding at the
//                                    end and resident memory after the first tenth and at the end
#include "bench/framepath/threadallocations.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/clogsetup.h"
#include "helpers/csingleprocess.h"
#include "models/engine/czvsdkmanager.h"
#include "zvsdk/zvsdkfactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace zv::engine;
using zv_app::models::CZVSdkManager;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRemoteParticipants = 24; // with the local camera: 25 streams

IZVEngine *g_engine = nullptr;
IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}
zvsim::IZVControl *ctl()
{
    return zvsdkTestControl(g_engine);
}
CZVSdkManager *mgr()
{
    return CZVSdkManager::instance();
}

bool installScenario(const QString &folder, bool manualClock)
{
    QByteArray participants;
    for (int i = 1; i <= kRemoteParticipants; ++i)
        participants += QStringLiteral(R"(%1{"name": "Participant %2", "deviceId": %3})")
                            .arg(i == 1 ? "" : ", ")
                            .arg(i)
                            .arg(100 + i)
                            .toUtf8();
    const QByteArray json = R"({"clock": ")" + QByteArray(manualClock ? "manual" : "realtime") +
                            R"(", "blockingLatencyMs": 0,
      "accounts": [{"username": "alice", "password": "a-Pass-1", "displayName": "Alice", "userId": 501}],
      "meetings": [{"number": "1001", "password": "pw", "host": "someone", "title": "Daily",
                    "participants": [)" +
                            participants + "]}]}";
    QFile file(folder + "/scenario.json");
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        return false;
    file.close();
    qputenv("ZVSIM_SCENARIO", file.fileName().toLocal8Bit());
    return true;
}

// Lets the GUI thread run until done() holds, moving a manual engine clock on in frame-sized steps.
bool runUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        if (ctl()->manualClock()) {
            ctl()->advance(33);
            QCoreApplication::processEvents();
        } else {
            // As the program's own event loop waits (a timer in main keeps this from sleeping past the deadline).
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return true;
}

bool startCall(const QString &folder)
{
    if (mgr()->initialize(QString(folder + "/cfg").toUtf8().constData(), "halcyrarc") != 0)
        return false;
    if (!mgr()->enableYUV420PVideoRender())
        return false;
    bool loggedIn = false;
    QObject::connect(mgr(), &CZVSdkManager::eventLoginSucceed, [&] { loggedIn = true; });
    if (!mgr()->loginWithLocation("127.0.0.1", 443, "alice", "a-Pass-1", false) || !runUntil([&] { return loggedIn; }))
        return false;
    return true;
}

bool join()
{
    bool connected = false;
    QMetaObject::Connection c = QObject::connect(mgr(), &CZVSdkManager::eventCallConnected, [&] { connected = true; });
    const bool ok =
        mgr()->joinConference("1001", 1, QStringLiteral("Me"), "pw", 0) && runUntil([&] { return connected; });
    QObject::disconnect(c);
    if (!ok)
        return false;
    ZVLayoutRequest gallery;
    gallery.mode = 1;
    gallery.max_type = 2501;
    gallery.page = 1;
    return mgr()->setLayout(gallery);
}

bool leave()
{
    bool ended = false;
    QMetaObject::Connection c = QObject::connect(mgr(), &CZVSdkManager::eventCallEnd, [&] { ended = true; });
    const bool ok = mgr()->leaveConference() && runUntil([&] { return ended; });
    QObject::disconnect(c);
    return ok;
}

// The receiver as the GPU renderers use frames: the latest of each stream is kept until a newer one comes. Fixed
// storage, so the receiver itself allocates nothing.
struct Holder
{
    struct Kept
    {
        bool full = false;
        ZVFrame frame;
    };
    std::array<Kept, 64> kept;
    uint64_t received = 0;
    uint64_t releaseFailures = 0;

    static size_t keyOf(const ZVFrame &f)
    {
        if (!f.isRemote)
            return 0;
        if (f.streamType == ZV_STREAM_CONTENT)
            return 1;
        return 2 + static_cast<size_t>(std::max(0, std::min(f.streamIndex, 61)));
    }
    void take(const ZVFrame &f)
    {
        ++received;
        Kept &k = kept[keyOf(f)];
        if (k.full) {
            if (!mgr()->releaseFrame(k.frame))
                ++releaseFailures;
        }
        k.full = true;
        k.frame = f;
    }
    void releaseAll()
    {
        for (Kept &k : kept)
            if (k.full) {
                if (!mgr()->releaseFrame(k.frame))
                    ++releaseFailures;
                k.full = false;
            }
    }
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

long residentKiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

// ---------------------------------------------------------------------------------------------------------------

// A bare queued call's allocations per call, the reference for the frame path's.
double bareQueuedCallAllocations(int calls)
{
    using namespace framepath_bench;
    QObject receiver;
    std::atomic<int> done{0};
    const uint64_t gui0 = count(Gui), other0 = count(Other);
    std::thread sender([&] {
        for (int i = 0; i < calls; ++i)
            QMetaObject::invokeMethod(
                &receiver, [&done] { ++done; }, Qt::QueuedConnection);
    });
    sender.join();
    runUntil([&] { return done.load() == calls; });
    return double(count(Gui) - gui0 + count(Other) - other0) / calls;
}

int allocations(double seconds)
{
    using namespace framepath_bench;
    Holder holder;
    QObject::connect(mgr(), &CZVSdkManager::eventDeliverFrame, [&](ZVFrame f) { holder.take(f); });
    if (!join()) {
        std::fprintf(stderr, "cannot join the call\n");
        return 1;
    }
    ctl()->post([] { markEngineThread(); });
    // Warm up until every stream has come and the pools have grown to what the call needs.
    QElapsedTimer warm;
    warm.start();
    runUntil([&] { return warm.elapsed() > 3000; });
    const uint64_t gui0 = count(Gui), engine0 = count(Engine), other0 = count(Other);
    const int delivered0 = ctl()->framesDelivered();
    const uint64_t received0 = holder.received;
    QElapsedTimer run;
    run.start();
    runUntil([&] { return run.elapsed() > seconds * 1000; }, int(seconds * 1000) + 5000);
    const double frames = ctl()->framesDelivered() - delivered0;
    const uint64_t gui = count(Gui) - gui0, engine = count(Engine) - engine0, other = count(Other) - other0;
    const uint64_t received = holder.received - received0;
    const double reference = bareQueuedCallAllocations(10000);
    std::printf("frames delivered by the engine: %.0f in %.1f s, taken by the GUI thread: %llu\n", frames,
                run.elapsed() / 1000.0, static_cast<unsigned long long>(received));
    std::printf("allocations per steady frame: engine thread %.3f (%llu), GUI thread %.3f (%llu), other threads "
                "%.3f (%llu)\n",
                engine / frames, static_cast<unsigned long long>(engine), gui / frames,
                static_cast<unsigned long long>(gui), other / frames, static_cast<unsigned long long>(other));
    std::printf("reference, bare queued call from a thread: %.2f allocations per call\n", reference);
    leave();
    holder.releaseAll();
    return holder.releaseFailures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------------

struct HopResult
{
    double p50 = 0, p99 = 0, p999 = 0, max = 0;
    double maxAt = 0; // when the slowest event was sent, in seconds from the first
    int over1ms = 0;  // events slower than 1 ms
    int lost = 0;
};

HopResult summarise(const std::vector<int64_t> &sent, const std::vector<int64_t> &seen)
{
    std::vector<double> us;
    HopResult r;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (seen[i] == 0 || sent[i] == 0) {
            ++r.lost;
            continue;
        }
        us.push_back((seen[i] - sent[i]) / 1000.0);
        if (us.back() > 1000)
            ++r.over1ms;
        if (us.back() > r.max) {
            r.max = us.back();
            r.maxAt = (sent[i] - sent[0]) / 1e9;
        }
    }
    r.p50 = percentile(us, 0.50);
    r.p99 = percentile(us, 0.99);
    r.p999 = percentile(us, 0.999);
    return r;
}

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Paces count calls of fire(i) at rate per second on the calling thread.
template <typename Fire>
void paced(int count, int rate, std::vector<int64_t> &sent, Fire fire)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const auto due = start + std::chrono::nanoseconds(int64_t(1e9) * i / rate);
        while (Clock::now() < due) {
        }
        sent[size_t(i)] = nowNs();
        fire(i);
    }
}

HopResult engineHop(int count, int rate)
{
    std::vector<int64_t> sent(size_t(count), 0), seen(size_t(count), 0);
    QMetaObject::Connection c =
        QObject::connect(mgr(), &CZVSdkManager::eventAudioVolumeIndication, [&](ZVAudioVolumeInfo info) {
            if (info.volume >= 0 && info.volume < count)
                seen[size_t(info.volume)] = nowNs();
        });
    std::atomic<bool> finished{false};
    // One engine event that raises the volume indications one after another on the engine thread.
    ctl()->inject([&](IZVEventHandler &h) {
        paced(count, rate, sent, [&](int i) {
            ZVAudioVolumeInfo info;
            info.is_remote = true;
            info.volume = i;
            h.onAudioVolumeIndication(info);
        });
        finished = true;
    });
    runUntil([&] { return finished.load() && seen[size_t(count - 1)] != 0; }, 60000);
    QCoreApplication::processEvents();
    QObject::disconnect(c);
    return summarise(sent, seen);
}

HopResult bareHop(int count, int rate)
{
    std::vector<int64_t> sent(size_t(count), 0), seen(size_t(count), 0);
    QObject receiver;
    std::thread sender([&] {
        paced(count, rate, sent, [&](int i) {
            QMetaObject::invokeMethod(
                &receiver, [&seen, i] { seen[size_t(i)] = nowNs(); }, Qt::QueuedConnection);
        });
    });
    runUntil([&] { return seen[size_t(count - 1)] != 0; }, 60000);
    sender.join();
    QCoreApplication::processEvents();
    return summarise(sent, seen);
}

void printHop(const char *what, const HopResult &r)
{
    std::printf("%-44s p50 %7.1f us  p99 %7.1f us  p99.9 %7.1f us  max %8.1f us (at %.2f s)  over 1 ms %d  lost %d\n",
                what, r.p50, r.p99, r.p999, r.max, r.maxAt, r.over1ms, r.lost);
}

// Lines in the log file so far.
int logLines()
{
    QFile file(zv_app::helpers::CLogSetup::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().count('\n');
}

int hop(double seconds)
{
    Holder holder;
    QObject::connect(mgr(), &CZVSdkManager::eventDeliverFrame, [&](ZVFrame f) { holder.take(f); });
    if (!join()) {
        std::fprintf(stderr, "cannot join the call\n");
        return 1;
    }
    // The join's last events (and their log lines) come in for a moment after it: the rounds start once they are
    // through, so that each measures the hop alone.
    QElapsedTimer settle;
    settle.start();
    runUntil([&] { return settle.elapsed() > 1000; });
    constexpr int kRate = 10000;
    const int count = int(seconds * kRate);
    for (int round = 1; round <= 2; ++round) {
        const int linesBefore = logLines();
        const HopResult engine = engineHop(count, kRate);
        const int linesLogged = logLines() - linesBefore;
        printHop(qPrintable(QStringLiteral("round %1, engine callback -> GUI slot:").arg(round)), engine);
        printHop(qPrintable(QStringLiteral("round %1, bare queued call (reference):").arg(round)),
                 bareHop(count, kRate));
        std::printf("round %d: %d lines logged while the events ran\n", round, linesLogged);
    }
    std::printf("(10,000 events/s while 25 streams of 640x360 run at 30 fps; logging as shipped, into %s)\n",
                qPrintable(zv_app::helpers::CLogSetup::logFilePath()));
    leave();
    holder.releaseAll();
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------

int soak(int calls)
{
    Holder holder;
    QObject::connect(mgr(), &CZVSdkManager::eventDeliverFrame, [&](ZVFrame f) { holder.take(f); });
    long firstTenth = 0;
    int maxOutstanding = 0;
    QElapsedTimer t;
    t.start();
    for (int call = 1; call <= calls; ++call) {
        if (!join()) {
            std::fprintf(stderr, "call %d: cannot join\n", call);
            return 1;
        }
        // Frames flow while people come and go; the GUI thread catches up only between some of the steps.
        for (int step = 0; step < 12; ++step) {
            ctl()->advance(33 * (1 + step % 3));
            if (step % 2)
                QCoreApplication::processEvents();
            if (step == 3)
                ctl()->script("Participant " + std::to_string(1 + call % kRemoteParticipants), "leave");
            if (step == 6)
                ctl()->script("Guest " + std::to_string(call), "join", {}, 0, 5000 + uint64_t(call));
            if (step == 8)
                ctl()->script("Participant " + std::to_string(1 + (call + 7) % kRemoteParticipants), "videoMute");
            maxOutstanding = std::max(maxOutstanding, ctl()->framesOutstanding());
        }
        if (!leave()) {
            std::fprintf(stderr, "call %d: cannot leave\n", call);
            return 1;
        }
        runUntil([] { return false; }, 50); // frames still waiting reach the receiver
        holder.releaseAll();
        if (call == std::max(1, calls / 10))
            firstTenth = residentKiB();
    }
    const long last = residentKiB();
    std::printf("%d calls with 25 streams in %.1f s: frames delivered %d, taken by the GUI thread %llu, release "
                "failures %llu\n",
                calls, t.elapsed() / 1000.0, ctl()->framesDelivered(), static_cast<unsigned long long>(holder.received),
                static_cast<unsigned long long>(holder.releaseFailures));
    std::printf("frames outstanding at the end: %d (at most %d during a call; reference: 0)\n",
                ctl()->framesOutstanding(), maxOutstanding);
    std::printf("resident memory after call %d: %ld KiB, after call %d: %ld KiB (growth %ld KiB)\n",
                std::max(1, calls / 10), firstTenth, calls, last, last - firstTenth);
    return ctl()->framesOutstanding() == 0 && holder.releaseFailures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    framepath_bench::markGuiThread();
    QCoreApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("alloc");
    const double amount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 0;
    QTemporaryDir dir;
    // QV_BENCH_KEEP=1 keeps the run's folder (its log) for reading afterwards.
    dir.setAutoRemove(qEnvironmentVariableIntValue("QV_BENCH_KEEP") == 0);
    if (!dir.isValid() || !installScenario(dir.path(), mode == QLatin1String("soak")))
        return 2;
    if (mode == QLatin1String("hop")) {
        // Logging as the program ships it: the shipped property file (every level, to a file and the console),
        // Qt's messages handed to the back-end, the file in this run's folder.
        zv_app::helpers::CLogSetup::prepare();
        zv_app::helpers::CSingleProcess::initLog(false, QString::fromUtf8(QV_SHIPPED_FILES_DIR), dir.path());
    } else {
        // The engine's and the bridge's info lines go to standard error unformatted.
        qSetMessagePattern(QString());
    }
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    CZVSdkManager::initInstance();
    if (!g_engine || !startCall(dir.path())) {
        std::fprintf(stderr, "the stand-in engine did not start\n");
        return 2;
    }
    QTimer heartbeat;
    heartbeat.start(10);
    int rc = 2;
    if (mode == QLatin1String("alloc"))
        rc = allocations(amount > 0 ? amount : 5);
    else if (mode == QLatin1String("hop"))
        rc = hop(amount > 0 ? amount : 2);
    else if (mode == QLatin1String("soak"))
        rc = soak(amount > 0 ? int(amount) : 200);
    else
        std::fprintf(stderr, "usage: bench_framepath alloc|hop|soak [seconds|calls]\n");
    mgr()->logout();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    zv_app::helpers::CLogSetup::shutdown();
    return rc;
}
