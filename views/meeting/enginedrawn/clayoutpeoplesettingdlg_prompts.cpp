// The engine-drawn layout manager's meeting prompts (shown through its CMeetingPrompts: the engine's warnings, the
// microphone and camera notices, device changes, the host's unmute permission, the tool bar's requests), what the
// tool bar asks of the manager, the recording marks and the message banner.
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "models/engine/cenginerecordfields.h"

#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"

#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/caudiomodewidget.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/overlays/cmeetingprompts.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "models/engine/enginetext.h"

#include <QColor>
#include <QDebug>

#include <utility>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CZVSdkManager;

namespace {

// Text that QColor can't read as a colour gives an invalid QColor, so the fallback is used
// instead; slotOnMessageOverlay() passes white for the text and black for the background.
QColor bannerColorOr(const QString &text, const QColor &fallback)
{
    const QColor c(text);
    return c.isValid() ? c : fallback;
}

} // namespace

// Builds the prompt helper, then routes the engine's, the call controller's and the child widgets'
// signals to this dialog. The tool bar, audio, P2P and waiting room widgets must exist before this
// runs, because their signals are connected here. Run it once: the connections are not unique, so
// a second run would call every slot twice per signal and create a second helper.
void CLayoutPeopleSettingDlg::initMeetingConnections()
{
    // The callbacks capture this dialog and read its members when they are called, so the helper
    // sees the current layout mode, share window and tool bar rather than those of the moment it
    // was built.
    CMeetingPrompts::Host host;
    // The third argument is dropped, since createPromptWidget() is given the text and the duration
    // alone.
    host.showPrompt = [this](const QString &text, int ms, bool) { createPromptWidget(text, ms); };
    host.callStatus = [this] { return callStatus(); };
    host.layoutMode = [this] { return m_layoutMode; };
    host.toolbar = [this] { return m_pToolbarDlg; };
    host.sharingOverlay = [this] { return m_bgWidget.data(); };
    host.localWhiteBoard = [this] { return m_whiteBoardDlg.data(); };
    host.boxParent = [this] { return boxParent(); };
    // Unlike boxParent, this callback answers with the cover in every layout mode and on every
    // system.
    host.noMicBoxParent = [this]() -> QWidget * { return m_pLayoutCoverDlg; };
    host.manager = this;
    host.eventFilter = [this] { return m_pEventFilter; };
    // Code 4 and any code outside 0 to 5 have no text here and give a null string.
    host.warnText = [](int code) {
        switch (code) {
        case 0:
            return tr("Network is not stable now, it may impact your conferencing experience.");
        case 1:
            return tr("Network is in very poor status, recommend checking network or switching to better network.");
        case 2:
            return tr("Network bandwidth is insufficient, it may impact your conferencing experience.");
        case 3:
            return tr("Network bandwidth is in serious shortage, recommend checking network bandwidth or switching "
                      "to better network.");
        case 5:
            return tr("Not allowed to unmute.");
        default:
            return QString();
        }
    };
    // The host is moved into the helper and must not be used after this line. The helper has to
    // exist before the tool bar's sigRequestFailedPrompt is connected below, as it is the receiver
    // of that signal. This dialog is its parent and deletes it.
    m_pPrompts = new CMeetingPrompts(CMeetingPrompts::EngineDrawn, std::move(host), this);

    // The engine's signals are connected only if the manager exists at this moment; nothing here
    // connects them later.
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
    // The host-request prompt is the self-rendered manager's alone; a refused request is told here too.
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigRequestFailedPrompt, m_pPrompts, &CMeetingPrompts::onRequestFailed);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowSetting, this, &CLayoutPeopleSettingDlg::slotOnShowSetting);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowBackgroundSetting, this,
            &CLayoutPeopleSettingDlg::slotShowBackgroundSetting);
    // The audio and P2P widgets share the mouse slots named for the cell covers, so a change to
    // those slots affects moves and presses on these widgets too. The waiting room widget is
    // connected for hanging up only.
    connect(m_pAudioWidget, &CAudioModeWidget::sigExitAudioMode, this, &CLayoutPeopleSettingDlg::slotOnExitAudioMode);
    connect(m_pAudioWidget, &CAudioModeWidget::sigMouseMove, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
    connect(m_pAudioWidget, &CAudioModeWidget::sigMousePress, this,
            &CLayoutPeopleSettingDlg::slotOnCellCoverMousePress);
    connect(m_pCallP2pWiget, &CallP2pWidget::sigMouseMove, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
    connect(m_pCallP2pWiget, &CallP2pWidget::sigMousePress, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMousePress);
    connect(m_pCallP2pWiget, &CallP2pWidget::sigHangUp, this, &CLayoutPeopleSettingDlg::slotOnHangUp);
    connect(m_pCallWaitingRoomWidget, &CallWaitingRoomWidget::sigHangUp, this, &CLayoutPeopleSettingDlg::slotOnHangUp);
}

// The name change widget is hidden and not deleted, so its pointer stays set and a repeated call
// does no harm to it. The helper is used without a check, so initMeetingConnections() must have
// run.
void CLayoutPeopleSettingDlg::closeMeetingBoxes()
{
    m_pPrompts->closeBoxes();
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->hide();
    closeMediaStatisticsDlg();
}

AlertDlg *CLayoutPeopleSettingDlg::unmuteDlg() const
{
    return m_pPrompts->unmuteDlg();
}

AlertDlg *CLayoutPeopleSettingDlg::checkInDlg() const
{
    return m_pPrompts->checkInDlg();
}

AlertDlg *CLayoutPeopleSettingDlg::modalBox() const
{
    return m_pPrompts->modalBox();
}

// Gives the window that carries the local share, which depends on the layout mode alone. In every
// other mode the result is null, and callers such as boxParent() take null to mean that nothing is
// shared locally.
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

// Picks the parent of message boxes in a fixed order: the local share window first, then the
// layout cover on the three systems listed, and otherwise the tool bar. During a local share the
// operating system therefore makes no difference.
QWidget *CLayoutPeopleSettingDlg::boxParent() const
{
    if (QWidget *w = getPromptParent())
        return w;
    const int os = CUiEnvironment::osType();
    // createSettingForm() tests for the same three systems when it picks the form's owner; keep
    // the two lists in step.
    if (os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
        os == helpers::COperatingSystem::NFS_China)
        return m_pLayoutCoverDlg;
    return m_pToolbarDlg;
}

void CLayoutPeopleSettingDlg::slotOnWarn(zv::engine::ZVWarn warn)
{
    m_pPrompts->onWarn(warn);
}

void CLayoutPeopleSettingDlg::unmuteAudio()
{
    m_pPrompts->unmuteAudio();
}

void CLayoutPeopleSettingDlg::slotOnMicMutedShow(bool mic_muted)
{
    m_pPrompts->onMicMutedShow(mic_muted);
}

void CLayoutPeopleSettingDlg::slotOnMuteSpeakingDetected()
{
    m_pPrompts->onMuteSpeakingDetected();
}

void CLayoutPeopleSettingDlg::slotOnVideoMutedShow(int video_muted)
{
    m_pPrompts->onVideoMutedShow(video_muted);
}

void CLayoutPeopleSettingDlg::slotOnCurrentDeviceChanged(zv::engine::ZVDevice device)
{
    m_pPrompts->onCurrentDeviceChanged(device);
}

// State 1 alone counts as running, and the live flag then decides which mark is lit, so the two
// marks are never on together. State 1 with live set lights the live mark, state 1 without it
// lights the recording mark, and any other state clears both.
void CLayoutPeopleSettingDlg::slotOnRecordingIndication(zv::engine::ZVRecordingInfo state)
{
    qInfo() << "state:" << state.state << ", live:" << state.live;
    const bool running = state.state == 1;
    m_pStatusDlg->setLiveOn(running && state.live);
    m_pStatusDlg->setRecording(running && !state.live);
    // Comes last so that the status bar's visibility is worked out with both marks already up to
    // date.
    updateStatusBarDlgVisible();
}

// The signal tells whether the microphone is enabled while the cell wants to know whether it is
// muted, hence the negation.
void CLayoutPeopleSettingDlg::slotOnIsLocalMicEnabled(bool isLocalMicEnabled)
{
    qInfo() << "isLocalMicEnabled:" << isLocalMicEnabled;
    m_pLocalVideoCell->setIsMuted(!isLocalMicEnabled);
}

// The tool bar is told only when the value changes; a repeated value is logged and dropped.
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
    m_pPrompts->onRequestSpeakSent();
}

