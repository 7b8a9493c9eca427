/*
 * Runs the meeting's main window: a title bar, a right page that can take in the chat window, and
 * a layout manager whose widget shows the meeting. Construction builds the widgets, picks a
 * manager by render mode, connects call, engine and title bar signals, and catches up with a call
 * already running. From then on the manager has to be told of size, position and right page
 * changes, since it sits in no layout here and may be a top-level window. The chat window is
 * borrowed and released before destruction, while the cards and the event filter are deleted with
 * the window.
 */
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/base/cmeetingwindowregistry.h"
#include "views/base/cownedwindowstacking.h"
#include "views/meeting/clayoutbackgrounddlg_p.h"

#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "custom_controls/cconferencelabel.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cgeneralutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/callstatus.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/chat/cchatdlg.h"
#include "views/cards/cconferenceinfotext.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/ceventfilter.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "views/meeting/titlebar/ilayouttitlebar.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a function at global scope that the
// constructor calls.
static void initMeetingResources()
{
    Q_INIT_RESOURCE(meeting);
}

namespace zv_app {
namespace views {

using namespace layoutbackgrounddlg_detail;

namespace {

// The first window constructed; its destructor clears the pointer again.
CLayoutBackgroundDlg *g_backgroundDlg = nullptr;
// Read while a window is being constructed, so a factory set later has no effect on a window that
// already exists.
CLayoutBackgroundDlg::ManagerFactory g_managerFactory;

bool isNonWindowsDesktop()
{
    return CUiEnvironment::osType() != helpers::COperatingSystem::Windows;
}

QPushButton *backgroundTitleButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CLayoutBackgroundDlg::CLayoutBackgroundDlg(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::CLayoutBackgroundDlg";
    // The meeting's video, bars and floating windows are windows of their own, owned by this one.
    COwnedWindowStacking::install();
    initMeetingResources();
    // A second window does not take the first one's place as the shared instance.
    if (!g_backgroundDlg)
        g_backgroundDlg = this;
    CMeetingWindowRegistry::enter(this);
    setupUi();
    setWinMinSize(kBackgroundMinWidth, kBackgroundMinHeight);
    setWinBaseSize(kBackgroundBaseWidth, kBackgroundBaseHeight);
    setResizable(true);
    // Replaces the 1 pixel margins that setupUi gave the layout.
    setOuterMargins(m_iBorderWidth);
    // Must precede initConnections, which connects to the layout manager created in here.
    initWidgets();
    initConnections();
    // createLayoutManage normally has made the filter already, and the same one is used for this
    // window.
    if (!m_pEventFilter)
        m_pEventFilter = new CEventFilter(this);
    installEventFilter(m_pEventFilter);
    // Created while a call already runs (during the status signal that asked for it): catch up.
    const int status = callStatus();
    if (status != enums::Idle)
        slotOnCallStatusChanged(status);
}

CLayoutBackgroundDlg::~CLayoutBackgroundDlg()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::~CLayoutBackgroundDlg";
    // Cleared so that existingInstance does not return a destroyed window; a later instance() call
    // creates a new one.
    if (g_backgroundDlg == this)
        g_backgroundDlg = nullptr;
    CMeetingWindowRegistry::leave(this);
    delete m_pCallDurationTimer;
    // The chat window is the program's: it must not go down with this window.
    if (m_pChatWindow && (isChatMerged() || m_pChatWindow->parentWidget() == this)) {
        m_pChatWindow->hide();
        m_pChatWindow->setParent(nullptr);
    }
    // Forgotten and unfiltered before it goes: its destructor deactivates it, and the filter would otherwise meet a
    // card that is no longer one.
    if (CConferenceInfoWidget *card = m_pConferenceInfoWidget.data()) {
        m_pConferenceInfoWidget = nullptr;
        card->removeEventFilter(this);
        delete card;
    }
    // The second card gets the same treatment: forgotten, unfiltered, then deleted.
    if (CConferenceWebinarInfoWidget *card = m_pConferenceWebinarInfoWidget.data()) {
        m_pConferenceWebinarInfoWidget = nullptr;
        card->removeEventFilter(this);
        delete card;
    }
    if (m_pLayoutManager && m_pLayoutManager->managerWidget()->parent() == this) {
        // Goes with the window as its child; the interface pointer is only forgotten.
        m_pLayoutManager = nullptr;
    }
    // The filter has no parent, so it is deleted by hand. Qt drops a deleted filter from the
    // objects it was installed on, so the manager's windows, which are destroyed later as
    // children, no longer call it.
    delete m_pEventFilter;
}

// Creates the window on first use, without a parent.
CLayoutBackgroundDlg *CLayoutBackgroundDlg::instance()
{
    if (!g_backgroundDlg)
        g_backgroundDlg = new CLayoutBackgroundDlg(nullptr);
    return g_backgroundDlg;
}

// Returns null when no window exists; unlike instance(), it does not create one.
CLayoutBackgroundDlg *CLayoutBackgroundDlg::existingInstance()
{
    return g_backgroundDlg;
}

void CLayoutBackgroundDlg::setLayoutManagerFactory(const ManagerFactory &factory)
{
    g_managerFactory = factory;
}

// Negative input counts as zero. 3725 seconds gives h = 1, m = 125 / 60 = 2 and r = 3725 - 3600 -
// 120 = 5, so "01:02:05". Two digits are a minimum width: from 100 hours on the first field grows.
QString CLayoutBackgroundDlg::formatCallDuration(qint64 seconds)
{
    const qint64 s = qMax<qint64>(0, seconds);
    const qint64 h = s / 3600;
    const qint64 m = (s - 3600 * h) / 60;
    const qint64 r = s - 3600 * h - 60 * m;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(r, 2, 10, QLatin1Char('0'));
}

void CLayoutBackgroundDlg::setupUi()
{
    setObjectName(QStringLiteral("CLayoutBackgroundDlg"));
    resize(kBackgroundBaseWidth, kBackgroundBaseHeight);
    setMaximumSize(4096, 3112);
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(1, 1, 1, 1);

    m_pWgtTitleBar = new QWidget(this);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    // A plain QWidget needs this attribute to paint a background from the style sheet.
    m_pWgtTitleBar->setAttribute(Qt::WA_StyledBackground);
    m_pWgtTitleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pWgtTitleBar->setFixedHeight(kTitleBarHeight);
    m_pWgtTitleBar->setMouseTracking(true);
    auto *titleLayout = new QHBoxLayout(m_pWgtTitleBar);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    // As wide as the fixed right-hand button area, so the expanding label between them stays
    // centred in the title bar.
    titleLayout->addSpacerItem(new QSpacerItem(300, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pLblConfNumber = new CConferenceLabel(m_pWgtTitleBar);
    m_pLblConfNumber->setObjectName(QStringLiteral("m_pLblConfNumber"));
    m_pLblConfNumber->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pLblConfNumber->setAlignment(Qt::AlignCenter);
    m_pLblConfNumber->setMouseTracking(true);
    titleLayout->addWidget(m_pLblConfNumber);
    m_pRightWidget = new QWidget(m_pWgtTitleBar);
    m_pRightWidget->setObjectName(QStringLiteral("m_pRightWidget"));
    m_pRightWidget->setFixedWidth(300);
    m_pRightWidget->setMouseTracking(true);
    auto *buttons = new QHBoxLayout(m_pRightWidget);
    buttons->setObjectName(QStringLiteral("horizontalLayout_4"));
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 6, 0);
    buttons->addStretch(1);
    m_pBtnMin = backgroundTitleButton(m_pRightWidget, "m_pBtnMin");
    m_pBtnRestore = backgroundTitleButton(m_pRightWidget, "m_pBtnRestore");
    m_pBtnMax = backgroundTitleButton(m_pRightWidget, "m_pBtnMax");
    buttons->addWidget(m_pBtnMin);
    buttons->addWidget(m_pBtnRestore);
    buttons->addWidget(m_pBtnMax);
    titleLayout->addWidget(m_pRightWidget);
    m_pVerticalLayout->addWidget(m_pWgtTitleBar);

    m_pWgtDetails = new QWidget(this);
    m_pWgtDetails->setObjectName(QStringLiteral("m_pWgtDetails"));
    m_pWgtDetails->setAttribute(Qt::WA_StyledBackground);
    auto *details = new QHBoxLayout(m_pWgtDetails);
    details->setObjectName(QStringLiteral("horizontalLayout_5"));
    details->setSpacing(0);
    details->setContentsMargins(0, 0, 0, 0);
    // Pushes the right page to the edge. The space left of it stays free for the manager's widget,
    // which is not part of this layout.
    details->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pWgtRightPage = new QWidget(m_pWgtDetails);
    m_pWgtRightPage->setObjectName(QStringLiteral("m_pWgtRightPage"));
    m_pWgtRightPage->setFixedWidth(kRightPageWidth);
    m_pWgtRightPage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pLayoutPage = new QVBoxLayout(m_pWgtRightPage);
    m_pLayoutPage->setObjectName(QStringLiteral("layoutPage"));
    m_pLayoutPage->setSpacing(0);
    m_pLayoutPage->setContentsMargins(0, 0, 0, 0);
    details->addWidget(m_pWgtRightPage);
    m_pVerticalLayout->addWidget(m_pWgtDetails);
    retranslateUi();
}

void CLayoutBackgroundDlg::retranslateUi()
{
    // The form's own texts are all empty: the buttons are drawn by the style sheet.
    m_pBtnMin->setText(QString());
    m_pBtnRestore->setText(QString());
    m_pBtnMax->setText(QString());
    applyWindowTitle();
}

void CLayoutBackgroundDlg::applyWindowTitle()
{
    setWindowTitle(views::CUiEnvironment::productName());
}

void CLayoutBackgroundDlg::setOuterMargins(int margin)
{
    m_pVerticalLayout->setContentsMargins(margin, margin, margin, margin);
}

// The render mode has to be known before createLayoutManage, which chooses the manager by it. The
// restore button and the right page start hidden.
void CLayoutBackgroundDlg::initWidgets()
{
    loadStyleSheet(QLatin1String(kBackgroundStyleSheet));
    applyWindowTitle();
    m_iRenderMode = CUiEnvironment::effectiveRenderMode();
    qInfo() << "render mode:" << enums::renderModeIndex(m_iRenderMode);
    createLayoutManage();
    createCallCards();
    m_pBtnRestore->hide();
    m_pWgtRightPage->hide();
}

void CLayoutBackgroundDlg::createLayoutManage()
{
    if (m_pLayoutManager) {
        qInfo() << "can not create layout manager for there is an instance";
        return;
    }
    // A factory takes precedence, but it may return null; the choice then falls through to the
    // built-in managers below.
    m_pLayoutManager = g_managerFactory ? g_managerFactory(m_iRenderMode, this) : nullptr;
    // The client draws the video itself in every mode but the engine-drawn one.
    if (!m_pLayoutManager && !enums::isEngineDrawn(m_iRenderMode))
        m_pLayoutManager = new CLayoutManageDlg(nullptr);
    // The engine draws into cell windows of the manager's own.
    CLayoutPeopleSettingDlg *peopleManager = nullptr;
    if (!m_pLayoutManager && enums::isEngineDrawn(m_iRenderMode))
        m_pLayoutManager = peopleManager = new CLayoutPeopleSettingDlg(nullptr);
    if (!m_pLayoutManager)
        m_pLayoutManager = new CLayoutBasicManageDlg(nullptr);
    QWidget *manager = m_pLayoutManager->managerWidget();
    // Either way this window becomes the manager's parent and will destroy it. A child manager is
    // clipped to this window, while the other kind becomes a frameless tool window that floats
    // above it.
    if (m_pLayoutManager->isChildOfWindow()) {
        manager->setParent(this);
    } else {
        manager->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    }
    m_pLayoutManager->setOffsetRight(0);
    m_pLayoutManager->setOffsetTop(m_pWgtTitleBar->height());
    // Needed now because the manager installs the filter on its windows. The constructor reuses
    // this object.
    if (!m_pEventFilter)
        m_pEventFilter = new CEventFilter(this);
    // The engine is given the cells' windows once, for the manager's whole life.
    if (peopleManager)
        peopleManager->setRemoteVideoWindows();
    m_pLayoutManager->installEventFilters(m_pEventFilter);
    // Stays hidden until a call status or showEvent calls for it.
    manager->hide();
}

void CLayoutBackgroundDlg::initConnections()
{
    connect(models::CCallController::instance(), &models::CCallController::sigCallStatusChanged, this,
            [this](enums::CallStatus status) { slotOnCallStatusChanged(int(status)); });
    // Without an SDK manager the sharing information and the peer image are simply not followed.
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance()) {
        connect(zv, &models::CZVSdkManager::eventConferenceSharingInfo, this,
                [this](zv::engine::ZVConferenceSharingInfo info) {
                    // Stored first, because the slot takes no argument.
                    m_conferenceSharingInfo = info;
                    slotOnConferenceSharingInfo();
                });
        // The character pointer is valid only while url lives, that is during this call;
        // slotPeerImageUrl copies the text into a QString.
        connect(zv, &models::CZVSdkManager::eventPeerImageUrl, this,
                [this](std::string url) { slotPeerImageUrl(url.c_str()); });
    }
    connect(m_pBtnMin, &QPushButton::clicked, this, &CLayoutBackgroundDlg::slotOnWinMin);
    connect(m_pBtnMax, &QPushButton::clicked, this, &CLayoutBackgroundDlg::slotOnWinMax);
    connect(m_pBtnRestore, &QPushButton::clicked, this, &CLayoutBackgroundDlg::slotOnWinRestore);
    bindEvents4LayoutManage();
    connectCallCards();
    // The program's chat window merges into the right page on its own merge button and leaves it again.
    CChatDlg *chat = CChatDlg::instance();
    setChatWindow(chat);
    connect(chat, &CChatDlg::signal_inlayout, this, &CLayoutBackgroundDlg::slotMergeChatWindow);
    connect(chat, &CChatDlg::signal_outlayout, this, &CLayoutBackgroundDlg::slotPopChatWindow);
    // The linguist is known here just as a QObject, so the connection is made by name. With none,
    // no language change is heard.
    if (QObject *linguist = CUiEnvironment::linguist())
        connect(linguist, SIGNAL(sigLanguageChanged()), this, SLOT(slotOnLanguageChanged()));
}

void CLayoutBackgroundDlg::bindEvents4LayoutManage()
{
    if (!m_pLayoutManager)
        return;
    // Some managers may have no title bar. These connections are made by name, so a mismatched
    // signature shows up as a run-time warning rather than a compile error.
    if (ILayoutTitleBar *bar = m_pLayoutManager->titleBar()) {
        QObject *o = bar->titleBarObject();
        connect(o, SIGNAL(signal_NetworkQuality()), this, SLOT(slotOnNetworkQualityClicked()));
        connect(o, SIGNAL(signal_WinFullScreen()), this, SLOT(slotOnWinFullScreen()));
        connect(o, SIGNAL(signal_WinFullScreenExit()), this, SLOT(slotOnWinFullScreenExit()));
        connect(o, SIGNAL(signal_Conference(QPoint)), this, SLOT(slotConferenceInfoClicked(QPoint)));
    }
    connect(m_pLayoutManager->managerObject(), SIGNAL(signalFullScreenButtonVisible(bool)), this,
            SLOT(slotFullScreenButtonVisible(bool)));
}

int CLayoutBackgroundDlg::callStatus() const
{
    return models::CCallController::instance()->getCallStatus();
}

// The call states in which the manager belongs on screen. showEvent shows it on this condition,
// and closeEvent asks to hang up on it.
bool CLayoutBackgroundDlg::isManagerStatus() const
{
    const int s = callStatus();
    return s == enums::Connected || s == enums::P2pConnecting || s == enums::OnHold || s == enums::FaceCheckIn;
}

// isVisible() is also false while the window itself is hidden, so a merged chat counts as width 0
// until the window is shown.
int CLayoutBackgroundDlg::rightPageWidth() const
{
    return m_pWgtRightPage->isVisible() ? m_pWgtRightPage->width() : 0;
}

// Zero in full screen, so the manager starts at the top edge. getTitleBarHeight gives the bar's
// height in either mode.
int CLayoutBackgroundDlg::effectiveTitleBarHeight() const
{
    return isFullScreen() ? 0 : m_pWgtTitleBar->height();
}

int CLayoutBackgroundDlg::getTitleBarHeight()
{
    return m_pWgtTitleBar->height();
}

QPoint CLayoutBackgroundDlg::managerPosition() const
{
    return QPoint(x() + m_iBorderWidth, y() + effectiveTitleBarHeight());
}

// A child manager is moved in this window's coordinates, a top-level one in screen coordinates.
void CLayoutBackgroundDlg::placeManagerBelowTitleBar()
{
    if (!m_pLayoutManager)
        return;
    QWidget *manager = m_pLayoutManager->managerWidget();
    if (m_pLayoutManager->isChildOfWindow())
        manager->move(0, effectiveTitleBarHeight());
    else
        manager->move(managerPosition());
}

// The offsets are handed over before the manager is moved, and its bars are updated last, when
// both are settled.
void CLayoutBackgroundDlg::updatePos4LayoutPeopleDlg()
{
    qInfo() << "isFullScreen():" << isFullScreen();
    if (!m_pLayoutManager)
        return;
    m_pLayoutManager->setOffsetRight(rightPageWidth());
    m_pLayoutManager->setOffsetTop(effectiveTitleBarHeight());
    placeManagerBelowTitleBar();
    m_pLayoutManager->updateBarsPos4SpecificToolbar();
}

// Shows the manager, gives it the current geometry and puts it in place. It does not look at the
// call status, so the caller decides whether the manager should be visible.
void CLayoutBackgroundDlg::updateManagerGeometry(bool raise)
{
    if (!m_pLayoutManager)
        return;
    QWidget *manager = m_pLayoutManager->managerWidget();
    manager->show();
    if (raise)
        manager->raise();
    m_pLayoutManager->setOffsetRight(rightPageWidth());
    m_pLayoutManager->onParentResized(geometry(), m_iBorderWidth == 0);
    placeManagerBelowTitleBar();
    m_pLayoutManager->onParentPositionChanged(x(), y());
    if (isNonWindowsDesktop() && !isMinimized() && !m_pLayoutManager->isChildOfWindow()) {
        // Window managers apply pending moves late: place the manager again once they have.
        QTimer::singleShot(100, this, [this]() {
            // The event's new position is one pixel off the old one, so it reads as a real move.
            // The call after it puts the manager at the true position.
            QMoveEvent event(pos() + QPoint(1, 1), pos());
            moveEvent(&event);
            placeManagerBelowTitleBar();
        });
        // A second pass for moves applied still later. With this as context, neither timer fires
        // on a destroyed window.
        QTimer::singleShot(500, this, [this]() { placeManagerBelowTitleBar(); });
    }
}

// ---- right page and chat ---------------------------------------------------------------------------------

namespace {

// The chat window tells that it hid itself; a stand-in widget does not.
bool hasCloseSignal(const QWidget *chat)
{
    // Looked up by name in the meta-object, so it works for a widget of any class; connecting to a
    // missing signal would just make Qt print a warning.
    return chat->metaObject()->indexOfSignal("closeWindow()") >= 0;
}

} // namespace

void CLayoutBackgroundDlg::setChatWindow(QWidget *chat)
{
    m_pChatWindow = chat;
}

// The flag alone is not enough: without a chat window there is nothing merged.
bool CLayoutBackgroundDlg::isChatMerged() const
{
    return m_pChatWindow && m_bChatMerged;
}

void CLayoutBackgroundDlg::slotMergeChatWindow()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotMergeChatWindow";
    // Merging makes the window wider, so it is refused while the window is maximized or in full
    // screen, and also when the chat is already merged.
    if (!m_pChatWindow || isMaximized() || isFullScreen() || isChatMerged())
        return;
    QWidget *chat = m_pChatWindow;
    if (chat->parentWidget() != this) {
        // Whoever owned the separate window stops hearing about its closing; this window hears it now.
        QWidget *old = chat->parentWidget();
        if (old && hasCloseSignal(chat) && old->metaObject()->indexOfSlot("slotOnChatWindowClose()") >= 0)
            disconnect(chat, SIGNAL(closeWindow()), old, SLOT(slotOnChatWindowClose()));
        // setParent hides the widget, which is why show() follows once it is in the page.
        chat->setParent(this, Qt::SplashScreen);
        if (hasCloseSignal(chat))
            connect(chat, SIGNAL(closeWindow()), this, SLOT(slotOnChatWindowClose()), Qt::UniqueConnection);
    }
    m_bChatMerged = true;
    // The window grows while the page is still hidden; showing the page then passes the new
    // geometry to the manager in one go.
    addRightpageWidget();
    setRightpageVisible(true);
    auto *chatDlg = qobject_cast<CChatDlg *>(chat);
    if (chatDlg)
        chatDlg->resizeInLayout(m_pWgtRightPage->size());
    else
        chat->resize(m_pWgtRightPage->size());
    // Adding it to the layout makes the right page its parent and turns it into an ordinary child
    // widget. slotPopChatWindow tests for that parent.
    m_pLayoutPage->addWidget(chat);
    chat->show();
    if (chatDlg)
        chatDlg->updateQss(m_dScaleFactor);
    qInfo() << "done";
}

void CLayoutBackgroundDlg::addRightpageWidget()
{
    const int newWidth = width() + m_pWgtRightPage->width();
    // There is no handle before the native window exists. The window then keeps its width, and the
    // page takes its room from it.
    QScreen *screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen) {
        qWarning() << "Can not get valid screen";
        return;
    }
    const QRect available = screen->availableGeometry();
    // Growth stops at the screen's available width: 1600 plus a page of 360 would be 1960, which
    // becomes 1920 on a screen that wide.
    setWinSize(qMin(newWidth, available.width()), height());
    // QRect::right() is left + width - 1, hence the + 1: a window ending exactly at the edge stays
    // put. One reaching beyond it is centred horizontally.
    if (x() + width() > available.right() + 1)
        move(available.left() + (available.width() - width()) / 2, y());
}

