#include "models/login/cloginmanager.h"

#include "helpers/cuserconfigutils.h"

#include <QDebug>

namespace zv_app {
namespace models {

CLoginManager g_loginManager;

CLoginManager::CLoginManager() = default;
CLoginManager::~CLoginManager() = default;

CLoginManager *CLoginManager::instance()
{
    return &g_loginManager;
}

void CLoginManager::setLoginStatus(enums::LoginStatus status)
{
    if (status == m_loginStatus)
        return;
    // A second instance reads the running instance's login state from the configuration file.
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setLoginStatus(int(status));
    m_loginStatus = status;
    emit sigLoginStatusChanged(int(status));
}

void CLoginManager::initSdk()
{
    qInfo() << "zv_app::models::CLoginManager::initSdk";
    // The conference engine is initialised here once the engine bridge is part of the program.
}

} // namespace models
} // namespace zv_app
