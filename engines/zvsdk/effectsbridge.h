#pragma once

#include "host/lumvexhost.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace zvsim {

// Runs the local camera frames through the effects worker `lumvex`. Everything that can take time (starting and
// stopping the worker, the frame exchange through the block, format conversion) happens on a thread of the
// bridge's own; the frame tick only copies bytes in and out and never waits longer than a few milliseconds.
//
// The exchange is pipelined: the tick hands over the frame it just painted and gets back the previous one,
// processed. When the worker is not ready, has not finished, or failed, the tick keeps its unprocessed frame.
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
    // same size and format is ready it replaces the pixels and true is returned; the painted frame is handed to
    // the worker when the bridge is free.
    bool filter(uint8_t *data, bool bgra, int width, int height);
    // Stops the worker, removes the block and ends the thread; the bridge does nothing after this. Blocks.
    void shutdown();

    // The running worker's process id, or -1.
    pid_t workerPid() const;

private:
    enum class Job { Idle, Pending, Busy, Done };

    void run();
    bool startWorker(const std::string &program, const std::string &logDir);
    void stopWorker();
    void writeSettings(const Settings &s, bool backgroundChanged);
    bool processJob();
    std::string backgroundForWorker(const std::string &background);

    mutable std::mutex m_mutex;
    std::condition_variable m_cond; // wakes the bridge thread
    std::condition_variable m_done; // wakes a tick waiting for a result
    std::thread m_thread;
    bool m_quit = false;

    // Wanted state (written by the engine) and the worker's state (written by the bridge thread).
    std::string m_program, m_logDir;
    Settings m_wanted;
    bool m_active = false;
    bool m_failed = false; // the last start failed or the worker died: no retry until the wish changes
    bool m_ready = false;  // the worker runs and takes frames
    pid_t m_pid = -1;

    // The frame in flight: the tick owns the buffers while Idle or Done, the bridge thread while Pending or Busy.
    Job m_job = Job::Idle;
    bool m_jobOk = false;
    bool m_bgra = false;
    int m_width = 0, m_height = 0;
    uint64_t m_timestamp = 0;
    std::vector<uint8_t> m_in, m_out;

    // Bridge thread only. The host exists only from a start to the matching stop: it removes the per-user block
    // when it goes, which must not happen to the block of a worker someone else runs.
    std::unique_ptr<lumvex_host::LumvexHost> m_host;
    std::vector<uint8_t> m_i420In, m_i420Out;
    Settings m_applied;
    bool m_running = false;
};

} // namespace zvsim
