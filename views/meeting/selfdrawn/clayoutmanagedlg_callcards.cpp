// The self-rendered manager's call cards: full-size windows over the video area that it creates once, owns, and
// only shows, places and hides as the call's status changes. The waiting room while the host holds the call, the
// ring-back card of the user's own person-to-person call, the audio-only panel with its switch back to video, the
// webinar's warm-up card and the face check-in room.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"

#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/cards/caudiomodewidget.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"

#include <QDebug>
#include <QMouseEvent>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
// Tool windows rather than splash screens for the cards that can show before the event loop runs: showing a
// splash screen processes pending events, which would reorder the call's status changes.
constexpr Qt::WindowFlags kEarlyCardFlags = Qt::Tool | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags kCardFlags = Qt::SplashScreen | Qt::FramelessWindowHint;
} // namespace

void CLayoutManageDlg::createCallCards()
{
    // Owned by the manager and never deleted on close: the window manager's close only hides a card, and the
    // next call shows the same one again.
    m_pAudioModeWidget = new CAudioModeWidget(this);
    m_pAudioModeWidget->setWindowFlags(kEarlyCardFlags);
    m_pCallP2pWidget = new CallP2pWidget(nullptr);
    m_pCallP2pWidget->setParent(this, kEarlyCardFlags);
    m_pCallP2pWidget->setAttribute(Qt::WA_TranslucentBackground);
    m_pCallWaitingRoomWidget = new CallWaitingRoomWidget(nullptr);
    m_pCallWaitingRoomWidget->setParent(this, kEarlyCardFlags);
    m_pCallWarmupImageWidget = new CallWarmupImageWidget(nullptr);
    m_pCallWarmupImageWidget->setParent(this, kCardFlags);
    m_pCallCheckInRoomWidget = new CallCheckInRoomWidget(nullptr);
    m_pCallCheckInRoomWidget->setParent(this, kCardFlags);
    for (QWidget *card : callCards())
        card->hide();
}

QVector<QWidget *> CLayoutManageDlg::callCards() const
{
    return {m_pAudioModeWidget, m_pCallP2pWidget, m_pCallWaitingRoomWidget, m_pCallWarmupImageWidget,
            m_pCallCheckInRoomWidget};
}

void CLayoutManageDlg::connectCallCards()
{
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigExitAudioMode, this, &CLayoutManageDlg::slotExitAudioMode);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    // The ring-back and waiting-room cards leave at once; the warm-up card asks first, as the tool bar does.
    connect(m_pCallP2pWidget, &CallP2pWidget::sigHangUp, this, &CLayoutManageDlg::slotOnHangUp);
    connect(m_pCallWaitingRoomWidget, &CallWaitingRoomWidget::sigHangUp, this, &CLayoutManageDlg::slotOnHangUp);
    connect(m_pCallWarmupImageWidget, &CallWarmupImageWidget::sigHangUp, this, &CLayoutManageDlg::slotOnWarmupHangUp);
    connect(m_pCallCheckInRoomWidget, &CallCheckInRoomWidget::sigExit, this, &CLayoutManageDlg::slotExitCheckInRoom);
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sig_TransferAudioMode, this, &CLayoutManageDlg::slotTransferAudioMode);
    connect(call, &CCallController::sigOnAttendenceFaceCheckIn, this, &CLayoutManageDlg::slotOnAttendenceFaceCheckIn);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigAudioMode, this, &CLayoutManageDlg::slotChangeAudioMode);
}

QRect CLayoutManageDlg::videoAreaGeometry() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void CLayoutManageDlg::placeCard(QWidget *card)
{
    const QRect area = videoAreaGeometry();
    card->setFixedSize(area.size());
    card->move(area.topLeft());
}

void CLayoutManageDlg::placeCallCards()
{
    // The audio-mode overlay has its own placement (placeAudioModeWidget).
    for (QWidget *card : callCards()) {
        if (card && card != m_pAudioModeWidget && card->isVisible())
            placeCard(card);
    }
}

