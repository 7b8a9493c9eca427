#pragma once

#include "zvsdk/zvaccountrecords.h"
#include "zvsdk/zvcallrecords.h"
#include "models/login/loginstatus.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

namespace zv_app {
namespace helpers {
class CUserConfigUtils;
}
namespace models {

class CZVSdkManager;

// The login model: owns the login status and progress, the credentials and server of the current login and the
// engine's record of the signed-in user; starts every kind of login, the logout and the engine itself, and keeps
// the remembered credentials. Lives on the GUI thread; every entry is called and every signal emitted there.
// Engine calls that wait on the network run on worker threads; their outcome comes back as engine events.
class CLoginManager : public QObject
{
    Q_OBJECT
public:
    // The kind of the current login, stored by name for the automatic login of the next start.
    enum LoginMode {
        Normal = 0,
        WeChat = 1,
        Message = 2,
        Linkdood = 3,
        External = 4,
        IAM = 5,
        AccountToken = 6,
        Varnok = 7,
    };

    // Starts an anonymous join with the login's server; the call controller's part of the anonymous join.
    using AnonymousJoinFn =
        std::function<void(const QString &qstrServer, int iPort, const QString &qstrConfNumber,
                           const QString &qstrDisplayName, const QString &qstrPassword, int iNameType)>;

    // The server's answer to a WeChat login whose WeChat account is bound to no user.
    static constexpr int kWechatNotBoundCode = 13103;

    CLoginManager();
    ~CLoginManager() override;
    // The static object constructed before main.
    static CLoginManager *instance();

    // ---- state ----
    enums::LoginStatus getLoginStatus() const { return m_loginStatus; }
    enums::LoginStatus getPreviousLoginStatus() const { return m_previousLoginStatus; }
    enums::LoginProgress getLoginProgress() const { return m_loginProgress; }
    enums::LoginProgress getPreviousLoginProgress() const { return m_previousLoginProgress; }
    QString getLoginServerAddress() const { return m_qstrServerAddress; }
    bool getIsRegistered() const { return m_bIsRegistered; }
    bool getPreviousIsRegistered() const { return m_bPreviousIsRegistered; }
    const zv::engine::ZVUserInfo &getLoginUserInfo() const { return m_loginUserInfo; }
    QString getDisplayName() const { return m_qstrDisplayName; }
    bool isAvatarDownloadedOk() const { return m_bAvatarDownloadedOk; }
    // Written by the engine initialisation on its worker, read anywhere.
    bool isSdkInitialized() const { return m_bSdkInitialized.load(); }
    int getLoginMode() const { return m_loginMode; }
    bool isWebView2Enabled() const { return m_bWebView2Enabled; }
    // The WebView2 decision and the user record as a login leaves them (the web hosts' tests set them directly).
    void setWebView2Enabled(bool enabled) { m_bWebView2Enabled = enabled; }
    void setLoginUserInfo(const zv::engine::ZVUserInfo &user) { m_loginUserInfo = user; }
    bool getIsAutoLoggingIn() const { return m_bIsAutoLoggingIn; }
    // The password given to the last account login (the password-change page checks the old one against it).
    QString getPasswd() const { return m_qstrPassword; }

    void setLoginStatus(enums::LoginStatus status);
    // Emits loginProgressChanged on every call, also with the current value.
    void setLoginProgress(enums::LoginProgress progress);
    void setIsRegistered(bool bIsRegistered);
    void setAvatarDownloadedOk(bool bOk);
    void setDisplayName(const QString &qstrDisplayName);
    void updateValidDisplayName();
    void setIsAutoLoggingIn(bool bIsAutoLoggingIn) { m_bIsAutoLoggingIn = bIsAutoLoggingIn; }
    // Marks engine initialisation as done or not; the engine initialisation sets it itself.
    void setSdkInitialized(bool bInitialized) { m_bSdkInitialized.store(bInitialized); }

