// The software renderer at its hottest: 25 streams of 640x360 I420 at 30 frames per second into 384x216 cells of
// a 1920x1080 picture. Reports, beside a reference loop that only makes the same libyuv calls at the same rate:
// CPU time as a share of one core, the ratio to the reference, allocations per composed frame (a counting
// allocator; in the whole process, and on threads other than the GUI thread), frames composed per second, and
// glass-to-glass latency (the frame number written into the pixels, read back from the picture the widget paints) with
// the share of delivered frames that were shown.
//
// QV_BENCH_SECONDS sets the measured time per run (default 5); QV_BENCH_PNG names a file for the composed picture;
// QV_BENCH_TRACE_ALLOCS=N prints where the first N allocations on other threads came from.
#include "allocationcounter.h"
#include "framemarks.h"
#include "zvsdk/zvtext.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/render/crendercallfacts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <libyuv/convert_argb.h>
#include <libyuv/scale_argb.h>

#include <atomic>
#include <functional>
#include <ctime>
#include <thread>

using namespace zv_app::views;
using namespace render_bench;

namespace {

constexpr int kStreams = 25;
constexpr int kFrameW = 640;
constexpr int kFrameH = 360;
constexpr int kCellW = 384;
constexpr int kCellH = 216;
constexpr int kFrameMs = 33;

double seconds()
{
    bool ok = false;
    const double s = qEnvironmentVariable("QV_BENCH_SECONDS").toDouble(&ok);
    return ok && s > 0 ? s : 5.0;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

int streamKey(int i)
{
    return i == 0 ? kLocalVideoStreamKey : i;
}

QRect cellRect(int i)
{
    return QRect((i % 5) * kCellW, (i / 5) * kCellH, kCellW, kCellH);
}

struct Figures
{
    double cpuShare = 0;
    double fps = 0;
    double allocsPerFrame = 0;
    double composeAllocsPerFrame = 0;
    double latencyP50 = 0;
    double latencyP99 = 0;
    double shownShare = 0;
};

// One run of the renderer for the given time after a warm-up; shown: whether the widget paints (glass-to-glass).
Figures runRenderer(double duration, bool shown)
{
    std::vector<std::unique_ptr<YuvFrame>> frames;
    QMap<int, CRenderCellInfo> cells;
    for (int i = 0; i < kStreams; ++i) {
        frames.push_back(std::make_unique<YuvFrame>(kFrameW, kFrameH, i));
        CRenderCellInfo cell;
        cell.setIndex(streamKey(i));
        cell.setDeviceId(i + 1);
        cell.setName(QStringLiteral("Participant %1").arg(i + 1));
        cell.setRect(cellRect(i));
        cell.setEdges(true, true, true, true);
        cell.setMicMuted(i % 4 == 1);
        cells.insert(streamKey(i), cell);
    }
    CLayoutQImageRenderDlg dlg;
    dlg.resize(1920, 1080);
    dlg.setScaleFactor(1.0);
    dlg.setRenderSize(1920, 1080);
    dlg.setIndexToVideoInfoMap(cells);
    dlg.setShowLocalCellBorder(true);
    dlg.setSpeakerIndex(7);
    // Captions on, as a conference that asks for site names has them.
    zv::engine::ZVSiteNameStyle style;
    zv::engine::copyText(style.displayMode, "enable");
    zv::engine::copyText(style.displayPosition, "posbottomleft");
    zv::engine::copyText(style.foregroundColor, "#ffffff");
    zv::engine::copyText(style.backgroundColor, "#000000");
    style.transparency = 40;
    style.fontSize = 16;
    CRenderCallFacts::instance()->setSiteNameStyle(style);
    dlg.updateSiteNameStyle();
    if (shown) {
        dlg.show();
    }

    QHash<int, qint64> deliveredAt;
    std::vector<double> latencies;
    QSet<int> seen;
    QElapsedTimer clock;
    clock.start();
    uint32_t number = 0;
    int delivered = 0;
    bool measuring = false;
    zv::engine::ZVFrame frame(zv::engine::ZV_STREAM_VIDEO, zv::engine::ZV_PIX_FMT_YUV420P, zv::engine::ZVVideoSize());
    frame.size.width = kFrameW;
    frame.size.height = kFrameH;
    frame.dataLength = kFrameW * kFrameH * 3 / 2;
    deliveredAt.reserve(4096);
    latencies.reserve(4096);
    seen.reserve(4096);

    QTimer deliver;
    deliver.setTimerType(Qt::PreciseTimer);
    deliver.setInterval(kFrameMs);
    QObject::connect(&deliver, &QTimer::timeout, [&]() {
        ++number;
        for (int i = 0; i < kStreams; ++i) {
            frames[static_cast<size_t>(i)]->mark(number);
            frame.data = frames[static_cast<size_t>(i)]->pixels.data();
            dlg.deliverFrame(streamKey(i), frame);
        }
        // Only the painting run keeps delivery times (a hash insert allocates).
        if (measuring && shown) {
            deliveredAt.insert(static_cast<int>(number), clock.nsecsElapsed());
            ++delivered;
        }
    });

    // Glass: the picture the paint is about to show.
    struct PaintProbe : QObject
    {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                onPaint();
            }
            return false;
        }
    } probe;
    probe.onPaint = [&]() {
        if (!measuring) {
            return;
        }
        const int shownNumber = readMark(dlg.frontImage(), cellRect(0), QSize(kFrameW, kFrameH));
        const auto it = deliveredAt.constFind(shownNumber);
        if (it != deliveredAt.constEnd() && !seen.contains(shownNumber)) {
            seen.insert(shownNumber);
            latencies.push_back((clock.nsecsElapsed() - it.value()) / 1e6);
        }
    };
    dlg.installEventFilter(&probe);

