#pragma once

// Shared by the source files of CCallController only.

#include "models/arguments/cmeetingframeworkargsparser.h"

#include <QByteArray>
#include <QString>

namespace zv_app {
namespace models {
namespace callcontroller_detail {

// Keeps a secret out of memory once the worker no longer needs it.
inline void wipe(QByteArray &secret)
{
    secret.fill('\0');
}

inline QString text(const char *value)
{
    return QString::fromUtf8(value);
}

inline bool isEmbedded()
{
    return CMeetingFrameWorkArgsParser::instance()->isValid();
}

} // namespace callcontroller_detail
} // namespace models
} // namespace zv_app
