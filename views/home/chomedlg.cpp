/*
 * Runs the main window: a menu column on the left, a title bar, and a stack of pages that the menu
 * switches. Row n of the menu stands for page n of the stack, so code that adds or removes an
 * entry must do the same at the same place in the stack. The constructor sets up the settings page
 * and perhaps a home picture; updateBrowserRelated later adds the web pages for conferences and
 * contacts. Signals of the login and call models refresh the pages, and requests from the web
 * pages end in the call controller or in a dialog.
 */
#include "views/home/chomedlg.h"

#include "custom_controls/cclickedlabel.h"
#include "custom_controls/chomemenuiteminfo.h"
#include "custom_controls/chomemenulistview.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cwidgetutils.h"
#include "views/home/cemptyform.h"
#include "views/home/cinitiateconfdlg.h"
#include "views/home/cjoinconfdlg.h"
#include "views/home/csystemtray.h"
#include "views/login/cchangepassworddlg.h"
#include "views/login/cmyinfodlg.h"
#include "views/settings/csettingsform.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/web/cwebhostfactory.h"
#include "helpers/cpalette.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

using custom_controls::CHomeMenuItemInfo;

namespace {
const char kHomeStyle[] = ":/resources/qss/home-dlg.qss";

// The kind and state fill the file name: "meeting" and "hover" give
// ":/resources/images/home-window/icon_meeting_hover.svg".
QString iconPath(const QString &kind, const char *state)
{
    return QStringLiteral(":/resources/images/home-window/icon_%1_%2.svg").arg(kind, QLatin1String(state));
}
} // namespace

CHomeDlg *CHomeDlg::s_pInstance = nullptr;

// Creates the window on first use. s_pInstance is set only after the constructor has returned, so
// code that runs inside the constructor must not call instance(): it would find null and start a
// second window.
CHomeDlg *CHomeDlg::instance()
{
    if (!s_pInstance)
        s_pInstance = new CHomeDlg(nullptr);
    return s_pInstance;
}

// Unlike instance(), this does not create the window; callers must expect null before the first
// instance() call and after the destructor has run.
CHomeDlg *CHomeDlg::existingInstance()
{
    return s_pInstance;
}

CHomeDlg::CHomeDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    // Created before anything else because updateWidgetBar, moveEvent and onScreenChanged use the
    // pointer without a null check. It has no parent until initWidgets adds it to the stack, which
    // then owns it.
    m_pSettingsForm = new CSettingsForm(nullptr);
    setupUi();
    setResizable(false);
    m_pLayoutDlg->setContentsMargins(0, 0, 0, 0);
    initWidgets();
    initConnections();
}

CHomeDlg::~CHomeDlg()
{
    // Clearing the pointer lets existingInstance() report null, and a later instance() build a new
    // window, instead of handing out a deleted one.
    if (s_pInstance == this)
        s_pInstance = nullptr;
    // The menu's model never owns its entries.
    delete m_pMeetingsMenuItem;
    // The Contacts entry is deleted here even if it is out of the menu at the time, as
    // removeContactsFromMenu keeps the object. Entries that were not created are null, which
    // delete accepts.
    delete m_pContactsMenuItem;
    delete m_pSettingsMenuItem;
    delete m_pHomeMenuItem;
}

