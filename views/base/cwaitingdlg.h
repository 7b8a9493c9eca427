#pragma once

#include "views/base/cbasescaledlg.h"

class QMovie;

namespace Ui {
class CWaitingDlg;
}

namespace zv_app {
namespace views {

// The busy spinner laid over a window while an operation runs; animates only while shown.
class CWaitingDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CWaitingDlg(QWidget *parent = nullptr);
    ~CWaitingDlg() override;

    QMovie *movie() const { return m_pMovie; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Ui::CWaitingDlg *ui;
    QMovie *m_pMovie = nullptr;
    QString m_qstrGifPath;
};

} // namespace views
} // namespace zv_app
