// The engine-drawn layout manager follows the engine's layout, site and speaker indications, pages, pinned
// videos and layout modes.
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"

#include "views/base/cownedwindowstacking.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cpromptwidget.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/caudiomodewidget.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "models/engine/enginetext.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using zv::engine::ZVLayoutIndication;
using zv::engine::ZVLayoutSpeakerIndication;
using zv::engine::ZVPageInfo;
using zv::engine::ZVSite;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutpeoplesettingdlg_detail;

// Turns the engine's layout, site, speaker and page callbacks into the meeting window's cells,
// bars and page arrows, and turns clicks back into engine requests. A layout indication settles
// m_layoutMode, redraws, applies a waiting pin and is then stored in m_layoutIndication, which the
// site, speaker and double-click slots search afterwards. Choosing gallery or a speaker mode sends
// a request through setLayout, and m_layoutMode follows when an indication arrives. Content,
// whiteboard and balance modes are switched here at once and redrawn from the stored indication. A
// disabled layout or a pinned video blocks most mode changes.
void CLayoutPeopleSettingDlg::slotOnLayoutIndication(ZVLayoutIndication layoutIndication)
{
    qInfo() << "sites_size:" << layoutIndication.sites_size;
    CCallController *call = CCallController::instance();
    const int status = int(call->getCallStatus());
    // The layout is drawn once the peer answers or the host admits.
    if (isLayoutHeldBack(status, call->getCallType())) {
        qInfo() << "do not handle layout indication under the call card, status:" << status
                << ", call type:" << call->getCallType();
        // Stored although nothing is drawn, so the site and speaker slots keep working on the
        // newest site list. The return comes before m_indicationSerial is raised, so an indication
        // held back here does not make an outer, unfinished run drop its own result.
        m_layoutIndication = layoutIndication;
        qInfo() << "m_layoutIndication.sites_size:" << m_layoutIndication.sites_size;
        return;
    }
    const int n = sitesSize(layoutIndication);
    for (int i = 0; i < n; ++i) {
        const ZVSite &s = layoutIndication.sites[i];
        qInfo() << "site" << i << ", device_id:" << static_cast<quint64>(s.device_id)
                << ", name:" << QString::fromUtf8(siteName(s)) << ", mic_muted:" << s.mic_muted
                << ", remote_muted:" << s.remote_muted;
    }
    // Must run before the balance check below, which reads the flag. An indication with a nonzero
    // setting_mode ends the protection that switchLayoutMode gave a balance layout chosen on this
    // side.
    if (layoutIndication.setting_mode != 0)
        m_bBalanceLayoutRequested = false;
    // With content status 1 in balance mode, type 102 and setting_mode 2, the flag has just been
    // cleared and balance mode is left. With the same type but setting_mode 0, a flag that is
    // still set keeps balance mode.
    if (m_layoutMode == enums::BALANCE_MODE && call->getContentStreamStatus() == 1 && layoutIndication.type > 101 &&
        !m_bBalanceLayoutRequested) {
        qInfo() << "exit balance mode for the layout pushed by conference control, type:" << layoutIndication.type;
        switchLayoutMode(enums::PREFERRED_CONTENT_MODE);
        setMaxRecvStreamCount(4, 0);
    }
    // Drawing can spin a nested event loop (a window's first show asks its screen, a prompt, a style change)
    // that handles the engine's next indication first; this older one must not then overwrite it.
    const quint64 serial = ++m_indicationSerial;
    updateUiLayoutMode(layoutIndication.mode, layoutIndication.setting_mode);
    m_speakerIndex = layoutIndication.speaker_index;
    redrawLayout(m_layoutMode, layoutIndication);
    // A nested run of this slot raises the member but not the local copy. If this run took 7 and a
    // nested one took 8, the values differ, and the pin, speaker and stored indication remain
    // those of run 8.
    if (serial != m_indicationSerial) {
        qInfo() << "a newer layout indication was handled meanwhile, drop this one";
        return;
    }
    // Second half of a double click in gallery or traditional speaker mode. The pin waits for this
    // point because setHasPinnedVideo derives the page setting from m_layoutMode, which must
    // already be the new speaker mode.
    if (m_bPresetPinnedVideo && m_layoutMode == enums::NEW_SPEAKER_MODE) {
        const ZVSite site = m_presetPinnedSite;
        setHasPinnedVideo(true, &site);
        m_bPresetPinnedVideo = false;
    }
    // Runs after the waiting pin is applied, so an indication that says the mode is not settable
    // releases that pin again at once.
    onDisableLayoutChanged(!layoutIndication.mode_settable);
    onSpeakerChanged(models::engineBytes(layoutIndication.speaker_name), layoutIndication.speaker_index);
    // Stored only after drawing has finished and the serial still matches. Until then
    // m_layoutIndication holds the previous layout, which is what a slot running from a nested
    // event loop would search.
    m_layoutIndication = layoutIndication;
    qInfo() << "m_layoutIndication.sites_size:" << m_layoutIndication.sites_size;
    qInfo() << "done";
}

