/*
 * Runs a floating bar made of a status strip with a row of call buttons beneath it, which folds
 * away when not in use. Whether the row is open is held in the hidden flag of m_bg; the pointer,
 * the popups and a single-shot timer lead to updateTitleVisibility(), which opens or folds it, and
 * applyHeight() then fits the window and its mask. Microphone and camera clicks go to the call
 * controller, after which the buttons are set again from the SDK manager's state. Other buttons
 * open popups or just emit signals for the owner to act on.
 */
#include "views/whiteboard/whiteboardtopwidget.h"
#include "views/base/cuienvironment.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/cwidgetutils.h"
#include "views/whiteboard/button_share.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/controls/cnumberbutton.h"
#include "views/sharebar/csharingbarpopups.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "helpers/cpalette.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv_app::helpers::COperatingSystem;
using zv_app::models::CCallController;
using zv_app::models::CLinguist;
using zv_app::models::CLoginManager;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// Gives a style sheet declaration, not a path: "icon_mute.svg" becomes "image:
// url(:/resources/images/whiteboard-bar/icon_mute.svg)".
QString operationBarIcon(const char *file)
{
    return QStringLiteral("image: url(:/resources/images/whiteboard-bar/%1)").arg(QLatin1String(file));
}

QString drawingIcon(const char *file)
{
    return QStringLiteral("image: url(:/resources/images/ScreenDrawing/%1)").arg(QLatin1String(file));
}

} // namespace

WhiteBoardTopWidget::WhiteBoardTopWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CWhiteBoardResources::init();
    setParent(parent);
    setObjectName(QStringLiteral("WhiteBoardTopWidget"));
    // Qt::Tool keeps the bar a window of its own even with a parent. Reparenting strips the window
    // type, so the flags have to be set after setParent().
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    initWidgets();
    // Both refresh calls write to buttons that initWidgets() creates, so they can't move above it.
    refreshEnableMicBtnStatus();
    refreshEnableCameraBtnStatus();
}

WhiteBoardTopWidget::~WhiteBoardTopWidget() = default;

