/*
 * Runs the overlay that lies over a shared screen: a blue edge, a bar that unfolds under the
 * pointer and an area for drawing. Button clicks, popup choices and engine events arrive as
 * signals. Hover, an open popup and a frozen screen picture together decide whether the bar is
 * open; updateBarState applies that, and updateInputMask then cuts the window's shape to match, so
 * the mask has to follow a change of the bar. Ending a share leaves drawing first, then emits
 * stopDraw and last sigClose, and does not close the window itself.
 */
#include "views/share/cbackgroundwidget.h"
#include "views/share/cbackgroundwidget_p.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "platform/x11/iframegrabber.h"
#include "views/base/alertdlg.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/controls/cnumberbutton.h"
#include "views/sharebar/csharingbarpopups.h"
#include "views/share/cregionboard.h"
#include "views/share/csharebarbutton.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "views/share/shareresources.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/paintwidget.h"
#include "views/whiteboard/selectbgcolorwidget.h"
#include "helpers/cpalette.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QX11Info>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

using namespace backgroundwidget_detail;

using helpers::COperatingSystem;
using models::CZVSdkManager;

namespace {

const QString kDrawingW = QStringLiteral("#w{background-color: rgb(190, 190, 190, 0.01);}");
const QString kOperationBar = QStringLiteral(":/resources/images/layout-operationbar/");

// Hands out a reference to the one static function object, so the test setter can swap the check
// in place and isWindows7SP1 picks up the new one at its next call.
std::function<bool()> &windows7SP1Check()
{
    static std::function<bool()> check = [] {
        return QSysInfo::productType() == QLatin1String("windows") &&
               QSysInfo::productVersion() == QLatin1String("7sp1");
    };
    return check;
}

} // namespace

// Chooses between the two ways of handling the window: where this is true, there is no input mask
// and no frozen picture, and the region board is a window of its own.
bool backgroundwidget_detail::isWindowsVariant()
{
    return COperatingSystem::instance()->getOSType() == COperatingSystem::Windows;
}

bool CbackgroundWidget::isWindows7SP1()
{
    return windows7SP1Check()();
}

// The replacement stays in force for the rest of the process, and the default is not kept for
// restoring. It must be callable, since an empty std::function throws when isWindows7SP1 calls it.
void CbackgroundWidget::setWindows7SP1CheckForTest(std::function<bool()> check)
{
    windows7SP1Check() = std::move(check);
}

