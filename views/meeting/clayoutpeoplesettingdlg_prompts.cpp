// The engine-drawn layout manager's meeting prompts: the engine's warnings, the microphone and camera notices,
// device changes, the recording marks, the host's unmute permission and the message banner.
#include "views/meeting/clayoutpeoplesettingdlg.h"

#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/controls/caudiomodewidget.h"
#include "views/meeting/clayoutcelldlg.h"
#include "views/meeting/clayoutcoverdlg.h"
#include "views/meeting/clayoutstatusdlg.h"
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/controls/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/whiteboarddlg.h"

#include <QColor>
#include <QDebug>

namespace zv_app {
namespace views {

using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;

namespace {

// Display times in milliseconds, passed as the second argument of createPromptWidget. Engine
// warnings stay longest at 10 seconds, while short notices such as a sent speech request get 3
// seconds.
constexpr int kWarnPromptMs = 10000;
constexpr int kMutedPromptMs = 7000;
constexpr int kUnmutedPromptMs = 5000;
constexpr int kShortPromptMs = 3000;
constexpr int kVideoPromptMs = 4000;
constexpr int kDevicePromptMs = 4000;

// A missing configuration object counts as prompts being disabled, so callers stay silent instead
// of dereferencing null. Only the warnings with codes 0 to 3 and the notice about speaking while
// muted ask this here.
bool promptsDisabled()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return !user || user->getDisablePrompt();
}

// Reads a fixed-size char field from an engine struct as UTF-8. The length is the distance to the
// first NUL but never more than size, so a field filled to its last byte without a terminator is
// not read past its end. Callers must pass sizeof of the array itself, not of a pointer.
QString fixedText(const char *text, size_t size)
{
    return QString::fromUtf8(text, static_cast<int>(qstrnlen(text, size)));
}

// The field may hold anything QColor can parse, such as "#ff0000" or a colour name. Empty or
// unparsable text gives an invalid QColor, and the fallback is returned instead.
QColor colorOr(const char *text, size_t size, const QColor &fallback)
{
    const QColor c(fixedText(text, size));
    return c.isValid() ? c : fallback;
}

} // namespace

// Needs m_pToolbarDlg and m_pAudioWidget to exist already, since both are used as senders. Call it
// once per dialog: these are plain connections, so a second call would make each slot run twice
// per signal.
void CLayoutPeopleSettingDlg::initMeetingConnections()
{
    // Without an engine manager only the engine events are left out; the call, toolbar and audio
    // widget signals are still connected.
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventWarn, this, &CLayoutPeopleSettingDlg::slotOnWarn);
        connect(zv, &CZVSdkManager::eventMessageOverlay, this, &CLayoutPeopleSettingDlg::slotOnMessageOverlay);
        connect(zv, &CZVSdkManager::eventMuteSpeakingDetected, this,
                &CLayoutPeopleSettingDlg::slotOnMuteSpeakingDetected);
        connect(zv, &CZVSdkManager::eventVideoMutedShow, this, &CLayoutPeopleSettingDlg::slotOnVideoMutedShow);
        connect(zv, &CZVSdkManager::eventCurrentDeviceChanged, this,
                &CLayoutPeopleSettingDlg::slotOnCurrentDeviceChanged);
        connect(zv, &CZVSdkManager::eventRecordingIndication, this,
                &CLayoutPeopleSettingDlg::slotOnRecordingIndication);
        connect(zv, &CZVSdkManager::eventPeopleWatermarkOptions, this,
                &CLayoutPeopleSettingDlg::slotOnPeopleWatermarkOptions);
        connect(zv, &CZVSdkManager::eventAttendenceCheckIn, this, &CLayoutPeopleSettingDlg::slotOnAttendenceCheckIn);
        connect(zv, &CZVSdkManager::eventContent, this, &CLayoutPeopleSettingDlg::slotOnContent);
    }
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigContentStreamStatusChanged, this,
            &CLayoutPeopleSettingDlg::slotOnContentStreamStatusChanged);
    connect(call, &CCallController::sig_TransferAudioMode, this, &CLayoutPeopleSettingDlg::slot_TransferAudioMode);
    connect(call, &CCallController::sigConferenceRoleChanged, this,
            &CLayoutPeopleSettingDlg::slotConferenceRoleChanged);
    connect(call, &CCallController::sigCallPeerConnected, this, &CLayoutPeopleSettingDlg::slotCallPeerConnected);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowMicMutedPrompt, this,
            &CLayoutPeopleSettingDlg::slotOnMicMutedShow);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigIsLocalMicEnabled, this,
            &CLayoutPeopleSettingDlg::slotOnIsLocalMicEnabled);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigrequestSpeakPrompt, this,
            &CLayoutPeopleSettingDlg::slotOnRequestSpeak);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigAudioMode, this, &CLayoutPeopleSettingDlg::slotOnChangeAudioMode);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeDisPlayName, this,
            &CLayoutPeopleSettingDlg::slotOnChangeDisPlayName);
    connect(m_pAudioWidget, &CAudioModeWidget::sigExitAudioMode, this, &CLayoutPeopleSettingDlg::slotOnExitAudioMode);
    // The audio widget's mouse events go to the cell cover slots, so moving or pressing over it is
    // handled by the same code as over the cover.
    connect(m_pAudioWidget, &CAudioModeWidget::sigMouseMove, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
    connect(m_pAudioWidget, &CAudioModeWidget::sigMousePress, this,
            &CLayoutPeopleSettingDlg::slotOnCellCoverMousePress);
}

