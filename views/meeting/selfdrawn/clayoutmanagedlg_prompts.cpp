// The self-rendered manager's meeting prompts and boxes (shown through its CMeetingPrompts: the engine's warnings,
// device and mute notices, the "You can unmute" and check-in boxes, webinar role changes), the people watermark and
// the subtitle line.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/base/alertdlg.h"
#include "views/base/cpromptwidget.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/caudiomodewidget.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/overlays/cmeetingprompts.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/overlays/csubtitlesetup.h"
#include "views/meeting/layouts/ivideocellrenderer.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QDebug>

#include <utility>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

namespace {
// Used only by updateSelectedMicPrompt; other callers of createPromptWidget pass their own
// duration.
constexpr int kSelectedMicPromptMs = 5000;
} // namespace

// Builds m_pPrompts from callbacks into this dialog, then connects the signals that feed it. It
// has to run before the forwarding methods below, because they use m_pPrompts without a null
// check. The toolbar must already exist, since it is the sender in the last connect. Without an
// engine instance the engine signals stay unconnected, while the call controller and toolbar ones
// are still made.
void CLayoutManageDlg::initPromptConnect()
{
    CMeetingPrompts::Host host;
    // The lambdas capture this and read the members when they are called, not now. A whiteboard or
    // overlay created later, or a changed layout mode, is therefore picked up without building the
    // host again.
    host.showPrompt = [this](const QString &text, int ms, bool force) { createPromptWidget(text, ms, force); };
    host.callStatus = [this] { return callStatus(); };
    host.layoutMode = [this] { return m_layoutMode; };
    host.toolbar = [this] { return m_pToolbarDlg; };
    host.sharingOverlay = [this] { return m_bgWidget; };
    host.localWhiteBoard = [this] { return m_whiteBoardDlg; };
    // A null from getPromptParent means that no other window lies in front, so a box then falls
    // back to the manager and gets a parent in either case.
    host.boxParent = [this]() -> QWidget * {
        QWidget *parent = getPromptParent();
        return parent ? parent : this;
    };
    host.noMicBoxParent = [this]() -> QWidget * { return this; };
    host.manager = this;
    host.eventFilter = [this] { return m_pEventFilter; };
    // Maps a warning code to its translated text. Codes 0 to 3 share the network text, and a code
    // without a case gives an empty string: 2 yields the network text, 4 yields nothing.
    host.warnText = [](int code) {
        switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
            return tr("Network is poor, may impact the meeting experience.");
        case 5:
            return tr("Not allowed to unmute.");
        case 11:
            return tr("The computer is in poor performance now, will impact your meeting experience.");
        case 12:
            return tr("The microphone is not working.");
        case 13:
            return tr("The loudspeaker is not working.");
        case 14:
            return tr("The camera is not working.");
        default:
            return QString();
        }
    };
    // The host is moved from here and must not be used afterwards. Passing this as the last
    // argument ties the prompts object to the manager.
    m_pPrompts = new CMeetingPrompts(CMeetingPrompts::ClientDrawn, std::move(host), this);

    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventWarn, this, &CLayoutManageDlg::slotOnWarn);
        connect(zv, &CZVSdkManager::eventMuteSpeakingDetected, this, &CLayoutManageDlg::slotOnMuteSpeakingDetected);
        connect(zv, &CZVSdkManager::eventVideoMutedShow, this, &CLayoutManageDlg::slotOnVideoMutedShow);
        connect(zv, &CZVSdkManager::eventCurrentDeviceChanged, this, &CLayoutManageDlg::slotOnCurrentDeviceChanged);
        connect(zv, &CZVSdkManager::eventPeopleWatermarkOptions, this, &CLayoutManageDlg::slotOnPeopleWatermarkOptions);
        connect(zv, &CZVSdkManager::eventAttendenceCheckIn, this, &CLayoutManageDlg::slotOnAttendenceCheckIn);
    }
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigConferenceRoleChanged, this, &CLayoutManageDlg::slotConferenceRoleChanged);
    connect(call, &CCallController::sigSiteNameStyleChanged, this, &CLayoutManageDlg::slotSiteNameStyleChanged);
    connect(call, &CCallController::sigCallPeerConnected, this, &CLayoutManageDlg::slotCallPeerConnected);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigIsLocalMicEnabled, this, &CLayoutManageDlg::slotIsLocalMicEnabled);
}

