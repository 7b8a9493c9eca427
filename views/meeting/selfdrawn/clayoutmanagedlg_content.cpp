// The self-rendered manager's content and whiteboard streams: the overlay and canvas over the screen this client
// shares, its own whiteboard window with the grabber that sends it, and received content or a received whiteboard
// in the layout or in windows of their own.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/annotation/remotecontentdrawing.h"
#include "views/annotation/whiteboard.h"
#include "views/base/cpromptwidget.h"
#include "views/base/cmeetingwindowregistry.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/overlays/ocrtextdlg.h"
#include "views/meeting/overlays/screendrawingclose.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
// Both prompt times are in milliseconds. A failed stop stays up twice as long as a refusal, 10
// seconds against 5, because the user's screen may still be going out.
constexpr int kRefusedPromptMs = 5000;
constexpr int kStopFailedPromptMs = 10000;
// Passed together to setMaxRecvStreamCount while content or a whiteboard is shared or received.
// When the sharing is over, the calls below go back to maxDisplayedInGallery() with a resolution
// argument of 0.
constexpr int kSharingRecvStreams = 4;
constexpr int kSharingRecvResolution = 360;

// True for this client's own screen or whiteboard only; the two receiving states and None give
// false. Both the status slot and slotOnHiddenWhiteBoard rely on it to tell a share that has to be
// wound up from one that is merely watched.
bool isSending(int status)
{
    return status == structs::ContentStreamStatus_SendingContentStarted ||
           status == structs::ContentStreamStatus_SendingWhiteBoardStarted;
}
} // namespace

// Call this once per manager: the connections are not unique, so a second call would make every
// slot here run twice for each signal. The stream states and the sender's name come from the call
// controller, and the engine is connected only if its manager exists.
void CLayoutManageDlg::initContentConnect()
{
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigContentStreamStatusChanged, this,
            &CLayoutManageDlg::slotOnContentStreamStatusChanged);
    connect(call, &CCallController::sigContentSenderNameChanged, this,
            &CLayoutManageDlg::slotOnContentSenderNameChanged);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventContent, this, &CLayoutManageDlg::slotOnContent);
}

// Runs the whole reaction to a stream change in a fixed order: the screen-share overlay, the
// limits after a finished share, received content, the drawing layer, this client's whiteboard
// window, and at the end at most one redraw. The steps only collect the wish to redraw in a local
// flag, so a change that touches several of them still draws the layout once.
void CLayoutManageDlg::slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo)
{
    const int prev = contentStreamInfo.getPreviousStatus();
    const int cur = contentStreamInfo.getCurrentStatus();
    const int call = callStatus();
    bool redraw = false;
    qInfo() << "callStatus:" << call << ", previous:" << prev << ", current:" << cur;
    // Stored before any of the steps below, so that whatever they reach finds the new status in
    // the member and not the previous one.
    m_iContentStreamStatus = cur;

    if (cur == structs::ContentStreamStatus_SendingContentStarted) {
        showScreenDrawing();
        redraw = true;
    } else {
        qInfo() << "non ContentStreamStatus_SendingContentStarted";
        // Runs for every status other than sending the screen, including changes that never had an
        // overlay. With no overlay it only refreshes the tool bar's picture state.
        slotOnCloseScreenDrawing();
    }

    // Covers a share that ends with nothing in its place. For example, sending content followed by
    // None in a connected call restores the layout mode and the gallery's stream count, then
    // redraws. After the call has ended there are no streams to ask for, so the status is checked
    // too.
    if (isSending(prev) && cur == structs::ContentStreamStatus_None && call == enums::Connected) {
        qInfo() << "Sending content or whiteboard stopped, m_presetLayoutMode:" << m_presetLayoutMode;
        updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
        setMaxRecvStreamCount(maxDisplayedInGallery(), 0);
        redraw = true;
    }

    // The flag goes in by reference. The balance and in-layout branches set it to true, while the
    // separate-window branch leaves it as it was.
    showRemoteContent(contentStreamInfo, redraw);
    updateContentAnnotation(cur);

    // Has to follow showRemoteContent, whose in-layout branch sets the flag for any status and
    // would undo the reset made here.
    if (cur == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        startWhiteBoardShare(prev);
        // This client's whiteboard is a window of its own: the layout behind it stays as it is.
        redraw = false;
    }
    // The window is hidden and kept, not deleted, so that the next whiteboard in the same
    // direction can use it again.
    if (cur != structs::ContentStreamStatus_ReceivingWhiteBoardStarted &&
        cur != structs::ContentStreamStatus_SendingWhiteBoardStarted && m_whiteBoardDlg)
        hideWhiteBoardDlg();

    qInfo() << "bNeedRedrawLayout:" << redraw;
    if (redraw && call == enums::Connected) {
        // The in-layout whiteboard is a top-level window lying over this manager, so a minimized
        // meeting window is brought back before the layout under the board is drawn.
        CBaseScaleDlg *meeting = CMeetingWindowRegistry::existing();
        if (meeting && meeting->isMinimized() && m_whiteBoardDlgForLayout && m_whiteBoardDlgForLayout->isVisible())
            meeting->showNormal();
        redrawLayout(m_layoutMode, m_layoutIndication);
    }
}

