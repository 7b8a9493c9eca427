#include "views/login/clogindlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cnetworkproxymanager.h"
#include "helpers/cresourceusagemonitor.h"
#include "helpers/csecretstore.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/login/cloginmanager.h"
#include "views/login/csafesecretpromptdlg.h"

#include <QDebug>
#include <QEvent>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace zv_app {
namespace views {

CLoginDlg *CLoginDlg::s_pInstance = nullptr;

namespace {
std::unique_ptr<helpers::CResourceUsageMonitor> &monitorHolder()
{
    static std::unique_ptr<helpers::CResourceUsageMonitor> s_monitor;
    return s_monitor;
}
} // namespace

CLoginDlg::CLoginDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CLoginDlg"));
    auto *layout = new QVBoxLayout(this);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("m_pLabelTitle"));
    QFont titleFont = m_pLabelTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    m_pLabelTitle->setFont(titleFont);
    m_pLabelTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pLabelTitle);

    auto *form = new QFormLayout;
    m_pLabelServer = new QLabel(this);
    m_pLabelUser = new QLabel(this);
    m_pLabelPassword = new QLabel(this);
    m_pEditServer = new QLineEdit(this);
    m_pEditUser = new QLineEdit(this);
    m_pEditPassword = new QLineEdit(this);
    m_pEditPassword->setEchoMode(QLineEdit::Password);
    form->addRow(m_pLabelServer, m_pEditServer);
    form->addRow(m_pLabelUser, m_pEditUser);
    form->addRow(m_pLabelPassword, m_pEditPassword);
    layout->addLayout(form);

    m_pBtnLogin = new QPushButton(this);
    m_pBtnLogin->setObjectName(QStringLiteral("m_pBtnLogin"));
    m_pBtnLogin->setDefault(true);
    layout->addWidget(m_pBtnLogin);
    retranslateUi();
    resize(400, 300);
}

CLoginDlg::~CLoginDlg()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void CLoginDlg::retranslateUi()
{
    setWindowTitle(tr("Quorvane"));
    m_pLabelTitle->setText(tr("Welcome to Quorvane"));
    m_pLabelServer->setText(tr("Server address"));
    m_pLabelUser->setText(tr("User name"));
    m_pLabelPassword->setText(tr("Password"));
    m_pEditServer->setPlaceholderText(tr("Please enter the server address"));
    m_pEditUser->setPlaceholderText(tr("Please enter your user name"));
    m_pEditPassword->setPlaceholderText(tr("Please enter your password"));
    m_pBtnLogin->setText(tr("Log in"));
}

void CLoginDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void CLoginDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_bLoaded) {
        QPointer<CLoginDlg> self(this);
        QTimer::singleShot(0, this, [self]() {
            if (self && !self->m_bLoaded)
                self->load();
        });
    }
}

void CLoginDlg::loadInvisible()
{
    qInfo() << "m_bLoaded:" << m_bLoaded;
    if (!m_bLoaded)
        load();
}

void CLoginDlg::load()
{
    m_bLoaded = true;
    models::CNetworkProxyManager::instance()->updateProxy();
    // The engine manager must exist before anything connects to its events.
    models::CLoginManager *login = models::CLoginManager::instance();
    login->initZVSdkManagerInstance();
    login->initConnectionsOfZVSdkManagerRelated();
    models::CMeetingFrameWorkCallBackManager::instance()->initInstance();
    auto *watcher = new QFutureWatcher<enums::AppInitResult>(this);
    connect(watcher, &QFutureWatcher<enums::AppInitResult>::finished, this, [this, watcher]() {
        qInfo() << "init sdk result:" << int(watcher->result());
        watcher->deleteLater();
        slotOnInitSdkFinished();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                         []() { return models::CLoginManager::instance()->initSdk(); }));
}

void CLoginDlg::slotOnInitSdkFinished()
{
    qInfo() << "zv_app::views::CLoginDlg::slotOnInitSdkFinished";
    models::CLoginManager *login = models::CLoginManager::instance();
    login->configureAfterInit();
    login->initStatusAndParameters();
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    models::CELoginManager::instance()->initialize();
    if (app && app->getShowLoginWarning())
        showSafeSecretPrompt();
    if (app && app->getDisableResourceMonitor()) {
        qInfo() << "Disable resource monitor";
    } else {
        auto &monitor = monitorHolder();
        if (!monitor)
            monitor.reset(new helpers::CResourceUsageMonitor);
        monitor->startMonitor();
    }
    startAutoLogin();
    emit sigInitSdkFinished();
}

void CLoginDlg::showSafeSecretPrompt()
{
    auto *prompt = new CSafeSecretPromptDlg(nullptr);
    prompt->setParent(this, Qt::Dialog | Qt::FramelessWindowHint);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowModality(Qt::WindowModal);
    prompt->exec();
}

void CLoginDlg::startAutoLogin()
{
    // The remembered password and token come from the keychain, which answers in the background.
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config || !config->secretStore() || config->areSecretsLoaded()) {
        models::CLoginManager::instance()->tryAutoLogin(false);
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(config->secretStore(), &helpers::CSecretStore::sigLoaded, this, [connection](bool) {
        QObject::disconnect(*connection);
        models::CLoginManager::instance()->tryAutoLogin(false);
    });
    config->loadSecrets();
}

helpers::CResourceUsageMonitor *CLoginDlg::resourceMonitor()
{
    return monitorHolder().get();
}

void CLoginDlg::releaseOnExit()
{
    monitorHolder().reset();
}

} // namespace views
} // namespace zv_app
