#pragma once

#include "helpers/cconfigutils.h"
#include "helpers/rendermodetype.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QRecursiveMutex>
#include <QString>

#include <type_traits>

namespace zv_app {
namespace helpers {

class CSecretStore;
struct UserConfigKey;

// Everything the client remembers per user between runs, in "config.ini" below the user configuration folder
// ("<U>/Zelvio/Config/config.ini"), plus where per-user files live and the effective render mode.
//
// Getters never fail: a missing or bad value gives the key's default. Every setter saves the whole file at
// once (atomically). Safe to call from any thread: the store is locked and values are handed out as copies.
//
// Passwords and tokens ("EnterprisePassword", "LoginToken", the proxy "Password") are kept in the system
// keychain, never in config.ini: see secretStore(). Their getters answer from memory. The load starts by itself
// once the application object exists (or with loadSecrets()); where a secret is needed early, wait for
// CSecretStore::sigLoaded. Before shutdown, secretStore()->waitForPendingWrites() lets queued writes finish.
class CUserConfigUtils
{
public:
    // Class-wide set-up. initInstance derives the application name and folder from argv0 (the program's own
    // path where the system tells it), creates "<U>/Zelvio/Config" and loads or creates config.ini there.
    static void initInstance(const char *argv0);
    static CUserConfigUtils *instance();
    static void releaseInstance();

    static void parseAppNameAndPath(const char *argv0);
    // The name/folder split of a program path (the rule parseAppNameAndPath applies).
    static void splitAppNameAndPath(const QString &fullPath, QString *appName, QString *appPath);
    // U: the user configuration folder (application-data folder + "/" + application name, or the embedding
    // host's data path instead of the application-data folder). Computed once and cached. U is a private folder
    // (CDataPathCheck), made with mode 0700 when missing; when none can be had, the program's folder. In the
    // user's own data folder, U and the folders below it that an earlier version left open to the group (a umask
    // of 002) are made private instead of refused (CDataPathCheck::tightenedFolder), so their settings are kept.
    static QString getUserConfigPath();
    // The data folder an embedding host names, empty when the client runs on its own. Set at start-up before the
    // first getUserConfigPath(), which uses it only when it and U in it are private folders (CDataPathCheck).
    static void setEmbeddingDataPath(const QString &dataPath);
    // Why the embedding host's data folder was not used, empty when it was used or none was named.
    static QString embeddingDataPathProblem();
    static QString getCurrentUserAppDataPath(const QString &appDataPath);
    static bool isRunAsAdmin();
    // "<U>/kxData", a private folder created when missing; cached.
    static QString getKXDataPath();
    // The folder `relative` ("a" or "a/b") below U, for the client's own files there: made with mode 0700 when
    // missing, taken as CDataPathCheck takes it (an open folder of an earlier version made private in the user's
    // own data folder). Empty when it is refused; `what` names it in the log line that says so.
    static QString userFolder(const QString &relative, const char *what);
    // Forgets the cached folders (tests that change HOME between cases).
    static void resetCachedPaths();

    static QString m_qstrAppName;
    static QString m_qstrAppPath;

    // The object on one file; public so tests and tools can use a file without the singleton.
    explicit CUserConfigUtils(const QString &configFilePath);
    virtual ~CUserConfigUtils();
    CUserConfigUtils(const CUserConfigUtils &) = delete;
    CUserConfigUtils &operator=(const CUserConfigUtils &) = delete;

    // Engine file names and limits.
    const char *const m_pszZVSdkConfigFileName = "halcyrarc";
    const char *const m_pszZVSdkLogFileName = "zvsdk";
    const int m_iZVSdkLogFileMaxSize = 31457280;
    const char *const m_pszKXSdkConfigFileName = "halcyrakxrc";
    const char *const m_pszKXSdkLogFileName = "kxsdk";
    const int m_iKXSdkLogFileMaxSize = 31457280;

    // Effective render mode and the graphics facts the OpenGL probe records.
    int m_iEffectiveRenderMode = enums::renderModeIndex(enums::RenderModeType::QImage);
    bool m_bIsIntelIris = false;
    bool m_bDesktopOpenGLUnusable = false;
    bool m_bIsAMDRadeon = false;

    QString configFilePath() const;

    // Computes the effective render mode and upgrades the file to version 3. Once, after CAppConfigUtils exists.
    void initValues();

    // ---- secrets ----
    CSecretStore *secretStore() const;
    // Starts reading the secrets from the keychain (needs the application object; later calls do nothing).
    void loadSecrets();
    bool areSecretsLoaded() const;