// Builds the widget tree by hand. At the base size of 1028 x 671 the menu column takes 96 of the
// width and leaves 932 for the right side, where the title bar takes 32 of the height and leaves
// 639 for the pages. Object names matter: style sheet rules such as "#m_pLvMenus" and the
// connection by name at the end look widgets up by them.
void CHomeDlg::setupUi()
{
    setObjectName(QStringLiteral("CHomeDlg"));
    resize(1028, 671);
    m_pLayoutDlg = new QVBoxLayout(this);
    m_pLayoutDlg->setObjectName(QStringLiteral("m_pLayoutDlg"));
    m_pLayoutDlg->setSpacing(0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pLayoutDlg->addWidget(m_pFrame);
    auto *columns = new QHBoxLayout(m_pFrame);
    columns->setObjectName(QStringLiteral("horizontalLayout_4"));
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);

    m_pWgtOperationBar = new QWidget(m_pFrame);
    m_pWgtOperationBar->setObjectName(QStringLiteral("m_pWgtOperationBar"));
    m_pWgtOperationBar->setFixedWidth(96);
    // Painted by its own style sheet rule (the theme colour).
    m_pWgtOperationBar->setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QVBoxLayout(m_pWgtOperationBar);
    bar->setObjectName(QStringLiteral("verticalLayout_2"));
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addSpacing(64);
    auto *avatarRow = new QWidget(m_pWgtOperationBar);
    avatarRow->setObjectName(QStringLiteral("horizontalWidget"));
    avatarRow->setFixedHeight(48);
    auto *avatarLayout = new QHBoxLayout(avatarRow);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    m_pLblAvatar = new custom_controls::CClickedLabel(avatarRow);
    m_pLblAvatar->setObjectName(QStringLiteral("m_pLblAvatar"));
    m_pLblAvatar->setFixedSize(48, 48);
    m_pLblAvatar->setCursor(Qt::PointingHandCursor);
    avatarLayout->addWidget(m_pLblAvatar, 0, Qt::AlignCenter);
    bar->addWidget(avatarRow);
    bar->addSpacing(30);
    auto *menuBox = new QWidget(m_pWgtOperationBar);
    menuBox->setObjectName(QStringLiteral("verticalWidget_4"));
    menuBox->setMinimumHeight(300);
    auto *menuLayout = new QVBoxLayout(menuBox);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    m_pLvMenus = new custom_controls::CHomeMenuListView(menuBox);
    m_pLvMenus->setObjectName(QStringLiteral("m_pLvMenus"));
    m_pLvMenus->setCursor(Qt::PointingHandCursor);
    menuLayout->addWidget(m_pLvMenus);
    bar->addWidget(menuBox);
    bar->addStretch(1);
    columns->addWidget(m_pWgtOperationBar);

    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setSpacing(0);
    m_pWgtTitleBar = new QWidget(m_pFrame);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    m_pWgtTitleBar->setFixedHeight(32);
    auto *title = new QHBoxLayout(m_pWgtTitleBar);
    title->setContentsMargins(0, 0, 2, 0);
    title->setSpacing(0);
    m_pWidgetBar = new QWidget(m_pWgtTitleBar);
    m_pWidgetBar->setObjectName(QStringLiteral("widget_bar"));
    m_pWidgetBar->setFixedWidth(320);
    title->addWidget(m_pWidgetBar);
    title->addStretch(1);
    auto makeButton = [this](const char *name, bool pointing) {
        auto *button = new QPushButton(m_pWgtTitleBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(28, 28);
        if (pointing)
            button->setCursor(Qt::PointingHandCursor);
        // A push button in a QDialog is auto-default, so Enter could press it; without this and
        // the NoFocus policy the keyboard could minimize or close the window by accident.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_pBtnJoinConf = makeButton("m_pBtnJoinConf", false);
    m_pBtnMin = makeButton("m_pBtnMin", true);
    m_pBtnMax = makeButton("m_pBtnMax", true);
    m_pBtnRestore = makeButton("m_pBtnRestore", true);
    m_pBtnClose = makeButton("m_pBtnClose", true);
    for (QPushButton *button : {m_pBtnJoinConf, m_pBtnMin, m_pBtnMax, m_pBtnRestore, m_pBtnClose})
        title->addWidget(button);
    right->addWidget(m_pWgtTitleBar);
    m_pWgtContext = new QWidget(m_pFrame);
    m_pWgtContext->setObjectName(QStringLiteral("m_pWgtContext"));
    auto *context = new QHBoxLayout(m_pWgtContext);
    context->setObjectName(QStringLiteral("horizontalLayout_2"));
    context->setContentsMargins(0, 0, 2, 2);
    m_pStackedWgtContent = new QStackedWidget(m_pWgtContext);
    m_pStackedWgtContent->setObjectName(QStringLiteral("m_pStackedWgtContent"));
    context->addWidget(m_pStackedWgtContent);
    right->addWidget(m_pWgtContext, 1);
    columns->addLayout(right, 1);
    // The generated form's two empty pages; the window replaces them with its own.
    m_pStackedWgtContent->addWidget(new QWidget());
    m_pStackedWgtContent->addWidget(new QWidget());
    retranslateUi();
    // Has to come after the widgets have their parents and object names, because it searches the
    // children by name. It ties the stack's currentChanged signal to
    // on_m_pStackedWgtContent_currentChanged.
    QMetaObject::connectSlotsByName(this);
}

// Empties the window title, so a caller has to set the real title after this call, as initWidgets
// and slotOnLanguageChanged do.
void CHomeDlg::retranslateUi()
{
    setWindowTitle(QString());
    for (QPushButton *button : {m_pBtnMin, m_pBtnMax, m_pBtnRestore, m_pBtnClose})
        button->setText(QString());
    m_pBtnJoinConf->setText(tr("Join Conf"));
}

// The caller keeps the pointer and must delete it, since the menu does not; the four entry members
// are freed in the destructor.
CHomeMenuItemInfo *CHomeDlg::newMenuItem(int id, const QString &kind, const QString &text)
{
    auto *item = new CHomeMenuItemInfo;
    item->id = id;
    item->normalIcon = iconPath(kind, "normal");
    item->hoverIcon = iconPath(kind, "hover");
    // The selected entry looks like the hovered one.
    item->selectedIcon = item->hoverIcon;
    item->text = text;
    return item;
}

// Fills the menu and the stack side by side. With the home picture enabled, Home is row and page 0
// and Settings is 1; otherwise Settings starts at 0 and moves down when updateBrowserRelated puts
// Meetings in front.
void CHomeDlg::initWidgets()
{
    loadStyleSheet(QString::fromLatin1(kHomeStyle));
    setWindowTitle(tr("PROD_NAME"));
    m_pLvMenus->setViewMode(QListView::ListMode);
    m_pLvMenus->setMovement(QListView::Static);
    m_pLvMenus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pLvMenus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pLvMenus->setResizeMode(QListView::Adjust);
    m_pLblAvatar->initStatusIcon();
    // removeWidget only takes a page out of the stack and does not delete it, hence the separate
    // delete. Reading index 0 each time works because the remaining pages move up.
    while (m_pStackedWgtContent->count() > 0) {
        QWidget *page = m_pStackedWgtContent->widget(0);
        m_pStackedWgtContent->removeWidget(page);
        delete page;
    }
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getHomeImage4ConferencePage()) {
        qInfo() << "HomeImage4ConferencePage enabled";
        // Home takes the same menu id as Meetings, so changes of text and icon by id reach
        // whichever is there. The two do not meet, because updateBrowserRelated returns early when
        // the home picture is enabled.
        m_pHomeMenuItem = newMenuItem(m_iMeetingsMenuId, QStringLiteral("meeting"), tr("Home"));
        m_pLvMenus->appendItem(m_pHomeMenuItem);
        auto *picture = new QWidget();
        picture->setObjectName(QStringLiteral("homeImagePage"));
        picture->setAttribute(Qt::WA_StyledBackground);
        picture->setStyleSheet(QStringLiteral("background: url(:/resources/images/home_tarn.png) center no-repeat"));
        m_pStackedWgtContent->addWidget(picture);
    }
    m_pSettingsMenuItem = newMenuItem(m_iSettingsMenuId, QStringLiteral("setting"), tr("Settings"));
    m_pLvMenus->appendItem(m_pSettingsMenuItem);
    m_pStackedWgtContent->addWidget(m_pSettingsForm);
    // Just one of the maximize and restore buttons shows at a time; slotOnWinMax and
    // slotOnWinRestore swap them.
    m_pBtnRestore->hide();
    // Without a configuration object the palette's Blue600 stands in for the theme colour. Both
    // the column and the list inside it get the colour, so that they look like one surface.
    const QString color = app ? app->getThemeColor() : CPalette::hex(CPalette::Blue600);
    m_pWgtOperationBar->setStyleSheet(QStringLiteral("#m_pWgtOperationBar{background-color:%1;border-top-left-radius: "
                                                     "4px;border-bottom-left-radius: 4px;}")
                                          .arg(color));
    m_pLvMenus->setStyleSheet(QStringLiteral("#m_pLvMenus{background-color:%1}").arg(color));
    // A click on the avatar opens the profile; it must not start a window drag.
    m_pLblAvatar->setAttribute(Qt::WA_NoMousePropagation);
    updateWidgetBar();
}

void CHomeDlg::initConnections()
{
    connect(m_pLvMenus, &QListView::clicked, this, [this](const QModelIndex &index) {
        qInfo() << "menu item clicked: " << index.row() << ", content count: " << m_pStackedWgtContent->count();
        // Remembers that the user has picked a page, so that the delayed
        // slotOnTimerDelayHandle4WinShow does not jump back to the first one.
        m_bPageChosen = true;
        showPage(index.row());
    });
    models::CLoginManager *login = models::CLoginManager::instance();
    connect(login, &models::CLoginManager::loginStatusChanged, this, &CHomeDlg::slotOnLoginStatusChanged);
    connect(login, &models::CLoginManager::sigAvatarDownloadedOk, this, &CHomeDlg::slotOnAvatarDownloadedOk);
    connect(login, &models::CLoginManager::sigDisplayNameChanged, this, &CHomeDlg::slotOnDisplayNameChanged);
    connect(login, &models::CLoginManager::sigIsRegisteredChanged, this, &CHomeDlg::slotOnIsRegisteredChanged);
    connect(m_pBtnMin, &QPushButton::clicked, this, &CHomeDlg::slotOnWinMin);
    connect(m_pBtnMax, &QPushButton::clicked, this, &CHomeDlg::slotOnWinMax);
    connect(m_pBtnRestore, &QPushButton::clicked, this, &CHomeDlg::slotOnWinRestore);
    connect(m_pBtnClose, &QPushButton::clicked, this, &CHomeDlg::slotOnClose);
    connect(m_pLblAvatar, &custom_controls::CClickedLabel::clicked, this, &CHomeDlg::slotOnAvatarClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CHomeDlg::slotOnLanguageChanged);
    connect(m_pSettingsForm, &CSettingsForm::signalAddWidget, this, &CHomeDlg::slotAddWidget);
    models::CCallController *call = models::CCallController::instance();
    connect(call, &models::CCallController::sigOnConfListChanged, this, &CHomeDlg::slotOnConfListChanged);
    connect(call, &models::CCallController::sigCallStatusChanged, this, &CHomeDlg::slotOnCallStatusChanged);
    m_pBtnJoinConf->hide();
}

// ---------------------------------------------------------------------------------------------------------------
// Pages

void CHomeDlg::showPage(int index)
{
    m_pLvMenus->setCurrentRow(index);
    if (index >= 0 && index < m_pStackedWgtContent->count())
        m_pStackedWgtContent->setCurrentIndex(index);
}

// For a newly created host only. Running it again for the same host would connect the signals
// twice, and one click on a join button would be handled two times.
void CHomeDlg::attachConferencePage()
{
    connect(m_pConfBrowser, &CWebBrowserBaseWgt::sigJoinConf, this, &CHomeDlg::slotJoinConf);
    connect(m_pConfBrowser, &CWebBrowserBaseWgt::sigOneKeyJoin, this, &CHomeDlg::slotLaunchConf);
    // Taking the host out and inserting it at 0 makes it match the Meetings entry, which
    // addConferences2Menu puts in the first row.
    m_pStackedWgtContent->removeWidget(m_pConfBrowser);
    m_pStackedWgtContent->insertWidget(0, m_pConfBrowser);
}

// Brings the web pages and their menu entries in line with the configuration and the user's
// features. With contacts the result is Meetings 0, Contacts 1, Settings 2; without them it is
// Meetings 0, Settings 1. It finishes on page 0, whatever page was showing before.
void CHomeDlg::updateBrowserRelated()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getHomeImage4ConferencePage())
        return;
    // Until onScreenChanged has recorded a positive scale, the factory is given -1.0 in its place.
    const double scale = m_dLastScale > 0 ? m_dLastScale : -1.0;
    QLayout *stack = m_pStackedWgtContent->layout();
    // The factory keeps a host of the wanted kind and replaces one of the other kind; a new host lands at the end
    // of the stack and is moved to its place here.
    if (CWebHostFactory::ensureWantedKind(m_pConfBrowser, enums::WebBrowserUrlType::Conferences, stack, scale))
        attachConferencePage();
    addConferences2Menu();

    const bool contactsWanted = models::CLoginManager::instance()->getLoginUserInfo().featureSupport.contactWebPage;
    if (contactsWanted) {
        // The old host must leave the menu and the stack while m_pContactsBrowser still points to
        // it, since removeContactsFromMenu uses that pointer to disconnect; the factory may
        // replace it right after.
        CWebBrowserBaseWgt *before = m_pContactsBrowser;
        if (before)
            removeContactsFromMenu();
        // A new contacts host is taken off the end of the stack, so that addContacts2Menu does not
        // find it there and inserts it behind the conference page. A kept host is already out,
        // through the removal above.
        if (CWebHostFactory::ensureWantedKind(m_pContactsBrowser, enums::WebBrowserUrlType::Contacts, stack, scale))
            m_pStackedWgtContent->removeWidget(m_pContactsBrowser);
        addContacts2Menu();
    } else {
        // Entry and page go first and the host second: after deleteMyself the pointer must no
        // longer be used, so it is set to null at once.
        removeContactsFromMenu();
        if (m_pContactsBrowser) {
            m_pContactsBrowser->deleteMyself();
            m_pContactsBrowser = nullptr;
        }
    }
    showPage(0);
}

