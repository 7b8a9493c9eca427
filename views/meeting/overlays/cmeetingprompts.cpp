/*
 * Turns engine events and request notices into timed prompts or boxes, asking the manager through
 * m_host for windows and state at the moment of use. Plain notices end in prompt(), while onWarn()
 * sends two codes to boxes and the others to the manager's text. Modal boxes share one guard,
 * isShowingAlert(), made of a flag for the time of building and a pointer for the time the box is
 * open. The unmute and check-in boxes are modeless, and a new one replaces the old. The layout
 * mode picks the window that a mute goes through.
 */
#include "views/meeting/overlays/cmeetingprompts.h"

#include "helpers/cuserconfigutils.h"
#include "models/call/callstatus.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"
#include "models/engine/enginetext.h"

#include <QDebug>

#include <utility>

namespace zv_app {
namespace views {

using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;

namespace {

constexpr int kWarnPromptMs = 10000;
constexpr int kMutedPromptMs = 7000;
constexpr int kUnmutedPromptMs = 5000;
constexpr int kMutedSpeakingPromptMs = 3000;
constexpr int kRequestPromptMs = 3000;
constexpr int kVideoPromptMs = 4000;
constexpr int kDevicePromptMs = 4000;
constexpr int kRolePromptMs = 5000;
// Plain integers compared with what the call controller reports, so they must keep matching its
// numbering.
constexpr int kMeetingWebinarKind = 7;
constexpr int kMeetingAttendeeRole = 1;
constexpr int kMeetingPanelistRole = 0;
constexpr int kNoMicrophoneWarning = 4;
constexpr int kUnmuteAllowedWarning = 6;
constexpr int kLastNetworkWarning = 3;

// Without a user configuration, prompts count as disabled. Only the low warning codes and the
// muted-while-speaking notice ask this; the other notices appear regardless.
bool promptsDisabled()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return !user || user->getDisablePrompt();
}

bool isLocalWebinarAttendee()
{
    CCallController *call = CCallController::instance();
    return call->getConferenceKind() == kMeetingWebinarKind && call->getConferenceRole() == kMeetingAttendeeRole;
}

} // namespace

// The host's functions are called without testing whether they are set, so the manager must fill
// in each one. They must also stay callable for as long as this object lives.
CMeetingPrompts::CMeetingPrompts(Kind kind, Host host, QObject *parent)
    : QObject(parent),
      m_kind(kind),
      m_host(std::move(host))
{
}

CMeetingPrompts::~CMeetingPrompts() = default;

// A name equal to the alias is replaced by the description: "System Default Speaker" described as
// "Headset" gives "Headset". The match is exact, and any other name is returned unchanged.
QString CMeetingPrompts::deviceName(const zv::engine::ZVDevice &device, const char *alias)
{
    const QString name = models::engineText(device.name);
    return name == QLatin1String(alias) ? models::engineText(device.desc) : name;
}

bool CMeetingPrompts::isLocalShareMode() const
{
    const enums::LayoutModeType mode = m_host.layoutMode();
    return mode == enums::LOCAL_CONTENT_MODE || mode == enums::LOCAL_WHITEBOARD_MODE;
}

// Null has two meanings: nothing is shared from here, or the sharing window does not exist at the
// moment. Callers must test the result.
QWidget *CMeetingPrompts::localShareWindow() const
{
    switch (m_host.layoutMode()) {
    case enums::LOCAL_CONTENT_MODE:
        return m_host.sharingOverlay();
    case enums::LOCAL_WHITEBOARD_MODE:
        return m_host.localWhiteBoard();
    default:
        return nullptr;
    }
}

void CMeetingPrompts::prompt(const QString &text, int durationMs, bool force)
{
    m_host.showPrompt(text, durationMs, force);
}

// The flag covers the moments before m_pModalBox is set, the pointer the time after the opening
// method has returned. A box that was closed or deleted no longer counts.
bool CMeetingPrompts::isShowingAlert() const
{
    return m_bShowingAlert || (m_pModalBox && m_pModalBox->isVisible());
}

// Callers test isShowingAlert() first and pass a parent that is not null. Opening a second box
// would overwrite m_pModalBox and lose track of the first.
void CMeetingPrompts::openModalBox(QWidget *parent, const QString &title, const QString &text, const QString &okText)
{
    // Not waited for: the call goes on meanwhile (a call end can delete the manager or the window the box stands
    // on). It counts as shown, so no second one opens, until it is answered.
    m_pModalBox = AlertDlg::openOkAlert(parent, title, text, okText, true);
    m_pModalBox->setObjectName(QStringLiteral("m_pModalBox"));
}

void CMeetingPrompts::closeBoxes()
{
    for (AlertDlg *box : {m_pUnmuteDlg.data(), m_pCheckInDlg.data()})
        if (box)
            box->close();
    // Cleared at once, so the accessors return null even if a closed box still exists for a while.
    // The modal box is left alone here.
    m_pUnmuteDlg = nullptr;
    m_pCheckInDlg = nullptr;
}

void CMeetingPrompts::onWarn(const zv::engine::ZVWarn &warn)
{
    qInfo() << "code:" << warn.code << ", msg:" << models::engineText(warn.msg);
    // Only codes 0 to 3 obey the setting. With prompts disabled, code 2 is dropped, code 4 still
    // opens the microphone box, and code 5 still reaches the manager's text.
    if (warn.code >= 0 && warn.code <= kLastNetworkWarning && promptsDisabled())
        return;
    if (warn.code == kNoMicrophoneWarning) {
        warnNoMicrophone();
        return;
    }
    if (warn.code == kUnmuteAllowedWarning) {
        askToUnmute();
        return;
    }
    const QString text = m_host.warnText(warn.code);
    if (!text.isEmpty())
        prompt(text, kWarnPromptMs);
}

void CMeetingPrompts::warnNoMicrophone()
{
    const int call = m_host.callStatus();
    if (call != enums::Connected && call != enums::Calling && call != enums::P2pConnecting) {
        qInfo() << "Do not show no mic window for call status is not connected.";
        return;
    }
    CLayoutToolbarDlg *toolbar = m_host.toolbar();
    // Only a toolbar that shows the microphone as off stops the warning; with no toolbar the
    // method goes on.
    if (toolbar && !toolbar->isMicButtonChecked()) {
        qInfo() << "Do not show no mic window for status is mute.";
        return;
    }
    if (isShowingAlert())
        return;
    // Raised before the mute calls, so a warning arriving meanwhile opens no second box. The code
    // from here to the reset must not return early: a flag left set would block later modal boxes
    // and the unmute question.
    m_bShowingAlert = true;
    if (m_kind == EngineDrawn)
        qInfo() << "unmuteAudio, getContentStreamStatus:" << CCallController::instance()->getContentStreamStatus()
                << ", m_whiteBoardDlg:" << m_host.localWhiteBoard();
    // The microphone goes off first, through the window in front, then the box tells why.
    QWidget *parent = nullptr;
    // In the two sharing modes a missing window leaves the parent null, so neither the mute nor
    // the box happens. In other modes the toolbar is muted even if no parent is found for the box.
    switch (m_host.layoutMode()) {
    case enums::LOCAL_CONTENT_MODE:
        if (CbackgroundWidget *overlay = m_host.sharingOverlay()) {
            overlay->muteAudio();
            parent = overlay;
        }
        break;
    case enums::LOCAL_WHITEBOARD_MODE:
        if (WhiteBoardDlg *board = m_host.localWhiteBoard()) {
            board->muteAudio();
            parent = board;
        }
        break;
    default:
        if (toolbar)
            toolbar->muteAudio();
        parent = m_host.noMicBoxParent();
        break;
    }
    if (parent)
        openModalBox(parent, tr("Prompt"),
                     tr("No microphone detected, others will not hear you. Please check the microphone."), QString());
    m_bShowingAlert = false;
}

void CMeetingPrompts::askToUnmute()
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    // This comes before the alert check, so a user who chose no confirmation is unmuted even while
    // a box is open.
    if (user && user->getUnmuteNoConfirmOption()) {
        qInfo() << "unmute without confirm";
        unmuteAudio();
        return;
    }
    if (isShowingAlert())
        return;
    m_bShowingAlert = true;
    // Whether the program ends with its last window is settled once at start-up; a box must not change it.
    if (m_pUnmuteDlg)
        m_pUnmuteDlg->close();
    // Shown without waiting, so the flag covers only its construction. Once open, it does not
    // count in isShowingAlert() and does not hold back a modal box.
    auto *box = new AlertDlg(m_host.boxParent(), tr("You can unmute"),
                             tr("The host allowed you to unmute. You can turn on mic now."), true,
                             QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    box->setObjectName(QStringLiteral("m_pUnmuteDlg"));
    box->setCancelButtonText(tr("Cancel"));
    box->setOkButtonText(tr("Turn On Mic"));
    m_pUnmuteDlg = box;
    if (QObject *filter = m_host.eventFilter())
        box->installEventFilter(filter);
    // The window to unmute through is chosen at the click, not now, because the layout may change
    // while the box is open.
    connect(box, &AlertDlg::sigClickOk, this, &CMeetingPrompts::unmuteAudio);
    box->show();
    m_bShowingAlert = false;
}

// Unlike the mute in warnNoMicrophone(), this falls back to the toolbar when the sharing window is
// missing: content mode with no overlay calls the toolbar's UnmuteAudio(). With no toolbar either,
// nothing happens.
void CMeetingPrompts::unmuteAudio()
{
    const enums::LayoutModeType mode = m_host.layoutMode();
    WhiteBoardDlg *board = m_host.localWhiteBoard();
    CbackgroundWidget *overlay = m_host.sharingOverlay();
    if (mode == enums::LOCAL_WHITEBOARD_MODE && board) {
        board->unmuteAudio();
    } else if (mode == enums::LOCAL_CONTENT_MODE && overlay) {
        overlay->unmuteAudio();
    } else if (CLayoutToolbarDlg *toolbar = m_host.toolbar()) {
        qInfo() << "zv_app::views::CLayoutToolbarDlg::UnmuteAudio";
        toolbar->UnmuteAudio();
    }
}

void CMeetingPrompts::onMicMutedShow(bool micMuted)
{
    qInfo() << "mic_muted:" << micMuted;
    if (micMuted)
        prompt(tr("You are muted, other participants won't hear you."), kMutedPromptMs);
    else
        prompt(tr("You are unmuted, other participants can hear you now."), kUnmutedPromptMs);
}

void CMeetingPrompts::onMuteSpeakingDetected()
{
    if (promptsDisabled()) {
        qInfo() << "Received EventMuteSpeakingDetected, but prompt disabled.";
        return;
    }
    prompt(tr("Microphone Muted"), kMutedSpeakingPromptMs);
}

// Zero means the video is on, any other value that it is stopped. The call status gates both
// notices, the attendee exception only the second, so an attendee can still see "Video is
// enabled."
void CMeetingPrompts::onVideoMutedShow(int videoMuted)
{
    const int call = m_host.callStatus();
    // The client-drawn manager also shows the notice in the face check-in room, whose camera it drives.
    const bool shown = call == enums::Connected || (m_kind == ClientDrawn && call == enums::FaceCheckIn);
    if (!shown) {
        qInfo() << "not connected, do not show video muted prompt";
        return;
    }
    if (videoMuted == 0) {
        prompt(tr("Video is enabled."), kVideoPromptMs);
        return;
    }
    // A webinar's attendee sends no video: in the client-drawn layout the notice would be noise.
    if (m_kind == ClientDrawn && isLocalWebinarAttendee())
        return;
    prompt(tr("Video is stopped."), kVideoPromptMs);
}

void CMeetingPrompts::onCurrentDeviceChanged(const zv::engine::ZVDevice &device)
{
    qInfo() << "deviceId:" << device.id;
    QString text;
    // A negative id means there is no device of that type: a speaker with id -1 gives "No speaker
    // device available." Cameras show the engine's name directly, with no alias lookup, and other
    // types leave without a prompt.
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
        text = device.id < 0 ? tr("No camera device available.")
                             : tr("Current camera: %1").arg(models::engineText(device.name));
        break;
    default:
        return;
    }
    prompt(text, kDevicePromptMs);
}

