// The toolbar's state as the layout manager and the call set it (layout mode, audio mode, the host's mute, the
// webinar role, the invitation), and its microphone, camera, device and volume controls.
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg_p.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/controls/ccontrolvolumewidget.h"
#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/controls/cnumberbutton.h"
#include "views/controls/cselectviewmodewidget.h"
#include "views/controls/cspeechrequesttipswidget.h"
#include "views/controls/menuaudiowidget.h"
#include "views/controls/menuvideowidget.h"

#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/base/alertdlg.h"
#include "views/base/cwidgetutils.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"
#include "views/share/cselectsharecontent.h"
#include "views/web/cconfgroupingdlg.h"
#include "views/web/cconfinvitedlg.h"
#include "views/web/cconfmngtdlg.h"
#include "views/web/cconfrecorddlg.h"
#include "views/web/votewidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CAppConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CMeetingFrameWorkArgsParser;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layouttoolbardlg_detail;

namespace {

// Milliseconds between showing the Invite button and placing its tip. The timer can fire only
// after control has returned to the event loop.
constexpr int kInviteTipDelayMs = 10;

} // namespace

// ---- for the layout manager ----

void CLayoutToolbarDlg::setShowPromptFlag(bool show)
{
    qInfo() << "show:" << show;
    m_bShowPromptFlag = show;
}

// Answers from what the button shows, not from a fresh query to the call. The two are brought
// together again whenever checkMicStatus runs.
bool CLayoutToolbarDlg::isMicButtonChecked() const
{
    return m_pBtnEnableMic->isChecked();
}

// An empty string means that the mode has no icon, and onLayoutModeChanged tests for it. Content
// modes and their whiteboard counterparts share an icon: REMOTE_SELECT_CONTENT_MODE and
// REMOTE_SELECT_WHITEBOARD_MODE both give icon_selected_content.svg.
QString CLayoutToolbarDlg::layoutIconOf(enums::LayoutModeType mode)
{
    switch (mode) {
    case enums::GALLERY_MODE:
        return imageStyle("icon_gallery.svg");
    case enums::TRADITIONAL_SPEAKER_MODE:
        return imageStyle("icon_traditional_speaker.svg");
    case enums::NEW_SPEAKER_MODE:
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        return imageStyle("icon_speaker.svg");
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        return imageStyle("icon_perferred_content.svg");
    case enums::BALANCE_MODE:
        return imageStyle("icon_balance.svg");
    case enums::REMOTE_SELECT_CONTENT_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        return imageStyle("icon_selected_content.svg");
    default:
        return QString();
    }
}

void CLayoutToolbarDlg::onLayoutModeChanged(enums::LayoutModeType mode)
{
    qInfo() << "m_layoutMode:" << m_layoutMode << ", layoutMode:" << mode;
    // The mode is stored even when it has no icon, because updateShowPicture and the layout picker
    // decide by m_layoutMode.
    m_layoutMode = mode;
    m_bLayoutModeKnown = true;
    const QString icon = layoutIconOf(mode);
    // Sharing and audio-only modes keep the icon of the mode the user can come back to.
    if (!icon.isEmpty())
        m_pBtnSwitchLayout->setImages(icon, QString());
}

// Returns the whole group that the current mode belongs to, in the order the picker receives it.
// From BALANCE_MODE the user is offered the four content modes, from a whiteboard mode the three
// whiteboard modes. Any mode not listed, such as GALLERY_MODE or AUDIO_ONLY_MODE, gets the three
// speaker and gallery modes.
QList<enums::LayoutModeType> CLayoutToolbarDlg::offeredLayoutModes(enums::LayoutModeType current)
{
    switch (current) {
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::BALANCE_MODE:
    case enums::REMOTE_SELECT_CONTENT_MODE:
        return {enums::PREFERRED_CONTENT_MODE, enums::REMOTE_SELECT_CONTENT_MODE, enums::REMOTE_CONTENT_ONLY_MODE,
                enums::BALANCE_MODE};
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        return {enums::REMOTE_PREFERRED_WHITEBOARD_MODE, enums::REMOTE_SELECT_WHITEBOARD_MODE,
                enums::REMOTE_WHITEBOARD_ONLY_MODE};
    default:
        return {enums::TRADITIONAL_SPEAKER_MODE, enums::GALLERY_MODE, enums::NEW_SPEAKER_MODE};
    }
}

