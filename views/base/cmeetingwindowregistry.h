#pragma once

namespace zv_app {
namespace views {

class CBaseScaleDlg;

// The meeting window, for the windows beneath it that follow it (the whiteboard opens on its screen, the OCR text
// sits above its bars, the self-drawn layout brings it back from minimised) without reaching up to its class. The
// meeting window enters itself when it is made and leaves when it goes; asking never makes one.
class CMeetingWindowRegistry
{
public:
    // The meeting window, or null while there is none.
    static CBaseScaleDlg *existing();
    // The first window entered is the meeting window until it leaves.
    static void enter(CBaseScaleDlg *window);
    static void leave(CBaseScaleDlg *window);
};

} // namespace views
} // namespace zv_app
