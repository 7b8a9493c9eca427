#pragma once

#include <QLineEdit>

class QLabel;
class QPushButton;
class QSpacerItem;
class QTimer;

namespace zv_app {
namespace custom_controls {

class CClickedLabel;

// A line edit for a verification code with a clear button, a "Send Code" link and a resend countdown.
class CVerificationCodeLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CVerificationCodeLineEdit(QWidget *parent = nullptr);

    void resetState();
    void setScale(double scale);
    void updateResendCodeTip();
    int secondsLeft() const { return m_iSecondsLeft; }
    QTimer *countdownTimer() const { return m_pTimer; }
    QPushButton *clearButton() const { return m_pushButton; }
    CClickedLabel *sendCodeLink() const { return m_pLblSendCode; }
    QLabel *resendTip() const { return m_pLblResendCodeTip; }

    // Length of one countdown tick and number of ticks.
    static constexpr int kTickMs = 1000;
    static constexpr int kCountdownSeconds = 60;

signals:
    void sigSendVerificationCode();

public slots:
    void slot_textChanged(QString str);
    void slot_clear();
    void slotOnSendCode(QMouseEvent *event);
    void slotOnTimerResendCode();
    void slotOnLanguageChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateButtons();

    QSpacerItem *m_pSpacer = nullptr;
    QPushButton *m_pushButton = nullptr;
    CClickedLabel *m_pLblSendCode = nullptr;
    QLabel *m_pLblResendCodeTip = nullptr;
    bool m_bFocused = false;
    QTimer *m_pTimer = nullptr;
    int m_iSecondsLeft = 0;
};

} // namespace custom_controls
} // namespace zv_app
