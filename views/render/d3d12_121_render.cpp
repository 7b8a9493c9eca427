/*
 * Composites a set of video cells into one window with Direct3D 12, using libraries opened at run
 * time. Construction only looks up entry points; initialisation then builds the device, queue,
 * swap chain, shaders and per-slot resources, and must succeed before cells can be set. Setting
 * cells updates the slots, creates or replaces cell textures when their size changes, then draws
 * and presents in the same call. One command allocator and one list serve all work, so each
 * submission is followed by a fence wait before the next recording starts. Teardown releases the
 * Direct3D objects before the libraries are closed.
 */
#include "views/render/d3d12_121_render.h"

#include "platform/d3d12/d3d12liteshaders.h"
#include "platform/d3d12support.h"
#include "views/render/cgrscomexception.h"
#include "views/render/d3d12_121_cell.h"
#include "views/render/d3d12_121_check.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

using namespace d3d12lite;

namespace zv_app {
namespace views {

namespace {

// HRESULT_FROM_WIN32 turns these into failure codes: 126 becomes 0x8007007E and 127 becomes
// 0x8007007F, so the throwing macro accepts both as errors.
constexpr DWORD kErrorModNotFound = 126;
constexpr DWORD kErrorProcNotFound = 127;

QString address(const void *p)
{
    return QString::asprintf("%p", p);
}

// Takes the pointer by reference and clears it, so releasing the same member twice does nothing
// the second time. Teardown relies on this.
template <class T>
void safeRelease(T *&object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// For the standard heap types Direct3D requires both the page property and the memory pool to be
// UNKNOWN. The two ones are node masks naming the first GPU node.
D3D12_HEAP_PROPERTIES heapProperties(D3D12_HEAP_TYPE type)
{
    return {type, D3D12_CPU_PAGE_PROPERTY_UNKNOWN, D3D12_MEMORY_POOL_UNKNOWN, 1, 1};
}

// For a buffer only the width, in bytes, is free. Direct3D demands height, array size, mip levels
// and sample count of 1, an unknown format and row-major layout.
D3D12_RESOURCE_DESC bufferDesc(uint64_t size)
{
    D3D12_RESOURCE_DESC desc{};
    desc.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    desc.Width = size;
    desc.Height = 1;
    desc.DepthOrArraySize = 1;
    desc.MipLevels = 1;
    desc.Format = DXGI_FORMAT_UNKNOWN;
    desc.SampleDesc = {1, 0};
    desc.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    return desc;
}

// Linear filtering, clamped at the edges: a border colour would blend transparent black (Y 0, below video
// black) into the outermost pixels of every cell.
D3D12_STATIC_SAMPLER_DESC staticSampler()
{
    D3D12_STATIC_SAMPLER_DESC sampler{};
    sampler.Filter = D3D12_FILTER_MIN_MAG_MIP_LINEAR;
    sampler.AddressU = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
    sampler.AddressV = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
    sampler.AddressW = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
    sampler.MipLODBias = 0;
    sampler.MaxAnisotropy = 0;
    sampler.ComparisonFunc = D3D12_COMPARISON_FUNC_NEVER;
    // Not sampled while all three address modes clamp; it would matter only if one were switched
    // to border mode.
    sampler.BorderColor = D3D12_STATIC_BORDER_COLOR_TRANSPARENT_BLACK;
    sampler.MinLOD = 0.0f;
    sampler.MaxLOD = D3D12_FLOAT32_MAX;
    sampler.ShaderRegister = 0;
    sampler.RegisterSpace = 0;
    sampler.ShaderVisibility = D3D12_SHADER_VISIBILITY_PIXEL;
    return sampler;
}

} // namespace

d3d12_121_render::d3d12_121_render()
{
    qInfo() << "new" << address(this);
    for (d3d12_121_cell_slot &slot : m_slots)
        slot = d3d12_121_cell_slot();
    // A failed load is only logged here and leaves the object constructed. The initialisation
    // checks the handles and function pointers and throws if one is missing.
    LoadD3D12Functions();
    LoadDXGIFunctions();
    qInfo() << "done";
}

d3d12_121_render::~d3d12_121_render()
{
    qInfo() << "destroy" << address(this);
    // Must come before the dlclose calls: the code behind every Release lives in these libraries,
    // so an object released after unloading would jump into unmapped memory.
    d3d12_121_destroy();
    qInfo().noquote() << "D3D12_Render: hDXGI:" << address(m_hDXGI);
    if (m_hDXGI) {
        if (dlclose(m_hDXGI) == 0)
            qInfo() << "D3D12_Render: Success to free library dxgi";
        else
            qInfo() << "D3D12_Render: Failed to free library dxgi, error:" << dlerror();
    }
    qInfo().noquote() << "D3D12_Render: hD3D12:" << address(m_hD3D12) << ", exiting app:" << m_bExitingApp;
    if (m_hD3D12) {
        if (dlclose(m_hD3D12) == 0)
            qInfo() << "D3D12_Render: Success to free library d3d12";
        else
            qInfo() << "D3D12_Render: Failed to free library d3d12, error:" << dlerror();
    }
    qInfo() << "done";
}

// Stops at the first thing that fails, leaving the remaining pointers unset. The library handle is
// kept even when a symbol is missing, and the destructor closes it.
void d3d12_121_render::LoadD3D12Functions()
{
    const QString path = platform::d3d12LibraryPaths().d3d12;
    // RTLD_NOW resolves all symbols at once, so an unresolved dependency shows up here as a failed
    // load and not later in the middle of a draw. RTLD_LOCAL keeps the library's symbols out of
    // later lookups.
    m_hD3D12 = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hD3D12) {
        qInfo() << "D3D12_Render: Failed to load d3d12.dll!" << dlerror();
        return;
    }
    m_pfnD3D12CreateDevice = reinterpret_cast<PFN_D3D12_CREATE_DEVICE>(dlsym(m_hD3D12, "D3D12CreateDevice"));
    if (!m_pfnD3D12CreateDevice) {
        qInfo() << "D3D12_Render: Failed to get D3D12CreateDevice function!";
        return;
    }
    m_pfnSerializeRootSignature = reinterpret_cast<PFN_D3D12_SERIALIZE_VERSIONED_ROOT_SIGNATURE>(
        dlsym(m_hD3D12, "D3D12SerializeVersionedRootSignature"));
    if (!m_pfnSerializeRootSignature) {
        qInfo() << "D3D12_Render: Failed to get D3D12SerializeVersionedRootSignature function!";
        return;
    }
    // The layer carries the shader compiler too.
    m_pfnD3DCompile = reinterpret_cast<PFN_D3D_COMPILE>(dlsym(m_hD3D12, "D3DCompile"));
    if (!m_pfnD3DCompile) {
        qInfo() << "D3D12_Render: Failed to get D3DCompile function!";
        return;
    }
    qInfo().noquote() << "D3D12_Render: LoadD3D12Functions, hD3D12=" + address(m_hD3D12) +
                             ", pfnD3D12CreateDevice=" + address(reinterpret_cast<void *>(m_pfnD3D12CreateDevice)) +
                             ", RootSignature=" + address(reinterpret_cast<void *>(m_pfnSerializeRootSignature));
}

void d3d12_121_render::LoadDXGIFunctions()
{
    const QString path = platform::d3d12LibraryPaths().dxgi;
    m_hDXGI = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hDXGI) {
        qInfo() << "D3D12_Render: Failed to load dxgi.dll!" << dlerror();
        return;
    }
    m_pfnCreateDXGIFactory2 = reinterpret_cast<PFN_CREATE_DXGI_FACTORY2>(dlsym(m_hDXGI, "CreateDXGIFactory2"));
    if (!m_pfnCreateDXGIFactory2) {
        qInfo() << "D3D12_Render: Failed to get CreateDXGIFactory2 function!";
        return;
    }
    qInfo().noquote() << "D3D12_Render: LoadDXGIFunctions, hDXGI=" + address(m_hDXGI) +
                             ", pfnCreateDXGIFactory2=" + address(reinterpret_cast<void *>(m_pfnCreateDXGIFactory2));
}

// Expects to run once on a fresh or destroyed object, since the steps overwrite the interface
// pointers without releasing them. The order matters: the swap chain needs the queue, the
// pipelines need compiled shaders and their root signatures, and the wait at the end needs the
// fence. A throw part way leaves the finished objects in place for the destroy method.
void d3d12_121_render::d3d12_121_init(HWND window, uint32_t width, uint32_t height)
{
    m_nWidth = width;
    m_nHeight = height;
    // A missing library or entry point ends here: nothing below may run without them.
    if (!m_hD3D12 || !m_hDXGI)
        D3D12_THROW_IF_FAILED(HRESULT_FROM_WIN32(kErrorModNotFound));
    // Separate from the check above so that the exception tells a library that did not load from
    // one that lacks a function.
    if (!m_pfnD3D12CreateDevice || !m_pfnSerializeRootSignature || !m_pfnD3DCompile || !m_pfnCreateDXGIFactory2)
        D3D12_THROW_IF_FAILED(HRESULT_FROM_WIN32(kErrorProcNotFound));
    if (window == 0 || width == 0 || height == 0)
        D3D12_THROW_IF_FAILED(E_INVALIDARG);
    d3d12_121_create_device();
    d3d12_121_create_command();
    d3d12_121_create_swapChain(window);
    d3d12_121_create_DepthStencilView();
    d3d12_121_compile_shaders();
    d3d12_121_check_root_signature_version();
    d3d12_121_create_rootSignature_main();
    d3d12_121_create_pipeline_main();
    for (d3d12_121_cell_slot &slot : m_slots) {
        // Starting values only. The first usable entry for a slot writes its own texture size
        // before the cell is created.
        slot.texture_width = 1920;
        slot.texture_height = 1080;
        d3d12_121_create_rootSignature(slot);
        d3d12_121_create_pipeline(slot);
        d3d12_121_create_sub_quad(slot);
    }
    d3d12_121_create_fence();
    // A command list is created in the recording state. It has to be closed before it can be
    // executed, and before the first draw may reset it.
    D3D12_THROW_IF_FAILED(m_pCommandList->Close());
    // Set once and reused by each later submission, because the list object stays the same and is
    // only reset and recorded again.
    m_commandLists[0] = m_pCommandList;
    m_pCommandQueue->ExecuteCommandLists(1, m_commandLists);
    WaitForGpu();
    // The fields that never change are set here; the draw fills in only the back buffer and the
    // two states.
    m_backBufferBarrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
    m_backBufferBarrier.Flags = D3D12_RESOURCE_BARRIER_FLAG_NONE;
    m_backBufferBarrier.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
    d3d12_121_update_projection();
}

void d3d12_121_render::d3d12_121_create_device()
{
    D3D12_THROW_IF_FAILED(m_pfnCreateDXGIFactory2(0, IID_PPV_ARGS(&m_pFactory5)));
    D3D12_THROW_IF_FAILED(m_pFactory5->QueryInterface(IID_PPV_ARGS(&m_pFactory6)));
    // Index 0 is the first adapter in the order of the high-performance preference, so on a
    // machine with two GPUs this normally picks the faster one.
    D3D12_THROW_IF_FAILED(
        m_pFactory6->EnumAdapterByGpuPreference(0, DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE, IID_PPV_ARGS(&m_pAdapter)));
    const HRESULT hr = m_pfnD3D12CreateDevice(m_pAdapter, D3D_FEATURE_LEVEL_12_1, IID_PPV_ARGS(&m_pDevice));
    if (FAILED(hr) || !m_pDevice) {
        // Without a device there is nothing to draw with: a failure, not a log line to carry on from.
        qInfo() << "D3D12_Render: Failed to create D3D12 device!";
        // A null device with a success code is turned into E_FAIL, because the macro throws only
        // for failure codes and would otherwise let the null pointer through.
        D3D12_THROW_IF_FAILED(FAILED(hr) ? hr : E_FAIL);
    }
    DXGI_ADAPTER_DESC1 desc{};
    D3D12_THROW_IF_FAILED(m_pAdapter->GetDesc1(&desc));
    // Descriptor sizes differ between GPUs, so every step through a descriptor heap is an index
    // times one of these increments.
    m_nRtvDescriptorSize = m_pDevice->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
    m_nSrvDescriptorSize = m_pDevice->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    m_nSamplerDescriptorSize = m_pDevice->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER);
}

