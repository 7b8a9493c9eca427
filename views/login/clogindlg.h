#pragma once

#include "models/call/callstatus.h"

#include "models/login/loginstatus.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvcallrecords.h"

#include <functional>

class QLabel;
class QPushButton;
class QScreen;
class QStackedWidget;
class CClickedTitlebuttonLabel;

namespace zv_app {
namespace helpers {
class CResourceUsageMonitor;
}
namespace views {

class CLoadingFlagDlg;
class CMainDlgManager;
class CLoginOptionsForm;
class CLoginVarnokForm;
class CLoginInfoForm;
class CLoginJoinConfForm;
class CLoginAdvancedSettingForm;
class CLoginSSOForm;
class CLoginWechatBindForm;
class CLoginChangePassWordForm;
class CLoginTwoFactorAuthenticationForm;
class CLoginTwoFactorGraphicAuthenticationForm;

// The login window. It shows the page the login model's progress names (options, account, join, server
// settings, SSO domain, WeChat bind, password change, two-factor pages) with a title area and back button, and
// it runs the application's start-up: its one-time load step (when first shown, or loadInvisible in embedding
// mode) applies the proxy setting, creates the engine manager and starts engine initialisation on the global
// thread pool; once that has finished it sets the first page, shows the optional security notice and logs in
// automatically when the remembered credentials allow it.
class CLoginDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    // The scale the window is drawn at on the screen: the screen's, unless the window would not fit its work area.
    static double fittedScale(double scale, const QScreen *screen);
    explicit CLoginDlg(QWidget *parent = nullptr);
    ~CLoginDlg() override;

    static CLoginDlg *s_pInstance;
    static CLoginDlg *instance();

    void loadInvisible();
    // Whether the start-up will sign in by itself with the remembered account (no link or embedding host asks for
    // something else, and nothing has to be acknowledged first).
    static bool rememberedSignInExpected();
    // The start-up of a remembered sign-in: the window is loaded but stays off screen while the sign-in runs; it
    // shows only when the sign-in cannot start or fails, and the home window is the first one a person sees.
    void loadHeldBack();
    bool isHeldBack() const { return m_bHeldBack; }
    // The webinar link of a panelist: sign in on the link's server, then the webinar joins by itself.
    void loginByWebinarInfoInUrl(bool bAutoLogin);
    bool isLoaded() const { return m_bLoaded; }
    void showWaitingDlg();
    void showLoadingFlagDlg();
    void hideLoadingFlagDlg();
    void refreshData();

    // The resource monitor started after engine initialisation (null before).
    static helpers::CResourceUsageMonitor *resourceMonitor();
    // Stops what the window started that holds Qt resources; main calls it before the application ends.
    static void releaseOnExit();

    // Work of other parts of the application that starts once the engine is initialised (chat and caption
    // windows, log upload, the update check when not embedded); the application registers it at start-up.
    using AfterInitHook = std::function<void(bool bEmbedded)>;
    static void setAfterInitHook(AfterInitHook hook);

