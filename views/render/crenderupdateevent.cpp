/*
 * Gives the update event one process-wide type and its own allocator. A sender claims a slot by
 * flipping its flag, and deletion, on whichever thread, recognises a slot by its address and
 * clears that flag.
 */
#include "views/render/crenderupdateevent.h"

#include <atomic>
#include <new>

namespace zv_app {
namespace views {

namespace {

// One slot per renderer that can have an event in flight at a time; more renderers than slots use the heap.
constexpr int kSlots = 32;
struct alignas(std::max_align_t) Slot
{
    unsigned char bytes[64];
};
Slot g_slots[kSlots];
std::atomic<bool> g_used[kSlots];

} // namespace

CRenderUpdateEvent::CRenderUpdateEvent()
    : QEvent(eventType())
{
}

CRenderUpdateEvent::~CRenderUpdateEvent() = default;

QEvent::Type CRenderUpdateEvent::eventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void *CRenderUpdateEvent::operator new(std::size_t size)
{
    static_assert(sizeof(CRenderUpdateEvent) <= sizeof(Slot), "the pool's slots must hold the event");
    // A larger derived class would not fit a slot and goes to the heap.
    if (size <= sizeof(Slot)) {
        for (int i = 0; i < kSlots; ++i) {
            // Reset for each slot, since a failed exchange overwrites it with true.
            bool expected = false;
            // Acquire pairs with the release in operator delete, so the previous event's
            // destruction is finished before the slot is reused.
            if (g_used[i].compare_exchange_strong(expected, true, std::memory_order_acquire)) {
                return g_slots[i].bytes;
            }
        }
    }
    return ::operator new(size);
}

void CRenderUpdateEvent::operator delete(void *pointer) noexcept
{
    for (int i = 0; i < kSlots; ++i) {
        if (pointer == g_slots[i].bytes) {
            g_used[i].store(false, std::memory_order_release);
            return;
        }
    }
    ::operator delete(pointer);
}

} // namespace views
} // namespace zv_app