// One allocator backs the single command list. It may be reset only once the GPU has finished the
// commands recorded from it, which is why each submission is waited for.
void d3d12_121_render::d3d12_121_create_command()
{
    D3D12_COMMAND_QUEUE_DESC queueDesc{D3D12_COMMAND_LIST_TYPE_DIRECT, D3D12_COMMAND_QUEUE_PRIORITY_NORMAL,
                                       D3D12_COMMAND_QUEUE_FLAG_NONE, 0};
    D3D12_THROW_IF_FAILED(m_pDevice->CreateCommandQueue(&queueDesc, IID_PPV_ARGS(&m_pCommandQueue)));
    D3D12_THROW_IF_FAILED(
        m_pDevice->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT, IID_PPV_ARGS(&m_pCommandAllocator)));
    D3D12_THROW_IF_FAILED(m_pDevice->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, m_pCommandAllocator, nullptr,
                                                       IID_PPV_ARGS(&m_pCommandList)));
}

void d3d12_121_render::d3d12_121_create_swapChain(HWND window)
{
    DXGI_SWAP_CHAIN_DESC1 desc{};
    desc.Width = m_nWidth;
    desc.Height = m_nHeight;
    // The pipelines declare the same render target format; change both together or the draws no
    // longer match the back buffers.
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.Stereo = 0;
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = kFrameCount;
    desc.Scaling = DXGI_SCALING_STRETCH;
    // The flip model requires at least two buffers and no multisampling, hence the sample count of
    // 1 above.
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    desc.Flags = 0;
    // With Direct3D 12 the first argument is the command queue, not the device, so the queue has
    // to exist by now.
    D3D12_THROW_IF_FAILED(
        m_pFactory6->CreateSwapChainForHwnd(m_pCommandQueue, window, &desc, nullptr, nullptr, &m_pSwapChain1));
    // The newer interface is needed for GetCurrentBackBufferIndex, which each draw uses to find
    // its target.
    D3D12_THROW_IF_FAILED(m_pSwapChain1->QueryInterface(IID_PPV_ARGS(&m_pSwapChain3)));
    m_nFrameIndex = m_pSwapChain3->GetCurrentBackBufferIndex();
    D3D12_DESCRIPTOR_HEAP_DESC heapDesc{D3D12_DESCRIPTOR_HEAP_TYPE_RTV, kFrameCount, D3D12_DESCRIPTOR_HEAP_FLAG_NONE,
                                        0};
    D3D12_THROW_IF_FAILED(m_pDevice->CreateDescriptorHeap(&heapDesc, IID_PPV_ARGS(&m_pRtvHeap)));
    D3D12_CPU_DESCRIPTOR_HANDLE handle = m_pRtvHeap->GetCPUDescriptorHandleForHeapStart();
    for (uint32_t i = 0; i < kFrameCount; ++i) {
        D3D12_THROW_IF_FAILED(m_pSwapChain3->GetBuffer(i, IID_PPV_ARGS(&m_pRenderTargets[i])));
        // With a null description the view takes its format from the buffer itself. View i sits at
        // heap start plus i increments, the same sum the draw uses to find it.
        m_pDevice->CreateRenderTargetView(m_pRenderTargets[i], nullptr, handle);
        handle.ptr += m_nRtvDescriptorSize;
    }
    // Comes after the swap chain is created and stops DXGI from switching to full screen on
    // Alt+Enter, which would change the window behind the compositor's fixed size.
    D3D12_THROW_IF_FAILED(m_pFactory6->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER));
}

