#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "views/meeting/clayoutbackgrounddlg.h"

#include "custom_controls/cconferencelabel.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cgeneralutils.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/callstatus.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/cconferenceinfotext.h"
#include "views/meeting/cconferenceinfowidget.h"
#include "views/meeting/ceventfilter.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/clayoutmanagedlg.h"
#include "views/meeting/clayoutpeoplesettingdlg.h"
#include "views/meeting/ilayoutmanager.h"
#include "views/meeting/ilayouttitlebar.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

static void initMeetingResources()
{
    Q_INIT_RESOURCE(meeting);
}

namespace zv_app {
namespace views {

namespace {

constexpr int kBaseWidth = 1280;
constexpr int kBaseHeight = 760;
constexpr int kMinWidth = 1210;
constexpr int kMinHeight = 670;
const char *const kStyleSheet = ":/resources/qss/layout-background-dlg.qss";

CLayoutBackgroundDlg *g_instance = nullptr;
CLayoutBackgroundDlg::ManagerFactory g_managerFactory;

bool isLinuxDesktop()
{
    return CUiEnvironment::osType() != helpers::COperatingSystem::Windows;
}

QPushButton *titleButton(QWidget *parent, const char *name)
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
    initMeetingResources();
    if (!g_instance)
        g_instance = this;
    setupUi();
    setWinMinSize(kMinWidth, kMinHeight);
    setWinBaseSize(kBaseWidth, kBaseHeight);
    setResizable(true);
    setOuterMargins(m_iBorderWidth);
    initWidgets();
    initConnections();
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
    if (g_instance == this)
        g_instance = nullptr;
    delete m_pCallDurationTimer;
    if (m_pChatWindow && isChatMerged())
        m_pChatWindow->setParent(nullptr);
    if (m_pConferenceInfoWidget)
        delete m_pConferenceInfoWidget.data();
    if (m_pLayoutManager && m_pLayoutManager->managerWidget()->parent() == this) {
        // Goes with the window as its child; the interface pointer is only forgotten.
        m_pLayoutManager = nullptr;
    }
    delete m_pEventFilter;
}

CLayoutBackgroundDlg *CLayoutBackgroundDlg::instance()
{
    if (!g_instance)
        g_instance = new CLayoutBackgroundDlg(nullptr);
    return g_instance;
}

CLayoutBackgroundDlg *CLayoutBackgroundDlg::existingInstance()
{
    return g_instance;
}

void CLayoutBackgroundDlg::setLayoutManagerFactory(const ManagerFactory &factory)
{
    g_managerFactory = factory;
}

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
    resize(kBaseWidth, kBaseHeight);
    setMaximumSize(4096, 3112);
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(1, 1, 1, 1);

