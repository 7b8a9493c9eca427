// The self-rendered manager's meeting prompts and boxes: the engine's warnings, device and mute notices, the
// "You can unmute" and check-in boxes, webinar role changes, the people watermark and the subtitle line.
#include "views/meeting/clayoutmanagedlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/base/alertdlg.h"
#include "views/base/cpromptwidget.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/controls/caudiomodewidget.h"
#include "views/meeting/clayoutfloatingdisplaydlg.h"
#include "views/meeting/clayouttitlebardlg.h"
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/csubtitlesetup.h"
#include "views/meeting/ivideocellrenderer.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QDebug>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
// Showing times in milliseconds; engine warnings stay longest, at 10 seconds.
constexpr int kWarnPromptMs = 10000;
constexpr int kDevicePromptMs = 4000;
constexpr int kVideoPromptMs = 4000;
constexpr int kMutedSpeakingPromptMs = 3000;
constexpr int kRolePromptMs = 5000;
constexpr int kSelectedMicPromptMs = 5000;
// Conference kind and role numbers as the call controller reports them. A role number is compared
// only together with the webinar kind.
constexpr int kWebinar = 7;
constexpr int kWebinarAttendee = 1;
constexpr int kWebinarPanelist = 0;

// Reads a fixed-size character field of an engine record. The length stops at the first zero byte
// or at the capacity, so a completely filled field without a terminator is not read past its end:
// 64 used bytes in a 64-byte field give a length of 64.
QString recordText(const char *text, size_t capacity)
{
    return QString::fromUtf8(text, static_cast<int>(qstrnlen(text, capacity)));
}

// The engine names the system's default device by an alias and gives the real device's name beside it.
QString deviceName(const zv::engine::ZVDevice &device, const char *alias)
{
    // The match with the alias is exact, including case. A name of "System Default Speaker" with a
    // desc of "USB Headset" gives "USB Headset"; a different name is returned unchanged.
    const QString name = recordText(device.name, sizeof device.name);
    return name == QLatin1String(alias) ? recordText(device.desc, sizeof device.desc) : name;
}

// Missing user settings count as disabled, so optional notices stay silent until the settings can
// be read.
bool promptsDisabled()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return !user || user->getDisablePrompt();
}

// Both conditions are needed: role 1 in a conference of another kind gives false.
bool isWebinarAttendee()
{
    CCallController *call = CCallController::instance();
    return call->getConferenceKind() == kWebinar && call->getConfRole() == kWebinarAttendee;
}
} // namespace

