/*
 * Holds one unowned pointer in file scope, set by enter(), cleared by leave() and read through
 * existing().
 */
#include "views/base/cmeetingwindowregistry.h"

namespace zv_app {
namespace views {

namespace {
CBaseScaleDlg *g_meetingWindow = nullptr;
} // namespace

CBaseScaleDlg *CMeetingWindowRegistry::existing()
{
    return g_meetingWindow;
}

void CMeetingWindowRegistry::enter(CBaseScaleDlg *window)
{
    if (!g_meetingWindow)
        g_meetingWindow = window;
}

void CMeetingWindowRegistry::leave(CBaseScaleDlg *window)
{
    // A window that enter() ignored can leave without clearing the first one's entry.
    if (g_meetingWindow == window)
        g_meetingWindow = nullptr;
}

} // namespace views
} // namespace zv_app