// A null control falls back to the shared instance; another ISharingCallControl can be passed in
// its place. The widgets are built before the popups and the refresh calls, which work on them.
CbackgroundWidget::CbackgroundWidget(QWidget *parent, ISharingCallControl *control)
    : CBaseScaleWgt(parent),
      m_pControl(control ? control : CSharingCallControl::instance()),
      m_screenThread(std::make_unique<models::ScreenThread>()),
      m_drawingStyle(kDrawingW)
{
    initShareResources();
    setObjectName(QStringLiteral("CbackgroundWidget"));
    setupUi();
    m_pPopups = new CSharingBarPopups(this, m_pControl);
    // A popup takes the pointer off the bar, and the Leave event would fold it. The flag holds the
    // bar open until the popups report that they have closed.
    connect(m_pPopups, &CSharingBarPopups::sigOpenChanged, this, [this](bool open) {
        m_bPopupOpen = open;
        updateBarState();
    });
    connect(m_pPopups, &CSharingBarPopups::sigShowSetting, this,
            [this](bool audio) { audio ? slotShowAudioSetting() : slotShowVideoSetting(); });
    connect(m_pPopups, &CSharingBarPopups::sigShowBackgroundSetting, this,
            &CbackgroundWidget::slotShowBackgroundSetting);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showMessage, this,
            &CbackgroundWidget::slot_clicked_showMessage);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showSubConf, this,
            &CbackgroundWidget::slot_clicked_showSubConf);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showExtend, this,
            &CbackgroundWidget::slot_clicked_showExtend);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_changeDisplayName, this,
            &CbackgroundWidget::slot_clicked_changeDisplayName);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showVote, this, &CbackgroundWidget::slot_clicked_showVote);
    connect(m_pPopups, &CSharingBarPopups::signal_clicked_showMediaStatistics, this,
            &CbackgroundWidget::slot_clicked_showMediaStatistics);
    setupDrawingTools();
    refreshShareVoiceStatus();
    refreshEnableMicBtnStatus();
    refreshEnableCameraBtnStatus();
    refreshShareControlBtnStatus(false, true);
    // Closing destroys the object, so code that holds a pointer to it across an event loop needs a
    // QPointer, as slotOnStopShare has.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Folds a bar that was opened without the pointer on it, as onScreenChanged does. It is
    // single-shot, so each opening that wants the delay has to start it again.
    m_pTitleTimer = new QTimer(this);
    m_pTitleTimer->setSingleShot(true);
    m_pTitleTimer->setInterval(kTitleTimeoutMs);
    connect(m_pTitleTimer, &QTimer::timeout, this, &CbackgroundWidget::slot_titleTimeOut);
    // The filter leads to updateBarState, which may stop the title timer, so the timer has to
    // exist by now.
    m_pPropertyWidget->installEventFilter(this);

    // With this overlay as the receiver, Qt drops the connections when it is destroyed, so a later
    // engine event can't reach a dead object.
    CZVSdkManager *engine = CZVSdkManager::instance();
    connect(engine, &CZVSdkManager::eventParticipant, this, &CbackgroundWidget::slotOnParticipant);
    connect(engine, &CZVSdkManager::eventParticipantHold, this, &CbackgroundWidget::slotOnParticipantHold);
    connect(engine, &CZVSdkManager::eventContent, this, &CbackgroundWidget::slotOnContent);
    connect(engine, &CZVSdkManager::eventVolume, this, &CbackgroundWidget::slotVolume);
    connect(engine, &CZVSdkManager::eventContentSourceStatusChange, this,
            &CbackgroundWidget::slotContentSourceStatusChange);
    connect(engine, &CZVSdkManager::eventMicMutedShow, this, &CbackgroundWidget::slotOnMicMutedShow);
    connect(engine, &CZVSdkManager::eventHosterInfo, this, &CbackgroundWidget::slotHosterInfo);
    connect(models::CCallController::instance(), &models::CCallController::sigConferenceLockChanged, this,
            &CbackgroundWidget::slotConferenceLockChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CbackgroundWidget::slotOnLanguageChanged);
}

CbackgroundWidget::~CbackgroundWidget()
{
    // On Windows the board has no parent, so nothing else would delete it. Elsewhere it is a
    // child, and deleting it here takes it off the parent's list, so it isn't deleted twice. Null
    // is fine if no source status ever came.
    delete m_pRegionBoard;
    m_pTitleTimer->stop();
    // Every path that ends the sharing has stopped the grabber; this also covers an owner that did not.
    m_screenThread->stopAndWait();
    qInfo() << "CbackgroundWidget::~CbackgroundWidget done";
}

