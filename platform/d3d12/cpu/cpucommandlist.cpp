/*
 * Records Direct3D 12 commands as closures and runs them on the CPU against plain byte arrays. The
 * recording methods copy what they need and hand a closure to record; ExecuteCommandLists later
 * replays the closures of a closed list in order, passing one ExecutionState from command to
 * command. A mistake found while recording is reported and makes Close fail, while one found
 * during replay removes the device and ends the run. Closures hold raw pointers, so the list
 * references the objects passed to it by interface until Reset or destruction; resources named
 * only by a descriptor are not referenced.
 */
#ifdef QV_D3D12_LAYER_BUILD

#include "platform/d3d12/cpu/cpuobjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d3d12lite {
namespace cpu {

namespace {

uint8_t toUnorm8(float value)
{
    // NaN is turned into 0 before clamping, because converting a NaN to an integer is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 becomes 255.
    const float clamped = std::min(1.0f, std::max(0.0f, std::isnan(value) ? 0.0f : value));
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

std::string stateName(UINT state)
{
    return "0x" + [state] {
        char text[16];
        std::snprintf(text, sizeof text, "%x", state);
        return std::string(text);
    }();
}

} // namespace

CommandList::CommandList(Device *device, CommandAllocator *allocator, PipelineState *initial)
    : ComObject({ID3D12Object::kIid, ID3D12CommandList::kIid, ID3D12GraphicsCommandList::kIid}),
      m_device(device),
      m_allocator(allocator),
      m_initial(initial)
{
    // The list owns a reference to its device, allocator and initial pipeline. The allocator's
    // recording pointer back to the list is not counted, so the destructor and Reset must clear
    // it.
    m_device->AddRef();
    m_allocator->AddRef();
    m_allocator->recording = this;
    if (m_initial)
        m_initial->AddRef();
}

CommandList::~CommandList()
{
    releaseReferences();
    // By now another list may have taken over the allocator, so the pointer is cleared only when
    // it still names this list.
    if (m_allocator->recording == this)
        m_allocator->recording = nullptr;
    m_allocator->Release();
    if (m_initial)
        m_initial->Release();
    m_device->Release();
}

void CommandList::releaseReferences()
{
    // The closures go first because they hold raw pointers to the objects released below.
    m_commands.clear();
    for (IUnknown *object : m_references)
        object->Release();
    m_references.clear();
}

bool CommandList::record(const char *method, Command command)
{
    // A closed list drops the command and marks itself invalid until the next Reset. Callers that
    // keep references for a closure test m_open beforehand or use the result, so nothing is added
    // to m_references for a command that was not stored.
    if (!m_open) {
        reportMisuse(std::string(method) + " recorded on a closed command list");
        m_invalid = true;
        return false;
    }
    m_commands.push_back(std::move(command));
    return true;
}

HRESULT CommandList::Close()
{
    if (HRESULT hr = injectedFailure("ID3D12GraphicsCommandList::Close"); FAILED(hr))
        return hr;
    if (!m_open) {
        reportMisuse("ID3D12GraphicsCommandList::Close of a list that is already closed");
        return E_FAIL;
    }
    // The list counts as closed even when the result is an error: a removed device or an earlier
    // misuse is reported only after the flag is cleared.
    m_open = false;
    if (m_device->removed())
        return DXGI_ERROR_DEVICE_REMOVED;
    return m_invalid ? E_INVALIDARG : S_OK;
}

HRESULT CommandList::Reset(ID3D12CommandAllocator *allocator, ID3D12PipelineState *initialState)
{
    if (HRESULT hr = injectedFailure("ID3D12GraphicsCommandList::Reset"); FAILED(hr))
        return hr;
    if (m_device->removed())
        return DXGI_ERROR_DEVICE_REMOVED;
    auto *ours = dynamic_cast<CommandAllocator *>(allocator);
    if (m_open) {
        reportMisuse("ID3D12GraphicsCommandList::Reset of a list that is still recording (Close it first)");
        return E_FAIL;
    }
    // An allocator whose recording pointer names another list is accepted once that list is
    // closed, since the pointer stays set after Close.
    if (!ours || (ours->recording && ours->recording != this && ours->recording->isOpen())) {
        reportMisuse("ID3D12GraphicsCommandList::Reset with an allocator another list records into");
        return E_INVALIDARG;
    }
    releaseReferences();
    // The new allocator is referenced before the old one is released. When both are the same
    // object, the other order could drop its count to zero and leave a dead pointer.
    ours->AddRef();
    if (m_allocator->recording == this)
        m_allocator->recording = nullptr;
    m_allocator->Release();
    m_allocator = ours;
    m_allocator->recording = this;
    // A null pipeline state, or one of another implementation, gives null here, and the list then
    // starts without one. As with the allocator, the new reference is taken before the old one
    // goes.
    auto *pso = dynamic_cast<PipelineState *>(initialState);
    if (pso)
        pso->AddRef();
    if (m_initial)
        m_initial->Release();
    m_initial = pso;
    m_open = true;
    m_invalid = false;
    return S_OK;
}

bool CommandList::execute()
{
    // Each run starts from a fresh state that is given only the initial pipeline, so bindings do
    // not leak from one list to the next. The closures are kept, so a closed list can be executed
    // again before Reset.
    ExecutionState state;
    state.pipeline = m_initial;
    for (Command &command : m_commands)
        if (!command(state))
            return false;
    return true;
}

void CommandList::ResourceBarrier(UINT count, const D3D12_RESOURCE_BARRIER *barriers)
{
    // The whole array is checked before anything is recorded, so one bad barrier discards the full
    // call. A resource has a single state value here, which is why subresource 0 and all
    // subresources are treated alike.
    std::vector<D3D12_RESOURCE_TRANSITION_BARRIER> transitions;
    for (UINT i = 0; i < count; ++i) {
        const D3D12_RESOURCE_BARRIER &b = barriers[i];
        auto *resource = dynamic_cast<Resource *>(b.Transition.pResource);
        if (b.Type != D3D12_RESOURCE_BARRIER_TYPE_TRANSITION || !resource ||
            (b.Transition.Subresource != 0 && b.Transition.Subresource != D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES) ||
            b.Transition.StateBefore == b.Transition.StateAfter) {
            reportMisuse("ResourceBarrier: a transition of subresource 0 (or all) between two different states");
            m_invalid = true;
            return;
        }
        transitions.push_back(b.Transition);
    }
    // The empty closure is never stored: on a closed list record only reports the misuse.
    // Returning here also keeps the references below from being taken.
    if (!m_open) {
        record("ResourceBarrier", {});
        return;
    }
    for (const auto &t : transitions) {
        t.pResource->AddRef();
        m_references.push_back(t.pResource);
    }
    Device *device = m_device;
    record("ResourceBarrier", [transitions, device](ExecutionState &) {
        // The state is compared during replay, because lists recorded earlier may still change it
        // before this one runs. The match is exact: a barrier from COPY_DEST on a resource in
        // RENDER_TARGET removes the device, and transitions handled before the mismatch stay
        // applied.
        for (const auto &t : transitions) {
            auto *resource = static_cast<Resource *>(t.pResource);
            if (resource->state != t.StateBefore) {
                device->remove("ResourceBarrier: the resource is in state " + stateName(resource->state) +
                               ", the barrier says it is in " + stateName(t.StateBefore));
                return false;
            }
            resource->state = t.StateAfter;
        }
        return true;
    });
}

void CommandList::CopyTextureRegion(const D3D12_TEXTURE_COPY_LOCATION *dst, UINT dstX, UINT dstY, UINT dstZ,
                                    const D3D12_TEXTURE_COPY_LOCATION *src, const D3D12_BOX *srcBox)
{
    auto *texture = dst ? dynamic_cast<Resource *>(dst->pResource) : nullptr;
    auto *buffer = src ? dynamic_cast<Resource *>(src->pResource) : nullptr;
    if (!texture || !buffer || dst->Type != D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX || dst->SubresourceIndex != 0 ||
        src->Type != D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT || texture->isBuffer() || !buffer->isBuffer() ||
        dstZ != 0 || srcBox) {
        reportMisuse("CopyTextureRegion: a placed footprint of a buffer into subresource 0 of a texture, no box");
        m_invalid = true;
        return;
    }
    if (!m_open) {
        record("CopyTextureRegion", {});
        return;
    }
    texture->AddRef();
    buffer->AddRef();
    m_references.push_back(texture);
    m_references.push_back(buffer);
    const D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint = src->PlacedFootprint;
    Device *device = m_device;
    record("CopyTextureRegion", [texture, buffer, footprint, dstX, dstY, device](ExecutionState &) {
        const D3D12_SUBRESOURCE_FOOTPRINT &f = footprint.Footprint;
        if (texture->state != D3D12_RESOURCE_STATE_COPY_DEST) {
            device->remove("CopyTextureRegion: the destination is in state " + stateName(texture->state) +
                           ", not COPY_DEST");
            return false;
        }
        const UINT bpp = texture->texelBytes();
        const UINT64 rowBytes = UINT64(f.Width) * bpp;
        // The last row needs only its texels, not the full pitch. For 100x50 RGBA texels at offset
        // 0 with pitch 512, a row is 400 bytes and the end is 512 * 49 + 400 = 25488. A height of
        // 0 is kept from wrapping here and refused below.
        const UINT64 end = footprint.Offset + UINT64(f.RowPitch) * (f.Height ? f.Height - 1 : 0) + rowBytes;
        // The destination sums are widened to 64 bits so that a large dstX or dstY cannot wrap
        // round and pass the size test.
        const bool ok = f.Format == texture->desc.Format && f.Depth == 1 && f.Height > 0 && f.Width > 0 &&
                        footprint.Offset % D3D12_TEXTURE_DATA_PLACEMENT_ALIGNMENT == 0 &&
                        f.RowPitch % D3D12_TEXTURE_DATA_PITCH_ALIGNMENT == 0 && f.RowPitch >= rowBytes &&
                        UINT64(dstX) + f.Width <= texture->width() && UINT64(dstY) + f.Height <= texture->height() &&
                        end <= buffer->bytes.size();
        if (!ok) {
            device->remove("CopyTextureRegion: footprint " + std::to_string(f.Width) + "x" + std::to_string(f.Height) +
                           " pitch " + std::to_string(f.RowPitch) + " at " + std::to_string(footprint.Offset) +
                           " does not fit the " + std::to_string(buffer->bytes.size()) + "-byte buffer or the " +
                           std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " texture");
            return false;
        }
        // Source rows lie RowPitch apart and texture rows rowBytes() apart, so the rows are copied
        // one by one.
        for (UINT row = 0; row < f.Height; ++row)
            std::memcpy(texture->bytes.data() + (size_t(dstY) + row) * texture->rowBytes() + size_t(dstX) * bpp,
                        buffer->bytes.data() + footprint.Offset + UINT64(row) * f.RowPitch, rowBytes);
        return true;
    });
}

void CommandList::OMSetRenderTargets(UINT count, const D3D12_CPU_DESCRIPTOR_HANDLE *rtvs, BOOL,
                                     const D3D12_CPU_DESCRIPTOR_HANDLE *dsv)
{
    const Descriptor *rt = count == 1 && rtvs ? m_device->descriptorAt(rtvs[0]) : nullptr;
    const Descriptor *ds = dsv ? m_device->descriptorAt(*dsv) : nullptr;
    if (!rt || rt->kind != DescriptorKind::RenderTarget || (dsv && (!ds || ds->kind != DescriptorKind::DepthStencil))) {
        reportMisuse("OMSetRenderTargets: one render-target view (and optionally one depth-stencil view)");
        m_invalid = true;
        return;
    }
    // The descriptors are copied now, so the application may overwrite the heap slots after this
    // call. The copy still holds a plain pointer to the resource and adds no reference.
    const Descriptor rtCopy = *rt;
    const Descriptor dsCopy = ds ? *ds : Descriptor{};
    const bool hasDs = ds != nullptr;
    record("OMSetRenderTargets", [rtCopy, dsCopy, hasDs](ExecutionState &s) {
        s.renderTarget = rtCopy;
        s.hasRenderTarget = true;
        s.depthStencil = dsCopy;
        s.hasDepthStencil = hasDs;
        return true;
    });
}

void CommandList::ClearRenderTargetView(D3D12_CPU_DESCRIPTOR_HANDLE rtv, const FLOAT color[4], UINT numRects,
                                        const D3D12_RECT *)
{
    const Descriptor *d = m_device->descriptorAt(rtv);
    if (!d || d->kind != DescriptorKind::RenderTarget || numRects != 0) {
        reportMisuse("ClearRenderTargetView: a render-target view, whole target");
        m_invalid = true;
        return;
    }
    Resource *target = d->resource;
    const uint8_t rgba[4] = {toUnorm8(color[0]), toUnorm8(color[1]), toUnorm8(color[2]), toUnorm8(color[3])};
    Device *device = m_device;
    record("ClearRenderTargetView",
           [target, device, r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3]](ExecutionState &) {
               // The view gave the list no reference, so target may already be destroyed. isLive
               // compares only the address and must come before any access through the pointer.
               if (!device->isLive(target)) {
                   device->remove("ClearRenderTargetView: the view's resource was released");
                   return false;
               }
               if (target->state != D3D12_RESOURCE_STATE_RENDER_TARGET) {
                   device->remove("ClearRenderTargetView: the target is in state " + stateName(target->state));
                   return false;
               }
               uint8_t *p = target->bytes.data();
               // CreateRenderTargetView admits only R8G8B8A8 textures, so a pixel is four bytes in
               // the order r, g, b, a.
               const size_t pixels = target->bytes.size() / 4;
               for (size_t i = 0; i < pixels; ++i, p += 4) {
                   p[0] = r;
                   p[1] = g;
                   p[2] = b;
                   p[3] = a;
               }
               return true;
           });
}

void CommandList::ClearDepthStencilView(D3D12_CPU_DESCRIPTOR_HANDLE dsv, D3D12_CLEAR_FLAGS flags, FLOAT depth,
                                        UINT8 stencil, UINT numRects, const D3D12_RECT *)
{
    const Descriptor *d = m_device->descriptorAt(dsv);
    if (!d || d->kind != DescriptorKind::DepthStencil || numRects != 0) {
        reportMisuse("ClearDepthStencilView: a depth-stencil view, whole target");
        m_invalid = true;
        return;
    }
    Resource *target = d->resource;
    Device *device = m_device;
    record("ClearDepthStencilView", [target, device, flags, depth, stencil](ExecutionState &) {
        if (!device->isLive(target)) {
            device->remove("ClearDepthStencilView: the view's resource was released");
            return false;
        }
        if (target->state != D3D12_RESOURCE_STATE_DEPTH_WRITE) {
            device->remove("ClearDepthStencilView: the target is in state " + stateName(target->state));
            return false;
        }
        const uint32_t d24 = static_cast<uint32_t>(std::min(1.0f, std::max(0.0f, depth)) * 16777215.0f + 0.5f);
        for (size_t i = 0; i + 4 <= target->bytes.size(); i += 4) {
            uint32_t texel;
            std::memcpy(&texel, target->bytes.data() + i, 4);
            if (flags & D3D12_CLEAR_FLAG_DEPTH)
                texel = (texel & 0xff000000u) | d24;
            // The stencil value takes the top byte and leaves the lower 24 bits alone: stencil 1
            // over texel 0x00abcdef gives 0x01abcdef.
            if (flags & D3D12_CLEAR_FLAG_STENCIL)
                texel = (texel & 0x00ffffffu) | (uint32_t(stencil) << 24);
            std::memcpy(target->bytes.data() + i, &texel, 4);
        }
        return true;
    });
}

void CommandList::RSSetViewports(UINT count, const D3D12_VIEWPORT *viewports)
{
    if (count != 1 || !viewports) {
        reportMisuse("RSSetViewports: one viewport");
        m_invalid = true;
        return;
    }
    // Copied by value, so the caller's array need not outlive the call. hasViewport separates a
    // viewport that was set from the default one in a fresh state.
    const D3D12_VIEWPORT v = viewports[0];
    record("RSSetViewports", [v](ExecutionState &s) {
        s.viewport = v;
        s.hasViewport = true;
        return true;
    });
}

void CommandList::RSSetScissorRects(UINT count, const D3D12_RECT *rects)
{
    if (count != 1 || !rects) {
        reportMisuse("RSSetScissorRects: one rectangle");
        m_invalid = true;
        return;
    }
    const D3D12_RECT r = rects[0];
    record("RSSetScissorRects", [r](ExecutionState &s) {
        s.scissor = r;
        s.hasScissor = true;
        return true;
    });
}

void CommandList::SetGraphicsRootSignature(ID3D12RootSignature *rootSignature)
{
    auto *rs = dynamic_cast<RootSignature *>(rootSignature);
    if (!rs) {
        reportMisuse("SetGraphicsRootSignature: a root signature of this layer");
        m_invalid = true;
        return;
    }
    if (!record("SetGraphicsRootSignature", [rs](ExecutionState &s) {
            if (s.rootSignature != rs)
                s.tables.clear(); // a new root signature starts with no bindings
            s.rootSignature = rs;
            return true;
        }))
        return;
    // The reference is taken only after record accepted the closure. Setting the same object twice
    // adds two entries, and releaseReferences gives back one reference for each.
    rs->AddRef();
    m_references.push_back(rs);
}

void CommandList::SetPipelineState(ID3D12PipelineState *pipelineState)
{
    auto *pso = dynamic_cast<PipelineState *>(pipelineState);
    if (!pso) {
        reportMisuse("SetPipelineState: a pipeline state of this layer");
        m_invalid = true;
        return;
    }
    if (!record("SetPipelineState", [pso](ExecutionState &s) {
            s.pipeline = pso;
            return true;
        }))
        return;
    pso->AddRef();
    m_references.push_back(pso);
}

void CommandList::SetDescriptorHeaps(UINT count, ID3D12DescriptorHeap *const *heaps)
{
    std::vector<DescriptorHeap *> ours;
    for (UINT i = 0; i < count; ++i) {
        auto *heap = dynamic_cast<DescriptorHeap *>(heaps[i]);
        if (!heap || !(heap->desc.Flags & D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE)) {
            reportMisuse("SetDescriptorHeaps: shader-visible heaps of this layer");
            m_invalid = true;
            return;
        }
        for (DescriptorHeap *other : ours)
            if (other->desc.Type == heap->desc.Type) {
                reportMisuse("SetDescriptorHeaps: at most one heap per type");
                m_invalid = true;
                return;
            }
        ours.push_back(heap);
    }
    if (!record("SetDescriptorHeaps", [ours](ExecutionState &s) {
            // The new set replaces the previous one as a whole, so a count of 0 leaves no heap
            // bound.
            s.heaps = ours;
            return true;
        }))
        return;
    for (DescriptorHeap *heap : ours) {
        heap->AddRef();
        m_references.push_back(heap);
    }
}

void CommandList::SetGraphicsRootDescriptorTable(UINT rootParameterIndex, D3D12_GPU_DESCRIPTOR_HANDLE base)
{
    Device *device = m_device;
    record("SetGraphicsRootDescriptorTable", [rootParameterIndex, base, device](ExecutionState &s) {
        // The check waits for replay because the root signature that counts is the one bound at
        // this point of the run. Setting it after the table would fail here, so
        // SetGraphicsRootSignature must come first.
        if (!s.rootSignature || rootParameterIndex >= s.rootSignature->parameters.size()) {
            device->remove("SetGraphicsRootDescriptorTable: parameter " + std::to_string(rootParameterIndex) +
                           " of no bound root signature");
            return false;
        }
        s.tables[rootParameterIndex] = base.ptr;
        return true;
    });
}

void CommandList::IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY topology)
{
    record("IASetPrimitiveTopology", [topology](ExecutionState &s) {
        s.topology = topology;
        return true;
    });
}

