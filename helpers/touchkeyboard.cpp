#include "helpers/touchkeyboard.h"

namespace zv_app {
namespace helpers {

long setTouchKeyboardVisible(bool show)
{
    // The keyboard host is not running: nothing to toggle.
    (void)show;
    return 0;
}

long showTouchKeyboard()
{
    return setTouchKeyboardVisible(true);
}

long hideTouchKeyboard()
{
    return setTouchKeyboardVisible(false);
}

} // namespace helpers
} // namespace zv_app
