// The window manager's windows: which main window shows (login, home or meeting) and how it comes forward, the
// waiting indicator, the conference password prompt and the settings window.
#include "views/home/cmaindlgmanager.h"
#include "views/home/cmaindlgmanager_p.h"

#include "helpers/cscreensaver.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwidgetutils.h"
#include "views/home/chomedlg.h"
#include "views/home/cinputpasswordwidget.h"
#include "views/home/csystemtray.h"
#include "views/login/clogindlg.h"
#include "views/base/cmodualdlgsmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"
#include "views/web/cwebbrowserwrapperform.h"

#include <QDebug>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CLoginManager;
using models::CMeetingFrameWorkArgsParser;
using models::CUrlJoinConfArgsParser;
using namespace maindlgmanager_detail;

namespace {

// Works out from the login, call and content stream status which of the login, home and meeting
// windows may show, and shows or hides each to match. The status slots lead to
// updateMainDlgVisibility(), which reads the current state afresh rather than relying on what a
// signal carried, and hands the screen of a hidden window to the one that replaces it. Its flag
// only decides whether windows are also brought forward. After a sign-in the windows are switched
// first and a waiting link is joined second. The password prompt and the settings window are made
// on first use and stand beside this switching.
bool isEmbedded()
{
    return CMeetingFrameWorkArgsParser::instance()->isValid();
}

int osType()
{
    return CUiEnvironment::osType();
}

// These values get an extra activateWindow() after a window is shown. The workaround for maximised
// windows is narrower: it tests for 3000 and 4000 only.
bool isLinuxDesktopKind()
{
    const int os = osType();
    return os == 2000 || os == 3000 || os == 4000;
}

// Brings a minimised window back in the form it had; a window that is not minimised is left alone.
// Minimised can be set together with maximised or full screen, so those are tested first:
// showNormal() alone would lose them.
void restore(QWidget *window)
{
    if (!window->isMinimized())
        return;
    if (window->isMaximized())
        window->showMaximized();
    else if (window->isFullScreen())
        window->showFullScreen();
    else
        window->showNormal();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Windows

QWidget *CMainDlgManager::loginDlg() const
{
    // Null until a login window exists. It is handed out as a plain widget, so callers that need
    // more cast it.
    return CLoginDlg::s_pInstance;
}

// Looks for a visible window in the order login, home, meeting. If none is visible, the result may
// be a hidden window, and it is null when neither home nor login window exists, so callers have to
// check.
QWidget *CMainDlgManager::getActiveMainDlg()
{
    QWidget *login = loginDlg();
    if (login && login->isVisible())
        return login;
    if (m_pHomeDlg && m_pHomeDlg->isVisible())
        return m_pHomeDlg;
    CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance();
    if (meeting && meeting->isVisible())
        return meeting;
    qWarning() << "Failed to get visible dialog, so CHomeDlg as the visible one";
    if (m_pHomeDlg)
        return m_pHomeDlg;
    // Until the home window exists, the login window stands in for it.
    return login;
}

// When embedded, the window is brought forward whatever bActivate says. Otherwise it is activated
// only on request.
void CMainDlgManager::bringForward(QWidget *window, bool bActivate)
{
    if (bActivate) {
        if (isEmbedded())
            CWidgetUtils::toActiveWindowWin32(window);
        else
            window->activateWindow();
    } else if (isEmbedded()) {
        CWidgetUtils::toActiveWindowWin32(window);
    }
}

// Computes the wanted state of all three windows, then applies it in the order login, home,
// meeting, and places the newly shown window last. It can be called at any time: windows already
// in the right state are left alone unless bActivate is true, which also restores and activates a
// visible one.
void CMainDlgManager::updateMainDlgVisibility(bool bActivate)
{
    const enums::LoginStatus login = CLoginManager::instance()->getLoginStatus();
    CCallController *call = CCallController::instance();
    const bool inConf = call->isInConference();
    const int content = call->getContentStreamStatus();
    const bool embedded = isEmbedded();
    // A guest outside a meeting belongs to the login window, inside one to the meeting window. The
    // home window is never shown to a guest.
    const bool anonymous = login == enums::AnonymousLoggedIn || login == enums::AnonymousLoggingIn;
    const bool signedOut = login == enums::NotLogin || login == enums::LoggingIn || login == enums::LoginFailed;
    // While the start-up's remembered sign-in runs, the login window stays off screen: the home window is the
    // first a person sees, and the login window comes only when the sign-in does not succeed.
    auto *loginWindowDlg = qobject_cast<CLoginDlg *>(loginDlg());
    const bool heldBack = loginWindowDlg && loginWindowDlg->isHeldBack();
    // An embedded program shows neither login nor home window, only the meeting. A held-back login
    // window stays hidden even when signed out, so for a while no main window may show.
    const bool showLogin = (signedOut || (anonymous && !inConf)) && !embedded && !heldBack;
    const bool showHome = login == enums::LoggedIn && !inConf && !embedded;
    // Once sending content has started, the meeting window is hidden although the call goes on.
    // Neither login nor home window takes its place then.
    const bool showMeeting = inConf && content != structs::ContentStreamStatus_SendingContentStarted;
    const bool screenDrawing = inConf && content == structs::ContentStreamStatus_SendingContentStarted;
    // Here showMeeting is true as well, so this flag is tested again below to hide the meeting
    // window.
    const bool sendWhiteBoard = inConf && content == structs::ContentStreamStatus_SendingWhiteBoardStarted;
    qInfo() << "bShowLoginDlg:" << showLogin << ", bShowHomeDlg:" << showHome
            << ", bShowPeopleLayoutDlg:" << showMeeting << ", bShowScreenDrawing:" << screenDrawing << "bSendWhiteBoard"
            << sendWhiteBoard;
    // Comes before the check for widgets, so the screen saver follows the call in a program
    // without windows too.
    if (m_pScreenSaver) {
        if (inConf)
            m_pScreenSaver->disableScreenSaver();
        else
            m_pScreenSaver->enableScreenSaver();
    }
    if (!hasWidgets()) {
        // Listeners hear of the change even when there are no windows to switch.
        emit sigActiveMainDlgChanged();
        return;
    }
    const bool linuxKind = isLinuxDesktopKind();
    // The screen of the last window hidden in this pass. It stays null when nothing was visible
    // before, and the new window then keeps its own position.
    QScreen *savedScreen = nullptr;
    auto remember = [&savedScreen](QWidget *window) {
        // A scaled dialog reports its screen itself. Any other widget is asked through its native
        // window, which is missing if it was never created.
        if (auto *scaled = qobject_cast<CBaseScaleDlg *>(window))
            savedScreen = scaled->getDisplayScreen();
        else if (window->windowHandle())
            savedScreen = window->windowHandle()->screen();
    };
    // These record which window came up in this pass. Placing waits until all three are handled:
    // when a call ends, the home window is shown before the meeting window is hidden, and only
    // then is the screen to use known.
    bool loginShown = false, homeShown = false, meetingShown = false;

    if (QWidget *loginWindow = loginDlg()) {
        if (showLogin) {
            if (loginWindow->isVisible()) {
                if (bActivate) {
                    restore(loginWindow);
                    loginWindow->activateWindow();
                }
            } else {
                // The join page shows the meeting number and name as they are now, not as they were when hidden.
                if (CLoginDlg *dlg = qobject_cast<CLoginDlg *>(loginWindow))
                    dlg->refreshData();
                loginWindow->show();
                if (bActivate)
                    loginWindow->activateWindow();
                // On these systems the window is activated after show() even if the caller did not
                // ask for it.
                if (linuxKind)
                    loginWindow->activateWindow();
                loginShown = true;
            }
        } else if (loginWindow->isVisible()) {
            remember(loginWindow);
            loginWindow->hide();
        }
    }

    if (QWidget *home = m_pHomeDlg) {
        if (showHome) {
            if (home->isVisible()) {
                if (bActivate) {
                    restore(home);
                    home->activateWindow();
                }
            } else {
                home->show();
                if (bActivate)
                    home->activateWindow();
                if (linuxKind)
                    home->activateWindow();
                homeShown = true;
            }
        } else if (home->isVisible()) {
            // The screen is read first, while the window is still visible and unchanged; restoring
            // and hiding come after.
            remember(home);
            // These desktops lose a hidden window's maximised state: it is restored now and maximised again
            // when it comes back.
            auto *homeDlg = qobject_cast<CHomeDlg *>(home);
            if (homeDlg && (osType() == 3000 || osType() == 4000) && homeDlg->isMaximized()) {
                // Set before the restore, which ends the maximised state. The placing step further
                // down reads the flag, clears it and maximises the window again.
                homeDlg->m_bMaximizedBeforeHide = true;
                homeDlg->slotOnWinRestore();
            }
            home->hide();
        }
    }

    // The meeting window exists from the first call on, so that it follows the call from its first status.
    CLayoutBackgroundDlg *meeting =
        showMeeting ? CLayoutBackgroundDlg::instance() : CLayoutBackgroundDlg::existingInstance();
    if (meeting) {
        // The meeting window is hidden when it is not wanted and also while the whiteboard is
        // sent, although showMeeting is true in that second case.
        if (!showMeeting || sendWhiteBoard) {
            if (meeting->isVisible()) {
                remember(meeting);
                meeting->hide();
            }
        } else if (meeting->isVisible()) {
            if (bActivate) {
                restore(meeting);
                bringForward(meeting, true);
            }
        } else {
            // Open modal dialogs are closed before the meeting window appears, since an
            // application modal dialog would block input to it.
            CModualDlgsManager::closeAllModualDlgs(false);
            if (savedScreen && !meeting->isMaximized() && !meeting->isFullScreen()) {
                // Asking for the id creates the native window. Before the first show there may be
                // none, and windowHandle() would be null with no screen to set.
                meeting->winId();
                if (meeting->windowHandle())
                    meeting->windowHandle()->setScreen(savedScreen);
                meeting->show();
                // Moves the window to the screen's corner right after it is shown, so that it is
                // on the saved screen before placeOn() centres it.
                meeting->move(savedScreen->geometry().topLeft());
            } else {
                meeting->show();
            }
            bringForward(meeting, bActivate);
            // A full-screen state left from an earlier call is ended here. Whether this call goes
            // full screen is decided again at the end from the config.
            if (meeting->isFullScreen())
                meeting->slotOnWinFullScreenExit();
            if (linuxKind) {
                meeting->activateWindow();
                meeting->show();
            }
            // If the home window is minimised as well, the meeting window is left minimised
            // instead of popping up.
            if (meeting->isMinimized() && !(m_pHomeDlg && m_pHomeDlg->isMinimized()))
                meeting->showNormal();
            meetingShown = true;
        }
    }

    // Moves a window to another screen and centres it there. It needs the native window first, as
    // above, and centres a second time in case setScreenChanged() has altered the size.
    auto placeOn = [](CBaseScaleDlg *window, QScreen *screen) {
        window->winId();
        if (window->windowHandle())
            window->windowHandle()->setScreen(screen);
        window->centerWindowOnScreen();
        window->setScreenChanged();
        window->centerWindowOnScreen();
    };
    // Without a login window (a program that never built one) the sign-out still ends the relogin demand.
    if (loginShown || (showLogin && !loginDlg())) {
        if (savedScreen && loginShown) {
            if (auto *scaled = qobject_cast<CBaseScaleDlg *>(loginDlg()))
                placeOn(scaled, savedScreen);
        }
        // The flag is cleared before the prompt, so one relogin demand gives one prompt. The text
        // stored under 18 takes the number itself: "Error %1" would read "Error 18". Open modal
        // dialogs are closed first so that they do not lie over the prompt.
        if (m_bReloginNeeded) {
            m_bReloginNeeded = false;
            if (m_mapSdkErrorMsg.contains(18)) {
                CModualDlgsManager::closeAllModualDlgs(false);
                showPrompt(tr("Prompt"), m_mapSdkErrorMsg.value(18).arg(18));
            } else {
                qInfo() << "Not found prompt for relogin";
            }
        }
    } else if (homeShown && savedScreen) {
        auto *homeDlg = qobject_cast<CHomeDlg *>(m_pHomeDlg.data());
        if (homeDlg && homeDlg->isMaximized()) {
            // A maximised window cannot be moved: it is restored, and maximises again on the saved screen once
            // the restore has taken effect.
            homeDlg->setMaximizedScreen(savedScreen);
            homeDlg->slotOnWinRestore();
        } else if (auto *scaled = qobject_cast<CBaseScaleDlg *>(m_pHomeDlg.data())) {
            placeOn(scaled, savedScreen);
            // Only a window that was maximised when it was hidden is maximised again, and only
            // after placeOn() has put it on the right screen. Clearing the flag keeps a later show
            // from repeating it.
            if (homeDlg && homeDlg->m_bMaximizedBeforeHide && (osType() == 3000 || osType() == 4000)) {
                homeDlg->m_bMaximizedBeforeHide = false;
                homeDlg->slotOnWinMax();
            }
        }
    } else if (meetingShown && savedScreen && !meeting->isFullScreen()) {
        if (meeting->isMaximized()) {
            // Restored first for the same reason as the home window: while maximised it cannot be
            // moved to the saved screen.
            meeting->slotOnWinRestore();
            meeting->m_bCenterWinFromMaxToNormal = true;
        }
        placeOn(meeting, savedScreen);
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        if (config && config->getFullScreenOnCallConnected()) {
            // Going full screen replaces the centring asked for above, so that request is taken
            // back before the switch.
            meeting->m_bCenterWinFromMaxToNormal = false;
            meeting->switchToFullScreen();
        } else {
            QPointer<CLayoutBackgroundDlg> target(meeting);
            // The sizing waits for the next turn of the event loop, after the show and the screen
            // change. The meeting window is the timer's context, so the call is dropped if the
            // window is destroyed before then.
            QTimer::singleShot(0, meeting, [target]() {
                if (target)
                    target->setProperSizeOnCurrentScreen();
            });
        }
    } else if (meetingShown) {
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        // No screen was carried over, so nothing is moved. Full screen needs the call to be
        // connected here; a meeting window that comes up while still joining keeps its normal size
        // in this pass.
        if (config && config->getFullScreenOnCallConnected() &&
            CCallController::instance()->getCallStatus() == enums::Connected)
            meeting->switchToFullScreen();
    }
    emit sigActiveMainDlgChanged();
}

// Takes a pointer without taking ownership: the former home window is neither hidden nor deleted,
// only cut off from the manager's slots. Null is accepted and leaves the manager without a home
// window.
void CMainDlgManager::setHomeDlg(QWidget *home)
{
    if (m_pHomeDlg)
        disconnect(m_pHomeDlg, nullptr, this, nullptr);
    m_pHomeDlg = home;
    if (auto *homeDlg = qobject_cast<CHomeDlg *>(home))
        connect(homeDlg, &CHomeDlg::sigClose, this, &CMainDlgManager::slotMainDlgClose);
}

// For LoggedIn the order is web pages, then windows, then a waiting link. For other states only
// the windows follow, and a call that was ringing is reset.
void CMainDlgManager::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    qInfo() << "loginStatus:" << int(loginStatus);
    CHomeDlg *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data());
    if (home && (loginStatus == enums::LoggedIn || loginStatus == enums::AnonymousLoggedIn))
        home->updateBrowserRelated();
    // A guest does not see the home window, so its web pages are let go when a guest sign-in
    // starts or succeeds.
    if (home && loginStatus != enums::LoggedIn &&
        (loginStatus == enums::AnonymousLoggedIn || loginStatus == enums::AnonymousLoggingIn))
        home->releaseWebPages();
    if (loginStatus == enums::LoggedIn) {
        if (home) {
            // The pages are released before the disk cache is cleared and loaded again after it,
            // so the new user does not keep pages of the one before. The cache is cleared here
            // only when WebView2 is not in use.
            home->releaseWebPages();
            if (!CLoginManager::instance()->isWebView2Enabled())
                CWebBrowserWrapperForm::clearWebDiskCache(false);
            home->updateWebPages();
        }
        // Comes before the link, because a question about the link takes the active main window as
        // its parent, and that should be the home window by now.
        updateMainDlgVisibility(false);
        execUrlJoinConfInLoginStatus(CUrlJoinConfArgsParser::instance()->getUrlJoinConfType());
        return;
    }
    updateMainDlgVisibility(false);
    CCallController *call = CCallController::instance();
    // Without a full sign-in an incoming call cannot stay open: if the user is signed out while it
    // rings, the status goes back to Idle.
    if (call->getCallStatus() == enums::IncomingCall || call->getCallStatus() == enums::IncomingInvitation) {
        qWarning() << "Improper call status, change call status to Idle";
        call->setCallStatus(enums::Idle);
    }
}