void CLayoutPeopleSettingDlg::slotOnShowSetting(bool bIsAudioSetting)
{
    showSettingForm(bIsAudioSetting ? CSettingsForm::Audio : CSettingsForm::Video);
}

void CLayoutPeopleSettingDlg::slotShowBackgroundSetting()
{
    showSettingForm(CSettingsForm::Background);
}

CContainerSettingsFormWidget *CLayoutPeopleSettingDlg::settingForm() const
{
    return m_pSettingForm;
}

// Leaves m_pSettingForm pointing at a usable form. A visible one is kept and only centred again,
// while a hidden or absent one leads to a new form, so page and field state in a hidden form is
// not carried over.
void CLayoutPeopleSettingDlg::createSettingForm()
{
    if (m_pSettingForm) {
        qInfo() << "m_pSettingForm is not null";
        if (m_pSettingForm->isVisible()) {
            qInfo() << "m_pSettingForm is visible";
            m_pSettingForm->centerOnScreen();
            return;
        }
        // A hidden one is replaced, not left behind.
        m_pSettingForm->removeEventFilter(this);
        // The event filter was taken off first, so this dialog gets no more events from the old
        // form while it waits for deletion. Deletion is left to the event loop because the form
        // may still be handling an event of its own.
        m_pSettingForm->deleteLater();
    }
    // Created without a parent; the owner and the window type are set together at the end, once it
    // is known which of them the platform needs.
    m_pSettingForm = new CContainerSettingsFormWidget(nullptr);
    m_pSettingForm->setObjectName(QStringLiteral("m_pSettingForm"));
    connect(m_pSettingForm, &CContainerSettingsFormWidget::signal_sitenamefontsize_changed, this,
            &CLayoutPeopleSettingDlg::slot_sitenamefontsize_changed);
    // Closing the form destroys it, whereas hiding it leaves the object alive; the branch above
    // deals with such a hidden form.
    m_pSettingForm->setAttribute(Qt::WA_DeleteOnClose);
    m_pSettingForm->installEventFilter(this);
    const int os = CUiEnvironment::osType();
    using OS = helpers::COperatingSystem;
    // The choice is that of boxParent() without its first step: the form is not owned by the share
    // window even while something is shared locally.
    QWidget *owner = (os == OS::Kylin || os == OS::UOS || os == OS::NFS_China)
                         ? static_cast<QWidget *>(m_pLayoutCoverDlg)
                         : static_cast<QWidget *>(m_pToolbarDlg);
    if (CUiEnvironment::isLinuxDesktopKind())
        // A dialog, not a splash window: window managers give no keyboard focus to a splash window, and the form
        // has text fields.
        m_pSettingForm->setParent(owner, Qt::Dialog | Qt::FramelessWindowHint);
    else
        m_pSettingForm->setParent(owner, Qt::SplashScreen);
}