    dlg.startVideoRender();
    deliver.start();
    // Runs the event loop for a while without polling.
    const auto spin = [](qint64 ms) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    spin(700); // layout, buffers and caption layer settle
    measuring = true;
    if (!shown) {
        // QV_BENCH_TRACE_ALLOCS=N prints the stacks of the first N allocations on other threads while measuring.
        traceOtherThreadAllocations(qEnvironmentVariableIntValue("QV_BENCH_TRACE_ALLOCS"));
    }
    const int draws0 = dlg.drawCount();
    const uint64_t allocs0 = allocationCount();
    const uint64_t composeAllocs0 = otherThreadAllocationCount();
    const double cpu0 = processCpuSeconds();
    const qint64 wall0 = clock.nsecsElapsed();
    spin(static_cast<qint64>(duration * 1000));
    const double cpu1 = processCpuSeconds();
    const qint64 wall1 = clock.nsecsElapsed();
    const uint64_t allocs1 = allocationCount();
    const uint64_t composeAllocs1 = otherThreadAllocationCount();
    const int draws1 = dlg.drawCount();
    measuring = false;
    traceOtherThreadAllocations(0);
    deliver.stop();

    const QString png = qEnvironmentVariable("QV_BENCH_PNG");
    if (shown && !png.isEmpty()) {
        dlg.frontImage().save(png);
    }
    dlg.stopVideoRender();

    Figures f;
    const double wall = (wall1 - wall0) / 1e9;
    f.cpuShare = 100.0 * (cpu1 - cpu0) / wall;
    f.fps = (draws1 - draws0) / wall;
    f.allocsPerFrame = draws1 > draws0 ? static_cast<double>(allocs1 - allocs0) / (draws1 - draws0) : 0;
    f.composeAllocsPerFrame =
        draws1 > draws0 ? static_cast<double>(composeAllocs1 - composeAllocs0) / (draws1 - draws0) : 0;
    f.latencyP50 = percentile(latencies, 50);
    f.latencyP99 = percentile(latencies, 99);
    f.shownShare = delivered > 0 ? 100.0 * seen.size() / delivered : 0;
    return f;
}