    // ---- remembered credentials ----
    // Remembers the password as the engine encrypts it (method 2 under PasswordStorageKey), in its checked form.
    void setEncryptedPasswd(const QString &qstrPassword);
    // The remembered password, or empty. A password an older version remembered without the engine's check is read
    // once and stored anew in the checked form; after that (or once a password was stored or none was found) a
    // text the engine does not read as its checked form is not used.
    QString getDecryptedPasswd();
    // Whether a remembered password exists, without decrypting it. A page that puts the remembered password into
    // its field must not let the user reveal it; it asks this before offering the eye button.
    bool hasStoredPassword();
    bool canAutoLogin();

    // ---- start-up and automatic login ----
    void initStatusAndParameters();
    bool tryAutoLogin(bool bIsForceLogin);
    QString getServerText();

    // ---- engine start-up (GUI thread, then initSdk on a worker) ----
    void initZVSdkManagerInstance();
    void initConnectionsOfZVSdkManagerRelated();
    enums::AppInitResult initSdk();
    // GUI thread, once initialisation has finished: the settings the engine takes from this session.
    void configureAfterInit();

    // ---- login entries ----
    bool login(const QString &qstrServerAddress, const QString &qstrUserName, const QString &qstrPassword,
               bool bExternal, bool bIsAutoLoggingIn);
    bool loginByAccountToken(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                             const QString &qstrAccount, const QString &qstrToken);
    bool loginByVarnok(const QString &qstrCode);
    bool loginByIamToken(const QString &qstrServer, const QString &qstrProtocol, int iPort, const QString &qstrToken);
    bool loginByLinkdood(const QString &qstrToken, const QString &qstrAppId);
    bool loginByWechat();
    void setWechatAuthInfo(const QString &qstrJson);
    // A result of the Varnok login page: starts a Varnok login only for the error number "0" with a code.
    bool loginByVarnokResult(const QString &qstrErrorNo, const QString &qstrCode);
    void loginGetVerificationCode(const QString &qstrPhoneNumber);
    bool loginPhoneNumber(const QString &qstrPhoneNumber, const QString &qstrVerificationCode);
    void anonymousJoinConference(bool bUseHttps, const QString &qstrServer, int iPort, const QString &qstrConfNumber,
                                 const QString &qstrConfPassword, bool bCameraOn, bool bMicOn, int iNameType);
    bool urlContactModeLogin();
    void loginByExternalToken(const QString &qstrServerAddress, const QString &qstrProtocol, int iPort,
                              const QString &qstrToken);
    void logout();
    void onLoggingInFailed(bool bForceLogout);
    void setPasswd(const QString &qstrPassword);

    // ---- after login ----
    void updateLoginToken();
    void onGetUserInfo(zv::engine::ZVUserInfo userInfo);
    void downloadLoginUserAvatar();
    QString getLoggedInUserAvatarPath();
    void disableWebView2(const QString &qstrReason);
    bool isVelkinVersionAtLeast(const QString &qstrVersion) const;
    static bool isVersionAtLeast(const QString &qstrCurrent, const QString &qstrWanted);

    // Who carries out an anonymous join (the call controller registers itself); without one the engine is asked
    // directly on a worker.
    void setAnonymousJoinHandler(AnonymousJoinFn fn) { m_anonymousJoin = std::move(fn); }

    // The request id of the last verification code (shared with the code-request worker).
    QString verificationCodeRequestId() const;
    // The running logout thread, or null (tests wait for it to go).
    QThread *logoutThread() const { return m_pLogoutThread; }

