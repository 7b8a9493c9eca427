#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <algorithm>
#include <cstdlib>

using namespace zv::engine;

namespace zvsim {

// Meeting steps behind the counters of the meeting toolbar.
void ZVSdkEngine::applyToolbarStepLocked(const std::string &action, const std::string &value)
{
    if (action == "waiting") {
        // People waiting to be let in: the host's participants button shows how many.
        const int count = std::max(0, std::atoi(value.c_str()));
        deliver([count](Handler &h) { h.onParticipantHold(count); });
    }
}

} // namespace zvsim
