/*
 * Implements the device side of a CPU Direct3D 12 layer: creation calls check their descriptions,
 * refuse what the layer does not offer and build objects backed by ordinary host memory. Resources
 * and descriptor heaps register with the Device when built and unregister when destroyed; those
 * tables turn a GPU address into a buffer and a CPU handle into a descriptor, and tell whether a
 * resource still lives. Creation errors come back as codes, while view creation, which returns
 * nothing, reports misuse and leaves the descriptor unchanged. Descriptors hold no reference to
 * their resource. Fences move only when Signal is called.
 */
#ifdef QV_D3D12_LAYER_BUILD

#include "platform/d3d12/cpu/cpuobjects.h"

#include <algorithm>
#include <cstring>

namespace d3d12lite {
namespace cpu {

namespace {

UINT64 alignUp(UINT64 value, UINT64 alignment)
{
    // Rounds up to the next multiple: 1000 with alignment 256 gives 1255 / 256 * 256 = 1024, and a
    // multiple stays as it is. The alignment must not be 0, but need not be a power of two.
    return (value + alignment - 1) / alignment * alignment;
}

UINT bytesPerTexel(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R8_UNORM:
        return 1;
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_D24_UNORM_S8_UINT:
        return 4;
    default:
        return 0;
    }
}

bool fail(const std::string &why, HRESULT *hr, HRESULT value = E_INVALIDARG)
{
    // Returning false in every case lets a check report, set the result and leave in one return
    // statement.
    reportMisuse(why);
    *hr = value;
    return false;
}

bool checkResourceDesc(const D3D12_HEAP_PROPERTIES &heap, const D3D12_RESOURCE_DESC &desc, D3D12_RESOURCE_STATES state,
                       const D3D12_CLEAR_VALUE *clear, HRESULT *hr)
{
    if (heap.Type != D3D12_HEAP_TYPE_DEFAULT && heap.Type != D3D12_HEAP_TYPE_UPLOAD)
        return fail("CreateCommittedResource: only default and upload heaps are offered", hr);
    if (desc.SampleDesc.Count != 1)
        return fail("CreateCommittedResource: multisampling is not offered", hr);
    // Buffers are fully judged in this branch and return from it, so the checks after it see
    // textures only.
    if (desc.Dimension == D3D12_RESOURCE_DIMENSION_BUFFER) {
        if (desc.Width == 0 || desc.Height != 1 || desc.DepthOrArraySize != 1 || desc.MipLevels != 1 ||
            desc.Format != DXGI_FORMAT_UNKNOWN || desc.Layout != D3D12_TEXTURE_LAYOUT_ROW_MAJOR)
            return fail("CreateCommittedResource: a buffer is Width bytes, 1 row, format unknown, row-major", hr);
        if (desc.Width > (UINT64(1) << 30))
            return fail("CreateCommittedResource: buffer larger than 1 GiB", hr, E_OUTOFMEMORY);
        if (heap.Type == D3D12_HEAP_TYPE_UPLOAD && state != D3D12_RESOURCE_STATE_GENERIC_READ)
            return fail("CreateCommittedResource: upload-heap resources must start in GENERIC_READ", hr);
        if (clear)
            return fail("CreateCommittedResource: a buffer takes no clear value", hr);
        return true;
    }
    if (desc.Dimension != D3D12_RESOURCE_DIMENSION_TEXTURE2D)
        return fail("CreateCommittedResource: only buffers and 2-D textures are offered", hr);
    if (heap.Type != D3D12_HEAP_TYPE_DEFAULT)
        return fail("CreateCommittedResource: textures live in the default heap", hr);
    // Within these limits the largest four-byte texture takes 16384 * 16384 * 4 bytes, which is 1
    // GiB, the same bound as for buffers.
    if (desc.Width == 0 || desc.Height == 0 || desc.Width > D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
        desc.Height > D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION)
        return fail("CreateCommittedResource: texture size " + std::to_string(desc.Width) + "x" +
                        std::to_string(desc.Height) + " outside 1..16384",
                    hr);
    // A mip count of 0 passes as well; the Resource constructor then stores 1.
    if (desc.DepthOrArraySize != 1 || desc.MipLevels > 1 || desc.Layout != D3D12_TEXTURE_LAYOUT_UNKNOWN)
        return fail("CreateCommittedResource: one array slice, one mip level, unknown layout", hr);
    if (bytesPerTexel(desc.Format) == 0)
        return fail("CreateCommittedResource: unsupported texture format", hr);
    const bool depth = desc.Format == DXGI_FORMAT_D24_UNORM_S8_UINT;
    // The format and the flag must come together: a depth format without ALLOW_DEPTH_STENCIL is
    // refused, and so is the flag on a colour format.
    if (depth != ((desc.Flags & D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL) != 0))
        return fail("CreateCommittedResource: a depth format needs ALLOW_DEPTH_STENCIL and only it", hr);
    const bool clearable =
        desc.Flags & (D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL | D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET);
    if (clear && (!clearable || clear->Format != desc.Format))
        return fail("CreateCommittedResource: clear value for a resource that is not a target, or of another format",
                    hr);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

Resource::Resource(Device *owner, const D3D12_RESOURCE_DESC &d, D3D12_HEAP_TYPE h, D3D12_RESOURCE_STATES s)
    : ComObject({ID3D12Object::kIid, ID3D12Resource::kIid}),
      device(owner),
      desc(d),
      heap(h),
      state(s)
{
    if (desc.MipLevels == 0)
        desc.MipLevels = 1;
    // The bytes are allocated, zero-filled, before the device is touched. If this throws
    // bad_alloc, no reference or registration has to be undone, and CreateCommittedResource turns
    // the exception into E_OUTOFMEMORY.
    bytes.assign(isBuffer() ? static_cast<size_t>(desc.Width) : size_t(rowBytes()) * height(), 0);
    if (device) {
        device->AddRef();
        // The address has to be set before addResource, which files the buffer under it.
        if (isBuffer())
            gpuAddress = device->allocateAddress(desc.Width);
        device->addResource(this);
    }
}

Resource::~Resource()
{
    if (device) {
        // Unregistering needs the device, so it comes before the reference is given back, which
        // may be the last one.
        device->removeResource(this);
        device->Release();
    }
}

UINT Resource::texelBytes() const
{
    // Buffers have format UNKNOWN, for which bytesPerTexel gives 0, so they are counted in single
    // bytes.
    return isBuffer() ? 1 : bytesPerTexel(desc.Format);
}

HRESULT Resource::Map(UINT subresource, const D3D12_RANGE *, void **data)
{
    if (HRESULT hr = injectedFailure("ID3D12Resource::Map"); FAILED(hr))
        return hr;
    if (heap != D3D12_HEAP_TYPE_UPLOAD || subresource != 0) {
        reportMisuse("Map: only subresource 0 of an upload-heap resource can be mapped");
        return E_INVALIDARG;
    }
    // Maps nest by count, and each returns the same storage that CopyTextureRegion reads, so
    // writes are visible without a flush or an Unmap. A null data pointer still counts as a map.
    ++mapCount;
    if (data)
        *data = bytes.data();
    return S_OK;
}

void Resource::Unmap(UINT, const D3D12_RANGE *)
{
    if (mapCount == 0) {
        reportMisuse("Unmap of a resource that is not mapped");
        return;
    }
    --mapCount;
}

D3D12_GPU_VIRTUAL_ADDRESS Resource::GetGPUVirtualAddress()
{
    return gpuAddress;
}

// ---------------------------------------------------------------------------------------------------------------

DescriptorHeap::DescriptorHeap(Device *owner, const D3D12_DESCRIPTOR_HEAP_DESC &d)
    : ComObject({ID3D12Object::kIid, ID3D12DescriptorHeap::kIid}),
      device(owner),
      desc(d),
      descriptors(new Descriptor[d.NumDescriptors])
{
    device->AddRef();
    // Only shader-visible heaps receive a GPU range; it is one kDescriptorIncrement per descriptor
    // long, matching the step applications use between handles.
    if (desc.Flags & D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE)
        gpuBase = device->allocateAddress(UINT64(desc.NumDescriptors) * kDescriptorIncrement);
    device->addHeap(this);
}

DescriptorHeap::~DescriptorHeap()
{
    device->removeHeap(this);
    device->Release();
}

D3D12_CPU_DESCRIPTOR_HANDLE DescriptorHeap::GetCPUDescriptorHandleForHeapStart()
{
    // The handle is the real address of the first descriptor, which lets descriptorAt cast a
    // checked handle straight back to a pointer.
    return {reinterpret_cast<SIZE_T>(descriptors.get())};
}

D3D12_GPU_DESCRIPTOR_HANDLE DescriptorHeap::GetGPUDescriptorHandleForHeapStart()
{
    return {gpuBase};
}

// ---------------------------------------------------------------------------------------------------------------

PipelineState::~PipelineState()
{
    if (rootSignature)
        rootSignature->Release();
}

HRESULT CommandAllocator::Reset()
{
    if (HRESULT hr = injectedFailure("ID3D12CommandAllocator::Reset"); FAILED(hr))
        return hr;
    // The recorded commands live in the list, not in the allocator, so there is nothing to free.
    // The recording pointer outlives Close, hence the isOpen test.
    if (recording && recording->isOpen()) {
        reportMisuse("ID3D12CommandAllocator::Reset while a command list is recording into it");
        return E_FAIL;
    }
    return S_OK;
}

UINT64 Fence::GetCompletedValue()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_value;
}

HRESULT Fence::SetEventOnCompletion(UINT64 value, HANDLE event)
{
    if (HRESULT hr = injectedFailure("ID3D12Fence::SetEventOnCompletion"); FAILED(hr))
        return hr;
    // The lock covers both the comparison and the insertion, so a Signal from another thread
    // cannot fall between them and leave the event unset.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (value <= m_value) {
        SetEvent(event);
        return S_OK;
    }
    if (!event) {
        // Work runs synchronously: a value not reached now is only reached by a later Signal on this thread.
        reportMisuse("ID3D12Fence::SetEventOnCompletion without an event for a value not yet signalled");
        return E_INVALIDARG;
    }
    m_waiting.emplace(value, event);
    return S_OK;
}

HRESULT Fence::Signal(UINT64 value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_value = value;
    // Depends on m_waiting being ordered by value. With waits for 3, 5 and 8, Signal(5) sets the
    // first two events, erases them and stops at 8.
    for (auto it = m_waiting.begin(); it != m_waiting.end() && it->first <= value;) {
        SetEvent(it->second);
        it = m_waiting.erase(it);
    }
    return S_OK;
}

// ---------------------------------------------------------------------------------------------------------------

Device::Device()
    : ComObject({ID3D12Object::kIid, ID3D12Device::kIid, ID3D12Device4::kIid})
{
}

Device::~Device()
{
    // Registered resources and heaps each hold a device reference, so entries left here point to a
    // reference released once too often.
    if (!m_resources.empty() || !m_heaps.empty())
        reportMisuse("device released with " + std::to_string(m_resources.size()) + " resources and " +
                     std::to_string(m_heaps.size()) + " descriptor heaps alive");
}

void Device::remove(const std::string &why)
{
    reportMisuse("device removed: " + why);
    m_removed = true;
}

D3D12_GPU_VIRTUAL_ADDRESS Device::allocateAddress(UINT64 size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const D3D12_GPU_VIRTUAL_ADDRESS address = m_nextAddress;
    // Ranges are handed out in 64 KiB steps and not taken back, so they do not overlap: 100 bytes
    // advance the next address by 65536, 70000 bytes by 131072. Size 0 counts as 1, which keeps
    // addresses distinct.
    m_nextAddress += alignUp(std::max<UINT64>(size, 1), 65536);
    return address;
}

void Device::addResource(Resource *resource)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resources.insert(resource);
    // Buffers are also filed by start address for bufferAt; textures have no GPU address to look
    // up.
    if (resource->isBuffer())
        m_buffers[resource->gpuAddress] = resource;
}