void CbackgroundWidget::setupUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_pBarContainer = new QWidget(this);
    m_pBarContainer->setObjectName(QStringLiteral("widget"));
    auto *barRow = new QHBoxLayout(m_pBarContainer);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->addStretch();
    m_pPropertyWidget = new QWidget(m_pBarContainer);
    m_pPropertyWidget->setObjectName(QStringLiteral("PropertyWidget"));
    m_pPropertyWidget->setAttribute(Qt::WA_Hover);
    auto *bar = new QVBoxLayout(m_pPropertyWidget);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    m_pHorizontalBtn = new QWidget(m_pPropertyWidget);
    m_pHorizontalBtn->setObjectName(QStringLiteral("horizontalBtn"));
    auto *strip = new QHBoxLayout(m_pHorizontalBtn);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch();
    m_pShareBtnView = new QPushButton(m_pHorizontalBtn);
    m_pShareBtnView->setObjectName(QStringLiteral("shareBtnView"));
    // Lets eventFilter unfold the bar when the pointer enters this button, the part of the folded
    // bar that takes the mouse.
    m_pShareBtnView->installEventFilter(this);
    strip->addWidget(m_pShareBtnView);
    strip->addStretch();
    bar->addWidget(m_pHorizontalBtn);
    m_pFrameToolbar = new QWidget(m_pPropertyWidget);
    m_pFrameToolbar->setObjectName(QStringLiteral("m_pFrameToolbar"));
    m_pFrameToolbar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_pFrameToolbar);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    // Fills the member passed by reference and appends the button to the row, so the order of the
    // add and addArrow calls is the order on the bar from left to right.
    auto add = [this, row](CShareBarButton *&b, const char *name, bool checkable) {
        b = new CShareBarButton(m_pFrameToolbar);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(checkable);
        row->addWidget(b);
    };
    add(m_pVoice, "Button_Voice", true);
    auto addArrow = [this, row](QPushButton *&b, const char *name) {
        b = new QPushButton(m_pFrameToolbar);
        b->setObjectName(QLatin1String(name));
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
    };
    add(m_pMute, "Button_Mute", true);
    addArrow(m_pBtnSelectMicUp, "m_pBtnSelectMicUp");
    add(m_pCamera, "Button_Camera", true);
    addArrow(m_pBtnSelectCameraUp, "m_pBtnSelectCameraUp");
    m_pManager = new CNumberButton(m_pFrameToolbar);
    m_pManager->setObjectName(QStringLiteral("Button_Manager"));
    m_pManager->setCursor(Qt::PointingHandCursor);
    // As its neighbours, tool buttons with the caption under the icon, draw themselves: the icon centred in a
    // band 4 taller than itself at the top, the caption centred in what is left but the foot's pixel.
    m_pManager->setBarLook(2, 27, 1, Qt::AlignVCenter);
    row->addWidget(m_pManager);
    add(m_pRecord, "m_pBtnRecord", false);
    add(m_pVolume, "m_pBtnVolume", true);
    add(m_pDraw, "Button_Draw", true);
    add(m_pMore, "Button_More", false);
    add(m_pShareControl, "m_pBtnShareControl", true);
    add(m_pClose, "Button_Close", false);
    m_pWidgetShowPic = new QWidget(m_pFrameToolbar);
    m_pWidgetShowPic->setObjectName(QStringLiteral("widget_ShowPic"));
    auto *pic = new QHBoxLayout(m_pWidgetShowPic);
    pic->setContentsMargins(8, 0, 0, 0);
    m_pBtnShowPic = new QPushButton(m_pWidgetShowPic);
    m_pBtnShowPic->setObjectName(QStringLiteral("m_pBtnShowPic"));
    pic->addWidget(m_pBtnShowPic);
    row->addWidget(m_pWidgetShowPic);
    bar->addWidget(m_pFrameToolbar);
    barRow->addWidget(m_pPropertyWidget);
    barRow->addStretch();
    root->addWidget(m_pBarContainer);
    m_pW = new QWidget(this);
    // Has to match the "#w" selector in kDrawingW, or that style would not reach the widget.
    m_pW->setObjectName(QStringLiteral("w"));
    m_pW->setStyleSheet(kTransparentW);
    // Takes all the height the bar container leaves. At scale 1 on an overlay 1080 high that is
    // 1052 with the bar folded and 988 with it open.
    root->addWidget(m_pW, 1);
    retranslateUi();

    // The slots hang on clicked, which only a user's click or a call to click() emits. Setting a
    // button's checked state from code therefore doesn't run its slot.
    connect(m_pVoice, &QToolButton::clicked, this, &CbackgroundWidget::slotSwitchVoice);
    connect(m_pMute, &QToolButton::clicked, this, &CbackgroundWidget::slotSwitchMic);
    connect(m_pCamera, &QToolButton::clicked, this, &CbackgroundWidget::slotSwitchCamera);
    connect(m_pBtnSelectMicUp, &QPushButton::clicked, this, &CbackgroundWidget::slotOnBtnSelectMicClicked);
    connect(m_pBtnSelectCameraUp, &QPushButton::clicked, this, &CbackgroundWidget::slotOnBtnSelectCameraClicked);
    connect(m_pManager, &CNumberButton::clicked, this, &CbackgroundWidget::slotClickedManagerButton);
    connect(m_pRecord, &QToolButton::clicked, this, &CbackgroundWidget::slotOnRecord);
    connect(m_pVolume, &QToolButton::clicked, this, &CbackgroundWidget::slotOnBtnVolumClicked);
    // The signal carries the state after the click: checked means that drawing is to start,
    // unchecked that it is to end.
    connect(m_pDraw, &QToolButton::clicked, this, [this](bool checked) {
        if (checked)
            showPaintWindow();
        else
            onBtnExitClicked();
    });
    connect(m_pMore, &QToolButton::clicked, this, &CbackgroundWidget::slotOnMore);
    connect(m_pShareControl, &QToolButton::clicked, this, &CbackgroundWidget::slotShareControl);
    connect(m_pClose, &QToolButton::clicked, this, &CbackgroundWidget::slotOnStopShare);
    connect(m_pBtnShowPic, &QPushButton::clicked, this, &CbackgroundWidget::slotOnBtnShowPicture);
}

