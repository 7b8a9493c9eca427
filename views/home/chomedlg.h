#pragma once

#include "models/call/callstatus.h"
#include "models/login/loginstatus.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPoint>
#include <QString>

class QFrame;
class QLayoutItem;
class QMouseEvent;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace zv_app {
namespace custom_controls {
class CClickedLabel;
class CHomeMenuListView;
struct CHomeMenuItemInfo;
} // namespace custom_controls
namespace views {

class CEmptyForm;
class CMyInfoDlg;
class CSettingsForm;
class CWebBrowserBaseWgt;

// The window a signed-in user sees outside a meeting: the avatar and a menu (meetings, contacts, settings) in
// a coloured column, and the page of the chosen entry beside it. Requests from the server's pages (join, start
// at once, call a contact) go to the call controller, directly or through the join and start dialogs.
class CHomeDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    // The one home window, created on first use.
    static CHomeDlg *instance();
    // The home window if it was created, else null.
    static CHomeDlg *existingInstance();

    explicit CHomeDlg(QWidget *parent = nullptr);
    ~CHomeDlg() override;

    // (Re)builds the meetings and contacts pages with the page host the login model asks for, and the menu.
    void updateBrowserRelated();
    void releaseWebPages();
    void updateWebPages();
    void releaseResource();
    void showWaitingDlg();
    void setMaximizedScreen(QScreen *screen);
    // Top-left corner of the page area in screen coordinates: where the profile window opens.
    Q_INVOKABLE QPoint getMyInfDlgopos();

    bool m_bMaximizedBeforeHide = false;

    // ---- for tests and the gallery ----
    custom_controls::CHomeMenuListView *menu() const { return m_pLvMenus; }
    QStackedWidget *pageStack() const { return m_pStackedWgtContent; }
    CWebBrowserBaseWgt *conferencePage() const { return m_pConfBrowser; }
    CWebBrowserBaseWgt *contactsPage() const { return m_pContactsBrowser; }
    CSettingsForm *settingsPage() const { return m_pSettingsForm; }
    custom_controls::CClickedLabel *avatarLabel() const { return m_pLblAvatar; }
    QPushButton *closeButton() const { return m_pBtnClose; }
    QPushButton *maxButton() const { return m_pBtnMax; }
    QPushButton *restoreButton() const { return m_pBtnRestore; }
    QPushButton *joinConfButton() const { return m_pBtnJoinConf; }
    QWidget *myInfoDlg() const;
    // The first page has been shown once (shortly after the first show).
    bool contentShown() const { return m_bContentShown; }
    // The texts of the menu entries, top to bottom.
    QStringList menuTexts() const;

public slots:
    void slotOnWinMax();
    void slotOnWinRestore();
    // The page asks to join a meeting (an empty number asks for the join dialog).
    void slotJoinConf(QString qstrConfNumber, QString qstrConfPassword);
    // The page asks to call a contact (JSON: userId, displayName, imageUrl).
    void slotP2pCall(QString qstrJson);
    // The page asks to start a meeting at once (JSON: numericId, empty for a new meeting).
    void slotLaunchConf(QString joinInfo);
    // Opens the join dialog with an empty number.
    void slotOnBtnJoinConf();

signals:
    // The user confirmed closing the application.
    void sigClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void onScreenChanged() override;
    void onMouseDragOnWinMaximized() override;

private slots:
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);
    void slotOnAvatarDownloadedOk();
    void slotOnDisplayNameChanged();
    void slotOnWinMin();
    void slotOnClose();
    void slotOnAvatarClicked(QMouseEvent *event);
    void slotOnIsRegisteredChanged(bool isRegistered);
    void slotOnLanguageChanged();
    void slotOnTimerShowContent();
    void slotOnTimerDelayHandle4WinShow();
    void slotAddWidget(QWidget *pWidget, QLayoutItem *pLayoutItem);
    void slotOnConfListChanged();
    void slotMyInfoDlgClose();
    void on_m_pStackedWgtContent_currentChanged(int index);
    void slotOnCallStatusChanged(enums::CallStatus callStatus);

private:
    void setupUi();
    void retranslateUi();
    void initWidgets();
    void initConnections();
    void attachConferencePage();
    void addConferences2Menu();
    void addContacts2Menu();
    void removeContactsFromMenu();
    void refreshRegisterStatus(bool isRegistered);
    void updateAvatarImage();
    void updateWidgetBar();
    void showPage(int index);
    void askToChangeExpiringPassword(int days);
    custom_controls::CHomeMenuItemInfo *newMenuItem(int id, const QString &kind, const QString &text);

    // form
    QVBoxLayout *m_pLayoutDlg = nullptr;
    QFrame *m_pFrame = nullptr;
    QWidget *m_pWgtOperationBar = nullptr;
    custom_controls::CClickedLabel *m_pLblAvatar = nullptr;
    custom_controls::CHomeMenuListView *m_pLvMenus = nullptr;
    QWidget *m_pWgtTitleBar = nullptr;
    QWidget *m_pWidgetBar = nullptr;
    QPushButton *m_pBtnJoinConf = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QPushButton *m_pBtnMax = nullptr;
    QPushButton *m_pBtnRestore = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QWidget *m_pWgtContext = nullptr;
    QStackedWidget *m_pStackedWgtContent = nullptr;

    bool m_bContentShown = false;
    bool m_bPageChosen = false; // the user picked a page from the menu
    int m_iMeetingsMenuId = 0;
    int m_iContactsMenuId = 1;
    int m_iSettingsMenuId = 2;
    CWebBrowserBaseWgt *m_pConfBrowser = nullptr;
    CWebBrowserBaseWgt *m_pContactsBrowser = nullptr;
    CSettingsForm *m_pSettingsForm = nullptr;
    CEmptyForm *m_pEmptyForm = nullptr;
    CMyInfoDlg *m_pMyInfoDlg = nullptr;
    CScaleLayoutRecorder m_scaleRecorder;
    double m_dLastScale = -1.0;
    QTimer *m_pTimerShowContent = nullptr;
    QTimer *m_pTimerDelayHandle4WinShow = nullptr;
    QScreen *m_pScreen4Max = nullptr;
    bool m_bMaxOnScreen = false;
    custom_controls::CHomeMenuItemInfo *m_pMeetingsMenuItem = nullptr;
    custom_controls::CHomeMenuItemInfo *m_pContactsMenuItem = nullptr;
    custom_controls::CHomeMenuItemInfo *m_pSettingsMenuItem = nullptr;
    custom_controls::CHomeMenuItemInfo *m_pHomeMenuItem = nullptr;

    static CHomeDlg *s_pInstance;
};

} // namespace views
} // namespace zv_app
