/*
 * Declares the password change form that the login window keeps as one of its pages. The owner
 * prepares it with setOldPasswd() and updateTips(), then waits for sigPasswordChanged, which is
 * emitted after a successful change. The accessors hand out the form's own widgets, which stay
 * owned by the form.
 */
#pragma once

#include "views/base/cbasescalewgt.h"

#include <QString>

class QLabel;
class QThread;
class QWidget;

namespace zv {
namespace engine {
struct ZVPasswordPolicy;
}
} // namespace zv

namespace zv_app {
namespace custom_controls {
class CClearLine;
class CWaitingButton;
} // namespace custom_controls
namespace views {

class CPromptWidget;

// Changes the account password through the engine: checks the three fields and the server's password policy,
// runs the change on a thread of its own and reports failures in a toast.
class CLoginChangePassWordForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginChangePassWordForm(QWidget *parent = nullptr);
    ~CLoginChangePassWordForm() override;

    void setOldPasswd(const QString &text);
    void updateTips();
    void updateTipsVisible();
    void updateQss(double scale);
    void refreshPromptPos();

    // The policy sentence: length range, then what the password must contain.
    static QString policyText(const zv::engine::ZVPasswordPolicy &policy);

    custom_controls::CClearLine *oldEdit() const { return m_pEditOldPasswd; }
    custom_controls::CClearLine *newEdit() const { return m_pEditNewPasswd; }
    custom_controls::CClearLine *confirmEdit() const { return m_pEditConfirmPasswd; }
    custom_controls::CWaitingButton *saveButton() const { return m_pBtnSave; }
    QLabel *tipsLabel() const { return m_pLabelPasswordTips; }
    QWidget *oldRow() const { return m_pWidgetOldPasswd; }
    // Null until the first toast; each new toast deletes the one before, so the pointer should not
    // be kept.
    CPromptWidget *prompt() const { return m_pPromptWgt; }
    QString lastPromptText() const { return m_qstrLastPrompt; }
    bool isChanging() const { return m_pChangePasswdThread != nullptr; }

    // How long a toast stays up, in milliseconds: 8000 is eight seconds.
    static constexpr int kPromptMs = 8000;

signals:
    void sigPasswordChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slot_textChanged(QString str);
    void slotOnBtnSaveClicked();
    void slotOnLanguageChanged();

private:
    // The worker calls this by name through the meta-object system, so it must stay Q_INVOKABLE
    // and keep its name and its bool parameter.
    Q_INVOKABLE void onChangePasswordInvoked(bool rst);
    void updateBtnState();
    void updatePasswordTips();
    void createPromptTip(const QString &text, int durationMs);
    bool policyEnabled() const;

    // Empty while no policy applies.
    QString m_qstrPasswordTips;
    CPromptWidget *m_pPromptWgt = nullptr;
    // Set from the start of a change until its result is handled; isChanging() and the guard
    // against a second save rely on it.
    QThread *m_pChangePasswdThread = nullptr;
    QString m_qstrLastPrompt;
    // Kept above zero by updateQss(), and used to size each toast.
    double m_dScale = 1.0;

    QWidget *m_pWidgetOldPasswd = nullptr;
    custom_controls::CClearLine *m_pEditOldPasswd = nullptr;
    custom_controls::CClearLine *m_pEditNewPasswd = nullptr;
    custom_controls::CClearLine *m_pEditConfirmPasswd = nullptr;
    QLabel *m_pLabelPasswordTips = nullptr;
    custom_controls::CWaitingButton *m_pBtnSave = nullptr;
};

} // namespace views
} // namespace zv_app
