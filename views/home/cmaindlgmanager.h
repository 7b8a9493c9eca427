#pragma once

#include "helpers/rendermodetype.h"
#include "models/call/callstatus.h"
#include "models/call/ccontentstreaminfo.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/login/loginstatus.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvmediarecords.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <map>
#include <memory>

class QThread;
class QTimer;
class QWidget;

namespace zv_app {
namespace helpers {
class CScreenSaver;
}
namespace views {

class CInputPasswordWidget;

// Decides which top-level window shows (login, home, meeting), routes engine errors to the user, keeps the
// frames the GPU renderers draw from, takes what a second instance forwards and runs the orderly exit.
class CMainDlgManager : public QObject, public models::IWindowManagerHooks
{
    Q_OBJECT
public:
    static CMainDlgManager *instance();

    // Engine errors, connected before engine initialisation starts.
    void initErrorConnection();
    // Everything else, once engine initialisation has finished.
    void initNormalConnections();
    void initConnect();

    // ---- hooks the models reach ----
    void onEngineManagerReady() override { initConnect(); }
    void showSettingWindow() override;
    // The settings window on one page (a CSettingsForm::Page); the meeting's device menus open it on theirs.
    void showSettingPage(int page);
    void bringInMeetingWindowTop() override;
    void exitApp() override;
    bool mandatoryUpdateStopsJoin() override;
    void closeAllModalDialogs() override;
    void startLogUpload() override;
    bool layoutCapacity(unsigned int num, bool single, models::LayoutCapacityAnswer &answer) override;

    // ---- windows ----
    void updateMainDlgVisibility(bool bActivate = false);
    // The visible main window (login, home, meeting, screen drawing), else the home window, else any.
    QWidget *getActiveMainDlg();
    QWidget *currentMainDlg() { return getActiveMainDlg(); }
    // The home window, registered by whoever builds it; its close request ends the application.
    void setHomeDlg(QWidget *home);
    QWidget *homeDlg() const { return m_pHomeDlg; }
    // The meeting-password prompt (created on first use, kept for the program's life).
    CInputPasswordWidget *passwordPrompt();
    helpers::CScreenSaver *screenSaver() const { return m_pScreenSaver.get(); }
    QWidget *settingWindow() const { return m_pSettingWindow; }

    // ---- errors ----
    void updateErrorMessages();
    const QMap<int, QString> &sdkErrorMessages() const { return m_mapSdkErrorMsg; }
    const QMap<int, QString> &serverErrorMessages() const { return m_mapServerErrorMsg; }
    const QMap<int, QString> &loginErrorMessages() const { return m_mapLoginErrorMsg; }
    const QMap<int, QString> &callErrorMessages() const { return m_mapCallErrorMsg; }
    QString lastErrorMessage() const { return m_qstrLastErrorMessage; }
    bool isReloginNeeded() const { return m_bReloginNeeded; }
    // Replaces the prompt box (tests, programs without windows); an empty function restores it.
    using PromptHandler = std::function<void(const QString &title, const QString &text)>;
    static void setPromptHandler(PromptHandler handler);
    // Replaces the question a meeting link asks before it acts (tests, programs without windows): true goes on.
    // Without it a program without windows declines every such link.
    using QuestionHandler = std::function<bool(const QString &title, const QString &text)>;
    static void setQuestionHandler(QuestionHandler handler);

    // ---- frames ----
    int keptFrameCount() const { return m_mapFrames.size(); }
    // The latest frame of each stream, read by the GPU renderers on the GUI thread; a frame's pixels stay valid
    // until the next frame of its key replaces it or the call ends.
    const QMap<int, zv::engine::ZVFrame> &getFrames() const { return m_mapFrames; }
    static constexpr int kLocalVideoKey = 600;
    static constexpr int kRemoteContentKey = 601;

    // A person-to-person call to a contact by user id; refused with a message when the id is not a number.
    bool p2pCall(const QString &qstrUserId, const QString &qstrDisplayName);

