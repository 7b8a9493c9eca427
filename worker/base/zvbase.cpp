#include "base/zvbase.h"

#include "base/zvlog.h"

#include <stdarg.h>
#include <stdio.h>

ZVBase::ZVBase()
{
    setLogTag(nullptr);
}

void ZVBase::setLogTag(const char *name)
{
    if (!name)
        name = "zvsdk::ZVBase";
    // snprintf cuts the text at 63 characters, which keeps the opening bracket and the first 62 of the name.
    snprintf(m_tag, sizeof m_tag, "[%s]", name);
}

void ZVBase::logMessage(const char *fmt, ...) const
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(m_tag, ZV_LOG_MESSAGE, fmt, args);
    va_end(args);
}

void ZVBase::logError(const char *fmt, ...) const
{
    va_list args;
    va_start(args, fmt);
    zv_log_dispatch(m_tag, ZV_LOG_ERROR, fmt, args);
    va_end(args);
}
