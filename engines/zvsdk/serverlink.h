#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace zvsim {

// The engine's line to the conference server that serves the meeting's pages, for one call: it tells the server
// the participants' microphones as the meeting has them (the attendee page shows them), and follows the host's
// mutes made on that page (the meeting then mutes or unmutes the participant). Plain HTTP to the account's page
// address (the stand-in server on loopback), on a thread of its own, every half second; the page's mutes made
// before the call are the server's past and are not replayed.
//
// It tells only what its user may tell: every participant's microphone while the local user is the host, else
// only the user's own (the participants the server knows as the account's). A refusal is final: a microphone
// the server refused is not told again, and when the server refuses the meeting's record the link ends; either
// is logged once. A server that does not answer is asked again on the next round.
class ServerLink
{
public:
    // What the host did on the page: called on the link's thread, never after the link is gone.
    using MuteFromPage = std::function<void(uint64_t deviceId, bool muted)>;

    // Whether an account's page address is one the link can use ("http://host[:port]", any path after it).
    static bool usableAddress(const std::string &pagePrefix);

    // host: the local user is the meeting's host; ownDevices: the participants that are the user's own.
    ServerLink(const std::string &pagePrefix, const std::string &token, const std::string &number, bool host,
               std::set<uint64_t> ownDevices, MuteFromPage onMute);
    ~ServerLink(); // waits for a request under way (at most its short time-out)
    ServerLink(const ServerLink &) = delete;
    ServerLink &operator=(const ServerLink &) = delete;

    // The local user became the host, or is no longer: from now on the link tells what that allows.
    void setHost(bool host);
    // The participant's microphone as the meeting now has it; sent once per change, when the user may tell it.
    void reportMic(uint64_t deviceId, bool muted);

private:
    enum class Answer { Taken, Refused, None };

    void run();
    // Reads the page's actions.
    Answer followPage();
    void sendReports();
    bool mayReportLocked(uint64_t deviceId) const;

    std::string m_origin;
    std::string m_token;
    std::string m_number;
    MuteFromPage m_onMute;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_newReport = false;
    std::map<uint64_t, bool> m_pending;  // to be told
    std::map<uint64_t, bool> m_reported; // told
    bool m_host = false;
    std::set<uint64_t> m_own;
    std::set<uint64_t> m_refused; // microphones the server refused
    int m_lastSerial = -1;        // the page's last action seen; -1 before the first reading
    std::thread m_thread;
};

} // namespace zvsim
