#include "helpers/cuserconfigutils.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cdatapathcheck.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/csecretstore.h"
#include "helpers/userconfigkeys.h"
#include "platform/d3d12support.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QOperatingSystemVersion>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>

namespace zv_app {
namespace helpers {

namespace {

const char *const kConfig = "Config";
const char *const kSiteName = "SiteName";
const char *const kRunningStatus = "RunningStatus";
const char *const kConferenceIds = "ConferenceIdsSetting";
const char *const kNetworkProxy = "NetworkProxy";

const char *const kConfIdsCount = "ConfIdsCount";
const char *const kConfIdsPrefix = "ConfIds_";
const char *const kHeaderImageName = "header.jpg";

const char *const kServiceTypeNames[3] = {"None", "Enterprise", "Cloud"};

// Names of the secrets in the keychain.
const QString kSecretEnterprisePassword = QStringLiteral("EnterprisePassword");
const QString kSecretLoginToken = QStringLiteral("LoginToken");
const QString kSecretProxyPassword = QStringLiteral("NetworkProxy.Password");
// Kept only so that a clear-text cloud password of a current file leaves the file; nothing reads it back.
const QString kSecretCloudPassword = QStringLiteral("CloudPassword");

QMutex s_pathMutex;

void printLine(const char *format, const QString &value)
{
    std::printf(format, value.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool makePrivateDir(const QString &path)
{
    if (QDir(path).exists())
        return true;
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(path).exists();
}

// The cloud server of the application configuration; without one, as for an empty address.
struct CloudServer
{
    QString host;
    int port = 80;
    bool https = false;
};

CloudServer cloudServer()
{
    CloudServer cloud;
    if (const CAppConfigUtils *app = CAppConfigUtils::instance()) {
        cloud.host = app->m_qstrCloudServerAddress;
        cloud.port = app->m_iCloudServerPort;
        cloud.https = app->m_bCloudUseHttps;
    }
    return cloud;
}

} // namespace

QString CUserConfigUtils::m_qstrAppName;
QString CUserConfigUtils::m_qstrAppPath;
QString CUserConfigUtils::m_qstrUserConfigPath;
QString CUserConfigUtils::m_qstrKXDataPath;
CUserConfigUtils *CUserConfigUtils::s_pInstance = nullptr;
QMutex CUserConfigUtils::s_mutex;

// The last two name the account-token and Varnok logins, so that they read back as what they were.
const char *const CUserConfigUtils::s_loginModeNames[8] = {"Normal",   "WeChat", "Message",      "Linkdood",
                                                           "External", "IAM",    "AccountToken", "Varnok"};
const char *const CUserConfigUtils::s_siteNameDisplayModeNames[2] = {"Enable", "Auto"};
const char *const CUserConfigUtils::s_siteNamePositionNames[6] = {"LeftTop",    "Top",    "RightTop",
                                                                  "LeftBottom", "Bottom", "RightBottom"};
const char *const CUserConfigUtils::s_loginStatusNames[6] = {"NotLogin",    "LoggedIn",          "LoggingIn",
                                                             "LoginFailed", "AnonymousLoggedIn", "AnonymousLoggingIn"};

// ---------------------------------------------------------------------------------------------------------------
// class-wide

void CUserConfigUtils::initInstance(const char *argv0)
{
    parseAppNameAndPath(argv0);
    if (s_pInstance)
        return;
    QMutexLocker locker(&s_mutex);
    if (s_pInstance)
        return;
    const QString dir = getUserConfigPath() + QStringLiteral("/Zelvio/Config");
    if (!makePrivateDir(dir))
        qWarning() << "Can not create the user config folder:" << dir;
    const QString path = dir + QStringLiteral("/config.ini");
    qInfo() << "userConfigPath:" << path;
    s_pInstance = new CUserConfigUtils(path);
}

CUserConfigUtils *CUserConfigUtils::instance()
{
    return s_pInstance;
}

void CUserConfigUtils::releaseInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_pInstance)
        return;
    qInfo() << "CUserConfigUtils::releaseInstance";
    delete s_pInstance;
    s_pInstance = nullptr;
}

void CUserConfigUtils::parseAppNameAndPath(const char *argv0)
{
    qInfo() << "pszAppFullName:" << (argv0 ? argv0 : "(null)");
    if (!argv0) {
        m_qstrAppName.clear();
        m_qstrAppPath.clear();
        return;
    }
    // The program's own file is the reliable source; argv[0] may be a bare name found through PATH.
    QString fullPath = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (fullPath.isEmpty())
        fullPath = QString::fromLocal8Bit(argv0);
    splitAppNameAndPath(fullPath, &m_qstrAppName, &m_qstrAppPath);
    qInfo() << "m_qstrAppName:" << m_qstrAppName;
    qInfo() << "m_qstrAppPath:" << m_qstrAppPath;
    printLine("m_qstrAppName: %s\n", m_qstrAppName);
    printLine("m_qstrAppPath: %s\n", m_qstrAppPath);
}

void CUserConfigUtils::splitAppNameAndPath(const QString &fullPath, QString *appName, QString *appPath)
{
    QString name;
    QString path;
    int pos = fullPath.lastIndexOf(QDir::separator());
    qInfo() << "QDir::separator():" << QDir::separator() << ", iPos:" << pos;
    if (pos >= 1) {
        name = fullPath.mid(pos + 1);
        path = fullPath.left(pos);
    } else {
        pos = fullPath.lastIndexOf(QLatin1Char('/'));
        if (pos < 1) {
            name = fullPath;
            path = QDir::currentPath();
        } else {
            name = fullPath.mid(pos + 1);
            path = fullPath.left(pos);
            if (!fullPath.startsWith(QLatin1Char('/')))
                path = QDir::currentPath() + QLatin1Char('/') + path;
        }
    }
    const int dot = name.indexOf(QLatin1Char('.'), 1);
    if (dot > 0)
        name = name.left(dot);
    if (appName)
        *appName = name;
    if (appPath)
        *appPath = path;
}

bool CUserConfigUtils::isRunAsAdmin()
{
    // Linux has no elevated token for a desktop user's process; root is the nearest thing.
    const bool admin = ::geteuid() == 0;
    qInfo() << "isAdmin: " << admin;
    return admin;
}

QString CUserConfigUtils::getCurrentUserAppDataPath(const QString &appDataPath)
{
    // An elevated Windows process looks up the console user's folder in the registry. Here a process of root
    // keeps its own folder: writing root-owned files into another user's home would lock that user out.
    isRunAsAdmin();
    return appDataPath;
}

QString CUserConfigUtils::getUserConfigPath()
{
    QMutexLocker locker(&s_pathMutex);
    printLine("m_qstrUserConfigPath: %s\n", m_qstrUserConfigPath);
    qInfo() << "m_qstrUserConfigPath:" << m_qstrUserConfigPath
            << ", m_qstrUserConfigPath.isEmpty:" << m_qstrUserConfigPath.isEmpty();
    if (!m_qstrUserConfigPath.isEmpty())
        return m_qstrUserConfigPath;
    std::printf("m_qstrUserConfigPath is empty\n");
    qInfo() << "m_qstrUserConfigPath is empty";

    // The generic data folder is the counterpart of the Windows application-data folder: the application's
    // own name is appended below, not by Qt.
    QString appData = getCurrentUserAppDataPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const models::CMeetingFrameWorkArgsParser *mfw = models::CMeetingFrameWorkArgsParser::instance();
    if (mfw->isValid() && !mfw->getDataPath().isEmpty()) {
        // The host's folder is used only when it is an existing folder of this user; otherwise the
        // user's own application-data folder stays.
        QString reason;
        const QString safe = CDataPathCheck::safeDataPath(mfw->getDataPath(), &reason);
        if (!safe.isEmpty())
            appData = safe;
        else
            qWarning() << "The embedding data path is not used:" << reason;
    }

    QString userPath;
    if (appData.isEmpty()) {
        userPath = m_qstrAppPath;
    } else {
        printLine("appData: %s\n", appData);
        appData.replace(QLatin1Char('\\'), QLatin1Char('/'));
        printLine("parsed appData: %s\n", appData);
        userPath = appData + QLatin1Char('/') + m_qstrAppName;
    }
    if (!QDir(userPath).exists()) {
        qDebug() << "m_qstrUserConfigPath:"
                 << "!dir.exists";
        if (!makePrivateDir(userPath))
            userPath = m_qstrAppPath;
    }
    qInfo() << "m_qstrUserConfigPath:" << userPath;
    m_qstrUserConfigPath = userPath;
    return userPath;
}

QString CUserConfigUtils::getKXDataPath()
{
    {
        QMutexLocker locker(&s_pathMutex);
        if (!m_qstrKXDataPath.isEmpty())
            return m_qstrKXDataPath;
    }
    QString path = getUserConfigPath() + QStringLiteral("/kxData");
    if (!makePrivateDir(path))
        path = m_qstrAppPath;
    QMutexLocker locker(&s_pathMutex);
    m_qstrKXDataPath = path;
    return path;
}

void CUserConfigUtils::resetCachedPaths()
{
    QMutexLocker locker(&s_pathMutex);
    m_qstrUserConfigPath.clear();
    m_qstrKXDataPath.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// construction

CUserConfigUtils::CUserConfigUtils(const QString &configFilePath)
    : m_qstrConfigFilePath(configFilePath)
{
    qInfo() << "CUserConfigUtils::CUserConfigUtils:" << configFilePath;
    if (!m_configUtils.load(configFilePath)) {
        qWarning() << "Failed to open CUserConfigUtils";
        if (!QFileInfo::exists(configFilePath) && !m_configUtils.create(configFilePath))
            qWarning() << "Failed to create CUserConfigUtils";
    }

    const QString appName = m_qstrAppName.isEmpty() ? QStringLiteral("Quorvane") : m_qstrAppName;
    m_pSecretStore =
        new CSecretStore(appName + QStringLiteral(" user configuration ") + configFilePath,
                         {kSecretEnterprisePassword, kSecretLoginToken, kSecretProxyPassword, kSecretCloudPassword});
    QObject::connect(m_pSecretStore, &CSecretStore::sigWriteFinished, m_pSecretStore,
                     [this](const QString &key, bool ok) { onSecretWritten(key, ok); });
    // Older files kept these in clear: they move to the keychain and leave the file once stored there.
    takeLegacySecret(keys::EnterprisePassword, kSecretEnterprisePassword);
    takeLegacySecret(keys::LoginToken, kSecretLoginToken);
    takeLegacySecret(keys::NetworkProxyPassword, kSecretProxyPassword);
    // An older file's cloud password becomes the account password when the file is upgraded (initValues); a
    // current file has no use for it, but it must not stay in clear either.
    if (m_configUtils.getInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 0) >= 3)
        takeLegacySecret(keys::CloudPassword, kSecretCloudPassword);

    if (m_configUtils.getInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 0) < 2) {
        m_configUtils.setString(keys::DisplayName.section, keys::DisplayName.name, "");
        m_configUtils.setString(keys::ScreenPicPath.section, keys::ScreenPicPath.name, "");
        m_configUtils.setInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 2);
        saveConfig();
    }
}

