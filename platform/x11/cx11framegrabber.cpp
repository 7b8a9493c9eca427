/*
 * Copies the pixels of a window or the root into the caller's vector. grab() checks depth and map
 * state, clamps the size, then tries grabShm() and falls back to a plain GetImage when that fails.
 * The shared segment is kept between grabs and replaced only when a picture needs more bytes than
 * it holds; a non-null m_shmAddr is the sign that one is in place. Both paths deliver the same
 * tight layout, after which the fourth bytes are set.
 */
#include "platform/x11/cx11framegrabber.h"
#include "platform/x11/xcbowned_p.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace zv_app {
namespace platform {

namespace {
// Limits each side, so one picture takes at most 8192 * 8192 * 4 bytes, or 256 MiB; a larger
// drawable yields its top-left part.
constexpr int kMaxSide = 8192;
} // namespace

CX11FrameGrabber::CX11FrameGrabber(const char *displayName)
    : m_display(displayName)
{
}

CX11FrameGrabber::~CX11FrameGrabber()
{
    // Members are destroyed after this body, so m_display is still open for the detach request.
    releaseShm();
}

void CX11FrameGrabber::releaseShm()
{
    if (m_shmSeg && m_display.isOpen()) {
        xcb_shm_detach(m_display.connection(), m_shmSeg);
        xcb_flush(m_display.connection());
    }
    if (m_shmAddr)
        shmdt(m_shmAddr);
    m_shmSeg = 0;
    m_shmAddr = nullptr;
    m_shmId = -1;
    m_shmSize = 0;
}

bool CX11FrameGrabber::grabShm(uint32_t drawable, int width, int height, std::vector<uint8_t> &bgra)
{
    xcb_connection_t *c = m_display.connection();
    const size_t need = static_cast<size_t>(width) * height * 4;
    // A 1920 x 1080 picture needs 8294400 bytes; a later 1280 x 720 one needs 3686400 and reuses
    // the same segment.
    if (need > m_shmSize) {
        releaseShm();
        m_shmId = shmget(IPC_PRIVATE, need, IPC_CREAT | 0600);
        if (m_shmId < 0)
            return false;
        void *addr = shmat(m_shmId, nullptr, 0);
        // Marked for removal at once: the segment goes away with the last detach, even after a crash.
        shmctl(m_shmId, IPC_RMID, nullptr);
        if (addr == reinterpret_cast<void *>(-1)) {
            m_shmId = -1;
            return false;
        }
        m_shmAddr = static_cast<uint8_t *>(addr);
        m_shmSeg = xcb_generate_id(c);
        xcb_generic_error_t *error = xcb_request_check(c, xcb_shm_attach_checked(c, m_shmSeg, m_shmId, 0));
        if (error) {
            std::free(error);
            // Cleared first so that releaseShm() sends no detach for a segment the server never
            // attached, while it still unmaps the memory here.
            m_shmSeg = 0;
            releaseShm();
            return false;
        }
        m_shmSize = need;
    }
    xcb_generic_error_t *error = nullptr;
    auto r = owned(xcb_shm_get_image_reply(c,
                                           xcb_shm_get_image(c, drawable, 0, 0, static_cast<uint16_t>(width),
                                                             static_cast<uint16_t>(height), ~0u,
                                                             XCB_IMAGE_FORMAT_Z_PIXMAP, m_shmSeg, 0),
                                           &error));
    std::free(error);
    if (!r || r->size < need)
        return false;
    bgra.assign(m_shmAddr, m_shmAddr + need);
    return true;
}

bool CX11FrameGrabber::grab(uint32_t window, std::vector<uint8_t> &bgra, int &width, int &height)
{
    m_usedShm = false;
    xcb_connection_t *c = m_display.connection();
    if (!c)
        return false;
    const uint32_t drawable = window ? window : m_display.root();
    xcb_generic_error_t *error = nullptr;
    auto g = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), &error));
    std::free(error);
    if (!g || (g->depth != 24 && g->depth != 32))
        return false;
    // X refuses to read the image of a window that is not viewable, so such a window ends the grab
    // before any transfer.
    if (window) {
        auto attributes = owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
    }
    width = std::min<int>(g->width, kMaxSide);
    height = std::min<int>(g->height, kMaxSide);
    if (width <= 0 || height <= 0)
        return false;
    const size_t need = static_cast<size_t>(width) * height * 4;
    bool ok = false;
    if (!m_shmBroken && m_display.hasShm()) {
        ok = grabShm(drawable, width, height, bgra);
        // A null address means the setup itself failed. With a segment in place only this picture
        // failed, so shared memory is tried again on the next grab.
        if (!ok && !m_shmAddr)
            m_shmBroken = true; // segments cannot be made or attached (a remote server): plain transfers from now on
        m_usedShm = ok;
    }
    if (!ok) {
        auto image =
            owned(xcb_get_image_reply(c,
                                      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0,
                                                    static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
                                      &error));
        std::free(error);
        if (!image || static_cast<size_t>(xcb_get_image_data_length(image.get())) < need)
            return false;
        const uint8_t *data = xcb_get_image_data(image.get());
        bgra.assign(data, data + need);
    }
    // This runs at depth 32 as well, where it replaces the window's own alpha.
    for (size_t i = 3; i < bgra.size(); i += 4)
        bgra[i] = 255; // undefined at depth 24
    return true;
}

} // namespace platform
} // namespace zv_app
