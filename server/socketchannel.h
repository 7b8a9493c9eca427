#pragma once

#include "server/bytechannel.h"

#include <openssl/ssl.h>

namespace qvserver {

// An accepted connection's non-blocking socket, in clear or through TLS. Every wait is bounded by the per-operation
// time-out, and a read's (and the handshake's) by the deadline it is given as well.
class SocketChannel : public ByteChannel
{
public:
    // ssl: the connection's TLS state, or null for a clear one; both stay the caller's.
    SocketChannel(int socket, SSL *ssl, int operationTimeoutMs);

    // The TLS handshake, done by the deadline; true at once for a clear connection.
    bool handshake(int64_t deadlineMs);

    ssize_t readSome(char *ptr, size_t size, int64_t deadlineMs) override;
    ssize_t write(const char *ptr, size_t size) override;
    bool readable(int64_t deadlineMs) const override;
    bool writable() const override;
    bool waitReadable(int timeoutMs) override;
    void remoteAddress(std::string &ip, int &port) const override;
    void localAddress(std::string &ip, int &port) const override;
    int socket() const override { return m_socket; }

private:
    // Waits for the socket (POLLIN or POLLOUT) within the operation time-out and the deadline (0: none).
    bool waitFor(short events, int64_t deadlineMs) const;

    int m_socket;
    SSL *m_ssl;
    int m_operationTimeoutMs;
};

} // namespace qvserver
