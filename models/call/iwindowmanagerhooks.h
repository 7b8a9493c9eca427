#pragma once

#include <vector>

namespace zv_app {
namespace models {

// How many videos each layout receives and which layout types the engine is told about, from the layout tables
// that live with the windows.
struct LayoutCapacityAnswer
{
    unsigned int speakerMaxStreams = 0;
    unsigned int galleryMaxStreams = 0;
    std::vector<int> galleryTypes; // the leading gallery layout types to announce
    std::vector<int> speakerTypes; // the leading speaker layout types to announce
};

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
    // Runs the update check before a join or start; true when a mandatory update must come first.
    virtual bool mandatoryUpdateStopsJoin() { return false; }
    // Closes the open modal dialogs (an incoming call takes the screen).
    virtual void closeAllModalDialogs() { }
    // The server asked for the client's logs.
    virtual void startLogUpload() { }
    // The layout tables' answer for a number of received videos; false when there are no tables.
    virtual bool layoutCapacity(unsigned int /*num*/, bool /*single*/, LayoutCapacityAnswer & /*answer*/)
    {
        return false;
    }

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
