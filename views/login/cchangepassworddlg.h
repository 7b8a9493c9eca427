#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

class CLoginChangePassWordForm;

// "Update Password" dialog around the password change form, opened from the profile window and the home
// window's expiry reminder.
class CChangePassWordDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CChangePassWordDlg(QWidget *parent = nullptr);
    ~CChangePassWordDlg() override;

    CLoginChangePassWordForm *form() const { return m_pForm; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnLanguageChanged();
    void slotOnPasswordChanged();

private:
    QWidget *m_pFrameToolbar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QLabel *m_pLabelTitleTips = nullptr;
    QWidget *m_pWgtContent = nullptr;
    CLoginChangePassWordForm *m_pForm = nullptr;
    CScaleLayoutRecorder m_recorder;
};

} // namespace views
} // namespace zv_app
