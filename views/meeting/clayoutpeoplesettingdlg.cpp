/*
 * Arranges the windows of a meeting: participant videos, received content and whiteboard, a cover
 * above them, the bars and a floating group of small videos. The engine's layout indication picks
 * a mode in updateUiLayoutMode, and redrawLayout turns its sites into rectangles, finding each
 * site's cell by the native handle the engine paints into. Most pieces are top-level windows, so
 * they are placed in screen coordinates and restacked by hand after a move, resize or redraw.
 * m_layoutIndication keeps the last drawn state for redraws in between, and leaving a connected
 * call resets the state.
 */
#include "views/meeting/clayoutpeoplesettingdlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cpromptwidget.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cchangenamewidget.h"
#include "views/controls/caudiomodewidget.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/meeting/controls/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "views/share/screenthread.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/meeting/clayoutbasictitlebar.h"
#include "views/meeting/clayoutcellcoverdlg.h"
#include "views/meeting/clayoutcelldlg.h"
#include "views/meeting/clayoutcoverdlg.h"
#include "views/meeting/clayoutfloatingcellsdlg.h"
#include "views/meeting/clayoutstatusdlg.h"
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/cmediastatisticsdlg.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using zv::engine::ZVLayoutIndication;
using zv::engine::ZVLayoutSpeakerIndication;
using zv::engine::ZVPageInfo;
using zv::engine::ZVSite;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

// Style sheets and pictures of a static library: registered by hand, the linker drops them otherwise.
static void initSdkLayoutResources()
{
    // Q_INIT_RESOURCE declares an external function at the place it is used, so it has to sit in a
    // function outside any namespace. Moved into zv_app::views, it would refer to a symbol that
    // the resource compiler does not produce.
    Q_INIT_RESOURCE(sdklayout);
    Q_INIT_RESOURCE(meeting);
    Q_INIT_RESOURCE(base);
}

namespace zv_app {
namespace views {

namespace {

// Loaded at construction and again on a scale change. The page controls are windows of their own
// and receive a copy of the result, so both places have to pass it on.
const char kStyleSheet[] = ":/resources/qss/layout-people-setting-dlg.qss";
constexpr int kPromptMs = 5000;
// Edge length before scaling. At a scale factor of 1.5 the page buttons become 60 by 60; the
// product is cut to a whole number.
constexpr int kPageButtonSize = 40;
// Limit for the remote cells handed to the floating window. New speaker mode accepts one site
// more, because its first site fills the main area instead of floating.
constexpr int kMaxFloatingRemoteCells = 4;

// Chooses the stacking strategy: on these three systems the floating window belongs to the cover
// and is raised by hand after other windows come forward. Elsewhere it belongs to the tool bar.
bool isLinuxDesktop()
{
    const int os = CUiEnvironment::osType();
    return os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
           os == helpers::COperatingSystem::NFS_China;
}

bool isKylin()
{
    return CUiEnvironment::osType() == helpers::COperatingSystem::Kylin;
}

QByteArray siteName(const ZVSite &site)
{
    // The length is bounded by the array, so a name that fills the whole array without a
    // terminating zero is not read past its end. The bytes are taken as they are; callers that
    // need a QString convert them from UTF-8.
    return QByteArray(site.name, static_cast<int>(qstrnlen(site.name, sizeof site.name)));
}

// Builds a transparent container with one button in it and returns both: the container as result,
// the button through the out parameter. The container has no parent yet, so the caller must give
// it one or delete it; the button is its child and goes with it.
QWidget *pageButton(const char *container, const char *name, QPushButton **button)
{
    auto *wgt = new QWidget(nullptr);
    wgt->setObjectName(QLatin1String(container));
    // The container is a top-level window later on; without a translucent background its rectangle
    // would show around the button above the video.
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
    return wgt;
}

// A top-level window that belongs to another: it stays above it and goes with it.
void parentWindow(QWidget *window, QWidget *parent, Qt::WindowFlags flags = Qt::SplashScreen)
{
    // setParent hides a window even when the parent stays the same, so an unchanged parent is left
    // alone. redrawLayout calls this for both bars on each drawing, and they would flicker
    // otherwise.
    if (window->parentWidget() == parent)
        return;
    // Must be read before setParent, which hides the window; afterwards the earlier visibility
    // could not be told any more.
    const bool visible = window->isVisible();
    window->setParent(parent, flags);
    if (visible)
        window->show();
}

} // namespace

CLayoutPeopleSettingDlg::CLayoutPeopleSettingDlg(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    // Comes first because initWidgets loads the style sheet from these resources. initConnections
    // comes last, since it connects to windows that initWidgets creates.
    initSdkLayoutResources();
    initWidgets();
    initConnections();
}

// Tears down in dependency order: notifications and the countdown first, then the windows that may
// carry others, then the floating window, then the cells. The cover is not deleted here. It is a
// child of this manager and goes with the QWidget base, so whatever must not go with it is
// detached before that.
CLayoutPeopleSettingDlg::~CLayoutPeopleSettingDlg()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::~CLayoutPeopleSettingDlg";
    // The windows below are deleted one by one: none may report to this half-gone manager meanwhile.
    for (QObject *watched : {static_cast<QObject *>(m_pTitlebarDlg), static_cast<QObject *>(m_pToolbarDlg),
                             static_cast<QObject *>(m_pLayoutCoverDlg)})
        watched->removeEventFilter(this);
    // The countdown object is a child of this manager and outlives this body; stopped here, it
    // cannot ask for bars to be hidden that are already deleted.
    m_pBarAutoHide->stop();
    // The thread is stopped before its object is deleted, as a QThread must not be destroyed while
    // it still runs.
    stopScreenThread();
    delete m_pScreenThread;
    m_pScreenThread = nullptr;
    closeMeetingBoxes();
    // The bars, the status strip and the prompt may stand on a sharing, whiteboard or audio window: they go back
    // to the cover first, so that each window below is deleted once.
    for (QWidget *w : {static_cast<QWidget *>(m_pToolbarDlg), static_cast<QWidget *>(m_pTitlebarDlg),
                       static_cast<QWidget *>(m_pStatusDlg)})
        if (w->parentWidget() != m_pLayoutCoverDlg)
            w->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() != m_pLayoutCoverDlg)
        m_pPromptWidget->setParent(nullptr);
    // Accepts null, so windows that are created on demand can be passed without a check. Detaching
    // first means the old parent no longer lists the window when its own turn comes.
    const auto drop = [](QWidget *w) {
        if (w) {
            w->setParent(nullptr);
            delete w;
        }
    };
    drop(m_pMessageOverlay);
    drop(m_pChangeNameWidget);
    drop(m_bgWidget);
    drop(m_wbWidget);
    drop(m_whiteBoardDlg);
    drop(m_whiteBoardDlgForLayout);
    drop(m_pRemoteContentDlg);
    drop(m_pAudioWidget);
    m_pAudioWidget = nullptr;
    // Windows that belong to other windows of this manager are detached first, so that each is deleted once.
    // The floating window first: it hands back the cells it holds.
    m_pFloatingCellsDlg->setParent(nullptr);
    delete m_pFloatingCellsDlg;
    // Safe in this place because the floating window above has given the local cell back; before
    // that the cell could still have been its child.
    delete m_pLocalVideoCell;
    qInfo() << "m_vPeopleCells.size:" << m_vPeopleCells.size();
    while (!m_vPeopleCells.isEmpty()) {
        // The cell leaves the list before it is deleted, so the list holds no dangling pointer at
        // any point of the loop.
        CLayoutCellDlg *cell = m_vPeopleCells.takeFirst();
        cell->setParent(nullptr);
        delete cell;
    }
    delete m_pRemoteContentCell;
    delete m_pRemoteWhiteBoardCell;
    // The order counts: the page buttons belong to the tool bar, so they are detached and deleted
    // before it. The other way round the tool bar would take them along and this loop would delete
    // them a second time.
    for (QWidget *w : {static_cast<QWidget *>(m_pPromptWidget), static_cast<QWidget *>(m_pStatusDlg),
                       m_pWgtPreviousPage, m_pWgtNextPage, m_pWgtPageInfoDisplay,
                       static_cast<QWidget *>(m_pTitlebarDlg), static_cast<QWidget *>(m_pToolbarDlg)}) {
        if (w) {
            w->setParent(nullptr);
            delete w;
        }
    }
    qInfo() << "done";
}

// Creates the windows without a parent and then gives most of them an owner, since ownership
// decides what stays above what: the cover belongs to the manager, the bars and the status strip
// to the cover. The remote content cell stays without a parent until putCell first needs it.
void CLayoutPeopleSettingDlg::initWidgets()
{
    setObjectName(QStringLiteral("CLayoutPeopleSettingDlg"));
    resize(400, 300);
    setMaximumSize(4096, 3112);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_pLocalVideoCell = new CLayoutCellDlg(nullptr);
    m_pLayoutCoverDlg = new CLayoutCoverDlg(nullptr);
    m_pToolbarDlg = new CLayoutToolbarDlg(nullptr);
    m_pTitlebarDlg = new CLayoutBasicTitlebar(nullptr);
    m_pFloatingCellsDlg = new CLayoutFloatingCellsDlg(nullptr);
    m_pStatusDlg = new CLayoutStatusDlg(nullptr);
    m_pAudioWidget = new CAudioModeWidget(nullptr);
    m_pAudioWidget->hide();

    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_StyledBackground);
    loadStyleSheet(QLatin1String(kStyleSheet));
    m_layoutIndication.clear();

    // SplashScreen makes the cover a frameless top-level window. A plain child widget could not
    // lie above the cells, which are top-level windows themselves.
    m_pLayoutCoverDlg->setParent(this, m_pLayoutCoverDlg->windowFlags() | Qt::SplashScreen);
    m_pLayoutCoverDlg->installEventFilter(this);
    // Needed where the floating window belongs to the cover rather than to the tool bar:
    // eventFilter uses these events to bring the small videos up again after the tool bar came
    // forward.
    if (isLinuxDesktop())
        m_pToolbarDlg->installEventFilter(this);

    // The cells for remote people are a fixed pool, made once and reused for whoever is in the
    // layout. A drawing assigns name, mute state and place anew, so a cell does not stand for a
    // particular person over time.
    for (int i = 0; i < kRemoteCells; ++i) {
        auto *cell = new CLayoutCellDlg(nullptr);
        m_vPeopleCells.append(cell);
        void *handle = cell->getVideoWinId();
        qInfo() << "layout cell:" << i << ", cell:" << cell << ", video handle:" << handle << ", wid"
                << reinterpret_cast<quintptr>(handle);
        // This map is the link between engine and cells: a site names the window it is painted
        // into, and the drawing code looks the cell up by it. It is filled here alone, so a cell's
        // handle has to stay the same for the life of the cell.
        m_mapVideoHandle2Cell.insert(handle, cell);
    }
    m_pLocalVideoCell->setBorderColor(m_strLocalCellBorderColor);
    m_pLocalVideoCell->setCellType(CLayoutCellCoverDlg::LocalVideo);

    m_pBarAutoHide = new CLayoutBarAutoHide(this);
    m_pBarAutoHide->setBars(m_pToolbarDlg, m_pTitlebarDlg);

    m_pLayoutCoverDlg->raise();
    m_pToolbarDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pTitlebarDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pTitlebarDlg->installEventFilter(this);
    // The same choice of parent as floatingParent() makes later. If the two differed, the first
    // drawing would move the floating window to another parent.
    m_pFloatingCellsDlg->setParent(isLinuxDesktop() ? static_cast<QWidget *>(m_pLayoutCoverDlg) : m_pToolbarDlg,
                                   m_pFloatingCellsDlg->windowFlags() | Qt::SplashScreen);
    m_pStatusDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pToolbarDlg->hide();
    m_pTitlebarDlg->hide();
    m_pStatusDlg->hide();
    m_pFloatingCellsDlg->hide();

    m_pRemoteContentCell = new CLayoutCellDlg(nullptr);
    m_pRemoteContentCell->setCellType(CLayoutCellCoverDlg::RemoteContent);
    m_pRemoteWhiteBoardCell = new CLayoutCellDlg(nullptr);
    m_pRemoteWhiteBoardCell->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pRemoteWhiteBoardCell->hide();
    initPageCtrls();
}