// Closes the unmute and check-in boxes and clears both pointers, so later code starts without a
// reference to an old box. The name-change widget is only hidden and its pointer is kept for
// reuse.
void CLayoutPeopleSettingDlg::closeMeetingBoxes()
{
    for (AlertDlg *box : {m_pUnmuteDlg.data(), m_pCheckInDlg.data()})
        if (box)
            box->close();
    m_pUnmuteDlg = nullptr;
    m_pCheckInDlg = nullptr;
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->hide();
}

// Returns the window that carries the local share, chosen by layout mode. The result is null in
// other modes, and also when the mode is local but its window does not exist, so callers must
// check it.
QWidget *CLayoutPeopleSettingDlg::localShareWindow() const
{
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE)
        return m_bgWidget;
    if (m_layoutMode == enums::LOCAL_WHITEBOARD_MODE)
        return m_whiteBoardDlg;
    return nullptr;
}

QWidget *CLayoutPeopleSettingDlg::getPromptParent() const
{
    return localShareWindow();
}

// Picks the window a box opens over. A local share window comes first; otherwise Kylin, UOS and
// NFS_China use the layout cover, and other systems use the toolbar.
QWidget *CLayoutPeopleSettingDlg::boxParent() const
{
    if (QWidget *w = getPromptParent())
        return w;
    const int os = CUiEnvironment::osType();
    if (os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
        os == helpers::COperatingSystem::NFS_China)
        return m_pLayoutCoverDlg;
    return m_pToolbarDlg;
}

// Sorts engine warnings by code. Codes 0 to 3 are network notices that the user can switch off, 4
// and 6 open boxes, and the rest go to showWarnPrompt. Code 5 is therefore passed on even when
// prompts are disabled.
void CLayoutPeopleSettingDlg::slotOnWarn(zv::engine::ZVWarn warn)
{
    qInfo() << "code:" << warn.code << ", msg:" << fixedText(warn.msg, sizeof warn.msg);
    if (warn.code >= 0 && warn.code <= 3 && promptsDisabled())
        return;
    if (warn.code == 4) {
        showNoMicAlert();
        return;
    }
    if (warn.code == 6) {
        showUnmuteAlert();
        return;
    }
    showWarnPrompt(warn.code);
}

// Returns false without showing anything for a code that has no text, for example 7. For the
// listed codes it returns the result of createPromptWidget.
bool CLayoutPeopleSettingDlg::showWarnPrompt(int code)
{
    QString text;
    switch (code) {
    case 0:
        text = tr("Network is not stable now, it may impact your conferencing experience.");
        break;
    case 1:
        text = tr("Network is in very poor status, recommend checking network or switching to better network.");
        break;
    case 2:
        text = tr("Network bandwidth is insufficient, it may impact your conferencing experience.");
        break;
    case 3:
        text = tr("Network bandwidth is in serious shortage, recommend checking network bandwidth or switching to "
                  "better network.");
        break;
    case 5:
        text = tr("Not allowed to unmute.");
        break;
    default:
        return false;
    }
    return createPromptWidget(text, kWarnPromptMs);
}

