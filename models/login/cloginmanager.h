#pragma once

#include "models/login/loginstatus.h"

#include <QObject>
#include <QString>

namespace zv_app {
namespace models {

// The login model: owns the login status and starts engine initialisation.
class CLoginManager : public QObject
{
    Q_OBJECT
public:
    CLoginManager();
    ~CLoginManager() override;
    // The static object constructed before main.
    static CLoginManager *instance();

    enums::LoginStatus getLoginStatus() const { return m_loginStatus; }
    void setLoginStatus(enums::LoginStatus status);
    // Engine initialisation; runs off the GUI thread.
    void initSdk();
    bool isInitSdkFinished() const { return m_bInitSdkFinished; }
    void setInitSdkFinished(bool finished) { m_bInitSdkFinished = finished; }

    enums::LoginStatus m_loginStatus = enums::NotLogin;
    QString m_qstrDisplayName;

signals:
    void sigLoginStatusChanged(int status);

private:
    bool m_bInitSdkFinished = false;
};

// The program's single login model, constructed before main.
extern CLoginManager g_loginManager;

} // namespace models
} // namespace zv_app
