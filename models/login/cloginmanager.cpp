#include "models/login/cloginmanager.h"

#include "platform/ctlstrust.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/clinguist.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/coperatingsystem.h"
#include "helpers/curljoinconfargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/czvsdkmanager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace models {

CLoginManager g_loginManager;

namespace {

using helpers::CAppConfigUtils;
using helpers::CArgumentRedactor;
using helpers::CUserConfigUtils;

// The version the engine announces to the server in its user agent.
const char kUserAgentVersion[] = "2.0.0.53";
// The server platform version from which server pages may use the WebView2 host.
const char kWebView2VelkinVersion[] = "2.2.1.0056";

// Pictures beside the program the engine shows in place of video, by the engine's picture type, in the order
// the engine is given them.
const struct
{
    int type;
    const char *file;
} kCustomizedImages[] = {
    {1, "/resources/images/audio_mode_pic.jpg"},       {0, "/resources/images/content_paused.jpg"},
    {2, "/resources/images/default_user_avatar2.jpg"}, {3, "/resources/images/videomute_background0x31.jpg"},
    {6, "/resources/images/app_preview.jpg"},
};

CUserConfigUtils *userConfig()
{
    return CUserConfigUtils::instance();
}

CAppConfigUtils *appConfig()
{
    return CAppConfigUtils::instance();
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// Secrets copied for a worker are overwritten once the worker is done with them.
void wipe(QByteArray &secret)
{
    secret.fill('\0');
    secret.clear();
}

void wipe(QString &secret)
{
    secret.fill(QLatin1Char('\0'));
    secret.clear();
}

} // namespace

CLoginManager::CLoginManager()
    : m_qstrRootCAFileName(QStringLiteral("rootca.pem")),
      m_qstrTokenLoginUrlTemplate(QStringLiteral("%1://%2:%3/api/rest/v2.0/web/login?token=%4&&rvqmkey=true")),
      m_qstrAiModuleFolderName(QStringLiteral("aimodule")),
      m_qstrDefaultAvatarPath(QStringLiteral(":/resources/images/home-window/default_logged_in_user_avatar.png"))
{
    m_loginUserInfo.clear();
    qRegisterMetaType<enums::LoginStatus>("enums::LoginStatus");
    qRegisterMetaType<enums::LoginProgress>("enums::LoginProgress");
}

CLoginManager::~CLoginManager()
{
    qInfo() << "zv_app::models::CLoginManager::~CLoginManager";
    if (m_pLogoutThread) {
        qInfo() << "m_pLogoutThread isInterruptionRequested: " << m_pLogoutThread->isInterruptionRequested();
        if (!m_pLogoutThread->isInterruptionRequested())
            m_pLogoutThread->requestInterruption();
        m_pLogoutThread = nullptr;
    }
    if (m_pThirdPartyAccountRelevanceThread) {
        qInfo() << "m_pThirdPartyAccountRelevanceThread isInterruptionRequested: "
                << m_pThirdPartyAccountRelevanceThread->isInterruptionRequested();
        if (!m_pThirdPartyAccountRelevanceThread->isInterruptionRequested())
            m_pThirdPartyAccountRelevanceThread->requestInterruption();
        m_pThirdPartyAccountRelevanceThread = nullptr;
    }
    wipe(m_qstrPassword);
    qInfo() << "done";
}

CLoginManager *CLoginManager::instance()
{
    return &g_loginManager;
}

// ---------------------------------------------------------------------------------------------------------------
// state

void CLoginManager::setLoginStatus(enums::LoginStatus status)
{
    if (status == m_loginStatus)
        return;
    qInfo() << "Change m_loginStatus from" << int(m_loginStatus) << "to" << int(status);
    if (status == enums::LoggingIn || status == enums::NotLogin)
        setAvatarDownloadedOk(false);
    if (status == enums::LoginFailed || status == enums::NotLogin) {
        setIsRegistered(false);
        m_bNeedThirdPartyAccountRelevance = false;
        m_loginMode = Normal;
        // A login that ended because the password has expired keeps the record for the password change.
        if (m_loginUserInfo.token[0] != '\0' && m_loginUserInfo.daysBeforePasswordExpiration != 0) {
            qInfo() << "clear user info";
            m_loginUserInfo.clear();
        }
    }
    // A second instance reads the running instance's login state from the configuration file: it is written
    // before anything else changes.
    if (CUserConfigUtils *config = userConfig())
        config->setLoginStatus(int(status));
    m_previousLoginStatus = m_loginStatus;
    m_loginStatus = status;
    qInfo() << "emit loginStatusChanged";
    emit loginStatusChanged(status);
}

void CLoginManager::setLoginProgress(enums::LoginProgress progress)
{
    qInfo() << "m_loginProgress:" << int(m_loginProgress) << ", change to:" << int(progress);
    m_previousLoginProgress = m_loginProgress;
    m_loginProgress = progress;
    emit loginProgressChanged(progress);
}

void CLoginManager::setIsRegistered(bool bIsRegistered)
{
    m_bPreviousIsRegistered = m_bIsRegistered;
    m_bIsRegistered = bIsRegistered;
    qInfo() << "m_bIsRegistered:" << m_bIsRegistered << ", m_bPreviousIsRegistered:" << m_bPreviousIsRegistered;
    emit sigIsRegisteredChanged(bIsRegistered);
}

void CLoginManager::setAvatarDownloadedOk(bool bOk)
{
    m_bAvatarDownloadedOk = bOk;
    if (bOk)
        emit sigAvatarDownloadedOk();
}

void CLoginManager::setDisplayName(const QString &qstrDisplayName)
{
    m_qstrDisplayName = qstrDisplayName;
    emit sigDisplayNameChanged();
}

void CLoginManager::updateValidDisplayName()
{
    QString name = userConfig() ? userConfig()->getDisplayName() : QString();
    if (name.isEmpty())
        name = QHostInfo::localHostName();
    setDisplayName(name);
}

// ---------------------------------------------------------------------------------------------------------------
// remembered credentials

void CLoginManager::setEncryptedPasswd(const QString &qstrPassword)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return;
    const QByteArray key = appConfig() ? utf8(appConfig()->getPasswordStorageKey()) : QByteArray();
    if (key.isEmpty())
        qWarning() << "PasswordStorageKey is not configured, the remembered password lasts for this run only";
    QByteArray plain = utf8(qstrPassword);
    const std::string encrypted = zv->encryptPassword(2, plain.constData(), key.isEmpty() ? nullptr : key.constData());
    wipe(plain);
    config->setPassword(QString::fromStdString(encrypted));
}

QString CLoginManager::getDecryptedPasswd()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!config)
        return QString();
    const QString stored = config->getEnterprisePassword();
    if (stored.isEmpty() || !zv)
        return QString();
    const QByteArray key = appConfig() ? utf8(appConfig()->getPasswordStorageKey()) : QByteArray();
    const std::string plain =
        zv->descryptPassword(2, utf8(stored).constData(), key.isEmpty() ? nullptr : key.constData(), "");
    return QString::fromStdString(plain);
}

