#include "engines/sim/framepainter.h"

#include <libyuv.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zvsim {

namespace {
constexpr int kMaxDimension = 8192;
constexpr int kStripe = 32;
constexpr size_t kMaxCachedNames = 64; // beyond this the cache starts over: names rarely change in a call
constexpr size_t kMaxCachedSizes = 8;
// The clock's shape: what stands before the counter, and how many digits the counter can have.
constexpr char kClockTemplate[] = "00:00:00.000 #";
constexpr size_t kClockFixedSlots = sizeof kClockTemplate - 1;
constexpr size_t kMaxCounterDigits = 19;
constexpr size_t kEagerCounterDigits = 7; // rasterised up front; longer counters add a position when they reach it
constexpr uint8_t kTextDark = 16, kTextLight = 235;

int half(int v)
{
    return (v + 1) / 2;
}

// Draws a text as the sprites reproduce it: the dark rim first, then the light line.
void drawDirectly(cv::Mat &plane, const std::string &text, cv::Point at, double scale, int thickness)
{
    cv::putText(plane, text, at, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(kTextDark), thickness + 2, cv::LINE_8);
    cv::putText(plane, text, at, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(kTextLight), thickness, cv::LINE_8);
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

    // Texts: the clock with the frame number at the top, the name at the bottom, each a light line inside a dark
    // rim two pixels wider; all rims of a text before its lines, so that no character's rim covers its neighbour.
    const double scale = std::max(0.3, height / 360.0 * 0.9);
    const int thickness = std::max(1, height / 240);
    char clock[64];
    const int64_t t = clockMs < 0 ? 0 : clockMs;
    const int clockLength = std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld.%03lld #%lld",
                                          static_cast<long long>(t / 3600000 % 100),
                                          static_cast<long long>(t / 60000 % 60), static_cast<long long>(t / 1000 % 60),
                                          static_cast<long long>(t % 1000), static_cast<long long>(frameNumber));
    const cv::Point clockAt(std::max(2, width / 40), std::max(12, static_cast<int>(30 * scale)));
    ClockGlyphs &glyphs = clockGlyphs(height, scale, thickness);
    if (!blendClock(glyphs, y, width, height, clock, std::min<int>(clockLength, sizeof clock - 1), clockAt.x,
                    clockAt.y)) {
        cv::Mat plane(height, width, CV_8UC1, y);
        drawDirectly(plane, clock, clockAt, scale, thickness);
    }
    blendName(y, width, height, name, std::max(2, width / 40), height - std::max(6, static_cast<int>(16 * scale)),
              scale * 1.2, thickness);
}

void FramePainter::blendName(uint8_t *y, int width, int height, const std::string &name, int x, int baseline,
                             double scale, int thickness)
{
    const NameSprite &label = nameSprite(name, height, scale, thickness);
    if (label.usable && inside(label.sprite, x, baseline, width, height)) {
        blend(y, width, height, label.sprite, x, baseline, false);
        blend(y, width, height, label.sprite, x, baseline, true);
    } else {
        // A name cut by the picture's edge: the cut changes how the edge's strokes are drawn, so it is drawn as is.
        const std::string text = printable(name);
        if (!text.empty()) {
            cv::Mat plane(height, width, CV_8UC1, y);
            drawDirectly(plane, text, cv::Point(x, baseline), scale, thickness);
        }
    }
}

bool FramePainter::paintCameraOff(uint8_t *dst, PixelFormat format, int width, int height, const std::string &name)
{
    const int size = bufferSize(format, width, height);
    if (dst == nullptr || size == 0)
        return false;
    const int hw = half(width), hh = half(height);
    uint8_t *i420 = dst;
    if (format != PixelFormat::I420) {
        m_scratch.resize(static_cast<size_t>(bufferSize(PixelFormat::I420, width, height)));
        i420 = m_scratch.data();
    }
    std::memset(i420, 40, static_cast<size_t>(width) * height);
    std::memset(i420 + width * height, 128, static_cast<size_t>(hw) * hh * 2);
    const double scale = std::max(0.3, height / 360.0 * 0.9) * 1.2;
    const int thickness = std::max(1, height / 240);
    int baseline = 0;
    const cv::Size text = cv::getTextSize(printable(name), cv::FONT_HERSHEY_SIMPLEX, scale, thickness + 2, &baseline);
    blendName(i420, width, height, name, std::max(2, (width - text.width) / 2), (height + text.height) / 2, scale,
              thickness);
    return finish(dst, format, width, height, i420, false);
}

