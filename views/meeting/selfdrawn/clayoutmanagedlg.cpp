/*
 * Runs the video area of a meeting: frames from CFrameFeed are routed by layout mode, stream key
 * and pin state to the main renderer, the floating window, the content window or the settings
 * preview. Call status changes set up and reset the state shared by these paths, above all
 * m_layoutMode, m_layoutIndication and the pin fields. Bars, cards and page buttons are separate
 * windows, so parent moves, resizes and the show and hide events have to place, raise or take them
 * down explicitly. Widgets must exist before signals are connected, and the tool bar before
 * whatever it owns.
 */
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"

#include "views/meeting/layouts/cfloatingwindowplacement.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_desktop_p.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_p.h"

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
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cpopupbutton.h"
#include "views/cards/caudiomodewidget.h"
#include "views/render/cframefeed.h"
#include "views/meeting/layouts/ccontentwindowsettings.h"
#include "views/meeting/selfdrawn/cfloatingcellrenderer.h"
#include "views/meeting/layouts/clayoutbarautohide.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/overlays/cmeetingoverlays.h"
#include "helpers/cvideolayoutconfig.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/render/crendererfactory.h"
#include "views/settings/ccontainersettingsformwidget.h"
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
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv::engine::ZVFrame;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

namespace {

// Milliseconds handed to createPromptWidget: the muted notice stays 7000, the request and failure
// notices 3000, while the unmuted notice uses kManageDlgPromptMs.
constexpr int kManageDlgMutedPromptMs = 7000;
constexpr int kManageDlgRequestPromptMs = 3000;

// A page button: a small window of its own over the video, owned by the tool bar it comes and goes with.
QWidget *toolbarPageButton(QWidget *toolbar, const char *container, const char *name, QPushButton **button)
{
    // Ownership runs from the tool bar to this window and on to the button, so the pointer written
    // to *button stays valid only as long as the tool bar lives.
    auto *wgt = new QWidget(nullptr);
    wgt->setParent(toolbar, Qt::SplashScreen | Qt::FramelessWindowHint);
    wgt->setObjectName(QLatin1String(container));
    // With no frame and a translucent background only the button itself is seen over the video,
    // not a rectangle around it.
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
    // Starts hidden; the page control code decides later which of the buttons the current layout
    // needs.
    wgt->hide();
    return wgt;
}

} // namespace

CLayoutManageDlg::CLayoutManageDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutManageDlg"));
    // A QWidget subclass without its own paintEvent draws a style sheet background only when this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    // @ink is not style sheet syntax, so the text has to pass through CPalette::apply before Qt
    // parses it.
    setStyleSheet(CPalette::apply(QStringLiteral("#CLayoutManageDlg{background:@ink;}")));
    resize(953, 488);
    // The order is fixed: initWidget creates the renderer, bars, floating window and cards that
    // the three connect steps dereference, and the overlays need the finished tool bar.
    initWidget();
    initConnect();
    initContentConnect();
    initPromptConnect();
    m_pOverlays = new CMeetingOverlays(this, m_pToolbarDlg);
}

