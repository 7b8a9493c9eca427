/*
 * Finds the user's data folders, opens config.ini in one of them and gives typed access to its
 * entries, with passwords and tokens held in a CSecretStore instead of the file. initInstance()
 * must come first: it works out the program name, which the folder search needs, and then creates
 * the single object. The constructor hands clear-text secrets of older files to the store, and
 * they leave the file once the keychain confirms the write. initValues() then upgrades older files
 * to version 3. Setters save the file at once, while secrets load and are written in the
 * background as soon as an application object exists.
 */
#include "helpers/cuserconfigutils.h"
#include "helpers/cuserconfigutils_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cdatapathcheck.h"
#include "helpers/cearlylogcache.h"
#include "helpers/clogsetup.h"
#include "helpers/csecretstore.h"
#include "helpers/userconfigkeys.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>

namespace zv_app {
namespace helpers {

namespace {

// Stored in the file as text; initValues() picks entries by position, so the order must stay as it
// is.
const char *const kServiceTypeNames[3] = {"None", "Enterprise", "Cloud"};

// Names of the secrets in the keychain.
const QString kSecretEnterprisePassword = QStringLiteral("EnterprisePassword");
const QString kSecretLoginToken = QStringLiteral("LoginToken");
const QString kSecretProxyPassword = QStringLiteral("NetworkProxy.Password");
// Kept only so that a clear-text cloud password of a current file leaves the file; nothing reads it back.
const QString kSecretCloudPassword = QStringLiteral("CloudPassword");

// Guards the folder fields of the class. It is not recursive, so code that holds it must not call
// getUserConfigPath() or userFolder(), which take it themselves.
QMutex s_pathMutex;

// format must contain exactly one %s and no other conversion, as the value is the only argument
// passed.
void printLine(const char *format, const QString &value)
{
    std::printf(format, value.toLocal8Bit().constData());
    std::fflush(stdout);
}

// The folders are settled before the log exists (it is written into one of them): a line about them then waits in
// the early cache as well, which goes into the log once the log is there.
void logFolderNote(const QString &text)
{
    qWarning().noquote() << text;
    if (CLogSetup::logFilePath().isEmpty())
        CEarlyLogCache::append(text);
}

void logTightened(const QStringList &tightened)
{
    for (const QString &path : tightened)
        logFolderNote(QStringLiteral("Made private (mode 0700), it was writable by group or others: ") + path);
}

} // namespace

using namespace userconfig_detail;

QString CUserConfigUtils::m_qstrAppName;
QString CUserConfigUtils::m_qstrAppPath;
// This and the next four fields are used under s_pathMutex. An empty config or engine path means
// that it has not been worked out yet.
QString CUserConfigUtils::m_qstrUserConfigPath;
QString CUserConfigUtils::m_qstrKXDataPath;
QString CUserConfigUtils::m_qstrEmbeddingDataPath;
QString CUserConfigUtils::m_qstrEmbeddingDataPathProblem;
bool CUserConfigUtils::m_bUserConfigPathIsOwn = false;
// Null before initInstance() and after releaseInstance(), so instance() can return null. A pointer
// taken earlier is dangling once the object has been released.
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
    // Must precede userFolder() and the constructor: the program name is part of the data folder
    // and of the keychain service name. It also runs on repeated calls, which otherwise change
    // nothing.
    parseAppNameAndPath(argv0);
    if (s_pInstance)
        return;
    QMutexLocker locker(&s_mutex);
    // Checked again under the lock, as another thread may have created the object in the meantime.
    if (s_pInstance)
        return;
    // A configuration folder that others could have written to is not read: the settings then last for the run.
    const QString dir = userFolder(QStringLiteral("Zelvio/Config"), "user config");
    const QString path = dir.isEmpty() ? QString() : dir + QStringLiteral("/config.ini");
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

// A null argv0 clears both names and skips the lookup. Otherwise argv0 is only the fallback for an
// unreadable /proc/self/exe.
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

// Splits at the last slash and cuts the name at its first dot: "/opt/app/client.bin" gives
// "client" and "/opt/app". A bare "client" has no folder and gets the current one. Either output
// pointer may be null.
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
    // The search starts at index 1, so a leading dot belongs to the name: ".client" stays whole,
    // while "client.bin.old" becomes "client".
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

// Tries three places in order: the host's embedding folder, the user's application-data folder and
// the program's own folder. The first usable one is cached, so later calls return it without
// checking again.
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

