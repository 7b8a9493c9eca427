/*
 * Prepares an engine's start from environment variables: the scenario file is found and read
 * first, and its clock setting then serves as the fallback when the dispatcher is made.
 */
#include "engines/sim/enginesetup.h"

#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

#include <cstdlib>

namespace zvsim {

std::string EngineSetup::libraryFolder()
{
    // This code is linked into each engine library, so its own address names the library's file.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&EngineSetup::libraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath().toStdString();
    return ".";
}

Scenario EngineSetup::loadScenario(std::string *error)
{
    const char *path = std::getenv("ZVSIM_SCENARIO");
    const std::string file = path && *path ? std::string(path) : libraryFolder() + "/scenarios/demo.json";
    Scenario scenario;
    // A fresh Scenario replaces anything a failed load may have filled in.
    if (!Scenario::load(file, scenario, error))
        scenario = Scenario();
    return scenario;
}

std::unique_ptr<Dispatcher> EngineSetup::startDispatcher(const Scenario &scenario)
{
    const char *clock = std::getenv("ZVSIM_CLOCK");
    // A set variable wins outright: any value but manual, even an empty one, gives real time
    // whatever the scenario says.
    const bool manual = clock ? std::string(clock) == "manual" : scenario.clock == "manual";
    std::unique_ptr<Dispatcher> dispatcher(
        new Dispatcher(manual ? Dispatcher::ClockMode::Manual : Dispatcher::ClockMode::RealTime));
    dispatcher->start();
    return dispatcher;
}

} // namespace zvsim