CLayoutManageDlg::~CLayoutManageDlg()
{
    qInfo() << "~CLayoutManageDlg";
    // The timer goes first, so that no hide request is raised for bars that are being torn down.
    m_pBarAutoHide->stop();
    if (m_pRenderDlg)
        m_pRenderDlg->stopVideoRender();
    // Deleted here even when a window of the layout holds it: its renderer is fed from this manager's routing.
    delete m_pFloatingDlg;
    // Cleared because the floating window is also a child of the tool bar or of this manager;
    // deleting it by hand removes it from that parent, so the later child cleanup does not meet it
    // again.
    m_pFloatingDlg = nullptr;
    if (m_pChatHotGroup) {
        // The group is detached from its object parent before the delete, which leaves this
        // destructor as its only owner.
        m_pChatHotGroup->setObjectParent(nullptr);
        delete m_pChatHotGroup;
        m_pChatHotGroup = nullptr;
    }
    qInfo() << "done";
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

    // The mode is kept because slotOnDeliverFrame picks the GPU or the image path by it, so it has
    // to match the kind of renderer created on the next line.
    m_renderMode = CUiEnvironment::effectiveRenderMode();
    m_pRenderDlg = CRendererFactory::create(m_renderMode, frame);
    qInfo() << "main video render dlg:" << m_pRenderDlg << ", render mode:" << enums::renderModeIndex(m_renderMode);
    frameLayout->addWidget(m_pRenderDlg);
    // Without tracking Qt sends move events only while a button is held, and slotMouseMove would
    // not hear of plain hovering.
    m_pRenderDlg->setMouseTracking(true);
    m_pRenderDlg->setShowLocalCellBorder(true);
    initTransparentWgt();
    if (helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance())
        m_pRenderDlg->enableExtraDebugLog(app->getEnableExtraDebugLog());

    // The bars are windows of their own laid over the video area, not strips inside the manager: a renderer that
    // draws straight into its own native surface would paint over a child strip. The manager owns them (they stay
    // above it and go with it) and places them on the screen itself.
    m_pTitlebarDlg = new CLayoutTitlebarDlg(nullptr);
    m_pWarningDlg = new CLayoutWarningDlg(nullptr);
    m_pToolbarDlg = new CLayoutToolbarDlg(nullptr);
    m_pStatusDlg = new CLayoutStatusDlg(nullptr);
    // The status strip is appended so that it gets the same owner and window flags as the other
    // bars.
    QVector<QWidget *> windows = barWindows();
    windows.append(m_pStatusDlg);
    for (QWidget *bar : qAsConst(windows)) {
        // The two-argument setParent keeps each bar a top-level window. The form without flags
        // would clear the window type and turn the bar into a child strip. Either form hides the
        // widget, so showing must come later.
        bar->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        bar->hide();
    }
    // The status strip follows the title bar; on Kylin a click on either bar is repaired by raising the settings
    // and floating windows again.
    m_pTitlebarDlg->installEventFilter(this);
    m_pToolbarDlg->installEventFilter(this);
    // The bars' auto-hide timer (10000 ms) is the one this object owns.
    m_pBarAutoHide = new CLayoutBarAutoHide(this);
    m_pBarAutoHide->setBars(m_pToolbarDlg, m_pTitlebarDlg);

    // A window of its own over the video; it draws its cells with a renderer of the same kind as the main area's,
    // fed from the same frame routing. One of the meeting's windows: on Windows the tool bar owns it, elsewhere the
    // manager (a window owned by the tool bar would hide with it), so that it stays above the video and goes with
    // the meeting. While the user shares it becomes a window of its own (setFloatingParent).
    m_pFloatingDlg = new CLayoutFloatingDisplayDlg(nullptr, &CFloatingCellRenderer::create);
    // On Windows the dialog keeps the window flags it was built with; elsewhere they are replaced
    // by the splash screen and frameless pair used for the bars.
    if (isWindowsDesktop())
        m_pFloatingDlg->setParent(m_pToolbarDlg, m_pFloatingDlg->windowFlags());
    else
        m_pFloatingDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    // Gives the floating window the same mode that routeFrame will use, so both agree before the
    // first layout change.
    m_pFloatingDlg->setLayoutMode(m_layoutMode);
    m_pFloatingDlg->hide();
    // The cards come before the page controls because initPageCtrls ends with setScaleFactor,
    // which scales the cards too.
    createCallCards();
    initPageCtrls();
}

