#pragma once

#include "platform/d3d12/d3d12lite.h"

#include <cstdint>

namespace zv_app {
namespace views {

constexpr int kD3D12MaxCells = 30;

// One cell as the render window hands it to the compositor.
struct d3d12_121_cell_info
{
    uint32_t x = 0; // cell rectangle, canvas pixels, origin top left
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t texture_width = 0; // texture that gives the frame the cell's aspect ratio
    uint32_t texture_height = 0;
    uint32_t frame_width = 0;
    uint32_t frame_height = 0;
    // Contiguous I420 frame: Y of frame_width x frame_height, then U and V of frame_width / 2 x frame_height / 2,
    // rows without padding. Not owned; valid for one d3d12_121_set_cells call.
    const uint8_t *frame_data = nullptr;
};

struct d3d12_121_cells_info
{
    uint32_t count = 0;
    d3d12_121_cell_info cells[kD3D12MaxCells];
};

// Per cell position: the pipeline objects built once, and what the last update gave the position.
struct d3d12_121_cell_slot
{
    d3d12lite::ID3D12RootSignature *root_signature = nullptr;
    d3d12lite::ID3D12PipelineState *pipeline_state = nullptr;
    // SRVs of the Y, U and V textures in descriptors 0 to 2, the constant buffer's CBV in descriptor 3.
    d3d12lite::ID3D12DescriptorHeap *heap = nullptr;
    d3d12lite::ID3D12Resource *vertex_buffer = nullptr;
    d3d12lite::ID3D12Resource *constant_buffer = nullptr;
    uint8_t *constant_buffer_data = nullptr; // stays mapped
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t texture_width = 1920;
    uint32_t texture_height = 1080;
    uint32_t frame_width = 0;
    uint32_t frame_height = 0;
    const uint8_t *frame_data = nullptr;
};

} // namespace views
} // namespace zv_app