    // ---- files ----
    QString getHeaderImagePath();
    QString getP2PHeadImagePath();

    // ---- render mode ----
    void reloadEffectiveRenderMode();
    int getEffectiveRenderMode();
    int getCustomRenderMode();
    void setCustomRenderMode(int index);

    // ---- server ----
    QString getServerAddress();
    int getServerPort();
    bool getUseHttps();
    bool hasServerAddress();
    void setServerInfo(const QString &address, int port, bool useHttps);
    QString getEnterpriseServerAddress();
    void setEnterpriseServerAddress(const QString &value);
    int getEnterpriseServerPort();
    bool getEnterpriseUseHttps();
    QString getServerPortText();
    void setServerPortText(const QString &value);
    bool hasServerPortText();

    // ---- account ----
    QString getEnterpriseUser();
    void setEnterpriseUser(const QString &value);
    void setUser(const QString &value);
    QString getEnterprisePassword();
    bool setEnterprisePassword(const QString &value); // false: kept in memory only (no keychain)
    bool setPassword(const QString &value);
    QString getEnterpriseSSO();
    void setEnterpriseSSO(const QString &value);
    void setSSO(const QString &value);
    QString getEnterprisePhoneNumber();
    void setEnterprisePhoneNumber(const QString &value);
    void setPhoneNumber(const QString &value);
    QString getLoginAccount();
    void setLoginAccount(const QString &value);
    QString getLoginToken();
    bool setLoginToken(const QString &value); // false: kept in memory only (no keychain)
    int getLoginMode(); // 0 Normal, 1 WeChat, 2 Message, 3 Linkdood, 4 External, 5 IAM, 6 AccountToken, 7 Varnok
    void setLoginMode(int index);
    int getLoginStatus(); // an enums::LoginStatus value, 0 NotLogin when missing or unknown
    void setLoginStatus(int status);
    template <typename E, typename = std::enable_if_t<std::is_enum<E>::value>>
    void setLoginStatus(E status)
    {
        setLoginStatus(static_cast<int>(status));
    }
    QString getDeployId();
    void setDeployId(const QString &value);
    QString getLastLoginVelkinVersion();
    void setLastLoginVelkinVersion(const QString &value);
    QString getLanguage(); // "EN_US", "ZH_CN" or empty
    void setLanguage(const QString &value);
    QString getDisplayName();
    void setDisplayName(const QString &value);
    QString getScreenPicPath(); // the download folder when none stored
    void setScreenPicPath(const QString &value);
    QString getVirtualBackground();
    void setVirtualBackground(const QString &value);
    bool getRememberMe();
    void setRememberMe(bool value);
    // Whether the remembered password is known to be kept in the engine's checked form: once set (never unset), a
    // remembered password in the form of older versions is refused rather than read.
    bool getRememberedPasswordChecked();
    void setRememberedPasswordChecked();
    // The servers ("https://host:port") on which the user agreed that a link asking to join at once may do so.
    bool getQuickJoinAgreed(const QString &server);
    void setQuickJoinAgreed(const QString &server);

    // ---- meeting and device preferences ----
    int getBandwidth();
    void setBandwidth(int value);
    int getMaxDisplayedParticipantsInGalleryMode();
    void setMaxDisplayedParticipantsInGalleryMode(int value);
    int getDisableTime(); // a CLinguist::DisableTime value, 2 when missing or 0
    void setDisableTime(int value);
    int getSitenameFontSizeLevel();
    void setSitenameFontSizeLevel(int value);
    int getDeviceAudioBuildInProcess();
    void setDeviceAudioBuildInProcess(int value);
    int getEnterSendMessageFlag();
    void setEnterSendMessageFlag(int value);
    bool getAutoAnswer();
    void setAutoAnswer(bool value);
    bool getAutoHidePartyName();
    void setAutoHidePartyName(bool value);
    bool getAutoCaptureWin();
    void setAutoCaptureWin(bool value);
    bool getEnableHowlingSuppression();
    void setEnableHowlingSuppression(bool value);
    bool getFullScreenOnCallConnected();
    void setFullScreenOnCallConnected(bool value);
    bool getEnableHardDecode();
    void setEnableHardDecode(bool value);
    bool getEnableHardEncode();
    void setEnableHardEncode(bool value);
    bool getOpenNewWinInContentStream();
    void setOpenNewWinInContentStream(bool value);
    bool getMirrorMyVideo();
    void setMirrorMyVideo(bool value);
    bool getAINoiseSuppression();
    void setAINoiseSuppression(bool value);
    bool getDisableMicOnJoinConfInGeneral();
    void setDisableMicOnJoinConfInGeneral(bool value);
    bool getDisablePrompt();
    void setDisablePrompt(bool value);
    bool getEnableQtWebengineChromiumFlags();
    bool getDisableCameraOnJoinConfInGeneral();
    void setDisableCameraOnJoinConfInGeneral(bool value);
    bool getEnableHD();
    void setEnableHD(bool value);
    bool getEnableHighFPS();
    void setEnableHighFPS(bool value);
    bool getUnmuteNoConfirmOption();
    void setUnmuteNoConfirmOption(bool value);

