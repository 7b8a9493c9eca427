#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace qvserver {

// Counts the open connections of each peer and refuses one past the cap, so that no peer can hold all of the
// server's serving threads. On loopback every peer has the address 127.0.0.1: a peer is told apart by the account
// that owns its end of the connection (the kernel's socket table), and by its address where that is unknown.
class ConnectionGate
{
public:
    explicit ConnectionGate(size_t maxPerPeer)
        : m_maxPerPeer(maxPerPeer)
    {
    }

    // The peer's name for an accepted socket ("uid 1000", or its address).
    static std::string peerOf(int socket);
    // True and counted when the peer is under its cap; release() gives the place back.
    bool admit(const std::string &peer);
    void release(const std::string &peer);
    size_t openFor(const std::string &peer) const;

private:
    size_t m_maxPerPeer;
    mutable std::mutex m_mutex;
    std::map<std::string, size_t> m_open;
};

} // namespace qvserver
