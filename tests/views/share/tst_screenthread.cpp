// The grabber thread: the record each picture travels in, the thread it runs on, and stopping it safely.
#include "platform/x11/contentpicture.h"
#include "platform/x11/iframegrabber.h"
#include "models/engine/screenthread.h"

#include <QMutex>
#include <QtTest>

using zv_app::models::ScreenThread;
using zv_app::platform::CFakeFrameGrabber;

namespace {

// What the sink gathers. The grabber thread appends to it while the test thread waits, so the
// lists are shared and guarded by the mutex.
struct Received
{
    QMutex mutex;
    QList<QThread *> threads;
    QList<zv::engine::ZVContentSourceInfo> records;
    QList<QRgb> firstPixels; // read during the call, while the picture lives
};

// The returned sink holds a reference, so the Received has to outlive the thread that calls it.
ScreenThread::Sink recorder(Received &into)
{
    return [&into](const zv::engine::ZVContentSourceInfo &record) {
        int bytesPerLine = 0;
        const uint8_t *pixels = zv_app::platform::contentPicture(record, bytesPerLine);
        // One lock spans the three appends, so index i in each list describes the same picture.
        QMutexLocker lock(&into.mutex);
        into.threads << QThread::currentThread();
        into.records << record;
        // A missing picture is noted as 0, which differs from the fake's first counts, 1 and 2.
        into.firstPixels << (pixels ? *reinterpret_cast<const QRgb *>(pixels) : 0u);
        return true;
    };
}

} // namespace

class TstScreenThread : public QObject
{
    Q_OBJECT
private slots:
    void picturesCarryTheirRecordAndComeFromTheThread();
    void aStopBeforeTheThreadRunsIsKept();
    void restartsAfterItFinished();
    void destroyingARunningThreadStopsIt();
};

void TstScreenThread::picturesCarryTheirRecordAndComeFromTheThread()
{
    Received got;
    // The thread takes ownership, so a plain pointer is kept for asking the grabber afterwards
    // which window it was given.
    auto *grabber = new CFakeFrameGrabber(QSize(40, 30));
    ScreenThread thread;
    thread.setGrabber(std::unique_ptr<CFakeFrameGrabber>(grabber));
    thread.setSink(recorder(got));
    thread.setWhiteBoardAndWinId(true, 0x4a0001);
    thread.startGrabbing();
    // Two pictures are awaited because the first pixel of the second one is read below.
    QTRY_VERIFY(thread.picturesSent() >= 2);
    // The thread has to end before the totals are compared, or another picture could arrive
    // between the two readings.
    QVERIFY(thread.stopAndWait(5000));
    QCOMPARE(grabber->lastWindow(), quintptr(0x4a0001));

    QMutexLocker lock(&got.mutex);
    QCOMPARE(got.records.size(), thread.picturesSent());
    for (QThread *t : got.threads)
        QCOMPARE(t, static_cast<QThread *>(&thread));
    const zv::engine::ZVContentSourceInfo &r = got.records.first();
    QCOMPARE(r.type, 3);
    QCOMPARE(r.windowTitle[0], '\0');
    QCOMPARE(r.windowId, nullptr);
    QCOMPARE(r.keepRatio, false);
    QCOMPARE(r.captureX, 0);
    QCOMPARE(r.captureY, 0);
    QCOMPARE(r.captureSize.width, 40);
    QCOMPARE(r.captureSize.height, 30);
    // Bytes in one row: 40 pixels of 4 bytes make 160.
    QCOMPARE(r.reservedInt4, 40 * 4);
    QCOMPARE(r.reservedInt5, 13);
    // Each picture is a new one: the fake counts its grabs in the first pixel.
    QCOMPARE(got.firstPixels.at(0) & 0xffffff, 1u);
    // The mask drops the alpha byte and leaves the 24 bits that hold the count.
    QCOMPARE(got.firstPixels.at(1) & 0xffffff, 2u);

    // Without the window flag the whole screen (window 0) is grabbed.
    ScreenThread screen;
    auto *screenGrabber = new CFakeFrameGrabber;
    screen.setGrabber(std::unique_ptr<CFakeFrameGrabber>(screenGrabber));
    Received none;
    screen.setSink(recorder(none));
    // The same id is passed with the flag off, so a grab of window 0 shows that the flag decides,
    // not the id.
    screen.setWhiteBoardAndWinId(false, 0x4a0001);
    screen.startGrabbing();
    QTRY_VERIFY(screen.picturesSent() >= 1);
    screen.stopAndWait();
    QCOMPARE(screenGrabber->lastWindow(), quintptr(0));
}

void TstScreenThread::aStopBeforeTheThreadRunsIsKept()
{
    Received got;
    ScreenThread thread;
    thread.setGrabber(std::make_unique<CFakeFrameGrabber>());
    thread.setSink(recorder(got));
    // The owner's stop comes while the thread is still starting: it must not be forgotten.
    thread.start();
    thread.stop();
    QVERIFY(thread.wait(5000));
    QVERIFY(thread.isStopRequested());
    // One picture may still get through when the thread reached its grab before the stop.
    QVERIFY(thread.picturesSent() <= 1);
}

void TstScreenThread::restartsAfterItFinished()
{
    Received got;
    ScreenThread thread;
    thread.setGrabber(std::make_unique<CFakeFrameGrabber>());
    thread.setSink(recorder(got));
    thread.startGrabbing();
    QTRY_VERIFY(thread.picturesSent() >= 1);
    QVERIFY(thread.stopAndWait(5000));
    // The second run has to pass this total, so pictures sent by the first run cannot satisfy the
    // wait.
    const int first = thread.picturesSent();
    thread.startGrabbing();
    QVERIFY(!thread.isStopRequested());
    QTRY_VERIFY(thread.picturesSent() > first);
    QVERIFY(thread.stopAndWait(5000));
}

void TstScreenThread::destroyingARunningThreadStopsIt()
{
    Received got;
    auto thread = std::make_unique<ScreenThread>();
    thread->setGrabber(std::make_unique<CFakeFrameGrabber>());
    thread->setSink(recorder(got));
    thread->startGrabbing();
    QTRY_VERIFY(thread->picturesSent() >= 1);
    // Without this check the reset could meet a thread that had already ended, and the test would
    // prove nothing.
    QVERIFY(thread->isRunning());
    thread.reset(); // never told to stop: the destructor ends it instead of aborting the program
    // The recorder was declared before the thread, so it is still alive after the reset.
    QMutexLocker lock(&got.mutex);
    QVERIFY(!got.records.isEmpty());
}

QTEST_MAIN(TstScreenThread)
#include "tst_screenthread.moc"
