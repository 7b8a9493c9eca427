#pragma once

#include <string>

namespace zvsim {

// Whether a conference server answers at all: a TCP connection to its host and port, closed at once. A sign-in or
// a join that names a server which does not answer fails as an engine's would, before the world is asked.
class ServerProbe
{
public:
    // host: a name or an address (an IPv6 address with or without brackets). False for an empty host, port 0, a
    // name that does not resolve, and a connection refused or not made within timeoutMs.
    static bool answers(const std::string &host, unsigned int port, int timeoutMs);
};

} // namespace zvsim