// The reference: only the libyuv calls the renderer makes for the same frames, at the same rate, on one thread.
struct Reference
{
    double cpuShare = 0;
    double allocsPerFrame = 0;
};

Reference runReference(double duration)
{
    std::vector<std::unique_ptr<YuvFrame>> frames;
    std::vector<std::vector<uint8_t>> argb(kStreams, std::vector<uint8_t>(kFrameW * kFrameH * 4));
    for (int i = 0; i < kStreams; ++i) {
        frames.push_back(std::make_unique<YuvFrame>(kFrameW, kFrameH, i));
    }
    std::vector<uint8_t> canvas(1920 * 1080 * 4);
    const double cpu0 = processCpuSeconds();
    const uint64_t allocs0 = allocationCount();
    int rounds = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 next = 0;
    uint32_t number = 0;
    while (clock.elapsed() < duration * 1000) {
        ++number;
        for (int i = 0; i < kStreams; ++i) {
            // The synthetic source's own work, as the renderer's run has it too.
            frames[static_cast<size_t>(i)]->mark(number);
            const uint8_t *y = frames[static_cast<size_t>(i)]->pixels.data();
            const uint8_t *u = y + kFrameW * kFrameH;
            const uint8_t *v = u + kFrameW * kFrameH / 4;
            uint8_t *rgb = argb[static_cast<size_t>(i)].data();
            libyuv::I420ToARGBMatrix(y, kFrameW, u, kFrameW / 2, v, kFrameW / 2, rgb, kFrameW * 4,
                                     &libyuv::kYuvH709Constants, kFrameW, kFrameH);
            const QRect r = cellRect(i);
            libyuv::ARGBScale(rgb, kFrameW * 4, kFrameW, kFrameH, canvas.data() + (r.y() * 1920 + r.x()) * 4, 1920 * 4,
                              kCellW, kCellH, libyuv::kFilterNone);
        }
        benchmark::DoNotOptimize(canvas.data());
        ++rounds;
        next += kFrameMs;
        const qint64 now = clock.elapsed();
        if (next > now) {
            std::this_thread::sleep_for(std::chrono::milliseconds(next - now));
        }
    }
    Reference r;
    r.cpuShare = 100.0 * (processCpuSeconds() - cpu0) / (clock.nsecsElapsed() / 1e9);
    r.allocsPerFrame = rounds > 0 ? static_cast<double>(allocationCount() - allocs0) / rounds : 0;
    return r;
}

void BM_Software25x640x360_I420(benchmark::State &state)
{
    Figures f;
    Reference reference;
    for (auto _ : state) {
        f = runRenderer(seconds(), false);
        reference = runReference(seconds());
    }
    state.counters["cpu_pct_core"] = f.cpuShare;
    state.counters["ref_cpu_pct_core"] = reference.cpuShare;
    state.counters["ratio_to_ref"] = reference.cpuShare > 0 ? f.cpuShare / reference.cpuShare : 0;
    state.counters["allocs_per_frame"] = f.allocsPerFrame;
    state.counters["other_threads_allocs_per_frame"] = f.composeAllocsPerFrame;
    state.counters["ref_allocs_per_frame"] = reference.allocsPerFrame;
    state.counters["fps"] = f.fps;
}

void BM_Software25_GlassToGlass(benchmark::State &state)
{
    Figures f;
    for (auto _ : state) {
        f = runRenderer(seconds(), true);
    }
    state.counters["g2g_p50_ms"] = f.latencyP50;
    state.counters["g2g_p99_ms"] = f.latencyP99;
    state.counters["shown_pct"] = f.shownShare;
    state.counters["cpu_pct_core_painting"] = f.cpuShare;
    state.counters["fps"] = f.fps;
}

} // namespace

BENCHMARK(BM_Software25x640x360_I420)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software25_GlassToGlass)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    markMainThread();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