    QString userPath;
    // Both results belong to this search and are reset, since an earlier one may have ended
    // differently before resetCachedPaths().
    m_qstrEmbeddingDataPathProblem.clear();
    m_bUserConfigPathIsOwn = false;
    if (!m_qstrEmbeddingDataPath.isEmpty()) {
        // The host's folder, and the application's folder in it, are used only when they are private folders of
        // this user; otherwise the user's own application-data folder stays.
        QString reason;
        const QString safe = CDataPathCheck::safeDataPath(m_qstrEmbeddingDataPath, &reason);
        // Two checks in a row, first the host's folder and then the application's folder in it.
        // Whichever fails leaves userPath empty, and its reason is kept for
        // embeddingDataPathProblem().
        if (!safe.isEmpty())
            userPath = CDataPathCheck::privateFolder(safe, m_qstrAppName, &reason);
        if (userPath.isEmpty()) {
            m_qstrEmbeddingDataPathProblem = reason;
            qWarning() << "The embedding data path is not used:" << reason;
        }
    }

    // The generic data folder is the counterpart of the Windows application-data folder: the application's
    // own name is appended below, not by Qt.
    QString appData = getCurrentUserAppDataPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // The program folder comes in here only if neither the host nor the system names a data
    // folder. A usable embedding folder skips both branches.
    if (userPath.isEmpty() && appData.isEmpty()) {
        userPath = m_qstrAppPath;
    } else if (userPath.isEmpty()) {
        printLine("appData: %s\n", appData);
        appData.replace(QLatin1Char('\\'), QLatin1Char('/'));
        printLine("parsed appData: %s\n", appData);
        QString reason;
        QStringList tightened;
        // The base folder must exist before the application's folder in it can be checked. If
        // mkpath fails, reason stays empty and the log line below names the folder itself.
        if (QDir().mkpath(appData))
            userPath = CDataPathCheck::tightenedFolder(appData, m_qstrAppName, &tightened, &reason);
        logTightened(tightened);
        // True only for the standard data folder, not for the host's or the program's.
        // userFolder() relies on this to choose how strict to be.
        m_bUserConfigPathIsOwn = !userPath.isEmpty();
        if (userPath.isEmpty()) {
            logFolderNote(QStringLiteral("The user data folder is not used: ") + (reason.isEmpty() ? appData : reason));
            userPath = m_qstrAppPath;
        }
    }
    qInfo() << "m_qstrUserConfigPath:" << userPath;
    m_qstrUserConfigPath = userPath;
    return userPath;
}

// Takes effect only if set before the first getUserConfigPath(), or after resetCachedPaths(),
// because a cached folder is not searched for again.
void CUserConfigUtils::setEmbeddingDataPath(const QString &dataPath)
{
    QMutexLocker locker(&s_pathMutex);
    m_qstrEmbeddingDataPath = dataPath;
}

QString CUserConfigUtils::embeddingDataPathProblem()
{
    // Makes sure the search has run, as the problem text is a by-product of it. It must happen
    // before the lock is taken, since the call locks the same mutex.
    getUserConfigPath();
    QMutexLocker locker(&s_pathMutex);
    return m_qstrEmbeddingDataPathProblem;
}

// The lock is given up during the search because userFolder() takes it too. Two threads may
// therefore both search at first use, and the later result is the one kept.
QString CUserConfigUtils::getKXDataPath()
{
    {
        QMutexLocker locker(&s_pathMutex);
        if (!m_qstrKXDataPath.isEmpty())
            return m_qstrKXDataPath;
    }
    QString path = userFolder(QStringLiteral("kxData"), "engine data");
    // The engine needs some folder, so a refused one is replaced by the program's. The
    // configuration has no such fallback: initInstance() goes on without a file path.
    if (path.isEmpty())
        path = m_qstrAppPath;
    QMutexLocker locker(&s_pathMutex);
    m_qstrKXDataPath = path;
    return path;
}

// Returns the checked folder below the user's data folder, or an empty string after logging why it
// was refused. Callers must handle the empty result.
QString CUserConfigUtils::userFolder(const QString &relative, const char *what)
{
    // Called before the flag is read, because this call is what sets the flag.
    const QString user = getUserConfigPath();
    bool own = false;
    {
        QMutexLocker locker(&s_pathMutex);
        own = m_bUserConfigPathIsOwn;
    }
    // Only below the user's own data folder is an open folder taken as an earlier version's: a host's data folder
    // and what is in it must already be private.
    QString reason;
    QStringList tightened;
    const QString path = own ? CDataPathCheck::tightenedFolder(user, relative, &tightened, &reason)
                             : CDataPathCheck::privateFolder(user, relative, &reason);
    logTightened(tightened);
    if (path.isEmpty())
        logFolderNote(QStringLiteral("The %1 folder is not used: %2").arg(QLatin1String(what), reason));
    return path;
}

// Forgets the results but keeps the embedding path, so the next call searches again with it. An
// existing object keeps the file it was created with.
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
        // A file is created only if none exists. One that is there but cannot be loaded is left as
        // it is, not overwritten.
        if (!QFileInfo::exists(configFilePath) && !m_configUtils.create(configFilePath))
            qWarning() << "Failed to create CUserConfigUtils";
    }

    const QString appName = m_qstrAppName.isEmpty() ? QStringLiteral("Quorvane") : m_qstrAppName;
    // The service name contains the program name and the file path, so each configuration file has
    // its own set of keychain entries. A change to this text makes secrets stored earlier
    // impossible to find.
    m_pSecretStore =
        new CSecretStore(appName + QStringLiteral(" user configuration ") + configFilePath,
                         {kSecretEnterprisePassword, kSecretLoginToken, kSecretProxyPassword, kSecretCloudPassword});
    // Connected before any secret is handed over, so that no result of a write is missed.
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

    // A missing version reads as 0, so a new file passes through here as well. It comes out as
    // version 2 and leaves the step to 3 to initValues().
    if (m_configUtils.getInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 0) < 2) {
        m_configUtils.setString(keys::DisplayName.section, keys::DisplayName.name, "");
        m_configUtils.setString(keys::ScreenPicPath.section, keys::ScreenPicPath.name, "");
        m_configUtils.setInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 2);
        saveConfig();
    }
}

