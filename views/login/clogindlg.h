#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv_app {
namespace helpers {
class CResourceUsageMonitor;
}
namespace views {

// The login window. Its one-time load step (when first shown, or loadInvisible in embedding mode)
// applies the proxy setting, creates the engine manager and starts engine initialisation on the global thread
// pool; once that has finished it sets the first page, shows the optional security notice and logs in
// automatically when the remembered credentials allow it.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLoginDlg(QWidget *parent = nullptr);
    ~CLoginDlg() override;

    static CLoginDlg *s_pInstance;

    void loadInvisible();
    bool isLoaded() const { return m_bLoaded; }
    // The resource monitor started after engine initialisation (null before).
    static helpers::CResourceUsageMonitor *resourceMonitor();
    // Stops what the window started that holds Qt resources; main calls it before the application ends.
    static void releaseOnExit();

signals:
    void sigInitSdkFinished();

public slots:
    void slotOnInitSdkFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load();
    void retranslateUi();
    // The deployment's security notice, acknowledged before anything else goes on.
    void showSafeSecretPrompt();
    // Automatic login from the remembered credentials, once the keychain has answered.
    void startAutoLogin();

    bool m_bLoaded = false;
    QLabel *m_pLabelTitle = nullptr;
    QLabel *m_pLabelServer = nullptr;
    QLabel *m_pLabelUser = nullptr;
    QLabel *m_pLabelPassword = nullptr;
    QLineEdit *m_pEditServer = nullptr;
    QLineEdit *m_pEditUser = nullptr;
    QLineEdit *m_pEditPassword = nullptr;
    QPushButton *m_pBtnLogin = nullptr;
};

} // namespace views
} // namespace zv_app