CUserConfigUtils::~CUserConfigUtils()
{
    delete m_pSecretStore;
    m_pSecretStore = nullptr;
}

QString CUserConfigUtils::configFilePath() const
{
    return m_qstrConfigFilePath;
}

void CUserConfigUtils::takeLegacySecret(const UserConfigKey &key, const QString &secretKey)
{
    const std::string value = m_configUtils.getString(key.section, key.name, "");
    if (value.empty())
        return;
    qInfo() << "Clear-text" << key.name << "found in the user config; moving it to the keychain";
    m_legacySecretEntries.insert(secretKey, qMakePair(QByteArray(key.section), QByteArray(key.name)));
    m_pSecretStore->setValue(secretKey, QString::fromStdString(value));
}

void CUserConfigUtils::onSecretWritten(const QString &secretKey, bool ok)
{
    if (!ok)
        return;
    QMutexLocker locker(&m_mutex);
    const auto entries = m_legacySecretEntries.values(secretKey);
    if (entries.isEmpty())
        return;
    m_legacySecretEntries.remove(secretKey);
    for (const auto &entry : entries) {
        if (m_configUtils.removeKey(entry.first.constData(), entry.second.constData()))
            qInfo() << "Clear-text" << entry.second.constData() << "removed from the user config";
    }
    saveConfig();
}

