#include "platform/d3d12support.h"

#include <QByteArray>
#include <QDebug>

namespace zv_app {
namespace platform {

bool isD3D12Supported()
{
    // There is no Direct3D 12 on Linux. The environment may stand in for a machine that has it, so that the
    // branches that depend on the answer can be exercised.
    const QByteArray fake = qgetenv("QV_FAKE_D3D12");
    const bool supported = !fake.isEmpty() && fake != "0";
    qInfo() << "Direct3D 12 feature level 12.1 device:" << (supported ? "available" : "not available");
    return supported;
}

} // namespace platform
} // namespace zv_app