void CLayoutPeopleSettingDlg::initPageCtrls()
{
    m_pWgtPreviousPage = pageButton("m_pWgtPreviousPage", "m_pBtnPreviousPage", &m_pBtnPreviousPage);
    m_pWgtNextPage = pageButton("m_pWgtNextPage", "m_pBtnNextPage", &m_pBtnNextPage);
    // Falls back to the unscaled size when the scale factor is zero or negative, because a fixed
    // size of zero would make the buttons unreachable. With a factor of 1.25 the side is 50.
    const int side = static_cast<int>(getScaleFactor() > 0 ? getScaleFactor() * kPageButtonSize : kPageButtonSize);
    for (QWidget *w : {m_pWgtPreviousPage, static_cast<QWidget *>(m_pBtnPreviousPage), m_pWgtNextPage,
                       static_cast<QWidget *>(m_pBtnNextPage)})
        w->setFixedSize(side, side);
    // The page buttons belong to the tool bar and so stay above it, while the page label further
    // down belongs to the cover. The destructor relies on this when it chooses its order.
    m_pWgtPreviousPage->setParent(m_pToolbarDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pWgtNextPage->setParent(m_pToolbarDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pWgtPageInfoDisplay = new QWidget(nullptr);
    m_pWgtPageInfoDisplay->setObjectName(QStringLiteral("m_pWgtPageInfoDisplay"));
    m_pWgtPageInfoDisplay->setAttribute(Qt::WA_TranslucentBackground);
    m_pWgtPageInfoDisplay->setFixedSize(80, 30);
    auto *outer = new QHBoxLayout(m_pWgtPageInfoDisplay);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QHBoxLayout();
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    outer->addLayout(inner);
    m_pLblPageInfoDisplay = new QLabel(m_pWgtPageInfoDisplay);
    m_pLblPageInfoDisplay->setObjectName(QStringLiteral("m_pLblPageInfoDisplay"));
    m_pLblPageInfoDisplay->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_pLblPageInfoDisplay);
    m_pWgtPageInfoDisplay->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    // The manager's style sheet does not reach these windows of their own: they take it themselves.
    for (QWidget *w : {m_pWgtPreviousPage, m_pWgtNextPage, m_pWgtPageInfoDisplay})
        w->setStyleSheet(styleSheet());
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
}

void CLayoutPeopleSettingDlg::initConnections()
{
    CCallController *call = CCallController::instance();
    // Without an engine manager no indication arrives and nothing is drawn, but the local signals
    // below are still connected, so the window itself keeps working.
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventLayoutIndication, this, &CLayoutPeopleSettingDlg::slotOnLayoutIndication);
        connect(zv, &CZVSdkManager::eventLayoutSpeakerIndication, this,
                &CLayoutPeopleSettingDlg::slotOnLayoutSpeakerIndication);
        connect(zv, &CZVSdkManager::eventLayoutSiteIndication, this,
                &CLayoutPeopleSettingDlg::slotOnLayoutSiteIndication);
        connect(zv, &CZVSdkManager::eventPageInfo, this, &CLayoutPeopleSettingDlg::slotOnPageInfo);
    }
    connect(call, &CCallController::sigCallStatusChanged, this, &CLayoutPeopleSettingDlg::slotOnCallStatusChanged);
    // Kept as the previous status for the first change that arrives. A manager built during a
    // connected call thus still notices leaving it and runs the reset.
    m_iLastCallStatus = call->getCallStatus();
    // A manager made while a call is already on (the meeting window can be built late) has missed the statuses
    // that give the engine the local and content windows.
    const int status = call->getCallStatus();
    if ((status >= enums::Joining && status <= enums::Connected) || status == enums::P2pConnecting)
        bindLocalAndContentWindows();
    // The subtitle of the local video as well, which the engine is given once the call is on.
    if (status == enums::Connected || status == enums::P2pConnecting)
        applySubtitleOnce();
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeLayoutMode, this,
            &CLayoutPeopleSettingDlg::slotOnChangeLayoutMode);
    // The tool bar's hang-up asks and leaves by itself.
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigShowToolBar, this,
            &CLayoutPeopleSettingDlg::slotShowToolbarAndTitlebar);
    connect(m_pBarAutoHide, &CLayoutBarAutoHide::sigHideDue, this,
            &CLayoutPeopleSettingDlg::slotOnTimerHideToolbarAndTitlebar);
    connect(m_pBtnPreviousPage, &QPushButton::clicked, this, &CLayoutPeopleSettingDlg::slotOnPreviousPage);
    connect(m_pBtnNextPage, &QPushButton::clicked, this, &CLayoutPeopleSettingDlg::slotOnNextPage);
    connect(m_pLayoutCoverDlg, &CLayoutCoverDlg::sigMouseMove, this,
            &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
    connect(m_pLayoutCoverDlg, &CLayoutCoverDlg::sigMousePress, this,
            &CLayoutPeopleSettingDlg::slotOnCellCoverMousePress);
    connect(m_pLocalVideoCell, &CLayoutCellDlg::sigMouseMove, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
    connect(m_pLocalVideoCell, &CLayoutCellDlg::sigMousePress, this, &CLayoutPeopleSettingDlg::slotOnMousePress4Cell);
    qInfo() << "Begin to connect remote videos";
    // Double clicks are connected for the remote cells alone, because they pin a video and the
    // local cell is not a candidate. qAsConst keeps the range loop from detaching the shared
    // vector.
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        connect(cell, &CLayoutCellDlg::sigMouseMove, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
        connect(cell, &CLayoutCellDlg::sigMousePress, this, &CLayoutPeopleSettingDlg::slotOnMousePress4Cell);
        connect(cell, &CLayoutCellDlg::sigMouseDoubleClick, this, &CLayoutPeopleSettingDlg::slotOnCellMouseDoubleClick);
    }
    qInfo() << "End to connect remote videos";
    connect(m_pStatusDlg, &CLayoutStatusDlg::sigCancelPinnedVideoClicked, this,
            &CLayoutPeopleSettingDlg::slotOnCancelPinnedVideoClicked);
    initMeetingConnections();
}

ILayoutTitleBar *CLayoutPeopleSettingDlg::titleBar()
{
    return m_pTitlebarDlg;
}

// Merely stored. onParentResized subtracts it, so a new height takes effect with the next resize
// of the meeting window.
void CLayoutPeopleSettingDlg::setParentTitleBarHeight(int height)
{
    qInfo() << "iParentTitleBarHeight:" << height;
    m_iParentTitleBarHeight = height;
}

void CLayoutPeopleSettingDlg::setRemoteVideoWindows()
{
    qInfo() << "Remote video window count:" << m_vPeopleCells.size();
    // The engine gets the handles of the whole pool, in pool order, and later names one of them in
    // each remote site. These are the same handles that key m_mapVideoHandle2Cell.
    QVector<void *> handles;
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
        handles.append(cell->getVideoWinId());
    CCallController::instance()->setRemoteVideoWindow(handles);
}

void CLayoutPeopleSettingDlg::bindLocalAndContentWindows()
{
    CCallController *call = CCallController::instance();
    call->setLocalVideoWindow(m_pLocalVideoCell->getVideoWinId());
    setRemoteContentWindow();
}

void CLayoutPeopleSettingDlg::installEventFilters(QObject *filter)
{
    // Remembered because the prompt is created on demand, possibly long after this call;
    // createPromptWidget then installs the same filter on it. Qt asks the most recently installed
    // filter first, so this one sees the events of the cover and the tool bar before the manager
    // does.
    m_pEventFilter = filter;
    installEventFilter(filter);
    m_pLayoutCoverDlg->installEventFilter(filter);
    m_pToolbarDlg->installEventFilter(filter);
    m_pFloatingCellsDlg->installEventFilter(filter);
    m_pStatusDlg->installEventFilter(filter);
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
        cell->installEventFilter(filter);
}

int CLayoutPeopleSettingDlg::callStatus() const
{
    return CCallController::instance()->getCallStatus();
}

// True in the two states in which a stored indication may be drawn. onSizeChanged and showEvent
// ask this before they redraw, so that resizing outside a call leaves the cells alone.
bool CLayoutPeopleSettingDlg::isRouting() const
{
    const int status = callStatus();
    return status == enums::Connected || status == enums::P2pConnecting;
}

int CLayoutPeopleSettingDlg::maxDisplayedInGallery() const
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    // 25 applies when there is no user configuration to ask. The value goes into the engine
    // parameters computed for a layout request or a pin.
    return user ? user->getMaxDisplayedParticipantsInGalleryMode() : 25;
}

int CLayoutPeopleSettingDlg::sitesSize(const ZVLayoutIndication &indication) const
{
    // Clamps the engine's count to the length of the sites array, and a negative count to zero.
    // Loops over sites use this value and not the raw field, which keeps their index inside the
    // array.
    return qBound(0, static_cast<int>(indication.sites_size), zv::engine::ZV_MAX_LAYOUT_SITES);
}

// ---- Placement ----

void CLayoutPeopleSettingDlg::updateLayoutAbsolutePos()
{
    // Where the manager really is on the screen: the meeting window may frame it differently in full screen.
    const QPoint origin = mapToGlobal(QPoint(m_area.relativeX, m_area.relativeY));
    // Cached screen origin of the layout area, to which the cells' relative positions are added.
    // It goes stale when either the window moves or m_area changes, so both paths have to come
    // through here before cells are moved.
    m_iLayoutAbsoluteX = origin.x();
    m_iLayoutAbsoluteY = origin.y();
}

void CLayoutPeopleSettingDlg::onParentPositionChanged(int x, int y)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::onParentPositionChanged, x:" << x << ", y:" << y;
    // The coordinates are kept but not used for placing: the real origin comes from mapToGlobal.
    // It must be refreshed before repositionChildWindows, which adds it to the cells' relative
    // positions.
    m_iParentX = x;
    m_iParentY = y;
    updateLayoutAbsolutePos();
    repositionChildWindows();
    updateBarsPos();
    slotOnTimerHideToolbarAndTitlebar();
}

void CLayoutPeopleSettingDlg::onParentResized(const QRect &rectParentGeometry, bool fullScreen)
{
    qInfo() << "rectParentGeometry:" << rectParentGeometry << ", this size:" << width() << height()
            << ", m_iParentTitleBarHeight:" << m_iParentTitleBarHeight;
    // The border is taken off twice in width but once in height. For a parent of 1284 by 800 with
    // a title bar of 40 and no right page, the result is 1280 by 758 in a window and 1284 by 760
    // in full screen.
    const int border = fullScreen ? 0 : 2;
    // The lower limit of 1 keeps the size valid when the parent is smaller than its title bar and
    // side page. A changed size leads to resizeEvent and from there to a redraw, so nothing is
    // drawn here directly.
    setFixedSize(qMax(1, rectParentGeometry.width() - (m_iRightPageWidth + 2 * border)),
                 qMax(1, rectParentGeometry.height() - m_iParentTitleBarHeight - border));
    qInfo() << "setFixedSize done, this size:" << size();
    slotOnTimerHideToolbarAndTitlebar();
}

void CLayoutPeopleSettingDlg::onParentMinimized()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::onParentMinimized";
    m_pFloatingCellsDlg->hide();
}

void CLayoutPeopleSettingDlg::repositionChildWindows()
{
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        // Cells whose parent is not this manager sit in the floating window, which has a position
        // of its own; they must not be pulled along. The relative position was set in putCell, so
        // here it is enough to apply the new origin.
        if (cell->isVisible() && cell->parentWidget() == this)
            cell->moveWithOffset(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY);
    }
    for (CLayoutCellDlg *cell : {m_pRemoteContentCell, m_pRemoteWhiteBoardCell, m_pLocalVideoCell}) {
        if (cell->isVisible() && cell->parentWidget() == this)
            cell->moveWithOffset(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY);
    }
    // Top-level windows are moved in screen coordinates, even when they have a parent. Moving the
    // cover to (0, 0) without mapToGlobal would put it in the corner of the desktop.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_pLayoutCoverDlg->move(topLeft);
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_pLayoutCoverDlg)
        m_pPromptWidget->updatePosition();
    if (m_pToolbarDlg->isVisible())
        updateBarsPos();
    if (m_pStatusDlg->isVisible())
        updateStatusBarDlgPos();
}

