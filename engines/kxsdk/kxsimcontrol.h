#pragma once

// Test control of the stand-in messaging engine (libkxsdk.so). Tests only; the client never uses it.
//
// The messaging world is shared by every engine the library made in this process: two engines joined to the
// same conversation see each other's messages, members and whiteboard objects. Simulated participants are
// the present participants of the scenario meeting whose number the conversation id names
// ("grp-conf-<number>-..."), plus any a test adds.

#include "engines/sim/control.h"
#include "kxsdk/ikxeventcallback.h"
#include "kxsdk/kxsdkfactory.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zvsim {

class IKXControl : public IControl
{
public:
    // Delivers any event to the registered handler on the engine thread, after delayMs of engine time.
    virtual void inject(std::function<void(kx::engine::IKXEventHandler &)> event, int64_t delayMs = 0) = 0;

    // The conversation this engine has joined ("" when none) and its own messaging user id.
    virtual std::string conversationId() const = 0;
    virtual std::string userId() const = 0;

    // A simulated participant of the joined conversation says something, after delayMs of engine time.
    // to: "" for everyone; else a member's name or messaging user id for a private message. kind 3 goes to
    // the host and panelists only. False when no conversation is joined or the participant is unknown.
    virtual bool say(const std::string &participant, const std::string &text, const std::string &to = {}, int kind = 0,
                     int64_t delayMs = 0) = 0;
    // A simulated participant's live caption (content: the caption's JSON).
    virtual bool caption(const std::string &participant, const std::string &content, int64_t delayMs = 0) = 0;
    // A simulated participant draws one object on the shared whiteboard of the joined conversation, in
    // whiteboard pixels of a 1920 x 1080 board (kind 8 free line, 2 ellipse, 4 rectangle; colour 0-255).
    virtual bool draw(const std::string &participant, int kind, int red, int green, int blue, int alpha, int width,
                      const std::vector<std::pair<int, int>> &points, int64_t delayMs = 0) = 0;
    // Simulated participants arriving, leaving and being renamed (role 0 host, 1 member/panelist,
    // 2 attendee). zvUserId: their conference user id as decimal text.
    virtual bool addMember(const std::string &name, const std::string &zvUserId, int role = 1, int64_t delayMs = 0) = 0;
    virtual bool removeMember(const std::string &name, int64_t delayMs = 0) = 0;
    virtual bool renameMember(const std::string &name, const std::string &newName, int64_t delayMs = 0) = 0;

    // Messages containing this word (case-insensitive) are refused by the server: KXError type 7, code 405,
    // stored status 4. Empty: nothing is refused. KXSIM_REFUSED_WORD in the environment sets it at creation.
    virtual void setRefusedWord(const std::string &word) = 0;
    // The server also enforces the webinar rule that attendees may only write to the host and panelists
    // (kind 3) or privately to the host; a refused message fails with KXError type 7, code 403.
    virtual void setServerEnforcesPermissions(bool enforce) = 0;
    // How long a message takes to be confirmed, in engine time (default 0: confirmed on the next turn).
    virtual void setSendLatency(int64_t ms) = 0;

    // Number of whiteboard engines currently alive and bound to this engine.
    virtual int whiteBoardEngines() const = 0;

protected:
    ~IKXControl() = default;
};

} // namespace zvsim

extern "C" {
// The control of an engine made by createKXEngine(), or null.
KXSDK_API zvsim::IKXControl *kxsdkTestControl(kx::engine::IKXEngine *engine);
}