bool CLoginManager::hasStoredPassword()
{
    return userConfig() && !userConfig()->getEnterprisePassword().isEmpty();
}

bool CLoginManager::canAutoLogin()
{
    CUserConfigUtils *config = userConfig();
    if (!config)
        return false;
    const QString user = config->getEnterpriseUser();
    const QString server = config->getServerAddress();
    const bool remember = config->getRememberMe();
    if (!user.isEmpty() && !server.isEmpty() && remember && !getDecryptedPasswd().isEmpty())
        return true;
    qInfo() << "Can not auto login, UserName:" << user << ", ServerAddress:" << server
            << ", invalid password, isAutoLogin:" << remember;
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// start-up and automatic login

void CLoginManager::initStatusAndParameters()
{
    enums::LoginProgress progress = enums::LoginOptions;
    if (canAutoLogin()) {
        qInfo() << "canAutoLogin is true";
        progress = enums::AccountLogin;
    } else {
        qInfo() << "canAutoLogin is false";
        CAppConfigUtils *app = appConfig();
        if (app && (app->getSpecificToolbar4Tarn() || !app->getShowDialingNumber() || app->getSkipPreLoginPage()))
            progress = enums::AccountLogin;
    }
    setLoginProgress(progress);
    qInfo() << "done";
}

bool CLoginManager::tryAutoLogin(bool bIsForceLogin)
{
    CUserConfigUtils *config = userConfig();
    if (!config)
        return false;
    const int mode = config->getLoginMode();
    const QString server = config->getServerAddress();
    qInfo() << "bIsForceLogin:" << bIsForceLogin << "login mode:" << mode;
    // A stored token login goes back to the server it was made on, with that server's protocol and port.
    const QString protocol = config->getUseHttps() ? QStringLiteral("https") : QStringLiteral("http");
    const int port = config->getServerPort();
    if (mode == External || mode == IAM) {
        const QString token = config->getLoginToken();
        const bool remember = config->getRememberMe();
        qInfo() << "auto login:" << (!server.isEmpty() && !token.isEmpty() && remember);
        if (!server.isEmpty() && !token.isEmpty() && remember) {
            if (mode == External)
                loginByExternalToken(server, protocol, port, token);
            else
                loginByIamToken(server, protocol, port, token);
        }
        return false;
    }
    if (mode == AccountToken) {
        const QString token = config->getLoginToken();
        const QString account = config->getLoginAccount();
        if (!server.isEmpty() && !token.isEmpty() && !account.isEmpty() && config->getRememberMe())
            loginByAccountToken(server, protocol, port, account, token);
        return false;
    }
    // A Linkdood or Varnok login leaves nothing that signs in again by itself; the remembered account belongs to
    // another login and is not used for it.
    if (mode == Linkdood || mode == Varnok) {
        qInfo() << "no automatic login for login mode:" << mode;
        return false;
    }
    const QString user = config->getEnterpriseUser();
    QString password = getDecryptedPasswd();
    if (server.isEmpty() || user.isEmpty() || password.isEmpty())
        return false;
    qInfo() << "getIsAutoLogin:" << config->getRememberMe();
    bool result = false;
    if (config->getRememberMe() || bIsForceLogin)
        result = login(server, user, password, false, true);
    wipe(password);
    return result;
}

QString CLoginManager::getServerText()
{
    CUserConfigUtils *config = userConfig();
    if (!config)
        return QString();
    const QString address = config->getServerAddress();
    const bool specified = config->hasServerAddress();
    qInfo() << "use specified server:" << specified;
    if (specified) {
        const bool https = config->getUseHttps();
        QString text =
            tr("Specified: ") + (https ? QStringLiteral("https://") : QStringLiteral("http://")) + address.trimmed();
        const int port = config->getServerPort();
        if (port != (https ? 443 : 80))
            text += QLatin1Char(':') + QString::number(port);
        return text;
    }
    return tr("Default: ") + (appConfig() ? appConfig()->getCloudLocationServerAddress() : QString());
}

// ---------------------------------------------------------------------------------------------------------------
// engine start-up

void CLoginManager::initZVSdkManagerInstance()
{
    qInfo() << "zv_app::models::CLoginManager::initZVSdkManagerInstance";
    CZVSdkManager::initInstance();
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const QByteArray logPath = utf8(CUserConfigUtils::getUserConfigPath());
    zv->setLog(1, logPath.constData(), "zvsdk", 31457280u);
    zv->enableLog(true);
    qInfo() << "done";
}

void CLoginManager::initConnectionsOfZVSdkManagerRelated()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    connect(zv, &CZVSdkManager::eventWarn, this, &CLoginManager::onWarn, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventLoginSucceed, this, &CLoginManager::onLoginSucceed, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventRegister, this, &CLoginManager::onRegister, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventDownloadUserImageComplete, this, &CLoginManager::onDownloadUserImageComplete,
            Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventUserInfo, this, &CLoginManager::slotOnUserInfoIndication, Qt::UniqueConnection);
    // With a window manager its error handler ends failed logins; a program without windows ends them here.
    if (!IWindowManagerHooks::installed())
        connect(zv, &CZVSdkManager::eventError, this, &CLoginManager::slotOnLoginError, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventError, this, &CLoginManager::slotOnWechatNotBound, Qt::UniqueConnection);
    CCallController::instance()->initConnect();
    if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
        windows->onEngineManagerReady();
}

