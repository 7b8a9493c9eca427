#pragma once

#include <QString>

namespace zv_app {
namespace custom_controls {

// One entry of the home window's menu; owned by whoever creates it.
struct CHomeMenuItemInfo
{
    int id = 0;
    QString normalIcon;
    QString selectedIcon;
    QString hoverIcon;
    QString text;
};

} // namespace custom_controls
} // namespace zv_app
