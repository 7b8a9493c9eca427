#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;
class QWidget;

namespace zv_app {
namespace custom_controls {
class CClearLine;
}
namespace views {

// The small modal window that asks for a meeting's password when the server refuses a join without one. The
// window manager keeps one for the program's life; closing it by the window frame counts as Cancel and only
// hides it.
class CInputPasswordWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CInputPasswordWidget(QWidget *parent = nullptr);
    ~CInputPasswordWidget() override;

    custom_controls::CClearLine *passwordEdit() const { return m_pInputPasswordEdit; }
    QPushButton *sureButton() const { return m_pSureButton; }
    QPushButton *cancelButton() const { return m_pCancelButton; }

signals:
    void sigClickedCloseBtn();
    void sigClickedSureBtn(QString qstrPassword);

public slots:
    // Escape counts as Cancel.
    void reject() override;
    void slotOnCancelButtonClicked();
    void slotOnSureBtnClicked();
    void slot_textChanged(QString str);
    void slotOnLanguageChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void onScreenChanged() override;

private:
    void setupUi();
    void retranslateUi();

    QWidget *m_pTopView = nullptr;
    QLabel *m_pLabel = nullptr;
    custom_controls::CClearLine *m_pInputPasswordEdit = nullptr;
    QWidget *m_pBottomView = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pSureButton = nullptr;
    CScaleLayoutRecorder m_scaleRecorder;
};

} // namespace views
} // namespace zv_app