void WhiteBoardTopWidget::initWidgets()
{
    // 92 is the 28 of the status strip plus the 64 of the button row, with no spacing between
    // them.
    setFixedHeight(92);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretches on both sides keep the panel centred, which leaves empty window to its left
    // and right; updateMask() cuts that away where it sets a mask.
    outer->addStretch();
    m_pPropertyWidget = new QWidget(this);
    m_pPropertyWidget->setObjectName(QStringLiteral("PropertyWidget"));
    outer->addWidget(m_pPropertyWidget);
    outer->addStretch();
    auto *column = new QVBoxLayout(m_pPropertyWidget);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    m_pHorizontalBtn = new QFrame(m_pPropertyWidget);
    m_pHorizontalBtn->setObjectName(QStringLiteral("horizontalBtn"));
    m_pHorizontalBtn->setFixedHeight(28);
    auto *statusRow = new QHBoxLayout(m_pHorizontalBtn);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addStretch();
    m_shareBtnView = new Button_share(m_pHorizontalBtn);
    m_shareBtnView->setObjectName(QStringLiteral("m_shareBtnView"));
    statusRow->addWidget(m_shareBtnView);
    statusRow->addStretch();
    column->addWidget(m_pHorizontalBtn);

    m_bg = new QFrame(m_pPropertyWidget);
    m_bg->setObjectName(QStringLiteral("m_bg"));
    m_bg->setFixedHeight(64);
    m_bg->setStyleSheet(CPalette::apply(QStringLiteral("#m_bg{background-color: @grey-850;}")));
    auto *row = new QHBoxLayout(m_bg);
    row->setObjectName(QStringLiteral("horizontalLayout_6"));
    row->setSpacing(8);
    row->setContentsMargins(16, 0, 16, 0);
    // Each call also appends to the row, so the order of the calls below is the order on screen
    // from left to right.
    auto make = [this, row](const char *name, bool checkable) {
        auto *b = new CDrawingToolButton(m_bg);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(56, 56);
        b->setCheckable(checkable);
        row->addWidget(b);
        return b;
    };
    auto arrow = [this, row](const char *name) {
        auto *b = new QPushButton(m_bg);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(24, 56);
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
        return b;
    };
    // Checked means the microphone is on, as refreshEnableMicBtnStatus() sets it; the camera
    // button follows the same sense.
    m_muteBtn = make("m_muteBtn", true);
    m_pBtnSelectMicUp = arrow("m_pBtnSelectMicUp");
    m_cameraBtn = make("m_cameraBtn", true);
    m_pBtnSelectCameraUp = arrow("m_pBtnSelectCameraUp");
    m_managerBtn = new CNumberButton(m_bg);
    m_managerBtn->setObjectName(QStringLiteral("m_managerBtn"));
    m_managerBtn->setFixedHeight(56);
    m_managerBtn->setMinimumWidth(56);
    m_managerBtn->setCursor(Qt::PointingHandCursor);
    // As its neighbours paint themselves: the icon 6 from the top, the caption from 32 down.
    m_managerBtn->setBarLook(6, 32, 0, Qt::AlignTop);
    row->addWidget(m_managerBtn);
    m_pBtnRecord = make("m_pBtnRecord", false);
    m_pBtnVolume = make("m_pBtnVolume", true);
    m_drawBtn = make("m_drawBtn", false);
    m_moreBtn = make("m_moreBtn", false);
    auto *line = new QFrame(m_bg);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(1, 32);
    row->addWidget(line);
    m_closeBtn = make("m_closeBtn", false);
    // The button sits in a container so that hiding it also removes its 16 pixel left margin from
    // the row.
    m_pShowPic = new QWidget(m_bg);
    m_pShowPic->setObjectName(QStringLiteral("widget_ShowPic"));
    auto *picRow = new QHBoxLayout(m_pShowPic);
    picRow->setSpacing(16);
    picRow->setContentsMargins(16, 0, 0, 0);
    m_pBtnShowPic = new QToolButton(m_pShowPic);
    m_pBtnShowPic->setObjectName(QStringLiteral("m_pBtnShowPic"));
    m_pBtnShowPic->setFixedSize(104, 32);
    m_pBtnShowPic->setCursor(Qt::PointingHandCursor);
    m_pBtnShowPic->setStyleSheet(CPalette::apply(
        QStringLiteral("QToolButton{color: @white; border: 1px solid @grey-550; border-radius: 4px;}")));
    picRow->addWidget(m_pBtnShowPic);
    row->addWidget(m_pShowPic);
    column->addWidget(m_bg);

    m_muteBtn->setImages(operationBarIcon("icon_mute.svg"), operationBarIcon("icon_unmute.svg"));
    m_cameraBtn->setImages(operationBarIcon("icon_suspend-camera.svg"), operationBarIcon("icon_resume-camera.svg"));
    m_moreBtn->setImages(drawingIcon("icon_more.svg"), QString());
    m_pBtnVolume->setImages(operationBarIcon("icon_volume.svg"), operationBarIcon("icon_volumeoff.svg"));
    m_drawBtn->setImages(drawingIcon("icon_draw.svg"), QString());
    m_pBtnRecord->setImages(operationBarIcon("icon_record.svg"), QString());
    m_closeBtn->setImages(drawingIcon("icon_stopshare.svg"), QString());
    setButtonTexts();

    // Fires once per start(). showEvent() and updateScale() start it, and updateTitleVisibility()
    // stops it when it folds the row.
    m_pTitleTimer = new QTimer(this);
    m_pTitleTimer->setSingleShot(true);
    m_pTitleTimer->setInterval(kCollapseMs);
    connect(m_pTitleTimer, &QTimer::timeout, this, &WhiteBoardTopWidget::slot_titleTimeOut);
    // The filter watches the panel rather than the whole window, so the empty space beside the
    // panel doesn't count as the pointer being inside.
    m_pPropertyWidget->installEventFilter(this);
    connect(m_muteBtn, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotSwitchMic);
    connect(m_cameraBtn, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotSwitchCamera);
    connect(m_managerBtn, &CNumberButton::clicked, this, &WhiteBoardTopWidget::slotClickedManagerButton);
    connect(m_pBtnSelectMicUp, &QPushButton::clicked, this, &WhiteBoardTopWidget::slotOnBtnSelectMicClicked);
    connect(m_pBtnSelectCameraUp, &QPushButton::clicked, this, &WhiteBoardTopWidget::slotOnBtnSelectCameraClicked);
    connect(m_pBtnVolume, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotOnBtnVolumClicked);
    connect(m_moreBtn, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotOnMore);
    connect(CCallController::instance(), &CCallController::sigHosterInfo, this, &WhiteBoardTopWidget::slotHosterInfo);
    connect(CCallController::instance(), &CCallController::sigConferenceLockChanged, this,
            &WhiteBoardTopWidget::slotConferenceLockChanged);
    m_pPopups = new CSharingBarPopups(this, CSharingCallControl::instance());
    // Moving into a popup takes the pointer off the panel. Without this flag the row would fold
    // away under its own open menu; when the popup closes, the rule is applied again.
    connect(m_pPopups, &CSharingBarPopups::sigOpenChanged, this, [this](bool open) {
        m_bPopupShown = open;
        updateTitleVisibility();
    });
    connect(m_pPopups, &CSharingBarPopups::sigShowSetting, this, &WhiteBoardTopWidget::sigShowSetting);
    connect(m_pPopups, &CSharingBarPopups::sigShowBackgroundSetting, this,
            &WhiteBoardTopWidget::sigShowBackgroundSetting);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showMessage, this,
            &WhiteBoardTopWidget::signal_clicked_showMessage);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showSubConf, this,
            &WhiteBoardTopWidget::signal_clicked_showSubConf);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showExtend, this,
            &WhiteBoardTopWidget::signal_clicked_showExtend);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_changeDisplayName, this,
            &WhiteBoardTopWidget::signal_clicked_changeDisplayName);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showVote, this,
            &WhiteBoardTopWidget::signal_clicked_showVote);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showMediaStatistics, this,
            &WhiteBoardTopWidget::signal_clicked_showMediaStatistics);
    connect(m_pBtnRecord, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotClickedRecordButton);
    connect(m_drawBtn, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotShowPaintWindow);
    connect(m_closeBtn, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotStopShare);
    connect(m_shareBtnView, &Button_share::mySignal, this, &WhiteBoardTopWidget::slotEntershareBtn);
    connect(m_pBtnShowPic, &QToolButton::clicked, this, &WhiteBoardTopWidget::slotOnBtnShowPicture);
    // With no SDK manager at this point the bar is still built, but these live updates are not
    // connected later on.
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventVolume, this, &WhiteBoardTopWidget::slotVolume);
        connect(zv, &CZVSdkManager::eventParticipant, this, &WhiteBoardTopWidget::slotOnParticipant);
        connect(zv, &CZVSdkManager::eventParticipantHold, this, &WhiteBoardTopWidget::slotOnParticipantHold);
        connect(zv, &CZVSdkManager::eventMicMutedShow, this, &WhiteBoardTopWidget::slotOnMicMutedShow);
    }
    connect(CLinguist::instance(), &CLinguist::sigLanguageChanged, this, &WhiteBoardTopWidget::slotOnLanguageChanged);
    // Recorded last, once the children exist at their unscaled sizes; 900 by 92 is the size at
    // scale 1.
    m_recorder.recordBaseSize(900, 92, this);
}

