#pragma once

#include <atomic>
#include <mutex>

namespace zvsim {

// Where an engine's events go: the handler the client registered, behind a lock that is held while one of its events
// runs. So unregistering waits for an event that is running, and no event starts once the engine is released.
template <typename Handler>
class EventSink
{
public:
    explicit EventSink(const std::atomic<bool> &released)
        : m_released(released)
    {
    }
    EventSink(const EventSink &) = delete;
    EventSink &operator=(const EventSink &) = delete;

    // Events go to handler from now on; refused (false) once the engine is released.
    bool attach(Handler *handler)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_released)
            return false;
        m_handler = handler;
        return true;
    }
    // No more events to handler, when it is the one registered.
    void detach(Handler *handler)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_handler == handler)
            m_handler = nullptr;
    }
    // No more events to whichever handler is registered.
    void clear()
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_handler = nullptr;
    }
    // Runs event with the handler, holding the lock; false when none is registered or the engine is released.
    // An event may call the engine, and register or unregister, on its own thread (the lock is recursive).
    template <typename Event>
    bool run(Event &&event)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!m_handler || m_released)
            return false;
        event(*m_handler);
        return true;
    }

private:
    const std::atomic<bool> &m_released;
    std::recursive_mutex m_mutex;
    Handler *m_handler = nullptr;
};

} // namespace zvsim
