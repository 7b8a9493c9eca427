/*
 * Draws one line of text straight into raw video frames. set checks and loads the font before it
 * takes the lock, so file reading does not hold up burn, and a failure leaves the previous line in
 * use. burn and the getters share the state under m_mutex.
 */
#include "engines/zvsdk/subtitleburner.h"

#include <opencv2/core.hpp>
#include <opencv2/freetype.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace zvsim {

namespace {
// OpenType (CFF), TrueType (two signatures) and font collections.
bool looksLikeFont(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, sizeof magic))
        return false;
    // The last signature contains zero bytes, so the comparison has to be memcmp over four bytes;
    // a string compare would stop early.
    static const char *const signatures[] = {"OTTO", "true", "ttcf", "\x00\x01\x00\x00"};
    for (const char *s : signatures) {
        if (std::memcmp(magic, s, 4) == 0)
            return true;
    }
    return false;
}
} // namespace

SubtitleBurner::SubtitleBurner() = default;
SubtitleBurner::~SubtitleBurner() = default;

bool SubtitleBurner::set(bool enable, const std::string &text, const std::string &fontFile)
{
    // Switching off ignores the other arguments and keeps the stored text and font.
    if (!enable) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_enabled = false;
        return true;
    }
    if (fontFile.empty() || !looksLikeFont(fontFile))
        return false;
    cv::Ptr<cv::freetype::FreeType2> loaded = cv::freetype::createFreeType2();
    // The signature covers only four bytes, so a damaged font can pass it and still fail to load
    // here.
    try {
        loaded->loadFontData(fontFile, 0);
    } catch (const cv::Exception &) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_font = loaded;
    m_enabled = true;
    m_text = text;
    m_fontFile = fontFile;
    return true;
}

bool SubtitleBurner::enabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

std::string SubtitleBurner::text() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

std::string SubtitleBurner::fontFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fontFile;
}

void SubtitleBurner::burn(uint8_t *data, bool bgra, int width, int height) const
{
    // Held while drawing, so set cannot replace the font or text halfway through a frame.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_enabled || !m_font || m_text.empty() || width <= 0 || height <= 0)
        return;
    // For a height of 720 the size is 40, top is 540 and the band has 80 rows; the text origin
    // lies 60 rows into it, at picture row 600. Below a height of 216 the size stays at 12, and
    // the limits on top and bandHeight keep the band inside the picture.
    const int size = std::max(12, height / 18);
    // The font renderer draws on three-channel pictures only: the band under the line is drawn there and copied
    // back into the picture's own format.
    const int top = std::max(0, height - height / 6 - size - size / 2);
    const int bandHeight = std::min(height - top, size * 2);
    const cv::Point at(width / 20, height - height / 6 - top);
    cv::Mat band;
    if (bgra) {
        // Wraps the caller's pixels without copying, which requires rows packed at width * 4
        // bytes.
        cv::Mat picture(height, width, CV_8UC4, data);
        cv::cvtColor(picture.rowRange(top, top + bandHeight), band, cv::COLOR_BGRA2BGR);
        m_font->putText(band, m_text, at, size, cv::Scalar(255, 255, 255), -1, cv::LINE_AA, true);
        cv::Mat back;
        cv::cvtColor(band, back, cv::COLOR_BGR2BGRA);
        // The size and type already match, so copyTo writes into the caller's buffer instead of
        // allocating. Alpha becomes 255 across the band.
        back.copyTo(picture.rowRange(top, top + bandHeight));
    } else {
        // Only the luma plane at the start of an I420 frame is wrapped; the chroma behind it
        // stays, so the text takes on the picture's tint.
        cv::Mat luma(height, width, CV_8UC1, data);
        cv::cvtColor(luma.rowRange(top, top + bandHeight), band, cv::COLOR_GRAY2BGR);
        m_font->putText(band, m_text, at, size, cv::Scalar(235, 235, 235), -1, cv::LINE_AA, true);
        cv::Mat back;
        cv::cvtColor(band, back, cv::COLOR_BGR2GRAY);
        back.copyTo(luma.rowRange(top, top + bandHeight));
    }
}

} // namespace zvsim