void d3d12_121_render::d3d12_121_create_DepthStencilView()
{
    D3D12_RESOURCE_DESC desc{};
    desc.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
    desc.Width = m_nWidth;
    desc.Height = m_nHeight;
    desc.DepthOrArraySize = 1;
    // Zero asks for the full mip chain; the view below selects level 0 only.
    desc.MipLevels = 0;
    desc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    desc.SampleDesc = {1, 0};
    desc.Layout = D3D12_TEXTURE_LAYOUT_UNKNOWN;
    desc.Flags = D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL;
    D3D12_CLEAR_VALUE clear{};
    clear.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    // Matches the depth value the draw clears to, which lets the driver use its fast clear path.
    clear.DepthStencil = {1.0f, 0};
    const D3D12_HEAP_PROPERTIES heap = heapProperties(D3D12_HEAP_TYPE_DEFAULT);
    D3D12_THROW_IF_FAILED(m_pDevice->CreateCommittedResource(
        &heap, D3D12_HEAP_FLAG_NONE, &desc, D3D12_RESOURCE_STATE_DEPTH_WRITE, &clear, IID_PPV_ARGS(&m_pDepthStencil)));
    D3D12_DESCRIPTOR_HEAP_DESC heapDesc{D3D12_DESCRIPTOR_HEAP_TYPE_DSV, 1, D3D12_DESCRIPTOR_HEAP_FLAG_NONE, 0};
    D3D12_THROW_IF_FAILED(m_pDevice->CreateDescriptorHeap(&heapDesc, IID_PPV_ARGS(&m_pDsvHeap)));
    D3D12_DEPTH_STENCIL_VIEW_DESC view{};
    view.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    view.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE2D;
    view.Flags = D3D12_DSV_FLAG_NONE;
    view.Texture2D.MipSlice = 0;
    m_pDevice->CreateDepthStencilView(m_pDepthStencil, &view, m_pDsvHeap->GetCPUDescriptorHandleForHeapStart());
}

