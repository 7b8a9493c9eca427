/*
 * Runs the frameless login window: it picks the page to show, starts the engine and decides what
 * the launch asks for. Buttons mostly do not switch pages themselves; they set the login progress
 * in the login manager, whose signal comes back to onLoginProgressChanged(). Start-up goes from
 * the first show, or an off-screen load, through load() and a pool thread to
 * slotOnInitSdkFinished() and handleLaunch(), which signs in, asks about a link or leaves the page
 * to the user. The flags for loaded, start-up done, automatic login pending and held back keep
 * these asynchronous steps from overtaking or repeating one another.
 */
#include "views/login/clogindlg.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedtitlebuttonlabel.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "models/settings/cnetworkproxymanager.h"
#include "helpers/cresourceusagemonitor.h"
#include "helpers/clinkconsent.h"
#include "helpers/csecretstore.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/services/cuploadthread.h"
#include "views/base/alertdlg.h"
#include "views/base/cloadingflagdlg.h"
#include "views/chat/cchatdlg.h"
#include "views/home/chomedlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/home/csystemtray.h"
#include "views/login/cloginadvancedsettingform.h"
#include "views/login/cloginchangepasswordform.h"
#include "views/login/clogininfoform.h"
#include "views/login/cloginjoinconfform.h"
#include "views/login/cloginoptionsform.h"
#include "views/login/cloginssoform.h"
#include "views/login/clogintwofactorauthenticationform.h"
#include "views/login/clogintwofactorgraphicauthenticationform.h"
#include "views/login/cloginvarnokform.h"
#include "views/login/cloginwechatbindform.h"
#include "views/login/csafesecretpromptdlg.h"
#include "views/meeting/overlays/ocrtextdlg.h"
#include "models/engine/enginetext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaMethod>
#include <QDebug>
#include <QScreen>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace zv_app {
namespace views {

// Filled by instance() and cleared by the destructor, so a later instance() call makes a new
// window instead of returning a dead one.
CLoginDlg *CLoginDlg::s_pInstance = nullptr;

namespace {
// A link names the stored server by its scheme, host and port, or by its deployment's id.
bool linkNamesStoredServer(const models::CUrlJoinConfArgsParser &parser, helpers::CUserConfigUtils &config)
{
    const QString deployId = parser.m_qstrDeployId;
    const helpers::CLinkConsent::Server stored =
        helpers::CLinkConsent::server(config.getUseHttps(), config.getServerAddress(), config.getServerPort());
    // The id counts only when the link carries one. Without that test, a link with no id would
    // match a configuration with no id, since two empty strings are equal.
    return helpers::CLinkConsent::sameServer(parser.server(config.getServerAddress(), config.getUseHttps()), stored) ||
           (!deployId.isEmpty() && deployId == config.getDeployId());
}

// The holder is made on first use and handed out by reference, so callers can fill or empty it.
// releaseOnExit() empties it at a chosen moment rather than leaving the monitor to the destruction
// of statics.
std::unique_ptr<helpers::CResourceUsageMonitor> &monitorHolder()
{
    static std::unique_ptr<helpers::CResourceUsageMonitor> s_monitor;
    return s_monitor;
}

// Kept in a function-local static so a hook can be set before any login window exists. It starts
// empty, and slotOnInitSdkFinished() tests it before calling.
CLoginDlg::AfterInitHook &afterInitHook()
{
    static CLoginDlg::AfterInitHook s_hook;
    return s_hook;
}

// Reads one yes/no setting through a pointer to its getter. With no configuration object, the
// answer is false.
bool appFlag(bool (helpers::CAppConfigUtils::*getter)() const)
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    return app && (app->*getter)();
}

// Neither takes the focus nor becomes a dialog's automatic default button, so Return typed in a
// login field does not press a title bar button.
QPushButton *loginTitleButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The unscaled size of the window. fittedScale() measures the height against the screen, and the
// recorder gets both numbers as the base that later scaling starts from.
const int kLoginBaseWidth = 377;
const int kLoginBaseHeight = 669;
} // namespace

// The order matters: buildForm() makes the widgets the following lines touch, and all ten pages
// must exist before initConnections() connects to them and onLoginProgressChanged() selects one.
// The title area, pages and title bar are then hidden; load() shows the first two, and
// hideLoadingFlagDlg() shows the title bar.
CLoginDlg::CLoginDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    buildForm();
    // Lets the start-up result type travel by name through queued signals and other meta-object
    // calls.
    qRegisterMetaType<enums::AppInitResult>("enums::AppInitResult");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(tr("PROD_NAME"));
    // Screen readers announce the window by what it is for.
    setAccessibleName(tr("Log in"));
    m_pWidgetHeadTitle->hide();
    m_pBtnBack->hide();
    m_pBtnSetting->show();

    m_pOptionsForm = new CLoginOptionsForm(nullptr);
    m_pVarnokForm = new CLoginVarnokForm(nullptr);
    m_pInfoForm = new CLoginInfoForm(nullptr);
    m_pJoinConfForm = new CLoginJoinConfForm(nullptr);
    m_pAdvancedSettingForm = new CLoginAdvancedSettingForm(nullptr);
    m_pSSOForm = new CLoginSSOForm(nullptr);
    m_pWechatBindForm = new CLoginWechatBindForm(nullptr);
    m_pChangePassWordForm = new CLoginChangePassWordForm(nullptr);
    m_pTwoFactorForm = new CLoginTwoFactorAuthenticationForm(nullptr);
    m_pGraphicForm = new CLoginTwoFactorGraphicAuthenticationForm(nullptr);
    // Adding a page to the stack makes the stack its parent, so pages built without one are
    // deleted along with the window.
    for (QWidget *page : std::initializer_list<QWidget *>{m_pOptionsForm, m_pVarnokForm, m_pInfoForm, m_pJoinConfForm,
                                                          m_pAdvancedSettingForm, m_pSSOForm, m_pWechatBindForm,
                                                          m_pChangePassWordForm, m_pTwoFactorForm, m_pGraphicForm})
        m_pStackedWgtContent->addWidget(page);
    m_pLabelTitlebutton->setLoginType(0);
    initConnections();
    // Called directly for the first page, because the login manager's signal only reports later
    // changes.
    onLoginProgressChanged(enums::LoginOptions);
    m_pWidgetHLayoutTitle->hide();
    m_pWidgetStacked->hide();
    QSizePolicy policy = m_pWgtTitlebar->sizePolicy();
    // The hidden title bar keeps its place in the layout, so nothing below it jumps when it
    // appears after loading.
    policy.setRetainSizeWhenHidden(true);
    m_pWgtTitlebar->setSizePolicy(policy);
    m_pWgtTitlebar->hide();
    resize(kLoginBaseWidth, kLoginBaseHeight);
    m_recorder.recordBaseSize(kLoginBaseWidth, kLoginBaseHeight, this);
}

