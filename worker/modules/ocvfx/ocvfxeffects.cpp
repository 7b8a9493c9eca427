#include "ocvfxeffects.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <sys/stat.h>

namespace {

const char *const kCascadeName = "haarcascade_frontalface_default.xml";
const char *const kSystemCascadeDir = "/usr/share/opencv4/haarcascades";
const int kMaskDivisor = 4;  // the mask is computed at a quarter of the frame size
const int kDetectEvery = 3;  // frames between looks for a face already found, near where it was
const int kSearchEvery = 15; // frames between searches of the whole picture while no face is known
const int kFaceMemory = OcvFxEffects::kFaceMemoryFrames;
const int kDetectWidth = 320; // detection runs on a copy this wide
// A search of the whole picture (no face known) looks for faces of at least a tenth of the width, in coarser
// steps of size: a camera's user is nearer than that, and the search costs most of the effects' time otherwise.
const int kSearchMinFace = 32;
const double kSearchScaleStep = 1.25;

bool fileExists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// a = (a * keep + b * (255 - keep)) / 255, rounded, per pixel. Rows are shared out over OpenCV's threads; the
// arithmetic stays in 16 bits (the division by 255 exact as a shift-and-add) so the compiler vectorises it.
void blendWithMask(cv::Mat &a, const cv::Mat &b, const cv::Mat &keep)
{
    CV_Assert(a.size() == b.size() && a.size() == keep.size());
    cv::parallel_for_(
        cv::Range(0, a.rows),
        [&](const cv::Range &rows) {
            const int cols = a.cols; // a local: the byte stores below may alias anything reached by reference
            for (int r = rows.start; r < rows.end; ++r) {
                uint8_t *__restrict pa = a.ptr<uint8_t>(r);
                const uint8_t *__restrict pb = b.ptr<uint8_t>(r);
                const uint8_t *__restrict pm = keep.ptr<uint8_t>(r);
                for (int c = 0; c < cols; ++c) {
                    const uint16_t w = pm[c];
                    const uint16_t t = static_cast<uint16_t>(pa[c] * w + pb[c] * (255 - w) + 128);
                    pa[c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
                }
            }
        },
        std::max(1.0, a.rows / 64.0));
}

// A strong blur worked out at a twelfth of the size and stretched back; tiny and out keep their buffers from one
// frame to the next.
void strongBlur(const cv::Mat &plane, cv::Mat &tiny, cv::Mat &out)
{
    cv::Size small(std::max(1, plane.cols / 12), std::max(1, plane.rows / 12));
    cv::resize(plane, tiny, small, 0, 0, cv::INTER_AREA);
    cv::GaussianBlur(tiny, tiny, cv::Size(0, 0), 1.5);
    cv::resize(tiny, out, plane.size(), 0, 0, cv::INTER_LINEAR);
}

} // namespace

OcvFxEffects::OcvFxEffects(const std::string &moduleDir, LogFunc log)
    : m_log(std::move(log))
{
    for (const std::string &dir : {moduleDir, std::string(kSystemCascadeDir)}) {
        if (dir.empty())
            continue;
        const std::string path = dir + "/" + kCascadeName;
        if (fileExists(path) && m_cascade.load(path)) {
            m_cascadeLoaded = true;
            this->log(4, "ocvfx: face cascade: " + path);
            break;
        }
    }
    if (!m_cascadeLoaded)
        this->log(8, "ocvfx: no face cascade found, using a centred portrait mask");
}

void OcvFxEffects::log(int level, const std::string &text) const
{
    if (m_log)
        m_log(level, text);
}

void OcvFxEffects::setBrightness(int value)
{
    m_brightness = std::clamp(value, 0, 255);
}

void OcvFxEffects::setBeautify(int value)
{
    m_beautify = std::clamp(value, 0, 255);
}

void OcvFxEffects::setQualityLevel(int value)
{
    m_quality = std::clamp(value, 0, 255);
}

bool OcvFxEffects::setBackground(const std::string &text)
{
    if (text.empty()) {
        m_background = Background::None;
        m_picture.release();
        m_pictureI420.release();
        return true;
    }
    if (text.find("blur") != std::string::npos) {
        m_background = Background::Blur;
        return true;
    }
    cv::Mat picture = cv::imread(text, cv::IMREAD_COLOR);
    if (picture.empty()) {
        log(8, "ocvfx: cannot decode background picture, keeping the previous background");
        return false;
    }
    m_picture = picture;
    m_pictureI420.release();
    m_pictureSize = cv::Size();
    m_background = Background::Image;
    return true;
}

void OcvFxEffects::setFaceOverride(bool enabled, const cv::Rect &face)
{
    m_faceOverride = enabled;
    m_overrideFace = face;
}

void OcvFxEffects::applyBrightness(cv::Mat &y, int value)
{
    if (value <= 0)
        return;
    cv::Mat lut(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i)
        lut.at<uint8_t>(i) = cv::saturate_cast<uint8_t>(i + (255 - i) * value / 510.0 + 0.5);
    cv::LUT(y, lut, y);
}

void OcvFxEffects::applyBeautify(cv::Mat &y, const cv::Mat &u, const cv::Mat &v, int value, const cv::Mat &region)
{
    if (value <= 0)
        return;
    // Full-size buffers are kept per thread from one frame to the next, so a frame costs no page faults.
    thread_local cv::Mat skinU, skinV, skin, person, keep, half, smooth;
    // Skin from the chroma planes, feathered.
    cv::inRange(u, 77, 127, skinU);
    cv::inRange(v, 133, 173, skinV);
    cv::bitwise_and(skinU, skinV, skin);
    if (!region.empty()) {
        // Walls and furniture often have skin tones too: keep to the person.
        cv::resize(region, person, skin.size(), 0, 0, cv::INTER_LINEAR);
        cv::min(skin, person, skin);
    }
    cv::GaussianBlur(skin, skin, cv::Size(0, 0), 2.0);
    // The share of the original kept per pixel, worked out at chroma size, where the skin map is smooth anyway,
    // and only then stretched to the frame.
    skin.convertTo(keep, CV_8U, -value / 255.0, 255.0);
    cv::resize(keep, keep, y.size(), 0, 0, cv::INTER_LINEAR);

    // Edge-preserving smoothing on a copy at most 480 pixels wide (half size for small frames) keeps the cost low:
    // the result is only blended in where the skin map says so, and smoothing wants no fine detail anyway.
    const double scale = std::min(0.5, 480.0 / y.cols);
    cv::resize(y, half, cv::Size(std::max(1, cvRound(y.cols * scale)), std::max(1, cvRound(y.rows * scale))), 0, 0,
               cv::INTER_AREA);
    cv::bilateralFilter(half, smooth, 5, 20.0 + value / 6.0, 4.0);
    cv::resize(smooth, smooth, y.size(), 0, 0, cv::INTER_LINEAR);
    blendWithMask(y, smooth, keep);
}

void OcvFxEffects::applyQuality(cv::Mat &y, int value)
{
    if (value <= 0)
        return;
    const double amount = value / 255.0 * 1.5;
    cv::Mat blurred;
    cv::GaussianBlur(y, blurred, cv::Size(0, 0), 1.0);
    cv::addWeighted(y, 1.0 + amount, blurred, -amount, 0.0, y);
}

cv::Mat OcvFxEffects::personMask(const cv::Size &size, const cv::Rect *face)
{
    cv::Mat mask = cv::Mat::zeros(size, CV_8U);
    double fx, fy, fw, fh;
    if (face && face->area() > 0) {
        fx = face->x;
        fy = face->y;
        fw = face->width;
        fh = face->height;
    } else {
        fh = size.height * 0.32;
        fw = fh * 0.8;
        fx = size.width / 2.0 - fw / 2.0;
        fy = size.height * 0.38 - fh / 2.0;
    }
    const double cx = fx + fw / 2.0;
    // Head: a little wider and taller than the detected face box, which leaves out hair and chin.
    cv::ellipse(mask, cv::Point2d(cx, fy + fh * 0.45), cv::Size2d(fw * 0.62, fh * 0.78), 0, 0, 360, cv::Scalar(255),
                cv::FILLED, cv::LINE_AA);
    // Neck.
    cv::rectangle(mask, cv::Point2d(cx - fw * 0.3, fy + fh * 0.8), cv::Point2d(cx + fw * 0.3, fy + fh * 1.4),
                  cv::Scalar(255), cv::FILLED);
    // Shoulders and torso: a rounded top widening towards the bottom of the picture.
    const double top = fy + fh * 1.3;
    cv::ellipse(mask, cv::Point2d(cx, top + fh * 0.45), cv::Size2d(fw * 1.25, fh * 0.45), 0, 180, 360, cv::Scalar(255),
                cv::FILLED, cv::LINE_AA);
    const double shoulderY = top + fh * 0.45;
    const double bottom = std::max<double>(size.height, shoulderY + 1);
    const double spread = (bottom - shoulderY) * 0.15;
    std::vector<cv::Point> torso = {cv::Point(cvRound(cx - fw * 1.25), cvRound(shoulderY)),
                                    cv::Point(cvRound(cx + fw * 1.25), cvRound(shoulderY)),
                                    cv::Point(cvRound(cx + fw * 1.25 + spread), cvRound(bottom)),
                                    cv::Point(cvRound(cx - fw * 1.25 - spread), cvRound(bottom))};
    cv::fillConvexPoly(mask, torso, cv::Scalar(255), cv::LINE_AA);
    const double feather = std::max(1.0, fw * 0.08);
    cv::GaussianBlur(mask, mask, cv::Size(0, 0), feather);
    return mask;
}

void OcvFxEffects::updateMask(const cv::Mat &y, const cv::Size &maskSize)
{
    const double scale = static_cast<double>(maskSize.width) / y.cols;
    if (m_faceOverride) {
        m_lastFace = m_overrideFace;
        m_framesSinceFace = m_overrideFace.area() > 0 ? 0 : 1000;
    } else if (m_cascadeLoaded && m_frameIndex % (tracking() ? kDetectEvery : kSearchEvery) == 0) {
        const double ds = std::min(1.0, static_cast<double>(kDetectWidth) / y.cols);
        cv::Mat &small = m_detectImage;
        cv::resize(y, small, cv::Size(), ds, ds, cv::INTER_AREA);
        cv::equalizeHist(small, small);
        std::vector<cv::Rect> faces;
        if (tracking()) {
            // Near the last face and at about its size: a small fraction of the whole search, which a face that
            // moved far or changed size much still gets below.
            const cv::Rect f(cvRound(m_lastFace.x * ds), cvRound(m_lastFace.y * ds), cvRound(m_lastFace.width * ds),
                             cvRound(m_lastFace.height * ds));
            const int mx = f.width * 3 / 5, my = f.height * 3 / 5;
            const cv::Rect area = cv::Rect(f.x - mx, f.y - my, f.width + 2 * mx, f.height + 2 * my) &
                                  cv::Rect(0, 0, small.cols, small.rows);
            const int minSide = std::max(24, f.width * 7 / 10);
            const int maxSide = std::max(minSide + 1, f.width * 3 / 2);
            if (area.width >= minSide && area.height >= minSide) {
                m_cascade.detectMultiScale(small(area), faces, 1.15, 4, 0, cv::Size(minSide, minSide),
                                           cv::Size(maxSide, maxSide));
                for (cv::Rect &r : faces)
                    r += area.tl();
            }
        }
        if (faces.empty())
            m_cascade.detectMultiScale(small, faces, kSearchScaleStep, 4, 0, cv::Size(kSearchMinFace, kSearchMinFace));
        if (!faces.empty()) {
            const cv::Rect best = *std::max_element(
                faces.begin(), faces.end(), [](const cv::Rect &a, const cv::Rect &b) { return a.area() < b.area(); });
            m_lastFace = cv::Rect(cvRound(best.x / ds), cvRound(best.y / ds), cvRound(best.width / ds),
                                  cvRound(best.height / ds));
            if (m_framesSinceFace > kFaceMemory)
                log(4, "ocvfx: face found at " + std::to_string(m_lastFace.x) + "," + std::to_string(m_lastFace.y) +
                           " size " + std::to_string(m_lastFace.width) + "x" + std::to_string(m_lastFace.height));
            m_framesSinceFace = 0;
        } else {
            if (m_framesSinceFace == kFaceMemory)
                log(4, "ocvfx: face lost, using a centred portrait mask");
            ++m_framesSinceFace;
        }
    } else {
        ++m_framesSinceFace;
    }
    ++m_frameIndex;

    cv::Mat fresh;
    if (m_framesSinceFace <= kFaceMemory && m_lastFace.area() > 0) {
        cv::Rect f(cvRound(m_lastFace.x * scale), cvRound(m_lastFace.y * scale), cvRound(m_lastFace.width * scale),
                   cvRound(m_lastFace.height * scale));
        fresh = personMask(maskSize, &f);
    } else {
        fresh = personMask(maskSize, nullptr);
    }
    // Smoothed over time so the outline does not jitter with the detector.
    if (m_mask.size() == fresh.size() && !m_faceOverride)
        cv::addWeighted(m_mask, 0.6, fresh, 0.4, 0.0, m_mask);
    else
        m_mask = fresh;
}

void OcvFxEffects::composite(cv::Mat &y, cv::Mat &u, cv::Mat &v)
{
    // The mask is worked out small and only stretched here, once per plane size.
    cv::Mat &maskY = m_work[0], &maskC = m_work[1];
    cv::resize(m_mask, maskY, y.size(), 0, 0, cv::INTER_LINEAR);
    cv::resize(m_mask, maskC, u.size(), 0, 0, cv::INTER_LINEAR);
    if (m_background == Background::Blur) {
        cv::Mat &tiny = m_work[2], &backY = m_work[3], &backC = m_work[4];
        strongBlur(y, tiny, backY);
        blendWithMask(y, backY, maskY);
        strongBlur(u, tiny, backC);
        blendWithMask(u, backC, maskC);
        strongBlur(v, tiny, backC);
        blendWithMask(v, backC, maskC);
        return;
    }
    const cv::Size frameSize = y.size();
    if (m_pictureI420.empty() || m_pictureSize != frameSize) {
        // Cover the frame: scale until both sides are filled, then cut the middle.
        const double s = std::max(static_cast<double>(frameSize.width) / m_picture.cols,
                                  static_cast<double>(frameSize.height) / m_picture.rows);
        cv::Mat scaled;
        cv::resize(m_picture, scaled, cv::Size(), s, s, s < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
        const int ox = std::max(0, (scaled.cols - frameSize.width) / 2);
        const int oy = std::max(0, (scaled.rows - frameSize.height) / 2);
        cv::Mat fitted = scaled(cv::Rect(ox, oy, std::min(frameSize.width, scaled.cols - ox),
                                         std::min(frameSize.height, scaled.rows - oy)));
        if (fitted.size() != frameSize)
            cv::resize(fitted, fitted, frameSize);
        cv::cvtColor(fitted, m_pictureI420, cv::COLOR_BGR2YUV_I420);
        m_pictureSize = frameSize;
    }
    const int w = frameSize.width, h = frameSize.height;
    uint8_t *base = m_pictureI420.data;
    cv::Mat py(h, w, CV_8U, base);
    cv::Mat pu(h / 2, w / 2, CV_8U, base + w * h);
    cv::Mat pv(h / 2, w / 2, CV_8U, base + w * h + (w / 2) * (h / 2));
    blendWithMask(y, py, maskY);
    blendWithMask(u, pu, maskC);
    blendWithMask(v, pv, maskC);
}

void OcvFxEffects::process(uint32_t width, uint32_t height, uint8_t *i420)
{
    if (!i420)
        return;
    if ((width & 1) || (height & 1) || width < 2 || height < 2) {
        if (!m_warnedOdd) {
            log(8, "ocvfx: odd frame size " + std::to_string(width) + "x" + std::to_string(height) + " left as is");
            m_warnedOdd = true;
        }
        return;
    }
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    cv::Mat y(h, w, CV_8U, i420);
    cv::Mat u(h / 2, w / 2, CV_8U, i420 + static_cast<size_t>(w) * h);
    cv::Mat v(h / 2, w / 2, CV_8U, i420 + static_cast<size_t>(w) * h + static_cast<size_t>(w / 2) * (h / 2));

    // The person mask is taken from the camera picture, before any tone change.
    const bool needMask = m_background != Background::None || m_beautify > 0;
    if (needMask)
        updateMask(y, cv::Size(std::max(1, w / kMaskDivisor), std::max(1, h / kMaskDivisor)));

    applyBeautify(y, u, v, m_beautify, m_mask);
    applyQuality(y, m_quality);
    applyBrightness(y, m_brightness);

    if (m_background != Background::None)
        composite(y, u, v);
}