// Picks one of three places for received content, and the order of the tests is the priority:
// balance mode wins over a separate window, which wins over the layout. updateContentAnnotation
// and deliverToRemoteContentWindow repeat the same choice in their own conditions, so a change to
// the priority here must be made in those two as well.
void CLayoutManageDlg::showRemoteContent(const structs::CContentStreamInfo &info, bool &redraw)
{
    const int prev = info.getPreviousStatus();
    const int cur = info.getCurrentStatus();
    if (m_bBalanceMode4PeoplePlusContent) {
        qInfo() << "show content in balance mode";
        updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
        redraw = true;
        return;
    }
    if (m_bSeperateWindow4RemoteContent) {
        qInfo() << "show content in new window";
        if (cur == structs::ContentStreamStatus_ReceivingContentStarted) {
            // The window is made at call start; a setting changed during the call finds none, and the content
            // would show nowhere.
            if (!m_pRemoteContentDisplayDlg)
                createRemoteContentDisplayDlg();
            m_pRemoteContentDisplayDlg->updateRenderRect();
            m_pRemoteContentDisplayDlg->show();
            m_pRemoteContentDisplayDlg->raise();
        } else if (cur == structs::ContentStreamStatus_ReceivingWhiteBoardStarted) {
            // A whiteboard window serves one direction. One that was sending is thrown away, which
            // also clears the member, so the next test creates a fresh one for receiving; a window
            // already used for receiving is kept.
            if (m_whiteBoardDlg && m_whiteBoardDlg->getIsSendWhiteBoard())
                deleteWhiteBoardDlg();
            if (!m_whiteBoardDlg)
                createWhiteBoardDlg();
            prepareWhiteBoardDlg(false);
            m_whiteBoardDlg->toShow();
            m_whiteBoardDlg->paintListWidgetPos();
            // The zero timer fires only once control is back in the event loop, and the window may
            // have been deleted by then. The QPointer turns null in that case, and using the
            // manager as context cancels the call if the manager itself is gone.
            QPointer<WhiteBoardDlg> dlg = m_whiteBoardDlg;
            QTimer::singleShot(0, this, [dlg]() {
                qInfo() << "set proper size for white board";
                if (dlg)
                    dlg->setProperSizeOnCurrentScreen();
            });
            qInfo() << "show m_whiteBoardDlg in new window";
        } else {
            // Reached for every status that is not a reception, this client's own shares included.
            // When the status is sending a whiteboard, the window hidden here is shown again by
            // startWhiteBoardShare later in the same pass.
            if (m_pRemoteContentDisplayDlg && m_pRemoteContentDisplayDlg->isVisible()) {
                m_pRemoteContentDisplayDlg->restoreWin();
                m_pRemoteContentDisplayDlg->hide();
            }
            if (m_whiteBoardDlg)
                hideWhiteBoardDlg();
        }
        return;
    }
    qInfo() << "show content in the layout";
    if (cur == structs::ContentStreamStatus_ReceivingContentStarted) {
        // The preset takes the mode in force before updateUiLayoutMode, which may choose another
        // for the content. The test that follows reads m_layoutMode again, so the stream limits
        // suit the mode after the update.
        setPresetLayoutMode(m_layoutMode);
        updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
        if (m_layoutMode == enums::BALANCE_MODE)
            setBalanceModeLayout();
        else
            setMaxRecvStreamCount(kSharingRecvStreams, kSharingRecvResolution);
    } else if (cur == structs::ContentStreamStatus_ReceivingWhiteBoardStarted &&
               prev != structs::ContentStreamStatus_ReceivingWhiteBoardStarted) {
        // The separate-window setting can change during a call, so a window from before may still
        // exist. It is removed to leave the in-layout board as the only one.
        if (m_whiteBoardDlg)
            deleteWhiteBoardDlg();
        if (!m_whiteBoardDlgForLayout) {
            m_whiteBoardDlgForLayout = new WhiteBoardDlg(nullptr);
            m_whiteBoardDlgForLayout->setObjectName(QStringLiteral("m_whiteBoardDlgForLayout"));
            // Qt ownership passes to the manager, but the flags keep the board a top-level window.
            // That is why it is moved with mapToGlobal further down: a plain child would take
            // coordinates relative to its parent.
            m_whiteBoardDlgForLayout->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
            connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigRefreshStatus, this,
                    &CLayoutManageDlg::slotOnJudgeMicAndCameraStatus);
            connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigClickManagerButton, this,
                    &CLayoutManageDlg::slotOnOpenManagerWindow);
            connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigClickRecordButton, this,
                    &CLayoutManageDlg::slotOnOpenRecordWindow);
            connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigMouseMove4PaintList, this,
                    &CLayoutManageDlg::slotOnMouseMove4WhiteBoardDlgForLayoutPaintList);
        }
        // Set up anew at each start of a reception, even for an existing board, because
        // hideWhiteBoardDlgForLayout releases the web page whenever it hides the board.
        m_whiteBoardDlgForLayout->initWhiteBoardWidget(false);
        m_whiteBoardDlgForLayout->updateWebPage();
        m_whiteBoardDlgForLayout->setIsSeperateDlg(false, m_pToolbarDlg);
        m_whiteBoardDlgForLayout->isSendWhiteBoard(false);
        m_whiteBoardDlgForLayout->hideTitleBar();
        m_whiteBoardDlgForLayout->updateScale(m_dScale);
        m_whiteBoardDlgForLayout->setFixedSize(size());
        m_whiteBoardDlgForLayout->move(mapToGlobal(QPoint(0, 0)));
        m_whiteBoardDlgForLayout->show();
        setPresetLayoutMode(m_layoutMode);
        updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
        setMaxRecvStreamCount(kSharingRecvStreams, kSharingRecvResolution);
        showToolbarAndTitlebar();
        placeToolbarAndTitlebar();
        placeWarningDlg();
    } else if ((prev == structs::ContentStreamStatus_ReceivingContentStarted ||
                prev == structs::ContentStreamStatus_ReceivingWhiteBoardStarted) &&
               cur != structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        // A reception ended or was replaced, so the gallery's stream count comes back. Starting
        // this client's own whiteboard is left out of the condition because startWhiteBoardShare
        // sets the mode and the limits for that case.
        updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
        setMaxRecvStreamCount(maxDisplayedInGallery(), 0);
    }
    if (cur != structs::ContentStreamStatus_ReceivingWhiteBoardStarted && m_whiteBoardDlgForLayout)
        hideWhiteBoardDlgForLayout();
    redraw = true;
}

