#pragma once

#include "platform/d3d12/d3d12lite.h"

namespace zv_app {
namespace views {

// Thrown by the video compositor on every failed Direct3D 12 or DXGI call; it carries the call's result.
class CGRSCOMException
{
public:
    explicit CGRSCOMException(d3d12lite::HRESULT hr)
        : m_hr(hr)
    {
    }
    d3d12lite::HRESULT Error() const { return m_hr; }

private:
    d3d12lite::HRESULT m_hr;
};

} // namespace views
} // namespace zv_app