// Decides whether the More menu offers the entry that shows the picture. Only the flag changes
// here; moreMenuItems reads it when the menu is next opened. In audio-only mode a request to offer
// the entry is refused and the flag keeps its value, while a request to withdraw it goes through
// in any mode.
void CLayoutToolbarDlg::updateShowPicture(bool show)
{
    if (show && m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qWarning() << "m_layoutMode is AUDIO_ONLY_MODE and can not show button ShowPicture";
        return;
    }
    // Without camera support the flag ends up false whatever was asked, so the entry cannot
    // appear.
    if (features().cameraEnabled) {
        m_bShowPicture = show;
    } else {
        qInfo() << "hide show floating dialog button for featureSupport.cameraEnabled";
        m_bShowPicture = false;
    }
}

// Switching on hides the camera, share and layout buttons without conditions. Switching off has to
// decide again which of them this participant may have, because the role and the features are not
// remembered from before.
void CLayoutToolbarDlg::setAudioMode(bool on)
{
    qInfo() << "on:" << on;
    m_bAudioMode = on;
    if (on) {
        m_pBtnEnableCamera->hide();
        m_pBtnSelectCameraUp->hide();
        m_pBtnShare->hide();
        m_pBtnSwitchLayout->hide();
    } else {
        CCallController *call = CCallController::instance();
        // The role counts in a webinar only: there role 0 gets the camera and share buttons back,
        // and for any other role they are left as they are. Outside a webinar the role is not
        // looked at. The layout button returns in every case.
        const bool notWebinarGuest = !call->isWebinar() || call->getConferenceRole() == 0;
        if (notWebinarGuest && !specificToolbar()) {
            const zv::engine::ZVFeatureSupport &f = features();
            m_pBtnEnableCamera->setVisible(f.cameraEnabled);
            m_pBtnSelectCameraUp->setVisible(f.cameraEnabled);
            m_pBtnShare->setVisible(f.screenShareEnabled);
        }
        m_pBtnSwitchLayout->show();
    }
    // Showing or hiding buttons can shift the others along the bar, so both tips are placed anew.
    updateInviteTipsPos();
    updateExtendTipsPos();
    // The mode may have been changed by something other than a click on this button, so its
    // checked state is made to match.
    if (isWebinarAttendee())
        m_pBtnAudioMode->setChecked(on);
}

// The flag has two uses: it is one of the reasons to show the More button, and for anyone but a
// webinar attendee it puts the request to speak into the More menu.
void CLayoutToolbarDlg::setIsRemoteMuted(bool muted)
{
    m_bIsRemoteMuted = muted;
    updateMoreModeVisibility();
}

// Reads the switches afresh and touches no widget, so both updateMoreModeVisibility and
// moreMenuItems can call it just before they decide.
void CLayoutToolbarDlg::refreshMoreFlags()
{
    CAppConfigUtils *app = CAppConfigUtils::instance();
    const zv::engine::ZVFeatureSupport &f = features();
    // Audio mode needs the application's switch and the engine's feature together. With no
    // configuration object the application's switch counts as on, and the feature alone decides.
    m_bShowAudioMode = (app ? app->getEnableAudioCall() : true) && f.switchingToAudioConference;
    m_bShowChangeDisplayName = f.sitenameIsChangeable;
}

