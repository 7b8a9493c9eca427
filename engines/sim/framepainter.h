#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvsim {

// Pixel layouts the engines deliver: planar YUV 4:2:0 (I420) and 32-bit BGRA (B, G, R, A bytes), rows packed.
enum class PixelFormat { I420 = 1, BGRA = 13 };

// Draws the synthetic picture of one stream: a moving diagonal pattern in the stream's own colour, a sweeping
// bar, the participant's name and the engine clock with the frame number. One painter per thread.
// Texts are rasterised once (the name per stream and size, the clock's characters per size and position) and
// blended into each frame pixel for pixel as a direct drawing would paint them, so a steady stream costs no text
// rendering and no allocation per frame.
class FramePainter
{
public:
    static int bufferSize(PixelFormat format, int width, int height);

    // Paints a width x height picture in the given format into dst (bufferSize bytes). Non-ASCII characters
    // of the name are drawn as '?'. Returns false for sizes it cannot paint.
    bool paint(uint8_t *dst, PixelFormat format, int width, int height, const std::string &name, uint32_t seed,
               int64_t frameNumber, int64_t clockMs, bool mirror = false);

    // The picture of a stream whose camera is off: a still dark ground with the participant's name in the middle,
    // so that a viewer does not keep the last moving picture of a camera that stopped. Same sizes as paint().
    bool paintCameraOff(uint8_t *dst, PixelFormat format, int width, int height, const std::string &name);

    // The name as it is drawn.
    static std::string printable(const std::string &utf8);

private:
    // Where a text's dark outline and light fill lie, as one box relative to the pen position the whole
    // string is drawn from (baseline left). Empty when the text has no strokes.
    struct TextSprite
    {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> outline, fill; // width x height each, non-zero where the stroke paints
    };
    struct NameSprite
    {
        std::string name;
        int frameHeight = 0;
        bool usable = false; // false: the name could not be rasterised apart and is drawn directly
        TextSprite sprite;
    };
    // The clock "hh:mm:ss.mmm #N" in groups of character positions: each position sits at its own sub-pixel
    // offset, so each group has its own rasterisation of every text that can stand there. A group holds one
    // position, or two where the font's small sizes draw neighbours too close to tell apart.
    struct ClockGroup
    {
        size_t first = 0;                // the position of its first character
        std::string shape;               // the characters it covers, '0' standing for any digit
        std::vector<TextSprite> sprites; // one per value of its digits, in counting order
    };
    struct ClockGlyphs
    {
        int frameHeight = 0;
        double scale = 0;
        int thickness = 1;
        bool usable = true; // false once a position could not be rasterised apart: the clock is drawn directly
        size_t positions = 0;
        std::vector<ClockGroup> groups;
    };
    static bool isolate(const std::string &text, int prefixAdvance, double scale, int thickness, TextSprite &out);
    static const std::vector<std::string> &standInPrefixes(int advance);
    static int unitAdvance(char c);
    static bool spell(int advance, std::string &out);
    static void blend(uint8_t *plane, int width, int height, const TextSprite &sprite, int x, int y, bool fill);
    static bool inside(const TextSprite &sprite, int x, int y, int width, int height);
    const NameSprite &nameSprite(const std::string &name, int frameHeight, double scale, int thickness);
    ClockGlyphs &clockGlyphs(int frameHeight, double scale, int thickness);
    static bool addClockPosition(ClockGlyphs &clock);
    static bool rasteriseGroup(const ClockGlyphs &clock, ClockGroup &group);
    static bool blendClock(ClockGlyphs &glyphs, uint8_t *plane, int width, int height, const char *clock, int length,
                           int x, int y);

    void paintI420(uint8_t *dst, int width, int height, const std::string &name, uint32_t seed, int64_t frameNumber,
                   int64_t clockMs);
    void blendName(uint8_t *y, int width, int height, const std::string &name, int x, int baseline, double scale,
                   int thickness);
    // Hands an I420 picture painted in i420 (dst itself, or the scratch buffer) out in the asked format, mirrored.
    bool finish(uint8_t *dst, PixelFormat format, int width, int height, const uint8_t *i420, bool mirror);
    std::vector<uint8_t> m_scratch;
    std::vector<uint8_t> m_mirror;
    std::vector<uint8_t> m_pattern;
    std::vector<NameSprite> m_names;
    std::vector<ClockGlyphs> m_clocks;
};

} // namespace zvsim
