#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QMovie;

namespace Ui {
class CLoadingFlagDlg;
}

namespace zv_app {
namespace views {

// The start-up splash: the product flag above the animated launch picture, scaled by its owner.
class CLoadingFlagDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CLoadingFlagDlg(QWidget *parent = nullptr);
    ~CLoadingFlagDlg() override;

    void setScale(double scale);
    QMovie *movie() const { return m_pMovie; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Ui::CLoadingFlagDlg *ui;
    QMovie *m_pMovie = nullptr;
    QString m_qstrGifPath;
    CScaleLayoutRecorder m_scaleRecorder;
};

} // namespace views
} // namespace zv_app
