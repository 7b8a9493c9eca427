#include "views/meeting/enginedrawn/cscreenthreadrelease.h"

#include "models/engine/screenthread.h"

#include <QDebug>

namespace zv_app {
namespace views {

bool CScreenThreadRelease::stopOrRelease(models::ScreenThread *&thread, unsigned long waitMs)
{
    if (!thread)
        return true;
    if (thread->stopAndWait(waitMs))
        return true;
    qWarning() << "The screen grabber did not stop within" << waitMs << "ms; it is left to finish on its own";
    models::ScreenThread *late = thread;
    thread = nullptr;
    late->setParent(nullptr);
    QObject::connect(late, &QThread::finished, late, &QObject::deleteLater);
    // It may have ended between the wait and the connection: then no finished signal is left to come.
    if (late->isFinished())
        late->deleteLater();
    return false;
}

} // namespace views
} // namespace zv_app