// Returns kept frames first, then handles a pending relogin, and only then updates the windows.
void CMainDlgManager::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    const enums::CallStatus previous = CCallController::instance()->getPreCallStatus();
    // Covers two ways out of a call: Connected to anything else, and P2pConnecting straight to
    // Ended. Joining to Ended is not among them, so the check on m_mapFrames below handles it.
    if ((previous == enums::Connected && callStatus != enums::Connected) ||
        (previous == enums::P2pConnecting && callStatus == enums::Ended))
        releaseKeptFrames();
    // Frames that went out before the call connected (a local preview of a failed join) go back too.
    if ((callStatus == enums::Ended || callStatus == enums::Idle) && !m_mapFrames.isEmpty())
        releaseKeptFrames();
    // A relogin demanded during a call waits until the call is over: at Connected nothing happens,
    // at Ended the login is failed on purpose. An incoming invitation counts as not being in a
    // call. The flag stays set here; updateMainDlgVisibility() clears it when the login window
    // comes up.
    if (m_bReloginNeeded && !m_bExitStarted &&
        (callStatus == enums::Idle || callStatus == enums::IncomingInvitation || callStatus == enums::Ended) &&
        CLoginManager::instance()->getLoginStatus() == enums::LoggedIn) {
        qInfo() << "Not in a call and relogin needed";
        CLoginManager::instance()->onLoggingInFailed(true);
        return;
    }
    updateMainDlgVisibility(false);
}