void CLayoutManageDlg::initPageCtrls()
{
    // Left and right for people in rows, upper and lower for people in a column at the right of the content.
    m_pWgtPreviousPage =
        toolbarPageButton(m_pToolbarDlg, "m_pWgtPreviousPage", "m_pBtnPreviousPage", &m_pBtnPreviousPage);
    m_pWgtNextPage = toolbarPageButton(m_pToolbarDlg, "m_pWgtNextPage", "m_pBtnNextPage", &m_pBtnNextPage);
    m_pWgtPreviousRightPage = toolbarPageButton(m_pToolbarDlg, "m_pWgtPreviousRightPage", "m_pBtnPreviousRightPage",
                                                &m_pBtnPreviousRightPage);
    m_pWgtNextRightPage =
        toolbarPageButton(m_pToolbarDlg, "m_pWgtNextRightPage", "m_pBtnNextRightPage", &m_pBtnNextRightPage);
    m_pBtnPreviousPage->setText(QStringLiteral("\u2039"));
    m_pBtnNextPage->setText(QStringLiteral("\u203a"));
    m_pBtnPreviousRightPage->setText(QStringLiteral("\u02c4"));
    m_pBtnNextRightPage->setText(QStringLiteral("\u02c5"));
    // Row and column buttons share one slot for each direction, so paging behaves the same
    // whichever pair is on screen.
    for (QPushButton *previous : {m_pBtnPreviousPage, m_pBtnPreviousRightPage})
        connect(previous, &QPushButton::clicked, this, &CLayoutManageDlg::slotPreviousPageClicked);
    for (QPushButton *next : {m_pBtnNextPage, m_pBtnNextRightPage})
        connect(next, &QPushButton::clicked, this, &CLayoutManageDlg::slotNextPageClicked);
    m_pWgtPageInfoDisplay = new QWidget(nullptr);
    m_pWgtPageInfoDisplay->setParent(m_pToolbarDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pWgtPageInfoDisplay->setObjectName(QStringLiteral("m_pWgtPageInfoDisplay"));
    m_pWgtPageInfoDisplay->setAttribute(Qt::WA_TranslucentBackground);
    // This is the size at scale 1.0, wide enough for a short page counter; the label inside is
    // centred and fills it.
    m_pWgtPageInfoDisplay->setFixedSize(80, 30);
    auto *counter = new QHBoxLayout(m_pWgtPageInfoDisplay);
    counter->setContentsMargins(0, 0, 0, 0);
    m_pLblPageInfoDisplay = new QLabel(m_pWgtPageInfoDisplay);
    m_pLblPageInfoDisplay->setObjectName(QStringLiteral("m_pLblPageInfoDisplay"));
    m_pLblPageInfoDisplay->setAlignment(Qt::AlignCenter);
    counter->addWidget(m_pLblPageInfoDisplay);
    m_pWgtPageInfoDisplay->hide();
    // Has to stay last: it sizes and places the page controls made above, and passes the first
    // scale to the bars, renderer and cards as well. The chat group is still absent here, which
    // setScaleFactor allows for.
    setScaleFactor(1.0);
}

void CLayoutManageDlg::initConnect()
{
    // Without an SDK manager the layout, page, recording and registration events are left
    // unconnected, while frames, call status and the window signals below still work.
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
    connect(CFrameFeed::instance(), &CFrameFeed::sigDeliverFrame, this, &CLayoutManageDlg::slotOnDeliverFrame,
            Qt::DirectConnection);
    connect(CCallController::instance(), &CCallController::sigCallStatusChanged, this,
            &CLayoutManageDlg::slotOnCallStatusChanged);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    connect(m_pRenderDlg, &CLayoutSelfRenderDlg::signalMouseDoubleClick, this, &CLayoutManageDlg::slotMouseDoubleClick);
    // Move, press and release share their slots with the main renderer, so those slots serve two
    // senders. Only the double click has a slot of its own for the floating window.
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMouseMove, this, &CLayoutManageDlg::slotMouseMove);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMousePress, this, &CLayoutManageDlg::slotMousePress);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMouseRelease, this, &CLayoutManageDlg::slotMouseRelease);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalMouseDoubleClick, this,
            &CLayoutManageDlg::slotFloatingMouseDoubleClick);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeLayoutMode, this, &CLayoutManageDlg::slotChangeLayoutMode);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowToolBar, this, &CLayoutManageDlg::slotShowToolBar);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigUpdateDlgsParent, this, &CLayoutManageDlg::slotUpdateDlgsParent);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeDisPlayName, this, &CLayoutManageDlg::slotChangeDisPlayName);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigConfExtend, this, &CLayoutManageDlg::slotConfExtend);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigSelectedScreen4LocalContent, this,
            &CLayoutManageDlg::slotSelectedScreen4LocalContent);
    // More's "Show PIP" brings the floating video back; hiding it offers the entry again.
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigOnShowPicture, m_pFloatingDlg,
            &CLayoutFloatingDisplayDlg::slotOnShowWin);
    connect(m_pFloatingDlg, &CLayoutFloatingDisplayDlg::signalWinHide, m_pToolbarDlg,
            &CLayoutToolbarDlg::slotHidePicture);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigOnFaceCheckIn, this, &CLayoutManageDlg::slotOnFaceCheckIn);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowSetting, this, &CLayoutManageDlg::slotShowSetting);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowBackgroundSetting, this,
            &CLayoutManageDlg::slotShowBackgroundSetting);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowMicMutedPrompt, this, [this](bool muted) {
        if (muted)
            createPromptWidget(tr("You are muted, other participants won't hear you."), kManageDlgMutedPromptMs);
        else
            createPromptWidget(tr("You are unmuted, other participants can hear you now."), kManageDlgPromptMs);
    });
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigrequestSpeakPrompt, this,
            [this] { createPromptWidget(tr("Speech request has been sent"), kManageDlgRequestPromptMs); });
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigHostRequestPrompt, this, [this] {
        createPromptWidget(tr("The host request has been sent, please hold on."), kManageDlgRequestPromptMs);
    });
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigRequestFailedPrompt, this,
            [this](const QString &text) { createPromptWidget(text, kManageDlgRequestPromptMs); });
    connect(m_pStatusDlg, &CLayoutStatusDlg::sigCancelPinnedVideoClicked, this,
            &CLayoutManageDlg::slotOnCancelPinnedVideoClicked);
    connect(m_pBarAutoHide, &CLayoutBarAutoHide::sigHideDue, this, &CLayoutManageDlg::slotTimerHideToolbarAndTitlebar);
    connect(CChatDlg::instance(), &CChatDlg::signal_setChatButtonVisible, this, &CLayoutManageDlg::slotChatHotVisible);
    connectCallCards();
}

