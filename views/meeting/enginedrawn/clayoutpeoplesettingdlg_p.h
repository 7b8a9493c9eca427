#pragma once

// Shared by the source files of CLayoutPeopleSettingDlg only.

#include "models/engine/enginetext.h"
#include "zvsdk/zvlayoutrecords.h"

#include <QByteArray>

namespace zv_app {
namespace views {
namespace layoutpeoplesettingdlg_detail {

constexpr char kPeopleSettingStyleSheet[] = ":/resources/qss/layout-people-setting-dlg.qss";
constexpr int kPeopleSettingPageButtonSize = 40;
constexpr int kPeopleSettingPromptMs = 5000;

inline QByteArray siteName(const zv::engine::ZVSite &site)
{
    return models::engineBytes(site.name);
}

} // namespace layoutpeoplesettingdlg_detail
} // namespace views
} // namespace zv_app