// The shared pointer is cleared only if it names this object, so destroying a separately built
// window leaves the shared one in place.
CLoginDlg::~CLoginDlg()
{
    qInfo() << "destroy login window";
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

// The pointer is set only after the constructor has returned. Nothing running inside the
// constructor may call this, or it would start building a second window.
CLoginDlg *CLoginDlg::instance()
{
    if (!s_pInstance)
        s_pInstance = new CLoginDlg(nullptr);
    return s_pInstance;
}

// Builds one frame with three parts from top to bottom: the title bar, the head with the back
// button and page title, and the stacked pages. The frame's layout leaves a margin of one pixel on
// each side.
void CLoginDlg::buildForm()
{
    setObjectName(QStringLiteral("CLoginDlg"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("m_pLayoutDlg"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QWidget(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_pFrame);
    auto *layout = new QVBoxLayout(m_pFrame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    m_pWgtTitlebar = new QWidget(m_pFrame);
    m_pWgtTitlebar->setObjectName(QStringLiteral("m_pWgtTitlebar"));
    m_pWgtTitlebar->setFixedHeight(30);
    auto *bar = new QHBoxLayout(m_pWgtTitlebar);
    bar->setContentsMargins(0, 1, 1, 0);
    bar->setSpacing(0);
    bar->addStretch(1);
    m_pBtnSetting = loginTitleButton(m_pWgtTitlebar, "m_pBtnSetting");
    m_pBtnMin = loginTitleButton(m_pWgtTitlebar, "m_pBtnMin");
    m_pBtnClose = loginTitleButton(m_pWgtTitlebar, "m_pBtnClose");
    bar->addWidget(m_pBtnSetting);
    bar->addWidget(m_pBtnMin);
    bar->addWidget(m_pBtnClose);
    layout->addWidget(m_pWgtTitlebar);

    m_pWidgetHLayoutTitle = new QWidget(m_pFrame);
    m_pWidgetHLayoutTitle->setObjectName(QStringLiteral("widget_hLayoutTitle"));
    auto *head = new QVBoxLayout(m_pWidgetHLayoutTitle);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(0);
    auto *backRow = new QWidget(m_pWidgetHLayoutTitle);
    backRow->setObjectName(QStringLiteral("widget_Back"));
    backRow->setFixedHeight(24);
    auto *backLayout = new QHBoxLayout(backRow);
    backLayout->setContentsMargins(16, 0, 0, 0);
    m_pBtnBack = new QPushButton(backRow);
    m_pBtnBack->setObjectName(QStringLiteral("m_pBtnBack"));
    m_pBtnBack->setFixedSize(24, 24);
    m_pBtnBack->setCursor(Qt::PointingHandCursor);
    m_pBtnBack->setAutoDefault(false);
    backLayout->addWidget(m_pBtnBack);
    backLayout->addStretch(1);
    QSizePolicy backPolicy = m_pBtnBack->sizePolicy();
    // The back button keeps its space when hidden, so its row looks the same on pages with and
    // without it.
    backPolicy.setRetainSizeWhenHidden(true);
    m_pBtnBack->setSizePolicy(backPolicy);
    head->addWidget(backRow);

    m_pWidgetHeadTitle = new QWidget(m_pWidgetHLayoutTitle);
    m_pWidgetHeadTitle->setObjectName(QStringLiteral("widget_hLayout_oTitle"));
    m_pWidgetHeadTitle->setMinimumHeight(55);
    m_pWidgetHeadTitle->setMaximumHeight(78);
    auto *titleLayout = new QVBoxLayout(m_pWidgetHeadTitle);
    titleLayout->setContentsMargins(27, 0, 27, 0);
    titleLayout->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_pLabelTitleOther = new QLabel(m_pWidgetHeadTitle);
    m_pLabelTitleOther->setObjectName(QStringLiteral("label_TitleOther"));
    titleRow->addWidget(m_pLabelTitleOther, 1);
    // This row exists to be shown and hidden as a whole: onLoginProgressChanged() reaches it as
    // the label's parentWidget(). The switch label must stay a direct child of it, or another
    // widget would be hidden instead.
    auto *switchRow = new QWidget(m_pWidgetHeadTitle);
    switchRow->setObjectName(QStringLiteral("widget_Titlebutton"));
    switchRow->setFixedHeight(30);
    auto *switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabelTitlebutton = new CClickedTitlebuttonLabel(switchRow);
    m_pLabelTitlebutton->setObjectName(QStringLiteral("label_Titlebutton"));
    m_pLabelTitlebutton->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    switchLayout->addWidget(m_pLabelTitlebutton, 0, Qt::AlignRight | Qt::AlignVCenter);
    titleRow->addWidget(switchRow);
    titleLayout->addLayout(titleRow);
    // The tips row works the same way: pages without a tip hide this parent of the label, which
    // also gives up the row's height.
    auto *tipsRow = new QWidget(m_pWidgetHeadTitle);
    tipsRow->setObjectName(QStringLiteral("widget_TitleTips"));
    tipsRow->setMinimumHeight(25);
    tipsRow->setMaximumHeight(40);
    auto *tipsLayout = new QHBoxLayout(tipsRow);
    tipsLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabelTitleTips = new QLabel(tipsRow);
    m_pLabelTitleTips->setObjectName(QStringLiteral("label_TitleTips"));
    m_pLabelTitleTips->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabelTitleTips->setWordWrap(true);
    tipsLayout->addWidget(m_pLabelTitleTips);
    titleLayout->addWidget(tipsRow);
    head->addWidget(m_pWidgetHeadTitle);
    layout->addWidget(m_pWidgetHLayoutTitle);

    m_pWidgetStacked = new QWidget(m_pFrame);
    m_pWidgetStacked->setObjectName(QStringLiteral("widget_StackedWgtContent"));
    auto *stackLayout = new QVBoxLayout(m_pWidgetStacked);
    stackLayout->setContentsMargins(27, 0, 27, 24);
    m_pStackedWgtContent = new QStackedWidget(m_pWidgetStacked);
    m_pStackedWgtContent->setObjectName(QStringLiteral("m_pStackedWgtContent"));
    stackLayout->addWidget(m_pStackedWgtContent);
    // The stretch factor gives the pages the height left over by the title bar and the head.
    layout->addWidget(m_pWidgetStacked, 1);
    m_pLabelTitleTips->setText(tr("Please set valid server settings"));
}

// Connects the window for its whole life, so it runs once, after the pages are made. The login
// manager's signals drive the pages, and the forms' begin and end signals drive the waiting
// overlay.
void CLoginDlg::initConnections()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    connect(m_pBtnBack, &QPushButton::clicked, this, &CLoginDlg::slotOnBtnBackClicked);
    connect(m_pLabelTitlebutton, &CClickedTitlebuttonLabel::signal_clicked, this, &CLoginDlg::slotOnBtnTitleClicked);
    connect(m_pSSOForm, &CLoginSSOForm::signalOnBtnBackClicked, this, &CLoginDlg::slotOnBtnBackClicked);
    connect(login, &models::CLoginManager::loginProgressChanged, this, &CLoginDlg::onLoginProgressChanged);
    connect(login, &models::CLoginManager::loginStatusChanged, this, &CLoginDlg::slotOnLoginStatusChanged);
    connect(login, &models::CLoginManager::sigAutoLoggingInFailed, this, &CLoginDlg::slotOnAutoLoggingInFailed);
    // The hooks are looked up at each click rather than once here, so a window manager installed
    // later is still found. With none installed the button does nothing.
    connect(m_pBtnSetting, &QPushButton::clicked, this, []() {
        if (models::IWindowManagerHooks *hooks = models::IWindowManagerHooks::installed())
            hooks->showSettingWindow();
    });
    connect(m_pBtnMin, &QPushButton::clicked, this, [this]() {
        qInfo() << "minimize";
        showMinimized();
    });
    connect(m_pBtnClose, &QPushButton::clicked, this, [this]() {
        qInfo() << "close dialog";
        close();
    });
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginDlg::slotOnLanguageChanged);
    connect(m_pTwoFactorForm, &CLoginTwoFactorAuthenticationForm::sigBeginLoginWithTwoFactorAuthCode, this,
            &CLoginDlg::slotshowWaitingDlg);
    connect(m_pGraphicForm, &CLoginTwoFactorGraphicAuthenticationForm::sigBeginLoginWithTwoFactorAuthCode, this,
            &CLoginDlg::slotshowWaitingDlg);
    connect(m_pGraphicForm, &CLoginTwoFactorGraphicAuthenticationForm::sigBeginGetGraphicCode, this,
            &CLoginDlg::slotshowWaitingDlg);
    connect(m_pGraphicForm, &CLoginTwoFactorGraphicAuthenticationForm::sigEndGetGraphicCode, this,
            &CLoginDlg::slothideWaitingDlg);
    connect(m_pInfoForm, &CLoginInfoForm::signalShowWaitingDlg, this, &CLoginDlg::slotshowWaitingDlg);
    connect(m_pInfoForm, &CLoginInfoForm::signalHideWaitingDlg, this, &CLoginDlg::slothideWaitingDlg);
    connect(m_pChangePassWordForm, &CLoginChangePassWordForm::sigPasswordChanged, this,
            &CLoginDlg::slotOnForcedPasswordChanged);
    // Tried here and again in load(), since a window manager may be installed between the two.
    connectWindowManager();
}

// ---------------------------------------------------------------------------------------------------------------
// pages

void CLoginDlg::onLoginProgressChanged(enums::LoginProgress loginProgress)
{
    const int p = int(loginProgress);
    qInfo() << "loginProgress:" << p;
    m_pBtnBack->setVisible(p != enums::Initial && p != enums::LoginOptions);
    // This setting overrides the rule above and takes the back button away on every page.
    if (appFlag(&helpers::CAppConfigUtils::getSpecificToolbar4Tarn))
        m_pBtnBack->hide();
    // The two arguments decide on the tips row and the login mode switch. Pages that bring no
    // title of their own hide the whole head instead of calling this.
    auto showHead = [this](bool tips, bool modeSwitch) {
        m_pWidgetHeadTitle->show();
        m_pLabelTitleOther->show();
        m_pLabelTitleTips->parentWidget()->setVisible(tips);
        m_pLabelTitlebutton->parentWidget()->setVisible(modeSwitch);
    };
    switch (p) {
    case enums::Initial:
    case enums::LoginOptions:
        m_pStackedWgtContent->setCurrentWidget(m_pOptionsForm);
        m_pWidgetHeadTitle->hide();
        break;
    case enums::AccountLogin:
        m_pStackedWgtContent->setCurrentWidget(m_pInfoForm);
        showHead(false, appFlag(&helpers::CAppConfigUtils::getEnableMessage4Login));
        updateTitleText();
        m_pInfoForm->showOtherLoginEntry(true);
        {
            // Coming back from the SSO domain or server settings page skips the reload, so a short
            // detour leaves the account page as it was. From anywhere else the page is refreshed.
            const enums::LoginProgress previous = models::CLoginManager::instance()->getPreviousLoginProgress();
            if (previous != enums::SsoDomain && previous != enums::ServerSettings)
                m_pInfoForm->refreshData();
        }
        m_pInfoForm->updateLoginButtonState();
        // Coming from the options page the keyboard moves on from its hidden button into this page; opened straight
        // on this page no field has it, and a typed account would go nowhere.
        if (!m_pInfoForm->isAncestorOf(QApplication::focusWidget()))
            m_pInfoForm->accountEdit()->setFocus();
        break;
    case enums::JoinConf:
        m_pStackedWgtContent->setCurrentWidget(m_pJoinConfForm);
        showHead(false, false);
        m_pLabelTitleOther->setText(tr("Join a Meeting"));
        m_pJoinConfForm->refreshData();
        break;
    case enums::SsoDomain:
        m_pStackedWgtContent->setCurrentWidget(m_pSSOForm);
        showHead(true, false);
        m_pLabelTitleOther->setText(tr("SSO Domain Name"));
        m_pLabelTitleTips->setText(tr("Check with your enterprise administrator for the domain"));
        m_pSSOForm->refreshData();
        break;
    case enums::VarnokLogin:
        m_pStackedWgtContent->setCurrentWidget(m_pVarnokForm);
        m_pWidgetHeadTitle->hide();
        m_pVarnokForm->updateWebPage();
        break;
    case enums::ServerSettings:
        m_pStackedWgtContent->setCurrentWidget(m_pAdvancedSettingForm);
        showHead(true, false);
        m_pLabelTitleOther->setText(tr("Server Settings"));
        m_pLabelTitleTips->setText(tr("Please set valid server settings"));
        m_pAdvancedSettingForm->refreshData();
        break;
    case enums::BindAccount:
        m_pStackedWgtContent->setCurrentWidget(m_pWechatBindForm);
        showHead(false, false);
        m_pLabelTitleOther->setText(tr("Bind Account"));
        break;
    case enums::TwoFactorAuth:
        m_pStackedWgtContent->setCurrentWidget(m_pTwoFactorForm);
        showHead(false, false);
        m_pLabelTitleOther->setText(tr("Two-Factor Authentication"));
        m_pLabelTitleTips->clear();
        break;
    case enums::UpdatePassword:
        m_pStackedWgtContent->setCurrentWidget(m_pChangePassWordForm);
        showHead(true, false);
        m_pLabelTitleOther->setText(tr("Update Password"));
        m_pLabelTitleTips->setText(tr("For your account security, please change the password."));
        // The policy sentence is refreshed first, then the password typed on the account page is
        // handed over as the old one. That hides the old password row, so the user enters only the
        // new password and its confirmation.
        m_pChangePassWordForm->updateTips();
        m_pChangePassWordForm->setOldPasswd(m_pInfoForm->passwordText());
        break;
    case enums::GraphicCodeAuth:
        m_pStackedWgtContent->setCurrentWidget(m_pGraphicForm);
        showHead(false, false);
        m_pLabelTitleOther->setText(tr("Graphic Code Authentication"));
        m_pLabelTitleTips->clear();
        break;
    default:
        break;
    }
    // The web page is released on every change to a page other than its own, so no exit from it
    // needs a release of its own.
    if (p != enums::VarnokLogin)
        m_pVarnokForm->releaseWebPage();
}

// The title depends on the mode of the account page: mode 0 reads "Password" and any other mode
// "Verification Code". On other pages the call does nothing, so it cannot overwrite their titles.
void CLoginDlg::updateTitleText()
{
    if (models::CLoginManager::instance()->getLoginProgress() != enums::AccountLogin)
        return;
    m_pLabelTitleOther->setText(m_pInfoForm->currentLoginMode() != 0 ? tr("Verification Code") : tr("Password"));
}

// Sets the current page's texts again after a language change without going through
// onLoginProgressChanged(), which would also reload the page's data. Titles therefore stand in
// both places, and a new page with a title needs an entry in each.
void CLoginDlg::retranslateTitle()
{
    const int p = int(models::CLoginManager::instance()->getLoginProgress());
    switch (p) {
    case enums::AccountLogin:
        updateTitleText();
        break;
    case enums::JoinConf:
        m_pLabelTitleOther->setText(tr("Join a Meeting"));
        break;
    case enums::SsoDomain:
        m_pLabelTitleOther->setText(tr("SSO Domain Name"));
        m_pLabelTitleTips->setText(tr("Check with your enterprise administrator for the domain"));
        break;
    case enums::ServerSettings:
        m_pLabelTitleOther->setText(tr("Server Settings"));
        m_pLabelTitleTips->setText(tr("Please set valid server settings"));
        break;
    case enums::BindAccount:
        m_pLabelTitleOther->setText(tr("Bind Account"));
        break;
    case enums::TwoFactorAuth:
        m_pLabelTitleOther->setText(tr("Two-Factor Authentication"));
        m_pLabelTitleTips->clear();
        break;
    case enums::UpdatePassword:
        m_pLabelTitleOther->setText(tr("Update Password"));
        m_pLabelTitleTips->setText(tr("For your account security, please change the password."));
        break;
    case enums::GraphicCodeAuth:
        m_pLabelTitleOther->setText(tr("Graphic Code Authentication"));
        m_pLabelTitleTips->clear();
        break;
    default:
        break;
    }
}

// Finds the target from the current page, not from a history, except for the pages that can be
// entered from several places. Setting the progress is enough, as the page follows from the
// signal.
void CLoginDlg::slotOnBtnBackClicked()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    const int current = int(login->getLoginProgress());
    qInfo() << "loginProgress:" << current << ", PreviousLoginProgress:" << int(login->getPreviousLoginProgress());
    switch (current) {
    case enums::AccountLogin:
        // The options step is the target only when the dialing number setting is on and the skip
        // setting is off; every other combination goes to Initial. Both values show the same
        // options page here, but the progress kept by the login manager differs.
        login->setLoginProgress(appFlag(&helpers::CAppConfigUtils::getShowDialingNumber) &&
                                        !appFlag(&helpers::CAppConfigUtils::getSkipPreLoginPage)
                                    ? enums::LoginOptions
                                    : enums::Initial);
        break;
    case enums::LoginOptions:
        login->setLoginProgress(enums::Initial);
        break;
    case enums::JoinConf:
    case enums::VarnokLogin:
        login->setLoginProgress(enums::LoginOptions);
        break;
    case enums::SsoDomain:
    case enums::ServerSettings:
    case enums::BindAccount:
        // These three pages return to whatever progress came before them, since they have no
        // single page of origin.
        login->setLoginProgress(login->getPreviousLoginProgress());
        break;
    case enums::TwoFactorAuth:
    case enums::UpdatePassword:
    case enums::GraphicCodeAuth:
        // The pending login ends first; the model shows the account page once it has logged out.
        login->onLoggingInFailed(true);
        break;
    default:
        break;
    }
}

// The mode is switched first, because both the label and the title read the new mode back from the
// form.
void CLoginDlg::slotOnBtnTitleClicked()
{
    m_pInfoForm->switchLoginMode();
    m_pLabelTitlebutton->setLoginType(m_pInfoForm->currentLoginMode());
    updateTitleText();
}

// ---------------------------------------------------------------------------------------------------------------
// login status, second factor, forced password change

void CLoginDlg::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    models::CLoginManager *login = models::CLoginManager::instance();
    qInfo() << "loginStatus:" << int(loginStatus);
    if (loginStatus == enums::LoggingIn) {
        if (login->getLoginMode() == models::CLoginManager::Varnok)
            showWaitingDlg();
        return;
    }
    hideWaitingDlg();
    // A held-back window stays off screen when the remembered sign-in succeeds, and comes on screen for any other
    // outcome (before a prompt of its own, which needs it as its parent).
    if (m_bHeldBack) {
        if (loginStatus == enums::LoggedIn)
            m_bHeldBack = false;
        else
            releaseHeldBack();
    }
    // After the first sign-in the home window takes over; the window manager (when the program has one) shows it
    // in its pass that follows.
    if (loginStatus == enums::LoggedIn && models::IWindowManagerHooks::installed() &&
        !CMainDlgManager::instance()->homeDlg())
        CMainDlgManager::instance()->setHomeDlg(CHomeDlg::instance());
    if (loginStatus == enums::NotLogin) {
        bool hideLoading = false;
        // The previous status tells the two ways of becoming signed out apart: a login that did
        // not complete, or the end of a session that was signed in.
        if (login->getPreviousLoginStatus() == enums::LoggingIn) {
            // Zero days left means the password has expired and the change is offered. With 5 days
            // left, for example, the slot returns here without a prompt.
            if (login->getLoginUserInfo().daysBeforePasswordExpiration != 0)
                return;
            const int answer = AlertDlg::showOkAlertWithText(
                this, tr("Prompt"), tr("Your password has expired, please change it."), tr("Change"), false);
            if (answer == QDialogButtonBox::Ok) {
                // Only an Ok answer leads to the change page. The loading overlay goes afterwards,
                // so that it does not cover that page.
                login->setLoginProgress(enums::UpdatePassword);
                hideLoading = true;
            }
        } else if (login->getPreviousLoginStatus() == enums::LoggedIn) {
            // After a sign-out only the password on the account page is refreshed, not the rest of
            // the page.
            m_pInfoForm->refreshPassword();
        }
        if (hideLoading)
            hideLoadingFlagDlg();
    } else if (loginStatus == enums::LoginFailed) {
        hideLoadingFlagDlg();
    }
}

// The change form emits its signal for signed-in users too. The guard lets through only a change
// made on the login window's own page before sign-in; otherwise the user would be logged in a
// second time.
void CLoginDlg::slotOnForcedPasswordChanged()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    if (login->getLoginProgress() != enums::UpdatePassword || login->getLoginStatus() == enums::LoggedIn)
        return;
    // The expired password is replaced: the user hears so and is signed in with the new one, instead of being
    // left on a page whose only way out is Back, which abandons the login.
    AlertDlg::showOkAlert(this, tr("Prompt"), tr("Password changed successfully."));
    // The name comes from the user record of the interrupted login. The password is already the
    // new one, because the form stores it in the login manager before it emits the signal.
    const QString account = models::engineText(login->getLoginUserInfo().username);
    const QString password = login->getPasswd();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString server = config ? config->getServerAddress() : QString();
    // The account page is set before the login starts, so the change page is gone by then and a
    // failure leaves the user on the account page.
    login->setLoginProgress(enums::AccountLogin);
    login->login(server, account, password, false, false);
}

