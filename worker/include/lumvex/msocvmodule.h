/* The interface between lumvex and its effect modules ("ocv*.so" beside the program).
 *
 * A module exports `<stem>_init`, where the stem is its file name up to the first "-", or the file name without
 * ".so" when it has none. The entry point fills `id`, `name` and whichever function pointers it supports and
 * returns 0. Modules are built for this natural 64-bit layout; the static_asserts below pin it. */
#ifndef LUMVEX_MSOCVMODULE_H
#define LUMVEX_MSOCVMODULE_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*MSOcvLogFunc)(const char *fmt, va_list args);

typedef struct MSOcvLogHandlers
{
    MSOcvLogFunc debug; /* always null */
    MSOcvLogFunc message;
    MSOcvLogFunc warning;
    MSOcvLogFunc error;
    MSOcvLogFunc fatal; /* ends the worker with exit code 3 once the line is logged */
} MSOcvLogHandlers;

struct MSOcvModule;

typedef struct MSOcvModuleDesc
{
    int32_t id;
    char name[128];
    char dir[1024];
    char file_name[512];
    void *handle;
    void (*set_log_handlers)(MSOcvLogHandlers handlers);
    void (*create)(struct MSOcvModule *inst);
    void (*destroy)(struct MSOcvModule *inst);
    int (*set_background)(struct MSOcvModule *inst, const char *background);
    /* The setters receive a pointer to a 32-bit copy of the value, 0 to 255. */
    int (*set_beautify)(struct MSOcvModule *inst, const int32_t *value);
    int (*set_brightness)(struct MSOcvModule *inst, const int32_t *value);
    void *reserved;
    /* Rewrites the I420 frame (width x height x 3 / 2 bytes) in place before returning. */
    int (*process)(struct MSOcvModule *inst, uint32_t width, uint32_t height, uint8_t *bytes);
    int (*set_quality_level)(struct MSOcvModule *inst, const int32_t *value);
} MSOcvModuleDesc;

typedef struct MSOcvModule
{
    MSOcvModuleDesc *desc;
    void *data;
} MSOcvModule;

typedef int (*MSOcvInitFunc)(MSOcvModuleDesc *desc);

#ifdef __cplusplus
#define MS_OCV_STATIC_ASSERT static_assert
#else
#define MS_OCV_STATIC_ASSERT _Static_assert
#endif
MS_OCV_STATIC_ASSERT(sizeof(void *) == 8, "modules and worker are built for LP64");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, name) == 4, "name");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, dir) == 132, "dir");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, file_name) == 1156, "file_name");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, handle) == 1672, "handle");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, set_log_handlers) == 1680, "set_log_handlers");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, create) == 1688, "create");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, destroy) == 1696, "destroy");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, set_background) == 1704, "set_background");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, set_beautify) == 1712, "set_beautify");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, set_brightness) == 1720, "set_brightness");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, reserved) == 1728, "reserved");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, process) == 1736, "process");
MS_OCV_STATIC_ASSERT(offsetof(MSOcvModuleDesc, set_quality_level) == 1744, "set_quality_level");
MS_OCV_STATIC_ASSERT(sizeof(MSOcvModuleDesc) == 1752, "descriptor size");
MS_OCV_STATIC_ASSERT(sizeof(MSOcvModule) == 16, "instance size");
MS_OCV_STATIC_ASSERT(sizeof(MSOcvLogHandlers) == 40, "log handlers size");

#ifdef __cplusplus
}
#endif

#endif