// Mutes the microphone through the window that matches the layout, then opens a box over a window
// of that layout. It does so only during a call or while one is being set up, only when the
// microphone button is checked, and only if no other alert is in the way.
void CLayoutPeopleSettingDlg::showNoMicAlert()
{
    const int status = callStatus();
    if (status != enums::Connected && status != enums::Calling && status != enums::P2pConnecting) {
        qInfo() << "Do not show no mic window for call status is not connected.";
        return;
    }
    if (!m_pToolbarDlg->isMicButtonChecked()) {
        qInfo() << "Do not show no mic window for status is mute.";
        return;
    }
    // The flag blocks re-entry while an alert is being built and is shared with showUnmuteAlert.
    // m_pModalBox blocks repeated warnings while an earlier box is still referenced.
    if (m_bShowingAlert || m_pModalBox)
        return;
    m_bShowingAlert = true;
    qInfo() << "unmuteAudio, getContentStreamStatus:" << CCallController::instance()->getContentStreamStatus()
            << ", m_whiteBoardDlg:" << m_whiteBoardDlg.data();
    // Stays null when the mode is a local share but its window is gone. In that case nothing is
    // muted and no box opens, yet the flag below is still reset.
    QWidget *parent = nullptr;
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE) {
        if (m_bgWidget) {
            m_bgWidget->muteAudio();
            parent = m_bgWidget;
        }
    } else if (m_layoutMode == enums::LOCAL_WHITEBOARD_MODE) {
        if (m_whiteBoardDlg) {
            m_whiteBoardDlg->muteAudio();
            parent = m_whiteBoardDlg;
        }
    } else {
        m_pToolbarDlg->muteAudio();
        parent = m_pLayoutCoverDlg;
    }
    if (parent)
        m_pModalBox = AlertDlg::openOkAlert(
            parent, tr("Prompt"), tr("No microphone detected, others will not hear you. Please check the microphone."));
    // Any new exit added after the flag is set must also reset it, or later no-microphone and
    // unmute alerts would be suppressed.
    m_bShowingAlert = false;
}

// Handles the host's permission to unmute. If the user chose to skip confirmation, the microphone
// is turned on at once; otherwise a box asks, and its OK button runs unmuteAudio.
void CLayoutPeopleSettingDlg::showUnmuteAlert()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    if (user && user->getUnmuteNoConfirmOption()) {
        qInfo() << "unmute without confirm";
        unmuteAudio();
        return;
    }
    if (m_bShowingAlert)
        return;
    m_bShowingAlert = true;
    // Whether the program ends with its last window is settled once at start-up; a box must not change it.
    if (m_pUnmuteDlg)
        m_pUnmuteDlg->close();
    auto *box =
        new AlertDlg(boxParent(), tr("You can unmute"), tr("The host allowed you to unmute. You can turn on mic now."),
                     true, QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    box->setCancelButtonText(tr("Cancel"));
    box->setOkButtonText(tr("Turn On Mic"));
    m_pUnmuteDlg = box;
    if (m_pEventFilter)
        box->installEventFilter(m_pEventFilter);
    // Only the OK signal is connected here, so cancelling does not call unmuteAudio.
    connect(box, &AlertDlg::sigClickOk, this, &CLayoutPeopleSettingDlg::unmuteAudio);
    // show() returns without waiting for an answer, so m_bShowingAlert covers only the building of
    // the box. A later permission closes this box through m_pUnmuteDlg and opens a new one.
    box->show();
    m_bShowingAlert = false;
}

// Sends the request to the window that is sharing locally. If that window does not exist, or the
// mode is not a local share, the toolbar handles it, so a call always reaches one target.
void CLayoutPeopleSettingDlg::unmuteAudio()
{
    if (m_layoutMode == enums::LOCAL_WHITEBOARD_MODE && m_whiteBoardDlg) {
        m_whiteBoardDlg->unmuteAudio();
    } else if (m_layoutMode == enums::LOCAL_CONTENT_MODE && m_bgWidget) {
        m_bgWidget->unmuteAudio();
    } else {
        qInfo() << "zv_app::views::CLayoutToolbarDlg::UnmuteAudio";
        m_pToolbarDlg->UnmuteAudio();
    }
}

