#pragma once

// Test control of the stand-in conference engine (libzvsdk.so). Tests only; the client never uses it.

#include "engines/sim/control.h"
#include "zvsdk/izveventcallback.h"
#include "zvsdk/zvsdkfactory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zvsim {

// What the engine last painted into a native window (engine-drawn video).
struct DrawnPicture
{
    std::string name; // the participant shown
    uint64_t deviceId = 0;
    int64_t frameNumber = 0;
    int width = 0, height = 0;
    int draws = 0;         // paints so far
    bool onScreen = false; // true when it reached an X11 window
};

class IZVControl : public IControl
{
public:
    // Delivers any event to the registered handler on the engine thread, after delayMs of engine time.
    virtual void inject(std::function<void(zv::engine::IZVEventHandler &)> event, int64_t delayMs = 0) = 0;
    // A virtual device appears or goes away (onDeviceAdded / onDeviceRemoved); returns its id.
    virtual int hotPlug(zv::engine::ZV_DEVICE_TYPE type, const std::string &name, bool added) = 0;
    // The server expires the session token: the next getUserInfo returns a new one.
    virtual void expireToken() = 0;
    // An incoming call (p2p true) or invitation to a meeting of the scenario; cancel withdraws it.
    virtual bool incoming(const std::string &meetingNumber, bool p2p, bool cancel = false) = 0;
    // The host ends the meeting for everyone (onCallEnd with error 3/100).
    virtual bool endByHost() = 0;
    // The last picture painted into a window the client handed over; false when none was.
    virtual bool lastDrawn(void *window, DrawnPicture &out) const = 0;
    // How the next network tests end: after delayMs of engine time with that report text (empty: the engine's own
    // measurement); a negative delay never reports.
    virtual void setNetworkTest(const std::string &report, int64_t delayMs) = 0;
    // The last picture of the content this engine sends (captured from the shared screen or window, or fed by
    // the client as pictures), in BGRA; pictures counts every one sent so far. False before the first.
    virtual bool lastSentContent(std::vector<uint8_t> &bgra, int &width, int &height, int &pictures) const = 0;
    // Processor time the engine has spent so far painting its synthetic pictures (into frame buffers and into
    // native windows), in nanoseconds: what a real engine's decoder would spend, not the client's.
    virtual int64_t paintingCpuNs() const = 0;

protected:
    ~IZVControl() = default;
};

} // namespace zvsim

namespace zvsim {
// One size ("ZVError") or field offset ("ZVError::errorCode") of a record as the engine library was compiled.
struct RecordLayoutFact
{
    const char *name;
    unsigned long long value;
};
} // namespace zvsim

extern "C" {
// The control of an engine made by createZVEngine(), or null.
ZVSDK_API zvsim::IZVControl *zvsdkTestControl(zv::engine::IZVEngine *engine);
// The engine's own view of every record in the layout table; *count receives the number of facts.
ZVSDK_API const zvsim::RecordLayoutFact *zvsdkRecordLayout(unsigned long *count);
}