// Runs once from setupUi, when all the buttons exist, and again at each language change; texts set
// anywhere else would keep the old language.
void CbackgroundWidget::retranslateUi()
{
    setWindowTitle(QString());
    m_pVoice->setLook(tr("Share Sound"), kScreenDrawing + QStringLiteral("icon_sharevoice.svg"), tr("Stop Sound"),
                      kScreenDrawing + QStringLiteral("icon_sharevoice-off.svg"));
    m_pMute->setLook(tr("Unmute"), kOperationBar + QStringLiteral("icon_mute.svg"), tr("Mute"),
                     kOperationBar + QStringLiteral("icon_unmute.svg"));
    m_pCamera->setLook(tr("Enable Video"), kOperationBar + QStringLiteral("icon_suspend-camera.svg"), tr("Stop Video"),
                       kOperationBar + QStringLiteral("icon_resume-camera.svg"));
    m_pManager->updateCaption();
    m_pRecord->setLook(tr("Record"), kOperationBar + QStringLiteral("icon_record.svg"));
    m_pVolume->setLook(tr("Volume"), kOperationBar + QStringLiteral("icon_volume.svg"), tr("Volume"),
                       kOperationBar + QStringLiteral("icon_volumeoff.svg"));
    m_pDraw->setLook(tr("Drawing"), kScreenDrawing + QStringLiteral("icon_draw.svg"), tr("Exit Drawing"),
                     kScreenDrawing + QStringLiteral("icon_draw.svg"));
    m_pMore->setLook(tr("More"), kScreenDrawing + QStringLiteral("icon_more.svg"));
    m_pShareControl->setLook(tr("Pause"), kOperationBar + QStringLiteral("icon_stopcontent.svg"), tr("Resume"),
                             kOperationBar + QStringLiteral("icon_continuecontent.svg"));
    m_pClose->setLook(tr("Stop"), kScreenDrawing + QStringLiteral("icon_stopshare.svg"));
    m_pBtnShowPic->setText(tr("Show PIP"));
    // Passes the remembered pause flag, so a change of language while paused does not put the
    // button back to its unpaused state.
    refreshShareControlBtnStatus(m_bPausedByUser, false);
}

void CbackgroundWidget::slotOnLanguageChanged()
{
    retranslateUi();
}

CMeetingInvitation::Card CbackgroundWidget::lastInvitation() const
{
    return m_pPopups->lastInvitation();
}

// Finds CShareBarButton children only: "Button_Mute" works, while "m_pBtnSelectMicUp", a plain
// QPushButton, gives null.
CShareBarButton *CbackgroundWidget::button(const QString &objectName) const
{
    return findChild<CShareBarButton *>(objectName);
}

// --- bar and input shape ---

void CbackgroundWidget::updateBarState()
{
    // Any one of these reasons keeps the bar open, and it folds only when all three are gone.
    if (m_bBarHovered || m_bPopupOpen || !m_frozenScreen.isNull()) {
        // isHidden reads the toolbar's own flag, so it is right even before the overlay is shown,
        // when isVisible would be false.
        if (m_pFrameToolbar->isHidden())
            m_pFrameToolbar->show();
        m_pHorizontalBtn->setStyleSheet(
            CPalette::apply(QStringLiteral("#horizontalBtn{background-color: @grey-850;}")));
    } else {
        m_pFrameToolbar->hide();
        m_pHorizontalBtn->setStyleSheet(QStringLiteral("#horizontalBtn{background: transparent;}"));
        m_pTitleTimer->stop();
    }
    // The open height is the 28 of the strip plus the 64 of the toolbar that onScreenChanged sets.
    // At scale 1.5 the container is 42 high folded and 138 open.
    m_pBarContainer->setFixedHeight(static_cast<int>((m_pFrameToolbar->isHidden() ? 28 : 92) * scale()));
    updateInputMask();
}

