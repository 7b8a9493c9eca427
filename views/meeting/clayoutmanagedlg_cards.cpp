// The self-rendered layout manager's call cards (warm-up and check-in room) and its small meeting dialogs
// (rename, extend and the face check-in prompts).
#include "views/meeting/clayoutmanagedlg.h"

#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckindlg.h"
#include "views/cards/cconfextenddlg.h"

#include <QDebug>
#include <QTimer>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
// The engine needs a moment after the sharing stopped before the check-in can take the camera.
constexpr int kFaceCheckInDelayMs = 50;
// Cards are windows of their own lying over the manager's area.
constexpr Qt::WindowFlags kCardFlags = Qt::SplashScreen | Qt::FramelessWindowHint;
} // namespace

// Set by slotOnAttendenceFaceCheckIn when this user sends neither content nor a whiteboard; in the
// other case the prompt is found through faceCheckInSCDlg.
AlertDlg *CLayoutManageDlg::faceCheckInDlg() const
{
    return m_pFaceCheckInDlg;
}

// Holds the prompt used while this user is sharing content or a whiteboard. A new check-in request
// fills one of the two pointers, depending on what is being sent at that moment.
CCheckInDlg *CLayoutManageDlg::faceCheckInSCDlg() const
{
    return m_pFaceCheckInSCDlg;
}

// Makes the cards and wires their signals. The other card methods use m_pCallWarmupImageWidget and
// m_pCallCheckInRoomWidget mostly without a null test, so this has to run before them.
void CLayoutManageDlg::initCards()
{
    // Both cards are reused for the whole life of the manager: a close only hides them.
    m_pCallWarmupImageWidget = new CallWarmupImageWidget(nullptr);
    // Passing the flags together with the parent keeps the card a top-level window while the
    // manager owns and deletes it. The one-argument setParent would clear the window flags and
    // turn the card into an ordinary child.
    m_pCallWarmupImageWidget->setParent(this, kCardFlags);
    m_pCallWarmupImageWidget->hide();
    m_pCallCheckInRoomWidget = new CallCheckInRoomWidget(nullptr);
    m_pCallCheckInRoomWidget->setParent(this, kCardFlags);
    m_pCallCheckInRoomWidget->hide();
    connect(m_pCallWarmupImageWidget, &CallWarmupImageWidget::sigHangUp, this, &CLayoutManageDlg::slotOnWarmupHangUp);
    connect(m_pCallCheckInRoomWidget, &CallCheckInRoomWidget::sigExit, this, &CLayoutManageDlg::slotExitCheckInRoom);
    connect(CCallController::instance(), &CCallController::sigOnAttendenceFaceCheckIn, this,
            &CLayoutManageDlg::slotOnAttendenceFaceCheckIn);
}

// Fits both cards to the manager's present size and position. The values are copied once, so the
// cards have to be placed again after the manager moves or is resized. A manager of 1280x720 whose
// area starts at screen point (200, 100) gives cards of 1280x720 at (200, 100).
void CLayoutManageDlg::placeMeetingCards()
{
    // The cards are windows, so move() takes screen coordinates for them; the manager's own (0, 0)
    // has to be mapped first.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    for (QWidget *card :
         {static_cast<QWidget *>(m_pCallWarmupImageWidget), static_cast<QWidget *>(m_pCallCheckInRoomWidget)}) {
        if (!card)
            continue;
        card->setFixedSize(size());
        card->move(origin);
    }
}

// Places, fills and styles the card before it is shown, so it does not appear with an old position
// or scale. Calling it again while the card is visible only places, styles and raises it; the
// sharing information is not loaded a second time.
void CLayoutManageDlg::showCallWarmupImageWidget()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showCallWarmupImageWidget";
    placeMeetingCards();
    // A manager made after the engine reported the meeting's sharing information has not seen the report.
    if (!m_pCallWarmupImageWidget->isVisible())
        m_pCallWarmupImageWidget->onGetConferenceInfo(CCallController::instance()->getConferenceSharingInfo());
    // The scale is applied on each showing because the card is kept between showings and m_dScale
    // may have changed meanwhile.
    m_pCallWarmupImageWidget->updateQss(m_dScale);
    m_pCallWarmupImageWidget->show();
    m_pCallWarmupImageWidget->raise();
}

