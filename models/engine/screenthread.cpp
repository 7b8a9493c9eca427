/*
 * Grabs pictures of a window or the screen in a loop on its own thread, wraps each non-null one in
 * an engine record and hands it to a sink. The stop flag and the wait condition work together
 * under m_sleepMutex, so a stop cuts the pause short. Grabber, sink and window are used by run()
 * without a lock and must be set before startGrabbing().
 */
#include "models/engine/screenthread.h"

#include "models/engine/czvsdkmanager.h"
#include "platform/x11/contentpicture.h"
#include "platform/x11/iframegrabber.h"

#include <QDebug>
#include <QImage>

namespace zv_app {
namespace models {

ScreenThread::ScreenThread(QObject *parent)
    : QThread(parent)
{
    qInfo() << "ScreenThread created";
}

ScreenThread::~ScreenThread()
{
    // Must finish before the members are destroyed: run() still uses the grabber, the sink and the
    // mutex.
    stopAndWait();
    qInfo() << "ScreenThread done";
}

void ScreenThread::setWhiteBoardAndWinId(bool isWhiteBoard, WId winId)
{
    qInfo() << "isWhiteBoard:" << isWhiteBoard << ", winid:" << winId;
    m_bIsWhiteBoard = isWhiteBoard;
    m_winId = winId;
}

void ScreenThread::setGrabber(std::unique_ptr<platform::IFrameGrabber> grabber)
{
    m_grabber = std::move(grabber);
}

void ScreenThread::setSink(Sink sink)
{
    m_sink = std::move(sink);
}

void ScreenThread::startGrabbing(QThread::Priority priority)
{
    if (isRunning()) {
        qWarning() << "already running";
        return;
    }
    m_bIsStopped.store(false);
    start(priority);
}

void ScreenThread::stop()
{
    qInfo() << "m_bIsStopped:" << m_bIsStopped.load();
    {
        // Without the mutex the store and wake-up could fall between the test and the wait in
        // run(), and the thread would sleep through its full pause.
        QMutexLocker lock(&m_sleepMutex);
        m_bIsStopped.store(true);
    }
    m_wake.wakeAll();
    qInfo() << "m_bIsStopped:" << m_bIsStopped.load();
}

bool ScreenThread::stopAndWait(unsigned long timeoutMs)
{
    stop();
    return wait(timeoutMs);
}

zv::engine::ZVContentSourceInfo ScreenThread::pictureRecord(const QImage &image)
{
    zv::engine::ZVContentSourceInfo record; // cleared: every field zero but the format field
    record.type = 3;
    record.windowId = nullptr;
    record.keepRatio = false;
    record.captureX = 0;
    record.captureY = 0;
    platform::putContentPicture(record, image.constBits(), image.bytesPerLine(), image.width(), image.height());
    return record;
}

void ScreenThread::run()
{
    qInfo() << "m_bIsStopped:" << m_bIsStopped.load();
    if (!m_grabber)
        m_grabber = std::make_unique<platform::CX11ImageGrabber>();
    if (!m_sink)
        m_sink = [](const zv::engine::ZVContentSourceInfo &source) {
            return CZVSdkManager::instance()->setLocalContentSource(source);
        };
    // Read once per run: a window set later takes effect at the next start.
    const quintptr window = m_bIsWhiteBoard ? static_cast<quintptr>(m_winId) : 0;
    while (!m_bIsStopped.load()) {
        const QImage image = m_grabber->grab(window).convertToFormat(QImage::Format_RGB32);
        if (!image.isNull()) {
            m_sink(pictureRecord(image)); // the engine copies the pixels before it returns
            m_pictures.fetch_add(1);
        }
        // The pause follows the work, so 30 ms of grabbing and sending gives a picture about every
        // 130 ms. A null picture pauses too.
        QMutexLocker lock(&m_sleepMutex);
        if (!m_bIsStopped.load())
            m_wake.wait(&m_sleepMutex, kPeriodMs);
    }
    qInfo() << "done, m_bIsStopped:" << m_bIsStopped.load();
}

} // namespace models
} // namespace zv_app