void CommandList::IASetVertexBuffers(UINT startSlot, UINT count, const D3D12_VERTEX_BUFFER_VIEW *views)
{
    if (startSlot != 0 || count != 1 || !views) {
        reportMisuse("IASetVertexBuffers: one view in slot 0");
        m_invalid = true;
        return;
    }
    const D3D12_VERTEX_BUFFER_VIEW view = views[0];
    // Only the view is kept, not a reference to the buffer behind its address; the application has
    // to keep that buffer alive until the list has run.
    record("IASetVertexBuffers", [view](ExecutionState &s) {
        s.vertexBuffer = view;
        s.hasVertexBuffer = true;
        return true;
    });
}

void CommandList::DrawInstanced(UINT vertexCount, UINT instanceCount, UINT startVertex, UINT startInstance)
{
    Device *device = m_device;
    record("DrawInstanced", [device, vertexCount, instanceCount, startVertex, startInstance](ExecutionState &s) {
        // Zero instances is a valid draw that does nothing, so it succeeds before the start
        // instance or any bound state is looked at.
        if (instanceCount == 0)
            return true;
        if (startInstance != 0) {
            device->remove("DrawInstanced: instancing is not offered");
            return false;
        }
        // Every instance draws the same quad to the same place, so one pass gives the same pixels.
        return drawInstanced(device, s, vertexCount, startVertex);
    });
}

