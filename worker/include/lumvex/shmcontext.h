/* The effects block shared between the conference engine and lumvex.
 *
 * Packed, little-endian, no gaps. The only hand-over between the two processes is each slot's one-byte `state`:
 * a side touches the other fields of a slot only while `state` says the slot is its own (engine: 0 or 2,
 * worker: 1), and it stores `state` last, with release ordering; the other side loads it with acquire ordering. */
#ifndef LUMVEX_SHMCONTEXT_H
#define LUMVEX_SHMCONTEXT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZV_SHM_KEY 0x60001u
#define ZV_SHM_BG_PATH_SIZE 1032u
/* 2048 x 2048 x 3 / 2 + 2 */
#define ZV_SHM_PIXELS_SIZE 6291458u
#define ZV_SHM_SIZE 12583987u

enum ZvSlotState { ZV_SLOT_FREE = 0, ZV_SLOT_FILLED = 1, ZV_SLOT_PROCESSED = 2 };

#pragma pack(push, 1)
typedef struct ShmFrameSlot
{
    uint8_t state;
    uint64_t timestamp;
    uint32_t width;
    uint32_t height;
    uint8_t pixels[ZV_SHM_PIXELS_SIZE];
} ShmFrameSlot;

typedef struct ShmContext
{
    uint8_t enabled;
    uint8_t brightness;
    uint8_t beautify;
    uint8_t quality_level;
    uint8_t bg_changed;
    char bg_path[ZV_SHM_BG_PATH_SIZE];
    ShmFrameSlot slot_a;
    ShmFrameSlot slot_b;
} ShmContext;
#pragma pack(pop)

#ifdef __cplusplus
#define ZV_STATIC_ASSERT static_assert
#else
#define ZV_STATIC_ASSERT _Static_assert
#endif
ZV_STATIC_ASSERT(sizeof(ShmFrameSlot) == 6291475, "frame slot size");
ZV_STATIC_ASSERT(sizeof(ShmContext) == ZV_SHM_SIZE, "effects block size");
ZV_STATIC_ASSERT(offsetof(ShmContext, bg_changed) == 4, "bg_changed offset");
ZV_STATIC_ASSERT(offsetof(ShmContext, bg_path) == 5, "bg_path offset");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_a) == 1037, "slot A offset");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_b) == 6292512, "slot B offset");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_a) + offsetof(ShmFrameSlot, timestamp) == 1038, "slot A timestamp");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_a) + offsetof(ShmFrameSlot, width) == 1046, "slot A width");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_a) + offsetof(ShmFrameSlot, height) == 1050, "slot A height");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_a) + offsetof(ShmFrameSlot, pixels) == 1054, "slot A pixels");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_b) + offsetof(ShmFrameSlot, timestamp) == 6292513, "slot B timestamp");
ZV_STATIC_ASSERT(offsetof(ShmContext, slot_b) + offsetof(ShmFrameSlot, pixels) == 6292529, "slot B pixels");

static inline uint8_t zv_slot_state_load(const ShmFrameSlot *slot)
{
    return __atomic_load_n(&slot->state, __ATOMIC_ACQUIRE);
}

static inline void zv_slot_state_store(ShmFrameSlot *slot, uint8_t state)
{
    __atomic_store_n(&slot->state, state, __ATOMIC_RELEASE);
}

/* bg_changed is handed over the same way: the peer writes the whole path first. */
static inline uint8_t zv_bg_changed_load(const ShmContext *ctx)
{
    return __atomic_load_n(&ctx->bg_changed, __ATOMIC_ACQUIRE);
}

static inline void zv_bg_changed_store(ShmContext *ctx, uint8_t v)
{
    __atomic_store_n(&ctx->bg_changed, v, __ATOMIC_RELEASE);
}

/* Clears the flag and says whether it was set, in one step: a change the peer marks after this is not lost. */
static inline uint8_t zv_bg_changed_take(ShmContext *ctx)
{
    return __atomic_exchange_n(&ctx->bg_changed, 0, __ATOMIC_ACQ_REL);
}

/* Whether a frame of width x height fits a slot. The product is taken in 64 bits so that large sizes cannot wrap
 * around into an accepted value. */
static inline int zv_frame_size_ok(uint32_t width, uint32_t height)
{
    uint64_t bytes3;
    if (width == 0 || height == 0)
        return 0;
    bytes3 = 3ull * (uint64_t)width * (uint64_t)height;
    if (bytes3 >= (1ull << 32))
        return 0;
    return (bytes3 & ~1ull) <= 2ull * ZV_SHM_PIXELS_SIZE;
}

#ifdef __cplusplus
}
#endif

#endif
