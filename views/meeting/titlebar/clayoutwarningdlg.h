#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The banner "Network is down, reconnecting..." under the title bar while the client has lost its registration.
// A banner the user closed stays away until the next loss sets its need-show flag again.
class CLayoutWarningDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CLayoutWarningDlg(QWidget *parent = nullptr);
    ~CLayoutWarningDlg() override;

    void setNeedShow(bool need);
    bool needShow() const { return m_bNeedShow; }
    void showIfNeeded();
    // The layout manager's scale, kept whatever the screen under the banner reports.
    void setScale(double scale);

    QLabel *textLabel() const { return m_pLabel; }
    QPushButton *closeButton() const { return m_pBtnClose; }

public slots:
    void slotOnClose();
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applyPendingScale();

    QWidget *m_pWgtTitleBar = nullptr;
    QLabel *m_pLabel = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    bool m_bNeedShow = false;
    CScaleLayoutRecorder m_layoutRecorder;
    unsigned int m_uiFixedDpi = 0;
};

} // namespace views
} // namespace zv_app
