/*
 * Feeds the HTTP library's reads from a buffer filled from the channel, and watches its writes to
 * catch each answer's status. beginRequest() clears the request's state; reads then record
 * failures and a broken cap, writes record the status, and endsConnection() combines them. write()
 * uses that verdict to rewrite the answer's head, and GatedServer uses it to leave its request
 * loop.
 */
#include "server/gatedstream.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace qvserver {

GatedStream::GatedStream(ByteChannel &channel)
    : m_channel(channel)
{
}

int64_t GatedStream::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// An answer's head, with whatever it said about keeping the connection replaced by "Connection: close".
std::string closingHead(const std::string &head)
{
    std::string out;
    size_t start = 0;
    while (start < head.size()) {
        size_t end = head.find("\r\n", start);
        end = end == std::string::npos ? head.size() : end + 2;
        const std::string line = head.substr(start, end - start);
        // The empty line ends the head, so the new header has to go in just before it.
        if (line == "\r\n")
            out += "Connection: close\r\n";
        std::string name = line.substr(0, line.find(':'));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The first line is the status line, not a header, and is kept whatever it contains.
        if (start == 0 || (name != "connection" && name != "keep-alive"))
            out += line;
        start = end;
    }
    return out;
}

} // namespace

void GatedStream::beginRequest()
{
    // The buffer and m_capExceeded are left alone: bytes of the next request may already be
    // buffered, and a broken cap holds for the rest of the connection.
    m_readFailed = false;
    m_headRead = false;
    m_statusLineNext = true;
    m_status = 0;
}

bool GatedStream::waitReadable(int timeoutMs)
{
    // Buffered bytes count first, since a whole request may already be here while the socket has
    // nothing more to give.
    return m_bufferStart < m_bufferEnd || m_channel.waitReadable(timeoutMs);
}

bool GatedStream::is_readable() const
{
    return m_bufferStart < m_bufferEnd || m_channel.readable(m_deadlineMs);
}

bool GatedStream::is_writable() const
{
    return m_channel.writable();
}

ssize_t GatedStream::read(char *ptr, size_t size)
{
    if (size == 0)
        return 0;
    if (m_bufferStart == m_bufferEnd) {
        // The deadline matters only when the buffer is empty; bytes already fetched are still
        // handed out after it.
        const ssize_t n = m_deadlineMs > 0 && nowMs() >= m_deadlineMs
                              ? -1
                              : m_channel.readSome(m_buffer, sizeof m_buffer, m_deadlineMs);
        if (n <= 0) {
            m_readFailed = true;
            return n;
        }
        m_bufferStart = 0;
        m_bufferEnd = static_cast<size_t>(n);
    }
    size_t n = std::min(size, m_bufferEnd - m_bufferStart);
    if (m_readAllowance >= 0) {
        if (m_readAllowance == 0) {
            m_capExceeded = true;
            return -1;
        }
        // The cap counts bytes handed out, not fetched: with 10 left and 50 buffered, a read of
        // 100 returns 10 and the next one fails.
        n = std::min<size_t>(n, static_cast<size_t>(m_readAllowance));
        m_readAllowance -= static_cast<int64_t>(n);
    }
    std::memcpy(ptr, m_buffer + m_bufferStart, n);
    m_bufferStart += n;
    return static_cast<ssize_t>(n);
}

bool GatedStream::endsConnection() const
{
    return !m_headRead || m_readFailed || m_capExceeded || m_status == 400;
}

ssize_t GatedStream::write(const char *ptr, size_t size)
{
    // The library writes an answer's head in one piece: "HTTP/1.1 NNN ...", its headers and the empty line.
    if (m_statusLineNext) {
        m_statusLineNext = false;
        // Twelve bytes is the length of "HTTP/1.1 200", with the space at index 8 and the digits
        // at 9 to 11.
        if (size >= 12 && std::memcmp(ptr, "HTTP/1.", 7) == 0 && ptr[8] == ' ' && std::isdigit(ptr[9]) &&
            std::isdigit(ptr[10]) && std::isdigit(ptr[11])) {
            m_status = (ptr[9] - '0') * 100 + (ptr[10] - '0') * 10 + (ptr[11] - '0');
            m_statusLineNext = m_status < 200; // 100 Continue: the answer itself follows
            const std::string piece(ptr, size);
            const size_t headEnd = piece.find("\r\n\r\n");
            if (!m_statusLineNext && endsConnection() && headEnd != std::string::npos) {
                const std::string closing = closingHead(piece.substr(0, headEnd + 4)) + piece.substr(headEnd + 4);
                const ssize_t n = m_channel.write(closing.data(), closing.size());
                // The rewritten head may differ in length, so a full write is reported as the
                // caller's own size, and a partial one as a failure because its count would not
                // match the caller's bytes.
                return n == static_cast<ssize_t>(closing.size()) ? static_cast<ssize_t>(size) : -1;
            }
        }
    }
    return m_channel.write(ptr, size);
}

void GatedStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    m_channel.remoteAddress(ip, port);
}

void GatedStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    m_channel.localAddress(ip, port);
}

} // namespace qvserver