void CLoginDlg::connectWindowManager()
{
    // The window manager decodes the engine's errors for every window; the second factor reaches this one as its
    // signals. The manager is looked up, never made here: making it would hand the program's windows to it.
    auto *manager = dynamic_cast<CMainDlgManager *>(models::IWindowManagerHooks::installed());
    // A dynamic_cast of a null pointer gives null, so this covers both no hooks installed and
    // hooks of another class.
    if (!manager)
        return;
    // This method runs from the constructor's connections and again from load().
    // Qt::UniqueConnection makes the second pass harmless; it works for member function slots but
    // not for lambdas, so these must stay methods.
    const auto unique = Qt::UniqueConnection;
    connect(manager, &CMainDlgManager::sigTwoFactorAuthentication, this, &CLoginDlg::slotOnTwoFactorAuthentication,
            unique);
    connect(manager, &CMainDlgManager::sigTwoFactorGraphicAuthentication, this,
            &CLoginDlg::slotOnTwoFactorGraphicAuthentication, unique);
    connect(manager, &CMainDlgManager::sigTwoFactorAuthFailed, this, &CLoginDlg::slothideWaitingDlg, unique);
}

void CLoginDlg::slotOnAutoLoggingInFailed()
{
    // The error that follows stands over this window: it comes on screen first.
    releaseHeldBack();
}

