#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The prompt shown when the host starts a face check-in while the user is sharing: "Stop sharing to check in" or
// Cancel. It lives for one answer and deletes itself when closed.
class CCheckInDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    CCheckInDlg(QWidget *parent, const QString &title, const QString &text);
    ~CCheckInDlg() override;

    QLabel *titleLabel() const { return m_pTitle; }
    QLabel *contentLabel() const { return m_pAlertContent; }
    QPushButton *okButton() const { return m_pButtonOk; }
    QPushButton *cancelButton() const { return m_pButtonCancel; }
    QPushButton *closeButton() const { return m_pCloseBtn; }

signals:
    void sigClickOk();

protected slots:
    void slotOnWinClose();
    void slotOnWinOk();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();

    CScaleLayoutRecorder m_scaleRecorder;
    QWidget *m_pTitleWidget = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QLabel *m_pTitle = nullptr;
    QLabel *m_pAlertContent = nullptr;
    QPushButton *m_pButtonOk = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
};

} // namespace views
} // namespace zv_app
