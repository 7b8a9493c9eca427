// The self-rendered manager's layout: where each participant goes (the cells of the main picture and of the
// floating window), the engine's layout, site and speaker indications, the layout modes agreed with the engine,
// and pinning a participant.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_desktop_p.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_p.h"

#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/annotation/remotecontentdrawing.h"
#include "views/base/cpromptwidget.h"
#include "views/base/cuienvironment.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/cconfextenddlg.h"
#include "views/chat/cchathotgroup.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/overlays/cmeetingoverlays.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/meeting/overlays/ocrtextdlg.h"
#include "views/cards/caudiomodewidget.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "helpers/cvideolayoutconfig.h"
#include "views/meeting/layouts/ivideocellrenderer.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"
#include "models/engine/enginetext.h"

#include <QDebug>
#include <QMouseEvent>

using zv::engine::ZVLayoutIndication;
using zv::engine::ZVLayoutSpeakerIndication;
using zv::engine::ZVSite;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

namespace {

// Compared with getCallType(): while a call of this type is not yet Connected,
// slotOnLayoutIndication stores the indication without drawing it.
constexpr int kHotLineCall = 2;
// Room kept between the caption window and the bottom of the check-in room, at scale 1.
constexpr int kCheckInCaptionMargin = 62;

QString siteNameText(const ZVSite &site)
{
    return models::engineText(site.name);
}

// The participant under a point of a cell map, by the full 64-bit device id; -1 when none.
qint64 deviceIdAt(const QMap<int, CRenderCellInfo> &cells, const QPointF &pos)
{
    // QMap iterates in ascending key order, so where two rectangles overlap the lower key wins.
    // Keys below 0 and from kLocalVideoStreamKey upwards are passed over, so a click on the local
    // video's own cell finds nobody.
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        if (it.key() >= 0 && it.key() < kLocalVideoStreamKey && it.value().rect().contains(pos))
            return it.value().deviceId();
    }
    // doubleClickOnDevice drops ids below 1, so a click beside the cells ends there without an
    // extra check.
    return -1;
}

} // namespace

// ---- Cell placement ----

LayoutCanvas CLayoutManageDlg::canvas() const
{
    // Packs the members last written by calculateLayoutSize. The values are as fresh as that call,
    // so redrawLayout runs it first; in audio only mode it does not, and the canvas of the
    // previous mode is handed on.
    LayoutCanvas c;
    c.width = m_nLayoutWidth;
    c.height = m_nLayoutHeight;
    c.relativeX = m_iLayoutRelativeX;
    c.relativeY = m_iLayoutRelativeY;
    c.contentWidth = m_iContentWidthOfPreferredContent;
    c.contentHeight = m_iContentHeightOfPreferredContent;
    c.peopleWidth = m_iPeopleWidthOfPreferredContent;
    c.peopleHeight = m_iPeopleHeightOfPreferredContent;
    return c;
}

// Takes the size from the manager's current width and height and spreads the result over the
// members that canvas(), cellScreenOrigin() and the double-click handling read. After a resize
// these stay out of date until this runs again.
void CLayoutManageDlg::calculateLayoutSize(enums::LayoutModeType mode)
{
    const LayoutCanvas c = CLayoutPlacement::calculateLayoutSize(width(), height(), mode);
    m_nLayoutWidth = c.width;
    m_nLayoutHeight = c.height;
    // The shares are kept from the last content mode otherwise: only the content modes place by them.
    if (CLayoutPlacement::hasPreferredContentShares(mode)) {
        m_iContentWidthOfPreferredContent = c.contentWidth;
        m_iContentHeightOfPreferredContent = c.contentHeight;
        m_iPeopleWidthOfPreferredContent = c.peopleWidth;
        m_iPeopleHeightOfPreferredContent = c.peopleHeight;
    }
    m_iLayoutRelativeX = c.relativeX;
    m_iLayoutRelativeY = c.relativeY;
    qInfo() << "m_nLayoutWidth:" << m_nLayoutWidth << ", m_nLayoutHeight:" << m_nLayoutHeight
            << ", m_iLayoutRelativeX:" << m_iLayoutRelativeX << ", m_iLayoutRelativeY:" << m_iLayoutRelativeY;
    // The renderer gets the canvas size, not the widget size, so that its cells and the positions
    // worked out here share the same measure.
    m_pRenderDlg->setRenderSize(m_nLayoutWidth, m_nLayoutHeight);
}

// A snapshot of what the placement depends on besides the canvas and the indication.
// CLayoutPlacement decides from these values alone, so a new condition for placing cells has to be
// added here too. The local name stays empty when there is no SDK manager.
LayoutState CLayoutManageDlg::layoutState() const
{
    LayoutState state;
    state.renderMode = m_renderMode;
    state.currentMode = m_layoutMode;
    state.pinned = m_bHasPinnedVideo;
    state.balanceMode4PeoplePlusContent = m_bBalanceMode4PeoplePlusContent;
    state.contentStatus = m_iContentStreamStatus;
    state.localMicMuted = m_bLocalMicMuted;
    state.webinarAttendee = CCallController::instance()->isWebinarAttendee();
    state.contentSenderName = QString::fromUtf8(CCallController::instance()->getContentStreamInfo().getSenderName());
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        state.localName = QString::fromStdString(zv->getDisplayName());
    return state;
}