void CLayoutPeopleSettingDlg::updateBarsPos()
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // A hidden bar is skipped, so it may hold an old place and width. showToolbarAndTitlebar
    // therefore shows the bars first and calls this afterwards.
    if (m_pToolbarDlg->isVisible()) {
        m_pToolbarDlg->setFixedWidth(width());
        // Lines the tool bar up with the lower edge. With the manager at y 50, a height of 700 and
        // a bar of 60, the bar goes to 50 + 700 - 60 = 690.
        m_pToolbarDlg->move(topLeft.x(), topLeft.y() + height() - m_pToolbarDlg->height());
    }
    if (m_pTitlebarDlg->isVisible()) {
        m_pTitlebarDlg->setFixedWidth(width());
        m_pTitlebarDlg->move(topLeft);
    }
}

void CLayoutPeopleSettingDlg::updateBarsPos4SpecificToolbar()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn())
        updateBarsPos();
}

void CLayoutPeopleSettingDlg::updateStatusBarDlgPos()
{
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // Leaves room for the title bar while that is visible. At a scale of 1.25 the strip stands 40
    // to the right and 60 below the corner with the title bar, and 10 below it without.
    // eventFilter repeats this when the title bar appears or goes.
    m_pStatusDlg->move(static_cast<int>(topLeft.x() + 32 * s),
                       static_cast<int>((m_pTitlebarDlg->isVisible() ? 48 : 8) * s + topLeft.y()));
}

void CLayoutPeopleSettingDlg::updateStatusBarDlgVisible()
{
    const bool hasContent = m_pStatusDlg->hasContent();
    qInfo() << "bHasContent:" << hasContent;
    // Content alone is not enough: the strip is a window of its own and could otherwise remain on
    // the desktop after the manager was hidden. hideEvent calls this method for that very reason.
    if (hasContent && isVisible()) {
        m_pStatusDlg->show();
        m_pStatusDlg->raise();
        updateStatusBarDlgPos();
    } else {
        m_pStatusDlg->hide();
    }
}

void CLayoutPeopleSettingDlg::onSizeChanged()
{
    qInfo() << "size:" << width() << height();
    // The cover is not managed by a layout, so it is sized and moved by hand to match. It has to
    // fit exactly, because it takes the mouse input for the video area beneath it.
    m_pLayoutCoverDlg->setFixedSize(size());
    m_pLayoutCoverDlg->move(mapToGlobal(QPoint(0, 0)));
    // Redraws from the stored indication, as the engine is not asked for a new one on a resize. If
    // nothing has been indicated yet, redrawLayout returns without touching the cells.
    if (isRouting())
        redrawLayout(m_layoutMode, m_layoutIndication);
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_pLayoutCoverDlg)
        m_pPromptWidget->updatePosition();
    if (m_pToolbarDlg->isVisible())
        updateBarsPos();
}

void CLayoutPeopleSettingDlg::initFloatingDlgPos()
{
    const QPoint p = mapToGlobal(QPoint(0, 0));
    qInfo() << "this position" << p;
    const int fw = m_pFloatingCellsDlg->width();
    const int fh = m_pFloatingCellsDlg->height();
    // One and a half widths from the right edge leaves a gap of half a width. For a manager at x 0
    // that is 1280 wide and a floating window of 200, x is 980 and the right edge lies at 1180.
    int x = static_cast<int>(p.x() + width() - 1.5 * fw);
    int y = p.y() + 50;
    qInfo() << "Prepare to set floating dialog to:" << x << y;
    // The screen is chosen by the centre of the manager, so a window spread over two screens uses
    // the one that holds its middle. If the centre is on no screen, the floating window stays
    // where it is.
    QScreen *screen = QGuiApplication::screenAt(QPoint(p.x() + width() / 2, p.y() + height() / 2));
    if (!screen) {
        qWarning() << "pScreen is null. the pos is not valid.";
        return;
    }
    const QRect s = screen->geometry();
    qInfo() << "Current screen geometry:" << s;
    // Applies the same gap to the screen when the position would leave it. On a screen from 0 to
    // 1920 with a window of 200, any x above 1720 becomes 1620. The screen's own origin is added,
    // which matters on a second screen.
    if (x < s.x() || x > s.x() + s.width() - fw)
        x = static_cast<int>(s.x() + s.width() - 1.5 * fw);
    if (y < s.y() || y > s.y() + s.height() - fh)
        y = s.y() + 50;
    qInfo() << "set m_pFloatingCellsDlg position:" << x << y;
    m_pFloatingCellsDlg->move(x, y);
}

void CLayoutPeopleSettingDlg::setScaleFactor(double scale)
{
    // Zero and negative factors count as 1, since the fixed sizes below are products with it. At
    // 1.5 the page label becomes 120 by 45 and the buttons 60 by 60.
    const double s = scale > 0 ? scale : 1.0;
    m_dScaleFactor = s;
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(kStyleSheet));
    // These windows hold copies of the style sheet, so they have to be given the reloaded one
    // explicitly; updating the manager does not change them.
    for (QWidget *w : {m_pWgtPreviousPage, m_pWgtNextPage, m_pWgtPageInfoDisplay})
        w->setStyleSheet(styleSheet());
    m_pLayoutCoverDlg->setScaleFactor(s);
    m_pToolbarDlg->setScale(s);
    m_pTitlebarDlg->setScale(s);
    m_pStatusDlg->setScale(s);
    m_pWgtPageInfoDisplay->setFixedSize(static_cast<int>(80 * s), static_cast<int>(30 * s));
    const int side = static_cast<int>(s * kPageButtonSize);
    for (QWidget *w : {m_pWgtPreviousPage, static_cast<QWidget *>(m_pBtnPreviousPage), m_pWgtNextPage,
                       static_cast<QWidget *>(m_pBtnNextPage)})
        w->setFixedSize(side, side);
}

void CLayoutPeopleSettingDlg::showMediaStatisticsDlg()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::showMediaStatisticsDlg";
    if (!m_pMediaStatisticsDlg) {
        m_pMediaStatisticsDlg = new CMediaStatisticsDlg(nullptr);
        // A window of its own above the meeting, deleted with the manager unless it closed itself before.
        m_pMediaStatisticsDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    }
    m_pMediaStatisticsDlg->show();
    m_pMediaStatisticsDlg->raise();
    m_pMediaStatisticsDlg->centerWindowOnScreen(this);
}

void CLayoutPeopleSettingDlg::closeMediaStatisticsDlg()
{
    if (!m_pMediaStatisticsDlg)
        return;
    // On the Linux desktops the window deletes itself when closed; on Windows it is kept for the next opening.
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows)
        m_pMediaStatisticsDlg->hide();
    else
        m_pMediaStatisticsDlg->close();
}

void CLayoutPeopleSettingDlg::requestHangUp()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::requestHangUp";
    // Leaving is confirmed as from the tool bar's own button: a host may end the meeting for everyone instead.
    m_pToolbarDlg->slotOnBtnHangupClicked();
}

// ---- Bars ----

void CLayoutPeopleSettingDlg::showToolbarAndTitlebar()
{
    // Bars are top-level windows and would show up on the desktop by themselves if the manager
    // were hidden or minimized.
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show toolbar for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    const int status = callStatus();
    // The title bar may appear in all three of these states, the tool bar only once the call is
    // connected, as the narrower test further down shows. In any other state neither is shown.
    if (status != enums::Connected && status != enums::OnHold && status != enums::P2pConnecting) {
        qInfo() << "Can not show toolbar for callStatus:" << status;
        return;
    }
    if (m_pTitlebarDlg->isHidden()) {
        m_pTitlebarDlg->show();
        m_pTitlebarDlg->raise();
    }
    if (status == enums::Connected && m_pToolbarDlg->isHidden()) {
        qInfo() << "show toolbar, m_pToolbarDlg->parent:" << m_pToolbarDlg->parentWidget();
        m_pToolbarDlg->show();
        // Raising the tool bar can put it over the status strip, so the strip is raised again
        // after it.
        m_pToolbarDlg->raiseAll();
        if (m_pStatusDlg->isVisible())
            m_pStatusDlg->raise();
    }
    updateBarsPos();
    if (isLinuxDesktop()) {
        // Raises the bars once more after the event loop has run, when the window system may have
        // handled the show requests in its own order. The visibility is tested inside, since the
        // bars can be hidden within these 50 ms; with this manager as context the call is dropped
        // if the manager is gone.
        QTimer::singleShot(50, this, [this]() {
            if (m_pToolbarDlg->isVisible())
                m_pToolbarDlg->raise();
            if (m_pTitlebarDlg->isVisible())
                m_pTitlebarDlg->raise();
        });
    }
    // Starts the countdown afresh, including when both bars were already visible. Repeated mouse
    // movement therefore keeps them on screen.
    m_pBarAutoHide->restart();
}

void CLayoutPeopleSettingDlg::slotShowToolbarAndTitlebar()
{
    showToolbarAndTitlebar();
}

void CLayoutPeopleSettingDlg::slotOnTimerHideToolbarAndTitlebar()
{
    // Moving, resizing and leaving a call also come through here, not just the countdown. With
    // auto-hide switched off, none of them hides the bars.
    if (!CLayoutBarAutoHide::isAutoHideEnabled())
        return;
    // A bar under the cursor stays (the countdown runs on); the title bar alone hides the same way.
    if (m_pBarAutoHide->isCursorOverBars())
        return;
    m_pBarAutoHide->stop();
    if (m_pToolbarDlg->isVisible()) {
        m_pToolbarDlg->hideWin();
        // The page controls are placed relative to the tool bar, so they go together with it.
        hidePageInfoCtrls();
    }
    m_pTitlebarDlg->hide();
}

void CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove(QMouseEvent *event)
{
    // While this client shares its own content or whiteboard, the manager is hidden and the bars
    // belong to the sharing side, so movements here must not bring them up.
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE || m_layoutMode == enums::LOCAL_WHITEBOARD_MODE || !event)
        return;
    // The countdown object decides whether a movement counts. It is given the screen position,
    // because the events come from several windows whose local coordinates cannot be compared.
    if (!m_pBarAutoHide->mouseMoved(event->globalPos()))
        return;
    showToolbarAndTitlebar();
    if (m_pageInfo.pages_number > 1)
        showPageInfoCtrls();
}

// ---- Call status, show and hide ----

void CLayoutPeopleSettingDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    const int status = int(callStatus);
    qInfo() << "callStatus:" << status;
    // The previous status has to be saved before it is overwritten; the test for leaving the
    // connected state at the end depends on it.
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    // The windows are handed over again at each status within this range, so the engine has them
    // before media starts. Repeating it costs nothing here, as the cells and their handles do not
    // change.
    if (status >= enums::Joining && status <= enums::IncomingInvitation) {
        bindLocalAndContentWindows();
    }
    if (status == enums::Ended) {
        // Hiding the floating window is a choice for one call. The flag is cleared at the end, so
        // the next call shows the small videos again.
        m_pFloatingCellsDlg->resetHideFlag();
        if (m_layoutIndication.sites_size != 0) {
            m_layoutIndication.clear();
            qInfo() << "m_layoutIndication.sites_size is not 0, clear m_layoutIndication, "
                       "m_layoutIndication.sites_size:"
                    << m_layoutIndication.sites_size;
        }
    }
    // An outgoing call starts with just the cover: there is no remote picture to arrange yet, and
    // slotOnLayoutIndication stores but does not draw what arrives in this state.
    if (status == enums::Calling) {
        m_pLayoutCoverDlg->show();
        emit sigFullScreenButtonVisible(false);
        emit signalFullScreenButtonVisible(false);
        m_pLocalVideoCell->setIsMuted(false);
        m_pLocalVideoCell->hide();
        m_pFloatingCellsDlg->hide();
        qInfo() << "m_pFloatingCellsDlg->hide();";
    }
    if (status == enums::Connected || status == enums::P2pConnecting) {
        CUserConfigUtils *user = CUserConfigUtils::instance();
        const bool autoHide = user && user->getAutoHidePartyName();
        m_pRemoteContentCell->setAutoHidePartyName(autoHide);
        m_pLocalVideoCell->setAutoHidePartyName(autoHide);
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            cell->setAutoHidePartyName(autoHide);
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            m_pLocalVideoCell->setSiteName(QByteArray::fromStdString(zv->getDisplayName()));
        applySubtitleOnce();
    } else {
        if (m_pPromptWidget && m_pPromptWidget->isVisible())
            m_pPromptWidget->hideIfRunning();
        // Page numbers belong to the layout of a running call. Cleared here, they cannot make the
        // page buttons appear from an old count when the next call begins.
        m_pageInfo.clear();
        hidePageInfoCtrls();
    }
    // Runs on the step out of Connected alone, also when that leads to hold rather than to the end
    // of the call. An attempt that never connected does not come through here.
    if (previous == enums::Connected && status != enums::Connected)
        resetForLeavingConnected(status);
    qInfo() << "done";
}