    m_pWgtTitleBar = new QWidget(this);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    m_pWgtTitleBar->setAttribute(Qt::WA_StyledBackground);
    m_pWgtTitleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pWgtTitleBar->setFixedHeight(kTitleBarHeight);
    m_pWgtTitleBar->setMouseTracking(true);
    auto *titleLayout = new QHBoxLayout(m_pWgtTitleBar);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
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
    m_pBtnMin = titleButton(m_pRightWidget, "m_pBtnMin");
    m_pBtnRestore = titleButton(m_pRightWidget, "m_pBtnRestore");
    m_pBtnMax = titleButton(m_pRightWidget, "m_pBtnMax");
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
    const models::CMeetingFrameWorkArgsParser *args = models::CMeetingFrameWorkArgsParser::instance();
    setWindowTitle(args->isValid() ? args->getProdName() : tr("PROD_NAME"));
}

void CLayoutBackgroundDlg::setOuterMargins(int margin)
{
    m_pVerticalLayout->setContentsMargins(margin, margin, margin, margin);
}

void CLayoutBackgroundDlg::initWidgets()
{
    loadStyleSheet(QLatin1String(kStyleSheet));
    applyWindowTitle();
    m_iRenderMode = CUiEnvironment::effectiveRenderMode();
    qInfo() << "render mode:" << m_iRenderMode;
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
    m_pLayoutManager = g_managerFactory ? g_managerFactory(m_iRenderMode, this) : nullptr;
    // The client draws the video itself in render modes 1 to 4.
    if (!m_pLayoutManager && m_iRenderMode >= 1 && m_iRenderMode <= 4)
        m_pLayoutManager = new CLayoutManageDlg(nullptr);
    // Render mode 0: the engine draws into cell windows of the manager's own.
    CLayoutPeopleSettingDlg *peopleManager = nullptr;
    if (!m_pLayoutManager && m_iRenderMode == 0)
        m_pLayoutManager = peopleManager = new CLayoutPeopleSettingDlg(nullptr);
    if (!m_pLayoutManager)
        m_pLayoutManager = new CLayoutBasicManageDlg(nullptr);
    QWidget *manager = m_pLayoutManager->managerWidget();
    if (m_pLayoutManager->isChildOfWindow()) {
        manager->setParent(this);
    } else {
        manager->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    }
    m_pLayoutManager->setOffsetRight(0);
    m_pLayoutManager->setOffsetTop(m_pWgtTitleBar->height());
    if (!m_pEventFilter)
        m_pEventFilter = new CEventFilter(this);
    // The engine is given the cells' windows once, for the manager's whole life.
    if (peopleManager)
        peopleManager->setRemoteVideoWindows();
    m_pLayoutManager->installEventFilters(m_pEventFilter);
    manager->hide();
}

void CLayoutBackgroundDlg::initConnections()
{
    connect(models::CCallController::instance(), &models::CCallController::sigCallStatusChanged, this,
            [this](enums::CallStatus status) { slotOnCallStatusChanged(int(status)); });
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance()) {
        connect(zv, &models::CZVSdkManager::eventConferenceSharingInfo, this,
                [this](zv::engine::ZVConferenceSharingInfo info) {
                    m_conferenceSharingInfo = info;
                    slotOnConferenceSharingInfo();
                });
        connect(zv, &models::CZVSdkManager::eventPeerImageUrl, this,
                [this](std::string url) { slotPeerImageUrl(url.c_str()); });
    }
    connect(m_pBtnMin, &QPushButton::clicked, this, &CLayoutBackgroundDlg::slotOnWinMin);
    connect(m_pBtnMax, &QPushButton::clicked, this, &CLayoutBackgroundDlg::slotOnWinMax);
    connect(m_pBtnRestore, &QPushButton::clicked, this, &CLayoutBackgroundDlg::slotOnWinRestore);
    bindEvents4LayoutManage();
    connectCallCards();
    if (QObject *linguist = CUiEnvironment::linguist())
        connect(linguist, SIGNAL(sigLanguageChanged()), this, SLOT(slotOnLanguageChanged()));
}

void CLayoutBackgroundDlg::bindEvents4LayoutManage()
{
    if (!m_pLayoutManager)
        return;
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

bool CLayoutBackgroundDlg::isManagerStatus() const
{
    const int s = callStatus();
    return s == enums::Connected || s == enums::P2pConnecting || s == enums::OnHold || s == enums::FaceCheckIn;
}

int CLayoutBackgroundDlg::rightPageWidth() const
{
    return m_pWgtRightPage->isVisible() ? m_pWgtRightPage->width() : 0;
}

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
    if (isLinuxDesktop() && !isMinimized() && !m_pLayoutManager->isChildOfWindow()) {
        // Window managers apply pending moves late: place the manager again once they have.
        QTimer::singleShot(100, this, [this]() {
            QMoveEvent event(pos() + QPoint(1, 1), pos());
            moveEvent(&event);
            placeManagerBelowTitleBar();
        });
        QTimer::singleShot(500, this, [this]() { placeManagerBelowTitleBar(); });
    }
}

// ---- window states ---------------------------------------------------------------------------------------

void CLayoutBackgroundDlg::lockChatOut()
{
    if (isChatMerged())
        slotPopChatWindow();
    m_bChatMergeEnabled = false;
}