void CUserConfigUtils::initValues()
{
    QMutexLocker locker(&m_mutex);
    qInfo() << "CUserConfigUtils::initValues";
    reloadEffectiveRenderMode();

    if (m_configUtils.getInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 0) >= 3)
        return;
    const std::string serviceType = m_configUtils.getString(keys::ServiceType.section, keys::ServiceType.name, "");
    if (serviceType == kServiceTypeNames[2]) {
        m_configUtils.setString(keys::ServiceType.section, keys::ServiceType.name, kServiceTypeNames[1]);
        saveConfig();
        if (!getEnterpriseServerAddress().isEmpty())
            setEnterpriseServerAddress(QString());
        setEnterpriseUser(text(keys::CloudUser));
        const QString cloudPassword = text(keys::CloudPassword);
        if (!cloudPassword.isEmpty())
            m_legacySecretEntries.insert(kSecretEnterprisePassword, qMakePair(QByteArray(keys::CloudPassword.section),
                                                                              QByteArray(keys::CloudPassword.name)));
        setEnterprisePassword(cloudPassword);
        setEnterpriseSSO(text(keys::CloudSSO));
        setEnterprisePhoneNumber(text(keys::PhoneNumber));
    } else if (serviceType == kServiceTypeNames[1]) {
        const CloudServer cloud = cloudServer();
        if (getEnterpriseServerAddress() == cloud.host && getEnterpriseServerPort() == cloud.port &&
            getEnterpriseUseHttps() == cloud.https) {
            setText(keys::EnterpriseServerAddress, QString());
            setNumber(keys::ServerPort, 0);
            setNumber(keys::UseHttps, 1);
        }
    } else {
        m_configUtils.setString(keys::ServiceType.section, keys::ServiceType.name, kServiceTypeNames[1]);
        saveConfig();
    }
    m_configUtils.setInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 3);
    saveConfig();
}

// ---------------------------------------------------------------------------------------------------------------
// stored forms

void CUserConfigUtils::saveConfig()
{
    if (!m_configUtils.save())
        qWarning() << "Failed to save the user config:" << m_qstrConfigFilePath;
}

QString CUserConfigUtils::text(const UserConfigKey &key)
{
    return QString::fromStdString(m_configUtils.getString(key.section, key.name, ""));
}

void CUserConfigUtils::setText(const UserConfigKey &key, const QString &value)
{
    m_configUtils.setString(key.section, key.name, value.toStdString());
    saveConfig();
}

bool CUserConfigUtils::getRawIsEmpty(const UserConfigKey &key)
{
    return m_configUtils.getString(key.section, key.name, "").empty();
}

bool CUserConfigUtils::trueRule(const UserConfigKey &key)
{
    return text(key).toLower() == QLatin1String("true");
}

bool CUserConfigUtils::falseRule(const UserConfigKey &key)
{
    return text(key).toLower() != QLatin1String("false");
}

void CUserConfigUtils::setSwitch(const UserConfigKey &key, bool value)
{
    m_configUtils.setString(key.section, key.name, value ? "true" : "false");
    saveConfig();
}

