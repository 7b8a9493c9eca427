#pragma once

namespace zv_app {
namespace helpers {

// Shows or hides the on-screen touch keyboard. Returns 0 when nothing had to be done, including when
// no touch keyboard is present, which is the case on the Linux desktops the program supports.
long setTouchKeyboardVisible(bool show);
long showTouchKeyboard();
long hideTouchKeyboard();

} // namespace helpers
} // namespace zv_app