void CLayoutBackgroundDlg::slotOnWinMin()
{
    if (m_pLayoutManager) {
        QWidget *manager = m_pLayoutManager->managerWidget();
        qInfo() << "m_pLayoutManageDlg isVisible:" << manager->isVisible();
        if (manager->isVisible())
            manager->hide();
    }
    m_savedWindowState = windowState();
    showMinimized();
}

void CLayoutBackgroundDlg::slotOnWinMax()
{
    setOuterMargins(0);
    lockChatOut();
    m_savedWindowState = windowState();
    showMaximized();
    views::CWidgetUtils::sendHoverLeaveEvent(m_pBtnMax, QPointF(m_pBtnMax->width(), m_pBtnMax->height()));
    m_pBtnMax->hide();
    m_pBtnRestore->show();
}

void CLayoutBackgroundDlg::slotOnWinRestore()
{
    setOuterMargins(m_iBorderWidth);
    m_savedWindowState = windowState();
    showNormal();
    views::CWidgetUtils::sendHoverLeaveEvent(m_pBtnRestore, QPointF(m_pBtnRestore->width(), m_pBtnRestore->height()));
    m_pBtnMax->show();
    m_pBtnRestore->hide();
    m_bChatMergeEnabled = true;
}

void CLayoutBackgroundDlg::onMouseDragOnWinMaximized()
{
    slotOnWinRestore();
}

void CLayoutBackgroundDlg::slotOnWinFullScreen()
{
    // A refused request changes nothing, so the status is checked before anything moves.
    const int status = callStatus();
    if (status == enums::Idle || status == enums::Ended) {
        qWarning() << "Can not full screen for invalid call status:" << status;
        return;
    }
    lockChatOut();
    m_savedWindowState = windowState();
    if (isMaximized()) {
        showNormal();
        m_pBtnMax->show();
        m_pBtnRestore->hide();
    } else {
        setOuterMargins(0);
    }
    if (m_pLayoutManager)
        m_pLayoutManager->setOffsetTop(0);
    m_iBorderWidth = 0;
    setOuterMargins(0);
    showFullScreen();
    for (QPushButton *button : {m_pBtnMin, m_pBtnMax, m_pBtnRestore}) {
        views::CWidgetUtils::sendHoverLeaveEvent(button, QPointF(button->width(), button->height()));
        button->hide();
    }
    m_pWgtTitleBar->hide();
}

void CLayoutBackgroundDlg::slotOnWinFullScreenExit()
{
    m_iBorderWidth = kBorderWidth;
    setOuterMargins(m_iBorderWidth);
    if (m_pLayoutManager)
        m_pLayoutManager->setOffsetTop(m_pWgtTitleBar->height());
    showNormal();
    m_pWgtTitleBar->show();
    if (m_savedWindowState == Qt::WindowMaximized) {
        qInfo() << "slotOnWinMax";
        slotOnWinMax();
    }
    m_pBtnMin->show();
    if (!isMaximized() && m_savedWindowState != Qt::WindowMaximized) {
        m_pBtnMax->show();
        m_pBtnRestore->hide();
        m_bChatMergeEnabled = true;
    }
}

void CLayoutBackgroundDlg::exitFullScreenThroughTitleBar()
{
    ILayoutTitleBar *bar = m_pLayoutManager ? m_pLayoutManager->titleBar() : nullptr;
    if (bar)
        QMetaObject::invokeMethod(bar->titleBarObject(), "slotOnWinFullScreenExit");
    else
        slotOnWinFullScreenExit();
}

void CLayoutBackgroundDlg::switchToFullScreen()
{
    ILayoutTitleBar *bar = m_pLayoutManager ? m_pLayoutManager->titleBar() : nullptr;
    if (bar)
        QMetaObject::invokeMethod(bar->titleBarObject(), "slotOnWinFullScreen");
    else
        slotOnWinFullScreen();
}

void CLayoutBackgroundDlg::slotOnSwitchFullScreen()
{
    qInfo() << "isFullScreen:" << isFullScreen();
    if (!isFullScreen())
        switchToFullScreen();
    else
        exitFullScreenThroughTitleBar();
}

