// The effects block as the worker reads it: the input fills the block's header and both slot headers (settings,
// background path, states, stamps, frame sizes), and the worker serves the block once. The effect module is a
// stand-in that checks what it is handed: a frame that fits its slot, a terminated background path.
#include "base/msocvmanager.h"
#include "lumvex.h"
#include "lumvex/shmcontext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

ShmContext *g_block = nullptr;
int g_processed = 0;

} // namespace

// The worker here serves a block it was handed; it never makes or frees a module of its own.
MSOcvModule *ms_ocv_create_module()
{
    ::abort();
}

void ms_ocv_module_destory(MSOcvModule *)
{
    ::abort();
}

int ms_ocv_module_process(MSOcvModule *inst, uint32_t width, uint32_t height, uint8_t *bytes)
{
    const uint64_t frameBytes = uint64_t(width) * height * 3 / 2;
    const bool inA = bytes == g_block->slot_a.pixels;
    const bool inB = bytes == g_block->slot_b.pixels;
    if (!inst || (!inA && !inB) || width == 0 || height == 0 || frameBytes > ZV_SHM_PIXELS_SIZE)
        ::abort();
    // Touch the frame's first and last byte, as an effect would.
    bytes[0] ^= 1;
    bytes[frameBytes - 1] ^= 1;
    ++g_processed;
    return 0;
}

int ms_ocv_module_set_background(MSOcvModule *inst, const char *background)
{
    if (!inst || !background || ::strnlen(background, ZV_SHM_BG_PATH_SIZE) >= ZV_SHM_BG_PATH_SIZE)
        ::abort();
    return 0;
}

int ms_ocv_module_set_beautify(MSOcvModule *inst, int32_t value)
{
    return inst && value >= 0 && value <= 255 ? 0 : (::abort(), -1);
}

int ms_ocv_module_set_brightness(MSOcvModule *inst, int32_t value)
{
    return inst && value >= 0 && value <= 255 ? 0 : (::abort(), -1);
}

int ms_ocv_module_set_quality_level(MSOcvModule *inst, int32_t value)
{
    return inst && value >= 0 && value <= 255 ? 0 : (::abort(), -1);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_block = static_cast<ShmContext *>(::calloc(1, sizeof(ShmContext)));
    if (!g_block)
        ::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Header: everything before slot A's pixels, then slot B's header.
    const size_t headA = offsetof(ShmContext, slot_a) + offsetof(ShmFrameSlot, pixels);
    const size_t headB = offsetof(ShmFrameSlot, pixels);
    auto *raw = reinterpret_cast<uint8_t *>(g_block);
    const size_t a = size < headA ? size : headA;
    std::memcpy(raw, data, a);
    std::memset(raw + a, 0, headA - a);
    const size_t b = size - a < headB ? size - a : headB;
    std::memcpy(&g_block->slot_b, data + a, b);
    std::memset(reinterpret_cast<uint8_t *>(&g_block->slot_b) + b, 0, headB - b);

    MSOcvModule module{};
    const uint8_t stateA = g_block->slot_a.state;
    const uint8_t stateB = g_block->slot_b.state;
    {
        Lumvex worker(g_block, &module);
        worker.serveBlock();
    }
    // A filled slot is always answered (processed, or freed when its frame does not fit); others are left alone.
    for (auto pair : {std::make_pair(stateA, g_block->slot_a.state), std::make_pair(stateB, g_block->slot_b.state)}) {
        if (pair.first == ZV_SLOT_FILLED ? pair.second == ZV_SLOT_FILLED : pair.second != pair.first)
            ::abort();
    }
    return 0;
}
