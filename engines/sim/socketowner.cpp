/*
 * Finds the user id that owns the other end of a loopback TCP connection. Both ends are sockets on
 * this machine, so the peer's socket can be looked up by its own view: its local end is peer and
 * its remote end is ours. loopbackPeerUid asks the kernel over netlink first and searches a text
 * table of sockets when that gives no answer. Endpoint holds addresses and ports in host byte
 * order, converted where they meet the kernel's forms. A result of -1 means no owner was found.
 */
#include "engines/sim/socketowner.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zvsim {

namespace {

// The kernel's state number of an established TCP connection ("01" in the st column).
constexpr long kEstablished = 1;

// strtoul alone would take a leading blank or a sign and wrap "-1" to a huge value, hence the last
// test. Eight digits keep the value within 32 bits. value may be overwritten even when the result
// is false.
bool hexNumber(const std::string &text, unsigned long max, unsigned long &value)
{
    if (text.empty() || text.size() > 8)
        return false;
    char *end = nullptr;
    value = std::strtoul(text.c_str(), &end, 16);
    return end && *end == '\0' && value <= max && text.find_first_of("+- ") == std::string::npos;
}

// "0100007F:1F90" -> 127.0.0.1, 8080. The address is the kernel's network-order word printed as a native
// integer, hence ntohl.
bool endpointOf(const std::string &field, SocketOwner::Endpoint &out)
{
    // Eight hex digits, a colon and four more make 13 characters; an IPv6 address has 32 digits
    // and fails here.
    const size_t colon = field.find(':');
    if (colon != 8 || field.size() != 13)
        return false;
    unsigned long address = 0, port = 0;
    if (!hexNumber(field.substr(0, colon), 0xFFFFFFFFul, address) ||
        !hexNumber(field.substr(colon + 1), 0xFFFFul, port))
        return false;
    out.address = ntohl(static_cast<uint32_t>(address));
    out.port = static_cast<uint16_t>(port);
    return true;
}

bool sameEndpoint(const SocketOwner::Endpoint &a, const SocketOwner::Endpoint &b)
{
    return a.address == b.address && a.port == b.port;
}

// At most 18 digits, so the value stays below 10^18 and cannot overflow a 64-bit long.
bool decimal(const std::string &text, long &value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
        return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

long SocketOwner::uidInTable(const std::string &table, const Endpoint &ours, const Endpoint &peer)
{
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // the column heads
    while (std::getline(lines, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ...
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        Endpoint localEnd, remoteEnd;
        if (!endpointOf(local, localEnd) || !endpointOf(remote, remoteEnd) || !sameEndpoint(localEnd, peer) ||
            !sameEndpoint(remoteEnd, ours))
            continue;
        unsigned long st = 0;
        long owner = -1, inodeNumber = -1;
        // A socket that no process holds any more shows inode 0, and the uid beside it names no
        // owner.
        if (!hexNumber(state, 0xFF, st) || static_cast<long>(st) != kEstablished || !decimal(inode, inodeNumber) ||
            inodeNumber == 0 || !decimal(uid, owner))
            continue;
        return owner;
    }
    return -1;
}

// answered tells two kinds of -1 apart: true means the kernel replied and no matching socket has
// an owner, false means the question got no usable reply.
long SocketOwner::uidFromKernel(const Endpoint &ours, const Endpoint &peer, bool *answered)
{
    *answered = false;
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return -1;
    // One second at most per wait; a timeout makes recv fail, which leaves answered false.
    const timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // One socket asked for by its four values: local (the peer's end) and remote (ours).
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    // A bit mask with one bit per state number: 1u << 1 is 2, established alone.
    message.request.idiag_states = 1u << kEstablished;
    message.request.id.idiag_sport = htons(peer.port);
    message.request.id.idiag_dport = htons(ours.port);
    message.request.id.idiag_src[0] = htonl(peer.address);
    message.request.id.idiag_dst[0] = htonl(ours.address);
    // No cookie is known beforehand, and this value tells the kernel not to compare one.
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    long uid = -1;
    alignas(nlmsghdr) char buffer[8192];
    if (::sendto(fd, &message, sizeof message, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel) ==
        static_cast<ssize_t>(sizeof message)) {
        ssize_t n;
        do {
            n = ::recv(fd, buffer, sizeof buffer, 0);
        } while (n < 0 && errno == EINTR);
        size_t left = n > 0 ? static_cast<size_t>(n) : 0;
        for (const char *at = buffer; left >= sizeof(nlmsghdr);) {
            const auto *h = reinterpret_cast<const nlmsghdr *>(at);
            // A length below the header's size could stop the loop from advancing, and one above
            // left would read past the received bytes.
            if (h->nlmsg_len < sizeof(nlmsghdr) || h->nlmsg_len > left)
                break;
            // The padded length of the last message may exceed what is left: 101 bytes pad to 104.
            // The minimum keeps left from wrapping below zero. Stepping before the type checks
            // lets continue reach the next message.
            const size_t step = std::min<size_t>(NLMSG_ALIGN(h->nlmsg_len), left);
            at += step;
            left -= step;
            if (h->nlmsg_type == NLMSG_ERROR) {
                if (h->nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr)))
                    break;
                const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(h));
                // No such socket is an answer; any other error is none (the table is read instead).
                *answered = error->error == -ENOENT;
                break;
            }
            if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY)
                continue;
            if (h->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                break;
            const auto *found = static_cast<const inet_diag_msg *>(NLMSG_DATA(h));
            *answered = true;
            const Endpoint local{ntohl(found->id.idiag_src[0]), ntohs(found->id.idiag_sport)};
            const Endpoint remote{ntohl(found->id.idiag_dst[0]), ntohs(found->id.idiag_dport)};
            // The reply is compared with the question again. If it does not fit, uid stays -1
            // while answered is true, so the table is not consulted.
            if (found->idiag_family == AF_INET && found->idiag_state == kEstablished && found->idiag_inode != 0 &&
                sameEndpoint(local, peer) && sameEndpoint(remote, ours))
                uid = static_cast<long>(found->idiag_uid);
            break;
        }
    }
    ::close(fd);
    return uid;
}

// A -1 the kernel answered with is final. The table is opened only without an answer, and one that
// cannot be opened gives -1 too.
long SocketOwner::loopbackPeerUid(const Endpoint &ours, const Endpoint &peer, const char *table)
{
    bool answered = false;
    const long uid = uidFromKernel(ours, peer, &answered);
    if (answered)
        return uid;
    std::ifstream in(table);
    if (!in)
        return -1;
    std::ostringstream text;
    text << in.rdbuf();
    return uidInTable(text.str(), ours, peer);
}

} // namespace zvsim
