#pragma once

// Entry points of the conference engine library. The library creates the engine and is the only one that may
// destroy it: the engine interfaces have no virtual destructor.

#include "zvsdk/izvengine.h"

#if defined(__GNUC__)
#define ZVSDK_API __attribute__((visibility("default")))
#else
#define ZVSDK_API
#endif

extern "C" {

// Returns a new engine, or null when the library cannot create one.
ZVSDK_API zv::engine::IZVEngine *createZVEngine();

// Destroys an engine returned by createZVEngine(). Null is ignored.
ZVSDK_API void deleteZVEngine(zv::engine::IZVEngine *engine);

} // extern "C"
