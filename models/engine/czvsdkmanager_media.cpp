// Device and media operations.
#include "models/engine/czvsdkmanager_p.h"

namespace zv_app {
namespace models {

using namespace zv::engine;

namespace {

// A device record as the wrappers preset it before the engine fills it: id -1, everything else 0 or empty.
ZVDevice presetDevice()
{
    ZVDevice device;
    device.clear();
    // Set after clear() so that clearing cannot overwrite it. An id of -1 lets callers recognise a
    // record the engine did not fill.
    device.id = -1;
    return device;
}

} // namespace

// Copies the engine's collection into a vector, so callers never handle or release the collection
// themselves. An empty vector can mean no engine, no collection or a collection without items.
std::vector<ZVDevice> CZVSdkManager::getDevices(ZV_DEVICE_TYPE type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getDevices), std::vector<ZVDevice>());
    qInfo() << ZV_FN(getDevices) << "type:" << int(type);
    std::vector<ZVDevice> devices;
    // A null collection skips both the loop and the release, and the function goes on to return
    // the empty vector.
    if (IZVDeviceCollection *collection = m_pZVEngine->getDevices(type)) {
        for (int32_t i = 0; i < collection->count(); ++i) {
            // A fresh preset for each item keeps values of the previous device from showing up in
            // fields the engine leaves unset.
            ZVDevice device = presetDevice();
            collection->item(i, device);
            // Items are added without a check, so one the engine leaves unfilled still takes its
            // place with id -1. With three items the vector has three entries, in collection
            // order.
            devices.push_back(device);
        }
        // Must come after the last item() call and exactly once, since the collection may not be
        // touched after its release.
        collection->release();
    }
    ZV_DONE(ZV_FN(getDevices));
    return devices;
}

// Both ways of finding nothing look alike to the caller: without an engine, or when the engine
// leaves the record alone, the id is -1. Check the id before using the other fields.
ZVDevice CZVSdkManager::getDevice(ZV_DEVICE_TYPE type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getDevice), presetDevice());
    qInfo() << ZV_FN(getDevice) << "type:" << int(type);
    ZVDevice device = presetDevice();
    m_pZVEngine->getDevice(type, device);
    ZV_DONE(ZV_FN(getDevice));
    return device;
}

void CZVSdkManager::setDevice(ZV_DEVICE_TYPE type, unsigned int id)
{
    // Given without a return value because the function is void: the macro's variable arguments
    // are then empty and it expands to a plain return.
    ZV_REQUIRE_ENGINE(ZV_FN(setDevice));
    qInfo() << ZV_FN(setDevice) << "type:" << int(type) << ", id:" << id;
    m_pZVEngine->setDevice(type, id);
    ZV_DONE(ZV_FN(setDevice));
}

// The result says whether the engine took the switch, not whether the camera is now on: a
// successful enableCamera(false) returns true. Ask cameraEnabled for the state.
bool CZVSdkManager::enableCamera(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableCamera), false);
    qInfo() << ZV_FN(enableCamera) << enable;
    const int rst = m_pZVEngine->enableCamera(enable);
    ZV_RETURN_OK(ZV_FN(enableCamera), rst);
}

// False covers both a camera that is off and a missing engine; only the warning in the log
// separates the two.
bool CZVSdkManager::cameraEnabled()
{
    ZV_REQUIRE_ENGINE(ZV_FN(cameraEnabled), false);
    qInfo() << ZV_FN(cameraEnabled);
    const bool enabled = m_pZVEngine->cameraEnabled();
    qInfo() << ZV_FN(cameraEnabled) << "done:" << enabled;
    return enabled;
}

bool CZVSdkManager::enableMic(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableMic), false);
    qInfo() << ZV_FN(enableMic) << enable;
    // The engine's 0 turns into true in ZV_RETURN_OK, so a code such as 3 is logged as a failure
    // and comes back as false.
    const int rst = m_pZVEngine->enableMic(enable);
    ZV_RETURN_OK(ZV_FN(enableMic), rst);
}

bool CZVSdkManager::micEnabled()
{
    ZV_REQUIRE_ENGINE(ZV_FN(micEnabled), false);
    qInfo() << ZV_FN(micEnabled);
    // Holds a state and not a status code, so it is returned as it is and must not go through
    // ZV_RETURN_OK, which would read true as a failure.
    const bool enabled = m_pZVEngine->micEnabled();
    qInfo() << ZV_FN(micEnabled) << "done:" << enabled;
    return enabled;
}

bool CZVSdkManager::enableMicMeter(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableMicMeter), false);
    qInfo() << ZV_FN(enableMicMeter) << enable;
    const int rst = m_pZVEngine->enableMicMeter(enable);
    ZV_RETURN_OK(ZV_FN(enableMicMeter), rst);
}

