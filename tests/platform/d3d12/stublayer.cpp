// A library that stands where the Direct3D 12 layer is expected but lacks entry points, so that the loaders' "entry
// point missing" paths run for real.
#include <cstdint>

#ifdef QV_STUB_HAS_CREATE_DEVICE
extern "C" __attribute__((visibility("default"))) int32_t D3D12CreateDevice(void *, uint32_t, uint32_t, void **)
{
    return static_cast<int32_t>(0x80004005u);
}
#endif

extern "C" __attribute__((visibility("default"))) int qv_d3d12_stub_marker()
{
    return 1;
}
