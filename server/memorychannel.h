#pragma once

#include "server/bytechannel.h"

namespace qvserver {

// A connection whose bytes are in memory: what the peer sent, then its end; what the server writes is kept. It
// feeds the server's request parsing without a socket (the fuzz target, tests). Nothing waits; the peer is a
// loopback one, as every peer of the server is.
class MemoryChannel : public ByteChannel
{
public:
    explicit MemoryChannel(std::string input);

    // Everything the server wrote, in order.
    const std::string &written() const { return m_written; }

    ssize_t readSome(char *ptr, size_t size, int64_t deadlineMs) override;
    ssize_t write(const char *ptr, size_t size) override;
    bool readable(int64_t) const override { return true; }
    bool writable() const override { return true; }
    bool waitReadable(int) override { return true; }
    void remoteAddress(std::string &ip, int &port) const override;
    void localAddress(std::string &ip, int &port) const override;
    int socket() const override { return -1; }

private:
    std::string m_input;
    size_t m_read = 0;
    std::string m_written;
};

} // namespace qvserver