// Refreshes one participant without a redraw. The site is looked up in the stored layout by device
// id, its cell gets the new name and mute state, and the stored entry is replaced. A remote site
// that is not in the current layout changes nothing.
void CLayoutPeopleSettingDlg::slotOnLayoutSiteIndication(ZVSite site)
{
    const QByteArray name = siteName(site);
    qInfo() << "is_local:" << site.is_local << ", device_id:" << static_cast<quint64>(site.device_id)
            << ", mic_muted:" << site.mic_muted << ", remote_muted:" << site.remote_muted
            << ", name:" << QString::fromUtf8(name);
    if (site.is_local) {
        m_pLocalVideoCell->setSiteName(name);
        // The watermark text comes from the SDK's display name, not from the site's name, and is
        // rewritten only while the watermark is already on.
        if (m_pLayoutCoverDlg->isWatermarkEnabled()) {
            if (CZVSdkManager *zv = CZVSdkManager::instance())
                m_pLayoutCoverDlg->setWatermark(true, QString::fromStdString(zv->getDisplayName()));
        }
    }
    const int n = sitesSize(m_layoutIndication);
    for (int i = 0; i < n; ++i) {
        // All 64 bits: ids that agree in their low half are different people.
        if (m_layoutIndication.sites[i].device_id != site.device_id)
            continue;
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
            if (cell->deviceId() == site.device_id) {
                cell->setSiteName(name);
                // Either kind of mute is enough to mark the cell as muted.
                cell->setIsMuted(site.mic_muted || site.remote_muted);
                break;
            }
        }
        // Done even when no cell matched, so a later mode change that redraws from the stored
        // indication, or a pin taken from it, uses the updated site.
        m_layoutIndication.sites[i] = site;
        break;
    }
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Kylin)
        m_pFloatingCellsDlg->raiseWin();
    qInfo() << "done";
}

// Moves the speaker border without a redraw, finding cells through the window handle of each
// stored site. The index refers to the stored site list, so it has meaning only against the layout
// indication handled last.
void CLayoutPeopleSettingDlg::slotOnLayoutSpeakerIndication(ZVLayoutSpeakerIndication speaker)
{
    qInfo() << "speaker_name:" << models::engineText(speaker.speaker_name) << ", speaker_index"
            << speaker.speaker_index;
    const int n = sitesSize(m_layoutIndication);
    // With 3 sites, index 2 is the last one accepted and 3 is refused. A negative index passes: it
    // matches no site, so the loop below clears the border of each cell it finds, and the name
    // goes to the status bar instead.
    if (speaker.speaker_index >= n) {
        qWarning() << "Can not update speaker for speaker index is larger than sites size. sitesSize:" << n
                   << ", m_layoutIndication.sites_size" << n;
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(m_layoutIndication.sites[i].window, nullptr))
            cell->setBorderColor(i == speaker.speaker_index ? m_strSpeakerBorderColor : m_strNoBorderColor);
    }
    m_speakerIndex = speaker.speaker_index;
    onSpeakerChanged(models::engineBytes(speaker.speaker_name), speaker.speaker_index);
    qInfo() << "done";
}

