/*
 * Runs the video area of a meeting. An engine indication passes through updateUiLayoutMode(),
 * which settles the mode, and redrawLayout(), which gets the cells from CLayoutPlacement and gives
 * them to the main renderer and the floating window; slotOnDeliverFrame() routes pictures by the
 * same mode and pin state. The last indication is kept, so a resize, a show or a local mode change
 * can redraw without the engine. The bars are separate windows, so they are placed, shown and
 * hidden by hand. After a call, resetForCallEnd() returns the shared state to its start values.
 */
#include "views/meeting/clayoutmanagedlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/base/cpromptwidget.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckindlg.h"
#include "views/cards/cconfextenddlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/cfloatingcellrenderer.h"
#include "views/meeting/clayoutbarautohide.h"
#include "views/meeting/clayoutfloatingdisplaydlg.h"
#include "views/meeting/clayoutstatusdlg.h"
#include "views/meeting/clayouttitlebardlg.h"
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/clayoutwarningdlg.h"
#include "views/meeting/cmediastatisticsdlg.h"
#include "views/meeting/controls/cmeetingoverlays.h"
#include "views/meeting/cvideolayoutconfig.h"
#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/clayoutopenglrenderdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv::engine::ZVFrame;
using zv::engine::ZVLayoutIndication;
using zv::engine::ZVLayoutSpeakerIndication;
using zv::engine::ZVPageInfo;
using zv::engine::ZVSite;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

constexpr int kPromptMs = 5000;
constexpr int kMutedPromptMs = 7000;
constexpr int kRequestPromptMs = 3000;
// The size at scale 1, multiplied in setScaleFactor(); kPageMargin is used as it stands at every
// scale.
constexpr int kPageButtonSize = 40;
constexpr int kPageMargin = 20;

// The name is a fixed array that may be full to its last byte without a terminator, so the length
// is bounded by the array's size.
QString siteName(const ZVSite &site)
{
    return QString::fromUtf8(site.name, static_cast<int>(qstrnlen(site.name, sizeof site.name)));
}

// The participant under a point of a cell map, by the full 64-bit device id; -1 when none.
qint64 deviceIdAt(const QMap<int, CRenderCellInfo> &cells, const QPointF &pos)
{
    // Only keys from 0 up to, but not including, kLocalVideoStreamKey are looked at, so the local
    // picture never yields a device. Where cells overlap the lowest key wins, because a QMap is
    // walked in key order.
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        if (it.key() >= 0 && it.key() < kLocalVideoStreamKey && it.value().rect().contains(pos))
            return it.value().deviceId();
    }
    return -1;
}

// Returns the container, which starts hidden and belongs to the parent, and hands the button out
// through the last argument. Callers show and move the container, not the button.
QWidget *pageButton(QWidget *parent, const char *container, const char *name, QPushButton **button)
{
    auto *wgt = new QWidget(parent);
    wgt->setObjectName(QLatin1String(container));
    wgt->setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QHBoxLayout(wgt);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QHBoxLayout();
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    outer->addLayout(inner);
    *button = new QPushButton(wgt);
    (*button)->setObjectName(QLatin1String(name));
    (*button)->setCursor(Qt::PointingHandCursor);
    (*button)->setFocusPolicy(Qt::NoFocus);
    inner->addWidget(*button);
    wgt->hide();
    return wgt;
}

} // namespace

CLayoutManageDlg::CLayoutManageDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutManageDlg"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(CPalette::apply(QStringLiteral("#CLayoutManageDlg{background:@ink;}")));
    resize(953, 488);
    // The widgets have to exist before the connections that name them as senders.
    initWidget();
    initConnect();
    initContentConnect();
    initPromptConnect();
    // Created last because it is given the tool bar. The handlers for moving, resizing, showing
    // and hiding test this pointer before they use it.
    m_pOverlays = new CMeetingOverlays(this, m_pToolbarDlg);
}

CLayoutManageDlg::~CLayoutManageDlg()
{
    // The countdown and the rendering are stopped before any window they work on is destroyed. The
    // floating window was created without a parent, so it is deleted here; the bars have this
    // manager as their parent and go with it.
    m_pBarAutoHide->stop();
    if (m_pRenderDlg)
        m_pRenderDlg->stopVideoRender();
    delete m_pFloatingDlg;
}

void CLayoutManageDlg::initWidget()
{
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_frame"));
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    layout->addWidget(frame);

    // Modes 2 and 3 draw with OpenGL, 4 with Direct3D 12 and any other value with QImage.
    // slotOnDeliverFrame() and slotMouseDoubleClick() test the same range from 2 to 4, so a new
    // mode has to be fitted in at all three places.
    m_renderMode = CUiEnvironment::effectiveRenderMode();
    if (m_renderMode == 2 || m_renderMode == 3)
        m_pRenderDlg = new CLayoutOpenGLRenderDlg(frame);
    else if (m_renderMode == 4)
        m_pRenderDlg = new CLayoutD3D12RenderDlg(frame);
    else
        m_pRenderDlg = new CLayoutQImageRenderDlg(frame);
    qInfo() << "main video render dlg:" << m_pRenderDlg << ", render mode:" << m_renderMode;
    frameLayout->addWidget(m_pRenderDlg);
    m_pRenderDlg->setMouseTracking(true);
    m_pRenderDlg->setShowLocalCellBorder(true);
    if (helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance())
        m_pRenderDlg->enableExtraDebugLog(app->getEnableExtraDebugLog());

    // The bars are windows of their own laid over the video area, not strips inside the manager: a renderer that
    // draws straight into its own native surface would paint over a child strip. The manager owns them (they stay
    // above it and go with it) and places them on the screen itself.
    m_pTitlebarDlg = new CLayoutTitlebarDlg(nullptr);
    m_pWarningDlg = new CLayoutWarningDlg(nullptr);
    m_pToolbarDlg = new CLayoutToolbarDlg(nullptr);
    m_pStatusDlg = new CLayoutStatusDlg(nullptr);
    for (QWidget *bar : barWindows()) {
        // The window flags are passed together with the parent: setParent() with the parent alone
        // would turn the bar into an embedded child.
        bar->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        bar->hide();
    }
    m_pBarAutoHide = new CLayoutBarAutoHide(this);
    m_pBarAutoHide->setBars(m_pToolbarDlg, m_pTitlebarDlg);

    // A window of its own beside the meeting window; owned here, deleted with the manager. It draws its cells with
    // a renderer of the same kind as the main area's, fed from the same frame routing.
    m_pFloatingDlg = new CLayoutFloatingDisplayDlg(nullptr, &CFloatingCellRenderer::create);
    m_pFloatingDlg->setLayoutMode(m_layoutMode);
    m_pFloatingDlg->hide();
    // Comes before initPageCtrls(), which ends in setScaleFactor() and so scales the call cards
    // too.
    createCallCards();
    initPageCtrls();
}

void CLayoutManageDlg::initPageCtrls()
{
    m_pWgtPreviousPage = pageButton(this, "m_pWgtPreviousPage", "m_pBtnPreviousPage", &m_pBtnPreviousPage);
    m_pWgtNextPage = pageButton(this, "m_pWgtNextPage", "m_pBtnNextPage", &m_pBtnNextPage);
    m_pBtnPreviousPage->setText(QStringLiteral("\u2039"));
    m_pBtnNextPage->setText(QStringLiteral("\u203a"));
    m_pWgtPageInfoDisplay = new QWidget(this);
    m_pWgtPageInfoDisplay->setObjectName(QStringLiteral("m_pWgtPageInfoDisplay"));
    m_pWgtPageInfoDisplay->setAttribute(Qt::WA_TranslucentBackground);
    m_pWgtPageInfoDisplay->setFixedSize(80, 30);
    auto *counter = new QHBoxLayout(m_pWgtPageInfoDisplay);
    counter->setContentsMargins(0, 0, 0, 0);
    m_pLblPageInfoDisplay = new QLabel(m_pWgtPageInfoDisplay);
    m_pLblPageInfoDisplay->setObjectName(QStringLiteral("m_pLblPageInfoDisplay"));
    m_pLblPageInfoDisplay->setAlignment(Qt::AlignCenter);
    counter->addWidget(m_pLblPageInfoDisplay);
    m_pWgtPageInfoDisplay->hide();
    // Applies the first sizes and styles. It touches the bars, the renderer, the call cards and
    // the page controls, so it can run only when all of them exist.
    setScaleFactor(1.0);
}