void CLayoutManageDlg::scaleCallCards()
{
    if (!m_pAudioModeWidget)
        return;
    m_pAudioModeWidget->setScale(m_dScale);
    m_pCallP2pWidget->updateQss(m_dScale);
    m_pCallWaitingRoomWidget->updateQss(m_dScale);
    // These two reload their style when shown.
    if (m_pCallWarmupImageWidget->isVisible())
        m_pCallWarmupImageWidget->updateQss(m_dScale);
    if (m_pCallCheckInRoomWidget->isVisible())
        m_pCallCheckInRoomWidget->updateQss(m_dScale);
}

void CLayoutManageDlg::showCallWaitingRoomWidget()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showCallWaitingRoomWidget";
    placeCard(m_pCallWaitingRoomWidget);
    m_pCallWaitingRoomWidget->show();
    m_pCallWaitingRoomWidget->raise();
}

void CLayoutManageDlg::showCallWarmupImageWidget()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showCallWarmupImageWidget";
    placeCard(m_pCallWarmupImageWidget);
    // A manager made after the engine reported the meeting's sharing information has not seen the report.
    if (!m_pCallWarmupImageWidget->isVisible())
        m_pCallWarmupImageWidget->onGetConferenceInfo(CCallController::instance()->getConferenceSharingInfo());
    m_pCallWarmupImageWidget->updateQss(m_dScale);
    m_pCallWarmupImageWidget->show();
    m_pCallWarmupImageWidget->raise();
}

void CLayoutManageDlg::showCallCheckInRoomWidget()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showCallCheckInRoomWidget";
    placeCard(m_pCallCheckInRoomWidget);
    m_pCallCheckInRoomWidget->updateQss(m_dScale);
    m_pCallCheckInRoomWidget->toShow();
    m_pCallCheckInRoomWidget->raise();
}

void CLayoutManageDlg::updateWarmupCard()
{
    // A webinar that has not begun covers the video with its warm-up card while the call is connected.
    const bool warmUp = m_layoutIndication.warm_up_type == 1 && callStatus() == enums::Connected;
    if (warmUp && isVisible())
        showCallWarmupImageWidget();
    else if (!warmUp && m_pCallWarmupImageWidget->isVisible())
        m_pCallWarmupImageWidget->hide();
}

void CLayoutManageDlg::updateCallCards(int status, int previous)
{
    CCallController *call = CCallController::instance();
    switch (status) {
    case enums::Ended:
        if (m_layoutMode == enums::AUDIO_ONLY_MODE)
            slotExitAudioMode();
        m_pCallP2pWidget->hide();
        m_pAudioModeWidget->hide();
        m_pCallWarmupImageWidget->setShareButtonVisible(false);
        m_pCallWarmupImageWidget->hide();
        break;
    case enums::OnHold:
        showCallWaitingRoomWidget();
        break;
    case enums::P2pConnecting:
        m_pCallP2pWidget->setName(call->getP2pName());
        placeCard(m_pCallP2pWidget);
        m_pCallP2pWidget->show();
        m_pCallP2pWidget->raise();
        break;
    default:
        break;
    }
    if (status != enums::OnHold && m_pCallWaitingRoomWidget->isVisible())
        m_pCallWaitingRoomWidget->hide();
    if (status == enums::FaceCheckIn) {
        if (isVisible())
            showCallCheckInRoomWidget();
    } else {
        m_pCallCheckInRoomWidget->toHide();
    }
    if (status == enums::Connected || status == enums::P2pConnecting) {
        // An answered call (call type 0) or a connected one needs no ring-back card.
        if (!(call->getCallType() == 1 && status == enums::P2pConnecting) && m_pCallP2pWidget->isVisible())
            m_pCallP2pWidget->hide();
        if (call->getAudioModeFlag() && m_layoutMode != enums::AUDIO_ONLY_MODE) {
            qInfo() << "isAudioOnly, change to audio mode";
            setAudioMode(false);
        }
    }
    if (previous == enums::Connected && status != enums::Connected) {
        if (m_pAudioModeWidget->isVisible())
            m_pAudioModeWidget->hide();
        m_pAudioModeWidget->setWatermark(false, QString());
    }
    updateWarmupCard();
}