// Picks the window that a prompt or box should lie over, by call status first and layout mode
// second. Null is a normal answer and stands for the manager itself; createPromptWidget then
// applies its stricter conditions. A mode whose window does not exist yet gives null as well, so
// callers need no separate case for it.
QWidget *CLayoutManageDlg::getPromptParent() const
{
    // During face check-in the room covers everything else.
    if (callStatus() == enums::FaceCheckIn && m_pCallCheckInRoomWidget)
        return m_pCallCheckInRoomWidget;
    switch (m_layoutMode) {
    case enums::LOCAL_CONTENT_MODE:
        return m_bgWidget;
    case enums::LOCAL_WHITEBOARD_MODE:
        return m_whiteBoardDlg;
    case enums::AUDIO_ONLY_MODE:
        return m_pAudioModeWidget;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        // With the remote content in a separate window the answer is null, so the prompt goes to
        // the manager and not to the embedded whiteboard.
        return m_bSeperateWindow4RemoteContent ? nullptr : m_whiteBoardDlgForLayout;
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        // Here a pinned video decides, not the separate-window flag: with one pinned, the prompt
        // goes over the manager.
        return m_bHasPinnedVideo ? nullptr : m_whiteBoardDlgForLayout;
    default:
        return nullptr;
    }
}

AlertDlg *CLayoutManageDlg::unmuteDlg() const
{
    return m_pPrompts->unmuteDlg();
}

AlertDlg *CLayoutManageDlg::checkInDlg() const
{
    return m_pPrompts->checkInDlg();
}

void CLayoutManageDlg::slotOnWarn(zv::engine::ZVWarn warn)
{
    m_pPrompts->onWarn(warn);
}

void CLayoutManageDlg::unmuteAudio()
{
    m_pPrompts->unmuteAudio();
}

void CLayoutManageDlg::slotOnMuteSpeakingDetected()
{
    m_pPrompts->onMuteSpeakingDetected();
}

void CLayoutManageDlg::slotOnVideoMutedShow(int video_muted)
{
    m_pPrompts->onVideoMutedShow(video_muted);
}

void CLayoutManageDlg::slotOnCurrentDeviceChanged(zv::engine::ZVDevice device)
{
    m_pPrompts->onCurrentDeviceChanged(device);
}

// Names the microphone in use once per request. m_bShowSelectedMicPrompt is the pending request:
// it is cleared only after the prompt has been handed over, so a call made while there is no
// engine leaves it pending for the next call. Force is true, which lets the prompt pass even when
// the toolbar's prompt flag is off.
void CLayoutManageDlg::updateSelectedMicPrompt()
{
    if (!m_bShowSelectedMicPrompt)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const zv::engine::ZVDevice mic = zv->getDevice(zv::engine::ZV_DEVICE_MICROPHONE);
    createPromptWidget(tr("Microphone in use: ") + CMeetingPrompts::deviceName(mic, "System Default Microphone"),
                       kSelectedMicPromptMs, true);
    m_bShowSelectedMicPrompt = false;
}

// The signal carries "enabled" while the member and both windows hold "muted", so the value is
// inverted once here: true from the toolbar stores false in m_bLocalMicMuted.
void CLayoutManageDlg::slotIsLocalMicEnabled(bool isLocalMicEnabled)
{
    qInfo() << "isLocalMicEnabled:" << isLocalMicEnabled;
    m_bLocalMicMuted = !isLocalMicEnabled;
    m_pFloatingDlg->setLocalMicMuted(m_bLocalMicMuted);
    // The floating window has been updated by now, but for a webinar attendee the cell in the main
    // picture is left alone.
    if (CCallController::instance()->isWebinarAttendee())
        return;
    // In these modes the local video is a cell of the main picture.
    if (m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE ||
        m_layoutMode == enums::REMOTE_SELECT_CONTENT_MODE || m_layoutMode == enums::REMOTE_SELECT_WHITEBOARD_MODE)
        m_pRenderDlg->setCellMicMuted(kLocalVideoStreamKey, m_bLocalMicMuted);
}