// Works on a copy of the renderer's map and writes back one that holds at most the local video and
// the remote content; cells under other keys are dropped. The floating window loses its sites as
// well, and is sized for neither content nor whiteboard.
void CLayoutManageDlg::clearPeopleCells()
{
    QMap<int, CRenderCellInfo> kept;
    const QMap<int, CRenderCellInfo> cells = m_pRenderDlg->indexToVideoInfoMap();
    for (int key : {kLocalVideoStreamKey, kRemoteContentStreamKey}) {
        if (cells.contains(key))
            kept.insert(key, cells.value(key));
    }
    m_pRenderDlg->setIndexToVideoInfoMap(kept);
    m_pFloatingDlg->clearSites();
    m_pFloatingDlg->updateDisplayRectsSize(false, false);
}

// Runs in three steps: settle the owner, fill or clear the sites, then show. Showing comes last so
// that the window appears under its new owner with its new cells. Untouched skips all three.
void CLayoutManageDlg::applyFloating(const LayoutPlacement &placement)
{
    // Attached to the layout, the floating window is one of the meeting's own windows and keeps its place among
    // them (above the video, under the bars); while the user shares, it is a window of its own over what is shared.
    // On Windows the tool bar owns it; on the Linux desktops the manager does, as a window owned by the tool bar
    // would hide with the bar.
    switch (placement.floating) {
    case LayoutPlacement::Floating::Reset:
    case LayoutPlacement::Floating::Sites:
        setFloatingParent(isWindowsDesktop() ? static_cast<QWidget *>(m_pToolbarDlg) : this);
        break;
    case LayoutPlacement::Floating::Detached:
        setFloatingParent(nullptr);
        break;
    case LayoutPlacement::Floating::Untouched:
    case LayoutPlacement::Floating::Hidden:
        break;
    }
    switch (placement.floating) {
    case LayoutPlacement::Floating::Untouched:
        break;
    case LayoutPlacement::Floating::Reset:
        m_pFloatingDlg->clearSites();
        m_pFloatingDlg->updateDisplayRectsSize(false, false);
        break;
    case LayoutPlacement::Floating::Sites:
    case LayoutPlacement::Floating::Detached:
        m_pFloatingDlg->setSiteMap(placement.floatingSites);
        m_pFloatingDlg->updateDisplayRectsSize(placement.floatingShowContent, placement.floatingShowWhiteBoard);
        break;
    case LayoutPlacement::Floating::Hidden:
        m_pFloatingDlg->clearSites();
        m_pFloatingDlg->hide();
        // Leaves before the show at the end, which would otherwise bring the window straight back.
        return;
    }
    if (placement.floating != LayoutPlacement::Floating::Untouched)
        showFloatingUnlessPutAway();
}

// This can show the window but does not hide it: when a condition fails, the window is left as it
// is, and hiding is up to the caller.
void CLayoutManageDlg::showFloatingUnlessPutAway()
{
    // The floating window shows over a visible meeting unless the user put it away. Not before the meeting window
    // itself is shown: its place is known only then.
    if (isVisible() && meetingWindowShown() && !m_pFloatingDlg->getHideFlag() && isRouting())
        m_pFloatingDlg->show();
}

// Computes first and applies afterwards: the canvas is sized, CLayoutPlacement turns mode,
// indication, canvas and state into a placement, and the rest carries it out on the renderer, the
// floating window, the whiteboard and the overlays. The indication passed in is not stored here;
// callers pass m_layoutMode as the mode, and the later checks read that member directly.
void CLayoutManageDlg::redrawLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::redrawLayout, mode:" << mode
            << ", sites_size:" << indication.sites_size;
    // Has to come before canvas() below, which merely reads the members this call sets.
    if (mode != enums::AUDIO_ONLY_MODE)
        calculateLayoutSize(mode);
    const LayoutPlacement placement = CLayoutPlacement::redrawLayout(mode, indication, canvas(), layoutState());
    if (!placement.warning.isEmpty())
        qWarning() << placement.warning;
    CMessageOverlayWidget *banner = messageOverlayWidget();
    // With no people to place, this branch does the little that remains and returns, so a pin, the
    // whiteboard and the page controls are not touched.
    if (placement.clearPeople) {
        clearPeopleCells();
        // Alone in the meeting (nobody else yet, or everyone left): the floating window goes on showing the local
        // video, which the user can put away and bring back as ever.
        showFloatingUnlessPutAway();
        if (mode != enums::AUDIO_ONLY_MODE && m_pFloatingDlg->isVisible())
            m_pFloatingDlg->startVideoRender();
        m_pToolbarDlg->updateShowPicture(!m_pFloatingDlg->getHideFlag());
        // A running scroll goes on over the emptied canvas.
        if (banner && isVisible())
            banner->showIfNotFinished();
        return;
    }
    updateBarsParent();
    // The placement was computed while the pin was still set and has already taken it into
    // account. Dropping the pin also sends the engine a page setting, changes the stream limit and
    // prompts the user, hence the check that there is a pin at all.
    if (placement.unpin && m_bHasPinnedVideo)
        setHasPinnedVideo(false, -1);
    // When nothing was drawn the renderer keeps its previous cells, so the content has not moved
    // and the strokes need no update.
    if (placement.drawn) {
        m_pRenderDlg->setIndexToVideoInfoMap(placement.cells);
        // The content's cell may have moved: annotation strokes stay over it.
        if (m_pRemoteContentDrawing)
            m_pRemoteContentDrawing->followTarget();
    }
    applyFloating(placement);
    // Kept so that refreshLayoutPos can move the whiteboard along with the window without
    // computing the layout again. The flag says whether m_whiteBoardCell is current, as the cell
    // itself is not cleared when a layout has no whiteboard.
    m_bHasWhiteBoardCell = placement.hasWhiteBoardCell;
    if (placement.hasWhiteBoardCell) {
        m_whiteBoardCell = placement.whiteBoardCell;
        updateWhiteBoardDlgGeometry(placement.whiteBoardCell);
    }
    if (placement.hideWhiteBoardForLayout && m_whiteBoardDlgForLayout) {
        // The floating window shows the whiteboard while the pinned participant has the canvas.
        hideWhiteBoardDlgForLayout();
        // Has to follow the hiding: the banner's parent is chosen by whether the whiteboard is
        // visible at that moment.
        updateMessageOverlayParent();
    }
    // Set again after the cells were replaced, so that the speaker's mark goes to the new cells.
    // slotOnLayoutIndication updates m_speakerIndex before it calls this method.
    m_pRenderDlg->setSpeakerIndex(m_speakerIndex);
    m_pFloatingDlg->setSpeakerIndex(m_speakerIndex);
    if (mode != enums::AUDIO_ONLY_MODE) {
        m_pRenderDlg->startVideoRender();
        m_pFloatingDlg->startVideoRender();
    }
    if (banner && isVisible())
        banner->showIfNotFinished();
    if (m_pPromptWidget)
        m_pPromptWidget->showIfRunning();
    updateOCRTextDlgMargin();
    if (OCRTextDlg *captions = OCRTextDlg::existingInstance()) {
        captions->updatePosition();
        if (isVisible())
            captions->showIfActive();
    }
    // A paged mode with a single page gets no controls, and controls left over from a former mode
    // or page count are taken down here.
    if (CLayoutPlacement::isPagedMode(m_layoutMode) && m_pageInfo.pages_number > 1)
        showPageCtrls(true);
    else if (m_pWgtPageInfoDisplay->isVisible())
        hidePageCtrls();
    // In these two modes the tool bar is told false whatever the hide flag says; in the others the
    // flag alone decides.
    const bool contentBelowPeople =
        m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    m_pToolbarDlg->updateShowPicture(!contentBelowPeople && !m_pFloatingDlg->getHideFlag());
}

