#include "engines/sim/framepainter.h"

#include <libyuv.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstring>

namespace zvsim {

namespace {
constexpr int kMaxDimension = 8192;
constexpr int kStripe = 32;
constexpr size_t kMaxCachedNames = 64; // beyond this the cache starts over: names rarely change in a call
constexpr size_t kMaxCachedSizes = 8;
constexpr char kClockAlphabet[] = "0123456789:.# ";
constexpr uint8_t kTextDark = 16, kTextLight = 235;

int half(int v)
{
    return (v + 1) / 2;
}
} // namespace

int FramePainter::bufferSize(PixelFormat format, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return 0;
    if (format == PixelFormat::BGRA)
        return width * height * 4;
    if (format == PixelFormat::I420)
        return width * height + 2 * half(width) * half(height);
    return 0;
}

std::string FramePainter::printable(const std::string &utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
        } else if ((c & 0xC0) != 0x80) {
            out += '?'; // first byte of a multi-byte character; continuation bytes are skipped
        }
    }
    return out;
}

void FramePainter::paintI420(uint8_t *dst, int width, int height, const std::string &name, uint32_t seed,
                             int64_t frameNumber, int64_t clockMs)
{
    const int hw = half(width), hh = half(height);
    uint8_t *y = dst;
    uint8_t *u = dst + width * height;
    uint8_t *v = u + hw * hh;

    // The pattern: one precomputed line, copied row by row with a shift, so the stripes move diagonally.
    const int period = 2 * kStripe;
    const size_t patternLength = static_cast<size_t>(width + period);
    if (m_pattern.size() != patternLength) {
        m_pattern.resize(patternLength);
        for (size_t x = 0; x < patternLength; ++x)
            m_pattern[x] = ((x / kStripe) % 2) ? 150 : 90;
    }
    const int shift = static_cast<int>((frameNumber * 2) % period);
    for (int row = 0; row < height; ++row)
        std::memcpy(y + static_cast<size_t>(row) * width, m_pattern.data() + (row + shift) % period, width);

    // Each stream has its own tint.
    std::memset(u, static_cast<int>(64 + (seed * 37) % 128), static_cast<size_t>(hw) * hh);
    std::memset(v, static_cast<int>(64 + (seed * 91) % 128), static_cast<size_t>(hw) * hh);

    // A bright bar sweeping from left to right.
    const int barWidth = std::max(2, width / 24);
    const int barX = static_cast<int>((frameNumber * std::max(1, width / 90)) % std::max(1, width - barWidth + 1));
    libyuv::I420Rect(y, width, u, hw, v, hw, barX, 0, barWidth, height, 235, 128, 128);

    // Texts: the clock with the frame number at the top, the name at the bottom; outlines first, so that no
    // character's outline covers its neighbour's fill.
    const double scale = std::max(0.3, height / 360.0 * 0.9);
    const int thickness = std::max(1, height / 240);
    char clock[64];
    const int64_t t = clockMs < 0 ? 0 : clockMs;
    const int clockLength = std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld.%03lld #%lld",
                                          static_cast<long long>(t / 3600000 % 100),
                                          static_cast<long long>(t / 60000 % 60), static_cast<long long>(t / 1000 % 60),
                                          static_cast<long long>(t % 1000), static_cast<long long>(frameNumber));
    const ClockGlyphs &glyphs = clockGlyphs(height, scale, thickness);
    const int clockX = std::max(2, width / 40), clockY = std::max(12, static_cast<int>(30 * scale));
    for (const bool fill : {false, true}) {
        int x = clockX;
        for (int i = 0; i < clockLength && i < static_cast<int>(sizeof clock); ++i) {
            const char *at = std::strchr(kClockAlphabet, clock[i]);
            if (!at || !*at)
                continue;
            const TextSprite &glyph = glyphs.glyphs[static_cast<size_t>(at - kClockAlphabet)];
            blend(y, width, height, glyph, x, clockY, fill);
            x += glyph.advance;
        }
    }
    const TextSprite &label = nameSprite(name, height, scale * 1.2, thickness);
    if (label.width > 0) {
        const int nameX = std::max(2, width / 40), nameY = height - std::max(6, static_cast<int>(16 * scale));
        blend(y, width, height, label, nameX, nameY, false);
        blend(y, width, height, label, nameX, nameY, true);
    }
}