void CLayoutBackgroundDlg::slotFullScreenButtonVisible(bool bVisible)
{
    if (!bVisible && isFullScreen())
        slotOnWinFullScreenExit();
    if (m_pLayoutManager && m_pLayoutManager->titleBar())
        m_pLayoutManager->titleBar()->setFullScreenButtonVisible(bVisible);
}

QWidget *CLayoutBackgroundDlg::getScreenDrawingDlg()
{
    return m_pLayoutManager ? m_pLayoutManager->getScreenDrawingDlg() : nullptr;
}

void CLayoutBackgroundDlg::showWaitingDlg()
{
    CBaseScaleDlg::showWaitingDlg(x(), y(), width(), height());
}

void CLayoutBackgroundDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        qInfo() << "WindowStateChange, windowState:" << windowState() << size() << "oldState:" << old
                << m_bCenterWinFromMaxToNormal;
        if (old == Qt::WindowMaximized && windowState() == Qt::WindowNoState) {
            if (m_bCenterWinFromMaxToNormal) {
                m_bCenterWinFromMaxToNormal = false;
                centerWindowOnScreen();
            }
            const int os = CUiEnvironment::osType();
            if ((os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) &&
                callStatus() == enums::Ended) {
                if (QScreen *screen = getDisplayScreen()) {
                    qInfo() << "current screen:" << screen->name();
                    if (size() == screen->availableSize()) {
                        qInfo() << "the window size is equal the size of screen available";
                        setWinSize(kBaseWidth, kBaseHeight);
                    }
                }
                m_pBtnMax->show();
                m_pBtnRestore->hide();
            }
        }
        refreshWindowStateBtns();
    }
    CBaseScaleDlg::changeEvent(event);
}

void CLayoutBackgroundDlg::refreshWindowStateBtns()
{
    qInfo() << "windowState:" << windowState() << ", isVisible:" << isVisible();
    if (!m_pLayoutManager)
        return;
    QWidget *manager = m_pLayoutManager->managerWidget();
    if (isMinimized()) {
        qInfo() << "Minimized and can not update m_pLayoutManageDlg";
        m_pLayoutManager->onParentMinimized();
    } else if (!manager->isVisible() && isManagerStatus() && (m_pLayoutManager->isChildOfWindow() || isVisible())) {
        qInfo() << "m_pLayoutManageDlg is invisible and show it";
        manager->show();
    }
    updatePos4LayoutPeopleDlg();
}

void CLayoutBackgroundDlg::setWinSize(int w, int h)
{
    const double s = qMax(1.0, m_dScaleFactor);
    if (w >= kMinWidth * s && h >= kMinHeight * s)
        setMinimumSize(kMinWidth, kMinHeight);
    else
        setMinimumSize(static_cast<int>(w / s), static_cast<int>(h / s));
    resize(w, h);
    qInfo() << "size:" << size();
}

bool CLayoutBackgroundDlg::isAvailableArea16To9()
{
    const double s = qMax(1.0, m_dScaleFactor);
    const int w = static_cast<int>(width() * s);
    const int h = static_cast<int>(height() * s) - m_pWgtTitleBar->height();
    if (h <= 0)
        return false;
    return qAbs(static_cast<double>(w) / h - 1.7777777777777777) < 1e-6;
}

void CLayoutBackgroundDlg::resizeEvent(QResizeEvent *event)
{
    qInfo() << "size:" << size() << x() << y() << "old size: " << event->oldSize() << ", new size: " << event->size();
    if (isMaximized() && event->oldSize() == event->size())
        return;
    if (isManagerStatus() && m_pLayoutManager) {
        m_pLayoutManager->setOffsetRight(rightPageWidth());
        m_pLayoutManager->onParentResized(geometry(), m_iBorderWidth == 0);
        m_pLayoutManager->onParentPositionChanged(x(), y());
    }
    placeVisibleCallCards();
    CBaseScaleDlg::resizeEvent(event);
    views::CWidgetUtils::refreshWindowFrame(this);
}

