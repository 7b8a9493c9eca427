#pragma once

#include "server/bytechannel.h"

#include <httplib.h>

#include <cstdint>
#include <string>

namespace qvserver {

// One connection as the HTTP library reads and writes it, over a ByteChannel. Reading is bounded by a deadline the
// server sets for the part of the request being read (its head; then its body), so a peer that trickles bytes
// cannot hold a serving thread past it. The bytes read after the head may be capped as well (a chunked body, which
// names no length).
class GatedStream : public httplib::Stream
{
public:
    explicit GatedStream(ByteChannel &channel);

    // Steady-clock milliseconds by which the current read must be done; 0: none.
    void setDeadline(int64_t deadlineMs) { m_deadlineMs = deadlineMs; }
    // From now on at most this many more bytes may be read; -1: no cap. Past it every read fails.
    void capRemainingReads(int64_t bytes) { m_readAllowance = bytes; }
    bool capExceeded() const { return m_capExceeded; }
    // A new request begins: what follows is about it.
    void beginRequest();
    // The request's head has been read and parsed.
    void noteHeadRead() { m_headRead = true; }
    // Whether a read failed (the deadline, a time-out, an error) or found the peer's end during the request: what
    // is left of the connection's bytes may then be out of step with its requests.
    bool readFailed() const { return m_readFailed; }
    // The status of the request's answer, from its status line as written (past any 100 Continue); 0: none yet.
    int answeredStatus() const { return m_status; }
    // Whether the connection must end with this request's answer: its head did not parse, its bytes stopped coming
    // or broke the cap, or it was answered 400. What follows may then be out of step (a body the library stopped
    // reading part way), so it is never taken for a request. The answer itself says so (Connection: close), so that
    // a client does not send its next request into a connection that is closing.
    bool endsConnection() const;
    // Waits until a byte can be read or the time is up (for the next request of a kept-alive connection).
    bool waitReadable(int timeoutMs);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_channel.socket(); }

    static int64_t nowMs();

private:
    ByteChannel &m_channel;
    int64_t m_deadlineMs = 0;
    int64_t m_readAllowance = -1;
    bool m_capExceeded = false;
    bool m_readFailed = false;
    bool m_headRead = false;
    bool m_statusLineNext = false;
    int m_status = 0;
    char m_buffer[4096];
    size_t m_bufferStart = 0;
    size_t m_bufferEnd = 0;
};

} // namespace qvserver