// Turns a cell given in fractions of the canvas into a screen position: the video area's origin,
// plus the canvas offset, plus the fraction of the canvas size. With origin (100, 50), offset (0,
// 60), a canvas of 1280x720 and a cell at (0.25, 0.5), the result is (100+0+320, 50+60+360) =
// (420, 470). Fractions of a pixel are cut off.
QPoint CLayoutManageDlg::cellScreenOrigin(const helpers::CCellAttribute &cell) const
{
    // Every renderer shows the canvas centred in the manager, the software one as a picture of the canvas size.
    const QPoint origin = videoAreaOrigin();
    return QPoint(origin.x() + m_iLayoutRelativeX + static_cast<int>(m_nLayoutWidth * cell.x),
                  origin.y() + m_iLayoutRelativeY + static_cast<int>(m_nLayoutHeight * cell.y));
}

void CLayoutManageDlg::updateWhiteBoardDlgGeometry(const helpers::CCellAttribute &cell)
{
    // A hidden manager must not bring up the whiteboard, which is shown further down and would
    // then stand on the screen alone.
    if (!m_whiteBoardDlgForLayout || !isVisible())
        return;
    // Only a whiteboard being received is brought back over its cell; a drawing step of a stale mode is not.
    if (!m_whiteBoardDlgForLayout->isVisible() && CCallController::instance()->getContentStreamStatus() !=
                                                      structs::ContentStreamStatus_ReceivingWhiteBoardStarted)
        return;
    const QPoint origin = cellScreenOrigin(cell);
    m_whiteBoardDlgForLayout->show();
    // The size is fixed because the layout determines it. Products are cut to whole pixels, 1280 *
    // 0.3 giving 384, and the lower bound of 1 keeps a tiny cell or an empty canvas from giving a
    // size of 0.
    m_whiteBoardDlgForLayout->setFixedSize(qMax(1, static_cast<int>(m_nLayoutWidth * cell.width)),
                                           qMax(1, static_cast<int>(m_nLayoutHeight * cell.height)));
    m_whiteBoardDlgForLayout->move(origin);
    // Called once the whiteboard is visible, because that is what makes the banner move onto it;
    // called earlier, the banner would stay with the manager, behind the whiteboard.
    updateMessageOverlayParent();
}

// Null as long as there are no overlays, so callers test the result before using it.
CMessageOverlayWidget *CLayoutManageDlg::messageOverlayWidget() const
{
    return m_pOverlays ? m_pOverlays->banner() : nullptr;
}

// Places the windows that lie over the manager again after it moved. It works from the last
// computed canvas and cells; after a size change the layout has to be calculated first.
void CLayoutManageDlg::refreshLayoutPos()
{
    if (m_pPromptWidget)
        m_pPromptWidget->updatePosition();
    // The chat strip, the banner and the captions over the manager.
    if (m_pChatHotGroup)
        m_pChatHotGroup->updatePosition(this);
    if (m_pOverlays)
        m_pOverlays->updatePositions();
    updateOCRTextDlgMargin();
    if (OCRTextDlg *captions = OCRTextDlg::existingInstance()) {
        // Captions without a parent are windows of their own and do not follow the manager.
        if (captions->parentWidget())
            captions->updatePosition();
    }
    // Moves the whiteboard without resizing it; its size changes in updateWhiteBoardDlgGeometry,
    // when a layout is drawn.
    if (m_whiteBoardDlgForLayout && m_bHasWhiteBoardCell)
        m_whiteBoardDlgForLayout->move(cellScreenOrigin(m_whiteBoardCell));
    placeToolbarAndTitlebar();
    placeWarningDlg();
    placeStatusBarDlg();
    updatePageCtrlsPos();
    placeCallCards();
}

