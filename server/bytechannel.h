#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvserver {

// The bytes of one connection under a GatedStream: an accepted socket (SocketChannel), or bytes in memory
// (MemoryChannel) so that the server's request parsing can be fed without a socket. Times are steady-clock
// milliseconds; a deadline of 0 leaves only the channel's own time-out.
class ByteChannel
{
public:
    virtual ~ByteChannel() = default;

    // Some bytes into ptr, waiting at most until the deadline: their count, 0 at the peer's end, -1 on a failure
    // or when the time is up.
    virtual ssize_t readSome(char *ptr, size_t size, int64_t deadlineMs) = 0;
    // All of the bytes, or as many as could be written (-1: none).
    virtual ssize_t write(const char *ptr, size_t size) = 0;
    // Whether a byte (or the peer's end) can be read before the deadline.
    virtual bool readable(int64_t deadlineMs) const = 0;
    virtual bool writable() const = 0;
    // Whether a byte (or the peer's end) can be read within timeoutMs; the keep-alive wait.
    virtual bool waitReadable(int timeoutMs) = 0;
    virtual void remoteAddress(std::string &ip, int &port) const = 0;
    virtual void localAddress(std::string &ip, int &port) const = 0;
    // The socket, or -1 for a channel without one.
    virtual int socket() const = 0;
};

} // namespace qvserver
