// The engine-drawn layout manager's content streams: the screen-share overlay and its canvas, this client's
// whiteboard with its screen grabber, received content in a cell of the layout or in a window of its own, and a
// received whiteboard.
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/annotation/remotecontentdrawing.h"
#include "views/annotation/whiteboard.h"
#include "views/base/cpromptwidget.h"
#include "views/meeting/layouts/ccontentwindowsettings.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/enginedrawn/cscreenthreadrelease.h"
#include "views/meeting/overlays/screendrawingclose.h"
#include "views/share/cbackgroundwidget.h"
#include "views/sharebar/csharingbarpopups.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

namespace zv_app {
namespace views {

using namespace layoutpeoplesettingdlg_detail;

using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;

namespace {

// These two go together to setMaxRecvStreamCount whenever content or a whiteboard takes part in
// the layout. When it ends, the pair galleryMaximum() and 0 replaces them.
constexpr int kContentStreams = 4;
constexpr int kContentResolution = 360;

// Upper limit of received streams without content: the user's gallery setting, or 25 when there is
// no user configuration object.
int galleryMaximum()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getMaxDisplayedParticipantsInGalleryMode() : 25;
}

} // namespace

// Decides where received content is drawn and gives that window's native handle to the call
// controller. The settings are read anew on each call, while the drawing layer and the separate
// window are each built once and reused.
void CLayoutPeopleSettingDlg::setRemoteContentWindow()
{
    CContentWindowSettings::read(m_bBalanceMode4PeoplePlusContent, m_bSeperateWindow4RemoteContent);
    void *window = nullptr;
    // Balance mode wins over the separate window: with both settings on, content still goes into
    // the cell. Only balance off and separate window on leads to the other branch.
    if (m_bBalanceMode4PeoplePlusContent || !m_bSeperateWindow4RemoteContent) {
        if (!m_pRemoteContentDrawing) {
            qInfo() << "m_pScreenDrawing is new m_bgWidget";
            m_pRemoteContentDrawing = new RemoteContentDrawing(m_pRemoteContentCell->videoWidget());
            m_pRemoteContentDrawing->setGeometry(0, 0, m_pRemoteContentCell->width(), m_pRemoteContentCell->height());
            m_pRemoteContentDrawing->hide();
            // The layer lies over the picture and receives the pointer in place of the cell's
            // cover. Passing its events to the cover's slots keeps moving, pressing and
            // double-clicking working there; a move, for example, still brings up the bars through
            // slotOnCellCoverMouseMove.
            connect(m_pRemoteContentDrawing, &RemoteContentDrawing::sigMouseMove, this,
                    &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
            connect(m_pRemoteContentDrawing, &RemoteContentDrawing::sigMousePress, this,
                    &CLayoutPeopleSettingDlg::slotOnCellCoverMousePress);
            connect(m_pRemoteContentDrawing, &RemoteContentDrawing::sigMouseDoubleClick, this,
                    &CLayoutPeopleSettingDlg::slotOnCellMouseDoubleClick);
            // Over the engine's picture the cell's cover is what the pointer meets: the layer lies over it and
            // takes the strokes that land on it.
            m_pRemoteContentDrawing->attachTo(m_pRemoteContentCell->coverDlg(), {});
            // With the content alone on the layout the layout's cover stands over it. Both covers are cut to
            // what they paint: over the rest of the picture the pointer meets the cell itself.
            m_pRemoteContentDrawing->addStrokeSource(m_pLayoutCoverDlg);
            m_pRemoteContentDrawing->addStrokeSource(m_pRemoteContentCell);
            m_pRemoteContentDrawing->followToolbar(m_pToolbarDlg);
            m_pRemoteContentDrawing->setNeighbours({m_pLayoutCoverDlg, m_pRemoteContentCell->coverDlg()},
                                                   {m_pTitlebarDlg});
        }
        window = m_pRemoteContentCell->getVideoWinId();
    } else {
        if (!m_pRemoteContentDlg) {
            // Created without a parent, so it is a window of its own on the desktop. That is also
            // why the event filter has to be installed on it separately.
            m_pRemoteContentDlg = new CRemoteContentDlg(nullptr);
            if (m_pEventFilter)
                m_pRemoteContentDlg->installEventFilter(m_pEventFilter);
        }
        window = reinterpret_cast<void *>(m_pRemoteContentDlg->getContentWinId());
    }
    CCallController::instance()->setRemoteContentWindow(window);
}

// Brings the windows in line with a change of the content stream from prev to cur. The code treats
// 0 as no content, 1 as received content, 2 as a received whiteboard, 3 as this client's screen
// and 4 as its whiteboard. The numbered steps are not alternatives: for 3 to 0, step 1 closes the
// overlay, step 2 restores the stream limit, step 3 updates the received side, and a single redraw
// follows at the end.
void CLayoutPeopleSettingDlg::slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo)
{
    const int prev = contentStreamInfo.getPreviousStatus();
    const int cur = contentStreamInfo.getCurrentStatus();
    const int call = callStatus();
    bool redraw = false;
    qInfo() << "callStatus:" << call << ", previous:" << prev << ", current:" << cur;
    // A copy, so the steps below all pass the same mode and setting_mode even if the member is
    // updated meanwhile. The redraw at the end reads the member again.
    const zv::engine::ZVLayoutIndication indication = m_layoutIndication;

    // 1. This client shares its screen.
    if (cur == 3) {
        // The connections in this block are made once for each overlay object, together with its
        // creation. closeScreenDrawing clears the pointer after a finished share, so the next
        // share builds and connects a new one.
        if (!m_bgWidget) {
            qInfo() << "m_pScreenDrawing is new m_bgWidget";
            m_bgWidget = new CbackgroundWidget(nullptr);
            connect(m_bgWidget, &CbackgroundWidget::sigClickManagerButton, this,
                    &CLayoutPeopleSettingDlg::slotOnOpenManagerWindow);
            connect(m_bgWidget, &CbackgroundWidget::sigRefreshStatus, this,
                    &CLayoutPeopleSettingDlg::slotOnJudgeMicAndCameraStatus);
            // The overlay and the floating cells window are tied both ways: the overlay's button
            // shows the window, and the window reports its hiding and showing so the button
            // matches it.
            connect(m_bgWidget, &CbackgroundWidget::sigOnShowPicture, m_pFloatingCellsDlg,
                    &CLayoutFloatingCellsDlg::slotOnShowWin);
            connect(m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::sigWinHide, m_bgWidget,
                    &CbackgroundWidget::slotHidePicture);
            connect(m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::sigWinShow, m_bgWidget,
                    &CbackgroundWidget::slotShowPicture);
            // The overlay's bar stands in for the tool bar: its buttons and More entries open what the tool
            // bar's would.
            connect(m_bgWidget, &CbackgroundWidget::sigClickRecordButton, m_pToolbarDlg,
                    &CLayoutToolbarDlg::openRecordWindow);
            connect(m_bgWidget, &CbackgroundWidget::sigShowSetting, this, &CLayoutPeopleSettingDlg::slotOnShowSetting);
            connect(m_bgWidget, &CbackgroundWidget::sigShowBackgroundSetting, this,
                    &CLayoutPeopleSettingDlg::slotShowBackgroundSetting);
            connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showMessage, m_pToolbarDlg,
                    &CLayoutToolbarDlg::slotOnMessageClicked);
            connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showSubConf, m_pToolbarDlg,
                    &CLayoutToolbarDlg::slotOnSubConfClicked);
            // This manager does not extend the meeting: the overlay's More leaves Extend out.
            m_bgWidget->popups()->setExtendOffered(false);
            connect(m_bgWidget, &CbackgroundWidget::signal_clicked_changeDisplayName, this,
                    &CLayoutPeopleSettingDlg::slotOnChangeDisPlayName);
            connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showVote, m_pToolbarDlg,
                    &CLayoutToolbarDlg::slotOnShowVoteWidget);
            connect(m_bgWidget, &CbackgroundWidget::signal_clicked_showMediaStatistics, this,
                    &CLayoutPeopleSettingDlg::showMediaStatisticsDlg);
        }
        // The signals only report later changes, so the button's starting state is read from the
        // floating window here.
        m_bgWidget->updateShowPicture(m_pFloatingCellsDlg->getHideFlag());
        if (!m_wbWidget) {
            qInfo() << "m_wbWidget is new";
            m_wbWidget = new WhiteBoard(nullptr);
        }
        const QList<QScreen *> screens = QGuiApplication::screens();
        // The index was stored earlier by slotSelectedScreen4LocalContent and screens may have
        // been unplugged since. With one screen left, index 1 fails this test and the two windows
        // are not moved.
        if (m_iSelectedScreen4LocalContent >= 0 && m_iSelectedScreen4LocalContent < screens.size()) {
            const QRect g = screens.at(m_iSelectedScreen4LocalContent)->geometry();
            // Both windows get the screen's geometry before going full screen, so that they open
            // on the chosen screen and the canvas and the overlay cover the same area.
            for (QWidget *w : {static_cast<QWidget *>(m_wbWidget), static_cast<QWidget *>(m_bgWidget)}) {
                w->setFixedSize(g.size());
                w->move(g.topLeft());
            }
        }
        m_wbWidget->showFullScreen();
        m_bgWidget->showFullScreen();
        // toInt gives 0 for text that is not a number, so an empty count shows as zero
        // participants.
        m_bgWidget->setParticipantNumber(CCallController::instance()->getParticipantNumber().toInt());
        m_bgWidget->setParticipantHoldNumber(CCallController::instance()->getParticipantHoldNumber().toInt());
        // These three are connected on each pass with UniqueConnection because closeScreenDrawing
        // takes them off and puts them back when a share could not be stopped. An overlay that is
        // still there must not end up calling a slot twice.
        connect(m_bgWidget, &CbackgroundWidget::sigClose, this, &CLayoutPeopleSettingDlg::slotOnScreenDrawingClosed,
                Qt::UniqueConnection);
        connect(m_bgWidget, &CbackgroundWidget::changeBgColor, this, &CLayoutPeopleSettingDlg::slotOnScreenBgChange,
                Qt::UniqueConnection);
        connect(m_bgWidget, &CbackgroundWidget::stopDraw, this, &CLayoutPeopleSettingDlg::slotOnscreenStopDraw,
                Qt::UniqueConnection);
        // The layout is remembered before updateUiLayoutMode can replace it.
        setPresetLayoutMode(m_layoutMode);
        updateUiLayoutMode(indication.mode, indication.setting_mode);
        setMaxRecvStreamCount(kContentStreams, kContentResolution);
        m_pFloatingCellsDlg->hide();
        redraw = true;
    } else {
        qInfo() << "non ContentStreamStatus_SendingContentStarted";
        // Runs for each status other than 3, also when nothing was shared; without an overlay it
        // only refreshes the tool bar's picture button.
        closeScreenDrawing();
    }

    // 2. This client's sharing ended.
    if ((prev == 3 || prev == 4) && cur == 0 && call == enums::Connected) {
        qInfo() << "Sending content or whiteboard stopped, m_presetLayoutMode:" << m_presetLayoutMode;
        updateUiLayoutMode(indication.mode, indication.setting_mode);
        // Lifts the limit of 4 streams set when sharing began. With no user configuration this
        // asks for up to 25.
        setMaxRecvStreamCount(galleryMaximum(), 0);
        redraw = true;
    }

    // 3. Received content, where the settings put it.
    if (m_bBalanceMode4PeoplePlusContent) {
        qInfo() << "show content in balance mode";
        // The content cell stays only for status 1. Drawing is stopped before the layer is hidden,
        // so no stroke is left under way on a picture that has gone.
        if (cur != 1) {
            m_pRemoteContentCell->hide();
            if (m_pRemoteContentDrawing) {
                m_pRemoteContentDrawing->stopDrawing();
                m_pRemoteContentDrawing->hide();
            }
        }
        updateUiLayoutMode(indication.mode, indication.setting_mode);
        redraw = true;
    } else if (m_bSeperateWindow4RemoteContent) {
        qInfo() << "show content in new window";
        if (cur == 1) {
            // A window not made when the call began (the setting changed since) is made now: received content
            // always has somewhere to go.
            if (!m_pRemoteContentDlg)
                setRemoteContentWindow();
            m_pRemoteContentDlg->setWindowTitle(QString::fromUtf8(contentStreamInfo.getSenderName()));
            m_pRemoteContentDlg->show();
            m_pRemoteContentDlg->raise();
        } else if (cur == 2) {
            // One member serves both directions of the whiteboard in its own window. A dialog last
            // used for sending is deleted and rebuilt before it shows a received board; step 4
            // does the same the other way round.
            if (m_whiteBoardDlg && m_whiteBoardDlg->getIsSendWhiteBoard())
                deleteWhiteBoardDlg();
            if (!m_whiteBoardDlg)
                createWhiteBoardDlg();
            m_whiteBoardDlg->initWhiteBoardWidget(false);
            m_whiteBoardDlg->updateWebPage();
            m_whiteBoardDlg->setIsSeperateDlg(true, nullptr);
            m_whiteBoardDlg->isSendWhiteBoard(false);
            m_whiteBoardDlg->show();
        } else if (m_pRemoteContentDlg && m_pRemoteContentDlg->isVisible()) {
            // The window is only hidden, so its native handle, already given to the call
            // controller, remains usable for the next content.
            m_pRemoteContentDlg->hide();
        }
    } else {
        qInfo() << "show content in the layout";
        if (cur == 1) {
            m_pRemoteContentCell->setSiteName(contentStreamInfo.getSenderName());
            // Remembers the layout without content first, then lets the indication choose the one
            // with content and lowers the stream limit to match.
            setPresetLayoutMode(m_layoutMode);
            updateUiLayoutMode(indication.mode, indication.setting_mode);
            setMaxRecvStreamCount(kContentStreams, kContentResolution);
        } else if (cur == 2) {
            // In this setting a received board belongs in the layout, so a standalone whiteboard
            // window goes, whether it was sending or receiving.
            if (m_whiteBoardDlg)
                deleteWhiteBoardDlg();
            // Built and connected once, then kept for later boards. The page and the scale are set
            // outside this block, because hiding the board releases its page and the scale may
            // have changed in between.
            if (!m_whiteBoardDlgForLayout) {
                m_whiteBoardDlgForLayout = new WhiteBoardDlg(nullptr);
                // With these flags the board remains a top-level window but is owned by the
                // manager, which deletes it along with its other children.
                m_whiteBoardDlgForLayout->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
                connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigRefreshStatus, this,
                        &CLayoutPeopleSettingDlg::slotOnJudgeMicAndCameraStatus);
                connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigClickManagerButton, this,
                        &CLayoutPeopleSettingDlg::slotOnOpenManagerWindow);
                connect(m_whiteBoardDlgForLayout, &WhiteBoardDlg::sigMouseMove4PaintList, this,
                        &CLayoutPeopleSettingDlg::slotOnMouseMove4WhiteBoardDlgForLayoutPaintList);
                m_whiteBoardDlgForLayout->initWhiteBoardWidget(false);
                m_whiteBoardDlgForLayout->setIsSeperateDlg(false, m_pToolbarDlg);
                m_whiteBoardDlgForLayout->isSendWhiteBoard(false);
                m_whiteBoardDlgForLayout->hideTitleBar();
            }
            m_whiteBoardDlgForLayout->updateWebPage();
            m_whiteBoardDlgForLayout->updateScale(getScaleFactor() > 0 ? getScaleFactor() : 1.0);
            updateMessageOverlayParent(false);
            setPresetLayoutMode(m_layoutMode);
            updateUiLayoutMode(indication.mode, indication.setting_mode);
            setMaxRecvStreamCount(kContentStreams, kContentResolution);
        } else if ((prev == 1 || prev == 2) && cur != 4) {
            // Received content or a received board has ended, for example 1 to 0. Status 4 is left
            // out because step 4 sets the layout and the limit for this client's own whiteboard.
            updateUiLayoutMode(indication.mode, indication.setting_mode);
            setMaxRecvStreamCount(galleryMaximum(), 0);
        }
        // Also covers a change from 1 to 2, where the picture has to make way for the whiteboard.
        if (cur != 1 && m_pRemoteContentCell->isVisible()) {
            m_pRemoteContentCell->hide();
            if (m_pRemoteContentDrawing) {
                m_pRemoteContentDrawing->stopDrawing();
                m_pRemoteContentDrawing->hide();
            }
        }
        qInfo() << "contentStreamInfo.getCurrentStatus():" << cur
                << "m_pRemoteWhiteBoardCell->isVisible():" << m_pRemoteWhiteBoardCell->isVisible();
        // The board's cell and the window belonging to it go together whenever no whiteboard is
        // being received.
        if (cur != 2) {
            if (m_pRemoteWhiteBoardCell->isVisible())
                m_pRemoteWhiteBoardCell->hide();
            hideWhiteBoardDlgForLayout();
        }
        redraw = true;
    }

    // 4. This client shares its whiteboard.
    if (cur == 4) {
        qInfo() << "m_pWhiteBoardDlg";
        // A dialog that showed a received board is not reused for sending. createWhiteBoardDlg may
        // only run while the pointer is null, hence the second test.
        if (m_whiteBoardDlg && !m_whiteBoardDlg->getIsSendWhiteBoard())
            deleteWhiteBoardDlg();
        if (!m_whiteBoardDlg)
            createWhiteBoardDlg();
        m_whiteBoardDlg->initWhiteBoardWidget(true);
        m_whiteBoardDlg->updateWebPage();
        m_whiteBoardDlg->setIsSeperateDlg(true, nullptr);
        m_whiteBoardDlg->isSendWhiteBoard(true);
        m_whiteBoardDlg->show();
        // When this client's board replaces received content or a received board, it starts with
        // an empty canvas. After status 0 the canvas is left as it is.
        if (prev == 1 || prev == 2)
            m_whiteBoardDlg->clearCanvas();
        // The dialog survives from one share to the next, so this block can meet the same top
        // widget again. UniqueConnection keeps each click from being handled once per share.
        if (WhiteBoardTopWidget *top = m_whiteBoardDlg->boardTopWidget()) {
            top->updateShowPicture(m_pFloatingCellsDlg->getHideFlag());
            // Connections made by name are checked only at run time: renaming one of these signals
            // or slots still compiles and merely logs a warning when the connection fails.
            connect(top, SIGNAL(sigOnShowPicture()), m_pFloatingCellsDlg, SLOT(slotOnShowWin()), Qt::UniqueConnection);
            // The top widget keeps these slots to itself: they are reached by name.
            connect(m_pFloatingCellsDlg, SIGNAL(sigWinHide()), top, SLOT(slotHidePicture()), Qt::UniqueConnection);
            connect(m_pFloatingCellsDlg, SIGNAL(sigWinShow()), top, SLOT(slotShowPicture()), Qt::UniqueConnection);
            // The bar's device settings and More entries open what the tool bar's would.
            connect(top, &WhiteBoardTopWidget::sigShowSetting, this, &CLayoutPeopleSettingDlg::slotOnShowSetting,
                    Qt::UniqueConnection);
            connect(top, &WhiteBoardTopWidget::sigShowBackgroundSetting, this,
                    &CLayoutPeopleSettingDlg::slotShowBackgroundSetting, Qt::UniqueConnection);
            connect(top, &WhiteBoardTopWidget::signal_clicked_showMessage, m_pToolbarDlg,
                    &CLayoutToolbarDlg::slotOnMessageClicked, Qt::UniqueConnection);
            connect(top, &WhiteBoardTopWidget::signal_clicked_showSubConf, m_pToolbarDlg,
                    &CLayoutToolbarDlg::slotOnSubConfClicked, Qt::UniqueConnection);
            top->popups()->setExtendOffered(false);
            connect(top, &WhiteBoardTopWidget::signal_clicked_changeDisplayName, this,
                    &CLayoutPeopleSettingDlg::slotOnChangeDisPlayName, Qt::UniqueConnection);
            connect(top, &WhiteBoardTopWidget::signal_clicked_showVote, m_pToolbarDlg,
                    &CLayoutToolbarDlg::slotOnShowVoteWidget, Qt::UniqueConnection);
            connect(top, &WhiteBoardTopWidget::signal_clicked_showMediaStatistics, this,
                    &CLayoutPeopleSettingDlg::showMediaStatisticsDlg, Qt::UniqueConnection);
        }
        if (!m_pScreenThread) {
            qInfo() << "new ScreenThread";
            m_pScreenThread = new models::ScreenThread(nullptr);
        }
        // The grabber gets the whiteboard's native window handle before it starts. That handle is
        // valid only while the dialog lives, which is why deleteWhiteBoardDlg stops the thread
        // first.
        m_pScreenThread->setWhiteBoardAndWinId(true, m_whiteBoardDlg->winId());
        m_pScreenThread->startGrabbing(QThread::InheritPriority);
        setPresetLayoutMode(m_layoutMode);
        updateUiLayoutMode(indication.mode, indication.setting_mode);
        setMaxRecvStreamCount(kContentStreams, kContentResolution);
        redraw = true;
    }
    // The standalone board stays for statuses 2 and 4 only. It is hidden and not deleted, so the
    // next share in the same direction can reuse it.
    if (cur != 2 && cur != 4 && m_whiteBoardDlg)
        hideWhiteBoardDlg();

    qInfo() << "bNeedRedrawLayout:" << redraw;
    // The steps only note that a redraw is due, and it happens once, after all of them, with the
    // mode they left in m_layoutMode. Outside a connected call the layout is not redrawn here.
    if (redraw && call == enums::Connected)
        redrawLayout(m_layoutMode, m_layoutIndication);
}

