// The services the embedding host's commands drive: the login model, the call controller and the window
// manager.

#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QDebug>

namespace zv_app {
namespace models {

// Safe to repeat: Qt::UniqueConnection makes a second connect of the same signal and slot fail, so
// a host message is not handled twice. No delivery type is combined with it, so Qt decides per
// emission: a message emitted on another thread is queued to this object's thread.
void CMeetingFrameWorkCallBackManager::initInstance()
{
    qInfo().noquote() << "zv_app::models::CMeetingFrameWorkCallBackManager::initInstance";
    // Set before connecting, so the services are already in place when the first message can
    // arrive.
    s_pfnDefaultActions = &CMeetingFrameWorkCallBackManager::defaultActions;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventMFWMsg, this, &CMeetingFrameWorkCallBackManager::slotMFWMsg,
                Qt::UniqueConnection);
    else
        qWarning().noquote() << "zv_app::models::CMeetingFrameWorkCallBackManager::initInstance"
                             << "no conference engine manager, host commands will not arrive";
}

// The lambdas capture nothing and look up their singleton at call time, so building or copying the
// set touches none of the services.
CMeetingFrameWorkCallBackManager::Actions CMeetingFrameWorkCallBackManager::defaultActions()
{
    Actions a;
    a.login = [](const QString &user, const QString &password) {
        // Without a config object the login is still attempted, with a null QString as the server.
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        const QString server = config ? config->getServerAddress() : QString();
        // The outcome reaches the host through the login status, not through this result.
        CLoginManager::instance()->login(server, user, password, false, false);
    };
    a.logout = [] { CLoginManager::instance()->logout(); };
    a.joinMeeting = [](bool micOn, bool cameraOn, const QString &number, const QString &name, const QString &password) {
        CCallController *call = CCallController::instance();
        // Both device choices reach the controller before joinConf, so the join starts with them
        // already given.
        call->enableMic(micOn);
        call->enableCamera(cameraOn);
        call->joinConf(number, name, password, 0, 1);
    };
    a.signedInDisplayName = [] { return CLoginManager::instance()->getDisplayName(); };
    a.leaveMeeting = [](bool endMeeting) {
        if (endMeeting)
            CCallController::instance()->terminateConference();
        else
            CCallController::instance()->leaveConf();
    };
    // When no hooks are installed the command is dropped without a log line. The next two actions
    // follow the same rule.
    a.showSettingWindow = [] {
        if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
            windows->showSettingWindow();
    };
    a.bringInMeetingWindowTop = [] {
        if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
            windows->bringInMeetingWindowTop();
    };
    a.unInitialize = [] {
        if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
            windows->exitApp();
    };
    return a;
}

} // namespace models
} // namespace zv_app