void CLayoutManageDlg::initConnect()
{
    // Without an SDK manager the widget still works, but it gets no indications and stays without
    // people cells.
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventLayoutIndication, this, &CLayoutManageDlg::slotOnLayoutIndication);
        connect(zv, &CZVSdkManager::eventPageInfo, this, &CLayoutManageDlg::slotOnPageInfo);
        connect(zv, &CZVSdkManager::eventLayoutSiteIndication, this, &CLayoutManageDlg::slotOnLayoutSiteIndication);
        connect(zv, &CZVSdkManager::eventLayoutSpeakerIndication, this,
                &CLayoutManageDlg::slotOnLayoutSpeakerIndication);
        connect(zv, &CZVSdkManager::eventRecordingIndication, this, &CLayoutManageDlg::slotOnRecordingIndication);
        connect(zv, &CZVSdkManager::eventRegister, this, &CLayoutManageDlg::slotOnIsRegisteredChanged);
    }
    // Direct: a software-mode frame is copied during the emission, before the window manager hands it back.
    connect(CMainDlgManager::instance(), &CMainDlgManager::sigDeliverFrame, this, &CLayoutManageDlg::slotOnDeliverFrame,
            Qt::DirectConnection);
    connect(CCallController::instance(), &CCallController::sigCallStatusChanged, this,
            &CLayoutManageDlg::slotOnCallStatusChanged);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMouseDoubleClick, this, &CLayoutManageDlg::slotMouseDoubleClick);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    // Moves, presses and releases share the main area's slots. The double click has its own,
    // because the device must be looked up in the floating window's cells and not in the main
    // renderer's.
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMouseDoubleClick, this,
            &CLayoutManageDlg::slotFloatingMouseDoubleClick);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeLayoutMode, this, &CLayoutManageDlg::slotChangeLayoutMode);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowToolBar, this, &CLayoutManageDlg::showToolbarAndTitlebar);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeDisPlayName, this, &CLayoutManageDlg::slotChangeDisPlayName);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigConfExtend, this, &CLayoutManageDlg::slotConfExtend);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigOnFaceCheckIn, this, &CLayoutManageDlg::slotOnFaceCheckIn);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowSetting, this, &CLayoutManageDlg::slotShowSetting);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowBackgroundSetting, this,
            &CLayoutManageDlg::slotShowBackgroundSetting);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowMicMutedPrompt, this, [this](bool muted) {
        if (muted)
            createPromptWidget(tr("You are muted, other participants won't hear you."), kMutedPromptMs);
        else
            createPromptWidget(tr("You are unmuted, other participants can hear you now."), kPromptMs);
    });
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigrequestSpeakPrompt, this,
            [this] { createPromptWidget(tr("Speech request has been sent"), kRequestPromptMs); });
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigHostRequestPrompt, this,
            [this] { createPromptWidget(tr("The host request has been sent, please hold on."), kRequestPromptMs); });
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigRequestFailedPrompt, this,
            [this](const QString &text) { createPromptWidget(text, kRequestPromptMs); });
    connect(m_pStatusDlg, &CLayoutStatusDlg::sigCancelPinnedVideoClicked, this,
            &CLayoutManageDlg::slotOnCancelPinnedVideoClicked);
    connect(m_pBarAutoHide, &CLayoutBarAutoHide::sigHideDue, this, &CLayoutManageDlg::slotTimerHideToolbarAndTitlebar);
    connect(m_pBtnPreviousPage, &QPushButton::clicked, this, &CLayoutManageDlg::slotPreviousPageClicked);
    connect(m_pBtnNextPage, &QPushButton::clicked, this, &CLayoutManageDlg::slotNextPageClicked);
    connectCallCards();
}

ILayoutTitleBar *CLayoutManageDlg::titleBar()
{
    return m_pTitlebarDlg;
}

QPushButton *CLayoutManageDlg::leaveButton() const
{
    return m_pToolbarDlg->leaveButton();
}

void CLayoutManageDlg::installEventFilters(QObject *filter)
{
    // Kept for the prompt widget, which createPromptWidget() makes only when the first prompt is
    // due and then gives the same filter.
    m_pEventFilter = filter;
    installEventFilter(filter);
    m_pToolbarDlg->installEventFilter(filter);
    m_pFloatingDlg->installEventFilter(filter);
}

// Needs the right and top offsets to be up to date, as both are subtracted here. A 1280 x 760
// window with a top offset of 40 and no right offset gives 1276 x 718; in full screen with both
// offsets 0 it gives the whole 1280 x 760. A changed size leads to resizeEvent(), which draws the
// layout again.
void CLayoutManageDlg::onParentResized(const QRect &windowGeometry, bool fullScreen)
{
    m_bFullScreen = fullScreen;
    m_iBorder = fullScreen ? 0 : 2;
    const int w = windowGeometry.width() - 2 * m_iBorder - m_iRightOffset;
    const int h = windowGeometry.height() - m_iTopOffset - m_iBorder;
    // Never below 1 x 1, even if the offsets are larger than the window.
    setFixedSize(qMax(1, w), qMax(1, h));
}

// The bars do not move along with the manager, so each reported move places them, the page
// controls, the cards and the overlays again.
void CLayoutManageDlg::onParentPositionChanged(int x, int y)
{
    m_iParentX = x;
    m_iParentY = y;
    placeBars();
    updatePageCtrlsPos();
    placeCallCards();
    if (m_pOverlays)
        m_pOverlays->updatePositions();
}

void CLayoutManageDlg::onParentMinimized()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::onParentMinimized";
    // The floating window has no parent window to go down with, so it is hidden here.
    m_pFloatingDlg->hide();
}

// Places the bars once more after a move, and only where the configuration asks for that tool bar;
// otherwise onParentPositionChanged() has done the work.
void CLayoutManageDlg::updateBarsPos4SpecificToolbar()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn())
        placeBars();
}

void CLayoutManageDlg::setScaleFactor(double scale)
{
    // Zero or a negative scale is taken as 1.0.
    m_dScale = scale > 0 ? scale : 1.0;
    const int button = static_cast<int>(kPageButtonSize * m_dScale);
    for (QWidget *w : {m_pWgtPreviousPage, m_pWgtNextPage})
        w->setFixedSize(button, button);
    for (QPushButton *b : {m_pBtnPreviousPage, m_pBtnNextPage})
        b->setFixedSize(button, button);
    // Half the button's side as the radius makes the button round: 40 pixels with radius 20 at
    // scale 1, 60 with 30 at scale 1.5, where the arrow's font grows from 26 to 39 pixels.
    const QString style =
        CPalette::apply(QStringLiteral("QPushButton{color:@white; background:rgba(0,0,0,140); border:none;"
                                       " border-radius:%1px; font-size:%2px;}"
                                       "QPushButton:hover{background:rgba(47,124,246,200);}"))
            .arg(button / 2)
            .arg(static_cast<int>(26 * m_dScale));
    m_pWgtPreviousPage->setStyleSheet(style);
    m_pWgtNextPage->setStyleSheet(style);
    m_pLblPageInfoDisplay->setStyleSheet(CPalette::apply(QStringLiteral("color:@white; background:rgba(0,0,0,140);"
                                                                        " border-radius:4px; font-size:13px;")));
    m_pTitlebarDlg->setScale(m_dScale);
    m_pWarningDlg->setScale(m_dScale);
    m_pToolbarDlg->setScale(m_dScale);
    m_pStatusDlg->setScale(m_dScale);
    m_pRenderDlg->setScaleFactor(m_dScale);
    scaleCallCards();
    // The bars may have new heights now, and the tool bar and the status strip are positioned by
    // these.
    placeBars();
    updatePageCtrlsPos();
}

void CLayoutManageDlg::showMediaStatisticsDlg()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showMediaStatisticsDlg";
    // Built on first use. As long as the pointer holds a dialog, a later call shows the same one
    // again; once it has been cleared, a new one is made.
    if (!m_pMediaStatisticsDlg) {
        m_pMediaStatisticsDlg = new CMediaStatisticsDlg(nullptr);
        // A window of its own above the meeting, deleted with the manager unless it closed itself before.
        m_pMediaStatisticsDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        connect(m_pMediaStatisticsDlg, &CMediaStatisticsDlg::sigClose, this,
                &CLayoutManageDlg::slotMediaStatisticsDlgClosed);
    }
    m_pMediaStatisticsDlg->show();
    m_pMediaStatisticsDlg->raise();
    m_pMediaStatisticsDlg->centerWindowOnScreen(this);
}

CMediaStatisticsDlg *CLayoutManageDlg::mediaStatisticsDlg() const
{
    return m_pMediaStatisticsDlg.data();
}

// On Windows the pointer is kept, so the same dialog serves again.
void CLayoutManageDlg::slotMediaStatisticsDlgClosed()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotMediaStatisticsDlgClosed";
    // On the Linux desktops the dialog deletes itself after this signal; the guarded pointer forgets it then.
    if (CUiEnvironment::osType() != helpers::COperatingSystem::Windows)
        m_pMediaStatisticsDlg.clear();
}