// ---------------------------------------------------------------------------------------------------------------

CommandQueue::CommandQueue(Device *owner)
    : ComObject({ID3D12Object::kIid, ID3D12CommandQueue::kIid}),
      device(owner)
{
    device->AddRef();
}

CommandQueue::~CommandQueue()
{
    device->Release();
}

void CommandQueue::ExecuteCommandLists(UINT count, ID3D12CommandList *const *lists)
{
    // Lists sent to a removed device are dropped without a report; the caller learns of the
    // removal from Close, Reset or Signal.
    if (device->removed())
        return;
    // Lists run one after another on the calling thread. The first that fails ends the loop: later
    // lists are skipped, but what earlier commands wrote stays.
    for (UINT i = 0; i < count; ++i) {
        auto *list = dynamic_cast<CommandList *>(lists[i]);
        if (!list) {
            device->remove("ExecuteCommandLists: a list of another layer");
            return;
        }
        if (list->isOpen()) {
            device->remove("ExecuteCommandLists: the list was not closed");
            return;
        }
        if (!list->execute())
            return;
    }
}

HRESULT CommandQueue::Signal(ID3D12Fence *fence, UINT64 value)
{
    if (HRESULT hr = injectedFailure("ID3D12CommandQueue::Signal"); FAILED(hr))
        return hr;
    // On a removed device this call leaves the fence as it was, so a caller that ignores the
    // result could wait for a value that never comes.
    if (device->removed())
        return DXGI_ERROR_DEVICE_REMOVED;
    if (!fence)
        return E_INVALIDARG;
    // Lists run to completion inside ExecuteCommandLists, so the queue has reached this point already.
    return fence->Signal(value);
}

} // namespace cpu
} // namespace d3d12lite

#endif // QV_D3D12_LAYER_BUILD
