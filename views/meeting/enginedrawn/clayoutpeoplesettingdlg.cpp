/*
 * Runs the engine-drawn meeting view as a set of separate windows (video cells, a cover, the bars,
 * a status strip, call cards) that one manager widget creates, stacks, shows and hides. The
 * constructor makes the windows, hands them parents and wires their signals, and the native
 * handles of the cells go to the engine through the call controller. From then on, changes of call
 * status drive the view: they bind windows, show or hide cards, and reset the state when a
 * connected call is left. The last layout and its mode are kept in m_layoutIndication and
 * m_layoutMode, so that a show event or an admission to the call can draw them again through
 * redrawLayout. Windows often stand on one another, so the order of parenting in initWidgets and
 * of deletion in the destructor has to match.
 */
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"

#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cpromptwidget.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cchangenamewidget.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cpopupbutton.h"
#include "views/cards/caudiomodewidget.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/enginedrawn/sdklayoutresources.h"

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
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutpeoplesettingdlg_detail;

namespace {

// Returns a container without a parent and hands the button inside it back through the third
// argument. The button is a child of the container and is deleted with it; the caller has to give
// the container a parent or delete it.
QWidget *pageButton(const char *container, const char *name, QPushButton **button)
{
    auto *wgt = new QWidget(nullptr);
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
    return wgt;
}

} // namespace

// initWidgets has to run before initConnections, which connects to the windows, the auto-hide
// helper and the page buttons through the pointers set there.
CLayoutPeopleSettingDlg::CLayoutPeopleSettingDlg(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    initSdkLayoutResources();
    initWidgets();
    initConnections();
}

CLayoutPeopleSettingDlg::~CLayoutPeopleSettingDlg()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::~CLayoutPeopleSettingDlg";
    // The windows below are deleted one by one: none may report to this half-gone manager meanwhile.
    for (QObject *watched : {static_cast<QObject *>(m_pTitlebarDlg), static_cast<QObject *>(m_pToolbarDlg),
                             static_cast<QObject *>(m_pLayoutCoverDlg)})
        watched->removeEventFilter(this);
    // The helper was given both bars in initWidgets, so it is stopped before they are deleted.
    m_pBarAutoHide->stop();
    releaseChatHot();
    // Stopped first, then deleted, then set to null, so that nothing called later in this
    // destructor finds the old pointer.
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
    // The prompt is the one window of this group that can be null, since createPromptWidget makes
    // it on first use. It is only detached here, so that the window it stood on does not delete
    // it; the last loop does.
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() != m_pLayoutCoverDlg)
        m_pPromptWidget->setParent(nullptr);
    // Takes null, so windows that were never made can be passed as they are. The pointer comes in
    // by value, so a member keeps its old value after the call; where that matters it is set to
    // null by hand.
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
    drop(m_pCallP2pWiget);
    m_pCallP2pWiget = nullptr;
    drop(m_pCallWaitingRoomWidget);
    m_pCallWaitingRoomWidget = nullptr;
    // Windows that belong to other windows of this manager are detached first, so that each is deleted once.
    // The floating window first: it hands back the cells it holds.
    m_pFloatingCellsDlg->setParent(nullptr);
    delete m_pFloatingCellsDlg;
    delete m_pLocalVideoCell;
    qInfo() << "m_vPeopleCells.size:" << m_vPeopleCells.size();
    // Each cell leaves the list before it is deleted, so the list holds only living cells while
    // the loop runs. The detaching keeps a parent window from deleting the cell a second time.
    while (!m_vPeopleCells.isEmpty()) {
        CLayoutCellDlg *cell = m_vPeopleCells.takeFirst();
        cell->setParent(nullptr);
        delete cell;
    }
    delete m_pRemoteContentCell;
    delete m_pRemoteWhiteBoardCell;
    // The bars come last because the page buttons are children of the tool bar: deleting the bar
    // first would delete them too and leave dangling pointers for this loop. The cover is not in
    // the list, as it is a child of this manager and goes with the base class.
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

