// The record layout as this library was compiled, for the client's tests to hold against their own.
#include "engines/zvsdk/zvsimcontrol.h"
#include "zvsdk/zvrecordlayouttable.h"
#include "zvsdk/zvrecords.h"

#include <cstddef>

namespace {

using namespace zv::engine;

#define ZV_SIZE_FACT(T, s32, s64) {#T, sizeof(T)},
#define ZV_OFFSET_FACT(T, f, o32, o64) {#T "::" #f, offsetof(T, f)},
const zvsim::RecordLayoutFact kFacts[] = {ZV_RECORD_SIZES(ZV_SIZE_FACT) ZV_RECORD_OFFSETS(ZV_OFFSET_FACT)};
#undef ZV_SIZE_FACT
#undef ZV_OFFSET_FACT

} // namespace

extern "C" ZVSDK_API const zvsim::RecordLayoutFact *zvsdkRecordLayout(unsigned long *count)
{
    if (count)
        *count = sizeof(kFacts) / sizeof(kFacts[0]);
    return kFacts;
}