// tr() looks up the language at the time of the call, so running this again after a language
// change is enough to translate the buttons.
void WhiteBoardTopWidget::setButtonTexts()
{
    setWindowTitle(CUiEnvironment::productName());
    m_muteBtn->setTexts(tr("Unmute"), tr("Mute"));
    m_cameraBtn->setTexts(tr("Enable Video"), tr("Stop Video"));
    m_pBtnVolume->setTexts(tr("Volume"), tr("Volume"));
    m_drawBtn->setTexts(tr("Drawing"), QString());
    m_pBtnRecord->setTexts(tr("Record"), QString());
    m_closeBtn->setTexts(tr("Stop"), QString());
    m_pBtnShowPic->setText(tr("Show PIP"));
    m_moreBtn->setTexts(tr("More"), QString());
    m_managerBtn->updateCaption();
    // Has to follow the new texts, because the camera button's width depends on its caption.
    fitWideButtons();
}

// Takes the larger of the scaled standard width and the caption's width. At scale 1.5 the floor is
// 84, so a caption 90 wide gives 90 and one 70 wide gives 84.
void WhiteBoardTopWidget::fitWideButtons()
{
    m_cameraBtn->setFixedWidth(qMax(int(56 * scale()), m_cameraBtn->captionWidth()));
}

void WhiteBoardTopWidget::slotOnLanguageChanged()
{
    setButtonTexts();
}

