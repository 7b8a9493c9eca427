#pragma once

#include <functional>

class QWidget;

namespace zv_app {
namespace views {

// Closing the overlay that lies over the screen this client shares (the sharing bar and its drawing canvas), the
// same for both layout managers. In three steps, because the managers forget their pointers between the second and
// the third: the call's notice that the share ended comes back to them at once, and must find no overlay left.

// Stops this client's screen share before its overlay closes, when the share is being sent and the call can still
// stop it (callCanStop). Returns false when the engine kept sending: the overlay stays, with its way to stop again.
// stopped tells endStoppedScreenShare whether a share was stopped here.
bool stopScreenShareForClose(bool callCanStop, const std::function<bool()> &stopLocalContent, bool *stopped);

// Hides the overlay and its canvas (either may be null); both are deleted once control is back in the event loop.
void hideAndDeleteScreenDrawing(QWidget *overlay, QWidget *canvas);

// Tells the call that the share stopped by stopScreenShareForClose ended; nothing when none was stopped.
void endStoppedScreenShare(bool stopped);

} // namespace views
} // namespace zv_app
