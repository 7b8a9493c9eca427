// Time of one composition by the Direct3D 12 compositor (our layer's CPU back end) for a 5x5 gallery of 640x360
// frames and for one 1080p frame, both on a 1920x1080 canvas, beside the software renderer's draw of the same
// scene and a bare libyuv reference (convert each frame to ARGB, scale it into its cell).

#include "views/render/clayoutqimagerenderdlg.h"
#include "views/render/d3d12_121_render.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <vector>

using namespace zv_app::views;

namespace {

// Both scenes tile this canvas exactly: 5 columns give cells of 384x216 (1920 / 5, 1080 / 5), one
// column gives a single cell of the full size.
constexpr uint32_t kCanvasW = 1920;
constexpr uint32_t kCanvasH = 1080;

// Owns the pixel bytes that info.cells[i].frame_data points into, so a scene must outlive whatever
// draws it. Moving a scene keeps those pointers good; a copy's pointers would still lead to the
// original's buffers.
struct Scene
{
    uint32_t frameW, frameH;
    std::vector<std::vector<uint8_t>> frames;
    d3d12_121_cells_info info;
};

// Builds columns x columns equal cells, each with a frame of its own. columns must not be zero,
// since it divides the canvas, and its square must fit in info.cells, which is indexed without a
// check.
Scene makeScene(int columns, uint32_t frameW, uint32_t frameH)
{
    Scene scene{frameW, frameH, {}, {}};
    const uint32_t cellW = kCanvasW / uint32_t(columns);
    const uint32_t cellH = kCanvasH / uint32_t(columns);
    for (int i = 0; i < columns * columns; ++i) {
        // I420 takes 3/2 bytes a pixel: 640x360 needs 230400 for Y and 57600 each for U and V,
        // 345600 in all. Width and height must be even for this to hold.
        std::vector<uint8_t> data(size_t(frameW) * frameH * 3 / 2);
        // The step of 7 runs through all 256 byte values before repeating, and 13 * i shifts the
        // start, so neighbouring frames differ: frame 1 begins 13, 20, 27.
        for (size_t p = 0; p < data.size(); ++p)
            data[p] = uint8_t((p * 7 + size_t(i) * 13) & 0xff);
        scene.frames.push_back(std::move(data));
        d3d12_121_cell_info &e = scene.info.cells[i];
        // Row by row from the top left: with 5 columns, cell 7 lands at x = 2 * 384 = 768, y = 1 *
        // 216 = 216.
        e.x = uint32_t(i % columns) * cellW;
        e.y = uint32_t(i / columns) * cellH;
        e.width = cellW;
        e.height = cellH;
        e.texture_width = frameW;
        e.texture_height = frameH;
        e.frame_width = frameW;
        e.frame_height = frameH;
        // Taken after the push, because the move left data empty. Later growth of frames moves the
        // inner vectors without moving their bytes, so the pointer stays good.
        e.frame_data = scene.frames.back().data();
    }
    scene.info.count = uint32_t(columns * columns);
    return scene;
}

// The timed step is set_cells itself, called again with the same unchanged scene. The scene is
// declared before the renderer, so its frame bytes outlast it.
void composeD3D12(benchmark::State &state, int columns, uint32_t frameW, uint32_t frameH)
{
    Scene scene = makeScene(columns, frameW, frameH);
    d3d12_121_render render;
    render.d3d12_121_init(0x4242, kCanvasW, kCanvasH);
    render.d3d12_121_set_cells(scene.info); // textures created once, outside the timing
    for (auto _ : state)
        render.d3d12_121_set_cells(scene.info);
    // The library divides a kIsRate counter by the measured seconds: 200 iterations in 0.5 s show
    // as 400.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void composeLibyuv(benchmark::State &state, int columns, uint32_t frameW, uint32_t frameH)
{
    Scene scene = makeScene(columns, frameW, frameH);
    std::vector<uint8_t> canvas(size_t(kCanvasW) * kCanvasH * 4);
    // One frame-sized scratch picture, overwritten by each cell in turn and allocated outside the
    // timing.
    std::vector<uint8_t> argb(size_t(frameW) * frameH * 4);
    for (auto _ : state) {
        libyuv::ARGBRect(canvas.data(), int(kCanvasW) * 4, 0, 0, int(kCanvasW), int(kCanvasH), 0xff212121u);
        for (uint32_t i = 0; i < scene.info.count; ++i) {
            const d3d12_121_cell_info &e = scene.info.cells[i];
            const uint8_t *y = e.frame_data;
            // The planes lie back to back: at 640x360, U starts at byte 230400 and V at 288000.
            const uint8_t *u = y + size_t(frameW) * frameH;
            const uint8_t *v = u + size_t(frameW / 2) * (frameH / 2);
            libyuv::H420ToARGB(y, int(frameW), u, int(frameW / 2), v, int(frameW / 2), argb.data(), int(frameW) * 4,
                               int(frameW), int(frameH));
            // The destination starts at the cell's top left pixel but steps by the canvas's
            // stride, so each row lands below the last: cell 7 starts at (216 * 1920 + 768) * 4 =
            // 1661952.
            libyuv::ARGBScale(argb.data(), int(frameW) * 4, int(frameW), int(frameH),
                              canvas.data() + (size_t(e.y) * kCanvasW + e.x) * 4, int(kCanvasW) * 4, int(e.width),
                              int(e.height), libyuv::kFilterBilinear);
        }
        benchmark::DoNotOptimize(canvas.data());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The software renderer with its one draw reachable from here.
class SoftwareRenderer : public CLayoutQImageRenderDlg
{
public:
    using CLayoutQImageRenderDlg::drawImage;
};

// The index i ties each cell in the map to the frame delivered for it, so both loops must use the
// same numbering. Frames are delivered once, before the timing, so the figure covers repeated
// draws without delivery.
void composeSoftware(benchmark::State &state, int columns, uint32_t frameW, uint32_t frameH)
{
    Scene scene = makeScene(columns, frameW, frameH);
    SoftwareRenderer renderer;
    renderer.setRenderSize(int(kCanvasW), int(kCanvasH));
    QMap<int, CRenderCellInfo> cells;
    for (uint32_t i = 0; i < scene.info.count; ++i) {
        const d3d12_121_cell_info &e = scene.info.cells[i];
        CRenderCellInfo cell;
        cell.setIndex(int(i));
        cell.setRect(QRectF(e.x, e.y, e.width, e.height));
        cells.insert(int(i), cell);
    }
    renderer.setIndexToVideoInfoMap(cells);
    for (uint32_t i = 0; i < scene.info.count; ++i) {
        zv::engine::ZVFrame frame;
        frame.pixFmt = zv::engine::ZV_PIX_FMT_YUV420P;
        frame.size.width = int32_t(frameW);
        frame.size.height = int32_t(frameH);
        frame.data = scene.frames[i].data();
        frame.dataLength = int32_t(scene.frames[i].size());
        frame.isRemote = true;
        frame.streamIndex = int32_t(i);
        renderer.deliverFrame(int(i), frame);
    }
    // An untimed draw first, so that work done only on the first draw stays out of the figure.
    renderer.drawImage();
    for (auto _ : state)
        renderer.drawImage();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// The values after the case name are columns, frame width and frame height.
BENCHMARK_CAPTURE(composeD3D12, gallery_25_cells_640x360, 5, 640, 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(composeSoftware, gallery_25_cells_640x360, 5, 640, 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(composeLibyuv, gallery_25_cells_640x360, 5, 640, 360)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(composeD3D12, one_cell_1920x1080, 1, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(composeSoftware, one_cell_1920x1080, 1, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(composeLibyuv, one_cell_1920x1080, 1, 1920, 1080)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The software renderer is a widget: an application object, drawn offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform variable is set, which Qt reads while constructing the
    // application, and before the benchmarks run, since they create a widget.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