// Makes the windows without a parent first and then gives parents to most of them. The parent
// decides both which window another one belongs to on screen and which deletion takes it along, so
// a new window here needs a matching place in the destructor.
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
    m_pCallP2pWiget = new CallP2pWidget(nullptr);
    m_pCallP2pWiget->setAttribute(Qt::WA_TranslucentBackground);
    m_pCallP2pWiget->hide();

    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    // A plain subclass of QWidget paints the background from its style sheet only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // Move events then arrive with no button held as well, which mouseMoveEvent needs to follow
    // the pointer.
    setMouseTracking(true);
    loadStyleSheet(QLatin1String(kPeopleSettingStyleSheet));
    m_layoutIndication.clear();

    // The window flag keeps the cover a window of its own although it has a parent. Qt hides a
    // widget whose parent is set this way, so it has to be shown explicitly afterwards.
    m_pLayoutCoverDlg->setParent(this, m_pLayoutCoverDlg->windowFlags() | Qt::SplashScreen);
    m_pLayoutCoverDlg->installEventFilter(this);
    // eventFilter looks at the tool bar's events on Linux only, to keep the floating window above
    // the bar.
    if (CUiEnvironment::isLinuxDesktopKind())
        m_pToolbarDlg->installEventFilter(this);

    // The cells are all made up front and reused, not created per participant. Each native handle
    // is the key that leads back to its cell, and setRemoteVideoWindows hands the same handles
    // over in the order of this list.
    for (int i = 0; i < kRemoteCells; ++i) {
        auto *cell = new CLayoutCellDlg(nullptr);
        m_vPeopleCells.append(cell);
        void *handle = cell->getVideoWinId();
        qInfo() << "layout cell:" << i << ", cell:" << cell << ", video handle:" << handle << ", wid"
                << reinterpret_cast<quintptr>(handle);
        m_mapVideoHandle2Cell.insert(handle, cell);
    }
    m_pLocalVideoCell->setBorderColor(m_strLocalCellBorderColor);
    m_pLocalVideoCell->setCellType(CLayoutCellCoverDlg::LocalVideo);

    // The helper does not hide the bars through this class directly: it reports sigHideDue, and
    // the slot connected in initConnections does the hiding.
    m_pBarAutoHide = new CLayoutBarAutoHide(this);
    m_pBarAutoHide->setBars(m_pToolbarDlg, m_pTitlebarDlg);

    m_pLayoutCoverDlg->raise();
    // The flags replace the bar's own here, while the cover and the floating window keep theirs
    // and only add to them.
    m_pToolbarDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pTitlebarDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pTitlebarDlg->installEventFilter(this);
    // On Linux a window does not show while its parent is hidden, and the tool bar hides itself
    // during a meeting; the floating column therefore belongs to the cover there and to the tool
    // bar elsewhere.
    m_pFloatingCellsDlg->setParent(CUiEnvironment::isLinuxDesktopKind() ? static_cast<QWidget *>(m_pLayoutCoverDlg)
                                                                        : m_pToolbarDlg,
                                   m_pFloatingCellsDlg->windowFlags() | Qt::SplashScreen);
    m_pStatusDlg->setParent(m_pLayoutCoverDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pToolbarDlg->hide();
    m_pTitlebarDlg->hide();
    m_pStatusDlg->hide();
    m_pFloatingCellsDlg->hide();

    // Unlike the whiteboard cell below, this cell gets no parent yet. hideEvent relies on that
    // difference: it hides a cell only when this manager is its parent.
    m_pRemoteContentCell = new CLayoutCellDlg(nullptr);
    m_pRemoteContentCell->setCellType(CLayoutCellCoverDlg::RemoteContent);
    m_pRemoteWhiteBoardCell = new CLayoutCellDlg(nullptr);
    m_pRemoteWhiteBoardCell->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pRemoteWhiteBoardCell->hide();
    m_pCallWaitingRoomWidget = new CallWaitingRoomWidget(nullptr);
    m_pCallWaitingRoomWidget->setParent(this, Qt::SplashScreen);
    m_pCallWaitingRoomWidget->hide();
    // Comes last because the page controls are placed on the tool bar and the cover and copy the
    // style sheet loaded above.
    initPageCtrls();
}

