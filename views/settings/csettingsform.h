#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace zv_app {
namespace views {

// The settings window's form. For now: the proxy page's fields and switch.
class CSettingsForm : public QWidget
{
    Q_OBJECT
public:
    explicit CSettingsForm(QWidget *parent = nullptr);

    QLineEdit *proxyAddressEdit() const { return m_pEditProxyAddress; }
    QLineEdit *proxyPortEdit() const { return m_pEditProxyPort; }
    QLineEdit *proxyUserEdit() const { return m_pEditProxyUser; }
    QLineEdit *proxyPasswordEdit() const { return m_pEditProxyPassword; }
    QCheckBox *proxySwitch() const { return m_pChkBoxOpenproxy; }

    // How a missing field is reported; the default shows a message box.
    using PromptFunction = void (*)(QWidget *parent, const QString &title, const QString &text);
    static void setPromptFunction(PromptFunction function);

public slots:
    bool slotOnChkBoxOpenproxy(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLineEdit *m_pEditProxyAddress = nullptr;
    QLineEdit *m_pEditProxyPort = nullptr;
    QLineEdit *m_pEditProxyUser = nullptr;
    QLineEdit *m_pEditProxyPassword = nullptr;
    QCheckBox *m_pChkBoxOpenproxy = nullptr;
};

} // namespace views
} // namespace zv_app
