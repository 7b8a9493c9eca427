#pragma once

// Shared by the source files of CLayoutManageDlg only: which desktop the floating windows are managed for.

#include "helpers/coperatingsystem.h"
#include "views/base/cuienvironment.h"

namespace zv_app {
namespace views {
namespace layoutmanagedlg_detail {

// The tool bar owns most floating windows, so that they stay above the video with it.
inline bool isWindowsDesktop()
{
    return CUiEnvironment::osType() == helpers::COperatingSystem::Windows;
}

// Everything is owned by the manager; the stacking order is repaired by explicit raises.
inline bool isKylinDesktop()
{
    return CUiEnvironment::osType() == helpers::COperatingSystem::Kylin;
}

// Every dialog is re-parented to the window in front (getDlgsParent); raises are left to the window manager.
inline bool isUosDesktop()
{
    const int os = CUiEnvironment::osType();
    return os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China;
}

} // namespace layoutmanagedlg_detail
} // namespace views
} // namespace zv_app
