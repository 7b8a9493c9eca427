// The self-rendered manager's own cards over the video: the waiting room while the host holds the call, the
// ring-back card of the user's own person-to-person call, and the audio-only panel with its switch back to video.
// All three are created once with the manager, owned by it, and only shown, placed and hidden.
#include "views/meeting/clayoutmanagedlg.h"

#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/controls/callp2pwidget.h"
#include "views/controls/callwaitingroomwidget.h"
#include "views/controls/caudiomodewidget.h"
#include "views/meeting/clayoutfloatingdisplaydlg.h"
#include "views/meeting/clayouttoolbardlg.h"

#include <QDebug>
#include <QMouseEvent>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

// Must run before connectCallCards() and updateCallCards(), which use the three pointers without a
// null test. placeCallCards(), scaleCallCards() and hideCallCardsWithManager() do test, so they do
// nothing before the cards exist.
void CLayoutManageDlg::createCallCards()
{
    // Tool windows rather than splash screens: showing a splash screen before the event loop runs processes
    // pending events, which would reorder the call's status changes.
    m_pAudioModeWidget = new CAudioModeWidget(this);
    m_pAudioModeWidget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_pAudioModeWidget->hide();
    // Owned by the manager and never deleted on close: the window manager's close only hides a card, and the
    // next call shows the same one again.
    m_pCallP2pWidget = new CallP2pWidget(nullptr);
    // The flags make the card a top-level window although the manager is its parent. That is why
    // every move() on a card takes screen coordinates, unlike the page controls, which are plain
    // children of the manager.
    m_pCallP2pWidget->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    m_pCallP2pWidget->setAttribute(Qt::WA_TranslucentBackground);
    m_pCallP2pWidget->hide();
    m_pCallWaitingRoomWidget = new CallWaitingRoomWidget(nullptr);
    m_pCallWaitingRoomWidget->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    m_pCallWaitingRoomWidget->hide();
}

// The cards are windows of their own, so mouse events over them do not reach the video beneath.
// Forwarding them to the manager's mouse slots keeps the bars appearing and hiding as they do over
// video. The waiting room forwards only its hang-up, and showToolbarAndTitlebar() refuses the
// OnHold status in any case.
void CLayoutManageDlg::connectCallCards()
{
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    connect(m_pAudioModeWidget, &CAudioModeWidget::sigExitAudioMode, this, &CLayoutManageDlg::slotExitAudioMode);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    connect(m_pCallP2pWidget, &CallP2pWidget::sigHangUp, this, &CLayoutManageDlg::slotOnHangUp);
    connect(m_pCallWaitingRoomWidget, &CallWaitingRoomWidget::sigHangUp, this, &CLayoutManageDlg::slotOnHangUp);
    connect(CCallController::instance(), &CCallController::sig_TransferAudioMode, this,
            &CLayoutManageDlg::slotTransferAudioMode);
    // The tool bar's More menu offers audio mode once it has the entry.
    if (m_pToolbarDlg->metaObject()->indexOfSignal("sigAudioMode()") >= 0)
        connect(m_pToolbarDlg, SIGNAL(sigAudioMode()), this, SLOT(slotChangeAudioMode()));
}

// Screen rectangle that the cards cover, with the same origin as videoAreaOrigin(). With the
// meeting window at (100, 50), a border of 8, a top offset of 30 and a manager of 1280 by 720, it
// is (108, 80) sized 1280 by 720.
QRect CLayoutManageDlg::videoAreaGeometry() const
{
    return QRect(m_iParentX + m_iBorder, m_iParentY + m_iTopOffset, width(), height());
}

// Hidden cards are skipped because each path that shows one sizes and places it first.
void CLayoutManageDlg::placeCallCards()
{
    const QRect area = videoAreaGeometry();
    for (QWidget *card : {static_cast<QWidget *>(m_pAudioModeWidget), static_cast<QWidget *>(m_pCallP2pWidget),
                          static_cast<QWidget *>(m_pCallWaitingRoomWidget)}) {
        if (card && card->isVisible()) {
            card->setFixedSize(area.size());
            card->move(area.topLeft());
        }
    }
}

void CLayoutManageDlg::scaleCallCards()
{
    // The audio panel stands for all three here, since createCallCards() makes them together.
    if (!m_pAudioModeWidget)
        return;
    m_pAudioModeWidget->setScale(m_dScale);
    m_pCallP2pWidget->updateQss(m_dScale);
    m_pCallWaitingRoomWidget->updateQss(m_dScale);
}

void CLayoutManageDlg::showCallWaitingRoomWidget()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showCallWaitingRoomWidget";
    const QRect area = videoAreaGeometry();
    m_pCallWaitingRoomWidget->setFixedSize(area.size());
    m_pCallWaitingRoomWidget->move(area.topLeft());
    m_pCallWaitingRoomWidget->show();
    m_pCallWaitingRoomWidget->raise();
}