void CLayoutBackgroundDlg::slotPopChatWindow()
{
    if (!isChatMerged())
        return;
    // Cleared before the resizing, so that code run by it no longer sees the chat as merged.
    m_bChatMerged = false;
    delRightpageWidget();
    setRightpageVisible(false);
    QWidget *chat = m_pChatWindow;
    m_pLayoutPage->removeWidget(chat);
    if (hasCloseSignal(chat))
        disconnect(chat, SIGNAL(closeWindow()), this, SLOT(slotOnChatWindowClose()));
    // The tool bar may have taken the window as its own already; otherwise it leaves as a window of its own,
    // still shown, for the tool bar to place.
    if (chat->parentWidget() == m_pWgtRightPage) {
        // Qt::Window makes it top-level again. setParent hides it, so it has to be shown once
        // more.
        chat->setParent(nullptr, chat->windowFlags() | Qt::Window);
        chat->show();
    }
}

void CLayoutBackgroundDlg::delRightpageWidget()
{
    // Does not shrink below m_iNormalWidth: with a page of 360 and a normal width of 1200, a
    // window 1500 wide becomes 1200, not 1140.
    setWinSize(qMax(width() - m_pWgtRightPage->width(), m_iNormalWidth), height());
}

void CLayoutBackgroundDlg::setRightpageVisible(bool visible)
{
    qInfo() << "visible:" << visible;
    // Has to change first, because the offset passed to the manager below comes from
    // rightPageWidth, which reads the page's visibility.
    m_pWgtRightPage->setVisible(visible);
    updatePos4LayoutPeopleDlg();
    if (m_pLayoutManager) {
        m_pLayoutManager->onParentResized(geometry(), false);
        m_pLayoutManager->onParentPositionChanged(x(), y());
    }
}

