/*
 * Builds the button bar of the meeting window and keeps its buttons, tips, popups and helper
 * windows in step with the call. Events arrive from the call controller, the engine manager, the
 * chat window and the language switch; the slots turn them into button states and member flags,
 * while wishes such as a layout change leave as signals for the owner to carry out. After a
 * microphone or camera switch the state is read back from the controller, so the button shows what
 * was achieved. Widgets must exist before signals are connected or a scale is applied. The end of
 * a call resets what the meeting left behind.
 */
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/cmenumorewidget.h"
#include "views/meeting/controls/ccontrolvolumewidget.h"
#include "views/meeting/controls/cextendtipswidget.h"
#include "views/meeting/controls/cinvitetipswidget.h"
#include "views/meeting/controls/cnumberbutton.h"
#include "views/meeting/controls/cselectviewmodewidget.h"
#include "views/meeting/controls/cspeechrequesttipswidget.h"
#include "views/meeting/controls/menuaudiowidget.h"
#include "views/meeting/controls/menuvideowidget.h"

#include "helpers/cappconfigutils.h"
#include "helpers/clinguist.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/annotation/clayoutdrawingtoolbardlg.h"
#include "views/base/alertdlg.h"
#include "views/base/cwidgetutils.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/controls/clayouttoolbarbutton.h"
#include "views/controls/clayouttoolbarmutebutton.h"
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
    // Q_INIT_RESOURCE declares a function at the place where it is used, so this helper has to
    // stay outside every namespace; moved into zv_app::views it would no longer link.
    Q_INIT_RESOURCE(toolbar);
    Q_INIT_RESOURCE(share);
}

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::COperatingSystem;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;
using zv_app::models::CLinguist;
using zv_app::models::CLoginManager;
using zv_app::models::CMeetingFrameWorkArgsParser;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// Sizes in pixels at scale 1.0; onScreenChanged multiplies those it uses by the current scale. The
// bar is 8 pixels higher than its buttons, which leaves 4 above and 4 below at scale 1.
constexpr int kBarHeight = 64;
constexpr int kButtonSize = 56;
constexpr int kArrowWidth = 24;
constexpr int kSpacing = 8;
constexpr int kSideMargin = 32;
constexpr int kHangupWidth = 104;
constexpr int kHangupHeight = 32;
constexpr int kHangupFontSize = 14;
constexpr int kDrawingGap = 10;
constexpr int kInviteTipDelayMs = 10;

const char kImageFolder[] = ":/resources/images/layout-operationbar/";

QString imagePath(const char *name)
{
    return QLatin1String(kImageFolder) + QLatin1String(name);
}

// Gives a style sheet fragment, not a path: "icon_share.svg" becomes "image:
// url(:/resources/images/layout-operationbar/icon_share.svg);". The microphone button is the
// exception among the buttons and is given bare paths from imagePath, so the two helpers cannot be
// swapped.
QString imageStyle(const char *name)
{
    return QStringLiteral("image: url(%1);").arg(imagePath(name));
}

// Asks the login manager at every use instead of keeping a copy from construction time, so
// visibility is worked out from the login as it stands when a slot runs.
const zv::engine::ZVFeatureSupport &features()
{
    return CLoginManager::instance()->getLoginUserInfo().featureSupport;
}

