#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace zvsim {

// The engine thread. Every callback an engine makes runs here, never inside the caller's own call.
// Its clock is either real (steady time) or manual: a manual clock stands still until advance() moves it,
// so timed behaviour (frame rates, periodic indications, scripted participants) is driven without sleeping.
class Dispatcher
{
public:
    using Task = std::function<void()>;
    enum class ClockMode { RealTime, Manual };

    explicit Dispatcher(ClockMode mode = ClockMode::RealTime);
    ~Dispatcher();
    Dispatcher(const Dispatcher &) = delete;
    Dispatcher &operator=(const Dispatcher &) = delete;

    void start();
    // After stop() returns no task runs any more (called from a task, no task after the current one).
    // Pending tasks are dropped.
    void stop();
    bool isRunning() const;

    // Runs the task once after delayMs of engine time; returns an id for cancel().
    uint64_t post(Task task, int64_t delayMs = 0);
    // Runs the task every periodMs, the first time after firstDelayMs (the period when negative).
    uint64_t postEvery(int64_t periodMs, Task task, int64_t firstDelayMs = -1);
    void cancel(uint64_t id);

    ClockMode clockMode() const { return m_mode; }
    int64_t nowMs() const;
    // Manual clock: moves time on by ms and, unless called on the engine thread, returns once every task due
    // by then has run (false on timeout). Real clock: only waits until idle.
    bool advance(int64_t ms, int timeoutMs = 10000);
    // Waits until no task is due and none is running.
    bool waitIdle(int timeoutMs = 10000);
    bool onDispatcherThread() const;

private:
    struct Entry
    {
        uint64_t id = 0;
        int64_t period = 0;
        Task task;
    };
    using Key = std::pair<int64_t, uint64_t>; // due time, sequence

    void run();
    int64_t nowLocked() const;
    bool idleLocked() const;

    const ClockMode m_mode;
    const std::chrono::steady_clock::time_point m_epoch;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::map<Key, Entry> m_queue;
    std::unordered_map<uint64_t, Key> m_index;
    uint64_t m_nextId = 1;
    uint64_t m_seq = 0;
    uint64_t m_runningId = 0;
    bool m_runningCancelled = false;
    int64_t m_manualNow = 0;
    int64_t m_manualTarget = 0;
    bool m_stopping = false;
    bool m_started = false;
    std::thread m_thread;
    std::thread::id m_threadId;
};

} // namespace zvsim