void CMainDlgManager::slotOnWaitQueue(int queueSize)
{
    // Once made, the meeting window hears the queue itself. A queue that comes before any call made it (a
    // signed-in user's first join, queued by a waiting room) makes it now and hands it the place, so its waiting
    // card shows instead of the home window under its spinner.
    if (CLayoutBackgroundDlg::existingInstance())
        return;
    CLayoutBackgroundDlg::instance()->slotOnWaitQueue(queueSize);
}

void CMainDlgManager::slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo)
{
    // The argument is not needed, because the status is read again from the call controller. The
    // controller must therefore hold the new status before this slot runs.
    Q_UNUSED(contentStreamInfo)
    updateMainDlgVisibility(false);
}

void CMainDlgManager::slotOnLanguageChanged()
{
    updateErrorMessages();
}

void CMainDlgManager::slotOnWebView2Disabled()
{
    qInfo() << "webview2 disabled, recreate home browser widgets with Qt WebEngine";
    if (auto *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data()))
        home->updateBrowserRelated();
}

// Shows the indicator over one window only, the first visible one in the order login, home,
// meeting. If none is visible, nothing is shown.
void CMainDlgManager::slotOnShowWaiting()
{
    if (!hasWidgets())
        return;
    QWidget *login = loginDlg();
    if (login && login->isVisible()) {
        // The overlay is given the window's own position and size, so it covers exactly that
        // window.
        if (auto *scaled = qobject_cast<CBaseScaleDlg *>(login))
            scaled->showWaitingDlg(scaled->x(), scaled->y(), scaled->width(), scaled->height());
        return;
    }
    if (m_pHomeDlg && m_pHomeDlg->isVisible()) {
        if (auto *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data()))
            home->showWaitingDlg();
        else if (auto *scaled = qobject_cast<CBaseScaleDlg *>(m_pHomeDlg.data()))
            scaled->showWaitingDlg(scaled->x(), scaled->y(), scaled->width(), scaled->height());
        return;
    }
    // Once the call is over the meeting window is on its way out: its overlay would outlive it.
    CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance();
    if (meeting && meeting->isVisible() && CCallController::instance()->isInConference())
        meeting->showWaitingDlg();
}

