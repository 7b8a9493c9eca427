#pragma once

#include "engines/sim/calljournal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zvsim {

// Test control of a stand-in engine: drive its clock, run code on its engine thread, script participants,
// make operations fail, and read what the engine was asked and how many frames are lent out.
// An engine library hands one out per engine (for libzvsdk.so: zvsdkTestControl in engines/zvsdk/zvsimcontrol.h).
class IControl
{
public:
    // Moves a manual clock on by ms and returns once everything due by then has been delivered
    // (real clock: waits until idle). False on timeout.
    virtual bool advance(int64_t ms) = 0;
    virtual int64_t now() const = 0;
    virtual bool manualClock() const = 0;
    // Waits until the engine thread has nothing due.
    virtual bool waitIdle(int timeoutMs = 10000) = 0;

    // Runs code on the engine thread after delayMs of engine time, as the engine's own events do.
    virtual void post(std::function<void()> task, int64_t delayMs = 0) = 0;

    // A scripted step for a participant of the current meeting, by name, after delayMs of engine time:
    // "join" (with deviceId), "leave", "speak", "mute", "unmute", "videoMute", "videoUnmute",
    // "rename" (value: new name), "share", "unshare", "raiseHand", "lowerHand". An empty participant name makes
    // it a step of the meeting itself (the scenario's meeting "events"). False when no meeting runs.
    virtual bool script(const std::string &participant, const std::string &action, const std::string &value = {},
                        int64_t delayMs = 0, uint64_t deviceId = 0) = 0;
    // The host imposes a layout (mode 1 or 2, a type); type 0 lifts it.
    virtual bool imposeLayout(int mode, int type) = 0;

    // The next calls of an operation (by name) return code instead of doing their work; count < 0: always,
    // code 0 clears.
    virtual void failNext(const std::string &operation, int code, int count = 1) = 0;

    virtual std::vector<CallRecord> calls() const = 0;
    virtual std::vector<CallRecord> calls(const std::string &name) const = 0;
    virtual int callCount(const std::string &name) const = 0;
    virtual void clearCalls() = 0;

    virtual int framesOutstanding() const = 0;
    virtual int framesDelivered() const = 0;

    // The port of the embedding channel, 0 when closed.
    virtual int embedPort() const = 0;

protected:
    ~IControl() = default;
};

} // namespace zvsim