void Device::removeResource(Resource *resource)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resources.erase(resource);
    if (resource->isBuffer())
        m_buffers.erase(resource->gpuAddress);
}

bool Device::isLive(const Resource *resource) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the pointer's value is compared, so a pointer to a destroyed resource may be passed.
    return m_resources.count(resource) != 0;
}

Resource *Device::bufferAt(D3D12_GPU_VIRTUAL_ADDRESS address, UINT64 *offset) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // upper_bound finds the first buffer that starts after the address, so the one before it is
    // the only candidate. With buffers at 0x10000 (100 bytes) and 0x20000, address 0x10040 steps
    // back to the first and gives offset 64; 0x10064 lies at offset 100, past its end, and gives
    // null.
    auto it = m_buffers.upper_bound(address);
    if (it == m_buffers.begin())
        return nullptr;
    --it;
    Resource *buffer = it->second;
    if (address - it->first >= buffer->desc.Width)
        return nullptr;
    *offset = address - it->first;
    return buffer;
}

void Device::addHeap(DescriptorHeap *heap)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_heaps.insert(heap);
}

void Device::removeHeap(DescriptorHeap *heap)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_heaps.erase(heap);
}

Descriptor *Device::descriptorAt(D3D12_CPU_DESCRIPTOR_HANDLE handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Searches the registered heaps for the one whose memory contains the handle. A handle outside
    // them all, one just past the last descriptor or one between two descriptors gives null, which
    // the callers treat as misuse.
    for (DescriptorHeap *heap : m_heaps) {
        const SIZE_T start = reinterpret_cast<SIZE_T>(heap->descriptors.get());
        const SIZE_T end = start + SIZE_T(heap->desc.NumDescriptors) * kDescriptorIncrement;
        if (handle.ptr >= start && handle.ptr < end && (handle.ptr - start) % kDescriptorIncrement == 0)
            return reinterpret_cast<Descriptor *>(handle.ptr);
    }
    return nullptr;
}

