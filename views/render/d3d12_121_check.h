#pragma once

#include "platform/d3d12/d3d12lite.h"

namespace zv_app {
namespace views {

// Logs a failed Direct3D 12 call with the function and line it happened in, then throws CGRSCOMException.
[[noreturn]] void d3d12ThrowFailed(const char *function, int line, d3d12lite::HRESULT hr);

} // namespace views
} // namespace zv_app

#define D3D12_THROW_IF_FAILED(expression)                                                                              \
    do {                                                                                                               \
        const d3d12lite::HRESULT hr_ = (expression);                                                                   \
        if (d3d12lite::FAILED(hr_))                                                                                    \
            ::zv_app::views::d3d12ThrowFailed(__func__, __LINE__, hr_);                                                \
    } while (0)
