// The OpenGL renderer on the machine's OpenGL (Mesa's software rasteriser under Xvfb in CI): paint time per frame
// (p50 and p95, each paint waiting for its drawing to finish) for 25 cells of 640x360 in a 1920x1080 widget and for
// one 1920x1080 content cell, beside its floor measured in the same run (an empty paint of the same widget, and the
// plane uploads alone in its context, and one plain RGBA texture of the frame's size drawn over the whole widget),
// with the swap of the video's native window after each paint beside its floor (a bare native window of the same
// size swapped after a clear); and glass-to-glass latency (the frame number written into the pixels, read back from the
// framebuffer after each paint) with the share of delivered frames that were shown. Run it once more with
// LP_NUM_THREADS=2 for a two-core machine.
//
// QV_BENCH_SECONDS sets the measured time per run (default 5); QV_BENCH_PNG names a file for the 25-cell picture.
#include "framemarks.h"
#include "views/render/clayoutopenglrenderdlg.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWindow>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <sched.h>

#include <chrono>

using namespace zv_app::views;
using namespace render_bench;

namespace {

constexpr int kFrameMs = 33;

double seconds()
{
    bool ok = false;
    const double s = qEnvironmentVariable("QV_BENCH_SECONDS").toDouble(&ok);
    return ok && s > 0 ? s : 5.0;
}

struct Scene
{
    int streams = 0;
    QSize frameSize;
    std::vector<QRect> cells;
};

Scene gallery()
{
    Scene s;
    s.streams = 25;
    s.frameSize = QSize(640, 360);
    for (int i = 0; i < 25; ++i) {
        s.cells.push_back(QRect((i % 5) * 384, (i / 5) * 216, 384, 216));
    }
    return s;
}

Scene content()
{
    Scene s;
    s.streams = 1;
    s.frameSize = QSize(1920, 1080);
    s.cells.push_back(QRect(0, 0, 1920, 1080));
    return s;
}

struct Figures
{
    double p50 = 0;
    double p95 = 0;
    double swapP50 = 0;
    double swapP95 = 0;
    double uploadsP50 = 0;
    double plainPassP50 = 0;
    double nativeSwapP50 = 0;
    double paintsPerSecond = 0;
    double latencyP50 = 0;
    double latencyP99 = 0;
    double shownShare = 0;
};

int keyOf(int i)
{
    return i == 0 ? 601 : i;
}

// The floor of a paint with frames: the same plane uploads into textures of the renderer's context (updated in
// place, as the renderer does while sizes stay), nothing drawn, waiting for them to finish; p50 of 30.
double uploadsAlone(QOpenGLWindow *video, const std::vector<std::unique_ptr<YuvFrame>> &frames, bool es)
{
    video->makeCurrent();
    QOpenGLFunctions *gl = video->context()->functions();
    const GLenum format = es ? GL_LUMINANCE : 0x1903 /* GL_RED */;
    const GLint internal = es ? GL_LUMINANCE : 0x8229 /* GL_R8 */;
    std::vector<GLuint> ids(frames.size() * 3);
    gl->glGenTextures(static_cast<GLsizei>(ids.size()), ids.data());
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<double> times;
    for (int round = 0; round < 31; ++round) {
        QElapsedTimer t;
        t.start();
        for (size_t i = 0; i < frames.size(); ++i) {
            const YuvFrame &fr = *frames[i];
            const int cw = fr.width / 2, ch = fr.height / 2;
            const uchar *planes[3] = {fr.pixels.data(), fr.pixels.data() + fr.width * fr.height,
                                      fr.pixels.data() + fr.width * fr.height + cw * ch};
            const int widths[3] = {fr.width, cw, cw};
            const int heights[3] = {fr.height, ch, ch};
            for (int p = 0; p < 3; ++p) {
                gl->glBindTexture(GL_TEXTURE_2D, ids[i * 3 + p]);
                if (round == 0) {
                    gl->glTexImage2D(GL_TEXTURE_2D, 0, internal, widths[p], heights[p], 0, format, GL_UNSIGNED_BYTE,
                                     planes[p]);
                } else {
                    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, widths[p], heights[p], format, GL_UNSIGNED_BYTE,
                                        planes[p]);
                }
            }
        }
        gl->glFinish();
        if (round > 0) {
            times.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    gl->glDeleteTextures(static_cast<GLsizei>(ids.size()), ids.data());
    video->doneCurrent();
    return percentile(times, 50);
}

// The floor of drawing the picture at all: one RGBA texture of the frame's size drawn over the whole widget with
// the plainest shader (nearest texel, no conversion), into the widget's framebuffer, waiting for it; p50 of 30.
double plainPass(QOpenGLWindow *video, const QSize &frameSize)
{
    video->makeCurrent();
    QOpenGLFunctions *gl = video->context()->functions();
    const bool es = video->context()->isOpenGLES();
    QOpenGLShaderProgram program;
    program.addShaderFromSourceCode(QOpenGLShader::Vertex, "attribute vec2 pos;\n"
                                                           "varying vec2 tc;\n"
                                                           "void main() { tc = pos * 0.5 + 0.5; "
                                                           "gl_Position = vec4(pos, 0.0, 1.0); }\n");
    program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                    QByteArray(es ? "precision mediump float;\n" : "") +
                                        "varying vec2 tc;\n"
                                        "uniform sampler2D tex;\n"
                                        "void main() { gl_FragColor = texture2D(tex, tc); }\n");
    program.bindAttributeLocation("pos", 0);
    program.link();
    program.bind();
    GLuint id = 0;
    gl->glGenTextures(1, &id);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, id);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::vector<uchar> pixels(static_cast<size_t>(frameSize.width()) * frameSize.height() * 4, 128);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameSize.width(), frameSize.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    program.setUniformValue("tex", 0);
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    gl->glEnableVertexAttribArray(0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, video->defaultFramebufferObject());
    gl->glViewport(0, 0, video->width(), video->height());
    std::vector<double> times;
    for (int round = 0; round < 31; ++round) {
        QElapsedTimer t;
        t.start();
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl->glFinish();
        if (round > 0) {
            times.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    gl->glDisableVertexAttribArray(0);
    program.release();
    gl->glDeleteTextures(1, &id);
    video->doneCurrent();
    return percentile(times, 50);
}

// The floor of the swap after a paint: a bare native window of the renderer's size with a context of its own, its
// buffer swapped to the X server after a clear; p50 of 30 swaps, each waiting for the clear first.
double nativeSwap(const QSize &size)
{
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.resize(size);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.isExposed() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QOpenGLContext context;
    if (!window.isExposed() || !context.create() || !context.makeCurrent(&window)) {
        return -1;
    }
    QOpenGLFunctions *gl = context.functions();
    std::vector<double> times;
    for (int round = 0; round < 31; ++round) {
        gl->glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glFinish();
        QElapsedTimer t;
        t.start();
        context.swapBuffers(&window);
        context.makeCurrent(&window);
        gl->glFinish();
        if (round > 0) {
            times.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    context.doneCurrent();
    return percentile(times, 50);
}

Figures run(const Scene &scene, double duration, bool withFrames)
{
    std::vector<std::unique_ptr<YuvFrame>> frames;
    CLayoutSelfRenderDlg::FrameMap frameMap;
    QMap<int, CRenderCellInfo> cells;
    for (int i = 0; i < scene.streams; ++i) {
        frames.push_back(std::make_unique<YuvFrame>(scene.frameSize.width(), scene.frameSize.height(), i));
        zv::engine::ZVFrame frame(zv::engine::ZV_STREAM_VIDEO, zv::engine::ZV_PIX_FMT_YUV420P,
                                  zv::engine::ZVVideoSize());
        frame.size.width = scene.frameSize.width();
        frame.size.height = scene.frameSize.height();
        frame.data = frames.back()->pixels.data();
        frame.dataLength = static_cast<int32_t>(frames.back()->pixels.size());
        if (withFrames) {
            frameMap.insert(keyOf(i), frame);
        }
        CRenderCellInfo cell;
        cell.setIndex(keyOf(i));
        cell.setDeviceId(i + 1);
        cell.setName(QStringLiteral("Participant %1").arg(i + 1));
        cell.setRect(scene.cells[static_cast<size_t>(i)]);
        cell.setEdges(true, true, true, true);
        cells.insert(keyOf(i), cell);
    }
    CLayoutOpenGLRenderDlg dlg;
    dlg.setFrameMapSource([&frameMap]() { return &frameMap; });
    dlg.resize(1920, 1080);
    dlg.setScaleFactor(1.0);
    dlg.setIndexToVideoInfoMap(cells);
    dlg.setPaintTiming(true);
    dlg.show();
    QOpenGLWindow *video = dlg.videoWindow();

    QElapsedTimer clock;
    clock.start();
    bool measuring = false;
    uint32_t number = 0;
    int delivered = 0;
    QHash<int, qint64> deliveredAt;
    QSet<int> seen;
    std::vector<double> paints;
    std::vector<double> latencies;
    std::vector<double> swaps;
    // What follows the paint until the picture is on its way to the screen: the swap of the native window's
    // buffer (with a widget's framebuffer it was Qt's composition of the whole window, then the swap).
    const auto steadyNs = []() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };

    QTimer deliver;
    deliver.setTimerType(Qt::PreciseTimer);
    deliver.setInterval(kFrameMs);
    QObject::connect(&deliver, &QTimer::timeout, [&]() {
        ++number;
        for (auto &frame : frames) {
            frame->mark(number);
        }
        if (measuring) {
            deliveredAt.insert(static_cast<int>(number), clock.nsecsElapsed());
            ++delivered;
        }
    });
    const QRect observed = scene.cells[0];
    QObject::connect(video, &QOpenGLWindow::frameSwapped, [&]() {
        if (!measuring) {
            return;
        }
        paints.push_back(dlg.lastPaintNs() / 1e6);
        if (dlg.lastPaintEndNs() > 0) {
            swaps.push_back((steadyNs() - dlg.lastPaintEndNs()) / 1e6);
        }
        if (!withFrames) {
            return;
        }
        // Read the blocks of the observed cell back from the framebuffer (bottom-up rows).
        video->makeCurrent();
        QOpenGLFunctions *gl = video->context()->functions();
        const int b = markBlock(scene.frameSize.width());
        const double sx = static_cast<double>(observed.width()) / scene.frameSize.width();
        const double sy = static_cast<double>(observed.height()) / scene.frameSize.height();
        const int y = observed.y() + static_cast<int>((b + b / 2) * sy);
        const int x0 = observed.x() + static_cast<int>(b * sx);
        const int width = static_cast<int>(kMarkBits * b * sx);
        std::vector<uchar> row(static_cast<size_t>(width) * 4);
        gl->glReadPixels(x0, video->height() - 1 - y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        video->doneCurrent();
        QImage strip(row.data(), width, 1, QImage::Format_RGBA8888);
        const int shownNumber = readMark(
            strip, QRect(-x0 + observed.x(), -y + observed.y(), observed.width(), observed.height()), scene.frameSize);
        const auto it = deliveredAt.constFind(shownNumber);
        if (it != deliveredAt.constEnd() && !seen.contains(shownNumber)) {
            seen.insert(shownNumber);
            latencies.push_back((clock.nsecsElapsed() - it.value()) / 1e6);
        }
    });

    dlg.startVideoRender();
    deliver.start();
    // Runs the event loop for a while without polling.
    const auto spin = [](qint64 ms) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    spin(700);
    measuring = true;
    const qint64 wall0 = clock.nsecsElapsed();
    spin(static_cast<qint64>(duration * 1000));
    const qint64 wall1 = clock.nsecsElapsed();
    measuring = false;
    deliver.stop();
    const QString png = qEnvironmentVariable("QV_BENCH_PNG");
    if (!png.isEmpty() && withFrames && scene.streams == 25) {
        dlg.grab().save(png);
    }
    dlg.stopVideoRender();

    Figures f;
    if (withFrames) {
        f.uploadsP50 = uploadsAlone(video, frames, dlg.usesOpenGLES());
        f.plainPassP50 = plainPass(video, scene.frameSize);
        f.nativeSwapP50 = nativeSwap(dlg.size());
    }
    f.p50 = percentile(paints, 50);
    f.p95 = percentile(paints, 95);
    f.swapP50 = percentile(swaps, 50);
    f.swapP95 = percentile(swaps, 95);
    f.paintsPerSecond = paints.size() / ((wall1 - wall0) / 1e9);
    f.latencyP50 = percentile(latencies, 50);
    f.latencyP99 = percentile(latencies, 99);
    f.shownShare = delivered > 0 ? 100.0 * seen.size() / delivered : 0;
    return f;
}

void report(benchmark::State &state, const Scene &scene)
{
    Figures f;
    Figures empty;
    for (auto _ : state) {
        f = run(scene, seconds(), true);
        empty = run(scene, seconds() / 2, false);
    }
    state.counters["paint_p50_ms"] = f.p50;
    state.counters["paint_p95_ms"] = f.p95;
    state.counters["floor_empty_paint_p50_ms"] = empty.p50;
    state.counters["floor_uploads_p50_ms"] = f.uploadsP50;
    state.counters["floor_plain_pass_p50_ms"] = f.plainPassP50;
    state.counters["swap_p50_ms"] = f.swapP50;
    state.counters["swap_p95_ms"] = f.swapP95;
    state.counters["floor_swap_p50_ms"] = f.nativeSwapP50;
    state.counters["goal_paint_p95_ms"] = scene.streams == 25 ? 20 : 10;
    state.counters["paints_per_s"] = f.paintsPerSecond;
    state.counters["g2g_p50_ms"] = f.latencyP50;
    state.counters["g2g_p99_ms"] = f.latencyP99;
    state.counters["shown_pct"] = f.shownShare;
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int cpuCount = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    state.SetLabel(
        qPrintable(QStringLiteral("LP_NUM_THREADS=%1, %2 cpus")
                       .arg(qEnvironmentVariableIsSet("LP_NUM_THREADS") ? qEnvironmentVariable("LP_NUM_THREADS")
                                                                        : QStringLiteral("default"))
                       .arg(cpuCount)));
}

void BM_OpenGL25x640x360(benchmark::State &state)
{
    report(state, gallery());
}

void BM_OpenGLContent1080p(benchmark::State &state)
{
    report(state, content());
}

} // namespace

BENCHMARK(BM_OpenGL25x640x360)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGLContent1080p)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