// The two arrows belong to the tool bar and the page number to the cover, so the arrows are hidden
// along with the bar's own window on platforms that tie a window to its parent, while the number
// is not.
void CLayoutPeopleSettingDlg::initPageCtrls()
{
    m_pWgtPreviousPage = pageButton("m_pWgtPreviousPage", "m_pBtnPreviousPage", &m_pBtnPreviousPage);
    m_pWgtNextPage = pageButton("m_pWgtNextPage", "m_pBtnNextPage", &m_pBtnNextPage);
    // A scale factor of zero or less falls back to the unscaled size, so the buttons never get an
    // empty square from a missing factor. The cast cuts the fraction off: a product of 67.5 gives
    // 67.
    const int side = static_cast<int>(getScaleFactor() > 0 ? getScaleFactor() * kPeopleSettingPageButtonSize
                                                           : kPeopleSettingPageButtonSize);
    // Container and button get the same square, which fits because both layouts in pageButton have
    // no margins and no spacing.
    for (QWidget *w : {m_pWgtPreviousPage, static_cast<QWidget *>(m_pBtnPreviousPage), m_pWgtNextPage,
                       static_cast<QWidget *>(m_pBtnNextPage)})
        w->setFixedSize(side, side);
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

// Runs once, from the constructor; a second run would connect each signal twice and call every
// slot twice per event.
void CLayoutPeopleSettingDlg::initConnections()
{
    CCallController *call = CCallController::instance();
    // Without an SDK manager no layout or page events arrive, but the rest of the wiring is still
    // done, so the windows go on answering the mouse and the call status.
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        connect(zv, &CZVSdkManager::eventLayoutIndication, this, &CLayoutPeopleSettingDlg::slotOnLayoutIndication);
        connect(zv, &CZVSdkManager::eventLayoutSpeakerIndication, this,
                &CLayoutPeopleSettingDlg::slotOnLayoutSpeakerIndication);
        connect(zv, &CZVSdkManager::eventLayoutSiteIndication, this,
                &CLayoutPeopleSettingDlg::slotOnLayoutSiteIndication);
        connect(zv, &CZVSdkManager::eventPageInfo, this, &CLayoutPeopleSettingDlg::slotOnPageInfo);
    }
    connect(call, &CCallController::sigCallStatusChanged, this, &CLayoutPeopleSettingDlg::slotOnCallStatusChanged);
    // Starts from the real status, not from a default. If the manager is built during a connected
    // call, the first change away from Connected is then recognised and resetForLeavingConnected
    // runs.
    m_iLastCallStatus = call->getCallStatus();
    // A manager made while a call is already on (the meeting window can be built late) has missed the statuses
    // that give the engine the local and content windows.
    const int status = call->getCallStatus();
    // The range test depends on the order of the values in the status enum; a status inserted
    // between Joining and Connected would be caught here too. P2pConnecting is tested by itself.
    if ((status >= enums::Joining && status <= enums::Connected) || status == enums::P2pConnecting)
        bindLocalAndContentWindows();
    // The subtitle of the local video as well, which the engine is given once the call is on.
    if (status == enums::Connected || status == enums::P2pConnecting)
        applySubtitleOnce();
    connect(CChatDlg::instance(), &CChatDlg::signal_setChatButtonVisible, this,
            &CLayoutPeopleSettingDlg::slotChatHotVisible);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigChangeLayoutMode, this,
            &CLayoutPeopleSettingDlg::slotOnChangeLayoutMode);
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigSelectedScreen4LocalContent, this,
            &CLayoutPeopleSettingDlg::slotSelectedScreen4LocalContent);
    // More's "Show PIP" brings the floating video back; hiding it offers the entry again.
    connect(m_pToolbarDlg, &CLayoutToolbarDlg::sigOnShowPicture, m_pFloatingCellsDlg,
            &CLayoutFloatingCellsDlg::slotOnShowWin);
    connect(m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::sigWinHide, m_pToolbarDlg,
            &CLayoutToolbarDlg::slotHidePicture);
    connect(m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::sigWinShow, m_pToolbarDlg,
            &CLayoutToolbarDlg::slotShowPicture);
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
    // Moves over a cell go to the same slot as moves over the cover, so the pointer is followed
    // whichever of these windows lies under it. Presses on a cell have a slot of their own, and a
    // double click is connected here for the remote cells but not for the local one.
    connect(m_pLocalVideoCell, &CLayoutCellDlg::sigMouseMove, this, &CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove);
    connect(m_pLocalVideoCell, &CLayoutCellDlg::sigMousePress, this, &CLayoutPeopleSettingDlg::slotOnMousePress4Cell);
    qInfo() << "Begin to connect remote videos";
    // qAsConst keeps the range loop from detaching the shared Qt container, which would copy the
    // list.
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

