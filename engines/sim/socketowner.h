#pragma once

#include <cstdint>
#include <string>

namespace zvsim {

// Who owns the other end of a TCP connection on the loopback interface: the kernel's socket table lists each
// socket with its local and remote port and the uid of its owner, so a listener on 127.0.0.1 can tell the
// user's own programs from another account's.
class SocketOwner
{
public:
    // The uid owning the IPv4 socket whose local port is peerPort and remote port is ourPort, or -1 when the
    // table has no such socket (or cannot be read).
    static long loopbackPeerUid(uint16_t ourPort, uint16_t peerPort, const char *table = "/proc/net/tcp");
    // The same lookup in a table's text (the format of /proc/net/tcp).
    static long uidInTable(const std::string &table, uint16_t ourPort, uint16_t peerPort);
};

} // namespace zvsim