// Runs its body once, as the entry is not taken out again. Prepending moves Settings one row down,
// just as inserting the conference page at 0 moves its page.
void CHomeDlg::addConferences2Menu()
{
    if (m_pMeetingsMenuItem)
        return;
    m_pMeetingsMenuItem = newMenuItem(m_iMeetingsMenuId, QStringLiteral("meeting"), tr("Meetings"));
    m_pLvMenus->prependItem(m_pMeetingsMenuItem);
}

// Does nothing if the entry is already in the menu. The entry object is created once and reused on
// later calls, but without a host it stays out, because a row without a page would shift the rows
// after it against the stack.
void CHomeDlg::addContacts2Menu()
{
    if (m_pLvMenus->findItem(m_iContactsMenuId))
        return;
    if (!m_pContactsMenuItem)
        m_pContactsMenuItem = newMenuItem(m_iContactsMenuId, QStringLiteral("contact"), tr("Contacts"));
    if (!m_pContactsBrowser)
        return;
    m_pLvMenus->insertItemAfter(m_pContactsMenuItem, m_iMeetingsMenuId);
    // UniqueConnection keeps a host that was removed and added again from getting a second
    // connection, which would place each call twice.
    connect(m_pContactsBrowser, &CWebBrowserBaseWgt::sigP2pCall, this, &CHomeDlg::slotP2pCall, Qt::UniqueConnection);
    if (m_pStackedWgtContent->indexOf(m_pContactsBrowser) >= 0)
        return;
    // The page goes right behind the conference page: at index 0 + 1 = 1 normally, or at -1 + 1 =
    // 0 when there is no conference page.
    const int meetings = m_pConfBrowser ? m_pStackedWgtContent->indexOf(m_pConfBrowser) : -1;
    m_pStackedWgtContent->insertWidget(meetings + 1, m_pContactsBrowser);
}

