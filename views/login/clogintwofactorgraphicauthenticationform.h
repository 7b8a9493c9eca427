#pragma once

#include "views/base/cbasescalewgt.h"

#include <QByteArray>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv_app {
namespace views {

// Second login factor by picture: fetches a picture code through the engine, shows it and sends what the user
// reads from it.
class CLoginTwoFactorGraphicAuthenticationForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginTwoFactorGraphicAuthenticationForm(QWidget *parent = nullptr);

    void refreshVerifyCode();
    void updateQss(double scale);
    // The picture in a NUL-terminated Base64 text buffer; null when the text is not an image.
    static QPixmap pictureFromBuffer(const QByteArray &buffer);

    static constexpr unsigned int kBufferSize = 3145728;

    QLabel *pictureLabel() const { return m_pLblGraphicCode; }
    QLineEdit *codeEdit() const { return m_pEditVerificationCode; }
    QPushButton *okButton() const { return m_pBtnOk; }
    QPushButton *changeButton() const { return m_pBtnChangeOneGraphicCode; }

signals:
    void sigBeginLoginWithTwoFactorAuthCode();
    void sigBeginGetGraphicCode();
    void sigEndGetGraphicCode();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotOnBtnOkClicked();
    void slotOnLanguageChanged();
    void slotOnGetVerificationCode();
    void slotOnTextChanged();

private:
    QLabel *m_pLblAccountSecurityTip = nullptr;
    QLabel *m_pLblGraphicCode = nullptr;
    QPushButton *m_pBtnChangeOneGraphicCode = nullptr;
    QLineEdit *m_pEditVerificationCode = nullptr;
    QPushButton *m_pBtnOk = nullptr;
};

} // namespace views
} // namespace zv_app