// Keeps a single drawing layer and moves it to whichever window shows the received content. It
// must run after showRemoteContent, which may only just have created the separate window looked up
// here. Any other status, a received whiteboard included, stops the drawing and leaves the layer
// for later use.
void CLayoutManageDlg::updateContentAnnotation(int contentStatus)
{
    if (contentStatus != structs::ContentStreamStatus_ReceivingContentStarted) {
        if (m_pRemoteContentDrawing)
            m_pRemoteContentDrawing->stopDrawing();
        return;
    }
    // The pointer is part of the test, so without a separate window the layer falls back to the
    // layout's render window.
    const bool ownWindow =
        m_bSeperateWindow4RemoteContent && !m_bBalanceMode4PeoplePlusContent && m_pRemoteContentDisplayDlg;
    CLayoutSelfRenderDlg *target = ownWindow ? m_pRemoteContentDisplayDlg->getRenderDlg() : m_pRenderDlg;
    if (!m_pRemoteContentDrawing) {
        m_pRemoteContentDrawing = new RemoteContentDrawing(this);
        m_pRemoteContentDrawing->setObjectName(QStringLiteral("m_pRemoteContentDrawing"));
        m_pRemoteContentDrawing->followToolbar(m_pToolbarDlg);
    }
    // The layer belongs to the window that shows the content, so that it stays above it.
    if (m_pRemoteContentDrawing->parentWidget() != target) {
        // The flags have to be given again: setParent without them would turn the layer from a
        // window of its own into an ordinary child widget.
        m_pRemoteContentDrawing->setParent(target, Qt::Tool | Qt::FramelessWindowHint);
        m_pRemoteContentDrawing->hide();
    }
    // The callback is kept by the layer and can outlive the render window, hence the QPointer. It
    // looks the content's cell up at each call, so it follows layout changes. The result is a null
    // rectangle when the render window is gone, when the content has its own window, or when the
    // layout holds no content cell.
    QPointer<CLayoutSelfRenderDlg> render = target;
    m_pRemoteContentDrawing->attachTo(target, [render, ownWindow]() {
        if (!render || ownWindow)
            return QRect();
        const QMap<int, CRenderCellInfo> cells = render->indexToVideoInfoMap();
        return cells.contains(kRemoteContentStreamKey) ? cells.value(kRemoteContentStreamKey).rect().toRect() : QRect();
    });
}

