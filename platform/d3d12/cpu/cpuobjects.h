/*
 * Declares the objects behind the D3D12 and DXGI interfaces of the CPU back end, with reference
 * counting and interface lookup in one base template. The device creates the other D3D12 objects
 * and keeps registries of live resources and heaps, through which raw handles and addresses are
 * looked up. Command lists store calls as closures, which later run in order against one
 * ExecutionState; draws work on pixels in ordinary memory. A swap chain then passes a finished
 * buffer on to present. Links between objects are plain pointers, some backed by a reference and
 * some not, so check which applies before changing a lifetime.
 */
#pragma once

// The objects of the layer's CPU back end. Built only into libd3d12lite.so (the core library globs this folder too,
// where QV_D3D12_LAYER_BUILD is not defined and these files are empty).
#ifdef QV_D3D12_LAYER_BUILD

#include "platform/d3d12/d3d12lite.h"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace d3d12lite {
namespace cpu {

// Misuse the layer detects is reported like a debug layer would: a message on stderr, kept for tests.
void reportMisuse(const std::string &what);
// The result a test asked this call to fail with, or S_OK.
HRESULT injectedFailure(const char *method);

// Base for the reference-counted objects. A new object has a count of 1 that belongs to its
// creator, and it deletes itself when the count reaches 0, so it has to be made with new and given
// back with Release.
template <class Interface>
class ComObject : public Interface
{
public:
    HRESULT QueryInterface(REFIID riid, void **object) override
    {
        if (!object)
            return E_POINTER;
        // A refused request still clears the out pointer, so the caller is not left with an old
        // value.
        if (!hasInterface(riid)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The caller gets its own reference and must release it. Whichever id was asked for, the
        // pointer is the same one, so an id may be listed only if it belongs to Interface or one
        // of its bases.
        AddRef();
        *object = static_cast<Interface *>(this);
        return S_OK;
    }
    UINT AddRef() override { return ++m_refs; }
    UINT Release() override
    {
        // The count is taken from the decrement itself. Once it has dropped, another thread may
        // release the last reference and delete the object, so m_refs must not be read again.
        const UINT left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // Takes the ids the object answers to. IUnknown need not be listed, since hasInterface accepts
    // it for each object.
    ComObject(std::initializer_list<REFIID> iids)
        : m_iids(iids)
    {
    }
    bool hasInterface(REFIID riid) const
    {
        if (riid == IUnknown::kIid)
            return true;
        for (REFIID id : m_iids)
            if (id == riid)
                return true;
        return false;
    }

private:
    std::atomic<UINT> m_refs{1};
    std::vector<REFIID> m_iids;
};

// Hands out a new object as the interface asked for, or fails with E_NOINTERFACE.
template <class Object>
HRESULT handOut(Object *object, REFIID riid, void **out)
{
    // The function takes over the creator's reference on each path, so callers can pass a new
    // object directly. Without an out pointer the release deletes it.
    if (!out) {
        object->Release();
        return E_POINTER;
    }
    // On success the count goes from 1 to 2 and the release below brings it back to 1, now the
    // caller's. On failure it stays at 1 and the release deletes the object.
    const HRESULT hr = object->QueryInterface(riid, out);
    object->Release();
    return hr;
}

class Device;

// A buffer or texture whose contents live in a byte vector. The fields are public because the
// device, command lists and swap chain work on them directly.
class Resource : public ComObject<ID3D12Resource>
{
public:
    Resource(Device *device, const D3D12_RESOURCE_DESC &desc, D3D12_HEAP_TYPE heap, D3D12_RESOURCE_STATES state);
    ~Resource() override;
    HRESULT Map(UINT subresource, const D3D12_RANGE *readRange, void **data) override;
    void Unmap(UINT subresource, const D3D12_RANGE *writtenRange) override;
    D3D12_GPU_VIRTUAL_ADDRESS GetGPUVirtualAddress() override;
    D3D12_RESOURCE_DESC GetDesc() override { return desc; }

    bool isBuffer() const { return desc.Dimension == D3D12_RESOURCE_DIMENSION_BUFFER; }
    // Gives the step between pixels in a row. At 4 bytes, a row of 100 pixels takes 400, and the
    // pixel at x 3, y 2 starts at 2 * 400 + 3 * 4 = 812.
    UINT texelBytes() const;
    // The description keeps 64 bits because for a buffer this is the size in bytes; the cast drops
    // the upper half.
    UINT width() const { return static_cast<UINT>(desc.Width); }
    UINT height() const { return desc.Height; }
    // Textures are stored as tight rows of width * texelBytes.
    UINT rowBytes() const { return width() * texelBytes(); }

    Device *device;
    D3D12_RESOURCE_DESC desc;
    D3D12_HEAP_TYPE heap;
    // One state for the whole resource. SwapChain::Present refuses a back buffer that is not in
    // PRESENT.
    D3D12_RESOURCE_STATES state;
    std::vector<uint8_t> bytes;
    D3D12_GPU_VIRTUAL_ADDRESS gpuAddress = 0;
    UINT mapCount = 0;
};

// Tells what a descriptor slot holds. Empty is the default, so a slot that was never written can
// be told from a real view.
enum class DescriptorKind : uint32_t {
    Empty,
    RenderTarget,
    DepthStencil,
    ShaderResource,
    ConstantBuffer,
};

// One slot of a descriptor heap. The alignment rounds the size up to a multiple of 64, so
// neighbouring slots lie a fixed step apart and a handle can be moved by adding bytes.
struct alignas(64) Descriptor
{
    DescriptorKind kind = DescriptorKind::Empty;
    Resource *resource = nullptr; // not owned, as in D3D12: the application keeps it alive
    D3D12_GPU_VIRTUAL_ADDRESS address = 0;
    UINT size = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
};
// The byte step between slots: with a step of 64, slot 3 begins 192 bytes after the heap start.
// Taken from the structure, so it follows when fields are added.
constexpr UINT kDescriptorIncrement = sizeof(Descriptor);

class DescriptorHeap : public ComObject<ID3D12DescriptorHeap>
{
public:
    DescriptorHeap(Device *device, const D3D12_DESCRIPTOR_HEAP_DESC &desc);
    ~DescriptorHeap() override;
    D3D12_DESCRIPTOR_HEAP_DESC GetDesc() override { return desc; }
    D3D12_CPU_DESCRIPTOR_HANDLE GetCPUDescriptorHandleForHeapStart() override;
    D3D12_GPU_DESCRIPTOR_HANDLE GetGPUDescriptorHandleForHeapStart() override;

    Device *device;
    D3D12_DESCRIPTOR_HEAP_DESC desc;
    // An array of fixed length: slots do not move while the heap lives, as they could in a growing
    // vector, so pointers to them stay valid.
    std::unique_ptr<Descriptor[]> descriptors;
    UINT64 gpuBase = 0;
};

// A run of consecutive registers inside a descriptor table. With baseRegister 1, count 3 and
// offset 4, register 2 is found at descriptor 5 of the table.
struct RootRange
{
    D3D12_DESCRIPTOR_RANGE_TYPE type;
    UINT count;
    UINT baseRegister;
    UINT offset; // in descriptors from the table start
};

// Has no type field because the serialiser accepts descriptor tables and refuses other parameter
// types.
struct RootParameter
{
    D3D12_SHADER_VISIBILITY visibility;
    std::vector<RootRange> ranges;
};

// The unpacked form of a root signature. It is constructed empty and its public fields are filled
// in afterwards.
class RootSignature : public ComObject<ID3D12RootSignature>
{
public:
    RootSignature()
        : ComObject({ID3D12Object::kIid, ID3D12RootSignature::kIid})
    {
    }
    std::vector<RootParameter> parameters;
    std::vector<D3D12_STATIC_SAMPLER_DESC> samplers;
    D3D12_ROOT_SIGNATURE_FLAGS flags = D3D12_ROOT_SIGNATURE_FLAG_NONE;
};

// The programs D3DCompile recognises; a compiled blob names one of them.
enum class Program : uint32_t {
    // Zero, so a zeroed header names no program, and a pipeline stage starts out without one.
    None,
    CellVertex,
    CellPixel,
    MainVertex,
    MainPixel,
};

// The entire content of a compiled shader blob, copied as raw bytes. readProgramBlob compares the
// blob's length with the size of this structure, so a new field makes blobs of the old size
// unreadable.
struct ProgramBlobHeader
{
    // Fills all eight bytes without a terminator, so it has to be compared with memcmp and not as
    // a string.
    char magic[8]; // "QVD3DPRG"
    Program program;
    UINT flags;
};
bool readProgramBlob(const D3D12_SHADER_BYTECODE &code, ProgramBlobHeader *header);

class PipelineState : public ComObject<ID3D12PipelineState>
{
public:
    PipelineState()
        : ComObject({ID3D12Object::kIid, ID3D12PipelineState::kIid})
    {
    }
    ~PipelineState() override;
    RootSignature *rootSignature = nullptr; // referenced
    Program vertexProgram = Program::None;
    bool rowMajor = false;
    Program pixelProgram = Program::None;
    D3D12_CULL_MODE cull = D3D12_CULL_MODE_BACK;
    bool frontCounterClockwise = false;
    UINT8 writeMask = D3D12_COLOR_WRITE_ENABLE_ALL;
};

class CommandList;

// Holds no command memory: the closures live in the list. What it keeps is which list is recording
// into it, as a plain pointer without a reference.
class CommandAllocator : public ComObject<ID3D12CommandAllocator>
{
public:
    CommandAllocator()
        : ComObject({ID3D12Object::kIid, ID3D12CommandAllocator::kIid})
    {
    }
    HRESULT Reset() override;
    CommandList *recording = nullptr; // the list recording into this allocator, if any
};

// A counter that events can wait on. Its mutex covers the value and the waiting events together;
// apart, a signal could slip in between reading the value and adding an event, and that event
// would be missed.
class Fence : public ComObject<ID3D12Fence>
{
public:
    explicit Fence(UINT64 initial)
        : ComObject({ID3D12Object::kIid, ID3D12Fence::kIid}),
          m_value(initial)
    {
    }
    UINT64 GetCompletedValue() override;
    HRESULT SetEventOnCompletion(UINT64 value, HANDLE event) override;
    HRESULT Signal(UINT64 value) override;

private:
    std::mutex m_mutex;
    UINT64 m_value;
    // Ordered by the awaited value, so the events that are due stand together at the front.
    // Several may wait for the same value: with waits at 3, 5, 5 and 8, reaching 5 makes the first
    // three due.
    std::multimap<UINT64, HANDLE> m_waiting;
};

// The state a command list's commands run against.
struct ExecutionState
{
    // The bound views are held by value, so writing to a heap slot later does not change a view
    // already copied here.
    Descriptor renderTarget;
    // These flags tell a value that was never set from one that was set to zeros.
    bool hasRenderTarget = false;
    Descriptor depthStencil;
    bool hasDepthStencil = false;
    D3D12_VIEWPORT viewport{};
    bool hasViewport = false;
    D3D12_RECT scissor{};
    bool hasScissor = false;
    // Plain pointers without a reference of their own; the command list keeps the objects alive
    // through m_references.
    RootSignature *rootSignature = nullptr;
    PipelineState *pipeline = nullptr;
    std::vector<DescriptorHeap *> heaps;
    // Keyed by root parameter index. A missing index means that no table was set for that
    // parameter, which a plain array of zeros would not show.
    std::map<UINT, UINT64> tables;
    D3D_PRIMITIVE_TOPOLOGY topology = D3D_PRIMITIVE_TOPOLOGY_UNDEFINED;
    D3D12_VERTEX_BUFFER_VIEW vertexBuffer{};
    bool hasVertexBuffer = false;
};

// Turns each recorded call into a closure that runs later. Pointers passed to a recording call
// need only be valid during that call under D3D12 rules, so a command must copy what it needs from
// them.
class CommandList : public ComObject<ID3D12GraphicsCommandList>
{
public:
    CommandList(Device *device, CommandAllocator *allocator, PipelineState *initial);
    ~CommandList() override;
    HRESULT Close() override;
    HRESULT Reset(ID3D12CommandAllocator *allocator, ID3D12PipelineState *initialState) override;
    void ResourceBarrier(UINT count, const D3D12_RESOURCE_BARRIER *barriers) override;
    void CopyTextureRegion(const D3D12_TEXTURE_COPY_LOCATION *dst, UINT dstX, UINT dstY, UINT dstZ,
                           const D3D12_TEXTURE_COPY_LOCATION *src, const D3D12_BOX *srcBox) override;
    void OMSetRenderTargets(UINT count, const D3D12_CPU_DESCRIPTOR_HANDLE *rtvs, BOOL singleRange,
                            const D3D12_CPU_DESCRIPTOR_HANDLE *dsv) override;
    void ClearRenderTargetView(D3D12_CPU_DESCRIPTOR_HANDLE rtv, const FLOAT color[4], UINT numRects,
                               const D3D12_RECT *rects) override;
    void ClearDepthStencilView(D3D12_CPU_DESCRIPTOR_HANDLE dsv, D3D12_CLEAR_FLAGS flags, FLOAT depth, UINT8 stencil,
                               UINT numRects, const D3D12_RECT *rects) override;
    void RSSetViewports(UINT count, const D3D12_VIEWPORT *viewports) override;
    void RSSetScissorRects(UINT count, const D3D12_RECT *rects) override;
    void SetGraphicsRootSignature(ID3D12RootSignature *rootSignature) override;
    void SetPipelineState(ID3D12PipelineState *pipelineState) override;
    void SetDescriptorHeaps(UINT count, ID3D12DescriptorHeap *const *heaps) override;
    void SetGraphicsRootDescriptorTable(UINT rootParameterIndex, D3D12_GPU_DESCRIPTOR_HANDLE base) override;
    void IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY topology) override;
    void IASetVertexBuffers(UINT startSlot, UINT count, const D3D12_VERTEX_BUFFER_VIEW *views) override;
    void DrawInstanced(UINT vertexCount, UINT instanceCount, UINT startVertex, UINT startInstance) override;

    bool isOpen() const { return m_open; }
    // Runs the recorded commands; false when one of them found misuse (the device is then removed).
    bool execute();

private:
    using Command = std::function<bool(ExecutionState &)>;
    // A command gets the state by reference, so what it sets is seen by the commands after it.
    // Returning false reports misuse, which execute passes on.
    bool record(const char *method, Command command);
    void releaseReferences();

    Device *m_device;
    CommandAllocator *m_allocator = nullptr;
    PipelineState *m_initial = nullptr;
    // A new list is open at once, as in D3D12, and can record without a Reset first.
    bool m_open = true;
    bool m_invalid = false;
    std::vector<Command> m_commands;
    // Objects the commands refer to stay alive until the list is reset or released.
    std::vector<IUnknown *> m_references;
};

// Has no store of pending work; its one field is the device, which a swap chain reaches through
// the queue.
class CommandQueue : public ComObject<ID3D12CommandQueue>
{
public:
    explicit CommandQueue(Device *device);
    ~CommandQueue() override;
    void ExecuteCommandLists(UINT count, ID3D12CommandList *const *lists) override;
    HRESULT Signal(ID3D12Fence *fence, UINT64 value) override;
    Device *device;
};

// Creates the other D3D12 objects and is the place where raw GPU addresses and descriptor handles
// are turned back into objects.
class Device : public ComObject<ID3D12Device4>
{
public:
    Device();
    ~Device() override;
    UINT GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE type) override;
    HRESULT CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC *desc, REFIID riid, void **queue) override;
    HRESULT CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE type, REFIID riid, void **allocator) override;
    HRESULT CreateCommandList(UINT nodeMask, D3D12_COMMAND_LIST_TYPE type, ID3D12CommandAllocator *allocator,
                              ID3D12PipelineState *initialState, REFIID riid, void **list) override;
    HRESULT CreateDescriptorHeap(const D3D12_DESCRIPTOR_HEAP_DESC *desc, REFIID riid, void **heap) override;
    void CreateRenderTargetView(ID3D12Resource *resource, const D3D12_RENDER_TARGET_VIEW_DESC *desc,
                                D3D12_CPU_DESCRIPTOR_HANDLE dest) override;
    void CreateDepthStencilView(ID3D12Resource *resource, const D3D12_DEPTH_STENCIL_VIEW_DESC *desc,
                                D3D12_CPU_DESCRIPTOR_HANDLE dest) override;
    void CreateShaderResourceView(ID3D12Resource *resource, const D3D12_SHADER_RESOURCE_VIEW_DESC *desc,
                                  D3D12_CPU_DESCRIPTOR_HANDLE dest) override;
    void CreateConstantBufferView(const D3D12_CONSTANT_BUFFER_VIEW_DESC *desc,
                                  D3D12_CPU_DESCRIPTOR_HANDLE dest) override;
    HRESULT CreateCommittedResource(const D3D12_HEAP_PROPERTIES *heap, D3D12_HEAP_FLAGS heapFlags,
                                    const D3D12_RESOURCE_DESC *desc, D3D12_RESOURCE_STATES initialState,
                                    const D3D12_CLEAR_VALUE *clearValue, REFIID riid, void **resource) override;
    void GetCopyableFootprints(const D3D12_RESOURCE_DESC *desc, UINT firstSubresource, UINT numSubresources,
                               UINT64 baseOffset, D3D12_PLACED_SUBRESOURCE_FOOTPRINT *layouts, UINT *numRows,
                               UINT64 *rowSizeInBytes, UINT64 *totalBytes) override;
    HRESULT CheckFeatureSupport(D3D12_FEATURE feature, void *data, UINT dataSize) override;
    HRESULT CreateRootSignature(UINT nodeMask, const void *blob, SIZE_T blobLength, REFIID riid,
                                void **rootSignature) override;
    HRESULT CreateGraphicsPipelineState(const D3D12_GRAPHICS_PIPELINE_STATE_DESC *desc, REFIID riid,
                                        void **pipelineState) override;
    HRESULT CreateFence(UINT64 initialValue, D3D12_FENCE_FLAGS flags, REFIID riid, void **fence) override;

    // Book-keeping of live resources and heaps, so a stale handle or address is found instead of followed.
    D3D12_GPU_VIRTUAL_ADDRESS allocateAddress(UINT64 size);
    // The registry holds plain pointers without references, so a resource must be taken out before
    // its memory goes; otherwise a lookup would return a freed object.
    void addResource(Resource *resource);
    void removeResource(Resource *resource);
    // The pointer may belong to a resource that is already gone, so it can be looked up in the set
    // but must not be followed before this returns true.
    bool isLive(const Resource *resource) const;
    // The buffer holding a GPU address and the offset in it; null when none does.
    Resource *bufferAt(D3D12_GPU_VIRTUAL_ADDRESS address, UINT64 *offset) const;
    void addHeap(DescriptorHeap *heap);
    void removeHeap(DescriptorHeap *heap);
    Descriptor *descriptorAt(D3D12_CPU_DESCRIPTOR_HANDLE handle) const;

    void remove(const std::string &why);
    // Asked without the mutex, which works because the flag is atomic.
    bool removed() const { return m_removed; }

