#pragma once

// Every top-level window that comes on screen on the test's X display, as the X server reports it: a window that
// shows for a moment between two captures of the screen is seen all the same. It listens on a connection of its
// own, on a thread of its own, from start() to stop().
#include <QRect>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>
#include <thread>

namespace qv_e2e {

class WindowMapWatcher
{
public:
    // One window that was mapped: its owner's process id (0 when it names none, as a window manager's frame),
    // its size when it was mapped, its title, and when (milliseconds since start()).
    struct Mapping
    {
        quint32 window = 0;
        qint64 pid = 0;
        QRect geometry;
        QString title;
        qint64 atMs = 0;
    };

    WindowMapWatcher() = default;
    ~WindowMapWatcher();
    WindowMapWatcher(const WindowMapWatcher &) = delete;
    WindowMapWatcher &operator=(const WindowMapWatcher &) = delete;

    // Starts listening to the display of DISPLAY; gives an error text, empty when it listens.
    QString start();
    void stop();
    // The windows mapped since start(), in the order the X server mapped them.
    QVector<Mapping> mappings() const;
    // The mappings of one process.
    QVector<Mapping> mappingsOf(qint64 pid) const;
    static QString describe(const QVector<Mapping> &mappings);

private:
    void run();

    void *m_connection = nullptr; // xcb_connection_t
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QVector<Mapping> m_mappings;
};

} // namespace qv_e2e