// Without an engine the result is 0.0, which cannot be told from a real reading of zero.
float CZVSdkManager::getMicVolume()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getMicVolume), 0.0f);
    qInfo() << ZV_FN(getMicVolume);
    const float volume = m_pZVEngine->getMicVolume();
    qInfo() << ZV_FN(getMicVolume) << "done:" << volume;
    return volume;
}

ZVVolume CZVSdkManager::getVolume(ZV_DEVICE_TYPE type)
{
    // The fallback is a value-initialised record, so a caller that must know whether the reading
    // is real cannot learn it from the return value.
    ZV_REQUIRE_ENGINE(ZV_FN(getVolume), ZVVolume());
    qInfo() << ZV_FN(getVolume);
    const ZVVolume volume = m_pZVEngine->getVolume(type);
    qInfo() << ZV_FN(getVolume) << "mute, volume:" << volume.mute << volume.volume;
    return volume;
}

// volume is a non-const reference, so the caller has to pass a named object; the result of
// getVolume must be stored in a variable before it can be given back here.
bool CZVSdkManager::setVolume(ZV_DEVICE_TYPE type, ZVVolume &volume)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setVolume), false);
    qInfo() << ZV_FN(setVolume) << int(type) << volume.mute << volume.volume;
    const int rst = m_pZVEngine->setVolume(type, volume);
    ZV_RETURN_OK(ZV_FN(setVolume), rst);
}

// Returns the gain itself, with 0.0 as the fallback when there is no engine, so zero is not proof
// that the engine was asked.
float CZVSdkManager::getVolumeGain(ZV_DEVICE_TYPE type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getVolumeGain), 0.0f);
    qInfo() << ZV_FN(getVolumeGain);
    const float gaindb = m_pZVEngine->getVolumeGain(type);
    qInfo() << ZV_FN(getVolumeGain) << "done, gaindb:" << gaindb;
    return gaindb;
}

bool CZVSdkManager::setVolumeGain(ZV_DEVICE_TYPE type, float gaindb)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setVolumeGain), false);
    qInfo() << ZV_FN(setVolumeGain) << "type:" << int(type) << ", gaindb:" << gaindb;
    const int rst = m_pZVEngine->setVolumeGain(type, gaindb);
    // Uses the info variant: a failed call is logged at info level instead of as a warning, while
    // the return value still follows the same rule of 0 for true.
    ZV_RETURN_OK_INFO(ZV_FN(setVolumeGain), rst);
}

bool CZVSdkManager::enablePreview(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enablePreview), false);
    qInfo() << ZV_FN(enablePreview) << enable;
    const int rst = m_pZVEngine->enablePreview(enable);
    ZV_RETURN_OK(ZV_FN(enablePreview), rst);
}

bool CZVSdkManager::enableHD(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableHD), false);
    qInfo() << ZV_FN(enableHD) << enable;
    const int rst = m_pZVEngine->enableHD(enable);
    ZV_RETURN_OK(ZV_FN(enableHD), rst);
}

bool CZVSdkManager::enableHighFPS(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableHighFPS), false);
    qInfo() << ZV_FN(enableHighFPS) << enable;
    const int rst = m_pZVEngine->enableHighFPS(enable);
    ZV_RETURN_OK(ZV_FN(enableHighFPS), rst);
}

// Hardware coding is switched per codec (1 to 3) and stream (1, 2); the setting holds only when every one of
// the six calls took it, so the result says whether all did.
#define ZV_HARD_CODING_SIX_CALLS(fn, op, enable)                                                                       \
    do {                                                                                                               \
        const int mode = (enable) ? 2 : 1;                                                                             \
        bool allOk = true;                                                                                             \
        for (int codec = 1; codec <= 3; ++codec) {                                                                     \
            for (int stream = 1; stream <= 2; ++stream) {                                                              \
                const int rst = m_pZVEngine->op(codec, stream, mode);                                                  \
                if (rst != 0) {                                                                                        \
                    qWarning() << fn << "Failed, rst:" << rst << ", codec:" << codec << ", stream:" << stream;         \
                    allOk = false;                                                                                     \
                }                                                                                                      \
            }                                                                                                          \
        }                                                                                                              \
        ZV_DONE(fn);                                                                                                   \
        return allOk;                                                                                                  \
    } while (0)

