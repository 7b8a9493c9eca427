// Glass to glass through the software renderer with the stand-in engine's own pictures: an engine thread paints 25
// streams of 640x360 I420 at 30 frames per second with the engine's frame painter and hands them to the GUI thread
// as the engine bridge does (a queued call that delivers and then returns the buffer to the pool). Each painted
// picture carries its frame number in the position of the bright bar that sweeps across it; the benchmark reads the
// bar back from the picture the widget is about to paint, and reports the latency from the engine's hand-over to the
// paint (p50, p99) and the share of delivered frames that were shown.
//
// QV_BENCH_SECONDS sets the measured time (default 5).
#include "engines/sim/framepainter.h"
#include "engines/sim/framepool.h"
#include "framemarks.h"
#include "views/render/clayoutqimagerenderdlg.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

using namespace zv_app::views;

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

int streamKey(int i)
{
    return i == 0 ? kLocalVideoStreamKey : i;
}

QRect cellRect(int i)
{
    return QRect((i % 5) * kCellW, (i / 5) * kCellH, kCellW, kCellH);
}

// Where the engine's painter puts the left edge of its sweeping bar in frame n of a picture this wide: it moves
// width / 90 pixels a frame and wraps within the width.
int barLeft(int64_t n, int width)
{
    const int barWidth = std::max(2, width / 24);
    return static_cast<int>((n * std::max(1, width / 90)) % std::max(1, width - barWidth + 1));
}

// Reads the frame number back from a cell of the composed picture: the bar's left edge on the cell's middle row,
// matched against the frames of the last two seconds, within which the bar's places lie at least 7 frame pixels
// apart (over longer spans a place comes back within a pixel: 88 frames later at 640 wide). -1 when no bar is seen
// or no recent frame puts it there.
int64_t readFrameNumber(const QImage &picture, const QRect &cell, int64_t newest)
{
    if (picture.isNull() || !picture.rect().contains(cell)) {
        return -1;
    }
    const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(cell.center().y()));
    int left = -1;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        if (qGray(row[x]) > 220) {
            left = x - cell.left();
            break;
        }
    }
    if (left < 0) {
        return -1;
    }
    const double scale = static_cast<double>(cell.width()) / kFrameW;
    int64_t best = -1;
    double bestError = 2.0; // pixels in the cell; the bar moves about 4 a frame
    for (int64_t n = newest; n > 0 && n > newest - 60; --n) {
        const double error = std::abs(barLeft(n, kFrameW) * scale - left);
        if (error < bestError) {
            bestError = error;
            best = n;
        }
    }
    return best;
}

struct Figures
{
    double p50 = 0;
    double p99 = 0;
    double shownShare = 0;
    double fps = 0;
    int delivered = 0;
};

