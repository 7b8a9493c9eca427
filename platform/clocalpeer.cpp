/*
 * Asks the kernel, through SO_PEERCRED, which user opened the other end of a local socket and
 * compares it with this process's effective user.
 */
#include "platform/clocalpeer.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace zv_app {
namespace platform {

qint64 CLocalPeer::peerUid(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return -1;
    struct ucred cred
    { };
    socklen_t len = sizeof(cred);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred))
        return -1;
    return qint64(cred.uid);
}

bool CLocalPeer::isSameUser(qintptr socketDescriptor)
{
    // An unknown peer gives -1, which equals no user id, so the answer is false.
    return peerUid(socketDescriptor) == qint64(::geteuid());
}

} // namespace platform
} // namespace zv_app
