#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvsim {

// Pixel layouts the engines deliver: planar YUV 4:2:0 (I420) and 32-bit BGRA (B, G, R, A bytes), rows packed.
enum class PixelFormat { I420 = 1, BGRA = 13 };

// Draws the synthetic picture of one stream: a moving diagonal pattern in the stream's own colour, a sweeping
// bar, the participant's name and the engine clock with the frame number. One painter per thread.
class FramePainter
{
public:
    static int bufferSize(PixelFormat format, int width, int height);

    // Paints a width x height picture in the given format into dst (bufferSize bytes). Non-ASCII characters
    // of the name are drawn as '?'. Returns false for sizes it cannot paint.
    bool paint(uint8_t *dst, PixelFormat format, int width, int height, const std::string &name, uint32_t seed,
               int64_t frameNumber, int64_t clockMs, bool mirror = false);

    // The name as it is drawn.
    static std::string printable(const std::string &utf8);

private:
    void paintI420(uint8_t *dst, int width, int height, const std::string &name, uint32_t seed, int64_t frameNumber,
                   int64_t clockMs);
    std::vector<uint8_t> m_scratch;
    std::vector<uint8_t> m_mirror;
    std::vector<uint8_t> m_pattern;
};

} // namespace zvsim
