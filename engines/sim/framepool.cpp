/*
 * Lends byte buffers of an exact length and takes them back by address and token. A returned
 * buffer stays idle for the next acquire of its length, or is freed once enough are idle. Each
 * buffer is either lent or idle, so m_lent and m_idle must change together with the lent flag,
 * under m_mutex.
 */
#include "engines/sim/framepool.h"

namespace zvsim {

namespace {
constexpr size_t kExpectedBuffers = 128; // a gallery of 25 streams with a few frames of each lent out
} // namespace

FramePool::FramePool(size_t maxIdleBuffers)
    : m_maxIdle(maxIdleBuffers)
{
    m_buffers.reserve(kExpectedBuffers);
}

FrameLoan FramePool::acquire(int length)
{
    if (length <= 0)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    Buffer *buffer = nullptr;
    if (m_idle > 0) {
        for (Buffer &b : m_buffers) {
            if (!b.lent && b.length == length) {
                buffer = &b;
                --m_idle;
                break;
            }
        }
    }
    if (!buffer) {
        m_buffers.emplace_back();
        buffer = &m_buffers.back();
        buffer->bytes.reset(new uint8_t[static_cast<size_t>(length)]);
        buffer->length = length;
    }
    buffer->lent = true;
    ++m_lent;
    buffer->token = m_nextToken++;
    if (m_nextToken <= 0)
        m_nextToken = 1;
    return FrameLoan{buffer->bytes.get(), buffer->length, buffer->token};
}

// The last buffer fills the gap, so order is not kept; reclaimAll walks downwards, so the one
// moved in has already been checked. Callers adjust the counters.
void FramePool::dropLocked(size_t index)
{
    if (index + 1 != m_buffers.size())
        std::swap(m_buffers[index], m_buffers.back());
    m_buffers.pop_back();
}

int FramePool::release(const uint8_t *data, int32_t token)
{
    if (data == nullptr)
        return Unknown;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_buffers.size(); ++i) {
        Buffer &b = m_buffers[i];
        if (b.bytes.get() != data)
            continue;
        if (!b.lent)
            return Unknown;
        // The same memory may be out again: lent as 5, returned, then lent as 6, a second release
        // with 5 is Stale and leaves loan 6 alone.
        if (b.token != token)
            return Stale;
        b.lent = false;
        --m_lent;
        if (m_idle < m_maxIdle)
            ++m_idle;
        else
            dropLocked(i);
        return Ok;
    }
    return Unknown;
}

int FramePool::outstanding() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lent;
}

int FramePool::reclaimAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int n = m_lent;
    // Loans are forgotten, their memory freed: a late hand-back of one of them is Unknown.
    for (size_t i = m_buffers.size(); i-- > 0;)
        if (m_buffers[i].lent)
            dropLocked(i);
    m_lent = 0;
    return n;
}

} // namespace zvsim