ILayoutTitleBar *CLayoutManageDlg::titleBar()
{
    // The manager keeps ownership of the title bar, so callers must not delete it or use it after
    // the manager is gone.
    return m_pTitlebarDlg;
}

QPushButton *CLayoutManageDlg::leaveButton() const
{
    return m_pToolbarDlg->leaveButton();
}

void CLayoutManageDlg::installEventFilters(QObject *filter)
{
    // Mouse and key events do not propagate from one window to its parent, so each separate window
    // needs the filter installed on itself. Qt runs the last installed filter first, so on the
    // tool bar this one sees events before the manager's own filter from initWidget.
    m_pEventFilter = filter;
    installEventFilter(filter);
    m_pToolbarDlg->installEventFilter(filter);
    m_pAudioModeWidget->installEventFilter(filter);
    m_pFloatingDlg->installEventFilter(filter);
}

void CLayoutManageDlg::onParentResized(const QRect &windowGeometry, bool fullScreen)
{
    m_bFullScreen = fullScreen;
    m_iBorder = fullScreen ? 0 : 2;
    // The width gives up the border on both sides. The height gives it up only at the bottom,
    // since m_iTopOffset covers the top. With offsets of 0 right and 40 top, a 1000 x 600 window
    // yields 996 x 558, or 1000 x 560 in full screen.
    const int w = windowGeometry.width() - 2 * m_iBorder - m_iRightOffset;
    const int h = windowGeometry.height() - m_iTopOffset - m_iBorder;
    // At least one pixel is kept in each direction when the window is smaller than its margins.
    // The fixed size is also what triggers resizeEvent, and through it the new layout in
    // onResized.
    setFixedSize(qMax(1, w), qMax(1, h));
    if (fullScreen && m_pTransparentWgt) {
        qInfo() << "delay to show transparent window";
        // The zero timer runs once control is back in the event loop, so the window appears after
        // this resize has been handled.
        QTimer::singleShot(0, this, &CLayoutManageDlg::showTransparentWgt);
    }
}

void CLayoutManageDlg::onParentPositionChanged(int x, int y)
{
    // The position is stored first, because the placement that follows works in screen coordinates
    // derived from it. Separate windows would otherwise stay behind when the meeting window moves.
    m_iParentX = x;
    m_iParentY = y;
    // The bars stay up while the meeting window moves: the user is at it.
    refreshLayoutPos();
    placeAudioModeWidget();
    if (m_renderMode == enums::RenderModeType::D3D12) {
        // The cover is placed in screen coordinates: parent position, plus the top offset, plus
        // the renderer's place inside the manager. A parent at (100, 50), a top offset of 40 and a
        // renderer at (0, 0) give (100, 90).
        const QPoint mapped = m_pRenderDlg->mapTo(this, QPoint(0, 0));
        m_pRenderDlg->moveCoverDlg(QPoint(m_iParentX + mapped.x(), m_iTopOffset + m_iParentY + mapped.y()));
    }
}

void CLayoutManageDlg::onParentMinimized()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::onParentMinimized";
    m_pFloatingDlg->hide();
}

void CLayoutManageDlg::updateBarsPos4SpecificToolbar()
{
    // Does nothing when there is no configuration or the flag is off. Under the same flag
    // showEvent puts both bars up at once, so they need to be moved from here as well.
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn()) {
        placeToolbarAndTitlebar();
        placeWarningDlg();
    }
}