void CLayoutBackgroundDlg::moveEvent(QMoveEvent *event)
{
    if (isManagerStatus() && m_pLayoutManager) {
        placeManagerBelowTitleBar();
        m_pLayoutManager->onParentPositionChanged(x(), y());
        m_pLayoutManager->updateBarsPos4SpecificToolbar();
    }
    placeVisibleCallCards();
    m_layoutRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
    CBaseScaleDlg::moveEvent(event);
}

void CLayoutBackgroundDlg::onMouseReleaseOnOtherScreenOfMoveEnd()
{
    setProperSizeOnCurrentScreen();
}

void CLayoutBackgroundDlg::onScreenChanged()
{
    QScreen *screen = getDisplayScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1920, 1080);
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    qInfo() << "screen name:" << (screen ? screen->name() : QString()) << "screen size:" << screenSize
            << ", scale:" << scale;
    QSize adjusted = screenSize;
    if (scale > 1) {
        adjusted = QSize(static_cast<int>(screenSize.width() / scale), static_cast<int>(screenSize.height() / scale));
        qInfo() << "adjusted screen size:" << adjusted;
    }
    const double s = qMax(1.0, scale);
    if (CUiEnvironment::osType() != helpers::COperatingSystem::Windows) {
        setMinimumSize(qMin(static_cast<int>(s * kMinWidth), screenSize.width()),
                       qMin(static_cast<int>(s * kMinHeight), screenSize.height()));
    }
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(kStyleSheet));
    m_layoutRecorder.recordBaseSize(kBaseWidth, kBaseHeight, this);
    bool resize = true;
    QSize target = size();
    if (adjusted.width() <= 1280 || adjusted.height() <= 720) {
        qInfo() << "resolution is not greater than 1280 x 720";
        m_layoutRecorder.applyScaleOptionalResize(scale, this, false);
        if (isFullScreen() || isMaximized())
            slotOnWinRestore();
        qInfo() << "size:" << size() << ", m_iMargin:" << m_iBorderWidth << ", m_scale:" << scale
                << ", titlebar height:" << m_pWgtTitleBar->height();
        target = getProperWinSize(kBaseWidth, kBaseHeight, screenSize.width(), screenSize.height());
        qInfo() << "adjusted size:" << target;
    } else {
        m_layoutRecorder.applyScaleOptionalResize(scale, this, true);
        setResizable(true);
        if (isFullScreen() || (height() < screenSize.height() && width() < screenSize.width())) {
            resize = false;
        } else {
            qInfo() << "size is greater than ori screen size, size:" << size();
            if (isMaximized())
                slotOnWinRestore();
            target = getProperWinSize(kBaseWidth, kBaseHeight, screenSize.width(), screenSize.height());
            qInfo() << "adjusted size:" << target;
        }
    }
    if (resize)
        setWinSize(target.width(), target.height());
    m_pWgtTitleBar->setFixedHeight(static_cast<int>(kTitleBarHeight * scale));
    m_pWgtRightPage->setFixedWidth(static_cast<int>(kRightPageWidth * scale));
    setDragWidget(m_pWgtTitleBar);
    m_iNormalWidth = width();
    m_iNormalHeight = height();
    updatePos4LayoutPeopleDlg();
    if (m_pLayoutManager) {
        m_pLayoutManager->onParentResized(geometry(), false);
        m_pLayoutManager->onParentPositionChanged(x(), y());
        m_pLayoutManager->setScaleFactor(scale);
    }
    updateCallCardsScale(scale);
    m_pLblConfNumber->setScale(scale);
    if (isChatMerged())
        m_pChatWindow->resize(m_pWgtRightPage->size());
}

// ---- right page and chat ---------------------------------------------------------------------------------

void CLayoutBackgroundDlg::setChatWindow(QWidget *chat)
{
    m_pChatWindow = chat;
}

bool CLayoutBackgroundDlg::isChatMerged() const
{
    return m_pChatWindow && m_pChatWindow->parentWidget() == m_pWgtRightPage;
}