bool CUserConfigUtils::flag(const UserConfigKey &key, bool missingValue)
{
    if (!m_configUtils.hasKey(key.section, key.name))
        return missingValue;
    return m_configUtils.getInt(key.section, key.name, 0) == 1;
}

void CUserConfigUtils::setFlag(const UserConfigKey &key, bool value)
{
    setNumber(key, value ? 1 : 0);
}

int CUserConfigUtils::number(const UserConfigKey &key, int missingValue)
{
    return m_configUtils.getInt(key.section, key.name, missingValue);
}

void CUserConfigUtils::setNumber(const UserConfigKey &key, int value)
{
    m_configUtils.setInt(key.section, key.name, value);
    saveConfig();
}

int CUserConfigUtils::nameIndex(const UserConfigKey &key, const char *const *names, int count, int defaultIndex)
{
    const std::string stored = m_configUtils.getString(key.section, key.name, names[defaultIndex]);
    for (int i = 0; i < count; ++i) {
        if (stored == names[i])
            return i;
    }
    return defaultIndex;
}

void CUserConfigUtils::setName(const UserConfigKey &key, const char *const *names, int count, int index)
{
    m_configUtils.setString(key.section, key.name, (index >= 0 && index < count) ? names[index] : "");
    saveConfig();
}

QString CUserConfigUtils::base64Text(const UserConfigKey &key)
{
    const QByteArray raw = QByteArray::fromStdString(m_configUtils.getString(key.section, key.name, ""));
    const QByteArray decoded = QByteArray::fromBase64(raw);
    return QString::fromUtf8(decoded.constData()); // up to the first zero byte
}

void CUserConfigUtils::setBase64Text(const UserConfigKey &key, const QString &value)
{
    m_configUtils.setString(key.section, key.name, value.toUtf8().toBase64().toStdString());
    saveConfig();
}

// ---------------------------------------------------------------------------------------------------------------
// secrets

CSecretStore *CUserConfigUtils::secretStore() const
{
    return m_pSecretStore;
}

void CUserConfigUtils::loadSecrets()
{
    m_pSecretStore->startLoad();
}

bool CUserConfigUtils::areSecretsLoaded() const
{
    return m_pSecretStore->isLoaded();
}

void CUserConfigUtils::ensureSecretsLoading()
{
    // The first use of a secret once the application object exists starts the load, so that secrets set or
    // asked for reach the keychain even where nobody called loadSecrets().
    if (QCoreApplication::instance() && !m_pSecretStore->isLoadStarted())
        m_pSecretStore->startLoad();
}

QString CUserConfigUtils::getEnterprisePassword()
{
    ensureSecretsLoading();
    return m_pSecretStore->value(kSecretEnterprisePassword);
}

bool CUserConfigUtils::setEnterprisePassword(const QString &value)
{
    ensureSecretsLoading();
    return m_pSecretStore->setValue(kSecretEnterprisePassword, value);
}

bool CUserConfigUtils::setPassword(const QString &value)
{
    return setEnterprisePassword(value);
}

QString CUserConfigUtils::getLoginToken()
{
    ensureSecretsLoading();
    return m_pSecretStore->value(kSecretLoginToken);
}

bool CUserConfigUtils::setLoginToken(const QString &value)
{
    ensureSecretsLoading();
    return m_pSecretStore->setValue(kSecretLoginToken, value);
}

QString CUserConfigUtils::getProxyPassword()
{
    ensureSecretsLoading();
    return m_pSecretStore->value(kSecretProxyPassword);
}

bool CUserConfigUtils::setProxyPassword(const QString &value)
{
    ensureSecretsLoading();
    return m_pSecretStore->setValue(kSecretProxyPassword, value);
}

// ---------------------------------------------------------------------------------------------------------------
// files

QString CUserConfigUtils::getHeaderImagePath()
{
    QMutexLocker locker(&m_mutex);
    if (m_qstrHeaderImagePath.isEmpty())
        m_qstrHeaderImagePath = getUserConfigPath() + QLatin1Char('/') + QLatin1String(kHeaderImageName);
    return m_qstrHeaderImagePath;
}

QString CUserConfigUtils::getP2PHeadImagePath()
{
    return getUserConfigPath() + QStringLiteral("/p2phead.jpg");
}

// ---------------------------------------------------------------------------------------------------------------
// render mode

void CUserConfigUtils::reloadEffectiveRenderMode()
{
    const std::string custom = m_configUtils.getString(keys::CustomRenderMode.section, keys::CustomRenderMode.name, "");
    qInfo() << "custom mode in config:" << custom.c_str();
    int mode = enums::RenderMode_QImage;
    if (!custom.empty()) {
        mode = CAppConfigUtils::getRenderModeByName(custom.c_str());
    } else {
        qInfo() << "empty custom render mode and use app value";
        if (const CAppConfigUtils *app = CAppConfigUtils::instance())
            mode = app->getRenderMode();
    }
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() == QOperatingSystemVersion::Windows &&
        os <= QOperatingSystemVersion(QOperatingSystemVersion::Windows, 6, 1)) {
        qInfo() << "Running in win7, set effective render mode to qimage";
        mode = enums::RenderMode_QImage;
    } else if (mode == enums::RenderMode_D3D12 && !platform::isD3D12Supported()) {
        qInfo() << "render mode d3d12 is set, but the system does not support d3d12, so change render mode to qimage";
        mode = enums::RenderMode_QImage;
    }
    m_iEffectiveRenderMode = mode;
    qInfo() << "effective render mode:" << mode;
}

