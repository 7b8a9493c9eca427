#pragma once

// An X atom by name, for reading what the window manager and the program's windows publish. Without create,
// XCB_ATOM_NONE when nothing on the display uses that name yet.
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace qv_e2e {

inline xcb_atom_t xcbAtom(xcb_connection_t *c, const char *name, bool create = false)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, create ? 0 : 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

} // namespace qv_e2e