// The reverse of addContacts2Menu: it takes out the row, the connection and the page but deletes
// neither the entry nor the host, so both can be put back later.
void CHomeDlg::removeContactsFromMenu()
{
    if (!m_pLvMenus->findItem(m_iContactsMenuId))
        return;
    m_pLvMenus->removeItem(m_pContactsMenuItem->id);
    if (m_pContactsBrowser) {
        disconnect(m_pContactsBrowser, &CWebBrowserBaseWgt::sigP2pCall, this, &CHomeDlg::slotP2pCall);
        m_pStackedWgtContent->removeWidget(m_pContactsBrowser);
    }
}

void CHomeDlg::releaseWebPages()
{
    for (CWebBrowserBaseWgt *page : {m_pConfBrowser, m_pContactsBrowser}) {
        if (page)
            page->releaseCurrentPage();
    }
}

void CHomeDlg::updateWebPages()
{
    for (CWebBrowserBaseWgt *page : {m_pConfBrowser, m_pContactsBrowser}) {
        if (page)
            page->updatePage();
    }
}

// Both hosts get stopWeb before either page is released, and the settings form's local preview is
// stopped last. A host that was not created is skipped.
void CHomeDlg::releaseResource()
{
    for (CWebBrowserBaseWgt *page : {m_pConfBrowser, m_pContactsBrowser}) {
        if (page)
            page->stopWeb();
    }
    releaseWebPages();
    m_pSettingsForm->stopLocalPreview();
}

