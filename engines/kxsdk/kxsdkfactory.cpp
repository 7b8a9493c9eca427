// Entry points of libkxsdk.so.

#include "engines/kxsdk/kxsdkengine.h"
#include "engines/kxsdk/sltengine.h"
#include "kxsdk/kxsdkfactory.h"

extern "C" {

KXSDK_API kx::engine::IKXEngine *createKXEngine()
{
    return new zvsim::KXSdkEngine();
}

KXSDK_API void deleteKXEngine(kx::engine::IKXEngine *engine)
{
    // The cast is valid because createKXEngine makes a KXSdkEngine; with an object of another
    // class it would be undefined behaviour. Deleting null does nothing.
    delete static_cast<zvsim::KXSdkEngine *>(engine);
}

KXSDK_API sl::ISLTEngine *createSLTEngine(kx::engine::IKXEngine *engine, const char *conversation_Id)
{
    if (!engine || !conversation_Id)
        return nullptr;
    auto *owner = static_cast<zvsim::KXSdkEngine *>(engine);
    return new zvsim::SLTEngine(owner, conversation_Id);
}

KXSDK_API void deleteSLTEngine(sl::ISLTEngine *engine)
{
    delete static_cast<zvsim::SLTEngine *>(engine);
}

KXSDK_API zvsim::IKXControl *kxsdkTestControl(kx::engine::IKXEngine *engine)
{
    // Returning the pointer as IKXControl may shift its address to that base, so callers must not
    // reinterpret the engine pointer themselves.
    return engine ? static_cast<zvsim::KXSdkEngine *>(engine) : nullptr;
}

} // extern "C"
