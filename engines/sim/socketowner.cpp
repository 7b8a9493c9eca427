#include "engines/sim/socketowner.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zvsim {

namespace {

// The kernel's state number of an established TCP connection ("01" in the st column).
constexpr long kEstablished = 1;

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
        if (!hexNumber(state, 0xFF, st) || static_cast<long>(st) != kEstablished || !decimal(inode, inodeNumber) ||
            inodeNumber == 0 || !decimal(uid, owner))
            continue;
        return owner;
    }
    return -1;
}

long SocketOwner::loopbackPeerUid(const Endpoint &ours, const Endpoint &peer, const char *table)
{
    std::ifstream in(table);
    if (!in)
        return -1;
    std::ostringstream text;
    text << in.rdbuf();
    return uidInTable(text.str(), ours, peer);
}

} // namespace zvsim