// Hides the indicator on all three windows, not just the visible one, since the windows may have
// been switched after it was shown. The meeting window is only looked up, so this does not create
// one.
void CMainDlgManager::slotOnHideWaiting()
{
    if (auto *scaled = qobject_cast<CBaseScaleDlg *>(loginDlg()))
        scaled->hideWaitingDlg();
    if (auto *scaled = qobject_cast<CBaseScaleDlg *>(m_pHomeDlg.data()))
        scaled->hideWaitingDlg();
    if (CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance())
        meeting->hideWaitingDlg();
}

// Makes the prompt on first use and keeps it. The connections are made together with it; made on
// each call, one click would reach the call controller several times. Returns null without
// widgets.
CInputPasswordWidget *CMainDlgManager::passwordPrompt()
{
    if (!m_pInputPdWidget && hasWidgets()) {
        m_pInputPdWidget = new CInputPasswordWidget(nullptr);
        CCallController *call = CCallController::instance();
        connect(m_pInputPdWidget, &CInputPasswordWidget::sigClickedCloseBtn, call, &CCallController::slotOnPdCloseBtn);
        connect(m_pInputPdWidget, &CInputPasswordWidget::sigClickedSureBtn, call, &CCallController::slotOnpdSureBtn);
    }
    return m_pInputPdWidget;
}

