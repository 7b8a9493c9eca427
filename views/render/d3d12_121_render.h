#pragma once

#include "views/render/d3d12_121_types.h"

#include <array>
#include <memory>

namespace zv_app {
namespace views {

class d3d12_121_cell;

// Composes up to 30 I420 video cells into the swap chain of one native window with Direct3D 12 (through our layer,
// loaded at run time). Everything runs on the calling thread and every submission is waited for, so a call returns
// with the frame presented. Failed calls throw CGRSCOMException.
class alignas(16) d3d12_121_render
{
public:
    d3d12_121_render();
    ~d3d12_121_render();
    d3d12_121_render(const d3d12_121_render &) = delete;
    d3d12_121_render &operator=(const d3d12_121_render &) = delete;

    // Creates every device object for the window at the given canvas size.
    void d3d12_121_init(d3d12lite::HWND window, uint32_t width, uint32_t height);
    void d3d12_121_set_background_color(uint8_t r, uint8_t g, uint8_t b);
    void d3d12_121_set_fill_color(uint8_t r, uint8_t g, uint8_t b);
    // Updates the cells and, when the count is above 0, draws and presents one frame. A count above 30 is written
    // back as 30.
    void d3d12_121_set_cells(d3d12_121_cells_info &info);
    // Signals the fence on the queue and blocks until the queue reaches it.
    void WaitForGpu();
    void setExitingApp(bool exiting) { m_bExitingApp = exiting; }

    // The matrix that puts the unit quad on a cell rectangle of the canvas, rows in order.
    static std::array<float, 16> cellMatrix(uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t canvasWidth,
                                            uint32_t canvasHeight);

    // For inspection: the cell textures of a position (null when it has none), the active count.
    const d3d12_121_cell *cell(int position) const;
    uint32_t activeCount() const { return m_nActiveCount; }
    // Whether initialisation got as far as a device (a failure before it means Direct3D 12 is not available).
    bool hasDevice() const { return m_pDevice != nullptr; }

private:
    void LoadD3D12Functions();
    void LoadDXGIFunctions();
    void d3d12_121_create_device();
    void d3d12_121_create_command();
    void d3d12_121_create_swapChain(d3d12lite::HWND window);
    void d3d12_121_create_DepthStencilView();
    void d3d12_121_compile_shaders();
    void d3d12_121_check_root_signature_version();
    void d3d12_121_create_rootSignature(d3d12_121_cell_slot &slot);
    void d3d12_121_create_rootSignature_main();
    void d3d12_121_create_pipeline(d3d12_121_cell_slot &slot);
    void d3d12_121_create_pipeline_main();
    void d3d12_121_create_sub_quad(d3d12_121_cell_slot &slot);
    void d3d12_121_create_fence();
    void d3d12_121_update_projection();
    void d3d12_121_create_cell(int position);
    void d3d12_121_draw();
    void d3d12_121_draw_cell(d3d12_121_cell_slot &slot);
    void d3d12_121_destroy();
    d3d12lite::ID3D12RootSignature *serializeRootSignature(const d3d12lite::D3D12_VERSIONED_ROOT_SIGNATURE_DESC &desc);
    d3d12lite::ID3D12PipelineState *createPipeline(d3d12lite::ID3D12RootSignature *rootSignature,
                                                   d3d12lite::ID3DBlob *vs, d3d12lite::ID3DBlob *ps);
    d3d12lite::ID3DBlob *compile(const char *source, const char *entry, const char *target, uint32_t flags);
    bool usableEntry(int position) const;

    uint32_t m_nFrameIndex = 0;
    static constexpr uint32_t kFrameCount = 3;
    uint32_t m_nRtvDescriptorSize = 0;
    uint32_t m_nSrvDescriptorSize = 0;
    uint32_t m_nSamplerDescriptorSize = 0;

    d3d12lite::IDXGIFactory5 *m_pFactory5 = nullptr;
    d3d12lite::IDXGIFactory6 *m_pFactory6 = nullptr;
    d3d12lite::IDXGIAdapter1 *m_pAdapter = nullptr;
    d3d12lite::ID3D12Device4 *m_pDevice = nullptr;
    d3d12lite::ID3D12RootSignature *m_pRootSignature = nullptr;
    d3d12lite::ID3D12PipelineState *m_pPipelineState = nullptr;
    d3d12lite::ID3D12CommandAllocator *m_pCommandAllocator = nullptr;
    d3d12lite::ID3D12GraphicsCommandList *m_pCommandList = nullptr;
    d3d12lite::ID3D12CommandQueue *m_pCommandQueue = nullptr;
    d3d12lite::IDXGISwapChain1 *m_pSwapChain1 = nullptr;
    d3d12lite::IDXGISwapChain3 *m_pSwapChain3 = nullptr;
    d3d12lite::ID3D12Resource *m_pRenderTargets[kFrameCount] = {};
    d3d12lite::ID3D12DescriptorHeap *m_pRtvHeap = nullptr;
    d3d12lite::ID3D12Resource *m_pDepthStencil = nullptr;
    d3d12lite::ID3D12DescriptorHeap *m_pDsvHeap = nullptr;
    d3d12lite::ID3D12Fence *m_pFence = nullptr;
    uint64_t m_nFenceValue = 1;
    d3d12lite::HANDLE m_hFenceEvent = nullptr;
    d3d12lite::ID3DBlob *m_pVertexShader = nullptr;
    d3d12lite::ID3DBlob *m_pPixelShader = nullptr;
    d3d12lite::ID3DBlob *m_pCellVertexShader = nullptr;
    d3d12lite::ID3DBlob *m_pCellPixelShader = nullptr;

    d3d12_121_cell_slot m_slots[kD3D12MaxCells];
    std::unique_ptr<d3d12_121_cell> m_cells[kD3D12MaxCells];
    d3d12lite::D3D12_VERTEX_BUFFER_VIEW m_vertexBufferView{};
    uint32_t m_nVertexCount = 4;
    uint32_t m_nActiveCount = 0;
    uint32_t m_nPrevCount = 0;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    uint8_t m_background[3] = {0x21, 0x21, 0x21};
    uint8_t m_fill[3] = {0x31, 0x31, 0x31};
    d3d12lite::D3D12_RESOURCE_BARRIER m_backBufferBarrier{};
    d3d12lite::ID3D12CommandList *m_commandLists[1] = {};
    float m_projection[4][4] = {};

    void *m_hD3D12 = nullptr;
    void *m_hDXGI = nullptr;
    d3d12lite::PFN_D3D12_CREATE_DEVICE m_pfnD3D12CreateDevice = nullptr;
    d3d12lite::PFN_D3D12_SERIALIZE_VERSIONED_ROOT_SIGNATURE m_pfnSerializeRootSignature = nullptr;
    d3d12lite::PFN_D3D_COMPILE m_pfnD3DCompile = nullptr;
    d3d12lite::PFN_CREATE_DXGI_FACTORY2 m_pfnCreateDXGIFactory2 = nullptr;
    bool m_bExitingApp = false;
};

} // namespace views
} // namespace zv_app
