/*
 * Runs queued tasks one at a time on a single thread, by due time and then by posting order.
 * post() and postEvery() store an entry in m_queue and its key in m_index, where cancel() finds it
 * by id. run() takes out the earliest entry, drops the lock to call it, and puts it back if it is
 * periodic. On a manual clock advance() moves m_manualTarget, and run() walks m_manualNow up to it
 * from task to task. Once started and stopped, a dispatcher cannot be started again.
 */
#include "engines/sim/dispatcher.h"

#include <algorithm>

namespace zvsim {

Dispatcher::Dispatcher(ClockMode mode)
    : m_mode(mode),
      m_epoch(std::chrono::steady_clock::now())
{
}

Dispatcher::~Dispatcher()
{
    stop();
    if (m_thread.joinable())
        m_thread.detach(); // only when destroyed on its own thread
}

void Dispatcher::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
        return;
    m_started = true;
    m_stopping = false;
    // The lock is still held here, so run() cannot take a task before m_threadId is set, and
    // onDispatcherThread() answers correctly inside tasks.
    m_thread = std::thread([this] { run(); });
    m_threadId = m_thread.get_id();
}

void Dispatcher::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        m_index.clear();
    }
    m_wake.notify_all();
    m_idle.notify_all();
    // A task may call this itself, and a thread cannot join itself; the loop then ends when that
    // task returns. Any other caller waits here for the running task, so it must not hold a lock
    // that task needs.
    if (m_thread.joinable() && std::this_thread::get_id() != m_threadId)
        m_thread.join();
}

bool Dispatcher::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started && !m_stopping;
}

uint64_t Dispatcher::post(Task task, int64_t delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        return 0;
    const uint64_t id = m_nextId++;
    // The sequence number keeps tasks due in the same millisecond in posting order: two posts at
    // 50 without delay get keys such as (50, 3) and (50, 4).
    const Key key{nowLocked() + std::max<int64_t>(0, delayMs), m_seq++};
    m_queue.emplace(key, Entry{id, 0, std::move(task)});
    m_index.emplace(id, key);
    m_wake.notify_all();
    return id;
}

uint64_t Dispatcher::postEvery(int64_t periodMs, Task task, int64_t firstDelayMs)
{
    periodMs = std::max<int64_t>(1, periodMs);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        return 0;
    const uint64_t id = m_nextId++;
    const Key key{nowLocked() + (firstDelayMs < 0 ? periodMs : firstDelayMs), m_seq++};
    m_queue.emplace(key, Entry{id, periodMs, std::move(task)});
    m_index.emplace(id, key);
    m_wake.notify_all();
    return id;
}

void Dispatcher::cancel(uint64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id == 0)
        return;
    // A running entry is out of m_queue, so this flag is what tells run() not to put it back.
    if (id == m_runningId)
        m_runningCancelled = true;
    auto it = m_index.find(id);
    if (it == m_index.end())
        return;
    m_queue.erase(it->second);
    m_index.erase(it);
    m_idle.notify_all();
}

int64_t Dispatcher::nowMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return nowLocked();
}

int64_t Dispatcher::nowLocked() const
{
    if (m_mode == ClockMode::Manual)
        return m_manualNow;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_epoch).count();
}

bool Dispatcher::idleLocked() const
{
    if (m_runningId != 0)
        return false;
    // A clock short of its target means run() has not finished an advance(), even if nothing looks
    // due yet.
    if (m_mode == ClockMode::Manual && m_manualNow != m_manualTarget)
        return false;
    return m_queue.empty() || m_queue.begin()->first.first > nowLocked();
}

bool Dispatcher::advance(int64_t ms, int timeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mode == ClockMode::Manual && ms > 0) {
            m_manualTarget += ms;
            if (!m_started || m_stopping)
                m_manualNow = m_manualTarget;
        }
    }
    m_wake.notify_all();
    if (onDispatcherThread())
        return true;
    return waitIdle(timeoutMs);
}

bool Dispatcher::waitIdle(int timeoutMs)
{
    // The calling task itself counts as running, so the wait could not succeed here.
    if (onDispatcherThread())
        return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_started || m_stopping)
        return true;
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_stopping || idleLocked(); });
}

bool Dispatcher::onDispatcherThread() const
{
    return std::this_thread::get_id() == m_threadId;
}

void Dispatcher::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        const bool manual = m_mode == ClockMode::Manual;
        const int64_t horizon = manual ? m_manualTarget : nowLocked();
        if (m_queue.empty() || m_queue.begin()->first.first > horizon) {
            if (manual)
                m_manualNow = m_manualTarget;
            m_idle.notify_all();
            if (manual || m_queue.empty()) {
                m_wake.wait(lock);
            } else {
                const int64_t due = m_queue.begin()->first.first;
                m_wake.wait_until(lock, m_epoch + std::chrono::milliseconds(due));
            }
            continue;
        }
        // The entry's node leaves the queue and, for a periodic task, goes back in under its next due time, so a
        // steady frame timer allocates nothing per beat.
        auto node = m_queue.extract(m_queue.begin());
        const Key key = node.key();
        Entry &entry = node.mapped();
        // With a 40 ms periodic task posted at 0, advance(100) runs it at 40 and 80, and the clock
        // then moves to 100. The maximum keeps time from going back when advance() passed a due
        // time before start().
        if (manual)
            m_manualNow = std::max(m_manualNow, key.first);
        m_runningId = entry.id;
        m_runningCancelled = false;
        lock.unlock();
        if (entry.task)
            entry.task();
        lock.lock();
        m_runningId = 0;
        if (entry.period > 0 && !m_runningCancelled && !m_stopping) {
            // Counting from the due time, not from now, keeps slow tasks from making the beat
            // drift. On a real clock a beat due at 1040 is kept when it is 2000, but moved to now
            // when it is 2100.
            int64_t due = key.first + entry.period;
            // A real clock that fell far behind skips the missed beats instead of bursting.
            if (!manual && due + 1000 < nowLocked())
                due = nowLocked();
            const Key next{due, m_seq++};
            auto indexed = m_index.find(entry.id);
            if (indexed != m_index.end())
                indexed->second = next;
            else
                m_index.emplace(entry.id, next);
            node.key() = next;
            m_queue.insert(std::move(node));
        } else {
            m_index.erase(entry.id);
        }
    }
    m_idle.notify_all();
}

} // namespace zvsim
