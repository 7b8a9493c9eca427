#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zvsim {

// A buffer lent out with a frame. The token tells a late hand-back of a reused buffer from the current loan.
struct FrameLoan
{
    uint8_t *data = nullptr;
    int length = 0;
    int32_t token = 0;
};

// Pixel buffers for delivered frames. A buffer stays the receiver's until it is handed back; handed-back
// buffers are reused for later frames of the same size. Thread-safe. Once a call is steady, lending and taking
// back allocate nothing: the buffers' records live in one array that only grows with the number of buffers.
class FramePool
{
public:
    enum Result { Ok = 0, Unknown = -1, Stale = -2 };

    explicit FramePool(size_t maxIdleBuffers = 64);
    FrameLoan acquire(int length);
    // Ok, or Unknown for a buffer that is not lent out (never lent, or handed back already), or Stale for
    // a buffer that is lent out again under another token.
    int release(const uint8_t *data, int32_t token);
    int outstanding() const;
    // Hands back every loan (engine shutdown); returns how many there were.
    int reclaimAll();

private:
    struct Buffer
    {
        std::unique_ptr<uint8_t[]> bytes;
        int length = 0;
        int32_t token = 0;
        bool lent = false;
    };
    void dropLocked(size_t index);

    mutable std::mutex m_mutex;
    std::vector<Buffer> m_buffers; // lent and idle alike
    size_t m_idle = 0;
    int m_lent = 0;
    size_t m_maxIdle;
    int32_t m_nextToken = 1;
};

} // namespace zvsim