// Does nothing when no dialog is open. On Windows the dialog is only hidden and stays ready for
// the next call of showMediaStatisticsDlg(); elsewhere it is really closed.
void CLayoutManageDlg::closeMediaStatisticsDlg()
{
    if (!m_pMediaStatisticsDlg)
        return;
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows)
        m_pMediaStatisticsDlg->hide();
    else
        m_pMediaStatisticsDlg->close();
}

void CLayoutManageDlg::slotOnRecordingIndication(zv::engine::ZVRecordingInfo state)
{
    qInfo() << "state:" << state.state << ", live:" << state.live;
    // Only state 1 counts as running. Live and recording exclude each other in the strip: with the
    // live flag set the live mark shows and the recording mark does not.
    if (state.state == 1) {
        m_pStatusDlg->setLiveOn(state.live);
        m_pStatusDlg->setRecording(!state.live);
    } else {
        m_pStatusDlg->setLiveOn(false);
        m_pStatusDlg->setRecording(false);
    }
    // Has to follow the setters, because whether the strip shows depends on it having content.
    updateStatusBarDlgVisible();
}

void CLayoutManageDlg::slotOnIsRegisteredChanged(bool isRegistered)
{
    qInfo() << "isRegistered:" << isRegistered;
    // The need is stored apart from the showing. If showWarning() refuses because the manager is
    // hidden, showToolbarAndTitlebar() brings the warning up later through showIfNeeded().
    m_pWarningDlg->setNeedShow(!isRegistered);
    if (isRegistered)
        m_pWarningDlg->hide();
    else
        showWarning();
}

void CLayoutManageDlg::showWarning()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show warning for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    if (!m_pWarningDlg->isVisible()) {
        m_pWarningDlg->showIfNeeded();
        m_pWarningDlg->raise();
    }
    // A visible warning pushes the status strip down, so all the bars are placed again.
    placeBars();
}

// Puts the floating window near the manager's upper right corner, half its own width in from the
// edge and 50 pixels down. With the manager at x 100, 1276 wide, and a floating width of 200, x is
// 100 + 1276 - 300 = 1076.
void CLayoutManageDlg::initFloatingDlgPos()
{
    const QPoint p = mapToGlobal(QPoint(0, 0));
    const int fw = m_pFloatingDlg->width();
    const int fh = m_pFloatingDlg->height();
    int x = static_cast<int>(p.x() + width() - 1.5 * fw);
    int y = p.y() + 50;
    // The screen under the manager's centre decides. When the centre lies on no screen, the
    // floating window stays where it is and the bars are not brought up either.
    QScreen *screen = QGuiApplication::screenAt(QPoint(p.x() + width() / 2, p.y() + height() / 2));
    if (!screen) {
        qWarning() << "pScreen is null. the pos is not valid.";
        return;
    }
    const QRect s = screen->geometry();
    // A place off the screen is replaced by one measured from the screen's own edge. On a screen
    // from 0 to 1919, a floating width of 200 and x 1876 exceed the limit of 1719, so x becomes
    // 1920 - 300 = 1620.
    if (x < s.x() || x > s.right() - fw)
        x = static_cast<int>(s.width() + s.x() - 1.5 * fw);
    if (y < s.y() || y > s.bottom() - fh)
        y = s.y() + 50;
    qInfo() << "set m_pFloatingCellsDlg position:" << x << y;
    m_pFloatingDlg->move(x, y);
    showToolbarAndTitlebar();
}

void CLayoutManageDlg::requestHangUp()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::requestHangUp";
    // Leaving is always confirmed: the toolbar asks, and a host may end the meeting for everyone instead.
    m_pToolbarDlg->slotOnBtnHangupClicked();
}

int CLayoutManageDlg::callStatus() const
{
    return CCallController::instance()->getCallStatus();
}

// The gate for frames, redraws on resize and show, the status strip and the floating window: they
// work only in these two call states.
bool CLayoutManageDlg::isRouting() const
{
    const int status = callStatus();
    return status == enums::Connected || status == enums::P2pConnecting;
}

// 25 stands in when there is no user configuration.
int CLayoutManageDlg::maxDisplayedInGallery() const
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getMaxDisplayedParticipantsInGalleryMode() : 25;
}

// ---- Cell placement ----

void CLayoutManageDlg::calculateLayoutSize(enums::LayoutModeType mode)
{
    // Has to run before the cells are computed, because they are laid out on this canvas.
    // updatePageCtrlsPos() and the double-click lookup read it later as well.
    m_canvas = CLayoutPlacement::calculateLayoutSize(width(), height(), mode);
    qInfo() << "layout size:" << m_canvas.width << m_canvas.height << ", relative:" << m_canvas.relativeX
            << m_canvas.relativeY;
    m_pRenderDlg->setRenderSize(m_canvas.width, m_canvas.height);
}

// A snapshot of what the placement depends on besides the indication, taken anew for each redraw.
// A member that is to influence the cells has to be copied in here.
LayoutState CLayoutManageDlg::layoutState() const
{
    LayoutState state;
    state.renderMode = m_renderMode;
    state.currentMode = m_layoutMode;
    state.pinned = m_bHasPinnedVideo;
    state.balanceMode4PeoplePlusContent = m_bBalanceMode4PeoplePlusContent;
    state.contentStatus = m_iContentStreamStatus;
    state.localMicMuted = m_bLocalMicMuted;
    state.contentSenderName = QString::fromUtf8(CCallController::instance()->getContentStreamInfo().getSenderName());
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        state.localName = QString::fromStdString(zv->getDisplayName());
    return state;
}

void CLayoutManageDlg::clearPeopleCells()
{
    // Only the local picture and the remote content survive, and only if they had a cell; the
    // participants disappear from the main area and from the floating window.
    QMap<int, CRenderCellInfo> kept;
    const QMap<int, CRenderCellInfo> cells = m_pRenderDlg->indexToVideoInfoMap();
    for (int key : {kLocalVideoStreamKey, kRemoteContentStreamKey}) {
        if (cells.contains(key))
            kept.insert(key, cells.value(key));
    }
    m_pRenderDlg->setIndexToVideoInfoMap(kept);
    m_pFloatingDlg->clearSites();
    m_pFloatingDlg->updateDisplayRectsSize(false, false);
}

void CLayoutManageDlg::applyFloating(const LayoutPlacement &placement)
{
    switch (placement.floating) {
    case LayoutPlacement::Floating::Untouched:
        break;
    case LayoutPlacement::Floating::Reset:
        m_pFloatingDlg->clearSites();
        m_pFloatingDlg->updateDisplayRectsSize(false, false);
        break;
    case LayoutPlacement::Floating::Sites:
    case LayoutPlacement::Floating::Detached:
        m_pFloatingDlg->setSiteMap(placement.floatingSites);
        m_pFloatingDlg->updateDisplayRectsSize(placement.floatingShowContent, placement.floatingShowWhiteBoard);
        break;
    // Returns instead of breaking, so the code after the switch cannot show the window again.
    case LayoutPlacement::Floating::Hidden:
        m_pFloatingDlg->clearSites();
        m_pFloatingDlg->hide();
        return;
    }
    // The floating window shows beside a visible meeting unless the user put it away.
    if (placement.floating != LayoutPlacement::Floating::Untouched && isVisible() && !m_pFloatingDlg->getHideFlag() &&
        isRouting())
        m_pFloatingDlg->show();
}

