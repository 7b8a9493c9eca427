#pragma once

// Entry points of the messaging library. The library creates its engines and is the only one that may
// destroy them: the engine interfaces have no virtual destructor.

#include "kxsdk/ikxengine.h"
#include "kxsdk/isltengine.h"

#if defined(__GNUC__)
#define KXSDK_API __attribute__((visibility("default")))
#else
#define KXSDK_API
#endif

extern "C" {

// Returns a new messaging engine, or null when the library cannot create one.
KXSDK_API kx::engine::IKXEngine *createKXEngine();

// Destroys a messaging engine; whiteboard engines still bound to it are detached (they report nothing
// more and draw nothing) and must still be handed to deleteSLTEngine. Null is ignored.
KXSDK_API void deleteKXEngine(kx::engine::IKXEngine *engine);

// Returns a new whiteboard engine for the conversation, bound to the messaging engine; null when the
// engine or the id is null.
KXSDK_API sl::ISLTEngine *createSLTEngine(kx::engine::IKXEngine *engine, const char *conversation_Id);

// Destroys a whiteboard engine. Null is ignored.
KXSDK_API void deleteSLTEngine(sl::ISLTEngine *engine);

} // extern "C"