// The window comes on screen first, as a second factor needs the user even when the remembered
// sign-in runs unseen. The page is then set and given its numbers before the overlays are taken
// off it.
void CLoginDlg::slotOnTwoFactorAuthentication(QString qstrMobileNumbers)
{
    releaseHeldBack();
    models::CLoginManager::instance()->setLoginProgress(enums::TwoFactorAuth);
    m_pTwoFactorForm->setMobileNumbers(qstrMobileNumbers);
    hideLoadingFlagDlg();
    hideWaitingDlg();
}

void CLoginDlg::slotOnTwoFactorGraphicAuthentication()
{
    releaseHeldBack();
    models::CLoginManager::instance()->setLoginProgress(enums::GraphicCodeAuth);
    // The overlay of the login is hidden before a new picture is requested. The graphic form's
    // begin signal raises the same overlay, so hiding it afterwards could remove the one that
    // belongs to the fetch.
    hideWaitingDlg();
    m_pGraphicForm->refreshVerifyCode();
}

// Keeps the last two call states so that leaving a state can be noticed. For an anonymous login,
// status 1 shows the join overlay and a step from 1 to another value hides it; a step between two
// other values changes nothing. For any other login the overlay is hidden each time.
void CLoginDlg::slotOnCallStatusChanged(enums::CallStatus status)
{
    const int callStatus = int(status);
    m_iPreviousCallStatus = m_iCallStatus;
    m_iCallStatus = callStatus;
    const enums::LoginStatus loginStatus = models::CLoginManager::instance()->getLoginStatus();
    qInfo() << "callStatus:" << callStatus << ", loginStatus:" << int(loginStatus);
    if (loginStatus == enums::AnonymousLoggedIn || loginStatus == enums::AnonymousLoggingIn) {
        if (callStatus == 1) {
            showJoinConfLoadingDlg();
            return;
        }
        if (m_iPreviousCallStatus == 1)
            hideJoinConfLoadingDlg();
        return;
    }
    hideJoinConfLoadingDlg();
}

