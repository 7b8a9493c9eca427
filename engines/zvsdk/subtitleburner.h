#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace cv {
namespace freetype {
class FreeType2;
}
} // namespace cv

namespace zvsim {

// The line the engine writes into the local participant's video, in the font file the client names. A font
// that cannot be read as an OpenType, TrueType or collection file is refused and the previous line stays.
class SubtitleBurner
{
public:
    SubtitleBurner();
    ~SubtitleBurner();

    // False (nothing changed) when the font file is missing or not a font.
    bool set(bool enable, const std::string &text, const std::string &fontFile);
    bool enabled() const;
    std::string text() const;
    std::string fontFile() const;
    // Writes the line near the bottom of a BGRA or I420 picture (light text on its luma).
    void burn(uint8_t *data, bool bgra, int width, int height) const;

private:
    mutable std::mutex m_mutex;
    bool m_enabled = false;
    std::string m_text;
    std::string m_fontFile;
    std::shared_ptr<cv::freetype::FreeType2> m_font;
};

} // namespace zvsim