// An unchanged value returns early, so the toolbar hears only real changes. The member is stored
// before the toolbar is called, so a nested call with the same value would end at the check.
void CLayoutManageDlg::setIsLocalRemoteMuted(bool bIsLocalRemoteMuted)
{
    qInfo() << "bIsLocalRemoteMuted:" << bIsLocalRemoteMuted << ", m_bIsLocalRemoteMuted:" << m_bIsLocalRemoteMuted;
    if (bIsLocalRemoteMuted == m_bIsLocalRemoteMuted)
        return;
    m_bIsLocalRemoteMuted = bIsLocalRemoteMuted;
    m_pToolbarDlg->setIsRemoteMuted(bIsLocalRemoteMuted);
}

void CLayoutManageDlg::slotOnJudgeMicAndCameraStatus()
{
    m_pToolbarDlg->refreshMicAndCameraBtnStatus();
}

void CLayoutManageDlg::slotOnAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions options)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnAttendenceCheckIn";
    m_pPrompts->onAttendanceCheckIn(options);
}

// Brings the windows into line with the new role first, then lets the prompts react to the change.
// updateWebinarConfType asks the call controller for the role, so it does not depend on
// m_iConfRole, which is still the old one at that point.
void CLayoutManageDlg::slotConferenceRoleChanged()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotConferenceRoleChanged";
    updateWebinarConfType();
    // Kept before the member is overwritten, because the prompts need both the old and the new
    // role to tell what changed.
    const int previous = m_iConfRole;
    m_iConfRole = CCallController::instance()->getConfRole();
    m_pPrompts->onConferenceRoleChanged(previous, m_iConfRole);
}

AlertDlg *CLayoutManageDlg::modalBox() const
{
    return m_pPrompts->modalBox();
}

// Sets up the floating window and the bars for the current webinar role. An attendee only has the
// floating window hidden, and nothing else is touched. Any other role gets the local video, its
// name and, the first time, a position. It can run repeatedly, as each role change calls it.
void CLayoutManageDlg::updateWebinarConfType()
{
    if (CCallController::instance()->isWebinarAttendee()) {
        m_pFloatingDlg->hide();
        return;
    }
    m_pFloatingDlg->setLocalVideoVisible(true);
    // The floating window may hold another kind of renderer, for which the cast gives null and the
    // style update is skipped.
    if (auto *renderer = dynamic_cast<CLayoutSelfRenderDlg *>(m_pFloatingDlg->getRender()))
        renderer->updateSiteNameStyle();
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        m_pFloatingDlg->setLocalSiteName(QString::fromStdString(zv->getDisplayName()));
    // The initial position is computed once, so later role changes do not move the window back to
    // it.
    if (!m_bFloatingDlgPlaced) {
        initFloatingDlgPos();
        m_bFloatingDlgPlaced = true;
    }
    m_pFloatingDlg->slotOnHideWin();
    m_pToolbarDlg->updateMoreModeVisibility();
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // The toolbar is shown last, after the placing calls, so that it does not come up at an
    // earlier position first.
    if (app && app->getSpecificToolbar4Tarn()) {
        qInfo() << "show toolbar";
        m_pTitlebarDlg->show();
        placeToolbarAndTitlebar();
        placeWarningDlg();
        m_pToolbarDlg->show();
    }
}

// Turns the watermark on in the audio panel, the main picture and, if it is open, the remote
// content window. Only the enable field is read from the options; the text is the engine's display
// name, or empty when there is no engine.
void CLayoutManageDlg::slotOnPeopleWatermarkOptions(zv::engine::ZVWatermarkOptions options)
{
    qInfo() << "enable:" << options.enable;
    if (!options.enable)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    const QString name = zv ? QString::fromStdString(zv->getDisplayName()) : QString();
    m_pAudioModeWidget->setWatermark(true, name);
    m_pRenderDlg->setWatermarkEnabled(true);
    m_pRenderDlg->setWatermarkText(name);
    m_pRenderDlg->setScaleFactor(m_dScale);
    // The window may not exist, and a hidden one is not updated here.
    if (m_pRemoteContentDisplayDlg && m_pRemoteContentDisplayDlg->isVisible()) {
        m_pRemoteContentDisplayDlg->enableWatermark(true);
        m_pRemoteContentDisplayDlg->setWatermarkText(name);
    }
}