void CLayoutManageDlg::updateBarsParent()
{
    // On this desktop the bars keep the parent they have, whatever the layout mode.
    if (isUosDesktop())
        return;
    QWidget *parent = this;
    // The bars belong to whatever covers the video: the whiteboard in its three modes, the audio
    // widget in audio only mode, otherwise the manager. A covering window that does not exist yet
    // leaves them with the manager.
    if ((m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE ||
         m_layoutMode == enums::REMOTE_WHITEBOARD_ONLY_MODE || m_layoutMode == enums::REMOTE_SELECT_WHITEBOARD_MODE) &&
        m_whiteBoardDlgForLayout)
        parent = m_whiteBoardDlgForLayout;
    else if (m_layoutMode == enums::AUDIO_ONLY_MODE && m_pAudioModeWidget)
        parent = m_pAudioModeWidget;
    // The tool bar stands for all the bars here, as they change parent together. Giving a single
    // bar another parent elsewhere would go unnoticed by this check.
    if (m_pToolbarDlg->parentWidget() == parent)
        return;
    qInfo() << "bars parent:" << parent->objectName() << ", layoutMode:" << m_layoutMode;
    // Windows of their own above the window that covers the video; a new parent takes them down, so the shown
    // ones come up again.
    for (QWidget *bar : barWindows()) {
        // Read before setParent, which hides the widget; afterwards it would be false for each bar
        // and none would come back.
        const bool visible = bar->isVisible();
        bar->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
        if (visible) {
            bar->show();
            bar->raise();
        }
    }
    // The positions are worked out again now that the bars have another parent.
    placeToolbarAndTitlebar();
    placeWarningDlg();
    placeStatusBarDlg();
}

void CLayoutManageDlg::updateMessageOverlayParent()
{
    // Here the tool bar looks after the parents of the dialogs, so the banner is not handled
    // below.
    if (isUosDesktop()) {
        m_pToolbarDlg->updateDlgsParent();
        return;
    }
    CMessageOverlayWidget *banner = messageOverlayWidget();
    if (!banner)
        return;
    // Unlike updateBarsParent, this goes by whether the whiteboard is visible and not by the mode,
    // so it has to be called after the whiteboard was shown or hidden.
    QWidget *parent = this;
    if (m_whiteBoardDlgForLayout && m_whiteBoardDlgForLayout->isVisible())
        parent = m_whiteBoardDlgForLayout;
    else if (m_layoutMode == enums::AUDIO_ONLY_MODE && m_pAudioModeWidget)
        parent = m_pAudioModeWidget;
    if (banner->parentWidget() == parent)
        return;
    qInfo() << "message overlay parent:" << parent->objectName();
    banner->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
    // Parent and anchor change together; with the old anchor the banner would take its position
    // from the window it has just left.
    banner->setAnchorWidget(parent);
    // setParent has hidden the banner. One whose text is still running is shown and placed again,
    // while a finished one stays hidden.
    if (!banner->isFinished()) {
        banner->showIfNotFinished();
        banner->updatePosition();
    }
}

void CLayoutManageDlg::updateOCRTextDlgMargin()
{
    OCRTextDlg *captions = OCRTextDlg::existingInstance();
    if (!captions)
        return;
    QWidget *parent = captions->parentWidget();
    // Over the manager the captions are lifted by the height of the tool bar while it is visible.
    // In the check-in room the margin follows the scale: at 1.5 it is 1.5 * 62 = 93 pixels. With a
    // hidden bar or another parent the offset goes back to 0, so no old value lingers.
    if (parent == this && m_pToolbarDlg->isVisible())
        captions->m_nBottomOffset = m_pToolbarDlg->height();
    else if (parent && parent == m_pCallCheckInRoomWidget && callStatus() == enums::FaceCheckIn)
        captions->m_nBottomOffset = static_cast<int>(m_dScale * kCheckInCaptionMargin);
    else
        captions->m_nBottomOffset = 0;
}

// ---- Indications ----

