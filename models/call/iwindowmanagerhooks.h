#pragma once

namespace zv_app {
namespace models {

// What the models ask of the window manager, which lives with the windows above them. The window manager
// installs itself when it is created; until then (or in a program without windows) the requests go nowhere.
class IWindowManagerHooks
{
public:
    // The engine manager now exists: connect to its frames and errors.
    virtual void onEngineManagerReady() = 0;
    virtual void showSettingWindow() = 0;
    virtual void bringInMeetingWindowTop() = 0;
    // The orderly exit of the whole program.
    virtual void exitApp() = 0;

    static void install(IWindowManagerHooks *hooks);
    // Removes hooks only if they are the installed ones.
    static void uninstall(IWindowManagerHooks *hooks);
    // The installed hooks, or null.
    static IWindowManagerHooks *installed();

protected:
    IWindowManagerHooks() = default;
    ~IWindowManagerHooks() = default;
    IWindowManagerHooks(const IWindowManagerHooks &) = delete;
    IWindowManagerHooks &operator=(const IWindowManagerHooks &) = delete;
};

} // namespace models
} // namespace zv_app