void CLayoutPeopleSettingDlg::slotOnMicMutedShow(bool mic_muted)
{
    qInfo() << "mic_muted:" << mic_muted;
    if (mic_muted)
        createPromptWidget(tr("You are muted, other participants won't hear you."), kMutedPromptMs);
    else
        createPromptWidget(tr("You are unmuted, other participants can hear you now."), kUnmutedPromptMs);
}

void CLayoutPeopleSettingDlg::slotOnMuteSpeakingDetected()
{
    if (promptsDisabled()) {
        qInfo() << "Received EventMuteSpeakingDetected, but prompt disabled.";
        return;
    }
    createPromptWidget(tr("Microphone Muted"), kShortPromptMs);
}

// Any non-zero value means the video is stopped. The notice needs a fully connected call; unlike
// the no-microphone alert, a call still in the Calling state shows nothing.
void CLayoutPeopleSettingDlg::slotOnVideoMutedShow(int video_muted)
{
    if (callStatus() != enums::Connected) {
        qInfo() << "not connected, do not show video muted prompt";
        return;
    }
    createPromptWidget(video_muted ? tr("Video is stopped.") : tr("Video is enabled."), kVideoPromptMs);
}

// Announces the device now in use. Type 0 is a microphone, 1 a speaker and 2 a camera; other types
// are ignored. A negative id means that no device of that type is available.
void CLayoutPeopleSettingDlg::slotOnCurrentDeviceChanged(zv::engine::ZVDevice device)
{
    qInfo() << "deviceId:" << device.id;
    const QString name = fixedText(device.name, sizeof device.name);
    const QString desc = fixedText(device.desc, sizeof device.desc);
    QString text;
    switch (static_cast<int>(device.type)) {
    case 0:
        // The generic system default name tells the user little, so the description is shown in
        // its place. The comparison is exact: a device named "USB Mic" is shown under its own
        // name.
        text = device.id < 0
                   ? tr("No microphone device available.")
                   : tr("Current microphone: %1").arg(name == QLatin1String("System Default Microphone") ? desc : name);
        break;
    case 1:
        text = device.id < 0
                   ? tr("No speaker device available.")
                   : tr("Current speaker: %1").arg(name == QLatin1String("System Default Speaker") ? desc : name);
        break;
    case 2:
        text = device.id < 0 ? tr("No camera device available.") : tr("Current camera: %1").arg(name);
        break;
    default:
        return;
    }
    createPromptWidget(text, kDevicePromptMs);
}

// State 1 means running, and live decides which mark is lit, so the two are never on together.
// State 1 with live set turns on the live mark and clears the recording mark; any other state
// clears both. The status bar is updated last because both marks must be set first.
void CLayoutPeopleSettingDlg::slotOnRecordingIndication(zv::engine::ZVRecordingInfo state)
{
    qInfo() << "state:" << state.state << ", live:" << state.live;
    const bool running = state.state == 1;
    m_pStatusDlg->setLiveOn(running && state.live);
    m_pStatusDlg->setRecording(running && !state.live);
    updateStatusBarDlgVisible();
}

void CLayoutPeopleSettingDlg::slotOnIsLocalMicEnabled(bool isLocalMicEnabled)
{
    qInfo() << "isLocalMicEnabled:" << isLocalMicEnabled;
    m_pLocalVideoCell->setIsMuted(!isLocalMicEnabled);
}

// An unchanged value returns early, so the toolbar is told only about real changes.
void CLayoutPeopleSettingDlg::setIsLocalRemoteMuted(bool bIsLocalRemoteMuted)
{
    qInfo() << "bIsLocalRemoteMuted:" << bIsLocalRemoteMuted << ", m_bIsLocalRemoteMuted:" << m_bIsLocalRemoteMuted;
    if (bIsLocalRemoteMuted == m_bIsLocalRemoteMuted)
        return;
    m_bIsLocalRemoteMuted = bIsLocalRemoteMuted;
    m_pToolbarDlg->setIsRemoteMuted(bIsLocalRemoteMuted);
}

void CLayoutPeopleSettingDlg::slotOnJudgeMicAndCameraStatus()
{
    m_pToolbarDlg->refreshMicAndCameraBtnStatus();
}

void CLayoutPeopleSettingDlg::slotOnRequestSpeak()
{
    createPromptWidget(tr("Speech request has been sent"), kShortPromptMs);
}