// Returns the manager to the state in which a new call can start: windows hidden, sharing closed,
// per-call flags cleared. Hiding comes before the mode switch at the end, so no cell of the old
// layout stays visible under the new mode.
void CLayoutPeopleSettingDlg::resetForLeavingConnected(int status)
{
    qInfo() << "Reset the value to initial status for call status changed from Connected to " << status;
    m_pLocalVideoCell->setIsMuted(false);
    m_pLocalVideoCell->hide();
    m_pFloatingCellsDlg->hide();
    slotOnTimerHideToolbarAndTitlebar();
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
        cell->hide();
    m_pLayoutCoverDlg->hide();
    m_pRemoteContentCell->hide();
    m_pRemoteWhiteBoardCell->hide();
    m_pLayoutCoverDlg->setWatermark(false, QString());
    closeMeetingBoxes();
    closeScreenDrawing();
    if (m_whiteBoardDlg)
        hideWhiteBoardDlg();
    hideWhiteBoardDlgForLayout();
    if (m_pRemoteContentDlg)
        m_pRemoteContentDlg->hide();
    if (m_pMessageOverlay) {
        // The member is cleared before the banner is deleted, so code that runs during its
        // destruction finds null instead of a half-destroyed widget.
        CMessageOverlayWidget *banner = m_pMessageOverlay;
        m_pMessageOverlay = nullptr;
        banner->setParent(nullptr);
        delete banner;
    }
    // Audio mode is left through setVideoMode while m_layoutMode still names it. In audio mode
    // updateUiLayoutMode ignores the engine, so a mode carried over would keep the next call
    // without video.
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        m_pAudioWidget->hide();
        setVideoMode();
    }
    m_pAudioWidget->setWatermark(false, QString());
    setIsLocalRemoteMuted(false);
    m_iConfRole = -1;
    m_bSubtitleSet = false;
    m_layoutIndication.clear();
    qInfo() << "m_layoutIndication.sites_size:" << m_layoutIndication.sites_size;
    // Places the floating window afresh once in the next call. During a call the flag stays false,
    // which leaves the window where the user has dragged it.
    m_bNeedInitFloatingPos = true;
    m_pStatusDlg->setRecording(false);
    m_pStatusDlg->setSpeakerName(QString());
    // Besides clearing the flag, this sends the engine a page setting without the pinned id and
    // removes the unlock button from the status strip.
    setHasPinnedVideo(false, nullptr);
    // The next call starts as this one did, not in the last call's mode or with its pins.
    m_bPresetPinnedVideo = false;
    m_bLayoutChangeDisabled = false;
    m_bBalanceLayoutRequested = false;
    m_speakerIndex = -1;
    m_presetLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
    // Set together with m_layoutMode, so the first drawing of the next call is not taken for a
    // mode change. The cells it would hide in that case have been hidden above.
    m_currentShownLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
}

// Watches the bars and the cover without consuming anything: the result is left to the base class.
bool CLayoutPeopleSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    // These events can bring the tool bar in front of the small videos, which are not its own
    // windows on these systems. Raising them again after each keeps them usable.
    if (isLinuxDesktop() && watched == m_pToolbarDlg &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::Leave || event->type() == QEvent::UpdateRequest ||
         event->type() == QEvent::ActivationChange))
        m_pFloatingCellsDlg->raiseWin();
    if (isLinuxDesktop() && watched == m_pLayoutCoverDlg && event->type() == QEvent::WindowActivate)
        qInfo() << "m_pLayoutCoverDlg WindowActivate";
    if (watched == m_pTitlebarDlg) {
        // The status strip stands below the title bar while that is shown and moves up when it
        // goes, so both events lead to a new position.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            updateStatusBarDlgPos();
        else if (event->type() == QEvent::WindowActivate)
            m_pToolbarDlg->raise();
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CLayoutPeopleSettingDlg::resizeEvent(QResizeEvent *event)
{
    CBaseScaleDlg::resizeEvent(event);
    onSizeChanged();
}

void CLayoutPeopleSettingDlg::showEvent(QShowEvent *event)
{
    qInfo() << "isVisible:" << isVisible();
    QWidget *parent = parentWidget();
    // Hides itself again at once when the meeting window is minimized, since the cells and bars
    // are separate windows and would stand alone on the desktop. The rest of the show handling is
    // skipped.
    if (parent && parent->isMinimized()) {
        qInfo() << "parent is minimized and hide";
        hide();
        return;
    }
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // With this setting the bars appear without looking at the call status. They are positioned
    // here because updateBarsPos ignores hidden bars.
    if (app && app->getSpecificToolbar4Tarn()) {
        qInfo() << "show toolbar";
        m_pToolbarDlg->show();
        m_pTitlebarDlg->show();
        updateBarsPos();
    }
    CBaseScaleDlg::showEvent(event);
    m_pLayoutCoverDlg->setFixedSize(size());
    m_pLayoutCoverDlg->move(mapToGlobal(QPoint(0, 0)));
    // The local sharing modes are left out because drawing them passes a null floating parent, and
    // setLocalVideo2FloatingAndShow then hides this window. Redrawing here would undo the show
    // that is just being handled.
    if (isRouting() && m_layoutMode != enums::LOCAL_CONTENT_MODE && m_layoutMode != enums::LOCAL_WHITEBOARD_MODE)
        redrawLayout(m_layoutMode, m_layoutIndication);
    updateStatusBarDlgVisible();
    qInfo() << "m_pLayoutCoverDlg->isVisible:" << m_pLayoutCoverDlg->isVisible();
    showToolbarAndTitlebar();
}

void CLayoutPeopleSettingDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "isVisible:" << isVisible();
    CBaseScaleDlg::hideEvent(event);
    m_pToolbarDlg->hideWin();
    m_pTitlebarDlg->hide();
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        // Cells held by the floating window have another parent and stay visible. This is what
        // keeps people on screen while the client shares and the manager itself is hidden.
        if (cell->parentWidget() == this)
            cell->hide();
    }
    for (CLayoutCellDlg *cell : {m_pLocalVideoCell, m_pRemoteContentCell, m_pRemoteWhiteBoardCell}) {
        if (cell->parentWidget() == this)
            cell->hide();
    }
    m_pLayoutCoverDlg->hide();
    if (m_pPromptWidget)
        m_pPromptWidget->hideIfRunning();
    // isVisible() is already false at this point, so this call takes the hiding branch whatever
    // the strip contains.
    updateStatusBarDlgVisible();
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
}

bool CLayoutPeopleSettingDlg::createPromptWidget(const QString &text, int durationMs)
{
    // Over the window in front while this client shares; else over the video while it is shown.
    QWidget *parent = getPromptParent();
    qInfo() << "prompt:" << text << ", pParent:" << parent;
    // Without a sharing window to stand on, the prompt needs both the tool bar's permission and a
    // visible manager. Otherwise the caller gets false and nothing is shown or recorded as the
    // last prompt.
    if (!parent && m_pToolbarDlg->getShowPromptFlag() && isVisible())
        parent = m_pLayoutCoverDlg;
    if (!parent) {
        qInfo() << "Do not prompt for getShowPromptFlag:" << m_pToolbarDlg->getShowPromptFlag()
                << ", isVisible:" << isVisible() << ", nullptr != pParent:" << false;
        return false;
    }
    if (!m_pPromptWidget) {
        // Created with the first prompt and reused from then on. Later prompts replace text and
        // duration and move it to another parent when sharing starts or stops.
        m_pPromptWidget = new CPromptWidget(nullptr);
        m_pPromptWidget->setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
        if (m_pEventFilter)
            m_pPromptWidget->installEventFilter(m_pEventFilter);
    } else if (m_pPromptWidget->parentWidget() != parent) {
        // The flags are passed again because setParent without them clears the window flags, which
        // would turn the prompt into an embedded child of its new parent.
        m_pPromptWidget->setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
    }
    m_pPromptWidget->setRelativeWidget(this);
    m_strLastPrompt = text;
    m_pPromptWidget->ShowPromptWindow(text, durationMs);
    emit sigPromptShown(text);
    return true;
}

// ---- Drawing ----

