#pragma once

#include "engines/sim/dispatcher.h"
#include "engines/sim/scenario.h"

#include <memory>
#include <string>

namespace zvsim {

// What every stand-in engine does when it is made: find its world and start its thread and clock.
class EngineSetup
{
public:
    // The folder of the engine library this code is linked into ("." when it cannot be told).
    static std::string libraryFolder();
    // The world ZVSIM_SCENARIO names, else the demo world beside the library. A world that cannot be read leaves an
    // empty one (nobody can log in, no meeting exists) and the reason in error.
    static Scenario loadScenario(std::string *error = nullptr);
    // The engine thread, started, on the manual clock when ZVSIM_CLOCK says "manual" (or, unset, the world does).
    static std::unique_ptr<Dispatcher> startDispatcher(const Scenario &scenario);
};

} // namespace zvsim
