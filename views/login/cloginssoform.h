#pragma once

#include "views/base/cbasescalewgt.h"

class QPushButton;

namespace zv_app {
namespace custom_controls {
class CClearLine;
}
namespace views {

// Login window page for the enterprise's SSO domain: stores the domain the account login sends along.
class CLoginSSOForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginSSOForm(QWidget *parent = nullptr);

    void refreshData();
    void updateQss(double scale);
    custom_controls::CClearLine *domainEdit() const { return m_pEditDomain; }
    QPushButton *saveButton() const { return m_pBtnSave; }

signals:
    void signalOnBtnBackClicked();

protected:
    void onScreenChanged() override;

private slots:
    void slotOnBtnSaveClicked();
    void slotOnLanguageChanged();

private:
    custom_controls::CClearLine *m_pEditDomain = nullptr;
    QPushButton *m_pBtnSave = nullptr;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