// Writes still under way are not awaited here. The store's waitForPendingWrites() has to run
// earlier, while the application object exists.
CUserConfigUtils::~CUserConfigUtils()
{
    delete m_pSecretStore;
    m_pSecretStore = nullptr;
}

QString CUserConfigUtils::configFilePath() const
{
    return m_qstrConfigFilePath;
}

// Queues a clear-text value for the keychain but leaves the file alone until the write is
// confirmed, so a failure loses nothing and the next start tries again. The file's value wins over
// one in the keychain, because the store does not let a read replace a waiting write.
void CUserConfigUtils::takeLegacySecret(const UserConfigKey &key, const QString &secretKey)
{
    const std::string value = m_configUtils.getString(key.section, key.name, "");
    if (value.empty())
        return;
    qInfo() << "Clear-text" << key.name << "found in the user config; moving it to the keychain";
    // Noted before the write is queued, so that onSecretWritten() knows which file entry belongs
    // to the secret.
    m_legacySecretEntries.insert(secretKey, qMakePair(QByteArray(key.section), QByteArray(key.name)));
    m_pSecretStore->setValue(secretKey, QString::fromStdString(value));
}

void CUserConfigUtils::onSecretWritten(const QString &secretKey, bool ok)
{
    // The note is kept after a failure, so a later successful write of the same secret in this run
    // still clears the file.
    if (!ok)
        return;
    QMutexLocker locker(&m_mutex);
    const auto entries = m_legacySecretEntries.values(secretKey);
    if (entries.isEmpty())
        return;
    // Dropped once handled; later writes of this secret then find no entries and do not save the
    // file again.
    m_legacySecretEntries.remove(secretKey);
    for (const auto &entry : entries) {
        if (m_configUtils.removeKey(entry.first.constData(), entry.second.constData()))
            qInfo() << "Clear-text" << entry.second.constData() << "removed from the user config";
    }
    saveConfig();
}

