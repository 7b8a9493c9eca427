#include "lumvex.h"

#include "base/msocvmanager.h"
#include "base/zvbaseutils.h"
#include "base/zvlog.h"

#include <initializer_list>
#include <string.h>
#include <time.h>

namespace {

const unsigned kPassSleepMs = 10;
const uint64_t kParentCheckMs = 2000;
const uint64_t kRateReportMs = 1000;
// While frames arrived this recently, the pause between passes watches the slots instead of sleeping through: a
// frame placed just after a pass would otherwise wait most of a pass for nothing, longer than the effects take.
const uint64_t kFlowingMs = 1000;
const long kSlotWatchNs = 150000;

} // namespace

Lumvex::Lumvex()
{
    setLogTag("opencv");
    logMessage("%s", "Lumvex::Lumvex");
    m_ocv_ctx = ms_ocv_create_module();
    m_shm_context = static_cast<ShmContext *>(zv_shm_create(ZV_SHM_KEY, ZV_SHM_SIZE));
    if (m_shm_context)
        memset(m_shm_context, 0, ZV_SHM_SIZE);
    m_running = 1;
    m_parent_process = ZV_INVALID_HANDLE;
    m_last_parent_check_ms = 0;
    logMessage("%s: loading model end, m_ocv_ctx: %p, m_shm_context: %p, size: %d", "Lumvex::Lumvex",
               static_cast<void *>(m_ocv_ctx), static_cast<void *>(m_shm_context), static_cast<int>(ZV_SHM_SIZE));
}

Lumvex::Lumvex(ShmContext *block, MSOcvModule *module)
    : m_ocv_ctx(module),
      m_shm_context(block),
      m_owns_block(false)
{
    setLogTag("opencv");
    m_running = 1;
}

Lumvex::~Lumvex()
{
    logMessage("%s", "Lumvex::~Lumvex");
    if (!m_owns_block)
        return;
    if (m_ocv_ctx) {
        ms_ocv_module_destory(m_ocv_ctx);
        m_ocv_ctx = nullptr;
    }
    if (m_shm_context) {
        zv_shm_release(m_shm_context);
        m_shm_context = nullptr;
    }
    if (m_parent_process != ZV_INVALID_HANDLE) {
        zv_close_handle(m_parent_process);
        m_parent_process = ZV_INVALID_HANDLE;
    }
}

void Lumvex::run_loop()
{
    m_last_fps_ms = UINT64_MAX;
    m_frame_count = 0;
    m_fps = 0.0f;
    if (m_parent_process == ZV_INVALID_HANDLE)
        ZVBaseUtils::getParentProcess(&m_parent_process);

    while (m_running) {
        if (m_parent_process != ZV_INVALID_HANDLE) {
            const uint64_t now = zv_clock_ms();
            if (now > m_last_parent_check_ms && now - m_last_parent_check_ms > kParentCheckMs) {
                if (ZVBaseUtils::isProcessRunning(m_parent_process) == 1) {
                    m_running = 0;
                    logMessage("%s: m_parent_process: %d exit", "Lumvex::run_loop", m_parent_process);
                    break;
                }
                m_last_parent_check_ms = now;
            }
        }
        serveBlock();
        waitForNextPass();
    }
}

void Lumvex::serveBlock()
{
    if (!m_shm_context)
        return;
    if (!m_ocv_ctx || m_shm_context->enabled == 0) {
        passThrough();
        return;
    }
    applySettings();
    applyBackground();
    ShmFrameSlot *a = &m_shm_context->slot_a;
    ShmFrameSlot *b = &m_shm_context->slot_b;
    // A slot's timestamp is ours to read only once its state says filled (acquire): until then the engine may be
    // writing it, and a stale or torn stamp would put a newer frame first. A slot filled after this look waits
    // for the next pass.
    const bool aFilled = zv_slot_state_load(a) == ZV_SLOT_FILLED;
    const bool bFilled = zv_slot_state_load(b) == ZV_SLOT_FILLED;
    // Older frame first; equal stamps leave slot A first.
    if (aFilled && bFilled && b->timestamp < a->timestamp) {
        serveSlot(b);
        serveSlot(a);
    } else {
        if (aFilled)
            serveSlot(a);
        if (bFilled)
            serveSlot(b);
    }
    reportRate();
}

