#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace zv::engine;

namespace zvsim {

namespace {

constexpr int kMaxOutstandingFrames = 512; // beyond this the receiver is not handing frames back: drop
// A stopped camera's still picture goes out every this many frame ticks (a few times a second).
constexpr int64_t kCameraOffEvery = 8;
constexpr int kLocalKeyIndex = 0;

// An effect level of the client (0..scale) as a block byte (0..255); out-of-range levels are clamped.
uint8_t effectByte(int level, int scale)
{
    const int clamped = std::max(0, std::min(level, scale));
    return static_cast<uint8_t>((clamped * 255 + scale / 2) / scale);
}

// The calling thread's processor time.
int64_t threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

constexpr int kBrightnessScale = 40; // the client's brightness slider runs 0..40
constexpr int kBeautifyScale = 10;   // and its beautify slider 0..10

} // namespace

// Media and frames: the frame and volume timers, frame delivery, and the local video effects.

int ZVSdkEngine::enableVideoRender(int stream_type, int is_remote, int arg3, int arg4, int arg5, int format)
{
    ZV_SIMPLE(152, enableVideoRender, str(stream_type), str(is_remote), str(arg3), str(arg4), str(arg5), str(format))
    if ((stream_type != ZV_STREAM_VIDEO && stream_type != ZV_STREAM_CONTENT) || (is_remote != 0 && is_remote != 1) ||
        (format != ZV_PIX_FMT_YUV420P && format != ZV_PIX_FMT_BGRA32))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_formats[stream_type == ZV_STREAM_CONTENT ? 1 : 0][is_remote] = format;
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::releaseFrame(ZVFrame &frame)
{
    // Not journaled: it runs once per frame.
    if (int rc = takeFailure("releaseFrame"))
        return rc;
    // The loan's token travels in reservedInt8, which the client carries unchanged in every copy.
    const int rc = m_pool.release(frame.data, frame.reservedInt8);
    return rc == FramePool::Ok ? 0 : rc == FramePool::Stale ? kStaleFrame : kUnknownFrame;
}

int ZVSdkEngine::frameFormat(int streamType, bool remote) const
{
    return m_formats[streamType == ZV_STREAM_CONTENT ? 1 : 0][remote ? 1 : 0];
}

void ZVSdkEngine::restartTimersLocked()
{
    const bool anyFormat = m_formats[0][0] || m_formats[0][1] || m_formats[1][1];
    const bool anyWindow = m_localWindow || m_contentWindow || !m_remoteWindows.empty();
    const bool frames = (anyFormat || anyWindow) && (m_call == CallState::Connected || m_preview) && !m_released;
    if (frames && !m_frameTimer)
        m_frameTimer = m_dispatcher->postEvery(1000 / kFrameRate, [this] { frameTick(); });
    else if (!frames && m_frameTimer) {
        m_dispatcher->cancel(m_frameTimer);
        m_frameTimer = 0;
    }
    if (m_volumeTimer) {
        m_dispatcher->cancel(m_volumeTimer);
        m_volumeTimer = 0;
    }
    if (m_volumeIndication && m_call == CallState::Connected && !m_released)
        m_volumeTimer = m_dispatcher->postEvery(m_volumeIntervalMs, [this] { volumeTick(); });
    updateEffectsLocked();
}

void ZVSdkEngine::updateEffectsLocked()
{
    EffectsBridge::Settings s;
    s.brightness = effectByte(m_brightness, kBrightnessScale);
    s.beautify = effectByte(m_beautify, kBeautifyScale);
    s.background = m_virtualBackground;
    // The worker runs only while local camera frames are produced: in a call or a preview, with local video
    // asked for. Settings made outside stay and take effect at the next call.
    const bool active =
        !m_released && (m_call == CallState::Connected || m_preview) && frameFormat(ZV_STREAM_VIDEO, false) != 0;
    std::string logDir = m_logDir;
    if (logDir.empty())
        logDir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString() + "/lumvex";
    m_effects->setProgram(m_lumvexProgram, logDir);
    m_effects->apply(s, active);
}

void ZVSdkEngine::stopTimersLocked()
{
    m_dispatcher->cancel(m_volumeTimer);
    m_volumeTimer = 0;
    restartTimersLocked(); // frames go on only for a preview
}

void ZVSdkEngine::frameTick(bool windowsOnly)
{
    size_t streamCount = 0, windowCount = 0;
    // Entries are reused: assigning a name into a kept string allocates only when it outgrows what it had.
    const auto addStream = [&](ZV_STREAM_TYPE type, bool remote, int index, const std::string &name, const char *suffix,
                               uint32_t seed, int width, int height, int format, bool mirror, bool cameraOff) {
        if (streamCount == m_tickStreams.size())
            m_tickStreams.emplace_back();
        TickStream &t = m_tickStreams[streamCount++];
        t.type = type;
        t.remote = remote;
        t.index = index;
        t.name.assign(name);
        if (suffix)
            t.name.append(suffix);
        t.seed = seed;
        t.width = width;
        t.height = height;
        t.format = format;
        t.mirror = mirror;
        t.cameraOff = cameraOff;
    };
    const auto addWindow = [&](void *window, const std::string &name, const char *suffix, uint64_t deviceId,
                               uint32_t seed, int width, int height, bool cameraOff) {
        if (windowCount == m_tickWindows.size())
            m_tickWindows.emplace_back();
        TickWindow &t = m_tickWindows[windowCount++];
        t.window = window;
        t.name.assign(name);
        if (suffix)
            t.name.append(suffix);
        t.deviceId = deviceId;
        t.seed = seed;
        t.width = width;
        t.height = height;
        t.cameraOff = cameraOff;
    };
    int64_t frameNumber = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool inCall = m_call == CallState::Connected && m_conf;
        if (m_released || (!inCall && !m_preview))
            return;
        frameNumber = windowsOnly ? m_frameNumber : ++m_frameNumber;
        const bool camera = m_cameraOn && m_videoActive != 0;
        // A stopped camera sends a still picture of its own, a few times a second, in place of its video: the
        // viewers' last moving frame would otherwise stay.
        const bool cameraOffPicture = !m_cameraOn && m_videoActive != 0 && frameNumber % kCameraOffEvery == 0;
        const std::string &localName = inCall ? m_conf->local().name : m_displayName;
        const uint64_t localId = inCall ? m_conf->local().deviceId : m_scenario.localDeviceId;
        // Engine-drawn windows are painted at half the frame rate, and at once on a repaint.
        const bool paintWindows = windowsOnly || frameNumber % 2 == 0;
        if (paintWindows && m_localWindow && (camera || cameraOffPicture))
            addWindow(m_localWindow, localName, nullptr, localId, 1, m_hd ? 1280 : 640, m_hd ? 720 : 360, !camera);
        const bool deliverFrames = !windowsOnly && m_pool.outstanding() <= kMaxOutstandingFrames;
        if (deliverFrames) {
            if (const int fmt = frameFormat(ZV_STREAM_VIDEO, false)) {
                if (camera || cameraOffPicture)
                    addStream(ZV_STREAM_VIDEO, false, kLocalKeyIndex, localName, nullptr, 1, m_hd ? 1280 : 640,
                              m_hd ? 720 : 360, fmt, m_mirror && camera, !camera);
            }
        }
        if (inCall && m_videoActive != 0) {
            if (m_tickPlanRevision != m_conf->revision()) {
                m_tickPlan = m_conf->plan();
                m_tickPlanRevision = m_conf->revision();
            }
            const LayoutPlan &plan = m_tickPlan;
            const int limit = m_recvStreams > 0 ? std::min(m_recvStreams, m_maxRecvVideo) : m_maxRecvVideo;
            const int fmt = deliverFrames ? frameFormat(ZV_STREAM_VIDEO, true) : 0;
            int sent = 0;
            for (size_t i = 0; i < plan.sites.size() && sent < limit; ++i) {
                const SiteState &s = plan.sites[i];
                if (s.isLocal)
                    continue;
                // A participant whose camera is off sends its still picture, as the local camera does, and
                // takes no stream of the receive limit: their tile would otherwise keep their last frame.
                if (s.videoMuted && frameNumber % kCameraOffEvery != 0)
                    continue;
                if (!s.videoMuted)
                    ++sent;
                if (fmt)
                    addStream(ZV_STREAM_VIDEO, true, static_cast<int>(i), s.name, nullptr,
                              static_cast<uint32_t>(s.deviceId), m_recvWidth, m_recvHeight, fmt, false, s.videoMuted);
                if (paintWindows && i < m_remoteWindows.size() && m_remoteWindows[i])
                    addWindow(m_remoteWindows[i], s.name, nullptr, s.deviceId, static_cast<uint32_t>(s.deviceId),
                              m_recvWidth, m_recvHeight, s.videoMuted);
            }
            for (const SiteState &s : m_conf->participants()) {
                if (!s.sharing)
                    continue;
                if (const int cfmt = deliverFrames ? frameFormat(ZV_STREAM_CONTENT, true) : 0)
                    addStream(ZV_STREAM_CONTENT, true, 0, s.name, " (content)", static_cast<uint32_t>(s.deviceId) + 7,
                              1920, 1080, cfmt, false, false);
                if (paintWindows && m_contentWindow)
                    addWindow(m_contentWindow, s.name, " (content)", s.deviceId, static_cast<uint32_t>(s.deviceId) + 7,
                              1920, 1080, false);
                break;
            }
        }
    }
    const int64_t clock = m_dispatcher->nowMs();
    const int64_t paintStart = threadCpuNs();
    for (size_t w = 0; w < windowCount; ++w) {
        const TickWindow &t = m_tickWindows[w];
        m_windowPainter.paint(t.window, t.name, t.deviceId, t.seed, frameNumber, clock, t.width, t.height, t.cameraOff);
    }
    int64_t painting = threadCpuNs() - paintStart;
    for (size_t n = 0; n < streamCount; ++n) {
        const TickStream &s = m_tickStreams[n];
        const PixelFormat pf = s.format == ZV_PIX_FMT_BGRA32 ? PixelFormat::BGRA : PixelFormat::I420;
        const int size = FramePainter::bufferSize(pf, s.width, s.height);
        const FrameLoan loan = m_pool.acquire(size);
        if (!loan.data)
            continue;
        const int64_t frameStart = threadCpuNs();
        if (s.cameraOff)
            m_painter.paintCameraOff(loan.data, pf, s.width, s.height, s.name);
        else
            m_painter.paint(loan.data, pf, s.width, s.height, s.name, s.seed, frameNumber, clock, s.mirror);
        painting += threadCpuNs() - frameStart;
        if (!s.remote && s.type == ZV_STREAM_VIDEO && !s.cameraOff) {
            // With a background effect on, a frame the worker has not processed would show the hidden room.
            if (m_effects->filter(loan.data, pf == PixelFormat::BGRA, s.width, s.height) ==
                EffectsBridge::Outcome::Withheld) {
                m_pool.release(loan.data, loan.token);
                continue;
            }
            m_subtitle.burn(loan.data, pf == PixelFormat::BGRA, s.width, s.height);
        }
        ZVVideoSize vs;
        vs.width = s.width;
        vs.height = s.height;
        ZVFrame frame(s.type, static_cast<ZV_PIX_FMT>(s.format), vs);
        frame.isRemote = s.remote;
        frame.streamIndex = s.index;
        frame.setDataBuffer(loan.data, loan.length);
        frame.dataLength = loan.length;
        frame.reservedInt8 = loan.token;
        const bool delivered = m_events.run([this, &frame](Handler &h) {
            ++m_framesDelivered;
            h.onDeliverFrame(frame);
        });
        if (!delivered)
            m_pool.release(loan.data, loan.token);
    }
    m_paintingCpuNs += painting;
}

void ZVSdkEngine::volumeTick()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return;
    const double t = static_cast<double>(m_dispatcher->nowMs()) / 1000.0;
    ZVAudioVolumeInfo local;
    local.is_remote = false;
    local.volume = m_micOn ? static_cast<int32_t>(std::lround(5 + 12 * std::sin(t * 2.1))) : -20;
    ZVAudioVolumeInfo remote;
    remote.is_remote = true;
    remote.volume = m_conf && m_conf->speaker() ? static_cast<int32_t>(std::lround(8 + 10 * std::sin(t * 3.3))) : -20;
    deliver([local, remote](Handler &h) mutable {
        h.onAudioVolumeIndication(local);
        h.onAudioVolumeIndication(remote);
    });
}

} // namespace zvsim