// While the bar itself is hidden, isVisible() is false for its children too, so the row's own
// hidden flag tells whether it would be open on the next show.
bool WhiteBoardTopWidget::isExpanded() const
{
    return m_bg->isVisible() || (!isVisible() && !m_bg->isHidden());
}

// Fractions are cut off, not rounded; at scale 1.25 this gives 115.
int WhiteBoardTopWidget::openHeight(double scale)
{
    return int(92 * scale);
}

// Needs the row shown or hidden beforehand, since that picks the height: at scale 1.5, 42 when
// folded and 138 when open. The mask is renewed even if the height stays the same.
void WhiteBoardTopWidget::applyHeight()
{
    setFixedHeight(m_bg->isHidden() ? int(28 * scale()) : openHeight(scale()));
    updateMask();
}

// Limits the window to its visible part, so that elsewhere the mouse reaches what lies beneath. On
// Windows no mask is set.
void WhiteBoardTopWidget::updateMask()
{
    if (COperatingSystem::instance()->getOSType() == COperatingSystem::Windows)
        return;
    // Showing or hiding the row only schedules a new layout; activating it now makes the geometry
    // read below current.
    if (layout())
        layout()->activate();
    // The status strip alone while collapsed, the whole bar while expanded.
    QRect shown = m_pPropertyWidget->geometry();
    if (m_bg->isHidden())
        shown = QRect(m_shareBtnView->mapTo(this, QPoint(0, 0)), m_shareBtnView->size());
    // An empty region would remove the mask and expose the whole window, so a single pixel stands
    // in when there is nothing to show yet.
    setMask(QRegion(shown.isEmpty() ? QRect(0, 0, 1, 1) : shown));
}

// The centred panel moves when the width changes, which makes the previous mask wrong.
void WhiteBoardTopWidget::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    updateMask();
}

// Can be called repeatedly. It starts no timer: the row stays open until updateTitleVisibility()
// next runs with neither the pointer inside nor a popup open.
void WhiteBoardTopWidget::expand()
{
    // Also on the first show, when the row is open from the start: the strip's row takes the bar's ground
    // (left see-through it showed the window's light default ground).
    const QString ground = CPalette::apply(QStringLiteral("#horizontalBtn{background-color: @grey-850;}"));
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is not set again.
    if (m_pHorizontalBtn->styleSheet() != ground)
        m_pHorizontalBtn->setStyleSheet(ground);
    if (m_bg->isHidden()) {
        m_bg->show();
        // The row opens downwards over the whiteboard window; without a window manager that keeps this bar on
        // top, the window shown later would cover it.
        if (isVisible())
            raise();
    }
    applyHeight();
}

// One rule for every trigger: the row stays open while the pointer is inside or a popup is shown,
// and folds otherwise. If the pointer leaves for a menu, m_bPopupShown alone holds it open, and
// closing the menu then folds it.
void WhiteBoardTopWidget::updateTitleVisibility()
{
    if (m_bMouseInside || m_bPopupShown) {
        expand();
        return;
    }
    // Hidden before applyHeight(), which would otherwise still compute the open height.
    m_bg->hide();
    m_pHorizontalBtn->setStyleSheet(QStringLiteral("#horizontalBtn{background: transparent;}"));
    // The row is already folded, so a pending timeout has nothing left to do.
    if (m_pTitleTimer->isActive())
        m_pTitleTimer->stop();
    applyHeight();
}

// The timeout doesn't fold the row outright; it asks the common rule, so a pointer resting on the
// bar keeps it open.
void WhiteBoardTopWidget::slot_titleTimeOut()
{
    updateTitleVisibility();
}

void WhiteBoardTopWidget::slotEntershareBtn()
{
    expand();
}

// Tracks the pointer for the panel. Presses and releases that reach the panel are swallowed, while
// enter and leave are noted and still passed on to the base class.
bool WhiteBoardTopWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPropertyWidget) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return true;
        case QEvent::Enter:
            m_bMouseInside = true;
            updateTitleVisibility();
            break;
        case QEvent::Leave:
            // The flag drops at once but outside Windows the decision waits 50 ms. An enter
            // arriving in between sets the flag again, so the delayed check finds the pointer
            // inside and leaves the row open.
            m_bMouseInside = false;
            if (COperatingSystem::instance()->getOSType() == COperatingSystem::Windows)
                updateTitleVisibility();
            else
                // The desktops here report a leave before the enter of a child; look again a little later.
                QTimer::singleShot(50, this, [this]() { updateTitleVisibility(); });
            break;
        default:
            break;
        }
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