    // Lets every engine request already handed to a worker (logins, the verification code, an anonymous join,
    // the logout and the WeChat binding) return from the engine. Runs directly on the engine manager's
    // sigAboutToRelease, so that no worker calls a deleted manager; requests made after the release find no
    // manager and are refused at their entry.
    void finishEngineRequests();

signals:
    void loginStatusChanged(enums::LoginStatus status);
    void loginProgressChanged(enums::LoginProgress progress);
    void sigDisplayNameChanged();
    void sigLoginTokenChanged();
    void sigAvatarDownloadedOk();
    void sigIsRegisteredChanged(bool isRegistered);
    void sigShowWaiting();
    void sigHideWaiting();
    void sigAutoLoggingInFailed();
    void sigWebView2Disabled();

public slots:
    void onWarn(zv::engine::ZVWarn warn);
    void onLoginSucceed(zv::engine::ZVUserInfo user);
    void onRegister(bool registered);
    void onDownloadUserImageComplete(std::string szPath);
    void slotOnUserInfoIndication(zv::engine::ZVUserInfo userInfo);
    void onSlotGetTokenLoginInfoFinised(QNetworkReply *reply);
    // Ends a running login on the engine errors that finish it; keeps it open for the second-factor steps.
    void slotOnLoginError(zv::engine::ZVError err);
    // Error 13103 of a WeChat login: the WeChat account is not bound to a user yet.
    void slotOnWechatNotBound(zv::engine::ZVError err);

private slots:
    void handleAfterLogoutOnNormal();
    void handleAfterLogoutOnLoggingInFailed();
    void thirdPartyAccountRelevanceEnd();

private:
    bool isBusy() const;
    bool refuseWhenBusy(const char *entry) const;
    void useStoredServer(helpers::CUserConfigUtils &config);
    void beginLogin(int loginMode);
    void runWorker(std::function<void()> work);
    // Connects finishEngineRequests to the manager's release notice (once per manager).
    void watchEngineRelease(CZVSdkManager *zv);
    void asynLogout(const char *step);
    void finishLogoutThread();
    bool loginByConfig();
    void externalLogin(const QString &qstrUserName, const QString &qstrPassword);
    void startThirdPartyAccountRelevance();
    void storeLoginInfo(bool bAnonymous);
    // Secure flag and port of a token login: the protocol's, except that a link never turns the stored https
    // server into http.
    void resolveTokenServer(const QString &qstrServer, const QString &qstrProtocol, int iPort, bool *pbUseHttps,
                            int *piPort) const;
    QString avatarTempPath() const;
    // Reads a remembered text of the form before the engine's check once, and stores it anew.
    QString upgradeRememberedPassword(const QString &stored, const QByteArray &key);

    enums::LoginStatus m_loginStatus = enums::NotLogin;
    enums::LoginStatus m_previousLoginStatus = enums::NotLogin;
    enums::LoginProgress m_loginProgress = enums::Initial;
    enums::LoginProgress m_previousLoginProgress = enums::Initial;

    QString m_qstrServerAddress;
    int m_iServerPort = 0;
    bool m_bUseHttps = false;
    QString m_qstrPassword;
    QString m_qstrUserName;
    bool m_bIsRegistered = false;
    bool m_bPreviousIsRegistered = false;
    zv::engine::ZVUserInfo m_loginUserInfo;
    QString m_qstrDisplayName;
    bool m_bAvatarDownloadedOk = false;
    QString m_qstrSsoDomain;
    QString m_qstrExternalServerAddress;
    bool m_bExternalUseHttps = false;
    int m_iExternalServerPort = 0;
    QPointer<QNetworkReply> m_pTokenLoginReply;
    QNetworkAccessManager *m_tokenLoginNetworkManager = nullptr;
    QString m_qstrWechatAppId;
    QString m_qstrWechatAuthCode;
    mutable QMutex m_requestIdMutex;
    QString m_qstrVerificationCodeRequestId;
    bool m_bNeedThirdPartyAccountRelevance = false;
    QString m_qstrPhoneNumber;
    bool m_bUpdateToken = false;
    QThread *m_pLogoutThread = nullptr;
    QThread *m_pThirdPartyAccountRelevanceThread = nullptr;
    bool m_bIsAutoLoggingIn = false;
    std::atomic<bool> m_bSdkInitialized{false};
    int m_loginMode = Normal;
    QString m_qstrLoginToken;
    QString m_qstrLoginAccount;
    bool m_bWebView2Enabled = false;
    QString m_qstrAvatarTempPath;
    AnonymousJoinFn m_anonymousJoin;
    bool m_bWechatBindPending = false;
    // The engine requests of the login entries: the manager waits for them before it goes.
    QThreadPool m_engineRequests;

    const QString m_qstrRootCAFileName;
    const QString m_qstrTokenLoginUrlTemplate;
    const QString m_qstrAiModuleFolderName;
    const QString m_qstrDefaultAvatarPath;
};

// The program's single login model, constructed before main.
extern CLoginManager g_loginManager;

} // namespace models
} // namespace zv_app

Q_DECLARE_METATYPE(enums::LoginStatus)
Q_DECLARE_METATYPE(enums::LoginProgress)
