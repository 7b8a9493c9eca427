#include "engines/sim/socketowner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zvsim {

namespace {

// "0100007F:1F90" -> 0x1F90; -1 when the field has no port.
long portOf(const std::string &address)
{
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon + 1 >= address.size())
        return -1;
    char *end = nullptr;
    const long port = std::strtol(address.c_str() + colon + 1, &end, 16);
    return (end && *end == '\0' && port >= 0 && port <= 0xFFFF) ? port : -1;
}

} // namespace

long SocketOwner::uidInTable(const std::string &table, uint16_t ourPort, uint16_t peerPort)
{
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // the column heads
    while (std::getline(lines, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid))
            continue;
        if (portOf(local) != peerPort || portOf(remote) != ourPort)
            continue;
        char *end = nullptr;
        const long value = std::strtol(uid.c_str(), &end, 10);
        if (end && *end == '\0' && value >= 0)
            return value;
    }
    return -1;
}

long SocketOwner::loopbackPeerUid(uint16_t ourPort, uint16_t peerPort, const char *table)
{
    std::ifstream in(table);
    if (!in)
        return -1;
    std::ostringstream text;
    text << in.rdbuf();
    return uidInTable(text.str(), ourPort, peerPort);
}

} // namespace zvsim
