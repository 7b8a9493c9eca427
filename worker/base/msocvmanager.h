// The effect-module manager: finds "ocv*.so" in a folder, loads them, picks one and forwards calls to it.
#ifndef LUMVEX_MSOCVMANAGER_H
#define LUMVEX_MSOCVMANAGER_H

#include "base/zvutils.h"
#include "lumvex/msocvmodule.h"

#include <stddef.h>
#include <stdint.h>

// An empty folder means the program's own folder.
int ms_ocv_init_modules(const char *folder);
int ms_ocv_load_modules(const char *folder);
MSOcvModule *ms_ocv_create_module();
void ms_ocv_module_destory(MSOcvModule *inst);
void ms_ocv_uninit_modules();

// The loaded modules, most recently loaded first.
const zv_list *ms_ocv_modules();

// The entry point of a module file: its name up to the first "-", or without ".so", followed by "_init".
// Returns 0, or -1 when the name does not fit.
int ms_ocv_entry_name(const char *file_name, char *out, size_t len);

// The worker's log functions as handed to modules.
MSOcvLogHandlers ms_ocv_log_handlers();

// Forwarding calls: 0 without a call when the instance or the operation is missing, else the module's result.
int ms_ocv_module_process(MSOcvModule *inst, uint32_t width, uint32_t height, uint8_t *bytes);
int ms_ocv_module_set_background(MSOcvModule *inst, const char *background);
int ms_ocv_module_set_beautify(MSOcvModule *inst, int32_t value);
int ms_ocv_module_set_brightness(MSOcvModule *inst, int32_t value);
int ms_ocv_module_set_quality_level(MSOcvModule *inst, int32_t value);

#endif