enums::AppInitResult CLoginManager::initSdk()
{
    qInfo() << "zv_app::models::CLoginManager::initSdk";
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    CAppConfigUtils *app = appConfig();
    if (!zv || !config) {
        qWarning() << "zv_app::models::CLoginManager::initSdk"
                   << "the engine manager or the configuration is missing";
        m_bSdkInitialized.store(true);
        return enums::Initialized;
    }
    const QByteArray configPath = utf8(CUserConfigUtils::getUserConfigPath());
    for (int protocol = 0; protocol <= 2; ++protocol)
        zv->setSignalPort(1, protocol, 0);
    zv->initialize(configPath.constData(), "halcyrarc");
    zv->enablePreview(false);

    const QString appPath = QCoreApplication::applicationDirPath();
    zv->setRootCA(utf8(appPath + QLatin1Char('/') + m_qstrRootCAFileName).constData());
    // The web pages and the client's own HTTP calls trust the same root CA as the engine.
    platform::CTlsTrust::installConfiguredRootCA();
    for (const auto &image : kCustomizedImages)
        zv->setCustomizedImage(utf8(appPath + QLatin1String(image.file)).constData(), image.type);
    if (app && app->getPeopleSegmentSDK().trimmed().toLower() == QLatin1String("ali"))
        zv->loadAIModule(utf8(appPath + QLatin1Char('/') + m_qstrAiModuleFolderName).constData());

    zv->enableWhiteBoard(true);
    zv->enableWhiteBoardMode(2);
    zv->addAppCapability(1);
    zv->enableAudioVolumeIndication(false, 200);
    zv->enableAudioVolumeIndication(true, 200);

    int maxRecvVideo = config->getMaxDisplayedParticipantsInGalleryMode();
    if (app && app->getBalanceMode4PeoplePlusContent()) {
        qInfo() << "BalanceMode4PeoplePlusContent enabled and set max recv video to 1.";
        maxRecvVideo = 1;
    }
    zv->setMaxRecvVideo(static_cast<unsigned int>(qMax(maxRecvVideo, 0)));

    const QByteArray company = app ? utf8(app->getUserAgentCompanyName()) : QByteArray();
    zv->setUserAgent(company.constData(), kUserAgentVersion);

    zv->enableHighFPS(config->getEnableHighFPS());
    zv->setBandwidth(static_cast<unsigned int>(qMax(config->getBandwidth(), 0)));
    zv->enableHD(config->getEnableHD());
    zv->enableSIP(false);
    zv->enableHardEncoder(app && app->getDefaultValueHardwareEncodeEnabled());
    zv->enableHardDecoder(app && app->getDefaultValueHardwareDecodeEnabled());
    zv->setLocalVideoRenderMode(0, config->getMirrorMyVideo() ? 1 : 0, 0);
    // The user's choice of where the audio device runs, kept in the user configuration.
    zv->enableDeviceAudioBuildInProcess(config->getDeviceAudioBuildInProcess());

    const bool virtualBackground = app && app->getEnableVirtualBackground();
    if (virtualBackground) {
        auto resource = [&appPath](const char *name) {
            return utf8(QStringLiteral("%1/resources/%2").arg(appPath, QLatin1String(name)));
        };
        zv->initVirtualBackground(resource("images/virtual-bg/vbg-01.jpg").constData(),
                                  resource("dnc_sinet.mnn").constData(), resource("ocv_fd_uint8.pb").constData(),
                                  resource("ocv_fd.pbtxt").constData());
        QString background = config->getVirtualBackground();
        if (background != QLatin1String("blur") && !QFile::exists(background)) {
            qInfo() << "config virtual backgroud file is not existed and set it to empty. file:" << background;
            background.clear();
        }
        zv->enableVirtualBackground(utf8(background).constData());
    }
    if (app && !app->getCDRServiceAddress().isEmpty())
        zv->enableCDRReport(app->getCDRServiceAddress());

    const int renderMode = config->getEffectiveRenderMode();
    if (renderMode == 1)
        zv->enableBGRA32VideoRender();
    else if (renderMode >= 2 && renderMode <= 4)
        zv->enableYUV420PVideoRender();

    if (!virtualBackground) {
        zv->setBeautifyFace(0);
        zv->setEnhanceBrightness(0);
    }
    if (app && app->getUseQuillmorLoginInterface()) {
        zv->setAudioEncoderDefaultRedundancy(5);
        zv->setPlatform("dfm");
    }
    zv->enableHowlingSuppression(config->getEnableHowlingSuppression());
    zv->setNoiseSuppressionLevel(config->getAINoiseSuppression() ? config->getAINoiseSuppressionLevel() : 0);

    // The embedding host talks to the client as soon as the engine runs.
    const CMeetingFrameWorkArgsParser *mfw = CMeetingFrameWorkArgsParser::instance();
    if (mfw && mfw->isValid() && !zv->mfwEnable(true, mfw->getListenPort(), 0)) {
        // Embedded, the client has no window of its own: without the channel the host can neither drive nor
        // end it, so running on would leave an invisible program. End it, so the host sees its component go.
        qCritical() << "the embedding channel cannot listen on port" << mfw->getListenPort()
                    << "- the host cannot reach this program, which now exits";
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
                    windows->exitApp();
                else
                    QCoreApplication::exit(1);
            },
            Qt::QueuedConnection);
    }

    m_bSdkInitialized.store(true);
    qInfo() << "done";
    return enums::Initialized;
}