// Passes the frame's place on the screen: its position inside the window plus the window's own.
// With the window at (200, 100) and the frame at (0, 0), the base size gives 200, 100, 1028, 671.
void CHomeDlg::showWaitingDlg()
{
    CBaseScaleDlg::showWaitingDlg(m_pFrame->x() + x(), m_pFrame->y() + y(), m_pFrame->width(), m_pFrame->height());
}

// Only notes the wish. changeEvent carries it out the next time the window goes from maximized to
// normal, and then forgets it.
void CHomeDlg::setMaximizedScreen(QScreen *screen)
{
    m_pScreen4Max = screen;
    m_bMaxOnScreen = true;
}

// The screen point where the menu column ends on the left and the title bar ends above. Unscaled
// and with the window at (200, 100), x is 0 + 96 + 200 = 296 and y is 0 + 32 + 100 = 132.
QPoint CHomeDlg::getMyInfDlgopos()
{
    const int left = m_pWgtOperationBar->mapTo(this, m_pWgtOperationBar->pos()).x() + m_pWgtOperationBar->width();
    const int top = m_pWgtTitleBar->mapTo(this, m_pWgtTitleBar->pos()).y() + m_pWgtTitleBar->height();
    return QPoint(left + x(), top + y());
}

QWidget *CHomeDlg::myInfoDlg() const
{
    return m_pMyInfoDlg;
}

QStringList CHomeDlg::menuTexts() const
{
    QStringList texts;
    QAbstractItemModel *model = m_pLvMenus->model();
    // The texts are read under the role UserRole + 1, so this number has to stay the one under
    // which the menu's model returns an entry's text.
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data(Qt::UserRole + 1).toString();
    return texts;
}

// ---------------------------------------------------------------------------------------------------------------
// Requests from the pages

void CHomeDlg::slotJoinConf(QString qstrConfNumber, QString qstrConfPassword)
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (qstrConfNumber.isEmpty() || !app || !app->getSkipJoinConfDialog()) {
        CJoinConfDlg dialog(qstrConfNumber, qstrConfPassword, this);
        dialog.exec();
        return;
    }
    models::CCallController *call = models::CCallController::instance();
    call->setMicAndCameraStatus();
    call->joinConf(qstrConfNumber, models::CLoginManager::instance()->getDisplayName(), qstrConfPassword, 0, 1);
}

// Joins or starts a conference, depending on the JSON. {"numericId":"8001"} goes to slotJoinConf
// with that number; {} or a blank numericId starts a new conference, through the dialog or
// directly. A numericId written as a JSON number also counts as absent, since toString() returns
// an empty string for it. Text that does not parse ends the request with a log line.
void CHomeDlg::slotLaunchConf(QString joinInfo)
{
    qInfo() << "joinInfo:" << joinInfo;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(joinInfo.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse launch info:" << error.errorString();
        return;
    }
    const QString numericId = doc.object().value(QStringLiteral("numericId")).toString();
    if (!numericId.trimmed().isEmpty()) {
        slotJoinConf(numericId, QString());
        return;
    }
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSkipJoinConfDialog()) {
        models::CCallController *call = models::CCallController::instance();
        call->setMicAndCameraStatus();
        call->launchConf(QString(), models::CLoginManager::instance()->getDisplayName(), 0, 1);
        return;
    }
    CInitiateConfDlg dialog(this);
    dialog.exec();
}

void CHomeDlg::slotP2pCall(QString qstrJson)
{
    qInfo() << "p2p call:" << qstrJson;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(qstrJson.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse p2p call info:" << error.errorString();
        return;
    }
    const QJsonObject object = doc.object();
    const QJsonValue idValue = object.value(QStringLiteral("userId"));
    // Only a JSON number counts: 42 gives 42, while the string "42" gives 0. A value of 42.5 is
    // cut to 42 and then fails the comparison with the original below.
    const qint64 userId = idValue.isDouble() ? qint64(idValue.toDouble()) : 0;
    const QString displayName = object.value(QStringLiteral("displayName")).toString();
    const QString imageUrl = object.value(QStringLiteral("imageUrl")).toString();
    qInfo() << "userId:" << userId << ", displayName:" << displayName << ", imageUrl:" << imageUrl;
    // Without a user id (absent, a string, zero or a fraction) there is nobody to call: the engine would be
    // asked to call "0".
    if (userId <= 0 || double(userId) != idValue.toDouble()) {
        qWarning() << "p2p call refused, no numeric user id";
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("This contact can not be called: no user ID."));
        return;
    }
    models::CCallController *call = models::CCallController::instance();
    call->setMicAndCameraStatus();
    // Name and picture are set before joinConf, so that they are in place when the call begins.
    // The user id travels as text in the place of the conference number, and the fourth argument
    // is 1 where slotJoinConf passes 0.
    call->setP2pName(displayName);
    call->setP2pImage(imageUrl);
    call->joinConf(QString::number(userId), QString(), QString(), 1, 1);
}

