#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace zv_app {
namespace models {

// The engines' records hold text in fixed-size arrays that a full-length value leaves without a terminating zero;
// every read of such a field stops at the array's end, never at whatever follows it in memory.
template <std::size_t N>
QString engineText(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<int>(qstrnlen(field, static_cast<uint>(N))));
}

template <std::size_t N>
QByteArray engineBytes(const char (&field)[N])
{
    return QByteArray(field, static_cast<int>(qstrnlen(field, static_cast<uint>(N))));
}

} // namespace models
} // namespace zv_app