// Draws an indication in the given mode. The canvas is computed first, then CLayoutPlacement
// decides on the cells, and the rest carries that decision out: main cells, floating window,
// received whiteboard, speaker border, rendering and page controls. It does not change the mode;
// callers settle that beforehand.
void CLayoutManageDlg::redrawLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::redrawLayout, mode:" << mode
            << ", sites_size:" << indication.sites_size;
    // In audio-only mode there is no picture to fit, so the old canvas stays, and rendering is not
    // started further down.
    if (mode != enums::AUDIO_ONLY_MODE)
        calculateLayoutSize(mode);
    const LayoutPlacement placement = CLayoutPlacement::redrawLayout(mode, indication, m_canvas, layoutState());
    if (!placement.warning.isEmpty())
        qWarning() << placement.warning;
    // Nothing else is applied in this case; the speaker mark, the rendering and the page controls
    // stay as they were.
    if (placement.clearPeople) {
        clearPeopleCells();
        return;
    }
    // The pin is given up only if there is one, since setHasPinnedVideo() sends a setting to the
    // engine and shows a prompt when it releases a pin.
    if (placement.unpin && m_bHasPinnedVideo)
        setHasPinnedVideo(false, -1);
    if (placement.drawn)
        m_pRenderDlg->setIndexToVideoInfoMap(placement.cells);
    applyFloating(placement);
    if (placement.hasWhiteBoardCell && m_whiteBoardDlgForLayout && m_whiteBoardDlgForLayout->isVisible()) {
        // The received whiteboard lies over its cell of the software picture.
        const helpers::CCellAttribute &cell = placement.whiteBoardCell;
        // The cell is given in fractions of the canvas: on a canvas 1280 wide, x 0.25 and width
        // 0.5 give a board 640 wide that starts 320 from the canvas's left edge. The relative
        // offset leads from the manager to the canvas, and mapToGlobal() from there to the screen.
        const QPoint origin = mapToGlobal(QPoint(m_canvas.relativeX + static_cast<int>(m_canvas.width * cell.x),
                                                 m_canvas.relativeY + static_cast<int>(m_canvas.height * cell.y)));
        m_whiteBoardDlgForLayout->setFixedSize(qMax(1, static_cast<int>(m_canvas.width * cell.width)),
                                               qMax(1, static_cast<int>(m_canvas.height * cell.height)));
        m_whiteBoardDlgForLayout->move(origin);
    }
    // The speaker is set again after the cells were replaced, so that the border follows the new
    // arrangement.
    m_pRenderDlg->setSpeakerIndex(m_speakerIndex);
    m_pFloatingDlg->setSpeakerIndex(m_speakerIndex);
    if (mode != enums::AUDIO_ONLY_MODE) {
        m_pRenderDlg->startVideoRender();
        m_pFloatingDlg->startVideoRender();
    }
    if (m_pPromptWidget)
        m_pPromptWidget->showIfRunning();
    if (CLayoutPlacement::isPagedMode(m_layoutMode) && m_pageInfo.pages_number > 1)
        showPageCtrls(true);
    else
        hidePageCtrls();
}

// ---- Indications ----

void CLayoutManageDlg::slotOnLayoutIndication(ZVLayoutIndication layoutIndication)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnLayoutIndication, sites_size:" << layoutIndication.sites_size
            << ", type:" << layoutIndication.type << ", mode_settable:" << layoutIndication.mode_settable
            << ", mode:" << layoutIndication.mode << ", setting_mode:" << layoutIndication.setting_mode;
    const int status = callStatus();
    // While a call is still going out the indication is only stored; a later redraw from
    // resizeEvent() or showEvent() can then use it.
    if (status == enums::Calling) {
        qInfo() << "do not handle layout indication, is HotLine:" << false << ", is P2pOutgoing:" << true;
        m_layoutIndication = layoutIndication;
        return;
    }
    // The count comes from the engine and is held to the size of the sites array before it is used
    // as an index limit.
    const int sites = qBound(0, static_cast<int>(layoutIndication.sites_size), zv::engine::ZV_MAX_LAYOUT_SITES);
    for (int i = 0; i < sites; ++i) {
        const ZVSite &s = layoutIndication.sites[i];
        qInfo() << "site" << i << ", device_id:" << static_cast<quint64>(s.device_id) << ", name:" << siteName(s)
                << ", mic_muted:" << s.mic_muted << ", remote_muted:" << s.remote_muted;
        // The host's mute of this client decides what the tool bar offers.
        if (s.is_local)
            setIsLocalRemoteMuted(s.remote_muted);
    }
    m_speakerIndex = layoutIndication.speaker_index;
    // An indication with a setting mode ends the wait that setBalanceModeLayout() began; from then
    // on a larger layout counts as pushed from outside.
    if (layoutIndication.setting_mode != 0)
        m_bBalanceLayoutRequested = false;
    // Balance mode asks the engine for type 101 at most. A larger type that arrives while content
    // is running and no own request is open therefore leaves balance mode for the preferred
    // content view. For instance, type 102 leaves it and type 101 does not.
    if (m_layoutMode == enums::BALANCE_MODE && m_iContentStreamStatus == 1 && layoutIndication.type > 101 &&
        !m_bBalanceLayoutRequested) {
        qInfo() << "exit balance mode for the layout pushed by conference control, type:" << layoutIndication.type;
        setLayout(0, enums::GALLERY_MODE);
        switchLayoutMode(enums::PREFERRED_CONTENT_MODE);
        setMaxRecvStreamCount(4, 0);
    }
    updateUiLayoutMode(layoutIndication.mode, layoutIndication.setting_mode);
    // Completes a double click made in another mode: doubleClickOnDevice() stored the device, and
    // the pin is set now that the speaker mode has arrived. The flag is cleared first, so the pin
    // is set once.
    if (m_bPresetPinnedVideo && m_layoutMode == enums::NEW_SPEAKER_MODE) {
        m_bPresetPinnedVideo = false;
        setHasPinnedVideo(true, m_presetPinnedDeviceId);
    }
    redrawLayout(m_layoutMode, layoutIndication);
    // Comes after the redraw, since it may drop the pin and decides again whether the page
    // controls may show.
    disableLayoutChanged(!layoutIndication.mode_settable);
    onSpeakerChanged(QString::fromUtf8(layoutIndication.speaker_name), layoutIndication.speaker_index);
    // Kept for redraws that come without a new indication, such as those after a resize, a show, a
    // change to a content mode or an unpinning.
    m_layoutIndication = layoutIndication;
    updateWarmupCard();
}

void CLayoutManageDlg::slotOnLayoutSiteIndication(ZVSite site)
{
    const QString name = siteName(site);
    // The own name appears in three places: as the watermark, on the local picture's cell and in
    // the floating window.
    if (site.is_local) {
        m_pRenderDlg->setWatermarkText(name);
        m_pRenderDlg->setCellName(kLocalVideoStreamKey, name);
        m_pFloatingDlg->setLocalSiteName(name);
    }
    const int sites = qBound(0, static_cast<int>(m_layoutIndication.sites_size), zv::engine::ZV_MAX_LAYOUT_SITES);
    for (int i = 0; i < sites; ++i) {
        if (m_layoutIndication.sites[i].device_id != site.device_id)
            continue;
        // Muted by the participant or from remote, the cell looks the same.
        const bool muted = site.mic_muted || site.remote_muted;
        m_pRenderDlg->updateSiteByDeviceId(static_cast<qint64>(site.device_id), name.toStdString(), muted);
        // The stored indication is updated too; without this the next redraw would bring back the
        // old name and mute state. A device that is not in the stored layout changes nothing here.
        m_layoutIndication.sites[i] = site;
        return;
    }
}

void CLayoutManageDlg::slotOnLayoutSpeakerIndication(ZVLayoutSpeakerIndication speaker)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnLayoutSpeakerIndication, speaker_name:"
            << QString::fromUtf8(speaker.speaker_name) << ", speaker_index:" << speaker.speaker_index;
    m_speakerIndex = speaker.speaker_index;
    // An index beyond the stored sites belongs to no cell yet. It stays in m_speakerIndex and
    // reaches the renderers with the next redraw.
    if (speaker.speaker_index < m_layoutIndication.sites_size) {
        m_pRenderDlg->setSpeakerIndex(speaker.speaker_index);
        m_pFloatingDlg->setSpeakerIndex(speaker.speaker_index);
    }
    onSpeakerChanged(QString::fromUtf8(speaker.speaker_name), speaker.speaker_index);
}

// With an index of 0 or more the speaker is marked by the border of a cell, so the name in the
// strip is emptied. With -1 the speaker has no cell and the strip names them instead.
void CLayoutManageDlg::onSpeakerChanged(const QString &name, int index)
{
    if (index >= 0) {
        qInfo() << "Do not show speaker name in video mode for speaker with speaker border is in the layout, "
                   "spaker_index is:"
                << index;
        m_pStatusDlg->setSpeakerName(QString());
    } else {
        m_pStatusDlg->setSpeakerName(name);
    }
    updateStatusBarDlgVisible();
}

void CLayoutManageDlg::updateStatusBarDlgVisible()
{
    // All three must hold: something to tell, a visible manager and a running call. The strip is a
    // window of its own and would otherwise stand alone on the desktop.
    const bool show = m_pStatusDlg->hasContent() && isVisible() && isRouting();
    m_pStatusDlg->setVisible(show);
    if (show) {
        placeBars();
        m_pStatusDlg->raise();
    }
}

// ---- Pages ----

void CLayoutManageDlg::slotOnPageInfo(ZVPageInfo info)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnPageInfo, current_page:" << info.current_page
            << ", pages_number:" << info.pages_number;
    // Stored before any test, because the page buttons and showPageCtrls() read it later, for
    // example when the tool bar comes up.
    m_pageInfo = info;
    if (info.pages_number < 2) {
        qInfo() << "do not show page info for p2p calling or queue";
        hidePageCtrls();
        return;
    }
    m_pLblPageInfoDisplay->setText(QStringLiteral("%1/%2").arg(info.current_page).arg(info.pages_number));
    if (CLayoutPlacement::isPagedMode(m_layoutMode))
        showPageCtrls(true);
    // The two buttons go together with the tool bar, so they stay down while it is hidden.
    if (!m_pToolbarDlg->isVisible()) {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
    }
}