// Returns a blob the caller owns. The source must end in a null byte, as its length comes from
// strlen.
ID3DBlob *d3d12_121_render::compile(const char *source, const char *entry, const char *target, uint32_t flags)
{
    ID3DBlob *code = nullptr;
    ID3DBlob *errors = nullptr;
    const HRESULT hr = m_pfnD3DCompile(source, std::strlen(source), nullptr, nullptr, nullptr, entry, target, flags, 0,
                                       &code, &errors);
    // The compiler can fill this blob with warnings on success too, so it is logged and released
    // before the result is looked at.
    if (errors) {
        qInfo() << "D3D12_Render: D3DCompile:" << static_cast<const char *>(errors->GetBufferPointer());
        errors->Release();
    }
    // Released before the macro throws, since nobody would hold the pointer afterwards.
    if (FAILED(hr) && code)
        code->Release();
    D3D12_THROW_IF_FAILED(hr);
    return code;
}

// The row-major flag makes the cell shaders read a matrix in the order cellMatrix writes it.
// Without it the translation would land in the wrong elements and the cells would be misplaced.
void d3d12_121_render::d3d12_121_compile_shaders()
{
    // The cells' programs are the same for every slot, so they are built once.
    m_pCellVertexShader = compile(shaders::kCellVertexShader, "VSMain", "vs_5_0", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR);
    m_pCellPixelShader = compile(shaders::kCellPixelShader, "PSMain", "ps_5_0", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR);
    m_pVertexShader = compile(shaders::kMainVertexShader, "VSMain", "vs_5_0", 0);
    m_pPixelShader = compile(shaders::kMainPixelShader, "PSMain", "ps_5_0", 0);
}

void d3d12_121_render::d3d12_121_check_root_signature_version()
{
    // Both root signatures are described in the 1.1 layout, so a runtime that rejects this query
    // ends initialisation here.
    D3D12_FEATURE_DATA_ROOT_SIGNATURE feature{D3D_ROOT_SIGNATURE_VERSION_1_1};
    if (FAILED(m_pDevice->CheckFeatureSupport(D3D12_FEATURE_ROOT_SIGNATURE, &feature, sizeof feature)))
        D3D12_THROW_IF_FAILED(E_NOTIMPL);
}

// Serialises the description into a blob and creates the root signature from it. The caller owns
// the result; both temporary blobs are released on each path, including those that throw.
ID3D12RootSignature *d3d12_121_render::serializeRootSignature(const D3D12_VERSIONED_ROOT_SIGNATURE_DESC &desc)
{
    ID3DBlob *signature = nullptr;
    ID3DBlob *error = nullptr;
    const HRESULT hr = m_pfnSerializeRootSignature(&desc, &signature, &error);
    if (error) {
        qInfo() << "D3D12_Render: root signature:" << static_cast<const char *>(error->GetBufferPointer());
        error->Release();
    }
    // Without a blob there is nothing to create the root signature from.
    if (FAILED(hr) || !signature) {
        if (signature)
            signature->Release();
        D3D12_THROW_IF_FAILED(FAILED(hr) ? hr : E_FAIL);
    }
    ID3D12RootSignature *rootSignature = nullptr;
    const HRESULT created = m_pDevice->CreateRootSignature(0, signature->GetBufferPointer(), signature->GetBufferSize(),
                                                           IID_PPV_ARGS(&rootSignature));
    // The blob is no longer needed whether or not creation worked, so it goes before the check
    // that may throw.
    signature->Release();
    D3D12_THROW_IF_FAILED(created);
    return rootSignature;
}

// Parameter 0 is a table of the three plane textures at t0 to t2, parameter 1 a table with the
// constant buffer at b0. The cell drawing code binds them by these numbers, and the main signature
// has them the other way round.
void d3d12_121_render::d3d12_121_create_rootSignature(d3d12_121_cell_slot &slot)
{
    // The flag promises that the texture data does not change while a draw uses it. That holds
    // because the uploads run in a submission of their own, which is waited for before the draws
    // are recorded.
    D3D12_DESCRIPTOR_RANGE1 srvRange{
        D3D12_DESCRIPTOR_RANGE_TYPE_SRV,     3, 0, 0, D3D12_DESCRIPTOR_RANGE_FLAG_DATA_STATIC_WHILE_SET_AT_EXECUTE,
        D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND};
    D3D12_DESCRIPTOR_RANGE1 cbvRange{D3D12_DESCRIPTOR_RANGE_TYPE_CBV,     1, 0, 0, D3D12_DESCRIPTOR_RANGE_FLAG_NONE,
                                     D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND};
    D3D12_ROOT_PARAMETER1 params[2]{};
    params[0] = {D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE, {1, &srvRange}, D3D12_SHADER_VISIBILITY_PIXEL};
    params[1] = {D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE, {1, &cbvRange}, D3D12_SHADER_VISIBILITY_ALL};
    const D3D12_STATIC_SAMPLER_DESC sampler = staticSampler();
    D3D12_VERSIONED_ROOT_SIGNATURE_DESC desc{};
    desc.Version = D3D_ROOT_SIGNATURE_VERSION_1_1;
    desc.Desc_1_1 = {2, params, 1, &sampler, D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT};
    slot.root_signature = serializeRootSignature(desc);
}

