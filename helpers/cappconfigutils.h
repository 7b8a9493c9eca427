#pragma once

#include "helpers/cconfigutils.h"
#include "helpers/rendermodetype.h"

#include <QMutex>
#include <QString>

namespace zv_app {
namespace helpers {

// The deployment's fixed settings from "app-config.ini" beside the program (section "Config"). Only read:
// getters read the store anew each time and never fail; a missing or bad value gives the key's default.
class CAppConfigUtils
{
public:
    // Builds the path "<appFolder>/app-config.ini" and creates the single instance; later calls do nothing.
    static void initInstance(const QString &appFolder);
    static CAppConfigUtils *instance();
    static void releaseInstance();

    // The object on one file; public so tests and tools can read a file without the singleton.
    explicit CAppConfigUtils(const QString &filePath);
    ~CAppConfigUtils();
    CAppConfigUtils(const CAppConfigUtils &) = delete;
    CAppConfigUtils &operator=(const CAppConfigUtils &) = delete;

    // The cloud server split from "CloudLocationServerAddress" at construction.
    bool m_bCloudUseHttps = false;
    int m_iCloudServerPort = 80;
    QString m_qstrCloudServerAddress;

    // Splits a cloud-server address into https flag, port and host.
    static void parseCloudLocationServerAddress(const QString &address, bool *useHttps, int *port, QString *host);

    // Text keys (empty when missing).
    QString getConfInfoAddress() const;
    QString getContactsAddress() const;
    QString getConfManagementAddress() const;
    QString getConfInviteAddress() const;
    QString getSubConfAddress() const;
    QString getRecordControlAddress() const;
    QString getURLProtocol() const;
    QString getURLProtocol2() const;
    QString getCloudLocationServerAddress() const;
    QString getSoftwareUpdateAddress() const;
    QString getSoftwareUpdateFlag() const;
    QString getSoftwareUpdateBundleId() const;
    QString getSoftwareUpdateAppInfo() const;
    QString getSoftwareUpdateAppInfoPrefix() const;
    QString getFeedbackAddress() const;
    QString getCDRServiceAddress() const;
    QString getUserAgentCompanyName() const;
    QString getPeopleSegmentSDK() const;
    QString getServiceAgreementURL() const;
    QString getPrivacyPolicyULR() const;
    // Keys the deployment shares with its server; no key is built into the program.
    // "PasswordStorageKey": 8 characters, encrypts the remembered password (engine method 2).
    QString getPasswordStorageKey() const;
    // "AccountLoginKey": 16 characters, encrypts the password of the alternative account logins (method 1).
    QString getAccountLoginKey() const;
    // "TokenLoginKey" and "TokenLoginIV": 16 characters each, decrypt the credentials of the token login.
    QString getTokenLoginKey() const;
    QString getTokenLoginIV() const;
    // "SoftwareUpdatePublicKey": the key that signs update packages (PEM, or the Base64 of its DER form); a
    // package whose signature it does not verify is never installed.
    QString getSoftwareUpdatePublicKey() const;
    // Switches that are on only when the value, lower-cased, is "true".
    bool getBalanceMode4PeoplePlusContent() const;
    bool getHomeImage4ConferencePage() const;
    bool getEnableWaterMark4LocalVideo() const;
    bool getSpecificToolbar4Tarn() const;
    bool getDisableResourceMonitor() const;
    bool getHideProxySetting() const;
    bool getEnableWeChat4Login() const;
    bool getEnableMessage4Login() const;
    bool getEnableLinkdood4Login() const;
    bool getEnableVirtualBackground() const;
    bool getEnablePrivateChat() const;
    bool getShowServiceAgreement() const;
    bool getInitialDefaultValueCamera() const;
    bool getSkipJoinConfDialog() const;
    bool getShowLoginWarning() const;
    bool getEnableSiteNameCustomization() const;
    bool getShowUnmuteNoConfirmOption() const;
    bool getUnmuteNoConfirmOptionDefault() const;
    bool getSkipPreLoginPage() const;
    bool getDefaultValueHD() const;
    bool getEnableSystemTrayIcon() const;
    bool getUseQuillmorLoginInterface() const;
    bool getUseZEMRIKLoginInterface() const;
    bool getEnableH5Preload() const;
    bool getHideNetworkDetection() const;
    bool getEnableWebengineRemoteDebug() const;
    bool getDefaultValueHardwareEncodeEnabled() const;
    bool getDefaultValueHardwareDecodeEnabled() const;
    bool getEnableExtraDebugLog() const;
    bool getUseVarnokLoginInterface() const;
    // Switches that are off only when the value, lower-cased, is "false".
    bool getEnableMySelfService() const;
    bool getShowConfInformation() const;
    bool getShowDialingNumber() const;
    bool getShowSSOLogin() const;
    bool getShowLocalWindow() const;
    bool getDefaultValueHighFPS() const;
    bool getEnableAudioCall() const;
    // Numbers; 0, missing or not a number gives the default.
    int getPrivoxyPortStart() const;      // default 61000
    int getPrivoxyPortCount() const;      // default 10
    int getDefaultValueBandwidth() const; // default 2048
    int getFrameRate() const;             // default 30

    // "ThemeColor"; empty or missing gives "#4381ff".
    QString getThemeColor() const;
    // "EmbeddedWebBrowserType": true only for "qtwebengine" in any letter case.
    bool isEmbeddedWebBrowserQtWebEngine() const;
    // "WebView2Runtime": "missing" in any letter case makes the WebView2 runtime count as not installed.
    bool isWebView2RuntimeMissing() const;
    // "RenderMode" as an enums::RenderModeType index; 1 ("qimage") when missing or unknown.
    int getRenderMode() const;
    // "DefaultValueAppOpenGLMode" as a Qt::ApplicationAttribute number: 15 desktop, 16 es/angle/anything else,
    // 17 software, 0 for "default" (set no attribute).
    int getDefaultValueAppOpenGLMode() const;

    // The name of a render mode index; outside 0..4 gives "qimage".
    static QString getRenderModeName(int index);
    // The index of a render-mode name, letter case ignored; an unknown name gives 1.
    static int getRenderModeByName(const char *name);

    static const char *const m_pszRenderModeTypeStr[enums::kRenderModeCount];

private:
    QString text(const char *key) const;
    bool trueRule(const char *key) const;
    bool falseRule(const char *key) const;
    int number(const char *key, int defaultValue) const;

    CConfigUtils m_configUtils;

    static CAppConfigUtils *s_pInstance;
    static QMutex s_mutex;
};

} // namespace helpers
} // namespace zv_app