void CLayoutPeopleSettingDlg::setParentTitleBarHeight(int height)
{
    qInfo() << "iParentTitleBarHeight:" << height;
    m_iParentTitleBarHeight = height;
}

// Hands over the handles of all remote cells at once, shown or not, in the order of
// m_vPeopleCells.
void CLayoutPeopleSettingDlg::setRemoteVideoWindows()
{
    qInfo() << "Remote video window count:" << m_vPeopleCells.size();
    QVector<void *> handles;
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
        handles.append(cell->getVideoWinId());
    CCallController::instance()->setRemoteVideoWindow(handles);
}

// Can run several times in one call, since slotOnCallStatusChanged calls it for each status in its
// range. It passes the same local cell each time.
void CLayoutPeopleSettingDlg::bindLocalAndContentWindows()
{
    CCallController *call = CCallController::instance();
    call->setLocalVideoWindow(m_pLocalVideoCell->getVideoWinId());
    setRemoteContentWindow();
}

// The filter is also remembered, because the prompt widget is made later and gets it in
// createPromptWidget. Qt asks the filter installed last first, so on the cover this one sees an
// event before the manager's own eventFilter and can keep it from getting there by returning true.
// The filter is not owned here.
void CLayoutPeopleSettingDlg::installEventFilters(QObject *filter)
{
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

bool CLayoutPeopleSettingDlg::isRouting() const
{
    const int status = callStatus();
    return status == enums::Connected || status == enums::P2pConnecting;
}

// Tells whether a card, not the video layout, has the area. OnHold holds the layout back for every
// call type. For P2pConnecting the type decides: types 1 and 2 give true, type 0 gives false.
// Connected gives false for each type, which is what lets slotOnCallStatusChanged notice the
// moment the layout is free to be drawn.
bool CLayoutPeopleSettingDlg::isLayoutHeldBack(int status, int callType)
{
    const bool hotLine = callType == 2 && status != enums::Connected;
    const bool p2pOutgoing = status == enums::Calling || (status == enums::P2pConnecting && callType == 1);
    return hotLine || p2pOutgoing || status == enums::OnHold;
}

// Falls back to 25 when there is no user configuration.
int CLayoutPeopleSettingDlg::maxDisplayedInGallery() const
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user ? user->getMaxDisplayedParticipantsInGalleryMode() : 25;
}

// The count comes from the engine, so it is clamped before use as a loop bound: a negative count
// gives 0, and one above ZV_MAX_LAYOUT_SITES gives that maximum.
int CLayoutPeopleSettingDlg::sitesSize(const ZVLayoutIndication &indication) const
{
    return qBound(0, static_cast<int>(indication.sites_size), zv::engine::ZV_MAX_LAYOUT_SITES);
}

// ---- Call status, show and hide ----

void CLayoutPeopleSettingDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    const int status = int(callStatus);
    qInfo() << "callStatus:" << status;
    // The old status is saved before the member is overwritten, because the two checks at the end
    // of this method compare old and new.
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    if (status >= enums::Joining && status <= enums::IncomingInvitation) {
        bindLocalAndContentWindows();
    }
    // The hide flag of the floating window and the kept layout last for one call, so both are put
    // back when it ends.
    if (status == enums::Ended) {
        m_pFloatingCellsDlg->resetHideFlag();
        if (m_layoutIndication.sites_size != 0) {
            m_layoutIndication.clear();
            qInfo() << "m_layoutIndication.sites_size is not 0, clear m_layoutIndication, "
                       "m_layoutIndication.sites_size:"
                    << m_layoutIndication.sites_size;
        }
    }
    if (status == enums::Ended && m_pCallP2pWiget->isVisible())
        m_pCallP2pWiget->hide();
    // The waiting room shows its card over the meeting's area with only the title bar above it.
    if (status == enums::OnHold)
        showCallCard(m_pCallWaitingRoomWidget);
    else
        m_pCallWaitingRoomWidget->hide();
    // The card fills the whole area of the manager, so the local cell and the floating column are
    // put away. The cover is shown before the card, which on platforms other than Linux hangs on
    // it by way of the tool bar.
    if (status == enums::Calling) {
        m_pLayoutCoverDlg->show();
        showP2pCard();
        emit sigFullScreenButtonVisible(false);
        emit signalFullScreenButtonVisible(false);
        m_pLocalVideoCell->setIsMuted(false);
        m_pLocalVideoCell->hide();
        m_pFloatingCellsDlg->hide();
        qInfo() << "m_pFloatingCellsDlg->hide();";
    }
    if (status == enums::Connected || status == enums::P2pConnecting) {
        // Read again on every connect, so a change of the setting between calls takes effect.
        // Without a user configuration the names are not hidden automatically.
        CUserConfigUtils *user = CUserConfigUtils::instance();
        const bool autoHide = user && user->getAutoHidePartyName();
        m_pRemoteContentCell->setAutoHidePartyName(autoHide);
        m_pLocalVideoCell->setAutoHidePartyName(autoHide);
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            cell->setAutoHidePartyName(autoHide);
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            m_pLocalVideoCell->setSiteName(QByteArray::fromStdString(zv->getDisplayName()));
        applySubtitleOnce();
        // A person-to-person call keeps its card while it connects; any other call has video to show.
        if (!(CCallController::instance()->getCallType() == 1 && status == enums::P2pConnecting) &&
            m_pCallP2pWiget->isVisible())
            m_pCallP2pWiget->hide();
    } else {
        if (m_pChatHotGroup)
            m_pChatHotGroup->toHide();
        if (m_pPromptWidget && m_pPromptWidget->isVisible())
            m_pPromptWidget->hideIfRunning();
        m_pageInfo.clear();
        hidePageInfoCtrls();
    }
    // Going from Connected to OnHold counts as leaving too, not just the end of the call. The
    // reset comes after the waiting-room card was shown above, and it must not hide that card; it
    // hides the person-to-person card only.
    if (previous == enums::Connected && status != enums::Connected)
        resetForLeavingConnected(status);
    // Admitted from the waiting room, or the called person answered: the layout kept while the card covered the
    // manager is drawn now.
    const int callType = CCallController::instance()->getCallType();
    // From OnHold to Connected the first test is true and the second false, so the layout is
    // drawn. From Calling to P2pConnecting with call type 1 both are true, so nothing is drawn
    // yet. A hidden manager is passed over, because showEvent draws the kept layout when it comes
    // up.
    if (isLayoutHeldBack(previous, callType) && !isLayoutHeldBack(status, callType) && status == enums::Connected &&
        isVisible())
        redrawLayout(m_layoutMode, m_layoutIndication);
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::showP2pCard()
{
    // The ring-back card with the peer's name and its hang-up, over the video area. On Linux a window whose
    // parent window is hidden or not yet mapped does not show, and the tool bar and the cover are hidden while the
    // call rings: the card belongs to this manager there, as the waiting-room card does.
    QWidget *cardParent = CUiEnvironment::isLinuxDesktopKind() ? static_cast<QWidget *>(this) : m_pToolbarDlg;
    // Setting a parent hides the window and may recreate its native side, so it is done only when
    // the parent really changes.
    if (m_pCallP2pWiget->parentWidget() != cardParent)
        m_pCallP2pWiget->setParent(cardParent, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pCallP2pWiget->setName(CCallController::instance()->getP2pName());
    showCallCard(m_pCallP2pWiget);
}

void CLayoutPeopleSettingDlg::showCallCardsWithManager()
{
    // The meeting window brings this manager up after the call reached the status that shows a card (held in
    // the waiting room, or ringing a person who has not answered): the card comes with it.
    CCallController *call = CCallController::instance();
    const int status = int(call->getCallStatus());
    qInfo() << "call status:" << status << ", visible:" << isVisible();
    // showEvent queues this call, so the manager may have been hidden again by the time it runs; a
    // card shown then would stand on the screen without its meeting.
    if (!isVisible())
        return;
    if (status == enums::OnHold)
        showCallCard(m_pCallWaitingRoomWidget);
    // The same condition as p2pOutgoing in isLayoutHeldBack. The two have to stay in step, or a
    // card and the layout could claim the area together.
    if (status == enums::Calling || (status == enums::P2pConnecting && call->getCallType() == 1))
        showP2pCard();
}

// The card is a window of its own, so it needs screen coordinates. With the manager's corner at
// (100, 80) on the screen and a size of 1280 by 720, the card is placed at (100, 80) with that
// size. It is sized and moved before it is shown, so it does not flash up at its old place.
void CLayoutPeopleSettingDlg::showCallCard(QWidget *card)
{
    card->setFixedSize(size());
    card->move(mapToGlobal(QPoint(0, 0)));
    card->show();
    card->raise();
}

// Returns the view to the state a new call starts from. It is called once per departure, after
// m_iLastCallStatus already holds the new status, which is why the new status is passed in only
// for the log.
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
    m_pCallP2pWiget->hide();
    m_pLayoutCoverDlg->setWatermark(false, QString());
    closeMeetingBoxes();
    if (m_pSettingForm)
        m_pSettingForm->closeTheWindow();
    closeScreenDrawing();
    if (m_whiteBoardDlg)
        hideWhiteBoardDlg();
    hideWhiteBoardDlgForLayout();
    if (m_pRemoteContentDlg)
        m_pRemoteContentDlg->hide();
    if (m_pMessageOverlay) {
        // The member is cleared before the deletion, so code that runs while the banner goes away
        // finds no banner.
        CMessageOverlayWidget *banner = m_pMessageOverlay;
        m_pMessageOverlay = nullptr;
        banner->setParent(nullptr);
        delete banner;
    }
    // Tests the mode of the call being left, so it has to stay ahead of switchLayoutMode further
    // down.
    if (m_layoutMode == enums::AUDIO_ONLY_MODE) {
        m_pAudioWidget->hide();
        setVideoMode();
    }
    m_pAudioWidget->setWatermark(false, QString());
    setIsLocalRemoteMuted(false);
    m_iConfRole = -1;
    m_bSubtitleSet = false;
    // Participants of the finished call must not be drawn again by showEvent or after an admission
    // from the waiting room.
    m_layoutIndication.clear();
    qInfo() << "m_layoutIndication.sites_size:" << m_layoutIndication.sites_size;
    m_bNeedInitFloatingPos = true;
    m_pStatusDlg->setRecording(false);
    m_pStatusDlg->setSpeakerName(QString());
    setHasPinnedVideo(false, nullptr);
    // The next call starts as this one did, not in the last call's mode or with its pins.
    m_bPresetPinnedVideo = false;
    m_bLayoutChangeDisabled = false;
    m_bBalanceLayoutRequested = false;
    m_speakerIndex = -1;
    m_presetLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    switchLayoutMode(enums::TRADITIONAL_SPEAKER_MODE);
    // Set after the switch, so that it holds the speaker mode whatever switchLayoutMode leaves in
    // it.
    m_currentShownLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
}