// ---------------------------------------------------------------------------------------------------------------
// overlays

void CLoginDlg::showWaitingDlg()
{
    const QPoint global = pos() + m_pFrame->pos();
    CBaseScaleDlg::showWaitingDlg(global.x(), global.y(), m_pFrame->width(), m_pFrame->height());
}

void CLoginDlg::slotshowWaitingDlg()
{
    showWaitingDlg();
}

void CLoginDlg::slothideWaitingDlg()
{
    hideWaitingDlg();
}

// Creates the overlay on first use and afterwards only fits it again. Calling it while the overlay
// shows is the way to update its size, scale and position, as onScreenChanged() does.
void CLoginDlg::showLoadingFlagDlg()
{
    if (!m_pLoadingFlagDlg) {
        m_pLoadingFlagDlg = new CLoadingFlagDlg(nullptr);
        // The Qt::SplashScreen flag keeps the overlay a window of its own although it has a
        // parent. It is therefore placed in screen coordinates and has to be moved and hidden
        // explicitly.
        m_pLoadingFlagDlg->setParent(this, Qt::SplashScreen);
    }
    // The overlay is a window of its own over this one: the desktop's window list names it as this one.
    m_pLoadingFlagDlg->setWindowTitle(windowTitle());
    m_pLoadingFlagDlg->setFixedSize(m_pFrame->size());
    m_pLoadingFlagDlg->setScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0);
    m_pLoadingFlagDlg->move(pos() + m_pFrame->pos());
    m_pLoadingFlagDlg->show();
}

void CLoginDlg::hideLoadingFlagDlg()
{
    if (m_pLoadingFlagDlg)
        m_pLoadingFlagDlg->hide();
    // The title bar has been hidden since construction and is shown here, so this must be called
    // even when no overlay was ever made.
    m_pWgtTitlebar->show();
}

// Only the join page is reloaded from outside; the other pages are left as they are.
void CLoginDlg::refreshData()
{
    if (models::CLoginManager::instance()->getLoginProgress() == enums::JoinConf)
        m_pJoinConfForm->refreshData();
}

// ---------------------------------------------------------------------------------------------------------------
// window events

void CLoginDlg::showEvent(QShowEvent *event)
{
    qInfo() << "m_bLoaded:" << m_bLoaded << ", window state:" << int(windowState());
    CBaseScaleDlg::showEvent(event);
    QPointer<CLoginDlg> self(this);
    if (!m_bLoaded) {
        QTimer::singleShot(10, this, [self]() {
            // An off-screen load may have happened since the show; in that case the overlay is not
            // raised.
            if (!self || self->m_bLoaded)
                return;
            qInfo() << "Delay to show waiting dialog";
            self->showLoadingFlagDlg();
            self->raise();
            self->activateWindow();
        });
    }
    // Started on every show, not only the first, because later shows use the same slot to pick up
    // a waiting link.
    QTimer::singleShot(300, this, &CLoginDlg::slotOnTimerDelayHandle4WinShow);
}

// Does one of two jobs. On a window not yet loaded it starts loading and stops; on a loaded one it
// looks for a link to act on, once start-up is complete.
void CLoginDlg::slotOnTimerDelayHandle4WinShow()
{
    qInfo() << "m_bLoaded:" << m_bLoaded;
    if (!m_bLoaded) {
        load();
        qInfo() << "done";
        return;
    }
    models::CLoginManager *login = models::CLoginManager::instance();
    // The engine is ready only once its start-up has run here too: until then the launch handling owns the link.
    if (!login->isSdkInitialized() || !m_bStartupDone) {
        qInfo() << "sdk init is not finished, so can not go ahead";
        return;
    }
    // A link that arrived meanwhile (a second copy's link after a sign-out for its server) is acted on now; only
    // a signed-out window acts, for the signed-in path belongs to the window manager.
    const enums::LoginStatus status = login->getLoginStatus();
    // A pending automatic login still waits for the keychain and will handle the link itself, so
    // acting here as well would handle it twice.
    if ((status == enums::NotLogin || status == enums::LoginFailed) && !m_bAutoLoginPending) {
        models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
        const int type = parser->getUrlJoinConfType();
        qInfo() << "confType:" << parser->m_confType << ", authType:" << parser->m_authType
                << ", UrlJoinConfType:" << type;
        if (parser->m_confType == 7 && parser->m_authType == 1) {
            // With false the user is asked right away, without trying the remembered login first.
            loginByWebinarInfoInUrl(false);
        } else if (type != 0) {
            if (CMainDlgManager *manager = windowManager())
                manager->execUrlJoinConfInUnloginStatus(type);
        }
    }
    // A running login keeps the overlay; its outcome removes it later. The link handling above may
    // just have started one, so the state is read again here instead of reusing the earlier value.
    if (!login->getIsAutoLoggingIn() && login->getLoginStatus() != enums::LoggingIn)
        hideLoadingFlagDlg();
    qInfo() << "done";
}

// The overlay is a window of its own and does not vanish with its parent, so it is hidden here
// before the base class handles the event.
void CLoginDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "window state:" << int(windowState());
    if (m_pLoadingFlagDlg)
        m_pLoadingFlagDlg->hide();
    CBaseScaleDlg::hideEvent(event);
}

// Windows that float over this one do not move with it by themselves. The password toast, the web
// page's window and the loading overlay are each told to follow.
void CLoginDlg::moveEvent(QMoveEvent *event)
{
    m_pChangePassWordForm->refreshPromptPos();
    m_pVarnokForm->updateWinPos();
    if (m_pLoadingFlagDlg && m_pLoadingFlagDlg->isVisible())
        m_pLoadingFlagDlg->move(pos() + m_pFrame->pos());
    CBaseScaleDlg::moveEvent(event);
}