void CLayoutManageDlg::showCallCheckInRoomWidget()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showCallCheckInRoomWidget";
    placeMeetingCards();
    m_pCallCheckInRoomWidget->updateQss(m_dScale);
    // toShow is the counterpart of toHide in updateMeetingCards, which ends the room.
    // hideCallCards uses a plain hide instead, for a room that is to come back.
    m_pCallCheckInRoomWidget->toShow();
    m_pCallCheckInRoomWidget->raise();
}

// Brings the warm-up card in line with the layout indication and the call status. Showing needs a
// visible manager, hiding does not: if the warm-up starts while the manager is hidden, nothing
// happens here and showCardsForParent catches up later.
void CLayoutManageDlg::updateWarmupCard()
{
    // A webinar that has not begun covers the video with its warm-up card while the call is connected.
    const bool warmUp = m_layoutIndication.warm_up_type == 1 && callStatus() == enums::Connected;
    if (warmUp && isVisible())
        showCallWarmupImageWidget();
    else if (!warmUp && m_pCallWarmupImageWidget->isVisible())
        m_pCallWarmupImageWidget->hide();
}

// Applies a change of call status to the cards and dialogs. Going from Connected to FaceCheckIn,
// for example, shows the room, closes the check-in prompts and hides the rename and extend
// dialogs. The last step, updateWarmupCard, reads callStatus() and not the argument, so both have
// to agree by then.
void CLayoutManageDlg::updateMeetingCards(int status, int previous)
{
    if (status == enums::Ended) {
        m_pCallWarmupImageWidget->setShareButtonVisible(false);
        m_pCallWarmupImageWidget->hide();
    }
    if (status == enums::FaceCheckIn) {
        // With a hidden manager the room is left alone here; showCardsForParent shows it once the
        // manager is back and the status is still FaceCheckIn.
        if (isVisible())
            showCallCheckInRoomWidget();
    } else {
        m_pCallCheckInRoomWidget->toHide();
    }
    // A check-in prompt makes sense only while the call is connected or connecting peer to peer.
    // FaceCheckIn itself closes it too, as the room has taken over by then.
    if (status != enums::Connected && status != enums::P2pConnecting)
        closeFaceCheckInPrompts();
    // Acts only on the step out of Connected. A change from Calling to Ended leaves these dialogs
    // untouched.
    if (previous == enums::Connected && status != enums::Connected) {
        if (m_pChangeNameWidget)
            m_pChangeNameWidget->hide();
        if (m_pConfExtendDlg)
            m_pConfExtendDlg->hide();
    }
    updateWarmupCard();
}

// Takes the cards and dialogs off the screen together with the manager, without ending what they
// do. showCardsForParent is the way back.
void CLayoutManageDlg::hideCallCards()
{
    m_pCallWarmupImageWidget->hide();
    // The room's mirroring and preview stay as they are: the room comes back with the manager.
    m_pCallCheckInRoomWidget->hide();
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->hideForParent();
    if (m_pConfExtendDlg)
        m_pConfExtendDlg->hideForParent();
}

// The warm-up card and the room are worked out afresh from the current status, since it may have
// changed while the manager was hidden. The two dialogs get showForParent, the counterpart of the
// hideForParent call in hideCallCards.
void CLayoutManageDlg::showCardsForParent()
{
    updateWarmupCard();
    if (callStatus() == enums::FaceCheckIn)
        showCallCheckInRoomWidget();
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->showForParent();
    if (m_pConfExtendDlg)
        m_pConfExtendDlg->showForParent();
}

// Only asks for the hang-up. The card itself goes away when the status change reaches
// updateMeetingCards.
void CLayoutManageDlg::slotOnWarmupHangUp()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnWarmupHangUp";
    requestHangUp();
}

