// A module for the worker's tests, built several times with different ids and behaviours. Every call is reported
// through the worker's message handler as a line starting with "T <name>", so tests can follow the calls in the
// worker's log. process() stamps a running number into the first pixel to show the order frames were served in.
#include "lumvex/msocvmodule.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#ifndef TM_ID
#error "TM_ID must be defined"
#endif
#ifndef TM_NAME
#error "TM_NAME must be defined"
#endif
#ifndef TM_INIT_RESULT
#define TM_INIT_RESULT 0
#endif
// 0: stamp, 1: call fatal, 2: crash
#ifndef TM_PROCESS
#define TM_PROCESS 0
#endif

namespace {

MSOcvLogHandlers g_log = {};
int g_seq = 0;

void say(const char *fmt, ...)
{
    if (!g_log.message)
        return;
    va_list args;
    va_start(args, fmt);
    g_log.message(fmt, args);
    va_end(args);
}

// A real fault: a store through a null pointer, which the undefined-behaviour sanitizer would otherwise report
// and end the program with instead of the signal the worker is tested to handle.
[[maybe_unused]] __attribute__((no_sanitize("null"))) void storeThroughNull(uint8_t value)
{
    volatile uint8_t *nowhere = nullptr;
    *nowhere = value;
}

[[maybe_unused]] void fatal(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    g_log.fatal(fmt, args);
    va_end(args);
}

void setLogHandlers(MSOcvLogHandlers handlers)
{
    g_log = handlers;
    say("T %s set_log_handlers debug=%s", TM_NAME, handlers.debug ? "set" : "null");
}

void create(MSOcvModule *inst)
{
    inst->data = malloc(16);
    say("T %s create dir=%s file=%s", TM_NAME, inst->desc->dir, inst->desc->file_name);
}

void destroy(MSOcvModule *inst)
{
    say("T %s destroy", TM_NAME);
    free(inst->data);
    inst->data = nullptr;
}

int setBackground(MSOcvModule *, const char *text)
{
    say("T %s set_background [%s]", TM_NAME, text);
    return 0;
}

#ifndef TM_NO_BEAUTIFY
int setBeautify(MSOcvModule *, const int32_t *value)
{
    say("T %s set_beautify %d", TM_NAME, *value);
    return 0;
}
#endif

int setBrightness(MSOcvModule *, const int32_t *value)
{
    say("T %s set_brightness %d", TM_NAME, *value);
    return 0;
}

int setQualityLevel(MSOcvModule *, const int32_t *value)
{
    say("T %s set_quality_level %d", TM_NAME, *value);
    return 0;
}

int process(MSOcvModule *, uint32_t width, uint32_t height, uint8_t *bytes)
{
#if TM_PROCESS == 1
    fatal("T %s fatal in process %ux%u", TM_NAME, width, height);
#elif TM_PROCESS == 2
    say("T %s crashing in process", TM_NAME);
    storeThroughNull(bytes[0]);
#endif
    ++g_seq;
    say("T %s process %ux%u first=%u seq=%d", TM_NAME, width, height, bytes[0], g_seq);
    bytes[0] = static_cast<uint8_t>(g_seq);
    return 0;
}

int entry(MSOcvModuleDesc *desc)
{
#ifdef TM_GATE
    // Holds the worker inside module loading until the test creates "<dir>/gate" (at most about 20 s).
    char gate[1100];
    snprintf(gate, sizeof gate, "%s/gate", desc->dir);
    for (int i = 0; i < 4000 && access(gate, F_OK) != 0; ++i)
        usleep(5000);
#endif
    if (TM_INIT_RESULT != 0)
        return TM_INIT_RESULT;
    desc->id = TM_ID;
    snprintf(desc->name, sizeof desc->name, "%s", TM_NAME);
    desc->set_log_handlers = setLogHandlers;
    desc->create = create;
    desc->destroy = destroy;
    desc->set_background = setBackground;
#ifndef TM_NO_BEAUTIFY
    desc->set_beautify = setBeautify;
#endif
    desc->set_brightness = setBrightness;
    desc->process = process;
    desc->set_quality_level = setQualityLevel;
    return 0;
}

} // namespace

// The exported name is given as an assembler symbol, so that names a C identifier cannot spell (with a "-") work.
#ifdef TM_BAZ
extern "C" __attribute__((visibility("default"))) int tm_entry(MSOcvModuleDesc *desc) __asm__("\"ocvbaz-2_init\"");
#else
extern "C" __attribute__((visibility("default"))) int tm_entry(MSOcvModuleDesc *desc) __asm__(TM_SYMBOL);
#endif
extern "C" int tm_entry(MSOcvModuleDesc *desc)
{
    return entry(desc);
}