// The horizontal policy chosen here is read again in onScreenChanged: a Fixed button becomes a
// square of 56 pixels at scale 1, while a Minimum button gets only its height fixed and takes its
// width from the caption. Passing the wrong value for a long caption would cut it off.
CLayoutToolBarButton *toolButton(QWidget *parent, const char *name, bool canGrow)
{
    auto *button = new CLayoutToolBarButton(parent);
    button->setObjectName(QLatin1String(name));
    // A button that may grow never shrinks below its caption.
    button->setSizePolicy(canGrow ? QSizePolicy::Minimum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QPushButton *arrowButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CLayoutToolbarDlg::CLayoutToolbarDlg(QWidget *parent)
    : QWidget(parent)
{
    // The static initializer runs once per process, with the first bar, however many bars are made
    // later. The comma expression is only there to give the variable a value.
    static const bool resources = (registerToolbarResources(), true);
    Q_UNUSED(resources);
    qRegisterMetaType<CToolbarMoreItems>("zv_app::views::CToolbarMoreItems");
    initWidgets();
    initConnect();
    // Has to follow initWidgets, because onScreenChanged uses the buttons, the layout and the
    // three tips without checking them for null.
    setScale(1.0);
    // A bar made while the call already runs (the meeting window can be built late) starts from the call as it
    // stands instead of waiting for events that have already passed.
    CCallController *call = CCallController::instance();
    if (call->getCallStatus() == enums::Connected) {
        // The same two slots that serve live events are called by hand, status first and host
        // information second. The first runs the webinar setup and sets the connected flag, the
        // second decides on invite, record and grouping.
        slotOnCallStatusChanged(enums::Connected);
        zv::engine::ZVHosterInfo hoster;
        hoster.isHoster = call->isConferenceHoster();
        const QByteArray confId = call->getConfId().toUtf8();
        // qstrncpy cuts an id that is too long for the field and still ends it with a zero byte,
        // which slotHosterInfo needs when it reads the field as a C string.
        qstrncpy(hoster.confId, confId.constData(), sizeof hoster.confId);
        slotHosterInfo(hoster);
    }
}

CLayoutToolbarDlg::~CLayoutToolbarDlg()
{
    // The chat window is the program's; it must outlive this bar, not die with it as a child.
    if (CChatDlg *chat = CChatDlg::existing()) {
        if (chat->parentWidget() == this || (chat->parentWidget() && isAncestorOf(chat))) {
            // Disconnected before the window is hidden, so nothing that hiding sets off can call
            // slotOnChatWindowClose on a bar that is being destroyed.
            disconnect(chat, &CChatDlg::closeWindow, this, &CLayoutToolbarDlg::slotOnChatWindowClose);
            chat->hide();
            chat->setParent(nullptr);
        }
    }
    destroyHangupAlertDlg();
    // The bubble is also a child of the bar. Deleting it here takes it out of the child list, so
    // the QWidget destructor does not delete it a second time.
    delete m_pMessageArrowWidget;
}

// Creates every widget once and sets the first visibility from the login's features and the
// toolbar configuration. Nothing here depends on a running call; updateWebinarConfType and
// slotHosterInfo correct the picture when call data arrives.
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
    // This stretch and its counterpart at the start of widget_control take up the spare width of
    // their groups. That keeps the microphone and camera at the left end, the hang-up button at
    // the right end and the remaining buttons in between.
    av->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pMainLayout->addWidget(m_pWidgetAv);

    m_pBtnShare = toolButton(this, "m_pBtnShare", false);
    m_pBtnInvite = toolButton(this, "m_pBtnInvite", false);
    m_pBtnRequest = toolButton(this, "m_pBtnRequest", true);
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
    // The order of this list is the order on the bar from left to right. The casts are needed
    // because a braced list in a range loop must have one element type, and the buttons are of
    // different classes.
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

    // For the microphone and camera checked means that the device is on, but for the volume button
    // it means muted. A click flips the state before the slot runs, so the click handlers read
    // isChecked as the user's wish, not as the former state.
    m_pBtnEnableMic->setCheckable(true);
    m_pBtnEnableCamera->setCheckable(true);
    m_pBtnContentDrawing->setCheckable(true);
    m_pBtnVolume->setCheckable(true);
    m_pBtnAudioMode->setCheckable(true);
    m_pBtnEnableMic->setImages(imagePath("icon_mute.svg"), imagePath("icon_unmute.svg"),
                               imagePath("icon_unmute_full.svg"));
    m_pBtnEnableCamera->setImages(imageStyle("icon_suspend-camera.svg"), imageStyle("icon_resume-camera.svg"));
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

    // With the specific toolbar, camera, share, invite, management and More stay hidden whatever
    // the account allows; otherwise the feature switches decide.
    const bool specific = specificToolbar();
    const zv::engine::ZVFeatureSupport &f = features();
    m_pBtnMore->setVisible(!specific);
    m_pBtnInvite->setVisible(!specific);
    m_pBtnEnableCamera->setVisible(!specific && f.cameraEnabled);
    m_pBtnSelectCameraUp->setVisible(!specific && f.cameraEnabled);
    m_pBtnShare->setVisible(!specific && f.screenShareEnabled);
    m_pBtnConfMngt->setVisible(!specific && f.confManagementWeb);
    // These start hidden whatever the features say. The request button appears for webinar
    // attendees, the record button for a host on a recent enough version, and the drawing button
    // while content is received with the specific toolbar.
    m_pBtnRequest->hide();
    m_pBtnAudioMode->hide();
    m_pBtnChangeName->hide();
    m_pBtnRecord->hide();
    m_pBtnContentDrawing->hide();
    m_bShowPicture = false;

    // The new-message bubble is a window of its own above the bar; it waits hidden for the first message.
    m_pMessageArrowWidget = new CMessageArrowWidget(nullptr);
    // setParent with one argument would clear the window flags and turn the bubble into an
    // ordinary child, clipped to the bar's area. Passing the flags along keeps it a frameless
    // window that still belongs to the bar and is deleted with it.
    m_pMessageArrowWidget->setParent(this, m_pMessageArrowWidget->windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    m_pMessageArrowWidget->setMessage(QStringLiteral("testuser"), QStringLiteral("testcontent..."));
    m_pMessageArrowWidget->hide();
    m_pInviteTipsWidget = new CInviteTipsWidget(this);
    m_pExtendTipsWidget = new CExtendTipsWidget(this);
    m_pSpeechRequestTipsWidget = new CSpeechRequestTipsWidget(this);
    for (QWidget *tip : {static_cast<QWidget *>(m_pInviteTipsWidget), static_cast<QWidget *>(m_pExtendTipsWidget),
                         static_cast<QWidget *>(m_pSpeechRequestTipsWidget)})
        tip->hide();
    // Runs last because it writes captions to every button, the participants button included.
    retranslateUi();
}

// Wires the bar once, after initWidgets. Popups and the share and drawing windows are made later
// and are connected where they are created, so a new entry in a menu is wired in the slot that
// opens that menu.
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

    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigContentStreamStatusChanged, this,
            &CLayoutToolbarDlg::slotOnContentStreamStatusChanged);
    connect(call, &CCallController::sigCallStatusChanged, this, &CLayoutToolbarDlg::slotOnCallStatusChanged);
    connect(call, &CCallController::sigHosterInfo, this, &CLayoutToolbarDlg::slotHosterInfo);
    connect(call, &CCallController::sigConferenceRoleChanged, this, &CLayoutToolbarDlg::slotConferenceRoleChanged);
    connect(call, &CCallController::sigConferenceLockChanged, this, &CLayoutToolbarDlg::slotConferenceLockChanged);
    connect(call, &CCallController::sigConferenceRemainMinutes, this, &CLayoutToolbarDlg::slotConfExtendInfo);
    connect(call, &CCallController::sigOnAttendenceFaceCheckIn, this, &CLayoutToolbarDlg::slotOnAttendenceFaceCheckIn);

    // Without an engine manager the bar still works with the call controller alone; it then gets
    // no reports of mute, participants, devices, volume or votes.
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

// The first text belongs to the unchecked state and the second to the checked one, and each names
// what a click will do: a microphone that is on is checked and reads "Mute". Buttons that cannot
// be checked pass an empty second text.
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
    m_pBtnVolume->setTexts(tr("Volume"), tr("Volume"));
    m_pBtnAudioMode->setTexts(tr("Audio Mode"), tr("Video Mode"));
    m_pBtnChangeName->setTexts(tr("Rename"), QString());
    m_pBtnMore->setTexts(tr("More"), QString());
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
    if (m_pHangupAlertDlg) {
        // The open confirmation takes the new language with its next opening.
        destroyHangupAlertDlg();
        slotOnBtnHangupClicked();
    }
}

// Stores the scale and lays everything out again. Zero and negative values count as 1.0, so the
// sizes computed from it cannot collapse to nothing through a missing scale.
void CLayoutToolbarDlg::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    onScreenChanged();
}

// Applies the current scale to the whole bar and may run any number of times. Each size is
// computed from the constants and not from the present size, so repeated changes do not add up
// rounding errors.
void CLayoutToolbarDlg::onScreenChanged()
{
    qInfo() << "m_scale:" << m_dScale;
    // The result is cut off, not rounded: at 1.25 the bar height of 64 becomes 80, and the hang-up
    // caption of 14 becomes 17 instead of 17.5.
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    setStyleSheet(QString());
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/layout-toolbar-dlg.qss"), m_dScale);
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
    m_pBtnEnableMic->setFixedSize(px(kButtonSize), px(kButtonSize));
    m_pBtnConfMngt->setScale(m_dScale);
    m_pBtnConfMngt->setFixedHeight(px(kButtonSize));
    m_pBtnConfMngt->setMinimumWidth(px(kButtonSize));
    const QList<CLayoutToolBarButton *> buttons = {
        m_pBtnEnableCamera,   m_pBtnShare,        m_pBtnInvite, m_pBtnRequest,
        m_pBtnContentDrawing, m_pBtnSwitchLayout, m_pBtnRecord, m_pBtnVolume,
        m_pBtnAudioMode,      m_pBtnChangeName,   m_pBtnMore};
    for (CLayoutToolBarButton *button : buttons) {
        button->setScale(m_dScale);
        button->setFixedHeight(px(kButtonSize));
        // A growing button takes the width of its caption, at least that of its icon and margins (56 at scale 1);
        // an explicit minimum would let the bar squeeze it below its caption.
        if (button->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
            button->setFixedWidth(px(kButtonSize));
    }
    // Goes through checkMicStatus, so a change of scale during a call also emits
    // sigIsLocalMicEnabled once more with the current state.
    if (m_bCallConnected)
        refreshMicAndCameraBtnStatus();
    // Until the first mode is reported m_layoutMode says nothing about the meeting, so the gallery
    // icon from initWidgets is left in place.
    if (m_bLayoutModeKnown)
        onLayoutModeChanged(m_layoutMode);
    if (m_pMessageArrowWidget)
        m_pMessageArrowWidget->updateQss(m_dScale);
    // The tips never shrink below their designed size on a small-scale screen.
    const double tipScale = qMax(m_dScale, 1.0);
    m_pInviteTipsWidget->updateQss(tipScale);
    m_pExtendTipsWidget->updateQss(tipScale);
    // Unlike the two tips above, this one follows the scale below 1.0 as well: at 0.8 it gets 0.8
    // while the others stay at 1.0. slotOnParticipantInfo passes the same unlimited scale.
    m_pSpeechRequestTipsWidget->updateQss(m_dScale);
    updateTipsPos();
}

// ---- for the layout manager ----

void CLayoutToolbarDlg::setShowPromptFlag(bool show)
{
    qInfo() << "show:" << show;
    m_bShowPromptFlag = show;
}

bool CLayoutToolbarDlg::isMicButtonChecked() const
{
    return m_pBtnEnableMic->isChecked();
}

// Content and whiteboard variants of a mode share one picture. A mode without a picture gives an
// empty string, which onLayoutModeChanged reads as "leave the icon alone", so a new mode added to
// the enum keeps the former icon until it gets a case here.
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
    // The mode is stored even when it has no icon, since the layout picker and updateShowPicture
    // depend on the real mode and not on the one the icon shows.
    m_layoutMode = mode;
    m_bLayoutModeKnown = true;
    const QString icon = layoutIconOf(mode);
    // Sharing and audio-only modes keep the icon of the mode the user can come back to.
    if (!icon.isEmpty())
        m_pBtnSwitchLayout->setImages(icon, QString());
}

