#pragma once

// Shared by the source files of CLoginManager only: the configurations it reads and the handling of the secrets it
// copies for its workers.

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/cuserconfigutils.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QString>

namespace zv_app {
namespace models {
namespace loginmanager_detail {

using helpers::CAppConfigUtils;
using helpers::CArgumentRedactor;
using helpers::CUserConfigUtils;

inline CUserConfigUtils *userConfig()
{
    return CUserConfigUtils::instance();
}

inline CAppConfigUtils *appConfig()
{
    return CAppConfigUtils::instance();
}

inline QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// Secrets copied for a worker are overwritten once the worker is done with them.
inline void wipe(QByteArray &secret)
{
    secret.fill('\0');
    secret.clear();
}

inline void wipe(QString &secret)
{
    secret.fill(QLatin1Char('\0'));
    secret.clear();
}

} // namespace loginmanager_detail
} // namespace models
} // namespace zv_app