// The close event is refused in every case, so the window is never closed directly. It is hidden
// to the tray, handed to whoever listens to sigClose, or answered by ending the application.
void CLoginDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // While the tray icon shows, the program stays reachable from it: closing only hides the window.
    CSystemTray *tray = CSystemTray::isTrayAvailable() ? CSystemTray::instance() : nullptr;
    if (tray && tray->isVisible()) {
        hide();
        return;
    }
    emit sigClose();
    // Until the window manager takes the close request, the window's own close ends the application.
    if (!isSignalConnected(QMetaMethod::fromSignal(&CLoginDlg::sigClose)))
        CMainDlgManager::instance()->exitApp();
}

// Returns a scale at which the window's height fits the screen, considering height only. Without a
// screen, or at a scale of 1.0 or less, the value comes back unchanged.
double CLoginDlg::fittedScale(double scale, const QScreen *screen)
{
    // At a large scale the tall window would overrun the screen's work area (a 1080-line screen with a panel, at
    // 1.5): it takes the largest scale that fits, never less than its unscaled size.
    if (!screen || scale <= 1.0)
        return scale;
    const int room = screen->availableGeometry().height();
    // At 1.5 the window needs 669 * 1.5 = 1003.5 pixels. A work area of 1040 keeps 1.5, while one
    // of 1000 gives 1000 / 669, about 1.49. One of 600 would give 0.90 and is raised to 1.0. A
    // height of zero or less is taken as unknown.
    if (room <= 0 || kLoginBaseHeight * scale <= room)
        return scale;
    return qMax(1.0, double(room) / kLoginBaseHeight);
}

// One fitted scale is worked out first and passed to every page, the title label and the recorder,
// so all parts shrink together on a low screen.
void CLoginDlg::onScreenChanged()
{
    const double scale = fittedScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0, getDisplayScreen());
    // A Qt style sheet also applies to child widgets, so the window's old sheet is dropped before
    // the pages are restyled, and the new one is loaded after them.
    setStyleSheet(QString());
    m_pOptionsForm->updateQss(scale);
    m_pInfoForm->updateQss(scale);
    m_pJoinConfForm->updateQss(scale);
    m_pAdvancedSettingForm->updateQss(scale);
    m_pSSOForm->updateQss(scale);
    m_pWechatBindForm->updateQss(scale);
    m_pChangePassWordForm->updateQss(scale);
    m_pTwoFactorForm->updateQss(scale);
    m_pGraphicForm->updateQss(scale);
    m_pVarnokForm->updateQss(scale);
    loadStyleSheet(QStringLiteral(":/resources/qss/login-dlg.qss"));
    m_pLabelTitlebutton->setScale(scale);
    m_recorder.applyScale(scale, this);
    setDragWidget(m_pWgtTitlebar);
    // An overlay on screen is fitted again to the resized frame; a hidden one waits for its next
    // show.
    if (m_pLoadingFlagDlg && m_pLoadingFlagDlg->isVisible())
        showLoadingFlagDlg();
}

void CLoginDlg::slotOnLanguageChanged()
{
    setWindowTitle(QString());
    setAccessibleName(tr("Log in"));
    // Sets a default tip first; retranslateTitle() then replaces it on the pages that have a tip
    // of their own.
    m_pLabelTitleTips->setText(tr("Please set valid server settings"));
    retranslateTitle();
    m_pLabelTitlebutton->retranslateText();
}

// ---------------------------------------------------------------------------------------------------------------
// start-up

void CLoginDlg::loadInvisible()
{
    qInfo() << "m_bLoaded:" << m_bLoaded;
    if (!m_bLoaded)
        load();
}

// Tells from the stored settings and the launch arguments whether a sign-in should start with no
// question to the user. It does not check that a password exists, as that is known only after the
// keychain answers; if there is none, the automatic login brings the window on screen.
bool CLoginDlg::rememberedSignInExpected()
{
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (!config || !config->getRememberMe() || models::CMeetingFrameWorkArgsParser::instance()->isValid())
        return false;
    // The security notice is acknowledged on this window before anything else goes on.
    if (app && app->getShowLoginWarning())
        return false;
    // Only a remembered account and password sign in again at once. A Linkdood or Varnok login leaves nothing to
    // do so; a token login asks the server's token service first, on screen.
    const int mode = config->getLoginMode();
    if (mode == models::CLoginManager::Linkdood || mode == models::CLoginManager::Varnok ||
        mode == models::CLoginManager::External || mode == models::CLoginManager::IAM ||
        mode == models::CLoginManager::AccountToken)
        return false;
    // Without a server address or an account name there is nothing to sign in to or with.
    if (config->getServerAddress().isEmpty() || config->getEnterpriseUser().isEmpty())
        return false;
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    // This kind of link can end in a question to the user, so the window has to be on screen.
    if (parser->m_confType == 7 && parser->m_authType == 1)
        return false;
    const int type = parser->getUrlJoinConfType();
    if (type == 0)
        return true;
    // A link of the stored server waits for the sign-in; any other link is asked about on this window.
    return type >= 1 && type <= 5 && linkNamesStoredServer(*parser, *config);
}

// The flag is set before loading begins, so that any status change on the way already finds the
// window marked. A successful sign-in just clears the flag; the other outcomes go through
// releaseHeldBack().
void CLoginDlg::loadHeldBack()
{
    qInfo() << "the login window stays off screen while the remembered sign-in runs";
    m_bHeldBack = true;
    loadInvisible();
}

// May be called from any path that needs the window, since it does nothing unless the window is
// held back. The flag is cleared before anything is shown, so a nested call from those steps
// returns at once.
void CLoginDlg::releaseHeldBack()
{
    if (!m_bHeldBack)
        return;
    qInfo() << "the remembered sign-in did not sign in: the login window comes on screen";
    m_bHeldBack = false;
    // Loaded off screen, the window never had its loading overlay; its title bar shows from the start.
    hideLoadingFlagDlg();
    // An installed window manager decides which window to show; without one the login window shows
    // itself.
    if (CMainDlgManager *manager = windowManager())
        manager->updateMainDlgVisibility(true);
    else
        show();
}

// Starts the engine once per window. The method does not test the loaded flag itself, so its
// callers must. The parts that need the GUI thread run here in order, and only the engine's
// initialization goes to a pool thread.
void CLoginDlg::load()
{
    // Set first, so that a show or a timer arriving during the steps below finds the window loaded
    // and does not start a second load.
    m_bLoaded = true;
    m_pWidgetHLayoutTitle->show();
    m_pWidgetStacked->show();
    models::CNetworkProxyManager::instance()->updateProxy();
    // The engine manager must exist before anything connects to its events.
    models::CLoginManager *login = models::CLoginManager::instance();
    login->initZVSdkManagerInstance();
    login->initConnectionsOfZVSdkManagerRelated();
    connectWindowManager();
    connect(models::CCallController::instance(), &models::CCallController::sigCallStatusChanged, this,
            &CLoginDlg::slotOnCallStatusChanged, Qt::UniqueConnection);
    models::CMeetingFrameWorkCallBackManager::instance()->initInstance();
    const bool trayWanted = appFlag(&helpers::CAppConfigUtils::getEnableSystemTrayIcon);
    // A wanted icon is made even before a tray host runs: a panel that starts after the program still shows it.
    CSystemTray *tray = trayWanted                       ? CSystemTray::instanceAwaitingHost()
                        : CSystemTray::isTrayAvailable() ? CSystemTray::instance()
                                                         : nullptr;
    // The icon is touched only when its state differs from the setting. An icon that already
    // exists is thus also hidden when the setting is off.
    if (tray && trayWanted != tray->isVisible())
        tray->setVisible(trayWanted);
    // The watcher is connected before it gets the future, so a very quick start-up cannot finish
    // unnoticed. Its finished signal arrives on the GUI thread, which lets slotOnInitSdkFinished()
    // use widgets.
    auto *watcher = new QFutureWatcher<enums::AppInitResult>(this);
    connect(watcher, &QFutureWatcher<enums::AppInitResult>::finished, this, [this, watcher]() {
        qInfo() << "init sdk result:" << int(watcher->result());
        watcher->deleteLater();
        slotOnInitSdkFinished();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                         []() { return models::CLoginManager::instance()->initSdk(); }));
}