// Puts two full-screen windows over the shared screen, the drawing canvas and the overlay with the
// controls, then reduces the received video. The pair is made on the first call and reused until
// slotOnCloseScreenDrawing deletes it, so a repeated status does not stack up windows.
void CLayoutManageDlg::showScreenDrawing()
{
    if (!m_bgWidget) {
        qInfo() << "m_pScreenDrawing is new m_bgWidget";
        m_bgWidget = new CbackgroundWidget(nullptr);
        m_bgWidget->setObjectName(QStringLiteral("m_bgWidget"));
        // Connected only when the overlay is created. These connections are not unique, so making
        // them at each call would multiply the slots' runs.
        connect(m_bgWidget, &CbackgroundWidget::sigClickManagerButton, this,
                &CLayoutManageDlg::slotOnOpenManagerWindow);
        connect(m_bgWidget, &CbackgroundWidget::sigRefreshStatus, this,
                &CLayoutManageDlg::slotOnJudgeMicAndCameraStatus);
        connect(m_bgWidget, &CbackgroundWidget::sigClickRecordButton, this, &CLayoutManageDlg::slotOnOpenRecordWindow);
        // The overlay and the floating video window keep each other up to date: the overlay's
        // button shows the window, and hiding the window reports back so that the button follows.
        connect(m_bgWidget, &CbackgroundWidget::sigOnShowPicture, m_pFloatingDlg,
                &CLayoutFloatingDisplayDlg::slotOnShowWin);
        connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalWinHide, m_bgWidget,
                &CbackgroundWidget::slotHidePicture);
        connect(m_bgWidget, &CbackgroundWidget::sigClose, this, &CLayoutManageDlg::slotOnCloseScreenDrawing);
        connect(m_bgWidget, &CbackgroundWidget::changeBgColor, this, &CLayoutManageDlg::slotOnScreenBgChange);
        connect(m_bgWidget, &CbackgroundWidget::stopDraw, this, &CLayoutManageDlg::slotOnscreenStopDraw);
        connect(m_bgWidget, &CbackgroundWidget::sigShowSetting, this, &CLayoutManageDlg::slotShowSetting);
        connect(m_bgWidget, &CbackgroundWidget::sigShowBackgroundSetting, this,
                &CLayoutManageDlg::slotShowBackgroundSetting);
        connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showMessage, m_pToolbarDlg,
                &CLayoutToolbarDlg::slotOnMessageClicked);
        connect(m_bgWidget, &CbackgroundWidget::signal_clicked_changeDisplayName, this,
                &CLayoutManageDlg::slotChangeDisPlayName);
        connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showExtend, this, &CLayoutManageDlg::slotConfExtend);
        connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showMediaStatistics, this,
                &CLayoutManageDlg::showMediaStatisticsDlg);
        connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showSubConf, m_pToolbarDlg,
                &CLayoutToolbarDlg::slotOnSubConfClicked);
        connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showVote, m_pToolbarDlg,
                &CLayoutToolbarDlg::slotOnShowVoteWidget);
    }
    // Changes made while there was no overlay reached none of its slots, so the current picture
    // and chat states are pushed in on every call.
    m_bgWidget->updateShowPicture(m_pFloatingDlg->getHideFlag());
    m_bgWidget->setChatHotVisible(m_bChatHotVisible);
    if (!m_wbWidget) {
        qInfo() << "m_wbWidget is new";
        m_wbWidget = new WhiteBoard(nullptr);
        m_wbWidget->setObjectName(QStringLiteral("m_wbWidget"));
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The stored index may be negative or outdated. With two screens index 1 is valid, but after
    // one is unplugged the test is 1 < 1 and fails; both windows then keep their place and fill
    // the screen they are on.
    if (m_iSelectedScreen4LocalContent >= 0 && m_iSelectedScreen4LocalContent < screens.size()) {
        const QRect screen = screens.at(m_iSelectedScreen4LocalContent)->geometry();
        for (QWidget *w : {static_cast<QWidget *>(m_wbWidget), static_cast<QWidget *>(m_bgWidget)}) {
            // showFullScreen fills the screen a window lies on, so both must be moved to the
            // shared one first.
            w->setFixedSize(screen.size());
            w->move(screen.topLeft());
        }
    }
    // The canvas first, so that the overlay with its bar lies above it.
    m_wbWidget->showFullScreen();
    m_bgWidget->showFullScreen();
    CCallController *call = CCallController::instance();
    // toInt gives 0 for text that is not a number, so an empty count is shown as zero.
    m_bgWidget->setParticipantNumber(call->getParticipantNumber().toInt());
    m_bgWidget->setParticipantHoldNumber(call->getParticipantHoldNumber().toInt());
    setPresetLayoutMode(m_layoutMode);
    updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
    if (m_layoutMode == enums::BALANCE_MODE)
        setBalanceModeLayout();
    else
        setMaxRecvStreamCount(kSharingRecvStreams, kSharingRecvResolution);
}