// Offers the modes of the family the current one belongs to: four for received content, three for
// a whiteboard and three for plain video. From BALANCE_MODE the picker offers the four content
// modes, BALANCE_MODE among them. Any mode not named, audio-only included, falls to the plain
// video list and may then be missing from the list it gets.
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

// Sets whether the More menu offers to show the picture; it does not show the picture itself. True
// therefore means that the picture is hidden at the moment and can be brought back.
void CLayoutToolbarDlg::updateShowPicture(bool show)
{
    // In audio-only mode a request to offer the entry is dropped and the flag keeps its value;
    // switching the entry off still works.
    if (show && m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qWarning() << "m_layoutMode is AUDIO_ONLY_MODE and can not show button ShowPicture";
        return;
    }
    if (features().cameraEnabled) {
        m_bShowPicture = show;
    } else {
        qInfo() << "hide show floating dialog button for featureSupport.cameraEnabled";
        m_bShowPicture = false;
    }
}

// Adapts the buttons to a mode that has already been decided; it emits nothing and does not switch
// the call. Turning audio mode on hides everything to do with video, turning it off restores only
// what the account and the role permit.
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
        // Kind 7 is a webinar, and there only role 0 gets camera and share back. Kind 7 with role
        // 1 gives false, kind 7 with role 0 gives true, and any other kind gives true whatever the
        // role.
        const bool notWebinarGuest = call->getConferenceKind() != 7 || call->getConferenceRole() == 0;
        if (notWebinarGuest && !specificToolbar()) {
            const zv::engine::ZVFeatureSupport &f = features();
            m_pBtnEnableCamera->setVisible(f.cameraEnabled);
            m_pBtnSelectCameraUp->setVisible(f.cameraEnabled);
            m_pBtnShare->setVisible(f.screenShareEnabled);
        }
        m_pBtnSwitchLayout->show();
    }
    // Hiding or showing buttons shifts their neighbours in the layout, so the tips that point at
    // them are placed again.
    updateInviteTipsPos();
    updateExtendTipsPos();
    if (isWebinarAttendee())
        m_pBtnAudioMode->setChecked(on);
}

void CLayoutToolbarDlg::setIsRemoteMuted(bool muted)
{
    m_bIsRemoteMuted = muted;
    updateMoreModeVisibility();
}

void CLayoutToolbarDlg::refreshMoreFlags()
{
    CAppConfigUtils *app = CAppConfigUtils::instance();
    const zv::engine::ZVFeatureSupport &f = features();
    // Audio mode needs both the program's setting and the account's feature. Missing program
    // settings count as permission, which leaves the decision to the account.
    m_bShowAudioMode = (app ? app->getEnableAudioCall() : true) && f.switchingToAudioConference;
    m_bShowChangeDisplayName = f.sitenameIsChangeable;
}

// Decides on the More button from three flags: audio mode, renaming and remote mute. One of them
// is enough to show it. The specific toolbar hides the button before the flags are even read.
void CLayoutToolbarDlg::updateMoreModeVisibility()
{
    if (specificToolbar()) {
        m_pBtnMore->hide();
        return;
    }
    refreshMoreFlags();
    // Used for the log line only; the visibility below does not depend on it.
    const int modeType = CZVSdkManager::instance() ? CZVSdkManager::instance()->videoActive() : 0;
    qInfo() << "showAudioMode " << m_bShowAudioMode << ", modeType" << modeType << ", showChangeDisplayName"
            << m_bShowChangeDisplayName << ", isRemoteMuted" << m_bIsRemoteMuted;
    m_pBtnMore->setVisible(m_bShowAudioMode || m_bShowChangeDisplayName || m_bIsRemoteMuted);
    updateInviteTipsPos();
    updateExtendTipsPos();
}

// Sets the bar up for the user's part in the conference, on connection and again at each change of
// role. A webinar attendee loses the microphone, camera and share buttons, has both devices
// switched off and gets the request button; everyone else gets the normal set, limited by the
// features.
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
        call->enableMic(false);
        // The state is read back because enableMic gives no result here. The button is set to off
        // only when the controller confirms it; the camera below is treated in the same way.
        if (call->micEnabled()) {
            qWarning() << "Failed to enableMic false";
            return;
        }
        refreshEnableMicBtnStatus(false);
        m_pBtnEnableCamera->hide();
        m_pBtnSelectCameraUp->hide();
        call->enableCamera(false);
        if (call->cameraEnabled()) {
            qWarning() << "Failed to enableCamera false";
            return;
        }
        refreshEnableCameraBtnStatus(false);
        return;
    }
    // Undoes what the attendee branch hid, for a user who has been promoted. The setVisible calls
    // further down then narrow camera and share to what features and audio mode allow, so they
    // must stay after these lines.
    m_pBtnEnableMic->show();
    m_pBtnSelectMicUp->show();
    m_pBtnEnableCamera->show();
    m_pBtnSelectCameraUp->show();
    m_pBtnShare->show();
    m_pBtnRequest->hide();
    m_pBtnAudioMode->hide();
    m_pBtnChangeName->hide();
    m_pBtnMore->show();
    refreshMicAndCameraBtnStatus();
    const bool camera = !specific && f.cameraEnabled && !m_bAudioMode;
    m_pBtnEnableCamera->setVisible(camera);
    m_pBtnSelectCameraUp->setVisible(camera);
    m_pBtnShare->setVisible(!specific && f.screenShareEnabled && !m_bAudioMode);
    m_pBtnConfMngt->setVisible(!specific && f.confManagementWeb);
}

// Shows or hides the invite button and its tip. It does nothing for the specific toolbar and for a
// two-party call; otherwise the button needs the account's feature, the host role and a start that
// was not embedded under the one excluded brand.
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
    // Spaces around the brand are ignored but case is not: the same word with a capital letter
    // does not match and leaves the invite button available.
    const bool embeddedForOrbelane = args && args->isValid() && args->getBrand().trimmed() == QLatin1String("orbelane");
    if (features().inviteInConference && isHoster && !embeddedForOrbelane) {
        m_pBtnInvite->show();
        emit sigShowToolBar();
        // Host information can arrive several times in a meeting; a tip that is already up is not
        // started anew.
        if (!m_pInviteTipsWidget->isVisible())
            m_pInviteTipsWidget->showTip(true);
        // The button has only just joined the bar's layout: its place is known once the layout has run.
        QTimer::singleShot(kInviteTipDelayMs, this, &CLayoutToolbarDlg::updateInviteTipsPos);
    } else {
        m_pBtnInvite->hide();
        m_pInviteTipsWidget->hide();
    }
    // The participants button reads its role word again when its numbers are set, so a new host
    // sees the change without waiting for the next count.
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::refreshMicAndCameraBtnStatus()
{
    checkMicStatus();
    checkCameraStatus();
}