// Completes start-up on the GUI thread. The login settings are applied first, then the services
// that depend on the engine are set up, and what the launch asked for is handled last, when
// everything it may use is ready.
void CLoginDlg::slotOnInitSdkFinished()
{
    qInfo() << "zv_app::views::CLoginDlg::slotOnInitSdkFinished";
    models::CLoginManager *login = models::CLoginManager::instance();
    login->configureAfterInit();
    login->initStatusAndParameters();
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    models::CELoginManager::instance()->initialize();
    // The chat and caption windows follow the messaging session from now on, whether or not a meeting
    // window exists yet; both outlive every meeting and go at exit.
    CChatDlg::instance()->initialize();
    OCRTextDlg::instance()->initialize();
    CUploadThread::instance()->initialize();
    // The hook learns whether valid embedding arguments were given. It runs before the security
    // notice and before any sign-in.
    if (AfterInitHook &hook = afterInitHook())
        hook(models::CMeetingFrameWorkArgsParser::instance()->isValid());
    // The notice runs its own event loop and returns only when it is closed, so nothing below
    // starts until then. The window is released and the overlay removed first, since both would
    // keep the user from seeing it; the overlay returns while start-up goes on.
    if (app && app->getShowLoginWarning()) {
        releaseHeldBack();
        hideLoadingFlagDlg();
        showSafeSecretPrompt();
        if (isVisible())
            showLoadingFlagDlg();
    }
    if (app && app->getDisableResourceMonitor()) {
        qInfo() << "Disable resource monitor";
    } else {
        auto &monitor = monitorHolder();
        // The monitor outlives the window, so a second start-up in the same run reuses the
        // existing one.
        if (!monitor)
            monitor.reset(new helpers::CResourceUsageMonitor);
        monitor->startMonitor();
    }
    // True means that no automatic login is waiting on the keychain, so the overlay may go unless
    // a login is running. False leaves the overlay to the automatic login.
    const bool hideLoading = handleLaunch();
    // Set only after the launch has been handled. Timers can fire during the notice's or a
    // question's event loop, and until this is true they leave the link alone.
    m_bStartupDone = true;
    // The launch asked for no sign-in after all: the window that was held back for it comes on screen.
    if (m_bHeldBack && !m_bAutoLoginPending && !login->getIsAutoLoggingIn() &&
        login->getLoginStatus() != enums::LoggingIn)
        releaseHeldBack();
    if (hideLoading && !login->getIsAutoLoggingIn() && login->getLoginStatus() != enums::LoggingIn)
        hideLoadingFlagDlg();
    emit sigInitSdkFinished();
}

// The dialog deletes itself when closed, so the pointer must not be used after exec() returns.
// Passing the window flags to setParent() keeps it a separate dialog instead of a widget inside
// this window.
void CLoginDlg::showSafeSecretPrompt()
{
    auto *prompt = new CSafeSecretPromptDlg(nullptr);
    prompt->setParent(this, Qt::Dialog | Qt::FramelessWindowHint);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowModality(Qt::WindowModal);
    prompt->exec();
}

// Returns null when no window manager is installed or it is of another class, so callers must test
// it. Unlike CMainDlgManager::instance(), it never creates one.
CMainDlgManager *CLoginDlg::windowManager()
{
    return dynamic_cast<CMainDlgManager *>(models::IWindowManagerHooks::installed());
}

// Runs the work at once when there is nothing to wait for, otherwise when the secret store
// reports. Callers must be ready for both: the work may run before this returns, or after the
// window's state has changed.
void CLoginDlg::whenSecretsLoaded(std::function<void()> work)
{
    // The remembered password and token come from the keychain, which answers in the background.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config || !config->secretStore() || config->areSecretsLoaded()) {
        work();
        return;
    }
    // The connection handle is shared with the lambda so that it can disconnect itself and run the
    // work just once. The signal's argument is ignored, so the work also runs when it reports
    // false.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(config->secretStore(), &helpers::CSecretStore::sigLoaded, this, [connection, work](bool) {
        QObject::disconnect(*connection);
        work();
    });
    // Asked for only after the connection is made, so an immediate answer is not missed.
    config->loadSecrets();
}

// Decides what follows start-up: a panelist link, an embedding host, a remembered sign-in, another
// link or simply the login page. It returns false only when the automatic login was set going,
// which then looks after the loading overlay; in every other case the caller may hide it.
bool CLoginDlg::handleLaunch()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    models::CMeetingFrameWorkArgsParser *embedding = models::CMeetingFrameWorkArgsParser::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    qInfo() << "confType:" << parser->m_confType << ", authType:" << parser->m_authType;
    // "Keep me logged in" off: no password outlives the run it was typed in, whatever the launch asks for (a
    // start with a link too).
    if (config && !config->getRememberMe()) {
        qInfo() << "auto login: false, the stored password is cleared";
        config->setPassword(QString());
    }
    // A link of this kind is handled completely on its own path, including any automatic login,
    // before other links are considered.
    if (parser->m_confType == 7 && parser->m_authType == 1) {
        loginByWebinarInfoInUrl(true);
        return true;
    }
    const int type = parser->getUrlJoinConfType();
    qInfo() << "UrlJoinConfType:" << type;
    QPointer<CLoginDlg> self(this);
    // An automatic login that cannot start leaves the loading overlay to this window, and a link to the
    // signed-out path.
    auto autoLogin = [self, login](std::function<void()> otherwise) {
        // Until the keychain answers, a show of the window leaves the pending link to this automatic login.
        self->m_bAutoLoginPending = true;
        self->whenSecretsLoaded([self, login, otherwise]() {
            if (!self)
                return;
            // Cleared before the login is tried, so from here on the login status alone tells
            // whether something is running.
            self->m_bAutoLoginPending = false;
            // The first page was chosen before the keychain answered: with the remembered password at hand it is
            // the account page, which a failed sign-in leaves on screen for the new password.
            const enums::LoginProgress progress = login->getLoginProgress();
            // canAutoLogin() is asked only now, with the secrets loaded. A page other than the
            // first ones is left alone, as it was chosen for another reason.
            if ((progress == enums::Initial || progress == enums::LoginOptions) && login->canAutoLogin())
                login->setLoginProgress(enums::AccountLogin);
            if (login->tryAutoLogin(false))
                return;
            // No sign-in started (no password in the keychain; a token login, which asks the server's token
            // service first): what follows (the link's questions, the account page) happens on screen.
            if (login->getLoginStatus() != enums::LoggingIn)
                self->releaseHeldBack();
            if (otherwise)
                otherwise();
            // The follow-up may have opened dialogs with their own event loops, so the window's
            // existence and the login's state are checked again.
            if (self && !login->getIsAutoLoggingIn() && login->getLoginStatus() != enums::LoggingIn)
                self->hideLoadingFlagDlg();
        });
    };
    if (type == 0) {
        if (embedding->isValid()) {
            // The embedding host names the server to sign in to.
            if (config)
                config->setServerInfo(embedding->getServerHost(), embedding->getServerPort(), embedding->isHttps());
            // Called a second time because the first call, right after initialization, ran before
            // the host's server was stored.
            login->configureAfterInit();
            login->setLoginProgress(enums::AccountLogin);
            return true;
        }
        const bool remember = config && config->getRememberMe();
        qInfo() << "auto login:" << remember;
        if (remember) {
            autoLogin(nullptr);
            return false;
        }
        return true;
    }
    // These two types go to the window manager without a comparison of servers and without trying
    // the remembered sign-in.
    if (type == 6 || type == 7) {
        if (CMainDlgManager *manager = windowManager())
            manager->execUrlJoinConfInUnloginStatus(type);
        return true;
    }
    const QString configAddress = config ? config->getServerAddress() : QString();
    const QString configDeployId = config ? config->getDeployId() : QString();
    const bool remember = config && config->getRememberMe();
    qInfo() << "auto login:" << remember << ", url address:" << parser->m_qstrServerAddress
            << ", config address:" << configAddress << ", url deploy id:" << parser->m_qstrDeployId
            << ", config deploy id:" << configDeployId;
    const bool storedServer = config && linkNamesStoredServer(*parser, *config);
    // May run now or after the keychain has answered, so it holds a guarded pointer to the window
    // and looks up the window manager when it is called.
    auto unlogin = [self, type]() {
        if (!self)
            return;
        if (CMainDlgManager *manager = self->windowManager())
            manager->execUrlJoinConfInUnloginStatus(type);
    };
    if (remember && storedServer) {
        // Signed in on the link's own server, the window manager runs the link after the login; a link for
        // another server never signs in to the stored one.
        autoLogin(unlogin);
        return false;
    }
    unlogin();
    return true;
}