// Returns true only if the engine accepted the stop; a missing engine manager counts as a failure.
// Callers must keep the sharing state and the controls when it returns false. Failing to clear the
// content window afterwards is just logged, since by then the content has stopped.
bool CLayoutManageDlg::stopLocalContent()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    const bool stopped = zv && zv->stopContent();
    if (!stopped) {
        // The engine may still be sending the screen: the sharing state stays as it is, so the user still sees
        // the sharing controls, and is told.
        qWarning() << "stopContent failed, the content may still be sent";
        createPromptWidget(tr("Sharing could not be stopped. Your screen may still be shared."), kStopFailedPromptMs,
                           true);
        return false;
    }
    if (!zv->setLocalContentWindow(nullptr, 0))
        qWarning() << "setLocalContentWindow failed after the content stopped";
    return true;
}

// Serves both the overlay's close signal and each status change away from sending the screen. It
// detaches the widgets that must survive, tries to stop the share, and deletes the two windows
// only when that succeeds.
void CLayoutManageDlg::slotOnCloseScreenDrawing()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnCloseScreenDrawing";
    if (m_bgWidget) {
        qInfo() << "m_bgWidget:" << m_bgWidget << ", windowState" << m_bgWidget->windowState()
                << ", isVisible:" << m_bgWidget->isVisible();
        // Qt deletes children with their parent, so the prompt and the captions window have to
        // leave the overlay before it is deleted. The prompt returns to the manager, while the
        // captions are left without a parent.
        if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_bgWidget) {
            m_pPromptWidget->hideIfRunning();
            m_pPromptWidget->setParent(this);
        }
        OCRTextDlg *captions = OCRTextDlg::existingInstance();
        if (captions && captions->parentWidget() == m_bgWidget) {
            captions->hideIfActive();
            captions->setParent(nullptr);
        }
        qInfo() << "m_pScreenDrawing is not null, call status:" << callStatus();
        bool stopped = false;
        // Any status other than connected or ended is passed on as false. A false result from
        // stopScreenShareForClose means the overlay must not be taken down.
        const bool callCanStop = callStatus() == enums::Connected || callStatus() == enums::Ended;
        if (!stopScreenShareForClose(
                callCanStop, [this] { return stopLocalContent(); }, &stopped)) {
            // Still sending: the overlay with its stop button stays.
            m_pToolbarDlg->updateShowPicture(m_pFloatingDlg->getHideFlag());
            return;
        }
        hideAndDeleteScreenDrawing(m_bgWidget, m_wbWidget);
        // Cleared before the share is wound up, so that anything reached from there finds no
        // overlay, and the next share creates a new pair.
        m_bgWidget = nullptr;
        m_wbWidget = nullptr;
        endStoppedScreenShare(stopped);
    }
    m_pToolbarDlg->updateShowPicture(m_pFloatingDlg->getHideFlag());
    qInfo() << "done";
}