void CbackgroundWidget::expandBar()
{
    // Opens the bar without asking for a reason. It stays open until the next updateBarState,
    // which a Leave, a popup or the timer brings about.
    layOutExpandedBar();
    updateInputMask();
}

void CbackgroundWidget::layOutExpandedBar()
{
    // Leaves the mask alone, because freezeScreen calls this from inside updateInputMask and an
    // update here would enter that method again.
    m_pFrameToolbar->show();
    m_pHorizontalBtn->setStyleSheet(CPalette::apply(QStringLiteral("#horizontalBtn{background-color: @grey-850;}")));
    m_pBarContainer->setFixedHeight(static_cast<int>(92 * scale()));
}

void CbackgroundWidget::entershareBtn()
{
    expandBar();
}

void CbackgroundWidget::slot_titleTimeOut()
{
    // Running out of time doesn't force the bar shut: with the pointer on it or a popup open,
    // updateBarState keeps it open.
    updateBarState();
}

// Gives the parts of the overlay that take the mouse, in its own coordinates: the four edges and
// the bar. Clicks elsewhere go to the desktop beneath. An empty region stands for no mask at all,
// meaning the whole window, and updateInputMask relies on that reading.
QRegion CbackgroundWidget::inputRegion() const
{
    // While drawing the whole overlay takes the mouse (and a shape would also clip the strokes).
    if (m_nDrawTool != 0)
        return QRegion();
    const int w = width(), h = height();
    QRegion region(0, 0, w, kEdge);
    region += QRegion(0, h - kEdge, w, kEdge);
    region += QRegion(0, 0, kEdge, h);
    region += QRegion(w - kEdge, 0, kEdge, h);
    // Folded, only the small button counts, not the strip to its left and right; open, the whole
    // bar does.
    QWidget *bar = m_pFrameToolbar->isHidden() ? static_cast<QWidget *>(m_pShareBtnView) : m_pPropertyWidget;
    // The bar is nested several widgets deep, so its own position is relative to its parent and
    // has to be mapped to the overlay.
    region += QRect(bar->mapTo(this, QPoint(0, 0)), bar->size());
    return region;
}

void CbackgroundWidget::updateInputMask()
{
    if (isWindowsVariant())
        return;
    // Showing the toolbar or changing a fixed height only queues a new layout. Activating it now
    // gives the bar its final size; otherwise the mask would be cut to the old one.
    layout()->activate();
    const QRegion region = inputRegion();
    if (region.isEmpty()) {
        // Taken while the overlay still lets the screen through.
        if (m_frozenScreen.isNull())
            freezeScreen();
        clearMask();
    } else {
        // Drawing is over, so the live screen shows through again. Dropping the picture also
        // removes one of the reasons updateBarState has for holding the bar open.
        m_frozenScreen = QPixmap();
        setMask(region);
    }
}

void CbackgroundWidget::freezeScreen()
{
    // Without a compositing manager X11 can't show the screen through a translucent window, so an
    // unmasked overlay needs a picture of it to paint. With one running, none is taken.
    if (isWindowsVariant() || !QX11Info::isPlatformX11() || QX11Info::isCompositingManagerRunning())
        return;
    // The window handle is null until the native window has been created, hence the second way to
    // find the screen.
    QScreen *screen = windowHandle() ? windowHandle()->screen() : getDisplayScreen();
    if (!screen)
        return;
    // The grab counts from the screen's own corner, while geometry() is in desktop coordinates. On
    // a screen starting at x 1920, an overlay at 1920 is grabbed from 0.
    const QRect area = geometry().translated(-screen->geometry().topLeft());
    m_frozenScreen = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    // The bar stays open while the picture shows, over its own image in it.
    layOutExpandedBar();
}

void CbackgroundWidget::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    // The edges in the region follow the width and height, so the old mask would be wrong after a
    // resize.
    updateInputMask();
}