// Acts as if the user had clicked: the button gets the wished state and the click handler carries
// it out. Setting the button first is essential, because the handler takes its wish from
// isChecked. Prompt, signal and the way back after a failure are then the same as for a real
// click.
void CLayoutToolbarDlg::muteAudio()
{
    m_pBtnEnableMic->setChecked(false);
    slotOnBtnEnableMicClicked();
}

void CLayoutToolbarDlg::UnmuteAudio()
{
    m_pBtnEnableMic->setChecked(true);
    slotOnBtnEnableMicClicked();
}

// ---- microphone and camera ----

void CLayoutToolbarDlg::slotOnBtnEnableMicClicked()
{
    // The button already shows the wish. Suppose it was just checked but the microphone cannot be
    // opened: requested is true, enabled comes back false, the button returns to unchecked, and
    // neither the prompt nor sigIsLocalMicEnabled goes out. When both agree, the prompt is given
    // the muted state, hence the negation.
    const bool requested = m_pBtnEnableMic->isChecked();
    qInfo() << "isChecked:" << requested;
    CCallController *call = CCallController::instance();
    call->enableMic(requested);
    const bool enabled = call->micEnabled();
    if (enabled == requested) {
        refreshEnableMicBtnStatus(enabled);
        emit sigShowMicMutedPrompt(!enabled);
    } else {
        m_pBtnEnableMic->setChecked(enabled);
        qWarning() << "Failed to enableMic:" << requested;
    }
}

void CLayoutToolbarDlg::checkMicStatus()
{
    const bool enabled = CCallController::instance()->micEnabled();
    qInfo() << "bEnabled:" << enabled;
    refreshEnableMicBtnStatus(enabled);
}

// The one place that sets the button and tells the rest of the window about the microphone. The
// signal is emitted on each call, also when the state has not changed, so receivers must cope with
// repeats.
void CLayoutToolbarDlg::refreshEnableMicBtnStatus(bool enabled)
{
    m_pBtnEnableMic->setChecked(enabled);
    emit sigIsLocalMicEnabled(enabled);
}

void CLayoutToolbarDlg::slotOnMicMutedShow(bool mic_muted)
{
    // Has to be read before checkMicStatus, which overwrites the button with the controller's
    // state.
    const bool before = m_pBtnEnableMic->isChecked();
    qInfo() << "mic_muted:" << mic_muted << ", micButtonEnabled:" << before;
    checkMicStatus();
    // Only a change the button did not show yet is worth a prompt, and only when the engine still stands by it:
    // a report overtaken by a later switch must not say the opposite of what the button now shows.
    const bool mutedNow = !m_pBtnEnableMic->isChecked();
    // With the button on, a report of muted while the controller also says off gives true on both
    // sides and a prompt. If the user has switched on again meanwhile, mutedNow is false and
    // nothing is said. A report of unmuted for a button that is already on fails the first test.
    if (mic_muted != !before && mic_muted == mutedNow)
        emit sigShowMicMutedPrompt(mic_muted);
}

void CLayoutToolbarDlg::slotOnMicMuted(int mic_muted, int local_muted, int remote_muted)
{
    Q_UNUSED(mic_muted);
    Q_UNUSED(local_muted);
    if (!isWebinarAttendee())
        return;
    // Zero gives the attendee the microphone buttons back but does not switch the microphone on;
    // that remains the user's click. One takes them away, and any other value changes nothing.
    if (remote_muted == 0) {
        m_pBtnEnableMic->show();
        m_pBtnSelectMicUp->show();
        m_pBtnRequest->hide();
    } else if (remote_muted == 1) {
        m_pBtnEnableMic->hide();
        m_pBtnSelectMicUp->hide();
        CCallController *call = CCallController::instance();
        call->enableMic(false);
        // The request button appears only after the microphone is known to be off.
        if (call->micEnabled()) {
            qWarning() << "Failed to enableMic false";
            return;
        }
        refreshEnableMicBtnStatus(false);
        m_pBtnRequest->show();
    }
}

