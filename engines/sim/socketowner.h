#pragma once

#include <cstdint>
#include <string>

namespace zvsim {

// Who owns the other end of a TCP connection on the loopback interface: the kernel's socket table lists each
// socket with its local and remote address and port, its state, the uid of its owner and its inode, so a
// listener on 127.0.0.1 can tell the user's own programs from another account's.
class SocketOwner
{
public:
    // One end of an IPv4 connection: address in host byte order (127.0.0.1 is 0x7F000001) and port.
    struct Endpoint
    {
        uint32_t address = 0;
        uint16_t port = 0;
    };

    // The uid owning the peer's socket of the connection between ours (the accepted socket's own address) and
    // peer, or -1 when there is no such socket (or it cannot be found out). The kernel is asked for that one
    // socket (sock_diag); where it cannot answer, the table is read.
    static long loopbackPeerUid(const Endpoint &ours, const Endpoint &peer, const char *table = "/proc/net/tcp");
    // The kernel's answer alone, with the same rules as the table's; false in *answered when it gave none.
    static long uidFromKernel(const Endpoint &ours, const Endpoint &peer, bool *answered);
    // The same lookup in a table's text (the format of /proc/net/tcp). Only a row whose local end is the peer
    // and whose remote end is ours, in every address and port byte, that is established and belongs to a live
    // socket (inode not 0) counts: a row left in TIME_WAIT or another closing state by an earlier connection
    // of the same ports carries no owner we can trust (the kernel shows uid 0 for it).
    static long uidInTable(const std::string &table, const Endpoint &ours, const Endpoint &peer);
};

} // namespace zvsim