// Connects the engine, call controller and toolbar signals to the prompt slots. Call it once and
// after the toolbar was made: a second call would connect again and each slot would run twice per
// signal. Without an SDK manager the engine signals stay unconnected, while the others are still
// set up.
void CLayoutManageDlg::initPromptConnect()
{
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

// Finds the window a box must stand on to be seen in the current mode. Null means that no special
// window applies, or that it does not exist; callers then fall back to the manager.
QWidget *CLayoutManageDlg::getPromptParent() const
{
    // During face check-in the room covers everything else.
    if (callStatus() == enums::FaceCheckIn && m_pCallCheckInRoomWidget)
        return m_pCallCheckInRoomWidget;
    // In the remote whiteboard modes the board counts only while it fills the manager's area. With
    // remote content in a separate window, or with a pinned video in whiteboard-only mode, the
    // result is null.
    switch (m_layoutMode) {
    case enums::LOCAL_CONTENT_MODE:
        return m_bgWidget;
    case enums::LOCAL_WHITEBOARD_MODE:
        return m_whiteBoardDlg;
    case enums::AUDIO_ONLY_MODE:
        return m_pAudioModeWidget;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        return m_bSeperateWindow4RemoteContent ? nullptr : m_whiteBoardDlgForLayout;
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        return m_bHasPinnedVideo ? nullptr : m_whiteBoardDlgForLayout;
    default:
        return nullptr;
    }
}

// The box made by askToUnmute. It is separate from modalBox(), and isShowingAlert does not look at
// it.
AlertDlg *CLayoutManageDlg::unmuteDlg() const
{
    return m_pUnmuteDlg;
}

// Despite the member's general name this is the attendance check-in box from
// slotOnAttendenceCheckIn.
AlertDlg *CLayoutManageDlg::checkInDlg() const
{
    return m_pAlert;
}

// Turns an engine warning code into a notice or a box. Codes 4 and 6 have handlers of their own,
// the other listed codes become a timed prompt, and the rest, such as 7 to 10, are only logged.
void CLayoutManageDlg::slotOnWarn(zv::engine::ZVWarn warn)
{
    qInfo() << "code:" << warn.code << ", msg:" << recordText(warn.msg, sizeof warn.msg);
    // The user's setting silences the network warnings only. Code 2 is dropped with prompts
    // disabled, while code 11 is still shown.
    if (warn.code >= 0 && warn.code <= 3 && promptsDisabled())
        return;
    QString text;
    switch (warn.code) {
    case 0:
    case 1:
    case 2:
    case 3:
        text = tr("Network is poor, may impact the meeting experience.");
        break;
    case 4:
        warnNoMicrophone();
        return;
    case 5:
        text = tr("Not allowed to unmute.");
        break;
    case 6:
        askToUnmute();
        return;
    case 11:
        text = tr("The computer is in poor performance now, will impact your meeting experience.");
        break;
    case 12:
        text = tr("The microphone is not working.");
        break;
    case 13:
        text = tr("The loudspeaker is not working.");
        break;
    case 14:
        text = tr("The camera is not working.");
        break;
    default:
        return;
    }
    // Reached only by cases that set a text; the others have returned before.
    createPromptWidget(text, kWarnPromptMs);
}

// Mutes the microphone where the current mode has its controls and tells the user why. It does so
// only in a call that is calling or connected, with the toolbar's microphone button checked and no
// other alert open.
void CLayoutManageDlg::warnNoMicrophone()
{
    const int call = callStatus();
    if (call != enums::Connected && call != enums::Calling && call != enums::P2pConnecting) {
        qInfo() << "Do not show no mic window for call status is not connected.";
        return;
    }
    // A user who is muted anyway does not expect to be heard, so the missing microphone is no
    // news.
    if (!m_pToolbarDlg->isMicButtonChecked()) {
        qInfo() << "Do not show no mic window for status is mute.";
        return;
    }
    if (isShowingAlert())
        return;
    // The flag makes isShowingAlert true during the mute and the opening, so a warning coming in
    // from within those calls cannot open a second box.
    m_bShowingAlert = true;
    QWidget *parent = this;
    // While sharing, the share's window carries the microphone control and is also what the user
    // sees, so both the mute and the box go there. If that window is missing, no box opens.
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE) {
        parent = m_bgWidget;
        if (m_bgWidget)
            m_bgWidget->muteAudio();
    } else if (m_layoutMode == enums::LOCAL_WHITEBOARD_MODE) {
        parent = m_whiteBoardDlg;
        if (m_whiteBoardDlg)
            m_whiteBoardDlg->muteAudio();
    } else {
        m_pToolbarDlg->muteAudio();
    }
    if (parent)
        openModalBox(parent, tr("Prompt"),
                     tr("No microphone detected, others will not hear you. Please check the microphone."), QString(),
                     true);
    // The box is not waited for, so the flag is cleared while the box may still be open. From here
    // on isShowingAlert relies on the box being visible.
    m_bShowingAlert = false;
}

// Handles the host's permission to unmute. With the no-confirm option set the microphone is turned
// on at once; otherwise a box asks, and its OK runs unmuteAudio. Missing user settings lead to the
// question, not to a silent unmute.
void CLayoutManageDlg::askToUnmute()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    if (user && user->getUnmuteNoConfirmOption()) {
        qInfo() << "unmute without confirm";
        unmuteAudio();
        return;
    }
    if (isShowingAlert())
        return;
    m_bShowingAlert = true;
    QWidget *parent = getPromptParent();
    if (!parent)
        parent = this;
    // A box left from an earlier permission is replaced, so one question at a time is tracked in
    // m_pUnmuteDlg.
    if (m_pUnmuteDlg)
        m_pUnmuteDlg->close();
    auto *box =
        new AlertDlg(parent, tr("You can unmute"), tr("The host allowed you to unmute. You can turn on mic now."), true,
                     QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    box->setObjectName(QStringLiteral("m_pUnmuteDlg"));
    box->setCancelButtonText(tr("Cancel"));
    box->setOkButtonText(tr("Turn On Mic"));
    m_pUnmuteDlg = box;
    if (m_pEventFilter)
        box->installEventFilter(m_pEventFilter);
    // The mode is looked at again when the user answers, since unmuteAudio picks the window
    // itself.
    connect(box, &AlertDlg::sigClickOk, this, &CLayoutManageDlg::unmuteAudio);
    box->show();
    m_bShowingAlert = false;
}

