#pragma once

// Shared by the source files of CLayoutToolbarDlg only.

#include "models/login/cloginmanager.h"

#include <QLatin1String>
#include <QString>

namespace zv_app {
namespace views {
namespace layouttoolbardlg_detail {

constexpr char kImageFolder[] = ":/resources/images/layout-operationbar/";

inline QString imagePath(const char *name)
{
    return QLatin1String(kImageFolder) + QLatin1String(name);
}

inline QString imageStyle(const char *name)
{
    return QStringLiteral("image: url(%1);").arg(imagePath(name));
}

inline const zv::engine::ZVFeatureSupport &features()
{
    return models::CLoginManager::instance()->getLoginUserInfo().featureSupport;
}

} // namespace layouttoolbardlg_detail
} // namespace views
} // namespace zv_app