void CLayoutManageDlg::setScaleFactor(double scale)
{
    // Zero and negative factors fall back to 1.0, so no control is ever scaled down to nothing.
    m_dScale = scale > 0 ? scale : 1.0;
    scalePageCtrls();
    m_pTitlebarDlg->setScale(m_dScale);
    m_pWarningDlg->setScale(m_dScale);
    m_pToolbarDlg->setScale(m_dScale);
    m_pStatusDlg->setScale(m_dScale);
    m_pRenderDlg->setScaleFactor(m_dScale);
    scaleCallCards();
    if (m_pChatHotGroup) {
        m_pChatHotGroup->setScale(m_dScale);
        m_pChatHotGroup->updatePosition(this);
    }
    // Placement follows scaling, since the positions depend on the sizes the windows have just
    // been given. The order also holds for a new window added here: scale it above, place it
    // below.
    placeToolbarAndTitlebar();
    placeWarningDlg();
    updatePageCtrlsPos();
}

void CLayoutManageDlg::showMediaStatisticsDlg()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::showMediaStatisticsDlg";
    // The dialog is made on first use and again whenever the guarded pointer has become empty.
    // While it exists it is only shown, raised and centred again.
    if (!m_pMediaStatisticsDlg) {
        m_pMediaStatisticsDlg = new CMediaStatisticsDlg(nullptr);
        // A window of its own above the meeting, deleted with its owner unless it closed itself before.
        if (isUosDesktop())
            updateDlgParent(m_pMediaStatisticsDlg, nullptr, false);
        else if (isWindowsDesktop())
            m_pMediaStatisticsDlg->setParent(m_pToolbarDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
        else
            m_pMediaStatisticsDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        // Connected inside the creation branch, so reopening an existing dialog does not add a
        // second connection.
        connect(m_pMediaStatisticsDlg, &CMediaStatisticsDlg::sigClose, this,
                &CLayoutManageDlg::slotMediaStatisticsDlgClosed);
    }
    m_pMediaStatisticsDlg->show();
    m_pMediaStatisticsDlg->raise();
    m_pMediaStatisticsDlg->centerWindowOnScreen(this);
    updateDlgsParent(nullptr);
}

CMediaStatisticsDlg *CLayoutManageDlg::mediaStatisticsDlg() const
{
    // Null before the first opening and after the dialog has been deleted, so callers have to test
    // it.
    return m_pMediaStatisticsDlg.data();
}

void CLayoutManageDlg::slotMediaStatisticsDlgClosed()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotMediaStatisticsDlgClosed";
    // On the Linux desktops the dialog deletes itself after this signal; the guarded pointer forgets it then.
    if (CUiEnvironment::osType() != helpers::COperatingSystem::Windows)
        m_pMediaStatisticsDlg.clear();
}

void CLayoutManageDlg::closeMediaStatisticsDlg()
{
    if (!m_pMediaStatisticsDlg)
        return;
    // On Windows the dialog is hidden and reused by the next showMediaStatisticsDlg. Elsewhere it
    // is closed, and a later request builds a new one.
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows)
        m_pMediaStatisticsDlg->hide();
    else
        m_pMediaStatisticsDlg->close();
}

void CLayoutManageDlg::initFloatingDlgPos()
{
    CFloatingWindowPlacement::place(this, m_pFloatingDlg);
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

bool CLayoutManageDlg::isRouting() const
{
    // These two states are the ones in which video is drawn. slotOnCallStatusChanged tests the
    // same pair on the status it was sent, so a state added here has to be added there too.
    const int status = callStatus();
    return status == enums::Connected || status == enums::P2pConnecting;
}

bool CLayoutManageDlg::meetingWindowShown() const
{
    // A manager without a parent has no meeting window that could be hidden, so it counts as
    // shown.
    const QWidget *meetingWindow = parentWidget();
    return !meetingWindow || meetingWindow->isVisible();
}

int CLayoutManageDlg::maxDisplayedInGallery() const
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    // 25 is the limit used when no user configuration is available.
    return user ? user->getMaxDisplayedParticipantsInGalleryMode() : 25;
}

// ---- Frames and call status ----

