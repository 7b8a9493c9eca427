/*
 * Plays scripted events into a running call: a step waits in the dispatcher for its delay, then
 * changes the conference or engine state and delivers the matching callbacks to the client. script
 * queues a single step and scheduleScriptLocked queues all those of a meeting. Both lead to
 * applyStep, which picks the participant table or the meeting table. A queued step carries the
 * call serial of its time and is dropped when that no longer matches, so it cannot act on a later
 * call. The methods ending in Locked expect m_mutex to be held.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

using namespace zv::engine;

namespace zvsim {

// Scenario steps: what the participants and the meeting of the world do while the call runs.

bool ZVSdkEngine::script(const std::string &participant, const std::string &action, const std::string &value,
                         int64_t delayMs, uint64_t deviceId)
{
    // True means only that the step was queued. An unknown action or participant shows up when the
    // step runs and is then ignored, with nothing reported back to the caller.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return false;
    const int serial = m_callSerial;
    m_dispatcher->post(
        [this, serial, participant, action, value, deviceId] {
            {
                // This inner scope must end before applyStep is called: applyStep takes m_mutex
                // itself, and locking a std::mutex twice on one thread would hang or worse.
                std::lock_guard<std::mutex> l(m_mutex);
                if (serial != m_callSerial)
                    return;
            }
            applyStep(participant, action, value, deviceId);
        },
        delayMs);
    return true;
}

void ZVSdkEngine::scheduleScriptLocked(const Meeting &meeting)
{
    // m_callSerial must already have the new call's value here; if it were raised afterwards, all
    // the steps queued below would be dropped as belonging to an older call.
    const int serial = m_callSerial;
    for (const ScriptStep &step : meeting.events) {
        // Copies, because the step runs long after this function has returned and the meeting
        // passed in may be gone by then.
        const std::string action = step.action, value = step.value;
        m_dispatcher->post(
            [this, serial, action, value] {
                {
                    std::lock_guard<std::mutex> l(m_mutex);
                    if (serial != m_callSerial)
                        return;
                }
                // The empty participant name is what marks a step of the meeting itself for
                // applyStep.
                applyStep(std::string(), action, value, 0);
            },
            step.atMs);
    }
    for (const Participant &p : meeting.participants) {
        for (const ScriptStep &step : p.script) {
            const std::string name = p.name, action = step.action, value = step.value;
            // The id goes along with the name so that the step still finds its participant when
            // the name no longer matches, for instance after a rename.
            const uint64_t id = p.deviceId;
            m_dispatcher->post(
                [this, serial, name, action, value, id] {
                    {
                        std::lock_guard<std::mutex> l(m_mutex);
                        if (serial != m_callSerial)
                            return;
                    }
                    applyStep(name, action, value, id);
                },
                step.atMs);
        }
    }
}

void ZVSdkEngine::applyStep(const std::string &participant, const std::string &action, const std::string &value,
                            uint64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again because the lock was released between the serial check and this point, and the
    // call may have ended in between. The handlers below use m_conf without testing it.
    if (!m_conf || m_call != CallState::Connected)
        return;
    // A join is a participant step even without a name, as the newcomer may be known by device id
    // alone.
    if (participant.empty() && action != "join")
        applyMeetingStepLocked(action, value);
    else
        applyParticipantStepLocked(participant, action, value, deviceId);
}

void ZVSdkEngine::sendSiteLocked(uint64_t deviceId)
{
    // m_conf must exist. An id that is not in the conference sends nothing.
    const SiteState *s = m_conf->find(deviceId);
    if (!s)
        return;
    const LayoutPlan plan = m_conf->plan();
    // Stays -1 when the site is not in the current plan, for example because it is on another
    // page. siteRecord then gives a remote site no window, and the client still learns of the
    // change.
    int index = -1;
    for (size_t i = 0; i < plan.sites.size(); ++i)
        if (plan.sites[i].deviceId == deviceId)
            index = static_cast<int>(i);
    ZVSite rec = siteRecord(*s, index);
    deliver([rec](Handler &h) mutable { h.onLayoutSiteIndication(rec); });
    // Only the other participants are reported to the server link; the local site is left out.
    if (m_serverLink && !s->isLocal)
        m_serverLink->reportMic(s->deviceId, s->muted);
}

void ZVSdkEngine::sendParticipantCountLocked()
{
    ZVParticipantInfo info;
    info.participantNumber = m_conf->participantCount();
    info.handsupNumber = m_conf->handsUp();
    const int count = info.participantNumber;
    // Both callbacks go in one event, so the client gets the full record first and the bare count
    // right after it, with the same number in both.
    deliver([info, count](Handler &h) mutable {
        h.onParticipantInfo(info);
        h.onParticipant(count);
    });
}

void ZVSdkEngine::applyParticipantStepLocked(const std::string &participant, const std::string &action,
                                             const std::string &value, uint64_t deviceId)
{
    // The participant a step names, found by name or else by device id; id 0 when not in the meeting.
    struct Step
    {
        // The strings are references to the arguments of the running step, so a Step must not be
        // kept beyond the handler call.
        const std::string &participant;
        const std::string &action;
        const std::string &value;
        uint64_t deviceId;
        // Null only for a join, since the lookup below turns away other actions that find nobody.
        // It points at the conference's own record, so what is needed from it must be read before
        // the participant is removed.
        const SiteState *site;
        uint64_t id;
    };
    using Apply = void (*)(ZVSdkEngine & e, const Step &step);

    const Apply join = [](ZVSdkEngine &e, const Step &step) {
        Participant p;
        p.name = step.participant;
        p.deviceId = step.deviceId;
        // When the conference does not accept the newcomer, neither the count nor the layout is
        // sent.
        if (e.m_conf->join(p)) {
            e.sendParticipantCountLocked();
            e.sendLayoutLocked();
        }
    };
    const Apply leave = [](ZVSdkEngine &e, const Step &step) {
        // Read before leave, after which the record may no longer exist.
        const bool wasSharing = step.site->sharing;
        if (e.m_conf->leave(step.id)) {
            // A sharer who leaves takes the content along. The client first hears that the content
            // ended, then the new count, then a layout planned with contentEnded set.
            if (wasSharing) {
                ZVContentInfo content;
                content.enabled = false;
                content.status = 0;
                content.supportedMode = e.m_contentSupportedMode;
                e.deliver([content](Handler &h) mutable { h.onContent(content); });
            }
            e.sendParticipantCountLocked();
            e.sendLayoutLocked(wasSharing);
        }
    };
    const Apply speak = [](ZVSdkEngine &e, const Step &step) {
        // If the conference reports no change, nothing is sent.
        if (e.m_conf->setSpeaker(step.id)) {
            const LayoutPlan plan = e.m_conf->plan();
            ZVLayoutSpeakerIndication speaker;
            std::memset(&speaker, 0, sizeof speaker);
            copyText(speaker.speaker_name, plan.speakerName);
            speaker.speaker_index = plan.speakerIndex;
            e.deliver([speaker](Handler &h) mutable { h.onLayoutSpeakerIndication(speaker); });
            // In the other modes the speaker indication is enough; in speaker mode the places in
            // the layout depend on who speaks, so the whole layout follows.
            if (plan.mode == LayoutModeSpeaker)
                e.sendLayoutLocked();
        }
    };
    const Apply mute = [](ZVSdkEngine &e, const Step &step) {
        // One handler serves both actions, and the name gives the flag: "mute" passes true and
        // "unmute" false. The video, share and hand handlers work the same way.
        if (e.m_conf->setMuted(step.id, step.action == "mute"))
            e.sendSiteLocked(step.id);
    };
    const Apply videoMute = [](ZVSdkEngine &e, const Step &step) {
        if (e.m_conf->setVideoMuted(step.id, step.action == "videoMute"))
            e.sendSiteLocked(step.id);
    };
    const Apply rename = [](ZVSdkEngine &e, const Step &step) {
        // An empty new name is ignored, so a participant cannot lose their name through a step
        // without a value.
        if (!step.value.empty() && e.m_conf->rename(step.id, step.value))
            e.sendSiteLocked(step.id);
    };
    const Apply share = [](ZVSdkEngine &e, const Step &step) {
        const bool on = step.action == "share";
        if (e.m_conf->setSharing(step.id, on)) {
            ZVContentInfo content;
            content.enabled = on;
            content.dir = 1;
            content.type = 2;
            content.status = on ? 1 : 0;
            copyText(content.senderName, step.site->name);
            content.senderDeviceId = step.id;
            content.mode = 1;
            content.supportedMode = e.m_contentSupportedMode;
            e.deliver([content](Handler &h) mutable { h.onContent(content); });
            // Stopping a share also sends the layout, with contentEnded set. Starting one sends
            // just the content event from here.
            if (!on)
                e.sendLayoutLocked(true);
        }
    };
    const Apply hand = [](ZVSdkEngine &e, const Step &step) {
        if (e.m_conf->setHandRaised(step.id, step.action == "raiseHand"))
            e.sendParticipantCountLocked();
    };
    // Built once and shared by all engines, so the handlers capture nothing and get their engine
    // as an argument. That is also what lets them be plain function pointers, which the comparison
    // with join below relies on.
    static const std::map<std::string, Apply> steps = {
        {"join", join},   {"leave", leave},         {"speak", speak},           {"mute", mute},
        {"unmute", mute}, {"videoMute", videoMute}, {"videoUnmute", videoMute}, {"rename", rename},
        {"share", share}, {"unshare", share},       {"raiseHand", hand},        {"lowerHand", hand},
    };

    auto it = steps.find(action);
    if (it == steps.end())
        return;
    // The name goes first and the id is the fallback. A step for a name nobody has, with id 42,
    // acts on participant 42; with id 0 it finds no one.
    const SiteState *site = m_conf->findByName(participant);
    if (!site && deviceId)
        site = m_conf->find(deviceId);
    const uint64_t id = site ? site->deviceId : 0;
    // Past this check, handlers other than join can use step.site without testing it for null.
    if (!id && it->second != join)
        return; // nobody of that name is in the meeting
    it->second(*this, Step{participant, action, value, deviceId, site, id});
}

void ZVSdkEngine::applyMeetingStepLocked(const std::string &action, const std::string &value)
{
    using Apply = void (*)(ZVSdkEngine & e, const std::string &action, const std::string &value);
    // Built on the first meeting step and then kept for all engines, so a handler must reach its
    // engine through e and never capture this. A new action needs just an entry here, provided its
    // name is not in use: the table is searched before the stats and toolbar steps.
    static const std::map<std::string, Apply> steps = []() {
        std::map<std::string, Apply> table;
        table["warn"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            ZVWarn warn;
            // atoi gives 0 for text that does not begin with a number, so a missing value sends
            // code 0. The other numeric steps that use atoi behave the same.
            warn.code = std::atoi(value.c_str());
            e.deliver([warn](Handler &h) mutable { h.onWarn(warn); });
        };
        table["overlay"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            ZVMessageOverlay overlay;
            std::memset(&overlay, 0, sizeof overlay);
            // An empty value switches the overlay off, so one action both shows and removes it.
            overlay.enable = !value.empty();
            copyText(overlay.content, value);
            overlay.displayRepetitions = 3;
            overlay.displaySpeed = 2;
            overlay.fontSize = 24;
            e.deliver([overlay](Handler &h) mutable { h.onMessageOverlay(overlay); });
        };
        table["banner"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            e.sendBannerLocked(value);
        };
        table["recording"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            ZVRecordingInfo recording;
            std::memset(&recording, 0, sizeof recording);
            recording.state = std::atoi(value.c_str());
            e.deliver([recording](Handler &h) mutable { h.onRecordingIndication(recording); });
        };
        table["checkIn"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            ZVAttendanceCheckOptions checkIn;
            copyText(checkIn.attendanceCheckTitle, "Attendance check-in");
            copyText(checkIn.attendanceCheckId, value);
            e.deliver([checkIn](Handler &h) mutable { h.onAttendenceCheckIn(checkIn); });
        };
        table["vote"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            ZVVoteInfo vote;
            copyText(vote.voteId, value);
            e.deliver([vote](Handler &h) mutable { h.onVoteInvitation(vote); });
        };
        // The two names share one handler, which tells them apart by the action it receives.
        // "hold" and "resume", the two captions and the two host mute steps are set up in the same
        // way.
        table["lock"] = table["unlock"] = [](ZVSdkEngine &e, const std::string &action, const std::string &) {
            const bool locked = action == "lock";
            e.deliver([locked](Handler &h) { h.onConferenceLocked(locked); });
        };
        table["remainMinutes"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            e.setRemainMinutesLocked(std::atoi(value.c_str()), true);
        };
        table["begin"] = [](ZVSdkEngine &e, const std::string &, const std::string &) {
            // The webinar begins: the warm-up card gives way to the meeting.
            e.m_warmUp = false;
            e.sendLayoutLocked();
        };
        table["layout"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            // "mode:type"
            const size_t colon = value.find(':');
            // For "1:4" the colon is at 1, giving mode 1 and type 4. For "2" there is no colon, so
            // substr takes the whole text as the mode and the type is 0.
            const int mode = std::atoi(value.substr(0, colon).c_str());
            const int type = colon == std::string::npos ? 0 : std::atoi(value.substr(colon + 1).c_str());
            e.m_conf->imposeLayout(mode, type);
            e.sendLayoutLocked();
        };
        table["commonInfo"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            ZVCommonInfo info;
            copyText(info.info, value);
            e.deliver([info](Handler &h) mutable { h.onCommonInfo(info); });
        };
        table["hold"] = table["resume"] = [](ZVSdkEngine &e, const std::string &action, const std::string &) {
            // The current call information is sent again through onCallConnected with just the
            // hold flag changed; the client learns of hold and resume from that flag.
            ZVCallInfo info = e.callInfoLocked();
            info.isOnHold = action == "hold";
            e.deliver([info](Handler &h) mutable { h.onCallConnected(info); });
        };
        table["networkQuality"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            const float rating = static_cast<float>(std::atof(value.c_str()));
            e.deliver([rating](Handler &h) { h.onNetworkQuality(rating); });
        };
        table["endByHost"] = [](ZVSdkEngine &e, const std::string &, const std::string &) {
            // The call is ended in the engine and the client is then told with the same code and
            // text; the two must be kept alike when either is changed.
            e.endCallLocked(3, 100, "Meeting ended or terminated by meeting host", false);
            e.deliver(errorEvent(3, "onCallEnd", 100, "Meeting ended or terminated by meeting host"));
        };
        table["caption"] =
            table["remoteCaption"] = [](ZVSdkEngine &e, const std::string &action, const std::string &value) {
                // A sentence as live captions give it: growing interim texts, then the final one.
                const bool remote = action == "remoteCaption";
                std::vector<std::string> steps;
                // Cuts the sentence at each space and keeps all that came before it. "we start
                // now" gives "we" and "we start", sent at 0 and 300 ms, and the full sentence
                // follows at 600 ms. A single word has no interim text and is final at once.
                for (size_t cut = value.find(' '); cut != std::string::npos; cut = value.find(' ', cut + 1))
                    steps.push_back(value.substr(0, cut));
                for (size_t i = 0; i < steps.size(); ++i) {
                    const std::string part = steps[i];
                    // The text is captured by value because the callback runs later and receives a
                    // pointer into it. The length passed is in bytes, not characters.
                    e.deliver(
                        [part, remote](Handler &h) {
                            h.onAudioOcrText(part.c_str(), static_cast<int>(part.size()), false, remote);
                        },
                        static_cast<int64_t>(i) * 300);
                }
                // The number of interim texts sets the delay, which places the final text one
                // interval after the last of them.
                e.deliver(
                    [value, remote](Handler &h) {
                        h.onAudioOcrText(value.c_str(), static_cast<int>(value.size()), true, remote);
                    },
                    static_cast<int64_t>(steps.size()) * 300);
            };
        table["translation"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            e.deliver([value](Handler &h) { h.onAudioOcrTrans(value.c_str(), static_cast<int>(value.size()), true); });
        };
        table["transfer"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            // The meeting moves: transferring, ready (the client sends its content again), then connected anew.
            const Meeting *target = e.m_scenario.findMeeting(value, 1);
            // A number the scenario does not have leaves the present call as it is, with no
            // transfer event sent.
            if (!target)
                return;
            ZVTransferInfo moving;
            std::memset(&moving, 0, sizeof moving);
            copyText(moving.conference_number, value);
            // Starts as a copy of the first record, so both stages carry the same conference
            // number. They are delivered in one event, which fixes their order.
            ZVTransferInfo ready = moving;
            ready.states = 1;
            ready.type = 1;
            e.deliver([moving, ready](Handler &h) mutable {
                h.onTransferInfo(moving);
                h.onTransferInfo(ready);
            });
            // The meeting, name and anonymous flag are copied before the old conference is
            // dropped, so nothing handed to connectLocked refers to engine state that it may
            // change.
            const Meeting next = *target;
            const std::string shown = e.m_displayName;
            const bool anonymous = e.m_anonymous;
            // m_conf is empty from here until connectLocked is done; m_mutex is held throughout,
            // so other code that takes the lock does not see the gap.
            e.m_conf.reset();
            e.connectLocked(next, shown, anonymous);
        };
        // A given device name passes through FramePainter::printable before it is placed in the
        // JSON text; an empty value uses a fixed name.
        table["relogin"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            // The account signed in on another device: the server ends this session.
            e.deliver(errorEvent(0, "logout", 18,
                                 "{\"deviceModel\":\"M\",\"deviceName\":\"" +
                                     (value.empty() ? std::string("Desk-2") : FramePainter::printable(value)) +
                                     "\",\"osName\":\"Linux\",\"reasonCode\":22}"));
        };
        table["role"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            const ZV_CONFERENCE_ROLE role =
                std::atoi(value.c_str()) == 1 ? ZV_CONFERENCE_ROLE_ATTENDEE : ZV_CONFERENCE_ROLE_PANELIST;
            e.deliver([role](Handler &h) { h.onConferenceRoleChanged(role); });
        };
        table["hostMute"] = table["hostUnmute"] = [](ZVSdkEngine &e, const std::string &action, const std::string &) {
            const bool mute = action == "hostMute";
            // The engine's microphone state and the conference's record of the local site are
            // changed together, before the client hears of it. Setting one alone would make
            // volumeTick, which reads m_micOn, disagree with the layout records.
            e.m_micOn = !mute;
            e.m_conf->setMuted(e.m_conf->local().deviceId, mute);
            e.deliver([mute](Handler &h) {
                h.onMicMuted(mute ? 1 : 0, 0, mute ? 1 : 0);
                h.onMicMutedShow(mute ? 1 : 0);
            });
        };
        table["peerImage"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            // The client receives a bare pointer, so the text has to outlive the event. The list
            // keeps the last sixteen addresses: the seventeenth pushes out the first, so a pointer
            // stays valid until sixteen more have arrived.
            e.m_peerImageUrls.push_back(value);
            if (e.m_peerImageUrls.size() > 16)
                e.m_peerImageUrls.pop_front();
            const char *url = e.m_peerImageUrls.back().c_str();
            e.deliver([url](Handler &h) { h.onPeerImageUrl(url); });
        };
        table["chatOptions"] = [](ZVSdkEngine &e, const std::string &, const std::string &value) {
            // The host changed who may chat: "<first>,<second>" as the conference option holds them.
            int first = 1;
            int second = 0;
            // One number is enough: "2" sets the first value to 2 and leaves the second at 0,
            // while "2,3" sets both. An empty or non-numeric value changes nothing and sends
            // nothing.
            if (std::sscanf(value.c_str(), "%d,%d", &first, &second) < 1)
                return;
            // Stored in the engine before the event is sent, so the engine's own options match
            // what the client was told.
            e.m_chatOptions.range = first;
            e.m_chatOptions.subRange = second;
            ZVConfChatOptions copy = e.m_chatOptions;
            e.deliver([copy](Handler &h) mutable { h.onInConfChatOptions(copy); });
        };
        table["speakingWhileMuted"] = [](ZVSdkEngine &e, const std::string &, const std::string &) {
            e.deliver([](Handler &h) { h.onMuteSpeakingDetected(); });
        };
        return table;
    }();

    // An action missing from this table is offered to the stats steps, and goes to the toolbar
    // steps only when those do not take it.
    auto it = steps.find(action);
    if (it != steps.end())
        it->second(*this, action, value);
    else if (!applyStatsStepLocked(action, value))
        applyToolbarStepLocked(action, value);
}

} // namespace zvsim
