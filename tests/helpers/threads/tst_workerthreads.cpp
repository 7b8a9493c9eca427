// A worker thread let go with its owner: an ended one is deleted, a running one is told to stop and is deleted
// once it has finished (never while it runs), and the owner's pointer is cleared either way.

#include "helpers/cworkerthreads.h"

#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using zv_app::helpers::CWorkerThreads;

class TstWorkerThreads : public QObject
{
    Q_OBJECT
private slots:
    void endedWorkerIsDeleted();
    void runningWorkerIsDeletedOnceFinished();
    void noWorkerIsNothing();
};

void TstWorkerThreads::endedWorkerIsDeleted()
{
    QThread *thread = QThread::create([] {});
    QPointer<QThread> watch(thread);
    thread->start();
    QVERIFY(thread->wait(10000));
    CWorkerThreads::releaseWithOwner(thread);
    QVERIFY(!thread);
    QVERIFY(!watch);
}

void TstWorkerThreads::runningWorkerIsDeletedOnceFinished()
{
    QSemaphore released;
    bool sawInterruption = false;
    QThread *thread = QThread::create([&] {
        released.acquire();
        sawInterruption = QThread::currentThread()->isInterruptionRequested();
    });
    QPointer<QThread> watch(thread);
    thread->start();
    CWorkerThreads::releaseWithOwner(thread);
    QVERIFY(!thread);
    // Still running: not deleted under its own feet.
    QVERIFY(watch);
    // Nor while the event loop runs before it has finished.
    QTest::qWait(50);
    QVERIFY(watch);
    released.release();
    QVERIFY(watch->wait(10000));
    QVERIFY(sawInterruption);
    QTRY_VERIFY(!watch);
}

void TstWorkerThreads::noWorkerIsNothing()
{
    QThread *thread = nullptr;
    CWorkerThreads::releaseWithOwner(thread);
    QVERIFY(!thread);
}

QTEST_GUILESS_MAIN(TstWorkerThreads)
#include "tst_workerthreads.moc"