// Rasterises text as the font paints it when prefixAdvance font units of other characters stand before it in the same
// string. The font lays characters out in fixed point, so the text then starts at a fraction of a pixel, and its
// strokes differ from the text drawn on its own; drawing the string itself is the only way to get them. Since each
// character's strokes are drawn on their own, the text's pixels are those the string paints beyond its prefix:
// the pixels a prefix covers itself are taken from another prefix of the same advance that leaves them clear.
// Fails (and the caller draws directly) when that leaves a pixel undecided.
bool FramePainter::isolate(const std::string &text, int prefixAdvance, double scale, int thickness, TextSprite &out)
{
    out = TextSprite();
    if (text.empty())
        return true;
    // One canvas geometry for both strokes, wide enough for the prefix and the text with room on every side;
    // nothing drawn may touch its border, so that nothing is cut.
    int baseline = 0;
    const cv::Size size = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, scale, thickness + 2, &baseline);
    const int pad = thickness + 10;
    const int64_t fixedScale = std::llround(scale * 65536);
    const int penX = static_cast<int>(prefixAdvance * fixedScale >> 16);
    const cv::Point origin(pad, size.height + pad);
    const cv::Size canvasSize(origin.x + penX + size.width + 2 * pad, origin.y + baseline + size.height / 2 + pad);
    const std::vector<std::string> &prefixes = standInPrefixes(prefixAdvance);

    cv::Mat masks[2];
    cv::Rect box;
    for (int pass = 0; pass < 2; ++pass) {
        const int stroke = pass == 0 ? thickness + 2 : thickness;
        // Where the text can paint: its strokes drawn on their own at the whole pixel of its pen position (in the
        // font's fixed point, as the drawing computes it); the fraction of a pixel the real position adds moves
        // every stroke by less than a pixel, so the text paints within a pixel of these.
        cv::Mat alone = cv::Mat::zeros(canvasSize, CV_8UC1);
        cv::putText(alone, text, origin + cv::Point(penX, 0), cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), stroke,
                    cv::LINE_8);
        const cv::Rect drawn = cv::boundingRect(alone);
        if (drawn.area() == 0)
            return true; // nothing but spaces
        const cv::Rect region(drawn.x - 2, drawn.y - 2, drawn.width + 4, drawn.height + 4);
        if ((region & cv::Rect(1, 1, canvasSize.width - 2, canvasSize.height - 2)) != region)
            return false;
        cv::Mat within;
        cv::dilate(alone(region), within, cv::Mat::ones(3, 3, CV_8UC1));

        // The text drawn after each stand-in prefix of the same advance: what the text adds is its own; a pixel the
        // prefix covers itself is settled by another prefix that leaves it clear.
        cv::Mat own = cv::Mat::zeros(region.size(), CV_8UC1), covered = within.clone();
        cv::Mat before(canvasSize, CV_8UC1), after(canvasSize, CV_8UC1);
        bool settled = false;
        for (const std::string &prefix : prefixes) {
            before.setTo(0);
            after.setTo(0);
            cv::putText(before, prefix, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), stroke, cv::LINE_8);
            cv::putText(after, prefix + text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), stroke,
                        cv::LINE_8);
            cv::Mat added;
            cv::bitwise_and(after(region), ~before(region), added);
            cv::bitwise_or(own, added, own);
            cv::bitwise_and(covered, before(region), covered);
            if (cv::countNonZero(covered) == 0) {
                settled = true;
                break;
            }
        }
        if (!settled)
            return false;
        // What was found must lie where the text can paint.
        cv::Mat stray;
        cv::bitwise_and(own, ~within, stray);
        if (cv::countNonZero(stray) != 0)
            return false;
        masks[pass] = cv::Mat::zeros(canvasSize, CV_8UC1);
        own.copyTo(masks[pass](region));
        const cv::Rect painted = cv::boundingRect(masks[pass]);
        box = box.area() == 0 ? painted : (box | painted);
    }
    out.left = box.x - origin.x;
    out.top = box.y - origin.y;
    out.width = box.width;
    out.height = box.height;
    const cv::Mat outline = masks[0](box).clone(), fill = masks[1](box).clone();
    out.outline.assign(outline.data, outline.data + outline.total());
    out.fill.assign(fill.data, fill.data + fill.total());
    return true;
}

const std::vector<std::string> &FramePainter::standInPrefixes(int advance)
{
    // Strings of the given advance (in font units), each ending in a different character: spaces first, which
    // leave the text's surroundings clear, then every other character.
    thread_local std::vector<std::pair<int, std::vector<std::string>>> cache;
    for (const auto &entry : cache)
        if (entry.first == advance)
            return entry.second;
    std::vector<std::string> prefixes;
    if (advance == 0) {
        prefixes.emplace_back();
    } else {
        for (char last = ' '; last < 0x7f; ++last) {
            std::string lead;
            const int rest = advance - unitAdvance(last);
            if (rest >= 0 && spell(rest, lead))
                prefixes.push_back(lead + last);
        }
    }
    if (cache.size() >= 256)
        cache.clear();
    cache.emplace_back(advance, std::move(prefixes));
    return cache.back().second;
}

