#include "helpers/cworkerthreads.h"

#include <QDebug>
#include <QThread>

namespace zv_app {
namespace helpers {

void CWorkerThreads::releaseWithOwner(QThread *&thread)
{
    if (!thread)
        return;
    QThread *released = thread;
    thread = nullptr;
    qInfo() << "worker thread" << released << "released, interruption requested:" << released->isInterruptionRequested()
            << ", finished:" << released->isFinished();
    if (!released->isFinished()) {
        // Deleted once it has finished, never from inside its own run: a thread object deleted by another thread
        // while its run is still returning ends the program ("Destroyed while thread is still running").
        QObject::connect(released, &QThread::finished, released, &QObject::deleteLater);
        released->requestInterruption();
        // It may have finished before the connection was made: then its end went unseen.
        if (!released->isFinished())
            return;
    }
    // Ended: its end was queued to an owner that is going, so nothing else deletes it. (A deletion still queued
    // by the connection above is dropped with the object; one that is finishing right now is waited for.)
    delete released;
}

} // namespace helpers
} // namespace zv_app
