/*
 * Resolves the host and tries its addresses in turn with non-blocking connects until one succeeds;
 * no data is sent. All attempts share one deadline, so several silent addresses do not multiply
 * the wait. The clock starts before the name lookup, so a slow lookup leaves less time for
 * connecting.
 */
#include "engines/zvsdk/serverprobe.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zvsim {

namespace {

bool connectWithin(const addrinfo &address, std::chrono::steady_clock::time_point deadline)
{
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        for (;;) {
            // Computed anew after an interrupted poll, so signals cannot lengthen the wait. Less
            // than a millisecond left rounds down to 0 and counts as expired.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready > 0) {
                // A failed connect makes the socket ready too; only SO_ERROR tells it from an
                // established one.
                int error = 0;
                socklen_t length = sizeof error;
                connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
            break;
        }
    }
    ::close(fd);
    return connected;
}

} // namespace

bool ServerProbe::answers(const std::string &hostText, unsigned int port, int timeoutMs)
{
    std::string host = hostText;
    // The resolver takes IPv6 addresses without brackets: "[::1]" becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty() || port == 0 || port > 65535)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as digits, so no service name is looked up.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    bool answered = false;
    for (const addrinfo *a = found; a && !answered; a = a->ai_next)
        answered = connectWithin(*a, deadline);
    ::freeaddrinfo(found);
    return answered;
}

} // namespace zvsim