// Applies the subtitle line if the configuration asks for it. m_bSubtitleSet is raised before that
// check, so it records that the step was taken, not that a subtitle is showing. A missing
// configuration object counts as disabled.
void CLayoutManageDlg::setSubtitle()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool enabled = app && app->getEnableWaterMark4LocalVideo();
    qInfo() << "EnableWaterMark4LocalVideo:" << enabled;
    // Once per call, whether the manager saw the call connect or was made for a connected call.
    m_bSubtitleSet = true;
    if (!enabled)
        return;
    CSubtitleSetup::apply(CCallController::instance()->getDisplayName(), CUserConfigUtils::m_qstrAppPath);
}

// Passes the new style to each place that draws site names. The remote content window may be null,
// and the floating window's renderer takes part only if it is a CLayoutSelfRenderDlg.
void CLayoutManageDlg::slotSiteNameStyleChanged()
{
    m_pRenderDlg->updateSiteNameStyle();
    if (m_pRemoteContentDisplayDlg)
        m_pRemoteContentDisplayDlg->updateSiteNameStyle();
    if (auto *renderer = dynamic_cast<CLayoutSelfRenderDlg *>(m_pFloatingDlg->getRender()))
        renderer->updateSiteNameStyle();
}

// Draws the current mode and indication again, so the picture is refreshed without a change of
// layout.
void CLayoutManageDlg::slotCallPeerConnected()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotCallPeerConnected";
    redrawLayout(m_layoutMode, m_layoutIndication);
}

// Dropping the pending microphone request as well keeps a later updateSelectedMicPrompt from
// announcing it after the boxes have been closed.
void CLayoutManageDlg::closeMeetingBoxes()
{
    m_pPrompts->closeBoxes();
    m_bShowSelectedMicPrompt = false;
}

// Shows a text over the window in front, reusing one prompt widget for every message. If
// getPromptParent names a window, the prompt is shown whatever the toolbar flag, force or the
// manager's visibility say. Otherwise the manager must be visible and either the flag or force
// must be set.
void CLayoutManageDlg::createPromptWidget(const QString &text, int durationMs, bool force)
{
    qInfo() << "prompt:" << text;
    // Over the window in front (the sharing overlay, a whiteboard, the audio panel), or else over the manager.
    QWidget *pParent = getPromptParent();
    // With the flag off, force set and the manager visible, this is !((false || true) && true), so
    // the prompt goes on. With the manager hidden it is dropped, even with force.
    if (!pParent && !((m_pToolbarDlg->getShowPromptFlag() || force) && isVisible())) {
        qInfo() << "Do not prompt for getShowPromptFlag:" << m_pToolbarDlg->getShowPromptFlag()
                << ", isVisible:" << isVisible() << ", nullptr != pParent:" << false;
        return;
    }
    QWidget *target = pParent ? pParent : this;
    // A frameless tool tip owned by its host: a prompt widget starts as a window of its own, which a window
    // manager would decorate and place at the screen's corner.
    if (!m_pPromptWidget) {
        m_pPromptWidget = new CPromptWidget(target);
        m_pPromptWidget->setParent(target, Qt::ToolTip | Qt::FramelessWindowHint);
        if (m_pEventFilter)
            m_pPromptWidget->installEventFilter(m_pEventFilter);
    } else if (m_pPromptWidget->parentWidget() != target) {
        // The running prompt is stopped before the widget changes hosts. Changing the parent also
        // hides a widget in Qt, and ShowPromptWindow below brings it up again.
        m_pPromptWidget->hideIfRunning();
        m_pPromptWidget->setParent(target, Qt::ToolTip | Qt::FramelessWindowHint);
    }
    m_pPromptWidget->setRelativeWidget(target);
    // Reached only by prompts that are shown, so a dropped one leaves the previous text here and
    // emits no sigPromptShown.
    m_strLastPrompt = text;
    m_pPromptWidget->ShowPromptWindow(text, durationMs);
    m_pPromptWidget->raise();
    emit sigPromptShown(text);
}

} // namespace views
} // namespace zv_app