void CLayoutManageDlg::slotOnLayoutIndication(ZVLayoutIndication layoutIndication)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnLayoutIndication, sites_size:" << layoutIndication.sites_size
            << ", type:" << layoutIndication.type << ", mode_settable:" << layoutIndication.mode_settable
            << ", mode:" << layoutIndication.mode << ", setting_mode:" << layoutIndication.setting_mode;
    // Before such calls are connected the indication is kept but neither drawn nor used to change
    // the mode, so the calling screen is not disturbed. Later redraws can still start from the
    // kept copy.
    const int status = callStatus();
    const bool hotLine = CCallController::instance()->getCallType() == kHotLineCall && status != enums::Connected;
    const bool p2pOutgoing = status == enums::Calling;
    if (hotLine || p2pOutgoing) {
        qInfo() << "do not handle layout indication, is HotLine:" << hotLine << ", is P2pOutgoing:" << p2pOutgoing;
        m_layoutIndication = layoutIndication;
        qInfo() << "sites_size:" << m_layoutIndication.sites_size;
        return;
    }
    // The count comes from the engine and is limited to the size of the sites array before it is
    // used as a loop bound.
    const int sites = qBound(0, static_cast<int>(layoutIndication.sites_size), zv::engine::ZV_MAX_LAYOUT_SITES);
    for (int i = 0; i < sites; ++i) {
        const ZVSite &s = layoutIndication.sites[i];
        qInfo() << "site" << i << ", device_id:" << static_cast<quint64>(s.device_id) << ", name:" << siteNameText(s)
                << ", mic_muted:" << s.mic_muted << ", remote_muted:" << s.remote_muted;
        // The host's mute of this client decides what the tool bar offers.
        if (s.is_local)
            setIsLocalRemoteMuted(s.remote_muted);
    }
    m_speakerIndex = layoutIndication.speaker_index;
    // A setting mode other than 0 ends the wait for the balance layout. This comes before the
    // check below, so the same indication can already count as a pushed layout.
    if (layoutIndication.setting_mode != 0)
        m_bBalanceLayoutRequested = false;
    // Balance mode asks for type 101, so a higher type with no request outstanding means the
    // layout was changed from elsewhere. For example, type 105 with setting mode 0 is ignored
    // while the request is pending; with setting mode 2 the flag is cleared above and balance mode
    // ends.
    if (m_layoutMode == enums::BALANCE_MODE && m_iContentStreamStatus == 1 && layoutIndication.type > 101 &&
        !m_bBalanceLayoutRequested) {
        qInfo() << "exit balance mode for the layout pushed by conference control, type:" << layoutIndication.type;
        setLayout(0, enums::GALLERY_MODE);
        // Switched before updateUiLayoutMode so that its decision starts from the content mode and
        // no longer from balance mode.
        switchLayoutMode(enums::PREFERRED_CONTENT_MODE);
        setMaxRecvStreamCount(4, 0);
    }
    // Comes before the pin below: this call can bring in NEW_SPEAKER_MODE, which a pin requested
    // by double-click in another mode is waiting for.
    updateUiLayoutMode(layoutIndication.mode, layoutIndication.setting_mode);
    if (m_bPresetPinnedVideo && m_layoutMode == enums::NEW_SPEAKER_MODE) {
        // Cleared before pinning so that the request is used once; otherwise later indications
        // would pin the participant again after an unlock.
        m_bPresetPinnedVideo = false;
        setHasPinnedVideo(true, m_presetPinnedDeviceId);
    }
    // Drawn after mode and pin are settled, since layoutState() reads both.
    redrawLayout(m_layoutMode, layoutIndication);
    disableLayoutChanged(!layoutIndication.mode_settable);
    onSpeakerChanged(models::engineText(layoutIndication.speaker_name), layoutIndication.speaker_index);
    // Kept for redraws that come without a new indication, such as a change to a content mode or a
    // pin in a content-only mode.
    m_layoutIndication = layoutIndication;
    updateWarmupCard();
}

void CLayoutManageDlg::slotOnLayoutSiteIndication(ZVSite site)
{
    // Handles a change to one participant by updating names and mute marks in place. Nobody's cell
    // moves, so no layout is computed.
    const QString name = siteNameText(site);
    if (site.is_local) {
        if (site.remote_muted != m_bIsLocalRemoteMuted)
            setIsLocalRemoteMuted(site.remote_muted);
        if (m_pAudioModeWidget->isWatermarkEnabled()) {
            CZVSdkManager *zv = CZVSdkManager::instance();
            // The SDK's display name is preferred, and the name in the indication serves when
            // there is no SDK manager.
            m_pAudioModeWidget->setWatermark(true, zv ? QString::fromStdString(zv->getDisplayName()) : name);
        }
        if (m_pRemoteContentDisplayDlg)
            m_pRemoteContentDisplayDlg->setWatermarkText(name);
        m_pRenderDlg->setWatermarkText(name);
        // A webinar attendee sends no video: there is no cell of their own to rename.
        if (!CCallController::instance()->isWebinarAttendee())
            m_pRenderDlg->setCellName(kLocalVideoStreamKey, name);
        m_pFloatingDlg->setLocalSiteName(name);
        models::CELoginManager::instance()->changeKXDisplayName(name.toStdString());
    }
    // The site is looked up by device id in the kept indication. A participant who is not in it
    // has no cell to update, and the loop ends without effect.
    const int sites = qBound(0, static_cast<int>(m_layoutIndication.sites_size), zv::engine::ZV_MAX_LAYOUT_SITES);
    for (int i = 0; i < sites; ++i) {
        if (m_layoutIndication.sites[i].device_id != site.device_id)
            continue;
        // The cell has one mark for both cases: the participant's own mute and the one set by the
        // host.
        const bool muted = site.mic_muted || site.remote_muted;
        m_pRenderDlg->updateSiteByDeviceId(static_cast<qint64>(site.device_id), name.toStdString(), muted);
        // The floating window's cells carry the same device ids.
        const QMap<int, CRenderCellInfo> floating = m_pFloatingDlg->cells();
        // The floating window numbers its cells itself, so the key is found by device id and not
        // taken from the site's index. The key range leaves out the local video, renamed above.
        for (auto it = floating.constBegin(); it != floating.constEnd(); ++it) {
            if (it.key() >= 0 && it.key() < kLocalVideoStreamKey &&
                it.value().deviceId() == static_cast<qint64>(site.device_id) && m_pFloatingDlg->getRender()) {
                m_pFloatingDlg->getRender()->setCellName(it.key(), name);
                m_pFloatingDlg->getRender()->setCellMicMuted(it.key(), muted);
            }
        }
        // Written back so that the next redraw from the kept indication does not bring back the
        // old name or mute state.
        m_layoutIndication.sites[i] = site;
        return;
    }
}

void CLayoutManageDlg::slotOnLayoutSpeakerIndication(ZVLayoutSpeakerIndication speaker)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnLayoutSpeakerIndication, speaker_name:"
            << models::engineText(speaker.speaker_name) << ", speaker_index:" << speaker.speaker_index;
    m_speakerIndex = speaker.speaker_index;
    // An index past the kept sites has no cell to mark. With 4 sites, index 3 is passed on and
    // index 4 is not.
    if (speaker.speaker_index < m_layoutIndication.sites_size) {
        m_pRenderDlg->setSpeakerIndex(speaker.speaker_index);
        m_pFloatingDlg->setSpeakerIndex(speaker.speaker_index);
    }
    onSpeakerChanged(models::engineText(speaker.speaker_name), speaker.speaker_index);
}

