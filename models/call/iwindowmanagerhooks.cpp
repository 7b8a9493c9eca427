/*
 * Keeps one process-wide pointer to the installed hooks without owning them; a later install
 * replaces the earlier one.
 */
#include "models/call/iwindowmanagerhooks.h"

#include <atomic>

namespace zv_app {
namespace models {

namespace {
std::atomic<IWindowManagerHooks *> g_hooks{nullptr};
} // namespace

void IWindowManagerHooks::install(IWindowManagerHooks *hooks)
{
    g_hooks.store(hooks);
}

void IWindowManagerHooks::uninstall(IWindowManagerHooks *hooks)
{
    // The exchange writes the current pointer into its first argument on a mismatch, hence the
    // local copy. Hooks installed since then stay in place.
    IWindowManagerHooks *expected = hooks;
    g_hooks.compare_exchange_strong(expected, nullptr);
}

IWindowManagerHooks *IWindowManagerHooks::installed()
{
    return g_hooks.load();
}

} // namespace models
} // namespace zv_app