UINT Device::GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE)
{
    // One step serves all heap types; descriptorAt relies on handles advanced by exactly this
    // amount.
    return kDescriptorIncrement;
}

HRESULT Device::CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC *desc, REFIID riid, void **queue)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateCommandQueue"); FAILED(hr))
        return hr;
    if (!desc || desc->Type != D3D12_COMMAND_LIST_TYPE_DIRECT) {
        reportMisuse("CreateCommandQueue: only direct queues are offered");
        return E_INVALIDARG;
    }
    return handOut(new CommandQueue(this), riid, queue);
}

HRESULT Device::CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE type, REFIID riid, void **allocator)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateCommandAllocator"); FAILED(hr))
        return hr;
    if (type != D3D12_COMMAND_LIST_TYPE_DIRECT)
        return E_INVALIDARG;
    return handOut(new CommandAllocator, riid, allocator);
}

HRESULT Device::CreateCommandList(UINT, D3D12_COMMAND_LIST_TYPE type, ID3D12CommandAllocator *allocator,
                                  ID3D12PipelineState *initialState, REFIID riid, void **list)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateCommandList"); FAILED(hr))
        return hr;
    auto *ours = dynamic_cast<CommandAllocator *>(allocator);
    if (type != D3D12_COMMAND_LIST_TYPE_DIRECT || !ours) {
        reportMisuse("CreateCommandList: a direct list needs an allocator of this layer");
        return E_INVALIDARG;
    }
    // The same rule as in CommandList::Reset: an allocator serves one open list at a time, while a
    // closed list does not block it.
    if (ours->recording && ours->recording->isOpen()) {
        reportMisuse("CreateCommandList: the allocator has a list recording into it");
        return E_INVALIDARG;
    }
    // A pipeline state that is null or from another layer becomes null here without a report, and
    // the list starts with none bound.
    return handOut(new CommandList(this, ours, dynamic_cast<PipelineState *>(initialState)), riid, list);
}