// Overwrites m_whiteBoardDlg without looking at it, so callers must first make sure it is null, or
// the old window would be lost. The dialog has no parent; deleteWhiteBoardDlg is what frees it.
WhiteBoardDlg *CLayoutPeopleSettingDlg::createWhiteBoardDlg()
{
    m_whiteBoardDlg = new WhiteBoardDlg(nullptr);
    if (m_pEventFilter)
        m_whiteBoardDlg->installEventFilter(m_pEventFilter);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigHiddenWhiteBoard, this,
            &CLayoutPeopleSettingDlg::slotOnHiddenWhiteBoard);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigRefreshStatus, this,
            &CLayoutPeopleSettingDlg::slotOnJudgeMicAndCameraStatus);
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigClickManagerButton, this,
            &CLayoutPeopleSettingDlg::slotOnOpenManagerWindow);
    // The whiteboard bar's Record opens the tool bar's recording window, as the sharing bar's does.
    connect(m_whiteBoardDlg, &WhiteBoardDlg::sigClickRecordButton, m_pToolbarDlg, &CLayoutToolbarDlg::openRecordWindow);
    return m_whiteBoardDlg;
}

void CLayoutPeopleSettingDlg::deleteWhiteBoardDlg()
{
    if (!m_whiteBoardDlg)
        return;
    // The grabber reads this window: it stops before the window goes.
    stopScreenThread();
    WhiteBoardDlg *dlg = m_whiteBoardDlg;
    // The member is cleared before the dialog is destroyed, so a slot that runs during the
    // destruction finds null and not a half-deleted window.
    m_whiteBoardDlg = nullptr;
    // The prompt is shared between windows and only borrowed by the dialog. Left as its child, it
    // would be deleted with it.
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == dlg)
        m_pPromptWidget->setParent(nullptr);
    dlg->setParent(nullptr);
    delete dlg;
}

