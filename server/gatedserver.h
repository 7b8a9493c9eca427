#pragma once

#include "server/connectiongate.h"
#include "server/gatedstream.h"
#include "server/socketchannel.h"

#include <httplib.h>

#include <openssl/ssl.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <memory>
#include <type_traits>
#include <utility>

namespace qvserver {

// The HTTP library's server (Base: httplib::Server or httplib::SSLServer) with each connection served through a
// GatedStream. A connection's TLS handshake and its first request's head must arrive within headDeadlineMs of its
// start, a later request's head within headDeadlineMs of its first byte, and a body within bodyDeadlineMs; a body
// without a length (chunked) may not be read past maxBodyBytes plus its framing. A connection takes no request
// after connectionMs: the one that leaves less than a keep-alive wait of that time is answered as the last. A
// request that does not parse, or whose bytes stop coming, or that is answered 400 (a body that did not parse)
// ends its connection once answered, since what follows it may be out of step; its answer says Connection: close.
// Each peer may hold at most maxPerPeer connections. The serving threads outnumber what one peer may hold, so a
// peer's slow connections leave threads for everyone else; a slow one ends at its deadline.
// What GatedServer allows.
struct GatedLimits
{
    int headDeadlineMs = 10000;
    int bodyDeadlineMs = 60000;
    int operationTimeoutMs = 10000;
    int keepAliveMs = 5000;
    int keepAliveRequests = 100;
    int connectionMs = 60000;
    size_t maxPerPeer = 16;
    size_t threads = 48;
    size_t maxBodyBytes = 8 * 1024 * 1024;
};

template <class Base>
class GatedServer : public Base
{
public:
    using Limits = GatedLimits;

    template <class... Args>
    explicit GatedServer(const Limits &limits, Args &&...args)
        : Base(std::forward<Args>(args)...),
          m_limits(limits),
          m_gate(limits.maxPerPeer)
    {
        const size_t threads = limits.threads;
        this->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    }

    size_t openConnections(int socket) const { return m_gate.openFor(ConnectionGate::peerOf(socket)); }

    // Serves the requests that come over one connection until it ends, fails, breaks a limit or has lived its
    // time: the server's request parsing, over a socket's bytes or any others (the fuzz target's). openedMs: when
    // the connection began (its first request's head is due headDeadlineMs later). True when one was answered.
    bool serveConnection(ByteChannel &channel, int64_t openedMs)
    {
        GatedStream stream(channel);
        stream.setDeadline(openedMs + m_limits.headDeadlineMs);
        const int64_t end = openedMs + m_limits.connectionMs;
        bool served = false;
        for (int count = 0; count < m_limits.keepAliveRequests; ++count) {
            if (count > 0) {
                // The next request of a kept-alive connection: its first byte within the keep-alive time.
                if (GatedStream::nowMs() >= end || !waitForNextRequest(stream))
                    break;
                stream.setDeadline(GatedStream::nowMs() + m_limits.headDeadlineMs);
            }
            const bool last =
                count + 1 == m_limits.keepAliveRequests || GatedStream::nowMs() + m_limits.keepAliveMs >= end;
            stream.capRemainingReads(-1);
            stream.beginRequest();
            bool closed = false;
            const bool ok = this->process_request(stream, last, closed, [this, &stream](httplib::Request &req) {
                // The head is in: the body has a deadline of its own, and one without a length a cap.
                stream.noteHeadRead();
                stream.setDeadline(GatedStream::nowMs() + m_limits.bodyDeadlineMs);
                std::string encoding = req.get_header_value("Transfer-Encoding");
                std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                if (encoding.find("chunked") != std::string::npos)
                    stream.capRemainingReads(static_cast<int64_t>(m_limits.maxBodyBytes + m_limits.maxBodyBytes / 8));
            });
            served = served || ok;
            if (!ok || closed || last || stream.endsConnection())
                break;
        }
        return served;
    }

protected:
    // Serves one accepted connection to its end and closes it (the library calls it on a serving thread).
    bool process_and_close_socket(socket_t sock) override
    {
        const int64_t opened = GatedStream::nowMs();
        const std::string peer = ConnectionGate::peerOf(sock);
        if (!m_gate.admit(peer)) {
            closeSocket(sock);
            return false;
        }
        const int flags = ::fcntl(sock, F_GETFL, 0);
        ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);
        SSL *ssl = nullptr;
        if constexpr (std::is_base_of<httplib::SSLServer, Base>::value) {
            ssl = SSL_new(this->ssl_context());
            if (ssl)
                SSL_set_fd(ssl, sock);
        }
        SocketChannel channel(sock, ssl, m_limits.operationTimeoutMs);
        // The handshake and the first request's head share one deadline, from the connection's start.
        const bool tlsOk = !std::is_base_of<httplib::SSLServer, Base>::value ||
                           (ssl && channel.handshake(opened + m_limits.headDeadlineMs));
        const bool served = tlsOk && serveConnection(channel, opened);
        if (ssl) {
            if (tlsOk)
                SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        closeSocket(sock);
        m_gate.release(peer);
        return served;
    }

private:
    bool waitForNextRequest(GatedStream &stream)
    {
        if (stream.waitReadable(0))
            return true;
        // In short steps, so that a stopping server does not wait for idle connections.
        for (int waited = 0; waited < m_limits.keepAliveMs && this->is_running(); waited += 100) {
            if (stream.waitReadable(100))
                return true;
        }
        return false;
    }

    static void closeSocket(socket_t sock)
    {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }

    Limits m_limits;
    ConnectionGate m_gate;
};

} // namespace qvserver