void CHomeDlg::slotOnBtnJoinConf()
{
    slotJoinConf(QString(), QString());
}

void CHomeDlg::slotOnConfListChanged()
{
    if (m_pConfBrowser)
        m_pConfBrowser->refreshWebData();
}

// ---------------------------------------------------------------------------------------------------------------
// Login model

void CHomeDlg::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    if (loginStatus == enums::LoggedIn) {
        updateAvatarImage();
        const int days = models::CLoginManager::instance()->getLoginUserInfo().daysBeforePasswordExpiration;
        // The question runs its own event loop; asked from inside the login model's signal, every later
        // receiver (the window manager that shows this window) would wait for the answer.
        if (days > 0)
            QTimer::singleShot(0, this, [this, days]() { askToChangeExpiringPassword(days); });
    } else if (loginStatus == enums::NotLogin && m_pStackedWgtContent->count() > 0) {
        showPage(0);
    }
}

void CHomeDlg::askToChangeExpiringPassword(int days)
{
    const int answer = AlertDlg::showQuestionWithTexts(
        this, tr("Prompt"),
        tr("Your password has %1 days to expire. Please consider changing it as soon as possible.").arg(days),
        tr("Change"), tr("OK"), QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    // The answer Ok stands for changing the password here, although "OK" is also the text of a
    // button; another answer leaves the password as it is.
    if (answer == QDialogButtonBox::Ok) {
        CChangePassWordDlg dialog(this);
        dialog.exec();
    }
}

void CHomeDlg::slotOnIsRegisteredChanged(bool isRegistered)
{
    refreshRegisterStatus(isRegistered);
    // The page is reloaded only when the registration changes from off to on. A repeated
    // "registered" finds the previous state already true and updates just the status icon.
    if (isRegistered && !models::CLoginManager::instance()->getPreviousIsRegistered() && m_pConfBrowser)
        m_pConfBrowser->refreshWebData();
}

void CHomeDlg::refreshRegisterStatus(bool isRegistered)
{
    m_pLblAvatar->setRegisterStatus(isRegistered);
}

void CHomeDlg::slotOnAvatarDownloadedOk()
{
    updateAvatarImage();
}

// The picture is drawn at the size of the scaled label: int(48 * 1.25) = 60 pixels a side at a
// scale of 1.25, or 48 if the scale factor is not positive. onScreenChanged calls this again for
// that reason.
void CHomeDlg::updateAvatarImage()
{
    const double scale = getScaleFactor();
    const int side = scale > 0 ? int(48 * scale) : 48;
    CWidgetUtils::drawRoundImageOnLabel(m_pLblAvatar, models::CLoginManager::instance()->getLoggedInUserAvatarPath(),
                                        side, side);
}

void CHomeDlg::slotOnDisplayNameChanged()
{
    qInfo() << "display name changed";
}

// Joining and Calling open the loading window, and the first status after them closes it again.
// The previous status is checked so that other changes, such as the end of a running call, do not
// try to hide a window that is not up.
void CHomeDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    qInfo() << "callStatus:" << int(callStatus);
    if (models::CLoginManager::instance()->getLoginStatus() != enums::LoggedIn)
        return;
    if (callStatus == enums::Joining || callStatus == enums::Calling) {
        showJoinConfLoadingDlg();
        return;
    }
    const enums::CallStatus previous = models::CCallController::instance()->getPreCallStatus();
    if (previous == enums::Joining || previous == enums::Calling)
        hideJoinConfLoadingDlg();
}

// ---------------------------------------------------------------------------------------------------------------
// Profile window

void CHomeDlg::slotOnAvatarClicked(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    qInfo() << "show CMyInfoDlg";
    // One profile window at a time: the pointer is cleared when it closes, and the next click
    // builds a new one. The event filter is what lets eventFilter see it lose activation.
    if (!m_pMyInfoDlg) {
        m_pMyInfoDlg = new CMyInfoDlg(this);
        m_pMyInfoDlg->m_pHomeDlg = this;
        m_pMyInfoDlg->installEventFilter(this);
        connect(m_pMyInfoDlg, &CMyInfoDlg::signal_close, this, &CHomeDlg::slotMyInfoDlgClose);
    }
    m_pMyInfoDlg->show();
    const helpers::COperatingSystem::OSType os = helpers::COperatingSystem::instance()->getOSType();
    if (os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) {
        // On these two systems activation waits 50 ms after show(). The profile can be closed and
        // deleted in that time, so the lambda holds a QPointer, which then turns null, and not a
        // plain pointer.
        QPointer<CMyInfoDlg> profile(m_pMyInfoDlg);
        QTimer::singleShot(50, this, [profile]() {
            if (profile)
                profile->activateWindow();
        });
    } else {
        m_pMyInfoDlg->activateWindow();
    }
    qInfo() << "exec finised CMyInfoDlg";
}