// Only watches: no branch swallows an event, and each one goes on to the base class for the
// result.
bool CLayoutPeopleSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    // On Linux the tool bar and the floating window are both children of the cover, so neither is
    // kept above the other by parentage. These events can bring the bar forward, and the floating
    // window is raised again after them.
    if (CUiEnvironment::isLinuxDesktopKind() && watched == m_pToolbarDlg &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::Leave || event->type() == QEvent::UpdateRequest ||
         event->type() == QEvent::ActivationChange))
        m_pFloatingCellsDlg->raiseWin();
    if (CUiEnvironment::isLinuxDesktopKind() && watched == m_pLayoutCoverDlg && event->type() == QEvent::WindowActivate)
        qInfo() << "m_pLayoutCoverDlg WindowActivate";
    // The filter sees the close event before the form does. The pointer is dropped first, so that
    // showEvent and hideEvent no longer touch the form, and the tool bar's prompt flag is turned
    // on again, which createPromptWidget asks for.
    if (m_pSettingForm && watched == m_pSettingForm && event->type() == QEvent::Close) {
        qInfo() << "m_pSettingForm is closed";
        m_pSettingForm = nullptr;
        slotOnSettingWinClosed();
        m_pToolbarDlg->setShowPromptFlag(true);
    }
    if (watched == m_pTitlebarDlg) {
        // The status strip is placed anew whenever the title bar appears or goes. When the title
        // bar is activated, the tool bar is raised with it.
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

// Passes the manager's own mouse events to the slots that serve the cover, so that bare areas not
// covered by another window behave the same.
void CLayoutPeopleSettingDlg::mouseMoveEvent(QMouseEvent *event)
{
    slotOnCellCoverMouseMove(event);
    CBaseScaleDlg::mouseMoveEvent(event);
}

void CLayoutPeopleSettingDlg::mousePressEvent(QMouseEvent *event)
{
    slotOnCellCoverMousePress(event);
    CBaseScaleDlg::mousePressEvent(event);
}

void CLayoutPeopleSettingDlg::showEvent(QShowEvent *event)
{
    qInfo() << "isVisible:" << isVisible();
    QWidget *parent = parentWidget();
    // Nothing is brought up over a minimised meeting window. The hide leads to hideEvent, which
    // puts the companion windows away, and the return skips the base class and the steps below.
    if (parent && parent->isMinimized()) {
        qInfo() << "parent is minimized and hide";
        hide();
        return;
    }
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn()) {
        qInfo() << "show toolbar";
        m_pToolbarDlg->show();
        m_pTitlebarDlg->show();
        updateBarsPos();
    }
    CBaseScaleDlg::showEvent(event);
    // No layout of this widget holds the cover, so its size and screen position are copied by hand
    // before anything is drawn on it.
    m_pLayoutCoverDlg->setFixedSize(size());
    m_pLayoutCoverDlg->move(mapToGlobal(QPoint(0, 0)));
    // hideEvent has hidden the cells, so the kept layout is drawn again to bring them back. The
    // two modes for local content and the local whiteboard are left out.
    if (isRouting() && m_layoutMode != enums::LOCAL_CONTENT_MODE && m_layoutMode != enums::LOCAL_WHITEBOARD_MODE)
        redrawLayout(m_layoutMode, m_layoutIndication);
    updateStatusBarDlgVisible();
    showChatHot();
    qInfo() << "m_pLayoutCoverDlg->isVisible:" << m_pLayoutCoverDlg->isVisible();
    // The cards are windows of their own: they are shown once the meeting window around this manager has been
    // shown itself, or the window manager maps them under a window that is not there yet.
    QMetaObject::invokeMethod(this, &CLayoutPeopleSettingDlg::showCallCardsWithManager, Qt::QueuedConnection);
    if (CUiEnvironment::isLinuxDesktopKind() && m_pSettingForm) {
        // The settings window was hidden with the meeting (see hideEvent); it comes back once the meeting is up.
        QTimer::singleShot(350, this, [this]() {
            // The form can be closed within the 350 ms, so the pointer is tested again. With this
            // manager as context, Qt drops the timer call if the manager is deleted first.
            if (m_pSettingForm) {
                m_pSettingForm->show();
                m_pSettingForm->raise();
            }
        });
    }
    showToolbarAndTitlebar();
}

