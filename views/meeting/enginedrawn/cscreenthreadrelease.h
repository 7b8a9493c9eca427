#pragma once

namespace zv_app {
namespace models {
class ScreenThread;
}
namespace views {

// Ends a screen grabber without holding up the GUI thread. A grab can hang (a window being torn down, a slow X
// server); the meeting must not freeze with it, so the grabber is waited for a short while only and otherwise
// left to end by itself.
class CScreenThreadRelease
{
public:
    // Asks the thread to stop and waits at most waitMs for it. True when it has ended (or never ran): the caller
    // keeps it. False when it is still busy: it keeps its stop request, deletes itself once it ends, and `thread`
    // becomes null, so that the caller neither waits for it nor touches it again.
    static bool stopOrRelease(models::ScreenThread *&thread, unsigned long waitMs);
};

} // namespace views
} // namespace zv_app