HRESULT Device::CreateDescriptorHeap(const D3D12_DESCRIPTOR_HEAP_DESC *desc, REFIID riid, void **heap)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateDescriptorHeap"); FAILED(hr))
        return hr;
    if (!desc || desc->NumDescriptors == 0 || desc->NumDescriptors > 1000000) {
        reportMisuse("CreateDescriptorHeap: 1 to 1000000 descriptors");
        return E_INVALIDARG;
    }
    const bool visible = desc->Flags & D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE;
    if (visible && (desc->Type == D3D12_DESCRIPTOR_HEAP_TYPE_RTV || desc->Type == D3D12_DESCRIPTOR_HEAP_TYPE_DSV)) {
        reportMisuse("CreateDescriptorHeap: RTV and DSV heaps cannot be shader visible");
        return E_INVALIDARG;
    }
    return handOut(new DescriptorHeap(this, *desc), riid, heap);
}

void Device::CreateRenderTargetView(ID3D12Resource *resource, const D3D12_RENDER_TARGET_VIEW_DESC *,
                                    D3D12_CPU_DESCRIPTOR_HANDLE dest)
{
    auto *ours = dynamic_cast<Resource *>(resource);
    Descriptor *d = descriptorAt(dest);
    // The view covers the whole texture, since the view description is ignored. The fixed format
    // is what lets ClearRenderTargetView write four bytes per pixel.
    if (!ours || !d || ours->isBuffer() || ours->desc.Format != DXGI_FORMAT_R8G8B8A8_UNORM) {
        reportMisuse("CreateRenderTargetView: needs an R8G8B8A8 texture and a descriptor of a live heap");
        return;
    }
    *d = Descriptor{DescriptorKind::RenderTarget, ours, 0, 0, ours->desc.Format};
}