void CLayoutBackgroundDlg::slotMergeChatWindow()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotMergeChatWindow";
    if (!m_pChatWindow || isMaximized() || isFullScreen() || isChatMerged())
        return;
    addRightpageWidget();
    setRightpageVisible(true);
    m_pLayoutPage->addWidget(m_pChatWindow);
    m_pChatWindow->show();
    qInfo() << "done";
}

void CLayoutBackgroundDlg::addRightpageWidget()
{
    const int newWidth = width() + m_pWgtRightPage->width();
    QScreen *screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen) {
        qWarning() << "Can not get valid screen";
        return;
    }
    const QRect available = screen->availableGeometry();
    setWinSize(qMin(newWidth, available.width()), height());
    if (x() + width() > available.right() + 1)
        move(available.left() + (available.width() - width()) / 2, y());
}

void CLayoutBackgroundDlg::slotPopChatWindow()
{
    if (!isChatMerged())
        return;
    delRightpageWidget();
    setRightpageVisible(false);
    m_pLayoutPage->removeWidget(m_pChatWindow);
    m_pChatWindow->setParent(nullptr, Qt::Window);
    m_pChatWindow->show();
}

void CLayoutBackgroundDlg::delRightpageWidget()
{
    setWinSize(qMax(width() - m_pWgtRightPage->width(), m_iNormalWidth), height());
}

void CLayoutBackgroundDlg::setRightpageVisible(bool visible)
{
    qInfo() << "visible:" << visible;
    m_pWgtRightPage->setVisible(visible);
    updatePos4LayoutPeopleDlg();
    if (m_pLayoutManager) {
        m_pLayoutManager->onParentResized(geometry(), false);
        m_pLayoutManager->onParentPositionChanged(x(), y());
    }
}

void CLayoutBackgroundDlg::slotOnChatWindowClose()
{
    if (!m_pChatWindow)
        return;
    if (isChatMerged()) {
        delRightpageWidget();
        setRightpageVisible(false);
        m_pLayoutPage->removeWidget(m_pChatWindow);
    }
    m_pChatWindow->setParent(nullptr);
}

void CLayoutBackgroundDlg::slotOnNetworkQualityClicked()
{
    if (m_pLayoutManager)
        m_pLayoutManager->showMediaStatisticsDlg();
}

void CLayoutBackgroundDlg::slotOnLanguageChanged()
{
    retranslateUi();
    if (auto *basic = dynamic_cast<CLayoutBasicManageDlg *>(m_pLayoutManager))
        basic->retranslate();
}

void CLayoutBackgroundDlg::slotPeerImageUrl(const char *imageUrl)
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotPeerImageUrl, present:" << (imageUrl && *imageUrl);
    models::CCallController::instance()->setP2pImage(QString::fromUtf8(imageUrl ? imageUrl : ""));
}

// ---- events ----------------------------------------------------------------------------------------------

bool CLayoutBackgroundDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && m_pConferenceInfoWidget && watched == m_pConferenceInfoWidget) {
        m_pConferenceInfoWidget->close();
        m_pConferenceInfoWidget = nullptr;
        return true;
    }
    return CBaseScaleDlg::eventFilter(watched, event);
}

void CLayoutBackgroundDlg::showEvent(QShowEvent *event)
{
    qInfo() << "isVisible:" << isVisible() << size() << isFullScreen() << windowState();
    QWidget *manager = m_pLayoutManager ? m_pLayoutManager->managerWidget() : nullptr;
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
        qInfo() << "adjust window size to update the ui elements after the window is shown firstly";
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
    if (isVisible() && isMinimized()) {
        qWarning() << "visible! should minimized";
        showMinimized();
    }
}

void CLayoutBackgroundDlg::closeEvent(QCloseEvent *event)
{
    // Closing the window asks the hang-up question instead.
    event->ignore();
    if (m_pLayoutManager && isManagerStatus())
        m_pLayoutManager->requestHangUp();
}

// ---- call status and meeting information -----------------------------------------------------------------

