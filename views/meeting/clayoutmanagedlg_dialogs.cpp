// The self-rendered manager's small meeting dialogs: rename, extend and the face check-in prompts.
#include "views/meeting/clayoutmanagedlg.h"

#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckindlg.h"
#include "views/cards/cconfextenddlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/settings/csettingsform.h"

#include <QDebug>
#include <QTimer>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
// The engine needs a moment after the sharing stopped before the check-in can take the camera.
constexpr int kFaceCheckInDelayMs = 50;
} // namespace

// The prompt for a user who sends nothing, as chosen in slotOnAttendenceFaceCheckIn.
AlertDlg *CLayoutManageDlg::faceCheckInDlg() const
{
    return m_pFaceCheckInDlg;
}

// The prompt for a user who is sending content or a whiteboard at the time of the request.
CCheckInDlg *CLayoutManageDlg::faceCheckInSCDlg() const
{
    return m_pFaceCheckInSCDlg;
}

// Two separate rules: the check-in prompts go in each status but Connected and P2pConnecting,
// while rename and extend go only on the step out of Connected. From Calling to Ended the first
// rule applies and the second does not.
void CLayoutManageDlg::updateMeetingDialogs(int status, int previous)
{
    if (status != enums::Connected && status != enums::P2pConnecting)
        closeFaceCheckInPrompts();
    if (previous == enums::Connected && status != enums::Connected) {
        if (m_pChangeNameWidget)
            m_pChangeNameWidget->hide();
        if (m_pConfExtendDlg)
            m_pConfExtendDlg->hide();
    }
}

// Counterpart of hideMeetingDialogsWithManager. Both dialogs are made on first use, so either may
// not exist yet.
void CLayoutManageDlg::showMeetingDialogsWithManager()
{
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->showForParent();
    if (m_pConfExtendDlg)
        m_pConfExtendDlg->showForParent();
}

// Uses hideForParent and not hide, which updateMeetingDialogs uses when the call leaves Connected:
// here the manager is only hidden for a while.
void CLayoutManageDlg::hideMeetingDialogsWithManager()
{
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->hideForParent();
    if (m_pConfExtendDlg)
        m_pConfExtendDlg->hideForParent();
}

// The flag picks between two pages only: true opens Audio, false opens Video.
void CLayoutManageDlg::slotShowSetting(bool bIsAudioSetting)
{
    CMainDlgManager::instance()->showSettingPage(bIsAudioSetting ? CSettingsForm::Audio : CSettingsForm::Video);
}

void CLayoutManageDlg::slotShowBackgroundSetting()
{
    CMainDlgManager::instance()->showSettingPage(CSettingsForm::Background);
}

// One dialog is made at the first call and used again later, so the current display name has to be
// set before each showing. If there is no SDK manager, an empty name is set.
void CLayoutManageDlg::slotChangeDisPlayName()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotChangeDisPlayName";
    if (!m_pChangeNameWidget) {
        m_pChangeNameWidget = new CChangeNameWidget(nullptr);
        // The two-argument setParent gives ownership to the manager and keeps the dialog a window
        // of its own.
        m_pChangeNameWidget->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }
    QString name;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        name = QString::fromStdString(zv->getDisplayName());
    m_pChangeNameWidget->setDisplayName(name);
    m_pChangeNameWidget->show();
    m_pChangeNameWidget->raise();
}

// Made on first use and kept, like the rename dialog, but shown as it is, with no data set
// beforehand.
void CLayoutManageDlg::slotConfExtend()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotConfExtend";
    if (!m_pConfExtendDlg) {
        m_pConfExtendDlg = new CConfExtendDlg(nullptr);
        m_pConfExtendDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }
    m_pConfExtendDlg->show();
    m_pConfExtendDlg->raise();
}

// Closes whichever prompts exist, so callers need not know which kind was opened.
void CLayoutManageDlg::closeFaceCheckInPrompts()
{
    if (m_pFaceCheckInDlg)
        m_pFaceCheckInDlg->close();
    if (m_pFaceCheckInSCDlg)
        m_pFaceCheckInSCDlg->close();
}

// Replaces an open prompt with a new one, or only closes it when bstart is false. What is being
// sent decides the kind: CCheckInDlg over a share, AlertDlg otherwise. Both lead to
// onFaceCheckInConfirmed.
void CLayoutManageDlg::slotOnAttendenceFaceCheckIn(bool bstart)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnAttendenceFaceCheckIn, bstart:" << bstart;
    closeFaceCheckInPrompts();
    if (!bstart)
        return;
    CCallController *call = CCallController::instance();
    // During a local share the prompt has to stand on the share's window. A null result means no
    // special window applies, and the manager itself is used.
    QWidget *parent = getPromptParent();
    if (!parent)
        parent = this;
    const QString text = call->getFaceSignInfo().name;
    const int content = call->getContentStreamStatus();
    if (content == structs::ContentStreamStatus_SendingContentStarted ||
        content == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        auto *prompt = new CCheckInDlg(parent, tr("Face check-in"), text);
        m_pFaceCheckInSCDlg = prompt;
        // The receiver is the manager even when another window is the prompt's parent.
        connect(prompt, &CCheckInDlg::sigClickOk, this, &CLayoutManageDlg::onFaceCheckInConfirmed);
        prompt->show();
        return;
    }
    auto *prompt = new AlertDlg(parent, tr("Face check-in"), text, true,
                                QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    prompt->setOkButtonText(tr("Check In"));
    m_pFaceCheckInDlg = prompt;
    connect(prompt, &AlertDlg::sigClickOk, this, &CLayoutManageDlg::onFaceCheckInConfirmed);
    prompt->show();
}

// Stops what is being sent now, which may differ from when the prompt opened, and then starts the
// check-in after the delay. A whiteboard is closed through the manager's own slot, other content
// directly through the controller.
void CLayoutManageDlg::onFaceCheckInConfirmed()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::onFaceCheckInConfirmed";
    CCallController *call = CCallController::instance();
    const int content = call->getContentStreamStatus();
    // The camera picture goes to the check-in, so what this user shares stops first.
    if (content == structs::ContentStreamStatus_SendingWhiteBoardStarted)
        slotOnHiddenWhiteBoard();
    else if (content == structs::ContentStreamStatus_SendingContentStarted)
        call->stopCurrentContent(true);
    // The manager is the timer's context, so its destruction within the 50 ms cancels the start.
    QTimer::singleShot(kFaceCheckInDelayMs, this, []() { CCallController::instance()->configureFaceCheck(true); });
}

// Starts the check-in without a prompt, without stopping a share and without the delay.
void CLayoutManageDlg::slotOnFaceCheckIn()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnFaceCheckIn";
    closeFaceCheckInPrompts();
    CCallController::instance()->configureFaceCheck(true);
}

void CLayoutManageDlg::slotExitCheckInRoom()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotExitCheckInRoom";
    // The room took the camera; a meeting that had no video before goes back to its audio panel.
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Video activity is asked for before the check-in is switched off below, so the answer belongs
    // to the state in which the user left the room.
    if (zv && zv->videoActive() == 0)
        showAudioModeWidgets();
    CCallController::instance()->configureFaceCheck(false);
}

} // namespace views
} // namespace zv_app
