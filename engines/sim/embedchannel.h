#pragma once

#include <atomic>
#include <netinet/in.h>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zvsim {

// The embedding channel: a TCP listener on 127.0.0.1 only, through which a host program and the engine
// exchange messages. Framing, both ways: one JSON object per line, UTF-8, ended by "\n" (a "\r" before it is
// ignored). Lines that are not a JSON object, and lines longer than kMaxLine bytes, are dropped (an overlong
// line also closes that connection). Every host connected receives every message the engine sends.
//
// The channel is private to the user: a connection is kept only when the kernel's socket table says its other
// end belongs to this process's user, and only when its first line is a JSON object (a host speaks JSON lines
// from its first byte, so a browser's HTTP request to the port is closed before its body could act). At most
// kMaxHosts connections are kept, one that sends no complete first line within kFirstLineMs is closed, and the
// bytes buffered across all connections are capped; when accept fails for want of descriptors the listener
// pauses instead of spinning.
class EmbedChannel
{
public:
    using MessageHandler = std::function<void(const std::string &)>;
    static constexpr size_t kMaxLine = 1 << 20;
    static constexpr size_t kMaxHosts = 8;
    static constexpr size_t kMaxBuffered = 4u << 20;
    static constexpr int kFirstLineMs = 10000;
    static constexpr int kAcceptPauseMs = 500;

    explicit EmbedChannel(MessageHandler onMessage);
    ~EmbedChannel();
    EmbedChannel(const EmbedChannel &) = delete;
    EmbedChannel &operator=(const EmbedChannel &) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port). Returns 0, or an errno value.
    int listen(uint16_t port);
    uint16_t port() const { return m_port; }
    bool isListening() const { return m_listenFd >= 0; }
    void close();

    // Sends one JSON object (re-written on one line). Returns 0; 1 when the text is not a JSON object;
    // 2 when no host is connected; 3 when writing failed for every host.
    int send(const std::string &jsonObject);
    int hostCount() const;
    // Connections refused since listen() began (another user's, over the cap, or not speaking JSON first).
    int refusedCount() const { return m_refused.load(); }

    // Tests: the uid the peer must have (default: this process's effective uid).
    void setRequiredPeerUidForTest(long uid) { m_requiredUid = uid; }
    void setFirstLineTimeoutForTest(int ms) { m_firstLineMs = ms; }

private:
    void run();
    void dropClient(size_t index);
    bool admit(int fd, const ::sockaddr_in &peer);

    MessageHandler m_onMessage;
    int m_listenFd = -1;
    int m_wakeFds[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex; // guards m_clients
    std::atomic<int> m_refused{0};
    long m_requiredUid = -1;
    int m_firstLineMs = kFirstLineMs;
    struct Client
    {
        int fd = -1;
        std::string buffer;
        bool spoke = false;        // its first line was a JSON object
        int64_t firstLineDeadline; // steady-clock milliseconds
    };
    std::vector<Client> m_clients;
};

} // namespace zvsim
