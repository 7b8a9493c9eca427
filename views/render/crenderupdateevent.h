#pragma once

#include <QEvent>

#include <cstddef>

namespace zv_app {
namespace views {

// The event a composing thread posts to its widget when a new picture is ready. Posting hands the event to Qt,
// which deletes it after delivery; the events come from a small fixed pool, so the frame path allocates nothing
// (a full pool falls back to the heap).
class CRenderUpdateEvent : public QEvent
{
public:
    CRenderUpdateEvent();
    ~CRenderUpdateEvent() override;

    static QEvent::Type eventType();

    static void *operator new(std::size_t size);
    static void operator delete(void *pointer) noexcept;
};

} // namespace views
} // namespace zv_app
