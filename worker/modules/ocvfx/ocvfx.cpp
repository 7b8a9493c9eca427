// ocvfx.so: the effects module of lumvex (id 2).
#include "lumvex/msocvmodule.h"
#include "ocvfxeffects.h"

#include <exception>
#include <stdarg.h>
#include <stdio.h>
#include <string>

namespace {

// Shared by all instances of the module. Its pointers stay null until setLogHandlers runs, and
// logText drops lines logged before then.
MSOcvLogHandlers g_handlers = {};

void logText(int level, const std::string &text)
{
    MSOcvLogFunc fn = nullptr;
    // Levels other than 4 and 8, such as the 16 that guarded passes, go to the error handler. The
    // fatal one is never picked, as it would end the worker.
    switch (level) {
    case 4:
        fn = g_handlers.message;
        break;
    case 8:
        fn = g_handlers.warning;
        break;
    default:
        fn = g_handlers.error;
        break;
    }
    if (!fn)
        return;
    // Through a small variadic trampoline, since the handlers take a va_list.
    struct Call
    {
        static void run(MSOcvLogFunc f, const char *fmt, ...)
        {
            va_list args;
            va_start(args, fmt);
            f(fmt, args);
            va_end(args);
        }
    };
    // The text travels as an argument to "%s", so a percent sign in a path or exception message is
    // not read as a format.
    Call::run(fn, "%s", text.c_str());
}

OcvFxEffects *effects(MSOcvModule *inst)
{
    return inst ? static_cast<OcvFxEffects *>(inst->data) : nullptr;
}

// No exception may cross into the worker: it would end the process.
template <typename F>
int guarded(const char *what, F &&f)
{
    // Only a throw gives -1; whatever f itself returns is dropped.
    try {
        f();
        return 0;
    } catch (const std::exception &e) {
        logText(16, std::string("ocvfx: ") + what + " failed: " + e.what());
    } catch (...) {
        logText(16, std::string("ocvfx: ") + what + " failed");
    }
    return -1;
}

void setLogHandlers(MSOcvLogHandlers handlers)
{
    g_handlers = handlers;
}

void create(MSOcvModule *inst)
{
    // The caller must have set inst->desc and its dir, where the face cascade is looked for first.
    // If the constructor throws, data keeps its earlier value.
    guarded("create", [&] { inst->data = new OcvFxEffects(inst->desc->dir, logText); });
}

void destroy(MSOcvModule *inst)
{
    delete effects(inst);
    inst->data = nullptr;
}

int setBackground(MSOcvModule *inst, const char *text)
{
    OcvFxEffects *fx = effects(inst);
    if (!fx || !text)
        return -1;
    int rc = 0;
    guarded("set_background", [&] { rc = fx->setBackground(text) ? 0 : -1; });
    return rc;
}

int setBeautify(MSOcvModule *inst, const int32_t *value)
{
    if (!effects(inst) || !value)
        return -1;
    // Runs outside guarded because the setter only clamps to 0..255 and stores: 300 becomes 255.
    effects(inst)->setBeautify(*value);
    return 0;
}

int setBrightness(MSOcvModule *inst, const int32_t *value)
{
    if (!effects(inst) || !value)
        return -1;
    effects(inst)->setBrightness(*value);
    return 0;
}

int setQualityLevel(MSOcvModule *inst, const int32_t *value)
{
    if (!effects(inst) || !value)
        return -1;
    effects(inst)->setQualityLevel(*value);
    return 0;
}

int process(MSOcvModule *inst, uint32_t width, uint32_t height, uint8_t *bytes)
{
    OcvFxEffects *fx = effects(inst);
    if (!fx)
        return -1;
    // An odd-sized frame, say 641x480, is left as it is and still returns 0. After -1 the frame
    // may be partly changed, since the effects edit it in place.
    return guarded("process", [&] { fx->process(width, height, bytes); });
}

} // namespace

// The name follows from the file: "ocvfx.so" has no "-", so its stem is "ocvfx". C linkage keeps
// the symbol unmangled for lookup by that name.
extern "C" __attribute__((visibility("default"))) int ocvfx_init(MSOcvModuleDesc *desc)
{
    if (!desc)
        return -1;
    desc->id = 2;
    snprintf(desc->name, sizeof desc->name, "%s", "ocvfx");
    desc->set_log_handlers = setLogHandlers;
    desc->create = create;
    desc->destroy = destroy;
    desc->set_background = setBackground;
    desc->set_beautify = setBeautify;
    desc->set_brightness = setBrightness;
    desc->process = process;
    desc->set_quality_level = setQualityLevel;
    return 0;
}
