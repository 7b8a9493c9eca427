// The engine-drawn layout manager's audio-only mode, subtitle and people watermarks, webinar role changes,
// renaming, hanging up and the attendance check-in.
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "models/engine/cenginerecordfields.h"

#include "helpers/cappconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/caudiomodewidget.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/overlays/cmeetingprompts.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/annotation/cremotecontentdlg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <cstring>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CZVSdkManager;

namespace {

// The engine's video states: stopped, and sending and receiving again.
constexpr int kVideoInactive = 0;
constexpr int kVideoResumed = 3;

} // namespace

// Toggles on m_layoutMode alone: AUDIO_ONLY_MODE goes back through slotOnExitAudioMode, and every
// other mode enters audio mode with the bars shown. The layout to come back to is held in
// m_presetLayoutMode, which setAudioMode fills.
void CLayoutPeopleSettingDlg::slotOnChangeAudioMode()
{
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qInfo() << "Resume to video mode from audio mode, m_presetlayoutMode:" << m_presetLayoutMode;
        slotOnExitAudioMode();
    } else {
        qInfo() << "Change to audio mode, m_layoutMode:" << m_layoutMode;
        setAudioMode(true);
    }
}

// Enters audio mode without bringing the bars up. If the engine still has video active, the whole
// switch in setAudioMode runs. If video is already stopped, only the windows are rearranged, so
// m_presetLayoutMode keeps the layout remembered earlier.
void CLayoutPeopleSettingDlg::slot_TransferAudioMode()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv && zv->videoActive() != kVideoInactive) {
        qInfo() << "Change to audio mode, m_layoutMode:" << m_layoutMode;
        setAudioMode(false);
    } else {
        showAudioModeWidgets();
    }
}

// Stops the engine's video, remembers the current layout and then puts the audio window over the
// meeting. bShowToolbar is true when the change comes from the toggle and false when it comes from
// slot_TransferAudioMode.
void CLayoutPeopleSettingDlg::setAudioMode(bool bShowToolbar)
{
    qInfo() << "bShowToolbar:" << bShowToolbar;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setVideoActive(kVideoInactive);
    // Must come before showAudioModeWidgets, which switches the layout to AUDIO_ONLY_MODE. Taken
    // afterwards, the preset would be the audio mode itself and slotOnExitAudioMode would have no
    // video layout to restore.
    setPresetLayoutMode(m_layoutMode);
    showAudioModeWidgets();
    if (bShowToolbar) {
        // Comes after the rearranging because Qt hides a widget whose parent changes: bars shown
        // any earlier would vanish again when they move to the audio window.
        showToolbarAndTitlebar();
        setHasPinnedVideo(false, nullptr);
    }
}

// Makes the audio window the owner of the bars, the status window and the message overlay,
// switches the layout, then sizes and places the window over the manager. setVideoMode is the
// counterpart that hands the windows back to the layout cover.
void CLayoutPeopleSettingDlg::showAudioModeWidgets()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::showAudioModeWidgets";
    // The parent is compared first because setParent hides the widget even when the parent stays
    // the same; a second call in audio mode then leaves the visible windows alone. The window
    // flags are passed again since setParent without them would turn the window into an embedded
    // child.
    if (m_pAudioWidget->parentWidget() != m_pLayoutCoverDlg)
        m_pAudioWidget->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    for (QWidget *bar : {static_cast<QWidget *>(m_pToolbarDlg), static_cast<QWidget *>(m_pTitlebarDlg)})
        if (bar->parentWidget() != m_pAudioWidget)
            bar->setParent(m_pAudioWidget, Qt::SplashScreen | Qt::FramelessWindowHint);
    if (m_pStatusDlg->parentWidget() != m_pAudioWidget)
        m_pStatusDlg->setParent(m_pAudioWidget, Qt::SplashScreen | Qt::FramelessWindowHint);
    if (m_pMessageOverlay) {
        // Unlike the bars, the overlay is moved without a check, so it is hidden at this point on
        // each call. The showIfNotFinished call further down brings it back once the audio window
        // has its place.
        m_pMessageOverlay->setParent(m_pAudioWidget, Qt::SplashScreen | Qt::FramelessWindowHint);
        m_pMessageOverlay->setAnchorWidget(m_pAudioWidget);
    }
    m_pToolbarDlg->setAudioMode(true);
    switchLayoutMode(enums::AUDIO_ONLY_MODE);
    redrawLayout(enums::AUDIO_ONLY_MODE, m_layoutIndication);
    m_pAudioWidget->setFixedSize(size());
    // The audio window is a top-level window, so move takes screen coordinates: the manager's own
    // corner (0, 0) has to be mapped to the screen first.
    m_pAudioWidget->move(mapToGlobal(QPoint(0, 0)));
    // While the manager is hidden, the audio window is prepared but not shown, so it does not
    // appear on the screen without its meeting.
    if (isVisible()) {
        m_pAudioWidget->show();
        m_pAudioWidget->raise();
    }
    if (m_pMessageOverlay) {
        m_pMessageOverlay->showIfNotFinished();
        m_pMessageOverlay->updatePosition();
    }
    m_pToolbarDlg->updateShowPicture(false);
    updateStatusBarDlgVisible();
    qInfo() << "done";
}

