#include "engines/sim/framepool.h"

namespace zvsim {

FramePool::FramePool(size_t maxIdleBuffers)
    : m_maxIdle(maxIdleBuffers)
{
}

FrameLoan FramePool::acquire(int length)
{
    if (length <= 0)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    Buffer buffer;
    auto it = m_idle.find(length);
    if (it != m_idle.end()) {
        buffer = std::move(it->second);
        m_idle.erase(it);
    } else {
        buffer.bytes.reset(new uint8_t[static_cast<size_t>(length)]);
        buffer.length = length;
    }
    buffer.token = m_nextToken++;
    if (m_nextToken <= 0)
        m_nextToken = 1;
    FrameLoan loan{buffer.bytes.get(), buffer.length, buffer.token};
    m_lent.emplace(loan.data, std::move(buffer));
    return loan;
}

int FramePool::release(const uint8_t *data, int32_t token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_lent.find(data);
    if (data == nullptr || it == m_lent.end())
        return Unknown;
    if (it->second.token != token)
        return Stale;
    Buffer buffer = std::move(it->second);
    m_lent.erase(it);
    if (m_idle.size() < m_maxIdle)
        m_idle.emplace(buffer.length, std::move(buffer));
    return Ok;
}

int FramePool::outstanding() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_lent.size());
}

int FramePool::reclaimAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int n = static_cast<int>(m_lent.size());
    m_lent.clear();
    return n;
}

} // namespace zvsim
