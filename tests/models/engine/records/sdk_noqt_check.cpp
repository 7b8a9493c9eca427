// Compiled without any Qt include path or library: the contract headers must stand alone, as the
// engine libraries use them. The layout table is checked here at compile time.

#include <cstddef>

#include "zvsdk/izveventcallback.h"
#include "kxsdk/kxrecords.h"
#include "zvsdk/zvrecords.h"

#include "zvsdk/zvrecordlayouttable.h"

#ifdef QT_VERSION
#error "the engine contract headers must not pull in Qt"
#endif

#define ZV_ASSERT_SIZE(T, s32, s64) static_assert(sizeof(zv::engine::T) == ZV_PICK_ABI(s32, s64), #T);
#define ZV_ASSERT_OFFSET(T, f, o32, o64) static_assert(offsetof(zv::engine::T, f) == ZV_PICK_ABI(o32, o64), #T "::" #f);
ZV_RECORD_SIZES(ZV_ASSERT_SIZE)
ZV_RECORD_OFFSETS(ZV_ASSERT_OFFSET)

static_assert(sizeof(zv::engine::IZVEventHandler) == sizeof(void *), "handlers carry no data");
static_assert(sizeof(zv::engine::ZV_DEVICE_TYPE) == 4 && sizeof(zv::engine::ZV_CONFERENCE_ROLE) == 4, "");

int qvSdkHeadersStandAlone()
{
    return 0;
}