void CLayoutManageDlg::slotNextPageClicked()
{
    // Only asks the engine for the page; the counter changes when slotOnPageInfo() gets the
    // answer. On page 3 of 3 nothing is sent.
    if (m_pageInfo.current_page < m_pageInfo.pages_number) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page + 1);
    } else {
        qInfo() << "can not go to next page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutManageDlg::slotPreviousPageClicked()
{
    if (m_pageInfo.current_page > 1) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page - 1);
    } else {
        qInfo() << "can not go to previous page for current_page:" << m_pageInfo.current_page;
    }
}

void CLayoutManageDlg::showPageCtrls(bool show)
{
    if (!show) {
        hidePageCtrls();
        return;
    }
    // The controls need a visible manager, permission to change the layout, a paged mode, at least
    // two pages and a visible tool bar. If one is lacking the call simply returns and does not
    // hide controls that are already up; that is the job of hidePageCtrls().
    if (!isVisible() || isMinimized() || m_bLayoutChangeDisabled || !CLayoutPlacement::isPagedMode(m_layoutMode) ||
        m_pageInfo.pages_number < 2 || !m_pToolbarDlg->isVisible())
        return;
    selectPageCtrls();
    m_pWgtPageInfoDisplay->show();
    m_pWgtPageInfoDisplay->raise();
    updatePageCtrlsPos();
}

void CLayoutManageDlg::hidePageCtrls()
{
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
}

void CLayoutManageDlg::selectPageCtrls()
{
    const bool allowed = !m_bLayoutChangeDisabled;
    // On page 1 of 3 only the next button shows, on page 2 both, on page 3 only the previous one.
    m_pWgtPreviousPage->setVisible(allowed && m_pageInfo.current_page > 1);
    m_pWgtNextPage->setVisible(allowed && m_pageInfo.current_page < m_pageInfo.pages_number);
    m_pWgtPreviousPage->raise();
    m_pWgtNextPage->raise();
}

void CLayoutManageDlg::updatePageCtrlsPos()
{
    // The page controls are children of the manager, so they are placed in its own coordinates.
    const int w = width(), h = height();
    // Centred in the height: with 718 pixels and a button of 40, the row starts at 339.
    int rowY = (h - m_pWgtPreviousPage->height()) / 2;
    // In these two modes the buttons belong beside the row of people under the content. With the
    // canvas 20 down, 500 of content and 180 of people, the row starts at 20 + 500 + 70 = 590.
    if (m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
        rowY = m_canvas.relativeY + m_canvas.contentHeight + (m_canvas.peopleHeight - m_pWgtPreviousPage->height()) / 2;
    m_pWgtPreviousPage->move(kPageMargin, rowY);
    m_pWgtNextPage->move(w - m_pWgtNextPage->width() - kPageMargin, rowY);
    // The tool bar is a window of its own along the bottom of the manager.
    const int toolTop = m_pToolbarDlg->isVisible() ? h - m_pToolbarDlg->height() : h;
    // Five pixels above the tool bar, or above the bottom edge when the bar is hidden. With height
    // 718, a tool bar of 60 and a counter of 30, y is 623.
    m_pWgtPageInfoDisplay->move((w - m_pWgtPageInfoDisplay->width()) / 2,
                                toolTop - m_pWgtPageInfoDisplay->height() - 5);
}

void CLayoutManageDlg::disableLayoutChanged(bool disabled)
{
    m_bLayoutChangeDisabled = disabled;
    // A pin is itself a change of the layout, so it ends when changes are no longer allowed.
    if (disabled && m_bHasPinnedVideo)
        setHasPinnedVideo(false, -1);
    if (!m_pToolbarDlg->isVisible())
        return;
    if (!disabled) {
        // The engine is asked for its current pages; if the query fails, the values last reported
        // stay in use.
        if (CZVSdkManager *zv = CZVSdkManager::instance()) {
            ZVPageInfo info;
            if (zv->getPageInfo(info))
                m_pageInfo = info;
        }
        if (m_pageInfo.pages_number > 1) {
            showPageCtrls(true);
            return;
        }
    }
    hidePageCtrls();
}

// ---- Modes ----

void CLayoutManageDlg::switchLayoutMode(enums::LayoutModeType mode)
{
    // Changes only this side: the mode, the one before it, the tool bar and the floating window.
    // It neither asks the engine for a layout nor redraws, so the caller has to do what is needed
    // of both.
    m_lastLayoutMode = m_layoutMode;
    m_layoutMode = mode;
    m_pToolbarDlg->onLayoutModeChanged(mode);
    m_pFloatingDlg->setLayoutMode(mode);
}

// Takes only the gallery and the two speaker modes; with any other mode the old preset stays.
void CLayoutManageDlg::setPresetLayoutMode(enums::LayoutModeType mode)
{
    qInfo() << "m_presetLayoutMode:" << m_presetLayoutMode << ", layoutMode:" << mode;
    if (mode == enums::GALLERY_MODE || mode == enums::TRADITIONAL_SPEAKER_MODE || mode == enums::NEW_SPEAKER_MODE)
        m_presetLayoutMode = mode;
    else
        qInfo() << "Can not set m_presetLayoutMode for invalid layoutMode";
}

void CLayoutManageDlg::updateUiLayoutMode(int engineMode, int settingMode)
{
    // An indication does not lead out of audio-only mode.
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qInfo() << "do not updateUiLayoutMode for audio only mode";
        return;
    }
    qInfo() << "engine mode:" << engineMode << ", setting mode:" << settingMode << ", m_layoutMode:" << m_layoutMode;
    // Everything the decision depends on is gathered first, and nothing is changed until
    // CLayoutPlacement has decided, so the inputs all belong to the same moment.
    LayoutModeInputs in;
    in.current = m_layoutMode;
    in.engineMode = engineMode;
    in.settingMode = settingMode;
    in.contentStatus = m_iContentStreamStatus;
    in.balanceMode4PeoplePlusContent = m_bBalanceMode4PeoplePlusContent;
    in.separateWindow4RemoteContent = m_bSeperateWindow4RemoteContent;
    in.changingLayoutMode = m_changingLayoutMode;
    in.presetLayoutMode = m_presetLayoutMode;
    in.presetPinnedVideo = m_bPresetPinnedVideo;
    in.localShareOverlayExists = m_bgWidget != nullptr;
    in.localWhiteBoardExists = m_whiteBoardDlg != nullptr;
    const LayoutModeDecision d = CLayoutPlacement::updateUiLayoutMode(in);
    if (d.presetWarning)
        qWarning() << "Can not set the layout correctly. m_layoutMode:" << m_layoutMode
                   << ", m_presetLayoutMode:" << m_presetLayoutMode;
    // The change that slotChangeLayoutMode() had announced is settled, so later indications are no
    // longer measured against it.
    if (d.resetChangingLayoutMode) {
        qInfo() << "set changing layout mode from" << m_changingLayoutMode << "to" << 100;
        m_changingLayoutMode = CLayoutPlacement::kNoChangingLayoutMode;
    }
    // A decision marked as switched is applied even if the mode stays the same, which then makes
    // m_lastLayoutMode equal to the current mode.
    if (d.switched)
        switchLayoutMode(d.mode);
    else if (d.mode != m_layoutMode)
        switchLayoutMode(d.mode);
    if (d.unpin && m_bHasPinnedVideo)
        setHasPinnedVideo(false, -1);
    // Follows the unpinning, because setLayout() includes the pin state in what it asks of the
    // engine.
    if (d.requestLayout)
        setLayout(0, d.mode);
    qInfo() << "m_layoutMode is set to:" << m_layoutMode;
}

bool CLayoutManageDlg::setLayout(int page, enums::LayoutModeType layoutMode)
{
    qInfo() << "page:" << page << ", layoutMode:" << layoutMode;
    // Translates the mode of the user interface into the engine's mode and largest cell type,
    // which also depend on the pin and on the gallery limit. The overload below sends them and
    // gives false when there is no SDK manager.
    const EngineLayoutParams p =
        CLayoutPlacement::getEngineLayoutParams(layoutMode, m_bHasPinnedVideo, maxDisplayedInGallery());
    return setLayout(page, p.mode, p.maxType);
}

bool CLayoutManageDlg::setLayout(int page, int engineMode, int maxType)
{
    qInfo() << "page:" << page << ", engine mode:" << engineMode << ", max type:" << maxType;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVLayoutRequest request;
    request.mode = engineMode;
    request.max_type = maxType;
    request.page = page;
    return zv->setLayout(request);
}