void Device::CreateDepthStencilView(ID3D12Resource *resource, const D3D12_DEPTH_STENCIL_VIEW_DESC *desc,
                                    D3D12_CPU_DESCRIPTOR_HANDLE dest)
{
    auto *ours = dynamic_cast<Resource *>(resource);
    Descriptor *d = descriptorAt(dest);
    // Buffers need no test of their own here: their format is UNKNOWN and fails the comparison. A
    // null description stands for the resource's own format.
    if (!ours || !d || ours->desc.Format != DXGI_FORMAT_D24_UNORM_S8_UINT ||
        (desc && desc->Format != DXGI_FORMAT_D24_UNORM_S8_UINT)) {
        reportMisuse("CreateDepthStencilView: needs a D24S8 texture and a descriptor of a live heap");
        return;
    }
    *d = Descriptor{DescriptorKind::DepthStencil, ours, 0, 0, ours->desc.Format};
}

void Device::CreateShaderResourceView(ID3D12Resource *resource, const D3D12_SHADER_RESOURCE_VIEW_DESC *desc,
                                      D3D12_CPU_DESCRIPTOR_HANDLE dest)
{
    auto *ours = dynamic_cast<Resource *>(resource);
    Descriptor *d = descriptorAt(dest);
    // With no description the texture's own format is used. A description may only repeat that
    // format and start at mip 0, the single level a texture has here.
    if (!ours || !d || ours->isBuffer() ||
        (desc && (desc->Format != ours->desc.Format || desc->ViewDimension != D3D12_SRV_DIMENSION_TEXTURE2D ||
                  desc->Texture2D.MostDetailedMip != 0))) {
        reportMisuse("CreateShaderResourceView: needs a 2-D texture of the view's format and a live descriptor");
        return;
    }
    *d = Descriptor{DescriptorKind::ShaderResource, ours, 0, 0, ours->desc.Format};
}

void Device::CreateConstantBufferView(const D3D12_CONSTANT_BUFFER_VIEW_DESC *desc, D3D12_CPU_DESCRIPTOR_HANDLE dest)
{
    Descriptor *d = descriptorAt(dest);
    UINT64 offset = 0;
    Resource *buffer = desc ? bufferAt(desc->BufferLocation, &offset) : nullptr;
    // Offsets are counted from the start of the buffer. In a 1024-byte buffer, offset 768 with
    // size 256 just fits, while size 512 ends at 1280 and is refused.
    if (!d || !buffer || desc->SizeInBytes % 256 != 0 || offset % 256 != 0 ||
        offset + desc->SizeInBytes > buffer->desc.Width) {
        reportMisuse("CreateConstantBufferView: a 256-aligned range inside a live buffer");
        return;
    }
    *d = Descriptor{DescriptorKind::ConstantBuffer, buffer, desc->BufferLocation, desc->SizeInBytes,
                    DXGI_FORMAT_UNKNOWN};
}

HRESULT Device::CreateCommittedResource(const D3D12_HEAP_PROPERTIES *heap, D3D12_HEAP_FLAGS,
                                        const D3D12_RESOURCE_DESC *desc, D3D12_RESOURCE_STATES initialState,
                                        const D3D12_CLEAR_VALUE *clearValue, REFIID riid, void **resource)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateCommittedResource"); FAILED(hr))
        return hr;
    HRESULT hr = S_OK;
    if (!heap || !desc)
        return E_POINTER;
    if (!checkResourceDesc(*heap, *desc, initialState, clearValue, &hr))
        return hr;
    Resource *created = nullptr;
    try {
        created = new Resource(this, *desc, heap->Type, initialState);
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    }
    return handOut(created, riid, resource);
}