void CLayoutPeopleSettingDlg::calculateLayoutSize(enums::LayoutModeType mode)
{
    // The area holds the size and offset for this mode within the window. The screen origin is
    // computed from that offset, so it is refreshed right after, before any cell is placed.
    m_area = CLayoutPeopleGeometry::calculateLayoutSize(width(), height(), mode);
    if (mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
        qInfo() << "content size:" << m_area.contentWidth << m_area.contentHeight
                << ", people size:" << m_area.peopleWidth << m_area.peopleHeight;
    qInfo() << "m_iLayoutWidth:" << m_area.width << "m_iLayoutHeight:" << m_area.height
            << "m_iLayoutRelativeX:" << m_area.relativeX << "m_iLayoutRelativeY:" << m_area.relativeY;
    updateLayoutAbsolutePos();
}

// Draws one mode from one indication in fixed steps: compute the area, give the bars to the front
// window, hide the cells of another mode, place the cells, restack, then update the page controls.
// It does not change m_layoutMode; callers switch the mode first, as showPageInfoCtrls reads the
// member and not the argument.
void CLayoutPeopleSettingDlg::redrawLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "layoutMode:" << mode << ", sites_size:" << indication.sites_size;
    // An empty indication leaves the last picture as it is. The drawing methods rely on this
    // guard: new speaker mode reads the first site without a test of its own.
    if (indication.sites_size <= 0) {
        qWarning() << "Can not draw layout for sites_size is 0";
        return;
    }
    // Audio mode places no tiles, so it keeps the area that was last computed.
    if (mode != enums::AUDIO_ONLY_MODE)
        calculateLayoutSize(mode);
    const bool whiteBoardShown =
        (mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE || mode == enums::REMOTE_WHITEBOARD_ONLY_MODE) &&
        m_whiteBoardDlgForLayout;
    // The bars must belong to whatever window is in front, or that window would cover them: the
    // received whiteboard, the audio window, or else the cover.
    QWidget *barParent = m_pLayoutCoverDlg;
    if (whiteBoardShown)
        barParent = m_whiteBoardDlgForLayout;
    else if (mode == enums::AUDIO_ONLY_MODE)
        barParent = m_pAudioWidget;
    parentWindow(m_pToolbarDlg, barParent, Qt::SplashScreen | Qt::FramelessWindowHint);
    parentWindow(m_pTitlebarDlg, barParent, Qt::SplashScreen | Qt::FramelessWindowHint);
    qInfo() << "set m_pToolbarDlg parent done, current:" << m_pToolbarDlg->parentWidget()
            << ", m_currentShownLayoutMode:" << m_currentShownLayoutMode;
    // Clears the remote cells of the old mode before new ones are placed, so leftovers do not show
    // at their old positions. Within the same mode they stay visible, which avoids flicker on each
    // indication; hideUnusedCells removes the superfluous ones.
    if (mode != m_currentShownLayoutMode) {
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            if (cell->isVisible())
                cell->hide();
    }
    switch (mode) {
    case enums::GALLERY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4GalleryMode";
        drawTiledLayout(enums::GALLERY_MODE, indication);
        break;
    case enums::TRADITIONAL_SPEAKER_MODE:
    // Balance mode shares the placement of the traditional speaker layout. Its own mode value was
    // already used for the area above and is what m_currentShownLayoutMode records below.
    case enums::BALANCE_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4TraditionalSpeakerMode";
        drawTiledLayout(enums::TRADITIONAL_SPEAKER_MODE, indication);
        break;
    case enums::NEW_SPEAKER_MODE:
        drawLayout4NewSpeakerMode(indication);
        break;
    case enums::PREFERRED_CONTENT_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemotePreferredContentMode";
        drawTiledLayout(enums::PREFERRED_CONTENT_MODE, indication);
        break;
    case enums::REMOTE_CONTENT_ONLY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemoteContentOnlyMode";
        drawFloatingPeopleLayout(enums::REMOTE_CONTENT_ONLY_MODE, indication);
        break;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemotePreferredWhiteBoardMode";
        drawTiledLayout(enums::REMOTE_PREFERRED_WHITEBOARD_MODE, indication);
        break;
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemoteWhiteBoarOnlyMode";
        drawFloatingPeopleLayout(enums::REMOTE_WHITEBOARD_ONLY_MODE, indication);
        break;
    case enums::LOCAL_CONTENT_MODE:
    // A shared whiteboard is drawn like shared content, since in both cases the remaining work is
    // filling the floating window.
    case enums::LOCAL_WHITEBOARD_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4LocalContentMode";
        drawFloatingPeopleLayout(enums::LOCAL_CONTENT_MODE, indication);
        break;
    case enums::AUDIO_ONLY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayoutAudioOnlyMode";
        drawFloatingPeopleLayout(enums::AUDIO_ONLY_MODE, indication);
        break;
    case enums::REMOTE_SELECT_CONTENT_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        // Choosing the content among several is the client-drawn layout's alone: here the mode is only kept.
        qInfo() << "nothing to draw for layoutMode:" << mode;
        break;
    }
    // Saved before the member is overwritten, because the last step must know whether local
    // sharing has just begun or was already shown.
    const enums::LayoutModeType previousShown = m_currentShownLayoutMode;
    m_currentShownLayoutMode = mode;
    const bool localContent = mode == enums::LOCAL_CONTENT_MODE || mode == enums::LOCAL_WHITEBOARD_MODE;
    if (!localContent && mode != enums::AUDIO_ONLY_MODE && isVisible()) {
        // From here the stacking is rebuilt from bottom to top: cells, cover, cell overlays, title
        // bar, tool bar. Each raise puts a window above everything raised earlier, so changing the
        // order changes what covers what.
        if (m_pLayoutCoverDlg->isHidden())
            m_pLayoutCoverDlg->show();
        if (m_pPromptWidget)
            m_pPromptWidget->showIfRunning();
        // The cells first: the meeting window may have been raised over them since they were shown, and
        // without a window manager nothing keeps a window above the one it belongs to.
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            if (cell->isVisible() && cell->parentWidget() == this)
                cell->raise();
        for (CLayoutCellDlg *cell : {m_pRemoteContentCell, m_pRemoteWhiteBoardCell, m_pLocalVideoCell})
            if (cell->isVisible() && cell->parentWidget() == this)
                cell->raise();
        m_pLayoutCoverDlg->raise();
        // The cell overlays are the cover's own windows: they stay above it.
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            if (cell->isVisible() && cell->coverDlg())
                cell->coverDlg()->raise();
        m_pTitlebarDlg->raise();
        m_pToolbarDlg->raise();
    }
    // Moved and resized windows may show stale content until the next frame arrives; the repaint
    // fills them at once. Audio mode has no video to repaint.
    if (mode != enums::AUDIO_ONLY_MODE)
        CCallController::instance()->repaintVideo();
    // Balance mode and the modes that show content or whiteboard alone are missing here, so their
    // page controls are hidden even when the engine reports several pages.
    const bool paged = mode == enums::GALLERY_MODE || mode == enums::TRADITIONAL_SPEAKER_MODE ||
                       mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    if (paged && m_pageInfo.pages_number > 1) {
        const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
        const int side = static_cast<int>(s * kPageButtonSize);
        for (QWidget *w : {m_pWgtPreviousPage, static_cast<QWidget *>(m_pBtnPreviousPage), m_pWgtNextPage,
                           static_cast<QWidget *>(m_pBtnNextPage)})
            w->setFixedSize(side, side);
        showPageInfoCtrls();
    } else if (m_pWgtPageInfoDisplay->isVisible()) {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
        m_pWgtPageInfoDisplay->hide();
    }
    if (isLinuxDesktop()) {
        if (mode == enums::LOCAL_CONTENT_MODE && previousShown != enums::LOCAL_CONTENT_MODE) {
            // On entering local sharing the floating window is hidden and shown again 300 ms
            // later, after it has become a top-level window. Further drawings in the same mode
            // just raise it, so it does not blink with each indication.
            m_pFloatingCellsDlg->slotOnHideWin();
            QTimer::singleShot(300, m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::slotOnShowWin);
        } else {
            m_pFloatingCellsDlg->raiseWin();
        }
    }
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::showWhiteBoardOverCell()
{
    // The received whiteboard is drawn by its own window, laid exactly over the whiteboard's cell.
    if (!m_whiteBoardDlgForLayout || !isVisible())
        return;
    // Size and place are taken from the cell, so putCell must have positioned it before this is
    // called. Both callers do that.
    m_whiteBoardDlgForLayout->setFixedSize(m_pRemoteWhiteBoardCell->size());
    m_whiteBoardDlgForLayout->move(m_pRemoteWhiteBoardCell->mapToGlobal(QPoint(0, 0)));
    if (m_whiteBoardDlgForLayout->isHidden())
        m_whiteBoardDlgForLayout->show();
    m_whiteBoardDlgForLayout->raise();
    showToolbarAndTitlebar();
}

QWidget *CLayoutPeopleSettingDlg::floatingParent() const
{
    // Owned by the cover, the floating window is not automatically above the tool bar on these
    // systems; the calls to raiseWin throughout this class make up for that.
    return isLinuxDesktop() ? static_cast<QWidget *>(m_pLayoutCoverDlg) : static_cast<QWidget *>(m_pToolbarDlg);
}

// Draws the modes in which people are laid out as tiles in the manager. The put methods append
// each cell they use to the list, and hideUnusedCells then hides the pool cells that are not in
// it.
void CLayoutPeopleSettingDlg::drawTiledLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "layoutMode:" << mode;
    // A pin is kept in new speaker mode alone. Falling back to a tiled mode releases it, which
    // also tells the engine and shows the unlock prompt.
    if (m_bHasPinnedVideo)
        setHasPinnedVideo(false, nullptr);
    const bool preferred = mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    if (preferred) {
        // In these modes the own video is a tile of the people strip. The floating window has to
        // let go of it before putCell takes it over.
        m_pFloatingCellsDlg->hide();
        m_pFloatingCellsDlg->clearLocalVideoCell();
    } else {
        setLocalVideo2FloatingAndShow(floatingParent());
    }
    // Must happen before hideUnusedCells, which spares cells that the floating window still holds.
    // Without it, small videos of an earlier mode would remain.
    m_pFloatingCellsDlg->clearRemoteVideoCells();
    QVector<CLayoutCellDlg *> cells;
    if (mode == enums::TRADITIONAL_SPEAKER_MODE)
        putCells4TraditionalSpeakerMode(indication, cells);
    else if (mode == enums::PREFERRED_CONTENT_MODE)
        putCells4PreferredContent(m_pRemoteContentCell, indication, cells);
    else if (mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
        putCells4PreferredContent(m_pRemoteWhiteBoardCell, indication, cells);
    else
        putCells4GalleryMode(indication, cells);
    hideUnusedCells(cells);
}

void CLayoutPeopleSettingDlg::putCells4GalleryMode(const ZVLayoutIndication &indication,
                                                   QVector<CLayoutCellDlg *> &cells)
{
    const int n = sitesSize(indication);
    // With balance mode on and status 1 for content, the area is split into a grid for two: the
    // content takes the first place and the first site the second. The other sites are not drawn
    // and are hidden as unused.
    if (m_bBalanceMode4PeoplePlusContent && CCallController::instance()->getContentStreamStatus() == 1) {
        const QVector<QRect> grid = CLayoutPeopleGeometry::galleryCells(2, m_area.width, m_area.height);
        putCell(m_pRemoteContentCell, grid[0], false, cells);
        if (n > 0)
            setStatusAndPos4TiledLayoutCell(indication, 0, grid[1], cells);
        else
            qInfo() << "Can not set the people cell for layoutIndication.sites_size:" << n;
        return;
    }
    const QVector<QRect> grid = CLayoutPeopleGeometry::galleryCells(n, m_area.width, m_area.height);
    // The number of rectangles drives the loop and also indexes the sites, so galleryCells must
    // not return more of them than it was asked for.
    for (int i = 0; i < grid.size(); ++i)
        setStatusAndPos4TiledLayoutCell(indication, i, grid[i], cells);
}

void CLayoutPeopleSettingDlg::putCells4TraditionalSpeakerMode(const ZVLayoutIndication &indication,
                                                              QVector<CLayoutCellDlg *> &cells)
{
    const int n = sitesSize(indication);
    qInfo() << "speaker_index:" << indication.speaker_index
            << ", speaker_name:" << QString::fromUtf8(indication.speaker_name) << ", sitesLength:" << n;
    // The indication's type takes part in choosing the arrangement, so the rectangles may be fewer
    // than the sites. Position i belongs to site i, which puts the engine's first site into the
    // first rectangle.
    const QVector<QRect> rects =
        CLayoutPeopleGeometry::traditionalSpeakerCells(n, indication.type, m_area.width, m_area.height);
    for (int i = 0; i < rects.size(); ++i)
        setStatusAndPos4TiledLayoutCell(indication, i, rects[i], cells);
}

void CLayoutPeopleSettingDlg::putCells4PreferredContent(CLayoutCellDlg *contentCell,
                                                        const ZVLayoutIndication &indication,
                                                        QVector<CLayoutCellDlg *> &cells)
{
    // Splits the area into the content, a place for the own video and places for the sites. How
    // many sites fit is decided there; the rest get no cell and are hidden.
    const PeopleStrip strip = CLayoutPeopleGeometry::preferredContentStrip(sitesSize(indication), m_area);
    putCell(contentCell, strip.content, false, cells);
    // The whiteboard cell serves as the frame and anchor of a separate window. Its border is set
    // here because putCell leaves this cell's border alone.
    if (contentCell == m_pRemoteWhiteBoardCell) {
        contentCell->setBorderColor(QStringLiteral("#f00"));
        showWhiteBoardOverCell();
    }
    putCell(m_pLocalVideoCell, strip.local, false, cells);
    m_pLocalVideoCell->setBorderColor(m_strLocalCellBorderColor);
    for (int i = 0; i < strip.sites.size(); ++i)
        setStatusAndPos4TiledLayoutCell(indication, i, strip.sites[i], cells);
}

void CLayoutPeopleSettingDlg::setStatusAndPos4TiledLayoutCell(const ZVLayoutIndication &indication, int position,
                                                              const QRect &rect, QVector<CLayoutCellDlg *> &cells)
{
    // The position has to be below the number of valid sites; there is no check in this method. It
    // also identifies the speaker, since m_speakerIndex counts in the same order.
    const ZVSite &site = indication.sites[position];
    CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(site.window, nullptr);
    qInfo() << "name:" << QString::fromUtf8(siteName(site)) << ", relativeX:" << rect.x() << ", relativeY:" << rect.y()
            << ", width:" << rect.width() << ", height:" << rect.height();
    if (!cell) {
        // The engine paints only into windows it was given; any other (the local window) has no cell here.
        qWarning() << "no cell for window:" << site.window;
        return;
    }
    cell->setDeviceId(site.device_id);
    cell->setSiteName(siteName(site));
    // The mute sign appears for either reason, whether the microphone is off at the participant's
    // side or the participant is muted remotely.
    cell->setIsMuted(site.mic_muted || site.remote_muted);
    // Compares with the member and not with the indication, so the speaker index has to be updated
    // before drawing. slotOnLayoutIndication does so just before it calls redrawLayout.
    putCell(cell, rect, position == m_speakerIndex, cells);
}

void CLayoutPeopleSettingDlg::putCell(CLayoutCellDlg *cell, const QRect &rect, bool speaker,
                                      QVector<CLayoutCellDlg *> &cells)
{
    // Takes the cell back from the floating window, or adopts it for the first time. The flags
    // keep it a top-level window of its own.
    if (cell->parentWidget() != this)
        cell->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    cell->setMovable(false);
    cell->setCoverParent(m_pLayoutCoverDlg);
    cell->setFixedSize(rect.size());
    // The relative position is stored first and then combined with the screen origin. When the
    // meeting window moves, repositionChildWindows repeats only the second step.
    cell->setRelativePos(rect.x(), rect.y());
    cell->moveWithOffset(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY);
    // While the manager is hidden the cell is prepared but not shown; as a top-level window it
    // would appear without the meeting around it. showEvent redraws and shows it then.
    if (!cell->isVisible() && isVisible())
        cell->show();
    // Also removes the speaker's border from a cell that had it in the previous drawing. The local
    // and whiteboard cells are left out because they have fixed colours of their own.
    if (cell != m_pLocalVideoCell && cell != m_pRemoteWhiteBoardCell)
        cell->setBorderColor(speaker ? m_strSpeakerBorderColor : m_strNoBorderColor);
    cells.append(cell);
}

void CLayoutPeopleSettingDlg::hideUnusedCells(const QVector<CLayoutCellDlg *> &cells)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::hideUnusedCells, used:" << cells.size();
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        // Cells in the floating window are in use although they are missing from the list.
        // Therefore the floating window must have received its new cells before this is called.
        if (!cells.contains(cell) && !m_pFloatingCellsDlg->hasCell(cell) && cell->isVisible())
            cell->hide();
    }
    // The local cell is not considered here: it is either a tile or handed to the floating window,
    // and the audio branch hides it itself.
    for (CLayoutCellDlg *cell : {m_pRemoteContentCell, m_pRemoteWhiteBoardCell}) {
        if (!cells.contains(cell) && cell->isVisible())
            cell->hide();
    }
}