// Acts only on a thread that is running; one that exists but is idle is left for the next share.
// The wait is limited by kScreenThreadStopWaitMs.
void CLayoutPeopleSettingDlg::stopScreenThread()
{
    if (m_pScreenThread && m_pScreenThread->isRunning())
        CScreenThreadRelease::stopOrRelease(m_pScreenThread, kScreenThreadStopWaitMs);
}

// Returns true only when the engine has confirmed that sending stopped. closeScreenDrawing relies
// on this to decide whether the overlay may go.
bool CLayoutPeopleSettingDlg::stopLocalContent()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    const bool stopped = zv->stopContent();
    if (!stopped) {
        // The engine may still be sending the screen: the share stays as it is and the user is told.
        qWarning() << "stopContent failed; the share goes on";
        createPromptWidget(tr("Failed to stop sharing. Your screen may still be shared."), kPeopleSettingPromptMs);
        return false;
    }
    // The window is withdrawn only after a confirmed stop, so a share that goes on keeps its
    // source.
    zv->setLocalContentWindow(nullptr, 0);
    return true;
}

// Ends the screen share and removes its overlay and canvas, but only if the share really stopped.
// It is reached from the overlay's own close signal and from each content status other than 3.
void CLayoutPeopleSettingDlg::closeScreenDrawing()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::closeScreenDrawing";
    if (m_bgWidget) {
        qInfo() << "m_bgWidget:" << m_bgWidget.data() << ", windowState" << m_bgWidget->windowState()
                << ", isVisible:" << m_bgWidget->isVisible();
        // The overlay is deleted further down, and a prompt that is still its child would go with
        // it.
        if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_bgWidget)
            m_pPromptWidget->setParent(nullptr);
        // sigClose leads back into this method, so it is taken off before the overlay is closed;
        // otherwise the closing could start a second round inside the first.
        disconnect(m_bgWidget, &CbackgroundWidget::sigClose, this, &CLayoutPeopleSettingDlg::slotOnScreenDrawingClosed);
        disconnect(m_bgWidget, &CbackgroundWidget::changeBgColor, this, &CLayoutPeopleSettingDlg::slotOnScreenBgChange);
        disconnect(m_bgWidget, &CbackgroundWidget::stopDraw, this, &CLayoutPeopleSettingDlg::slotOnscreenStopDraw);
        qInfo() << "m_pScreenDrawing is not null, call status:" << callStatus();
        bool stopped = false;
        // stopLocalContent is handed over as a callback together with whether the call is
        // connected. A false result means the share goes on, and stopped carries the outcome to
        // endStoppedScreenShare.
        if (!stopScreenShareForClose(
                callStatus() == enums::Connected, [this] { return stopLocalContent(); }, &stopped)) {
            // Still sharing: the overlay stays, with its way to stop again.
            connect(m_bgWidget, &CbackgroundWidget::sigClose, this, &CLayoutPeopleSettingDlg::slotOnScreenDrawingClosed,
                    Qt::UniqueConnection);
            connect(m_bgWidget, &CbackgroundWidget::changeBgColor, this, &CLayoutPeopleSettingDlg::slotOnScreenBgChange,
                    Qt::UniqueConnection);
            connect(m_bgWidget, &CbackgroundWidget::stopDraw, this, &CLayoutPeopleSettingDlg::slotOnscreenStopDraw,
                    Qt::UniqueConnection);
            // This early return needs its own refresh of the tool bar's button, because the one at
            // the end of the method is not reached.
            m_pToolbarDlg->updateShowPicture(m_pFloatingCellsDlg->getHideFlag());
            return;
        }
        hideAndDeleteScreenDrawing(m_bgWidget, m_wbWidget);
        // Clearing both pointers makes the next status 3 build a fresh pair. The drawing slots
        // test them too and do nothing after this point.
        m_bgWidget = nullptr;
        m_wbWidget = nullptr;
        endStoppedScreenShare(stopped);
    }
    m_pToolbarDlg->updateShowPicture(m_pFloatingCellsDlg->getHideFlag());
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::slotOnScreenDrawingClosed()
{
    closeScreenDrawing();
}

