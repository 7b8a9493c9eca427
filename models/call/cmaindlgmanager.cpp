/*
 * Brings the program's window to the front, switches the screen saver with the conference state,
 * handles messages forwarded by a second instance and runs the exit. A forwarded message raises a
 * window first; once the engine is initialised, "Activate" stops there and other text is parsed as
 * a join link. Exit goes from exitApp through the event loop to the final quit, and releaseOnExit
 * drops the screen-saver object.
 */
#include "models/call/cmaindlgmanager.h"

#include "helpers/cargumentredactor.h"
#include "helpers/cmodualdlgsmanager.h"
#include "helpers/cscreensaver.h"
#include "helpers/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/login/clogindlg.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace zv_app {
namespace models {

CMainDlgManager *CMainDlgManager::instance()
{
    static CMainDlgManager s_instance;
    return &s_instance;
}

CMainDlgManager::CMainDlgManager()
    : m_pScreenSaver(new helpers::CScreenSaver)
{
    qInfo() << "zv_app::models::CMainDlgManager::CMainDlgManager";
}

CMainDlgManager::~CMainDlgManager() = default;

QWidget *CMainDlgManager::currentMainDlg() const
{
    return views::CLoginDlg::s_pInstance;
}

// A minimised window needs showNormal, since raising alone would leave it minimised; a hidden one
// is shown first. Null is accepted and ignored.
void CMainDlgManager::activateAndRaise(QWidget *widget)
{
    if (!widget)
        return;
    if (widget->isMinimized())
        widget->showNormal();
    else if (!widget->isVisible())
        widget->show();
    widget->raise();
    widget->activateWindow();
}

void CMainDlgManager::updateMainDlgVisibility(bool bForce)
{
    Q_UNUSED(bForce);
    // The object is gone after releaseOnExit, and late calls during the exit end here.
    if (!m_pScreenSaver)
        return;
    if (CCallController::instance()->isInConference())
        m_pScreenSaver->disableScreenSaver();
    else
        m_pScreenSaver->enableScreenSaver();
}

void CMainDlgManager::slotOnReceiveDuplicatedAppMessage(QString qstrMsg)
{
    qInfo() << "qstrMsg:" << helpers::CArgumentRedactor::redact(qstrMsg);
    // An open dialog counts as the active window and is preferred. With neither a window nor a
    // login dialog this is null, which both uses below accept.
    QWidget *current = QApplication::activeWindow() ? QApplication::activeWindow() : currentMainDlg();
    if (!CLoginManager::instance()->isInitSdkFinished()) {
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
                                        tr("Another meeting is running on the application."), QMessageBox::Ok,
                                        current);
            // open() returns at once, so the box must delete itself when closed.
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
        // Joining from a link is carried out by the call controller once calls are part of the program.
        qInfo() << "Url join conf type:" << type << ", login status:" << int(CLoginManager::instance()->getLoginStatus());
    }
    parser->clear();
}

void CMainDlgManager::exitApp()
{
    qInfo() << "zv_app::models::CMainDlgManager::exitApp";
    helpers::CModualDlgsManager::closeAllModualDlgs(false);
    // Quitting waits for the next round of the event loop, so the dialogs closed above can finish
    // and the caller can return first.
    QTimer::singleShot(0, this, [this]() { releaseResourceAfterLogoutAndExit(); });
}

void CMainDlgManager::releaseResourceAfterLogoutAndExit()
{
    qInfo() << "zv_app::models::CMainDlgManager::releaseResourceAfterLogoutAndExit";
    if (views::CLoginDlg::s_pInstance)
        views::CLoginDlg::s_pInstance->hide();
    QCoreApplication::quit();
}

void CMainDlgManager::releaseOnExit()
{
    m_pScreenSaver.reset();
}

} // namespace models
} // namespace zv_app
