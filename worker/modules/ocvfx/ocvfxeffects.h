// The effects of the ocvfx module, on I420 frames in place: brightness, beautify, quality level and a virtual
// background (blur or a picture) behind a head-and-shoulders person mask.
#ifndef OCVFX_OCVFXEFFECTS_H
#define OCVFX_OCVFXEFFECTS_H

#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>

#include <functional>
#include <stdint.h>
#include <string>

class OcvFxEffects
{
public:
    enum class Background { None, Blur, Image };
    using LogFunc = std::function<void(int level, const std::string &text)>;

    // Looks for the face cascade in moduleDir first, then in the system's OpenCV data.
    explicit OcvFxEffects(const std::string &moduleDir, LogFunc log = LogFunc());

    void setBrightness(int value);
    void setBeautify(int value);
    void setQualityLevel(int value);
    // "" switches the background off, a text containing "blur" blurs it, anything else is a picture to load.
    // A picture that cannot be decoded keeps the previous background and returns false.
    bool setBackground(const std::string &text);
    Background background() const { return m_background; }
    bool hasFaceDetector() const { return m_cascadeLoaded; }

    // Rewrites the frame in place. Odd sizes are left alone: their chroma planes have no agreed size.
    void process(uint32_t width, uint32_t height, uint8_t *i420);

    // Tests and tools: skip detection and use this face (an empty rectangle: no face) in frame coordinates.
    void setFaceOverride(bool enabled, const cv::Rect &face = cv::Rect());
    // The mask used for the last frame (8-bit, 255 = person), at mask resolution.
    const cv::Mat &lastMask() const { return m_mask; }

    // Head ellipse, neck and shoulders drawn for a face (in mask coordinates), feathered; without a face a centred
    // portrait of the same shape. 8-bit, 255 = person.
    static cv::Mat personMask(const cv::Size &size, const cv::Rect *face);

    static void applyBrightness(cv::Mat &y, int value);
    // Smooths skin-coloured parts of the picture; with a region (a person mask of any size) only inside it.
    static void applyBeautify(cv::Mat &y, const cv::Mat &u, const cv::Mat &v, int value,
                              const cv::Mat &region = cv::Mat());
    static void applyQuality(cv::Mat &y, int value);

    static constexpr int kFaceMemoryFrames = 15; // frames a lost face is still used

private:
    void updateMask(const cv::Mat &y, const cv::Size &maskSize);
    // Whether a face seen lately is still followed.
    bool tracking() const { return m_framesSinceFace <= kFaceMemoryFrames && m_lastFace.area() > 0; }
    void composite(cv::Mat &y, cv::Mat &u, cv::Mat &v);
    void log(int level, const std::string &text) const;

    LogFunc m_log;
    int m_brightness = 0;
    int m_beautify = 0;
    int m_quality = 0;
    Background m_background = Background::None;
    cv::Mat m_picture;     // decoded background picture (BGR)
    cv::Mat m_pictureI420; // the picture fitted to the last frame size
    cv::Size m_pictureSize;

    cv::CascadeClassifier m_cascade;
    bool m_cascadeLoaded = false;
    bool m_faceOverride = false;
    cv::Rect m_overrideFace;
    cv::Rect m_lastFace; // frame coordinates; empty when none
    int m_framesSinceFace = 1000;
    uint64_t m_frameIndex = 0;
    cv::Mat m_mask;
    cv::Mat m_work[5];
    cv::Mat m_detectImage; // the compositing's buffers, kept from frame to frame
    bool m_warnedOdd = false;
};

#endif