void d3d12_121_render::d3d12_121_create_rootSignature_main()
{
    D3D12_DESCRIPTOR_RANGE1 cbvRange{D3D12_DESCRIPTOR_RANGE_TYPE_CBV,     1, 0, 0, D3D12_DESCRIPTOR_RANGE_FLAG_NONE,
                                     D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND};
    D3D12_DESCRIPTOR_RANGE1 srvRange{D3D12_DESCRIPTOR_RANGE_TYPE_SRV,     1, 0, 0, D3D12_DESCRIPTOR_RANGE_FLAG_NONE,
                                     D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND};
    D3D12_ROOT_PARAMETER1 params[2]{};
    params[0] = {D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE, {1, &cbvRange}, D3D12_SHADER_VISIBILITY_ALL};
    params[1] = {D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE, {1, &srvRange}, D3D12_SHADER_VISIBILITY_PIXEL};
    const D3D12_STATIC_SAMPLER_DESC sampler = staticSampler();
    D3D12_VERSIONED_ROOT_SIGNATURE_DESC desc{};
    desc.Version = D3D_ROOT_SIGNATURE_VERSION_1_1;
    desc.Desc_1_1 = {2, params, 1, &sampler, D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT};
    m_pRootSignature = serializeRootSignature(desc);
}

// Shared by the cell pipelines and the main one. A vertex is 20 bytes: three position floats at
// offset 0 and two texture coordinates at offset 12, which must agree with the quad data and its
// stride.
ID3D12PipelineState *d3d12_121_render::createPipeline(ID3D12RootSignature *rootSignature, ID3DBlob *vs, ID3DBlob *ps)
{
    static const D3D12_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
    };
    D3D12_GRAPHICS_PIPELINE_STATE_DESC desc{};
    desc.InputLayout = {layout, 2};
    desc.pRootSignature = rootSignature;
    desc.VS = {vs->GetBufferPointer(), vs->GetBufferSize()};
    desc.PS = {ps->GetBufferPointer(), ps->GetBufferSize()};
    // Zero-initialised masks would let no colour through. Blending stays off, so where cells
    // overlap the one drawn later replaces the earlier one.
    for (D3D12_RENDER_TARGET_BLEND_DESC &target : desc.BlendState.RenderTarget)
        target.RenderTargetWriteMask = D3D12_COLOR_WRITE_ENABLE_ALL;
    // A mask left at zero would discard every sample.
    desc.SampleMask = 0xffffffffu;
    desc.RasterizerState.FillMode = D3D12_FILL_MODE_SOLID;
    // Clockwise triangles count as front faces by default. The quad's corners run top left, top
    // right, bottom left once y is flipped to screen direction, so changing their order or the
    // sign of the y scale would cull the cells.
    desc.RasterizerState.CullMode = D3D12_CULL_MODE_BACK;
    desc.RasterizerState.DepthClipEnable = 0;
    desc.DepthStencilState.DepthEnable = 0;
    desc.DepthStencilState.StencilEnable = 0;
    desc.PrimitiveTopologyType = D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE;
    desc.NumRenderTargets = 1;
    desc.RTVFormats[0] = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.DSVFormat = DXGI_FORMAT_UNKNOWN;
    desc.SampleDesc = {1, 0};
    ID3D12PipelineState *pipeline = nullptr;
    D3D12_THROW_IF_FAILED(m_pDevice->CreateGraphicsPipelineState(&desc, IID_PPV_ARGS(&pipeline)));
    return pipeline;
}

void d3d12_121_render::d3d12_121_create_pipeline(d3d12_121_cell_slot &slot)
{
    slot.pipeline_state = createPipeline(slot.root_signature, m_pCellVertexShader, m_pCellPixelShader);
}

// Used as the initial state when the command list is reset; each cell then sets its own pipeline
// before drawing.
void d3d12_121_render::d3d12_121_create_pipeline_main()
{
    m_pPipelineState = createPipeline(m_pRootSignature, m_pVertexShader, m_pPixelShader);
}

// Builds what a slot keeps for its whole life: a unit quad, a constant buffer and a descriptor
// heap. Cells come and go with texture size changes and write their views into this same heap.
void d3d12_121_render::d3d12_121_create_sub_quad(d3d12_121_cell_slot &slot)
{
    // Position x, y, z, then u, v, in triangle strip order. The matrix stretches this unit square
    // to the cell's rectangle, so moving or resizing a cell never touches the vertices.
    static const float quad[4][5] = {
        {0, 0, 0, 0, 0},
        {1, 0, 0, 1, 0},
        {0, 1, 0, 0, 1},
        {1, 1, 0, 1, 1},
    };
    const D3D12_HEAP_PROPERTIES upload = heapProperties(D3D12_HEAP_TYPE_UPLOAD);
    const D3D12_RESOURCE_DESC vbDesc = bufferDesc(sizeof quad);
    D3D12_THROW_IF_FAILED(m_pDevice->CreateCommittedResource(&upload, D3D12_HEAP_FLAG_NONE, &vbDesc,
                                                             D3D12_RESOURCE_STATE_GENERIC_READ, nullptr,
                                                             IID_PPV_ARGS(&slot.vertex_buffer)));
    // An empty range tells the driver that the CPU will not read the mapped memory.
    const D3D12_RANGE nothingRead{0, 0};
    void *data = nullptr;
    D3D12_THROW_IF_FAILED(slot.vertex_buffer->Map(0, &nothingRead, &data));
    std::memcpy(data, quad, sizeof quad);
    slot.vertex_buffer->Unmap(0, nullptr);
    // There is one view for all slots, so after the initialisation loop it points at the last
    // slot's buffer. The quads are identical, but that buffer must outlive every draw.
    m_vertexBufferView = {slot.vertex_buffer->GetGPUVirtualAddress(), sizeof quad, 5 * sizeof(float)};
    m_nVertexCount = 4;

    // Constant buffer views must be a multiple of 256 bytes in size; the matrix uses the first 64.
    const D3D12_RESOURCE_DESC cbDesc = bufferDesc(256);
    D3D12_THROW_IF_FAILED(m_pDevice->CreateCommittedResource(&upload, D3D12_HEAP_FLAG_NONE, &cbDesc,
                                                             D3D12_RESOURCE_STATE_GENERIC_READ, nullptr,
                                                             IID_PPV_ARGS(&slot.constant_buffer)));
    D3D12_THROW_IF_FAILED(slot.constant_buffer->Map(0, &nothingRead, &data));
    // Stays mapped so that each draw can write its matrix directly. The destroy method unmaps it.
    slot.constant_buffer_data = static_cast<uint8_t *>(data);
    std::memset(slot.constant_buffer_data, 0, 256);

    D3D12_DESCRIPTOR_HEAP_DESC heapDesc{D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV, 4,
                                        D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE, 0};
    D3D12_THROW_IF_FAILED(m_pDevice->CreateDescriptorHeap(&heapDesc, IID_PPV_ARGS(&slot.heap)));
    D3D12_CONSTANT_BUFFER_VIEW_DESC cbv{slot.constant_buffer->GetGPUVirtualAddress(), 256};
    D3D12_CPU_DESCRIPTOR_HANDLE handle = slot.heap->GetCPUDescriptorHandleForHeapStart();
    // Descriptors 0 to 2 are left for the Y, U and V views that the cell writes, so the constant
    // buffer view goes into the fourth place, index 3.
    handle.ptr += 3 * m_nSrvDescriptorSize;
    m_pDevice->CreateConstantBufferView(&cbv, handle);
}

