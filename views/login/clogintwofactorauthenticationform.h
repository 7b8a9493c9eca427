#pragma once

#include "views/base/cbasescalewgt.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace custom_controls {
class CVerificationCodeLineEdit;
}
namespace views {

// Second login factor by SMS: names the number the code goes to, asks for a code and sends the typed one.
class CLoginTwoFactorAuthenticationForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginTwoFactorAuthenticationForm(QWidget *parent = nullptr);

    void setMobileNumbers(const QString &qstrMobileNumbers);
    void updateQss(double scale);
    // The number shown for the engine's list of numbers: the first of a comma-separated list.
    static QString shownNumber(const QString &qstrMobileNumbers);

    custom_controls::CVerificationCodeLineEdit *codeEdit() const { return m_pEditVerificationCode; }
    QPushButton *okButton() const { return m_pBtnOk; }
    QLabel *numberTip() const { return m_pLblMobileNumberTip; }
    int index() const { return m_iIndex; }

signals:
    void sigBeginLoginWithTwoFactorAuthCode();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotOnBtnOkClicked();
    void slotOnLanguageChanged();
    void slotOnSendVerificationCode();
    void slotOnTextChanged();

private:
    int m_iIndex = 1;
    QLabel *m_pLblAccountSecurityTip = nullptr;
    QLabel *m_pLblMobileNumberTip = nullptr;
    custom_controls::CVerificationCodeLineEdit *m_pEditVerificationCode = nullptr;
    QPushButton *m_pBtnOk = nullptr;
};

} // namespace views
} // namespace zv_app
