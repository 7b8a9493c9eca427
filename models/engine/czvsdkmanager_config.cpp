// Start-up configuration and embedding channel.
#include "models/engine/czvsdkmanager_p.h"

namespace zv_app {
namespace models {

// Returns nothing, so a caller cannot learn whether the settings took effect. With no engine the
// call ends at the guard and the values are not kept for later; they must be passed again once an
// engine exists.
void CZVSdkManager::setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLog));
    qInfo() << ZV_FN(setLog) << "level:" << level << ", log_path:" << log_path << ", log_file_name:" << log_file_name
            << ", :max_file_size" << max_file_size;
    m_pZVEngine->setLog(level, log_path, log_file_name, max_file_size);
    ZV_DONE(ZV_FN(setLog));
}

void CZVSdkManager::enableLog(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableLog));
    qInfo() << ZV_FN(enableLog) << "enable:" << enable;
    m_pZVEngine->enableLog(enable);
    ZV_DONE(ZV_FN(enableLog));
}

// Returns the engine's own int code instead of a bool, so callers can tell failures apart. Do not
// treat the result as true or false; compare it with the engine's codes.
int CZVSdkManager::initialize(const char *config_path, const char *config_file_name)
{
    // kZVNoEngine gives the missing engine its own code here, a case that the bool wrappers merge
    // with other failures.
    ZV_REQUIRE_ENGINE(ZV_FN(initialize), kZVNoEngine);
    qInfo() << ZV_FN(initialize) << "config_path:" << config_path << ", config_file_name:" << config_file_name;
    const int rst = m_pZVEngine->initialize(config_path, config_file_name);
    ZV_RETURN_CODE(ZV_FN(initialize), rst);
}

// Only the path is passed on. The file is not opened or checked here, so a wrong path can show up
// only in the engine's status.
bool CZVSdkManager::setRootCA(const char *root_ca_path)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setRootCA), false);
    qInfo() << ZV_FN(setRootCA) << "root_ca_path:" << root_ca_path;
    const int rst = m_pZVEngine->setRootCA(root_ca_path);
    ZV_RETURN_OK(ZV_FN(setRootCA), rst);
}

// As with setRootCA, the image path is not checked before the call. The type number is forwarded
// without a range check.
bool CZVSdkManager::setCustomizedImage(const char *image_path, int type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setCustomizedImage), false);
    qInfo() << ZV_FN(setCustomizedImage) << "image_path:" << image_path << ", type:" << type;
    const int rst = m_pZVEngine->setCustomizedImage(image_path, type);
    ZV_RETURN_OK(ZV_FN(setCustomizedImage), rst);
}

bool CZVSdkManager::enableWhiteBoard(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableWhiteBoard), false);
    qInfo() << ZV_FN(enableWhiteBoard) << enable;
    const int rst = m_pZVEngine->enableWhiteBoard(enable);
    ZV_RETURN_OK(ZV_FN(enableWhiteBoard), rst);
}

// Takes an int mode and calls its own engine function, so it is independent of the on/off switch
// in enableWhiteBoard. This class does not keep the two settings in step.
bool CZVSdkManager::enableWhiteBoardMode(int mode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableWhiteBoardMode), false);
    qInfo() << ZV_FN(enableWhiteBoardMode) << mode;
    const int rst = m_pZVEngine->enableWhiteBoardMode(mode);
    ZV_RETURN_OK(ZV_FN(enableWhiteBoardMode), rst);
}

bool CZVSdkManager::setUserAgent(const char *company, const char *version)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setUserAgent), false);
    qInfo() << ZV_FN(setUserAgent) << "company:" << company << ", version:" << version;
    const int rst = m_pZVEngine->setUserAgent(company, version);
    ZV_RETURN_OK(ZV_FN(setUserAgent), rst);
}

// The flag is not stored in this class, so there is no local copy to consult later; the bool only
// tells how the call itself went.
bool CZVSdkManager::enableSecure(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableSecure), false);
    qInfo() << ZV_FN(enableSecure) << enable;
    const int rst = m_pZVEngine->enableSecure(enable);
    ZV_RETURN_OK(ZV_FN(enableSecure), rst);
}

// One of the void setters, together with addAppCapability, setLocate and setDeviceName. They
// finish with ZV_DONE because there is no status to convert, and a missing engine is not reported
// to the caller.
void CZVSdkManager::setPlatform(const char *type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setPlatform));
    qInfo() << ZV_FN(setPlatform) << "type:" << type;
    m_pZVEngine->setPlatform(type);
    ZV_DONE(ZV_FN(setPlatform));
}