void WhiteBoardTopWidget::showEvent(QShowEvent *event)
{
    // Without an SDK manager the name is empty and only the suffix shows. Its leading space
    // separates the two: "Room 1" gives "Room 1 is sharing whiteboard".
    const std::string name = CZVSdkManager::instance() ? CZVSdkManager::instance()->getDisplayName() : std::string();
    m_shareBtnView->setStatus(true, QString::fromStdString(name) + tr(" is sharing whiteboard"));
    // Recording is offered to the host, on servers that can record.
    m_pBtnRecord->setVisible(CCallController::instance()->isInConference() &&
                             CCallController::instance()->isConferenceHoster() &&
                             CLoginManager::instance()->isVelkinVersionAtLeast(QStringLiteral("1.8.2")));
    // Read afresh on each show, because a change made before this bar connected to the
    // controller's signal would be missed.
    slotConferenceLockChanged();
    m_managerBtn->updateCaption();
    QWidget::showEvent(event);
    // Each show begins with the row open, and the timer then folds it after kCollapseMs unless the
    // pointer or a popup holds it.
    expand();
    m_pTitleTimer->start();
}

void WhiteBoardTopWidget::hideEvent(QHideEvent *event)
{
    // A hidden window may not get its leave event; a flag left set would keep the row open after
    // the next show.
    m_bMouseInside = false;
    CBaseScaleWgt::hideEvent(event);
}

// Stores the factor first, since the sizes below are computed from it; zero or a negative value
// becomes 1.0. Clearing the style sheet before loading it again makes it apply anew.
void WhiteBoardTopWidget::updateScale(double s)
{
    m_dScaleFactor = s > 0 ? s : 1.0;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/white-board-top-widget.qss"));
    setFixedWidth(int(900 * m_dScaleFactor));
    applyHeight();
    m_recorder.applyScaleOptionalResize(m_dScaleFactor, this, false);
    for (CDrawingToolButton *b : {m_drawBtn, m_muteBtn, m_closeBtn, m_cameraBtn, m_pBtnRecord, m_pBtnVolume, m_moreBtn})
        b->setScale(m_dScaleFactor);
    m_managerBtn->setScale(m_dScaleFactor);
    // The arrows are plain push buttons without a setScale(), so their size is computed here: 24
    // by 56 becomes 36 by 84 at scale 1.5.
    for (QPushButton *b : {m_pBtnSelectMicUp, m_pBtnSelectCameraUp})
        b->setFixedSize(int(24 * m_dScaleFactor), int(56 * m_dScaleFactor));
    m_pPopups->setScale(m_dScaleFactor);
    m_shareBtnView->setScale(m_dScaleFactor);
    // Comes after the camera button has its new scale, so that its caption is measured at that
    // scale.
    fitWideButtons();
    // Starting a running timer restarts it, so a rescale gives the open row a full interval again.
    m_pTitleTimer->start();
}

// Puts the button in the state a click would have left and then runs the click handler.
// setChecked() doesn't emit clicked, hence the direct call.
void WhiteBoardTopWidget::muteAudio()
{
    m_muteBtn->setChecked(false);
    slotSwitchMic();
}

void WhiteBoardTopWidget::unmuteAudio()
{
    m_muteBtn->setChecked(true);
    slotSwitchMic();
}

// A click has already toggled the button, so isChecked() is the wanted state. The refresh then
// sets it from the SDK manager, so if the microphone did not switch on, the button goes back to
// unchecked.
void WhiteBoardTopWidget::slotSwitchMic()
{
    CCallController::instance()->enableMic(m_muteBtn->isChecked());
    refreshEnableMicBtnStatus();
}

void WhiteBoardTopWidget::slotSwitchCamera()
{
    CCallController::instance()->enableCamera(m_cameraBtn->isChecked());
    refreshEnableCameraBtnStatus();
}

// A missing SDK manager shows as off. sigRefreshStatus goes out on each call, even when the state
// is the same as before.
void WhiteBoardTopWidget::refreshEnableMicBtnStatus()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    m_muteBtn->setChecked(zv && zv->micEnabled());
    emit sigRefreshStatus();
}

