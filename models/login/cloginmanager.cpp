#include "models/login/cloginmanager.h"

#include "helpers/cappconfigutils.h"
#include "helpers/clinguist.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/call/cmaindlgmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "helpers/coperatingsystem.h"
#include "platform/ctlstrust.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHostInfo>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace models {

CLoginManager g_loginManager;

namespace {
// The version the engine announces to the server in its user agent.
const char kUserAgentVersion[] = "2.0.0.53";
// Placeholder images beside the program, by the kind of placeholder the engine shows them for.
const struct
{
    int type;
    const char *file;
} kCustomizedImages[] = {
    {1, "/images/zvsdk/video_mute.png"},      {0, "/images/zvsdk/no_video.png"},
    {2, "/images/zvsdk/audio_only.png"},      {3, "/images/zvsdk/content_loading.png"},
    {6, "/images/zvsdk/waiting_room.png"},
};
} // namespace

CLoginManager::CLoginManager() = default;
CLoginManager::~CLoginManager() = default;

CLoginManager *CLoginManager::instance()
{
    return &g_loginManager;
}

void CLoginManager::setLoginStatus(enums::LoginStatus status)
{
    if (status == m_loginStatus)
        return;
    // A second instance reads the running instance's login state from the configuration file.
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setLoginStatus(int(status));
    qInfo() << "m_loginStatus:" << int(m_loginStatus) << "->" << int(status);
    m_loginStatus = status;
    emit sigLoginStatusChanged(int(status));
    emit loginStatusChanged(status);
}

void CLoginManager::setDisplayName(const QString &name)
{
    m_qstrDisplayName = name;
    emit sigDisplayNameChanged();
}

void CLoginManager::disableWebView2(const QString &reason)
{
    if (!m_bWebView2Enabled)
        return;
    qWarning() << "disable webview2, reason:" << reason;
    m_bWebView2Enabled = false;
    emit sigWebView2Disabled();
}

void CLoginManager::updateLoginToken()
{
    if (m_loginStatus != enums::LoggedIn && m_loginStatus != enums::AnonymousLoggedIn) {
        qInfo() << "Can't update login token for not login.";
        return;
    }
    qInfo() << "Update login token.";
    CZVSdkManager *zv = CZVSdkManager::instance();
    zv::engine::ZVUserInfo record;
    record.clear();
    if (!zv || !zv->getUserInfo(record)) {
        qInfo() << "Failed to update login token";
        return;
    }
    const bool changed = qstrcmp(record.token, m_userInfo.token) != 0;
    m_userInfo = record;
    setDisplayName(QString::fromUtf8(record.displayName));
    if (changed)
        emit sigLoginTokenChanged();
}

bool CLoginManager::isVelkinVersionAtLeast(const QString &version) const
{
    return isVersionAtLeast(QString::fromUtf8(m_userInfo.velkinVersion), version);
}

bool CLoginManager::isVersionAtLeast(const QString &current, const QString &wantedText)
{
    const QString wanted = wantedText.trimmed();
    if (current == wanted)
        return true;
    if (current.isEmpty() || wanted.isEmpty())
        return false;
    const QStringList a = current.split(QLatin1Char('.'));
    const QStringList b = wanted.split(QLatin1Char('.'));
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        const qlonglong x = a.at(i).toLongLong();
        const qlonglong y = b.at(i).toLongLong();
        if (x != y)
            return x > y;
    }
    return a.size() > b.size();
}

void CLoginManager::setLoginProgress(int progress)
{
    if (progress == m_iLoginProgress)
        return;
    m_iPreviousLoginProgress = m_iLoginProgress;
    m_iLoginProgress = progress;
}

void CLoginManager::initZVSdkManager()
{
    qInfo() << "zv_app::models::CLoginManager::initZVSdkManager";
    CZVSdkManager::initInstance();
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QByteArray logPath = helpers::CUserConfigUtils::getUserConfigPath().toUtf8();
    if (config) {
        zv->setLog(1, logPath.constData(), config->m_pszZVSdkLogFileName,
                   static_cast<unsigned int>(config->m_iZVSdkLogFileMaxSize));
    }
    zv->enableLog(true);
    connect(zv, &CZVSdkManager::eventLoginSucceed, this, &CLoginManager::slotOnLoginSucceed, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventError, this, &CLoginManager::slotOnError, Qt::UniqueConnection);
    CCallController::instance()->initConnect();
    CMainDlgManager::instance()->initConnect();
}