void d3d12_121_render::d3d12_121_create_fence()
{
    D3D12_THROW_IF_FAILED(m_pDevice->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&m_pFence)));
    // An auto-reset event, initially not signalled: a finished wait clears it, so the next one
    // does not return early.
    m_hFenceEvent = CreateEventW(nullptr, 0, 0, nullptr);
    // With errno at 0 the conversion would yield a success code and the macro would not throw; 1
    // makes sure it does.
    if (!m_hFenceEvent)
        D3D12_THROW_IF_FAILED(HRESULT_FROM_WIN32(static_cast<DWORD>(errno ? errno : 1)));
}

void d3d12_121_render::d3d12_121_update_projection()
{
    // Canvas pixels to clip space: origin top left, y downwards, shifted by half a pixel.
    const float w = float(m_nWidth);
    const float h = float(m_nHeight);
    std::memset(m_projection, 0, sizeof m_projection);
    // Laid out for row vectors, with the translation in the last row. At a width of 1920 the x
    // scale is 2/1920, and pixel 0 maps to -1 - 1/1920, half a pixel left of the edge.
    m_projection[0][0] = 2.0f / w;
    m_projection[1][1] = -2.0f / h;
    m_projection[2][2] = 1.0f;
    m_projection[3][0] = -1.0f - 1.0f / w;
    m_projection[3][1] = 1.0f + 1.0f / h;
    m_projection[3][3] = 1.0f;
}

// The unit quad scaled to w by h, moved to x, y and projected to clip space, multiplied out in one
// step. For a 960x540 cell at 960, 0 on a 1920x1080 canvas the scales are 1 and -1 and the
// translation is -1/1920 and 1 + 1/1080. W and H must not be zero, which initialisation enforces
// for the canvas.
std::array<float, 16> d3d12_121_render::cellMatrix(uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t W,
                                                   uint32_t H)
{
    const float fw = float(W);
    const float fh = float(H);
    return {2.0f * w / fw,
            0,
            0,
            0,
            0,
            -2.0f * h / fh,
            0,
            0,
            0,
            0,
            1,
            0,
            2.0f * x / fw - 1.0f - 1.0f / fw,
            1.0f + 1.0f / fh - 2.0f * y / fh,
            0,
            1};
}

// Null both for a position out of range and for one that has no cell at present.
const d3d12_121_cell *d3d12_121_render::cell(int position) const
{
    return position >= 0 && position < kD3D12MaxCells ? m_cells[position].get() : nullptr;
}

// Does not check the position, so callers must stay below the slot count. A null frame pointer is
// how a rejected entry is marked as not to be drawn.
bool d3d12_121_render::usableEntry(int position) const
{
    const d3d12_121_cell_slot &slot = m_slots[position];
    return slot.frame_data && slot.frame_width > 0 && slot.frame_height > 0 && slot.width > 0 && slot.height > 0;
}

// The slot must already hold the new texture size. The fill colour is handed over only here, so a
// colour set later reaches a cell when it is next created.
void d3d12_121_render::d3d12_121_create_cell(int position)
{
    m_cells[position] = std::make_unique<d3d12_121_cell>(position);
    m_cells[position]->d3d12_121_cell_create(m_pDevice, m_slots[position], m_fill, m_nSrvDescriptorSize);
}

void d3d12_121_render::d3d12_121_set_background_color(uint8_t r, uint8_t g, uint8_t b)
{
    m_background[0] = r;
    m_background[1] = g;
    m_background[2] = b;
}

void d3d12_121_render::d3d12_121_set_fill_color(uint8_t r, uint8_t g, uint8_t b)
{
    m_fill[0] = r;
    m_fill[1] = g;
    m_fill[2] = b;
}