private:
    // Mutable so that the const lookups can lock it too.
    mutable std::mutex m_mutex;
    // Addresses start above zero, so 0 can stand for none, as in the default of
    // Resource::gpuAddress.
    D3D12_GPU_VIRTUAL_ADDRESS m_nextAddress = 0x100000;
    std::set<const Resource *> m_resources;
    // Keyed by start address and ordered, so the buffer around an address is the one with the last
    // start not above it. With buffers at 0x100000 and 0x110000, address 0x110040 leads to the
    // second at offset 0x40, provided the buffer is longer than that.
    std::map<D3D12_GPU_VIRTUAL_ADDRESS, Resource *> m_buffers;
    std::set<DescriptorHeap *> m_heaps;
    std::atomic<bool> m_removed{false};
};

// One presented image per window: the offscreen registry, and the X11 window when there is one.
void present(HWND window, const Resource &buffer);
UINT64 readPresented(HWND window, void *rgba, SIZE_T size, UINT *width, UINT *height);

// A ring of textures shown one after another in a window. The chain owns a reference to the queue
// and to each buffer.
class SwapChain : public ComObject<IDXGISwapChain3>
{
public:
    SwapChain(CommandQueue *queue, HWND window, const DXGI_SWAP_CHAIN_DESC1 &desc);
    ~SwapChain() override;
    HRESULT GetBuffer(UINT buffer, REFIID riid, void **surface) override;
    HRESULT Present(UINT syncInterval, UINT flags) override;
    UINT GetCurrentBackBufferIndex() override { return m_current; }

private:
    CommandQueue *m_queue;
    HWND m_window;
    DXGI_SWAP_CHAIN_DESC1 m_desc;
    std::vector<Resource *> m_buffers;
    // Index of the buffer to draw into and present next. It moves on only when Present succeeds,
    // so callers must ask for it again after each one.
    UINT m_current = 0;
};