// Qt does not hide windows of their own along with the widget that is their parent, so each
// companion is put away here by name; a new one has to be added to this method.
void CLayoutPeopleSettingDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "isVisible:" << isVisible();
    CBaseScaleDlg::hideEvent(event);
    m_pToolbarDlg->hideWin();
    m_pTitlebarDlg->hide();
    // A cell that currently has another parent, such as the floating column, is left to that
    // window.
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        if (cell->parentWidget() == this)
            cell->hide();
    }
    for (CLayoutCellDlg *cell : {m_pLocalVideoCell, m_pRemoteContentCell, m_pRemoteWhiteBoardCell}) {
        if (cell->parentWidget() == this)
            cell->hide();
    }
    m_pLayoutCoverDlg->hide();
    m_pCallWaitingRoomWidget->hide();
    m_pCallP2pWiget->hide();
    if (m_pPromptWidget)
        m_pPromptWidget->hideIfRunning();
    if (m_pChatHotGroup)
        m_pChatHotGroup->toHide();
    updateStatusBarDlgVisible();
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
    // Hiding sends no close event, so eventFilter keeps the pointer and showEvent can bring the
    // form back.
    if (CUiEnvironment::isLinuxDesktopKind() && m_pSettingForm)
        m_pSettingForm->hide();
}