// Takes the standalone whiteboard off the screen but keeps the dialog. Its web page is released,
// so each path that shows it again calls updateWebPage first.
void CLayoutPeopleSettingDlg::hideWhiteBoardDlg()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::hideWhiteBoardDlg";
    if (!m_whiteBoardDlg) {
        qInfo() << "m_whiteBoardDlg is null";
        return;
    }
    // The grabber reads this window, so it stops before the window is hidden.
    stopScreenThread();
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_whiteBoardDlg) {
        qInfo() << "release m_pPromptWidget parent from m_whiteBoardDlg";
        m_pPromptWidget->setParent(nullptr);
    }
    // A hidden board should not follow the floating cells window. Only these three links are cut;
    // step 4 of the status slot makes them again, and the others stay for the dialog's lifetime.
    if (WhiteBoardTopWidget *top = m_whiteBoardDlg->boardTopWidget()) {
        disconnect(top, SIGNAL(sigOnShowPicture()), m_pFloatingCellsDlg, SLOT(slotOnShowWin()));
        disconnect(m_pFloatingCellsDlg, SIGNAL(sigWinHide()), top, SLOT(slotHidePicture()));
        disconnect(m_pFloatingCellsDlg, SIGNAL(sigWinShow()), top, SLOT(slotShowPicture()));
    }
    m_whiteBoardDlg->hide();
    m_whiteBoardDlg->releaseWebPage();
    qInfo() << "done";
}

