#pragma once

#include <QtGlobal>

namespace zv_app {
namespace platform {

// Who is at the other end of a connected local (Unix domain) socket.
class CLocalPeer
{
public:
    // The user id of the peer process, or -1 when the kernel does not tell.
    static qint64 peerUid(qintptr socketDescriptor);
    // True when the peer runs as the same user as this process.
    static bool isSameUser(qintptr socketDescriptor);
};

} // namespace platform
} // namespace zv_app