int CUserConfigUtils::getEffectiveRenderMode()
{
    if (m_bIsIntelIris) {
        qInfo() << "intel iris opengl renderer and set to available renders";
        if (m_iEffectiveRenderMode != enums::RenderMode_QImage && m_iEffectiveRenderMode != enums::RenderMode_D3D12)
            return enums::RenderMode_QImage;
    }
    return m_iEffectiveRenderMode;
}

int CUserConfigUtils::getCustomRenderMode()
{
    QMutexLocker locker(&m_mutex);
    const std::string custom = m_configUtils.getString(keys::CustomRenderMode.section, keys::CustomRenderMode.name, "");
    if (custom.empty())
        return getEffectiveRenderMode();
    const int index = CAppConfigUtils::getRenderModeByName(custom.c_str());
    if (m_bDesktopOpenGLUnusable && index == enums::RenderMode_OpenGL) {
        qInfo()
            << "desktop opengl is unusable and custom render mode is opengl, so change custom render mode to openglES";
        setCustomRenderMode(enums::RenderMode_OpenGLES);
        return enums::RenderMode_OpenGLES;
    }
    return index;
}

void CUserConfigUtils::setCustomRenderMode(int index)
{
    const QString name = CAppConfigUtils::getRenderModeName(index);
    qInfo() << "custom render mode:" << name;
    setText(keys::CustomRenderMode, name);
}

// ---------------------------------------------------------------------------------------------------------------
// server

QString CUserConfigUtils::getServerAddress()
{
    const QString stored = getEnterpriseServerAddress();
    return stored.isEmpty() ? cloudServer().host : stored;
}

int CUserConfigUtils::getServerPort()
{
    QMutexLocker locker(&m_mutex);
    if (!getEnterpriseServerAddress().isEmpty())
        return getEnterpriseServerPort();
    const CloudServer cloud = cloudServer();
    return cloud.host.isEmpty() ? 0 : cloud.port;
}

bool CUserConfigUtils::getUseHttps()
{
    QMutexLocker locker(&m_mutex);
    if (!getEnterpriseServerAddress().isEmpty())
        return getEnterpriseUseHttps();
    const CloudServer cloud = cloudServer();
    return cloud.host.isEmpty() ? true : cloud.https;
}

bool CUserConfigUtils::hasServerAddress()
{
    return !getEnterpriseServerAddress().trimmed().isEmpty();
}

void CUserConfigUtils::setServerInfo(const QString &address, int port, bool useHttps)
{
    QMutexLocker locker(&m_mutex);
    const CloudServer cloud = cloudServer();
    // Host, port and HTTPS go to disk in one save: a crash between separate saves could pair a new host with
    // the old scheme.
    const bool cloudDefault = address == cloud.host && port == cloud.port && useHttps == cloud.https;
    m_configUtils.setString(keys::EnterpriseServerAddress.section, keys::EnterpriseServerAddress.name,
                            cloudDefault ? std::string() : address.toStdString());
    m_configUtils.setInt(keys::ServerPort.section, keys::ServerPort.name, cloudDefault ? 0 : port);
    m_configUtils.setInt(keys::UseHttps.section, keys::UseHttps.name, cloudDefault || useHttps ? 1 : 0);
    saveConfig();
}

QString CUserConfigUtils::getEnterpriseServerAddress()
{
    return text(keys::EnterpriseServerAddress);
}
void CUserConfigUtils::setEnterpriseServerAddress(const QString &value)
{
    setText(keys::EnterpriseServerAddress, value);
}

int CUserConfigUtils::getEnterpriseServerPort()
{
    QMutexLocker locker(&m_mutex);
    const int port = number(keys::ServerPort, 0);
    if (port != 0)
        return port;
    return getEnterpriseUseHttps() ? 443 : 80;
}

bool CUserConfigUtils::getEnterpriseUseHttps()
{
    return number(keys::UseHttps, 0) == 1;
}
QString CUserConfigUtils::getServerPortText()
{
    return text(keys::ServerPortText);
}
void CUserConfigUtils::setServerPortText(const QString &value)
{
    setText(keys::ServerPortText, value);
}
bool CUserConfigUtils::hasServerPortText()
{
    return !text(keys::ServerPortText).isEmpty();
}

// ---------------------------------------------------------------------------------------------------------------
// account