// Hides the board that lies in the layout and frees its page. Bars that belong to it are moved
// back to the layout cover first, as they would otherwise remain owned by a hidden window.
void CLayoutPeopleSettingDlg::hideWhiteBoardDlgForLayout()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::hideWhiteBoardDlgForLayout";
    if (!m_whiteBoardDlgForLayout) {
        qInfo() << "m_whiteBoardDlgForLayout is null";
        return;
    }
    // Only the tool bar's parent is tested, and the title bar moves along with it. Both stay
    // hidden afterwards until showToolbarAndTitlebar is called.
    if (m_pToolbarDlg->parentWidget() == m_whiteBoardDlgForLayout) {
        qInfo() << "release m_pToolbarDlg parent from m_whiteBoardDlgForLayout";
        m_pToolbarDlg->hide();
        m_pTitlebarDlg->hide();
        m_pToolbarDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
        m_pTitlebarDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    }
    m_whiteBoardDlgForLayout->hide();
    m_whiteBoardDlgForLayout->releaseWebPage();
    updateMessageOverlayParent(false);
}

// Follows the whiteboard window being hidden: sending ends in the engine, the grabber and the page
// are released, and the content status is set back.
void CLayoutPeopleSettingDlg::slotOnHiddenWhiteBoard()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnHiddenWhiteBoard";
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        zv->setLocalContentWindow(nullptr, 0);
        zv->stopContent();
    }
    if (m_whiteBoardDlg)
        hideWhiteBoardDlg();
    // Comes last, with the window already dealt with. Status 0 is the value
    // slotOnContentStreamStatusChanged takes as the end of sharing.
    CCallController::instance()->setContentStreamStatus(0, QByteArray(), 0);
}