// The speaker is shown in one of two ways. An index of 0 or more means a cell carries the border,
// so the name is blanked; a negative index means no cell can show it, so the status bar names the
// speaker.
void CLayoutPeopleSettingDlg::onSpeakerChanged(const QByteArray &speakerName, int speakerIndex)
{
    if (speakerIndex >= 0) {
        qInfo() << "Do not show speaker name in video mode for speaker with speaker border is in the layout, "
                   "spaker_index is:"
                << speakerIndex;
        m_pStatusDlg->setSpeakerName(QString());
    } else {
        m_pStatusDlg->setSpeakerName(QString::fromUtf8(speakerName));
    }
    updateStatusBarDlgVisible();
}

// Applies the engine's permission to change the layout. Disabling releases a pin and hides the
// page controls; enabling brings the page controls back when the toolbar is showing and there is
// more than one page.
void CLayoutPeopleSettingDlg::onDisableLayoutChanged(bool disabled)
{
    qInfo() << "disabled:" << disabled;
    // Set before anything else because showPageInfoCtrls and selectPageCtrls read it; with the old
    // value, enabling would leave the page controls hidden.
    m_bLayoutChangeDisabled = disabled;
    if (disabled && m_bHasPinnedVideo)
        setHasPinnedVideo(false, nullptr);
    if (!disabled) {
        if (m_pToolbarDlg->isHidden())
            return;
        // Asks the engine for the current page state before showing it. If the manager is absent
        // or the query fails, the last known m_pageInfo is used.
        if (CZVSdkManager *zv = CZVSdkManager::instance()) {
            ZVPageInfo info;
            if (zv->getPageInfo(info))
                m_pageInfo = info;
        }
        if (m_pageInfo.pages_number > 1)
            showPageInfoCtrls();
        return;
    }
    if (m_pToolbarDlg->isVisible() && m_pWgtPageInfoDisplay->isVisible()) {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
        m_pWgtPageInfoDisplay->hide();
    }
}

// ---- Pages ----

void CLayoutPeopleSettingDlg::slotOnPageInfo(ZVPageInfo info)
{
    qInfo() << "current_page:" << info.current_page << ", pages_number:" << info.pages_number;
    // Saved before any of the early returns, so the paging slots and later calls to
    // showPageInfoCtrls see the new numbers even when nothing is shown now.
    m_pageInfo = info;
    const int kind = CCallController::instance()->getCallType();
    if (kind == 1 || kind == 2) {
        qInfo() << "do not show page info for call type:" << kind;
        hidePageInfoCtrls();
        return;
    }
    // The text is written even when the current mode has no paging or the toolbar is hidden, so
    // the label is already right when showPageInfoCtrls reveals it.
    m_pLblPageInfoDisplay->setText(QStringLiteral("%1/%2").arg(info.current_page).arg(info.pages_number));
    const bool paged = m_layoutMode == enums::GALLERY_MODE || m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE ||
                       m_layoutMode == enums::PREFERRED_CONTENT_MODE ||
                       m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    if (!paged)
        return;
    if (m_pToolbarDlg->isVisible()) {
        selectPageCtrls();
    } else {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
    }
}

// Picks the arrows that lead somewhere. On page 1 of 3 only the next arrow is shown, on page 3 of
// 3 only the previous one, and with 1 page or 0 both are hidden. While layout changes are
// disabled, arrows can be hidden here but not shown.
void CLayoutPeopleSettingDlg::selectPageCtrls()
{
    const bool allowed = !m_bLayoutChangeDisabled;
    if (m_pageInfo.current_page <= 1)
        m_pWgtPreviousPage->hide();
    else if (allowed)
        m_pWgtPreviousPage->show();
    if (m_pageInfo.current_page >= m_pageInfo.pages_number)
        m_pWgtNextPage->hide();
    else if (allowed)
        m_pWgtNextPage->show();
    m_pWgtPreviousPage->raise();
    m_pWgtNextPage->raise();
}