// Call only while m_whiteBoardDlg is null, since the pointer is simply overwritten. The window has
// no Qt parent, so nothing deletes it but deleteWhiteBoardDlg. It still needs prepareWhiteBoardDlg
// before it is shown.
WhiteBoardDlg *CLayoutManageDlg::createWhiteBoardDlg()
{
    m_whiteBoardDlg = new WhiteBoardDlg(nullptr);
    m_whiteBoardDlg->setObjectName(QStringLiteral("m_whiteBoardDlg"));
    if (m_pEventFilter)
        m_whiteBoardDlg->installEventFilter(m_pEventFilter);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigHiddenWhiteBoard, this, &CLayoutManageDlg::slotOnHiddenWhiteBoard);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigRefreshStatus, this, &CLayoutManageDlg::slotOnJudgeMicAndCameraStatus);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigClickManagerButton, this, &CLayoutManageDlg::slotOnOpenManagerWindow);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigClickRecordButton, this, &CLayoutManageDlg::slotOnOpenRecordWindow);
    return m_whiteBoardDlg;
}

// Needs an existing window. It runs before each showing, also for a reused window, because
// hideWhiteBoardDlg releases the web page.
void CLayoutManageDlg::prepareWhiteBoardDlg(bool send)
{
    m_whiteBoardDlg->initWhiteBoardWidget(send);
    m_whiteBoardDlg->updateWebPage();
    m_whiteBoardDlg->setIsSeperateDlg(true, nullptr);
    m_whiteBoardDlg->isSendWhiteBoard(send);
}

void CLayoutManageDlg::deleteWhiteBoardDlg()
{
    if (!m_whiteBoardDlg)
        return;
    WhiteBoardDlg *dlg = m_whiteBoardDlg;
    // The member is cleared first, so that slots triggered by hiding the window no longer find it.
    // The deletion waits for the event loop, which lets a signal handler of the window that is
    // still running return.
    m_whiteBoardDlg = nullptr;
    // The prompt stays with the manager; it must not go down with the window it was shown over.
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == dlg) {
        m_pPromptWidget->hideIfRunning();
        m_pPromptWidget->setParent(this);
    }
    dlg->hide();
    dlg->setParent(nullptr);
    dlg->deleteLater();
}