void CLayoutToolbarDlg::updateMoreModeVisibility()
{
    // The reduced bar leaves before the flags are read or the tips are moved: More stays hidden
    // there whatever the account offers.
    if (specificToolbar()) {
        m_pBtnMore->hide();
        return;
    }
    refreshMoreFlags();
    // Read for the log line below; it takes no part in the decision.
    const int modeType = CZVSdkManager::instance() ? CZVSdkManager::instance()->videoActive() : 0;
    qInfo() << "showAudioMode " << m_bShowAudioMode << ", modeType" << modeType << ", showChangeDisplayName"
            << m_bShowChangeDisplayName << ", isRemoteMuted" << m_bIsRemoteMuted;
    // One reason is enough. With neither audio mode nor renaming available, setIsRemoteMuted(true)
    // brings the button up and setIsRemoteMuted(false) takes it away again.
    m_pBtnMore->setVisible(m_bShowAudioMode || m_bShowChangeDisplayName || m_bIsRemoteMuted);
    updateInviteTipsPos();
    updateExtendTipsPos();
}

// Decides the buttons again from the current role, both when the call connects and when the role
// changes. An attendee loses the microphone, camera and share buttons, has both devices switched
// off and gets the request button. Everyone else gets the full set, cut down by the features, the
// reduced bar and audio mode.
void CLayoutToolbarDlg::updateWebinarConfType()
{
    CCallController *call = CCallController::instance();
    const bool specific = specificToolbar();
    const zv::engine::ZVFeatureSupport &f = features();
    if (isWebinarAttendee()) {
        m_pBtnShare->hide();
        m_pBtnRequest->show();
        m_pBtnConfMngt->setVisible(!specific && f.confManagementWeb);
        m_pBtnEnableMic->hide();
        m_pBtnSelectMicUp->hide();
        // Hiding the button does not stop the microphone, so it is switched off as well. The
        // result is read back, and the button is refreshed only once the microphone is really off.
        call->enableMic(false);
        if (call->micEnabled()) {
            qWarning() << "Failed to enableMic false";
            return;
        }
        refreshEnableMicBtnStatus(false);
        m_pBtnEnableCamera->hide();
        m_pBtnSelectCameraUp->hide();
        // The camera follows the same rule as the microphone: switch it off, read it back, and
        // refresh the button only on success.
        call->enableCamera(false);
        if (call->cameraEnabled()) {
            qWarning() << "Failed to enableCamera false";
            return;
        }
        refreshEnableCameraBtnStatus(false);
        return;
    }
    // These calls show the buttons without conditions. The setVisible calls further down then take
    // back what the reduced bar, a missing feature or audio mode forbids, so they must stay after
    // this block. The microphone and its device button are not narrowed again.
    m_pBtnEnableMic->show();
    m_pBtnSelectMicUp->show();
    m_pBtnEnableCamera->show();
    m_pBtnSelectCameraUp->show();
    m_pBtnShare->show();
    m_pBtnRequest->hide();
    m_pBtnAudioMode->hide();
    m_pBtnChangeName->hide();
    // The reduced bar of SpecificToolbar4Tarn never offers More: showing it here would leave it up until the
    // next re-decision of the More button, which may never come.
    m_pBtnMore->setVisible(!specific);
    // A former attendee arrives here with both devices switched off, so the buttons take their
    // state from the call and not from what they showed last. Nothing is switched on here.
    refreshMicAndCameraBtnStatus();
    // With cameraEnabled true but audio mode on, this is false and both camera buttons end up
    // hidden. Leaving audio mode later shows them through setAudioMode(false).
    const bool camera = !specific && f.cameraEnabled && !m_bAudioMode;
    m_pBtnEnableCamera->setVisible(camera);
    m_pBtnSelectCameraUp->setVisible(camera);
    m_pBtnShare->setVisible(!specific && f.screenShareEnabled && !m_bAudioMode);
    m_pBtnConfMngt->setVisible(!specific && f.confManagementWeb);
}