// Shows the page label and arrows and places them in global coordinates, taken from this window's
// top left corner. It does nothing unless the window is on screen, layout changes are allowed, the
// mode has pages and the toolbar is visible, since the toolbar's position is used below.
void CLayoutPeopleSettingDlg::showPageInfoCtrls()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show page info for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    if (m_bLayoutChangeDisabled)
        return;
    const bool preferred =
        m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    const bool paged =
        preferred || m_layoutMode == enums::GALLERY_MODE || m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE;
    if (!paged || !m_pToolbarDlg->isVisible())
        return;
    selectPageCtrls();
    m_pWgtPageInfoDisplay->show();
    m_pWgtPageInfoDisplay->raise();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int H = height(), W = width();
    const int h = m_pWgtPreviousPage->height();
    // By default the arrows are centred on the window's height: with a height of 720 and arrows 40
    // high, they start 340 below the top.
    int rowY = topLeft.y() + (H - h) / 2;
    if (preferred) {
        // In these modes the arrows belong to the people strip under the content, centred in what
        // the toolbar leaves free. With relativeY 0, content 540, people 180, toolbar 60 and
        // arrows 40, the offset is 540 + (180 - 60 - 40) / 2 = 580.
        rowY = topLeft.y() + m_area.relativeY + m_area.contentHeight +
               (m_area.peopleHeight - m_pToolbarDlg->height() - h) / 2;
        // A low people strip can push the arrows into the toolbar. If the toolbar starts at 570
        // and the row at 535, the arrows would end at 575, so the row moves up to 570 - 40 - 20 =
        // 510.
        if (m_pToolbarDlg->y() < rowY + h)
            rowY = m_pToolbarDlg->y() - h - 20;
    }
    m_pWgtPreviousPage->move(topLeft.x() + 20, rowY);
    m_pWgtNextPage->move(topLeft.x() + W - m_pWgtNextPage->width() - 20, rowY);
    m_pWgtPageInfoDisplay->move(topLeft.x() + (W - m_pWgtPageInfoDisplay->width()) / 2,
                                m_pToolbarDlg->y() - m_pWgtPageInfoDisplay->height() - 5);
}

// The label stands for the whole group: when it is hidden, the arrows are left as they are.
void CLayoutPeopleSettingDlg::hidePageInfoCtrls()
{
    if (!m_pWgtPageInfoDisplay->isVisible())
        return;
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
}

void CLayoutPeopleSettingDlg::slotOnNextPage()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnNextPage";
    // m_pageInfo is not advanced here. It changes when the engine reports page info, so the label
    // and arrows follow the engine's page and not the click.
    if (m_pageInfo.current_page < m_pageInfo.pages_number) {
        activateWindow();
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page + 1);
    } else {
        qInfo() << "can not go to next page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutPeopleSettingDlg::slotOnPreviousPage()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnPreviousPage";
    if (m_pageInfo.current_page > 1) {
        activateWindow();
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page - 1);
    } else {
        qInfo() << "can not go to previous page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

// ---- Pins ----

void CLayoutPeopleSettingDlg::setHasPinnedVideo(bool bHasPinnedVideo, const ZVSite *site)
{
    qInfo() << "bHasPinnedVideo:" << bHasPinnedVideo;
    // Both transitions must be worked out before m_bHasPinnedVideo is overwritten. Pinning another
    // video while one is pinned is neither, so the engine gets the new device id but no second
    // prompt appears.
    const bool justPinned = !m_bHasPinnedVideo && bHasPinnedVideo;
    const bool justUnpinned = m_bHasPinnedVideo && !bHasPinnedVideo;
    const PeopleEngineParams p = CLayoutPeopleGeometry::engineLayoutParams(m_layoutMode, maxDisplayedInGallery());
    // Left at its defaults when unpinning, so sending it replaces the setting that carried the
    // pinned device id.
    zv::engine::ZVPageSetting setting;
    if (bHasPinnedVideo && site) {
        setting.type = p.maxType;
        setting.deviceIds[0] = site->device_id;
        qInfo() << "pinned video device id:" << static_cast<quint64>(setting.deviceIds[0]);
    }
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setPageSetting(setting);
    m_bHasPinnedVideo = bHasPinnedVideo;
    m_pStatusDlg->setCancelPinnedVideoVisible(bHasPinnedVideo);
    updateStatusBarDlgVisible();
    // The prompt comes last because showing one can run a nested event loop; by then the flag and
    // the status bar already agree with what was sent.
    if (justPinned)
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kPeopleSettingPromptMs);
    else if (justUnpinned)
        createPromptWidget(tr("The screen is unlocked."), kPeopleSettingPromptMs);
}

