#include "views/home/cmaindlgmanager.h"

#include "helpers/cargumentredactor.h"
#include "views/base/cwidgetutils.h"
#include "views/login/cmodualdlgsmanager.h"
#include "helpers/cscreensaver.h"
#include "helpers/curljoinconfargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/login/clogindlg.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/settings/ccontainersettingsformwidget.h"

#include <QApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CELoginManager;
using models::CLoginManager;
using models::CUrlJoinConfArgsParser;
using models::CZVSdkManager;

CMainDlgManager *CMainDlgManager::instance()
{
    static CMainDlgManager s_instance;
    return &s_instance;
}

CMainDlgManager::CMainDlgManager()
    : m_pScreenSaver(new helpers::CScreenSaver)
{
    qInfo() << "zv_app::views::CMainDlgManager::CMainDlgManager";
    connect(CCallController::instance(), &CCallController::sigCallStatusChanged, this,
            &CMainDlgManager::slotOnCallStatusChanged);
    models::IWindowManagerHooks::install(this);
}

CMainDlgManager::~CMainDlgManager()
{
    models::IWindowManagerHooks::uninstall(this);
}

void CMainDlgManager::initConnect()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    connect(zv, &CZVSdkManager::eventDeliverFrame, this, &CMainDlgManager::slotOnDeliverFrame, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventError, this, &CMainDlgManager::slotOnError, Qt::UniqueConnection);
}

QWidget *CMainDlgManager::currentMainDlg() const
{
    return views::CLoginDlg::s_pInstance;
}

void CMainDlgManager::activateAndRaise(QWidget *widget)
{
    if (!widget)
        return;
    if (widget->isMinimized())
        widget->showNormal();
    else if (!widget->isVisible())
        widget->show();
    widget->raise();
    views::CWidgetUtils::toActiveWindowWin32(widget);
}

void CMainDlgManager::updateMainDlgVisibility(bool bForce)
{
    if (bForce)
        qInfo() << "zv_app::views::CMainDlgManager::updateMainDlgVisibility, force";
    if (!m_pScreenSaver)
        return;
    if (CCallController::instance()->isInConference())
        m_pScreenSaver->disableScreenSaver();
    else
        m_pScreenSaver->enableScreenSaver();
    updateMeetingWindow();
}

void CMainDlgManager::updateMeetingWindow()
{
    // Windows need a widget application; a console host of the models has none.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const int status = CCallController::instance()->getCallStatus();
    // Created once the first call starts, so that it follows the call from its first status on.
    views::CLayoutBackgroundDlg *meeting = status == enums::Idle ? views::CLayoutBackgroundDlg::existingInstance()
                                                                 : views::CLayoutBackgroundDlg::instance();
    if (!meeting)
        return;
    if (!CCallController::instance()->isInConference()) {
        meeting->hide();
        return;
    }
    const bool shown = meeting->isVisible();
    activateAndRaise(meeting);
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!shown && status == enums::Connected && config && config->getFullScreenOnCallConnected())
        meeting->switchToFullScreen();
}

void CMainDlgManager::slotOnReceiveDuplicatedAppMessage(QString qstrMsg)
{
    qInfo() << "qstrMsg:" << helpers::CArgumentRedactor::redact(qstrMsg);
    QWidget *current = QApplication::activeWindow() ? QApplication::activeWindow() : currentMainDlg();
    if (!CLoginManager::instance()->isSdkInitialized()) {
        qInfo() << "sdk init is not finished, so only need to activate login window";
        activateAndRaise(current);
        emit sigActivated();
        return;
    }
    activateAndRaise(current);
    emit sigActivated();
    if (qstrMsg == QLatin1String("Activate")) {
        if (CCallController::instance()->isInConference()) {
            auto *box = new QMessageBox(QMessageBox::Information, tr("Prompt"),
                                        tr("Another meeting is running on the application."), QMessageBox::Ok, current);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
        qInfo() << "Only activate the app";
        return;
    }
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    parser->parse(qstrMsg.toUtf8().constData());
    const int type = parser->getUrlJoinConfType();
    if (type == 0) {
        qInfo() << "Invalid url join conf";
    } else {
        CLoginManager *login = CLoginManager::instance();
        CCallController *call = CCallController::instance();
        qInfo() << "Url join conf type:" << type << ", login status:" << int(login->getLoginStatus());
        const bool byNumber = type == 1 || type == 2;
        if (byNumber && login->getLoginStatus() == enums::LoggedIn && !call->isInConference()) {
            // Signed in: the call controller joins the linked meeting by id or alias.
            const QString number = type == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias;
            const QString name =
                parser->m_qstrDisplayName.isEmpty() ? login->getDisplayName() : parser->m_qstrDisplayName;
            call->joinConf(number, name, parser->m_qstrPassword, 0, type);
        }
        // Anonymous joins and signing in first belong to the home window's joining flow.
    }
    parser->clear();
}

int CMainDlgManager::frameKey(const zv::engine::ZVFrame &frame)
{
    if (!frame.isRemote)
        return kLocalVideoKey;
    if (frame.streamType == zv::engine::ZV_STREAM_CONTENT)
        return kRemoteContentKey;
    return frame.streamIndex;
}

void CMainDlgManager::slotOnDeliverFrame(zv::engine::ZVFrame frame)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (m_iFrameRenderMode < 0) {
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        m_iFrameRenderMode = config ? config->getEffectiveRenderMode() : 1;
    }
    const bool gpu = m_iFrameRenderMode >= 2 && m_iFrameRenderMode <= 4;
    // Frames that arrive after the call has ended (already queued) are not kept: nothing would hand them back.
    if (gpu && !m_bExiting && m_iLastCallStatus != enums::Ended && m_iLastCallStatus != enums::Idle) {
        const int key = frameKey(frame);
        auto it = m_mapFrames.find(key);
        if (it != m_mapFrames.end()) {
            if (zv)
                zv->releaseFrame(it.value());
            it.value() = frame;
        } else {
            m_mapFrames.insert(key, frame);
        }
        emit sigDeliverFrame(frame);
        return;
    }
    // The renderer converts the frame during the emission; it goes back right after.
    emit sigDeliverFrame(frame);
    if (zv)
        zv->releaseFrame(frame);
}

