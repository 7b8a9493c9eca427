// The worker object: owns the selected module instance and the effects block and serves frames in its loop.
#ifndef LUMVEX_LUMVEX_H
#define LUMVEX_LUMVEX_H

#include "base/zvbase.h"
#include "base/zvutils.h"
#include "lumvex/msocvmodule.h"
#include "lumvex/shmcontext.h"

#include <stdint.h>

class Lumvex : public ZVBase
{
public:
    Lumvex();
    // Serves a block and module the caller opened and keeps: nothing is created, cleared or released here.
    Lumvex(ShmContext *block, MSOcvModule *module);
    ~Lumvex() override;

    void run_loop();
    // One pass over the block: settings, background and both slots, or the pass-through when effects are off.
    void serveBlock();

private:
    void passThrough();
    void applySettings();
    void applyBackground();
    void serveSlot(ShmFrameSlot *slot);
    void reportRate();
    // The pause between passes: 10 ms, cut short while frames are flowing as soon as one waits in a slot.
    void waitForNextPass();

    int m_running = 0;
    zv_handle m_parent_process = ZV_INVALID_HANDLE;
    uint64_t m_last_parent_check_ms = 0;
    MSOcvModule *m_ocv_ctx = nullptr;
    ShmContext *m_shm_context = nullptr;
    bool m_owns_block = true;
    int32_t m_brightness = 0;
    int32_t m_beautify = 0;
    int32_t m_quality_level = 0;
    uint64_t m_last_fps_ms = 0;
    uint32_t m_frame_count = 0;
    float m_fps = 0.0f;
    uint64_t m_last_frame_ms = 0; // clock value when a pass last found a filled slot; 0 never
};

#endif
