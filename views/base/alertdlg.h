#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QDialogButtonBox>
#include <QTimer>

namespace Ui {
class AlertDlg;
}

namespace zv_app {
namespace views {

// The client's message box: modal with standard buttons (run by the static show-and-wait functions), modeless
// with standard buttons (deletes itself, reports Ok/Yes by sigClickOk), or with up to three custom buttons.
class AlertDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    // Custom buttons.
    explicit AlertDlg(QWidget *parent);
    // Modal with standard buttons.
    AlertDlg(QWidget *parent, const QString &title, const QString &text,
             QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
             QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    // Modeless with standard buttons; the bool only selects this form.
    AlertDlg(QWidget *parent, const QString &title, const QString &text, bool modeless,
             QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton);
    ~AlertDlg() override;

    static int showOkAlert(QWidget *parent, const QString &title, const QString &text);
    static int showOkAlertWithText(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                                   bool closeButtonVisible);
    // The same box, modal for the user but shown without waiting in a nested event loop: the caller goes on (and
    // may be deleted meanwhile), and the box deletes itself once answered. For boxes whose answer nobody reads.
    static AlertDlg *openOkAlert(QWidget *parent, const QString &title, const QString &text,
                                 const QString &okText = QString(), bool closeButtonVisible = true);
    static int showQuestion(QWidget *parent, const QString &title, const QString &text,
                            QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton);
    // A question from a window the window manager does not stack, such as the sharing overlay over the whole
    // screen: on X11 the question is not left to the window manager either, so it opens above that window
    // instead of under it. It has no parent, as the asking window may go while it waits.
    static int showQuestionAboveUnmanaged(const QString &title, const QString &text,
                                          QDialogButtonBox::StandardButtons buttons,
                                          QDialogButtonBox::StandardButton defaultButton);
    static int showQuestionWithTexts(QWidget *parent, const QString &title, const QString &text, const QString &okText,
                                     const QString &cancelText, QDialogButtonBox::StandardButtons buttons,
                                     QDialogButtonBox::StandardButton defaultButton);

    void setOkButtonText(const QString &text);
    void setCancelButtonText(const QString &text);
    void setAlertContent(const QString &text);
    void setButton1Text(const QString &text);
    void setButton2Text(const QString &text);
    void setButton3Text(const QString &text);
    void setCloseButtonVisible(bool visible);
    bool isModeless() const { return m_bModeless; }

    QDialogButtonBox *buttonBox() const { return m_pButtonBox; }
    QDialogButtonBox::StandardButton clickedButton() const { return m_clickedButton; }

    // How often and how many times a shown modal box asks for the keyboard focus until it has it.
    static constexpr int kActivateRetryMs = 50;
    static constexpr int kActivateTries = 40;

signals:
    void sigClickButton1();
    void sigClickButton2();
    void sigClickButton3();
    void sigCloseWindow();
    void sigClickOk();

protected slots:
    void slotOnWinClose();
    void slotOnClickButton1();
    void slotOnClickButton2();
    void slotOnClickButton3();
    void onButtonClicked(QAbstractButton *button);

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setUpStandardButtons(const QString &title, const QString &text, QDialogButtonBox::StandardButtons buttons,
                              QDialogButtonBox::StandardButton defaultButton);
    static int runModal(AlertDlg &dlg);
    void fitHeightToContents();
    void initActivation();
    void slotRetryActivate();

    Ui::AlertDlg *ui;
    QDialogButtonBox *m_pButtonBox = nullptr;
    QDialogButtonBox::StandardButton m_clickedButton = QDialogButtonBox::NoButton;
    CScaleLayoutRecorder m_scaleRecorder;
    bool m_bModeless = false;
    QTimer m_activateTimer;
    int m_iActivateTries = 0;
};

} // namespace views
} // namespace zv_app