void CMainDlgManager::showPasswordPrompt()
{
    if (CInputPasswordWidget *prompt = passwordPrompt()) {
        prompt->show();
        prompt->raise();
        prompt->activateWindow();
    }
}

// The prompt is only hidden, so the next showPasswordPrompt() uses the same one. One that was
// never made is not created just to be hidden.
void CMainDlgManager::hidePasswordPrompt()
{
    if (m_pInputPdWidget)
        m_pInputPdWidget->hide();
}

void CMainDlgManager::slotBringInputPdWidgetTop()
{
    QWidget *modal = QApplication::activeModalWidget();
    // className() returns a C string; wrapping it in a QByteArray makes == compare the text and
    // not the pointers.
    if (modal && QByteArray(modal->metaObject()->className()) == "zv_app::views::CInputPasswordWidget")
        CWidgetUtils::toActiveWindowWin32(modal);
}

// Keeps at most one settings window: a visible one is brought forward, a hidden one is shown again
// and otherwise a new one is made.
void CMainDlgManager::showSettingWindow()
{
    qInfo() << "zv_app::views::CMainDlgManager::showSettingWindow";
    if (m_pSettingWindow && m_pSettingWindow->isVisible()) {
        CWidgetUtils::toActiveWindowWin32(m_pSettingWindow);
        return;
    }
    if (!m_pSettingWindow) {
        m_pSettingWindow = new views::CContainerSettingsFormWidget(nullptr);
        m_pSettingWindow->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        // Closing deletes the window, so the next call makes a new one. Its modality is therefore
        // chosen anew each time, by whether a meeting is running at that moment.
        m_pSettingWindow->setAttribute(Qt::WA_DeleteOnClose);
        // Outside a meeting the settings window blocks the other windows.
        if (!CCallController::instance()->isInConference())
            m_pSettingWindow->setWindowModality(Qt::ApplicationModal);
    }
    m_pSettingWindow->show();
    // Waits 50 ms so that the window has been shown before the windows are put in order.
    QTimer::singleShot(50, this, &CMainDlgManager::bringInMeetingWindowTop);
}

