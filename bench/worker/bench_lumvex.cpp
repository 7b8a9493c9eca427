// Frames through the real worker and its ocvfx module, as the engine hands them over.
//   RoundTrip: one frame at a time (fill slot A, wait until processed, copy it out): latency per frame.
//   Pipelined: both slots kept busy: the frame rate the worker sustains.
//   Bridge: the engine's EffectsBridge as the frame tick drives it (a painted frame in, the older one back
//   processed, both slots in flight, at most one copy or conversion each way), back to back: the rate a camera
//   could run at with the effect on. The reference beside it is the goal (60 fps) and the plain copies the bridge
//   makes, timed alone in the same run.
#include "engines/zvsdk/effectsbridge.h"
#include "host/lumvexhost.h"
#include "ocvfxeffects.h"

#include <benchmark/benchmark.h>
#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <sched.h>
#include <memory>
#include <thread>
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
    std::unique_ptr<zvsim::EffectsBridge> bridge; // started once, given each effect's settings in turn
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

// Processor time of every thread of a process so far, in milliseconds (the kernel's schedstat). Set against the
// frames it processed, it tells the worker's cost per frame apart from the time a frame spends waiting.
double processorMs(pid_t pid)
{
    double ms = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *d = opendir(dir.c_str());
    if (!d)
        return 0;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        FILE *f = fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r");
        if (!f)
            continue;
        unsigned long long run = 0;
        if (fscanf(f, "%llu", &run) == 1)
            ms += run / 1e6;
        fclose(f);
    }
    closedir(d);
    return ms;
}

// The processors this process may run on (the benchmark is meant to be pinned with taskset).
std::string cpusLabel()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return "cpus ?";
    return std::to_string(CPU_COUNT(&set)) + " cpus";
}

zvsim::EffectsBridge::Settings bridgeSettings(Session *s, int effect)
{
    zvsim::EffectsBridge::Settings settings;
    settings.brightness = effect == Brightness ? 120 : 0;
    settings.beautify = effect == Beautify ? 200 : 0;
    settings.qualityLevel = effect == Quality ? 200 : 0;
    settings.background = effect == Blur ? "blur" : effect == Picture ? s->picture : "";
    return settings;
}

// range(3): 0 I420 frames, 1 BGRA frames (converted on the way in and out).
void BM_Bridge(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int effect = static_cast<int>(state.range(2));
    const bool bgra = state.range(3) != 0;
    Session *s = session(); // the picture; the bridge starts a worker of its own
    s->host.setEnabled(false);
    s->effect = -1;
    const std::vector<uint8_t> i420 = cameraFrame(w, h);
    std::vector<uint8_t> painted = i420;
    if (bgra) {
        painted.resize(static_cast<size_t>(w) * h * 4);
        const int half = w / 2;
        libyuv::I420ToARGB(i420.data(), w, i420.data() + w * h, half, i420.data() + w * h + half * (h / 2), half,
                           painted.data(), w * 4, w, h);
    }
    std::vector<uint8_t> frame(painted.size());
    if (!s->bridge) {
        s->bridge = std::make_unique<zvsim::EffectsBridge>();
        s->bridge->setProgram(LUMVEX_PATH, s->dir);
    }
    zvsim::EffectsBridge &bridge = *s->bridge;
    bridge.apply(bridgeSettings(s, effect), true);
    // The worker starts (the first time), loads its detector and takes the settings; frames of the settings
    // before may still be out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int processed = 0;
    while (processed < 10 && std::chrono::steady_clock::now() < deadline) {
        frame = painted;
        if (bridge.filter(frame.data(), bgra, w, h) == zvsim::EffectsBridge::Outcome::Processed)
            ++processed;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (processed < 10) {
        state.SkipWithError("the bridge did not start the worker");
        return;
    }
    // Only frames the worker processed count; with a background effect on, the others are repeats of the last
    // processed frame or withheld, never the painted room.
    int64_t replaced = 0;
    int64_t outcomes[4] = {0, 0, 0, 0};
    const pid_t worker = bridge.workerPid();
    const double cpuBefore = processorMs(worker);
    for (auto _ : state) {
        std::memcpy(frame.data(), painted.data(), painted.size()); // the engine paints its frame
        const zvsim::EffectsBridge::Outcome outcome = bridge.filter(frame.data(), bgra, w, h);
        ++outcomes[static_cast<int>(outcome)];
        replaced += outcome == zvsim::EffectsBridge::Outcome::Processed ? 1 : 0;
        benchmark::DoNotOptimize(frame.data());
    }
    // The worker's threads together, per processed frame (OpenCV's pool threads spin and yield between regions, which
    // counts here too). BM_EffectInProcess is the effect's own cost.
    state.counters["worker_cpu_ms"] =
        (processorMs(worker) - cpuBefore) / static_cast<double>(std::max<int64_t>(1, replaced));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(replaced), benchmark::Counter::kIsRate);
    state.counters["goal_fps"] = 60;
    state.counters["passed_unprocessed"] = static_cast<double>(outcomes[int(zvsim::EffectsBridge::Outcome::Untouched)]);
    state.counters["repeated"] = static_cast<double>(outcomes[int(zvsim::EffectsBridge::Outcome::Repeated)]);
    state.counters["withheld"] = static_cast<double>(outcomes[int(zvsim::EffectsBridge::Outcome::Withheld)]);
    state.SetLabel(std::string(kEffectNames[effect]) + (bgra ? " BGRA" : " I420") + ", " + cpusLabel());
}

void bridgeArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"w", "h", "effect", "bgra"});
    for (int e = Brightness; e <= Picture; ++e)
        b->Args({1920, 1080, e, 0});
    b->Args({1920, 1080, Blur, 1});
    b->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

// The reference: what the bridge's copies cost alone per frame at that size (the painted frame into the slot and
// the processed one out; a BGRA frame is converted each way instead).
void BM_BridgeCopiesAlone(benchmark::State &state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bool bgra = state.range(2) != 0;
    const size_t yuv = LumvexHost::frameBytes(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    std::vector<uint8_t> painted(bgra ? static_cast<size_t>(w) * h * 4 : yuv, 90), slot(yuv, 0);
    const int half = w / 2;
    uint8_t *u = slot.data() + w * h, *v = u + half * (h / 2);
    for (auto _ : state) {
        if (bgra) {
            libyuv::ARGBToI420(painted.data(), w * 4, slot.data(), w, u, half, v, half, w, h);
            libyuv::I420ToARGB(slot.data(), w, u, half, v, half, painted.data(), w * 4, w, h);
        } else {
            std::memcpy(slot.data(), painted.data(), yuv);
            std::memcpy(painted.data(), slot.data(), yuv);
        }
        benchmark::DoNotOptimize(painted.data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(bgra ? "BGRA convert in and out" : "I420 memcpy in and out");
}

} // namespace

BENCHMARK(BM_BridgeCopiesAlone)->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bridge)->Apply(bridgeArgs);
BENCHMARK(BM_EffectInProcess)->Apply(sizesAndEffects);
BENCHMARK(BM_RoundTrip)->Apply(sizesAndEffects);
BENCHMARK(BM_Pipelined)->Apply(sizesAndEffects);

BENCHMARK_MAIN();
