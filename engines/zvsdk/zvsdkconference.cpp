/*
 * Takes a call from a join request to its end and carries out the host's and participants'
 * operations while it lasts. The join entry points record the call, let joinEnds test the server
 * and hand over to startJoin, which picks a person-to-person call, a waiting room or a meeting.
 * connectLocked then builds the conference and sends the opening events, and endCallLocked undoes
 * it. Return codes report only what is refused at once; later outcomes reach the client as events
 * through deliver. Methods ending in Locked expect m_mutex to be held, and m_callSerial ties
 * delayed tasks to the call that posted them.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/serverprobe.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

using namespace zv::engine;

namespace zvsim {

// Conference and call flow: joining, the connected sequence, ending, and the host's operations.

ZVCallInfo ZVSdkEngine::callInfoLocked() const
{
    ZVCallInfo info;
    // With no conference the record goes back as constructed, so a caller that needs the meeting's
    // facts must ask before m_conf is reset.
    if (!m_conf)
        return info;
    const Meeting &m = m_conf->meeting();
    copyText(info.conference_number, m.number);
    copyText(info.confId, m_confId);
    copyText(info.peer, m.title);
    info.svcCallType = m_svcCallType;
    // Serial 0 stands for no held call. Comparing serials keeps a hold from an earlier call from
    // marking the present one.
    info.isOnHold = m_heldSerial != 0 && m_heldSerial == m_callSerial;
    info.conferenceKind = m.webinar ? 7 : 0;
    // Only a webinar has attendees: its host is a panelist, everyone else joining it an attendee,
    // and in an ordinary meeting the user is a panelist.
    info.conferenceRole = (m.webinar && !m_isHost) ? ZV_CONFERENCE_ROLE_ATTENDEE : ZV_CONFERENCE_ROLE_PANELIST;
    copyText(info.siteNameStyle.displayMode, "always");
    copyText(info.siteNameStyle.displayPosition, "bottomLeft");
    info.siteNameStyle.fontSize = 14;
    copyText(info.siteNameStyle.foregroundColor, "#FFFFFF");
    copyText(info.siteNameStyle.backgroundColor, "#000000");
    return info;
}

// Returns an error code, with no event, when the state or arguments rule the join out. Once the
// lookup has begun it returns 0 even for a refused join, and the refusal arrives as onCallEnd.
int ZVSdkEngine::startJoin(const char *action, const std::string &name, int nameType, const std::string &displayName,
                           const char *password, bool anonymous, int type)
{
    if (!initialized())
        return kNotInitialized;
    if (name.empty())
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Idle)
        return kWrongState;
    if (!anonymous && !m_session.loggedIn)
        return kWrongState;
    const Meeting *m = m_scenario.findMeeting(name, nameType);
    ZVCallInfo failed;
    copyText(failed.conference_number, name);
    // Returns 0 so that a refusal can be written as one return statement. The type argument goes
    // into the error event only; the call end always carries type 3. A guest's unknown meeting
    // thus gives an error event of type 2 and an onCallEnd of type 3, both with code 10009.
    auto fail = [&](int type, int code, const char *msg, bool withError) {
        if (withError)
            deliver(errorEvent(type, action, code, msg));
        failed.err.type = 3;
        failed.err.code = code;
        copyText(failed.err.action, action);
        copyText(failed.err.msg, msg);
        deliver([failed](Handler &h) mutable { h.onCallEnd(failed); });
        return 0;
    };
    // The name falls back from the one given to the account's display name, then its user name,
    // then "Guest". A guest join made while signed in also takes the account's name.
    std::string shown = displayName;
    if (shown.empty())
        shown = m_session.loggedIn ? (m_session.account.displayName.empty() ? m_session.account.username
                                                                            : m_session.account.displayName)
                                   : std::string("Guest");
    // Compared before m_incomingNumber is cleared. The clearing happens whatever becomes of the
    // join, so a second attempt after a refusal no longer counts as answering.
    const bool answering = !m_incomingNumber.empty() && m_incomingNumber == name;
    const bool answeringP2p = answering && m_incomingP2p;
    m_incomingNumber.clear();
    if (type == 1 && !answeringP2p) {
        // A person-to-person call to a user of the world, by user name or user id.
        const Account *peer = m_scenario.findAccount(name);
        // The user name has precedence, and the ids are tried only while no peer is found. Ids are
        // compared as decimal text, so "42" matches user 42 and "042" does not.
        for (const Account &a : m_scenario.accounts)
            if (!peer && std::to_string(a.userId) == name)
                peer = &a;
        // Calling oneself is refused like calling an unknown user. Here the call end is sent first
        // and the error event after it, with "onCallEnd" as its action, so fail is told not to
        // send its own.
        if (!peer || peer->username == m_session.account.username) {
            fail(3, 4051, "The user is offline or refused the call", false);
            deliver(errorEvent(3, "onCallEnd", 4051, "The user is offline or refused the call"));
            return 0;
        }
        // The call runs as a meeting made up on the spot, with the callee as its listed
        // participant. Naming the caller as host makes connectLocked treat the user as host.
        Meeting call;
        call.number = name;
        call.title = peer->displayName.empty() ? peer->username : peer->displayName;
        call.host = m_session.account.username;
        Participant p;
        p.name = call.title;
        p.deviceId = peer->deviceId;
        call.participants.push_back(p);
        // Set before connectLocked, because the connected event reads it through callInfoLocked.
        // endCallLocked puts it back to 0.
        m_svcCallType = 1;
        connectLocked(call, shown, false);
        // Read after connectLocked has raised it, so it names this call.
        const int serial = m_callSerial;
        // When the callee answers; a negative time: the call rings until the caller hangs up.
        const long answerAfterMs = std::strtol(peer->field("answerAfterMs", "1000").c_str(), nullptr, 10);
        if (answerAfterMs < 0)
            return 0;
        // The task runs later from the dispatcher and takes the lock itself. Text that is no
        // number was read as 0 by strtol, so such a callee answers without delay.
        m_dispatcher->post(
            [this, serial] {
                std::lock_guard<std::mutex> l(m_mutex);
                // Ending the call raises the serial. If call 5 is hung up and another is connected
                // by the time the task runs, 5 no longer matches and the answer is dropped.
                if (serial != m_callSerial || m_call != CallState::Connected)
                    return;
                ZVCallInfo info = callInfoLocked();
                deliver([info](Handler &h) mutable { h.onCallPeerConnected(info); });
            },
            answerAfterMs);
        return 0;
    }
    // An unknown number and a meeting not yet started are refused alike; only the codes differ
    // between guests and signed-in users.
    if (!m || !m->started) {
        if (anonymous)
            return fail(2, 10009, "Invalid meeting ID", true);
        return fail(3, 2005, "Invalid meeting ID or meeting has not started yet", true);
    }
    // The host passes the password, the lock and the waiting room. A guest join never counts as
    // the host's, even if the signed-in account is the host.
    const bool host = !anonymous && m_session.account.username == m->host;
    // A null password counts as a wrong one. The password comes before the lock, so a wrong one
    // for a locked meeting gives 2015, not 2031. No error event goes out, only the call end.
    if (!m->password.empty() && !host && (!password || m->password != password))
        return fail(3, 2015, "Meeting password needed or wrong", false);
    if (m->locked && !host)
        return fail(3, 2031, "The meeting is locked", true);
    if (answeringP2p) {
        // Answering a person-to-person call: connected, and the caller is there at once.
        m_svcCallType = 1;
        connectLocked(*m, shown, false);
        ZVCallInfo info = callInfoLocked();
        deliver([info](Handler &h) mutable { h.onCallPeerConnected(info); });
        return 0;
    }
    // Sent after the last refusal, so a refused guest sees no login, and before the waiting room
    // or connection, so an accepted one sees it first.
    if (anonymous) {
        ZVUserInfo guest;
        copyText(guest.displayName, shown);
        deliver([guest](Handler &h) mutable { h.onLoginSucceed(guest); });
    }
    if (m->waitingRoom && !host) {
        enterWaitingRoomLocked(*m, shown, anonymous);
        return 0;
    }
    connectLocked(*m, shown, anonymous);
    return 0;
}

// Sets up all state of the call before the first event is built, since the events are filled from
// these members. Used for joined, launched and person-to-person calls alike.
void ZVSdkEngine::connectLocked(const Meeting &meeting, const std::string &displayName, bool anonymous)
{
    // The new serial also goes into m_confId: call 5 in meeting 1234 becomes "conf-1234-5", and
    // joining the same meeting again gives a different id.
    ++m_callSerial;
    m_call = CallState::Connected;
    m_anonymous = anonymous;
    m_displayName = displayName;
    m_isHost = !anonymous && m_session.account.username == meeting.host;
    m_confId = "conf-" + meeting.number + "-" + std::to_string(m_callSerial);
    m_warmUp = meeting.warmUp;
    m_timeRange = meeting.timeRange;
    m_contentSupportedMode = 3;
    m_contentSending = false;
    m_conf.reset(new Conference(meeting, displayName, m_scenario.localDeviceId, m_scenario.includeLocalInSites));
    // Capacities and layout the client asked for are kept in the engine and applied to each new
    // conference. This has to precede the connected sequence, whose layout would otherwise ignore
    // them.
    if (!m_galleryTypes.empty())
        m_conf->setCapacity(LayoutModeGallery, m_galleryTypes);
    if (!m_speakerTypes.empty())
        m_conf->setCapacity(LayoutModeSpeaker, m_speakerTypes);
    if (m_layoutRequested)
        m_conf->setLayoutRequest(m_reqMode, m_reqMaxType, m_reqPage);
    sendConnectedSequenceLocked();
    // Not announced here, because the connected sequence has already told of an end that is near.
    setRemainMinutesLocked(meeting.remainMinutes, false);
    scheduleScriptLocked(meeting);
    restartTimersLocked();
    linkServerLocked(meeting);
}

void ZVSdkEngine::linkServerLocked(const Meeting &meeting)
{
    // Dropped first, so that each early return below leaves the call without a link, not with that
    // of the call before.
    m_serverLink.reset();
    const auto prefix = m_session.account.profile.find("customizedH5UrlPrefix");
    // A link needs a signed-in, non-guest join with a token and a usable address in the account's
    // profile. The test against end() must stay ahead of the use of prefix->second.
    if (m_anonymous || !m_session.loggedIn || m_session.token.empty() || prefix == m_session.account.profile.end() ||
        !ServerLink::usableAddress(prefix->second))
        return;
    const auto serial = m_callSerial;
    // The server knows a participant as an account's by the account's user name; the user may tell those.
    std::set<uint64_t> own;
    // Several devices may carry the user's name, hence a set. Entries with device id 0 are left
    // out.
    for (const Participant &p : meeting.participants)
        if (p.deviceId != 0 && p.name == m_session.account.username)
            own.insert(p.deviceId);
    // The host muted or unmuted someone on the attendee page: the meeting does it, as the server asked.
    auto onMute = [this, serial](uint64_t deviceId, bool muted) {
        // The callback only posts and leaves the lock to the task. The engine holds m_mutex while
        // it calls the link, and a std::mutex cannot be taken twice by one thread.
        m_dispatcher->post([this, serial, deviceId, muted] {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A request that arrives after its call has ended is dropped by the serial, and the
            // site is sent only when setMuted reports true.
            if (m_call == CallState::Connected && m_callSerial == serial && m_conf && m_conf->setMuted(deviceId, muted))
                sendSiteLocked(deviceId);
        });
    };
    m_serverLink.reset(
        new ServerLink(prefix->second, m_session.token, meeting.number, m_isHost, std::move(own), std::move(onMute)));
    // Gives the new link the microphone states as they stand now.
    for (const SiteState &s : m_conf->participants())
        m_serverLink->reportMic(s.deviceId, s.muted);
}

int ZVSdkEngine::remainMinutesLocked() const
{
    // A negative end time means the meeting has no set end, reported as -1.
    if (m_endsAtMs < 0)
        return -1;
    const int64_t left = std::max<int64_t>(0, m_endsAtMs - m_dispatcher->nowMs());
    // Rounds up to whole minutes: 1 ms left gives 1, 60000 ms gives 1 and 90000 ms gives 2. At or
    // past the end it is 0.
    return static_cast<int>((left + 59999) / 60000);
}

// Replaces the meeting's end time and the pending notice together. A negative number of minutes
// removes both, which is how endCallLocked uses it.
void ZVSdkEngine::setRemainMinutesLocked(int minutes, bool announceNow)
{
    m_dispatcher->cancel(m_remainNotice);
    m_remainNotice = 0;
    const int64_t now = m_dispatcher->nowMs();
    m_endsAtMs = minutes >= 0 ? now + int64_t(minutes) * 60000 : -1;
    if (announceNow)
        deliver([minutes](Handler &h) { h.onConferenceRemainMinutes(minutes); });
    // At or under the threshold no later notice is due. This also keeps the delay computed below
    // above zero.
    if (minutes <= kRemainNoticeMinutes)
        return;
    const int serial = m_callSerial;
    // The delay comes to (minutes - kRemainNoticeMinutes) * 60000 ms.
    m_remainNotice = m_dispatcher->post(
        [this, serial] {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (serial != m_callSerial || m_call != CallState::Connected)
                return;
            m_remainNotice = 0;
            // Worked out from the clock when the task runs, so a late task still reports the time
            // really left.
            const int remain = remainMinutesLocked();
            deliver([remain](Handler &h) { h.onConferenceRemainMinutes(remain); });
        },
        m_endsAtMs - int64_t(kRemainNoticeMinutes) * 60000 - now);
}

// Tells the client everything about the new call in a fixed order, the connection ahead of the
// details. Needs m_conf and the call's members to be set, as connectLocked does.
void ZVSdkEngine::sendConnectedSequenceLocked()
{
    const Meeting &m = m_conf->meeting();
    if (m.earlyLayout)
        sendLayoutLocked(); // before the connection: the client keeps it and draws it once connected
    ZVCallInfo info = callInfoLocked();
    deliver([info](Handler &h) mutable { h.onCallConnected(info); });

    ZVHosterInfo hoster;
    hoster.isHoster = m_isHost;
    copyText(hoster.confId, m_confId);
    deliver([hoster](Handler &h) mutable { h.onHosterInfo(hoster); });
    if (m.webinar) {
        // Taken from the record just sent with onCallConnected, so both events name the same role.
        const ZV_CONFERENCE_ROLE role = info.conferenceRole;
        deliver([role](Handler &h) { h.onConferenceRoleChanged(role); });
    }

    const std::string link = meetingLinkLocked("/join/" + m.number);
    ZVConferenceInfo conf;
    copyText(conf.confName, m.title.empty() ? m.number : m.title);
    copyText(conf.numericId, m.number);
    copyText(conf.joinLink, link);
    copyText(conf.softEndpointJoinUrl, link);
    copyText(conf.webJoinUrls, link);
    deliver([conf](Handler &h) mutable { h.onConferenceInfo(conf); });

    ZVConferenceSharingInfo sharing;
    fillSharingInfoLocked(sharing);
    deliver([sharing](Handler &h) mutable { h.onConferenceSharingInfo(sharing); });
    // The meeting's content modes come with the connection, before anyone shares: the client offers the
    // interactive whiteboard from the start, not only after a first share.
    ZVContentInfo modes;
    modes.enabled = false;
    modes.status = 0;
    modes.supportedMode = m_contentSupportedMode;
    deliver([modes](Handler &h) mutable { h.onContent(modes); });

    // A webinar counts one panelist and the rest as attendees: 12 participants give 1 and 11. An
    // ordinary meeting reports 0 for both.
    ZVParticipantInfo participants;
    participants.participantNumber = m_conf->participantCount();
    participants.panelistNumber = m.webinar ? 1 : 0;
    participants.attendeeNumber = m.webinar ? m_conf->participantCount() - 1 : 0;
    participants.accumulatedAttendeeNumber = participants.attendeeNumber;
    participants.handsupNumber = m_conf->handsUp();
    const int count = m_conf->participantCount();
    deliver([participants, count](Handler &h) mutable {
        h.onParticipantInfo(participants);
        h.onParticipant(count);
    });

    ZVSiteNameStyle style = info.siteNameStyle;
    deliver([style](Handler &h) mutable { h.onSiteNameStyle(style); });
    ZVWhiteListConfig whiteList;
    whiteList.whiteList = false;
    const bool locked = m.locked;
    // A meeting whose end is already near is told so at once; one with longer to run later (setRemainMinutesLocked).
    const int remain = m.remainMinutes;
    const bool nearEnd = remain >= 0 && remain <= kRemainNoticeMinutes;
    deliver([whiteList, locked, remain, nearEnd](Handler &h) mutable {
        h.onWhiteListConfig(whiteList);
        h.onConferenceLocked(locked);
        if (nearEnd)
            h.onConferenceRemainMinutes(remain);
    });
    // The options belong to the engine, not the conference, and endCallLocked does not reset them,
    // so those set in one call are announced again in the next.
    ZVConfChatOptions chat = m_chatOptions;
    deliver([chat](Handler &h) mutable { h.onInConfChatOptions(chat); });
    ZVWatermarkOptions watermark;
    deliver([watermark](Handler &h) mutable { h.onPeopleWatermarkOptions(watermark); });

    // Sent here even if earlyLayout has already sent it once before the connection.
    sendLayoutLocked();

    ZVChatGroupInfo chatGroup;
    copyText(chatGroup.chat_addr, "ws://127.0.0.1:9601/chat");
    copyText(chatGroup.chat_grp_id, "grp-" + m_confId);
    copyText(chatGroup.chat_path, "/chat");
    deliver([chatGroup](Handler &h) mutable { h.onNotifyChatInfo(chatGroup); });
}

void ZVSdkEngine::endCallLocked(int errType, int errCode, const std::string &errMsg, bool endIndication)
{
    // Must come first: the record is filled from m_conf, m_confId and the call type, which are
    // reset below.
    ZVCallInfo info = callInfoLocked();
    info.err.type = errType;
    info.err.code = errCode;
    copyText(info.err.msg, errMsg);
    if (errCode)
        copyText(info.err.action, "onCallEnd");
    m_call = CallState::Idle;
    // Makes the tasks still waiting for this call find a different serial and do nothing.
    ++m_callSerial;
    m_conf.reset();
    m_serverLink.reset();
    m_svcCallType = 0;
    m_contentSending = false;
    m_isHost = false;
    setRemainMinutesLocked(-1, false);
    stopTimersLocked();
    // The client hears of the meeting's end before its own call end. Of the callers here only
    // terminateConference asks for this.
    if (endIndication)
        deliver([](Handler &h) { h.onConferenceEndIndication(0); });
    deliver([info](Handler &h) mutable { h.onCallEnd(info); });
}

// Decides whether a join is over before startJoin. A value is the code the caller must return at
// once; nullopt means go on.
std::optional<int> ZVSdkEngine::joinEnds(const char *action, const std::string &name, bool anonymous,
                                         const char *server, unsigned int port)
{
    std::string host = text(server);
    {
        // What refuses the join at once refuses it before the server is reached.
        if (!initialized())
            return kNotInitialized;
        if (name.empty())
            return kBadArgument;
        // The lock covers only this block, because the probe below may wait up to kReachTimeoutMs.
        // The state can change meanwhile, so startJoin checks it again.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_call != CallState::Idle || (!anonymous && !m_session.loggedIn))
            return kWrongState;
        if (!anonymous) {
            host = m_signInServer;
            port = m_signInPort;
        }
    }
    // A signed-in join reaches the server of its sign-in; one that reached none (a world that answers for any
    // server) goes on.
    if (!m_scenario.reachServer || (!anonymous && host.empty()) || ServerProbe::answers(host, port, kReachTimeoutMs))
        return std::nullopt;
    // The join was accepted and then failed, so the result is 0 and the failure goes out as two
    // events: the error with the address tried, then the call end.
    ZVCallInfo failed;
    copyText(failed.conference_number, name);
    failed.err.type = 0;
    failed.err.code = kServerUnreachable;
    copyText(failed.err.action, action);
    copyText(failed.err.msg, "Server unreachable");
    deliver(errorEvent(0, action, kServerUnreachable, "Server unreachable", {host + ":" + std::to_string(port)}));
    deliver([failed](Handler &h) mutable { h.onCallEnd(failed); });
    return 0;
}

int ZVSdkEngine::joinConference(const char *conference_name, int name_type, const char *display_name,
                                const char *reserved, const char *password, int type)
{
    // Recorded before anything can refuse the call, so refused calls are in the journal too. The
    // password goes through CallJournal::secret.
    record(302, "joinConference",
           {str(conference_name), str(name_type), str(display_name), str(reserved), CallJournal::secret(password),
            str(type)});
    if (int rc = takeFailure("joinConference"))
        return rc;
    // No server is passed: for a signed-in join joinEnds puts in the server and port of the
    // sign-in.
    if (const std::optional<int> ends = joinEnds("joinConference", text(conference_name), false, nullptr, 0))
        return *ends;
    return startJoin("joinConference", text(conference_name), name_type, text(display_name), password, false, type);
}

int ZVSdkEngine::joinConferenceWithLocation(const char *location_server, unsigned int port, const char *conference_name,
                                            int name_type, const char *display_name, const char *reserved,
                                            const char *password)
{
    record(303, "joinConferenceWithLocation",
           {str(location_server), str(port), str(conference_name), str(name_type), str(display_name), str(reserved),
            CallJournal::secret(password)});
    if (int rc = takeFailure("joinConferenceWithLocation"))
        return rc;
    if (!location_server || !*location_server)
        return kBadArgument;
    if (const std::optional<int> ends =
            joinEnds("joinConferenceWithLocation", text(conference_name), true, location_server, port))
        return *ends;
    {
        // Stored only once joinEnds lets the join go on, and before startJoin, whose events build
        // their links from these. The block ends the lock because startJoin takes the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_guestServer = location_server;
        m_guestPort = port;
    }
    return startJoin("joinConferenceWithLocation", text(conference_name), name_type, text(display_name), password,
                     true);
}

int ZVSdkEngine::launchConference(const char *conference_name, int name_type, const char *display_name,
                                  const char *universal_id, const char *password, int type,
                                  const char *conference_title)
{
    record(304, "launchConference",
           {str(conference_name), str(name_type), str(display_name), str(universal_id), CallJournal::secret(password),
            str(type), str(conference_title)});
    if (int rc = takeFailure("launchConference"))
        return rc;
    if (!initialized())
        return kNotInitialized;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn || m_call != CallState::Idle)
        return kWrongState;
    Meeting m;
    // Numbers run upwards from the counter: with m_instantSerial at 0 the first meeting is
    // 77100001, the next 77100002.
    m.number = "77" + std::to_string(100000 + ++m_instantSerial);
    m.title = text(conference_title);
    // Makes the user host in connectLocked. The meeting goes there directly, so the checks in
    // startJoin for password, lock and waiting room do not apply.
    m.host = m_session.account.username;
    m.password = text(password);
    std::string shown = text(display_name);
    if (shown.empty())
        shown = m_session.account.displayName;
    connectLocked(m, shown, false);
    return 0;
}

int ZVSdkEngine::leaveConference()
{
    record(306, "leaveConference");
    if (int rc = takeFailure("leaveConference"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Any state but idle can be left, while terminating needs a connected call and the host.
    if (m_call == CallState::Idle)
        return kWrongState;
    endCallLocked(0, 0, std::string(), false);
    return 0;
}

int ZVSdkEngine::terminateConference()
{
    record(305, "terminateConference");
    if (int rc = takeFailure("terminateConference"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_isHost)
        return kWrongState;
    endCallLocked(0, 0, std::string(), true);
    return 0;
}

int ZVSdkEngine::prolongConference(int minutes)
{
    record(307, "prolongConference", {str(minutes)});
    if (int rc = takeFailure("prolongConference"))
        return rc;
    if (minutes <= 0)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_isHost)
        return kWrongState;
    // The new time counts from now. With 11 and a half minutes left, 30 more gives 12 + 30 = 42; a
    // meeting without an end gives -1, taken as 0, and so gets one in 30 minutes.
    setRemainMinutesLocked(std::max(0, remainMinutesLocked()) + minutes, true);
    // Moves the end in the displayed time range, which is kept apart from the countdown.
    extendTimeRangeLocked(minutes);
    return 0;
}

int ZVSdkEngine::declineIncommingCall(const char *call_id)
{
    record(308, "declineIncommingCall", {str(call_id)});
    if (int rc = takeFailure("declineIncommingCall"))
        return rc;
    if (!call_id || !*call_id)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // An id that is not the one ringing changes nothing and still gives 0.
    if (m_incomingNumber == call_id)
        endRingingLocked(m_incomingNumber);
    return 0;
}

bool ZVSdkEngine::isConferenceHoster()
{
    record(318, "isConferenceHoster");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_call == CallState::Connected && m_isHost;
}

int ZVSdkEngine::requestConferenceHoster(bool request)
{
    record(336, "requestConferenceHoster", {str(request)});
    if (int rc = takeFailure("requestConferenceHoster"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return kWrongState;
    // Asking for the role already held sends no events.
    if (m_isHost == request)
        return 0;
    m_isHost = request;
    if (m_serverLink && m_conf) {
        // The server learns every microphone from the host: as host now, the user tells them.
        m_serverLink->setHost(request);
        // Giving the role up needs no such report; the link is only told that the user is no
        // longer host.
        if (request)
            for (const SiteState &s : m_conf->participants())
                m_serverLink->reportMic(s.deviceId, s.muted);
    }
    ZVHosterInfo hoster;
    hoster.isHoster = request;
    copyText(hoster.confId, m_confId);
    deliver([hoster](Handler &h) mutable { h.onHosterInfo(hoster); });
    // In a webinar the host role decides between panelist and attendee, as in callInfoLocked, so
    // the client must hear of both.
    if (m_conf && m_conf->meeting().webinar) {
        const ZV_CONFERENCE_ROLE role = request ? ZV_CONFERENCE_ROLE_PANELIST : ZV_CONFERENCE_ROLE_ATTENDEE;
        deliver([role](Handler &h) { h.onConferenceRoleChanged(role); });
    }
    return 0;
}

int ZVSdkEngine::requestRemoteUnmute(bool request)
{
    record(122, "requestRemoteUnmute", {str(request)});
    if (int rc = takeFailure("requestRemoteUnmute"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    // The request shows as the user's raised hand. The new counts go out only if setHandRaised
    // reports true.
    if (m_conf->setHandRaised(m_conf->local().deviceId, request)) {
        ZVParticipantInfo info;
        info.participantNumber = m_conf->participantCount();
        info.handsupNumber = m_conf->handsUp();
        deliver([info](Handler &h) mutable { h.onParticipantInfo(info); });
    }
    return 0;
}

int ZVSdkEngine::setInConfDisplayName(const char *display_name, int length)
{
    record(310, "setInConfDisplayName", {str(display_name), str(length)});
    if (int rc = takeFailure("setInConfDisplayName"))
        return rc;
    if (!display_name || length <= 0 || length > 511)
        return kBadArgument;
    // Takes at most length bytes and stops at a zero byte, so the buffer need not be terminated:
    // "Anna" with length 3 gives "Ann", with length 10 "Anna".
    const std::string name(display_name, ::strnlen(display_name, static_cast<size_t>(length)));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    if (m_conf->rename(m_conf->local().deviceId, name)) {
        m_displayName = name;
        // Read after the rename, so the record carries the new name.
        ZVSite rec = siteRecord(m_conf->local(), -1);
        deliver([rec](Handler &h) mutable { h.onLayoutSiteIndication(rec); });
    }
    return 0;
}

int ZVSdkEngine::getInConfChatOptions(ZVConfChatOptions &options)
{
    record(323, "getInConfChatOptions");
    if (int rc = takeFailure("getInConfChatOptions"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Needs no call: the options are kept by the engine between calls.
    options = m_chatOptions;
    return 0;
}

int ZVSdkEngine::setInConfChatOptions(const ZVConfChatOptions &options)
{
    record(338, "setInConfChatOptions", {str(options.range), str(options.subRange)});
    if (int rc = takeFailure("setInConfChatOptions"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_isHost)
        return kWrongState;
    m_chatOptions = options;
    ZVConfChatOptions copy = options;
    deliver([copy](Handler &h) mutable { h.onInConfChatOptions(copy); }); // to everyone, the writer too
    return 0;
}

int ZVSdkEngine::attendanceCheckIn(const char *attendanceId)
{
    record(340, "attendanceCheckIn", {str(attendanceId)});
    if (int rc = takeFailure("attendanceCheckIn"))
        return rc;
    if (!attendanceId || !*attendanceId)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Nothing is stored and no event follows; the result is the whole answer.
    return m_call == CallState::Connected ? 0 : kWrongState;
}

int ZVSdkEngine::configureFaceCheck(const char *host, int port, const char *secretId, const char *signature,
                                    const char *taskId, const char *orgId, bool enable)
{
    record(261, "configureFaceCheck",
           {str(host), str(port), CallJournal::secret(secretId), CallJournal::secret(signature), str(taskId),
            str(orgId), str(enable)});
    if (int rc = takeFailure("configureFaceCheck"))
        return rc;
    // Switching off succeeds in any state and sends nothing.
    if (!enable)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    // Both texts are built under the lock and captured as strings, so the pointers given to the
    // handler stay valid while it runs.
    const std::string list = faceCheckInListLocked();
    const std::string data = faceDetectDataLocked();
    deliver([list, data](Handler &h) {
        h.onFaceCheckInDeivceList(list.c_str(), static_cast<int>(list.size()));
        h.onFaceDetectData(data.c_str(), static_cast<int>(data.size()));
    });
    return 0;
}

int ZVSdkEngine::getConferenceSharingInfo(ZVConferenceSharingInfo &info)
{
    record(135, "getConferenceSharingInfo");
    if (int rc = takeFailure("getConferenceSharingInfo"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    fillSharingInfoLocked(info);
    return 0;
}

// Rings or cancels a call from a meeting of the scenario; false means the number is unknown and
// nothing was sent.
bool ZVSdkEngine::incoming(const std::string &meetingNumber, bool p2p, bool cancel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Meeting *m = m_scenario.findMeeting(meetingNumber, 1);
    if (!m)
        return false;
    ZVCallInfo info;
    copyText(info.conference_number, m->number);
    copyText(info.password, m->password);
    copyText(info.peer, m->host);
    info.svcCallType = p2p ? 1 : 0;
    info.svcCallAction = cancel ? 2 : 1;
    // The kept number and kind let startJoin tell an answer from a new call. Cancelling empties
    // the number, so a later join is an ordinary one.
    m_incomingNumber = cancel ? std::string() : m->number;
    m_incomingP2p = p2p;
    deliver([info](Handler &h) mutable { h.onJoinConferenceIndication(info); });
    return true;
}

bool ZVSdkEngine::endByHost()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return false;
    // The call end goes out first and the error event after it. No end indication is sent, unlike
    // when the user terminates the meeting.
    endCallLocked(3, 100, "Meeting ended or terminated by meeting host", false);
    deliver(errorEvent(3, "onCallEnd", 100, "Meeting ended or terminated by meeting host"));
    return true;
}

} // namespace zvsim