// Handles a panelist link. A link for another host asks first and then drops the stored account.
// On the stored host the remembered login is tried if allowed, and the user is asked only when
// none can start. Declining the question clears the link.
void CLoginDlg::loginByWebinarInfoInUrl(bool bAutoLogin)
{
    qInfo() << "bAutoLogin:" << bAutoLogin;
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    const QString configAddress = config->getServerAddress();
    const int configPort = config->getServerPort();
    const bool configHttps = config->getUseHttps();
    const QString configDeployId = config->getDeployId();
    // A link never turns the stored server's https into http; a port written after the host is the port.
    const helpers::CLinkConsent::Server url = parser->server(configAddress, configHttps);
    const QString urlAddress = url.host;
    const int urlPort = url.port;
    const bool urlHttps = url.https;
    const QString urlDeployId = parser->m_qstrDeployId;
    qInfo() << "config address:" << configAddress << ", url address:" << helpers::CLinkConsent::serverText(url)
            << ", config deploy id:" << configDeployId << ", url deploy id:" << urlDeployId;
    // The same host keeps the stored account; a port or scheme of its own is taken with the user's Ok below.
    const bool same = urlAddress.compare(helpers::CLinkConsent::server(configHttps, configAddress, configPort).host,
                                         Qt::CaseInsensitive) == 0 ||
                      (!urlDeployId.isEmpty() && urlDeployId == configDeployId);
    if (!same) {
        qInfo() << "webinar address is not same with config address";
        QPointer<CLoginDlg> self(this);
        // The question waits for the next turn of the event loop, so the caller finishes first.
        // During start-up this means the start-up flag is set and its signal is sent before the
        // dialog opens.
        QTimer::singleShot(0, this, [self, urlAddress, urlPort, urlHttps]() {
            if (self)
                self->askPanelistForOtherServer(urlAddress, urlPort, urlHttps);
        });
        return;
    }
    qInfo() << "webinar address is same with config address";
    // Everything is captured by value, since this may run after the method has returned, once the
    // keychain has answered.
    auto askAndGo = [this, parser, config, urlAddress, urlPort, urlHttps, configPort, configHttps]() {
        qInfo() << "Failed to auto login for empty username or password";
        if (askPanelist(urlAddress, urlPort, urlHttps)) {
            // The port and protocol change only with the user's Ok.
            if (urlPort != configPort || urlHttps != configHttps)
                config->setServerInfo(urlAddress, urlPort, urlHttps);
            models::CLoginManager::instance()->setLoginProgress(enums::AccountLogin);
        } else {
            // The link is forgotten when the user declines; otherwise the next show of the window
            // would ask the same question again.
            parser->clear();
        }
    };
    // This is the path of a window shown again later: no sign-in is tried and the question comes
    // directly.
    if (!bAutoLogin) {
        askAndGo();
        return;
    }
    QPointer<CLoginDlg> self(this);
    whenSecretsLoaded([self, askAndGo]() {
        if (!self)
            return;
        if (!models::CLoginManager::instance()->tryAutoLogin(true))
            askAndGo();
    });
}

// Only asks, and returns true for Ok alone; saving the server and changing the page are left to
// the caller. The meeting line is added only when the link names a meeting.
bool CLoginDlg::askPanelist(const QString &qstrAddress, int iPort, bool bHttps)
{
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    const QString meeting = parser->targetText();
    QString text = tr("Click OK to log in, then you will join the webinar by itself.");
    // The user sees where the link leads before agreeing.
    text += QLatin1Char('\n') + tr("Server: %1").arg(helpers::CLinkConsent::serverText(bHttps, qstrAddress, iPort));
    if (!meeting.isEmpty())
        text += QLatin1Char('\n') + tr("Meeting: %1").arg(meeting);
    // The loading overlay floats over this window and would cover the question, so it is hidden
    // first.
    hideLoadingFlagDlg();
    const int answer = AlertDlg::showQuestion(this, tr("Panelist"), text,
                                              QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    qInfo() << "information dialog result:" << answer;
    return answer == QDialogButtonBox::Ok;
}

// Runs on a later turn of the event loop, so the configuration is fetched again instead of being
// passed in. Declining, or having no configuration, clears the link and leaves the stored server
// and account as they were.
void CLoginDlg::askPanelistForOtherServer(const QString &qstrAddress, int iPort, bool bHttps)
{
    qInfo() << "show prompt options for join webinar";
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!askPanelist(qstrAddress, iPort, bHttps) || !config) {
        models::CUrlJoinConfArgsParser::instance()->clear();
        return;
    }
    qInfo() << "confirm to join webinar, qstrUrlAddress:" << qstrAddress;
    config->setServerInfo(qstrAddress, iPort, bHttps);
    // The stored account belongs to the previous server, so its name and password are emptied
    // before the account page opens and are not offered to the new one.
    config->setUser(QString());
    config->setPassword(QString());
    models::CLoginManager::instance()->setLoginProgress(enums::AccountLogin);
}

// Null before start-up has finished, when monitoring is disabled and after releaseOnExit(). The
// holder keeps ownership, so callers must not delete the result.
helpers::CResourceUsageMonitor *CLoginDlg::resourceMonitor()
{
    return monitorHolder().get();
}

// Destroys the monitor, if there is one. Pointers obtained earlier from resourceMonitor() are
// invalid afterwards.
void CLoginDlg::releaseOnExit()
{
    monitorHolder().reset();
}

// Replaces any earlier hook. It has to be set before initialization finishes to be called for that
// start-up, and an empty function switches it off.
void CLoginDlg::setAfterInitHook(AfterInitHook hook)
{
    afterInitHook() = std::move(hook);
}

} // namespace views
} // namespace zv_app