QString CUserConfigUtils::getEnterpriseUser()
{
    return text(keys::EnterpriseUser);
}
void CUserConfigUtils::setEnterpriseUser(const QString &value)
{
    setText(keys::EnterpriseUser, value);
}
void CUserConfigUtils::setUser(const QString &value)
{
    setEnterpriseUser(value);
}
QString CUserConfigUtils::getEnterpriseSSO()
{
    return text(keys::EnterpriseSSO);
}
void CUserConfigUtils::setEnterpriseSSO(const QString &value)
{
    setText(keys::EnterpriseSSO, value);
}
void CUserConfigUtils::setSSO(const QString &value)
{
    setEnterpriseSSO(value);
}
QString CUserConfigUtils::getEnterprisePhoneNumber()
{
    return text(keys::EnterprisePhoneNumber);
}
void CUserConfigUtils::setEnterprisePhoneNumber(const QString &value)
{
    setText(keys::EnterprisePhoneNumber, value);
}
void CUserConfigUtils::setPhoneNumber(const QString &value)
{
    setEnterprisePhoneNumber(value);
}
QString CUserConfigUtils::getLoginAccount()
{
    return text(keys::LoginAccount);
}
void CUserConfigUtils::setLoginAccount(const QString &value)
{
    setText(keys::LoginAccount, value);
}
int CUserConfigUtils::getLoginMode()
{
    return nameIndex(keys::LoginMode, s_loginModeNames, 8, 0);
}
void CUserConfigUtils::setLoginMode(int index)
{
    setName(keys::LoginMode, s_loginModeNames, 8, index);
}
int CUserConfigUtils::getLoginStatus()
{
    return nameIndex(keys::LoginStatus, s_loginStatusNames, 6, 0);
}
void CUserConfigUtils::setLoginStatus(int status)
{
    setName(keys::LoginStatus, s_loginStatusNames, 6, status);
}
QString CUserConfigUtils::getDeployId()
{
    return text(keys::DeployId);
}
void CUserConfigUtils::setDeployId(const QString &value)
{
    setText(keys::DeployId, value);
}
QString CUserConfigUtils::getLastLoginVelkinVersion()
{
    return text(keys::LastLoginVelkinVersion);
}
void CUserConfigUtils::setLastLoginVelkinVersion(const QString &value)
{
    setText(keys::LastLoginVelkinVersion, value);
}
QString CUserConfigUtils::getLanguage()
{
    return text(keys::language);
}
void CUserConfigUtils::setLanguage(const QString &value)
{
    setText(keys::language, value);
}
QString CUserConfigUtils::getDisplayName()
{
    return base64Text(keys::DisplayNameUtf8);
}
void CUserConfigUtils::setDisplayName(const QString &value)
{
    setBase64Text(keys::DisplayNameUtf8, value);
}

QString CUserConfigUtils::getScreenPicPath()
{
    const QString stored = base64Text(keys::ScreenPicPathUtf8);
    return stored.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) : stored;
}

void CUserConfigUtils::setScreenPicPath(const QString &value)
{
    setBase64Text(keys::ScreenPicPathUtf8, value);
}
QString CUserConfigUtils::getVirtualBackground()
{
    return text(keys::VirtualBackground);
}
void CUserConfigUtils::setVirtualBackground(const QString &value)
{
    setText(keys::VirtualBackground, value);
}
bool CUserConfigUtils::getRememberMe()
{
    return flag(keys::RememberMe, true);
}
void CUserConfigUtils::setRememberMe(bool value)
{
    setFlag(keys::RememberMe, value);
}

// ---------------------------------------------------------------------------------------------------------------
// preferences

int CUserConfigUtils::getBandwidth()
{
    if (m_configUtils.hasKey(keys::Bandwidth.section, keys::Bandwidth.name))
        return number(keys::Bandwidth, 0);
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    return app ? app->getDefaultValueBandwidth() : 2048;
}

void CUserConfigUtils::setBandwidth(int value)
{
    setNumber(keys::Bandwidth, value);
}

int CUserConfigUtils::getMaxDisplayedParticipantsInGalleryMode()
{
    const int value = number(keys::MaxDisplayedParticipantsInGalleryMode, 0);
    if (value != 0)
        return value;
    return trueRule(keys::Enable4x4Layout) ? 16 : 9;
}

void CUserConfigUtils::setMaxDisplayedParticipantsInGalleryMode(int value)
{
    setNumber(keys::MaxDisplayedParticipantsInGalleryMode, value);
}

int CUserConfigUtils::getDisableTime()
{
    const int value = number(keys::DisableTime, 0);
    return value == 0 ? 2 : value;
}

void CUserConfigUtils::setDisableTime(int value)
{
    qInfo() << "disable time:" << value;
    setNumber(keys::DisableTime, value);
}

int CUserConfigUtils::getSitenameFontSizeLevel()
{
    return number(keys::SitenameFontSizeLevel, 3);
}
void CUserConfigUtils::setSitenameFontSizeLevel(int value)
{
    setNumber(keys::SitenameFontSizeLevel, value);
}
int CUserConfigUtils::getDeviceAudioBuildInProcess()
{
    return number(keys::DeviceAudioBuildInProcess, 0);
}
void CUserConfigUtils::setDeviceAudioBuildInProcess(int value)
{
    setNumber(keys::DeviceAudioBuildInProcess, value);
}
int CUserConfigUtils::getEnterSendMessageFlag()
{
    return number(keys::EnterSendMessageFlag, 0);
}
void CUserConfigUtils::setEnterSendMessageFlag(int value)
{
    setNumber(keys::EnterSendMessageFlag, value);
}