// Sends the unmute to the window holding the microphone control in the current mode. The toolbar
// is used in the remaining modes and also when the share's window does not exist.
void CLayoutManageDlg::unmuteAudio()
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

// Tells a muted user who is speaking that nobody hears it. This is an optional notice and follows
// the disable-prompts setting.
void CLayoutManageDlg::slotOnMuteSpeakingDetected()
{
    if (promptsDisabled()) {
        qInfo() << "Received EventMuteSpeakingDetected, but prompt disabled.";
        return;
    }
    createPromptWidget(tr("Microphone Muted"), kMutedSpeakingPromptMs);
}

// Reports a change of the local video, but only while connected or in the check-in room. Zero
// means the video is on; other values mean it is stopped.
void CLayoutManageDlg::slotOnVideoMutedShow(int video_muted)
{
    if (callStatus() != enums::Connected && callStatus() != enums::FaceCheckIn) {
        qInfo() << "not connected, do not show video muted prompt";
        return;
    }
    // The attendee test comes after this branch, so an attendee is still told when video is
    // enabled.
    if (video_muted == 0) {
        createPromptWidget(tr("Video is enabled."), kVideoPromptMs);
        return;
    }
    // A webinar's attendee sends no video: the notice would be noise.
    if (!isWebinarAttendee())
        createPromptWidget(tr("Video is stopped."), kVideoPromptMs);
}

// Builds the notice for a changed device by its type; other types show nothing. A negative id
// means that no device of that type is left. Microphone "System Default Microphone" with desc
// "Desk Mic" reads "Current microphone: Desk Mic".
void CLayoutManageDlg::slotOnCurrentDeviceChanged(zv::engine::ZVDevice device)
{
    qInfo() << "deviceId:" << device.id;
    QString text;
    switch (device.type) {
    case zv::engine::ZV_DEVICE_MICROPHONE:
        text = device.id < 0 ? tr("No microphone device available.")
                             : tr("Current microphone: %1").arg(deviceName(device, "System Default Microphone"));
        break;
    case zv::engine::ZV_DEVICE_SPEAKER:
        text = device.id < 0 ? tr("No speaker device available.")
                             : tr("Current speaker: %1").arg(deviceName(device, "System Default Speaker"));
        break;
    case zv::engine::ZV_DEVICE_CAMERA:
        // The camera's name is used directly; the default alias is resolved only for microphones
        // and speakers.
        text = device.id < 0 ? tr("No camera device available.")
                             : tr("Current camera: %1").arg(recordText(device.name, sizeof device.name));
        break;
    default:
        return;
    }
    createPromptWidget(text, kDevicePromptMs);
}

// Shows the microphone in use once per request made through m_bShowSelectedMicPrompt. The flag is
// cleared only after the prompt was made, so a call without an SDK manager leaves it pending for
// the next one.
void CLayoutManageDlg::updateSelectedMicPrompt()
{
    if (!m_bShowSelectedMicPrompt)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const zv::engine::ZVDevice mic = zv->getDevice(zv::engine::ZV_DEVICE_MICROPHONE);
    createPromptWidget(tr("Microphone in use: ") + deviceName(mic, "System Default Microphone"), kSelectedMicPromptMs,
                       true);
    m_bShowSelectedMicPrompt = false;
}