void CLayoutPeopleSettingDlg::slotOnCancelPinnedVideoClicked()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnCancelPinnedVideoClicked";
    setHasPinnedVideo(false, nullptr);
}

void CLayoutPeopleSettingDlg::slotOnCellMouseDoubleClick(QWidget *sender, QMouseEvent *event)
{
    Q_UNUSED(event);
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnCellMouseDoubleClick, sender:" << sender;
    const int n = sitesSize(m_layoutIndication);
    int position = -1;
    // Maps the clicked widget back to its site through the window handle. A cell that does not
    // belong to a site of the stored layout gives -1 and the double click is ignored.
    for (int i = 0; i < n && position < 0; ++i) {
        if (m_mapVideoHandle2Cell.value(m_layoutIndication.sites[i].window, nullptr) == sender)
            position = i;
    }
    if (position < 0)
        return;
    const ZVSite &site = m_layoutIndication.sites[position];
    if (m_layoutMode == enums::GALLERY_MODE || m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE) {
        // The site is copied and the flag set before the mode is requested, because the indication
        // that answers the request brings its own site list and is what applies the pin.
        m_bPresetPinnedVideo = true;
        m_presetPinnedSite = site;
        slotOnChangeLayoutMode(enums::NEW_SPEAKER_MODE);
    } else if (m_layoutMode == enums::NEW_SPEAKER_MODE) {
        qInfo() << "Set pinned video:" << site.window << QString::fromUtf8(siteName(site));
        setHasPinnedVideo(true, &site);
    }
}

// A click on the video toggles the bars: if either is visible they are hidden, otherwise both are
// brought up, with the page controls when there is more than one page. While local content or a
// local whiteboard is shown, clicks leave the bars alone.
void CLayoutPeopleSettingDlg::slotOnCellCoverMousePress(QMouseEvent *event)
{
    Q_UNUSED(event);
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnCellCoverMousePress";
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE || m_layoutMode == enums::LOCAL_WHITEBOARD_MODE)
        return;
    if (m_pToolbarDlg->isVisible() || m_pTitlebarDlg->isVisible()) {
        slotOnTimerHideToolbarAndTitlebar();
    } else {
        showToolbarAndTitlebar();
        if (m_pageInfo.pages_number > 1)
            showPageInfoCtrls();
    }
    if (CUiEnvironment::isLinuxDesktopKind()) {
        qInfo() << "m_pFloatingCellsDlg->isVisible:" << m_pFloatingCellsDlg->isVisible();
        m_pFloatingCellsDlg->raiseWin();
    }
}

void CLayoutPeopleSettingDlg::slotOnMousePress4Cell(QWidget *sender, QMouseEvent *event)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnMousePress4Cell, sender:" << sender;
    slotOnCellCoverMousePress(event);
    // A cell inside the floating window needs no restacking. The steps below are for clicks on
    // cells elsewhere, where the floating window must be brought forward again and the bars put
    // over it.
    if (m_pFloatingCellsDlg->hasCell(sender))
        return;
    if (m_pFloatingCellsDlg->isVisible()) {
        // The window manager raises the window it activates: the bars (and what they own) go back over it.
        m_pFloatingCellsDlg->activateWindow();
        COwnedWindowStacking::raiseRanksAbove(m_pFloatingCellsDlg);
    }
    if (m_pToolbarDlg->isVisible() || m_pTitlebarDlg->isVisible()) {
        m_pTitlebarDlg->raise();
        m_pToolbarDlg->raise();
    }
}

// ---- Modes ----

void CLayoutPeopleSettingDlg::switchLayoutMode(enums::LayoutModeType mode)
{
    m_lastLayoutMode = m_layoutMode;
    m_layoutMode = mode;
    // Marks balance as chosen here, so slotOnLayoutIndication does not leave it for a large layout
    // type until an indication with a nonzero setting_mode clears the mark.
    if (mode == enums::BALANCE_MODE)
        m_bBalanceLayoutRequested = true;
    m_pFloatingCellsDlg->setLayoutMode(mode);
    m_pToolbarDlg->onLayoutModeChanged(mode);
}

