// Scenario participants who answer in the meeting's chat: a participant with a "chatReply" answers, a moment
// later, each message the local user writes privately to them; the first such participant of the meeting also
// answers messages to everyone. Answers never trigger answers, so two clients in one world cannot loop.

#include "engines/kxsdk/kxsdkengine.h"

namespace zvsim {

namespace {

// "grp-conf-<number>-<call>" or "grp-<number>": the scenario meeting the conversation belongs to.
std::string meetingNumberOf(const std::string &conversation)
{
    std::string rest = conversation.rfind("grp-", 0) == 0 ? conversation.substr(4) : conversation;
    if (rest.rfind("conf-", 0) == 0) {
        rest = rest.substr(5);
        const size_t dash = rest.rfind('-');
        if (dash != std::string::npos)
            rest = rest.substr(0, dash);
    }
    return rest;
}

} // namespace

void KXSdkEngine::answerLocalMessage(const KXWireMessage &sent)
{
    const Meeting *meeting = m_scenario.findMeeting(meetingNumberOf(sent.conversation), 1);
    if (!meeting || sent.caption)
        return;
    for (const Participant &p : meeting->participants) {
        if (p.chatReply.empty())
            continue;
        const std::string kxId = "kxp-" + std::to_string(p.deviceId);
        KXMemberRecord member;
        if (!KXWorld::instance().findMember(sent.conversation, kxId, &member))
            continue;
        if (!sent.to.empty()) {
            if (sent.to != kxId)
                continue;
            say(kxId, p.chatReply, sent.fromKx, 0, p.chatReplyDelayMs);
            return;
        }
        say(kxId, p.chatReply, {}, 0, p.chatReplyDelayMs);
        return;
    }
}

} // namespace zvsim
