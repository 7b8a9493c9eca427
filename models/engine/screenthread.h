#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QMutex>
#include <QThread>
#include <QWindow>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

namespace zv_app {
namespace platform {
class IFrameGrabber;
}

namespace models {

// Feeds the conference engine with pictures of one window or of the whole screen, every 100 ms, from a thread
// of its own, when the engine does not capture the content itself. The pictures come from a grabber with its own
// X connection on this thread (Qt's screen grabs are for the GUI thread only).
//
// Owners start it with startGrabbing() and end it with stopAndWait(); the destructor does the same, so an owner
// that goes away never leaves it running. stop() may come from any thread, also before the thread runs: a stop
// is never lost, and startGrabbing() is what clears it for the next run.
class ScreenThread : public QThread
{
    Q_OBJECT
public:
    using Sink = std::function<bool(const zv::engine::ZVContentSourceInfo &)>;
    static constexpr int kPeriodMs = 100;

    explicit ScreenThread(QObject *parent = nullptr);
    ~ScreenThread() override;

    void setWhiteBoardAndWinId(bool isWhiteBoard, WId winId);
    // The grabber used by the thread (the X11 one by default); set before starting.
    void setGrabber(std::unique_ptr<platform::IFrameGrabber> grabber);
    // Where the pictures go (the engine's local content source by default); called on the thread.
    void setSink(Sink sink);

    void startGrabbing(QThread::Priority priority = QThread::InheritPriority);
    void stop();
    // Stops and waits until the thread has finished; true when it has.
    bool stopAndWait(unsigned long timeoutMs = ULONG_MAX);
    bool isStopRequested() const { return m_bIsStopped.load(); }
    int picturesSent() const { return m_pictures.load(); }

    // The record handed to the engine for one picture.
    static zv::engine::ZVContentSourceInfo pictureRecord(const QImage &image);

protected:
    void run() override;

private:
    std::atomic<bool> m_bIsStopped{false};
    bool m_bIsWhiteBoard = false;
    WId m_winId = 0;
    std::unique_ptr<platform::IFrameGrabber> m_grabber;
    Sink m_sink;
    std::atomic<int> m_pictures{0};
    QMutex m_sleepMutex;
    QWaitCondition m_wake;
};

} // namespace models
} // namespace zv_app
