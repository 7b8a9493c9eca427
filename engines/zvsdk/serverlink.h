#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zvsim {

// The engine's line to the conference server that serves the meeting's pages, for one call: it tells the server
// each participant's microphone as the meeting has it (the attendee page shows it), and follows the host's mutes
// made on that page (the meeting then mutes or unmutes the participant). Plain HTTP to the account's page address
// (the stand-in server on loopback), on a thread of its own, every half second; the page's mutes made before the
// call are the server's past and are not replayed.
class ServerLink
{
public:
    // What the host did on the page: called on the link's thread, never after the link is gone.
    using MuteFromPage = std::function<void(uint64_t deviceId, bool muted)>;

    // Whether an account's page address is one the link can use ("http://host[:port]", any path after it).
    static bool usableAddress(const std::string &pagePrefix);

    ServerLink(const std::string &pagePrefix, const std::string &token, const std::string &number, MuteFromPage onMute);
    ~ServerLink(); // waits for a request under way (at most its short time-out)
    ServerLink(const ServerLink &) = delete;
    ServerLink &operator=(const ServerLink &) = delete;

    // The participant's microphone as the meeting now has it; sent once per change.
    void reportMic(uint64_t deviceId, bool muted);

private:
    void run();
    // Reads the page's actions; false when the server did not answer.
    bool followPage();
    void sendReports();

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
    int m_lastSerial = -1;               // the page's last action seen; -1 before the first reading
    std::thread m_thread;
};

} // namespace zvsim