// Undoes a merge much as slotPopChatWindow does, but leaves the chat hidden, since it was closed
// rather than moved out.
void CLayoutBackgroundDlg::slotOnChatWindowClose()
{
    if (!m_pChatWindow)
        return;
    QWidget *chat = m_pChatWindow;
    if (isChatMerged()) {
        m_bChatMerged = false;
        delRightpageWidget();
        setRightpageVisible(false);
        m_pLayoutPage->removeWidget(chat);
    }
    if (hasCloseSignal(chat))
        disconnect(chat, SIGNAL(closeWindow()), this, SLOT(slotOnChatWindowClose()));
    // Releases the chat from this window's ownership, so it outlives the window. A chat that
    // already has another parent is left with it.
    if (chat->parentWidget() == this || chat->parentWidget() == m_pWgtRightPage)
        chat->setParent(nullptr);
}

void CLayoutBackgroundDlg::slotOnNetworkQualityClicked()
{
    if (m_pLayoutManager)
        m_pLayoutManager->showMediaStatisticsDlg();
}

void CLayoutBackgroundDlg::slotOnLanguageChanged()
{
    retranslateUi();
    // Only a manager of this class or one derived from it is retranslated from here.
    if (auto *basic = dynamic_cast<CLayoutBasicManageDlg *>(m_pLayoutManager))
        basic->retranslate();
}