    // ---- links ----
    void execUrlJoinConfInLoginStatus(int type);
    void execUrlJoinConfInUnloginStatus(int type);
    QWidget *joinConfDisplayNameDlg() const { return m_pJoinConfDisplayNameDlg; }

    // ---- exit ----
    QThread *logoutThread() const { return m_pLogoutThread; }
    bool isReleased() const { return m_bReleased; }
    // Releases the two engine managers (the messaging session first); safe to call more than once.
    void releaseEngines();
    // Releases what holds Qt resources (the screen-saver inhibition); main calls it before the application
    // object goes away.
    void releaseOnExit();

public slots:
    void slotOnReceiveDuplicatedAppMessageById(int instanceId, QByteArray message);
    void slotOnReceiveDuplicatedAppMessage(QString qstrMsg);
    void slotOnError(zv::engine::ZVError err);
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);
    void slotMainDlgClose();
    void slotOnCallStatusChanged(enums::CallStatus callStatus);
    void slotOnWaitQueue(int queueSize);
    void slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo);
    void slotOnLanguageChanged();
    void slotOnJoinConfDisplayNameDlgClose();
    void slotOnExitAppAgain();
    void slotOnDeliverFrame(zv::engine::ZVFrame frame);
    void slotOnShowWaiting();
    void slotOnHideWaiting();
    void slotOnWebView2Disabled();
    void slotBringInputPdWidgetTop();
    void slot_showWindow();
    void slot_Activated(QSystemTrayIcon::ActivationReason reason);
    void slot_quitApp();

signals:
    void sigActiveMainDlgChanged();
    void sigDeliverFrame(zv::engine::ZVFrame &frame);
    void sigTwoFactorAuthentication(QString qstrMobileNumbers);
    void sigTwoFactorAuthFailed();
    void sigTwoFactorGraphicAuthentication();
    void sigExitingApp();
    // A prompt was shown to the user (title, text).
    void sigShowError(QString message);
    void sigActivated();

private:
    CMainDlgManager();
    ~CMainDlgManager() override;

    Q_INVOKABLE void releaseResourceAfterLogoutAndExit();
    void showPrompt(const QString &title, const QString &text);
    void releaseKeptFrames();
    static int frameKey(const zv::engine::ZVFrame &frame);
    QWidget *loginDlg() const;
    void bringForward(QWidget *window, bool bActivate);
    void connectTray();
    void showPasswordPrompt();
    void hidePasswordPrompt();
    // The link's display name when it passes the dialogs' rule, else empty.
    static QString acceptedLinkDisplayName(const QString &name);
    // Asks the user about the pending link (a CLinkConsent::Question) with its server and meeting; true: go on.
    bool askAboutLink(int question);
    // Whether the user already agreed to the pending link (before the sign-out or sign-in it needed).
    bool isAgreedLink() const;

    QMap<int, QString> m_mapSdkErrorMsg;
    QMap<int, QString> m_mapLoginErrorMsg;
    QMap<int, QString> m_mapCallErrorMsg;
    QMap<int, QString> m_mapServerErrorMsg;
    QPointer<QWidget> m_pJoinConfDisplayNameDlg;
    bool m_bReloginNeeded = false;
    enums::RenderModeType m_nRenderMode = enums::RenderModeType::QImage;
    QMap<int, zv::engine::ZVFrame> m_mapFrames;
    QThread *m_pLogoutThread = nullptr;
    QTimer *m_pExitTimer = nullptr;
    bool m_bReleased = false;
    bool m_bExitStarted = false;
    std::unique_ptr<helpers::CScreenSaver> m_pScreenSaver;
    QPointer<QWidget> m_pHomeDlg;
    QPointer<CInputPasswordWidget> m_pInputPdWidget;
    QPointer<QWidget> m_pSettingWindow;
    QString m_qstrLastErrorMessage;
    // The digest of the link the user agreed to act on, while a sign-out or sign-in it needed runs.
    QString m_qstrAgreedLink;
};

} // namespace views
} // namespace zv_app
