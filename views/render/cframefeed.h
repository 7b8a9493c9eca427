#pragma once

#include "zvsdk/zvmediarecords.h"

#include <QMap>
#include <QObject>

namespace zv_app {
namespace views {

// The decoded video of the meeting as the window manager receives and keeps it, for the renderers, call cards,
// settings preview and layout managers beneath the manager: they listen here instead of reaching up to it. The
// window manager forwards its frame and exit signals here and names its kept frames while it exists.
class CFrameFeed : public QObject
{
    Q_OBJECT
public:
    using FrameMap = QMap<int, zv::engine::ZVFrame>;

    static CFrameFeed *instance();

    // The frames kept for each stream; an empty map while no window manager keeps any.
    const FrameMap &frames() const;
    // The map the window manager keeps; null when it goes.
    void setKeptFrames(const FrameMap *frames);

signals:
    // A frame for the renderers, handed back to the engine right after the emission unless it is kept.
    void sigDeliverFrame(zv::engine::ZVFrame &frame);
    // The engines are released and the windows are about to be deleted.
    void sigExitingApp();

private:
    CFrameFeed() = default;

    const FrameMap *m_keptFrames = nullptr;
};

} // namespace views
} // namespace zv_app