void CLayoutManageDlg::onSpeakerChanged(const QString &name, int index)
{
    // An index of 0 or more means the speaker is in the layout and has a border there, so the name
    // is cleared from the status window. A negative index means the speaker has no cell, and the
    // name is the one sign of who is talking.
    if (index >= 0) {
        qInfo() << "Do not show speaker name in video mode for speaker with speaker border is in the layout, "
                   "spaker_index is:"
                << index;
        m_pStatusDlg->setSpeakerName(QString());
    } else {
        m_pStatusDlg->setSpeakerName(name);
    }
    updateStatusBarDlgVisible();
}

// ---- Modes ----

void CLayoutManageDlg::switchLayoutMode(enums::LayoutModeType mode)
{
    // Records the mode and informs the tool bar and the floating window, but neither redraws nor
    // asks the engine for a layout; callers do that. Calling it with the current mode makes
    // m_lastLayoutMode equal to it, losing the mode before.
    m_lastLayoutMode = m_layoutMode;
    m_layoutMode = mode;
    m_pToolbarDlg->onLayoutModeChanged(mode);
    m_pFloatingDlg->setLayoutMode(mode);
}

void CLayoutManageDlg::setPresetLayoutMode(enums::LayoutModeType mode)
{
    qInfo() << "m_presetLayoutMode:" << m_presetLayoutMode << ", layoutMode:" << mode;
    // Other modes are logged and the former preset stays.
    if (mode == enums::GALLERY_MODE || mode == enums::TRADITIONAL_SPEAKER_MODE || mode == enums::NEW_SPEAKER_MODE)
        m_presetLayoutMode = mode;
    else
        qInfo() << "Can not set m_presetLayoutMode for invalid layoutMode";
}

void CLayoutManageDlg::updateUiLayoutMode(int engineMode, int settingMode)
{
    // The engine's mode cannot take the user out of audio only mode; indications go on being
    // handled, but the mode stays.
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qInfo() << "do not updateUiLayoutMode for audio only mode";
        return;
    }
    qInfo() << "engine mode:" << engineMode << ", setting mode:" << settingMode << ", m_layoutMode:" << m_layoutMode;
    // The decision is made from these copied values alone, and its results are applied below in a
    // fixed order: switch, unpin, then request. The two windows enter just as whether they exist.
    LayoutModeInputs in;
    in.current = m_layoutMode;
    in.engineMode = engineMode;
    in.settingMode = settingMode;
    in.contentStatus = m_iContentStreamStatus;
    in.balanceMode4PeoplePlusContent = m_bBalanceMode4PeoplePlusContent;
    in.separateWindow4RemoteContent = m_bSeperateWindow4RemoteContent;
    in.changingLayoutMode = m_changingLayoutMode;
    in.presetLayoutMode = m_presetLayoutMode;
    in.presetPinnedVideo = m_bPresetPinnedVideo;
    in.localShareOverlayExists = m_bgWidget != nullptr;
    in.localWhiteBoardExists = m_whiteBoardDlg != nullptr;
    const LayoutModeDecision d = CLayoutPlacement::updateUiLayoutMode(in);
    if (d.presetWarning)
        qWarning() << "Can not set the layout correctly. m_layoutMode:" << m_layoutMode
                   << ", m_presetLayoutMode:" << m_presetLayoutMode;
    if (d.resetChangingLayoutMode) {
        qInfo() << "set changing layout mode from" << m_changingLayoutMode << "to" << 100;
        m_changingLayoutMode = CLayoutPlacement::kNoChangingLayoutMode;
    }
    if (d.switched)
        switchLayoutMode(d.mode);
    else if (d.mode != m_layoutMode)
        switchLayoutMode(d.mode);
    // After the switch, because setHasPinnedVideo derives the engine's page setting and the stream
    // limit from m_layoutMode.
    if (d.unpin && m_bHasPinnedVideo)
        setHasPinnedVideo(false, -1);
    // After the unpinning, because setLayout looks at the pin when it picks the engine's
    // parameters.
    if (d.requestLayout)
        setLayout(0, d.mode);
    qInfo() << "m_layoutMode is set to:" << m_layoutMode;
}

// Translates a mode of the user interface into the engine's mode and maximum type. The result
// depends on the pin and the gallery maximum as well, so the same mode can lead to different
// requests.
bool CLayoutManageDlg::setLayout(int page, enums::LayoutModeType layoutMode)
{
    qInfo() << "page:" << page << ", layoutMode:" << layoutMode;
    const EngineLayoutParams p =
        CLayoutPlacement::getEngineLayoutParams(layoutMode, m_bHasPinnedVideo, maxDisplayedInGallery());
    return setLayout(page, p.mode, p.maxType);
}

bool CLayoutManageDlg::setLayout(int page, int engineMode, int maxType)
{
    qInfo() << "page:" << page << ", engine mode:" << engineMode << ", max type:" << maxType;
    // Without an SDK manager nothing is requested and the result is false, which
    // slotChangeLayoutMode takes as a reason to stop.
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVLayoutRequest request;
    request.mode = engineMode;
    request.max_type = maxType;
    request.page = page;
    return zv->setLayout(request);
}

void CLayoutManageDlg::setBalanceModeLayout()
{
    // Set before the request so that an indication of another layout still on its way is not taken
    // for one pushed by conference control, which would end balance mode at once.
    m_bBalanceLayoutRequested = true;
    setLayout(0, 2, 101);
}