    // ---- site name ----
    int getSiteNameDisplayMode(); // 0 Enable, 1 Auto
    void setSiteNameDisplayMode(int index);
    int getSiteNamePosition(); // 0 LeftTop, 1 Top, 2 RightTop, 3 LeftBottom, 4 Bottom, 5 RightBottom
    void setSiteNamePosition(int index);
    int getSiteNameSize();
    void setSiteNameSize(int value);
    int getSiteNameTransparent();
    void setSiteNameTransparent(int value);
    QString getSiteNameColor();
    void setSiteNameColor(const QString &value);
    int getAINoiseSuppressionLevel();
    void setAINoiseSuppressionLevel(int value);

    // ---- what a second instance reads ----
    bool getIsConfRunning();
    void setIsConfRunning(bool value);
    QString getRunningConfId();
    void setRunningConfId(const QString &value);

    // ---- history of joined meeting numbers: (number, title) pairs ----
    static constexpr int kMaxConferenceIds = 1000; // more entries than this in a file are not read
    QList<QPair<QString, QString>> getConferenceIds();
    void setConferenceIds(const QList<QPair<QString, QString>> &ids);

    // ---- proxy ----
    int getProxyType();
    void setProxyType(int value);
    QString getProxyHostName();
    void setProxyHostName(const QString &value);
    unsigned int getProxyPort();
    void setProxyPort(unsigned int value);
    QString getProxyUser();
    void setProxyUser(const QString &value);
    QString getProxyPassword();
    bool setProxyPassword(const QString &value); // false: kept in memory only (no keychain)

    // The name lists stored for the name keys.
    static const char *const s_loginModeNames[8];
    static const char *const s_siteNameDisplayModeNames[2];
    static const char *const s_siteNamePositionNames[6];
    static const char *const s_loginStatusNames[6];

private:
    QString text(const UserConfigKey &key);
    void setText(const UserConfigKey &key, const QString &value);
    bool trueRule(const UserConfigKey &key);
    bool falseRule(const UserConfigKey &key);
    void setSwitch(const UserConfigKey &key, bool value);
    bool flag(const UserConfigKey &key, bool missingValue);
    void setFlag(const UserConfigKey &key, bool value);
    int number(const UserConfigKey &key, int missingValue);
    void setNumber(const UserConfigKey &key, int value);
    int nameIndex(const UserConfigKey &key, const char *const *names, int count, int defaultIndex);
    void setName(const UserConfigKey &key, const char *const *names, int count, int index);
    QString base64Text(const UserConfigKey &key);
    void setBase64Text(const UserConfigKey &key, const QString &value);
    void saveConfig();
    void ensureSecretsLoading();
    void takeLegacySecret(const UserConfigKey &key, const QString &secretKey);
    void onSecretWritten(const QString &secretKey, bool ok);
    bool getRawIsEmpty(const UserConfigKey &key);

    const QString m_qstrConfigFilePath;
    mutable QRecursiveMutex m_mutex; // keeps compound updates (server info, history) whole
    CConfigUtils m_configUtils;
    CSecretStore *m_pSecretStore = nullptr;
    // Clear-text entries of older files that go once their secret is safely in the keychain.
    QMultiHash<QString, QPair<QByteArray, QByteArray>> m_legacySecretEntries;
    QString m_qstrHeaderImagePath;

    static QString m_qstrUserConfigPath;
    static QString m_qstrKXDataPath;
    static QString m_qstrEmbeddingDataPath;
    static QString m_qstrEmbeddingDataPathProblem;
    static bool m_bUserConfigPathIsOwn; // U is in the user's own data folder
    static CUserConfigUtils *s_pInstance;
    static QMutex s_mutex;
};

} // namespace helpers
} // namespace zv_app
