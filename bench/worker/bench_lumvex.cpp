// Frames through the real worker and its ocvfx module, as the engine hands them over.
//   RoundTrip: one frame at a time (fill slot A, wait until processed, copy it out): latency per frame.
//   Pipelined: both slots kept busy: the frame rate the worker sustains.
// The worker polls every 10 ms and serves up to two frames per pass, which bounds both figures.
#include "host/lumvexhost.h"
#include "ocvfxeffects.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <memory>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

using lumvex_host::LumvexHost;

namespace {

enum Effect { PassThrough, Brightness, Beautify, Quality, Blur, Picture };
const char *const kEffectNames[] = {"pass-through", "brightness", "beautify", "quality", "blur", "picture"};

struct Session
{
    LumvexHost host;
    std::string dir;
    std::string picture;
    int effect = -1;
};

Session *session()
{
    static std::unique_ptr<Session> s;
    if (!s) {
        s = std::make_unique<Session>();
        char tmpl[] = "/tmp/bench_lumvex.XXXXXX";
        const char *dir = mkdtemp(tmpl);
        s->dir = dir ? dir : "/tmp";
        s->picture = s->dir + "/picture.png";
        cv::Mat pic(720, 1280, CV_8UC3, cv::Scalar(200, 120, 60));
        cv::circle(pic, cv::Point(900, 200), 120, cv::Scalar(80, 220, 250), cv::FILLED);
        cv::imwrite(s->picture, pic);
        if (!s->host.start(LUMVEX_PATH, s->dir, 15000)) {
            fprintf(stderr, "lumvex did not start: %s\n", s->host.lastError().c_str());
            exit(1);
        }
    }
    return s.get();
}

std::vector<uint8_t> cameraFrame(int w, int h)
{
    cv::Mat bgr(h, w, CV_8UC3);
    cv::randu(bgr, cv::Scalar::all(40), cv::Scalar::all(200));
    cv::GaussianBlur(bgr, bgr, cv::Size(0, 0), 2.0);
    cv::ellipse(bgr, cv::Point(w / 2, h * 2 / 5), cv::Size(w / 10, h / 6), 0, 0, 360, cv::Scalar(125, 165, 225),
                cv::FILLED);
    cv::Mat i420;
    cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
    return std::vector<uint8_t>(i420.data, i420.data + i420.total());
}

void select(Session *s, int effect)
{
    if (s->effect == effect)
        return;
    LumvexHost &h = s->host;
    h.setEnabled(effect != PassThrough);
    h.setBrightness(effect == Brightness ? 120 : 0);
    h.setBeautify(effect == Beautify ? 200 : 0);
    h.setQualityLevel(effect == Quality ? 200 : 0);
    h.setBackground(effect == Blur ? "blur" : effect == Picture ? s->picture : "");
    s->effect = effect;
}

void BM_RoundTrip(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int effect = static_cast<int>(state.range(2));
    Session *s = session();
    select(s, effect);
    const std::vector<uint8_t> in = cameraFrame(w, h);
    std::vector<uint8_t> out(in.size());
    uint64_t ts = 0;
    for (int i = 0; i < 3; ++i) // settings and background reach the module first
        s->host.processFrame(in.data(), out.data(), w, h, ++ts, 5000);
    for (auto _ : state) {
        if (!s->host.processFrame(in.data(), out.data(), w, h, ++ts, 5000)) {
            state.SkipWithError("frame not processed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(kEffectNames[effect]);
}

void BM_Pipelined(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int effect = static_cast<int>(state.range(2));
    Session *s = session();
    select(s, effect);
    const std::vector<uint8_t> in = cameraFrame(w, h);
    std::vector<uint8_t> out(in.size());
    const size_t bytes = in.size();
    uint64_t ts = 0;
    LumvexHost &host = s->host;
    int next = LumvexHost::SlotA;
    for (int slot : {LumvexHost::SlotA, LumvexHost::SlotB}) {
        host.waitSlot(slot, 5000);
        host.takeFrame(slot, nullptr, 0);
        host.fillSlot(slot, ++ts, w, h, in.data(), bytes);
    }
    for (auto _ : state) {
        // Take the older frame back and hand the slot a new one at once.
        if (host.waitSlot(next, 5000) != 2 || !host.takeFrame(next, out.data(), bytes) ||
            !host.fillSlot(next, ++ts, w, h, in.data(), bytes)) {
            state.SkipWithError("frame not processed");
            break;
        }
        next = next == LumvexHost::SlotA ? LumvexHost::SlotB : LumvexHost::SlotA;
    }
    for (int slot : {LumvexHost::SlotA, LumvexHost::SlotB}) {
        host.waitSlot(slot, 5000);
        host.takeFrame(slot, nullptr, 0);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(kEffectNames[effect]);
}

void sizesAndEffects(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"w", "h", "effect"});
    for (const auto &size : {std::pair<int, int>{1280, 720}, std::pair<int, int>{1920, 1080}}) {
        for (int e = PassThrough; e <= Picture; ++e)
            b->Args({size.first, size.second, e});
    }
    b->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

// The effect alone, in this process: the module's share of the figures above.
void BM_EffectInProcess(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int effect = static_cast<int>(state.range(2));
    Session *s = session();
    OcvFxEffects fx("");
    fx.setBrightness(effect == Brightness ? 120 : 0);
    fx.setBeautify(effect == Beautify ? 200 : 0);
    fx.setQualityLevel(effect == Quality ? 200 : 0);
    fx.setBackground(effect == Blur ? "blur" : effect == Picture ? s->picture : "");
    const std::vector<uint8_t> in = cameraFrame(w, h);
    std::vector<uint8_t> frame(in.size());
    for (auto _ : state) {
        state.PauseTiming();
        frame = in;
        state.ResumeTiming();
        fx.process(w, h, frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(kEffectNames[effect]);
}

} // namespace

BENCHMARK(BM_EffectInProcess)->Apply(sizesAndEffects);
BENCHMARK(BM_RoundTrip)->Apply(sizesAndEffects);
BENCHMARK(BM_Pipelined)->Apply(sizesAndEffects);

BENCHMARK_MAIN();
