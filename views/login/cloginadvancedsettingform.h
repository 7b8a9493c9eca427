#pragma once

#include "views/base/cbasescalewgt.h"

class QPushButton;

namespace zv_app {
namespace custom_controls {
class CClearLine;
class CHoverCheckBox;
} // namespace custom_controls
namespace views {

// Login window page for the conference server: address, port and HTTPS, stored and handed to the engine.
class CLoginAdvancedSettingForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginAdvancedSettingForm(QWidget *parent = nullptr);

    void refreshData();
    void updateQss(double scale);

    // Parses a port as typed: empty means the protocol's default; valid is 1 to 65535.
    static bool parsePort(const QString &text, bool useHttps, int *port);

    custom_controls::CClearLine *serverEdit() const { return m_pEditServer; }
    custom_controls::CClearLine *portEdit() const { return m_pEditPort; }
    custom_controls::CHoverCheckBox *httpsBox() const { return m_pChkBoxUseHttps; }
    QPushButton *saveButton() const { return m_pBtnOk; }
    QPushButton *resetButton() const { return m_pBtnReset; }

protected:
    void onScreenChanged() override;

private slots:
    void slotOnBtnOkClicked();
    void slotOnBtnResetClicked();
    void slotOnChkBoxUseHttpsToggled(bool checked);
    void slotEditChanged();
    void slotOnLanguageChanged();

private:
    custom_controls::CClearLine *m_pEditServer = nullptr;
    custom_controls::CClearLine *m_pEditPort = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxUseHttps = nullptr;
    QPushButton *m_pBtnOk = nullptr;
    QPushButton *m_pBtnReset = nullptr;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
