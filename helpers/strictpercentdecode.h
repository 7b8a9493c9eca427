#pragma once

#include <QByteArray>

namespace zv_app {
namespace helpers {

// "%" followed by two hexadecimal digits becomes that byte; everything else, a "+" included, stays as it is.
// Qt's own decoder turns a lone "%" followed by other text into garbage, which links and host parameters
// must not suffer.
QByteArray strictPercentDecode(const QByteArray &in);

} // namespace helpers
} // namespace zv_app