// Sets identity and state but no geometry, because arranging its cells is the floating window's
// own business.
void CLayoutPeopleSettingDlg::prepareFloatingCell(CLayoutCellDlg *cell, const ZVSite &site, int position)
{
    cell->setDeviceId(site.device_id);
    cell->setSiteName(siteName(site));
    cell->setIsMuted(site.mic_muted || site.remote_muted);
    cell->setBorderColor(position == m_speakerIndex ? m_strSpeakerBorderColor : m_strNoBorderColor);
}

void CLayoutPeopleSettingDlg::drawLayout4NewSpeakerMode(const ZVLayoutIndication &indication)
{
    int n = sitesSize(indication);
    qInfo() << "sites_size:" << n;
    setLocalVideo2FloatingAndShow(floatingParent());
    // The first site fills the main area, so one more than the limit is accepted. With 7 sites n
    // becomes 5: site 0 is large, sites 1 to 4 float, and the last two are not shown.
    if (n > kMaxFloatingRemoteCells + 1) {
        qCritical() << "floating remote video cells count exceed the max count, sitesLength:" << n
                    << ", FLOATING_REMOTE_VIDEL_CELLS_MAX_COUNT:" << kMaxFloatingRemoteCells;
        n = kMaxFloatingRemoteCells + 1;
    }
    QVector<CLayoutCellDlg *> cells;
    const ZVSite &main = indication.sites[0];
    qInfo() << "main cell, name:" << QString::fromUtf8(siteName(main)) << ", window:" << main.window
            << ", cell:" << m_mapVideoHandle2Cell.value(main.window, nullptr);
    setStatusAndPos4TiledLayoutCell(indication, 0, QRect(0, 0, m_area.width, m_area.height), cells);
    QVector<CLayoutCellDlg *> floating;
    for (int i = 1; i < n; ++i) {
        CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(indication.sites[i].window, nullptr);
        // A site painted into a window outside the pool has no cell and is left out; the floating
        // list simply becomes shorter.
        if (!cell)
            continue;
        prepareFloatingCell(cell, indication.sites[i], i);
        floating.append(cell);
    }
    // Has to come before hideUnusedCells, which asks the floating window what it holds. In the
    // other order the small videos would be hidden just before they are needed.
    m_pFloatingCellsDlg->setRemoteVideoCells(floating);
    hideUnusedCells(cells);
}

// Draws the modes in which people appear at most in the floating window, while the manager shows a
// single large picture or nothing at all.
void CLayoutPeopleSettingDlg::drawFloatingPeopleLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "sites_size:" << indication.sites_size;
    // Content, sharing and audio modes have no pinned large video, so an existing pin is released
    // on entering them.
    if (m_bHasPinnedVideo)
        setHasPinnedVideo(false, nullptr);
    QVector<CLayoutCellDlg *> cells;
    const QRect whole(0, 0, m_area.width, m_area.height);
    if (mode == enums::REMOTE_CONTENT_ONLY_MODE) {
        setLocalVideo2FloatingAndShow(floatingParent());
        putCell(m_pRemoteContentCell, whole, false, cells);
    } else if (mode == enums::REMOTE_WHITEBOARD_ONLY_MODE) {
        setLocalVideo2FloatingAndShow(floatingParent());
        putCell(m_pRemoteWhiteBoardCell, whole, false, cells);
        showWhiteBoardOverCell();
    } else if (mode == enums::LOCAL_CONTENT_MODE || mode == enums::LOCAL_WHITEBOARD_MODE) {
        // A null parent means that the manager hides and the small videos become a top-level
        // window, so they stay visible over whatever is being shared.
        setLocalVideo2FloatingAndShow(nullptr);
    } else if (mode == enums::AUDIO_ONLY_MODE) {
        // Audio mode shows neither the own video nor the floating window. The own cell is released
        // first and then hidden, as it would otherwise remain alone on screen.
        m_pFloatingCellsDlg->clearLocalVideoCell();
        m_pFloatingCellsDlg->hide();
        m_pLocalVideoCell->hide();
    }
    int n = sitesSize(indication);
    if (n > kMaxFloatingRemoteCells) {
        qCritical() << "floating remote video cells count exceed the max count, sitesLength:" << n
                    << ", FLOATING_REMOTE_VIDEL_CELLS_MAX_COUNT:" << kMaxFloatingRemoteCells;
        n = kMaxFloatingRemoteCells;
    }
    QVector<CLayoutCellDlg *> floating;
    for (int i = 0; i < n; ++i) {
        const ZVSite &site = indication.sites[i];
        // The own video has already been given its place above and uses a separate cell, so its
        // entry among the sites is skipped.
        if (site.is_local) {
            qInfo() << "local window in sites, name:" << QString::fromUtf8(siteName(site)) << ",window:" << site.window;
            continue;
        }
        CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(site.window, nullptr);
        if (!cell)
            continue;
        prepareFloatingCell(cell, site, i);
        floating.append(cell);
    }
    m_pFloatingCellsDlg->setRemoteVideoCells(floating);
    hideUnusedCells(cells);
}

void CLayoutPeopleSettingDlg::setLocalVideo2FloatingAndShow(QWidget *pFloatingParent)
{
    qInfo() << "pFloatingParent:" << pFloatingParent;
    QWidget *window = parentWidget();
    // The parent also decides about the manager itself: with one, the manager is brought back,
    // without one it is hidden. It is not shown while the meeting window is hidden or minimized.
    // In a running call show() leads to showEvent, which may redraw from the stored indication
    // before this method goes on.
    if (pFloatingParent) {
        if (isHidden() && window && window->isVisible() && !window->isMinimized())
            show();
    } else if (isVisible()) {
        hide();
    }
    // The two directions are mirrored: the window is made non-top before it gets a parent, and top
    // after it has lost it. Both are skipped when the parent is unchanged, which is the usual case
    // between two indications.
    if (m_pFloatingCellsDlg->parentWidget() != pFloatingParent) {
        if (pFloatingParent) {
            qInfo() << "set m_pFloatingCellsDlg Non Top Window";
            m_pFloatingCellsDlg->setNonTopWindow();
            parentWindow(m_pFloatingCellsDlg, pFloatingParent, m_pFloatingCellsDlg->windowFlags() | Qt::SplashScreen);
        } else {
            qInfo() << "set m_pFloatingCellsDlg Top Window";
            parentWindow(m_pFloatingCellsDlg, nullptr, m_pFloatingCellsDlg->windowFlags());
            m_pFloatingCellsDlg->setTopWindow();
        }
    }
    m_pFloatingCellsDlg->setLocalVideoCell(m_pLocalVideoCell);
    CCallController *call = CCallController::instance();
    const int kind = call->getCallType();
    const int status = call->getCallStatus();
    // The first matching condition decides, so the order is a ranking: call type and state, a
    // hidden meeting window, the attendee role, the user's own choice to hide, and finally whether
    // there is something to stand on.
    if ((kind == 1 || kind == 2) && status != enums::Connected) {
        qInfo() << "hide m_pFloatingCellsDlg for call not connected and call type:" << kind;
        m_pFloatingCellsDlg->hide();
    } else if (window && !window->isVisible() && status != enums::Connected) {
        qInfo() << "Do not show m_pFloatingCellsDlg for parent minimized";
        m_pFloatingCellsDlg->hide();
    } else if (kind == 7 && call->getConfRole() == 1) {
        qInfo() << "Do not show m_pFloatingDlg for webinar attendee";
        m_pFloatingCellsDlg->hide();
    } else if (m_pFloatingCellsDlg->getHideFlag()) {
        qInfo() << "not show m_pFloatingCellsDlg for hide";
        m_pFloatingCellsDlg->hide();
    } else if (!pFloatingParent || isVisible()) {
        qInfo() << "show m_pFloatingCellsDlg";
        m_pFloatingCellsDlg->show();
    } else {
        qInfo() << "Do not show m_pFloatingDlg for parent hide";
        m_pFloatingCellsDlg->hide();
    }
    if (m_bNeedInitFloatingPos) {
        // The flag is cleared before positioning, so this happens once per call and later drawings
        // leave a dragged window in place.
        m_bNeedInitFloatingPos = false;
        initFloatingDlgPos();
    }
    if (isLinuxDesktop())
        QTimer::singleShot(500, m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::raiseWin);
}

// ---- Indications ----

