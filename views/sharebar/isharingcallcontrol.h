#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QString>

namespace zv_app {
namespace views {

// What the sharing windows need of the current call: its content state, the source chosen in the picker and the
// local microphone and camera. The default one (CSharingCallControl) follows the engine; tests give their own.
class ISharingCallControl
{
public:
    virtual ~ISharingCallControl() = default;

    // 0 none, 1 receiving content, 2 receiving a whiteboard, 3 sending content, 4 sending a whiteboard.
    virtual int contentStreamStatus() const = 0;
    // Bit value 2: the meeting offers the interactive whiteboard.
    virtual int contentSupportedMode() const = 0;
    // Some content sources are restricted by the administrator.
    virtual bool whiteListRestricted() const = 0;
    // Stops content or a whiteboard this client sends (with resetStatus the status becomes 0) and always clears
    // the engine's local content window.
    virtual void stopCurrentContent(bool resetStatus) = 0;
    virtual void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &source) = 0;
    virtual zv::engine::ZVContentSourceInfo contentSourceInfo() const = 0;
    virtual bool hasContentSourceInfo() const = 0;

    virtual int conferenceKind() const = 0; // 7: a webinar
    virtual bool isConferenceHoster() = 0;
    virtual bool enableMic(bool enable) = 0;
    virtual bool micEnabled() = 0;
    virtual bool enableCamera(bool enable) = 0;
    virtual bool cameraEnabled() = 0;
};

} // namespace views
} // namespace zv_app
