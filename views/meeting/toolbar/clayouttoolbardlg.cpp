/*
 * Builds the meeting's main button bar and keeps it in step with the call. The constructor creates
 * the widgets, connects them, applies scale 1 and, if a call is already connected, replays its
 * status and host information. Clicks, call and SDK events, chat signals and language changes
 * arrive in slots. A new scale goes through setScale() to onScreenChanged(), which sizes the bar
 * again and reapplies known state. The drawing panel and the message bubble are windows of their
 * own, so the move, show and hide handlers look after them.
 */
#include "views/meeting/toolbar/clayouttoolbardlg.h"

#include "views/base/cownedwindowstacking.h"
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

// The bar's own pictures and style, and the sharing pictures it shares with the sharing bar, live in the static
// UI library, whose resources must be registered before first use.
static void registerToolbarResources()
{
    // Q_INIT_RESOURCE declares a function of the resource file at global scope, so this helper has
    // to stay outside zv_app; inside a namespace it would not link.
    Q_INIT_RESOURCE(toolbar);
    Q_INIT_RESOURCE(share);
}

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::COperatingSystem;
using zv_app::models::CCallController;
using zv_app::models::CLinguist;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layouttoolbardlg_detail;

namespace {

// Sizes at scale 1; onScreenChanged() multiplies them by m_dScale.
constexpr int kBarHeight = 64;
// Agrees with the layout inside CLayoutToolBarButton: an icon of 32 between two margins of 12
// makes 56.
constexpr int kButtonSize = 56;
constexpr int kArrowWidth = 24;
constexpr int kSpacing = 8;
constexpr int kSideMargin = 32;
constexpr int kHangupWidth = 104;
constexpr int kHangupHeight = 32;
constexpr int kHangupFontSize = 14;

// The choice made with canGrow is kept only as the size policy, which onScreenChanged() reads
// back: a Fixed button gets a width of 56 times the scale, a Minimum one follows its caption.
// Changing the policy later therefore changes how the button is sized.
CLayoutToolBarButton *toolButton(QWidget *parent, const char *name, bool canGrow)
{
    auto *button = new CLayoutToolBarButton(parent);
    button->setObjectName(QLatin1String(name));
    // A button that may grow never shrinks below its caption.
    button->setSizePolicy(canGrow ? QSizePolicy::Minimum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Without a focus policy a click on the arrow leaves the keyboard focus where it was.
QPushButton *arrowButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The order of the steps matters: initConnect() and setScale() use the widgets that initWidgets()
// creates, and the replay of a running call at the end needs all of them ready.
CLayoutToolbarDlg::CLayoutToolbarDlg(QWidget *parent)
    : QWidget(parent)
{
    // The static initializer runs once in the process, with the first bar, and ahead of
    // initWidgets(), which hands out the picture paths.
    static const bool resources = (registerToolbarResources(), true);
    Q_UNUSED(resources);
    // Registered under its full name so that the type can travel as an argument of queued signals,
    // where Qt looks types up by their text.
    qRegisterMetaType<CToolbarMoreItems>("zv_app::views::CToolbarMoreItems");
    // Above the banner, the cells' overlays and the prompts that share its owner.
    COwnedWindowStacking::keepAboveSiblings(this);
    initWidgets();
    initConnect();
    setScale(1.0);
    // A bar made while the call already runs (the meeting window can be built late) starts from the call as it
    // stands instead of waiting for events that have already passed.
    CCallController *call = CCallController::instance();
    if (call->getCallStatus() == enums::Connected) {
        slotOnCallStatusChanged(enums::Connected);
        // Filled by hand like the record the host signal brings, so slotHosterInfo() handles the
        // replay and the live event in one way.
        zv::engine::ZVHosterInfo hoster;
        hoster.isHoster = call->isConferenceHoster();
        const QByteArray confId = call->getConfId().toUtf8();
        // Copies no more than the array holds and always ends it with a zero byte; an identifier
        // that is too long is cut.
        qstrncpy(hoster.confId, confId.constData(), sizeof hoster.confId);
        slotHosterInfo(hoster);
    }
}

CLayoutToolbarDlg::~CLayoutToolbarDlg()
{
    // The chat window is the program's; it must outlive this bar, not die with it as a child.
    if (CChatDlg *chat = CChatDlg::existing()) {
        // isAncestorOf() is true only within one window, so it misses a chat that is a window of
        // its own with this bar as parent. The direct test covers that case, and isAncestorOf()
        // covers a chat embedded deeper in the bar.
        if (chat->parentWidget() == this || (chat->parentWidget() && isAncestorOf(chat))) {
            // Disconnected first, so that hiding the chat cannot call a slot of a bar that is
            // being destroyed.
            disconnect(chat, &CChatDlg::closeWindow, this, &CLayoutToolbarDlg::slotOnChatWindowClose);
            chat->hide();
            // Takes the chat out of the bar's child list, which Qt deletes together with the bar.
            chat->setParent(nullptr);
        }
    }
    destroyHangupAlertDlg();
    // The bubble is a child of the bar as well. Deleting it here removes it from the child list,
    // so it is not deleted a second time.
    delete m_pMessageArrowWidget;
}

// Creates the bar in its starting state and leaves the scaled sizes to onScreenChanged(). Widgets
// appear in the order they are added to m_pMainLayout: the microphone and camera group, the tool
// buttons, then the hang-up group.
void CLayoutToolbarDlg::initWidgets()
{
    setObjectName(QStringLiteral("CLayoutToolbarDlg"));
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout = new QHBoxLayout;
    m_pMainLayout->setObjectName(QStringLiteral("horizontalLayout"));
    outer->addLayout(m_pMainLayout);

    // The microphone and the camera, each with its arrow, sit in one container so that the layout
    // moves them as a group.
    m_pWidgetAv = new QWidget(this);
    m_pWidgetAv->setObjectName(QStringLiteral("widget_av"));
    m_pWidgetAv->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *av = new QHBoxLayout(m_pWidgetAv);
    av->setObjectName(QStringLiteral("horizontalLayout_2"));
    av->setSpacing(0);
    av->setContentsMargins(0, 0, 0, 0);
    m_pBtnEnableMic = new CLayoutToolBarMuteButton(m_pWidgetAv);
    m_pBtnEnableMic->setObjectName(QStringLiteral("m_pBtnEnableMic"));
    m_pBtnEnableMic->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pBtnSelectMicUp = arrowButton(m_pWidgetAv, "m_pBtnSelectMicUp");
    m_pBtnEnableCamera = toolButton(m_pWidgetAv, "m_pBtnEnableCamera", true);
    m_pBtnSelectCameraUp = arrowButton(m_pWidgetAv, "m_pBtnSelectCameraUp");
    av->addWidget(m_pBtnEnableMic);
    av->addWidget(m_pBtnSelectMicUp);
    av->addSpacerItem(new QSpacerItem(kSpacing, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    av->addWidget(m_pBtnEnableCamera);
    av->addWidget(m_pBtnSelectCameraUp);
    // This spacer and the one before the hang-up button take up spare width inside their groups.
    // That pushes the two groups' buttons to the ends of the bar and leaves the tool buttons
    // between them.
    av->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pMainLayout->addWidget(m_pWidgetAv);

    m_pBtnShare = toolButton(this, "m_pBtnShare", false);
    m_pBtnInvite = toolButton(this, "m_pBtnInvite", false);
    m_pBtnRequest = toolButton(this, "m_pBtnRequest", true);
    // Its caption is built from the participant counts and the lock state in
    // updateConfMngtCaption(), not from setTexts() as with the other buttons.
    m_pBtnConfMngt = new CNumberButton(this);
    m_pBtnConfMngt->setObjectName(QStringLiteral("m_pBtnConfMngt"));
    m_pBtnConfMngt->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_pBtnContentDrawing = toolButton(this, "m_pBtnContentDrawing", true);
    m_pBtnSwitchLayout = toolButton(this, "m_pBtnSwitchLayout", true);
    m_pBtnRecord = toolButton(this, "m_pBtnRecord", false);
    m_pBtnVolume = toolButton(this, "m_pBtnVolume", false);
    m_pBtnAudioMode = toolButton(this, "m_pBtnAudioMode", true);
    m_pBtnChangeName = toolButton(this, "m_pBtnChangeName", false);
    m_pBtnMore = toolButton(this, "m_pBtnMore", false);
    // The casts give the braced list a single element type, which it needs because the buttons are
    // of different classes. The order here is the order on the bar.
    for (QWidget *button : {static_cast<QWidget *>(m_pBtnShare), static_cast<QWidget *>(m_pBtnInvite),
                            static_cast<QWidget *>(m_pBtnRequest), static_cast<QWidget *>(m_pBtnConfMngt),
                            static_cast<QWidget *>(m_pBtnContentDrawing), static_cast<QWidget *>(m_pBtnSwitchLayout),
                            static_cast<QWidget *>(m_pBtnRecord), static_cast<QWidget *>(m_pBtnVolume),
                            static_cast<QWidget *>(m_pBtnAudioMode), static_cast<QWidget *>(m_pBtnChangeName),
                            static_cast<QWidget *>(m_pBtnMore)})
        m_pMainLayout->addWidget(button);

    m_pWidgetControl = new QWidget(this);
    m_pWidgetControl->setObjectName(QStringLiteral("widget_control"));
    m_pWidgetControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *control = new QHBoxLayout(m_pWidgetControl);
    control->setObjectName(QStringLiteral("horizontalLayout_3"));
    control->setSpacing(0);
    control->setContentsMargins(0, 0, 0, 0);
    control->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnHangup = new QPushButton(m_pWidgetControl);
    m_pBtnHangup->setObjectName(QStringLiteral("m_pBtnHangup"));
    m_pBtnHangup->setCursor(Qt::PointingHandCursor);
    m_pBtnHangup->setFocusPolicy(Qt::NoFocus);
    control->addWidget(m_pBtnHangup);
    m_pMainLayout->addWidget(m_pWidgetControl);

    // A CLayoutToolBarButton uses its checked picture and caption only while it is checkable. A
    // click flips its stored flag in either case, so a button left out here, such as Share, keeps
    // its normal look after a click.
    m_pBtnEnableMic->setCheckable(true);
    m_pBtnEnableCamera->setCheckable(true);
    m_pBtnContentDrawing->setCheckable(true);
    m_pBtnVolume->setCheckable(true);
    m_pBtnAudioMode->setCheckable(true);
    // The microphone takes three pictures: off, on, and the full-level one that is drawn over the
    // second. The other buttons take at most two, one for each state.
    m_pBtnEnableMic->setImages(imagePath("icon_mute.svg"), imagePath("icon_unmute.svg"),
                               imagePath("icon_unmute_full.svg"));
    m_pBtnEnableCamera->setImages(imageStyle("icon_suspend-camera.svg"), imageStyle("icon_resume-camera.svg"));
    // The second picture is empty because this button is not made checkable, so the checked look
    // is not used.
    m_pBtnShare->setImages(imageStyle("icon_share.svg"), QString());
    m_pBtnInvite->setImages(imageStyle("icon-invite.svg"), QString());
    m_pBtnRequest->setImages(imageStyle("icon_request.svg"), QString());
    m_pBtnContentDrawing->setImages(imageStyle("icon_disable_content_drawing.svg"),
                                    imageStyle("icon_enable_content_drawing.svg"));
    m_pBtnSwitchLayout->setImages(imageStyle("icon_gallery.svg"), QString());
    m_pBtnRecord->setImages(imageStyle("icon_record.svg"), QString());
    m_pBtnVolume->setImages(imageStyle("icon_volume.svg"), imageStyle("icon_volumeoff.svg"));
    m_pBtnAudioMode->setImages(imageStyle("icon_audiomode.svg"), imageStyle("icon_videomode.svg"));
    m_pBtnChangeName->setImages(imageStyle("icon_changename.svg"), QString());
    m_pBtnMore->setImages(imageStyle("icon_more.svg"), QString());

    // The starting visibility depends on two things. The special toolbar hides this whole group
    // whatever the engine supports; otherwise camera, sharing and management each need their
    // feature flag as well. With cameraEnabled false, both the camera button and its arrow are
    // hidden.
    const bool specific = specificToolbar();
    const zv::engine::ZVFeatureSupport &f = features();
    m_pBtnMore->setVisible(!specific);
    m_pBtnInvite->setVisible(!specific);
    m_pBtnEnableCamera->setVisible(!specific && f.cameraEnabled);
    m_pBtnSelectCameraUp->setVisible(!specific && f.cameraEnabled);
    m_pBtnShare->setVisible(!specific && f.screenShareEnabled);
    m_pBtnConfMngt->setVisible(!specific && f.confManagementWeb);
    // From here on the buttons start hidden whatever the toolbar kind and the feature flags say.
    m_pBtnRequest->hide();
    m_pBtnAudioMode->hide();
    m_pBtnChangeName->hide();
    m_pBtnRecord->hide();
    m_pBtnContentDrawing->hide();
    m_bShowPicture = false;

    // The new-message bubble is a window of its own above the bar; it waits hidden for the first message.
    m_pMessageArrowWidget = new CMessageArrowWidget(nullptr);
    // The flags are passed along because setParent() with a parent alone clears the window flags
    // and would put the bubble inside the bar.
    m_pMessageArrowWidget->setParent(this, m_pMessageArrowWidget->windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    m_pMessageArrowWidget->setMessage(QStringLiteral("testuser"), QStringLiteral("testcontent..."));
    m_pMessageArrowWidget->hide();
    m_pInviteTipsWidget = new CInviteTipsWidget(this);
    m_pExtendTipsWidget = new CExtendTipsWidget(this);
    m_pSpeechRequestTipsWidget = new CSpeechRequestTipsWidget(this);
    // The explicit hide is needed because a child widget that was never hidden is shown together
    // with its parent.
    for (QWidget *tip : {static_cast<QWidget *>(m_pInviteTipsWidget), static_cast<QWidget *>(m_pExtendTipsWidget),
                         static_cast<QWidget *>(m_pSpeechRequestTipsWidget)})
        tip->hide();
    // Runs once all the buttons exist, since it sets a caption on each of them.
    retranslateUi();
}

// To be called once for a bar: a second call would connect everything again, and each click or
// event would then run its slot twice.
void CLayoutToolbarDlg::initConnect()
{
    connect(m_pBtnEnableMic, &CLayoutToolBarMuteButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnEnableMicClicked);
    connect(m_pBtnEnableCamera, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnEnableCameraClicked);
    connect(m_pBtnSelectMicUp, &QPushButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnSelectMicClicked);
    connect(m_pBtnSelectCameraUp, &QPushButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnSelectCameraClicked);
    connect(m_pBtnSwitchLayout, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnSwitchLayoutClicked);
    connect(m_pBtnConfMngt, &CNumberButton::clicked, this, &CLayoutToolbarDlg::slotOnConfMngtClicked);
    connect(m_pBtnContentDrawing, &CLayoutToolBarButton::clicked, this,
            &CLayoutToolbarDlg::slotOnBtnContentDrawingClicked);
    connect(m_pBtnHangup, &QPushButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnHangupClicked);
    connect(m_pBtnShare, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnShareClicked);
    connect(m_pBtnInvite, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnConfInviteClicked);
    connect(m_pBtnRequest, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnRequestClicked);
    connect(m_pBtnAudioMode, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnAudioModeClicked);
    connect(m_pBtnChangeName, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnChangeNameClicked);
    connect(m_pBtnMore, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnMoreClicked);
    connect(m_pBtnVolume, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnVolumClicked);
    connect(m_pBtnRecord, &CLayoutToolBarButton::clicked, this, &CLayoutToolbarDlg::slotOnBtnRecordClicked);

    // Qt drops these connections when either end is destroyed, so the destructor does not have to
    // undo them.
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigContentStreamStatusChanged, this,
            &CLayoutToolbarDlg::slotOnContentStreamStatusChanged);
    connect(call, &CCallController::sigCallStatusChanged, this, &CLayoutToolbarDlg::slotOnCallStatusChanged);
    connect(call, &CCallController::sigHosterInfo, this, &CLayoutToolbarDlg::slotHosterInfo);
    connect(call, &CCallController::sigConferenceRoleChanged, this, &CLayoutToolbarDlg::slotConferenceRoleChanged);
    connect(call, &CCallController::sigConferenceLockChanged, this, &CLayoutToolbarDlg::slotConferenceLockChanged);
    connect(call, &CCallController::sigConferenceRemainMinutes, this, &CLayoutToolbarDlg::slotConfExtendInfo);
    connect(call, &CCallController::sigOnAttendenceFaceCheckIn, this, &CLayoutToolbarDlg::slotOnAttendenceFaceCheckIn);

    // Without an SDK manager the bar still follows the call controller and the chat, but gets no
    // mute, volume, device, participant or layout events from here.
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventMicMuted, this, &CLayoutToolbarDlg::slotOnMicMuted);
        connect(zv, &CZVSdkManager::eventMicMutedShow, this, &CLayoutToolbarDlg::slotOnMicMutedShow);
        connect(zv, &CZVSdkManager::eventVideoMutedShow, this, &CLayoutToolbarDlg::slotOnVideoMutedShow);
        connect(zv, &CZVSdkManager::eventParticipant, this, &CLayoutToolbarDlg::slotOnParticipant);
        connect(zv, &CZVSdkManager::eventParticipantHold, this, &CLayoutToolbarDlg::slotOnParticipantHold);
        connect(zv, &CZVSdkManager::eventParticipantInfo, this, &CLayoutToolbarDlg::slotOnParticipantInfo);
        connect(zv, &CZVSdkManager::eventVoteInvitation, this, &CLayoutToolbarDlg::slotOnVoteInvitation);
        connect(zv, &CZVSdkManager::eventVolume, this, &CLayoutToolbarDlg::slotVolume);
        connect(zv, &CZVSdkManager::eventDeviceAdded, this, &CLayoutToolbarDlg::slotOnDeviceAdded);
        connect(zv, &CZVSdkManager::eventDeviceRemoved, this, &CLayoutToolbarDlg::slotOnDeviceRemoved);
        connect(zv, &CZVSdkManager::eventLayoutIndication, this, &CLayoutToolbarDlg::slotOnLayoutIndication);
    }

    // Unlike existing(), instance() creates the chat window if there is none, so building a bar
    // also brings the chat into being. The destructor asks existing() instead, as the chat may
    // already be gone by then.
    CChatDlg *chat = CChatDlg::instance();
    connect(chat, &CChatDlg::signal_outlayout, this, &CLayoutToolbarDlg::slotPopChatWindow);
    connect(chat, &CChatDlg::signal_unreadMessageInfo, this, &CLayoutToolbarDlg::slot_unreadMessageInfo);
    connect(chat, &CChatDlg::signal_setChatButtonVisible, this, &CLayoutToolbarDlg::slot_setChatButtonVisible);
    connect(CLinguist::instance(), &CLinguist::sigLanguageChanged, this, &CLayoutToolbarDlg::slotOnLanguageChanged);
    connect(m_pExtendTipsWidget, &CExtendTipsWidget::sigConfExtend, this, &CLayoutToolbarDlg::slotOnExtendClicked);
}

// ---- texts and scale ----

void CLayoutToolbarDlg::retranslateUi()
{
    m_pBtnHangup->setText(tr("Hang Up"));
    applyButtonTexts();
}

// The first text belongs to the unchecked state and the second to the checked one. For the
// microphone and the camera they name what a click would do: a microphone that is off reads
// Unmute.
void CLayoutToolbarDlg::applyButtonTexts()
{
    m_pBtnEnableMic->setTexts(tr("Unmute"), tr("Mute"));
    m_pBtnEnableCamera->setTexts(tr("Enable Video"), tr("Stop Video"));
    m_pBtnShare->setTexts(tr("Share"), QString());
    m_pBtnInvite->setTexts(tr("Invite"), QString());
    m_pBtnRequest->setTexts(tr("Raise Hand"), QString());
    m_pBtnContentDrawing->setTexts(tr("Enable Drawing"), tr("Stop Drawing"));
    m_pBtnSwitchLayout->setTexts(tr("Layout"), QString());
    m_pBtnRecord->setTexts(tr("Record"), QString());
    // The word is the same in both states but has to be given twice: the button is checkable, and
    // an empty second text would blank the caption while it is checked.
    m_pBtnVolume->setTexts(tr("Volume"), tr("Volume"));
    m_pBtnAudioMode->setTexts(tr("Audio Mode"), tr("Video Mode"));
    m_pBtnChangeName->setTexts(tr("Rename"), QString());
    m_pBtnMore->setTexts(tr("More"), QString());
    // Setting the numbers again makes the participant button build its caption in the new
    // language.
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::updateConfMngtCaption()
{
    // The button shows the count the engine reports, the waiting count as its badge and the lock as its icon;
    // its role word is read again here, so a host role that came with the host information shows at once.
    m_pBtnConfMngt->setNumber(m_strParticipantNumber);
    m_pBtnConfMngt->setHoldNumber(m_strParticipantHoldNumber);
    m_pBtnConfMngt->setLocked(m_bConferenceLocked);
}

void CLayoutToolbarDlg::slotOnLanguageChanged()
{
    retranslateUi();
    // Only an open question is taken down and asked again. Without this test a language change
    // would act like a click on Hang Up.
    if (m_pHangupAlertDlg) {
        // The open confirmation takes the new language with its next opening.
        destroyHangupAlertDlg();
        slotOnBtnHangupClicked();
    }
}

// A scale of 0 or less counts as 1, so no size collapses to nothing. The bar is laid out again
// even when the value has not changed.
void CLayoutToolbarDlg::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    onScreenChanged();
}

// Works out each size from its constant at scale 1 and not from the current size, so rounding does
// not add up over repeated changes. It uses the buttons and tips directly and may run only after
// initWidgets().
void CLayoutToolbarDlg::onScreenChanged()
{
    qInfo() << "m_scale:" << m_dScale;
    // Cuts the fraction: at scale 1.25 the bar height of 64 becomes 80, and the font size of 14
    // becomes 17, not 17.5.
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    setStyleSheet(QString());
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/layout-toolbar-dlg.qss"), m_dScale);
    // A fixed height sets both limits, so it replaces the minimum height given in initWidgets().
    setFixedHeight(px(kBarHeight));
    m_pMainLayout->setSpacing(px(kSpacing));
    m_pMainLayout->setContentsMargins(px(kSideMargin), 0, px(kSideMargin), 0);
    m_pWidgetAv->setFixedHeight(px(kButtonSize));
    m_pWidgetControl->setFixedHeight(px(kButtonSize));
    m_pBtnSelectMicUp->setFixedSize(px(kArrowWidth), px(kButtonSize));
    m_pBtnSelectCameraUp->setFixedSize(px(kArrowWidth), px(kButtonSize));
    m_pBtnHangup->setFixedSize(px(kHangupWidth), px(kHangupHeight));
    QFont hangupFont = m_pBtnHangup->font();
    hangupFont.setPixelSize(px(kHangupFontSize));
    m_pBtnHangup->setFont(hangupFont);
    // The button's own rule: the bar's sheet alone left the caption at its unscaled size.
    m_pBtnHangup->setStyleSheet(QStringLiteral("font-size: %1px;").arg(px(kHangupFontSize)));
    m_pBtnEnableMic->setScale(m_dScale);
    // The microphone button stays square, while the participant button below gets only a minimum
    // width, so that longer numbers can widen it.
    m_pBtnEnableMic->setFixedSize(px(kButtonSize), px(kButtonSize));
    m_pBtnConfMngt->setScale(m_dScale);
    m_pBtnConfMngt->setFixedHeight(px(kButtonSize));
    m_pBtnConfMngt->setMinimumWidth(px(kButtonSize));
    // The microphone and participant buttons are missing here because they are sized above. A new
    // tool button has to be added to this list, or it will not follow the scale.
    const QList<CLayoutToolBarButton *> buttons = {
        m_pBtnEnableCamera,   m_pBtnShare,        m_pBtnInvite, m_pBtnRequest,
        m_pBtnContentDrawing, m_pBtnSwitchLayout, m_pBtnRecord, m_pBtnVolume,
        m_pBtnAudioMode,      m_pBtnChangeName,   m_pBtnMore};
    for (CLayoutToolBarButton *button : buttons) {
        // Sets the icon, the margins and the caption font, and with them the size hint from which
        // a growing button takes its width.
        button->setScale(m_dScale);
        button->setFixedHeight(px(kButtonSize));
        // A growing button takes the width of its caption, at least that of its icon and margins (56 at scale 1);
        // an explicit minimum would let the bar squeeze it below its caption.
        if (button->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
            button->setFixedWidth(px(kButtonSize));
    }
    if (m_bCallConnected)
        refreshMicAndCameraBtnStatus();
    // Until a layout mode is known the stored value is not used.
    if (m_bLayoutModeKnown)
        onLayoutModeChanged(m_layoutMode);
    if (m_pMessageArrowWidget)
        m_pMessageArrowWidget->updateQss(m_dScale);
    // The tips never shrink below their designed size on a small-scale screen.
    const double tipScale = qMax(m_dScale, 1.0);
    // With a bar scale of 0.75 these two tips get 1.0; with 1.5 they get 1.5.
    m_pInviteTipsWidget->updateQss(tipScale);
    m_pExtendTipsWidget->updateQss(tipScale);
    m_pSpeechRequestTipsWidget->updateQss(m_dScale);
    // Comes last, because only now do the bar, its buttons and the tips have their new sizes.
    updateTipsPos();
}

// ---- window events ----

void CLayoutToolbarDlg::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The drawing panel and the message bubble are separate windows, which Qt does not move along
    // with the bar. Hidden ones are skipped; showEvent() places the panel again when it brings it
    // back.
    if (m_pDrawingToolbarDlg && m_pDrawingToolbarDlg->isVisible())
        placeDrawingToolbar();
    if (m_pMessageArrowWidget && m_pMessageArrowWidget->isVisible())
        placeMessageBubble();
    updateTipsPos();
}

void CLayoutToolbarDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bar can change its size without moving, and then no move event comes to place the panel
    // and the tips.
    if (m_pDrawingToolbarDlg && m_pDrawingToolbarDlg->isVisible())
        placeDrawingToolbar();
    updateTipsPos();
}

void CLayoutToolbarDlg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The drawing tools went with the bar (hidden, or made a window anew under another owner): while drawing is
    // on they come back with it.
    if (m_pDrawingToolbarDlg && m_pBtnContentDrawing->isChecked() && m_pDrawingToolbarDlg->isHidden()) {
        m_pDrawingToolbarDlg->show();
        placeDrawingToolbar();
    }
    // Call types 1 and 2 leave here, so showing the bar brings back no tips in them. The drawing
    // tools above come back whatever the type.
    if (isP2pCall()) {
        qInfo() << "do not show invite,speech-request tips for call type:"
                << CCallController::instance()->getCallType();
        return;
    }
    // A tip the bar's hiding interrupted comes back until its time is up.
    m_pInviteTipsWidget->showTip(false);
    m_pExtendTipsWidget->showTip(false);
    m_pSpeechRequestTipsWidget->showTip(false);
    updateTipsPos();
}

void CLayoutToolbarDlg::hideEvent(QHideEvent *event)
{
    // As a window of its own the bubble could stay on screen without the bar. showEvent() does not
    // bring it back.
    if (m_pMessageArrowWidget)
        m_pMessageArrowWidget->hide();
    hideTips();
    QWidget::hideEvent(event);
}

void CLayoutToolbarDlg::enterEvent(QEvent *event)
{
    // Reports that the pointer has reached the bar and leaves the reaction to whoever is
    // connected; the bar itself changes nothing.
    emit sigShowToolBar();
    QWidget::enterEvent(event);
}

// ---- facts ----

bool CLayoutToolbarDlg::isLinuxDesktop() const
{
    // Only these three system types count; for any other value the answer is false.
    const int os = COperatingSystem::instance()->getOSType();
    return os == COperatingSystem::Kylin || os == COperatingSystem::UOS || os == COperatingSystem::NFS_China;
}

bool CLayoutToolbarDlg::isWebinarAttendee() const
{
    return CCallController::instance()->isWebinarAttendee();
}

bool CLayoutToolbarDlg::isP2pCall() const
{
    // Only the values 1 and 2 count; showEvent() relies on this to hold back the tips.
    const int callType = CCallController::instance()->getCallType();
    return callType == 1 || callType == 2;
}

bool CLayoutToolbarDlg::specificToolbar() const
{
    // Without a configuration object the answer is false, and initWidgets() then goes by the
    // feature flags alone.
    CAppConfigUtils *app = CAppConfigUtils::instance();
    return app && app->getSpecificToolbar4Tarn();
}

} // namespace views
} // namespace zv_app