// Takes over the new layout and draws it before returning. A count above the maximum is cut, and
// the caller sees the reduced value in info.
void d3d12_121_render::d3d12_121_set_cells(d3d12_121_cells_info &info)
{
    // A compositor whose initialisation failed has nothing to draw with.
    if (!m_pSwapChain3 || !m_pFence || !m_hFenceEvent)
        D3D12_THROW_IF_FAILED(DXGI_ERROR_INVALID_CALL);
    if (info.count > uint32_t(kD3D12MaxCells))
        info.count = kD3D12MaxCells;
    const uint32_t count = info.count;
    // Cells past the new count are dropped with their textures: going from 4 to 2 releases cells 2
    // and 3. The GPU is no longer using them because the previous draw ended with a wait.
    if (count < m_nPrevCount)
        for (int i = int(count); i < kD3D12MaxCells; ++i)
            m_cells[i].reset();
    m_nPrevCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        const d3d12_121_cell_info &entry = info.cells[i];
        d3d12_121_cell_slot &slot = m_slots[i];
        slot.x = entry.x;
        slot.y = entry.y;
        slot.width = entry.width;
        slot.height = entry.height;
        // Entries without a frame, of zero size, or with a texture outside what a texture may be are not drawn.
        const bool textureOk = entry.texture_width >= 2 && entry.texture_height >= 2 &&
                               entry.texture_width <= D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION &&
                               entry.texture_height <= D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION;
        if (!textureOk || !entry.frame_data || entry.frame_width == 0 || entry.frame_height == 0 || entry.width == 0 ||
            entry.height == 0) {
            // Hides the slot for this round but keeps its cell, so a later usable entry with the
            // same texture size needs no new textures.
            slot.frame_data = nullptr;
            continue;
        }
        if (!m_cells[i]) {
            slot.texture_width = entry.texture_width;
            slot.texture_height = entry.texture_height;
            d3d12_121_create_cell(int(i));
        } else if (slot.texture_width == entry.texture_width && slot.texture_height == entry.texture_height) {
            // A centred frame covers only part of the texture. If it shrinks from 1920x1080 to
            // 1280x720, 320 columns on each side would still show the old picture. With an
            // unchanged size the new frame covers the same area, so no refill is needed.
            if (slot.frame_width != entry.frame_width || slot.frame_height != entry.frame_height) {
                // No stale picture may remain around a smaller frame.
                slot.frame_width = entry.frame_width;
                slot.frame_height = entry.frame_height;
                m_cells[i]->d3d12_121_cell_fill();
            }
        } else {
            slot.texture_width = entry.texture_width;
            slot.texture_height = entry.texture_height;
            // Textures cannot be resized, so the old cell is released first and a new one built
            // from the sizes just stored.
            m_cells[i].reset();
            d3d12_121_create_cell(int(i));
        }
        slot.frame_width = entry.frame_width;
        slot.frame_height = entry.frame_height;
        // Only the pointer is kept, so the pixels must stay valid until the draw below has copied
        // them.
        slot.frame_data = entry.frame_data;
    }
    // With no cells nothing is cleared or presented, and the window keeps its last picture.
    m_nActiveCount = count;
    if (m_nActiveCount > 0)
        d3d12_121_draw();
}

// Works in two submissions: the first copies the new frames into the textures, the second clears
// the back buffer, draws the cells and presents.
void d3d12_121_render::d3d12_121_draw()
{
    const D3D12_VIEWPORT viewport{0, 0, float(m_nWidth), float(m_nHeight), 0, 1};
    const D3D12_RECT scissor{0, 0, int32_t(m_nWidth), int32_t(m_nHeight)};
    m_nFrameIndex = m_pSwapChain3->GetCurrentBackBufferIndex();

    // Allowed because the previous submission was waited for; resetting an allocator whose
    // commands are still running is an error.
    D3D12_THROW_IF_FAILED(m_pCommandAllocator->Reset());
    D3D12_THROW_IF_FAILED(m_pCommandList->Reset(m_pCommandAllocator, m_pPipelineState));
    for (uint32_t i = 0; i < m_nActiveCount; ++i)
        if (m_cells[i] && m_cells[i]->isCreated() && usableEntry(int(i)))
            m_cells[i]->d3d12_121_cell_upload(m_pCommandList, m_slots[i]);
    D3D12_THROW_IF_FAILED(m_pCommandList->Close());
    m_pCommandQueue->ExecuteCommandLists(1, m_commandLists);
    // The allocator is reset again just below, so the copies must be finished by now.
    WaitForGpu();

    m_nFrameIndex = m_pSwapChain3->GetCurrentBackBufferIndex();
    D3D12_THROW_IF_FAILED(m_pCommandAllocator->Reset());
    D3D12_THROW_IF_FAILED(m_pCommandList->Reset(m_pCommandAllocator, m_pPipelineState));
    m_backBufferBarrier.Transition.pResource = m_pRenderTargets[m_nFrameIndex];
    m_backBufferBarrier.Transition.StateBefore = D3D12_RESOURCE_STATE_PRESENT;
    m_backBufferBarrier.Transition.StateAfter = D3D12_RESOURCE_STATE_RENDER_TARGET;
    m_pCommandList->ResourceBarrier(1, &m_backBufferBarrier);
    D3D12_CPU_DESCRIPTOR_HANDLE rtv = m_pRtvHeap->GetCPUDescriptorHandleForHeapStart();
    rtv.ptr += SIZE_T(m_nFrameIndex) * m_nRtvDescriptorSize;
    const D3D12_CPU_DESCRIPTOR_HANDLE dsv = m_pDsvHeap->GetCPUDescriptorHandleForHeapStart();
    m_pCommandList->OMSetRenderTargets(1, &rtv, 0, &dsv);
    m_pCommandList->RSSetViewports(1, &viewport);
    m_pCommandList->RSSetScissorRects(1, &scissor);
    // Bytes become fractions of 255, so 255 gives 1.0 and 51 gives 0.2.
    const float background[4] = {m_background[0] / 255.0f, m_background[1] / 255.0f, m_background[2] / 255.0f, 1.0f};
    m_pCommandList->ClearRenderTargetView(rtv, background, 0, nullptr);
    m_pCommandList->ClearDepthStencilView(dsv, D3D12_CLEAR_FLAG_DEPTH, 1.0f, 0, 0, nullptr);
    // The same test as in the upload loop, so a cell is drawn only if its frame was copied in this
    // round. Ascending order puts higher positions on top where cells overlap.
    for (uint32_t i = 0; i < m_nActiveCount; ++i)
        if (m_cells[i] && m_cells[i]->isCreated() && usableEntry(int(i)))
            d3d12_121_draw_cell(m_slots[i]);
    // A back buffer must be in the present state again before Present is called.
    m_backBufferBarrier.Transition.StateBefore = D3D12_RESOURCE_STATE_RENDER_TARGET;
    m_backBufferBarrier.Transition.StateAfter = D3D12_RESOURCE_STATE_PRESENT;
    m_pCommandList->ResourceBarrier(1, &m_backBufferBarrier);
    D3D12_THROW_IF_FAILED(m_pCommandList->Close());
    m_pCommandQueue->ExecuteCommandLists(1, m_commandLists);
    // The interval of 1 ties presentation to the vertical blank, so this call may block and pace
    // the caller.
    D3D12_THROW_IF_FAILED(m_pSwapChain3->Present(1, 0));
    WaitForGpu();
}

