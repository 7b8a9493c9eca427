/*
 * Shows finished images and creates the DXGI objects that lead there. The factory hands out the
 * adapter and builds swap chains over a command queue; a swap chain owns a ring of textures in
 * ordinary memory. A caller draws into the current buffer, brings it back to the PRESENT state and
 * calls Present, which copies the pixels into a per-window registry under a mutex and then sends
 * them to an X11 window if one can be reached. readPresented reads the registry back, with or
 * without a display.
 */
#ifdef QV_D3D12_LAYER_BUILD

#include "platform/d3d12/cpu/cpuobjects.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace d3d12lite {
namespace cpu {

namespace {

struct PresentedImage
{
    std::vector<uint8_t> rgba;
    UINT width = 0;
    UINT height = 0;
    // Raised under the lock each time an image is stored, so a stored entry has at least 1 and
    // readPresented can use 0 for a window without an image.
    UINT64 count = 0;
};

std::mutex g_presentMutex;
// Entries outlive the swap chain: its destructor leaves them alone, so the last image stays
// readable and a second chain on the same window goes on counting.
std::map<HWND, PresentedImage> g_presented;

// A private X connection, opened on the first present when there is a display; presents go to a window of that
// display with PutImage. Without a display (offscreen) only the registry keeps the image. It is closed when the
// library is unloaded: the renderer loads and frees the library with each render window, and a connection left open
// each time would keep a socket and its buffers for good.
class PrivateXConnection
{
public:
    PrivateXConnection()
    {
        const char *display = std::getenv("DISPLAY");
        // An unset or empty variable leaves the pointer null, which putImage takes as nothing to
        // draw to.
        if (!display || !*display)
            return;
        m_connection = xcb_connect(nullptr, nullptr);
        // xcb_connect reports failure through an error state, not a null pointer, and even a
        // failed connection has to be given back with xcb_disconnect.
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }
    ~PrivateXConnection()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    PrivateXConnection(const PrivateXConnection &) = delete;
    PrivateXConnection &operator=(const PrivateXConnection &) = delete;

    xcb_connection_t *get() const { return m_connection; }

private:
    xcb_connection_t *m_connection = nullptr;
};

xcb_connection_t *xConnection()
{
    // Built once, on the first call. A failed attempt is kept as well: later calls get the same
    // null and do not try to connect again.
    static PrivateXConnection connection;
    return connection.get();
}

void putImage(HWND window, const std::vector<uint8_t> &rgba, UINT width, UINT height)
{
    xcb_connection_t *c = xConnection();
    // X ids have 32 bits. Without the range check the cast below could cut a wider value down to
    // the id of some other window.
    if (!c || window == 0 || window > 0xffffffffu)
        return;
    const auto id = static_cast<xcb_window_t>(window);
    xcb_generic_error_t *error = nullptr;
    // A round trip to the server. An unknown id gives a null reply and an error; both are
    // allocated by xcb and must be freed here.
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), &error);
    free(error);
    if (!geometry)
        return; // not a window of this display (for example an offscreen platform's id)
    const uint8_t depth = geometry->depth;
    free(geometry);
    const xcb_setup_t *setup = xcb_get_setup(c);
    // The byte order written below fits little-endian servers, and PutImage needs the window's own
    // depth. In other cases nothing is drawn, but the registry already has the image.
    if ((depth != 24 && depth != 32) || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return;
    // ZPixmap of 32 bits per pixel, blue in the lowest byte.
    std::vector<uint8_t> bgrx(rgba.size());
    // Swaps red and blue and makes the pixel opaque: 10 20 30 40 becomes 30 20 10 ff.
    for (size_t i = 0; i + 4 <= rgba.size(); i += 4) {
        bgrx[i] = rgba[i + 2];
        bgrx[i + 1] = rgba[i + 1];
        bgrx[i + 2] = rgba[i];
        bgrx[i + 3] = 0xff;
    }
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, id, 0, nullptr);
    // The limit counts units of 4 bytes, and 64 bytes are kept back for the request header. With a
    // limit of 65535 units, 262076 bytes remain; at a width of 1000 a row takes 4000, so 65 rows
    // go into a request and a height of 200 is sent as 65, 65, 65 and 5. The division needs a
    // width above zero, which CreateSwapChainForHwnd ensures.
    const size_t maxBytes = size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    const UINT rowBytes = width * 4;
    const UINT rowsPerRequest = std::max<UINT>(1, UINT(maxBytes / rowBytes));
    for (UINT y = 0; y < height; y += rowsPerRequest) {
        const UINT rows = std::min(rowsPerRequest, height - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc, uint16_t(width), uint16_t(rows), 0, int16_t(y), 0, depth,
                      rows * rowBytes, bgrx.data() + size_t(y) * rowBytes);
    }
    xcb_free_gc(c, gc);
    // Wait for the server, and drop whatever errors or events came back on this private connection.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // The reply awaited above arrives after any error of the earlier requests, so those errors are
    // queued by now. Left there, they would pile up with each present.
    while (xcb_generic_event_t *event = xcb_poll_for_event(c))
        free(event);
}

} // namespace

