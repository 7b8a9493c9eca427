/*
 * Turns a failed Direct3D 12 HRESULT into one log line and a CGRSCOMException carrying the same
 * code, so callers never get control back after a failure.
 */
#include "views/render/d3d12_121_check.h"

#include "views/render/cgrscomexception.h"

#include <QDebug>

#include <cerrno>

namespace zv_app {
namespace views {

void d3d12ThrowFailed(const char *function, int line, d3d12lite::HRESULT hr)
{
    // Read errno first, since the logging below may overwrite it.
    const unsigned lastError = static_cast<unsigned>(errno);
    qInfo().noquote() << QStringLiteral("D3D12_Render: func:%1, line %2, Failed and throw CGRSCOMException, hr:%3, "
                                        "last error:%4")
                             .arg(QString::fromLatin1(function))
                             .arg(line)
                             .arg(hr)
                             .arg(lastError);
    throw CGRSCOMException(hr);
}

} // namespace views
} // namespace zv_app