// Has no state, and each enumeration makes a new one; D3D12CreateDevice therefore checks the type
// of an adapter and not its identity.
class Adapter : public ComObject<IDXGIAdapter1>
{
public:
    Adapter()
        : ComObject({IDXGIAdapter1::kIid})
    {
    }
    HRESULT GetDesc1(DXGI_ADAPTER_DESC1 *desc) override;
};

// Answers to the two listed ids and IUnknown; asking for an older factory interface by its own id
// gives E_NOINTERFACE.
class Factory : public ComObject<IDXGIFactory6>
{
public:
    Factory()
        : ComObject({IDXGIFactory5::kIid, IDXGIFactory6::kIid})
    {
    }
    HRESULT CreateSwapChainForHwnd(IUnknown *device, HWND window, const DXGI_SWAP_CHAIN_DESC1 *desc,
                                   const DXGI_SWAP_CHAIN_FULLSCREEN_DESC *fullscreenDesc, IUnknown *restrictToOutput,
                                   IDXGISwapChain1 **swapChain) override;
    HRESULT MakeWindowAssociation(HWND window, UINT flags) override;
    HRESULT EnumAdapterByGpuPreference(UINT adapter, DXGI_GPU_PREFERENCE preference, REFIID riid,
                                       void **object) override;
};

// Owns bytes that do not change after construction, so the pointer from GetBufferPointer stays
// valid as long as the blob is referenced.
class Blob : public ComObject<ID3DBlob>
{
public:
    explicit Blob(std::vector<uint8_t> bytes)
        : ComObject({ID3DBlob::kIid}),
          m_bytes(std::move(bytes))
    {
    }
    void *GetBufferPointer() override { return m_bytes.data(); }
    SIZE_T GetBufferSize() override { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};
Blob *textBlob(const std::string &text);

// Runs one draw of the bound quad: vertex program, rasterisation, sampling and pixel program.
bool drawInstanced(Device *device, ExecutionState &state, UINT vertexCount, UINT startVertex);

} // namespace cpu
} // namespace d3d12lite

#endif // QV_D3D12_LAYER_BUILD