void CLoginManager::configureAfterInit()
{
    qInfo() << "zv_app::models::CLoginManager::configureAfterInit";
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return;
    zv->setDeviceName(utf8(QHostInfo::localHostName()).constData());
    zv->enableSecure(config->getUseHttps());
    const QByteArray server = utf8(config->getServerAddress());
    if (!server.isEmpty())
        zv->setLocation(server.constData(), static_cast<unsigned int>(config->getServerPort()));
    // Engine texts: 0 Chinese, 1 English (also when no language is set).
    zv->setLocate(CLinguist::instance()->currentLanguage() == CLinguist::ZH_CN ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------------------------
// login entries

bool CLoginManager::isBusy() const
{
    return m_loginStatus != enums::NotLogin && m_loginStatus != enums::LoginFailed;
}

bool CLoginManager::refuseWhenBusy(const char *entry) const
{
    if (!isBusy())
        return false;
    qInfo() << entry << "Can not login for m_loginStatus: " << int(m_loginStatus);
    return true;
}

void CLoginManager::beginLogin(int loginMode)
{
    m_loginMode = loginMode;
    m_bAvatarDownloadedOk = false;
    setLoginStatus(enums::LoggingIn);
}

void CLoginManager::runWorker(std::function<void()> work)
{
    // The future is not kept: the outcome comes back as engine events.
    QtConcurrent::run(QThreadPool::globalInstance(), std::move(work));
}

namespace {

// Hands the engine call's acceptance back to the GUI thread: a request the engine refused at once ends the login.
void reportAccepted(CLoginManager *model, bool accepted)
{
    if (accepted || !model)
        return;
    QPointer<CLoginManager> self(model);
    QMetaObject::invokeMethod(
        model,
        [self]() {
            if (self && self->getLoginStatus() == enums::LoggingIn) {
                qWarning() << "The engine refused the login request";
                self->onLoggingInFailed(false);
            }
        },
        Qt::QueuedConnection);
}

} // namespace

bool CLoginManager::login(const QString &qstrServerAddress, const QString &qstrUserName, const QString &qstrPassword,
                          bool bExternal, bool bIsAutoLoggingIn)
{
    qInfo() << "CLoginManager::login, userName:" << qstrUserName << ", serverAddress:" << qstrServerAddress
            << ", bIsAutoLoggingIn" << bIsAutoLoggingIn;
    if (refuseWhenBusy("login"))
        return false;
    if (qstrUserName.isEmpty() || qstrPassword.isEmpty() || qstrServerAddress.isEmpty())
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config) {
        qWarning() << "CLoginManager::login"
                   << "the engine is not initialised";
        return false;
    }
    setIsAutoLoggingIn(bIsAutoLoggingIn);
    m_qstrServerAddress = qstrServerAddress;
    m_iServerPort = bExternal ? m_iExternalServerPort : config->getServerPort();
    m_bUseHttps = bExternal ? m_bExternalUseHttps : config->getUseHttps();
    m_qstrUserName = qstrUserName;
    m_qstrPassword = qstrPassword;
    m_qstrSsoDomain = config->getEnterpriseSSO();
    beginLogin(bExternal ? External : Normal);
    qInfo() << "Begin to login in a new thread";
    zv->enableSecure(m_bUseHttps);

    const QByteArray server = utf8(m_qstrServerAddress);
    const QByteArray user = utf8(m_qstrUserName);
    const QByteArray domain = utf8(m_qstrSsoDomain);
    const unsigned int port = static_cast<unsigned int>(m_iServerPort);
    const bool plain = bExternal;
    QByteArray password = utf8(m_qstrPassword);
    CLoginManager *model = this;
    runWorker([model, zv, server, user, domain, port, plain, password]() mutable {
        qInfo() << "login in thread:" << QThread::currentThreadId();
        CAppConfigUtils *app = appConfig();
        const bool quillmor = app && app->getUseQuillmorLoginInterface();
        const bool zemrik = app && app->getUseZEMRIKLoginInterface();
        bool accepted = false;
        if (quillmor || zemrik) {
            const QByteArray key = app ? utf8(app->getAccountLoginKey()) : QByteArray();
            std::string cipher =
                zv->encryptPassword(1, password.constData(), key.isEmpty() ? nullptr : key.constData());
            accepted = zv->loginWithThirdPartyAccount(server.constData(), port, quillmor ? "iam" : "ac", nullptr,
                                                      user.constData(), cipher.c_str());
            std::fill(cipher.begin(), cipher.end(), '\0');
        } else if (domain.isEmpty()) {
            accepted = zv->loginWithLocation(server.constData(), port, user.constData(), password.constData(), plain);
        } else {
            accepted = zv->loginWithDomain(server.constData(), port, user.constData(), domain.constData(),
                                           password.constData());
        }
        wipe(password);
        qInfo() << "exec login";
        reportAccepted(model, accepted);
    });
    return true;
}

void CLoginManager::resolveTokenServer(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                                       bool *pbUseHttps, int *piPort) const
{
    *pbUseHttps = qstrProtocol == QLatin1String("https");
    *piPort = iPort;
    CUserConfigUtils *config = userConfig();
    if (*pbUseHttps || !config || !config->hasServerAddress() || !config->getUseHttps())
        return;
    if (config->getServerAddress().trimmed().compare(qstrServer.trimmed(), Qt::CaseInsensitive) != 0)
        return;
    // The stored server is reached over https: a link that names it with another protocol does not downgrade it.
    qInfo() << "keep https of the stored server, protocol asked:" << qstrProtocol;
    *pbUseHttps = true;
    *piPort = config->getServerPort();
}

bool CLoginManager::loginByAccountToken(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                                        const QString &qstrAccount, const QString &qstrToken)
{
    qInfo() << "account:" << qstrAccount << ", token:" << CArgumentRedactor::mask(qstrToken);
    if (refuseWhenBusy("loginByAccountToken"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    m_qstrServerAddress = qstrServer;
    resolveTokenServer(qstrServer, qstrProtocol, iPort, &m_bUseHttps, &m_iServerPort);
    m_qstrLoginAccount = qstrAccount;
    m_qstrLoginToken = qstrToken;
    beginLogin(AccountToken);
    zv->enableSecure(m_bUseHttps);
    const QByteArray server = utf8(qstrServer), account = utf8(qstrAccount);
    QByteArray token = utf8(qstrToken);
    const unsigned int port = static_cast<unsigned int>(m_iServerPort);
    CLoginManager *model = this;
    runWorker([model, zv, server, account, token, port]() mutable {
        const bool accepted = zv->loginWithSession(server.constData(), port, account.constData(), token.constData());
        wipe(token);
        reportAccepted(model, accepted);
    });
    return true;
}

namespace {

// The provider logins: one engine call with the provider's name, application id and code.
void startThirdPartyLogin(CLoginManager *model, CZVSdkManager *zv, const QString &server, int port,
                          const char *provider, const QString &appId, const QString &code)
{
    const QByteArray serverText = utf8(server), app = utf8(appId);
    QByteArray secret = utf8(code);
    const std::string name(provider);
    QtConcurrent::run(QThreadPool::globalInstance(), [model, zv, serverText, app, secret, name, port]() mutable {
        const bool accepted = zv->loginWithThirdParty(serverText.constData(), static_cast<unsigned int>(port),
                                                      name.c_str(), app.constData(), secret.constData());
        wipe(secret);
        reportAccepted(model, accepted);
    });
}

} // namespace

// Logins that name no server of their own use the one the configuration holds.
void CLoginManager::useStoredServer(CUserConfigUtils &config)
{
    m_qstrServerAddress = config.getServerAddress();
    m_iServerPort = config.getServerPort();
    m_bUseHttps = config.getUseHttps();
}

bool CLoginManager::loginByVarnok(const QString &qstrCode)
{
    qInfo() << "code:" << CArgumentRedactor::mask(qstrCode);
    if (refuseWhenBusy("loginByVarnok"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    if (qstrCode.isEmpty()) {
        qWarning() << "Empty Varnok code, no login";
        return false;
    }
    useStoredServer(*config);
    beginLogin(Varnok);
    zv->enableSecure(m_bUseHttps);
    startThirdPartyLogin(this, zv, m_qstrServerAddress, m_iServerPort, "varnok", QString(), qstrCode);
    return true;
}

bool CLoginManager::loginByVarnokResult(const QString &qstrErrorNo, const QString &qstrCode)
{
    qInfo() << "errorno:" << qstrErrorNo << ", code:" << CArgumentRedactor::mask(qstrCode);
    if (qstrErrorNo != QLatin1String("0") || qstrCode.isEmpty()) {
        qWarning() << "Varnok login failed, errorno:" << qstrErrorNo;
        return false;
    }
    return loginByVarnok(qstrCode);
}

bool CLoginManager::loginByIamToken(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                                    const QString &qstrToken)
{
    qInfo() << "iam token:" << CArgumentRedactor::mask(qstrToken);
    if (refuseWhenBusy("loginByIamToken"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    m_qstrServerAddress = qstrServer;
    resolveTokenServer(qstrServer, qstrProtocol, iPort, &m_bUseHttps, &m_iServerPort);
    m_qstrLoginToken = qstrToken;
    beginLogin(IAM);
    zv->enableSecure(m_bUseHttps);
    startThirdPartyLogin(this, zv, qstrServer, m_iServerPort, "iam", QString(), qstrToken);
    return true;
}

bool CLoginManager::loginByLinkdood(const QString &qstrToken, const QString &qstrAppId)
{
    qInfo() << "token:" << CArgumentRedactor::mask(qstrToken);
    if (refuseWhenBusy("loginByLinkdood"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    useStoredServer(*config);
    beginLogin(Linkdood);
    zv->enableSecure(m_bUseHttps);
    startThirdPartyLogin(this, zv, m_qstrServerAddress, m_iServerPort, "linkdood", qstrAppId, qstrToken);
    return true;
}

bool CLoginManager::loginByWechat()
{
    qInfo() << "zv_app::models::CLoginManager::loginByWechat";
    if (refuseWhenBusy("loginByWechat"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    useStoredServer(*config);
    beginLogin(WeChat);
    zv->enableSecure(m_bUseHttps);
    startThirdPartyLogin(this, zv, m_qstrServerAddress, m_iServerPort, "wechat", m_qstrWechatAppId,
                         m_qstrWechatAuthCode);
    return true;
}

void CLoginManager::setWechatAuthInfo(const QString &qstrJson)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8(qstrJson), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse WeChat auth info:" << error.errorString();
        return;
    }
    const QJsonObject object = doc.object();
    const QString appId = object.value(QStringLiteral("appid")).toString();
    const QString code = object.value(QStringLiteral("code")).toString();
    // The application id is "<a>_<b>_<id>..."; the engine wants the third part.
    const QStringList parts = appId.split(QLatin1Char('_'));
    if (parts.size() < 3) {
        qWarning() << "Invalid WeChat app id:" << appId;
        return;
    }
    m_qstrWechatAppId = parts.at(2);
    m_qstrWechatAuthCode = code;
    // A refused start (another login is running) is no reason to bind: the bind page comes only when the
    // server answers that the WeChat account is not bound yet (see slotOnWechatNotBound).
    m_bNeedThirdPartyAccountRelevance = false;
    if (!loginByWechat())
        qInfo() << "WeChat login not started";
}

void CLoginManager::slotOnWechatNotBound(zv::engine::ZVError err)
{
    if (err.code != kWechatNotBoundCode || m_loginMode != WeChat || m_loginStatus != enums::LoggingIn)
        return;
    qInfo() << "WeChat account is not bound, offer the bind page after the login has ended";
    m_bWechatBindPending = true;
}

void CLoginManager::loginGetVerificationCode(const QString &qstrPhoneNumber)
{
    qInfo() << "phone:" << qstrPhoneNumber;
    if (refuseWhenBusy("loginGetVerificationCode"))
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (qstrPhoneNumber.isEmpty() || !zv || !config)
        return;
    const QByteArray server = utf8(config->getServerAddress());
    const unsigned int port = static_cast<unsigned int>(config->getServerPort());
    zv->enableSecure(config->getUseHttps());
    const QByteArray phone = utf8(qstrPhoneNumber);
    CLoginManager *model = this;
    QtConcurrent::run(QThreadPool::globalInstance(), [model, zv, server, port, phone]() {
        const std::string requestId = zv->getVerificationCode(server.constData(), port, phone.constData());
        // The next phone login reads it; the lock keeps the two workers from meeting half-way.
        QMutexLocker locker(&model->m_requestIdMutex);
        model->m_qstrVerificationCodeRequestId = QString::fromStdString(requestId);
    });
}

QString CLoginManager::verificationCodeRequestId() const
{
    QMutexLocker locker(&m_requestIdMutex);
    return m_qstrVerificationCodeRequestId;
}

bool CLoginManager::loginPhoneNumber(const QString &qstrPhoneNumber, const QString &qstrVerificationCode)
{
    qInfo() << "phone:" << qstrPhoneNumber << ", code:" << CArgumentRedactor::mask(qstrVerificationCode);
    if (refuseWhenBusy("loginPhoneNumber"))
        return false;
    if (qstrPhoneNumber.isEmpty() || qstrVerificationCode.isEmpty())
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    useStoredServer(*config);
    m_qstrPhoneNumber = qstrPhoneNumber;
    beginLogin(Message);
    zv->enableSecure(m_bUseHttps);
    const QByteArray server = utf8(m_qstrServerAddress), phone = utf8(qstrPhoneNumber);
    QByteArray code = utf8(qstrVerificationCode);
    const unsigned int port = static_cast<unsigned int>(m_iServerPort);
    CLoginManager *model = this;
    runWorker([model, zv, server, phone, code, port]() mutable {
        const QByteArray requestId = utf8(model->verificationCodeRequestId());
        const bool accepted = zv->loginWithPhoneNumber(server.constData(), port, phone.constData(), code.constData(),
                                                       requestId.constData());
        wipe(code);
        reportAccepted(model, accepted);
    });
    return true;
}

void CLoginManager::anonymousJoinConference(bool bUseHttps, const QString &qstrServer, int iPort,
                                            const QString &qstrConfNumber, const QString &qstrConfPassword,
                                            bool bCameraOn, bool bMicOn, int iNameType)
{
    qInfo() << "zv_app::models::CLoginManager::anonymousJoinConference, server:" << qstrServer << ", port:" << iPort
            << ", number:" << qstrConfNumber << ", password:" << CArgumentRedactor::mask(qstrConfPassword);
    if (refuseWhenBusy("anonymousJoinConference"))
        return;
    if (qstrServer.isEmpty()) {
        qInfo() << "Can not anonymous join conference for the domain address is empty, domain address:" << qstrServer;
        return;
    }
    CCallController::instance()->enableMic(bMicOn);
    CCallController::instance()->enableCamera(bCameraOn);
    m_qstrServerAddress = qstrServer;
    m_iServerPort = iPort;
    m_bUseHttps = bUseHttps;
    setLoginStatus(enums::AnonymousLoggingIn);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv)
        zv->enableSecure(bUseHttps);
    updateValidDisplayName();
    if (m_anonymousJoin) {
        m_anonymousJoin(qstrServer, iPort, qstrConfNumber, m_qstrDisplayName, qstrConfPassword, iNameType);
        return;
    }
    if (!zv)
        return;
    const QByteArray server = utf8(qstrServer), number = utf8(qstrConfNumber);
    QByteArray password = utf8(qstrConfPassword);
    const QString name = m_qstrDisplayName;
    QtConcurrent::run(QThreadPool::globalInstance(), [zv, server, iPort, number, iNameType, name, password]() mutable {
        zv->joinConferenceWithLocation(server.constData(), static_cast<unsigned int>(iPort), number.constData(),
                                       iNameType, name, password.constData());
        wipe(password);
    });
}

bool CLoginManager::urlContactModeLogin()
{
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    CUserConfigUtils *config = userConfig();
    if (!config)
        return false;
    const QString urlAddress = parser->m_qstrServerAddress;
    const QString urlDeployId = parser->m_qstrDeployId;
    const QString configAddress = config->getServerAddress();
    const QString configDeployId = config->getDeployId();
    qInfo() << "url address:" << urlAddress << ", config address:" << configAddress << ", url deploy id:" << urlDeployId
            << ", config deploy id:" << configDeployId;
    const bool match = urlAddress == configAddress || (!urlDeployId.isEmpty() && urlDeployId == configDeployId);
    if (!match)
        return false;
    return loginByConfig();
}

bool CLoginManager::loginByConfig()
{
    CUserConfigUtils *config = userConfig();
    const QString server = config->getServerAddress();
    const QString user = config->getEnterpriseUser();
    QString password = getDecryptedPasswd();
    if (server.isEmpty() || user.isEmpty() || password.isEmpty()) {
        qInfo() << "Can not login";
        return false;
    }
    // What the caller learns is whether a login started.
    const bool started = login(server, user, password, false, false);
    wipe(password);
    return started;
}

void CLoginManager::loginByExternalToken(const QString &qstrServerAddress, const QString &qstrProtocol, int iPort,
                                         const QString &qstrToken)
{
    qInfo() << "serverAddress:" << qstrServerAddress << ", protocol:" << qstrProtocol << ", port:" << iPort
            << ", token:" << CArgumentRedactor::mask(qstrToken);
    m_qstrExternalServerAddress = qstrServerAddress;
    resolveTokenServer(qstrServerAddress, qstrProtocol, iPort, &m_bExternalUseHttps, &m_iExternalServerPort);
    m_qstrLoginToken = qstrToken;
    if (!m_tokenLoginNetworkManager)
        m_tokenLoginNetworkManager = new QNetworkAccessManager(this);
    connect(m_tokenLoginNetworkManager, &QNetworkAccessManager::finished, this,
            &CLoginManager::onSlotGetTokenLoginInfoFinised, Qt::UniqueConnection);
    // The stored https server keeps https even when the link said otherwise.
    const QString protocol =
        m_bExternalUseHttps && qstrProtocol != QLatin1String("https") ? QStringLiteral("https") : qstrProtocol;
    // The token is percent-encoded, so that "&", "#" or "%" in it cannot change the request.
    const QString url = m_qstrTokenLoginUrlTemplate.arg(protocol, qstrServerAddress)
                            .arg(m_iExternalServerPort)
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(qstrToken)));
    qInfo() << "get token login info url:" << CArgumentRedactor::redact(url);
    m_pTokenLoginReply = m_tokenLoginNetworkManager->get(QNetworkRequest(QUrl(url)));
}

void CLoginManager::onSlotGetTokenLoginInfoFinised(QNetworkReply *reply)
{
    if (!reply)
        return;
    const QVariant statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statusCode.isValid())
        qInfo() << "statusCode:" << statusCode.toInt();
    else
        qInfo() << "statusCode is not valid";
    const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    if (reason.isValid())
        qInfo() << "reason:" << reason.toString();

    // The reply that finished is the one handled and released; a request still running stays pending.
    auto release = [this, reply]() {
        if (m_pTokenLoginReply == reply)
            m_pTokenLoginReply = nullptr;
        reply->deleteLater();
    };
    if (reply->error() != QNetworkReply::NoError) {
        qInfo() << "Failed:" << CArgumentRedactor::redact(reply->errorString());
        CUrlJoinConfArgsParser::instance()->clear();
        release();
        return;
    }
    const QByteArray body = reply->readAll();
    qInfo() << "Get token login info:" << CArgumentRedactor::redact(QString::fromUtf8(body));
    QJsonParseError error;
    const QJsonDocument info = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "Failed to parse token info json";
        CUrlJoinConfArgsParser::instance()->clear();
        release();
        return;
    }
    const QString token = info.object().value(QStringLiteral("token")).toString();
    const QString cipher = info.object().value(QStringLiteral("rvqmkey")).toString();
    qInfo() << "token:" << CArgumentRedactor::mask(token) << ", rvqmkey:" << CArgumentRedactor::mask(cipher);

    CZVSdkManager *zv = CZVSdkManager::instance();
    const QByteArray key = appConfig() ? utf8(appConfig()->getTokenLoginKey()) : QByteArray();
    const QByteArray iv = appConfig() ? utf8(appConfig()->getTokenLoginIV()) : QByteArray();
    if (key.isEmpty() || iv.isEmpty())
        qWarning() << "TokenLoginKey or TokenLoginIV is not configured";
    QByteArray plain;
    if (zv && !cipher.isEmpty() && !key.isEmpty() && !iv.isEmpty())
        plain = QByteArray::fromStdString(
            zv->descryptPassword(1, utf8(cipher).constData(), key.constData(), iv.constData()));
    qInfo() << "plain text:" << CArgumentRedactor::mask(QString::fromUtf8(plain));
    const QJsonDocument credentials = QJsonDocument::fromJson(plain, &error);
    wipe(plain);
    if (error.error != QJsonParseError::NoError || !credentials.isObject()) {
        qInfo() << "Failed to parse login info json";
        release();
        return;
    }
    const QString user = credentials.object().value(QStringLiteral("username")).toString();
    QString password = credentials.object().value(QStringLiteral("password")).toString();
    qInfo() << "username:" << user << ", password:" << CArgumentRedactor::mask(password);
    if (user.isEmpty() || password.isEmpty()) {
        qWarning() << "Empty username or password";
        release();
        return;
    }
    qInfo() << "externalLogin";
    externalLogin(user, password);
    wipe(password);
    release();
}

void CLoginManager::externalLogin(const QString &qstrUserName, const QString &qstrPassword)
{
    login(m_qstrExternalServerAddress, qstrUserName, qstrPassword, true, false);
}

// ---------------------------------------------------------------------------------------------------------------
// logout and failure

void CLoginManager::logout()
{
    qInfo() << "zv_app::models::CLoginManager::logout, m_loginStatus:" << int(m_loginStatus);
    if (m_loginStatus == enums::LoggedIn)
        asynLogout("handleAfterLogoutOnNormal");
    else
        handleAfterLogoutOnNormal();
}

void CLoginManager::asynLogout(const char *step)
{
    if (m_pLogoutThread)
        return;
    emit sigShowWaiting();
    qInfo() << "clear login password";
    if (CUserConfigUtils *config = userConfig())
        config->setPassword(QString());
    CZVSdkManager *zv = CZVSdkManager::instance();
    QPointer<CLoginManager> self(this);
    const QByteArray stepName(step);
    QThread *thread = QThread::create([self, zv, stepName]() {
        qInfo() << "logout in thread:" << QThread::currentThreadId();
        if (zv)
            zv->logout();
        QThread *current = QThread::currentThread();
        qInfo() << "logout done, isInterruptionRequested:" << current->isInterruptionRequested()
                << ", thread id:" << QThread::currentThreadId();
        if (current->isInterruptionRequested() || !self) {
            current->deleteLater();
            return;
        }
        QMetaObject::invokeMethod(self, stepName.constData(), Qt::QueuedConnection);
    });
    m_pLogoutThread = thread;
    thread->start(QThread::InheritPriority);
}

void CLoginManager::finishLogoutThread()
{
    if (!m_pLogoutThread)
        return;
    qInfo() << "delete logout thread";
    m_pLogoutThread->deleteLater();
    m_pLogoutThread->wait();
    m_pLogoutThread = nullptr;
}

void CLoginManager::handleAfterLogoutOnNormal()
{
    finishLogoutThread();
    emit sigHideWaiting();
    setLoginStatus(enums::NotLogin);
    if (m_loginProgress == enums::JoinConf)
        return;
    if (m_loginProgress == enums::TwoFactorAuth || m_loginProgress == enums::GraphicCodeAuth)
        setLoginProgress(m_previousLoginProgress);
    else
        setLoginProgress(enums::Initial);
}

void CLoginManager::handleAfterLogoutOnLoggingInFailed()
{
    finishLogoutThread();
    emit sigHideWaiting();
    setLoginStatus(enums::LoginFailed);
    CUrlJoinConfArgsParser::instance()->clear();
    if (m_bWechatBindPending) {
        // The WeChat identity waits for an account: the next account login links it.
        m_bWechatBindPending = false;
        m_bNeedThirdPartyAccountRelevance = true;
        setLoginProgress(enums::BindAccount);
        return;
    }
    if (m_loginProgress == enums::TwoFactorAuth || m_loginProgress == enums::UpdatePassword ||
        m_loginProgress == enums::GraphicCodeAuth)
        setLoginProgress(enums::AccountLogin);
}

void CLoginManager::onLoggingInFailed(bool bForceLogout)
{
    qInfo() << "forceLogout:" << bForceLogout;
    if (bForceLogout) {
        if (m_bIsAutoLoggingIn) {
            emit sigAutoLoggingInFailed();
            m_bIsAutoLoggingIn = false;
        }
        asynLogout("handleAfterLogoutOnLoggingInFailed");
        return;
    }
    handleAfterLogoutOnLoggingInFailed();
}

void CLoginManager::slotOnLoginError(zv::engine::ZVError err)
{
    if (m_loginStatus != enums::LoggingIn)
        return;
    const QString action = QString::fromUtf8(err.action);
    qInfo() << "login error, type:" << err.type << ", action:" << action << ", code:" << err.code;
    const bool secondFactorStep =
        action == QLatin1String("getTwoFactorAuthCode") || action == QLatin1String("loginWithTwoFactorAuthCode");
    // The second factor is asked for (to a known phone, or as a picture), or a second-factor attempt can be
    // repeated: the login stays open for the next step.
    if ((err.code == 1127 && err.args[1][0] != '\0') || err.code == 1133)
        return;
    if (secondFactorStep && (err.code == 1115 || err.code == 1121))
        return;
    if (action == QLatin1String("getVerificationCode"))
        return;
    onLoggingInFailed(true);
}

void CLoginManager::setPasswd(const QString &qstrPassword)
{
    m_qstrPassword = qstrPassword;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->updateLoginPassword(utf8(qstrPassword).constData(), !m_qstrSsoDomain.isEmpty());
}

// ---------------------------------------------------------------------------------------------------------------
// after login

void CLoginManager::onWarn(zv::engine::ZVWarn warn)
{
    qInfo() << "code:" << warn.code;
}

void CLoginManager::onRegister(bool registered)
{
    qInfo() << "registered:" << registered;
    setIsRegistered(registered);
}

void CLoginManager::onLoginSucceed(zv::engine::ZVUserInfo user)
{
    qInfo() << "userId:" << quint64(user.userId);
    const QString oldToken = QString::fromUtf8(m_loginUserInfo.token);
    m_loginUserInfo = user;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!m_loginUserInfo.featureSupport.cameraEnabled && zv && zv->cameraEnabled())
        zv->enableCamera(false);
    if (m_loginStatus == enums::LoggingIn) {
        if (m_loginUserInfo.daysBeforePasswordExpiration == 0) {
            qInfo() << "daysBeforePasswordExpiration is 0 and set loginStatus to NotLogin";
            setLoginStatus(enums::NotLogin);
            return;
        }
        qInfo() << "Login succeed and should download avatar";
        const QString avatar = config ? config->getHeaderImagePath() : QString();
        if (!avatar.isEmpty() && QFile::exists(avatar)) {
            if (QFile::remove(avatar))
                qInfo() << "avatar file is removed";
            else
                qInfo() << "Failed to remove avatar file";
        } else {
            qInfo() << "avatar file is not existed";
        }
        downloadLoginUserAvatar();
    }
    if (config) {
        config->setIsConfRunning(false);
        config->setRunningConfId(QString());
    }
    const bool anonymous = m_loginStatus == enums::AnonymousLoggingIn || m_loginStatus == enums::AnonymousLoggedIn;
    const enums::LoginStatus newStatus = anonymous ? enums::AnonymousLoggedIn : enums::LoggedIn;
    qInfo() << "login mode:" << m_loginMode;
    storeLoginInfo(anonymous);

    const bool velkin = isVelkinVersionAtLeast(QString::fromLatin1(kWebView2VelkinVersion));
    const bool os = helpers::COperatingSystem::instance()->isWebView2RuntimeAvailable();
    m_bWebView2Enabled = velkin && os;
    qInfo() << "velkin support webview2:" << velkin << ", os support webview2:" << os
            << ", app support webview2:" << m_bWebView2Enabled;
    setDisplayName(QString::fromUtf8(m_loginUserInfo.displayName));

    qInfo() << "Login successfully, set m_loginStatus to:" << int(newStatus);
    setLoginStatus(newStatus);
    if (m_bNeedThirdPartyAccountRelevance)
        startThirdPartyAccountRelevance();

    const QString newToken = QString::fromUtf8(m_loginUserInfo.token);
    qInfo() << "ori token:" << CArgumentRedactor::mask(oldToken)
            << ", current token:" << CArgumentRedactor::mask(newToken);
    if (!oldToken.isEmpty() && oldToken != newToken) {
        qInfo() << "token changed";
        emit sigLoginTokenChanged();
    }
    qInfo() << "set login progress to proper value to go to proper page when logout";
    if (m_loginProgress == enums::UpdatePassword)
        setLoginProgress(enums::AccountLogin);
}

void CLoginManager::storeLoginInfo(bool bAnonymous)
{
    CUserConfigUtils *config = userConfig();
    if (!config)
        return;
    switch (m_loginMode) {
    case WeChat:
        return;
    case Message:
        config->setPhoneNumber(m_qstrPhoneNumber);
        return;
    default:
        break;
    }
    qInfo() << "m_qstrServerAddress:" << m_qstrServerAddress;
    if (bAnonymous) {
        qInfo() << "do not save login info for anonymous login";
        return;
    }
    qInfo() << "save login info";
    config->setServerInfo(m_qstrServerAddress, m_iServerPort, m_bUseHttps);
    config->setLoginMode(m_loginMode);
    switch (m_loginMode) {
    case AccountToken:
        qInfo() << "save login token:" << CArgumentRedactor::mask(m_qstrLoginToken)
                << ", account:" << m_qstrLoginAccount;
        config->setLoginAccount(m_qstrLoginAccount);
        config->setLoginToken(m_qstrLoginToken);
        break;
    case External:
    case IAM:
        qInfo() << "save login token:" << CArgumentRedactor::mask(m_qstrLoginToken);
        config->setLoginToken(m_qstrLoginToken);
        break;
    case Normal:
        qInfo() << "loginStatus:" << int(m_loginStatus) << ", username:" << m_qstrUserName;
        config->setUser(m_qstrUserName);
        qInfo() << "username in config:" << config->getEnterpriseUser();
        setEncryptedPasswd(m_qstrPassword);
        break;
    case Linkdood:
        // The account of an earlier login is not this one: its remembered password must not sign in for it.
        config->setPassword(QString());
        break;
    default:
        break;
    }
    config->setDeployId(QString::fromUtf8(m_loginUserInfo.deployId));
}

void CLoginManager::startThirdPartyAccountRelevance()
{
    if (m_pThirdPartyAccountRelevanceThread)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    QPointer<CLoginManager> self(this);
    const QByteArray appId = utf8(m_qstrWechatAppId);
    QByteArray code = utf8(m_qstrWechatAuthCode);
    QThread *thread = QThread::create([self, zv, appId, code]() mutable {
        qInfo() << "thirdPartyAccountRelevance in thread:" << QThread::currentThreadId();
        if (!zv->isThirdPartyAccountRelevanced("wechat"))
            zv->thirdPartyAccountRelevance("wechat", appId.constData(), code.constData());
        wipe(code);
        QThread *current = QThread::currentThread();
        qInfo() << "thirdPartyAccountRelevance done, isInterruptionRequested:" << current->isInterruptionRequested()
                << ", thread id:" << QThread::currentThreadId();
        if (current->isInterruptionRequested() || !self) {
            current->deleteLater();
            return;
        }
        QMetaObject::invokeMethod(self, "thirdPartyAccountRelevanceEnd", Qt::QueuedConnection);
    });
    m_pThirdPartyAccountRelevanceThread = thread;
    thread->start(QThread::InheritPriority);
}

void CLoginManager::thirdPartyAccountRelevanceEnd()
{
    if (!m_pThirdPartyAccountRelevanceThread)
        return;
    m_pThirdPartyAccountRelevanceThread->deleteLater();
    m_pThirdPartyAccountRelevanceThread->wait();
    m_pThirdPartyAccountRelevanceThread = nullptr;
}

void CLoginManager::updateLoginToken()
{
    if (m_loginStatus != enums::LoggedIn && m_loginStatus != enums::AnonymousLoggedIn) {
        qInfo() << "Can't update login token for not login.";
        return;
    }
    qInfo() << "Update login token.";
    m_bUpdateToken = true;
    CZVSdkManager *zv = CZVSdkManager::instance();
    zv::engine::ZVUserInfo user;
    user.clear();
    if (zv && zv->getUserInfo(user))
        onGetUserInfo(user);
    else
        qInfo() << "Failed to update login token";
}

void CLoginManager::onGetUserInfo(zv::engine::ZVUserInfo userInfo)
{
    const QString current = QString::fromUtf8(m_loginUserInfo.token);
    const QString fresh = QString::fromUtf8(userInfo.token);
    qInfo() << "current token:" << CArgumentRedactor::mask(current) << ", new token:" << CArgumentRedactor::mask(fresh);
    const bool changed = current != fresh;
    m_loginUserInfo = userInfo;
    const QString name = QString::fromUtf8(m_loginUserInfo.displayName);
    qInfo() << "token changed:" << changed << ", displayName" << name;
    setDisplayName(name);
    if (changed) {
        m_bUpdateToken = false;
        emit sigLoginTokenChanged();
    }
}

void CLoginManager::slotOnUserInfoIndication(zv::engine::ZVUserInfo userInfo)
{
    qInfo() << "current token:" << CArgumentRedactor::mask(QString::fromUtf8(m_loginUserInfo.token))
            << ", new token:" << CArgumentRedactor::mask(QString::fromUtf8(userInfo.token))
            << ", m_bUpdateToken:" << m_bUpdateToken;
    if (m_bUpdateToken)
        onGetUserInfo(userInfo);
}

QString CLoginManager::avatarTempPath() const
{
    // Named after a digest of the token: the token itself is a secret and must not shape a path.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray(m_loginUserInfo.token), QCryptographicHash::Sha256).toHex().left(16);
    return CUserConfigUtils::getUserConfigPath() + QLatin1Char('/') + QString::fromLatin1(digest) +
           QStringLiteral("_header.jpg");
}

void CLoginManager::downloadLoginUserAvatar()
{
    m_qstrAvatarTempPath = avatarTempPath();
    qInfo() << "Begin to download avatar to:" << m_qstrAvatarTempPath;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->downloadUserImage(QFile::encodeName(m_qstrAvatarTempPath).constData());
}

void CLoginManager::onDownloadUserImageComplete(std::string szPath)
{
    const QString path = QString::fromStdString(szPath);
    // Only the file this model asked for is taken and removed.
    if (m_qstrAvatarTempPath.isEmpty() ||
        QFileInfo(path).absoluteFilePath() != QFileInfo(m_qstrAvatarTempPath).absoluteFilePath()) {
        qWarning() << "Ignore an avatar downloaded to an unexpected path:" << path;
        return;
    }
    const QString avatar = userConfig() ? userConfig()->getHeaderImagePath() : QString();
    if (!avatar.isEmpty() && QFile::copy(path, avatar))
        setAvatarDownloadedOk(true);
    else
        qWarning() << "Failed to copy avatar file";
    if (!QFile::remove(path))
        qWarning() << "Failed to remove download avatar temp file:" << path;
    m_qstrAvatarTempPath.clear();
}

QString CLoginManager::getLoggedInUserAvatarPath()
{
    const QString avatar = userConfig() ? userConfig()->getHeaderImagePath() : QString();
    if (m_bAvatarDownloadedOk && !avatar.isEmpty()) {
        const QFileInfo info(avatar);
        if (info.size() != 0)
            return avatar;
        qWarning() << "Downloaded avatar file size is 0, so use default avatar";
    }
    return m_qstrDefaultAvatarPath;
}

void CLoginManager::disableWebView2(const QString &qstrReason)
{
    if (!m_bWebView2Enabled)
        return;
    qWarning() << "disable webview2, reason:" << qstrReason;
    m_bWebView2Enabled = false;
    emit sigWebView2Disabled();
}

bool CLoginManager::isVelkinVersionAtLeast(const QString &qstrVersion) const
{
    return isVersionAtLeast(QString::fromUtf8(m_loginUserInfo.velkinVersion), qstrVersion);
}

bool CLoginManager::isVersionAtLeast(const QString &qstrCurrent, const QString &qstrWanted)
{
    const QString wanted = qstrWanted.trimmed();
    if (qstrCurrent == wanted)
        return true;
    if (qstrCurrent.isEmpty() || wanted.isEmpty())
        return false;
    const QStringList current = qstrCurrent.split(QLatin1Char('.'));
    const QStringList other = wanted.split(QLatin1Char('.'));
    const int shared = qMin(current.size(), other.size());
    for (int i = 0; i < shared; ++i) {
        const qlonglong a = current.at(i).toLongLong();
        const qlonglong b = other.at(i).toLongLong();
        if (a != b)
            return a > b;
    }
    return current.size() > other.size();
}

} // namespace models
} // namespace zv_app