void CLayoutPeopleSettingDlg::slotOnLayoutIndication(ZVLayoutIndication layoutIndication)
{
    qInfo() << "sites_size:" << layoutIndication.sites_size;
    CCallController *call = CCallController::instance();
    const bool hotLine = call->getCallType() == 2 && call->getCallStatus() != enums::Connected;
    const bool p2pOutgoing = call->getCallStatus() == enums::Calling;
    // In these states the layout is not drawn but remembered, so that a resize or a show after the
    // state has changed can draw it.
    if (hotLine || p2pOutgoing) {
        qInfo() << "do not handle layout indication, is HotLine:" << hotLine << ", is P2pOutgoing:" << p2pOutgoing;
        m_layoutIndication = layoutIndication;
        qInfo() << "m_layoutIndication.sites_size:" << m_layoutIndication.sites_size;
        return;
    }
    const int n = sitesSize(layoutIndication);
    for (int i = 0; i < n; ++i) {
        const ZVSite &s = layoutIndication.sites[i];
        qInfo() << "site" << i << ", device_id:" << static_cast<quint64>(s.device_id)
                << ", name:" << QString::fromUtf8(siteName(s)) << ", mic_muted:" << s.mic_muted
                << ", remote_muted:" << s.remote_muted;
    }
    // A non-zero setting mode in an indication ends the request for balance mode. The test below
    // then no longer protects that mode from a pushed layout.
    if (layoutIndication.setting_mode != 0)
        m_bBalanceLayoutRequested = false;
    // Balance mode gives way when content is present, the type is above 101 and the user's request
    // is no longer pending. Type 102 ends it, type 101 does not. The stream count is then set to 4
    // without a limit on resolution.
    if (m_layoutMode == enums::BALANCE_MODE && call->getContentStreamStatus() == 1 && layoutIndication.type > 101 &&
        !m_bBalanceLayoutRequested) {
        qInfo() << "exit balance mode for the layout pushed by conference control, type:" << layoutIndication.type;
        switchLayoutMode(enums::PREFERRED_CONTENT_MODE);
        setMaxRecvStreamCount(4, 0);
    }
    // Drawing can spin a nested event loop (a window's first show asks its screen, a prompt, a style change)
    // that handles the engine's next indication first; this older one must not then overwrite it.
    const quint64 serial = ++m_indicationSerial;
    // The order matters: the mode decides how to draw, the speaker index decides which cell gets
    // the border, and redrawLayout reads both as members.
    updateUiLayoutMode(layoutIndication.mode, layoutIndication.setting_mode);
    m_speakerIndex = layoutIndication.speaker_index;
    redrawLayout(m_layoutMode, layoutIndication);
    if (serial != m_indicationSerial) {
        qInfo() << "a newer layout indication was handled meanwhile, drop this one";
        return;
    }
    // Completes a double click made in a tiled mode. The pin had to wait for new speaker mode,
    // because the page setting is computed from the current mode.
    if (m_bPresetPinnedVideo && m_layoutMode == enums::NEW_SPEAKER_MODE) {
        const ZVSite site = m_presetPinnedSite;
        setHasPinnedVideo(true, &site);
        m_bPresetPinnedVideo = false;
    }
    onDisableLayoutChanged(!layoutIndication.mode_settable);
    onSpeakerChanged(QByteArray(layoutIndication.speaker_name), layoutIndication.speaker_index);
    // Stored last, so code that runs during the drawing still sees the previous layout. The early
    // return above skips this on purpose and keeps the newer one that was stored meanwhile.
    m_layoutIndication = layoutIndication;
    qInfo() << "m_layoutIndication.sites_size:" << m_layoutIndication.sites_size;
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::slotOnLayoutSiteIndication(ZVSite site)
{
    const QByteArray name = siteName(site);
    qInfo() << "is_local:" << site.is_local << ", device_id:" << static_cast<quint64>(site.device_id)
            << ", mic_muted:" << site.mic_muted << ", remote_muted:" << site.remote_muted
            << ", name:" << QString::fromUtf8(name);
    if (site.is_local) {
        m_pLocalVideoCell->setSiteName(name);
        // The watermark shows the own display name, so a change of name has to be passed on to it.
        // It is renewed only if it is already on.
        if (m_pLayoutCoverDlg->isWatermarkEnabled()) {
            if (CZVSdkManager *zv = CZVSdkManager::instance())
                m_pLayoutCoverDlg->setWatermark(true, QString::fromStdString(zv->getDisplayName()));
        }
    }
    const int n = sitesSize(m_layoutIndication);
    for (int i = 0; i < n; ++i) {
        // All 64 bits: ids that agree in their low half are different people.
        if (m_layoutIndication.sites[i].device_id != site.device_id)
            continue;
        // Updates the visible cell in place, without a redraw. It is searched by device id, which
        // the drawing code assigned to the cell.
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
            if (cell->deviceId() == site.device_id) {
                cell->setSiteName(name);
                cell->setIsMuted(site.mic_muted || site.remote_muted);
                break;
            }
        }
        // The stored copy is replaced as well; otherwise the next resize would redraw from it and
        // bring back the old name and mute state.
        m_layoutIndication.sites[i] = site;
        break;
    }
    if (isKylin())
        m_pFloatingCellsDlg->raiseWin();
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::slotOnLayoutSpeakerIndication(ZVLayoutSpeakerIndication speaker)
{
    qInfo() << "speaker_name:" << QString::fromUtf8(speaker.speaker_name) << ", speaker_index" << speaker.speaker_index;
    const int n = sitesSize(m_layoutIndication);
    // An index beyond the stored sites belongs to a layout that has not arrived yet and is
    // ignored. A negative index passes: it matches no site, so all borders are cleared and the
    // name goes to the status strip.
    if (speaker.speaker_index >= n) {
        qWarning() << "Can not update speaker for speaker index is larger than sites size. sitesSize:" << n
                   << ", m_layoutIndication.sites_size" << n;
        return;
    }
    // All cells are set, not just two, so the previous speaker loses the border without having to
    // be remembered. With index 2 of 4 sites, the third cell is highlighted and the others are
    // reset.
    for (int i = 0; i < n; ++i) {
        if (CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(m_layoutIndication.sites[i].window, nullptr))
            cell->setBorderColor(i == speaker.speaker_index ? m_strSpeakerBorderColor : m_strNoBorderColor);
    }
    m_speakerIndex = speaker.speaker_index;
    onSpeakerChanged(QByteArray(speaker.speaker_name), speaker.speaker_index);
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::onSpeakerChanged(const QByteArray &speakerName, int speakerIndex)
{
    // A speaker in the picture is marked by the border, so the name is emptied. A negative index
    // means the speaker is not among the tiles, and the name is then the only hint.
    if (speakerIndex >= 0) {
        qInfo() << "Do not show speaker name in video mode for speaker with speaker border is in the layout, "
                   "spaker_index is:"
                << speakerIndex;
        m_pStatusDlg->setSpeakerName(QString());
    } else {
        m_pStatusDlg->setSpeakerName(QString::fromUtf8(speakerName));
    }
    updateStatusBarDlgVisible();
}

void CLayoutPeopleSettingDlg::onDisableLayoutChanged(bool disabled)
{
    qInfo() << "disabled:" << disabled;
    m_bLayoutChangeDisabled = disabled;
    // A pin is a layout choice of the user, so it ends when such choices are no longer permitted.
    if (disabled && m_bHasPinnedVideo)
        setHasPinnedVideo(false, nullptr);
    if (!disabled) {
        // With the tool bar hidden there is nothing to show now; the page controls come back with
        // it on the next mouse movement.
        if (m_pToolbarDlg->isHidden())
            return;
        if (CZVSdkManager *zv = CZVSdkManager::instance()) {
            ZVPageInfo info;
            // The page data may have changed while the controls were locked, so it is asked for
            // directly. If the engine has none, the last known values stay.
            if (zv->getPageInfo(info))
                m_pageInfo = info;
        }
        if (m_pageInfo.pages_number > 1)
            showPageInfoCtrls();
        return;
    }
    if (m_pToolbarDlg->isVisible() && m_pWgtPageInfoDisplay->isVisible()) {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
        m_pWgtPageInfoDisplay->hide();
    }
}

// ---- Pages ----

void CLayoutPeopleSettingDlg::slotOnPageInfo(ZVPageInfo info)
{
    qInfo() << "current_page:" << info.current_page << ", pages_number:" << info.pages_number;
    // Stored before any of the returns below, as other methods decide by this value whether page
    // controls should appear later.
    m_pageInfo = info;
    const int kind = CCallController::instance()->getCallType();
    if (kind == 1 || kind == 2) {
        qInfo() << "do not show page info for call type:" << kind;
        hidePageInfoCtrls();
        return;
    }
    m_pLblPageInfoDisplay->setText(QStringLiteral("%1/%2").arg(info.current_page).arg(info.pages_number));
    const bool paged = m_layoutMode == enums::GALLERY_MODE || m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE ||
                       m_layoutMode == enums::PREFERRED_CONTENT_MODE ||
                       m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    if (!paged)
        return;
    // Updates just the two buttons, because the page number may have reached an end. Placing them
    // and showing the label is left to showPageInfoCtrls.
    if (m_pToolbarDlg->isVisible()) {
        selectPageCtrls();
    } else {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
    }
}

// Offers a direction only if there is a page in it. On page 1 of 3 the previous button is hidden
// and the next one shown, on page 3 it is the reverse. With a single page both are hidden.
void CLayoutPeopleSettingDlg::selectPageCtrls()
{
    const bool allowed = !m_bLayoutChangeDisabled;
    if (m_pageInfo.current_page <= 1)
        m_pWgtPreviousPage->hide();
    else if (allowed)
        m_pWgtPreviousPage->show();
    if (m_pageInfo.current_page >= m_pageInfo.pages_number)
        m_pWgtNextPage->hide();
    else if (allowed)
        m_pWgtNextPage->show();
    m_pWgtPreviousPage->raise();
    m_pWgtNextPage->raise();
}

void CLayoutPeopleSettingDlg::showPageInfoCtrls()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show page info for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    if (m_bLayoutChangeDisabled)
        return;
    const bool preferred =
        m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    const bool paged =
        preferred || m_layoutMode == enums::GALLERY_MODE || m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE;
    // The vertical places are computed from the tool bar, so without a visible one there is
    // nothing to align with.
    if (!paged || !m_pToolbarDlg->isVisible())
        return;
    selectPageCtrls();
    m_pWgtPageInfoDisplay->show();
    m_pWgtPageInfoDisplay->raise();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int H = height(), W = width();
    const int h = m_pWgtPreviousPage->height();
    int rowY = topLeft.y() + (H - h) / 2;
    if (preferred) {
        // Centres the buttons in the part of the people strip that the tool bar leaves free. With
        // the window at y 0, content 540 high, people 160, tool bar 60 and buttons 40, the row is
        // 540 + (160 - 60 - 40) / 2 = 570.
        rowY = topLeft.y() + m_area.relativeY + m_area.contentHeight +
               (m_area.peopleHeight - m_pToolbarDlg->height() - h) / 2;
        // In a low strip the buttons could slide under the tool bar; they then move to 20 above
        // it. With the bar at 600 and the row at 570, the buttons would end at 610, so the row
        // becomes 600 - 40 - 20 = 540.
        if (m_pToolbarDlg->y() < rowY + h)
            rowY = m_pToolbarDlg->y() - h - 20;
    }
    m_pWgtPreviousPage->move(topLeft.x() + 20, rowY);
    m_pWgtNextPage->move(topLeft.x() + W - m_pWgtNextPage->width() - 20, rowY);
    m_pWgtPageInfoDisplay->move(topLeft.x() + (W - m_pWgtPageInfoDisplay->width()) / 2,
                                m_pToolbarDlg->y() - m_pWgtPageInfoDisplay->height() - 5);
}

void CLayoutPeopleSettingDlg::hidePageInfoCtrls()
{
    if (!m_pWgtPageInfoDisplay->isVisible())
        return;
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
}

void CLayoutPeopleSettingDlg::slotOnNextPage()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnNextPage";
    if (m_pageInfo.current_page < m_pageInfo.pages_number) {
        activateWindow();
        // Only asks the engine for the page. The current page changes when the engine reports it
        // through slotOnPageInfo, so a refused request leaves the display correct.
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page + 1);
    } else {
        qInfo() << "can not go to next page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutPeopleSettingDlg::slotOnPreviousPage()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnPreviousPage";
    if (m_pageInfo.current_page > 1) {
        activateWindow();
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page - 1);
    } else {
        qInfo() << "can not go to previous page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

// ---- Pins ----

void CLayoutPeopleSettingDlg::setHasPinnedVideo(bool bHasPinnedVideo, const ZVSite *site)
{
    qInfo() << "bHasPinnedVideo:" << bHasPinnedVideo;
    // Compared with the old flag before it is overwritten, so the prompt appears on a real change.
    // Repeated calls with the same value stay silent.
    const bool justPinned = !m_bHasPinnedVideo && bHasPinnedVideo;
    const bool justUnpinned = m_bHasPinnedVideo && !bHasPinnedVideo;
    const PeopleEngineParams p = CLayoutPeopleGeometry::engineLayoutParams(m_layoutMode, maxDisplayedInGallery());
    // Stays at its defaults when unpinning, so the engine gets a setting without the pinned id.
    // For a pin, the type comes from the parameters of the current mode.
    zv::engine::ZVPageSetting setting;
    if (bHasPinnedVideo && site) {
        setting.type = p.maxType;
        setting.deviceIds[0] = site->device_id;
        qInfo() << "pinned video device id:" << static_cast<quint64>(setting.deviceIds[0]);
    }
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setPageSetting(setting);
    m_bHasPinnedVideo = bHasPinnedVideo;
    m_pStatusDlg->setCancelPinnedVideoVisible(bHasPinnedVideo);
    updateStatusBarDlgVisible();
    if (justPinned)
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kPromptMs);
    else if (justUnpinned)
        createPromptWidget(tr("The screen is unlocked."), kPromptMs);
}

