#pragma once

#include "views/render/d3d12_121_types.h"

namespace zv_app {
namespace views {

// The three plane textures (Y, U, V; R8) of one cell position and the upload buffers that feed them. The upload
// buffers stay mapped; they hold the fill colour until a frame is copied in.
class d3d12_121_cell
{
public:
    explicit d3d12_121_cell(int position);
    ~d3d12_121_cell();
    d3d12_121_cell(const d3d12_121_cell &) = delete;
    d3d12_121_cell &operator=(const d3d12_121_cell &) = delete;

    // The Y, U and V bytes of a fill colour, in the limited-range arithmetic the compositor uses.
    static void fillBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t *y, uint8_t *u, uint8_t *v);

    // Creates the textures at the slot's texture size and their upload buffers filled with the fill colour, and
    // writes the three SRVs into the slot's heap. Throws CGRSCOMException.
    void d3d12_121_cell_create(d3d12lite::ID3D12Device4 *device, const d3d12_121_cell_slot &slot,
                               const uint8_t fillRgb[3], uint32_t srvIncrement);
    // Fills the upload buffers with the fill bytes again.
    void d3d12_121_cell_fill();
    // Copies the slot's frame into the centre of the upload buffers (never past them) and records the copies into
    // the textures with their transitions.
    void d3d12_121_cell_upload(d3d12lite::ID3D12GraphicsCommandList *list, const d3d12_121_cell_slot &slot);

    bool isCreated() const { return m_bCreated; }
    int position() const { return m_nPosition; }
    uint32_t textureWidth() const { return m_nTextureWidth; }
    uint32_t textureHeight() const { return m_nTextureHeight; }
    uint8_t fillY() const { return m_fill[0]; }
    uint8_t fillU() const { return m_fill[1]; }
    uint8_t fillV() const { return m_fill[2]; }

private:
    struct Plane
    {
        d3d12lite::ID3D12Resource *texture = nullptr;
        d3d12lite::ID3D12Resource *upload = nullptr;
        d3d12lite::D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint{};
        uint64_t uploadSize = 0;
        uint8_t *data = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    void createPlane(d3d12lite::ID3D12Device4 *device, Plane &plane, uint32_t width, uint32_t height);
    // Copies rows of a plane into its upload buffer at the given offsets, clipped to the plane.
    static void copyRows(Plane &plane, const uint8_t *source, uint32_t sourceStride, uint32_t width, uint32_t rows,
                         uint32_t left, uint32_t top);

    bool m_bCreated = false;
    bool m_bCopied = false; // the textures left their creation state (copy destination) with the first copy
    int m_nPosition;
    Plane m_planes[3];
    uint32_t m_nTextureWidth = 0;
    uint32_t m_nTextureHeight = 0;
    uint8_t m_fill[3] = {0, 0, 0};
};

} // namespace views
} // namespace zv_app