bool CUserConfigUtils::getAutoAnswer()
{
    return trueRule(keys::AntoAnswer);
}
void CUserConfigUtils::setAutoAnswer(bool value)
{
    setSwitch(keys::AntoAnswer, value);
}
bool CUserConfigUtils::getAutoHidePartyName()
{
    return trueRule(keys::AutoHidePartyName);
}
void CUserConfigUtils::setAutoHidePartyName(bool value)
{
    setSwitch(keys::AutoHidePartyName, value);
}
bool CUserConfigUtils::getAutoCaptureWin()
{
    return trueRule(keys::autoCaptureWin);
}
void CUserConfigUtils::setAutoCaptureWin(bool value)
{
    setSwitch(keys::autoCaptureWin, value);
}
bool CUserConfigUtils::getEnableHowlingSuppression()
{
    return trueRule(keys::EnableHowlingSuppression);
}
void CUserConfigUtils::setEnableHowlingSuppression(bool value)
{
    setSwitch(keys::EnableHowlingSuppression, value);
}
bool CUserConfigUtils::getFullScreenOnCallConnected()
{
    return trueRule(keys::FullScreenOnCallConnected);
}
void CUserConfigUtils::setFullScreenOnCallConnected(bool value)
{
    setSwitch(keys::FullScreenOnCallConnected, value);
}
bool CUserConfigUtils::getEnableHardDecode()
{
    return trueRule(keys::EnableHardDecode);
}
void CUserConfigUtils::setEnableHardDecode(bool value)
{
    setSwitch(keys::EnableHardDecode, value);
}
bool CUserConfigUtils::getEnableHardEncode()
{
    return trueRule(keys::EnableHardEncode);
}
void CUserConfigUtils::setEnableHardEncode(bool value)
{
    setSwitch(keys::EnableHardEncode, value);
}
bool CUserConfigUtils::getOpenNewWinInContentStream()
{
    return trueRule(keys::openNewWinInContentStream);
}
void CUserConfigUtils::setOpenNewWinInContentStream(bool value)
{
    setSwitch(keys::openNewWinInContentStream, value);
}
bool CUserConfigUtils::getMirrorMyVideo()
{
    return trueRule(keys::MirrorMyVideo);
}
void CUserConfigUtils::setMirrorMyVideo(bool value)
{
    setSwitch(keys::MirrorMyVideo, value);
}
bool CUserConfigUtils::getAINoiseSuppression()
{
    return falseRule(keys::AINoiseSuppression);
}
void CUserConfigUtils::setAINoiseSuppression(bool value)
{
    setSwitch(keys::AINoiseSuppression, value);
}
bool CUserConfigUtils::getDisableMicOnJoinConfInGeneral()
{
    return falseRule(keys::DisableMicOnJoinConfInGeneral);
}
void CUserConfigUtils::setDisableMicOnJoinConfInGeneral(bool value)
{
    setSwitch(keys::DisableMicOnJoinConfInGeneral, value);
}
bool CUserConfigUtils::getDisablePrompt()
{
    return falseRule(keys::DisablePrompt);
}
void CUserConfigUtils::setDisablePrompt(bool value)
{
    setSwitch(keys::DisablePrompt, value);
}
bool CUserConfigUtils::getEnableQtWebengineChromiumFlags()
{
    return falseRule(keys::EnableQtWebengineChromiumFlags);
}

bool CUserConfigUtils::getDisableCameraOnJoinConfInGeneral()
{
    if (getRawIsEmpty(keys::DisableCameraOnJoinConfInGeneral)) {
        const CAppConfigUtils *app = CAppConfigUtils::instance();
        return app ? app->getInitialDefaultValueCamera() : false;
    }
    return trueRule(keys::DisableCameraOnJoinConfInGeneral);
}

void CUserConfigUtils::setDisableCameraOnJoinConfInGeneral(bool value)
{
    setSwitch(keys::DisableCameraOnJoinConfInGeneral, value);
}

bool CUserConfigUtils::getEnableHD()
{
    if (getRawIsEmpty(keys::enableHD)) {
        const CAppConfigUtils *app = CAppConfigUtils::instance();
        return app ? app->getDefaultValueHD() : false;
    }
    return trueRule(keys::enableHD);
}

void CUserConfigUtils::setEnableHD(bool value)
{
    setSwitch(keys::enableHD, value);
}

bool CUserConfigUtils::getEnableHighFPS()
{
    if (getRawIsEmpty(keys::enableHighFPS)) {
        const CAppConfigUtils *app = CAppConfigUtils::instance();
        return app ? app->getDefaultValueHighFPS() : true;
    }
    return falseRule(keys::enableHighFPS);
}

void CUserConfigUtils::setEnableHighFPS(bool value)
{
    setSwitch(keys::enableHighFPS, value);
}

bool CUserConfigUtils::getUnmuteNoConfirmOption()
{
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    if (!app || !app->getShowUnmuteNoConfirmOption())
        return false;
    if (getRawIsEmpty(keys::UnmuteNoConfirmOption))
        return app->getUnmuteNoConfirmOptionDefault();
    return trueRule(keys::UnmuteNoConfirmOption);
}

void CUserConfigUtils::setUnmuteNoConfirmOption(bool value)
{
    setSwitch(keys::UnmuteNoConfirmOption, value);
}

// ---------------------------------------------------------------------------------------------------------------
// site name