bool CHomeDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pMyInfoDlg && watched == m_pMyInfoDlg && event->type() == QEvent::WindowDeactivate) {
        // The profile behaves as a drop-down: it goes when it loses activation, unless its own dialog runs.
        if (!m_pMyInfoDlg->m_bBusy) {
            CMyInfoDlg *profile = m_pMyInfoDlg;
            // Cleared before close(), because closing can cause another WindowDeactivate or the
            // close signal; with the member null, the filter no longer matches and close() is not
            // called a second time.
            m_pMyInfoDlg = nullptr;
            profile->close();
        }
        // The deactivation is swallowed in both cases, so the profile does not see it even while
        // m_bBusy keeps it open.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CHomeDlg::slotMyInfoDlgClose()
{
    m_pMyInfoDlg = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Window states

void CHomeDlg::showEvent(QShowEvent *event)
{
    qInfo() << "page count:" << m_pStackedWgtContent->count() << ", window state:" << windowState();
    // Returns before the base class sees the event, so a minimized window is neither centred nor
    // starts the timer.
    if (isMinimized()) {
        qWarning() << "Minimized and can not show the window";
        return;
    }
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen();
    // The timer and the first updateScale of the web pages belong to the first real show. Later
    // shows only centre the window and start the timer again, which has no further effect once
    // m_bContentShown is set.
    if (!m_pTimerDelayHandle4WinShow) {
        m_pTimerDelayHandle4WinShow = new QTimer(this);
        m_pTimerDelayHandle4WinShow->setSingleShot(true);
        m_pTimerDelayHandle4WinShow->setInterval(500);
        connect(m_pTimerDelayHandle4WinShow, &QTimer::timeout, this, &CHomeDlg::slotOnTimerDelayHandle4WinShow,
                Qt::UniqueConnection);
        for (CWebBrowserBaseWgt *page : {m_pConfBrowser, m_pContactsBrowser}) {
            if (page)
                page->updateScale(getScaleFactor());
        }
    }
    m_pTimerDelayHandle4WinShow->start();
}

// Runs its body once in the window's life, 500 ms after it was shown; a second show within that
// time starts the wait anew.
void CHomeDlg::slotOnTimerDelayHandle4WinShow()
{
    if (m_bContentShown)
        return;
    m_bContentShown = true;
    refreshRegisterStatus(models::CLoginManager::instance()->getIsRegistered());
    // Only old Windows needs a blank page first; everywhere else the first page shows at once.
    qInfo() << "Show default content directly";
    // A page the user picked in the meantime stays.
    if (!m_bPageChosen)
        showPage(0);
}

void CHomeDlg::slotOnTimerShowContent()
{
    showPage(0);
}

void CHomeDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "window state:" << windowState();
    CBaseScaleDlg::hideEvent(event);
}

void CHomeDlg::slotOnWinMin()
{
    showMinimized();
}

void CHomeDlg::slotOnWinMax()
{
    m_pBtnMax->hide();
    m_pBtnRestore->show();
    showMaximized();
}

// onScreenChanged comes after showNormal, because it resizes the window only when it is not
// maximized. It does nothing if the scale is still the one last applied.
void CHomeDlg::slotOnWinRestore()
{
    m_pBtnMax->show();
    m_pBtnRestore->hide();
    showNormal();
    onScreenChanged();
}

// Goes through the slot and not straight to showNormal, so that the maximize and restore buttons
// are swapped as well.
void CHomeDlg::onMouseDragOnWinMaximized()
{
    slotOnWinRestore();
}

void CHomeDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        auto *change = static_cast<QWindowStateChangeEvent *>(event);
        qInfo() << "window state:" << windowState() << ", size:" << size() << ", old state:" << change->oldState();
        // Second half of setMaximizedScreen: once the window is back to normal, it moves to the
        // chosen screen, adapts to it, is centred and is maximized again there. The test for
        // exactly WindowNoState leaves out a window that went from maximized to minimized.
        if ((change->oldState() & Qt::WindowMaximized) && windowState() == Qt::WindowNoState && m_bMaxOnScreen) {
            // Reset before slotOnWinMax, whose own state change comes back into this method; the
            // request must be spent by then.
            m_bMaxOnScreen = false;
            // The screen may have been unplugged since it was chosen, so its pointer is used only
            // if it is still in the list. windowHandle() is null until the native window exists.
            if (m_pScreen4Max && QGuiApplication::screens().contains(m_pScreen4Max) && windowHandle())
                windowHandle()->setScreen(m_pScreen4Max);
            m_pScreen4Max = nullptr;
            setScreenChanged();
            centerWindowOnScreen();
            slotOnWinMax();
        }
    }
    QWidget::changeEvent(event);
}

