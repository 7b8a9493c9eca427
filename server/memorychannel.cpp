/*
 * Plays a connection from memory: reads advance an offset through the input string, and writes are
 * appended to a second string.
 */
#include "server/memorychannel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qvserver {

MemoryChannel::MemoryChannel(std::string input)
    : m_input(std::move(input))
{
}

ssize_t MemoryChannel::readSome(char *ptr, size_t size, int64_t)
{
    // Once all input has been read n is 0, the usual sign of end of stream.
    const size_t n = std::min(size, m_input.size() - m_read);
    std::memcpy(ptr, m_input.data() + m_read, n);
    m_read += n;
    return static_cast<ssize_t>(n);
}

ssize_t MemoryChannel::write(const char *ptr, size_t size)
{
    m_written.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void MemoryChannel::remoteAddress(std::string &ip, int &port) const
{
    ip = "127.0.0.1";
    port = 40000;
}

void MemoryChannel::localAddress(std::string &ip, int &port) const
{
    ip = "127.0.0.1";
    port = 8080;
}

} // namespace qvserver