// Passes one capability value per call and keeps no list here. Several capabilities therefore take
// several calls, for as long as each is a separate value to the engine.
void CZVSdkManager::addAppCapability(int cap)
{
    ZV_REQUIRE_ENGINE(ZV_FN(addAppCapability));
    qInfo() << ZV_FN(addAppCapability) << "cap:" << cap;
    m_pZVEngine->addAppCapability(cap);
    ZV_DONE(ZV_FN(addAppCapability));
}

void CZVSdkManager::setLocate(int locate)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLocate));
    qInfo() << ZV_FN(setLocate) << "locate:" << locate;
    m_pZVEngine->setLocate(locate);
    ZV_DONE(ZV_FN(setLocate));
}

void CZVSdkManager::setDeviceName(const char *name)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setDeviceName));
    qInfo() << ZV_FN(setDeviceName) << name;
    m_pZVEngine->setDeviceName(name);
    ZV_DONE(ZV_FN(setDeviceName));
}

bool CZVSdkManager::enableSIP(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableSIP), false);
    qInfo() << ZV_FN(enableSIP) << enable;
    const int rst = m_pZVEngine->enableSIP(enable);
    ZV_RETURN_OK(ZV_FN(enableSIP), rst);
}

// Like initialize, this returns the raw engine code, or kZVNoEngine when there is no engine. Type,
// protocol and port are plain ints of the same type, so swapped arguments would still compile.
int CZVSdkManager::setSignalPort(int type, int protocol, int port)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setSignalPort), kZVNoEngine);
    qInfo() << ZV_FN(setSignalPort) << "type:" << type << ", protocol:" << protocol << ", port:" << port;
    const int rst = m_pZVEngine->setSignalPort(type, protocol, port);
    ZV_RETURN_CODE(ZV_FN(setSignalPort), rst);
}

// The interval is in milliseconds, as the parameter name says, and is forwarded without limits;
// half a second is passed as 500.
bool CZVSdkManager::enableAudioVolumeIndication(bool is_remote, int interval_ms)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableAudioVolumeIndication), false);
    qInfo() << ZV_FN(enableAudioVolumeIndication) << "is_remote: " << is_remote << ", interval_ms:" << interval_ms;
    const int rst = m_pZVEngine->enableAudioVolumeIndication(is_remote, interval_ms);
    // Uses the _INFO form of the return macro, as mfwEnable and mfwSendMsg do. The caller still
    // gets a bool made from rst.
    ZV_RETURN_OK_INFO(ZV_FN(enableAudioVolumeIndication), rst);
}

// use_ssl is an int, not a bool, and is forwarded as given, so values other than 0 and 1 are not
// normalised here. The port is also passed on when enable is false.
bool CZVSdkManager::mfwEnable(bool enable, int listen_port, int use_ssl)
{
    ZV_REQUIRE_ENGINE(ZV_FN(mfwEnable), false);
    qInfo() << ZV_FN(mfwEnable) << "enable: " << enable << ", listen_port:" << listen_port << ", use_ssl" << use_ssl;
    const int rst = m_pZVEngine->mfwEnable(enable, listen_port, use_ssl);
    ZV_RETURN_OK_INFO(ZV_FN(mfwEnable), rst);
}

// The message is a zero-terminated string with no separate length, so it cannot carry embedded
// zero bytes. It is not queued here: with no engine the message is dropped and the result is
// false.
bool CZVSdkManager::mfwSendMsg(const char *msg)
{
    ZV_REQUIRE_ENGINE(ZV_FN(mfwSendMsg), false);
    qInfo() << ZV_FN(mfwSendMsg) << msg;
    const int rst = m_pZVEngine->mfwSendMsg(msg);
    ZV_RETURN_OK_INFO(ZV_FN(mfwSendMsg), rst);
}

// Hands over the server and port without joining anything. joinConferenceWithLocation takes the
// same pair as part of a join.
bool CZVSdkManager::setLocation(const char *server, unsigned int port)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLocation), false);
    qInfo() << ZV_FN(setLocation) << "server:" << server << ", port:" << port;
    const int rst = m_pZVEngine->setLocation(server, port);
    ZV_RETURN_OK(ZV_FN(setLocation), rst);
}

} // namespace models
} // namespace zv_app
