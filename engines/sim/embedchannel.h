#pragma once

#include <atomic>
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
class EmbedChannel
{
public:
    using MessageHandler = std::function<void(const std::string &)>;
    static constexpr size_t kMaxLine = 1 << 20;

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

private:
    void run();
    void dropClient(size_t index);

    MessageHandler m_onMessage;
    int m_listenFd = -1;
    int m_wakeFds[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex; // guards m_clients
    struct Client
    {
        int fd = -1;
        std::string buffer;
    };
    std::vector<Client> m_clients;
};

} // namespace zvsim