void d3d12_121_render::d3d12_121_draw_cell(d3d12_121_cell_slot &slot)
{
    const std::array<float, 16> matrix = cellMatrix(slot.x, slot.y, slot.width, slot.height, m_nWidth, m_nHeight);
    // Written at once, while the draw runs only after submission. Each slot needs its own buffer
    // for this reason: with a shared one all cells would be drawn with the last matrix.
    std::memcpy(slot.constant_buffer_data, matrix.data(), sizeof(float) * matrix.size());
    // Comes before the tables, because changing the root signature drops the bindings made under
    // the previous one.
    m_pCommandList->SetGraphicsRootSignature(slot.root_signature);
    m_pCommandList->SetPipelineState(slot.pipeline_state);
    ID3D12DescriptorHeap *heaps[] = {slot.heap};
    // The heap has to be set before the table handles that point into it.
    m_pCommandList->SetDescriptorHeaps(1, heaps);
    D3D12_GPU_DESCRIPTOR_HANDLE table = slot.heap->GetGPUDescriptorHandleForHeapStart();
    m_pCommandList->SetGraphicsRootDescriptorTable(0, table);
    // Skips the three texture views to reach the constant buffer view, matching the heap layout
    // made with the quad.
    table.ptr += 3 * uint64_t(m_nSrvDescriptorSize);
    m_pCommandList->SetGraphicsRootDescriptorTable(1, table);
    m_pCommandList->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    m_pCommandList->IASetVertexBuffers(0, 1, &m_vertexBufferView);
    m_pCommandList->DrawInstanced(m_nVertexCount, 1, 0, 0);
}

// Blocks until the queue has passed everything submitted so far. With a value of 5 the queue
// signals 5 when it gets there, the member moves on to 6, and the wait ends once the fence reads 5
// or more.
void d3d12_121_render::WaitForGpu()
{
    const uint64_t value = m_nFenceValue;
    D3D12_THROW_IF_FAILED(m_pCommandQueue->Signal(m_pFence, value));
    ++m_nFenceValue;
    // If the GPU is already done, the event is not armed and the wait is skipped.
    if (m_pFence->GetCompletedValue() < value) {
        D3D12_THROW_IF_FAILED(m_pFence->SetEventOnCompletion(value, m_hFenceEvent));
        WaitForSingleObject(m_hFenceEvent, INFINITE);
    }
}

// Copes with an initialisation that stopped half way and with repeated calls, since each pointer
// is checked and cleared. Afterwards setting cells throws, because the swap chain pointer is null.
void d3d12_121_render::d3d12_121_destroy()
{
    // Without all three there is no way to wait. When they exist, the GPU must be idle before the
    // resources it reads are released.
    if (m_pCommandQueue && m_pFence && m_hFenceEvent) {
        // A destructor must not throw; a failed wait is logged by the throwing call.
        try {
            WaitForGpu();
        } catch (const CGRSCOMException &) {
        }
    }
    for (int i = 0; i < kD3D12MaxCells; ++i) {
        m_cells[i].reset();
        d3d12_121_cell_slot &slot = m_slots[i];
        // The pointer is set only after a successful Map, so a buffer whose mapping failed is
        // released without an Unmap.
        if (slot.constant_buffer && slot.constant_buffer_data)
            slot.constant_buffer->Unmap(0, nullptr);
        slot.constant_buffer_data = nullptr;
        safeRelease(slot.constant_buffer);
        safeRelease(slot.vertex_buffer);
        safeRelease(slot.heap);
        safeRelease(slot.pipeline_state);
        safeRelease(slot.root_signature);
    }
    safeRelease(m_pCellVertexShader);
    safeRelease(m_pCellPixelShader);
    safeRelease(m_pVertexShader);
    safeRelease(m_pPixelShader);
    // The back buffer references have to go as well, as each one keeps its swap chain buffer
    // alive.
    for (ID3D12Resource *&target : m_pRenderTargets)
        safeRelease(target);
    safeRelease(m_pDepthStencil);
    safeRelease(m_pRtvHeap);
    safeRelease(m_pDsvHeap);
    safeRelease(m_pSwapChain3);
    safeRelease(m_pSwapChain1);
    safeRelease(m_pCommandQueue);
    safeRelease(m_pCommandList);
    safeRelease(m_pCommandAllocator);
    safeRelease(m_pPipelineState);
    safeRelease(m_pRootSignature);
    safeRelease(m_pDevice);
    safeRelease(m_pFence);
    if (m_hFenceEvent) {
        CloseHandle(m_hFenceEvent);
        m_hFenceEvent = nullptr;
    }
    safeRelease(m_pAdapter);
    safeRelease(m_pFactory6);
    safeRelease(m_pFactory5);
    qInfo() << "done";
}

} // namespace views
} // namespace zv_app