void CLoginManager::initSdk()
{
    qInfo() << "zv_app::models::CLoginManager::initSdk";
    CZVSdkManager *zv = CZVSdkManager::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!zv || !config) {
        qWarning() << "zv_app::models::CLoginManager::initSdk" << "the engine manager or the configuration is missing";
        return;
    }
    for (int protocol = 0; protocol <= 2; ++protocol)
        zv->setSignalPort(1, protocol, 0);
    const QByteArray configPath = helpers::CUserConfigUtils::getUserConfigPath().toUtf8();
    const int rst = zv->initialize(configPath.constData(), config->m_pszZVSdkConfigFileName);
    qInfo() << "initialize rst:" << rst;
    zv->enablePreview(false);

    // The embedding host talks to the client as soon as the engine runs.
    const CMeetingFrameWorkArgsParser *mfw = CMeetingFrameWorkArgsParser::instance();
    if (mfw->isValid())
        zv->mfwEnable(true, mfw->getListenPort(), 0);

    const QString appPath = QCoreApplication::applicationDirPath();
    const QString rootCA = platform::CTlsTrust::rootCAPath();
    if (QFile::exists(rootCA)) {
        zv->setRootCA(QFile::encodeName(rootCA).constData());
        // The web pages and the client's own HTTP calls trust the same root CA as the engine.
        platform::CTlsTrust::installConfiguredRootCA();
    }
    for (const auto &image : kCustomizedImages) {
        const QString path = appPath + QLatin1String(image.file);
        if (QFile::exists(path))
            zv->setCustomizedImage(path.toUtf8().constData(), image.type);
    }
    zv->enableWhiteBoard(true);
    zv->enableWhiteBoardMode(2);
    zv->addAppCapability(1);
    zv->enableAudioVolumeIndication(false, 200);
    zv->enableAudioVolumeIndication(true, 200);
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const QByteArray company = app ? app->getUserAgentCompanyName().toUtf8() : QByteArray();
    zv->setUserAgent(company.constData(), kUserAgentVersion);
    zv->enableHD(config->getEnableHD());
    zv->enableHighFPS(config->getEnableHighFPS());
    if (config->getBandwidth() > 0)
        zv->setBandwidth(static_cast<unsigned int>(config->getBandwidth()));
    zv->enableSIP(false);
    zv->enableHardDecoder(config->getEnableHardDecode());
    zv->enableHardEncoder(config->getEnableHardEncode());
    // The client draws video itself in every mode but "sdk": the image renderer takes BGRA, the GPU
    // renderers convert planar YUV themselves.
    const int renderMode = config->getEffectiveRenderMode();
    if (renderMode == 1)
        zv->enableBGRA32VideoRender();
    else if (renderMode >= 2)
        zv->enableYUV420PVideoRender();
    zv->enableDeviceAudioBuildInProcess(config->getDeviceAudioBuildInProcess());
    if (app && app->getUseQuillmorLoginInterface())
        zv->setPlatform("windows");
    zv->enableHowlingSuppression(config->getEnableHowlingSuppression());
    qInfo() << "engine configuration done";
}

void CLoginManager::configureAfterInit()
{
    qInfo() << "zv_app::models::CLoginManager::configureAfterInit";
    CZVSdkManager *zv = CZVSdkManager::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!zv || !config)
        return;
    zv->setDeviceName(QHostInfo::localHostName().toUtf8().constData());
    zv->enableSecure(config->getUseHttps());
    const QByteArray server = config->getServerAddress().toUtf8();
    if (!server.isEmpty())
        zv->setLocation(server.constData(), static_cast<unsigned int>(config->getServerPort()));
    // Engine texts: 0 Chinese, 1 English (also when no language is set).
    zv->setLocate(CLinguist::instance()->currentLanguage() == CLinguist::ZH_CN ? 0 : 1);
}