void Device::GetCopyableFootprints(const D3D12_RESOURCE_DESC *desc, UINT firstSubresource, UINT numSubresources,
                                   UINT64 baseOffset, D3D12_PLACED_SUBRESOURCE_FOOTPRINT *layouts, UINT *numRows,
                                   UINT64 *rowSizeInBytes, UINT64 *totalBytes)
{
    const bool valid = desc && firstSubresource == 0 && numSubresources == 1 &&
                       (desc->Dimension == D3D12_RESOURCE_DIMENSION_BUFFER || bytesPerTexel(desc->Format) != 0);
    // An invalid request sets only totalBytes, to the largest 64-bit value, and leaves the other
    // outputs untouched, so callers can tell failure by that value alone.
    if (!valid) {
        reportMisuse("GetCopyableFootprints: subresource 0 of a buffer or a texture of a known format");
        if (totalBytes)
            *totalBytes = ~UINT64(0);
        return;
    }
    const bool buffer = desc->Dimension == D3D12_RESOURCE_DIMENSION_BUFFER;
    const UINT64 rowSize = buffer ? desc->Width : desc->Width * bytesPerTexel(desc->Format);
    const UINT rows = buffer ? 1 : desc->Height;
    const UINT64 pitch = alignUp(rowSize, D3D12_TEXTURE_DATA_PITCH_ALIGNMENT);
    // The base offset is rounded up for textures only, since CopyTextureRegion refuses a footprint
    // that is not on the placement alignment: 700 becomes 1024.
    const UINT64 offset = buffer ? baseOffset : alignUp(baseOffset, D3D12_TEXTURE_DATA_PLACEMENT_ALIGNMENT);
    if (layouts) {
        layouts->Offset = offset;
        layouts->Footprint = {buffer ? DXGI_FORMAT_UNKNOWN : desc->Format, static_cast<UINT>(desc->Width), rows, 1,
                              static_cast<UINT>(pitch)};
    }
    if (numRows)
        *numRows = rows;
    if (rowSizeInBytes)
        *rowSizeInBytes = rowSize;
    // Counts from baseOffset and leaves out the padding after the last row, as the bounds check in
    // CopyTextureRegion does. A 100x50 RGBA texture at base 700 needs 324 + 512 * 49 + 400 = 25812
    // bytes.
    if (totalBytes)
        *totalBytes = (offset - baseOffset) + pitch * (rows - 1) + rowSize;
}

HRESULT Device::CheckFeatureSupport(D3D12_FEATURE feature, void *data, UINT dataSize)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CheckFeatureSupport"); FAILED(hr))
        return hr;
    if (feature != D3D12_FEATURE_ROOT_SIGNATURE || !data || dataSize != sizeof(D3D12_FEATURE_DATA_ROOT_SIGNATURE))
        return E_INVALIDARG;
    auto *rs = static_cast<D3D12_FEATURE_DATA_ROOT_SIGNATURE *>(data);
    // The field carries the caller's highest known version in and the answer out, so a caller
    // asking for 1.0 gets 1.0 back.
    if (rs->HighestVersion != D3D_ROOT_SIGNATURE_VERSION_1_0 && rs->HighestVersion != D3D_ROOT_SIGNATURE_VERSION_1_1)
        return E_INVALIDARG;
    return S_OK; // 1.1 is the highest this layer offers, so the asked version stands
}