Figures run(double duration)
{
    QMap<int, CRenderCellInfo> cells;
    for (int i = 0; i < kStreams; ++i) {
        CRenderCellInfo cell;
        cell.setIndex(streamKey(i));
        cell.setDeviceId(i + 1);
        cell.setName(QStringLiteral("Participant %1").arg(i + 1));
        cell.setRect(cellRect(i));
        cell.setEdges(true, true, true, true);
        cells.insert(streamKey(i), cell);
    }
    CLayoutQImageRenderDlg dlg;
    dlg.resize(1920, 1080);
    dlg.setScaleFactor(1.0);
    dlg.setRenderSize(1920, 1080);
    dlg.setIndexToVideoInfoMap(cells);
    dlg.show();
    dlg.startVideoRender();

    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> measuring{false};
    std::atomic<bool> running{true};
    // Hand-over times by frame number, written on the GUI thread as the frames arrive there.
    std::unordered_map<int64_t, qint64> handedOver;
    std::unordered_set<int64_t> seen;
    std::vector<double> latencies;
    int64_t newest = 0;
    int delivered = 0;
    handedOver.reserve(4096);
    seen.reserve(4096);
    latencies.reserve(4096);

    zvsim::FramePool pool;
    std::thread engine([&]() {
        zvsim::FramePainter painter;
        std::vector<std::string> names;
        for (int i = 0; i < kStreams; ++i) {
            names.push_back("Participant " + std::to_string(i + 1));
        }
        const int size = zvsim::FramePainter::bufferSize(zvsim::PixelFormat::I420, kFrameW, kFrameH);
        auto next = std::chrono::steady_clock::now();
        for (int64_t n = 1; running.load(); ++n) {
            std::vector<zvsim::FrameLoan> loans;
            for (int i = 0; i < kStreams; ++i) {
                const zvsim::FrameLoan loan = pool.acquire(size);
                painter.paint(loan.data, zvsim::PixelFormat::I420, kFrameW, kFrameH, names[static_cast<size_t>(i)],
                              static_cast<uint32_t>(i), n, n * kFrameMs);
                loans.push_back(loan);
            }
            const qint64 at = clock.nsecsElapsed();
            QMetaObject::invokeMethod(
                &dlg,
                [&, loans, n, at]() {
                    zv::engine::ZVFrame frame(zv::engine::ZV_STREAM_VIDEO, zv::engine::ZV_PIX_FMT_YUV420P,
                                              zv::engine::ZVVideoSize());
                    frame.size.width = kFrameW;
                    frame.size.height = kFrameH;
                    for (int i = 0; i < kStreams; ++i) {
                        frame.data = loans[static_cast<size_t>(i)].data;
                        frame.dataLength = loans[static_cast<size_t>(i)].length;
                        dlg.deliverFrame(streamKey(i), frame);
                        pool.release(loans[static_cast<size_t>(i)].data, loans[static_cast<size_t>(i)].token);
                    }
                    newest = n;
                    if (measuring.load()) {
                        handedOver.emplace(n, at);
                        ++delivered;
                    }
                },
                Qt::QueuedConnection);
            next += std::chrono::milliseconds(kFrameMs);
            std::this_thread::sleep_until(next);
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
        if (!measuring.load()) {
            return;
        }
        const int64_t shown = readFrameNumber(dlg.frontImage(), cellRect(0), newest);
        const auto it = handedOver.find(shown);
        if (it != handedOver.end() && seen.insert(shown).second) {
            latencies.push_back((clock.nsecsElapsed() - it->second) / 1e6);
        }
    };
    dlg.installEventFilter(&probe);

    const auto spin = [](qint64 ms) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    spin(700);
    measuring.store(true);
    const int draws0 = dlg.drawCount();
    const qint64 wall0 = clock.nsecsElapsed();
    spin(static_cast<qint64>(duration * 1000));
    const qint64 wall1 = clock.nsecsElapsed();
    const int draws1 = dlg.drawCount();
    measuring.store(false);
    running.store(false);
    engine.join();
    spin(100); // hand-overs still queued return their buffers
    dlg.removeEventFilter(&probe);
    dlg.stopVideoRender();

    Figures f;
    f.p50 = render_bench::percentile(latencies, 50);
    f.p99 = render_bench::percentile(latencies, 99);
    f.delivered = delivered;
    f.shownShare = delivered > 0 ? 100.0 * static_cast<double>(seen.size()) / delivered : 0;
    f.fps = (draws1 - draws0) / ((wall1 - wall0) / 1e9);
    return f;
}

void BM_Software25_EngineFrames_GlassToGlass(benchmark::State &state)
{
    Figures f;
    for (auto _ : state) {
        f = run(seconds());
    }
    state.counters["g2g_p50_ms"] = f.p50;
    state.counters["g2g_p99_ms"] = f.p99;
    state.counters["shown_pct"] = f.shownShare;
    state.counters["delivered"] = f.delivered;
    state.counters["fps"] = f.fps;
}

} // namespace

BENCHMARK(BM_Software25_EngineFrames_GlassToGlass)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