// The form must be created or found before a page is chosen. If it is already on screen, the same
// form just changes its page and comes to the front.
void CLayoutPeopleSettingDlg::showSettingForm(int page)
{
    createSettingForm();
    m_pSettingForm->showPage(page);
    m_pSettingForm->raise();
}

// Applies the new site name style to every cell this dialog holds: the local one, the people cells
// and, if there is one, the remote content cell. A new kind of cell that shows a site name has to
// be added here.
void CLayoutPeopleSettingDlg::slot_sitenamefontsize_changed()
{
    m_pLocalVideoCell->updateSiteNameStyle();
    // qAsConst keeps the loop from detaching, and so copying, a shared Qt container.
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
        cell->updateSiteNameStyle();
    if (m_pRemoteContentCell)
        m_pRemoteContentCell->updateSiteNameStyle();
}

// Points the local video at the local cell's window again. This is done only in a connected call;
// in any other state the status is logged and nothing else happens.
void CLayoutPeopleSettingDlg::slotOnSettingWinClosed()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnSettingWinClosed";
    CCallController *call = CCallController::instance();
    if (call->getCallStatus() == enums::Connected)
        call->setLocalVideoWindow(m_pLocalVideoCell->getVideoWinId());
    else
        qInfo() << "Invalid call status:" << call->getCallStatus();
}

