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

    // Texts: the clock with the frame number at the top, the name at the bottom.
    cv::Mat plane(height, width, CV_8UC1, y);
    const double scale = std::max(0.3, height / 360.0 * 0.9);
    const int thickness = std::max(1, height / 240);
    char clock[64];
    const int64_t t = clockMs < 0 ? 0 : clockMs;
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld.%03lld #%lld", static_cast<long long>(t / 3600000 % 100),
                  static_cast<long long>(t / 60000 % 60), static_cast<long long>(t / 1000 % 60),
                  static_cast<long long>(t % 1000), static_cast<long long>(frameNumber));
    const cv::Point clockAt(std::max(2, width / 40), std::max(12, static_cast<int>(30 * scale)));
    cv::putText(plane, clock, clockAt, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(16), thickness + 2, cv::LINE_8);
    cv::putText(plane, clock, clockAt, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(235), thickness, cv::LINE_8);
    const std::string label = printable(name);
    if (!label.empty()) {
        const cv::Point nameAt(std::max(2, width / 40), height - std::max(6, static_cast<int>(16 * scale)));
        cv::putText(plane, label, nameAt, cv::FONT_HERSHEY_SIMPLEX, scale * 1.2, cv::Scalar(16), thickness + 2,
                    cv::LINE_8);
        cv::putText(plane, label, nameAt, cv::FONT_HERSHEY_SIMPLEX, scale * 1.2, cv::Scalar(235), thickness,
                    cv::LINE_8);
    }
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
