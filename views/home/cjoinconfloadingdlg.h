#pragma once

#include "views/base/cscalelayoutrecorder.h"

#include <QDialog>

class QLabel;

namespace Ui {
class CJoinConfLoadingDlg;
}

namespace zv_app {
namespace custom_controls {
class CWaitingImg;
}
namespace views {

// The joining-a-meeting overlay laid over a whole window while the join runs.
class CJoinConfLoadingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CJoinConfLoadingDlg(QWidget *parent = nullptr);
    ~CJoinConfLoadingDlg() override;

    void onScreenChanged(double scale);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateTextStyle(double scale);

    Ui::CJoinConfLoadingDlg *ui;
    custom_controls::CWaitingImg *m_pSpinner = nullptr;
    QLabel *m_pLblText = nullptr;
    CScaleLayoutRecorder m_scaleRecorder;
};

} // namespace views
} // namespace zv_app