// Works in two stages: the switch acts on the new status alone, then the tests below it apply
// rules that span several statuses. A card shown in the switch can therefore be hidden again in
// the same call.
void CLayoutManageDlg::updateCallCards(int status, int previous)
{
    CCallController *call = CCallController::instance();
    switch (status) {
    case enums::Ended:
        // Leaving audio mode comes first, but slotExitAudioMode() returns early with the panel
        // still up when the engine refuses video. The hide further down covers that case.
        if (m_layoutMode == enums::AUDIO_ONLY_MODE)
            slotExitAudioMode();
        if (m_pCallP2pWidget->isVisible())
            m_pCallP2pWidget->hide();
        if (m_pCallWaitingRoomWidget->isVisible())
            m_pCallWaitingRoomWidget->hide();
        if (m_pAudioModeWidget->isVisible())
            m_pAudioModeWidget->hide();
        break;
    case enums::OnHold:
        showCallWaitingRoomWidget();
        break;
    case enums::P2pConnecting: {
        m_pCallP2pWidget->setName(call->getP2pName());
        const QRect area = videoAreaGeometry();
        m_pCallP2pWidget->setFixedSize(area.size());
        m_pCallP2pWidget->move(area.topLeft());
        m_pCallP2pWidget->show();
        m_pCallP2pWidget->raise();
        break;
    }
    default:
        break;
    }
    if (status != enums::OnHold && m_pCallWaitingRoomWidget->isVisible())
        m_pCallWaitingRoomWidget->hide();
    // With call type 1 in P2pConnecting, the card shown by the switch stays. With call type 0 in
    // the same status it is hidden again here, and Connected hides it for either type.
    if (status == enums::Connected || status == enums::P2pConnecting) {
        // An answered call (call type 0) or a connected one needs no ring-back card.
        if (!(call->getCallType() == 1 && status == enums::P2pConnecting) && m_pCallP2pWidget->isVisible())
            m_pCallP2pWidget->hide();
        // The layout test stops a repeated status from entering audio mode twice, which would hand
        // AUDIO_ONLY_MODE to setPresetLayoutMode() as the mode to return to.
        if (call->getAudioModeFlag() && m_layoutMode != enums::AUDIO_ONLY_MODE) {
            qInfo() << "isAudioOnly, change to audio mode";
            setAudioMode(false);
        }
    }
    // Covers every way out of Connected, such as going on hold, not just the end of the call. The
    // panel is reused, so its watermark is cleared here rather than carried into a later showing.
    if (previous == enums::Connected && status != enums::Connected) {
        if (m_pAudioModeWidget->isVisible())
            m_pAudioModeWidget->hide();
        m_pAudioModeWidget->setWatermark(false, QString());
    }
}

void CLayoutManageDlg::showCallCardsWithManager()
{
    if (callStatus() == enums::OnHold)
        showCallWaitingRoomWidget();
}

void CLayoutManageDlg::hideCallCardsWithManager()
{
    if (m_pCallWaitingRoomWidget && m_pCallWaitingRoomWidget->isVisible())
        m_pCallWaitingRoomWidget->hide();
}

void CLayoutManageDlg::slotOnHangUp()
{
    // The cards' own hang-up buttons leave at once, without asking.
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnHangUp";
    CCallController::instance()->leaveConf();
}

// ---- Audio-only mode ----

void CLayoutManageDlg::setAudioMode(bool bShowToolbar)
{
    qInfo() << "bShowToolbar:" << bShowToolbar;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setVideoActive(0);
    // Has to precede showAudioModeWidgets(), which switches to AUDIO_ONLY_MODE:
    // slotExitAudioMode() later reads m_presetLayoutMode to choose the layout to restore.
    setPresetLayoutMode(m_layoutMode);
    showAudioModeWidgets();
    // slotChangeAudioMode() passes true, so the toggle brings up the bars and drops the pinned
    // video. Switches that follow a status change or the controller's signal pass false and leave
    // both alone.
    if (bShowToolbar) {
        showToolbarAndTitlebar();
        setHasPinnedVideo(false, -1);
    }
}

// Changes only the layout and the windows, not the engine's video or the preset mode, so
// slotTransferAudioMode() can call it alone when video is already off.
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

// Only uncovers the video; slotExitAudioMode() restores the layout afterwards.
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
    // Cleared before the engine is asked, so it stays cleared even if video cannot start, and
    // updateCallCards() will not enter audio mode again because of it.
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
    // The content may have changed during audio mode, so the saved mode is kept only if its stream
    // is still there: 1 for the content modes, 2 for the whiteboard ones. PREFERRED_CONTENT_MODE
    // with status 0 becomes TRADITIONAL_SPEAKER_MODE, while REMOTE_CONTENT_ONLY_MODE with status 2
    // becomes NEW_SPEAKER_MODE.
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
    // With video running, the full switch stops it and saves the current layout. Otherwise, or
    // with no engine manager, only the panel is shown and the saved layout is left as it was.
    if (zv && zv->videoActive()) {
        qInfo() << "Change to audio mode, m_layoutMode:" << m_layoutMode;
        setAudioMode(false);
        return;
    }
    showAudioModeWidgets();
}

} // namespace views
} // namespace zv_app