void CbackgroundWidget::paintEvent(QPaintEvent *)
{
    // Once there is a region board the overlay paints nothing itself, not even the frozen picture.
    if (m_pRegionBoard)
        return;
    QPainter painter(this);
    // Under a chosen black or white background the picture gives way to the board's colour.
    if (!m_frozenScreen.isNull() && (m_drawBg.isEmpty() || m_drawBg == SelectBgColorWidget::clearBackground()))
        painter.drawPixmap(rect(), m_frozenScreen);
    const QColor blue(67, 129, 255);
    // Uses the same kEdge as inputRegion, so the blue border is just the part of the edge that the
    // mask keeps.
    painter.fillRect(0, 0, width(), kEdge, blue);
    painter.fillRect(0, height() - kEdge, width(), kEdge, blue);
    painter.fillRect(0, 0, kEdge, height(), blue);
    painter.fillRect(width() - kEdge, 0, kEdge, height(), blue);
}

bool CbackgroundWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pPropertyWidget) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Swallows clicks on the bar's empty parts, which would otherwise pass up to the
            // overlay. Clicks on the buttons go to them directly and don't come through here.
            return true;
        case QEvent::Enter:
            m_bBarHovered = true;
            updateBarState();
            break;
        case QEvent::Leave:
            m_bBarHovered = false;
            updateBarState();
            break;
        default:
            break;
        }
    } else if (watched == m_pShareBtnView && event->type() == QEvent::Enter) {
        // The folded bar has no toolbar to hover over, so entering its button is what opens it.
        entershareBtn();
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

// --- More menu and meeting information ---

void CbackgroundWidget::slotOnMore()
{
    // Scale and chat visibility are handed over just before opening, so the menu is built for the
    // present state.
    m_pPopups->setScale(scale());
    m_pPopups->setChatVisible(m_bChatHotVisible);
    m_pPopups->openMore(m_pMore);
}

void CbackgroundWidget::slot_clicked_showMeetingMessage()
{
    m_pPopups->openMeetingInfo(m_pMore);
}

// Defines one slot per menu entry that clears the popup flag, settles the bar and then emits the
// signal of the same name. The bar comes first, so receivers find it in its final state. Each name
// needs a slot and a signal declared in the class.
#define QV_MORE_ENTRY(name)                                                                                            \
    void CbackgroundWidget::slot_clicked_##name()                                                                      \
    {                                                                                                                  \
        m_bPopupOpen = false;                                                                                          \
        updateBarState();                                                                                              \
        emit signal_clicked_##name();                                                                                  \
    }
QV_MORE_ENTRY(showMessage)
QV_MORE_ENTRY(showSubConf)
QV_MORE_ENTRY(showExtend)
QV_MORE_ENTRY(changeDisplayName)
QV_MORE_ENTRY(showVote)
QV_MORE_ENTRY(showMediaStatistics)
#undef QV_MORE_ENTRY

// --- stopping and engine events ---

void CbackgroundWidget::slotOnStopShare()
{
    QPointer<CbackgroundWidget> self(this);
    const QString title = tr("Note");
    const QString question = tr("Are you sure to stop?");
    const auto buttons = QDialogButtonBox::Yes | QDialogButtonBox::No;
    // Elsewhere than on Windows the overlay is an unmanaged window over the whole screen while drawing: a
    // question the window manager stacks would open under it.
    const int answer = isWindowsVariant()
                           ? AlertDlg::showQuestion(nullptr, title, question, buttons, QDialogButtonBox::Yes)
                           : AlertDlg::showQuestionAboveUnmanaged(title, question, buttons, QDialogButtonBox::Yes);
    // The question runs its own event loop: the sharing may have ended and this window gone meanwhile (which is
    // also why the question has no parent).
    if (!self) {
        qWarning() << "the overlay went away while asking to stop";
        return;
    }
    // Only an explicit Yes ends the sharing; any other answer leaves everything as it was.
    if (answer != QDialogButtonBox::Yes)
        return;
    exitDrawing();
    m_pPaintList->hide();
    if (m_pCanvas)
        m_pCanvas->hide();
    emit stopDraw();
    if (isWindows7SP1())
        m_screenThread->stop();
    // Emitted last because a receiver may close the overlay, which WA_DeleteOnClose turns into its
    // destruction; no member is touched afterwards.
    emit sigClose();
}

void CbackgroundWidget::stopShareRelated()
{
    // Ends the sharing without asking, as when the source has gone. The steps and their order are
    // those after a Yes in slotOnStopShare, so a change to one belongs in the other too.
    exitDrawing();
    m_pPaintList->hide();
    if (m_pCanvas)
        m_pCanvas->hide();
    emit stopDraw();
    if (isWindows7SP1())
        m_screenThread->stop();
    emit sigClose();
}

void CbackgroundWidget::stopShareAppContent()
{
    m_pW->hide();
    stopShareRelated();
}

void CbackgroundWidget::slotOnContent(zv::engine::ZVContentInfo contentInfo)
{
    // Only the end of the content matters here. The slot doesn't emit sigClose, so it leaves the
    // overlay open.
    if (contentInfo.enabled)
        return;
    if (isWindows7SP1()) {
        giveBackChosenSource();
        qInfo() << "QSysInfo().productType():" << QSysInfo::productType() << "QSysInfo().productVersion()"
                << QSysInfo::productVersion();
        m_screenThread->stop();
    }
}

void CbackgroundWidget::slotContentSourceStatusChange(zv::engine::ZVContentSourceStatus status)
{
    // The board is made at the first status event and kept; later events only update it.
    if (!m_pRegionBoard) {
        m_pRegionBoard = new CRegionBoard(isWindowsVariant() ? nullptr : this);
        // The overlay deletes it; closing the frame must not.
        m_pRegionBoard->setAttribute(Qt::WA_DeleteOnClose, false);
        // Scaled before it is shown, so it doesn't appear at the wrong size first.
        m_pRegionBoard->setScale(scale());
        m_pRegionBoard->show();
        update(); // the blue edge gives way to the corner frame
    }
    QScreen *screen = getDisplayScreen();
    m_pRegionBoard->applyContentSourceStatus(status, screen ? screen->devicePixelRatio() : 1.0);
    // A source that is covered or minimized counts as paused on the button, in the same argument
    // that retranslateUi fills from m_bPausedByUser.
    refreshShareControlBtnStatus(status.isOverlaid || status.isMinimized, false);
    // Comes last because stopping emits sigClose, after which the overlay may be on its way out.
    if (!status.isAlive)
        stopShareAppContent();
}

// --- life cycle ---

void CbackgroundWidget::onScreenChanged()
{
    qInfo() << "CbackgroundWidget OnDpiChanged";
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/Cbackgroundwidget.qss"));
    const double s = scale();
    for (CShareBarButton *b : findChildren<CShareBarButton *>())
        b->setScale(s);
    m_pManager->setScale(s);
    // The height of its neighbours, so that its caption lines up with theirs.
    m_pManager->setFixedHeight(static_cast<int>(56 * s));
    // The cast cuts fractions off: at scale 1.1 an arrow is 26 by 61, from 26.4 by 61.6.
    for (QPushButton *arrow : {m_pBtnSelectMicUp, m_pBtnSelectCameraUp})
        arrow->setFixedSize(static_cast<int>(24 * s), static_cast<int>(56 * s));
    m_pPopups->setScale(s);
    m_pFrameToolbar->setFixedHeight(static_cast<int>(64 * s));
    m_pShareBtnView->setFixedHeight(static_cast<int>(28 * s));
    m_pBtnShowPic->setFixedSize(static_cast<int>(104 * s), static_cast<int>(32 * s));
    if (m_pRegionBoard)
        m_pRegionBoard->setScale(s);
    // The bar's new size may have moved it from under the pointer, so hover is counted anew. The
    // bar opens and folds when the timer runs out, unless an Enter or an open popup holds it.
    m_bBarHovered = false;
    expandBar();
    m_pTitleTimer->start();
}

void CbackgroundWidget::showEvent(QShowEvent *event)
{
    models::CLoginManager *login = models::CLoginManager::instance();
    // Decided at each show. The version is asked only for a host and only if there is a login
    // manager, so a null one just hides the button.
    m_pRecord->setVisible(m_pControl->isConferenceHoster() && login &&
                          login->isVelkinVersionAtLeast(QStringLiteral("1.8.2")));
    // Called directly because the signal tells of changes only, not of the lock state in force
    // when the overlay appears.
    slotConferenceLockChanged();
    CBaseScaleWgt::showEvent(event);
    updateInputMask();
}

void CbackgroundWidget::hideEvent(QHideEvent *event)
{
    // On Windows the board is a separate window and would stay on the screen after the overlay is
    // hidden.
    if (m_pRegionBoard)
        m_pRegionBoard->hide();
    CBaseScaleWgt::hideEvent(event);
}

} // namespace views
} // namespace zv_app