// Logs whether there is an address, not the address itself. A null pointer is passed on as an
// empty string.
void CLayoutBackgroundDlg::slotPeerImageUrl(const char *imageUrl)
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotPeerImageUrl, present:" << (imageUrl && *imageUrl);
    models::CCallController::instance()->setP2pImage(QString::fromUtf8(imageUrl ? imageUrl : ""));
}

// ---- events ----------------------------------------------------------------------------------------------

bool CLayoutBackgroundDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The card closes as soon as it loses activation. The null check comes before the comparison,
    // so a card the destructor has already forgotten does not match.
    if (event->type() == QEvent::WindowDeactivate && m_pConferenceInfoWidget && watched == m_pConferenceInfoWidget) {
        m_pConferenceInfoWidget->close();
        // Forgotten at once, because deletion on close is deferred and the object lives a little
        // longer.
        m_pConferenceInfoWidget = nullptr;
        return true;
    }
    if (event->type() == QEvent::WindowDeactivate && m_pConferenceWebinarInfoWidget &&
        watched == m_pConferenceWebinarInfoWidget) {
        m_pConferenceWebinarInfoWidget->close();
        m_pConferenceWebinarInfoWidget = nullptr;
        return true;
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CLayoutBackgroundDlg::showEvent(QShowEvent *event)
{
    qInfo() << "isVisible:" << isVisible() << size() << isFullScreen() << windowState();
    QWidget *manager = m_pLayoutManager ? m_pLayoutManager->managerWidget() : nullptr;
    // A show event can arrive for a minimized window. The manager, possibly a window of its own,
    // would stay on the desktop, so it is hidden and told, and the rest is skipped.
    if (isMinimized()) {
        qInfo() << "Minimized and can not show m_pLayoutPeopleSettingDlg";
        if (manager) {
            manager->hide();
            m_pLayoutManager->onParentMinimized();
        }
        return;
    }
    CBaseScaleDlg::showEvent(event);
    if (manager && !manager->isVisible() && isManagerStatus())
        manager->show();
    if (!m_bFirstShowDone) {
        m_bFirstShowDone = true;
        // A call that connected before this window was first shown had its floating window placed from where the
        // window stood then, not from where it was centred on the screen: the floating window would hang over the
        // top edge. It is placed again from here, before the layout is drawn anew below and shows it.
        if (manager && isManagerStatus()) {
            placeManagerBelowTitleBar();
            m_pLayoutManager->initFloatingDlgPos();
        }
        qInfo() << "adjust window size to update the ui elements after the window is shown firstly";
        // Asking for the current size would cause no resize, so the window grows by one pixel and
        // shrinks back. The layout is recomputed and the size ends up unchanged.
        setWinSize(width() + 1, height() + 1);
        setWinSize(width() - 1, height() - 1);
    }
}

void CLayoutBackgroundDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "isVisible:" << isVisible() << ", windowState:" << windowState();
    if (m_pLayoutManager)
        m_pLayoutManager->managerWidget()->hide();
    CBaseScaleDlg::hideEvent(event);
    // isVisible() is still true when the window system rather than hide() took the window away.
    // The minimized state is then asked for explicitly.
    if (isVisible() && isMinimized()) {
        qWarning() << "visible! should minimized";
        showMinimized();
    }
}

void CLayoutBackgroundDlg::closeEvent(QCloseEvent *event)
{
    // Closing the window asks the hang-up question instead.
    event->ignore();
    // Outside the manager's call states a close request has no effect here, because the event has
    // already been ignored.
    if (m_pLayoutManager && isManagerStatus())
        m_pLayoutManager->requestHangUp();
}

} // namespace views
} // namespace zv_app
