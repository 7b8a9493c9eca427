#pragma once

#include "host/lumvexhost.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace zvsim {

// Runs the local camera frames through the effects worker `lumvex`. Starting and stopping the worker and writing
// its settings happen on a thread of the bridge's own; the frame tick exchanges frames with the worker itself,
// straight through the block's two slots, and never waits longer than a few milliseconds.
//
// The exchange is pipelined over both slots: the tick writes the frame it just painted into a free slot (one
// copy, or the one conversion from BGRA) and reads the older frame, processed, straight out of the other slot
// into its buffer (one copy or conversion back). While the tick paints the next frame the worker already works
// on this one. When the older frame was not back in time, the next tick finds both slots out and, once the older
// one is back, swaps its painted frame and the processed one in place, so the worker always has the next frame.
// When the worker is not ready, has not finished in time, or failed, the tick keeps its unprocessed frame, except
// while a background effect (blur or a picture) is on: then the painted frame would show the room the user chose
// to hide, so the tick repeats the last frame processed with that background, or withholds the frame when there
// is none yet.
class EffectsBridge
{
public:
    // What the worker is asked to do, as block bytes (the engine maps the client's levels onto them).
    struct Settings
    {
        uint8_t brightness = 0;
        uint8_t beautify = 0;
        uint8_t qualityLevel = 0;
        std::string background; // "", "blur" or a picture path
        bool any() const { return brightness || beautify || qualityLevel || !background.empty(); }
        bool operator==(const Settings &o) const
        {
            return brightness == o.brightness && beautify == o.beautify && qualityLevel == o.qualityLevel &&
                   background == o.background;
        }
        bool operator!=(const Settings &o) const { return !(*this == o); }
    };

    // What a frame tick did to its frame.
    enum class Outcome {
        Untouched, // no effect reached it: the painted frame goes on as it is
        Processed, // the pixels are a frame the worker processed
        Repeated,  // a background effect is on and no processed frame was ready: the last one is repeated
        Withheld,  // a background effect is on and nothing processed with it exists yet: deliver nothing
    };

    EffectsBridge();
    ~EffectsBridge();
    EffectsBridge(const EffectsBridge &) = delete;
    EffectsBridge &operator=(const EffectsBridge &) = delete;

    // The worker program and the folder for its log files; used at the next start.
    void setProgram(const std::string &program, const std::string &logDir);
    // The settings and whether local frames are wanted through the worker now (effects on and frames flowing).
    // The worker is started when active with any effect on and stopped otherwise. Never blocks.
    void apply(const Settings &settings, bool active);
    // Frame tick: `data` is a freshly painted local frame (I420, or BGRA when bgra). When a processed frame of the
    // same size and format is ready it replaces the pixels (Processed); the painted frame is handed to the worker
    // when the bridge is free. While a background effect is on, the pixels are never left as painted: they become
    // the last processed frame (Repeated) or the frame must not be delivered (Withheld).
    Outcome filter(uint8_t *data, bool bgra, int width, int height);
    // Stops the worker, removes the block and ends the thread; the bridge does nothing after this. Blocks.
    void shutdown();

    // The running worker's process id, or -1.
    pid_t workerPid() const;

private:
    // What the tick put into a slot the worker has not given back yet.
    struct InFlight
    {
        bool busy = false;
        bool bgra = false;
        int width = 0;
        int height = 0;
        uint64_t timestamp = 0;
    };

    void run();
    bool startWorker(const std::string &program, const std::string &logDir);
    void stopWorker();
    void writeSettings(const Settings &s, bool backgroundChanged);
    std::string backgroundForWorker(const std::string &background);
    // Lets the tick use the slots of the running worker, or takes them away (waiting for a tick in progress).
    void openExchange();
    void closeExchange();
    // Tick only, with m_slotMutex held.
    bool submit(lumvex_host::LumvexHost *host, int slot, const uint8_t *data, bool bgra, int width, int height);
    // The processed frame's timestamp, or 0 when none replaced the pixels.
    uint64_t takeBack(lumvex_host::LumvexHost *host, int slot, uint8_t *data, bool bgra, int width, int height);
    // A processed slot's frame and the painted one change places; the slot goes back to the worker.
    bool exchange(lumvex_host::LumvexHost *host, int slot, uint8_t *data, bool bgra, int width, int height);
    // The timestamp of the processed frame now in `data`, or 0.
    uint64_t exchangeFrames(lumvex_host::LumvexHost *host, uint8_t *data, bool bgra, int width, int height);
    // Whether a frame committed with `timestamp` was processed with the background now wanted.
    bool processedWithBackground(lumvex_host::LumvexHost *host, uint64_t timestamp);
    void keepProcessed(const uint8_t *data, bool bgra, int width, int height);
    bool repeatProcessed(uint8_t *data, bool bgra, int width, int height) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_cond; // wakes the bridge thread
    std::thread m_thread;
    bool m_quit = false;

    // Wanted state (written by the engine) and the worker's state (written by the bridge thread).
    std::string m_program, m_logDir;
    Settings m_wanted;
    uint64_t m_wantedBackgroundGen = 0; // counts changes of the wanted background
    bool m_active = false;
    bool m_failed = false; // the last start failed or the worker died: no retry until the wish changes
    pid_t m_pid = -1;

    // The frame exchange. m_exchange is the running worker's host while the tick may use the block; the bridge
    // thread sets and clears it under m_slotMutex, so the block is never unmapped under a tick.
    std::mutex m_slotMutex;
    lumvex_host::LumvexHost *m_exchange = nullptr;
    InFlight m_inFlight[2];
    uint64_t m_timestamp = 0;
    std::vector<uint8_t> m_rowScratch; // two rows of a BGRA frame in I420, for exchange

    // The background guard. m_guarded: a background effect is wanted. A background change is counted in
    // m_backgroundGen (by apply); the bridge thread stores in m_backgroundWritten the count whose text it wrote
    // into the block. The tick confirms a count once the worker has taken the text (the block's flag is down):
    // frames committed after that, stamped above m_guardFrom, were processed with it.
    std::atomic<bool> m_guarded{false};
    std::atomic<uint64_t> m_backgroundGen{0};
    std::atomic<uint64_t> m_backgroundWritten{0};
    uint64_t m_confirmedGen = 0; // tick only
    uint64_t m_guardFrom = 0;    // tick only
    // The last frame processed with the wanted background (tick only).
    std::vector<uint8_t> m_lastProcessed;
    bool m_lastBgra = false;
    int m_lastWidth = 0, m_lastHeight = 0;

    // Bridge thread only. The host exists only from a start to the matching stop; each start makes a block of its
    // own (no other engine or client shares it), which goes with the host.
    std::unique_ptr<lumvex_host::LumvexHost> m_host;
    Settings m_applied;
    bool m_running = false;
};

} // namespace zvsim
