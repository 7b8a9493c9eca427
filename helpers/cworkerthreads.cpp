#include "helpers/cworkerthreads.h"

#include <QDebug>
#include <QThread>

namespace zv_app {
namespace helpers {

void CWorkerThreads::releaseWithOwner(QThread *&thread)
{
    if (!thread)
        return;
    qInfo() << "worker thread" << thread << "released, interruption requested:" << thread->isInterruptionRequested()
            << ", finished:" << thread->isFinished();
    if (thread->isFinished())
        delete thread;
    else
        thread->requestInterruption();
    thread = nullptr;
}

} // namespace helpers
} // namespace zv_app