HRESULT Device::CreateRootSignature(UINT, const void *blob, SIZE_T blobLength, REFIID riid, void **rootSignature)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateRootSignature"); FAILED(hr))
        return hr;
    // The layout written by D3D12SerializeVersionedRootSignature: "QVRS", then 32-bit fields.
    const auto *p = static_cast<const uint8_t *>(blob);
    size_t at = 0;
    // Reads the next 32-bit field and advances, or returns false at the end of the blob. memcpy is
    // used because the blob need not be aligned.
    auto take = [&](UINT *out) {
        if (!p || at + 4 > blobLength)
            return false;
        std::memcpy(out, p + at, 4);
        at += 4;
        return true;
    };
    if (!p || blobLength < 4 || std::memcmp(p, "QVRS", 4) != 0) {
        reportMisuse("CreateRootSignature: not a serialised root signature");
        return E_INVALIDARG;
    }
    at = 4;
    auto *rs = new RootSignature;
    // From here on every early exit goes through bad, which releases the half-built object.
    auto bad = [rs](const char *why) {
        reportMisuse(std::string("CreateRootSignature: ") + why);
        rs->Release();
        return E_INVALIDARG;
    };
    UINT version = 0, flags = 0, count = 0;
    // The reads run left to right and stop at the first short one, so version and count are
    // compared only once all three fields were read. The cap of 64 bounds the loop for a damaged
    // count.
    if (!take(&version) || !take(&flags) || !take(&count) || version != D3D_ROOT_SIGNATURE_VERSION_1_1 || count > 64)
        return bad("truncated or not version 1.1");
    rs->flags = static_cast<D3D12_ROOT_SIGNATURE_FLAGS>(flags);
    for (UINT i = 0; i < count; ++i) {
        RootParameter param;
        UINT visibility = 0, ranges = 0;
        if (!take(&visibility) || !take(&ranges) || ranges > 16)
            return bad("truncated parameter");
        param.visibility = static_cast<D3D12_SHADER_VISIBILITY>(visibility);
        // This is the table slot after the previous range; it starts again at 0 for each
        // parameter.
        UINT next = 0;
        for (UINT r = 0; r < ranges; ++r) {
            UINT type = 0, n = 0, base = 0, space = 0, rflags = 0, offset = 0;
            // The range flags are read but not kept; skipping the read would shift every field
            // after them.
            if (!take(&type) || !take(&n) || !take(&base) || !take(&space) || !take(&rflags) || !take(&offset))
                return bad("truncated range");
            if (type > D3D12_DESCRIPTOR_RANGE_TYPE_CBV || n == 0 || n > 64 || space != 0)
                return bad("range of an unsupported type, size or space");
            // An appended range starts where the one before it ended. A range of 1 followed by one
            // of 3, both appended, get offsets 0 and 1, and next ends at 4.
            if (offset == D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND)
                offset = next;
            next = offset + n;
            param.ranges.push_back({static_cast<D3D12_DESCRIPTOR_RANGE_TYPE>(type), n, base, offset});
        }
        rs->parameters.push_back(param);
    }
    UINT samplers = 0;
    // The rest of the blob must be exactly the sampler array. This also refuses trailing bytes,
    // and it lets the loop below copy without further length checks.
    if (!take(&samplers) || samplers > 16 || at + samplers * sizeof(D3D12_STATIC_SAMPLER_DESC) != blobLength)
        return bad("truncated static samplers");
    for (UINT i = 0; i < samplers; ++i) {
        D3D12_STATIC_SAMPLER_DESC s;
        std::memcpy(&s, p + at, sizeof s);
        at += sizeof s;
        auto addressOk = [](D3D12_TEXTURE_ADDRESS_MODE m) {
            return m == D3D12_TEXTURE_ADDRESS_MODE_WRAP || m == D3D12_TEXTURE_ADDRESS_MODE_CLAMP ||
                   m == D3D12_TEXTURE_ADDRESS_MODE_BORDER;
        };
        if ((s.Filter != D3D12_FILTER_MIN_MAG_MIP_LINEAR && s.Filter != D3D12_FILTER_MIN_MAG_MIP_POINT) ||
            !addressOk(s.AddressU) || !addressOk(s.AddressV) || !addressOk(s.AddressW))
            return bad("static sampler with an unsupported filter or address mode");
        rs->samplers.push_back(s);
    }
    return handOut(rs, riid, rootSignature);
}

namespace {

// Whether the root signature binds a register of the type to a stage that the visibility reaches.
bool binds(const RootSignature &rs, D3D12_DESCRIPTOR_RANGE_TYPE type, UINT reg, D3D12_SHADER_VISIBILITY stage)
{
    for (const RootParameter &param : rs.parameters) {
        if (param.visibility != D3D12_SHADER_VISIBILITY_ALL && param.visibility != stage)
            continue;
        // The range is half open: base register 0 with count 3 covers registers 0, 1 and 2.
        for (const RootRange &range : param.ranges)
            if (range.type == type && reg >= range.baseRegister && reg < range.baseRegister + range.count)
                return true;
    }
    return false;
}

bool samplerBound(const RootSignature &rs)
{
    // Looks for s0 in space 0 that the pixel stage can see; one visible only to the vertex stage
    // does not count.
    for (const D3D12_STATIC_SAMPLER_DESC &s : rs.samplers)
        if (s.ShaderRegister == 0 && s.RegisterSpace == 0 &&
            (s.ShaderVisibility == D3D12_SHADER_VISIBILITY_ALL || s.ShaderVisibility == D3D12_SHADER_VISIBILITY_PIXEL))
            return true;
    return false;
}

} // namespace