void CMeetingPrompts::onRequestSpeakSent()
{
    prompt(tr("Speech request has been sent"), kRequestPromptMs);
}

void CMeetingPrompts::onHostRequestSent()
{
    prompt(tr("The host request has been sent, please hold on."), kRequestPromptMs);
}

// The text goes out as given; unlike onWarn(), there is no test for an empty one.
void CMeetingPrompts::onRequestFailed(const QString &text)
{
    prompt(text, kRequestPromptMs);
}

void CMeetingPrompts::onAttendanceCheckIn(const zv::engine::ZVAttendanceCheckOptions &options)
{
    // A new check-in replaces an unanswered one, so one box at most is tracked and it carries the
    // latest id.
    if (m_pCheckInDlg)
        m_pCheckInDlg->close();
    QString text = models::engineText(options.attendanceCheckTitle);
    // A title that is empty or only blanks would leave the box without text.
    if (text.trimmed().isEmpty())
        text = tr("Check in by clicking OK.");
    auto *box =
        new AlertDlg(m_host.boxParent(), tr("Check In"), text, true, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    box->setObjectName(QStringLiteral("m_pAlert"));
    box->setOkButtonText(tr("Check In"));
    m_pCheckInDlg = box;
    if (QObject *filter = m_host.eventFilter())
        box->installEventFilter(filter);
    // The id is copied and captured by value, because the options are only a reference and the
    // click comes after this method has returned. Closing the box without OK sends nothing from
    // here.
    const std::string id = models::engineBytes(options.attendanceCheckId).toStdString();
    connect(box, &AlertDlg::sigClickOk, this, [id]() {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->attendanceCheckIn(id);
    });
    box->show();
}

// In a webinar, a change from -1 to 0 is silent, 0 to 1 shows the attendee prompt, 1 to 0 opens
// the panelist box and 0 to 0 does nothing. Changes to other roles are ignored.
void CMeetingPrompts::onConferenceRoleChanged(int previous, int current)
{
    // The role the meeting starts with is reported too; only a later change is news to the user.
    if (CCallController::instance()->getConferenceKind() != kMeetingWebinarKind || previous < 0 || previous == current)
        return;
    if (current == kMeetingAttendeeRole) {
        prompt(tr("You're now an attendee."), kRolePromptMs);
        return;
    }
    // A panelist box that meets an open alert is dropped, not queued. The attendee prompt above is
    // not held back this way.
    if (current != kMeetingPanelistRole || isShowingAlert())
        return;
    m_bShowingAlert = true;
    // While sharing, the box stands on the sharing window; if that is missing it is left out, with
    // no fallback to the manager.
    QWidget *parent = isLocalShareMode() ? localShareWindow() : m_host.manager;
    if (parent)
        openModalBox(parent, tr("The host has made you a panelist"),
                     tr("You're a panelist of this webinar. You can control mic and camera, share screen, etc."),
                     tr("Got it"));
    // From here on the visible box itself keeps isShowingAlert() true.
    m_bShowingAlert = false;
}

} // namespace views
} // namespace zv_app