int FramePainter::unitAdvance(char c)
{
    // The font's advance of each printable character, in font units: at scale 1 and no stroke the text width is
    // exactly their sum.
    static const std::vector<int> advances = [] {
        std::vector<int> a(0x7f, 0);
        for (char ch = ' '; ch < 0x7f; ++ch) {
            int baseline = 0;
            a[static_cast<size_t>(ch)] =
                cv::getTextSize(std::string(1, ch), cv::FONT_HERSHEY_SIMPLEX, 1.0, 0, &baseline).width;
        }
        return a;
    }();
    const auto index = static_cast<unsigned char>(c);
    return index < advances.size() ? advances[index] : 0;
}

bool FramePainter::spell(int advance, std::string &out)
{
    // As few drawn characters as possible first, then spaces, so that whatever they draw stays far to the left.
    const int space = unitAdvance(' ');
    for (int spaces = advance / space; spaces >= 0; --spaces) {
        const int rest = advance - spaces * space;
        std::string lead;
        bool found = rest == 0;
        for (char a = '!'; !found && a < 0x7f; ++a)
            if (unitAdvance(a) == rest) {
                lead = std::string(1, a);
                found = true;
            }
        for (char a = '!'; !found && a < 0x7f; ++a)
            for (char b = '!'; !found && b < 0x7f; ++b)
                if (unitAdvance(a) + unitAdvance(b) == rest) {
                    lead = std::string{a, b};
                    found = true;
                }
        if (found) {
            out = lead + std::string(static_cast<size_t>(spaces), ' ');
            return true;
        }
    }
    return false;
}

