#pragma once

#include "models/engine/sdk/zvaccountrecords.h"
#include "models/engine/sdk/zvcallrecords.h"
#include "models/login/loginstatus.h"

#include <QFuture>
#include <QObject>
#include <QString>

namespace zv_app {
namespace models {

// The login model: owns the login status and the signed-in user's record, sets up the conference engine and
// signs in and out through it.
class CLoginManager : public QObject
{
    Q_OBJECT
public:
    CLoginManager();
    ~CLoginManager() override;
    // The static object constructed before main.
    static CLoginManager *instance();

    enums::LoginStatus getLoginStatus() const { return m_loginStatus; }
    void setLoginStatus(enums::LoginStatus status);

    // GUI thread, when the login window loads: creates the engine manager, sets the engine's own log and
    // connects the models to the manager's events.
    void initZVSdkManager();
    // Engine initialisation; runs off the GUI thread.
    void initSdk();
    // GUI thread, once initialisation has finished: the settings the engine takes from this session.
    void configureAfterInit();
    bool isInitSdkFinished() const { return m_bInitSdkFinished; }
    void setInitSdkFinished(bool finished) { m_bInitSdkFinished = finished; }

    bool login(const QString &qstrServerAddress, const QString &qstrUserName, const QString &qstrPassword,
               bool bIsAlternateServer, bool bIsAutoLoggingIn);
    void logout();

    // The signed-in user's record, filled on login and kept.
    const zv::engine::ZVUserInfo &getUserInfo() const { return m_userInfo; }
    QString getServerAddress() const { return m_qstrServerAddress; }
    QString getUserName() const { return m_qstrUserName; }
    bool isAutoLoggingIn() const { return m_bIsAutoLoggingIn; }

    int getLoginProgress() const { return m_iLoginProgress; }
    void setLoginProgress(int progress);
    // The task of the running or last logout (tests wait on it).
    QFuture<bool> logoutTask() const { return m_logoutTask; }

    // ---- what the web-page hosts use ----
    const zv::engine::ZVUserInfo &getLoginUserInfo() const { return m_userInfo; }
    QString getDisplayName() const { return m_qstrDisplayName; }
    void setDisplayName(const QString &name);
    // Whether server pages may use the WebView2 host; decided at every successful login.
    bool isWebView2Enabled() const { return m_bWebView2Enabled; }
    void setWebView2Enabled(bool enabled) { m_bWebView2Enabled = enabled; }
    void disableWebView2(const QString &reason);
    // A page reported that its token expired: ask the engine for the user record again.
    void updateLoginToken();
    // Whether the server platform version of the user record is at least the given one.
    bool isVelkinVersionAtLeast(const QString &version) const;
    static bool isVersionAtLeast(const QString &current, const QString &wanted);

    // The port and HTTPS choice of the alternate login service.
    static constexpr int kAlternateServerPort = 443;
    static constexpr bool kAlternateServerUseHttps = true;

    enums::LoginStatus m_loginStatus = enums::NotLogin;
    zv::engine::ZVUserInfo m_userInfo;
    QString m_qstrDisplayName;

signals:
    void sigLoginStatusChanged(int status);
    void loginStatusChanged(enums::LoginStatus status);
    void sigDisplayNameChanged();
    void sigLoginTokenChanged();
    void sigWebView2Disabled();
    void sigLoginError(int code, QString message);
    void sigShowWaiting();
    void sigHideWaiting();

public slots:
    void slotOnLoginSucceed(zv::engine::ZVUserInfo user);
    void slotOnError(zv::engine::ZVError err);

private:
    void onLoginRequestDone(bool bAccepted);
    void onLogoutDone();
    void finishLogout();

    bool m_bInitSdkFinished = false;
    bool m_bWebView2Enabled = false;
    QString m_qstrServerAddress;
    QString m_qstrUserName;
    QString m_qstrPassword;
    bool m_bIsAlternateServer = false;
    bool m_bIsAutoLoggingIn = false;
    int m_iLoginProgress = 0;
    int m_iPreviousLoginProgress = 0;
    QFuture<bool> m_logoutTask;
};

// The program's single login model, constructed before main.
extern CLoginManager g_loginManager;

} // namespace models
} // namespace zv_app