void CLayoutPeopleSettingDlg::slotOnCancelPinnedVideoClicked()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnCancelPinnedVideoClicked";
    setHasPinnedVideo(false, nullptr);
}

void CLayoutPeopleSettingDlg::slotOnCellMouseDoubleClick(QWidget *sender, QMouseEvent *event)
{
    Q_UNUSED(event);
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnCellMouseDoubleClick, sender:" << sender;
    const int n = sitesSize(m_layoutIndication);
    int position = -1;
    // Finds the site whose window belongs to the clicked cell. A cell that is no longer in the
    // stored layout yields no position, and the click is ignored.
    for (int i = 0; i < n && position < 0; ++i) {
        if (m_mapVideoHandle2Cell.value(m_layoutIndication.sites[i].window, nullptr) == sender)
            position = i;
    }
    if (position < 0)
        return;
    const ZVSite &site = m_layoutIndication.sites[position];
    // A tiled mode has no large video to pin, so the site is copied and the mode change requested
    // from the engine. The pin follows in slotOnLayoutIndication. A reference would not do, since
    // the stored layout is replaced in between.
    if (m_layoutMode == enums::GALLERY_MODE || m_layoutMode == enums::TRADITIONAL_SPEAKER_MODE) {
        m_bPresetPinnedVideo = true;
        m_presetPinnedSite = site;
        slotOnChangeLayoutMode(enums::NEW_SPEAKER_MODE);
    } else if (m_layoutMode == enums::NEW_SPEAKER_MODE) {
        qInfo() << "Set pinned video:" << site.window << QString::fromUtf8(siteName(site));
        setHasPinnedVideo(true, &site);
    }
}

void CLayoutPeopleSettingDlg::slotOnCellCoverMousePress(QMouseEvent *event)
{
    Q_UNUSED(event);
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnCellCoverMousePress";
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE || m_layoutMode == enums::LOCAL_WHITEBOARD_MODE)
        return;
    // A press toggles the bars: one visible bar is enough to hide them, subject to the conditions
    // of the hiding method, and otherwise both are brought up.
    if (m_pToolbarDlg->isVisible() || m_pTitlebarDlg->isVisible()) {
        slotOnTimerHideToolbarAndTitlebar();
    } else {
        showToolbarAndTitlebar();
        if (m_pageInfo.pages_number > 1)
            showPageInfoCtrls();
    }
    if (isLinuxDesktop()) {
        qInfo() << "m_pFloatingCellsDlg->isVisible:" << m_pFloatingCellsDlg->isVisible();
        m_pFloatingCellsDlg->raiseWin();
    }
}

void CLayoutPeopleSettingDlg::slotOnMousePress4Cell(QWidget *sender, QMouseEvent *event)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotOnMousePress4Cell, sender:" << sender;
    // The press is first treated like one on the cover, so clicking a video also toggles the bars.
    // What follows repairs the stacking, because the click may have brought the cell's window
    // forward; cells inside the floating window need none of it.
    slotOnCellCoverMousePress(event);
    if (m_pFloatingCellsDlg->hasCell(sender))
        return;
    if (m_pFloatingCellsDlg->isVisible())
        m_pFloatingCellsDlg->activateWindow();
    if (m_pToolbarDlg->isVisible() || m_pTitlebarDlg->isVisible()) {
        m_pTitlebarDlg->raise();
        m_pToolbarDlg->raise();
    }
}

// ---- Modes ----

void CLayoutPeopleSettingDlg::switchLayoutMode(enums::LayoutModeType mode)
{
    m_lastLayoutMode = m_layoutMode;
    m_layoutMode = mode;
    if (mode == enums::BALANCE_MODE)
        m_bBalanceLayoutRequested = true;
    m_pFloatingCellsDlg->setLayoutMode(mode);
    m_pToolbarDlg->onLayoutModeChanged(mode);
}

void CLayoutPeopleSettingDlg::setPresetLayoutMode(enums::LayoutModeType mode)
{
    qInfo() << "m_presetLayoutMode:" << m_presetLayoutMode << ", layoutMode:" << mode;
    // The mode to return to when content or a whiteboard ends. Other modes are refused because
    // they depend on content or sharing that will no longer be there.
    if (mode == enums::GALLERY_MODE || mode == enums::TRADITIONAL_SPEAKER_MODE || mode == enums::NEW_SPEAKER_MODE)
        m_presetLayoutMode = mode;
    else
        qInfo() << "Can not set m_presetLayoutMode for invalid layoutMode";
}

// Chooses the mode from the content status first, and from the engine's own modes if nothing is
// being shown or shared. It does not draw. When the engine has to be brought in line with the
// choice, it sends a request as well.
void CLayoutPeopleSettingDlg::updateUiLayoutMode(int engineMode, int settingMode)
{
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        qInfo() << "do not updateUiLayoutMode for audio only mode";
        return;
    }
    qInfo() << "engine mode:" << engineMode << ", setting mode:" << settingMode << ", m_layoutMode:" << m_layoutMode;
    const int content = CCallController::instance()->getContentStreamStatus();
    // Keeps the mode as it was on entry. switchLayoutMode changes the member, while the tests on
    // the way out of a content mode need the old value.
    const int mode = m_layoutMode;
    if (content == 1 && m_bBalanceMode4PeoplePlusContent) {
        if (mode != 3 && mode != 4 && mode != 10)
            switchLayoutMode(enums::BALANCE_MODE);
    } else if (content == 1 && !m_bSeperateWindow4RemoteContent) {
        // A mode that already suits the content is kept, so a repeated indication does not undo
        // the user's choice. Otherwise new speaker mode leads to content alone with floating
        // people, and any other mode to content with a people strip.
        if (mode != 3 && mode != 4)
            switchLayoutMode(mode == enums::NEW_SPEAKER_MODE ? enums::REMOTE_CONTENT_ONLY_MODE
                                                             : enums::PREFERRED_CONTENT_MODE);
    } else if (content == 2 && !m_bSeperateWindow4RemoteContent) {
        if (mode != 5 && mode != 6) {
            switchLayoutMode(mode == enums::NEW_SPEAKER_MODE ? enums::REMOTE_WHITEBOARD_ONLY_MODE
                                                             : enums::REMOTE_PREFERRED_WHITEBOARD_MODE);
            showToolbarAndTitlebar();
        }
    } else if (content == 3 && m_bgWidget) {
        switchLayoutMode(enums::LOCAL_CONTENT_MODE);
    } else if (content == 4 && m_whiteBoardDlg) {
        switchLayoutMode(enums::LOCAL_WHITEBOARD_MODE);
    } else if (engineMode == 1) {
        switchLayoutMode(enums::GALLERY_MODE);
        // The entry mode tells whether the engine must be asked for a matching layout too. When
        // gallery was reached from a mode below 3, its indication is taken as it stands.
        if (mode >= 3)
            setLayout(0, enums::GALLERY_MODE);
    } else if (settingMode == 2) {
        switchLayoutMode(enums::NEW_SPEAKER_MODE);
    } else if (settingMode == 0) {
        switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
    } else if (settingMode == 3 && mode >= 3) {
        // On return from content the mode chosen beforehand is restored and requested from the
        // engine. Gallery is not accepted in this branch and leads to the traditional speaker
        // layout.
        if (m_presetLayoutMode == enums::TRADITIONAL_SPEAKER_MODE || m_presetLayoutMode == enums::NEW_SPEAKER_MODE) {
            switchLayoutMode(m_presetLayoutMode);
            setLayout(0, m_presetLayoutMode);
        } else {
            qWarning() << "Can not set the layout correctly. m_layoutMode:" << m_layoutMode
                       << ", m_presetLayoutMode:" << m_presetLayoutMode;
            switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
            setLayout(0, enums::TRADITIONAL_SPEAKER_MODE);
        }
    }
    // With balance mode enabled and no received content, new speaker mode is replaced by the
    // traditional layout. The check comes last so that it covers every branch above.
    if (content != 1 && content != 2 && m_bBalanceMode4PeoplePlusContent && m_layoutMode == enums::NEW_SPEAKER_MODE) {
        switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
        qInfo() << "BalanceMode4PeoplePlusContent enabled and change m_layoutMode from NEW_SPEAKER_MODE to "
                   "TRADITIONAL_SPEAKER_MODE";
    }
    qInfo() << "m_layoutMode is set to:" << m_layoutMode;
}

void CLayoutPeopleSettingDlg::slotOnChangeLayoutMode(enums::LayoutModeType layoutMode)
{
    qInfo() << "layoutMode:" << layoutMode << ", m_layoutMode" << m_layoutMode;
    // Showing received content with people or alone remains possible under the lock: both are
    // drawn by this client from the layout it has, without a request to the engine.
    if (m_bLayoutChangeDisabled && layoutMode != enums::PREFERRED_CONTENT_MODE &&
        layoutMode != enums::REMOTE_CONTENT_ONLY_MODE) {
        qInfo() << "Disabled change layout";
        createPromptWidget(tr("Not allowed to change layout"), kPromptMs);
        return;
    }
    if (layoutMode == m_layoutMode) {
        qInfo() << "m_layoutMode already is:" << m_layoutMode;
        return;
    }
    // A pin holds the layout until it is released; the user is told where to unlock instead of
    // having the pin silently dropped.
    if (m_bHasPinnedVideo) {
        qInfo() << "Has pinned video";
        createPromptWidget(tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."),
                           kPromptMs);
        return;
    }
    // Two ways to change: the listed modes are redrawn at once from the stored indication, since
    // they differ just in how this client arranges the windows. The others need different streams,
    // so the engine is asked and m_layoutMode changes when its indication arrives.
    switch (layoutMode) {
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
    case enums::BALANCE_MODE:
        switchLayoutMode(layoutMode);
        redrawLayout(m_layoutMode, m_layoutIndication);
        break;
    default:
        setLayout(0, layoutMode);
        break;
    }
}

// Translates a mode into the engine's terms and sends the request. True says that the request was
// accepted by the call, not that the layout is on screen; that comes with an indication.
bool CLayoutPeopleSettingDlg::setLayout(int page, enums::LayoutModeType layoutMode, void *focusWin)
{
    qInfo() << "page:" << page << ", layoutMode:" << layoutMode << ", focusWin:" << focusWin;
    const PeopleEngineParams p = CLayoutPeopleGeometry::engineLayoutParams(layoutMode, maxDisplayedInGallery());
    qInfo() << "page:" << page << ", engine mode:" << p.mode << ", maxLayoutType:" << p.maxType
            << ", focusWin:" << focusWin;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVLayoutRequest request;
    request.mode = p.mode;
    request.max_type = p.maxType;
    request.page = page;
    // The count tells the engine whether the first window entry means anything. Without a focus
    // window it is 0 and the entry is null.
    request.windows_size = focusWin ? 1 : 0;
    request.windows[0] = focusWin;
    return zv->setLayout(request);
}

bool CLayoutPeopleSettingDlg::setMaxRecvStreamCount(int count, int iMaxResolution)
{
    qInfo() << "count:" << count;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    zv::engine::ZVVideoCapacity capacity;
    capacity.max_streams = count;
    // 360 is the one resolution with a limit, 640 by 360. Any other value, such as the 0 passed
    // when balance mode is left, gives 0 by 0.
    capacity.max_vsize.width = iMaxResolution == 360 ? 640 : 0;
    capacity.max_vsize.height = iMaxResolution == 360 ? 360 : 0;
    return zv->setRecvVideoCapacity(capacity);
}

} // namespace views
} // namespace zv_app