void CLayoutManageDlg::setBalanceModeLayout()
{
    // Raised before the request goes out, so that slotOnLayoutIndication() does not take the next
    // indication for a layout pushed by the conference and leave balance mode again.
    m_bBalanceLayoutRequested = true;
    setLayout(0, 2, 101);
}

bool CLayoutManageDlg::setMaxRecvStreamCount(int count, int iMaxResolution)
{
    qInfo() << "count:" << count << ", iMaxResolution:" << iMaxResolution;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVVideoCapacity capacity;
    capacity.max_streams = count;
    // Only 360 is translated into a size: (4, 360) asks for four streams of 640 x 360, while (5,
    // 0) sends five streams with the size 0 x 0, as does any other value.
    capacity.max_vsize.width = iMaxResolution == 360 ? 640 : 0;
    capacity.max_vsize.height = iMaxResolution == 360 ? 360 : 0;
    return zv->setRecvVideoCapacity(capacity);
}

// Carries out the user's choice of a mode. Content modes and balance mode are switched and redrawn
// here at once; for the people modes only a request goes to the engine, and the switch follows
// with its indication.
void CLayoutManageDlg::slotChangeLayoutMode(enums::LayoutModeType layoutMode)
{
    qInfo() << "layoutMode:" << layoutMode << ", m_layoutMode" << m_layoutMode;
    // These modes remain open to the user even when the conference has disabled layout changes.
    const bool contentAllowed = layoutMode == enums::PREFERRED_CONTENT_MODE ||
                                layoutMode == enums::REMOTE_SELECT_CONTENT_MODE ||
                                layoutMode == enums::REMOTE_CONTENT_ONLY_MODE || layoutMode == enums::BALANCE_MODE;
    if (m_bLayoutChangeDisabled && !contentAllowed) {
        qInfo() << "Disabled change layout";
        createPromptWidget(tr("Not allowed to change layout"), kPromptMs);
        return;
    }
    if (layoutMode == m_layoutMode) {
        qInfo() << "m_layoutMode already is:" << m_layoutMode;
        return;
    }
    // A pinned picture has to be released first, so neither the mode nor the engine's layout
    // changes here.
    if (m_bHasPinnedVideo) {
        qInfo() << "Has pinned video";
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kPromptMs);
        return;
    }
    if (CLayoutPlacement::isContentMode(layoutMode)) {
        // Balance mode had limited the engine to its own layout, so the gallery is requested again
        // before content takes over.
        if (m_layoutMode == enums::BALANCE_MODE)
            setLayout(0, enums::GALLERY_MODE);
        setMaxRecvStreamCount(4, 360);
    } else if (layoutMode == enums::BALANCE_MODE) {
        setBalanceModeLayout();
    } else {
        // Remembered until the indication arrives; updateUiLayoutMode() passes it to the decision
        // and clears it when told to. If the request fails, the mode on the screen stays as it is.
        m_changingLayoutMode = layoutMode;
        qInfo() << "set changing layout mode:" << m_changingLayoutMode;
        if (!setLayout(0, layoutMode))
            return;
        const bool speakerSwitch =
            (m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE && layoutMode == enums::NEW_SPEAKER_MODE) ||
            (m_layoutMode == enums::NEW_SPEAKER_MODE && layoutMode == enums::TRADITIONAL_SPEAKER_MODE);
        if (speakerSwitch) {
            // Both are the engine's speaker mode, so no new indication may come: the kept one is applied again.
            qInfo() << "change layout between new speaker and traditional speaker";
            ZVLayoutIndication copy = m_layoutIndication;
            copy.setting_mode = 2;
            slotOnLayoutIndication(copy);
        }
        return;
    }
    switchLayoutMode(layoutMode);
    if (m_bPresetPinnedVideo &&
        (m_layoutMode == enums::REMOTE_CONTENT_ONLY_MODE || m_layoutMode == enums::REMOTE_WHITEBOARD_ONLY_MODE)) {
        // The pin from a double click is set before the redraw below, which reads the pin state
        // for the placement. These modes are reached without a new indication, so it cannot wait
        // for one.
        m_bPresetPinnedVideo = false;
        setHasPinnedVideo(true, m_presetPinnedDeviceId);
    }
    redrawLayout(m_layoutMode, m_layoutIndication);
}

// ---- Pinning ----

void CLayoutManageDlg::setHasPinnedVideo(bool bHasPinnedVideo, qint64 deviceId)
{
    qInfo() << "bHasPinnedVideo:" << bHasPinnedVideo << ", deviceId:" << deviceId;
    // Both are worked out before the member is overwritten. Pinning a second device while one is
    // pinned is neither, so the new device is sent to the engine without another prompt.
    const bool justPinned = !m_bHasPinnedVideo && bHasPinnedVideo;
    const bool justUnpinned = m_bHasPinnedVideo && !bHasPinnedVideo;
    m_bHasPinnedVideo = bHasPinnedVideo;
    m_pinnedDeviceId = bHasPinnedVideo ? deviceId : -1;
    // Computed with the new pin state, which is why the member is set above.
    const EngineLayoutParams p =
        CLayoutPlacement::getEngineLayoutParams(m_layoutMode, m_bHasPinnedVideo, maxDisplayedInGallery());
    CZVSdkManager *zv = CZVSdkManager::instance();
    zv::engine::ZVPageSetting setting;
    if (bHasPinnedVideo) {
        // A pin sends the largest cell type along with the device, whereas a release sends the
        // engine mode without one. If nothing was pinned, a release sends nothing.
        setting.type = p.maxType;
        setting.deviceIds[0] = static_cast<uint64_t>(deviceId);
        qInfo() << "pinned video device id:" << static_cast<quint64>(setting.deviceIds[0]);
        if (zv)
            zv->setPageSetting(setting);
    } else if (justUnpinned) {
        setting.type = p.mode;
        qInfo() << "cancel pinned video";
        if (zv)
            zv->setPageSetting(setting);
    }
    m_pStatusDlg->setCancelPinnedVideoVisible(bHasPinnedVideo);
    updateStatusBarDlgVisible();
    if (justPinned) {
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kPromptMs);
    } else if (justUnpinned) {
        // After a release the stream limit is chosen for the mode again: 5 in the new speaker
        // mode, the gallery's cell count in the gallery, and the speaker layout's count in the
        // others.
        const helpers::LayoutCapacity capacity = helpers::CVideoLayoutConfig::instance()->getMaxCellsByCount(
            static_cast<unsigned int>(qMax(0, maxDisplayedInGallery())), false);
        if (m_layoutMode == enums::NEW_SPEAKER_MODE)
            setMaxRecvStreamCount(5, 0);
        else if (m_layoutMode == enums::GALLERY_MODE)
            setMaxRecvStreamCount(capacity.galleryMaxCells, 0);
        else
            setMaxRecvStreamCount(capacity.speakerMaxCells, 0);
        createPromptWidget(tr("The screen is unlocked."), kPromptMs);
    }
}

void CLayoutManageDlg::slotOnCancelPinnedVideoClicked()
{
    setHasPinnedVideo(false, -1);
    // The cells of these modes depend on the pin, so they are drawn again at once from the stored
    // indication. The limit of 4 streams at 360 is sent last and replaces the one
    // setHasPinnedVideo() has just set.
    if (m_layoutMode == enums::REMOTE_CONTENT_ONLY_MODE || m_layoutMode == enums::REMOTE_WHITEBOARD_ONLY_MODE) {
        redrawLayout(m_layoutMode, m_layoutIndication);
        setMaxRecvStreamCount(4, 360);
    }
}

void CLayoutManageDlg::doubleClickOnDevice(qint64 deviceId)
{
    qInfo() << "nDeviceId:" << deviceId << ", layoutMode:" << m_layoutMode;
    // Also catches the -1 that deviceIdAt() returns for a click beside the cells.
    if (deviceId < 1)
        return;
    switch (m_layoutMode) {
    case enums::GALLERY_MODE:
    case enums::TRADITIONAL_SPEAKER_MODE:
        // Pinning needs the new speaker mode, which is reached only with the engine's next
        // indication. The device is therefore stored, and slotOnLayoutIndication() pins it when
        // the mode is there.
        m_bPresetPinnedVideo = true;
        m_presetPinnedDeviceId = deviceId;
        slotChangeLayoutMode(enums::NEW_SPEAKER_MODE);
        break;
    case enums::NEW_SPEAKER_MODE:
        setHasPinnedVideo(true, deviceId);
        break;
    case enums::PREFERRED_CONTENT_MODE:
    case enums::BALANCE_MODE:
    case enums::REMOTE_SELECT_CONTENT_MODE:
        m_bPresetPinnedVideo = true;
        m_presetPinnedDeviceId = deviceId;
        slotChangeLayoutMode(enums::REMOTE_CONTENT_ONLY_MODE);
        // Sent after the mode change so that it is the last word: the change itself may ask for
        // 360-line streams, and this call replaces that limit.
        setMaxRecvStreamCount(4, 0);
        break;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        m_bPresetPinnedVideo = true;
        m_presetPinnedDeviceId = deviceId;
        slotChangeLayoutMode(enums::REMOTE_WHITEBOARD_ONLY_MODE);
        setMaxRecvStreamCount(4, 0);
        break;
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        // Already in a mode that can hold a pin, so it is set directly; the redraw then arranges
        // the cells around it.
        setHasPinnedVideo(true, deviceId);
        redrawLayout(m_layoutMode, m_layoutIndication);
        break;
    default:
        break;
    }
}

