/*
 * Turns each callback of the engine into a short text such as "page:2/3" and keeps these in order,
 * so a test can compare a whole sequence or count events by prefix. Some records are also stored
 * as the last of their kind, and frames are collected in a list of their own. The engine calls in
 * on its threads while the test reads on another, so both sides go through one mutex and nearly
 * all getters hand out copies. The thread of every event and frame is noted too, to check that
 * callbacks stay off a given thread.
 */
#pragma once

#include "engines/zvsdk/zvsimcontrol.h"
#include "zvsdk/zvsdkfactory.h"

#include <QtTest>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A test handler of the engine's events: keeps the order of events and copies of the records that matter.
class EventRecorder : public zv::engine::IZVEventHandler
{
public:
    using ZVFrame = zv::engine::ZVFrame;

    // Returns a copy, so a test can walk through it while further events arrive.
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_events;
    }
    // Counts the events that start with the prefix; rfind() with position 0 looks at the start
    // alone. End the prefix with its separator where it matters: "page:1" also counts
    // "page:10/12", and an empty prefix counts everything.
    int count(const std::string &prefix) const
    {
        std::lock_guard<std::mutex> l(m);
        int n = 0;
        for (const std::string &e : m_events)
            n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Forgets the event texts alone. Frames, last records and thread ids stay, so allOffThread()
    // still covers what happened before.
    void clear()
    {
        std::lock_guard<std::mutex> l(m);
        m_events.clear();
    }
    // Swaps the list out, so each frame is handed to the test once and a second call gives just
    // those that came since. Unless releaseAtOnce did it, releasing them to the engine is left to
    // the test.
    std::vector<ZVFrame> takeFrames()
    {
        std::lock_guard<std::mutex> l(m);
        std::vector<ZVFrame> out;
        out.swap(m_frames);
        return out;
    }
    // As with the other getters for a last record, the result is a default-constructed record
    // until the first such event, so check that the event came before trusting the fields.
    zv::engine::ZVLayoutIndication lastLayout() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_layout;
    }
    zv::engine::ZVPageInfo lastPage() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_page;
    }
    zv::engine::ZVCallInfo lastCallEnd() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_callEnd;
    }
    zv::engine::ZVError lastError() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_error;
    }
    zv::engine::ZVUserInfo lastUser() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_user;
    }
    // True when every event ran on a thread other than the one given.
    bool allOffThread(std::thread::id id) const
    {
        std::lock_guard<std::mutex> l(m);
        // With nothing recorded the loop finds no match and the result is true; a test should also
        // check that events did arrive.
        for (const std::thread::id &t : m_threads)
            if (t == id)
                return false;
        return true;
    }

    // Recorded as type, action and code, so a test can match a failed operation by its text. As in
    // the other callbacks that keep a record, the lock is taken after add(): add() locks the same
    // mutex, which can't be locked twice by one thread.
    void onError(zv::engine::ZVError &e) override
    {
        add("error:" + std::to_string(e.type) + ":" + e.action + ":" + std::to_string(e.code));
        std::lock_guard<std::mutex> l(m);
        m_error = e;
    }
    void onWarn(zv::engine::ZVWarn &w) override { add("warn:" + std::to_string(w.code)); }
    void onLoginSucceed(zv::engine::ZVUserInfo &u) override
    {
        add("loginSucceed");
        std::lock_guard<std::mutex> l(m);
        m_user = u;
    }
    void onUserInfo(zv::engine::ZVUserInfo &) override { add("userInfo"); }
    void onRegister(bool r) override { add(std::string("register:") + (r ? "1" : "0")); }
    void onCallConnected(zv::engine::ZVCallInfo &i) override
    {
        add(std::string("callConnected:") + i.conference_number);
        std::lock_guard<std::mutex> l(m);
        m_connected = i;
    }
    zv::engine::ZVCallInfo lastConnected() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_connected;
    }
    void onCallEnd(zv::engine::ZVCallInfo &i) override
    {
        add("callEnd:" + std::to_string(i.err.type) + ":" + std::to_string(i.err.code));
        std::lock_guard<std::mutex> l(m);
        m_callEnd = i;
    }
    void onCallPeerConnected(zv::engine::ZVCallInfo &i) override
    {
        add("peerConnected:" + std::to_string(i.svcCallType));
    }
    void onJoinConferenceIndication(zv::engine::ZVCallInfo &i) override
    {
        add(std::string("incoming:") + i.conference_number + ":" + std::to_string(i.svcCallType) + ":" +
            std::to_string(i.svcCallAction));
    }
    void onVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume &v) override
    {
        add("volume:" + std::to_string(int(type)) + ":" + std::to_string(v.mute));
    }
    // A null report and an empty one both count as "empty"; the text itself is not recorded, only
    // that there is some.
    void onNetworkReport(int code, const char *report) override
    {
        add("networkReport:" + std::to_string(code) + ":" + (report && *report ? "text" : "empty"));
    }
    void onServerList(zv::engine::IZVServerInfoCollection *list) override
    {
        // The list outlives the callback until it is released; read it, then release it once.
        zv::engine::ZVServerInfo first;
        // A null list is recorded as -1 to tell it from an empty one with 0. In both cases item()
        // is not called, and the address is that of a fresh record.
        const int n = list ? list->count() : -1;
        if (list && n > 0)
            list->item(0, first);
        add("serverList:" + std::to_string(n) + ":" + first.address);
        if (list)
            list->release();
    }
    void onRecordingIndication(zv::engine::ZVRecordingInfo &r) override { add("recording:" + std::to_string(r.state)); }
    void onMessageOverlay(zv::engine::ZVMessageOverlay &o) override { add(std::string("overlay:") + o.content); }
    void onAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions &o) override
    {
        add(std::string("checkIn:") + o.attendanceCheckId);
    }
    void onVoteInvitation(zv::engine::ZVVoteInfo &v) override { add(std::string("vote:") + v.voteId); }
    void onCommonInfo(zv::engine::ZVCommonInfo &i) override { add(std::string("commonInfo:") + i.info); }
    // Volumes from -20 to 20 are accepted, both ends included; anything beyond adds a second
    // event. That one starts with "audioLevel:" too, so count such events by the longer prefix
    // "audioLevel:local" or "audioLevel:remote".
    void onAudioVolumeIndication(zv::engine::ZVAudioVolumeInfo &v) override
    {
        add(std::string("audioLevel:") + (v.is_remote ? "remote" : "local"));
        if (v.volume < -20 || v.volume > 20)
            add("audioLevel:out of range");
    }
    void onDownloadUserImageComplete(const char *path) override { add(std::string("imageDownloaded:") + path); }
    void onWhiteBoardIndication(zv::engine::ZVWhiteBoardInfo &w) override
    {
        add("whiteBoard:" + std::to_string(w.type));
    }
    // The length is given separately, so the text need not end in a null character; exactly len
    // bytes are taken. A final remote "hello" with len 5 becomes "caption:hello:remote", and a
    // local one that is not final "interim:hello".
    void onAudioOcrText(const char *text, int len, bool final, bool remote) override
    {
        add(std::string(final ? "caption:" : "interim:") + std::string(text, size_t(len)) + (remote ? ":remote" : ""));
    }
    void onTransferInfo(zv::engine::ZVTransferInfo &t) override
    {
        add("transfer:" + std::to_string(t.states) + ":" + t.conference_number);
    }
    // The three numbers follow each other without separators: mic 1, local 0 and remote 1 give
    // "micMuted:101".
    void onMicMuted(int mic, int local, int remote) override
    {
        add("micMuted:" + std::to_string(mic) + std::to_string(local) + std::to_string(remote));
    }
    // The event holds a copy of the address, while m_peerUrl keeps the engine's pointer itself.
    // Null is not allowed here, as the text is built from it.
    void onPeerImageUrl(const char *url) override
    {
        add(std::string("peerImage:") + url);
        std::lock_guard<std::mutex> l(m);
        m_peerUrl = url;
    }
    // Hands out the engine's own pointer, so a test can check that the text can still be read
    // after the callback has returned. The lock covers the pointer, not the characters behind it.
    const char *lastPeerUrl() const
    {
        std::lock_guard<std::mutex> l(m);
        return m_peerUrl;
    }
    void onMuteSpeakingDetected() override { add("speakingWhileMuted"); }
    void onConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE role) override
    {
        add("role:" + std::to_string(int(role)));
    }
    void onHosterInfo(zv::engine::ZVHosterInfo &h) override
    {
        add(std::string("hosterInfo:") + (h.isHoster ? "1" : "0"));
    }
    void onConferenceInfo(zv::engine::ZVConferenceInfo &) override { add("conferenceInfo"); }
    void onConferenceSharingInfo(zv::engine::ZVConferenceSharingInfo &i) override
    {
        add(std::string("sharingInfo:") + i.confName.value);
    }
    void onParticipantInfo(zv::engine::ZVParticipantInfo &i) override
    {
        add("participantInfo:" + std::to_string(i.participantNumber) + ":" + std::to_string(i.handsupNumber));
    }
    void onParticipant(int n) override { add("participant:" + std::to_string(n)); }
    void onSiteNameStyle(zv::engine::ZVSiteNameStyle &) override { add("siteNameStyle"); }
    void onWhiteListConfig(zv::engine::ZVWhiteListConfig &) override { add("whiteList"); }
    void onConferenceLocked(bool locked) override { add(std::string("locked:") + (locked ? "1" : "0")); }
    void onConferenceRemainMinutes(int r) override { add("remain:" + std::to_string(r)); }
    void onInConfChatOptions(zv::engine::ZVConfChatOptions &) override { add("chatOptions"); }
    void onPeopleWatermarkOptions(zv::engine::ZVWatermarkOptions &) override { add("watermark"); }
    void onLayoutIndication(zv::engine::ZVLayoutIndication &layout) override
    {
        add("layout:" + std::to_string(layout.mode) + ":" + std::to_string(layout.sites_size));
        std::lock_guard<std::mutex> l(m);
        m_layout = layout;
    }
    void onPageInfo(zv::engine::ZVPageInfo &p) override
    {
        add("page:" + std::to_string(p.current_page) + "/" + std::to_string(p.pages_number));
        std::lock_guard<std::mutex> l(m);
        m_page = p;
    }
    void onLayoutSpeakerIndication(zv::engine::ZVLayoutSpeakerIndication &s) override
    {
        add(std::string("speaker:") + s.speaker_name + ":" + std::to_string(s.speaker_index));
    }
    void onLayoutSiteIndication(zv::engine::ZVSite &s) override
    {
        add(std::string("site:") + s.name + ":" + (s.mic_muted ? "muted" : "open"));
    }
    void onNotifyChatInfo(zv::engine::ZVChatGroupInfo &c) override { add(std::string("chatInfo:") + c.chat_addr); }
    void onWaitQueue(int n) override { add("waitQueue:" + std::to_string(n)); }
    void onConferenceEndIndication(int s) override { add("endIndication:" + std::to_string(s)); }
    // Three parts: on or off, the status and the supported mode. A prefix of "content:1:" thus
    // finds each start or change while content is shown, whatever its status.
    void onContent(zv::engine::ZVContentInfo &c) override
    {
        add(std::string("content:") + (c.enabled ? "1" : "0") + ":" + std::to_string(c.status) + ":" +
            std::to_string(c.supportedMode));
    }
    void onMFWMsg(const char *msg) override { add(std::string("mfw:") + msg); }
    void onCurrentDeviceChanged(zv::engine::ZVDevice &d) override { add(std::string("currentDevice:") + d.name); }
    void onDeviceAdded(zv::engine::ZVDevice &d) override { add(std::string("deviceAdded:") + d.name); }
    void onDeviceRemoved(zv::engine::ZVDevice &d) override { add(std::string("deviceRemoved:") + d.name); }
    void onUploadFeedback(int n) override { add("uploadFeedback:" + std::to_string(n)); }
    // Frames go to their own list and add no event text, so events() and count() don't show them;
    // their thread is noted all the same. With releaseAtOnce the copy stays in the list after its
    // buffer has gone back, so its pixels must not be read then.
    void onDeliverFrame(ZVFrame &frame) override
    {
        {
            // The inner block ends the lock before the engine is called. Holding it during
            // releaseFrame() would deadlock if the engine called back into this recorder on the
            // same thread.
            std::lock_guard<std::mutex> l(m);
            m_threads.push_back(std::this_thread::get_id());
            m_frames.push_back(frame);
        }
        if (releaseAtOnce && engine)
            frameReleaseFailures += engine->releaseFrame(frame) != 0 ? 1 : 0;
    }

    // Not owned. It has to be set for releaseAtOnce to take effect; while it is null, frames are
    // just collected.
    zv::engine::IZVEngine *engine = nullptr;
    bool releaseAtOnce = false;
    // Counts releases that gave anything but 0. It is atomic because it changes outside the mutex
    // while a test may read it.
    std::atomic<int> frameReleaseFailures{0};

private:
    // Takes the mutex itself, so a callback must not hold it when calling. Thread and text go in
    // under one lock, so a reader sees both or neither.
    void add(const std::string &e)
    {
        std::lock_guard<std::mutex> l(m);
        m_threads.push_back(std::this_thread::get_id());
        m_events.push_back(e);
    }
    // Mutable because the const getters lock it too.
    mutable std::mutex m;
    std::vector<std::string> m_events;
    // One entry for each event and each frame, so it can be longer than m_events.
    std::vector<std::thread::id> m_threads;
    std::vector<ZVFrame> m_frames;
    zv::engine::ZVLayoutIndication m_layout;
    zv::engine::ZVPageInfo m_page;
    zv::engine::ZVCallInfo m_callEnd;
    zv::engine::ZVCallInfo m_connected;
    // Borrowed from the engine and not freed here; null until the first onPeerImageUrl().
    const char *m_peerUrl = nullptr;
    zv::engine::ZVError m_error;
    zv::engine::ZVUserInfo m_user;
};