void CLayoutManageDlg::slotOnDeliverFrame(ZVFrame frame)
{
    // Frames can still arrive while a call is ending; dropping them keeps a stopped renderer from
    // being drawn on again.
    if (!isRouting())
        return;
    // The key names the cell a frame belongs to. Being local is tested first, so every local frame
    // gets the local key whatever its stream type. Remote content gets its own key, and a remote
    // participant with stream index 3 keeps key 3.
    int key = frame.streamIndex;
    if (!frame.isRemote)
        key = kLocalVideoStreamKey;
    else if (frame.streamType == zv::engine::ZV_STREAM_CONTENT)
        key = kRemoteContentStreamKey;
    // Content shown in its own window goes there alone, whatever the layout mode.
    const bool contentWindowOnly =
        key == kRemoteContentStreamKey && m_bSeperateWindow4RemoteContent && !m_bBalanceMode4PeoplePlusContent;
    // The window gets frames only while it exists and is visible. If content belongs to it alone
    // but it is hidden, the route is emptied below, no target remains and the frame is dropped
    // instead of showing up in the main area.
    const bool toContentWindow =
        contentWindowOnly && m_pRemoteContentDisplayDlg && m_pRemoteContentDisplayDlg->isVisible();
    FrameRoute route = CLayoutPlacement::routeFrame(m_layoutMode, key, m_bHasPinnedVideo);
    if (contentWindowOnly)
        route = FrameRoute();
    // The settings preview takes the local picture regardless of the layout, so it keeps running
    // in modes that show the user nowhere else.
    const bool toSettings = m_bSettingShown && m_pSettingForm && key == kLocalVideoStreamKey;
    if (!route.toMain && !route.toFloating && !toContentWindow && !toSettings)
        return;
    // GPU renderers take the frame as it is, without a copy into a QImage; the null pointer tells
    // the content window that there is no image. One frame may go to several targets, so none of
    // these branches excludes another.
    if (enums::isGpuDrawn(m_renderMode)) {
        if (toContentWindow)
            deliverToRemoteContentWindow(key, frame, nullptr);
        if (route.toMain)
            m_pRenderDlg->deliverFrame(key, frame);
        if (route.toFloating)
            m_pFloatingDlg->onDeliverFrame(key, frame);
        if (toSettings)
            m_pSettingForm->deliverFrame(kLocalVideoStreamKey, frame);
        return;
    }
    // The size check below widens the width to 64 bits before multiplying, so large dimensions
    // cannot overflow an int. A 640 x 360 picture needs 640 * 360 * 4 = 921600 bytes, and a
    // shorter buffer is refused.
    const int w = frame.size.width, h = frame.size.height;
    // Only a whole 32-bit picture can be wrapped; anything shorter would be read past its end.
    if (frame.pixFmt != zv::engine::ZV_PIX_FMT_BGRA32 || !frame.data || w <= 0 || h <= 0 ||
        static_cast<qint64>(frame.dataLength) < static_cast<qint64>(w) * h * 4)
        return;
    // The engine takes the pixels back right after this call: the picture is copied once and shared from here on.
    const QImage image = QImage(frame.data, w, h, w * 4, QImage::Format_RGB32).copy();
    // The pointer leads to a local image and is valid only during the call. Whoever wants to keep
    // the picture has to copy the QImage, which shares the pixels.
    if (toContentWindow)
        deliverToRemoteContentWindow(key, frame, &image);
    if (route.toMain)
        m_pRenderDlg->deliverImage(key, image);
    if (route.toFloating)
        m_pFloatingDlg->onDeliverImage(key, image);
    if (toSettings)
        m_pSettingForm->deliverImage(kLocalVideoStreamKey, image);
}

void CLayoutManageDlg::initRemoteContentWindow()
{
    // Both flags decide in slotOnDeliverFrame whether content bypasses the layout. They are read
    // again as a call is being set up, so a changed setting takes effect with the next call.
    CContentWindowSettings::read(m_bBalanceMode4PeoplePlusContent, m_bSeperateWindow4RemoteContent);
    // The separate content window itself is made when content first arrives (showRemoteContent): most calls
    // never receive any.
}

void CLayoutManageDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    const int status = int(callStatus);
    qInfo() << "callStatus:" << status;
    // The old status is kept in a local before the member is overwritten, because the steps below
    // act on the transition and not just on the new value. A repeated Connected, for example,
    // skips the setup meant for entering the call.
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    // The range test depends on the numeric order of the enum: any value placed between Joining
    // and IncomingInvitation is included.
    if (status >= enums::Joining && status <= enums::IncomingInvitation)
        initRemoteContentWindow();
    if (status == enums::Ended) {
        m_pToolbarDlg->updateShowPicture(false);
        clearContentOfStatusBar();
        if (m_pTransparentWgt)
            m_pTransparentWgt->hide();
    }
    if (status == enums::Connected && previous != enums::Connected) {
        m_bShowSelectedMicPrompt = true;
        // showEvent makes the same check, so the subtitle is set by whichever comes first,
        // connecting or showing. resetForCallEnd clears the flag for the next call.
        if (!m_bSubtitleSet)
            setSubtitle();
        updateWebinarConfType();
        // When the manager is hidden the prompt is left to showEvent, which calls the same
        // function.
        if (isVisible())
            updateSelectedMicPrompt();
    }
    // The face check-in is part of entering a meeting, so open boxes survive it, unlike the other
    // states outside a call.
    if (status != enums::Connected && status != enums::P2pConnecting && status != enums::FaceCheckIn)
        closeMeetingBoxes();
    if (status == enums::Connected || status == enums::P2pConnecting) {
        // A call back from the face check-in keeps what its status strip showed.
        if (previous != enums::FaceCheckIn && previous != status)
            clearContentOfStatusBar();
        m_pRenderDlg->updateSiteNameStyle();
        // The floating window's renderer comes from a factory and is held by a more general type;
        // if it is of another kind the cast gives null and the style update is skipped.
        if (auto *floating = dynamic_cast<CFloatingCellRenderer *>(m_pFloatingDlg->getRender()))
            floating->renderer()->updateSiteNameStyle();
        // While a direct call is still connecting the title bar is forced up, and the full screen
        // button and floating video are taken away.
        if (status == enums::P2pConnecting) {
            m_pTitlebarDlg->show();
            emit signalFullScreenButtonVisible(false);
            m_pFloatingDlg->hide();
        }
        showChatHot(callStatus);
        showWarning();
    } else {
        // Every state without routed video ends up here, the face check-in included. The pointers
        // are tested because these windows may not have been created in this call.
        if (m_pChatHotGroup)
            m_pChatHotGroup->toHide();
        if (m_pSettingForm)
            m_pSettingForm->closeTheWindow();
        if (m_pPromptWidget)
            m_pPromptWidget->closePrompt();
        // The page data is emptied before the controls are hidden, so that later placement does
        // not work from the finished call's pages.
        m_pageInfo.clear();
        hidePageCtrls();
        closeMediaStatisticsDlg();
        m_pWarningDlg->setNeedShow(false);
        m_pWarningDlg->hide();
    }
    if (status == enums::Ended)
        m_pTitlebarDlg->hideConfInfoBtn();
    updateCallCards(status, previous);
    // One call can trigger this twice: Connected to another state, and then on to Ended. Whatever
    // is added to resetForCallEnd therefore has to bear being repeated.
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
    // Rendering stops before the cell map is emptied, so the cells are not exchanged under a
    // running renderer.
    m_pRenderDlg->stopVideoRender();
    // The next call starts from an empty canvas, not from this call's participants.
    m_pRenderDlg->setIndexToVideoInfoMap(QMap<int, CRenderCellInfo>());
    m_layoutIndication.clear();
    // Flag and device id are reset as a pair, for the current pin and for the preset one.
    // routeFrame reads the flag, so a leftover true would misdirect the frames of the next call.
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
    // The switch comes after the lock, pin, preset and pending mode are back at their defaults, so
    // nothing left from the finished call takes part in it.
    switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
    clearContentOfStatusBar();
    m_pStatusDlg->hide();
    if (m_pOverlays)
        m_pOverlays->onCallEnded();
}

// ---- Window events ----

void CLayoutManageDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    onResized();
    qInfo() << "size:" << event->size() << ", oldSize:" << event->oldSize();
}

void CLayoutManageDlg::onResized()
{
    // Cell rectangles depend on the size, so the last layout indication is applied again. Outside
    // a call there are no cells to redraw, but the windows below still have to follow.
    if (isRouting())
        redrawLayout(m_layoutMode, m_layoutIndication);
    if (m_pPromptWidget)
        m_pPromptWidget->updatePosition();
    if (m_pChatHotGroup)
        m_pChatHotGroup->updatePosition(this);
    if (m_pOverlays)
        m_pOverlays->updatePositions();
    placeToolbarAndTitlebar();
    placeWarningDlg();
    placeCallCards();
    placeAudioModeWidget();
    updatePageCtrlsPos();
}

