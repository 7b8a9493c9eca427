// The waiting room of a meeting whose host admits participants one by one, and the end of a ring the user
// declined.
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <algorithm>

using namespace zv::engine;

namespace zvsim {

void ZVSdkEngine::enterWaitingRoomLocked(const Meeting &meeting, const std::string &displayName, bool anonymous)
{
    const std::string background = meeting.waitingRoomBackground;
    // The server's picture reaches the client a moment after it entered, as a download would.
    auto sendBackground = [this, background](int serial) {
        m_dispatcher->post(
            [this, serial, background] {
                std::lock_guard<std::mutex> l(m_mutex);
                if (serial != m_callSerial)
                    return;
                deliver(
                    [background](Handler &h) { h.onWaitingRoomBackgrounds(background.c_str(), background.c_str()); });
            },
            300);
    };
    int serial = 0;
    if (meeting.holdInWaitingRoom) {
        // In the meeting but held: the connected call says so until the host admits it.
        m_heldSerial = m_callSerial + 1;
        connectLocked(meeting, displayName, anonymous);
        serial = m_callSerial;
    } else {
        m_call = CallState::Waiting;
        serial = ++m_callSerial;
        const int queue = std::max(1, meeting.waitQueue);
        deliver([queue](Handler &h) { h.onWaitQueue(queue); });
    }
    if (background.empty())
        deliver([](Handler &h) { h.onWaitingRoomBackgrounds("", ""); });
    else
        sendBackground(serial);
    if (meeting.admitAfterMs < 0)
        return;
    const bool held = meeting.holdInWaitingRoom;
    m_dispatcher->post(
        [this, serial, meeting, displayName, anonymous, held] {
            std::lock_guard<std::mutex> l(m_mutex);
            if (serial != m_callSerial)
                return;
            if (held) {
                if (m_heldSerial != serial || m_call != CallState::Connected)
                    return;
                m_heldSerial = 0;
                ZVCallInfo info = callInfoLocked();
                deliver([info](Handler &h) mutable { h.onCallConnected(info); });
            } else if (m_call == CallState::Waiting) {
                connectLocked(meeting, displayName, anonymous);
            }
        },
        meeting.admitAfterMs);
}

void ZVSdkEngine::endRingingLocked(const std::string &number)
{
    // A declined call stops ringing at once, as when the caller withdraws it.
    ZVCallInfo info;
    copyText(info.conference_number, number);
    info.svcCallType = m_incomingP2p ? 1 : 0;
    info.svcCallAction = 2;
    m_incomingNumber.clear();
    deliver([info](Handler &h) mutable { h.onJoinConferenceIndication(info); });
}

} // namespace zvsim
