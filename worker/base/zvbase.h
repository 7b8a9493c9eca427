// Base of the worker's objects: a log tag that becomes the domain of the object's lines.
#ifndef LUMVEX_ZVBASE_H
#define LUMVEX_ZVBASE_H

#include "base/zvobject.h"

class ZVBase : public ZVObject
{
public:
    ZVBase();
    ~ZVBase() override = default;

    // "[name]", the name cut so that the whole tag fits 63 characters; null gives "[zvsdk::ZVBase]".
    void setLogTag(const char *name);
    const char *logTag() const { return m_tag; }

    void logMessage(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));
    void logError(const char *fmt, ...) const __attribute__((format(printf, 2, 3)));

private:
    char m_tag[64];
};

#endif