void CLayoutManageDlg::showCallCardsWithManager()
{
    updateWarmupCard();
    if (callStatus() == enums::OnHold)
        showCallWaitingRoomWidget();
    if (callStatus() == enums::FaceCheckIn)
        showCallCheckInRoomWidget();
}

void CLayoutManageDlg::hideCallCardsWithManager()
{
    m_pCallWaitingRoomWidget->hide();
    m_pCallWarmupImageWidget->hide();
    // The room's mirroring and preview stay as they are: the room comes back with the manager.
    m_pCallCheckInRoomWidget->hide();
}

void CLayoutManageDlg::slotOnHangUp()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnHangUp";
    CCallController::instance()->leaveConf();
}

void CLayoutManageDlg::slotOnWarmupHangUp()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnWarmupHangUp";
    requestHangUp();
}

// ---- Audio-only mode ----

void CLayoutManageDlg::setAudioMode(bool bShowToolbar)
{
    qInfo() << "bShowToolbar:" << bShowToolbar;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setVideoActive(0);
    setPresetLayoutMode(m_layoutMode);
    showAudioModeWidgets();
    if (bShowToolbar) {
        showToolbarAndTitlebar();
        setHasPinnedVideo(false, -1);
    }
}

void CLayoutManageDlg::showAudioModeWidgets()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showAudioModeWidgets";
    switchLayoutMode(enums::AUDIO_ONLY_MODE);
    redrawLayout(enums::AUDIO_ONLY_MODE, m_layoutIndication);
    m_pFloatingDlg->hide();
    const QRect area = videoAreaGeometry();
    m_pAudioModeWidget->setFixedSize(area.size());
    m_pAudioModeWidget->move(area.topLeft());
    m_pAudioModeWidget->show();
    // The bars stay above the panel that now covers the video.
    m_pAudioModeWidget->raise();
    if (m_pToolbarDlg->isVisible())
        m_pToolbarDlg->raiseAll();
    qInfo() << "done";
}

void CLayoutManageDlg::setVideoMode()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::setVideoMode";
    m_pAudioModeWidget->hide();
    if (m_pToolbarDlg->isVisible())
        m_pToolbarDlg->raiseAll();
}

void CLayoutManageDlg::slotExitAudioMode()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotExitAudioMode";
    CCallController *call = CCallController::instance();
    call->setAudioModeFlag(false);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv || !zv->setVideoActive(3)) {
        // The engine still sends no video: the panel stays, so the user is not shown an empty layout.
        qInfo() << "Failed to change to video mode";
        return;
    }
    const int content = call->getContentStreamStatus();
    qInfo() << "m_presetlayoutMode:" << m_presetLayoutMode << ", getContentStreamStatus:" << content;
    setVideoMode();
    enums::LayoutModeType mode = m_presetLayoutMode;
    const bool showsContent = mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_CONTENT_ONLY_MODE ||
                              mode == enums::REMOTE_SELECT_CONTENT_MODE;
    const bool showsWhiteboard = mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE ||
                                 mode == enums::REMOTE_WHITEBOARD_ONLY_MODE ||
                                 mode == enums::REMOTE_SELECT_WHITEBOARD_MODE;
    if ((showsContent && content != 1) || (showsWhiteboard && content != 2)) {
        mode = (mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
                   ? enums::TRADITIONAL_SPEAKER_MODE
                   : enums::NEW_SPEAKER_MODE;
    }
    switchLayoutMode(mode);
    setLayout(0, mode);
    redrawLayout(mode, m_layoutIndication);
}

void CLayoutManageDlg::slotChangeAudioMode()
{
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qInfo() << "Resume to video mode from audio mode, m_presetlayoutMode:" << m_presetLayoutMode;
        slotExitAudioMode();
        return;
    }
    qInfo() << "Change to audio mode, m_layoutMode:" << m_layoutMode;
    setAudioMode(true);
}

void CLayoutManageDlg::slotTransferAudioMode()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv && zv->videoActive()) {
        qInfo() << "Change to audio mode, m_layoutMode:" << m_layoutMode;
        setAudioMode(false);
        return;
    }
    showAudioModeWidgets();
}

} // namespace views
} // namespace zv_app