// The registry is filled first, and its lock ends with the inner block, so readers do not wait for
// the X server.
void present(HWND window, const Resource &buffer)
{
    {
        std::lock_guard<std::mutex> lock(g_presentMutex);
        PresentedImage &image = g_presented[window];
        image.rgba = buffer.bytes;
        image.width = buffer.width();
        image.height = buffer.height();
        ++image.count;
    }
    putImage(window, buffer.bytes, buffer.width(), buffer.height());
}

// Returns the number of presents, or 0 with the outputs untouched when the window has no image. A
// buffer that is too small gets no pixels, yet size and count are still returned, so a caller can
// ask for the size first with a null buffer.
UINT64 readPresented(HWND window, void *rgba, SIZE_T size, UINT *width, UINT *height)
{
    std::lock_guard<std::mutex> lock(g_presentMutex);
    auto it = g_presented.find(window);
    if (it == g_presented.end())
        return 0;
    if (width)
        *width = it->second.width;
    if (height)
        *height = it->second.height;
    if (rgba && size >= it->second.rgba.size())
        std::memcpy(rgba, it->second.rgba.data(), it->second.rgba.size());
    return it->second.count;
}

// ---------------------------------------------------------------------------------------------------------------

SwapChain::SwapChain(CommandQueue *queue, HWND window, const DXGI_SWAP_CHAIN_DESC1 &desc)
    : ComObject({IDXGISwapChain1::kIid, IDXGISwapChain3::kIid}),
      m_queue(queue),
      m_window(window),
      m_desc(desc)
{
    // Present and the buffers reach the device through the queue, so the chain keeps a reference
    // until its destructor.
    m_queue->AddRef();
    D3D12_RESOURCE_DESC rd{};
    rd.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
    rd.Width = desc.Width;
    rd.Height = desc.Height;
    rd.DepthOrArraySize = 1;
    rd.MipLevels = 1;
    rd.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    rd.SampleDesc = {1, 0};
    rd.Flags = D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET;
    for (UINT i = 0; i < desc.BufferCount; ++i) {
        // Starting in PRESENT lets a Present without any drawing pass the state check. The first
        // reference of each buffer belongs to the chain.
        auto *buffer = new Resource(queue->device, rd, D3D12_HEAP_TYPE_DEFAULT, D3D12_RESOURCE_STATE_PRESENT);
        m_buffers.push_back(buffer);
    }
}

SwapChain::~SwapChain()
{
    // Drops the chain's own references; a buffer still held through GetBuffer lives on.
    for (Resource *buffer : m_buffers)
        buffer->Release();
    m_queue->Release();
}

HRESULT SwapChain::GetBuffer(UINT buffer, REFIID riid, void **surface)
{
    if (HRESULT hr = injectedFailure("IDXGISwapChain::GetBuffer"); FAILED(hr))
        return hr;
    if (buffer >= m_buffers.size())
        return DXGI_ERROR_INVALID_CALL;
    return m_buffers[buffer]->QueryInterface(riid, surface);
}