int CUserConfigUtils::getSiteNameDisplayMode()
{
    return nameIndex(keys::SiteNameDisplayMode, s_siteNameDisplayModeNames, 2, 0);
}
void CUserConfigUtils::setSiteNameDisplayMode(int index)
{
    setName(keys::SiteNameDisplayMode, s_siteNameDisplayModeNames, 2, index);
}
int CUserConfigUtils::getSiteNamePosition()
{
    return nameIndex(keys::SiteNamePosition, s_siteNamePositionNames, 6, 3);
}
void CUserConfigUtils::setSiteNamePosition(int index)
{
    setName(keys::SiteNamePosition, s_siteNamePositionNames, 6, index);
}
int CUserConfigUtils::getSiteNameSize()
{
    return number(keys::SiteNameSize, 15);
}
void CUserConfigUtils::setSiteNameSize(int value)
{
    setNumber(keys::SiteNameSize, value);
}
int CUserConfigUtils::getSiteNameTransparent()
{
    return number(keys::SiteNameTransparent, 50);
}
void CUserConfigUtils::setSiteNameTransparent(int value)
{
    setNumber(keys::SiteNameTransparent, value);
}

QString CUserConfigUtils::getSiteNameColor()
{
    return QString::fromStdString(
        m_configUtils.getString(keys::SiteNameColor.section, keys::SiteNameColor.name, "FFFFFF/000000"));
}

void CUserConfigUtils::setSiteNameColor(const QString &value)
{
    setText(keys::SiteNameColor, value);
}
int CUserConfigUtils::getAINoiseSuppressionLevel()
{
    return number(keys::SiteNameAINoiseSuppressionLevel, 3);
}
void CUserConfigUtils::setAINoiseSuppressionLevel(int value)
{
    setNumber(keys::SiteNameAINoiseSuppressionLevel, value);
}

// ---------------------------------------------------------------------------------------------------------------
// running status

bool CUserConfigUtils::getIsConfRunning()
{
    return flag(keys::RunningStatusIsConfRunning, false);
}
void CUserConfigUtils::setIsConfRunning(bool value)
{
    setFlag(keys::RunningStatusIsConfRunning, value);
}
QString CUserConfigUtils::getRunningConfId()
{
    return text(keys::RunningStatusConfId);
}
void CUserConfigUtils::setRunningConfId(const QString &value)
{
    setText(keys::RunningStatusConfId, value);
}

// ---------------------------------------------------------------------------------------------------------------
// history

QList<QPair<QString, QString>> CUserConfigUtils::getConferenceIds()
{
    QMutexLocker locker(&m_mutex);
    QList<QPair<QString, QString>> ids;
    int count = m_configUtils.getInt(kConferenceIds, kConfIdsCount, 0);
    if (count <= 0)
        return ids;
    if (count > kMaxConferenceIds) {
        qWarning() << "ConfIdsCount out of range, reading the first" << kMaxConferenceIds << "of" << count;
        count = kMaxConferenceIds;
    }
    ids.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::string key = kConfIdsPrefix + std::to_string(i);
        const std::string titleKey = key + "_title";
        ids.append(qMakePair(QString::fromStdString(m_configUtils.getString(kConferenceIds, key.c_str(), "")),
                             QString::fromStdString(m_configUtils.getString(kConferenceIds, titleKey.c_str(), ""))));
    }
    return ids;
}

void CUserConfigUtils::setConferenceIds(const QList<QPair<QString, QString>> &ids)
{
    QMutexLocker locker(&m_mutex);
    m_configUtils.setInt(kConferenceIds, kConfIdsCount, ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const std::string key = kConfIdsPrefix + std::to_string(i);
        const std::string titleKey = key + "_title";
        m_configUtils.setString(kConferenceIds, key.c_str(), ids.at(i).first.toStdString());
        m_configUtils.setString(kConferenceIds, titleKey.c_str(), ids.at(i).second.toStdString());
    }
    saveConfig();
}

// ---------------------------------------------------------------------------------------------------------------
// proxy

int CUserConfigUtils::getProxyType()
{
    return number(keys::NetworkProxyType, 0);
}
void CUserConfigUtils::setProxyType(int value)
{
    setNumber(keys::NetworkProxyType, value);
}
QString CUserConfigUtils::getProxyHostName()
{
    return text(keys::NetworkProxyHostName);
}
void CUserConfigUtils::setProxyHostName(const QString &value)
{
    setText(keys::NetworkProxyHostName, value);
}
unsigned int CUserConfigUtils::getProxyPort()
{
    return m_configUtils.getUInt(keys::NetworkProxyPort.section, keys::NetworkProxyPort.name, 0);
}

void CUserConfigUtils::setProxyPort(unsigned int value)
{
    m_configUtils.setString(keys::NetworkProxyPort.section, keys::NetworkProxyPort.name, std::to_string(value));
    saveConfig();
}

QString CUserConfigUtils::getProxyUser()
{
    return text(keys::NetworkProxyUser);
}
void CUserConfigUtils::setProxyUser(const QString &value)
{
    setText(keys::NetworkProxyUser, value);
}

} // namespace helpers
} // namespace zv_app

namespace {

// The configuration is made before the application object; the secrets load as soon as an event loop can
// carry the keychain's answers.
void startSecretLoadWithTheApplication()
{
    if (zv_app::helpers::CUserConfigUtils *cfg = zv_app::helpers::CUserConfigUtils::instance()) {
        zv_app::helpers::CSecretStore *store = cfg->secretStore();
        QMetaObject::invokeMethod(
            store, [store] { store->startLoad(); }, Qt::QueuedConnection);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startSecretLoadWithTheApplication)