bool CLayoutManageDlg::setMaxRecvStreamCount(int count, int iMaxResolution)
{
    qInfo() << "count:" << count << ", iMaxResolution:" << iMaxResolution;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVVideoCapacity capacity;
    capacity.max_streams = count;
    // 360 is the one value with a size of its own, 640x360. Anything else, 0 and 720 alike, is
    // sent as 0x0.
    capacity.max_vsize.width = iMaxResolution == 360 ? 640 : 0;
    capacity.max_vsize.height = iMaxResolution == 360 ? 360 : 0;
    return zv->setRecvVideoCapacity(capacity);
}

void CLayoutManageDlg::slotChangeLayoutMode(enums::LayoutModeType layoutMode)
{
    qInfo() << "layoutMode:" << layoutMode << ", m_layoutMode" << m_layoutMode;
    // These modes remain open while layout changes are disabled; the ban applies to the rest.
    const bool contentAllowed = layoutMode == enums::PREFERRED_CONTENT_MODE ||
                                layoutMode == enums::REMOTE_SELECT_CONTENT_MODE ||
                                layoutMode == enums::REMOTE_CONTENT_ONLY_MODE || layoutMode == enums::BALANCE_MODE;
    if (m_bLayoutChangeDisabled && !contentAllowed) {
        qInfo() << "Disabled change layout";
        createPromptWidget(tr("Not allowed to change layout"), kManageDlgPromptMs);
        return;
    }
    if (layoutMode == m_layoutMode) {
        qInfo() << "m_layoutMode already is:" << m_layoutMode;
        return;
    }
    // The pin has to be released first, as another mode would move the participant the user has
    // fixed.
    if (m_bHasPinnedVideo) {
        qInfo() << "Has pinned video";
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kManageDlgPromptMs);
        return;
    }
    if (CLayoutPlacement::isContentMode(layoutMode)) {
        // The engine still has the balance layout at this point, so it is given the gallery one
        // before the content mode takes over.
        if (m_layoutMode == enums::BALANCE_MODE)
            setLayout(0, enums::GALLERY_MODE);
        setMaxRecvStreamCount(4, 360);
    } else if (layoutMode == enums::BALANCE_MODE) {
        setBalanceModeLayout();
    } else {
        // The mode is not switched here: it is noted as wanted, the engine is asked, and
        // m_layoutMode follows when an indication reaches updateUiLayoutMode. If the request
        // fails, the current mode and picture stay.
        m_changingLayoutMode = layoutMode;
        qInfo() << "set changing layout mode:" << m_changingLayoutMode;
        if (!setLayout(0, layoutMode))
            return;
        const bool speakerSwitch =
            (m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE && layoutMode == enums::NEW_SPEAKER_MODE) ||
            (m_layoutMode == enums::NEW_SPEAKER_MODE && layoutMode == enums::TRADITIONAL_SPEAKER_MODE);
        if (speakerSwitch) {
            // Both are the engine's speaker mode, so no new indication may come: the kept one is applied again.
            qInfo() << "change layout between new speaker and traditional speaker";
            // Run through the normal slot, so mode, waiting pin and picture are handled as for a
            // real indication. The copy replaces the kept one at the end, including its changed
            // setting mode.
            ZVLayoutIndication copy = m_layoutIndication;
            copy.setting_mode = 2;
            slotOnLayoutIndication(copy);
        }
        // What follows is for the modes that are switched here at once, without waiting for the
        // engine.
        return;
    }
    switchLayoutMode(layoutMode);
    // Checked after the switch, as pinning works out its engine parameters from the new mode, and
    // before the redraw, which has to show the participant as pinned.
    if (m_bPresetPinnedVideo &&
        (m_layoutMode == enums::REMOTE_CONTENT_ONLY_MODE || m_layoutMode == enums::REMOTE_WHITEBOARD_ONLY_MODE)) {
        m_bPresetPinnedVideo = false;
        setHasPinnedVideo(true, m_presetPinnedDeviceId);
    }
    redrawLayout(m_layoutMode, m_layoutIndication);
}

// ---- Pinning ----

void CLayoutManageDlg::setHasPinnedVideo(bool bHasPinnedVideo, qint64 deviceId)
{
    qInfo() << "bHasPinnedVideo:" << bHasPinnedVideo << ", deviceId:" << deviceId;
    // Both are taken before the member is overwritten. Pinning another participant while one is
    // pinned sends a new page setting but no second prompt; unpinning with no pin sends nothing.
    const bool justPinned = !m_bHasPinnedVideo && bHasPinnedVideo;
    const bool justUnpinned = m_bHasPinnedVideo && !bHasPinnedVideo;
    m_bHasPinnedVideo = bHasPinnedVideo;
    m_pinnedDeviceId = bHasPinnedVideo ? deviceId : -1;
    // Worked out after the members were updated, so the parameters are those of the new pin state.
    const EngineLayoutParams p =
        CLayoutPlacement::getEngineLayoutParams(m_layoutMode, m_bHasPinnedVideo, maxDisplayedInGallery());
    CZVSdkManager *zv = CZVSdkManager::instance();
    zv::engine::ZVPageSetting setting;
    if (bHasPinnedVideo) {
        setting.type = p.maxType;
        setting.deviceIds[0] = static_cast<uint64_t>(deviceId);
        qInfo() << "pinned video device id:" << static_cast<quint64>(setting.deviceIds[0]);
        if (zv)
            zv->setPageSetting(setting);
    } else if (justUnpinned) {
        setting.type = p.mode;
        qInfo() << "cancel pinned video";
        if (zv)
            zv->setPageSetting(setting);
    }
    m_pStatusDlg->setCancelPinnedVideoVisible(bHasPinnedVideo);
    updateStatusBarDlgVisible();
    if (justPinned) {
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kManageDlgPromptMs);
    } else if (justUnpinned) {
        // The maxima the call controller agreed with the engine; the layout tables' until it has.
        CCallController *call = CCallController::instance();
        // Looked up in case the engine has agreed no maximum. The limit at 0 matters because of
        // the cast: -1 would become 4294967295.
        const helpers::LayoutCapacity capacity = helpers::CVideoLayoutConfig::instance()->getMaxCellsByCount(
            static_cast<unsigned int>(qMax(0, maxDisplayedInGallery())), false);
        const int galleryMax = call->getGalleryMaxStreams() > 0 ? static_cast<int>(call->getGalleryMaxStreams())
                                                                : capacity.galleryMaxCells;
        const int speakerMax = call->getSpeakerMaxStreams() > 0 ? static_cast<int>(call->getSpeakerMaxStreams())
                                                                : capacity.speakerMaxCells;
        if (m_layoutMode == enums::NEW_SPEAKER_MODE)
            setMaxRecvStreamCount(5, 0);
        else if (m_layoutMode == enums::GALLERY_MODE)
            setMaxRecvStreamCount(galleryMax, 0);
        else
            setMaxRecvStreamCount(speakerMax, 0);
        createPromptWidget(tr("The screen is unlocked."), kManageDlgPromptMs);
    }
}