// Gives the bars, the status window and the message overlay back to the layout cover. It does not
// touch the layout mode or hide the audio window; slotOnExitAudioMode does both afterwards. Bars
// that change parent here end up hidden until showToolbarAndTitlebar shows them.
void CLayoutPeopleSettingDlg::setVideoMode()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::setVideoMode";
    for (QWidget *bar : {static_cast<QWidget *>(m_pToolbarDlg), static_cast<QWidget *>(m_pTitlebarDlg)})
        if (bar->parentWidget() != m_pLayoutCoverDlg)
            bar->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    if (m_pStatusDlg->parentWidget() != m_pLayoutCoverDlg)
        m_pStatusDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    updateMessageOverlayParent(true);
    m_pToolbarDlg->setAudioMode(false);
}

// Restarts the engine's video first and changes the windows only when that succeeded. The
// remembered layout is then checked against the content stream as it is now, since sharing may
// have ended or changed while only audio was shown.
void CLayoutPeopleSettingDlg::slotOnExitAudioMode()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnExitAudioMode";
    CCallController *call = CCallController::instance();
    call->setAudioModeFlag(false);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv || !zv->setVideoActive(kVideoResumed)) {
        // The engine still sends no video: the overlay stays, and so does the mode.
        qWarning() << "Failed to change to video mode";
        return;
    }
    // In this status 1 means received content and 2 a received whiteboard, as
    // slotOnContentStreamStatusChanged treats them.
    const int content = call->getContentStreamStatus();
    qInfo() << "m_presetlayoutMode:" << m_presetLayoutMode << ", getContentStreamStatus:" << content;
    setVideoMode();
    enums::LayoutModeType mode = m_presetLayoutMode;
    const bool contentGone =
        (mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_CONTENT_ONLY_MODE) && content != 1;
    const bool whiteBoardGone =
        (mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE || mode == enums::REMOTE_WHITEBOARD_ONLY_MODE) && content != 2;
    // A layout built around a stream that is gone falls back to a speaker layout.
    // PREFERRED_CONTENT_MODE with status 0 becomes TRADITIONAL_SPEAKER_MODE, while
    // REMOTE_CONTENT_ONLY_MODE with status 0 becomes NEW_SPEAKER_MODE. With status 1 both are
    // kept, and modes without content pass through unchanged.
    if (contentGone || whiteBoardGone)
        mode = (mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
                   ? enums::TRADITIONAL_SPEAKER_MODE
                   : enums::NEW_SPEAKER_MODE;
    switchLayoutMode(mode);
    qInfo() << "m_layoutMode:" << m_layoutMode;
    // Hidden only after setVideoMode has moved the bars out, so they no longer belong to the
    // window that disappears.
    m_pAudioWidget->hide();
    setLayout(0, m_layoutMode);
    redrawLayout(m_layoutMode, m_layoutIndication);
    m_pToolbarDlg->updateShowPicture(m_pFloatingCellsDlg->getHideFlag());
    if (isVisible())
        showToolbarAndTitlebar();
}

// Puts a line with the user's display name on the local video when the configuration asks for it.
// The engine is offered one font file after the other from the program's folder, and the first one
// it accepts ends the search; if it refuses both, only warnings are logged.
void CLayoutPeopleSettingDlg::setSubtitle()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool enabled = app && app->getEnableWaterMark4LocalVideo();
    qInfo() << "EnableWaterMark4LocalVideo:" << enabled;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!enabled || !zv)
        return;
    zv::engine::ZVSubtitle subtitle;
    subtitle.enable = true;
    models::CEngineRecordFields::setSubtitleText(
        subtitle, QStringLiteral("In the video with %1").arg(CCallController::instance()->getDisplayName()));
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const char *file : {"SourceHanSerif-SemiBold.ttc", "SourceHanSerifSC-SemiBold.otf"}) {
        const QString path = folder.filePath(QLatin1String(file));
        models::CEngineRecordFields::setSubtitleFontFile(subtitle, path);
        if (zv->setSubtitle(subtitle)) {
            qInfo() << "Succeeded to set font file:" << file;
            return;
        }
        qWarning() << "Failed to set font file:" << path;
    }
}