void CLayoutManageDlg::slotMouseDoubleClick(QMouseEvent *event, int nDeviceId)
{
    Q_UNUSED(nDeviceId);
    if (!event)
        return;
    // The renderer reports only the low 32 bits of the id; the cell map holds all 64. The software renderer's
    // picture is the canvas, centred in the widget.
    QPointF pos = event->localPos();
    // Moves the click from the widget to the canvas. In a widget of 1280 x 760 with a canvas of
    // 1280 x 720, 20 is taken from y, so a click at y 100 looks for the cell at 80.
    if (m_renderMode < 2 || m_renderMode > 4)
        pos -= QPointF((m_pRenderDlg->width() - m_canvas.width) / 2, (m_pRenderDlg->height() - m_canvas.height) / 2);
    doubleClickOnDevice(deviceIdAt(m_pRenderDlg->indexToVideoInfoMap(), pos));
}

void CLayoutManageDlg::slotFloatingMouseDoubleClick(QMouseEvent *event, int nDeviceId)
{
    Q_UNUSED(nDeviceId);
    if (!event)
        return;
    doubleClickOnDevice(deviceIdAt(m_pFloatingDlg->cells(), event->localPos()));
}

// ---- Bars and mouse ----

QVector<QWidget *> CLayoutManageDlg::barWindows() const
{
    return {m_pTitlebarDlg, m_pWarningDlg, m_pToolbarDlg, m_pStatusDlg};
}

QPoint CLayoutManageDlg::videoAreaOrigin() const
{
    // The meeting window puts the manager on the video area before it reports a move or a resize, and the
    // manager's own geometry changes at once, while what the window system reports back may come later.
    return isWindow() ? geometry().topLeft() : mapToGlobal(QPoint(0, 0));
}

void CLayoutManageDlg::placeBars()
{
    // In screen coordinates. Hidden bars are placed too, so that one that shows by itself (the tool bar when a
    // web window closes) comes up where it belongs.
    const QPoint origin = videoAreaOrigin();
    const int w = width();
    m_pTitlebarDlg->setFixedWidth(w);
    m_pTitlebarDlg->move(origin);
    // Hidden bars count as having no height, so the ones below move up. With the origin at (102,
    // 142), a border of 2, scale 1, a title bar of 40 and a warning of 30, the status strip lands
    // at (124, 220).
    const int titleHeight = m_pTitlebarDlg->isVisible() ? m_pTitlebarDlg->height() : 0;
    // The warning starts at the meeting window's own left edge, under the title bar when that shows.
    const int windowLeft = origin.x() - m_iBorder;
    m_pWarningDlg->setFixedWidth(w);
    m_pWarningDlg->move(windowLeft, origin.y() + titleHeight);
    m_pToolbarDlg->setFixedWidth(w);
    m_pToolbarDlg->move(origin.x(), origin.y() + height() - m_pToolbarDlg->height());
    // The status strip keeps clear of the warning, whose text it would otherwise cover.
    const int warningHeight = m_pWarningDlg->isVisible() ? m_pWarningDlg->height() : 0;
    m_pStatusDlg->move(windowLeft + static_cast<int>(24 * m_dScale),
                       origin.y() + titleHeight + warningHeight + static_cast<int>(8 * m_dScale));
}

void CLayoutManageDlg::showToolbarAndTitlebar()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show toolbar for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    const int status = callStatus();
    // On the first showing in a connected call the tool bar has to have settled which of its
    // buttons are visible; until then none of the bars come up.
    if (!m_pToolbarDlg->isReadyToShow() && status == enums::Connected) {
        qInfo() << "Can not show toolbar(first time) when subcontrols not set visible";
        return;
    }
    if (status != enums::Connected && status != enums::P2pConnecting) {
        qInfo() << "Can not show toolbar for callStatus:" << status;
        return;
    }
    m_pTitlebarDlg->show();
    m_pTitlebarDlg->raise();
    // While a direct call is still connecting, only the title bar shows, as the tool bar needs the
    // connected state.
    if (status == enums::Connected) {
        m_pToolbarDlg->show();
        m_pToolbarDlg->raiseAll();
    }
    m_pWarningDlg->showIfNeeded();
    m_pWarningDlg->raise();
    // Placed after showing, because the positions depend on which bars are visible.
    placeBars();
    updateStatusBarDlgVisible();
    // Every request for the bars starts the countdown anew, so they stay up while the user keeps
    // asking.
    m_pBarAutoHide->restart();
}

void CLayoutManageDlg::slotTimerHideToolbarAndTitlebar()
{
    // This holds for every caller, including a press on the picture: with automatic hiding
    // switched off the bars stay.
    if (!CLayoutBarAutoHide::isAutoHideEnabled())
        return;
    // A bar under the cursor stays while the call goes on; the countdown tries again later.
    if (isRouting() && m_pBarAutoHide->isCursorOverBars())
        return;
    m_pBarAutoHide->stop();
    m_pToolbarDlg->hideWin();
    m_pTitlebarDlg->hide();
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
    // With the title bar gone, the warning and the status strip move up into its place.
    placeBars();
}

void CLayoutManageDlg::slotMousePress(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_pBarAutoHide->setMousePressed(true);
    // A press works as a switch: if either bar is up, both are asked to go, otherwise both are
    // asked to come.
    if (m_pToolbarDlg->isVisible() || m_pTitlebarDlg->isVisible()) {
        slotTimerHideToolbarAndTitlebar();
    } else {
        showToolbarAndTitlebar();
        // Has to follow the bars, since showPageCtrls() refuses while the tool bar is hidden.
        showPageCtrls(true);
    }
}

void CLayoutManageDlg::slotMouseMove(QMouseEvent *event)
{
    // Only a real gesture asks for the bars: a hand resting on the mouse, or a drag, does not keep them up.
    if (!event || !m_pBarAutoHide->mouseMoved(event->globalPos()))
        return;
    showToolbarAndTitlebar();
    showPageCtrls(true);
}

void CLayoutManageDlg::slotMouseRelease(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_pBarAutoHide->setMousePressed(false);
}

void CLayoutManageDlg::createPromptWidget(const QString &text, int durationMs, bool force)
{
    qInfo() << "prompt:" << text;
    // Over the window in front (the sharing overlay, a whiteboard, the audio panel), or else over the manager.
    QWidget *pParent = getPromptParent();
    // Over a window found by getPromptParent() the prompt always shows. Over the manager itself it
    // needs a visible manager and either the tool bar's consent or force.
    if (!pParent && !((m_pToolbarDlg->getShowPromptFlag() || force) && isVisible())) {
        qInfo() << "Do not prompt for getShowPromptFlag:" << m_pToolbarDlg->getShowPromptFlag()
                << ", isVisible:" << isVisible() << ", nullptr != pParent:" << false;
        return;
    }
    QWidget *target = pParent ? pParent : this;
    // One prompt widget serves all texts. It is made on first use and moved to another parent when
    // the window in front has changed, being hidden before the move.
    if (!m_pPromptWidget) {
        m_pPromptWidget = new CPromptWidget(target);
        if (m_pEventFilter)
            m_pPromptWidget->installEventFilter(m_pEventFilter);
    } else if (m_pPromptWidget->parentWidget() != target) {
        m_pPromptWidget->hideIfRunning();
        m_pPromptWidget->setParent(target);
    }
    m_pPromptWidget->setRelativeWidget(target);
    m_strLastPrompt = text;
    m_pPromptWidget->ShowPromptWindow(text, durationMs);
    m_pPromptWidget->raise();
    emit sigPromptShown(text);
}

// ---- Frames and call status ----