void CLayoutToolbarDlg::slotOnBtnEnableCameraClicked()
{
    // Same course as for the microphone: take the wish from the toggled button, try it, read the
    // result back and return the button if they differ. There is no prompt and no signal for the
    // camera.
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

void CLayoutToolbarDlg::refreshEnableCameraBtnStatus(bool enabled)
{
    m_pBtnEnableCamera->setChecked(enabled);
}

void CLayoutToolbarDlg::slotOnVideoMutedShow(int video_muted)
{
    // The reported value is ignored on purpose of the current state: the controller is asked
    // instead, so a late report cannot put an outdated state on the button.
    Q_UNUSED(video_muted);
    checkCameraStatus();
}

// ---- device menus and volume ----

void CLayoutToolbarDlg::slotOnBtnSelectMicClicked()
{
    qInfo() << "m_pAudioSelectMenu null:" << !m_popups[AudioMenu];
    // One popup of each kind at a time: while the menu is open, another click on the arrow does
    // nothing. The menu is built anew at each opening, so its device list is current without any
    // upkeep while it is closed.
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
    // The flag picks the settings page: true from the audio menu, false from the camera menu.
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

void CLayoutToolbarDlg::onDeviceChanged(int deviceType)
{
    qInfo() << "deviceType:" << deviceType;
    // Microphones and speakers are listed in the same menu, so a change of either one concerns it.
    if (deviceType == zv::engine::ZV_DEVICE_MICROPHONE || deviceType == zv::engine::ZV_DEVICE_SPEAKER) {
        if (!m_popups[AudioMenu]) {
            qInfo() << "m_pAudioSelectMenu is nullptr";
            return;
        }
        qInfo() << "refresh audio menu";
        // An open menu is replaced, not updated. The order matters: the click slot returns at once
        // while the popup entry is still set, so without closing first the old device list would
        // stay on screen.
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
    // The click has just flipped this checkable button, but it is meant only to open the volume
    // popup. Setting it from the speaker's mute state undoes the flip, and this happens before the
    // early return for a popup that is already open.
    m_pBtnVolume->setChecked(volume.mute != 0);
    if (m_popups[VolumePopup])
        return;
    auto *popup = new CControlVolumeWidget(m_dScale);
    popup->setVolume(volume.mute != 0, volume.volume);
    showPopup(VolumePopup, popup);
}

void CLayoutToolbarDlg::slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol)
{
    // Volume reports of other devices, such as the microphone, must not change the speaker's mute
    // icon.
    if (type == zv::engine::ZV_DEVICE_SPEAKER)
        m_pBtnVolume->setChecked(vol.mute != 0);
}

// ---- sharing and annotation ----

void CLayoutToolbarDlg::slotOnShareClicked()
{
    CCallController *call = CCallController::instance();
    // Status 3 means that this side is already sending content, so no second share is started.
    if (call->getContentStreamStatus() == 3) {
        qInfo() << "Can not share for SendingContentStarted";
        return;
    }
    // The picker is kept between uses, and the flag tells whether it counts as open. An open one
    // is only brought back to the front; its source list and the options the user has ticked stay
    // as they are.
    if (m_pSelectShareContentForm && m_bShowShareContentWin) {
        if (!m_pSelectShareContentForm->isVisible())
            m_pSelectShareContentForm->show();
        m_pSelectShareContentForm->raise();
        qInfo() << "reshow m_pSelectShareContentForm, return";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    // Keeps the share button silent while the sources are collected and the window is set up. The
    // former value is restored, not simply false, in case a caller had blocked the signals
    // already.
    const bool blocked = m_pBtnShare->blockSignals(true);
    // Each way out after this call hands the list back through releaseContentSourceList and
    // restores the button's signals; a new early return has to do both.
    std::vector<zv::engine::ZVContentSourceInfo *> *list = zv->getContentSourceList();
    // Nothing to share is no picker at all: an empty one would only offer a Share button that cannot work.
    if (!list || list->empty()) {
        qWarning() << "no content source to share";
        zv->releaseContentSourceList(list);
        m_pBtnShare->blockSignals(blocked);
        return;
    }
    // Created and connected only once. Connecting on every opening would deliver one choice
    // several times.
    if (!m_pSelectShareContentForm) {
        m_pSelectShareContentForm = new CSelectShareContent(nullptr);
        adoptChildWindow(m_pSelectShareContentForm);
        trackChildWindow(m_pSelectShareContentForm);
        connect(m_pSelectShareContentForm, &CSelectShareContent::sigClose, this,
                &CLayoutToolbarDlg::slotOnSelectShareContentDlgClosed);
        connect(m_pSelectShareContentForm, &CSelectShareContent::sigSelectedScreen4LocalContent, this,
                &CLayoutToolbarDlg::sigSelectedScreen4LocalContent);
    }
    m_pSelectShareContentForm->setContentSourceList(*list);
    m_pSelectShareContentForm->updateContentsScale();
    // Sound and high frame rate start switched off at each new opening, whatever was chosen for
    // the previous share.
    m_pSelectShareContentForm->setShareSoundChecked(false);
    m_pSelectShareContentForm->setContentHighFPSChecked(false);
    // A picker that is already visible stays where the user has put it.
    if (!m_pSelectShareContentForm->isVisible())
        moveToCursorScreen(m_pSelectShareContentForm);
    m_pSelectShareContentForm->show();
    m_bShowShareContentWin = true;
    // On these desktops the picker is noted as the last activated window instead of being
    // activated directly.
    if (isLinuxDesktop())
        m_nLastActivatedDlg = ShareWin;
    else
        m_pSelectShareContentForm->activateWindow();
    zv->releaseContentSourceList(list);
    // Hands over the address of the member, not the window, so a receiver must not keep it longer
    // than this bar lives.
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pSelectShareContentForm));
    m_pBtnShare->blockSignals(blocked);
}

void CLayoutToolbarDlg::slotOnBtnContentDrawingClicked()
{
    const bool requested = m_pBtnContentDrawing->isChecked();
    qInfo() << "isChecked:" << requested;
    if (CELoginManager::instance()->m_eConnectFlag) {
        // The setting runs from 1 to 4 and the drawing SDK is given 0 to 3: without a user
        // configuration the value 2 is assumed and 1 is passed on. Anything outside the range
        // leaves the SDK's setting alone.
        const int code = CUserConfigUtils::instance() ? CUserConfigUtils::instance()->getDisableTime() : 2;
        if (code >= 1 && code <= 4 && CKXSdkManager::instance())
            CKXSdkManager::instance()->setUndoType(code - 1);
    }
    m_pBtnContentDrawing->setChecked(requested);
    emit sigEnableContentDrawing(requested);
    if (requested) {
        // The drawing tools are made at the first use and only hidden afterwards. The default
        // state is set at creation, so the chosen pen or shape survives switching drawing off and
        // on; with the specific toolbar the end of the call resets it.
        if (!m_pDrawingToolbarDlg) {
            m_pDrawingToolbarDlg = new CLayoutDrawingToolbarDlg(nullptr);
            m_pDrawingToolbarDlg->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
            connect(m_pDrawingToolbarDlg, &CLayoutDrawingToolbarDlg::sigPenMode, this, &CLayoutToolbarDlg::sigPenMode);
            connect(m_pDrawingToolbarDlg, &CLayoutDrawingToolbarDlg::sigShapeMode, this,
                    &CLayoutToolbarDlg::sigShapeMode);
            connect(m_pDrawingToolbarDlg, &CLayoutDrawingToolbarDlg::sigErase, this, &CLayoutToolbarDlg::sigErase);
            m_pDrawingToolbarDlg->setDefaultStatus();
        }
        m_pDrawingToolbarDlg->show();
        // Placed after show, because the position is computed from the window's size, which may
        // not be final before the first showing.
        placeDrawingToolbar();
    } else if (m_pDrawingToolbarDlg) {
        m_pDrawingToolbarDlg->hide();
    }
}

void CLayoutToolbarDlg::placeDrawingToolbar()
{
    if (!m_pDrawingToolbarDlg)
        return;
    const QPoint bar = mapToGlobal(QPoint(0, 0));
    const QPoint button = m_pBtnContentDrawing->mapToGlobal(QPoint(0, 0));
    // Centred on the bar and 10 pixels above the drawing button. For a bar at x 100 with width
    // 1000 and tools 400 wide, x is 100 + 600 / 2 = 400; with the button at y 800 and tools 50
    // high, y is 740.
    m_pDrawingToolbarDlg->move(bar.x() + (width() - m_pDrawingToolbarDlg->width()) / 2,
                               button.y() - m_pDrawingToolbarDlg->height() - kDrawingGap);
}

void CLayoutToolbarDlg::slotOnContentStreamStatusChanged(structs::CContentStreamInfo info)
{
    qInfo() << "callStatus:" << CCallController::instance()->getCallStatus()
            << ", content status:" << info.getCurrentStatus();
    // The drawing button is offered on the bar only with the specific toolbar, and there only
    // while content is being received. When that ends the button is unchecked too, so it does not
    // come back looking switched on.
    if (!specificToolbar())
        return;
    const bool receiving = info.getCurrentStatus() == 1;
    m_pBtnContentDrawing->setVisible(receiving);
    if (!receiving)
        m_pBtnContentDrawing->setChecked(false);
    updateInviteTipsPos();
    updateExtendTipsPos();
}

// ---- layout picker ----

void CLayoutToolbarDlg::slotOnBtnSwitchLayoutClicked()
{
    qInfo() << "m_layoutMode:" << m_layoutMode;
    if (m_popups[ViewModePicker])
        return;
    const bool blocked = m_pBtnSwitchLayout->blockSignals(true);
    auto *picker = new CSelectViewModeWidget(nullptr);
    connect(picker, &CSelectViewModeWidget::signal_ChangeLayoutMode, this, &CLayoutToolbarDlg::slot_ChangeLayoutMode);
    QVector<int> modes;
    for (enums::LayoutModeType mode : offeredLayoutModes(m_layoutMode))
        modes << int(mode);
    // The current mode is passed along with the list so that the picker can relate to it; it need
    // not be among the offered ones, as in audio-only mode.
    picker->setViewModes(modes, int(m_layoutMode));
    // The bar's scale, not the screen's: the manager decides it for every window of the meeting.
    picker->setScale(m_dScale);
    showPopup(ViewModePicker, picker);
    m_pBtnSwitchLayout->blockSignals(blocked);
}

CSelectViewModeWidget *CLayoutToolbarDlg::viewModePicker() const
{
    // Null while no picker is open, so callers have to check; qobject_cast accepts a null pointer.
    return qobject_cast<CSelectViewModeWidget *>(m_popups[ViewModePicker].data());
}

void CLayoutToolbarDlg::slot_ChangeLayoutMode(enums::LayoutModeType layoutMode)
{
    // The mode was received by value and stays valid although the picker that sent it is closed
    // before the signal goes out.
    closePopup(ViewModePicker);
    emit sigChangeLayoutMode(layoutMode);
}

// ---- audio mode, raising a hand, renaming, host requests ----

void CLayoutToolbarDlg::slotOnAudioModeClicked()
{
    const bool requested = m_pBtnAudioMode->isChecked();
    qInfo() << "isChecked:" << requested;
    m_pBtnAudioMode->setChecked(requested);
    // The signal carries no direction, so its receiver has to know the present mode itself.
    // setAudioMode adapts the buttons when it is called with the new one.
    emit sigAudioMode();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnAudioModeClicked()
{
    emit sigAudioMode();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnRequestClicked()
{
    // A missing engine manager is handled like a refusal, so the user gets an answer either way.
    CZVSdkManager *zv = CZVSdkManager::instance();
    // The prompt says the request went out; the engine's refusal gets its own prompt.
    if (zv && zv->requestRemoteUnmute(true))
        emit sigrequestSpeakPrompt();
    else
        slotOnRequestSpeakRefused();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnRequestSpeak()
{
    // Does not send the request itself. It answers the More menu, which reports a refusal through
    // a signal of its own that leads to slotOnRequestSpeakRefused.
    emit sigrequestSpeakPrompt();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnRequestSpeakRefused()
{
    qWarning() << "the engine refused the speech request";
    emit sigRequestFailedPrompt(tr("The speech request could not be sent. Please try again."));
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnHostRequest()
{
    setShowPromptFlag(true);
    emit sigHostRequestPrompt();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnHostRequestRefused()
{
    qWarning() << "the engine refused the host request";
    setShowPromptFlag(true);
    emit sigRequestFailedPrompt(tr("The host request could not be sent. Please try again."));
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnChangeNameClicked()
{
    emit sigChangeDisPlayName();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnChangeDisPlayName()
{
    emit sigChangeDisPlayName();
    closePopup(MoreMenu);
}

// ---- More menu ----

CToolbarMoreItems CLayoutToolbarDlg::moreMenuItems()
{
    // Collects what the More menu may offer, at the moment it is opened. Part of it comes fresh
    // from the controller and the login, the rest from flags that slots have kept up to date since
    // the call began.
    CCallController *call = CCallController::instance();
    const bool host = call->isConferenceHoster();
    // The account's switches, as they are now (the manager asks for the More button's visibility only when the
    // remote mute changes).
    refreshMoreFlags();
    m_bHasVote = !call->getVoteId().isEmpty();
    const bool attendee = isWebinarAttendee();
    CLoginManager *login = CLoginManager::instance();
    const bool hostRequest = !host && !isP2pCall() && !attendee &&
                             login->getLoginStatus() != enums::AnonymousLoggedIn &&
                             login->isVelkinVersionAtLeast(QStringLiteral("2.2.1.0"));
    CToolbarMoreItems items;
    items.showPicture = m_bShowPicture;
    // A webinar attendee asks to speak with the request button on the bar itself, so the menu does
    // not repeat it; others get the entry while they are muted remotely.
    items.requestSpeak = attendee ? false : m_bIsRemoteMuted;
    items.audioMode = m_bShowAudioMode;
    items.chat = m_bShowChat;
    items.subConf = m_bShowSubConf;
    items.extend = host;
    items.changeDisplayName = m_bShowChangeDisplayName;
    items.vote = m_bHasVote;
    items.meetingInfo = false;
    items.statistics = false;
    items.hostRequest = hostRequest;
    items.faceCheckIn = call->getStartFaceSign();
    items.unreadChatCount = m_nUnreadMsgCount;
    return items;
}

void CLayoutToolbarDlg::slotOnBtnMoreClicked()
{
    if (m_popups[MoreMenu])
        return;
    // A snapshot: changes that arrive while the menu is open show up at its next opening.
    const CToolbarMoreItems items = moreMenuItems();
    auto *menu = new CMenuMoreWidget(m_dScale);
    menu->setFaceCheckInVisible(items.faceCheckIn);
    menu->setUnreadChatCount(items.unreadChatCount);
    // A long row of plain booleans that the compiler cannot tell apart. Their order must match the
    // parameters of setItemsVisible, or entries would appear under the wrong condition without any
    // error.
    menu->setItemsVisible(items.showPicture, items.requestSpeak, items.audioMode, items.chat, items.subConf,
                          items.extend, items.changeDisplayName, items.vote, items.meetingInfo, items.statistics,
                          items.hostRequest);
    connect(menu, &CMenuMoreWidget::signal_clicked_showPic, this, &CLayoutToolbarDlg::slotOnBtnShowPicture);
    connect(menu, &CMenuMoreWidget::signal_clicked_showAudioMode, this, &CLayoutToolbarDlg::slotOnBtnAudioModeClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_requestSpeak, this, &CLayoutToolbarDlg::slotOnBtnRequestSpeak);
    connect(menu, &CMenuMoreWidget::signal_requestSpeakRefused, this, &CLayoutToolbarDlg::slotOnRequestSpeakRefused);
    connect(menu, &CMenuMoreWidget::signal_clicked_showMessage, this, &CLayoutToolbarDlg::slotOnMessageClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_showSubConf, this, &CLayoutToolbarDlg::slotOnSubConfClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_showExtend, this, &CLayoutToolbarDlg::slotOnExtendClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_changeDisplayName, this,
            &CLayoutToolbarDlg::slotOnBtnChangeDisPlayName);
    connect(menu, &CMenuMoreWidget::signal_clicked_showVote, this, &CLayoutToolbarDlg::slotOnShowVoteWidget);
    connect(menu, &CMenuMoreWidget::signal_clicked_showHostRequest, this, &CLayoutToolbarDlg::slotOnBtnHostRequest);
    connect(menu, &CMenuMoreWidget::signal_hostRequestRefused, this, &CLayoutToolbarDlg::slotOnHostRequestRefused);
    connect(menu, &CMenuMoreWidget::signal_clicked_showFaceCheckIn, this, &CLayoutToolbarDlg::slotOnBtnFaceCheckIn);
    showPopup(MoreMenu, menu);
}

void CLayoutToolbarDlg::slotOnBtnShowPicture()
{
    emit sigOnShowPicture();
    // The picture is now on its way to the screen, so the menu stops offering it.
    updateShowPicture(false);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotHidePicture()
{
    // The inverse of the slot's name: a hidden picture can be shown again, so the menu entry is
    // switched on. In audio-only mode the request is refused there.
    updateShowPicture(true);
}

void CLayoutToolbarDlg::slotShowPicture()
{
    updateShowPicture(false);
}

void CLayoutToolbarDlg::slotOnExtendClicked()
{
    emit sigConfExtend();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnFaceCheckIn()
{
    emit sigOnFaceCheckIn();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnMessageClicked()
{
    openChatWindow();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnSubConfClicked()
{
    openSubConfWindow();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnConfMngtClicked()
{
    openManagerWindow();
}

void CLayoutToolbarDlg::slotOnConfInviteClicked()
{
    openInviteWindow();
}

void CLayoutToolbarDlg::slotOnBtnRecordClicked()
{
    openRecordWindow();
}

// ---- counters, tips and the new-message bubble ----

void CLayoutToolbarDlg::slotOnParticipant(int number)
{
    // In a webinar the plain total is not what everyone should see; slotOnParticipantInfo supplies
    // the number there and tells panelists from participants.
    if (CCallController::instance()->getConferenceKind() == 7)
        return;
    m_strParticipantNumber = QString::number(number);
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::slotOnParticipantHold(int number)
{
    m_strParticipantHoldNumber = QString::number(number);
    updateConfMngtCaption();
    // Someone waiting to be let in brings the bar up, so that the badge is noticed; a count of
    // zero only updates it.
    if (number > 0)
        emit sigShowToolBar();
}

void CLayoutToolbarDlg::slotOnParticipantInfo(zv::engine::ZVParticipantInfo info)
{
    CCallController *call = CCallController::instance();
    const bool webinar = call->getConferenceKind() == 7;
    const bool host = call->isConferenceHoster();
    // The webinar's host learns of raised hands from the tip above the participants button.
    if (webinar && host && info.handsupNumber > 0) {
        // The count is set before the tip appears, so it does not come up with the number of an
        // earlier report. With no hands raised, or for anyone but the webinar's host, the tip is
        // hidden.
        m_pSpeechRequestTipsWidget->setCount(info.handsupNumber);
        if (!m_pSpeechRequestTipsWidget->isVisible())
            m_pSpeechRequestTipsWidget->showTip(true);
        m_pSpeechRequestTipsWidget->updateQss(m_dScale);
        updateSpeechRequestTipsPos();
    } else {
        m_pSpeechRequestTipsWidget->hide();
    }
    // A webinar guest sees the panelists only. With 5 panelists and 200 participants the guest's
    // button shows 5, while the webinar's host sees 200; in any other conference the participant
    // number is shown to everyone.
    m_strParticipantNumber = QString::number(webinar && !host ? info.panelistNumber : info.participantNumber);
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::slotConferenceLockChanged()
{
    m_bConferenceLocked = CCallController::instance()->isConferenceLocked();
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::slotConfExtendInfo()
{
    if (specificToolbar())
        return;
    if (isP2pCall()) {
        qInfo() << "do not show invite tips for call type:" << CCallController::instance()->getCallType();
        return;
    }
    CCallController *call = CCallController::instance();
    if (call->isConferenceHoster()) {
        emit sigShowToolBar();
        if (!m_pExtendTipsWidget->isVisible())
            m_pExtendTipsWidget->showTip(true);
        // Set on each report and not only when the tip opens, so the minutes go on counting down
        // in a tip that is already up.
        m_pExtendTipsWidget->setMinutes(call->getRemainMinutes());
        updateExtendTipsPos();
    } else {
        m_pExtendTipsWidget->hide();
    }
}

void CLayoutToolbarDlg::slot_setChatButtonVisible(bool visible)
{
    m_bShowChat = visible;
    updateInviteTipsPos();
    updateExtendTipsPos();
}

void CLayoutToolbarDlg::slot_unreadMessageInfo(std::string username, std::string content, int num)
{
    // The count is stored before any return below, so the More button and its menu stay right even
    // when no bubble is shown.
    m_nUnreadMsgCount = num;
    m_pBtnMore->setUnreadCount(num);
    if (!m_pMessageArrowWidget)
        return;
    // An empty sender name means that there is no message to present, only a new count; a bubble
    // still showing is taken down.
    if (username.empty()) {
        m_pMessageArrowWidget->hide();
        return;
    }
    const CChatDlg *chat = CChatDlg::existing();
    // Without a chat window there is no strip that could show the message, so that counts as
    // collapsed and the bubble is allowed.
    const bool stripCollapsed = !(chat && chat->getHotShowFlag());
    if (stripCollapsed && m_layoutIndication.warm_up_type != 1) {
        m_pMessageArrowWidget->setMessage(QString::fromStdString(username), QString::fromStdString(content));
        // The bar is asked for first, since a directly connected receiver can show it before the
        // next line runs. If it remains hidden the bubble is not shown, as it would point at a
        // button that is not there; the text is already set.
        emit sigShowToolBar();
        if (isVisible()) {
            m_pMessageArrowWidget->show();
            placeMessageBubble();
            m_pMessageArrowWidget->raise();
        }
    } else {
        m_pMessageArrowWidget->hide();
    }
}

void CLayoutToolbarDlg::placeMessageBubble()
{
    if (!m_pMessageArrowWidget)
        return;
    const QPoint more = m_pBtnMore->mapToGlobal(QPoint(0, 0));
    // Centred over the More button with its lower edge at the button's top. A bubble wider than
    // the button gives a negative offset: with the button at x 900, 56 wide, and a bubble of 256,
    // x becomes 900 - 200 / 2 = 800.
    m_pMessageArrowWidget->move(more.x() + (m_pBtnMore->width() - m_pMessageArrowWidget->width()) / 2,
                                more.y() - m_pMessageArrowWidget->height());
}

void CLayoutToolbarDlg::slotOnAttendenceFaceCheckIn(bool bstart)
{
    m_pBtnMore->setRedDotVisible(bstart);
}

void CLayoutToolbarDlg::slotOnLayoutIndication(zv::engine::ZVLayoutIndication layoutIndication)
{
    // Kept for slot_unreadMessageInfo, which holds the bubble back while warm_up_type is 1.
    m_layoutIndication = layoutIndication;
}

// ---- call, host and role ----

void CLayoutToolbarDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    qInfo() << "callStatus" << callStatus;
    // Taken before the switch changes the flags, so that announceReadyToShow can tell a bar that
    // has just become ready from one that was ready all along.
    const bool wasReady = isReadyToShow();
    switch (callStatus) {
    case enums::Connected:
        m_bCallConnected = true;
        setShowPromptFlag(true);
        updateWebinarConfType();
        if (CAppConfigUtils *app = CAppConfigUtils::instance()) {
            if (app->getEnableH5Preload()) {
                // Must come before the refresh, which uses the dialog pointer unchecked. With
                // preloading on, the page is loaded at connection and not at the first click.
                initConfMngtDlg();
                m_pConfMngtDlg->refreshWebPage();
            }
        }
        break;
    // The meeting goes on in these states, so neither the connected flag nor any window is
    // touched.
    case enums::OnHold:
    case enums::Transferring:
    case enums::FaceCheckIn:
        break;
    // Every status not named above counts as no call, those before a connection as well as those
    // after it. The reset therefore runs more than once and must tolerate windows that do not
    // exist or are already hidden.
    default:
        m_bCallConnected = false;
        // The next meeting has to deliver its own host information before the bar counts as ready
        // again.
        m_bHosterInfoReceived = false;
        for (CConfWebBaseDlg *dlg :
             {static_cast<CConfWebBaseDlg *>(m_pConfMngtDlg), static_cast<CConfWebBaseDlg *>(m_pConfInviteDlg),
              static_cast<CConfWebBaseDlg *>(m_pConfGroupingDlg), static_cast<CConfWebBaseDlg *>(m_pConfRecordDlg)}) {
            if (dlg) {
                // The page is released while the dialog object stays for the next meeting. Dialogs
                // are created on demand, so each of the four pointers may be null here.
                dlg->releaseWebPage();
                dlg->hide();
            }
        }
        if (m_pVoteWidget)
            m_pVoteWidget->close();
        destroyHangupAlertDlg();
        if (m_pSelectShareContentForm)
            m_pSelectShareContentForm->hide();
        // Relies on the popup kinds being numbered without gaps from 0 up to PopupKindCount; a new
        // kind placed before that last entry is closed here without further work.
        for (int kind = 0; kind < PopupKindCount; ++kind)
            closePopup(static_cast<PopupKind>(kind));
        // These flags mark windows as open even while they are hidden. Left set, slotHosterInfo
        // would refresh a grouping page and slotOnShareClicked would bring back the old picker in
        // the next meeting.
        m_bShowConfMngtWin = false;
        m_bShowConfInviteWin = false;
        m_bShowConfGroupingWin = false;
        m_bShowConfRecordWin = false;
        m_bShowShareContentWin = false;
        m_bShowChat = false;
        m_nUnreadMsgCount = 0;
        m_pBtnMore->setUnreadCount(0);
        m_bShowSubConf = false;
        m_pBtnInvite->hide();
        // A tip of the meeting that ended must not come back with the next one.
        m_pInviteTipsWidget->slot_timeout();
        m_pExtendTipsWidget->slot_timeout();
        m_pSpeechRequestTipsWidget->slot_timeout();
        m_strParticipantNumber.clear();
        m_strParticipantHoldNumber.clear();
        updateConfMngtCaption();
        if (specificToolbar()) {
            m_pBtnContentDrawing->setChecked(false);
            m_pBtnContentDrawing->hide();
            if (m_pDrawingToolbarDlg) {
                m_pDrawingToolbarDlg->hide();
                m_pDrawingToolbarDlg->setDefaultStatus();
            }
        }
        // Only the flag is cleared. The buttons follow at the next connection, when
        // updateWebinarConfType reads it to decide on camera and share.
        m_bAudioMode = false;
        break;
    }
    announceReadyToShow(wasReady);
    qInfo() << "done";
}

void CLayoutToolbarDlg::announceReadyToShow(bool wasReady)
{
    // The manager refuses the bar until the call is connected and the host information is known, and the
    // meeting window usually shows before the second arrives: the bar asks to be shown once it may be.
    if (!wasReady && isReadyToShow()) {
        qInfo() << "ready to show";
        emit sigShowToolBar();
    }
}

void CLayoutToolbarDlg::slotHosterInfo(zv::engine::ZVHosterInfo info)
{
    const QString confId = QString::fromUtf8(info.confId).trimmed();
    qInfo() << "confId:" << confId << ", isHoster:" << info.isHoster;
    const bool wasReady = isReadyToShow();
    m_bHosterInfoReceived = true;
    CCallController *call = CCallController::instance();
    // Information without a conference id leaves grouping and invite as they are, but it still
    // counts as received, and the record button and web pages below are handled all the same.
    if (!confId.isEmpty()) {
        if (!specificToolbar()) {
            const bool webinar = call->getConferenceKind() == 7;
            // Grouping needs the account's feature, the host role and a conference that is not a
            // webinar. The flag only feeds the More menu; no button on the bar changes.
            m_bShowSubConf = features().enabledGrouping && info.isHoster && !webinar;
            qInfo() << "bVisible:" << m_bShowSubConf << ", ishost:" << info.isHoster << ", isWebinar:" << webinar;
        }
        checkInviteStatus(info.isHoster);
    }
    m_pBtnRecord->setVisible(info.isHoster &&
                             CLoginManager::instance()->isVelkinVersionAtLeast(QStringLiteral("1.8.2")));
    // This page is refreshed also when its window is hidden but still counts as open, unlike the
    // invite and record pages, which have to be visible.
    if (m_pConfGroupingDlg && (m_pConfGroupingDlg->isVisible() || m_bShowConfGroupingWin))
        m_pConfGroupingDlg->refreshWebPage();
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // With preloading the management dialog is created even if the user has never opened it, so
    // its page already knows the new host. Without it, only a visible dialog is refreshed.
    if (app && app->getEnableH5Preload()) {
        initConfMngtDlg();
        m_pConfMngtDlg->refreshWebPage();
    } else if (m_pConfMngtDlg && m_pConfMngtDlg->isVisible()) {
        m_pConfMngtDlg->refreshWebPage();
    }
    if (m_pConfInviteDlg && m_pConfInviteDlg->isVisible())
        m_pConfInviteDlg->refreshWebPage();
    if (m_pConfRecordDlg && m_pConfRecordDlg->isVisible())
        m_pConfRecordDlg->refreshWebPage();
    // Comes last, so that the buttons are settled by the time the bar asks to be shown.
    announceReadyToShow(wasReady);
}

void CLayoutToolbarDlg::slotConferenceRoleChanged()
{
    updateWebinarConfType();
}

// ---- window events ----

void CLayoutToolbarDlg::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The drawing tools and the bubble are windows of their own and do not move along with the
    // bar, so each visible one is placed again.
    if (m_pDrawingToolbarDlg && m_pDrawingToolbarDlg->isVisible())
        placeDrawingToolbar();
    if (m_pMessageArrowWidget && m_pMessageArrowWidget->isVisible())
        placeMessageBubble();
    updateTipsPos();
}

void CLayoutToolbarDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pDrawingToolbarDlg && m_pDrawingToolbarDlg->isVisible())
        placeDrawingToolbar();
    updateTipsPos();
}

void CLayoutToolbarDlg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A two-party call has nobody to invite and no meeting to extend, so interrupted tips are not
    // brought back.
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
    // The bubble is a separate window, and hiding the bar does not by itself hide it; it would be
    // left floating over the video.
    if (m_pMessageArrowWidget)
        m_pMessageArrowWidget->hide();
    hideTips();
    QWidget::hideEvent(event);
}

void CLayoutToolbarDlg::enterEvent(QEvent *event)
{
    // This handler has the Qt 5 signature; Qt 6 passes a QEnterEvent, and there it would no longer
    // override the base method.
    emit sigShowToolBar();
    QWidget::enterEvent(event);
}

// ---- facts ----

bool CLayoutToolbarDlg::isLinuxDesktop() const
{
    const int os = COperatingSystem::instance()->getOSType();
    return os == COperatingSystem::Kylin || os == COperatingSystem::UOS || os == COperatingSystem::NFS_China;
}

bool CLayoutToolbarDlg::isWebinarAttendee() const
{
    CCallController *call = CCallController::instance();
    // Role 1 within kind 7 is the attendee. The role alone is not enough, since the special rules
    // for microphone and requests apply to webinars only.
    return call->getConferenceKind() == 7 && call->getConferenceRole() == 1;
}

bool CLayoutToolbarDlg::isP2pCall() const
{
    const int callType = CCallController::instance()->getCallType();
    // Types 1 and 2 are the calls between two parties; invite, extend and host request are
    // withheld for them.
    return callType == 1 || callType == 2;
}

bool CLayoutToolbarDlg::specificToolbar() const
{
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // Without a program configuration the answer is false and the normal bar is used.
    return app && app->getSpecificToolbar4Tarn();
}

} // namespace views
} // namespace zv_app
