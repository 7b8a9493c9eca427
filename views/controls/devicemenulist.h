#pragma once

#include "zvsdk/zvmediarecords.h"

#include <QString>

#include <vector>

class QButtonGroup;
class QLayout;
class QWidget;

namespace zv_app {
namespace views {
namespace devicemenu {

// What the microphone, speaker and camera popups share: one exclusive list of check boxes per kind, the button
// id of each box its place in the list, so that every unsigned 32-bit device id reaches the engine unchanged.

// Whether the engine reported no device in use (id -1 and no name).
bool isNone(const zv::engine::ZVDevice &device);
// The same device: ids compared as the engine's unsigned 32-bit values.
bool sameId(const zv::engine::ZVDevice &a, const zv::engine::ZVDevice &b);
// Adds one check box per device to the layout and the group, the one in use checked.
void addBoxes(QWidget *parent, QLayout *layout, QButtonGroup *group, const std::vector<zv::engine::ZVDevice> &devices,
              const zv::engine::ZVDevice &inUse, double scale, const std::vector<QString> &labels);
// Checks the box of the device in use and no other (none when that device is not in the list).
void showInUse(QButtonGroup *group, const std::vector<zv::engine::ZVDevice> &devices,
               const zv::engine::ZVDevice &inUse);
// Switches the engine to the device of box nId unless it is the one in use, then reads back which device the
// engine really uses (it may refuse one that is busy) and shows that. Returns whether the engine was asked.
bool select(zv::engine::ZV_DEVICE_TYPE kind, int nId, QButtonGroup *group,
            const std::vector<zv::engine::ZVDevice> &devices, zv::engine::ZVDevice &inUse);

} // namespace devicemenu
} // namespace views
} // namespace zv_app
