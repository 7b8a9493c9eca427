#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace zvsim {

// The engine's own connection to the X server named by DISPLAY, opened on first use and only tried once; without
// an X server connect() stays false and callers fall back to their display-less paths.
class XcbDisplay
{
public:
    XcbDisplay() = default;
    ~XcbDisplay();
    XcbDisplay(const XcbDisplay &) = delete;
    XcbDisplay &operator=(const XcbDisplay &) = delete;

    bool connect();
    xcb_connection_t *connection() const { return m_connection; }
    uint32_t root() const { return m_root; }
    int rootWidth() const { return m_rootWidth; }
    int rootHeight() const { return m_rootHeight; }

private:
    xcb_connection_t *m_connection = nullptr;
    bool m_triedConnect = false;
    uint32_t m_root = 0;
    int m_rootWidth = 0;
    int m_rootHeight = 0;
};

} // namespace zvsim
