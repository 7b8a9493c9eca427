// The services the embedding host's commands drive. Each command calls the operation the login model, the
// call controller or the window manager offers for it; an operation a class does not offer (yet) is
// reported as unavailable instead of being pretended.

#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/call/cmaindlgmanager.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QDebug>

#include <type_traits>
#include <utility>

namespace zv_app {
namespace models {

namespace {

#define QV_DETECT(Name, expr)                                                                                    \
    template <typename T, typename = void> struct Name : std::false_type {};                                    \
    template <typename T> struct Name<T, std::void_t<decltype(expr)>> : std::true_type {};

QV_DETECT(HasLogin, std::declval<T &>().login(QString(), QString(), QString(), false, false))
QV_DETECT(HasLogout, std::declval<T &>().logout())
QV_DETECT(HasEnableMic, std::declval<T &>().enableMic(true))
QV_DETECT(HasEnableCamera, std::declval<T &>().enableCamera(true))
QV_DETECT(HasJoinConf, std::declval<T &>().joinConf(QString(), QString(), QString(), 0, 1))
QV_DETECT(HasLeaveConf, std::declval<T &>().leaveConf())
QV_DETECT(HasTerminate, std::declval<T &>().terminateConference())
QV_DETECT(HasShowSettings, std::declval<T &>().showSettingWindow())
QV_DETECT(HasBringTop, std::declval<T &>().bringInMeetingWindowTop())
QV_DETECT(HasExitApp, std::declval<T &>().exitApp())

#undef QV_DETECT

void unavailable(const char *what)
{
    qWarning().noquote() << "zv_app::models::CMeetingFrameWorkCallBackManager" << what << "is not available";
}

template <typename L> void login(L *model, const QString &user, const QString &password)
{
    if constexpr (HasLogin<L>::value) {
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        const QString server = config ? config->getServerAddress() : QString();
        model->login(server, user, password, false, false);
    } else {
        Q_UNUSED(model) Q_UNUSED(user) Q_UNUSED(password)
        unavailable("CLoginManager::login");
    }
}

template <typename L> void logout(L *model)
{
    if constexpr (HasLogout<L>::value)
        model->logout();
    else
        unavailable("CLoginManager::logout");
}

template <typename C>
void join(C *call, bool micOn, bool cameraOn, const QString &number, const QString &name, const QString &password)
{
    if constexpr (HasEnableMic<C>::value)
        call->enableMic(micOn);
    else
        unavailable("CCallController::enableMic");
    if constexpr (HasEnableCamera<C>::value)
        call->enableCamera(cameraOn);
    else
        unavailable("CCallController::enableCamera");
    if constexpr (HasJoinConf<C>::value)
        call->joinConf(number, name, password, 0, 1);
    else
        unavailable("CCallController::joinConf");
}

template <typename C> void leave(C *call, bool endMeeting)
{
    if (endMeeting) {
        if constexpr (HasTerminate<C>::value)
            call->terminateConference();
        else
            unavailable("CCallController::terminateConference");
    } else {
        if constexpr (HasLeaveConf<C>::value)
            call->leaveConf();
        else
            unavailable("CCallController::leaveConf");
    }
}

template <typename W> void showSettings(W *windows)
{
    if constexpr (HasShowSettings<W>::value)
        windows->showSettingWindow();
    else
        unavailable("CMainDlgManager::showSettingWindow");
}

template <typename W> void bringTop(W *windows)
{
    if constexpr (HasBringTop<W>::value)
        windows->bringInMeetingWindowTop();
    else
        unavailable("CMainDlgManager::bringInMeetingWindowTop");
}

template <typename W> void exitApp(W *windows)
{
    if constexpr (HasExitApp<W>::value)
        windows->exitApp();
    else
        unavailable("CMainDlgManager::exitApp");
}

} // namespace

void CMeetingFrameWorkCallBackManager::initInstance()
{
    qInfo().noquote() << "zv_app::models::CMeetingFrameWorkCallBackManager::initInstance";
    s_pfnDefaultActions = &CMeetingFrameWorkCallBackManager::defaultActions;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventMFWMsg, this, &CMeetingFrameWorkCallBackManager::slotMFWMsg,
                Qt::UniqueConnection);
    else
        qWarning().noquote() << "zv_app::models::CMeetingFrameWorkCallBackManager::initInstance"
                             << "no conference engine manager, host commands will not arrive";
}

CMeetingFrameWorkCallBackManager::Actions CMeetingFrameWorkCallBackManager::defaultActions()
{
    Actions a;
    a.login = [](const QString &user, const QString &password) { login(CLoginManager::instance(), user, password); };
    a.logout = [] { logout(CLoginManager::instance()); };
    a.joinMeeting = [](bool micOn, bool cameraOn, const QString &number, const QString &name,
                       const QString &password) {
        join(CCallController::instance(), micOn, cameraOn, number, name, password);
    };
    a.signedInDisplayName = [] {
        CLoginManager *model = CLoginManager::instance();
        return model ? model->m_qstrDisplayName : QString();
    };
    a.leaveMeeting = [](bool endMeeting) { leave(CCallController::instance(), endMeeting); };
    a.showSettingWindow = [] { showSettings(CMainDlgManager::instance()); };
    a.bringInMeetingWindowTop = [] { bringTop(CMainDlgManager::instance()); };
    a.unInitialize = [] { exitApp(CMainDlgManager::instance()); };
    return a;
}

} // namespace models
} // namespace zv_app