// Remembers the mode to return to once content ends. Content, whiteboard, balance and audio modes
// are refused, and the earlier preset stays.
void CLayoutPeopleSettingDlg::setPresetLayoutMode(enums::LayoutModeType mode)
{
    qInfo() << "m_presetLayoutMode:" << m_presetLayoutMode << ", layoutMode:" << mode;
    if (mode == enums::GALLERY_MODE || mode == enums::TRADITIONAL_SPEAKER_MODE || mode == enums::NEW_SPEAKER_MODE)
        m_presetLayoutMode = mode;
    else
        qInfo() << "Can not set m_presetLayoutMode for invalid layoutMode";
}

// Derives the mode from the content stream first and from the engine's modes second. Content that
// has its own window, or whose widget does not exist, falls through to the engine's modes. Audio
// only mode is left untouched.
void CLayoutPeopleSettingDlg::updateUiLayoutMode(int engineMode, int settingMode)
{
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qInfo() << "do not updateUiLayoutMode for audio only mode";
        return;
    }
    qInfo() << "engine mode:" << engineMode << ", setting mode:" << settingMode << ", m_layoutMode:" << m_layoutMode;
    const int content = CCallController::instance()->getContentStreamStatus();
    // A copy of the mode on entry. The branches below compare against it after switchLayoutMode
    // has already changed the member, so it must not be replaced by m_layoutMode.
    const int mode = m_layoutMode;
    if (content == 1 && m_bBalanceMode4PeoplePlusContent) {
        if (mode != 3 && mode != 4 && mode != 10)
            switchLayoutMode(enums::BALANCE_MODE);
    } else if (content == 1 && !m_bSeperateWindow4RemoteContent) {
        // A mode of 3 or 4 is kept, so repeated indications do not undo the user's choice between
        // them. Coming from the new speaker mode leads to content only; other modes lead to
        // content with people.
        if (mode != 3 && mode != 4)
            switchLayoutMode(mode == enums::NEW_SPEAKER_MODE ? enums::REMOTE_CONTENT_ONLY_MODE
                                                             : enums::PREFERRED_CONTENT_MODE);
    } else if (content == 2 && !m_bSeperateWindow4RemoteContent) {
        if (mode != 5 && mode != 6) {
            switchLayoutMode(mode == enums::NEW_SPEAKER_MODE ? enums::REMOTE_WHITEBOARD_ONLY_MODE
                                                             : enums::REMOTE_PREFERRED_WHITEBOARD_MODE);
            showToolbarAndTitlebar();
        }
    } else if (content == 3 && m_bgWidget) {
        switchLayoutMode(enums::LOCAL_CONTENT_MODE);
    } else if (content == 4 && m_whiteBoardDlg) {
        switchLayoutMode(enums::LOCAL_WHITEBOARD_MODE);
    } else if (engineMode == 1) {
        switchLayoutMode(enums::GALLERY_MODE);
        // Coming from mode 3 or above, the engine is also asked for page 0 of the gallery; from a
        // lower mode only this side's state is switched.
        if (mode >= 3)
            setLayout(0, enums::GALLERY_MODE);
    } else if (settingMode == 2) {
        switchLayoutMode(enums::NEW_SPEAKER_MODE);
    } else if (settingMode == 0) {
        switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
    } else if (settingMode == 3 && mode >= 3) {
        // Returning from mode 3 or above with setting mode 3 restores the remembered speaker mode
        // and requests it from the engine. A gallery preset is not accepted here and takes the
        // traditional speaker fallback. With an entry mode below 3, this branch is skipped and the
        // mode stays.
        if (m_presetLayoutMode == enums::TRADITIONAL_SPEAKER_MODE || m_presetLayoutMode == enums::NEW_SPEAKER_MODE) {
            switchLayoutMode(m_presetLayoutMode);
            setLayout(0, m_presetLayoutMode);
        } else {
            qWarning() << "Can not set the layout correctly. m_layoutMode:" << m_layoutMode
                       << ", m_presetLayoutMode:" << m_presetLayoutMode;
            switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
            setLayout(0, enums::TRADITIONAL_SPEAKER_MODE);
        }
    }
    // Runs after the whole chain, so it also overrides a new speaker mode restored just above:
    // with the balance option on and no remote content or whiteboard, the result is the
    // traditional speaker mode.
    if (content != 1 && content != 2 && m_bBalanceMode4PeoplePlusContent && m_layoutMode == enums::NEW_SPEAKER_MODE) {
        switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
        qInfo() << "BalanceMode4PeoplePlusContent enabled and change m_layoutMode from NEW_SPEAKER_MODE to "
                   "TRADITIONAL_SPEAKER_MODE";
    }
    qInfo() << "m_layoutMode is set to:" << m_layoutMode;
}