// Opens this client's whiteboard window and gives it to the engine as the content source. The
// previous status tells whether something was being received until now, in which case the canvas
// is cleared of what it held.
void CLayoutManageDlg::startWhiteBoardShare(int previous)
{
    qInfo() << "m_pWhiteBoardDlg";
    // The reverse of the check in showRemoteContent: a window used for receiving is replaced, and
    // one already used for sending is kept.
    if (m_whiteBoardDlg && !m_whiteBoardDlg->getIsSendWhiteBoard())
        deleteWhiteBoardDlg();
    if (!m_whiteBoardDlg)
        createWhiteBoardDlg();
    prepareWhiteBoardDlg(true);
    m_whiteBoardDlg->setChatHotVisible(m_bChatHotVisible);
    m_whiteBoardDlg->toShow();
    m_whiteBoardDlg->paintListWidgetPos();
    QPointer<WhiteBoardDlg> dlg = m_whiteBoardDlg;
    QTimer::singleShot(0, this, [dlg]() {
        qInfo() << "set proper size for white board";
        if (dlg)
            dlg->setProperSizeOnCurrentScreen();
    });
    if (previous == structs::ContentStreamStatus_ReceivingContentStarted ||
        previous == structs::ContentStreamStatus_ReceivingWhiteBoardStarted)
        m_whiteBoardDlg->clearCanvas();
    // This runs at every share, often on the same window and bar, so each connection is marked
    // unique. Without that, the second share would run every slot twice per click.
    if (WhiteBoardTopWidget *top = m_whiteBoardDlg->boardTopWidget()) {
        top->updateShowPicture(m_pFloatingDlg->getHideFlag());
        connect(top, &WhiteBoardTopWidget::sigOnShowPicture, m_pFloatingDlg, &CLayoutFloatingDisplayDlg::slotOnShowWin,
                Qt::UniqueConnection);
        // The names in this string form are checked only at run time: after a rename it still
        // compiles, but the connection fails with a warning.
        connect(m_pFloatingDlg, SIGNAL(signalWinHide()), top, SLOT(slotHidePicture()), Qt::UniqueConnection);
        // The bar's device settings and More entries open what the tool bar's would.
        connect(top, &WhiteBoardTopWidget::sigShowSetting, this, &CLayoutManageDlg::slotShowSetting,
                Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::sigShowBackgroundSetting, this, &CLayoutManageDlg::slotShowBackgroundSetting,
                Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::signal_clicked_showMessage, m_pToolbarDlg,
                &CLayoutToolbarDlg::slotOnMessageClicked, Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::signal_clicked_showSubConf, m_pToolbarDlg,
                &CLayoutToolbarDlg::slotOnSubConfClicked, Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::signal_clicked_showExtend, this, &CLayoutManageDlg::slotConfExtend,
                Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::signal_clicked_changeDisplayName, this,
                &CLayoutManageDlg::slotChangeDisPlayName, Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::signal_clicked_showVote, m_pToolbarDlg,
                &CLayoutToolbarDlg::slotOnShowVoteWidget, Qt::UniqueConnection);
        connect(top, &WhiteBoardTopWidget::signal_clicked_showMediaStatistics, this,
                &CLayoutManageDlg::showMediaStatisticsDlg, Qt::UniqueConnection);
    }
    // The engine captures the whiteboard window itself on this desktop.
    qInfo() << "m_pWhiteBoardDlg->winId(): " << m_whiteBoardDlg->winId();
    zv::engine::ZVContentSourceInfo source;
    source.clear();
    source.type = 1;
    // Calling winId makes Qt create the native window if it has none yet. The handle belongs to
    // this particular window, so it is passed again at each share, as the window may have been
    // replaced since the last one.
    source.windowId = reinterpret_cast<void *>(m_whiteBoardDlg->winId());
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setLocalContentSource(source);
    setPresetLayoutMode(m_layoutMode);
    updateUiLayoutMode(m_layoutIndication.mode, m_layoutIndication.setting_mode);
    setMaxRecvStreamCount(kSharingRecvStreams, kSharingRecvResolution);
}

// Puts the window away for reuse: the member stays set and only the page is released. The prompt
// and the captions are detached first, so they do not remain tied to a hidden window.
void CLayoutManageDlg::hideWhiteBoardDlg()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::hideWhiteBoardDlg";
    if (m_whiteBoardDlg) {
        if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_whiteBoardDlg) {
            qInfo() << "release m_pPromptWidget parent from m_whiteBoardDlg";
            m_pPromptWidget->hideIfRunning();
            m_pPromptWidget->setParent(this);
        }
        OCRTextDlg *captions = OCRTextDlg::existingInstance();
        if (captions && captions->parentWidget() == m_whiteBoardDlg) {
            qInfo() << "release OCRTextDlg parent from m_whiteBoardDlg";
            captions->hideIfActive();
            captions->setParent(nullptr);
        }
        m_whiteBoardDlg->toHide();
        m_whiteBoardDlg->releaseWebPage();
    }
    qInfo() << "done";
}

void CLayoutManageDlg::hideWhiteBoardDlgForLayout()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::hideWhiteBoardDlgForLayout";
    if (m_whiteBoardDlgForLayout) {
        m_whiteBoardDlgForLayout->hide();
        m_whiteBoardDlgForLayout->releaseWebPage();
    }
    qInfo() << "done";
}

// Closing the whiteboard window ends the share. While this client is sending, the engine must stop
// first; if it fails, the status is left unchanged and the user sees the failed-stop prompt. A
// received whiteboard skips the stop, because the first half of the condition is already false.
void CLayoutManageDlg::slotOnHiddenWhiteBoard()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnHiddenWhiteBoard";
    if (isSending(CCallController::instance()->getContentStreamStatus()) && !stopLocalContent())
        return;
    if (m_whiteBoardDlg)
        hideWhiteBoardDlg();
    CCallController::instance()->setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
}