void CLayoutManageDlg::slotOnCancelPinnedVideoClicked()
{
    // Has to come before the limit set below: in these two modes unpinning sets the speaker
    // maximum, which the content modes then replace with 4 streams at 640x360.
    setHasPinnedVideo(false, -1);
    // In these modes the cells are drawn again from the kept indication at once; in the others
    // this method does not redraw.
    if (m_layoutMode == enums::REMOTE_CONTENT_ONLY_MODE || m_layoutMode == enums::REMOTE_WHITEBOARD_ONLY_MODE) {
        redrawLayout(m_layoutMode, m_layoutIndication);
        setMaxRecvStreamCount(4, 360);
    }
}

void CLayoutManageDlg::doubleClickOnDevice(qint64 deviceId)
{
    qInfo() << "nDeviceId:" << deviceId << ", layoutMode:" << m_layoutMode;
    // Covers the -1 of a click that hit no participant.
    if (deviceId < 1)
        return;
    switch (m_layoutMode) {
    case enums::GALLERY_MODE:
    case enums::TRADITIONAL_SPEAKER_MODE:
        // Pinning needs the speaker mode, which is not in force yet. The id is therefore stored,
        // and slotOnLayoutIndication pins it once NEW_SPEAKER_MODE is reached. The values must be
        // set before the mode change, which may already run that slot, as it does from the
        // traditional speaker mode.
        m_bPresetPinnedVideo = true;
        m_presetPinnedDeviceId = deviceId;
        slotChangeLayoutMode(enums::NEW_SPEAKER_MODE);
        break;
    case enums::NEW_SPEAKER_MODE:
        setHasPinnedVideo(true, deviceId);
        break;
    case enums::PREFERRED_CONTENT_MODE:
    case enums::BALANCE_MODE:
    case enums::REMOTE_SELECT_CONTENT_MODE:
        // Here slotChangeLayoutMode can switch and use the stored pin within the same call, so the
        // id has to be in place beforehand.
        m_bPresetPinnedVideo = true;
        m_presetPinnedDeviceId = deviceId;
        slotChangeLayoutMode(enums::REMOTE_CONTENT_ONLY_MODE);
        // Comes after the mode change to replace the 640x360 limit that a content mode sets there.
        setMaxRecvStreamCount(4, 0);
        break;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        m_bPresetPinnedVideo = true;
        m_presetPinnedDeviceId = deviceId;
        slotChangeLayoutMode(enums::REMOTE_WHITEBOARD_ONLY_MODE);
        setMaxRecvStreamCount(4, 0);
        break;
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        setHasPinnedVideo(true, deviceId);
        // setHasPinnedVideo does not redraw, and in these modes the kept indication is enough to
        // move the chosen participant into place.
        redrawLayout(m_layoutMode, m_layoutIndication);
        break;
    default:
        break;
    }
}

void CLayoutManageDlg::slotMouseDoubleClick(QMouseEvent *event, int nDeviceId)
{
    Q_UNUSED(nDeviceId);
    if (!event)
        return;
    // The renderer reports only the low 32 bits of the id; the cell map holds all 64. The software renderer's
    // picture is the canvas, centred in the widget.
    QPointF pos = event->localPos();
    // The cells are measured from the canvas's corner, so the margin around the picture is taken
    // off. In a widget of 1920x1080 with a canvas of 1440x1080 the margin is (240, 0), and a click
    // at x = 300 is looked up at x = 60. With GPU drawing the position is used as it comes.
    if (!enums::isGpuDrawn(m_renderMode))
        pos -= QPointF((m_pRenderDlg->width() - m_nLayoutWidth) / 2, (m_pRenderDlg->height() - m_nLayoutHeight) / 2);
    doubleClickOnDevice(deviceIdAt(m_pRenderDlg->indexToVideoInfoMap(), pos));
}

void CLayoutManageDlg::slotFloatingMouseDoubleClick(QMouseEvent *event, int nDeviceId)
{
    Q_UNUSED(nDeviceId);
    if (!event)
        return;
    // Leads into the same pinning as the main picture, but the position is compared with the cells
    // directly, with no margin to take off.
    doubleClickOnDevice(deviceIdAt(m_pFloatingDlg->cells(), event->localPos()));
}

} // namespace views
} // namespace zv_app
