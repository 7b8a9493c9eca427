#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvaccountrecords.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace zv_app {
namespace custom_controls {
class CClickedMenuLabel;
}
namespace views {

// The signed-in user's profile pop-up: avatar, display name (renamed in place), account and organisation
// fields, and the self-service portal, password change, avatar change and log-out actions.
class CMyInfoDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CMyInfoDlg(QWidget *parent = nullptr);
    ~CMyInfoDlg() override;

    // The home window that opened the profile window; the profile window opens at the point it names.
    QWidget *m_pHomeDlg = nullptr;
    // A nested operation runs; the home window keeps the profile window open on deactivation meanwhile.
    bool m_bBusy = false;

    // The portal address for a server version, role, page prefix and token.
    static QString selfServiceUrl(const QString &velkinVersion, const QString &role, const QString &prefix,
                                  const QString &token);
    // Whether a trimmed name may be given to the engine.
    static bool isValidDisplayName(const QString &trimmedName);

    QLabel *displayNameLabel() const { return m_pLblDisplayName; }
    QLabel *avatarLabel() const { return m_pLblAvatar; }
    QPushButton *editButton() const { return m_pBtnChange; }
    QPushButton *logoutButton() const { return m_pBtnLogout; }
    QLineEdit *nameEditor() const { return m_newNameEdit; }
    custom_controls::CClickedMenuLabel *selfServiceRow() const { return m_pWgtSelfService; }
    custom_controls::CClickedMenuLabel *changePasswordRow() const { return m_pWgtChangePassword; }
    QLabel *contentLabel(const char *name) const;
    QSize baseSize() const { return QSize(m_iWindowWidth, m_iWindowHeight); }
    bool isRenaming() const { return m_pChangeDisplayNameThread != nullptr; }

signals:
    void signal_close();

public slots:
    void slotOnLogout();
    void slotOnAvatarDownloadedOk();
    void slotOnBtnMyselfServiceClicked();
    void on_m_pBtnChangePassword_clicked();
    void slot_m_pLblAvatar_clicked();
    void EnterEditMode();
    void ExitEditMode();
    void slotOnUserInfoIndication(zv::engine::ZVUserInfo userInfo);

protected:
    Q_INVOKABLE void onChangeDisplayNameInvoked(bool rst);
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onScreenChanged() override;

private:
    void buildForm();
    void initData();
    void onGetUserInfo(const zv::engine::ZVUserInfo &user);
    void editDisplayNameDone();
    void setAvatarHovered(bool hovered);
    static QString avatarPath();
    void elideOrganisation();

    QWidget *m_pFrame = nullptr;
    QWidget *m_pWgtTitlePanel = nullptr;
    QLabel *m_pLblAvatar = nullptr;
    QWidget *m_pWgtChange = nullptr;
    QLabel *m_pLblDisplayName = nullptr;
    QPushButton *m_pBtnChange = nullptr;
    QLabel *m_pLblAccountContent = nullptr;
    QLabel *m_pLblOrganizationContent = nullptr;
    QLabel *m_pLblDepartmentContent = nullptr;
    QLabel *m_pLblTitleContent = nullptr;
    QLabel *m_pLblMobileContent = nullptr;
    QLabel *m_pLblEmailContent = nullptr;
    QLabel *m_pLblTelephoneContent = nullptr;
    QList<QLabel *> m_titleLabels;
    custom_controls::CClickedMenuLabel *m_pWgtSelfService = nullptr;
    custom_controls::CClickedMenuLabel *m_pWgtChangePassword = nullptr;
    QPushButton *m_pBtnLogout = nullptr;

    int m_iAvatarSize = 48;
    int m_iWindowWidth = 294;
    int m_iWindowHeight = 430;
    CScaleLayoutRecorder m_recorder;
    QLineEdit *m_newNameEdit = nullptr;
    QLabel *m_pHoverIcon = nullptr;
    bool m_bPositioned = false;
    bool m_bPasswordChangeEnabled = true;
    bool m_bSiteNameChangeable = true;
    QThread *m_pChangeDisplayNameThread = nullptr;
    QString m_qstrDisplayName;
    QString m_qstrOrganization;
    QString m_qstrDepartment;
};

} // namespace views
} // namespace zv_app