// Takes the toolbar's enabled state, stores it inverted as muted and passes it on to the places
// that display it. The floating window is updated for everyone; an attendee's main picture is left
// alone.
void CLayoutManageDlg::slotIsLocalMicEnabled(bool isLocalMicEnabled)
{
    qInfo() << "isLocalMicEnabled:" << isLocalMicEnabled;
    m_bLocalMicMuted = !isLocalMicEnabled;
    m_pFloatingDlg->setLocalMicMuted(m_bLocalMicMuted);
    if (isWebinarAttendee())
        return;
    // In these modes the local video is a cell of the main picture.
    if (m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE ||
        m_layoutMode == enums::REMOTE_SELECT_CONTENT_MODE || m_layoutMode == enums::REMOTE_SELECT_WHITEBOARD_MODE)
        m_pRenderDlg->setCellMicMuted(kLocalVideoStreamKey, m_bLocalMicMuted);
}

// Passes the remote mute on to the toolbar only when it really changes, so repeated reports cause
// no further update.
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

// Opens the attendance check-in box on the window visible in the current mode, replacing an
// earlier one. The answer goes to the engine only on OK, with the id of the check this box was
// made for.
void CLayoutManageDlg::slotOnAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions options)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnAttendenceCheckIn";
    QWidget *parent = getPromptParent();
    if (!parent)
        parent = this;
    if (m_pAlert)
        m_pAlert->close();
    // A title of blanks only counts as missing and gets the default text. Any other title is shown
    // untrimmed.
    QString text = recordText(options.attendanceCheckTitle, sizeof options.attendanceCheckTitle);
    if (text.trimmed().isEmpty())
        text = tr("Check in by clicking OK.");
    auto *box = new AlertDlg(parent, tr("Check In"), text, true, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    box->setObjectName(QStringLiteral("m_pAlert"));
    box->setOkButtonText(tr("Check In"));
    m_pAlert = box;
    if (m_pEventFilter)
        box->installEventFilter(m_pEventFilter);
    // options ends with this slot, while the box is answered later, so the id is copied and the
    // lambda keeps its own copy. The length is limited by the field's size as in recordText.
    const std::string id(options.attendanceCheckId,
                         qstrnlen(options.attendanceCheckId, sizeof options.attendanceCheckId));
    // The SDK manager is fetched again at the click and may be absent then; the manager as context
    // ends the connection with its own life.
    connect(box, &AlertDlg::sigClickOk, this, [id]() {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->attendanceCheckIn(id);
    });
    box->show();
}

// Refreshes the windows that depend on the role, then tells the user about a real change in a
// webinar. A stored role of -1 changing to 1 is silent, 0 to 1 gives the attendee prompt, and 1 to
// 0 opens the panelist box.
void CLayoutManageDlg::slotConferenceRoleChanged()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotConferenceRoleChanged";
    updateWebinarConfType();
    CCallController *call = CCallController::instance();
    // The role the meeting starts with is reported too; only a later change is news to the user.
    const int previous = m_iConfRole;
    // Stored before the tests below, so the role is tracked even when nothing is shown.
    m_iConfRole = call->getConfRole();
    if (call->getConferenceKind() != kWebinar || previous < 0 || previous == m_iConfRole)
        return;
    if (call->getConfRole() == kWebinarAttendee) {
        createPromptWidget(tr("You're now an attendee."), kRolePromptMs);
        return;
    }
    // Roles other than attendee and panelist bring no notice. If another alert is open, the
    // panelist box is skipped and not made up for later.
    if (call->getConfRole() != kWebinarPanelist || isShowingAlert())
        return;
    // Holds off other alerts until the box itself is visible, as in warnNoMicrophone.
    m_bShowingAlert = true;
    QWidget *parent = this;
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE)
        parent = m_bgWidget;
    else if (m_layoutMode == enums::LOCAL_WHITEBOARD_MODE)
        parent = m_whiteBoardDlg;
    if (parent)
        openModalBox(parent, tr("The host has made you a panelist"),
                     tr("You're a panelist of this webinar. You can control mic and camera, share screen, etc."),
                     tr("Got it"), true);
    m_bShowingAlert = false;
}

// The box last opened by openModalBox, used for the missing microphone and the panelist notice.
AlertDlg *CLayoutManageDlg::modalBox() const
{
    return m_pModalBox;
}