void CLayoutBackgroundDlg::slotOnCallStatusChanged(int status)
{
    qInfo() << "callStatus:" << status;
    if (status < 0 || status > enums::FaceCheckIn)
        return;
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    updateCallCards(status);
    ILayoutTitleBar *bar = m_pLayoutManager ? m_pLayoutManager->titleBar() : nullptr;
    QWidget *manager = m_pLayoutManager ? m_pLayoutManager->managerWidget() : nullptr;
    switch (status) {
    case enums::Idle:
    case enums::Ended:
        m_pLblConfNumber->setPlainText(QString());
        if (m_pCallDurationTimer)
            m_pCallDurationTimer->stop();
        if (status == enums::Ended && m_pChatWindow && !isChatMerged())
            m_pChatWindow->hide();
        m_savedWindowState = Qt::WindowNoState;
        if (m_pEventFilter)
            m_pEventFilter->clearActiveWindows();
        break;
    case enums::Joining:
    case enums::Calling: {
        const QString number = models::CCallController::instance()->getConfNumber();
        QString title = number;
        if (!number.isEmpty() && helpers::CAppConfigUtils::instance() &&
            !helpers::CAppConfigUtils::instance()->getShowDialingNumber())
            title.clear();
        m_qstrCallDuration = formatCallDuration(0);
        if (bar) {
            bar->setCallDuration(m_qstrCallDuration);
            bar->setNetworkQuality(5);
        }
        m_pLblConfNumber->setPlainText(status == enums::Calling ? QString() : title);
        if (status == enums::Calling) {
            updateManagerGeometry(false);
            slotFullScreenButtonVisible(false);
        }
        if (manager) {
            manager->hide();
            m_pLayoutManager->onParentMinimized();
        }
        break;
    }
    case enums::IncomingCall:
    case enums::IncomingInvitation:
        m_qstrCallDuration = formatCallDuration(0);
        if (bar) {
            bar->setCallDuration(m_qstrCallDuration);
            bar->setNetworkQuality(5);
        }
        if (status == enums::IncomingInvitation) {
            m_pLblConfNumber->setPlainText(QString());
            slotFullScreenButtonVisible(false);
        }
        break;
    case enums::Transferring:
        if (manager) {
            manager->hide();
            m_pLayoutManager->onParentMinimized();
        }
        break;
    case enums::WaitingQueue:
        break;
    default: {
        // Connected, on hold, person-to-person connecting, face check-in.
        if (status == enums::Connected && previous != enums::Connected && previous != enums::Transferring &&
            previous != enums::FaceCheckIn)
            startCallDurationTimer();
        zv::engine::ZVStats stats;
        models::CZVSdkManager *zv = models::CZVSdkManager::instance();
        if (zv && bar && zv->getStats(stats))
            bar->setEncryptionVisible(stats.streams_size > 0 && stats.streams[0].encrypted);
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        if (!(config && config->getFullScreenOnCallConnected()))
            slotFullScreenButtonVisible(true);
        updateManagerGeometry(true);
        if (m_pLayoutManager && (status == enums::Connected || status == enums::P2pConnecting))
            m_pLayoutManager->initFloatingDlgPos();
        m_pLblConfNumber->enableDisplay();
        break;
    }
    }
}

void CLayoutBackgroundDlg::startCallDurationTimer()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::startCallDurationTimer";
    if (!m_pCallDurationTimer) {
        m_pCallDurationTimer = new QTimer;
        m_pCallDurationTimer->setInterval(1000);
        connect(m_pCallDurationTimer, &QTimer::timeout, this, &CLayoutBackgroundDlg::slotOnTimerRefreshCallDuration);
    }
    m_pCallDurationTimer->start();
    m_callClock.start();
    ++m_iCallClockStarts;
    slotOnTimerRefreshCallDuration();
}

