#pragma once

// Shared by the source files of CUserConfigUtils only.

#include "helpers/cappconfigutils.h"

#include <QString>

namespace zv_app {
namespace helpers {
namespace userconfig_detail {

// The cloud server of the application configuration; without one, as for an empty address.
struct CloudServer
{
    QString host;
    int port = 80;
    bool https = false;
};

inline CloudServer cloudServer()
{
    CloudServer cloud;
    if (const CAppConfigUtils *app = CAppConfigUtils::instance()) {
        cloud.host = app->m_qstrCloudServerAddress;
        cloud.port = app->m_iCloudServerPort;
        cloud.https = app->m_bCloudUseHttps;
    }
    return cloud;
}

} // namespace userconfig_detail
} // namespace helpers
} // namespace zv_app