void CLayoutManageDlg::showEvent(QShowEvent *event)
{
    qInfo() << "isMinimized:" << isMinimized();
    QWidget *meetingWindow = parentWidget();
    // Nothing may be shown over a minimized meeting window: the bars and cards are windows of
    // their own and would appear on the desktop alone. Leaving here skips all the steps that bring
    // them up.
    if (meetingWindow && meetingWindow->isMinimized()) {
        qInfo() << "parent is minimized and hide";
        hide();
        return;
    }
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn()) {
        m_pToolbarDlg->show();
        m_pTitlebarDlg->show();
        placeToolbarAndTitlebar();
        placeWarningDlg();
    }
    QWidget::showEvent(event);
    showChatHot(enums::CallStatus(callStatus()));
    // While the user shares content or a whiteboard the layout is not redrawn on showing. In the
    // other modes the stored indication is applied, as the size may have changed while hidden.
    if (isRouting() && m_layoutMode != enums::LOCAL_CONTENT_MODE && m_layoutMode != enums::LOCAL_WHITEBOARD_MODE) {
        redrawLayout(m_layoutMode, m_layoutIndication);
        if (isKylinDesktop()) {
            // The tool bar could be destroyed within the 50 ms, so the lambda holds a guarded
            // pointer and tests it.
            QPointer<CLayoutToolbarDlg> toolbar = m_pToolbarDlg;
            QTimer::singleShot(50, this, [toolbar]() {
                if (toolbar)
                    toolbar->showRelativeChildren();
            });
        }
    }
    updateStatusBarDlgVisible();
    if (callStatus() == enums::Connected && !m_bSubtitleSet)
        setSubtitle();
    showCallCardsWithManager();
    // Changing the parent of a widget hides it, so show() has to come after the parent has been
    // set.
    if (m_pMediaStatisticsDlg) {
        if (isKylinDesktop())
            m_pMediaStatisticsDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        else if (isUosDesktop())
            updateDlgParent(m_pMediaStatisticsDlg, m_pMediaStatisticsDlg->parentWidget(), false);
        m_pMediaStatisticsDlg->show();
    }
    showToolbarAndTitlebar();
    showWarning();
    updateSelectedMicPrompt();
    // Counterpart of the same branch in hideEvent. m_bSettingShown is not cleared when the form is
    // hidden there, so it tells here whether the settings were open and should return.
    if (!isWindowsDesktop()) {
        if (m_layoutMode == enums::AUDIO_ONLY_MODE)
            showAudioModeWidgets();
        showMeetingDialogsWithManager();
        if (m_bSettingShown && m_pSettingForm)
            m_pSettingForm->show();
    }
    if (m_pOverlays)
        m_pOverlays->onManagerShown();
    qInfo() << "visible:" << isVisible() << ", hidden:" << isHidden();
}

void CLayoutManageDlg::hideEvent(QHideEvent *event)
{
    // The tool bar's dependent windows go down before the tool bar itself, while their owner is
    // still on screen.
    qInfo() << "zv_app::views::CLayoutManageDlg::hideEvent";
    // The bars are windows of their own: nothing takes them down with the manager but this.
    m_pToolbarDlg->hideRelativeChildren();
    m_pToolbarDlg->hideWin();
    m_pWarningDlg->hide();
    m_pTitlebarDlg->hide();
    // The prompt, chat group and overlays may not exist yet, so each is tested; the bars and the
    // floating window are made in initWidget and need no test.
    if (m_pPromptWidget)
        m_pPromptWidget->hideIfRunning();
    if (m_pChatHotGroup)
        m_pChatHotGroup->toHide();
    if (m_pFloatingDlg->isVisible()) {
        qInfo() << "hide m_pFloatingDlg";
        m_pFloatingDlg->hide();
    }
    hideCallCardsWithManager();
    // On Windows these dialogs are left as they are when the manager hides. Elsewhere they are
    // hidden one by one, and whatever is added here needs its match in showEvent.
    if (!isWindowsDesktop()) {
        m_pAudioModeWidget->hide();
        if (m_pMediaStatisticsDlg)
            m_pMediaStatisticsDlg->hide();
        hideMeetingDialogsWithManager();
        if (m_pSettingForm)
            m_pSettingForm->hide();
    }
    hidePageCtrls();
    if (m_pOverlays)
        m_pOverlays->onManagerHidden();
    QWidget::hideEvent(event);
    // The status strip is not hidden directly with the other bars. One function decides its
    // visibility, called from both the show and the hide event.
    updateStatusBarDlgVisible();
    if (m_pTransparentWgt)
        m_pTransparentWgt->hide();
    qInfo() << "visible:" << isVisible() << ", hidden:" << isHidden();
}

} // namespace views
} // namespace zv_app
