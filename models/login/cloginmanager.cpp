#include "models/login/cloginmanager.h"
#include "models/login/cloginmanager_p.h"

#include "helpers/cworkerthreads.h"
#include "models/engine/czvsdkmanager.h"

#include <QDebug>
#include <QHostInfo>
#include <QThread>

#include <algorithm>

namespace zv_app {
namespace models {

CLoginManager g_loginManager;

using namespace loginmanager_detail;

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
    helpers::CWorkerThreads::releaseWithOwner(m_pLogoutThread);
    helpers::CWorkerThreads::releaseWithOwner(m_pThirdPartyAccountRelevanceThread);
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
    // The automatic login is over once its login is: a later sign-out is not an automatic login still running.
    if (status != enums::LoggingIn)
        m_bIsAutoLoggingIn = false;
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
    // The engine writes its checked form: from now on nothing else is read.
    if (!encrypted.empty())
        config->setRememberedPasswordChecked();
}

QString CLoginManager::getDecryptedPasswd()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!config)
        return QString();
    const QString stored = config->getEnterprisePassword();
    if (!zv)
        return QString();
    const bool checked = config->getRememberedPasswordChecked();
    if (stored.isEmpty()) {
        // Nothing remembered (the keychain answered): a password of an older form showing up later is not read.
        if (!checked && config->areSecretsLoaded())
            config->setRememberedPasswordChecked();
        return QString();
    }
    const QByteArray key = appConfig() ? utf8(appConfig()->getPasswordStorageKey()) : QByteArray();
    std::string plain =
        zv->descryptPassword(2, utf8(stored).constData(), key.isEmpty() ? nullptr : key.constData(), "");
    if (!plain.empty()) {
        config->setRememberedPasswordChecked();
        QString password = QString::fromStdString(plain);
        std::fill(plain.begin(), plain.end(), '\0');
        return password;
    }
    // The engine reads only its checked form. A text it refuses is one of an older version, read once, or one that
    // was changed (the check stripped so that it would decrypt to a password of someone else's choice) or was
    // written under another key: not used.
    if (!checked)
        return upgradeRememberedPassword(stored, key);
    qWarning() << "The remembered password could not be read; it is not used";
    return QString();
}

QString CLoginManager::upgradeRememberedPassword(const QString &stored, const QByteArray &key)
{
    // Older versions remembered the password without the engine's check: Base64 of the IV and the cipher text. It
    // is read once, with the IV given beside it, and stored anew in the checked form; whatever comes of it, from
    // now on only the checked form is read.
    CUserConfigUtils *config = userConfig();
    config->setRememberedPasswordChecked();
    const auto raw = QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    std::string plain;
    if (raw && raw.decoded.size() > 16) {
        const QByteArray iv = raw.decoded.left(16).toBase64();
        const QByteArray cipher = raw.decoded.mid(16).toBase64();
        plain = CZVSdkManager::instance()->descryptPassword(2, cipher.constData(),
                                                            key.isEmpty() ? nullptr : key.constData(), iv.constData());
    }
    if (plain.empty()) {
        qWarning() << "The remembered password could not be read; it is not used";
        return QString();
    }
    qInfo() << "The remembered password was of an older form; it is stored anew in the checked form";
    QString password = QString::fromStdString(plain);
    std::fill(plain.begin(), plain.end(), '\0');
    setEncryptedPasswd(password);
    return password;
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

} // namespace models
} // namespace zv_app