// Returns whether the prompt was shown. On false nothing is changed: the last prompt text stays as
// it was and no signal is sent.
bool CLayoutPeopleSettingDlg::createPromptWidget(const QString &text, int durationMs)
{
    // Over the window in front while this client shares; else over the video while it is shown.
    QWidget *parent = getPromptParent();
    qInfo() << "prompt:" << text << ", pParent:" << parent;
    // Only this fallback asks for the flag and for visibility. With no parent from getPromptParent
    // and a hidden manager, the parent stays null and the method returns false; with a parent from
    // there, the prompt is shown even while the manager is hidden.
    if (!parent && m_pToolbarDlg->getShowPromptFlag() && isVisible())
        parent = m_pLayoutCoverDlg;
    if (!parent) {
        qInfo() << "Do not prompt for getShowPromptFlag:" << m_pToolbarDlg->getShowPromptFlag()
                << ", isVisible:" << isVisible() << ", nullptr != pParent:" << false;
        return false;
    }
    // One widget serves every prompt, so a new text replaces the old one. It is made on first use,
    // and that is the one time the outside event filter is put on it.
    if (!m_pPromptWidget) {
        m_pPromptWidget = new CPromptWidget(nullptr);
        m_pPromptWidget->setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
        if (m_pEventFilter)
            m_pPromptWidget->installEventFilter(m_pEventFilter);
    } else if (m_pPromptWidget->parentWidget() != parent) {
        m_pPromptWidget->setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
    }
    // Set on each call and independent of the parent: even a prompt that stands on another window
    // gets this manager as its relative widget.
    m_pPromptWidget->setRelativeWidget(this);
    m_strLastPrompt = text;
    m_pPromptWidget->ShowPromptWindow(text, durationMs);
    emit sigPromptShown(text);
    return true;
}

} // namespace views
} // namespace zv_app
