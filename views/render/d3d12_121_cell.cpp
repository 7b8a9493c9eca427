/*
 * Keeps one video cell's picture as three single-channel textures, Y, U and V, each fed from its
 * own upload buffer that stays mapped. Creation builds the planes, paints them in the fill colour
 * and writes their shader views; each upload then copies the frame into the buffers on the CPU and
 * records the texture copies. The GPU reads the buffers only when the list executes, so the caller
 * must let an earlier upload finish before starting the next one or destroying the cell.
 */
#include "views/render/d3d12_121_cell.h"

#include "views/render/d3d12_121_check.h"

#include <algorithm>
#include <cstring>

using namespace d3d12lite;

namespace zv_app {
namespace views {

d3d12_121_cell::d3d12_121_cell(int position)
    : m_nPosition(position)
{
}

d3d12_121_cell::~d3d12_121_cell()
{
    // Copes with a creation that stopped halfway: only what a plane actually holds is unmapped and
    // released.
    for (Plane &plane : m_planes) {
        if (plane.upload) {
            if (plane.data)
                plane.upload->Unmap(0, nullptr);
            plane.upload->Release();
        }
        if (plane.texture)
            plane.texture->Release();
    }
}

// Converts RGB to limited-range BT.601. Pure red (255, 0, 0) gives sums of 81.535, 90.26 and
// 239.945, stored as 81, 90 and 239. The step through float matters for greys: their chroma terms
// cancel, and a double sum a hair under 128 would otherwise truncate to 127.
void d3d12_121_cell::fillBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t *y, uint8_t *u, uint8_t *v)
{
    // Each sum in double precision, rounded to float, then truncated.
    *y = static_cast<uint8_t>(static_cast<float>(0.257 * r + 16 + 0.504 * g + 0.098 * b));
    *u = static_cast<uint8_t>(static_cast<float>(128 - 0.148 * r - 0.291 * g + 0.439 * b));
    *v = static_cast<uint8_t>(static_cast<float>(0.439 * r + 128 - 0.368 * g - 0.071 * b));
}

void d3d12_121_cell::createPlane(ID3D12Device4 *device, Plane &plane, uint32_t width, uint32_t height)
{
    plane.width = width;
    plane.height = height;
    D3D12_HEAP_PROPERTIES defaultHeap{D3D12_HEAP_TYPE_DEFAULT, D3D12_CPU_PAGE_PROPERTY_UNKNOWN,
                                      D3D12_MEMORY_POOL_UNKNOWN, 1, 1};
    D3D12_RESOURCE_DESC desc{};
    desc.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
    desc.Width = width;
    desc.Height = height;
    desc.DepthOrArraySize = 1;
    desc.MipLevels = 1;
    desc.Format = DXGI_FORMAT_R8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.Layout = D3D12_TEXTURE_LAYOUT_UNKNOWN;
    desc.Flags = D3D12_RESOURCE_FLAG_NONE;
    // Created as a copy destination, which is why the first upload records no barrier before its
    // copy.
    D3D12_THROW_IF_FAILED(device->CreateCommittedResource(&defaultHeap, D3D12_HEAP_FLAG_NONE, &desc,
                                                          D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                                          IID_PPV_ARGS(&plane.texture)));
    UINT rows = 0;
    UINT64 rowSize = 0;
    // The driver's layout decides the buffer size and row pitch. Rows are aligned to 256 bytes, so
    // a plane 1000 wide has a pitch of 1024, and writers must step by RowPitch, not by width.
    device->GetCopyableFootprints(&desc, 0, 1, 0, &plane.footprint, &rows, &rowSize, &plane.uploadSize);
    D3D12_HEAP_PROPERTIES uploadHeap{D3D12_HEAP_TYPE_UPLOAD, D3D12_CPU_PAGE_PROPERTY_UNKNOWN, D3D12_MEMORY_POOL_UNKNOWN,
                                     1, 1};
    D3D12_RESOURCE_DESC buffer{};
    buffer.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    buffer.Width = plane.uploadSize;
    buffer.Height = 1;
    buffer.DepthOrArraySize = 1;
    buffer.MipLevels = 1;
    buffer.Format = DXGI_FORMAT_UNKNOWN;
    buffer.SampleDesc = {1, 0};
    buffer.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    D3D12_THROW_IF_FAILED(device->CreateCommittedResource(&uploadHeap, D3D12_HEAP_FLAG_NONE, &buffer,
                                                          D3D12_RESOURCE_STATE_GENERIC_READ, nullptr,
                                                          IID_PPV_ARGS(&plane.upload)));
}

void d3d12_121_cell::d3d12_121_cell_create(ID3D12Device4 *device, const d3d12_121_cell_slot &slot,
                                           const uint8_t fillRgb[3], uint32_t srvIncrement)
{
    fillBytes(fillRgb[0], fillRgb[1], fillRgb[2], &m_fill[0], &m_fill[1], &m_fill[2]);
    m_nTextureWidth = slot.texture_width;
    m_nTextureHeight = slot.texture_height;
    createPlane(device, m_planes[0], m_nTextureWidth, m_nTextureHeight);
    createPlane(device, m_planes[1], m_nTextureWidth / 2, m_nTextureHeight / 2);
    createPlane(device, m_planes[2], m_nTextureWidth / 2, m_nTextureHeight / 2);
    // An empty read range tells the driver that the CPU will only write through these pointers.
    const D3D12_RANGE nothingRead{0, 0};
    for (Plane &plane : m_planes) {
        void *data = nullptr;
        D3D12_THROW_IF_FAILED(plane.upload->Map(0, &nothingRead, &data));
        plane.data = static_cast<uint8_t *>(data);
    }
    // Needs the mapped pointers and the fill bytes, so it comes after both. Without it an upload
    // before the first frame would copy undefined memory.
    d3d12_121_cell_fill();
    // The views take three consecutive descriptors from the start of the slot's heap, in the order
    // Y, U, V; srvIncrement must be the device's step for that heap type.
    D3D12_CPU_DESCRIPTOR_HANDLE handle = slot.heap->GetCPUDescriptorHandleForHeapStart();
    for (Plane &plane : m_planes) {
        D3D12_SHADER_RESOURCE_VIEW_DESC srv{};
        srv.Format = DXGI_FORMAT_R8_UNORM;
        srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
        srv.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
        srv.Texture2D.MostDetailedMip = 0;
        srv.Texture2D.MipLevels = 1;
        device->CreateShaderResourceView(plane.texture, &srv, handle);
        handle.ptr += srvIncrement;
    }
    // Set last, so that uploads do nothing until every plane and view exists.
    m_bCreated = true;
}

// Paints the whole buffer, row padding included. Frames overwrite only their own rectangle, so the
// bars around them keep their old bytes until this runs again. The textures change with the next
// upload.
void d3d12_121_cell::d3d12_121_cell_fill()
{
    for (int i = 0; i < 3; ++i)
        if (m_planes[i].data)
            std::memset(m_planes[i].data, m_fill[i], m_planes[i].uploadSize);
}

void d3d12_121_cell::copyRows(Plane &plane, const uint8_t *source, uint32_t sourceStride, uint32_t width, uint32_t rows,
                              uint32_t left, uint32_t top)
{
    const D3D12_SUBRESOURCE_FOOTPRINT &f = plane.footprint.Footprint;
    // Also keeps the unsigned subtractions below from wrapping round.
    if (left >= f.Width || top >= f.Height)
        return;
    // A source larger than the plane is cropped at the right and bottom; its stride stays that of
    // the full row.
    const uint32_t copyWidth = std::min(width, f.Width - left);
    const uint32_t copyRows = std::min(rows, f.Height - top);
    uint8_t *destination = plane.data + plane.footprint.Offset + uint64_t(top) * f.RowPitch + left;
    for (uint32_t r = 0; r < copyRows; ++r)
        std::memcpy(destination + uint64_t(r) * f.RowPitch, source + uint64_t(r) * sourceStride, copyWidth);
}

void d3d12_121_cell::d3d12_121_cell_upload(ID3D12GraphicsCommandList *list, const d3d12_121_cell_slot &slot)
{
    if (!m_bCreated)
        return;
    const uint32_t fw = slot.frame_width;
    const uint32_t fh = slot.frame_height;
    // Without a frame the copies below still run and repeat whatever the buffers hold. A 960x720
    // frame in a 1280x720 texture gets left = 160, and 80 in the chroma planes. The height is
    // looked at only when the width already fills the texture.
    if (slot.frame_data && fw > 0 && fh > 0) {
        // The frame goes into the centre of the texture: bars left and right, or else above and below.
        uint32_t left = 0;
        uint32_t top = 0;
        if (fw < m_nTextureWidth)
            left = (m_nTextureWidth - fw) / 2;
        else if (fh < m_nTextureHeight)
            top = (m_nTextureHeight - fh) / 2;
        const uint8_t *y = slot.frame_data;
        // The planes lie tightly one after another: for 640x360, U starts at byte 230400 and V
        // 57600 bytes later. This relies on even sides.
        const uint8_t *u = y + uint64_t(fw) * fh;
        const uint8_t *v = u + (uint64_t(fw) * fh) / 4;
        copyRows(m_planes[0], y, fw, fw, fh, left, top);
        copyRows(m_planes[1], u, fw / 2, fw / 2, fh / 2, left / 2, top / 2);
        copyRows(m_planes[2], v, fw / 2, fw / 2, fh / 2, left / 2, top / 2);
    }
    for (Plane &plane : m_planes) {
        D3D12_RESOURCE_BARRIER barrier{};
        barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
        barrier.Transition.pResource = plane.texture;
        barrier.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
        // After the first upload the textures rest in the shader-read state and must be turned
        // back into copy destinations.
        if (m_bCopied) {
            barrier.Transition.StateBefore = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
            barrier.Transition.StateAfter = D3D12_RESOURCE_STATE_COPY_DEST;
            list->ResourceBarrier(1, &barrier);
        }
        D3D12_TEXTURE_COPY_LOCATION dst{};
        dst.pResource = plane.texture;
        dst.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
        dst.SubresourceIndex = 0;
        D3D12_TEXTURE_COPY_LOCATION src{};
        src.pResource = plane.upload;
        src.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
        src.PlacedFootprint = plane.footprint;
        list->CopyTextureRegion(&dst, 0, 0, 0, &src, nullptr);
        // Hands the texture back to the pixel shader, so draws recorded after this sample the new
        // picture.
        barrier.Transition.StateBefore = D3D12_RESOURCE_STATE_COPY_DEST;
        barrier.Transition.StateAfter = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
        list->ResourceBarrier(1, &barrier);
    }
    m_bCopied = true;
}

} // namespace views
} // namespace zv_app
