#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// Asks the user to confirm extending the running meeting by 30 minutes and then asks the engine for it.
class CConfExtendDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    // How long one extension lasts, in minutes.
    static constexpr int kExtendMinutes = 30;

    explicit CConfExtendDlg(QWidget *parent = nullptr);
    ~CConfExtendDlg() override;

    // The meeting window hides and shows it with itself; a dialog the user closed stays closed.
    void hideForParent();
    void showForParent();

    QLabel *timeValueLabel() const { return m_pLblTimeValue; }
    QPushButton *sureButton() const { return m_pSureButton; }
    QPushButton *cancelButton() const { return m_pCancelButton; }
    QPushButton *closeButton() const { return m_pCloseBtn; }

signals:
    void sigClose();

public slots:
    void slotOnWinClose();
    void slotOnSure();
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    CScaleLayoutRecorder m_scaleRecorder;
    QWidget *m_pTopView = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QLabel *m_pLblTime = nullptr;
    QLabel *m_pLblTimeValue = nullptr;
    QLabel *m_pLblTips = nullptr;
    QLabel *m_pLblTipsValue = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pSureButton = nullptr;
    bool m_bHiddenByParent = false;
};

} // namespace views
} // namespace zv_app
