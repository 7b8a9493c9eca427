/*
 * Keeps a list of devices for each kind, and the id of the one in use. Because the current device
 * is remembered by id and not by position, adding or removing others does not disturb it. select()
 * changes it, and so does remove() when that very device goes. The kind serves as an array index
 * without a check, so callers must pass one that isKind() accepts.
 */
#include "engines/zvsdk/deviceregistry.h"

#include <algorithm>

using namespace zv::engine;

namespace zvsim {

DeviceRegistry::DeviceRegistry()
{
    // Ids are drawn in order from 100: microphones 100 and 101, speakers 102 and 103, the camera
    // 104.
    m_devices[ZV_DEVICE_MICROPHONE] = {{m_nextId++, "System Default Microphone", "Virtual Microphone 1"},
                                       {m_nextId++, "Virtual Microphone 1", "Virtual Microphone 1"}};
    m_devices[ZV_DEVICE_SPEAKER] = {{m_nextId++, "System Default Speaker", "Virtual Speaker 1"},
                                    {m_nextId++, "Virtual Speaker 1", "Virtual Speaker 1"}};
    m_devices[ZV_DEVICE_CAMERA] = {{m_nextId++, "Virtual Camera 1", "Virtual Camera 1"}};
    // Needs a device in each list, as front() on an empty vector is undefined.
    for (int kind = ZV_DEVICE_MICROPHONE; kind <= ZV_DEVICE_CAMERA; ++kind)
        m_current[kind] = m_devices[kind].front().id;
    for (ZVVolume &v : m_volumes)
        v.volume = 1.0f;
}

bool DeviceRegistry::isKind(ZV_DEVICE_TYPE type)
{
    return type >= ZV_DEVICE_MICROPHONE && type <= ZV_DEVICE_CAMERA;
}

ZVDevice DeviceRegistry::record(ZV_DEVICE_TYPE type, const Device &device)
{
    ZVDevice rec;
    rec.id = device.id;
    rec.type = type;
    copyText(rec.name, device.name);
    copyText(rec.desc, device.desc);
    return rec;
}

std::vector<ZVDevice> DeviceRegistry::list(ZV_DEVICE_TYPE type) const
{
    std::vector<ZVDevice> out;
    for (const Device &d : devices(type))
        out.push_back(record(type, d));
    return out;
}

void DeviceRegistry::current(ZV_DEVICE_TYPE type, ZVDevice &device) const
{
    device.clear();
    device.type = type;
    // Without a match, as after the last device was removed, only the kind stays set.
    for (const Device &d : devices(type))
        if (d.id == m_current[type]) {
            device.id = d.id;
            copyText(device.name, d.name);
            copyText(device.desc, d.desc);
        }
}

bool DeviceRegistry::select(ZV_DEVICE_TYPE type, unsigned int id, ZVDevice &selected, bool &changed)
{
    // Compared as unsigned because ids are stored as int: 3000000000 is held as -1294967296 and
    // still matches.
    for (const Device &d : devices(type))
        if (static_cast<unsigned int>(d.id) == id) {
            // Has to be worked out before the next line overwrites m_current.
            changed = m_current[type] != d.id;
            m_current[type] = d.id;
            selected = record(type, d);
            return true;
        }
    return false;
}

ZVDevice DeviceRegistry::add(ZV_DEVICE_TYPE type, const std::string &name)
{
    const Device d{m_nextId++, name, name};
    devices(type).push_back(d);
    return record(type, d);
}

bool DeviceRegistry::remove(ZV_DEVICE_TYPE type, const std::string &name, ZVDevice &removed, ZVDevice &successor)
{
    std::vector<Device> &list = devices(type);
    successor.clear();
    auto it = std::find_if(list.begin(), list.end(), [&](const Device &d) { return d.name == name; });
    if (it == list.end())
        return false;
    removed = record(type, *it);
    // Read before erase(), which invalidates the iterator.
    const bool wasCurrent = m_current[type] == it->id;
    list.erase(it);
    if (wasCurrent && !list.empty()) {
        m_current[type] = list.front().id;
        successor = record(type, list.front());
    }
    return true;
}

} // namespace zvsim