// Moves an existing banner to the whiteboard window if there is one, otherwise to the layout
// cover. The anchor is the cover in both cases.
void CLayoutPeopleSettingDlg::updateMessageOverlayParent(bool show)
{
    if (!m_pMessageOverlay)
        return;
    QWidget *parent = m_whiteBoardDlgForLayout ? static_cast<QWidget *>(m_whiteBoardDlgForLayout) : m_pLayoutCoverDlg;
    // Changing the parent hides a widget in Qt, so it is skipped when the parent is already right.
    // The flags are passed again because they keep the banner a frameless window of its own rather
    // than an embedded child.
    if (m_pMessageOverlay->parentWidget() != parent)
        m_pMessageOverlay->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pMessageOverlay->setAnchorWidget(m_pLayoutCoverDlg);
    // The banner may have been hidden by the parent change, so it is shown again only after the
    // parent and anchor are set.
    if (show)
        m_pMessageOverlay->showIfNotFinished();
}

// Creates, updates or removes the message banner. A message with enable unset deletes it;
// otherwise the existing banner is reused, keeping its parent and anchor, and its text and style
// are replaced.
void CLayoutPeopleSettingDlg::slotOnMessageOverlay(zv::engine::ZVMessageOverlay msg)
{
    qInfo() << "enable" << msg.enable;
    if (!msg.enable) {
        if (m_pMessageOverlay) {
            CMessageOverlayWidget *banner = m_pMessageOverlay;
            // The member is cleared before the deletion, so code that runs while the banner is
            // being destroyed finds null rather than a dying object.
            m_pMessageOverlay = nullptr;
            banner->setParent(nullptr);
            delete banner;
        }
        return;
    }
    // In audio-only mode the audio widget serves as both parent and anchor. In other modes the
    // anchor is the cover, while the parent is the whiteboard window when there is one.
    const bool audioOnly = m_layoutMode == enums::AUDIO_ONLY_MODE;
    QWidget *anchor = audioOnly ? static_cast<QWidget *>(m_pAudioWidget) : m_pLayoutCoverDlg;
    QWidget *parent =
        audioOnly ? static_cast<QWidget *>(m_pAudioWidget)
                  : (m_whiteBoardDlgForLayout ? static_cast<QWidget *>(m_whiteBoardDlgForLayout) : m_pLayoutCoverDlg);
    if (!m_pMessageOverlay) {
        m_pMessageOverlay = new CMessageOverlayWidget(nullptr);
        m_pMessageOverlay->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
        m_pMessageOverlay->setAnchorWidget(anchor);
        if (m_pEventFilter)
            m_pMessageOverlay->installEventFilter(m_pEventFilter);
    }
    CMessageOverlayWidget *banner = m_pMessageOverlay;
    banner->setText(fixedText(msg.content, sizeof msg.content));
    // The text colour arrives in reservedText1 and the background colour in reservedText2, with
    // white on black as the fallback.
    banner->setTextColor(colorOr(msg.reservedText1, sizeof msg.reservedText1, Qt::white));
    // A size of zero or less is replaced by 12.
    banner->setFontSize(msg.fontSize > 0 ? msg.fontSize : 12);
    banner->setRepeatCount(msg.displayRepetitions);
    banner->setSpeed(msg.displaySpeed);
    banner->setBackgroundColor(colorOr(msg.reservedText2, sizeof msg.reservedText2, Qt::black));
    // The message gives transparency while the banner takes opacity, so 30 becomes 70. The value
    // is clamped first: 140 counts as 100 and gives opacity 0.
    banner->setOpacity(100 - qBound(0, msg.transparency, 100));
    // The conference counts the position from the bottom, the banner from the top.
    banner->setVerticalPosition(100 - qBound(0, msg.verticalBorder, 100));
    // Starts only after the text, font, speed and repeat count are set, so the run uses the new
    // message's values.
    banner->startDisplay(true);
    banner->show();
    banner->raise();
    if (m_pToolbarDlg) {
        banner->stackUnder(m_pToolbarDlg);
        showToolbarAndTitlebar();
    }
    // Undoes the show above when the cover that the banner belongs to is hidden. Audio-only mode
    // is exempt because the banner there is anchored to the audio widget.
    if (m_pLayoutCoverDlg->isHidden() && !audioOnly)
        banner->hide();
}

} // namespace views
} // namespace zv_app