// Runs when host information with a conference id arrives. The reduced bar and point-to-point
// calls return early and leave the button and the tip as they are.
void CLayoutToolbarDlg::checkInviteStatus(bool isHoster)
{
    if (specificToolbar())
        return;
    const int callType = CCallController::instance()->getCallType();
    if (isP2pCall()) {
        qInfo() << "do not show invite tips for call type:" << callType;
        return;
    }
    CMeetingFrameWorkArgsParser *args = CMeetingFrameWorkArgsParser::instance();
    // Spaces around the brand do not matter but letter case does. Missing or invalid arguments
    // count as not embedded, so the invitation is then decided by the feature and the host role
    // alone.
    const bool embeddedForOrbelane = args && args->isValid() && args->getBrand().trimmed() == QLatin1String("orbelane");
    if (features().inviteInConference && isHoster && !embeddedForOrbelane) {
        m_pBtnInvite->show();
        emit sigShowToolBar();
        // Host information can arrive again during a meeting; a tip already on screen is not
        // started a second time.
        if (!m_pInviteTipsWidget->isVisible())
            m_pInviteTipsWidget->showTip(true);
        // The button has only just joined the bar's layout: its place is known once the layout has run.
        QTimer::singleShot(kInviteTipDelayMs, this, &CLayoutToolbarDlg::updateInviteTipsPos);
    } else {
        m_pBtnInvite->hide();
        m_pInviteTipsWidget->hide();
    }
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::refreshMicAndCameraBtnStatus()
{
    checkMicStatus();
    checkCameraStatus();
}

// The slot takes its request from the button's checked state, so the button must be set before the
// call. In the reverse order the old state would be requested.
void CLayoutToolbarDlg::muteAudio()
{
    m_pBtnEnableMic->setChecked(false);
    slotOnBtnEnableMicClicked();
}

// This can fail without an error to the caller: if the microphone stays off, the slot sets the
// button back to unchecked and sends no prompt.
void CLayoutToolbarDlg::UnmuteAudio()
{
    m_pBtnEnableMic->setChecked(true);
    slotOnBtnEnableMicClicked();
}

// ---- microphone and camera ----

void CLayoutToolbarDlg::slotOnBtnEnableMicClicked()
{
    // The request is what the button shows after the click, and the outcome is what the call
    // reports afterwards. The button always ends on the outcome.
    const bool requested = m_pBtnEnableMic->isChecked();
    qInfo() << "isChecked:" << requested;
    // A switch made here replaces whatever an overtaken report left to remember, so the next
    // report is compared with the button again.
    m_iMicShownBeforeOvertaken = -1;
    CCallController *call = CCallController::instance();
    call->enableMic(requested);
    const bool enabled = call->micEnabled();
    if (enabled == requested) {
        refreshEnableMicBtnStatus(enabled);
        emit sigShowMicMutedPrompt(!enabled);
    } else {
        // For example, a request to switch on that reads back as off unchecks the button. The
        // failure is logged, and no muted prompt goes out because nothing has changed.
        m_pBtnEnableMic->setChecked(enabled);
        qWarning() << "Failed to enableMic:" << requested;
    }
}

// Makes the button follow the call, whichever side made the change. The listeners of
// sigIsLocalMicEnabled are told as well, even when the state is the same as before.
void CLayoutToolbarDlg::checkMicStatus()
{
    const bool enabled = CCallController::instance()->micEnabled();
    qInfo() << "bEnabled:" << enabled;
    refreshEnableMicBtnStatus(enabled);
}

void CLayoutToolbarDlg::refreshEnableMicBtnStatus(bool enabled)
{
    m_pBtnEnableMic->setChecked(enabled);
    emit sigIsLocalMicEnabled(enabled);
}

// Handles the engine's report of a microphone change, which may arrive after a newer change has
// already been made. The button follows the call's current state; the report itself decides only
// about the prompt. After a click the button already shows the new state, so the matching report
// brings no second prompt.
void CLayoutToolbarDlg::slotOnMicMutedShow(bool mic_muted)
{
    // Must be read before checkMicStatus, which overwrites the button with the current state.
    const bool shown = m_pBtnEnableMic->isChecked();
    // m_iMicShownBeforeOvertaken is -1 when nothing is remembered, otherwise 0 for off and 1 for
    // on. A remembered value replaces the button's state for this one report and is then cleared.
    const bool before = m_iMicShownBeforeOvertaken >= 0 ? m_iMicShownBeforeOvertaken != 0 : shown;
    m_iMicShownBeforeOvertaken = -1;
    qInfo() << "mic_muted:" << mic_muted << ", micButtonEnabled:" << before;
    checkMicStatus();
    // Only a change the button did not show yet is worth a prompt, and only when the engine still stands by it:
    // a report overtaken by a later switch must not say the opposite of what the button now shows.
    const bool mutedNow = !m_pBtnEnableMic->isChecked();
    // Say the button shows on and a late report of false arrives while the microphone is already
    // muted. The button goes off, no prompt is sent, and 1 is remembered. The next report, true,
    // is then compared with on instead of with the button, counts as a change, matches the current
    // state and sends the prompt.
    if (mic_muted != !before && mic_muted == mutedNow) {
        emit sigShowMicMutedPrompt(mic_muted);
    } else if (mic_muted != mutedNow && m_pBtnEnableMic->isChecked() != before) {
        // An overtaken report (an earlier switch's, arriving late) has just shown the later change silently; that
        // change's own report is still to come and must still be news.
        m_iMicShownBeforeOvertaken = before ? 1 : 0;
    }
}

// Gives a webinar attendee the microphone controls or takes them away as the host decides. Only
// remote_muted counts, and a value other than 0 or 1 changes nothing.
void CLayoutToolbarDlg::slotOnMicMuted(int mic_muted, int local_muted, int remote_muted)
{
    Q_UNUSED(mic_muted);
    Q_UNUSED(local_muted);
    if (!isWebinarAttendee())
        return;
    // The controls come back, but the microphone is not switched on here; that is left to the
    // attendee.
    if (remote_muted == 0) {
        m_pBtnEnableMic->show();
        m_pBtnSelectMicUp->show();
        m_pBtnRequest->hide();
    } else if (remote_muted == 1) {
        m_pBtnEnableMic->hide();
        m_pBtnSelectMicUp->hide();
        CCallController *call = CCallController::instance();
        // The microphone is switched off before the request button is offered, and the button
        // appears only after the call confirms that it is off.
        call->enableMic(false);
        if (call->micEnabled()) {
            qWarning() << "Failed to enableMic false";
            return;
        }
        refreshEnableMicBtnStatus(false);
        m_pBtnRequest->show();
    }
}

// Works like the microphone's slot, with the call's answer deciding what the button shows, but
// without a prompt. A request to switch on that reads back as off unchecks the button again.
void CLayoutToolbarDlg::slotOnBtnEnableCameraClicked()
{
    const bool requested = m_pBtnEnableCamera->isChecked();
    qInfo() << "isChecked:" << requested;
    CCallController *call = CCallController::instance();
    call->enableCamera(requested);
    const bool enabled = call->cameraEnabled();
    if (enabled == requested) {
        refreshEnableCameraBtnStatus(enabled);
    } else {
        m_pBtnEnableCamera->setChecked(enabled);
        qWarning() << "Failed to enableCamera:" << requested;
    }
}

void CLayoutToolbarDlg::checkCameraStatus()
{
    const bool enabled = CCallController::instance()->cameraEnabled();
    qInfo() << "bEnabled:" << enabled;
    refreshEnableCameraBtnStatus(enabled);
}

// Unlike its microphone counterpart this emits no signal, so other windows learn nothing of the
// camera from here.
void CLayoutToolbarDlg::refreshEnableCameraBtnStatus(bool enabled)
{
    m_pBtnEnableCamera->setChecked(enabled);
}

// The reported value is ignored and the state is read from the call, so a late report cannot put
// an old state on the button.
void CLayoutToolbarDlg::slotOnVideoMutedShow(int video_muted)
{
    Q_UNUSED(video_muted);
    checkCameraStatus();
}

// ---- device menus and volume ----

void CLayoutToolbarDlg::slotOnBtnSelectMicClicked()
{
    // An occupied entry in m_popups means that the menu is open, and a second click then builds
    // nothing. Otherwise a new menu is made and filled with the current devices before it is
    // shown.
    qInfo() << "m_pAudioSelectMenu null:" << !m_popups[AudioMenu];
    if (m_popups[AudioMenu])
        return;
    auto *menu = new menuAudioWidget(m_dScale);
    menu->updateDevices();
    connect(menu, &menuAudioWidget::sigShowAudioSetting, this, &CLayoutToolbarDlg::slotShowAudioSetting);
    showPopup(AudioMenu, menu);
}

void CLayoutToolbarDlg::slotOnBtnSelectCameraClicked()
{
    qInfo() << "m_pCamSelectMenu null:" << !m_popups[CameraMenu];
    if (m_popups[CameraMenu])
        return;
    auto *menu = new menuVideoWidget(m_dScale);
    menu->updateDevices();
    connect(menu, &menuVideoWidget::sigShowVideoSetting, this, &CLayoutToolbarDlg::slotShowVideoSetting);
    connect(menu, &menuVideoWidget::sigShowBackgroundSetting, this, &CLayoutToolbarDlg::slotShowBackgroundSetting);
    showPopup(CameraMenu, menu);
}

void CLayoutToolbarDlg::slotShowAudioSetting()
{
    // The argument chooses the settings page: true for audio here, false for video in
    // slotShowVideoSetting.
    emit sigShowSetting(true);
    closePopup(AudioMenu);
}

void CLayoutToolbarDlg::slotShowVideoSetting()
{
    emit sigShowSetting(false);
    closePopup(CameraMenu);
}

void CLayoutToolbarDlg::slotShowBackgroundSetting()
{
    emit sigShowBackgroundSetting();
    closePopup(CameraMenu);
}

void CLayoutToolbarDlg::slotOnDeviceAdded(zv::engine::ZVDevice device)
{
    qInfo() << "type:" << device.type;
    onDeviceChanged(device.type);
}

void CLayoutToolbarDlg::slotOnDeviceRemoved(zv::engine::ZVDevice device)
{
    qInfo() << "type:" << device.type;
    onDeviceChanged(device.type);
}

// Shared by the added and removed reports. An open menu got its devices when it was built, so it
// is replaced by a new one. A closed menu needs nothing, since the next opening reads the devices
// again.
void CLayoutToolbarDlg::onDeviceChanged(int deviceType)
{
    qInfo() << "deviceType:" << deviceType;
    if (deviceType == zv::engine::ZV_DEVICE_MICROPHONE || deviceType == zv::engine::ZV_DEVICE_SPEAKER) {
        if (!m_popups[AudioMenu]) {
            qInfo() << "m_pAudioSelectMenu is nullptr";
            return;
        }
        qInfo() << "refresh audio menu";
        // The close must come first: while the entry is still occupied, slotOnBtnSelectMicClicked
        // returns without building a menu.
        closePopup(AudioMenu);
        slotOnBtnSelectMicClicked();
    } else if (deviceType == zv::engine::ZV_DEVICE_CAMERA) {
        if (!m_popups[CameraMenu]) {
            qInfo() << "m_pCamSelectMenu is nullptr";
            return;
        }
        qInfo() << "refresh camera menu";
        closePopup(CameraMenu);
        slotOnBtnSelectCameraClicked();
    }
}

void CLayoutToolbarDlg::slotOnBtnVolumClicked()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const zv::engine::ZVVolume volume = zv->getVolume(zv::engine::ZV_DEVICE_SPEAKER);
    // Checked means that the speaker is muted, not that the popup is open. The real mute state is
    // therefore put back on every click, including one that finds the popup already open.
    m_pBtnVolume->setChecked(volume.mute != 0);
    if (m_popups[VolumePopup])
        return;
    auto *popup = new CControlVolumeWidget(m_dScale);
    popup->setVolume(volume.mute != 0, volume.volume);
    showPopup(VolumePopup, popup);
}

// Reports for other device types are ignored, because the button stands for the speaker alone.
void CLayoutToolbarDlg::slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol)
{
    if (type == zv::engine::ZV_DEVICE_SPEAKER)
        m_pBtnVolume->setChecked(vol.mute != 0);
}

} // namespace views
} // namespace zv_app