    QStackedWidget *pageStack() const { return m_pStackedWgtContent; }
    QLabel *titleLabel() const { return m_pLabelTitleOther; }
    QLabel *tipsLabel() const { return m_pLabelTitleTips; }
    QWidget *headArea() const { return m_pWidgetHeadTitle; }
    QPushButton *backButton() const { return m_pBtnBack; }
    QPushButton *closeButton() const { return m_pBtnClose; }
    CClickedTitlebuttonLabel *modeSwitch() const { return m_pLabelTitlebutton; }
    CLoadingFlagDlg *loadingFlagDlg() const { return m_pLoadingFlagDlg; }
    CLoginOptionsForm *optionsPage() const { return m_pOptionsForm; }
    CLoginInfoForm *accountPage() const { return m_pInfoForm; }
    CLoginJoinConfForm *joinPage() const { return m_pJoinConfForm; }
    CLoginAdvancedSettingForm *serverPage() const { return m_pAdvancedSettingForm; }
    CLoginSSOForm *ssoPage() const { return m_pSSOForm; }
    CLoginWechatBindForm *bindPage() const { return m_pWechatBindForm; }
    CLoginChangePassWordForm *passwordPage() const { return m_pChangePassWordForm; }
    CLoginTwoFactorAuthenticationForm *twoFactorPage() const { return m_pTwoFactorForm; }
    CLoginTwoFactorGraphicAuthenticationForm *graphicCodePage() const { return m_pGraphicForm; }
    CLoginVarnokForm *varnokPage() const { return m_pVarnokForm; }

signals:
    void sigClose();
    void sigInitSdkFinished();

public slots:
    void slotOnInitSdkFinished();
    void slotOnTwoFactorAuthentication(QString qstrMobileNumbers);
    void slotOnTwoFactorGraphicAuthentication();

private slots:
    void onLoginProgressChanged(enums::LoginProgress loginProgress);
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);
    void slotOnBtnBackClicked();
    void slotOnBtnTitleClicked();
    void slotOnLanguageChanged();
    void slotOnTimerDelayHandle4WinShow();
    void slotshowWaitingDlg();
    void slothideWaitingDlg();
    void slotOnCallStatusChanged(enums::CallStatus status);
    void slotOnForcedPasswordChanged();
    void slotOnAutoLoggingInFailed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void onScreenChanged() override;

private:
    void buildForm();
    void initConnections();
    // The second-factor signals of the window manager, when the program has one.
    void connectWindowManager();
    void load();
    void retranslateTitle();
    void updateTitleText();
    // The deployment's security notice, acknowledged before anything else goes on.
    void showSafeSecretPrompt();
    // Runs the work once the keychain has answered (the remembered password and token live there).
    void whenSecretsLoaded(std::function<void()> work);
    // What the launch asks for: an embedding host's server, the automatic login, the meeting link. True when
    // the loading overlay may go now (no automatic login holds it).
    bool handleLaunch();
    // The "Panelist" question with the link's server and meeting; true for Ok.
    bool askPanelist(const QString &qstrAddress, int iPort, bool bHttps);
    void askPanelistForOtherServer(const QString &qstrAddress, int iPort, bool bHttps);
    static CMainDlgManager *windowManager();
    // The held-back window comes on screen (through the window manager's pass, when the program has one).
    void releaseHeldBack();

    bool m_bLoaded = false;
    // The launch handling after engine start-up has run: from then on each show acts on a pending link.
    bool m_bStartupDone = false;
    // The start-up's automatic login waits for the keychain.
    bool m_bAutoLoginPending = false;
    // Off screen while the start-up's remembered sign-in runs.
    bool m_bHeldBack = false;
    CScaleLayoutRecorder m_recorder;
    CLoadingFlagDlg *m_pLoadingFlagDlg = nullptr;
    int m_iPreviousCallStatus = 0;
    int m_iCallStatus = 0;

    QWidget *m_pFrame = nullptr;
    QWidget *m_pWgtTitlebar = nullptr;
    QPushButton *m_pBtnSetting = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QWidget *m_pWidgetHLayoutTitle = nullptr;
    QPushButton *m_pBtnBack = nullptr;
    QWidget *m_pWidgetHeadTitle = nullptr;
    QLabel *m_pLabelTitleOther = nullptr;
    CClickedTitlebuttonLabel *m_pLabelTitlebutton = nullptr;
    QLabel *m_pLabelTitleTips = nullptr;
    QWidget *m_pWidgetStacked = nullptr;
    QStackedWidget *m_pStackedWgtContent = nullptr;

    CLoginOptionsForm *m_pOptionsForm = nullptr;
    CLoginVarnokForm *m_pVarnokForm = nullptr;
    CLoginInfoForm *m_pInfoForm = nullptr;
    CLoginJoinConfForm *m_pJoinConfForm = nullptr;
    CLoginAdvancedSettingForm *m_pAdvancedSettingForm = nullptr;
    CLoginSSOForm *m_pSSOForm = nullptr;
    CLoginWechatBindForm *m_pWechatBindForm = nullptr;
    CLoginChangePassWordForm *m_pChangePassWordForm = nullptr;
    CLoginTwoFactorAuthenticationForm *m_pTwoFactorForm = nullptr;
    CLoginTwoFactorGraphicAuthenticationForm *m_pGraphicForm = nullptr;
};

} // namespace views
} // namespace zv_app
