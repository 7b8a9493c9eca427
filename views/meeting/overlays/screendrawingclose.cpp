/*
 * Gives the closing sequence its three steps, linked by the stopped flag that the first step sets
 * and the last one reads.
 */
#include "views/meeting/overlays/screendrawingclose.h"

#include "models/call/ccallcontroller.h"

#include <QByteArray>
#include <QDebug>
#include <QWidget>

namespace zv_app {
namespace views {

using models::CCallController;

bool stopScreenShareForClose(bool callCanStop, const std::function<bool()> &stopLocalContent, bool *stopped)
{
    *stopped = false;
    if (CCallController::instance()->getContentStreamStatus() != structs::ContentStreamStatus_SendingContentStarted)
        return true;
    qInfo() << "stopContent for SendingContentStarted, the call can stop it:" << callCanStop;
    // Returning true with the flag still false lets the overlay close, while endStoppedScreenShare
    // then leaves the call's status alone.
    if (!callCanStop)
        return true;
    if (!stopLocalContent())
        return false;
    *stopped = true;
    return true;
}

void hideAndDeleteScreenDrawing(QWidget *overlay, QWidget *canvas)
{
    for (QWidget *w : {overlay, canvas}) {
        if (w) {
            w->hide();
            // Deferred, so a close begun from one of these widgets' own handlers doesn't delete it
            // under the running code.
            w->deleteLater();
        }
    }
}

void endStoppedScreenShare(bool stopped)
{
    if (stopped)
        CCallController::instance()->setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
}

} // namespace views
} // namespace zv_app