// Moves an existing banner to the whiteboard window if there is one, and otherwise to the layout
// cover. Without a banner it does nothing.
void CLayoutPeopleSettingDlg::updateMessageOverlayParent(bool show)
{
    if (!m_pMessageOverlay)
        return;
    QWidget *parent = m_whiteBoardDlgForLayout ? static_cast<QWidget *>(m_whiteBoardDlgForLayout) : m_pLayoutCoverDlg;
    // Changing the parent hides a widget in Qt, even when the new parent is the old one, so the
    // call is skipped if the parent is already right. After a real change the banner stays hidden
    // unless show is true.
    if (m_pMessageOverlay->parentWidget() != parent)
        m_pMessageOverlay->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
    // The anchor is the cover even when the whiteboard window is the parent, so parent and anchor
    // can differ.
    m_pMessageOverlay->setAnchorWidget(m_pLayoutCoverDlg);
    if (show)
        m_pMessageOverlay->showIfNotFinished();
}

// A disabled message destroys the banner. An enabled one creates it if needed and then applies all
// the settings again, so a later message updates the same banner instead of adding another.
void CLayoutPeopleSettingDlg::slotOnMessageOverlay(zv::engine::ZVMessageOverlay msg)
{
    qInfo() << "enable" << msg.enable;
    if (!msg.enable) {
        if (m_pMessageOverlay) {
            CMessageOverlayWidget *banner = m_pMessageOverlay;
            // The member is cleared before the widget is destroyed, so code that runs during the
            // destruction finds no banner rather than a half-destroyed one.
            m_pMessageOverlay = nullptr;
            banner->setParent(nullptr);
            delete banner;
        }
        return;
    }
    const bool audioOnly = m_layoutMode == enums::AUDIO_ONLY_MODE;
    QWidget *anchor = audioOnly ? static_cast<QWidget *>(m_pAudioWidget) : m_pLayoutCoverDlg;
    QWidget *parent =
        audioOnly ? static_cast<QWidget *>(m_pAudioWidget)
                  : (m_whiteBoardDlgForLayout ? static_cast<QWidget *>(m_whiteBoardDlgForLayout) : m_pLayoutCoverDlg);
    // Parent, anchor and event filter are set at creation only; updateMessageOverlayParent() is
    // what moves a banner that already exists.
    if (!m_pMessageOverlay) {
        m_pMessageOverlay = new CMessageOverlayWidget(nullptr);
        m_pMessageOverlay->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
        m_pMessageOverlay->setAnchorWidget(anchor);
        if (m_pEventFilter)
            m_pMessageOverlay->installEventFilter(m_pEventFilter);
    }
    CMessageOverlayWidget *banner = m_pMessageOverlay;
    banner->setText(models::engineText(msg.content));
    banner->setTextColor(bannerColorOr(models::CEngineRecordFields::overlayTextColor(msg), Qt::white));
    // A size of zero or less falls back to 12.
    banner->setFontSize(msg.fontSize > 0 ? msg.fontSize : 12);
    banner->setRepeatCount(msg.displayRepetitions);
    banner->setSpeed(msg.displaySpeed);
    banner->setBackgroundColor(bannerColorOr(models::CEngineRecordFields::overlayBackgroundColor(msg), Qt::black));
    // Transparency is a percentage and is turned into its opposite after clamping: 30 gives an
    // opacity of 70, and 120 is clamped to 100 and gives 0.
    banner->setOpacity(100 - qBound(0, msg.transparency, 100));
    // The conference counts the position from the bottom, the banner from the top.
    banner->setVerticalPosition(100 - qBound(0, msg.verticalBorder, 100));
    banner->startDisplay(true);
    banner->show();
    banner->raise();
    // Has to follow raise(), which would otherwise put the banner above the tool bar again.
    if (m_pToolbarDlg) {
        banner->stackUnder(m_pToolbarDlg);
        showToolbarAndTitlebar();
    }
    // While the cover is hidden the banner is hidden too, but it keeps its text and settings for a
    // later showing. In audio-only mode the banner sits on the audio widget, so the cover's state
    // does not count.
    if (m_pLayoutCoverDlg->isHidden() && !audioOnly)
        banner->hide();
}

} // namespace views
} // namespace zv_app