// Upgrades a file below version 3 to the single service type "Enterprise". Cloud settings move
// into the enterprise ones, and a cloud login ends up as an enterprise login without a server
// address.
void CUserConfigUtils::initValues()
{
    QMutexLocker locker(&m_mutex);
    qInfo() << "CUserConfigUtils::initValues";
    reloadEffectiveRenderMode();

    // A file already at version 3 needs nothing more. The render mode is reloaded above this
    // check, so that happens for every file.
    if (m_configUtils.getInt(keys::ConfigFileVersion.section, keys::ConfigFileVersion.name, 0) >= 3)
        return;
    const std::string serviceType = m_configUtils.getString(keys::ServiceType.section, keys::ServiceType.name, "");
    if (serviceType == kServiceTypeNames[2]) {
        m_configUtils.setString(keys::ServiceType.section, keys::ServiceType.name, kServiceTypeNames[1]);
        saveConfig();
        // An address left over from an earlier enterprise setup would send the cloud account to
        // the wrong server.
        if (!getEnterpriseServerAddress().isEmpty())
            setEnterpriseServerAddress(QString());
        setEnterpriseUser(text(keys::CloudUser));
        const QString cloudPassword = text(keys::CloudPassword);
        // The secret gets a new name here, from cloud to enterprise, so the note ties the
        // enterprise secret to the cloud entry in the file. It has to exist before the password is
        // set below, or the clear text would stay behind.
        if (!cloudPassword.isEmpty())
            m_legacySecretEntries.insert(kSecretEnterprisePassword, qMakePair(QByteArray(keys::CloudPassword.section),
                                                                              QByteArray(keys::CloudPassword.name)));
        // Also called with an empty password, which removes an enterprise password kept from
        // before instead of pairing it with the cloud user.
        setEnterprisePassword(cloudPassword);
        setEnterpriseSSO(text(keys::CloudSSO));
        setEnterprisePhoneNumber(text(keys::PhoneNumber));
    } else if (serviceType == kServiceTypeNames[1]) {
        const CloudServer cloud = cloudServer();
        // Host, port and HTTPS must all match the cloud server. Then the address becomes empty,
        // the port 0 and HTTPS 1; if just the port differs, the file names a server of its own and
        // all three stay.
        if (getEnterpriseServerAddress() == cloud.host && getEnterpriseServerPort() == cloud.port &&
            getEnterpriseUseHttps() == cloud.https) {
            setText(keys::EnterpriseServerAddress, QString());
            setNumber(keys::ServerPort, 0);
            setNumber(keys::UseHttps, 1);
        }
    } else {
        // "None", a missing entry and unknown text all end up here and become "Enterprise".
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
    // A failure is only logged. The changed values stay in memory and go out with the next save
    // that succeeds.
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

// Off unless the entry says "true" in any letter case. A missing entry or a text such as "yes" is
// false here but true under falseRule().
bool CUserConfigUtils::trueRule(const UserConfigKey &key)
{
    return text(key).toLower() == QLatin1String("true");
}

// The opposite default: on unless the entry says "false" in any letter case, so a missing entry is
// true.
bool CUserConfigUtils::falseRule(const UserConfigKey &key)
{
    return text(key).toLower() != QLatin1String("false");
}

void CUserConfigUtils::setSwitch(const UserConfigKey &key, bool value)
{
    m_configUtils.setString(key.section, key.name, value ? "true" : "false");
    saveConfig();
}

// missingValue applies only if the key is absent. A key that is present counts as set for 1 alone;
// 0, 2 or text that is no number gives false.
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

// Maps stored text to its position in names. The comparison is case-sensitive, and a missing or
// unknown text gives defaultIndex, which must itself lie between 0 and count - 1.
int CUserConfigUtils::nameIndex(const UserConfigKey &key, const char *const *names, int count, int defaultIndex)
{
    const std::string stored = m_configUtils.getString(key.section, key.name, names[defaultIndex]);
    for (int i = 0; i < count; ++i) {
        if (stored == names[i])
            return i;
    }
    return defaultIndex;
}

// An index outside the table stores an empty text, which nameIndex() reads back as its default.
void CUserConfigUtils::setName(const UserConfigKey &key, const char *const *names, int count, int index)
{
    m_configUtils.setString(key.section, key.name, (index >= 0 && index < count) ? names[index] : "");
    saveConfig();
}

// Bytes that are not Base64 are skipped by fromBase64(), so a damaged entry yields odd or empty
// text, not an error.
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

// May be called repeatedly, as the store ignores a load once one has started.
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

// Answers from memory without waiting, so the result is empty until the load has finished. A
// caller that needs the password at startup waits for the store's sigLoaded.
QString CUserConfigUtils::getEnterprisePassword()
{
    ensureSecretsLoading();
    return m_pSecretStore->value(kSecretEnterprisePassword);
}

// False means that no keychain is reachable and the password lasts for this run only. An empty
// value deletes the stored password.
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

} // namespace helpers
} // namespace zv_app

namespace {

// The configuration is made before the application object; the secrets load as soon as an event loop can
// carry the keychain's answers.
void startSecretLoadWithTheApplication()
{
    // Null if the application object is made before initInstance(). The load then starts with the
    // first use of a secret, through ensureSecretsLoading().
    if (zv_app::helpers::CUserConfigUtils *cfg = zv_app::helpers::CUserConfigUtils::instance()) {
        zv_app::helpers::CSecretStore *store = cfg->secretStore();
        // Queued, because the application object is still being constructed when this runs. With
        // the store as the context object, the call is dropped if the store is deleted first.
        QMetaObject::invokeMethod(
            store, [store] { store->startLoad(); }, Qt::QueuedConnection);
    }
}

} // namespace

// Qt calls the function from the QCoreApplication constructor, so main needs no call of its own.
Q_COREAPP_STARTUP_FUNCTION(startSecretLoadWithTheApplication)
