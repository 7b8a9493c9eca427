#pragma once

#include <QtGlobal>

#include "models/engine/czvsdkmanager.h"
#include "recordingengine.h"

namespace qv_test {

// Puts a recording engine behind CZVSdkManager: the manager's factory seam creates one per manager.
struct RecordingFactory
{
    static inline RecordingEngine *current = nullptr;
    static inline int created = 0;
    static inline int deleted = 0;
    static inline bool giveNone = false;
    // The calls of the last engine deleted, taken just before its deletion.
    static inline QList<EngineCall> lastCalls;

    static zv::engine::IZVEngine *create()
    {
        ++created;
        if (giveNone)
            return nullptr;
        current = new RecordingEngine();
        return current;
    }

    static void destroy(zv::engine::IZVEngine *engine)
    {
        ++deleted;
        lastCalls = static_cast<RecordingEngine *>(engine)->calls();
        if (engine == current)
            current = nullptr;
        delete static_cast<RecordingEngine *>(engine);
    }

    static void install()
    {
        created = deleted = 0;
        lastCalls.clear();
        giveNone = false;
        current = nullptr;
        zv_app::models::CZVSdkManager::setEngineFactory(&create, &destroy);
    }
};

} // namespace qv_test