void Lumvex::waitForNextPass()
{
    const uint64_t start = zv_clock_ms();
    if (!m_shm_context || m_last_frame_ms == 0 || start - m_last_frame_ms > kFlowingMs) {
        zv_sleep_ms(kPassSleepMs);
        return;
    }
    const ShmFrameSlot *a = &m_shm_context->slot_a;
    const ShmFrameSlot *b = &m_shm_context->slot_b;
    while (zv_slot_state_load(a) != ZV_SLOT_FILLED && zv_slot_state_load(b) != ZV_SLOT_FILLED) {
        if (zv_clock_ms() - start >= kPassSleepMs)
            return;
        struct timespec ts = {0, kSlotWatchNs};
        nanosleep(&ts, nullptr);
    }
}

void Lumvex::passThrough()
{
    for (ShmFrameSlot *slot : {&m_shm_context->slot_a, &m_shm_context->slot_b}) {
        if (zv_slot_state_load(slot) == ZV_SLOT_FILLED) {
            zv_slot_state_store(slot, ZV_SLOT_PROCESSED);
            m_last_frame_ms = zv_clock_ms();
        }
    }
}

void Lumvex::applySettings()
{
    const int32_t brightness = m_shm_context->brightness;
    if (brightness != m_brightness) {
        logMessage("%s: brightness: %d -> %d", "Lumvex::run_loop", m_brightness, brightness);
        m_brightness = brightness;
        ms_ocv_module_set_brightness(m_ocv_ctx, brightness);
    }
    const int32_t beautify = m_shm_context->beautify;
    if (beautify != m_beautify) {
        logMessage("%s: beautify: %d -> %d", "Lumvex::run_loop", m_beautify, beautify);
        m_beautify = beautify;
        ms_ocv_module_set_beautify(m_ocv_ctx, beautify);
    }
    const int32_t quality = m_shm_context->quality_level;
    if (quality != m_quality_level) {
        logMessage("%s: quality_level: %d -> %d", "Lumvex::run_loop", m_quality_level, quality);
        m_quality_level = quality;
        ms_ocv_module_set_quality_level(m_ocv_ctx, quality);
    }
}

void Lumvex::applyBackground()
{
    // The flag is cleared before the text is read: a background the peer writes meanwhile marks it again and is
    // taken on the next pass. Cleared after the read, such a change was lost (the peer saw it taken, the module
    // kept the one before), and a torn read is now followed by the whole text on the next pass.
    if (zv_bg_changed_take(m_shm_context) == 0)
        return;
    // The peer may write past the end of the text; the module always gets a terminated copy.
    char path[ZV_SHM_BG_PATH_SIZE];
    memcpy(path, m_shm_context->bg_path, sizeof path);
    path[sizeof path - 1] = '\0';
    if (path[0] != '\0' && !strstr(path, "blur") && zv_file_readable(path) != 0) {
        logError("%s: invalid bg_path: [%s]", "Lumvex::run_loop", path);
    } else {
        logMessage("%s: set bg_path: [%s]", "Lumvex::run_loop", path);
        ms_ocv_module_set_background(m_ocv_ctx, path);
    }
}

void Lumvex::serveSlot(ShmFrameSlot *slot)
{
    if (zv_slot_state_load(slot) != ZV_SLOT_FILLED)
        return;
    m_last_frame_ms = zv_clock_ms();
    const uint32_t width = slot->width;
    const uint32_t height = slot->height;
    if (!zv_frame_size_ok(width, height)) {
        logError("%s: bogus frame %ux%u (buffer is %u bytes), drop it", "Lumvex::lumvex_process", width, height,
                 ZV_SHM_PIXELS_SIZE);
        zv_slot_state_store(slot, ZV_SLOT_FREE);
        return;
    }
    ms_ocv_module_process(m_ocv_ctx, width, height, slot->pixels);
    zv_slot_state_store(slot, ZV_SLOT_PROCESSED);
    ++m_frame_count;
}

void Lumvex::reportRate()
{
    const uint64_t now = zv_clock_ms();
    const uint64_t diff = now - m_last_fps_ms;
    if (diff < kRateReportMs)
        return;
    m_fps = static_cast<float>(m_frame_count) * 1000.0f / static_cast<float>(diff);
    m_last_fps_ms = now;
    m_frame_count = 0;
    logMessage("%s: vsize: %dx%d fps %.2f, beautify=%d, brightness=%d, quality_level=%d", "Lumvex::run_loop",
               static_cast<int>(m_shm_context->slot_a.width), static_cast<int>(m_shm_context->slot_a.height),
               static_cast<double>(m_fps), m_beautify, m_brightness, m_quality_level);
}
