#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;

namespace zv_app {
namespace custom_controls {
class CClearLine;
}
namespace views {

// The small window in which the user changes the name the others see during a meeting. The new name is stored
// as the user's display name only once the engine has taken it.
class CChangeNameWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CChangeNameWidget(QWidget *parent = nullptr);
    ~CChangeNameWidget() override;

    void setDisplayName(const QString &name);
    // The meeting window hides and shows it with itself; a window the user closed stays closed.
    void hideForParent();
    void showForParent();
    bool isHiddenByParent() const { return m_bHiddenByParent; }

    custom_controls::CClearLine *nameEdit() const { return m_pInputNewNameEdit; }
    QPushButton *sureButton() const { return m_pSureButton; }
    QPushButton *cancelButton() const { return m_pCancelButton; }

public slots:
    void slotOnSureButtonClicked();
    void slotOnCancelButtonClicked();
    void slot_textChanged(QString str);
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
    QLabel *m_pLabel = nullptr;
    custom_controls::CClearLine *m_pInputNewNameEdit = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pSureButton = nullptr;
    bool m_bHiddenByParent = false;
};

} // namespace views
} // namespace zv_app
