/*
 * Turns an accepted socket into a peer name and counts the open connections held under that name.
 * GatedServer works the name out once per connection, passes it to admit(), and gives the same
 * string to release() after closing the socket, so the count goes down under the key it went up
 * under. One mutex guards the map, since connections are served on several threads.
 */
#include "server/connectiongate.h"

#include "engines/sim/socketowner.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace qvserver {

std::string ConnectionGate::peerOf(int socket)
{
    sockaddr_storage peer{};
    sockaddr_storage own{};
    socklen_t peerLength = sizeof peer;
    socklen_t ownLength = sizeof own;
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &peerLength) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr *>(&own), &ownLength) != 0)
        return "unknown";
    if (peer.ss_family == AF_INET && own.ss_family == AF_INET) {
        const auto *p = reinterpret_cast<const sockaddr_in *>(&peer);
        const auto *o = reinterpret_cast<const sockaddr_in *>(&own);
        const long uid = zvsim::SocketOwner::loopbackPeerUid({ntohl(o->sin_addr.s_addr), ntohs(o->sin_port)},
                                                             {ntohl(p->sin_addr.s_addr), ntohs(p->sin_port)});
        // Zero is a valid uid, so only a negative result falls through to the address.
        if (uid >= 0)
            return "uid " + std::to_string(uid);
        char text[INET_ADDRSTRLEN] = {0};
        ::inet_ntop(AF_INET, &p->sin_addr, text, sizeof text);
        return text;
    }
    if (peer.ss_family == AF_INET6) {
        char text[INET6_ADDRSTRLEN] = {0};
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(&peer)->sin6_addr, text, sizeof text);
        return text;
    }
    return "unknown";
}

bool ConnectionGate::admit(const std::string &peer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t &open = m_open[peer];
    // With a cap of 16, the sixteenth connection finds 15 and enters; the seventeenth finds 16 and
    // is refused uncounted, so a refused caller must not call release().
    if (open >= m_maxPerPeer)
        return false;
    ++open;
    return true;
}

void ConnectionGate::release(const std::string &peer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_open.find(peer);
    // Dropping the entry at zero keeps the map to peers with open connections; a name without an
    // entry is ignored.
    if (it != m_open.end() && --it->second == 0)
        m_open.erase(it);
}

size_t ConnectionGate::openFor(const std::string &peer) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_open.find(peer);
    return it == m_open.end() ? 0 : it->second;
}

} // namespace qvserver
