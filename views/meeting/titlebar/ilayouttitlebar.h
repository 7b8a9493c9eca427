#pragma once

class QObject;
class QString;

namespace zv_app {
namespace views {

// What the meeting window needs of a layout manager's title bar. The object returned by titleBarObject()
// declares the signals signal_NetworkQuality(), signal_WinFullScreen(), signal_WinFullScreenExit() and
// signal_Conference(QPoint), and the slots slotOnWinFullScreen() and slotOnWinFullScreenExit().
class ILayoutTitleBar
{
public:
    virtual ~ILayoutTitleBar() = default;

    virtual QObject *titleBarObject() = 0;
    virtual void setCallDuration(const QString &text) = 0;
    // Clamped to 1..5.
    virtual void setNetworkQuality(int quality) = 0;
    virtual void setEncryptionVisible(bool visible) = 0;
    // True shows the enter-full-screen button, false the exit button.
    virtual void setFullScreenButtonVisible(bool visible) = 0;
    virtual void hideConfInfoBtn() = 0;
};

} // namespace views
} // namespace zv_app