void FramePainter::blend(uint8_t *plane, int width, int height, const TextSprite &sprite, int x, int y, bool fill)
{
    const std::vector<uint8_t> &mask = fill ? sprite.fill : sprite.outline;
    const uint8_t value = fill ? kTextLight : kTextDark;
    const int left = x + sprite.left, top = y + sprite.top;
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

bool FramePainter::inside(const TextSprite &sprite, int x, int y, int width, int height)
{
    // A pixel clear of the edge: a stroke ending within half a pixel of it would be cut, and the cut moves the
    // pixels along the whole stroke.
    if (sprite.width == 0)
        return true;
    return x + sprite.left >= 1 && y + sprite.top >= 1 && x + sprite.left + sprite.width <= width - 1 &&
           y + sprite.top + sprite.height <= height - 1;
}

const FramePainter::NameSprite &FramePainter::nameSprite(const std::string &name, int frameHeight, double scale,
                                                         int thickness)
{
    for (const NameSprite &n : m_names)
        if (n.frameHeight == frameHeight && n.name == name)
            return n;
    if (m_names.size() >= kMaxCachedNames)
        m_names.clear();
    NameSprite n;
    n.name = name;
    n.frameHeight = frameHeight;
    n.usable = isolate(printable(name), 0, scale, thickness, n.sprite);
    m_names.push_back(std::move(n));
    return m_names.back();
}

FramePainter::ClockGlyphs &FramePainter::clockGlyphs(int frameHeight, double scale, int thickness)
{
    for (ClockGlyphs &c : m_clocks)
        if (c.frameHeight == frameHeight)
            return c;
    if (m_clocks.size() >= kMaxCachedSizes)
        m_clocks.clear();
    ClockGlyphs glyphs;
    glyphs.frameHeight = frameHeight;
    glyphs.scale = scale;
    glyphs.thickness = thickness;
    // Every digit shares one advance, so each position of the clock lies at the same place whatever it shows.
    for (char d = '1'; d <= '9'; ++d)
        glyphs.usable = glyphs.usable && unitAdvance(d) == unitAdvance('0');
    glyphs.groups.reserve(kClockFixedSlots + kMaxCounterDigits);
    while (glyphs.usable && glyphs.positions < kClockFixedSlots + kEagerCounterDigits)
        glyphs.usable = addClockPosition(glyphs);
    m_clocks.push_back(std::move(glyphs));
    return m_clocks.back();
}

bool FramePainter::rasteriseGroup(const ClockGlyphs &clock, ClockGroup &group)
{
    int advance = 0;
    for (size_t i = 0; i < group.first; ++i)
        advance += unitAdvance(i < kClockFixedSlots ? kClockTemplate[i] : '0');
    const auto digits = static_cast<int>(std::count(group.shape.begin(), group.shape.end(), '0'));
    int values = 1;
    for (int i = 0; i < digits; ++i)
        values *= 10;
    group.sprites.clear();
    group.sprites.resize(static_cast<size_t>(values));
    for (int value = 0; value < values; ++value) {
        std::string text = group.shape;
        int rest = value;
        for (auto c = text.rbegin(); c != text.rend(); ++c)
            if (*c == '0') {
                *c = static_cast<char>('0' + rest % 10);
                rest /= 10;
            }
        if (!isolate(text, advance, clock.scale, clock.thickness, group.sprites[static_cast<size_t>(value)]))
            return false;
    }
    return true;
}

bool FramePainter::addClockPosition(ClockGlyphs &clock)
{
    const size_t index = clock.positions;
    char shown = index < kClockFixedSlots ? kClockTemplate[index] : '0';
    if (std::isdigit(static_cast<unsigned char>(shown)))
        shown = '0';
    ClockGroup alone;
    alone.first = index;
    alone.shape = std::string(1, shown);
    if (rasteriseGroup(clock, alone)) {
        clock.groups.push_back(std::move(alone));
        ++clock.positions;
        return true;
    }
    // Too close to its neighbour to tell apart: the two are rasterised together, as one text.
    if (clock.groups.empty())
        return false;
    ClockGroup joined = clock.groups.back();
    joined.shape += shown;
    if (std::count(joined.shape.begin(), joined.shape.end(), '0') > 2 || !rasteriseGroup(clock, joined))
        return false;
    clock.groups.back() = std::move(joined);
    ++clock.positions;
    return true;
}

bool FramePainter::blendClock(ClockGlyphs &glyphs, uint8_t *plane, int width, int height, const char *clock, int length,
                              int x, int y)
{
    if (!glyphs.usable || length > static_cast<int>(kClockFixedSlots + kMaxCounterDigits))
        return false;
    while (glyphs.positions < static_cast<size_t>(length)) { // a counter longer than any before at this size
        glyphs.usable = addClockPosition(glyphs);
        if (!glyphs.usable)
            return false;
    }
    // The sprite of each group for what the clock shows there; none when the clock has another shape.
    const auto spriteOf = [&](const ClockGroup &group) -> const TextSprite * {
        size_t value = 0;
        for (size_t i = 0; i < group.shape.size(); ++i) {
            const auto c = static_cast<unsigned char>(clock[group.first + i]);
            if (group.shape[i] != '0') {
                if (c != static_cast<unsigned char>(group.shape[i]))
                    return nullptr;
            } else if (std::isdigit(c)) {
                value = value * 10 + (c - '0');
            } else {
                return nullptr;
            }
        }
        return &group.sprites[value];
    };
    size_t used = 0;
    while (used < glyphs.groups.size() && glyphs.groups[used].first < static_cast<size_t>(length))
        ++used;
    if (used == 0 ||
        glyphs.groups[used - 1].first + glyphs.groups[used - 1].shape.size() != static_cast<size_t>(length))
        return false; // the clock ends inside a group
    for (size_t g = 0; g < used; ++g) {
        const TextSprite *sprite = spriteOf(glyphs.groups[g]);
        if (!sprite || !inside(*sprite, x, y, width, height))
            return false; // not the clock's usual shape, or cut by the picture's edge
    }
    for (const bool fill : {false, true})
        for (size_t g = 0; g < used; ++g)
            blend(plane, width, height, *spriteOf(glyphs.groups[g]), x, y, fill);
    return true;
}

bool FramePainter::paint(uint8_t *dst, PixelFormat format, int width, int height, const std::string &name,
                         uint32_t seed, int64_t frameNumber, int64_t clockMs, bool mirror)
{
    const int size = bufferSize(format, width, height);
    if (dst == nullptr || size == 0)
        return false;
    const int i420Size = bufferSize(PixelFormat::I420, width, height);
    uint8_t *i420 = dst;
    if (format != PixelFormat::I420 || mirror) {
        m_scratch.resize(static_cast<size_t>(i420Size));
        i420 = m_scratch.data();
    }
    paintI420(i420, width, height, name, seed, frameNumber, clockMs);
    return finish(dst, format, width, height, i420, mirror);
}

bool FramePainter::finish(uint8_t *dst, PixelFormat format, int width, int height, const uint8_t *i420, bool mirror)
{
    const int i420Size = bufferSize(PixelFormat::I420, width, height);
    const int hw = half(width), hh = half(height);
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