// Two sources are needed: the flag covers the time while a box is being prepared, the visible
// modal box the time until it is answered. Prompts, the unmute box and the check-in boxes do not
// count.
bool CLayoutManageDlg::isShowingAlert() const
{
    return m_bShowingAlert || (m_pModalBox && m_pModalBox->isVisible());
}

void CLayoutManageDlg::openModalBox(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                                    bool closeButtonVisible)
{
    // Not waited for: the call goes on meanwhile (a call end can delete the manager or the window the box stands
    // on). It counts as shown, so no second one opens, until it is answered.
    m_pModalBox = AlertDlg::openOkAlert(parent, title, text, okText, closeButtonVisible);
    m_pModalBox->setObjectName(QStringLiteral("m_pModalBox"));
}

// Sets up the floating window and bars for the user's role. A webinar attendee loses the floating
// window and nothing else is touched; everyone else, including users in other kinds of conference,
// gets the local video, name and toolbar state refreshed.
void CLayoutManageDlg::updateWebinarConfType()
{
    if (isWebinarAttendee()) {
        m_pFloatingDlg->hide();
        return;
    }
    m_pFloatingDlg->setLocalVideoVisible(true);
    // The floating window's renderer may be of another class; the cast then gives null and the
    // style step is left out.
    if (auto *renderer = dynamic_cast<CLayoutSelfRenderDlg *>(m_pFloatingDlg->getRender()))
        renderer->updateSiteNameStyle();
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        m_pFloatingDlg->setLocalSiteName(QString::fromStdString(zv->getDisplayName()));
    // Placed only the first time, so a later role change does not move the window from where it
    // is.
    if (!m_bFloatingDlgPlaced) {
        initFloatingDlgPos();
        m_bFloatingDlgPlaced = true;
    }
    m_pFloatingDlg->slotOnHideWin();
    m_pToolbarDlg->updateMoreModeVisibility();
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn()) {
        qInfo() << "show toolbar";
        m_pTitlebarDlg->show();
        // The bars are placed before the toolbar is shown, so it appears in its final position.
        placeBars();
        m_pToolbarDlg->show();
    }
}

// Only switches the watermark on: a report with enable unset is logged and changes nothing. The
// text is the user's display name, or empty without an SDK manager.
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
    // The separate remote content window is covered only if it is visible at this moment.
    if (m_pRemoteContentDisplayDlg && m_pRemoteContentDisplayDlg->isVisible()) {
        m_pRemoteContentDisplayDlg->enableWatermark(true);
        m_pRemoteContentDisplayDlg->setWatermarkText(name);
    }
}

// Applies the subtitle line if the configuration asks for it. A missing configuration counts as
// off. The done flag is set before that test, so a call with the option off counts as handled too.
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

// Updates the site name style in the renderers that exist: the main picture, the remote content
// window if it was made, and the floating window if its renderer is a CLayoutSelfRenderDlg.
void CLayoutManageDlg::slotSiteNameStyleChanged()
{
    m_pRenderDlg->updateSiteNameStyle();
    if (m_pRemoteContentDisplayDlg)
        m_pRemoteContentDisplayDlg->updateSiteNameStyle();
    if (auto *renderer = dynamic_cast<CLayoutSelfRenderDlg *>(m_pFloatingDlg->getRender()))
        renderer->updateSiteNameStyle();
}

// Mode and indication are unchanged; the last known layout is simply drawn again now that the peer
// is there.
void CLayoutManageDlg::slotCallPeerConnected()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotCallPeerConnected";
    redrawLayout(m_layoutMode, m_layoutIndication);
}

// Closes the unmute and attendance boxes and drops a microphone prompt still waiting to be shown.
// The modal box and the face check-in prompts are not touched here; the latter have
// closeFaceCheckInPrompts.
void CLayoutManageDlg::closeMeetingBoxes()
{
    if (m_pUnmuteDlg)
        m_pUnmuteDlg->close();
    if (m_pAlert)
        m_pAlert->close();
    m_bShowSelectedMicPrompt = false;
}

} // namespace views
} // namespace zv_app
