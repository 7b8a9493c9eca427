/*
 * Turns engine events into the sharing state that the ISharingCallControl getters return. Content
 * events set the status and the supported mode, white-list events set the restriction flag, and
 * the end of a call resets the status. Status changes go through setStatus(), which tells
 * listeners. The microphone, camera and conference calls keep no state here and pass straight on
 * to the call controller or the engine manager.
 */
#include "views/share/csharingcallcontrol.h"

#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"

#include <QDebug>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CZVSdkManager;

CSharingCallControl *CSharingCallControl::instance()
{
    static CSharingCallControl *control = new CSharingCallControl();
    return control;
}

CSharingCallControl::CSharingCallControl()
{
    CZVSdkManager *manager = CZVSdkManager::instance();
    connect(manager, &CZVSdkManager::eventContent, this, &CSharingCallControl::slotOnContent);
    connect(manager, &CZVSdkManager::eventWhiteListConfig, this,
            [this](zv::engine::ZVWhiteListConfig config) { m_whiteList = config.whiteList; });
    // Ending a call resets the status alone; the supported mode, the white-list flag and the
    // chosen source keep their values.
    connect(manager, &CZVSdkManager::eventCallEnd, this, [this](zv::engine::ZVCallInfo) { setStatus(0); });
}

void CSharingCallControl::slotOnContent(zv::engine::ZVContentInfo info)
{
    // A disabled event with mode 0 carries no mode, so the last known one stays; an enabled event
    // with mode 0 does overwrite it.
    if (info.supportedMode != 0 || info.enabled)
        m_supportedMode = info.supportedMode;
    // The engine names the stream's state: 1 receiving content, 2 a whiteboard, 3 sending content, 4 a whiteboard.
    setStatus(info.enabled && info.status >= 0 && info.status <= 4 ? info.status : 0);
}

void CSharingCallControl::setStatus(int status)
{
    if (m_status == status)
        return;
    // Stored before the signal, so a slot that reads contentStreamStatus() already gets the new
    // value. Repeats of the same status are dropped above.
    m_status = status;
    qInfo() << "content stream status:" << status;
    emit sigContentStreamStatusChanged(status);
}

void CSharingCallControl::stopCurrentContent(bool resetStatus)
{
    // Only the two sending states are stopped; content being received (1 or 2) goes on. Without
    // resetStatus the old status stays until the next content event or the end of the call.
    if (m_status == 3 || m_status == 4) {
        CZVSdkManager::instance()->stopContent();
        if (resetStatus)
            setStatus(0);
    }
    CZVSdkManager::instance()->setLocalContentWindow(nullptr, 0);
}

void CSharingCallControl::setContentSourceInfo(const zv::engine::ZVContentSourceInfo &source)
{
    m_source = source;
    m_hasSource = true;
}

int CSharingCallControl::conferenceKind() const
{
    return CCallController::instance()->getConferenceKind();
}

bool CSharingCallControl::isConferenceHoster()
{
    return CCallController::instance()->isConferenceHoster();
}

bool CSharingCallControl::enableMic(bool enable)
{
    return CCallController::instance()->enableMic(enable);
}

bool CSharingCallControl::micEnabled()
{
    return CZVSdkManager::instance()->micEnabled();
}

bool CSharingCallControl::enableCamera(bool enable)
{
    return CCallController::instance()->enableCamera(enable);
}

bool CSharingCallControl::cameraEnabled()
{
    return CZVSdkManager::instance()->cameraEnabled();
}

} // namespace views
} // namespace zv_app
