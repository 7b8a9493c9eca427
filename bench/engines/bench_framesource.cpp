// Frames per second the stand-in engines' frame source reaches: painting into pooled buffers and handing them back,
// as one engine thread does for a gallery of 25 streams at 640x360 and for one 1920x1080 content stream.
#include "engines/sim/framepainter.h"
#include "engines/sim/framepool.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using zvsim::FramePainter;
using zvsim::FramePool;
using zvsim::PixelFormat;

namespace {

void produce(benchmark::State &state, PixelFormat format, int streams, int width, int height)
{
    FramePool pool;
    FramePainter painter;
    const int size = FramePainter::bufferSize(format, width, height);
    std::vector<std::string> names;
    for (int i = 0; i < streams; ++i)
        names.push_back("Participant " + std::to_string(i + 1));
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int s = 0; s < streams; ++s) {
            const zvsim::FrameLoan loan = pool.acquire(size);
            painter.paint(loan.data, format, width, height, names[static_cast<size_t>(s)], static_cast<uint32_t>(s),
                          frame, frame * 33);
            benchmark::DoNotOptimize(loan.data);
            pool.release(loan.data, loan.token);
        }
    }
    // One iteration is one tick of every stream: frames per second per stream and in all.
    state.counters["fps_per_stream"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * streams, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size) * streams);
}

void BM_Gallery25x640x360_I420(benchmark::State &state)
{
    produce(state, PixelFormat::I420, 25, 640, 360);
}
void BM_Gallery25x640x360_BGRA(benchmark::State &state)
{
    produce(state, PixelFormat::BGRA, 25, 640, 360);
}
void BM_Content1920x1080_I420(benchmark::State &state)
{
    produce(state, PixelFormat::I420, 1, 1920, 1080);
}
void BM_Content1920x1080_BGRA(benchmark::State &state)
{
    produce(state, PixelFormat::BGRA, 1, 1920, 1080);
}

} // namespace

BENCHMARK(BM_Gallery25x640x360_I420)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gallery25x640x360_BGRA)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Content1920x1080_I420)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Content1920x1080_BGRA)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