void CMainDlgManager::releaseKeptFrames()
{
    qInfo() << "Call ended, release frames, size:" << m_mapFrames.size();
    CZVSdkManager *zv = CZVSdkManager::instance();
    for (auto it = m_mapFrames.begin(); it != m_mapFrames.end(); ++it) {
        if (zv)
            zv->releaseFrame(it.value());
    }
    m_mapFrames.clear();
}

void CMainDlgManager::slotOnCallStatusChanged(int status)
{
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    const bool leftConnected = previous == enums::Connected && status != enums::Connected;
    const bool p2pEnded = previous == enums::P2pConnecting && status == enums::Ended;
    // A join that fails before connecting may have delivered the local preview: those frames go back too.
    const bool endedOtherwise = (status == enums::Ended || status == enums::Idle) && !m_mapFrames.isEmpty();
    if (leftConnected || p2pEnded || endedOtherwise)
        releaseKeptFrames();
    if (status == enums::Ended || status == enums::Idle || status == enums::Joining || status == enums::Calling)
        m_iFrameRenderMode = -1;
    updateMainDlgVisibility();
}

void CMainDlgManager::slotOnError(zv::engine::ZVError err)
{
    qWarning() << "zv_app::views::CMainDlgManager::slotOnError, type:" << err.type << ", action:" << err.action
               << ", code:" << err.code;
    QString message = QString::fromUtf8(err.msg).trimmed();
    if (message.isEmpty())
        message = tr("The operation failed (error %1).").arg(err.code);
    m_qstrLastErrorMessage = message;
    emit sigShowError(message);
}

void CMainDlgManager::showSettingWindow()
{
    qInfo() << "zv_app::views::CMainDlgManager::showSettingWindow";
    if (!m_pSettingWindow) {
        m_pSettingWindow = new views::CContainerSettingsFormWidget(nullptr);
        m_pSettingWindow->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_pSettingWindow->setAttribute(Qt::WA_DeleteOnClose);
        // Outside a meeting the settings window blocks the other windows.
        if (!CCallController::instance()->isInConference())
            m_pSettingWindow->setWindowModality(Qt::ApplicationModal);
    }
    m_pSettingWindow->show();
    m_pSettingWindow->raise();
    views::CWidgetUtils::toActiveWindowWin32(m_pSettingWindow);
}

void CMainDlgManager::bringInMeetingWindowTop()
{
    qInfo() << "zv_app::views::CMainDlgManager::bringInMeetingWindowTop";
    if (CCallController::instance()->isInConference())
        updateMainDlgVisibility(true);
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    const QByteArray className = modal->metaObject()->className();
    if (className == "zv_app::views::CContainerSettingsFormWidget" ||
        className == "zv_app::views::CInputPasswordWidget" || modal == m_pSettingWindow)
        views::CWidgetUtils::toActiveWindowWin32(modal);
}

void CMainDlgManager::exitApp()
{
    qInfo() << "zv_app::views::CMainDlgManager::exitApp";
    if (m_bExiting)
        return;
    m_bExiting = true;
    views::CModualDlgsManager::closeAllModualDlgs(false);
    QTimer::singleShot(0, this, [this]() {
        CZVSdkManager *zv = CZVSdkManager::instance();
        const bool signedIn = CLoginManager::instance()->getLoginStatus() == enums::LoggedIn ||
                              CLoginManager::instance()->getLoginStatus() == enums::AnonymousLoggedIn;
        if (!zv || !signedIn) {
            releaseResourceAfterLogoutAndExit();
            return;
        }
        auto *watcher = new QFutureWatcher<bool>(this);
        connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher]() {
            watcher->deleteLater();
            releaseResourceAfterLogoutAndExit();
        });
        watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [zv]() { return zv->logout(); }));
    });
}

void CMainDlgManager::releaseEngines()
{
    // Nothing may hold an engine frame once the engine is gone.
    if (!m_mapFrames.isEmpty())
        releaseKeptFrames();
    // The messaging session goes first: it still talks to the conference engine's events.
    CELoginManager::releaseinstance();
    if (CZVSdkManager::instance())
        CZVSdkManager::releaseInstance();
}

void CMainDlgManager::releaseResourceAfterLogoutAndExit()
{
    qInfo() << "zv_app::views::CMainDlgManager::releaseResourceAfterLogoutAndExit";
    m_bExiting = true;
    releaseEngines();
    if (m_pSettingWindow)
        m_pSettingWindow->close();
    if (views::CLoginDlg::s_pInstance)
        views::CLoginDlg::s_pInstance->hide();
    QCoreApplication::quit();
}

void CMainDlgManager::releaseOnExit()
{
    m_pScreenSaver.reset();
}

} // namespace views
} // namespace zv_app