void CLayoutPeopleSettingDlg::applySubtitleOnce()
{
    if (m_bSubtitleSet)
        return;
    // Set before the attempt, so the flag records that setSubtitle was called and not that it
    // succeeded: a later call does nothing even if no font was accepted.
    m_bSubtitleSet = true;
    setSubtitle();
}

// Draws the display name over each surface that can show the meeting: the layout cover, the audio
// window and, if it has been created, the separate content window. Options with enable false
// return early and change nothing on those surfaces.
void CLayoutPeopleSettingDlg::slotOnPeopleWatermarkOptions(zv::engine::ZVWatermarkOptions options)
{
    qInfo() << "enable:" << options.enable;
    if (!options.enable)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    const QString name = zv ? QString::fromStdString(zv->getDisplayName()) : QString();
    m_pLayoutCoverDlg->setWatermark(true, name);
    m_pAudioWidget->setWatermark(true, name);
    if (m_pRemoteContentDlg)
        m_pRemoteContentDlg->setWatermark(true, name);
}

void CLayoutPeopleSettingDlg::slotConferenceRoleChanged()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotConferenceRoleChanged";
    updateWebinarConfType();
    // The old role is kept before the member is overwritten, because the prompts are given the
    // change as a pair, from the previous role to the new one.
    const int previous = m_iConfRole;
    m_iConfRole = CCallController::instance()->getConferenceRole();
    m_pPrompts->onConferenceRoleChanged(previous, m_iConfRole);
}

// A webinar attendee only loses the floating cells window. For other roles the tool bar's More
// entries are refreshed as well, and with the specific tool bar configured both bars are shown at
// once.
void CLayoutPeopleSettingDlg::updateWebinarConfType()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::updateWebinarConfType";
    if (CCallController::instance()->isWebinarAttendee()) {
        m_pFloatingCellsDlg->hide();
        return;
    }
    m_pFloatingCellsDlg->slotOnHideWin();
    m_pToolbarDlg->updateMoreModeVisibility();
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn()) {
        qInfo() << "show toolbar";
        m_pTitlebarDlg->show();
        m_pToolbarDlg->show();
        // Has to follow the two show calls, since updateBarsPos skips a bar that is not visible.
        updateBarsPos();
    }
}

// The window is created on first use and kept. The name is filled in on each opening, so it
// follows the local cell's present name and not what was typed the last time.
void CLayoutPeopleSettingDlg::slotOnChangeDisPlayName()
{
    qInfo() << "slotOnChangeDisPlayName";
    if (!m_pChangeNameWidget)
        m_pChangeNameWidget = new CChangeNameWidget(nullptr);
    m_pChangeNameWidget->setDisplayName(QString::fromUtf8(m_pLocalVideoCell->getSiteName().toUtf8()));
    m_pChangeNameWidget->show();
    // Asked again while still open behind another window (the whiteboard's, a shared screen's): to the front.
    m_pChangeNameWidget->raise();
    m_pChangeNameWidget->activateWindow();
}

void CLayoutPeopleSettingDlg::slotOnOpenManagerWindow()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnOpenManagerWindow";
    m_pToolbarDlg->openManagerWindow();
}

// Leaves the conference at once. The path that asks first is requestHangUp, which goes through the
// tool bar's own button.
void CLayoutPeopleSettingDlg::slotOnHangUp()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnHangUp";
    CCallController::instance()->leaveConf();
}

// Lays the cells out again from the mode and the indication already stored; the signal itself
// brings no new layout data.
void CLayoutPeopleSettingDlg::slotCallPeerConnected()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotCallPeerConnected";
    redrawLayout(m_layoutMode, m_layoutIndication);
}

void CLayoutPeopleSettingDlg::slotOnAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions options)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnAttendenceCheckIn";
    m_pPrompts->onAttendanceCheckIn(options);
}

} // namespace views
} // namespace zv_app