// Enabling sends mode 2 and disabling mode 1, never 0, to the pairs (1,1), (1,2), (2,1), (2,2),
// (3,1), (3,2). If (2,1) fails, the remaining three calls still run and the result is false; the
// pairs already switched are not set back.
bool CZVSdkManager::enableHardDecoder(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableHardDecoder), false);
    qInfo() << ZV_FN(enableHardDecoder) << "enable:" << enable;
    // The macro ends with its own return, so nothing after it would run. It uses m_pZVEngine
    // without a check and relies on ZV_REQUIRE_ENGINE above. Its argument must not be a variable
    // named mode, because the macro declares a local of that name, which would then be initialised
    // from itself.
    ZV_HARD_CODING_SIX_CALLS(ZV_FN(enableHardDecoder), enableHardDecoder, enable);
}

bool CZVSdkManager::enableHardEncoder(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableHardEncoder), false);
    qInfo() << ZV_FN(enableHardEncoder) << "enable:" << enable;
    // The second argument is pasted in as the engine method to call, and is the only real
    // difference from the decoder wrapper. The two settings are independent, so switching one
    // leaves the other as it was.
    ZV_HARD_CODING_SIX_CALLS(ZV_FN(enableHardEncoder), enableHardEncoder, enable);
}

bool CZVSdkManager::setBandwidth(unsigned int bandwidth)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setBandwidth), false);
    qInfo() << ZV_FN(setBandwidth) << bandwidth;
    const int rst = m_pZVEngine->setBandwidth(bandwidth);
    ZV_RETURN_OK(ZV_FN(setBandwidth), rst);
}

// Returns 0 when there is no engine, so a caller should not take 0 as a measured value without
// further knowledge.
unsigned int CZVSdkManager::getBandwidth()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getBandwidth), 0u);
    qInfo() << ZV_FN(getBandwidth);
    const unsigned int bandwidth = m_pZVEngine->getBandwidth();
    qInfo() << ZV_FN(getBandwidth) << "done:" << bandwidth;
    return bandwidth;
}

bool CZVSdkManager::enableHowlingSuppression(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableHowlingSuppression), false);
    qInfo() << ZV_FN(enableHowlingSuppression) << enable;
    const int rst = m_pZVEngine->enableHowlingSuppression(enable);
    ZV_RETURN_OK(ZV_FN(enableHowlingSuppression), rst);
}

// The level is forwarded without a range check; whether a value is acceptable shows only in the
// engine's result.
bool CZVSdkManager::setNoiseSuppressionLevel(int level)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setNoiseSuppressionLevel), false);
    qInfo() << ZV_FN(setNoiseSuppressionLevel) << "level: " << level;
    const int rst = m_pZVEngine->setNoiseSuppressionLevel(level);
    ZV_RETURN_OK(ZV_FN(setNoiseSuppressionLevel), rst);
}

// Takes an int mode despite the enable in its name. A bool would convert silently to 0 or 1, so
// callers should pass the mode they mean.
bool CZVSdkManager::enableDeviceAudioBuildInProcess(int mode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableDeviceAudioBuildInProcess), false);
    qInfo() << ZV_FN(enableDeviceAudioBuildInProcess) << "mode: " << mode;
    const int rst = m_pZVEngine->enableDeviceAudioBuildInProcess(mode);
    ZV_RETURN_OK(ZV_FN(enableDeviceAudioBuildInProcess), rst);
}

bool CZVSdkManager::setAudioEncoderDefaultRedundancy(int mode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setAudioEncoderDefaultRedundancy), false);
    qInfo() << ZV_FN(setAudioEncoderDefaultRedundancy) << "mode: " << mode;
    const int rst = m_pZVEngine->setAudioEncoderDefaultRedundancy(mode);
    ZV_RETURN_OK(ZV_FN(setAudioEncoderDefaultRedundancy), rst);
}

bool CZVSdkManager::setAudioFile(const QString &file_path)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setAudioFile), false);
    qInfo() << ZV_FN(setAudioFile) << qUtf8Printable(file_path);
    // Keeps the UTF-8 bytes alive for the engine call. Non-ASCII path characters take several
    // bytes each, so the byte length can exceed the length of the QString.
    const QByteArray utf8 = file_path.toUtf8();
    const int rst = m_pZVEngine->setAudioFile(utf8.constData());
    ZV_RETURN_OK(ZV_FN(setAudioFile), rst);
}

// Carries no path: the file is given to the engine separately through setAudioFile. True means the
// start was accepted with 0; isAudioPlaying reports the state.
bool CZVSdkManager::startAudioPlay(int mode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(startAudioPlay), false);
    qInfo() << ZV_FN(startAudioPlay);
    const int rst = m_pZVEngine->startAudioPlay(mode);
    ZV_RETURN_OK(ZV_FN(startAudioPlay), rst);
}