FramePainter::TextSprite FramePainter::rasterise(const std::string &text, double scale, int thickness)
{
    TextSprite sprite;
    if (text.empty())
        return sprite;
    int baseline = 0;
    const cv::Size size = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, scale, thickness + 2, &baseline);
    const int pad = thickness + 2;
    sprite.width = size.width + 2 * pad;
    sprite.height = size.height + baseline + 2 * pad;
    sprite.originX = pad;
    sprite.originY = pad + size.height;
    sprite.advance = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, scale, thickness, &baseline).width;
    cv::Mat outline(sprite.height, sprite.width, CV_8UC1, cv::Scalar(0));
    cv::Mat fill(sprite.height, sprite.width, CV_8UC1, cv::Scalar(0));
    const cv::Point origin(sprite.originX, sprite.originY);
    cv::putText(outline, text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), thickness + 2, cv::LINE_8);
    cv::putText(fill, text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), thickness, cv::LINE_8);
    sprite.outline.assign(outline.data, outline.data + outline.total());
    sprite.fill.assign(fill.data, fill.data + fill.total());
    return sprite;
}

void FramePainter::blend(uint8_t *plane, int width, int height, const TextSprite &sprite, int x, int y, bool fill)
{
    const std::vector<uint8_t> &mask = fill ? sprite.fill : sprite.outline;
    const uint8_t value = fill ? kTextLight : kTextDark;
    const int left = x - sprite.originX, top = y - sprite.originY;
    const int fromRow = std::max(0, -top), toRow = std::min(sprite.height, height - top);
    const int fromCol = std::max(0, -left), toCol = std::min(sprite.width, width - left);
    for (int row = fromRow; row < toRow; ++row) {
        const uint8_t *m = mask.data() + static_cast<size_t>(row) * sprite.width;
        uint8_t *dst = plane + static_cast<size_t>(top + row) * width + left;
        for (int col = fromCol; col < toCol; ++col)
            if (m[col])
                dst[col] = value;
    }
}

const FramePainter::TextSprite &FramePainter::nameSprite(const std::string &name, int frameHeight, double scale,
                                                         int thickness)
{
    for (const NameSprite &n : m_names)
        if (n.frameHeight == frameHeight && n.name == name)
            return n.sprite;
    if (m_names.size() >= kMaxCachedNames)
        m_names.clear();
    m_names.push_back({name, frameHeight, rasterise(printable(name), scale, thickness)});
    return m_names.back().sprite;
}

const FramePainter::ClockGlyphs &FramePainter::clockGlyphs(int frameHeight, double scale, int thickness)
{
    for (const ClockGlyphs &c : m_clocks)
        if (c.frameHeight == frameHeight)
            return c;
    if (m_clocks.size() >= kMaxCachedSizes)
        m_clocks.clear();
    ClockGlyphs glyphs;
    glyphs.frameHeight = frameHeight;
    for (const char *c = kClockAlphabet; *c; ++c)
        glyphs.glyphs.push_back(rasterise(std::string(1, *c), scale, thickness));
    m_clocks.push_back(std::move(glyphs));
    return m_clocks.back();
}

bool FramePainter::paint(uint8_t *dst, PixelFormat format, int width, int height, const std::string &name,
                         uint32_t seed, int64_t frameNumber, int64_t clockMs, bool mirror)
{
    const int size = bufferSize(format, width, height);
    if (dst == nullptr || size == 0)
        return false;
    const int i420Size = bufferSize(PixelFormat::I420, width, height);
    const int hw = half(width), hh = half(height);
    uint8_t *i420 = dst;
    if (format != PixelFormat::I420 || mirror) {
        m_scratch.resize(static_cast<size_t>(i420Size));
        i420 = m_scratch.data();
    }
    paintI420(i420, width, height, name, seed, frameNumber, clockMs);
    const uint8_t *y = i420, *u = i420 + width * height, *v = u + hw * hh;
    if (mirror) {
        uint8_t *out = dst;
        if (format != PixelFormat::I420) {
            m_mirror.resize(static_cast<size_t>(i420Size));
            out = m_mirror.data();
        }
        libyuv::I420Mirror(y, width, u, hw, v, hw, out, width, out + width * height, hw, out + width * height + hw * hh,
                           hw, width, height);
        y = out, u = out + width * height, v = u + hw * hh;
        if (format == PixelFormat::I420)
            return true;
    }
    if (format == PixelFormat::BGRA) // libyuv's "ARGB" is B, G, R, A in memory
        return libyuv::I420ToARGB(y, width, u, hw, v, hw, dst, width * 4, width, height) == 0;
    return true;
}

} // namespace zvsim