void CLayoutBackgroundDlg::slotOnTimerRefreshCallDuration()
{
    const qint64 seconds = m_callClock.isValid() ? m_callClock.elapsed() / 1000 : 0;
    m_qstrCallDuration = formatCallDuration(seconds);
    if (m_pLayoutManager && m_pLayoutManager->titleBar())
        m_pLayoutManager->titleBar()->setCallDuration(m_qstrCallDuration);
}

bool CLayoutBackgroundDlg::noLinksBranding()
{
    return CUiEnvironment::isEmbedded() &&
           models::CMeetingFrameWorkArgsParser::instance()->getBrand() == QLatin1String("orbelane");
}

void CLayoutBackgroundDlg::slotOnConferenceSharingInfo()
{
    const QString name = QString::fromUtf8(m_conferenceSharingInfo.confName.value);
    qInfo() << "conference name:" << name;
    if (!name.trimmed().isEmpty())
        m_pLblConfNumber->setTitleText(name);
    if (m_pConferenceInfoWidget && m_pConferenceInfoWidget->isVisible())
        onGetConferenceInfo(m_conferenceSharingInfo);
}

void CLayoutBackgroundDlg::slotConferenceInfoClicked(QPoint nPoint)
{
    const bool noLinks = noLinksBranding();
    const CConferenceInfoText::Texts placeholder = CConferenceInfoText::placeholder(noLinks);
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const QPoint position(static_cast<int>(nPoint.x() - 10 * s), static_cast<int>(nPoint.y() + 40 * s));
    if (!m_pConferenceInfoWidget) {
        m_pConferenceInfoWidget = new CConferenceInfoWidget(nullptr);
        m_pConferenceInfoWidget->installEventFilter(this);
    }
    m_pConferenceInfoWidget->setConferenceInfo(
        QString(), CConferenceInfoText::tr("Meeting ID:"), QString(), CConferenceInfoText::tr("Password:"), QString(),
        CConferenceInfoText::tr("Meeting URL for App:"), QString(), placeholder.full);
    m_pConferenceInfoWidget->show();
    const int os = CUiEnvironment::osType();
    if (os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) {
        m_pConferenceInfoWidget->hide();
        QPointer<CConferenceInfoWidget> card = m_pConferenceInfoWidget;
        QTimer::singleShot(50, this, [card, position]() {
            if (card) {
                card->move(position);
                card->show();
            }
        });
    } else {
        m_pConferenceInfoWidget->move(position);
    }
    m_pConferenceInfoWidget->activateWindow();
    m_pConferenceInfoWidget->showWaitingDlg();

    zv::engine::ZVConferenceSharingInfo info;
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    if (zv && zv->getConferenceSharingInfo(info)) {
        qInfo() << "confName:" << info.confName.value << "numericId:" << info.numericId.value
                << "softEndpointJoinUrl:" << info.appJoinUrl.value;
        m_conferenceSharingInfo = info;
        onGetConferenceInfo(info);
    } else {
        qInfo() << "Failed to getConferenceSharingInfo";
    }
}

void CLayoutBackgroundDlg::onGetConferenceInfo(const zv::engine::ZVConferenceSharingInfo &info)
{
    if (!m_pConferenceInfoWidget)
        return;
    const bool webinar = models::CCallController::instance()->getConferenceKind() == 7;
    const CConferenceInfoText::Texts texts = CConferenceInfoText::build(info, webinar, noLinksBranding());
    // A password the meeting keeps hidden is neither shown nor offered for copying.
    const QString password = info.reservedItem2.reservedFlag1 ? QString::fromUtf8(info.reservedItem2.value) : QString();
    m_pConferenceInfoWidget->setConferenceInfo(
        QString::fromUtf8(info.confName.value), QString::fromUtf8(info.numericId.reservedText1),
        QString::fromUtf8(info.numericId.value), QString::fromUtf8(info.reservedItem2.reservedText1), password,
        QString::fromUtf8(info.appJoinUrl.reservedText1),
        webinar ? QString::fromUtf8(info.reservedText6) : QString::fromUtf8(info.appJoinUrl.value), texts.full);
    m_pConferenceInfoWidget->hideWaitingDlg();
}

} // namespace views
} // namespace zv_app