bool CZVSdkManager::stopAudioPlay()
{
    ZV_REQUIRE_ENGINE(ZV_FN(stopAudioPlay), false);
    qInfo() << ZV_FN(stopAudioPlay);
    const int rst = m_pZVEngine->stopAudioPlay();
    ZV_RETURN_OK(ZV_FN(stopAudioPlay), rst);
}

bool CZVSdkManager::isAudioPlaying()
{
    ZV_REQUIRE_ENGINE(ZV_FN(isAudioPlaying), false);
    qInfo() << ZV_FN(isAudioPlaying);
    // A state from the engine, returned unchanged; false is also the answer when no engine exists.
    const bool playing = m_pZVEngine->isAudioPlaying();
    qInfo() << ZV_FN(isAudioPlaying) << "done" << playing;
    return playing;
}

// The level reaches the engine as given, with no clamping here, and a refusal appears as false
// plus a warning with the engine's code.
bool CZVSdkManager::setBeautifyFace(int level)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setBeautifyFace), false);
    qInfo() << ZV_FN(setBeautifyFace);
    const int rst = m_pZVEngine->setBeautifyFace(level);
    ZV_RETURN_OK(ZV_FN(setBeautifyFace), rst);
}

int CZVSdkManager::getBeautifyFace()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getBeautifyFace), 0);
    qInfo() << ZV_FN(getBeautifyFace);
    // This is the level and not a status code, so a non-zero value is no failure and gets no
    // failure line. 0 is also the fallback without an engine.
    const int level = m_pZVEngine->getBeautifyFace();
    qInfo() << ZV_FN(getBeautifyFace) << "done:" << level;
    return level;
}

bool CZVSdkManager::setEnhanceBrightness(int level)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setEnhanceBrightness), false);
    qInfo() << ZV_FN(setEnhanceBrightness);
    const int rst = m_pZVEngine->setEnhanceBrightness(level);
    ZV_RETURN_OK(ZV_FN(setEnhanceBrightness), rst);
}

int CZVSdkManager::getEnhanceBrightness()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getEnhanceBrightness), 0);
    qInfo() << ZV_FN(getEnhanceBrightness);
    // Read the same way as getBeautifyFace: any number is a valid answer to return, and a missing
    // engine gives 0.
    const int level = m_pZVEngine->getEnhanceBrightness();
    qInfo() << ZV_FN(getEnhanceBrightness) << "done:" << level;
    return level;
}

bool CZVSdkManager::enableVirtualBackground(const char *imagePath)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableVirtualBackground), false);
    qInfo() << ZV_FN(enableVirtualBackground) << "imagePath: " << imagePath;
    const int rst = m_pZVEngine->enableVirtualBackground(imagePath);
    // Success is 0 here as for every other operation.
    ZV_FAILED_WARN(ZV_FN(enableVirtualBackground), rst);
    // Computed before the closing log line so that the line can show the outcome. A code of 5, for
    // example, gives a warning with 5, then done: false, and false for the caller.
    const bool ok = rst == 0;
    qInfo() << ZV_FN(enableVirtualBackground) << "done:" << ok;
    return ok;
}

bool CZVSdkManager::initVirtualBackground(const char *imagePath, const char *sinetModelPath, const char *fdModelPath,
                                          const char *fdConfigPath)
{
    qInfo() << ZV_FN(initVirtualBackground) << "imagePath: " << imagePath << "dnc_sinet.mnn" << sinetModelPath
            << "ocv_fd_uint8.pb" << fdModelPath << "ocv_fd.pbtxt" << fdConfigPath;
    qInfo() << ZV_FN(initVirtualBackground) << "done:" << true;
    return true;
}

bool CZVSdkManager::loadAIModule(const char *module_path)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loadAIModule), false);
    qInfo() << ZV_FN(loadAIModule) << "module_path: " << module_path;
    const int rst = m_pZVEngine->loadAIModule(module_path);
    ZV_RETURN_OK(ZV_FN(loadAIModule), rst);
}

// All three settings are plain ints, so the compiler cannot catch swapped arguments; the order is
// render mode, mirror mode, orientation, both here and in the engine call.
bool CZVSdkManager::setLocalVideoRenderMode(int renderMode, int mirrorMode, int orientation)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLocalVideoRenderMode), false);
    qInfo() << ZV_FN(setLocalVideoRenderMode) << "renderMode:" << renderMode << "mirrorMode:" << mirrorMode
            << ", orientation:" << orientation;
    const int rst = m_pZVEngine->setLocalVideoRenderMode(renderMode, mirrorMode, orientation);
    // As in setVolumeGain, a failure is logged at info level, so a search for warnings alone will
    // not find it.
    ZV_RETURN_OK_INFO(ZV_FN(setLocalVideoRenderMode), rst);
}

} // namespace models
} // namespace zv_app
