#pragma once

namespace zv_app {
namespace platform {

// Whether a Direct3D 12 device of feature level 12.1 can be created. Linux has no Direct3D 12, so the answer
// is false; tests set QV_FAKE_D3D12=1 (or 0) in the environment to choose the answer.
bool isD3D12Supported();

} // namespace platform
} // namespace zv_app