HRESULT SwapChain::Present(UINT syncInterval, UINT flags)
{
    if (HRESULT hr = injectedFailure("IDXGISwapChain::Present"); FAILED(hr))
        return hr;
    if (m_queue->device->removed())
        return DXGI_ERROR_DEVICE_REMOVED;
    if (syncInterval > 4 || flags != 0)
        return DXGI_ERROR_INVALID_CALL;
    Resource *back = m_buffers[m_current];
    // The command lists must have moved the buffer back to PRESENT before this call. On refusal
    // m_current stays, so the same buffer can be presented again.
    if (back->state != D3D12_RESOURCE_STATE_PRESENT) {
        reportMisuse("Present: the back buffer is in state " + std::to_string(back->state) + ", not PRESENT");
        return DXGI_ERROR_INVALID_CALL;
    }
    // No display refresh to wait for: the image is handed on at once.
    present(m_window, *back);
    // Moves on only after a successful present; three buffers give 0, 1, 2, 0.
    m_current = (m_current + 1) % UINT(m_buffers.size());
    return S_OK;
}

// ---------------------------------------------------------------------------------------------------------------

HRESULT Adapter::GetDesc1(DXGI_ADAPTER_DESC1 *desc)
{
    if (HRESULT hr = injectedFailure("IDXGIAdapter1::GetDesc1"); FAILED(hr))
        return hr;
    if (!desc)
        return E_INVALIDARG;
    // Fields not set below, such as the dedicated memory sizes, read as zero.
    std::memset(desc, 0, sizeof *desc);
    std::wcsncpy(desc->Description, L"Quorvane CPU renderer", 127);
    desc->VendorId = 0x1414;
    desc->SharedSystemMemory = SIZE_T(1) << 30;
    desc->Flags = DXGI_ADAPTER_FLAG_SOFTWARE;
    return S_OK;
}

HRESULT Factory::CreateSwapChainForHwnd(IUnknown *device, HWND window, const DXGI_SWAP_CHAIN_DESC1 *desc,
                                        const DXGI_SWAP_CHAIN_FULLSCREEN_DESC *, IUnknown *,
                                        IDXGISwapChain1 **swapChain)
{
    if (HRESULT hr = injectedFailure("IDXGIFactory::CreateSwapChainForHwnd"); FAILED(hr))
        return hr;
    // D3D12 passes the command queue in the device parameter. The cast gives null for a null
    // pointer or an object of another type, so both are refused.
    auto *queue = dynamic_cast<CommandQueue *>(device);
    if (!queue || !desc || !swapChain || window == 0) {
        reportMisuse("CreateSwapChainForHwnd: a command queue of this layer, a description and a window");
        return DXGI_ERROR_INVALID_CALL;
    }
    // These limits carry the code behind them: putImage divides by the row size, and both it and
    // readPresented's callers count on four bytes per pixel in RGBA order.
    if (desc->Width == 0 || desc->Height == 0 || desc->Width > D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
        desc->Height > D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION || desc->Format != DXGI_FORMAT_R8G8B8A8_UNORM ||
        desc->SampleDesc.Count != 1 || desc->BufferCount < 2 || desc->BufferCount > 16 ||
        desc->SwapEffect != DXGI_SWAP_EFFECT_FLIP_DISCARD || desc->Stereo ||
        !(desc->BufferUsage & DXGI_USAGE_RENDER_TARGET_OUTPUT)) {
        reportMisuse("CreateSwapChainForHwnd: flip-discard, 2 to 16 R8G8B8A8 buffers of 1 to 16384 pixels a side");
        return DXGI_ERROR_INVALID_CALL;
    }
    *swapChain = new SwapChain(queue, window, *desc);
    return S_OK;
}

HRESULT Factory::MakeWindowAssociation(HWND window, UINT)
{
    if (HRESULT hr = injectedFailure("IDXGIFactory::MakeWindowAssociation"); FAILED(hr))
        return hr;
    return window == 0 ? DXGI_ERROR_INVALID_CALL : S_OK;
}

HRESULT Factory::EnumAdapterByGpuPreference(UINT adapter, DXGI_GPU_PREFERENCE, REFIID riid, void **object)
{
    if (HRESULT hr = injectedFailure("IDXGIFactory6::EnumAdapterByGpuPreference"); FAILED(hr))
        return hr;
    // There is one adapter, so a caller counting up from 0 stops at index 1. The preference is
    // ignored.
    if (adapter != 0)
        return DXGI_ERROR_NOT_FOUND;
    return handOut(new Adapter, riid, object);
}

} // namespace cpu
} // namespace d3d12lite

#endif // QV_D3D12_LAYER_BUILD
