/*
 * Moves bytes between a connected socket and the server, in clear or through an OpenSSL session,
 * and turns non-blocking calls into bounded waits. Reading, writing and the handshake share one
 * pattern: try the operation first, poll through waitFor in the wanted direction when it would
 * block, then try again. A null m_ssl selects the clear path. No bytes are buffered here, but the
 * TLS session may hold decrypted ones, so the readiness checks ask it before the socket.
 */
#include "server/socketchannel.h"

#include "server/gatedstream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <openssl/err.h>

#include <algorithm>
#include <cerrno>

namespace qvserver {

namespace {

// For a family other than IPv4 and IPv6, ip becomes empty and port keeps the caller's value.
void addressOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {0};
    if (address.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

} // namespace

SocketChannel::SocketChannel(int socket, SSL *ssl, int operationTimeoutMs)
    : m_socket(socket),
      m_ssl(ssl),
      m_operationTimeoutMs(operationTimeoutMs)
{
}

bool SocketChannel::waitFor(short events, int64_t deadlineMs) const
{
    // The earlier limit wins: with a 5000 ms time-out and a deadline 2000 ms away, the wait ends
    // after 2000 ms. The deadline is a moment on the clock of GatedStream::nowMs(), not a
    // duration.
    int64_t until = GatedStream::nowMs() + m_operationTimeoutMs;
    if (deadlineMs > 0)
        until = std::min(until, deadlineMs);
    for (;;) {
        // Worked out again each round, so a poll cut short by a signal does not lengthen the wait.
        const int64_t left = until - GatedStream::nowMs();
        if (left <= 0)
            return false;
        pollfd fd{m_socket, events, 0};
        const int n = ::poll(&fd, 1, static_cast<int>(left));
        // Errors and hang-ups also wake poll; the caller's next read or write then reports them.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

bool SocketChannel::handshake(int64_t deadlineMs)
{
    if (!m_ssl)
        return true;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, where a leftover entry could make
        // a plain "try again" look like a failure.
        ERR_clear_error();
        const int rc = SSL_accept(m_ssl);
        if (rc == 1)
            return true;
        const int error = SSL_get_error(m_ssl, rc);
        if (error == SSL_ERROR_WANT_READ) {
            // Each round gets a fresh operation time-out, so it is the deadline that caps the
            // handshake as a whole.
            if (!waitFor(POLLIN, deadlineMs))
                return false;
        } else if (error == SSL_ERROR_WANT_WRITE) {
            if (!waitFor(POLLOUT | POLLIN, deadlineMs)) // bounded by the deadline too
                return false;
        } else {
            return false;
        }
    }
}

bool SocketChannel::waitReadable(int timeoutMs)
{
    // Decrypted bytes can wait in the session while the socket has nothing left, and poll alone
    // would miss them.
    if (m_ssl && SSL_pending(m_ssl) > 0)
        return true;
    // The caller's time is used as it is: 0 only looks, and a negative value waits without limit.
    pollfd fd{m_socket, POLLIN, 0};
    int n;
    do {
        n = ::poll(&fd, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

bool SocketChannel::readable(int64_t deadlineMs) const
{
    if (m_ssl && SSL_pending(m_ssl) > 0)
        return true;
    return waitFor(POLLIN, deadlineMs);
}

bool SocketChannel::writable() const
{
    // The deadline bounds reading the request (and the handshake), not sending the answer.
    return waitFor(POLLOUT, 0);
}

ssize_t SocketChannel::readSome(char *ptr, size_t size, int64_t deadlineMs)
{
    for (;;) {
        if (m_ssl) {
            ERR_clear_error();
            // SSL_read takes an int length, so one call asks for at most 1 MiB.
            const int n = SSL_read(m_ssl, ptr, static_cast<int>(std::min<size_t>(size, 1 << 20)));
            if (n > 0)
                return n;
            const int error = SSL_get_error(m_ssl, n);
            if (error == SSL_ERROR_WANT_READ) {
                if (!waitFor(POLLIN, deadlineMs))
                    return -1;
                continue;
            }
            // TLS may have to send before it can go on reading, so the wait follows the session's
            // answer, not the direction of the call.
            if (error == SSL_ERROR_WANT_WRITE) {
                if (!waitFor(POLLOUT, deadlineMs))
                    return -1;
                continue;
            }
            // The peer's orderly TLS close gives 0, like the end of a clear stream; other failures
            // give -1.
            return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
        }
        const ssize_t n = ::recv(m_socket, ptr, size, 0);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        if (!waitFor(POLLIN, deadlineMs))
            return -1;
    }
}

ssize_t SocketChannel::write(const char *ptr, size_t size)
{
    // Counts what has gone out. If 3000 of 5000 bytes were sent before a failure, the result is
    // 3000; -1 means that nothing was sent.
    size_t done = 0;
    while (done < size) {
        if (m_ssl) {
            ERR_clear_error();
            // After a "try again" OpenSSL expects the same data once more; done has not moved, so
            // the arguments are identical.
            const int n = SSL_write(m_ssl, ptr + done, static_cast<int>(std::min<size_t>(size - done, 1 << 20)));
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            const int error = SSL_get_error(m_ssl, n);
            if ((error == SSL_ERROR_WANT_WRITE && waitFor(POLLOUT, 0)) ||
                (error == SSL_ERROR_WANT_READ && waitFor(POLLIN, 0)))
                continue;
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which ends the
        // process by default.
        const ssize_t n = ::send(m_socket, ptr + done, size - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLOUT, 0))
            continue;
        return done > 0 ? static_cast<ssize_t>(done) : -1;
    }
    return static_cast<ssize_t>(done);
}

void SocketChannel::remoteAddress(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // On failure ip and port stay as the caller set them.
    if (::getpeername(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void SocketChannel::localAddress(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}

} // namespace qvserver