// Makes sure the window exists before the page is set. A settings window that is already open
// changes to the page as well.
void CMainDlgManager::showSettingPage(int page)
{
    showSettingWindow();
    if (auto *window = qobject_cast<views::CContainerSettingsFormWidget *>(m_pSettingWindow.data()))
        window->setCurrentPage(page);
}

// Brings the meeting window forward first and the modal dialog after it; the other way round, the
// meeting window would cover the dialog.
void CMainDlgManager::bringInMeetingWindowTop()
{
    qInfo() << "zv_app::views::CMainDlgManager::bringInMeetingWindowTop";
    if (CCallController::instance()->isInConference())
        updateMainDlgVisibility(true);
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Only the settings window and the password prompt are lifted. Any other modal dialog stays
    // where it is.
    const QByteArray className = modal->metaObject()->className();
    if (className == "zv_app::views::CContainerSettingsFormWidget" ||
        className == "zv_app::views::CInputPasswordWidget" || modal == m_pSettingWindow)
        CWidgetUtils::toActiveWindowWin32(modal);
}

void CMainDlgManager::slot_showWindow()
{
    updateMainDlgVisibility(true);
}

// Reacts to a plain click on the tray icon. Other reasons, such as opening its context menu, leave
// the windows alone.
void CMainDlgManager::slot_Activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        updateMainDlgVisibility(true);
}

// During a meeting, quitting only closes the meeting window and returns, so the program goes on if
// the user stays. Outside a meeting it takes the same path as closing the home window.
void CMainDlgManager::slot_quitApp()
{
    CSystemTray *tray = CSystemTray::existingInstance();
    if (tray && tray->isInConference()) {
        // Closing the meeting window asks whether to leave.
        if (CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance())
            meeting->close();
        return;
    }
    slotMainDlgClose();
}

} // namespace views
} // namespace zv_app
