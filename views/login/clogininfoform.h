/*
 * Declares the sign-in form and what its owner can reach: calls that fill, switch and scale it,
 * plus accessors that hand out its inner widgets. The work is done in private slots driven by
 * those widgets, the countdown timer and CLoginManager, and they share the pointers and countdown
 * state kept here. The constructor fills the widget pointers, and the methods use them without a
 * null check.
 */
#pragma once

#include "models/login/loginstatus.h"
#include "views/base/cbasescalewgt.h"

#include <QString>

class QMouseEvent;
class QPushButton;
class QStackedWidget;
class QTimer;
// Declared at global scope, unlike the controls below. Moving it into the namespace would declare
// a different type.
class CAddressTipsWidget;

namespace zv_app {
namespace custom_controls {
class CClearLine;
class CClickedLabel;
class CHoverCheckBox;
class CWaitingButton;
} // namespace custom_controls
namespace views {

// The account page of the login window: sign in with account and password, or with a mobile number and an SMS
// code; "Keep logged in", the server link with its hover bubble, and icons for the other login kinds.
class CLoginInfoForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    // The values are page indexes of the stack, so they must follow the order in which buildForm()
    // adds the pages. currentLoginMode() returns them as a plain int.
    enum SubPage { Accountpage = 0, Phonepage = 1 };

    explicit CLoginInfoForm(QWidget *parent = nullptr);
    ~CLoginInfoForm() override;

    void refreshData();
    void refreshPassword();
    void showOtherLoginEntry(bool alignRight);
    void switchLoginMode();
    int currentLoginMode() const;
    QString passwordText() const;
    void updateLoginButtonState();
    void updateQss(double scale);

    // The accessors only lend out widgets: the form goes on using them, so callers must not delete
    // them or keep them longer than the form.
    custom_controls::CClearLine *accountEdit() const { return m_pEditAccount; }
    custom_controls::CClearLine *passwordEdit() const { return m_pEditPasswd; }
    custom_controls::CClearLine *cellphoneEdit() const { return m_pEditCellphone; }
    custom_controls::CClearLine *verificationEdit() const { return m_pEditVerification; }
    QPushButton *sendCodeButton() const { return m_pBtGetVerification; }
    custom_controls::CWaitingButton *loginButton() const { return m_pBtnLogin; }
    custom_controls::CHoverCheckBox *keepLoginBox() const { return m_pChkBoxKeepLogin; }
    custom_controls::CClickedLabel *serverLink() const { return m_pLblServerSet; }
    custom_controls::CClickedLabel *ssoIcon() const { return m_pLblOtherlogin; }
    QTimer *countdownTimer() const { return m_pTimer; }

signals:
    void signalShowWaitingDlg();
    void signalHideWaitingDlg();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnBtnServerSetClicked(QMouseEvent *event);
    void slotOnBtnOtherClicked(QMouseEvent *event);
    void slotOnBtnWechatClicked(QMouseEvent *event);
    void slotOnBtnLinkdoodClicked(QMouseEvent *event);
    void slotOnBtnLoginClicked();
    void slotOnBtnGetVerificationClicked();
    void slot_textChanged(QString str);
    void slotOnTimerOut();
    void slotOnLanguageChanged();
    void slotReceiveLinkdoodTokenSuccess(int code, QString message, QString strAppId);
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);
    // Connected explicitly in the constructor. The name also fits Qt's connectSlotsByName()
    // pattern for the object "stackedWidget_login", so calling that on this form would make the
    // slot run twice per page change.
    void on_stackedWidget_login_currentChanged(int index);
    void slotOnChkBoxAutoLoginToggled(bool checked);
    void slotOnAutoLoggingInFailed();

private:
    void buildForm();
    void updateVerificationText();
    void updateVerificationStyle();
    void applyVerificationStyle(bool highlighted);

    double m_dScale = 1.0;
    QTimer *m_pTimer = nullptr;
    // Seconds shown in the resend label: 30 after a request, -1 once the wait is over. Whether a
    // wait is running is told by m_pTimer, not by this number.
    int m_iResendCountdown = 0;
    // Finished style sheets with the pixel sizes already filled in, so all four go stale when
    // m_dScale changes and must be rebuilt with it.
    QString m_qstrEditNormal;
    QString m_qstrEditHighlight;
    QString m_qstrButtonNormal;
    QString m_qstrButtonHighlight;
    CAddressTipsWidget *m_pAddressTips = nullptr;

    QStackedWidget *m_pStackedLogin = nullptr;
    custom_controls::CClearLine *m_pEditAccount = nullptr;
    custom_controls::CClearLine *m_pEditPasswd = nullptr;
    custom_controls::CClearLine *m_pEditCellphone = nullptr;
    custom_controls::CClearLine *m_pEditVerification = nullptr;
    QPushButton *m_pBtGetVerification = nullptr;
    custom_controls::CWaitingButton *m_pBtnLogin = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxKeepLogin = nullptr;
    custom_controls::CClickedLabel *m_pLblServerSet = nullptr;
    QPushButton *m_pButtonSetHelp = nullptr;
    QWidget *m_pOtherRow = nullptr;
    QWidget *m_pWidgetWechat = nullptr;
    custom_controls::CClickedLabel *m_pLblWechat = nullptr;
    custom_controls::CClickedLabel *m_pLblOtherlogin = nullptr;
    QWidget *m_pWgtLinkdood = nullptr;
    custom_controls::CClickedLabel *m_pLblLinkdoodLogin = nullptr;
    // False until the first refreshData(), when there is no connection to remove yet.
    bool m_bKeepLoginConnected = false;
};

} // namespace views
} // namespace zv_app