bool CLoginManager::login(const QString &qstrServerAddress, const QString &qstrUserName,
                          const QString &qstrPassword, bool bIsAlternateServer, bool bIsAutoLoggingIn)
{
    qInfo() << "CLoginManager::login, userName:" << qstrUserName << ", serverAddress:" << qstrServerAddress
            << ", bIsAutoLoggingIn" << bIsAutoLoggingIn;
    if (m_loginStatus != enums::NotLogin && m_loginStatus != enums::LoginFailed) {
        qInfo() << "Can not login for m_loginStatus: " << int(m_loginStatus);
        return false;
    }
    if (qstrUserName.isEmpty() || qstrPassword.isEmpty() || qstrServerAddress.isEmpty())
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!zv || !config) {
        qWarning() << "CLoginManager::login" << "the engine is not initialised";
        return false;
    }
    m_qstrServerAddress = qstrServerAddress;
    m_qstrUserName = qstrUserName;
    m_qstrPassword = qstrPassword;
    m_bIsAlternateServer = bIsAlternateServer;
    m_bIsAutoLoggingIn = bIsAutoLoggingIn;
    setLoginStatus(enums::LoggingIn);
    qInfo() << "Begin to login in a new thread";

    const int port = bIsAlternateServer ? kAlternateServerPort : config->getServerPort();
    const bool useHttps = bIsAlternateServer ? kAlternateServerUseHttps : config->getUseHttps();
    const QByteArray server = qstrServerAddress.toUtf8();
    const QByteArray user = qstrUserName.toUtf8();
    QByteArray password = qstrPassword.toUtf8();
    // The password is needed only for the engine call; it is not kept once handed over.
    m_qstrPassword.fill(QLatin1Char('\0'));
    m_qstrPassword.clear();
    QPointer<CLoginManager> self(this);
    QtConcurrent::run(QThreadPool::globalInstance(), [self, zv, server, user, password, port, useHttps]() mutable {
        zv->enableSecure(useHttps);
        const bool accepted = zv->loginWithLocation(server.constData(), static_cast<unsigned int>(port),
                                                    user.constData(), password.constData(), false);
        password.fill('\0');
        if (self)
            QMetaObject::invokeMethod(self, [self, accepted]() {
                if (self)
                    self->onLoginRequestDone(accepted);
            }, Qt::QueuedConnection);
    });
    return true;
}

void CLoginManager::onLoginRequestDone(bool bAccepted)
{
    if (bAccepted || m_loginStatus != enums::LoggingIn)
        return;
    qWarning() << "CLoginManager::login" << "the engine refused the login request";
    setLoginStatus(enums::LoginFailed);
}

void CLoginManager::slotOnLoginSucceed(zv::engine::ZVUserInfo user)
{
    qInfo() << "zv_app::models::CLoginManager::slotOnLoginSucceed, userId:" << user.userId;
    if (m_loginStatus != enums::LoggingIn) {
        qInfo() << "Ignore login success for m_loginStatus:" << int(m_loginStatus);
        return;
    }
    m_userInfo = user;
    const bool velkinSupport = isVelkinVersionAtLeast(QStringLiteral("2.2.1.0056"));
    const bool osSupport = helpers::COperatingSystem::instance()->isWebView2RuntimeAvailable();
    m_bWebView2Enabled = velkinSupport && osSupport;
    qInfo() << "velkin support webview2:" << velkinSupport << ", os support webview2:" << osSupport
            << ", app support webview2:" << m_bWebView2Enabled;
    QString name = QString::fromUtf8(user.displayName);
    if (name.isEmpty())
        name = QString::fromUtf8(user.username);
    setDisplayName(name);
    setLoginStatus(enums::LoggedIn);
}

void CLoginManager::slotOnError(zv::engine::ZVError err)
{
    if (m_loginStatus != enums::LoggingIn)
        return;
    qWarning() << "zv_app::models::CLoginManager::slotOnError, type:" << err.type << ", code:" << err.code;
    setLoginStatus(enums::LoginFailed);
    emit sigLoginError(err.code, QString::fromUtf8(err.msg));
}

void CLoginManager::logout()
{
    qInfo() << "zv_app::models::CLoginManager::logout, m_loginStatus:" << int(m_loginStatus);
    if (m_loginStatus == enums::LoggedIn) {
        CZVSdkManager *zv = CZVSdkManager::instance();
        if (zv && !m_logoutTask.isRunning()) {
            emit sigShowWaiting();
            m_logoutTask = QtConcurrent::run(QThreadPool::globalInstance(), [zv]() { return zv->logout(); });
            QPointer<CLoginManager> self(this);
            QFuture<bool> task = m_logoutTask;
            QtConcurrent::run(QThreadPool::globalInstance(), [self, task]() mutable {
                task.waitForFinished();
                if (self)
                    QMetaObject::invokeMethod(self, [self]() {
                        if (self)
                            self->onLogoutDone();
                    }, Qt::QueuedConnection);
            });
            return;
        }
        if (m_logoutTask.isRunning())
            return;
    }
    finishLogout();
}

void CLoginManager::onLogoutDone()
{
    qInfo() << "zv_app::models::CLoginManager::onLogoutDone";
    finishLogout();
}

void CLoginManager::finishLogout()
{
    if (!m_logoutTask.isCanceled() && m_logoutTask.isStarted()) {
        m_logoutTask.waitForFinished();
        qInfo() << "delete logout thread";
        m_logoutTask = QFuture<bool>();
    }
    emit sigHideWaiting();
    setLoginStatus(enums::NotLogin);
    if (m_iLoginProgress == 12 || m_iLoginProgress == 16)
        setLoginProgress(m_iPreviousLoginProgress);
    else if (m_iLoginProgress != 3)
        setLoginProgress(0);
}

} // namespace models
} // namespace zv_app