void CLayoutPeopleSettingDlg::slotOnChangeLayoutMode(enums::LayoutModeType layoutMode)
{
    qInfo() << "layoutMode:" << layoutMode << ", m_layoutMode" << m_layoutMode;
    // The two remote content modes stay available because they only rearrange this window and send
    // no layout request.
    if (m_bLayoutChangeDisabled && layoutMode != enums::PREFERRED_CONTENT_MODE &&
        layoutMode != enums::REMOTE_CONTENT_ONLY_MODE) {
        qInfo() << "Disabled change layout";
        createPromptWidget(tr("Not allowed to change layout"), kPeopleSettingPromptMs);
        return;
    }
    // Checked before the pin, so choosing the current mode again is silent even when a video is
    // pinned.
    if (layoutMode == m_layoutMode) {
        qInfo() << "m_layoutMode already is:" << m_layoutMode;
        return;
    }
    if (m_bHasPinnedVideo) {
        qInfo() << "Has pinned video";
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kPeopleSettingPromptMs);
        return;
    }
    switch (layoutMode) {
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
    case enums::BALANCE_MODE:
        // These modes need no layout request: the cells are rearranged at once from the last
        // stored indication.
        switchLayoutMode(layoutMode);
        redrawLayout(m_layoutMode, m_layoutIndication);
        break;
    default:
        // m_layoutMode is not touched here. It changes in updateUiLayoutMode when an indication
        // arrives, so a refused request leaves the window in its current mode.
        setLayout(0, layoutMode);
        break;
    }
}

// Translates the mode into the engine's mode and maximum layout type and sends the request. The
// result says whether the manager took it, not that the layout has changed; without a manager it
// is false.
bool CLayoutPeopleSettingDlg::setLayout(int page, enums::LayoutModeType layoutMode, void *focusWin)
{
    qInfo() << "page:" << page << ", layoutMode:" << layoutMode << ", focusWin:" << focusWin;
    const PeopleEngineParams p = CLayoutPeopleGeometry::engineLayoutParams(layoutMode, maxDisplayedInGallery());
    qInfo() << "page:" << page << ", engine mode:" << p.mode << ", maxLayoutType:" << p.maxType
            << ", focusWin:" << focusWin;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVLayoutRequest request;
    request.mode = p.mode;
    request.max_type = p.maxType;
    request.page = page;
    // The count and the first slot go together: a focus window gives a list of one, and null gives
    // an empty list.
    request.windows_size = focusWin ? 1 : 0;
    request.windows[0] = focusWin;
    return zv->setLayout(request);
}

bool CLayoutPeopleSettingDlg::setMaxRecvStreamCount(int count, int iMaxResolution)
{
    qInfo() << "count:" << count;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVVideoCapacity capacity;
    capacity.max_streams = count;
    // Only 360 selects a size, 640 by 360. Other values, such as the 0 passed when balance mode is
    // left, send 0 by 0.
    capacity.max_vsize.width = iMaxResolution == 360 ? 640 : 0;
    capacity.max_vsize.height = iMaxResolution == 360 ? 360 : 0;
    return zv->setRecvVideoCapacity(capacity);
}

} // namespace views
} // namespace zv_app
