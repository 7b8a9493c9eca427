#include "engines/zvsdk/deviceregistry.h"

using namespace zv::engine;

namespace zvsim {

// Machines with their own hardware: ids as the scenario gives them (any unsigned 32-bit value, also those above
// 2^31 that a signed reading turns negative), and devices the engine will not open.

void DeviceRegistry::load(const std::vector<DeviceSpec> &specs)
{
    bool replaced[3] = {false, false, false};
    for (const DeviceSpec &spec : specs) {
        const auto type = static_cast<ZV_DEVICE_TYPE>(spec.kind);
        if (!isKind(type))
            continue;
        if (!replaced[type]) {
            devices(type).clear();
            replaced[type] = true;
        }
        Device d;
        d.id = static_cast<int>(spec.id);
        d.name = spec.name;
        d.desc = spec.desc;
        d.refused = spec.refused;
        devices(type).push_back(d);
        if (spec.current || devices(type).size() == 1)
            m_current[type] = d.id;
    }
}

bool DeviceRegistry::refuses(ZV_DEVICE_TYPE type, unsigned int id) const
{
    if (!isKind(type))
        return false;
    for (const Device &d : devices(type))
        if (static_cast<unsigned int>(d.id) == id)
            return d.refused;
    return false;
}

} // namespace zvsim
