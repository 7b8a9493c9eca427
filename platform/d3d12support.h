#pragma once

#include <QString>

namespace zv_app {
namespace platform {

// Where our Direct3D 12 layer (libd3d12lite.so) is loaded from, once as "d3d12" and once as "dxgi".
struct D3D12LibraryPaths
{
    QString d3d12;
    QString dxgi;
};

// The paths in use: the layer beside the program unless a test chose others.
D3D12LibraryPaths d3d12LibraryPaths();
// Test seam: point the loader at other files (a missing one, a library without an entry point). Empty paths
// restore the default.
void setD3D12LibraryPathsForTesting(const D3D12LibraryPaths &paths);

// Whether a Direct3D 12 device of feature level 12.1 can be created through the layer: it loads, offers its entry
// points, and its factory, adapter and device come up. Every failure is logged and answers false.
bool isD3D12Supported();

} // namespace platform
} // namespace zv_app
