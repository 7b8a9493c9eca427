#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvsim {

// Pixel layouts the engines deliver: planar YUV 4:2:0 (I420) and 32-bit BGRA (B, G, R, A bytes), rows packed.
enum class PixelFormat { I420 = 1, BGRA = 13 };

// Draws the synthetic picture of one stream: a moving diagonal pattern in the stream's own colour, a sweeping
// bar, the participant's name and the engine clock with the frame number. One painter per thread.
// Texts are rasterised once (the name per stream and size, the clock's characters per size) and blended into
// each frame, so a steady stream costs no text rendering and no allocation per frame.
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
    // A text drawn once: where its outline and its fill lie, relative to the text's origin (baseline left).
    struct TextSprite
    {
        int width = 0, height = 0;
        int originX = 0, originY = 0; // the text origin inside the sprite
        int advance = 0;
        std::vector<uint8_t> outline, fill;
    };
    struct NameSprite
    {
        std::string name;
        int frameHeight = 0;
        TextSprite sprite;
    };
    struct ClockGlyphs
    {
        int frameHeight = 0;
        std::vector<TextSprite> glyphs; // one per character of the clock's alphabet
    };
    static TextSprite rasterise(const std::string &text, double scale, int thickness);
    static void blend(uint8_t *plane, int width, int height, const TextSprite &sprite, int x, int y, bool fill);
    const TextSprite &nameSprite(const std::string &name, int frameHeight, double scale, int thickness);
    const ClockGlyphs &clockGlyphs(int frameHeight, double scale, int thickness);

    void paintI420(uint8_t *dst, int width, int height, const std::string &name, uint32_t seed, int64_t frameNumber,
                   int64_t clockMs);
    std::vector<uint8_t> m_scratch;
    std::vector<uint8_t> m_mirror;
    std::vector<uint8_t> m_pattern;
    std::vector<NameSprite> m_names;
    std::vector<ClockGlyphs> m_clocks;
};

} // namespace zvsim
