/*
 * Answers the client's device, volume, camera, microphone and video effect calls from simulated
 * state instead of real hardware. The device list, current choices, volumes and gains live in
 * m_devices, the switches and levels in plain members, and m_mutex guards them all. A change the
 * client must hear about is queued with deliver, using a copy of the data. Microphone level and
 * test sound playback are worked out from the dispatcher's clock when asked for. Effect settings
 * are stored first and then passed on by updateEffectsLocked.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace zv::engine;

namespace zvsim {

// Devices: microphones, speakers and cameras, volumes, the test sound, camera and microphone switches, effects.

int ZVSdkEngine::hotPlug(ZV_DEVICE_TYPE type, const std::string &name, bool added)
{
    // Plays the part of a device being plugged in or pulled out. The result is the id of the
    // device concerned, or -1 for an unknown kind or a removal that finds no such device.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!DeviceRegistry::isKind(type))
        return -1;
    if (added) {
        ZVDevice rec = m_devices.add(type, name);
        deliver([rec](Handler &h) mutable { h.onDeviceAdded(rec); });
        return rec.id;
    }
    ZVDevice rec, successor;
    if (!m_devices.remove(type, name, rec, successor))
        return -1;
    deliver([rec](Handler &h) mutable { h.onDeviceRemoved(rec); });
    // An id of 0 or more means that another device has taken over as the current one. That event
    // follows the removal, so the client first drops the old device and then learns of its
    // replacement.
    if (successor.id >= 0)
        deliver([successor](Handler &h) mutable { h.onCurrentDeviceChanged(successor); });
    return rec.id;
}

IZVDeviceCollection *ZVSdkEngine::getDevices(ZV_DEVICE_TYPE type)
{
    record(43, "getDevices", {str(static_cast<int>(type))});
    // An unknown kind gives null rather than an empty collection, so callers must test the
    // pointer.
    if (!DeviceRegistry::isKind(type))
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    return new VectorCollection<IZVDeviceCollection, ZVDevice>(m_devices.list(type));
}

int ZVSdkEngine::getDevice(ZV_DEVICE_TYPE type, ZVDevice &device)
{
    ZV_SIMPLE(44, getDevice, str(static_cast<int>(type)))
    if (!DeviceRegistry::isKind(type))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.current(type, device);
    return 0;
}

int ZVSdkEngine::setDevice(ZV_DEVICE_TYPE type, unsigned int id)
{
    ZV_SIMPLE(45, setDevice, str(static_cast<int>(type)), str(id))
    if (!DeviceRegistry::isKind(type))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Asked before the selection changes, so a refused device gives kWrongState and the current
    // one stays. An id that cannot be selected gives kBadArgument further down.
    if (m_devices.refuses(type, id))
        return kWrongState;
    ZVDevice rec;
    bool changed = false;
    if (!m_devices.select(type, id, rec, changed))
        return kBadArgument;
    // Choosing the device that is already current succeeds without an event.
    if (changed)
        deliver([rec](Handler &h) mutable { h.onCurrentDeviceChanged(rec); });
    return 0;
}

int ZVSdkEngine::enableMicMeter(bool enable)
{
    ZV_SIMPLE(46, enableMicMeter, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_micMeter = enable;
    return 0;
}

float ZVSdkEngine::getMicVolume()
{
    record(49, "getMicVolume");
    std::lock_guard<std::mutex> lock(m_mutex);
    // The level reads as silence unless both the meter and the microphone are on.
    if (!m_micMeter || !m_micOn)
        return 0.0f;
    const double t = static_cast<double>(m_dispatcher->nowMs()) / 1000.0;
    // A smooth made-up level between 0.1 and 0.9 that repeats about every 2.3 seconds. At time 0
    // it is 0.5, and about 0.58 seconds later it peaks at 0.9.
    return static_cast<float>(0.5 + 0.4 * std::sin(t * 2.7));
}

int ZVSdkEngine::setAudioFile(const char *file_path)
{
    // Only the file's existence is checked here; whether it is a WAV file shows when playback
    // starts.
    ZV_SIMPLE(48, setAudioFile, str(file_path))
    if (!file_path || !QFileInfo(QString::fromUtf8(file_path)).isFile())
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_audioFile = file_path;
    return 0;
}

// Playback is only timed: the length is read from the file, and the moment it would end is stored
// for isAudioPlaying.
int ZVSdkEngine::startAudioPlay(int mode)
{
    ZV_SIMPLE(50, startAudioPlay, str(mode))
    std::string path;
    {
        // The path is copied so that the file can be opened and read without holding the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_audioFile;
    }
    if (path.empty())
        return kWrongState;
    // The length of a WAV file from its header: bytes per second at 28, the data chunk after it.
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return kIoError;
    const QByteArray head = f.read(4096);
    // Used when the WAV header is valid but no usable data chunk shows up in the first 4096 bytes,
    // or the byte rate is 0.
    int64_t durationMs = 1000;
    if (head.size() >= 44 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") {
        uint32_t byteRate = 0;
        std::memcpy(&byteRate, head.constData() + 28, 4);
        // The search starts after the 12 bytes of RIFF and WAVE header. The chunk's four-byte size
        // follows its name, hence the test below that 8 bytes from here were really read.
        const int dataAt = head.indexOf("data", 12);
        if (byteRate > 0 && dataAt > 0 && dataAt + 8 <= head.size()) {
            uint32_t dataSize = 0;
            std::memcpy(&dataSize, head.constData() + dataAt + 4, 4);
            // With 352800 data bytes at 176400 bytes per second this gives 2000 ms. The widening
            // to 64 bits matters, because times 1000 a size above about 4.29 million bytes would
            // overflow 32 bits.
            durationMs = static_cast<int64_t>(dataSize) * 1000 / byteRate;
        }
    } else {
        return kBadArgument;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_audioPlayingUntil = m_dispatcher->nowMs() + durationMs;
    return 0;
}

int ZVSdkEngine::stopAudioPlay()
{
    ZV_SIMPLE(51, stopAudioPlay)
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative end time means that nothing is playing.
    m_audioPlayingUntil = -1;
    return 0;
}

bool ZVSdkEngine::isAudioPlaying()
{
    record(52, "isAudioPlaying");
    std::lock_guard<std::mutex> lock(m_mutex);
    // No timer ends the playback; the answer turns false by itself once the clock reaches the end
    // time. A 2000 ms file started at 5000 counts as playing up to 6999.
    return m_audioPlayingUntil >= 0 && m_dispatcher->nowMs() < m_audioPlayingUntil;
}

ZVVolume ZVSdkEngine::getVolume(ZV_DEVICE_TYPE type)
{
    record(61, "getVolume", {str(static_cast<int>(type))});
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!DeviceRegistry::isKind(type))
        return ZVVolume();
    return m_devices.volume(type);
}

// Volumes run from 0 to 1.2, so 1.2 is still accepted. The range test is written as a negated
// "inside" test so that NaN, which fails every comparison, is refused too.
int ZVSdkEngine::setVolume(ZV_DEVICE_TYPE type, const ZVVolume &volume)
{
    ZV_SIMPLE(62, setVolume, str(static_cast<int>(type)), str(volume.mute), str(volume.volume))
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_SPEAKER || !(volume.volume >= 0.0f && volume.volume <= 1.2f))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.setVolume(type, volume);
    // The event may run after this call has returned, so it carries its own copy and not the
    // caller's reference.
    ZVVolume copy = volume;
    deliver([type, copy](Handler &h) mutable { h.onVolume(type, copy); });
    return 0;
}

float ZVSdkEngine::getVolumeGain(ZV_DEVICE_TYPE type)
{
    record(63, "getVolumeGain", {str(static_cast<int>(type))});
    std::lock_guard<std::mutex> lock(m_mutex);
    return DeviceRegistry::isKind(type) ? m_devices.gain(type) : 0.0f;
}

// The gain must lie between -40 and 40, and NaN is refused as in setVolume. Unlike a volume
// change, a new gain sends no event.
int ZVSdkEngine::setVolumeGain(ZV_DEVICE_TYPE type, float gaindb)
{
    ZV_SIMPLE(64, setVolumeGain, str(static_cast<int>(type)), str(gaindb))
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_SPEAKER || !(gaindb >= -40.0f && gaindb <= 40.0f))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.setGain(type, gaindb);
    return 0;
}

int ZVSdkEngine::enablePreview(bool enable)
{
    ZV_SIMPLE(113, enablePreview, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set before the timers are restarted, so that the restart already sees the new value.
    m_preview = enable;
    restartTimersLocked();
    return 0;
}

bool ZVSdkEngine::cameraEnabled()
{
    record(115, "cameraEnabled");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cameraOn;
}

int ZVSdkEngine::enableCamera(bool enable)
{
    ZV_SIMPLE(116, enableCamera, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    // Repeating the current setting sends nothing. Outside a call the switch is only remembered.
    // The event reports the muted state, the reverse of the argument: enabling sends 0.
    if (m_cameraOn != enable) {
        m_cameraOn = enable;
        if (m_call == CallState::Connected) {
            const int muted = enable ? 0 : 1;
            deliver([muted](Handler &h) { h.onVideoMutedShow(muted); });
        }
    }
    return 0;
}

bool ZVSdkEngine::micEnabled()
{
    record(118, "micEnabled");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_micOn;
}

int ZVSdkEngine::enableMic(bool enable)
{
    ZV_SIMPLE(119, enableMic, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_micOn != enable) {
        m_micOn = enable;
        // The conference entry for the local device is updated whenever a conference exists, while
        // the client event below also needs a connected call.
        if (m_conf)
            m_conf->setMuted(m_conf->local().deviceId, !enable);
        if (m_call == CallState::Connected) {
            const int muted = enable ? 0 : 1;
            deliver([muted](Handler &h) { h.onMicMutedShow(muted); });
        }
    }
    return 0;
}

int ZVSdkEngine::enableHighFPS(bool enable)
{
    ZV_SIMPLE(124, enableHighFPS, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_highFps = enable;
    return 0;
}

int ZVSdkEngine::enableHD(bool enable)
{
    ZV_SIMPLE(125, enableHD, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hd = enable;
    return 0;
}

int ZVSdkEngine::setLocalVideoRenderMode(int renderMode, int mirrorMode, int orientation)
{
    ZV_SIMPLE(96, setLocalVideoRenderMode, str(renderMode), str(mirrorMode), str(orientation))
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only mirror mode 1 turns mirroring on; any other value turns it off. The render mode and
    // orientation are not stored.
    m_mirror = mirrorMode == 1;
    return 0;
}

int ZVSdkEngine::setNoiseSuppressionLevel(int level)
{
    // This and the next five audio and codec settings are accepted without being stored.
    ZV_SIMPLE(138, setNoiseSuppressionLevel, str(level)) return 0;
}
int ZVSdkEngine::enableDeviceAudioBuildInProcess(int mode)
{
    ZV_SIMPLE(146, enableDeviceAudioBuildInProcess, str(mode))
    return 0;
}
int ZVSdkEngine::setAudioEncoderDefaultRedundancy(int mode)
{
    ZV_SIMPLE(147, setAudioEncoderDefaultRedundancy, str(mode))
    return 0;
}
int ZVSdkEngine::enableHowlingSuppression(bool enable)
{
    ZV_SIMPLE(149, enableHowlingSuppression, str(enable))
    return 0;
}
int ZVSdkEngine::enableHardDecoder(int codec, int stream, int mode)
{
    ZV_SIMPLE(194, enableHardDecoder, str(codec), str(stream), str(mode))
    return 0;
}
int ZVSdkEngine::enableHardEncoder(int codec, int stream, int mode)
{
    ZV_SIMPLE(198, enableHardEncoder, str(codec), str(stream), str(mode))
    return 0;
}
int ZVSdkEngine::setEnhanceBrightness(int level)
{
    ZV_SIMPLE(164, setEnhanceBrightness, str(level))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_brightness = level;
    // Called after the field is set and with the lock still held, as the other effect setters do.
    updateEffectsLocked();
    return 0;
}
int ZVSdkEngine::getEnhanceBrightness()
{
    record(165, "getEnhanceBrightness");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_brightness;
}
int ZVSdkEngine::setBeautifyFace(int level)
{
    ZV_SIMPLE(166, setBeautifyFace, str(level))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_beautify = level;
    updateEffectsLocked();
    return 0;
}
int ZVSdkEngine::getBeautifyFace()
{
    record(167, "getBeautifyFace");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_beautify;
}
int ZVSdkEngine::loadAIModule(const char *module_path)
{
    ZV_SIMPLE(169, loadAIModule, str(module_path))
    if (!module_path || !*module_path)
        return kBadArgument;
    // Only noted: effect modules load from the worker's own folder, never from a folder named from outside.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_aiModulePath = module_path;
    return 0;
}
int ZVSdkEngine::enableVirtualBackground(const char *imagePath)
{
    ZV_SIMPLE(170, enableVirtualBackground, str(imagePath))
    if (!imagePath)
        return kBadArgument;
    // Three forms are accepted: an empty string, the word "blur", or the path of an existing file.
    // Only a path is checked for length, and it must be shorter than the block's field so that the
    // closing zero fits.
    const std::string p(imagePath);
    // A picture that cannot be read, or whose path does not fit the effects block, leaves the background as it was.
    if (!p.empty() && p != "blur" &&
        (p.size() >= ZV_SHM_BG_PATH_SIZE || !QFileInfo(QString::fromUtf8(imagePath)).isFile()))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_virtualBackground = p;
    updateEffectsLocked();
    return 0;
}

} // namespace zvsim