// The settings form and the web hosts are told about each move, so that what they place by screen
// position can follow the window; onScreenChanged makes the same calls after a rescale.
void CHomeDlg::moveEvent(QMoveEvent *event)
{
    m_pSettingsForm->updateWaitngDlgPos();
    for (CWebBrowserBaseWgt *page : {m_pConfBrowser, m_pContactsBrowser}) {
        if (page)
            page->updateChildrenWinPos();
    }
    CBaseScaleDlg::moveEvent(event);
}

void CHomeDlg::resizeEvent(QResizeEvent *event)
{
    qInfo() << "size:" << size();
    CBaseScaleDlg::resizeEvent(event);
    CWidgetUtils::refreshWindowFrame(this);
}

// The event is always refused, so the window does not close by itself. slotOnClose decides between
// hiding and asking, the same way as for the title bar's button.
void CHomeDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    slotOnClose();
}

// With a visible tray icon the window just hides and the app runs on without a question. Otherwise
// the user is asked, and on Ok sigClose is emitted; this method itself ends nothing.
void CHomeDlg::slotOnClose()
{
    if (CSystemTray::isTrayAvailable()) {
        CSystemTray *tray = CSystemTray::instance();
        if (tray && tray->isVisible()) {
            hide();
            return;
        }
    }
    const int answer = AlertDlg::showQuestion(this, tr("Note"), tr("Are you sure you want to quit the app?"),
                                              QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    if (answer == QDialogButtonBox::Ok) {
        qInfo() << "Confirm to close";
        emit sigClose();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Scale and language

void CHomeDlg::onScreenChanged()
{
    const double scale = getScaleFactor();
    if (qFuzzyCompare(scale, m_dLastScale))
        return;
    setStyleSheet(QString());
    m_pSettingsForm->updateQss(scale);
    loadStyleSheet(QString::fromLatin1(kHomeStyle));
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    m_scaleRecorder.applyScaleOptionalResize(scale, this, !isMaximized());
    m_pSettingsForm->updateWaitngDlgPos();
    for (CWebBrowserBaseWgt *page : {m_pConfBrowser, m_pContactsBrowser}) {
        if (page) {
            page->updateChildrenWinPos();
            page->updateScale(scale);
        }
    }
    updateAvatarImage();
    updateWidgetBar();
    // Hover and selected share one icon, as in newMenuItem. The Meetings id also covers the Home
    // entry, and Contacts is skipped in that mode because it is not offered there.
    const auto reicon = [this](int id, const QString &kind) {
        m_pLvMenus->updateItemIcons(id, iconPath(kind, "normal"), iconPath(kind, "hover"), iconPath(kind, "hover"));
    };
    reicon(m_iMeetingsMenuId, QStringLiteral("meeting"));
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (!(app && app->getHomeImage4ConferencePage()))
        reicon(m_iContactsMenuId, QStringLiteral("contact"));
    reicon(m_iSettingsMenuId, QStringLiteral("setting"));
    m_pLvMenus->setScale(scale);
    // Stored for the comparison at the top and for updateBrowserRelated, which passes it to web
    // hosts created later.
    m_dLastScale = scale;
    // Both the title bar and the menu column move the window.
    setDragWidget(m_pWgtTitleBar);
    m_dragWidgets.append(m_pWgtOperationBar);
}

// The strip in the title bar takes another colour while the settings page is current, so it has to
// be refreshed after each change of page.
void CHomeDlg::updateWidgetBar()
{
    const bool settings = m_pStackedWgtContent->currentWidget() == m_pSettingsForm;
    m_pWidgetBar->setStyleSheet(settings ? CPalette::apply(QStringLiteral("background-color: @grey-50;"))
                                         : CPalette::apply(QStringLiteral("background-color: @white;")));
}

// Connected by its name alone: it must keep the pattern on_<object name>_<signal>, so renaming the
// stack's object or this slot would end the colour change without a compile error.
void CHomeDlg::on_m_pStackedWgtContent_currentChanged(int index)
{
    Q_UNUSED(index)
    updateWidgetBar();
}

// Sets again the texts given in code. The title follows retranslateUi, which empties it, and the
// entry under the Meetings id gets "Home" or "Meetings" by the same setting that chose it in
// initWidgets.
void CHomeDlg::slotOnLanguageChanged()
{
    retranslateUi();
    setWindowTitle(tr("PROD_NAME"));
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool homeImage = app && app->getHomeImage4ConferencePage();
    m_pLvMenus->updateItemText(m_iMeetingsMenuId, homeImage ? tr("Home") : tr("Meetings"));
    m_pLvMenus->updateItemText(m_iContactsMenuId, tr("Contacts"));
    m_pLvMenus->updateItemText(m_iSettingsMenuId, tr("Settings"));
    // The Contacts entry keeps its text while it is out of the menu, for when it comes back.
    if (m_pContactsMenuItem)
        m_pContactsMenuItem->text = tr("Contacts");
}

// Registers widgets that the settings form adds later, so that the recorder knows them at the next
// change of scale.
void CHomeDlg::slotAddWidget(QWidget *pWidget, QLayoutItem *pLayoutItem)
{
    m_scaleRecorder.addWidget(pWidget, pLayoutItem);
}

} // namespace views
} // namespace zv_app