void WhiteBoardTopWidget::refreshEnableCameraBtnStatus()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    m_cameraBtn->setChecked(zv && zv->cameraEnabled());
    emit sigRefreshStatus();
}

// The argument is ignored; the state is read from the SDK manager, as after a click.
void WhiteBoardTopWidget::slotOnMicMutedShow(bool muted)
{
    Q_UNUSED(muted)
    refreshEnableMicBtnStatus();
}

void WhiteBoardTopWidget::slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume volume)
{
    // Events for other device types leave the button alone. Checked means muted here, the reverse
    // of the microphone button, where checked means on.
    if (int(type) == 1)
        m_pBtnVolume->setChecked(volume.mute != 0);
}

void WhiteBoardTopWidget::slotClickedManagerButton()
{
    emit sigClickedManagerButton();
}

void WhiteBoardTopWidget::slotClickedRecordButton()
{
    emit sigClickRecordButton();
}

void WhiteBoardTopWidget::slotShowPaintWindow()
{
    emit sigOpenWhiteBoardTool();
}

void WhiteBoardTopWidget::slotStopShare()
{
    // Sent before sigClose, whose receiver may hide the bar while the pointer is still over the
    // button. The point lies just outside: a 56 by 56 button ends at 55, 55.
    CWidgetUtils::sendHoverLeaveEvent(m_closeBtn, QPointF(m_closeBtn->width(), m_closeBtn->height()));
    emit sigClose();
}

void WhiteBoardTopWidget::slotOnBtnShowPicture()
{
    emit sigOnShowPicture();
    m_pShowPic->hide();
}

// The name speaks of the picture, not the button: once the picture is shown, the button offering
// it goes away, and slotHidePicture() brings it back.
void WhiteBoardTopWidget::slotShowPicture()
{
    m_pShowPic->hide();
}

void WhiteBoardTopWidget::slotHidePicture()
{
    m_pShowPic->show();
}

// Here the argument means the button, so true has the same effect as slotHidePicture().
void WhiteBoardTopWidget::updateShowPicture(bool show)
{
    qInfo() << "updateShowPicture:" << show;
    m_pShowPic->setVisible(show);
}

void WhiteBoardTopWidget::slotOnParticipant(int count)
{
    m_managerBtn->setNumber(QString::number(count));
}

// Anyone on hold opens the row so the number is seen; a count of 0 only updates the number and
// folds nothing.
void WhiteBoardTopWidget::slotOnParticipantHold(int count)
{
    m_managerBtn->setHoldNumber(QString::number(count));
    if (count >= 1)
        expand();
}

// Fetches the number from the call controller, whereas slotOnParticipant() gets it with the event.
void WhiteBoardTopWidget::updateParticipantCount()
{
    m_managerBtn->setNumber(CCallController::instance()->getParticipantNumber());
}

void WhiteBoardTopWidget::updateParticipantHoldCount()
{
    m_managerBtn->setHoldNumber(CCallController::instance()->getParticipantHoldNumber());
}

void WhiteBoardTopWidget::slotHosterInfo()
{
    m_managerBtn->updateCaption();
}

void WhiteBoardTopWidget::slotConferenceLockChanged()
{
    m_managerBtn->setLocked(CCallController::instance()->isConferenceLocked());
}

// The popup receives the arrow button; its opening comes back through sigOpenChanged and keeps the
// row open.
void WhiteBoardTopWidget::slotOnBtnSelectMicClicked()
{
    m_pPopups->openAudioMenu(m_pBtnSelectMicUp);
}

void WhiteBoardTopWidget::slotOnBtnSelectCameraClicked()
{
    m_pPopups->openCameraMenu(m_pBtnSelectCameraUp);
}

// The click has already toggled this checkable button; setting it from openVolume()'s result
// overrides that toggle.
void WhiteBoardTopWidget::slotOnBtnVolumClicked()
{
    // The button shows the speaker's state; the popup changes it.
    m_pBtnVolume->setChecked(m_pPopups->openVolume(m_pBtnVolume));
}

void WhiteBoardTopWidget::slotOnMore()
{
    // Handed over before opening, so the menu comes up with the current setting.
    m_pPopups->setChatVisible(m_bShowChat);
    m_pPopups->openMore(m_moreBtn);
}

} // namespace views
} // namespace zv_app
