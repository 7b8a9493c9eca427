// A screen grabber that does not stop in time is left to end by itself instead of being waited for on the GUI
// thread, and goes away once it has ended; one that stops stays with its owner.
#include "platform/x11/iframegrabber.h"
#include "views/meeting/enginedrawn/cscreenthreadrelease.h"
#include "models/engine/screenthread.h"

#include <QImage>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

using zv_app::models::ScreenThread;
using zv_app::views::CScreenThreadRelease;

namespace {

// Grabs a small picture; with a gate, each grab first waits until the gate lets it through.
class GatedGrabber : public zv_app::platform::IFrameGrabber
{
public:
    GatedGrabber(QSemaphore *gate, std::atomic<int> *entered)
        : m_gate(gate),
          m_entered(entered)
    {
    }
    QImage grab(quintptr) override
    {
        m_entered->fetch_add(1);
        if (m_gate)
            m_gate->acquire();
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

private:
    QSemaphore *m_gate;
    std::atomic<int> *m_entered;
};

ScreenThread *startedThread(QSemaphore *gate, std::atomic<int> *entered)
{
    auto *thread = new ScreenThread();
    thread->setGrabber(std::make_unique<GatedGrabber>(gate, entered));
    thread->setSink([](const zv::engine::ZVContentSourceInfo &) { return true; });
    thread->startGrabbing();
    return thread;
}

} // namespace

class TstScreenThreadRelease : public QObject
{
    Q_OBJECT
private slots:
    void aThreadThatStopsStaysWithItsOwner();
    void aHangingThreadIsLeftToEndByItself();
};

void TstScreenThreadRelease::aThreadThatStopsStaysWithItsOwner()
{
    // Never started, and started with a grabber that does not hang.
    ScreenThread *idle = new ScreenThread();
    ScreenThread *held = idle;
    QVERIFY(CScreenThreadRelease::stopOrRelease(held, 10000));
    QCOMPARE(held, idle);
    delete idle;

    std::atomic<int> entered{0};
    ScreenThread *running = startedThread(nullptr, &entered);
    QTRY_VERIFY(running->picturesSent() > 0);
    held = running;
    QVERIFY(CScreenThreadRelease::stopOrRelease(held, 10000));
    QCOMPARE(held, running);
    QVERIFY(running->isFinished());
    delete running;

    ScreenThread *none = nullptr;
    QVERIFY(CScreenThreadRelease::stopOrRelease(none, 10));
}

void TstScreenThreadRelease::aHangingThreadIsLeftToEndByItself()
{
    QSemaphore gate;
    std::atomic<int> entered{0};
    ScreenThread *thread = startedThread(&gate, &entered);
    QPointer<ScreenThread> watch(thread);
    // The thread is inside a grab that will not return until the gate opens.
    QTRY_VERIFY(entered.load() > 0);
    ScreenThread *held = thread;
    QVERIFY(!CScreenThreadRelease::stopOrRelease(held, 50));
    QCOMPARE(held, static_cast<ScreenThread *>(nullptr));
    QVERIFY(watch);
    QVERIFY(thread->isStopRequested());
    QVERIFY(thread->isRunning());
    // The grab returns: the thread sees its stop request, ends, and deletes itself.
    gate.release(100);
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 20000);
}

QTEST_MAIN(TstScreenThreadRelease)
#include "tst_screenthreadrelease.moc"
