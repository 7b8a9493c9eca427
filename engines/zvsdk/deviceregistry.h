#pragma once

#include "engines/sim/scenario.h"
#include "zvsdk/izvengine.h"

#include <string>
#include <vector>

namespace zvsim {

// The microphones, speakers and cameras the engine offers, which of each is in use, and the volume and gain set for
// each kind. Starts with the virtual devices of a machine without hardware; tests plug more in and out.
// Not locked itself: the engine's lock guards it.
class DeviceRegistry
{
public:
    DeviceRegistry();

    // Whether type names one of the three kinds (microphone, speaker, camera).
    static bool isKind(zv::engine::ZV_DEVICE_TYPE type);

    // The devices of a kind, as records for the client.
    std::vector<zv::engine::ZVDevice> list(zv::engine::ZV_DEVICE_TYPE type) const;
    // Fills device with the kind's current device (cleared first; only the kind set when there is none).
    void current(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVDevice &device) const;
    // Makes the device of that id the current one: false when the kind has no such device; selected is its record,
    // and changed whether another device was current before.
    bool select(zv::engine::ZV_DEVICE_TYPE type, unsigned int id, zv::engine::ZVDevice &selected, bool &changed);
    // A device plugged in, with a new id; its record.
    zv::engine::ZVDevice add(zv::engine::ZV_DEVICE_TYPE type, const std::string &name);
    // The device of that name unplugged: false when there is none. When it was the current one and another is left,
    // the first left becomes current, and successor is its record (id -1 otherwise).
    bool remove(zv::engine::ZV_DEVICE_TYPE type, const std::string &name, zv::engine::ZVDevice &removed,
                zv::engine::ZVDevice &successor);

    // The machine's devices as a scenario gives them, in place of the virtual ones (kinds left out keep theirs).
    void load(const std::vector<DeviceSpec> &specs);
    // Whether the engine refuses to switch to the device of that id (busy or broken hardware).
    bool refuses(zv::engine::ZV_DEVICE_TYPE type, unsigned int id) const;

    zv::engine::ZVVolume volume(zv::engine::ZV_DEVICE_TYPE type) const { return m_volumes[type]; }
    void setVolume(zv::engine::ZV_DEVICE_TYPE type, const zv::engine::ZVVolume &volume) { m_volumes[type] = volume; }
    float gain(zv::engine::ZV_DEVICE_TYPE type) const { return m_gains[type]; }
    void setGain(zv::engine::ZV_DEVICE_TYPE type, float gaindb) { m_gains[type] = gaindb; }

private:
    struct Device
    {
        int id = 0;
        std::string name;
        std::string desc;
        bool refused = false;
    };

    static zv::engine::ZVDevice record(zv::engine::ZV_DEVICE_TYPE type, const Device &device);
    std::vector<Device> &devices(zv::engine::ZV_DEVICE_TYPE type) { return m_devices[type]; }
    const std::vector<Device> &devices(zv::engine::ZV_DEVICE_TYPE type) const { return m_devices[type]; }

    std::vector<Device> m_devices[3]; // by kind
    int m_current[3] = {0, 0, 0};
    int m_nextId = 100;
    zv::engine::ZVVolume m_volumes[3];
    float m_gains[3] = {0, 0, 0};
};

} // namespace zvsim
