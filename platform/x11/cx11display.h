#pragma once

#include <cstdint>
#include <map>
#include <string>

struct xcb_connection_t;

namespace zv_app {
namespace platform {

// A connection of its own to the X server, for one thread at a time: xcb replies are matched by sequence
// number, so a grabber or tracker that runs on a worker thread must not share the GUI thread's connection.
// Opens DISPLAY (or the given name) on construction; isOpen() is false without an X server.
class CX11Display
{
public:
    explicit CX11Display(const char *displayName = nullptr);
    ~CX11Display();
    CX11Display(const CX11Display &) = delete;
    CX11Display &operator=(const CX11Display &) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    xcb_connection_t *connection() const { return m_connection; }
    uint32_t root() const { return m_root; }
    int rootWidth() const { return m_rootWidth; }
    int rootHeight() const { return m_rootHeight; }
    uint8_t rootDepth() const { return m_rootDepth; }
    // Whether the server offers MIT-SHM (shared-memory image transfer).
    bool hasShm();
    // The atom of a name, cached; XCB_ATOM_NONE (0) when the server does not know it.
    uint32_t atom(const std::string &name);
    // Whether the id names an existing window.
    bool isWindow(uint32_t window);
    // A window property of 32-bit items (CARDINAL, WINDOW, ATOM lists); empty when absent.
    std::basic_string<uint32_t> cardinals(uint32_t window, uint32_t property, uint32_t type, uint32_t maxItems = 4096);
    // A text property: _NET_WM_NAME in UTF-8, else WM_NAME.
    std::string title(uint32_t window);

private:
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
    int m_rootWidth = 0;
    int m_rootHeight = 0;
    uint8_t m_rootDepth = 0;
    int m_shm = -1;
    std::map<std::string, uint32_t> m_atoms;
};

} // namespace platform
} // namespace zv_app