// The dialog is made on first use and kept. The name is fetched at each opening, so text left from
// an earlier use is replaced; without an SDK manager the field starts empty.
void CLayoutManageDlg::slotChangeDisPlayName()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotChangeDisPlayName";
    if (!m_pChangeNameWidget) {
        m_pChangeNameWidget = new CChangeNameWidget(nullptr);
        // WindowStaysOnTopHint, which the cards do not have, keeps the dialog above a card
        // covering the manager.
        m_pChangeNameWidget->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }
    QString name;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        name = QString::fromStdString(zv->getDisplayName());
    m_pChangeNameWidget->setDisplayName(name);
    m_pChangeNameWidget->show();
    m_pChangeNameWidget->raise();
}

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

void CLayoutManageDlg::closeFaceCheckInPrompts()
{
    if (m_pFaceCheckInDlg)
        m_pFaceCheckInDlg->close();
    if (m_pFaceCheckInSCDlg)
        m_pFaceCheckInSCDlg->close();
}

// Opens the check-in prompt when bstart is true and only withdraws the old one when it is false.
// The prompt is not waited for; the user's OK arrives later in onFaceCheckInConfirmed.
void CLayoutManageDlg::slotOnAttendenceFaceCheckIn(bool bstart)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnAttendenceFaceCheckIn, bstart:" << bstart;
    // Closing first means that a repeated start replaces the prompt instead of stacking a second
    // one.
    closeFaceCheckInPrompts();
    if (!bstart)
        return;
    CCallController *call = CCallController::instance();
    const QString text = call->getFaceSignInfo().name;
    const int content = call->getContentStreamStatus();
    if (content == structs::ContentStreamStatus_SendingContentStarted ||
        content == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        auto *prompt = new CCheckInDlg(this, tr("Face check-in"), text);
        m_pFaceCheckInSCDlg = prompt;
        connect(prompt, &CCheckInDlg::sigClickOk, this, &CLayoutManageDlg::onFaceCheckInConfirmed);
        prompt->show();
        return;
    }
    auto *prompt = new AlertDlg(this, tr("Face check-in"), text, true, QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                QDialogButtonBox::Ok);
    prompt->setOkButtonText(tr("Check In"));
    m_pFaceCheckInDlg = prompt;
    connect(prompt, &AlertDlg::sigClickOk, this, &CLayoutManageDlg::onFaceCheckInConfirmed);
    prompt->show();
}

void CLayoutManageDlg::onFaceCheckInConfirmed()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::onFaceCheckInConfirmed";
    CCallController *call = CCallController::instance();
    // The status is read again, because sharing may have started or stopped while the prompt was
    // open.
    const int content = call->getContentStreamStatus();
    // The camera picture goes to the check-in, so what this user shares stops first.
    if (content == structs::ContentStreamStatus_SendingContentStarted ||
        content == structs::ContentStreamStatus_SendingWhiteBoardStarted)
        call->stopCurrentContent(true);
    // With this as the timer's context the call is dropped if the manager is destroyed within the
    // 50 ms. The wait applies even when nothing had to be stopped.
    QTimer::singleShot(kFaceCheckInDelayMs, this, []() { CCallController::instance()->configureFaceCheck(true); });
}

// The direct way into the check-in: it closes open prompts and starts at once, with neither the
// stop of sharing nor the delay of onFaceCheckInConfirmed.
void CLayoutManageDlg::slotOnFaceCheckIn()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnFaceCheckIn";
    closeFaceCheckInPrompts();
    CCallController::instance()->configureFaceCheck(true);
}

// Asks the controller to leave the check-in. The room is not hidden here; that follows in
// updateMeetingCards when the status is no longer FaceCheckIn.
void CLayoutManageDlg::slotExitCheckInRoom()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotExitCheckInRoom";
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        if (zv->videoActive() == 0)
            qInfo() << "video inactive: the meeting goes back to audio mode";
    }
    CCallController::instance()->configureFaceCheck(false);
}

} // namespace views
} // namespace zv_app