void CLayoutPeopleSettingDlg::slotOnScreenBgChange()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnScreenBgChange";
    // The canvas takes the overlay's window colour as text. QColor::name() gives the form #rrggbb,
    // so pure red arrives as #ff0000 and any transparency is dropped.
    if (m_wbWidget && m_bgWidget)
        m_wbWidget->updateBgColor(m_bgWidget->palette().color(QPalette::Window).name());
}

// Makes the canvas transparent again when drawing ends. The test is needed because the canvas
// exists only during a screen share.
void CLayoutPeopleSettingDlg::slotOnscreenStopDraw()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnscreenStopDraw";
    if (m_wbWidget)
        m_wbWidget->updateBgTransparent();
}

void CLayoutPeopleSettingDlg::slotOnContent(zv::engine::ZVContentInfo info)
{
    qInfo() << "status:" << info.status;
    // This 3 is a status of the engine's content answer and means a refused request. It is
    // unrelated to the 3 in the content stream status, which stands for this client sharing its
    // screen.
    if (info.status == 3)
        createPromptWidget(tr("The request for sending conent is denied due to lack of permission."),
                           kPeopleSettingPromptMs);
}

// Only stores the choice. It takes effect at the next change to status 3, where it is checked
// against the screens present, so a share already running does not move.
void CLayoutPeopleSettingDlg::slotSelectedScreen4LocalContent(int index)
{
    qInfo() << "index:" << index;
    m_iSelectedScreen4LocalContent = index;
}

// The pointer over the in-layout board does not reach the cell covers, so the board reports its
// moves here. They bring up the bars only while a whiteboard is being received, and
// showToolbarAndTitlebar still applies its own checks of visibility and call status.
void CLayoutPeopleSettingDlg::slotOnMouseMove4WhiteBoardDlgForLayoutPaintList()
{
    if (CCallController::instance()->getContentStreamStatus() == 2)
        showToolbarAndTitlebar();
}

} // namespace views
} // namespace zv_app