void CLayoutManageDlg::slotOnScreenBgChange()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnScreenBgChange";
    // The colour is read from the overlay and applied to the canvas, so both must exist.
    if (m_wbWidget && m_bgWidget)
        m_wbWidget->updateBgColor(m_bgWidget->drawBackground());
}

void CLayoutManageDlg::slotOnscreenStopDraw()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnscreenStopDraw";
    if (m_wbWidget)
        m_wbWidget->updateBgTransparent();
}

// Only stores the choice. It takes effect, and is checked against the screens present, at the next
// showScreenDrawing.
void CLayoutManageDlg::slotSelectedScreen4LocalContent(int index)
{
    qInfo() << "selected screen:" << index;
    m_iSelectedScreen4LocalContent = index;
}

// The in-layout board covers the manager's area, so mouse moves over its paint list arrive through
// this signal and bring the bars back. They are ignored once the whiteboard is no longer being
// received.
void CLayoutManageDlg::slotOnMouseMove4WhiteBoardDlgForLayoutPaintList()
{
    if (CCallController::instance()->getContentStreamStatus() ==
        structs::ContentStreamStatus_ReceivingWhiteBoardStarted) {
        showToolbarAndTitlebar();
        placeToolbarAndTitlebar();
        placeWarningDlg();
    }
}

void CLayoutManageDlg::slotOnContent(zv::engine::ZVContentInfo info)
{
    qInfo() << "status:" << info.status;
    // The engine's status 3 is its refusal of this client's share; the stream states come from the call controller.
    if (info.status == 3)
        createPromptWidget(tr("The request for sending conent is denied due to lack of permission."), kRefusedPromptMs);
}

void CLayoutManageDlg::slotOnContentSenderNameChanged(QString name)
{
    qInfo() << "sender name:" << name;
    // The layout's content cell is found by the same key that the content's frames carry in
    // deliverToRemoteContentWindow.
    m_pRenderDlg->setCellName(kRemoteContentStreamKey, name);
}

// Overwrites the pointer, so callers check that it is null first.
void CLayoutManageDlg::createRemoteContentDisplayDlg()
{
    m_pRemoteContentDisplayDlg = new CRemoteDisplayDlg(nullptr);
    m_pRemoteContentDisplayDlg->setObjectName(QStringLiteral("m_pRemoteContentDisplayDlg"));
    // A window of its own beside the meeting, deleted with the manager.
    m_pRemoteContentDisplayDlg->setParent(this, Qt::Window | Qt::FramelessWindowHint);
    if (m_pEventFilter)
        m_pRemoteContentDisplayDlg->installEventFilter(m_pEventFilter);
    m_pRemoteContentDisplayDlg->updateSiteNameStyle();
    bindSiteNameStyleSignals(m_pRemoteContentDisplayDlg->getRenderDlg());
    qInfo() << "m_pRemoteContentDisplayDlg created";
}

// Passes on content frames only while the separate window is the place in use and is visible;
// everything else is dropped here. If an image is supplied it is used and the frame is ignored.
void CLayoutManageDlg::deliverToRemoteContentWindow(int key, const zv::engine::ZVFrame &frame, const QImage *image)
{
    if (key != kRemoteContentStreamKey || !m_bSeperateWindow4RemoteContent || m_bBalanceMode4PeoplePlusContent ||
        !m_pRemoteContentDisplayDlg || !m_pRemoteContentDisplayDlg->isVisible())
        return;
    if (image) {
        m_pRemoteContentDisplayDlg->onDeliverImage(key, *image);
        return;
    }
    // The frame is const here, so the window receives a local copy, and changes to the copy's own
    // fields do not reach the caller.
    zv::engine::ZVFrame copy = frame;
    m_pRemoteContentDisplayDlg->onDeliverFrame(key, copy);
}

// The overlay and both whiteboard windows send their manager button here, as they do with the
// record button below, so each opens the tool bar's window instead of one of its own.
void CLayoutManageDlg::slotOnOpenManagerWindow()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnOpenManagerWindow";
    m_pToolbarDlg->openManagerWindow();
}

void CLayoutManageDlg::slotOnOpenRecordWindow()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnOpenRecordWindow";
    m_pToolbarDlg->openRecordWindow();
}

} // namespace views
} // namespace zv_app
