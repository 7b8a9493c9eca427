/*
 * Runs the SMS step of a two-factor login. setMobileNumbers() names the target number and fixes
 * the index that both later engine calls use; the code field's send signal then requests a code,
 * and OK or Return submits what was typed. Each time the page is shown the field is reset and the
 * OK button's state is worked out again. The outcome of the login is not handled in this class,
 * which only announces the attempt through a signal.
 */
#include "views/login/clogintwofactorauthenticationform.h"

#include "custom_controls/cverificationcodelineedit.h"
#include "models/settings/clinguist.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CLoginTwoFactorAuthenticationForm::CLoginTwoFactorAuthenticationForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginTwoFactorAuthenticationForm"));
    CFormColumn form(this);
    QVBoxLayout *layout = form.layout();
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLblAccountSecurityTip = new QLabel(this);
    m_pLblAccountSecurityTip->setObjectName(QStringLiteral("m_pLblAccountSecurityTip"));
    m_pLblAccountSecurityTip->setWordWrap(true);
    m_pLblAccountSecurityTip->setMinimumHeight(25);
    layout->addWidget(m_pLblAccountSecurityTip);
    m_pLblMobileNumberTip = new QLabel(this);
    m_pLblMobileNumberTip->setObjectName(QStringLiteral("m_pLblMobileNumberTip"));
    m_pLblMobileNumberTip->setWordWrap(true);
    m_pLblMobileNumberTip->setMinimumHeight(25);
    layout->addWidget(m_pLblMobileNumberTip);
    form.addSpacing(30);
    m_pEditVerificationCode = form.addField<custom_controls::CVerificationCodeLineEdit>("m_pEditVerificationCode", 20);
    m_pBtnOk = form.addButton("m_pBtnOk", 40);
    form.addStretch();

    connect(m_pBtnOk, &QPushButton::clicked, this, &CLoginTwoFactorAuthenticationForm::slotOnBtnOkClicked);
    connect(m_pEditVerificationCode, &QLineEdit::returnPressed, this,
            &CLoginTwoFactorAuthenticationForm::slotOnBtnOkClicked);
    connect(m_pEditVerificationCode, &QLineEdit::textChanged, this,
            &CLoginTwoFactorAuthenticationForm::slotOnTextChanged);
    connect(m_pEditVerificationCode, &custom_controls::CVerificationCodeLineEdit::sigSendVerificationCode, this,
            &CLoginTwoFactorAuthenticationForm::slotOnSendVerificationCode);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginTwoFactorAuthenticationForm::slotOnLanguageChanged);
    // Both slots are run once by hand: the first sets the initial texts, the second disables OK,
    // because the field is still empty and no textChanged has fired yet.
    slotOnLanguageChanged();
    slotOnTextChanged();
}

QString CLoginTwoFactorAuthenticationForm::shownNumber(const QString &qstrMobileNumbers)
{
    const int comma = qstrMobileNumbers.indexOf(QLatin1Char(','));
    // "138,139" has its comma at 3 and gives "138". Without a comma indexOf returns -1 and the
    // whole text is used. A comma at position 0 also returns the whole text, since cutting there
    // would leave nothing to show.
    return comma >= 1 ? qstrMobileNumbers.left(comma) : qstrMobileNumbers;
}

// Call this after any language change, because slotOnLanguageChanged() blanks the tip that is
// filled here.
void CLoginTwoFactorAuthenticationForm::setMobileNumbers(const QString &qstrMobileNumbers)
{
    // The code always goes to the first number the server named (index 1), so that is the one the page names.
    const QString shown = shownNumber(qstrMobileNumbers);
    m_pLblMobileNumberTip->setText(tr("Authentication Code will be sent to %1").arg(shown));
    m_iIndex = 1;
    // The server names the numbers masked; the log says where the code goes.
    qInfo() << "two-factor code goes to" << shown;
}

void CLoginTwoFactorAuthenticationForm::showEvent(QShowEvent *event)
{
    m_pEditVerificationCode->resetState();
    // Called directly so that OK matches the field even if the reset did not change the text and
    // so sent no textChanged.
    slotOnTextChanged();
    CBaseScaleWgt::showEvent(event);
}

void CLoginTwoFactorAuthenticationForm::slotOnTextChanged()
{
    // The text is not trimmed, so a single space already enables OK.
    m_pBtnOk->setEnabled(!m_pEditVerificationCode->text().isEmpty());
}

void CLoginTwoFactorAuthenticationForm::slotOnSendVerificationCode()
{
    qInfo() << "send two-factor code";
    // The channel name and index must match those passed in slotOnBtnOkClicked(), so that the code
    // is checked against the number it was sent to.
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        zv->getTwoFactorAuthCode("cellphone", m_iIndex);
}

void CLoginTwoFactorAuthenticationForm::slotOnBtnOkClicked()
{
    qInfo() << "login with two-factor code";
    // Emitted before the engine call, so directly connected slots finish before the login request
    // starts.
    emit sigBeginLoginWithTwoFactorAuthCode();
    // The bytes are kept in a local because constData() points into them and must stay valid
    // during the call.
    const QByteArray code = m_pEditVerificationCode->text().toUtf8();
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        zv->loginWithTwoFactorAuthCode(code.constData(), "cellphone", m_iIndex);
}

void CLoginTwoFactorAuthenticationForm::slotOnLanguageChanged()
{
    m_pLblAccountSecurityTip->setText(tr("For your account security, two-factor authentication is required. "));
    // This text contains a number the form does not store, so it cannot be retranslated here. It
    // stays blank until setMobileNumbers() is called again.
    m_pLblMobileNumberTip->clear();
    m_pEditVerificationCode->setPlaceholderText(tr("Verification Code"));
    m_pBtnOk->setText(tr("OK"));
}

void CLoginTwoFactorAuthenticationForm::updateQss(double scale)
{
    setStyleSheet(QString());
    const double s = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-two-factor-authentication-form.qss"),
                                    s);
    m_pEditVerificationCode->setScale(s);
}

} // namespace views
} // namespace zv_app
