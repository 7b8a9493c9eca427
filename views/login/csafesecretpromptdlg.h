#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

namespace Ui {
class CSafeSecretPromptDlg;
}

namespace zv_app {
namespace views {

// The deployment's security notice, shown once per start before anyone signs in: one picture carries the whole
// text, one button acknowledges it. Escape does not close it; only the button does.
class CSafeSecretPromptDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CSafeSecretPromptDlg(QWidget *parent = nullptr);
    ~CSafeSecretPromptDlg() override;

public slots:
    void slotOnGotIt();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::CSafeSecretPromptDlg *ui;
    CScaleLayoutRecorder m_scaleRecorder;
    bool m_bRecorded = false;
};

} // namespace views
} // namespace zv_app