void CLayoutManageDlg::slotOnDeliverFrame(ZVFrame frame)
{
    if (!isRouting())
        return;
    // The key names the cell that gets the picture. The local camera and the remote content have
    // fixed keys; a remote participant keeps the stream index, which is the key range deviceIdAt()
    // searches.
    int key = frame.streamIndex;
    if (!frame.isRemote)
        key = kLocalVideoStreamKey;
    else if (frame.streamType == zv::engine::ZV_STREAM_CONTENT)
        key = kRemoteContentStreamKey;
    const FrameRoute route = CLayoutPlacement::routeFrame(m_layoutMode, key, m_bHasPinnedVideo);
    const bool toContentWindow = key == kRemoteContentStreamKey && m_bSeperateWindow4RemoteContent &&
                                 !m_bBalanceMode4PeoplePlusContent && m_pRemoteContentDisplayDlg &&
                                 m_pRemoteContentDisplayDlg->isVisible();
    // A picture nobody shows is dropped here, before the costly copy below.
    if (!route.toMain && !route.toFloating && !toContentWindow)
        return;
    // These renderers take the engine's frame as it is, so no copy is made on this side.
    if (m_renderMode >= 2 && m_renderMode <= 4) {
        if (toContentWindow)
            deliverToRemoteContentWindow(key, frame, nullptr);
        if (route.toMain)
            m_pRenderDlg->deliverFrame(key, frame);
        if (route.toFloating)
            m_pFloatingDlg->onDeliverFrame(key, frame);
        return;
    }
    // A 1280 x 720 picture needs at least 3,686,400 bytes to pass the test below. The product is
    // taken in 64 bits, so that large sizes do not overflow.
    const int w = frame.size.width, h = frame.size.height;
    // Only a whole 32-bit picture can be wrapped; anything shorter would be read past its end.
    if (frame.pixFmt != zv::engine::ZV_PIX_FMT_BGRA32 || !frame.data || w <= 0 || h <= 0 ||
        static_cast<qint64>(frame.dataLength) < static_cast<qint64>(w) * h * 4)
        return;
    // The engine takes the pixels back right after this call: the picture is copied once and shared from here on.
    const QImage image = QImage(frame.data, w, h, w * 4, QImage::Format_RGB32).copy();
    if (toContentWindow)
        deliverToRemoteContentWindow(key, frame, &image);
    if (route.toMain)
        m_pRenderDlg->deliverImage(key, image);
    if (route.toFloating)
        m_pFloatingDlg->onDeliverImage(key, image);
}

void CLayoutManageDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    const int status = int(callStatus);
    qInfo() << "callStatus:" << status;
    // Read before it is overwritten, since entering and leaving the connected state are recognised
    // by comparing the two.
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    // Relies on the order of the enum: every status from Joining to IncomingInvitation counts. The
    // two settings are read while the call is being set up, so the layout decisions of the call
    // start from current values.
    if (status >= enums::Joining && status <= enums::IncomingInvitation) {
        if (helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance())
            m_bBalanceMode4PeoplePlusContent = app->getBalanceMode4PeoplePlusContent();
        if (CUserConfigUtils *user = CUserConfigUtils::instance())
            m_bSeperateWindow4RemoteContent = user->getOpenNewWinInContentStream();
        qInfo() << "m_bBalanceMode4PeoplePlusContent:" << m_bBalanceMode4PeoplePlusContent
                << ", m_bSeperateWindow4RemoteContent:" << m_bSeperateWindow4RemoteContent;
    }
    // Runs on entering the connected state, not on a repeated report of it. The subtitle may have
    // been set before, in which case it is left alone.
    if (status == enums::Connected && previous != enums::Connected) {
        m_bShowSelectedMicPrompt = true;
        if (!m_bSubtitleSet)
            setSubtitle();
        updateWebinarConfType();
        if (isVisible())
            updateSelectedMicPrompt();
    }
    if (status != enums::Connected && status != enums::P2pConnecting && status != enums::FaceCheckIn)
        closeMeetingBoxes();
    if (status == enums::Connected || status == enums::P2pConnecting) {
        m_pRenderDlg->updateSiteNameStyle();
        if (auto *floating = dynamic_cast<CFloatingCellRenderer *>(m_pFloatingDlg->getRender()))
            floating->renderer()->updateSiteNameStyle();
        // While a direct call is connecting, the title bar is there at once, but full screen is
        // not offered and the floating window stays down.
        if (status == enums::P2pConnecting) {
            m_pTitlebarDlg->show();
            emit signalFullScreenButtonVisible(false);
            m_pFloatingDlg->hide();
        }
    } else {
        if (m_pPromptWidget)
            m_pPromptWidget->closePrompt();
        // Outside a running call there are no pages, so the old count is cleared and cannot bring
        // the page controls back in the next call.
        m_pageInfo.clear();
        hidePageCtrls();
        closeMediaStatisticsDlg();
        m_pWarningDlg->setNeedShow(false);
        m_pWarningDlg->hide();
    }
    if (status == enums::Ended)
        m_pTitlebarDlg->hideConfInfoBtn();
    updateCallCards(status, previous);
    // One call can come through here twice, once on leaving the connected state and once on Ended,
    // so resetForCallEnd() has to bear being repeated.
    if ((previous == enums::Connected && status != enums::Connected) || status == enums::Ended)
        resetForCallEnd(status);
    updateMeetingDialogs(status, previous);
    qInfo() << "done";
}

void CLayoutManageDlg::resetForCallEnd(int status)
{
    qInfo() << "Reset the value to initial status for call status changed from Connected to " << status;
    m_pFloatingDlg->clearStatus();
    m_pFloatingDlg->hide();
    slotTimerHideToolbarAndTitlebar();
    m_pRenderDlg->stopVideoRender();
    // The next call starts from an empty canvas, not from this call's participants.
    m_pRenderDlg->setIndexToVideoInfoMap(QMap<int, CRenderCellInfo>());
    m_layoutIndication.clear();
    // The members are written directly instead of through setHasPinnedVideo(), which would send a
    // setting to the engine and show the unlock prompt for a call that is over.
    m_bHasPinnedVideo = false;
    m_pinnedDeviceId = -1;
    m_bPresetPinnedVideo = false;
    m_presetPinnedDeviceId = -1;
    m_bLayoutChangeDisabled = false;
    m_bBalanceLayoutRequested = false;
    m_speakerIndex = -1;
    m_changingLayoutMode = CLayoutPlacement::kNoChangingLayoutMode;
    m_presetLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    m_iContentStreamStatus = 0;
    m_bFloatingDlgPlaced = false;
    m_bSubtitleSet = false;
    m_iConfRole = -1;
    setIsLocalRemoteMuted(false);
    // Used instead of a plain assignment so that the tool bar and the floating window return to
    // the speaker mode too.
    switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
    m_pStatusDlg->setCancelPinnedVideoVisible(false);
    m_pStatusDlg->setSpeakerName(QString());
    m_pStatusDlg->setRecording(false);
    m_pStatusDlg->setLiveOn(false);
    m_pStatusDlg->hide();
    if (m_pOverlays)
        m_pOverlays->onCallEnded();
}

// ---- Window events ----

void CLayoutManageDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCallCards();
    // The redraw comes before the page controls are placed, because it computes the canvas they
    // are aligned to. Outside a running call only the widgets are moved.
    if (isRouting())
        redrawLayout(m_layoutMode, m_layoutIndication);
    if (m_pPromptWidget)
        m_pPromptWidget->updatePosition();
    placeBars();
    updatePageCtrlsPos();
    if (m_pOverlays)
        m_pOverlays->updatePositions();
}

void CLayoutManageDlg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The two modes for sharing from this side are left out, so showing the manager draws no
    // participants' layout over them.
    if (isRouting() && m_layoutMode != enums::LOCAL_CONTENT_MODE && m_layoutMode != enums::LOCAL_WHITEBOARD_MODE)
        redrawLayout(m_layoutMode, m_layoutIndication);
    updateStatusBarDlgVisible();
    showToolbarAndTitlebar();
    // Makes up for a subtitle that was not set when the call connected; m_bSubtitleSet keeps it
    // from being set again on every show.
    if (callStatus() == enums::Connected && !m_bSubtitleSet)
        setSubtitle();
    showCallCardsWithManager();
    showMeetingDialogsWithManager();
    updateSelectedMicPrompt();
    if (m_pOverlays)
        m_pOverlays->onManagerShown();
}

void CLayoutManageDlg::hideEvent(QHideEvent *event)
{
    // The bars are windows of their own: nothing takes them down with the manager but this.
    m_pToolbarDlg->hideWin();
    m_pTitlebarDlg->hide();
    m_pWarningDlg->hide();
    m_pStatusDlg->hide();
    // Only hidden, not closed: redrawLayout() shows it again through showIfRunning() if its time
    // is not up when the manager returns.
    if (m_pPromptWidget)
        m_pPromptWidget->hideIfRunning();
    if (m_pFloatingDlg->isVisible()) {
        qInfo() << "hide m_pFloatingDlg";
        m_pFloatingDlg->hide();
    }
    hidePageCtrls();
    hideCallCardsWithManager();
    hideMeetingDialogsWithManager();
    if (m_pOverlays)
        m_pOverlays->onManagerHidden();
    QWidget::hideEvent(event);
}

} // namespace views
} // namespace zv_app