HRESULT Device::CreateGraphicsPipelineState(const D3D12_GRAPHICS_PIPELINE_STATE_DESC *desc, REFIID riid,
                                            void **pipelineState)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateGraphicsPipelineState"); FAILED(hr))
        return hr;
    if (!desc)
        return E_POINTER;
    // All refusals happen before the pipeline object exists, so bad has nothing to release, unlike
    // in CreateRootSignature.
    auto bad = [](const std::string &why) {
        reportMisuse("CreateGraphicsPipelineState: " + why);
        return E_INVALIDARG;
    };
    auto *rs = dynamic_cast<RootSignature *>(desc->pRootSignature);
    if (!rs)
        return bad("no root signature of this layer");
    if (!(rs->flags & D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT))
        return bad("the root signature does not allow an input layout");
    ProgramBlobHeader vs{}, ps{};
    if (!readProgramBlob(desc->VS, &vs) || (vs.program != Program::CellVertex && vs.program != Program::MainVertex))
        return bad("the vertex shader is not a compiled vertex program");
    if (!readProgramBlob(desc->PS, &ps) || (ps.program != Program::CellPixel && ps.program != Program::MainPixel))
        return bad("the pixel shader is not a compiled pixel program");
    const D3D12_INPUT_LAYOUT_DESC &il = desc->InputLayout;
    // Positions are three floats, 12 bytes, so the texture coordinates must start at 12. The
    // offset has to be written out; D3D12_APPEND_ALIGNED_ELEMENT does not equal 12 and is refused.
    // strcmp makes the semantic names case-sensitive.
    const bool layoutOk = il.NumElements == 2 && il.pInputElementDescs &&
                          std::strcmp(il.pInputElementDescs[0].SemanticName, "POSITION") == 0 &&
                          il.pInputElementDescs[0].Format == DXGI_FORMAT_R32G32B32_FLOAT &&
                          il.pInputElementDescs[0].AlignedByteOffset == 0 &&
                          std::strcmp(il.pInputElementDescs[1].SemanticName, "TEXCOORD") == 0 &&
                          il.pInputElementDescs[1].Format == DXGI_FORMAT_R32G32_FLOAT &&
                          il.pInputElementDescs[1].AlignedByteOffset == 12 && il.pInputElementDescs[0].InputSlot == 0 &&
                          il.pInputElementDescs[1].InputSlot == 0;
    if (!layoutOk)
        return bad("the input layout does not match the vertex program (POSITION float3 at 0, TEXCOORD float2 at 12)");
    if (desc->NumRenderTargets != 1 || desc->RTVFormats[0] != DXGI_FORMAT_R8G8B8A8_UNORM ||
        desc->SampleDesc.Count != 1 || desc->PrimitiveTopologyType != D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE ||
        desc->RasterizerState.FillMode != D3D12_FILL_MODE_SOLID || desc->DepthStencilState.DepthEnable ||
        desc->DepthStencilState.StencilEnable || desc->BlendState.RenderTarget[0].BlendEnable)
        return bad("one R8G8B8A8 target, one sample, solid triangles, no depth, stencil or blending are offered");
    if (!binds(*rs, D3D12_DESCRIPTOR_RANGE_TYPE_CBV, 0, D3D12_SHADER_VISIBILITY_VERTEX))
        return bad("the root signature does not give the vertex program its constant buffer b0");
    // CellPixel must find t0, t1 and t2 bound for the pixel stage, MainPixel only t0.
    const UINT textures = ps.program == Program::CellPixel ? 3 : 1;
    for (UINT t = 0; t < textures; ++t)
        if (!binds(*rs, D3D12_DESCRIPTOR_RANGE_TYPE_SRV, t, D3D12_SHADER_VISIBILITY_PIXEL))
            return bad("the root signature does not give the pixel program texture t" + std::to_string(t));
    if (!samplerBound(*rs))
        return bad("the root signature has no static sampler s0 for the pixel program");

    auto *pso = new PipelineState;
    // The pipeline holds its own reference to the root signature, so the application may release
    // its one after this call; the PipelineState destructor gives this one back.
    rs->AddRef();
    pso->rootSignature = rs;
    pso->vertexProgram = vs.program;
    pso->rowMajor = (vs.flags & D3DCOMPILE_PACK_MATRIX_ROW_MAJOR) != 0;
    pso->pixelProgram = ps.program;
    pso->cull = desc->RasterizerState.CullMode;
    pso->frontCounterClockwise = desc->RasterizerState.FrontCounterClockwise != 0;
    pso->writeMask = desc->BlendState.RenderTarget[0].RenderTargetWriteMask;
    return handOut(pso, riid, pipelineState);
}

HRESULT Device::CreateFence(UINT64 initialValue, D3D12_FENCE_FLAGS flags, REFIID riid, void **fence)
{
    if (HRESULT hr = injectedFailure("ID3D12Device::CreateFence"); FAILED(hr))
        return hr;
    if (flags != D3D12_FENCE_FLAG_NONE)
        return E_INVALIDARG;
    return handOut(new Fence(initialValue), riid, fence);
}

} // namespace cpu
} // namespace d3d12lite

#endif // QV_D3D12_LAYER_BUILD
