#pragma once

// Shared by the source files of CZVSdkManager only: the wrapper convention as macros, so that every log line
// keeps the wrapper's own function and line in its context.

#include <QDebug>
#include <QString>
#include <cstring>

#include "models/engine/czvsdkmanager.h"

#define ZV_FN(name) "zv_app::models::CZVSdkManager::" #name

// A missing engine is logged and the wrapper fails; the engine is never reached through a null pointer.
#define ZV_REQUIRE_ENGINE(fn, ...)                                                                                     \
    do {                                                                                                               \
        if (!m_pZVEngine) {                                                                                            \
            qWarning() << fn << "m_pZVEngine is nullptr";                                                              \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (0)

#define ZV_FAILED_WARN(fn, rst)                                                                                        \
    do {                                                                                                               \
        if ((rst) != 0)                                                                                                \
            qWarning() << fn << "Failed, rst:" << (rst);                                                               \
    } while (0)

#define ZV_FAILED_INFO(fn, rst)                                                                                        \
    do {                                                                                                               \
        if ((rst) != 0)                                                                                                \
            qInfo() << fn << "Failed, rst:" << (rst);                                                                  \
    } while (0)

#define ZV_DONE(fn) qInfo() << fn << "done"

// Result kind "ok": failure line, "done", true when the engine returned 0.
#define ZV_RETURN_OK(fn, rst)                                                                                          \
    do {                                                                                                               \
        ZV_FAILED_WARN(fn, rst);                                                                                       \
        ZV_DONE(fn);                                                                                                   \
        return (rst) == 0;                                                                                             \
    } while (0)

#define ZV_RETURN_OK_INFO(fn, rst)                                                                                     \
    do {                                                                                                               \
        ZV_FAILED_INFO(fn, rst);                                                                                       \
        ZV_DONE(fn);                                                                                                   \
        return (rst) == 0;                                                                                             \
    } while (0)

// Result kind "code": failure line, "done", the engine's code unchanged.
#define ZV_RETURN_CODE(fn, rst)                                                                                        \
    do {                                                                                                               \
        ZV_FAILED_WARN(fn, rst);                                                                                       \
        ZV_DONE(fn);                                                                                                   \
        return (rst);                                                                                                  \
    } while (0)

// Code a wrapper of kind "code" returns when there is no engine to ask.
constexpr int kZVNoEngine = -1;

namespace zv_app {
namespace models {
namespace zvlog {

// Texts from callers, printed as they are; a null text prints as (null).
inline QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QStringLiteral("(null)");
}

// What a log line says in place of a secret: whether one was given, never what it is.
inline const char *presence(const char *secret)
{
    if (!secret)
        return "(null)";
    return *secret ? "(present)" : "(empty)";
}

inline const char *presence(const std::string &secret)
{
    return secret.empty() ? "(empty)" : "(present)";
}

// std::string from a buffer the engine filled, up to its first zero and never past its end.
inline std::string fromBuffer(const char *buffer, std::size_t size)
{
    return std::string(buffer, ::strnlen(buffer, size));
}

} // namespace zvlog
} // namespace models
} // namespace zv_app
