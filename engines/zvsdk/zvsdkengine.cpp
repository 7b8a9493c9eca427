#include "engines/zvsdk/zvsdkengine.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

using namespace zv::engine;

namespace zvsim {

namespace {

constexpr int kFrameRate = 30;
constexpr int kMaxOutstandingFrames = 512; // beyond this the receiver is not handing frames back: drop
constexpr int kLocalKeyIndex = 0;

std::string str(const char *v) { return v ? std::string(v) : std::string("(null)"); }
std::string str(int v) { return std::to_string(v); }
std::string str(unsigned int v) { return std::to_string(v); }
std::string str(uint64_t v) { return std::to_string(v); }
std::string str(bool v) { return v ? "true" : "false"; }
std::string str(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}
std::string str(const void *p)
{
    char b[32];
    std::snprintf(b, sizeof b, "%p", p);
    return b;
}
std::string text(const char *v) { return v ? std::string(v) : std::string(); }

// Writes a text into a caller's buffer of size bytes; false when it does not fit.
bool writeOut(char *out, size_t size, const std::string &value)
{
    if (!out || size == 0)
        return false;
    if (value.size() + 1 > size) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, value.c_str(), value.size() + 1);
    return true;
}

std::string libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&libraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath().toStdString();
    return ".";
}

// An effect level of the client (0..scale) as a block byte (0..255); out-of-range levels are clamped.
uint8_t effectByte(int level, int scale)
{
    const int clamped = std::max(0, std::min(level, scale));
    return static_cast<uint8_t>((clamped * 255 + scale / 2) / scale);
}

constexpr int kBrightnessScale = 40; // the client's brightness slider runs 0..40
constexpr int kBeautifyScale = 10;   // and its beautify slider 0..10

// The lists the engine hands out: the receiver reads them and calls release() once.
template <typename Interface, typename Record> class VectorCollection final : public Interface
{
public:
    explicit VectorCollection(std::vector<Record> items)
        : m_items(std::move(items))
    {
    }
    int32_t count() override { return static_cast<int32_t>(m_items.size()); }
    int32_t item(int32_t index, Record &element) override
    {
        if (index < 0 || index >= count())
            return kBadArgument;
        element = m_items[static_cast<size_t>(index)];
        return 0;
    }
    void release() override { delete this; }

private:
    ~VectorCollection() override = default;
    std::vector<Record> m_items;
};

} // namespace

// ------------------------------------------------------------------------------------------------------------
// Construction, delivery, control

ZVSdkEngine::ZVSdkEngine()
{
    const char *path = std::getenv("ZVSIM_SCENARIO");
    const std::string file = path && *path ? std::string(path) : libraryFolder() + "/scenarios/demo.json";
    if (!Scenario::load(file, m_scenario, &m_scenarioError))
        m_scenario = Scenario(); // an empty world: nobody can log in, no meeting exists
    const char *clock = std::getenv("ZVSIM_CLOCK");
    const bool manual = clock ? std::string(clock) == "manual" : m_scenario.clock == "manual";
    m_dispatcher.reset(new Dispatcher(manual ? Dispatcher::ClockMode::Manual : Dispatcher::ClockMode::RealTime));
    m_dispatcher->start();

    m_mics = {{m_nextDeviceId++, "System Default Microphone", "Virtual Microphone 1"},
              {m_nextDeviceId++, "Virtual Microphone 1", "Virtual Microphone 1"}};
    m_speakers = {{m_nextDeviceId++, "System Default Speaker", "Virtual Speaker 1"},
                  {m_nextDeviceId++, "Virtual Speaker 1", "Virtual Speaker 1"}};
    m_cameras = {{m_nextDeviceId++, "Virtual Camera 1", "Virtual Camera 1"}};
    m_currentDevice[ZV_DEVICE_MICROPHONE] = m_mics[0].id;
    m_currentDevice[ZV_DEVICE_SPEAKER] = m_speakers[0].id;
    m_currentDevice[ZV_DEVICE_CAMERA] = m_cameras[0].id;
    for (ZVVolume &v : m_volumes)
        v.volume = 1.0f;

    // The effects worker lies beside the library; tests may point elsewhere.
    const char *lumvex = std::getenv("ZVSIM_LUMVEX");
    m_lumvexProgram = lumvex && *lumvex ? std::string(lumvex) : libraryFolder() + "/lumvex";
    m_effects.reset(new EffectsBridge);
}

ZVSdkEngine::~ZVSdkEngine()
{
    release();
}

void ZVSdkEngine::deliver(Event event, int64_t delayMs)
{
    m_dispatcher->post(
        [this, event = std::move(event)]() mutable {
            std::lock_guard<std::recursive_mutex> lock(m_handlerMutex);
            if (m_handler && !m_released)
                event(*m_handler);
        },
        delayMs);
}

int ZVSdkEngine::takeFailure(const std::string &operation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_failures.find(operation);
    if (it == m_failures.end())
        return 0;
    const int code = it->second.first;
    if (it->second.second > 0 && --it->second.second == 0)
        m_failures.erase(it);
    return code;
}

void ZVSdkEngine::record(int position, const char *name, std::vector<std::string> args)
{
    CallRecord call{position, name ? name : "", std::move(args)};
    writeLog(call);
    m_journal.record(call.position, call.name.c_str(), std::move(call.args));
}

void ZVSdkEngine::writeLog(const CallRecord &call)
{
    std::string dir, name;
    unsigned int maxSize = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_logEnabled || m_logDir.empty())
            return;
        dir = m_logDir;
        name = m_logName;
        maxSize = m_logMaxSize;
    }
    // One line per operation, secrets already reduced to whether they were given; rolls over at the size set.
    std::string line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString() + " " +
                       std::to_string(call.position) + " " + call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        line += (i ? ", " : "") + call.args[i];
    line += ")\n";
    std::lock_guard<std::mutex> lock(m_logMutex);
    const QString path = QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(name) + ".log");
    QFile file(path);
    if (maxSize > 0 && file.size() + static_cast<qint64>(line.size()) > static_cast<qint64>(maxSize)) {
        QFile::remove(path + ".1");
        QFile::rename(path, path + ".1");
    }
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(line.data(), static_cast<qint64>(line.size()));
    }
}

bool ZVSdkEngine::initialized() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized;
}

void ZVSdkEngine::blockBriefly() const
{
    if (m_scenario.blockingLatencyMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_scenario.blockingLatencyMs));
}

ZVSdkEngine::Event ZVSdkEngine::errorEvent(int type, const std::string &action, int code, const std::string &msg,
                                           const std::vector<std::string> &args)
{
    ZVError err;
    err.type = type;
    copyText(err.action, action);
    err.code = code;
    copyText(err.msg, msg);
    for (size_t i = 0; i < args.size() && i < 5; ++i)
        copyText(err.args[i], args[i]);
    return [err](Handler &h) mutable { h.onError(err); };
}

bool ZVSdkEngine::advance(int64_t ms) { return m_dispatcher->advance(ms); }
int64_t ZVSdkEngine::now() const { return m_dispatcher->nowMs(); }
bool ZVSdkEngine::manualClock() const { return m_dispatcher->clockMode() == Dispatcher::ClockMode::Manual; }
bool ZVSdkEngine::waitIdle(int timeoutMs) { return m_dispatcher->waitIdle(timeoutMs); }
void ZVSdkEngine::post(std::function<void()> task, int64_t delayMs) { m_dispatcher->post(std::move(task), delayMs); }
void ZVSdkEngine::inject(std::function<void(Handler &)> event, int64_t delayMs) { deliver(std::move(event), delayMs); }
std::vector<CallRecord> ZVSdkEngine::calls() const { return m_journal.calls(); }
std::vector<CallRecord> ZVSdkEngine::calls(const std::string &name) const { return m_journal.calls(name); }
int ZVSdkEngine::callCount(const std::string &name) const { return m_journal.count(name); }
void ZVSdkEngine::clearCalls() { m_journal.clear(); }
int ZVSdkEngine::framesOutstanding() const { return m_pool.outstanding(); }
int ZVSdkEngine::framesDelivered() const { return m_framesDelivered.load(); }

bool ZVSdkEngine::lastDrawn(void *window, DrawnPicture &out) const
{
    return m_windowPainter.lastDrawn(window, out);
}

int ZVSdkEngine::embedPort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_embed && m_embed->isListening() ? m_embed->port() : 0;
}

void ZVSdkEngine::failNext(const std::string &operation, int code, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (code == 0 || count == 0)
        m_failures.erase(operation);
    else
        m_failures[operation] = {code, count};
}

bool ZVSdkEngine::script(const std::string &participant, const std::string &action, const std::string &value,
                         int64_t delayMs, uint64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return false;
    const int serial = m_callSerial;
    m_dispatcher->post(
        [this, serial, participant, action, value, deviceId] {
            {
                std::lock_guard<std::mutex> l(m_mutex);
                if (serial != m_callSerial)
                    return;
            }
            applyStep(participant, action, value, deviceId);
        },
        delayMs);
    return true;
}

bool ZVSdkEngine::imposeLayout(int mode, int type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_conf)
        return false;
    m_conf->imposeLayout(mode, type);
    sendLayoutLocked();
    return true;
}

void ZVSdkEngine::expireToken()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokenExpired = true;
}

bool ZVSdkEngine::incoming(const std::string &meetingNumber, bool p2p, bool cancel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Meeting *m = m_scenario.findMeeting(meetingNumber, 1);
    if (!m)
        return false;
    ZVCallInfo info;
    copyText(info.conference_number, m->number);
    copyText(info.password, m->password);
    copyText(info.peer, m->host);
    info.svcCallType = p2p ? 1 : 0;
    info.svcCallAction = cancel ? 2 : 1;
    m_incomingNumber = cancel ? std::string() : m->number;
    m_incomingP2p = p2p;
    deliver([info](Handler &h) mutable { h.onJoinConferenceIndication(info); });
    return true;
}

bool ZVSdkEngine::endByHost()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return false;
    endCallLocked(3, 100, "Meeting ended or terminated by meeting host", false);
    deliver(errorEvent(3, "onCallEnd", 100, "Meeting ended or terminated by meeting host"));
    return true;
}

int ZVSdkEngine::hotPlug(ZV_DEVICE_TYPE type, const std::string &name, bool added)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_CAMERA)
        return -1;
    std::vector<Device> &list = devices(type);
    ZVDevice rec;
    rec.type = type;
    if (added) {
        Device d{m_nextDeviceId++, name, name};
        list.push_back(d);
        rec.id = d.id;
        copyText(rec.name, d.name);
        copyText(rec.desc, d.desc);
        deliver([rec](Handler &h) mutable { h.onDeviceAdded(rec); });
        return d.id;
    }
    auto it = std::find_if(list.begin(), list.end(), [&](const Device &d) { return d.name == name; });
    if (it == list.end())
        return -1;
    rec.id = it->id;
    copyText(rec.name, it->name);
    copyText(rec.desc, it->desc);
    const bool wasCurrent = m_currentDevice[type] == it->id;
    list.erase(it);
    deliver([rec](Handler &h) mutable { h.onDeviceRemoved(rec); });
    if (wasCurrent && !list.empty()) {
        m_currentDevice[type] = list.front().id;
        ZVDevice cur;
        cur.type = type;
        cur.id = list.front().id;
        copyText(cur.name, list.front().name);
        copyText(cur.desc, list.front().desc);
        deliver([cur](Handler &h) mutable { h.onCurrentDeviceChanged(cur); });
    }
    return rec.id;
}

std::vector<ZVSdkEngine::Device> &ZVSdkEngine::devices(ZV_DEVICE_TYPE type)
{
    return type == ZV_DEVICE_MICROPHONE ? m_mics : type == ZV_DEVICE_SPEAKER ? m_speakers : m_cameras;
}

// ------------------------------------------------------------------------------------------------------------
// Life cycle and start-up configuration

int ZVSdkEngine::release()
{
    record(12, "release");
    if (m_released.exchange(true))
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_call = CallState::Idle;
        m_conf.reset();
    }
    m_dispatcher->stop(); // no event after this returns
    m_effects->shutdown(); // the worker ends and its block goes away
    std::unique_ptr<EmbedChannel> embed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        embed = std::move(m_embed);
    }
    embed.reset();
    m_pool.reclaimAll();
    return 0;
}

int ZVSdkEngine::registerEventHandler(IZVEventHandler *handler)
{
    record(279, "registerEventHandler", {str(static_cast<const void *>(handler))});
    std::lock_guard<std::recursive_mutex> lock(m_handlerMutex);
    m_handler = handler;
    return 0;
}

int ZVSdkEngine::unregisterEventHandler(IZVEventHandler *handler)
{
    record(280, "unregisterEventHandler", {str(static_cast<const void *>(handler))});
    // Taking the lock waits for an event that is running, so none runs once this returns.
    std::lock_guard<std::recursive_mutex> lock(m_handlerMutex);
    if (handler == nullptr || handler == m_handler)
        m_handler = nullptr;
    return 0;
}

int ZVSdkEngine::setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size)
{
    record(0, "setLog", {str(level), str(log_path), str(log_file_name), str(max_file_size)});
    if (int rc = takeFailure("setLog"))
        return rc;
    if (!log_path || !*log_path || !log_file_name || !*log_file_name)
        return kBadArgument;
    // The file name is the engine's own inside the folder given: no separators, no way out of it.
    const std::string fileName(log_file_name);
    if (fileName.find('/') != std::string::npos || fileName == "." || fileName == "..")
        return kBadArgument;
    if (!QDir().mkpath(QString::fromUtf8(log_path)))
        return kIoError;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logDir = log_path;
    m_logName = fileName;
    m_logMaxSize = max_file_size;
    return 0;
}

int ZVSdkEngine::enableLog(bool enable)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logEnabled = enable;
    }
    record(2, "enableLog", {str(enable)});
    return takeFailure("enableLog");
}

int ZVSdkEngine::initialize(const char *config_path, const char *config_file_name)
{
    record(4, "initialize", {str(config_path), str(config_file_name)});
    if (int rc = takeFailure("initialize"))
        return rc;
    if (!config_path || !*config_path)
        return kBadArgument;
    if (!QDir().mkpath(QString::fromUtf8(config_path)))
        return kIoError;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initialized = true;
    return 0;
}

#define ZV_SIMPLE(pos, name, ...)                                                                                    \
    record(pos, #name, {__VA_ARGS__});                                                                               \
    if (int rc_ = takeFailure(#name))                                                                                \
        return rc_;

int ZVSdkEngine::setRootCA(const char *root_ca_path) { ZV_SIMPLE(5, setRootCA, str(root_ca_path)) return 0; }
int ZVSdkEngine::setUserImage(const char *bg, const char *img)
{
    ZV_SIMPLE(6, setUserImage, str(bg), str(img))
    return 0;
}
int ZVSdkEngine::setCustomizedImage(const char *image_path, int type)
{
    ZV_SIMPLE(7, setCustomizedImage, str(image_path), str(type))
    return 0;
}
int ZVSdkEngine::enableWhiteBoard(bool enable) { ZV_SIMPLE(8, enableWhiteBoard, str(enable)) return 0; }
int ZVSdkEngine::enableWhiteBoardMode(int mode) { ZV_SIMPLE(9, enableWhiteBoardMode, str(mode)) return 0; }
int ZVSdkEngine::setUserAgent(const char *company, const char *version)
{
    ZV_SIMPLE(10, setUserAgent, str(company), str(version))
    return 0;
}
int ZVSdkEngine::enableSecure(bool enable) { ZV_SIMPLE(13, enableSecure, str(enable)) return 0; }
int ZVSdkEngine::setPlatform(const char *type) { ZV_SIMPLE(19, setPlatform, str(type)) return 0; }
int ZVSdkEngine::addAppCapability(int cap) { ZV_SIMPLE(20, addAppCapability, str(cap)) return 0; }
int ZVSdkEngine::setLocate(int locate) { ZV_SIMPLE(21, setLocate, str(locate)) return 0; }
int ZVSdkEngine::setDeviceName(const char *name) { ZV_SIMPLE(22, setDeviceName, str(name)) return 0; }
int ZVSdkEngine::enableSIP(bool enable) { ZV_SIMPLE(40, enableSIP, str(enable)) return 0; }
int ZVSdkEngine::setSignalPort(int type, int protocol, int port)
{
    ZV_SIMPLE(67, setSignalPort, str(type), str(protocol), str(port))
    return 0;
}
int ZVSdkEngine::setLocation(const char *server, unsigned int port)
{
    ZV_SIMPLE(284, setLocation, str(server), str(port))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_server = text(server);
    m_port = port;
    return 0;
}
int ZVSdkEngine::setBandwidth(unsigned int bandwidth)
{
    ZV_SIMPLE(25, setBandwidth, str(bandwidth))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bandwidth = bandwidth;
    return 0;
}
unsigned int ZVSdkEngine::getBandwidth()
{
    record(26, "getBandwidth");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bandwidth;
}
int ZVSdkEngine::enableAudioVolumeIndication(bool is_remote, int interval_ms)
{
    ZV_SIMPLE(157, enableAudioVolumeIndication, str(is_remote), str(interval_ms))
    if (interval_ms < 0)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volumeIndication = interval_ms > 0;
    m_volumeIntervalMs = interval_ms > 0 ? std::max(20, interval_ms) : 200;
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::mfwEnable(bool enable, int listen_port, int use_ssl)
{
    ZV_SIMPLE(256, mfwEnable, str(enable), str(listen_port), str(use_ssl))
    std::unique_ptr<EmbedChannel> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = std::move(m_embed);
    }
    old.reset();
    if (!enable)
        return 0;
    if (use_ssl != 0)
        return kNotSupported; // the channel is loopback only; TLS is not offered
    if (listen_port < 0 || listen_port > 65535)
        return kBadArgument;
    std::unique_ptr<EmbedChannel> channel(new EmbedChannel([this](const std::string &msg) {
        deliver([msg](Handler &h) { h.onMFWMsg(msg.c_str()); });
    }));
    if (const int err = channel->listen(static_cast<uint16_t>(listen_port)))
        return err;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_embed = std::move(channel);
    return 0;
}

int ZVSdkEngine::mfwSendMsg(const char *msg)
{
    ZV_SIMPLE(257, mfwSendMsg, str(msg))
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_embed || !m_embed->isListening())
        return kWrongState;
    const int rc = m_embed->send(text(msg));
    return rc == 0 ? 0 : rc == 1 ? kBadArgument : rc == 2 ? kNoHost : kIoError;
}

// ------------------------------------------------------------------------------------------------------------
// Passwords and login

int ZVSdkEngine::encryptPassword(int type, const char *plain, const char *key, char *out)
{
    record(15, "encryptPassword", {str(type), CallJournal::secret(plain), CallJournal::secret(key)});
    if (int rc = takeFailure("encryptPassword"))
        return rc;
    if (!out)
        return kBadArgument;
    out[0] = '\0';
    if (!plain)
        return kBadArgument;
    std::string result;
    if (const int rc = m_cipher.encrypt(type, plain, key, result))
        return rc == 1 ? kBadArgument : kFailed;
    writeOut(out, 512, result);
    return 0;
}

int ZVSdkEngine::descryptPassword(int type, const char *encrypted, const char *key, const char *iv, char *out)
{
    record(16, "descryptPassword", {str(type), CallJournal::secret(encrypted), CallJournal::secret(key),
                                    CallJournal::secret(iv)});
    if (int rc = takeFailure("descryptPassword"))
        return rc;
    if (!out)
        return kBadArgument;
    out[0] = '\0';
    if (!encrypted)
        return kBadArgument;
    std::string result;
    if (const int rc = m_cipher.decrypt(type, encrypted, key, iv, result))
        return rc == 1 ? kBadArgument : kFailed;
    writeOut(out, 512, result);
    return 0;
}

ZVUserInfo ZVSdkEngine::userRecord(const Account &a, const std::string &token) const
{
    ZVUserInfo u;
    u.userId = a.userId;
    u.deviceId = a.deviceId;
    copyText(u.username, a.username);
    copyText(u.displayName, a.displayName.empty() ? a.username : a.displayName);
    copyText(u.token, token);
    struct TextField
    {
        const char *key;
        char *dst;
        size_t size;
    };
    const TextField texts[] = {
        {"org", u.org, sizeof u.org},
        {"orgPortAllocMode", u.orgPortAllocMode, sizeof u.orgPortAllocMode},
        {"email", u.email, sizeof u.email},
        {"cellphone", u.cellphone, sizeof u.cellphone},
        {"telephone", u.telephone, sizeof u.telephone},
        {"title", u.title, sizeof u.title},
        {"sipAccounts", u.sipAccounts, sizeof u.sipAccounts},
        {"dept", u.dept, sizeof u.dept},
        {"customizedH5UrlPrefix", u.customizedH5UrlPrefix, sizeof u.customizedH5UrlPrefix},
        {"velkinVersion", u.velkinVersion, sizeof u.velkinVersion},
        {"specifiedUpgradingServerAddress", u.specifiedUpgradingServerAddress,
         sizeof u.specifiedUpgradingServerAddress},
        {"callNumber", u.callNumber, sizeof u.callNumber},
        {"appServerType", u.appServerType, sizeof u.appServerType},
        {"urlSuffixForMobile", u.urlSuffixForMobile, sizeof u.urlSuffixForMobile},
        {"urlSuffixForPC", u.urlSuffixForPC, sizeof u.urlSuffixForPC},
        {"vmr", u.vmr, sizeof u.vmr},
        {"sipUserName", u.sipUserName, sizeof u.sipUserName},
        {"role", u.role, sizeof u.role},
        {"deployId", u.deployId, sizeof u.deployId},
    };
    for (const TextField &f : texts) {
        auto it = a.profile.find(f.key);
        if (it != a.profile.end())
            copyText(f.dst, f.size, it->second.c_str());
    }
    auto number = [&a](const char *key, int64_t fallback) {
        auto it = a.profile.find(key);
        return it == a.profile.end() ? fallback : std::strtoll(it->second.c_str(), nullptr, 10);
    };
    auto flag = [&a](const char *key, bool fallback) {
        auto it = a.profile.find(key);
        return it == a.profile.end() ? fallback : it->second == "true";
    };
    u.orgPortCount = static_cast<uint64_t>(number("orgPortCount", 0));
    u.serverTime = static_cast<uint64_t>(number("serverTime", 0));
    u.daysBeforePasswordExpiration = static_cast<int32_t>(number("daysBeforePasswordExpiration", -1));
    u.everChangedPasswd = flag("everChangedPasswd", true);
    u.passwordChangeRequired = flag("passwordChangeRequired", false);
    u.passwordStrengthCheckEnabled = flag("passwordStrengthCheckEnabled", false);
    u.featureSupport.morvathGeneration = static_cast<int32_t>(number("morvathGeneration", 1));
    ZVFeatureSupport &fs = u.featureSupport;
    const std::pair<const char *, bool *> features[] = {
        {"contactWebPage", &fs.contactWebPage},
        {"p2pCall", &fs.p2pCall},
        {"chatInConference", &fs.chatInConference},
        {"switchingToAudioConference", &fs.switchingToAudioConference},
        {"sitenameIsChangeable", &fs.sitenameIsChangeable},
        {"cellphoneAuthCodeLogin", &fs.cellphoneAuthCodeLogin},
        {"vds", &fs.vds},
        {"passwordChangeEnabled", &fs.passwordChangeEnabled},
        {"enabledGrouping", &fs.enabledGrouping},
        {"inviteInConference", &fs.inviteInConference},
        {"screenShareEnabled", &fs.screenShareEnabled},
        {"confManagementWeb", &fs.confManagementWeb},
        {"cameraEnabled", &fs.cameraEnabled},
        {"visitSelfServicePortal", &fs.visitSelfServicePortal},
    };
    for (const auto &f : features) {
        auto it = a.features.find(f.first);
        if (it != a.features.end())
            *f.second = it->second;
    }
    return u;
}

void ZVSdkEngine::loginSucceeded(const Account &account)
{
    // m_mutex held by the caller.
    m_session.loggedIn = true;
    m_session.account = account;
    m_session.twoFactorPending = false;
    if (m_session.passwordForm.empty())
        m_session.passwordForm = PasswordCipher::transportForm(account.password);
    std::string token = account.field("token");
    if (token.empty()) {
        std::random_device rd;
        token = "tok-" + std::to_string(rd()) + std::to_string(rd());
    }
    m_session.token = token;
    ZVUserInfo user = userRecord(account, token);
    deliver([user](Handler &h) mutable {
        ZVUserInfo copy = user;
        h.onLoginSucceed(user);
        h.onRegister(true);
        h.onUserInfo(copy);
    });
}

int ZVSdkEngine::startLogin(const char *action, const Account *account, bool credentialsOk, int failType,
                            int failCode, const char *failMessage)
{
    if (!initialized())
        return kNotInitialized;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_session = Session();
    if (!account || !credentialsOk) {
        deliver(errorEvent(failType, action, failCode, failMessage));
        return 0;
    }
    m_session.account = *account;
    m_session.passwordForm = PasswordCipher::transportForm(account->password);
    if (account->twoFactor.kind == "cellphone" || account->twoFactor.kind == "graphic") {
        m_session.twoFactorPending = true;
        m_session.twoFactorAction = action;
        if (account->twoFactor.kind == "cellphone")
            deliver(errorEvent(1, action, 1127, "Two-factor authentication required",
                               {std::string(), account->twoFactor.phones}));
        else
            deliver(errorEvent(1, action, 1133, "Graphic verification required"));
        return 0;
    }
    loginSucceeded(*account);
    return 0;
}

int ZVSdkEngine::loginWithLocation(const char *location_server, unsigned int port, const char *username,
                                   const char *password)
{
    record(286, "loginWithLocation", {str(location_server), str(port), str(username), CallJournal::secret(password)});
    if (int rc = takeFailure("loginWithLocation"))
        return rc;
    if (!username || !*username || !password || !location_server)
        return kBadArgument;
    const Account *a = m_scenario.findAccount(username);
    // The client sends the transport form; a password it sent in the clear is not accepted.
    const bool ok = a && PasswordCipher::transportForm(a->password) == password;
    return startLogin("loginWithLocation", a, ok, 2, 10007, "Invalid user name or password");
}

int ZVSdkEngine::loginWithDomain(const char *location_server, unsigned int port, const char *username,
                                 const char *domain, const char *password)
{
    record(290, "loginWithDomain",
           {str(location_server), str(port), str(username), str(domain), CallJournal::secret(password)});
    if (int rc = takeFailure("loginWithDomain"))
        return rc;
    if (!username || !*username || !password || !domain || !location_server)
        return kBadArgument;
    const Account *a = m_scenario.findAccount(username);
    if (a && a->domain != domain) {
        if (!initialized())
            return kNotInitialized;
        deliver(errorEvent(1, "loginWithDomain", 1124, "Unknown domain", {domain}));
        return 0;
    }
    std::string plain;
    const bool ok = a && m_cipher.decrypt(1, password, nullptr, nullptr, plain) == 0 && plain == a->password;
    return startLogin("loginWithDomain", a, ok, 2, 10007, "Invalid user name or password");
}

int ZVSdkEngine::loginWithPhoneNumber(const char *location_server, unsigned int port, const char *phone_number,
                                      const char *verification_code, const char *authcode_requestId)
{
    record(287, "loginWithPhoneNumber", {str(location_server), str(port), str(phone_number),
                                         CallJournal::secret(verification_code), str(authcode_requestId)});
    if (int rc = takeFailure("loginWithPhoneNumber"))
        return rc;
    if (!phone_number || !verification_code || !authcode_requestId || !location_server)
        return kBadArgument;
    const Account *a = m_scenario.findByPhone(phone_number);
    const bool ok = a && !a->phoneCode.empty() && a->phoneCode == verification_code;
    return startLogin("loginWithPhoneNumber", a, ok, 1, 1121, "Wrong verification code");
}

int ZVSdkEngine::loginWithSession(const char *location_server, unsigned int port, const char *account,
                                  const char *token)
{
    record(288, "loginWithSession", {str(location_server), str(port), str(account), CallJournal::secret(token)});
    if (int rc = takeFailure("loginWithSession"))
        return rc;
    if (!account || !token || !location_server)
        return kBadArgument;
    const Account *a = m_scenario.findAccount(account);
    const bool ok = a && !a->session.empty() && a->session == token;
    return startLogin("loginWithSession", a, ok, 2, 10007, "Invalid session");
}

int ZVSdkEngine::loginWithThirdParty(const char *location_server, unsigned int port, const char *thirdPartyName,
                                     const char *appId, const char *authorizationCode)
{
    record(291, "loginWithThirdParty", {str(location_server), str(port), str(thirdPartyName), str(appId),
                                        CallJournal::secret(authorizationCode)});
    if (int rc = takeFailure("loginWithThirdParty"))
        return rc;
    if (!thirdPartyName || !authorizationCode || !location_server)
        return kBadArgument;
    const Account *a = m_scenario.findByThirdParty(thirdPartyName, text(appId), authorizationCode);
    if (!a && std::string(thirdPartyName) == "wechat")
        return startLogin("login", nullptr, false, 2, 13103, "The WeChat account is not bound to any user");
    return startLogin("loginWithThirdParty", a, a != nullptr, 2, 10007, "Invalid authorization code");
}

int ZVSdkEngine::loginWithThirdPartyAccount(const char *location_server, unsigned int port,
                                            const char *thirdPartyName, const char *appId, const char *username,
                                            const char *password)
{
    record(292, "loginWithThirdPartyAccount", {str(location_server), str(port), str(thirdPartyName), str(appId),
                                               str(username), CallJournal::secret(password)});
    if (int rc = takeFailure("loginWithThirdPartyAccount"))
        return rc;
    if (!username || !password || !thirdPartyName || !location_server)
        return kBadArgument;
    const Account *a = m_scenario.findAccount(username);
    // The login model encrypts with its own key, which the server side knows from the scenario.
    bool ok = false;
    if (a) {
        const std::string key = a->field("thirdPartyAccountKey");
        std::string plain;
        ok = !key.empty() && m_cipher.decrypt(1, password, key.c_str(), nullptr, plain) == 0 && plain == a->password;
    }
    return startLogin("loginWithThirdPartyAccount", a, ok, 2, 10007, "Invalid user name or password");
}

int ZVSdkEngine::getVerificationCode(const char *location_server, unsigned int port, const char *phone_number,
                                     char *request_id)
{
    record(281, "getVerificationCode", {str(location_server), str(port), str(phone_number)});
    if (int rc = takeFailure("getVerificationCode"))
        return rc;
    if (!phone_number || !*phone_number || !request_id)
        return kBadArgument;
    request_id[0] = '\0';
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t now = m_dispatcher->nowMs();
    auto last = m_codeRequests.find(phone_number);
    if (last != m_codeRequests.end() && now - last->second < 60000) {
        deliver(errorEvent(1, "getVerificationCode", 1115, "Requests too frequent"));
        return 1115;
    }
    m_codeRequests[phone_number] = now;
    const Account *a = m_scenario.findByPhone(phone_number);
    if (a && !m_scenario.codeFolder.empty()) {
        // Where a test reads the code the "server" sent; the file name is only digits of the number.
        std::string digits;
        for (char c : std::string(phone_number))
            if (c >= '0' && c <= '9')
                digits += c;
        QFile f(QDir(QString::fromStdString(m_scenario.codeFolder)).filePath(QString::fromStdString(digits + ".code")));
        if (!digits.empty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            f.write(a->phoneCode.c_str());
        }
    }
    writeOut(request_id, 256, "req-" + std::to_string(m_nextRequestId++));
    return 0;
}

int ZVSdkEngine::getTwoFactorAuthCode(const char *verification_type, int index)
{
    record(282, "getTwoFactorAuthCode", {str(verification_type), str(index)});
    if (int rc = takeFailure("getTwoFactorAuthCode"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.twoFactorPending) {
        deliver(errorEvent(1, "getTwoFactorAuthCode", 1002, "Session expired"));
        return 0;
    }
    const int64_t now = m_dispatcher->nowMs();
    auto last = m_codeRequests.find("2fa");
    if (last != m_codeRequests.end() && now - last->second < 60000) {
        deliver(errorEvent(1, "getTwoFactorAuthCode", 1115, "Requests too frequent"));
        return 0;
    }
    m_codeRequests["2fa"] = now;
    return 0;
}

int ZVSdkEngine::getTwoFactorGraphicAuthCode(const char *verification_type, char *buffer, unsigned int size)
{
    record(283, "getTwoFactorGraphicAuthCode", {str(verification_type), str(size)});
    if (int rc = takeFailure("getTwoFactorGraphicAuthCode"))
        return rc;
    if (!buffer || size == 0)
        return kBadArgument;
    buffer[0] = '\0';
    std::string code;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_session.twoFactorPending)
            return kWrongState;
        code = m_session.account.twoFactor.code;
    }
    blockBriefly();
    cv::Mat picture(60, 200, CV_8UC3, cv::Scalar(245, 245, 245));
    cv::putText(picture, FramePainter::printable(code), cv::Point(12, 42), cv::FONT_HERSHEY_SIMPLEX, 1.2,
                cv::Scalar(40, 40, 40), 2);
    std::vector<uchar> png;
    if (!cv::imencode(".png", picture, png))
        return kFailed;
    const std::string b64 = QByteArray(reinterpret_cast<const char *>(png.data()), static_cast<int>(png.size()))
                                .toBase64()
                                .toStdString();
    return writeOut(buffer, size, b64) ? 0 : kBadArgument;
}

int ZVSdkEngine::loginWithTwoFactorAuthCode(const char *authorization_code, const char *verification_type, int index)
{
    record(293, "loginWithTwoFactorAuthCode",
           {CallJournal::secret(authorization_code), str(verification_type), str(index)});
    if (int rc = takeFailure("loginWithTwoFactorAuthCode"))
        return rc;
    if (!authorization_code)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.twoFactorPending) {
        deliver(errorEvent(1, "loginWithTwoFactorAuthCode", 1002, "Session expired"));
        return 0;
    }
    if (m_session.account.twoFactor.code.empty() || m_session.account.twoFactor.code != authorization_code) {
        deliver(errorEvent(1, "loginWithTwoFactorAuthCode", 1121, "Wrong verification code"));
        return 0;
    }
    const Account account = m_session.account;
    loginSucceeded(account);
    return 0;
}

int ZVSdkEngine::getThirdPartyAuthorizationUrl(const char *server, unsigned int port, const char *thirdPartyName,
                                               char *url)
{
    record(345, "getThirdPartyAuthorizationUrl", {str(server), str(port), str(thirdPartyName)});
    if (int rc = takeFailure("getThirdPartyAuthorizationUrl"))
        return rc;
    if (!url || !server || !thirdPartyName)
        return kBadArgument;
    const std::string value = "https://" + std::string(server) + ":" + std::to_string(port) + "/oauth/" +
                              QByteArray(thirdPartyName).toPercentEncoding().toStdString() + "/authorize";
    return writeOut(url, 512, value) ? 0 : kBadArgument;
}

bool ZVSdkEngine::isThirdPartyAccountRelevanced(const char *thirdPartyName)
{
    record(343, "isThirdPartyAccountRelevanced", {str(thirdPartyName)});
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_session.loggedIn && thirdPartyName && m_session.linkedServices.count(thirdPartyName) > 0;
}

int ZVSdkEngine::thirdPartyAccountRelevance(const char *thirdPartyName, const char *appId,
                                            const char *authorizationCode)
{
    record(341, "thirdPartyAccountRelevance",
           {str(thirdPartyName), str(appId), CallJournal::secret(authorizationCode)});
    if (int rc = takeFailure("thirdPartyAccountRelevance"))
        return rc;
    if (!thirdPartyName || !authorizationCode || !*authorizationCode)
        return kBadArgument;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    m_session.linkedServices.insert(thirdPartyName);
    return 0;
}

int ZVSdkEngine::logout()
{
    record(294, "logout");
    if (int rc = takeFailure("logout"))
        return rc;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_session = Session();
    return 0;
}

int ZVSdkEngine::validatePassword(const char *password)
{
    record(101, "validatePassword", {CallJournal::secret(password)});
    if (int rc = takeFailure("validatePassword"))
        return rc;
    if (!password)
        return kBadArgument;
    const std::string p(password);
    if (p.size() < 8)
        return 1; // too short
    if (p.size() > 32)
        return 2; // too long
    const bool digit = std::any_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool letter = std::any_of(p.begin(), p.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return digit && letter ? 0 : 3; // 3: needs letters and digits
}

int ZVSdkEngine::getPasswordPolicy(ZVPasswordPolicy &policy)
{
    record(102, "getPasswordPolicy");
    if (int rc = takeFailure("getPasswordPolicy"))
        return rc;
    policy.minLength = 8;
    policy.maxLength = 32;
    policy.requireDigit = true;
    policy.requireLowercase = false;
    policy.requireUppercase = false;
    policy.requireSpecialChar = false;
    return 0;
}

int ZVSdkEngine::changePassword(const char *old_password, const char *new_password)
{
    record(103, "changePassword", {CallJournal::secret(old_password), CallJournal::secret(new_password)});
    if (int rc = takeFailure("changePassword"))
        return rc;
    if (!old_password || !new_password)
        return kBadArgument;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    // Either method the client uses: the transport form (0) or this engine's own AES form (1).
    auto form = [this](const char *value) {
        std::string plain;
        if (m_cipher.decrypt(1, value, nullptr, nullptr, plain) == 0)
            return PasswordCipher::transportForm(plain);
        return std::string(value);
    };
    if (form(old_password) != m_session.passwordForm)
        return kFailed;
    m_session.passwordForm = form(new_password);
    return 0;
}

int ZVSdkEngine::updateLoginPassword(const char *password)
{
    record(104, "updateLoginPassword", {CallJournal::secret(password)});
    if (int rc = takeFailure("updateLoginPassword"))
        return rc;
    if (!password || !*password)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    std::string plain;
    m_session.passwordForm = m_cipher.decrypt(1, password, nullptr, nullptr, plain) == 0
                                 ? PasswordCipher::transportForm(plain)
                                 : std::string(password);
    return 0;
}

int ZVSdkEngine::changeDisplayName(const char *display_name)
{
    record(105, "changeDisplayName", {str(display_name)});
    if (int rc = takeFailure("changeDisplayName"))
        return rc;
    if (!display_name || !*display_name)
        return kBadArgument;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    m_session.account.displayName = display_name;
    ZVUserInfo user = userRecord(m_session.account, m_session.token);
    deliver([user](Handler &h) mutable { h.onUserInfo(user); });
    return 0;
}

int ZVSdkEngine::getUserInfo(ZVUserInfo &user)
{
    record(106, "getUserInfo");
    if (int rc = takeFailure("getUserInfo"))
        return rc;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    if (m_tokenExpired) {
        std::random_device rd;
        m_session.token = "tok-" + std::to_string(rd()) + std::to_string(rd());
        m_tokenExpired = false;
    }
    user = userRecord(m_session.account, m_session.token);
    return 0;
}

int ZVSdkEngine::getDisplayName(char *display_name)
{
    record(108, "getDisplayName");
    if (int rc = takeFailure("getDisplayName"))
        return rc;
    if (!display_name)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string name = m_call == CallState::Connected && m_conf ? m_conf->local().name
                       : m_session.loggedIn ? (m_session.account.displayName.empty() ? m_session.account.username
                                                                                     : m_session.account.displayName)
                                            : std::string();
    copyText(display_name, 512, name.c_str()); // cut at a character boundary to fit 512 bytes
    return 0;
}

int ZVSdkEngine::downloadUserImage(const char *file_path)
{
    record(99, "downloadUserImage", {str(file_path)});
    if (int rc = takeFailure("downloadUserImage"))
        return rc;
    if (!file_path || !*file_path)
        return kBadArgument;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_session.loggedIn)
            return kWrongState;
        name = m_session.account.displayName;
    }
    cv::Mat picture(128, 128, CV_8UC3, cv::Scalar(180, 120, 60));
    cv::putText(picture, FramePainter::printable(name.substr(0, 1)), cv::Point(40, 88), cv::FONT_HERSHEY_SIMPLEX,
                2.0, cv::Scalar(255, 255, 255), 4);
    std::vector<uchar> jpeg;
    if (!cv::imencode(".jpg", picture, jpeg))
        return kFailed;
    const std::string path(file_path);
    m_dispatcher->post([this, path, jpeg] {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(jpeg.data()), static_cast<qint64>(jpeg.size())) !=
                static_cast<qint64>(jpeg.size())) {
            deliver(errorEvent(0, "downloadUserImage", 11, "Cannot write the picture"));
            return;
        }
        f.close();
        deliver([path](Handler &h) { h.onDownloadUserImageComplete(path.c_str()); });
    });
    return 0;
}

int ZVSdkEngine::uploadUserImage(const char *file_path)
{
    record(100, "uploadUserImage", {str(file_path)});
    if (int rc = takeFailure("uploadUserImage"))
        return rc;
    if (!file_path || !*file_path)
        return kBadArgument;
    const std::string path(file_path);
    m_dispatcher->post([this, path] {
        if (!QFileInfo(QString::fromStdString(path)).isFile()) {
            deliver(errorEvent(0, "uploadUserImage", 11, "Cannot read the picture"));
            return;
        }
        const std::string stored = "/avatars/" + QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        deliver([stored](Handler &h) { h.onUploadUserImageComplete(stored.c_str()); });
    });
    return 0;
}

int ZVSdkEngine::getServerListEx(const char *location_server, unsigned int port, int type)
{
    record(33, "getServerListEx", {str(location_server), str(port), str(type)});
    if (int rc = takeFailure("getServerListEx"))
        return rc;
    if (!location_server || !*location_server)
        return kBadArgument;
    std::vector<ZVServerInfo> servers(1);
    copyText(servers[0].address, location_server);
    servers[0].port = static_cast<int32_t>(port);
    deliver([servers](Handler &h) {
        h.onServerList(new VectorCollection<IZVServerInfoCollection, ZVServerInfo>(servers));
    });
    return 0;
}

// ------------------------------------------------------------------------------------------------------------
// Conference control

ZVCallInfo ZVSdkEngine::callInfoLocked() const
{
    ZVCallInfo info;
    if (!m_conf)
        return info;
    const Meeting &m = m_conf->meeting();
    copyText(info.conference_number, m.number);
    copyText(info.confId, m_confId);
    copyText(info.peer, m.title);
    info.svcCallType = m_svcCallType;
    info.conferenceKind = m.webinar ? 7 : 0;
    info.conferenceRole = (m.webinar && !m_isHost) ? ZV_CONFERENCE_ROLE_ATTENDEE : ZV_CONFERENCE_ROLE_PANELIST;
    copyText(info.siteNameStyle.displayMode, "always");
    copyText(info.siteNameStyle.displayPosition, "bottomLeft");
    info.siteNameStyle.fontSize = 14;
    copyText(info.siteNameStyle.foregroundColor, "#FFFFFF");
    copyText(info.siteNameStyle.backgroundColor, "#000000");
    return info;
}

int ZVSdkEngine::startJoin(const char *action, const std::string &name, int nameType,
                           const std::string &displayName, const char *password, bool anonymous, int type)
{
    if (!initialized())
        return kNotInitialized;
    if (name.empty())
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Idle)
        return kWrongState;
    if (!anonymous && !m_session.loggedIn)
        return kWrongState;
    const Meeting *m = m_scenario.findMeeting(name, nameType);
    ZVCallInfo failed;
    copyText(failed.conference_number, name);
    auto fail = [&](int type, int code, const char *msg, bool withError) {
        if (withError)
            deliver(errorEvent(type, action, code, msg));
        failed.err.type = 3;
        failed.err.code = code;
        copyText(failed.err.action, action);
        copyText(failed.err.msg, msg);
        deliver([failed](Handler &h) mutable { h.onCallEnd(failed); });
        return 0;
    };
    std::string shown = displayName;
    if (shown.empty())
        shown = m_session.loggedIn ? (m_session.account.displayName.empty() ? m_session.account.username
                                                                            : m_session.account.displayName)
                                   : std::string("Guest");
    const bool answering = !m_incomingNumber.empty() && m_incomingNumber == name;
    const bool answeringP2p = answering && m_incomingP2p;
    m_incomingNumber.clear();
    if (type == 1 && !answeringP2p) {
        // A person-to-person call to a user of the world, by user name or user id.
        const Account *peer = m_scenario.findAccount(name);
        for (const Account &a : m_scenario.accounts)
            if (!peer && std::to_string(a.userId) == name)
                peer = &a;
        if (!peer || peer->username == m_session.account.username) {
            fail(3, 4051, "The user is offline or refused the call", false);
            deliver(errorEvent(3, "onCallEnd", 4051, "The user is offline or refused the call"));
            return 0;
        }
        Meeting call;
        call.number = name;
        call.title = peer->displayName.empty() ? peer->username : peer->displayName;
        call.host = m_session.account.username;
        Participant p;
        p.name = call.title;
        p.deviceId = peer->deviceId;
        call.participants.push_back(p);
        m_svcCallType = 1;
        connectLocked(call, shown, false);
        const int serial = m_callSerial;
        m_dispatcher->post(
            [this, serial] {
                std::lock_guard<std::mutex> l(m_mutex);
                if (serial != m_callSerial || m_call != CallState::Connected)
                    return;
                ZVCallInfo info = callInfoLocked();
                deliver([info](Handler &h) mutable { h.onCallPeerConnected(info); });
            },
            1000); // the callee answers
        return 0;
    }
    if (!m || !m->started) {
        if (anonymous)
            return fail(2, 10009, "Invalid meeting ID", true);
        return fail(3, 2005, "Invalid meeting ID or meeting has not started yet", true);
    }
    const bool host = !anonymous && m_session.account.username == m->host;
    if (!m->password.empty() && !host && (!password || m->password != password))
        return fail(3, 2015, "Meeting password needed or wrong", false);
    if (m->locked && !host)
        return fail(3, 2031, "The meeting is locked", true);
    if (answeringP2p) {
        // Answering a person-to-person call: connected, and the caller is there at once.
        m_svcCallType = 1;
        connectLocked(*m, shown, false);
        ZVCallInfo info = callInfoLocked();
        deliver([info](Handler &h) mutable { h.onCallPeerConnected(info); });
        return 0;
    }
    if (anonymous) {
        ZVUserInfo guest;
        copyText(guest.displayName, shown);
        deliver([guest](Handler &h) mutable { h.onLoginSucceed(guest); });
    }
    if (m->waitingRoom && !host) {
        // Admitted by the host after a while.
        m_call = CallState::Waiting;
        const int serial = ++m_callSerial;
        const int queue = std::max(1, m->waitQueue);
        deliver([queue](Handler &h) { h.onWaitQueue(queue); });
        deliver([](Handler &h) { h.onWaitingRoomBackgrounds("", ""); });
        const Meeting meeting = *m;
        m_dispatcher->post(
            [this, serial, meeting, shown, anonymous] {
                std::lock_guard<std::mutex> l(m_mutex);
                if (serial == m_callSerial && m_call == CallState::Waiting)
                    connectLocked(meeting, shown, anonymous);
            },
            2000);
        return 0;
    }
    connectLocked(*m, shown, anonymous);
    return 0;
}

void ZVSdkEngine::connectLocked(const Meeting &meeting, const std::string &displayName, bool anonymous)
{
    ++m_callSerial;
    m_call = CallState::Connected;
    m_anonymous = anonymous;
    m_displayName = displayName;
    m_isHost = !anonymous && m_session.account.username == meeting.host;
    m_confId = "conf-" + meeting.number + "-" + std::to_string(m_callSerial);
    m_remainMinutes = meeting.remainMinutes;
    m_contentSupportedMode = 3;
    m_contentSending = false;
    m_conf.reset(new Conference(meeting, displayName, m_scenario.localDeviceId, m_scenario.includeLocalInSites));
    if (!m_galleryTypes.empty())
        m_conf->setCapacity(LayoutModeGallery, m_galleryTypes);
    if (!m_speakerTypes.empty())
        m_conf->setCapacity(LayoutModeSpeaker, m_speakerTypes);
    if (m_layoutRequested)
        m_conf->setLayoutRequest(m_reqMode, m_reqMaxType, m_reqPage);
    sendConnectedSequenceLocked();
    scheduleScriptLocked(meeting);
    restartTimersLocked();
}

void ZVSdkEngine::sendConnectedSequenceLocked()
{
    const Meeting &m = m_conf->meeting();
    if (m.earlyLayout)
        sendLayoutLocked(); // before the connection: the client keeps it and draws it once connected
    ZVCallInfo info = callInfoLocked();
    deliver([info](Handler &h) mutable { h.onCallConnected(info); });

    ZVHosterInfo hoster;
    hoster.isHoster = m_isHost;
    copyText(hoster.confId, m_confId);
    deliver([hoster](Handler &h) mutable { h.onHosterInfo(hoster); });
    if (m.webinar) {
        const ZV_CONFERENCE_ROLE role = info.conferenceRole;
        deliver([role](Handler &h) { h.onConferenceRoleChanged(role); });
    }

    const std::string link = "https://127.0.0.1/join/" + m.number;
    ZVConferenceInfo conf;
    copyText(conf.confName, m.title.empty() ? m.number : m.title);
    copyText(conf.numericId, m.number);
    copyText(conf.joinLink, link);
    copyText(conf.softEndpointJoinUrl, link);
    copyText(conf.webJoinUrls, link);
    deliver([conf](Handler &h) mutable { h.onConferenceInfo(conf); });

    ZVConferenceSharingInfo sharing;
    copyText(sharing.confName.value, m.title.empty() ? m.number : m.title);
    copyText(sharing.numericId.value, m.number);
    copyText(sharing.appJoinUrl.value, link);
    copyText(sharing.webJoinUrls.value, link);
    deliver([sharing](Handler &h) mutable { h.onConferenceSharingInfo(sharing); });

    ZVParticipantInfo participants;
    participants.participantNumber = m_conf->participantCount();
    participants.panelistNumber = m.webinar ? 1 : 0;
    participants.attendeeNumber = m.webinar ? m_conf->participantCount() - 1 : 0;
    participants.accumulatedAttendeeNumber = participants.attendeeNumber;
    participants.handsupNumber = m_conf->handsUp();
    const int count = m_conf->participantCount();
    deliver([participants, count](Handler &h) mutable {
        h.onParticipantInfo(participants);
        h.onParticipant(count);
    });

    ZVSiteNameStyle style = info.siteNameStyle;
    deliver([style](Handler &h) mutable { h.onSiteNameStyle(style); });
    ZVWhiteListConfig whiteList;
    whiteList.whiteList = false;
    const bool locked = m.locked;
    const int remain = m_remainMinutes;
    deliver([whiteList, locked, remain](Handler &h) mutable {
        h.onWhiteListConfig(whiteList);
        h.onConferenceLocked(locked);
        if (remain >= 0)
            h.onConferenceRemainMinutes(remain);
    });
    ZVConfChatOptions chat = m_chatOptions;
    deliver([chat](Handler &h) mutable { h.onInConfChatOptions(chat); });
    ZVWatermarkOptions watermark;
    deliver([watermark](Handler &h) mutable { h.onPeopleWatermarkOptions(watermark); });

    sendLayoutLocked();

    ZVChatGroupInfo chatGroup;
    copyText(chatGroup.chat_addr, "ws://127.0.0.1:9601/chat");
    copyText(chatGroup.chat_grp_id, "grp-" + m_confId);
    copyText(chatGroup.chat_path, "/chat");
    deliver([chatGroup](Handler &h) mutable { h.onNotifyChatInfo(chatGroup); });
}

void ZVSdkEngine::scheduleScriptLocked(const Meeting &meeting)
{
    const int serial = m_callSerial;
    for (const ScriptStep &step : meeting.events) {
        const std::string action = step.action, value = step.value;
        m_dispatcher->post(
            [this, serial, action, value] {
                {
                    std::lock_guard<std::mutex> l(m_mutex);
                    if (serial != m_callSerial)
                        return;
                }
                applyStep(std::string(), action, value, 0);
            },
            step.atMs);
    }
    for (const Participant &p : meeting.participants) {
        for (const ScriptStep &step : p.script) {
            const std::string name = p.name, action = step.action, value = step.value;
            const uint64_t id = p.deviceId;
            m_dispatcher->post(
                [this, serial, name, action, value, id] {
                    {
                        std::lock_guard<std::mutex> l(m_mutex);
                        if (serial != m_callSerial)
                            return;
                    }
                    applyStep(name, action, value, id);
                },
                step.atMs);
        }
    }
}

void ZVSdkEngine::applyStep(const std::string &participant, const std::string &action, const std::string &value,
                            uint64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_conf || m_call != CallState::Connected)
        return;
    if (participant.empty() && action != "join") {
        applyMeetingStepLocked(action, value);
        return;
    }
    const SiteState *site = m_conf->findByName(participant);
    if (!site && deviceId)
        site = m_conf->find(deviceId);
    const uint64_t id = site ? site->deviceId : 0;
    auto siteEvent = [this](uint64_t dev) {
        const SiteState *s = m_conf->find(dev);
        if (!s)
            return;
        const LayoutPlan plan = m_conf->plan();
        int index = -1;
        for (size_t i = 0; i < plan.sites.size(); ++i)
            if (plan.sites[i].deviceId == dev)
                index = static_cast<int>(i);
        ZVSite rec = siteRecord(*s, index);
        deliver([rec](Handler &h) mutable { h.onLayoutSiteIndication(rec); });
    };
    auto countEvents = [this] {
        ZVParticipantInfo info;
        info.participantNumber = m_conf->participantCount();
        info.handsupNumber = m_conf->handsUp();
        const int count = info.participantNumber;
        deliver([info, count](Handler &h) mutable {
            h.onParticipantInfo(info);
            h.onParticipant(count);
        });
    };
    if (action == "join") {
        Participant p;
        p.name = participant;
        p.deviceId = deviceId;
        if (m_conf->join(p)) {
            countEvents();
            sendLayoutLocked();
        }
    } else if (!id) {
        return; // nobody of that name is in the meeting
    } else if (action == "leave") {
        const bool wasSharing = site->sharing;
        if (m_conf->leave(id)) {
            if (wasSharing) {
                ZVContentInfo content;
                content.enabled = false;
                content.status = 0;
                deliver([content](Handler &h) mutable { h.onContent(content); });
            }
            countEvents();
            sendLayoutLocked(wasSharing);
        }
    } else if (action == "speak") {
        if (m_conf->setSpeaker(id)) {
            const LayoutPlan plan = m_conf->plan();
            ZVLayoutSpeakerIndication speaker;
            std::memset(&speaker, 0, sizeof speaker);
            copyText(speaker.speaker_name, plan.speakerName);
            speaker.speaker_index = plan.speakerIndex;
            deliver([speaker](Handler &h) mutable { h.onLayoutSpeakerIndication(speaker); });
            if (plan.mode == LayoutModeSpeaker)
                sendLayoutLocked();
        }
    } else if (action == "mute" || action == "unmute") {
        if (m_conf->setMuted(id, action == "mute"))
            siteEvent(id);
    } else if (action == "videoMute" || action == "videoUnmute") {
        if (m_conf->setVideoMuted(id, action == "videoMute"))
            siteEvent(id);
    } else if (action == "rename") {
        if (!value.empty() && m_conf->rename(id, value))
            siteEvent(id);
    } else if (action == "share" || action == "unshare") {
        const bool on = action == "share";
        if (m_conf->setSharing(id, on)) {
            ZVContentInfo content;
            content.enabled = on;
            content.dir = 1;
            content.type = 2;
            content.status = on ? 1 : 0;
            copyText(content.senderName, site->name);
            content.senderDeviceId = id;
            content.mode = 1;
            content.supportedMode = m_contentSupportedMode;
            deliver([content](Handler &h) mutable { h.onContent(content); });
            if (!on)
                sendLayoutLocked(true);
        }
    } else if (action == "raiseHand" || action == "lowerHand") {
        if (m_conf->setHandRaised(id, action == "raiseHand"))
            countEvents();
    }
}

void ZVSdkEngine::applyMeetingStepLocked(const std::string &action, const std::string &value)
{
    const int number = std::atoi(value.c_str());
    if (action == "warn") {
        ZVWarn warn;
        warn.code = number;
        deliver([warn](Handler &h) mutable { h.onWarn(warn); });
    } else if (action == "overlay") {
        ZVMessageOverlay overlay;
        std::memset(&overlay, 0, sizeof overlay);
        overlay.enable = !value.empty();
        copyText(overlay.content, value);
        overlay.displayRepetitions = 3;
        overlay.displaySpeed = 2;
        overlay.fontSize = 24;
        deliver([overlay](Handler &h) mutable { h.onMessageOverlay(overlay); });
    } else if (action == "recording") {
        ZVRecordingInfo recording;
        std::memset(&recording, 0, sizeof recording);
        recording.state = number;
        deliver([recording](Handler &h) mutable { h.onRecordingIndication(recording); });
    } else if (action == "checkIn") {
        ZVAttendanceCheckOptions checkIn;
        copyText(checkIn.attendanceCheckTitle, "Attendance check-in");
        copyText(checkIn.attendanceCheckId, value);
        deliver([checkIn](Handler &h) mutable { h.onAttendenceCheckIn(checkIn); });
    } else if (action == "vote") {
        ZVVoteInfo vote;
        copyText(vote.voteId, value);
        deliver([vote](Handler &h) mutable { h.onVoteInvitation(vote); });
    } else if (action == "lock" || action == "unlock") {
        const bool locked = action == "lock";
        deliver([locked](Handler &h) { h.onConferenceLocked(locked); });
    } else if (action == "remainMinutes") {
        m_remainMinutes = number;
        deliver([number](Handler &h) { h.onConferenceRemainMinutes(number); });
    } else if (action == "layout") {
        const size_t colon = value.find(':');
        const int mode = std::atoi(value.substr(0, colon).c_str());
        const int type = colon == std::string::npos ? 0 : std::atoi(value.substr(colon + 1).c_str());
        m_conf->imposeLayout(mode, type);
        sendLayoutLocked();
    } else if (action == "commonInfo") {
        ZVCommonInfo info;
        copyText(info.info, value);
        deliver([info](Handler &h) mutable { h.onCommonInfo(info); });
    } else if (action == "hold" || action == "resume") {
        ZVCallInfo info = callInfoLocked();
        info.isOnHold = action == "hold";
        deliver([info](Handler &h) mutable { h.onCallConnected(info); });
    } else if (action == "networkQuality") {
        const float rating = static_cast<float>(std::atof(value.c_str()));
        deliver([rating](Handler &h) { h.onNetworkQuality(rating); });
    } else if (action == "endByHost") {
        endCallLocked(3, 100, "Meeting ended or terminated by meeting host", false);
        deliver(errorEvent(3, "onCallEnd", 100, "Meeting ended or terminated by meeting host"));
    } else if (action == "caption" || action == "remoteCaption") {
        // A sentence as live captions give it: growing interim texts, then the final one.
        const bool remote = action == "remoteCaption";
        std::vector<std::string> steps;
        for (size_t cut = value.find(' '); cut != std::string::npos; cut = value.find(' ', cut + 1))
            steps.push_back(value.substr(0, cut));
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string part = steps[i];
            deliver([part, remote](Handler &h) {
                h.onAudioOcrText(part.c_str(), static_cast<int>(part.size()), false, remote);
            }, static_cast<int64_t>(i) * 300);
        }
        deliver([value, remote](Handler &h) {
            h.onAudioOcrText(value.c_str(), static_cast<int>(value.size()), true, remote);
        }, static_cast<int64_t>(steps.size()) * 300);
    } else if (action == "translation") {
        deliver([value](Handler &h) { h.onAudioOcrTrans(value.c_str(), static_cast<int>(value.size()), true); });
    } else if (action == "transfer") {
        // The meeting moves: transferring, ready (the client sends its content again), then connected anew.
        const Meeting *target = m_scenario.findMeeting(value, 1);
        if (!target)
            return;
        ZVTransferInfo moving;
        std::memset(&moving, 0, sizeof moving);
        copyText(moving.conference_number, value);
        ZVTransferInfo ready = moving;
        ready.states = 1;
        ready.type = 1;
        deliver([moving, ready](Handler &h) mutable {
            h.onTransferInfo(moving);
            h.onTransferInfo(ready);
        });
        const Meeting next = *target;
        const std::string shown = m_displayName;
        const bool anonymous = m_anonymous;
        m_conf.reset();
        connectLocked(next, shown, anonymous);
    } else if (action == "relogin") {
        // The account signed in on another device: the server ends this session.
        deliver(errorEvent(0, "logout", 18,
                           "{\"deviceModel\":\"M\",\"deviceName\":\"" +
                               (value.empty() ? std::string("Desk-2") : FramePainter::printable(value)) +
                               "\",\"osName\":\"Linux\",\"reasonCode\":22}"));
    } else if (action == "role") {
        const ZV_CONFERENCE_ROLE role = number == 1 ? ZV_CONFERENCE_ROLE_ATTENDEE : ZV_CONFERENCE_ROLE_PANELIST;
        deliver([role](Handler &h) { h.onConferenceRoleChanged(role); });
    } else if (action == "hostMute" || action == "hostUnmute") {
        const bool mute = action == "hostMute";
        m_micOn = !mute;
        m_conf->setMuted(m_conf->local().deviceId, mute);
        deliver([mute](Handler &h) {
            h.onMicMuted(mute ? 1 : 0, 0, mute ? 1 : 0);
            h.onMicMutedShow(mute ? 1 : 0);
        });
    } else if (action == "peerImage") {
        m_peerImageUrls.push_back(value);
        if (m_peerImageUrls.size() > 16)
            m_peerImageUrls.pop_front();
        const char *url = m_peerImageUrls.back().c_str();
        deliver([url](Handler &h) { h.onPeerImageUrl(url); });
    } else if (action == "speakingWhileMuted") {
        deliver([](Handler &h) { h.onMuteSpeakingDetected(); });
    }
}

void ZVSdkEngine::endCallLocked(int errType, int errCode, const std::string &errMsg, bool endIndication)
{
    ZVCallInfo info = callInfoLocked();
    info.err.type = errType;
    info.err.code = errCode;
    copyText(info.err.msg, errMsg);
    if (errCode)
        copyText(info.err.action, "onCallEnd");
    m_call = CallState::Idle;
    ++m_callSerial;
    m_conf.reset();
    m_svcCallType = 0;
    m_contentSending = false;
    m_isHost = false;
    stopTimersLocked();
    if (endIndication)
        deliver([](Handler &h) { h.onConferenceEndIndication(0); });
    deliver([info](Handler &h) mutable { h.onCallEnd(info); });
}

int ZVSdkEngine::joinConference(const char *conference_name, int name_type, const char *display_name,
                                const char *reserved, const char *password, int type)
{
    record(302, "joinConference", {str(conference_name), str(name_type), str(display_name), str(reserved),
                                   CallJournal::secret(password), str(type)});
    if (int rc = takeFailure("joinConference"))
        return rc;
    return startJoin("joinConference", text(conference_name), name_type, text(display_name), password, false, type);
}

int ZVSdkEngine::joinConferenceWithLocation(const char *location_server, unsigned int port,
                                            const char *conference_name, int name_type, const char *display_name,
                                            const char *reserved, const char *password)
{
    record(303, "joinConferenceWithLocation", {str(location_server), str(port), str(conference_name), str(name_type),
                                               str(display_name), str(reserved), CallJournal::secret(password)});
    if (int rc = takeFailure("joinConferenceWithLocation"))
        return rc;
    if (!location_server || !*location_server)
        return kBadArgument;
    return startJoin("joinConferenceWithLocation", text(conference_name), name_type, text(display_name), password,
                     true);
}

int ZVSdkEngine::launchConference(const char *conference_name, int name_type, const char *display_name,
                                  const char *universal_id, const char *password, int type,
                                  const char *conference_title)
{
    record(304, "launchConference", {str(conference_name), str(name_type), str(display_name), str(universal_id),
                                     CallJournal::secret(password), str(type), str(conference_title)});
    if (int rc = takeFailure("launchConference"))
        return rc;
    if (!initialized())
        return kNotInitialized;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn || m_call != CallState::Idle)
        return kWrongState;
    Meeting m;
    m.number = "77" + std::to_string(100000 + ++m_instantSerial);
    m.title = text(conference_title);
    m.host = m_session.account.username;
    m.password = text(password);
    std::string shown = text(display_name);
    if (shown.empty())
        shown = m_session.account.displayName;
    connectLocked(m, shown, false);
    return 0;
}

int ZVSdkEngine::leaveConference()
{
    record(306, "leaveConference");
    if (int rc = takeFailure("leaveConference"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call == CallState::Idle)
        return kWrongState;
    endCallLocked(0, 0, std::string(), false);
    return 0;
}

int ZVSdkEngine::terminateConference()
{
    record(305, "terminateConference");
    if (int rc = takeFailure("terminateConference"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_isHost)
        return kWrongState;
    endCallLocked(0, 0, std::string(), true);
    return 0;
}

int ZVSdkEngine::prolongConference(int minutes)
{
    record(307, "prolongConference", {str(minutes)});
    if (int rc = takeFailure("prolongConference"))
        return rc;
    if (minutes <= 0)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_isHost)
        return kWrongState;
    m_remainMinutes = std::max(0, m_remainMinutes) + minutes;
    const int remain = m_remainMinutes;
    deliver([remain](Handler &h) { h.onConferenceRemainMinutes(remain); });
    return 0;
}

int ZVSdkEngine::declineIncommingCall(const char *call_id)
{
    record(308, "declineIncommingCall", {str(call_id)});
    if (int rc = takeFailure("declineIncommingCall"))
        return rc;
    if (!call_id || !*call_id)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_incomingNumber == call_id)
        m_incomingNumber.clear();
    return 0;
}

bool ZVSdkEngine::isConferenceHoster()
{
    record(318, "isConferenceHoster");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_call == CallState::Connected && m_isHost;
}

int ZVSdkEngine::requestConferenceHoster(bool request)
{
    record(336, "requestConferenceHoster", {str(request)});
    if (int rc = takeFailure("requestConferenceHoster"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return kWrongState;
    if (m_isHost == request)
        return 0;
    m_isHost = request;
    ZVHosterInfo hoster;
    hoster.isHoster = request;
    copyText(hoster.confId, m_confId);
    deliver([hoster](Handler &h) mutable { h.onHosterInfo(hoster); });
    if (m_conf && m_conf->meeting().webinar) {
        const ZV_CONFERENCE_ROLE role = request ? ZV_CONFERENCE_ROLE_PANELIST : ZV_CONFERENCE_ROLE_ATTENDEE;
        deliver([role](Handler &h) { h.onConferenceRoleChanged(role); });
    }
    return 0;
}

int ZVSdkEngine::requestRemoteUnmute(bool request)
{
    record(122, "requestRemoteUnmute", {str(request)});
    if (int rc = takeFailure("requestRemoteUnmute"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    if (m_conf->setHandRaised(m_conf->local().deviceId, request)) {
        ZVParticipantInfo info;
        info.participantNumber = m_conf->participantCount();
        info.handsupNumber = m_conf->handsUp();
        deliver([info](Handler &h) mutable { h.onParticipantInfo(info); });
    }
    return 0;
}

int ZVSdkEngine::setInConfDisplayName(const char *display_name, int length)
{
    record(310, "setInConfDisplayName", {str(display_name), str(length)});
    if (int rc = takeFailure("setInConfDisplayName"))
        return rc;
    if (!display_name || length <= 0 || length > 511)
        return kBadArgument;
    const std::string name(display_name, ::strnlen(display_name, static_cast<size_t>(length)));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    if (m_conf->rename(m_conf->local().deviceId, name)) {
        m_displayName = name;
        ZVSite rec = siteRecord(m_conf->local(), -1);
        deliver([rec](Handler &h) mutable { h.onLayoutSiteIndication(rec); });
    }
    return 0;
}

int ZVSdkEngine::getInConfChatOptions(ZVConfChatOptions &options)
{
    record(323, "getInConfChatOptions");
    if (int rc = takeFailure("getInConfChatOptions"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    options = m_chatOptions;
    return 0;
}

int ZVSdkEngine::setInConfChatOptions(const ZVConfChatOptions &options)
{
    record(338, "setInConfChatOptions", {str(options.range), str(options.subRange)});
    if (int rc = takeFailure("setInConfChatOptions"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_isHost)
        return kWrongState;
    m_chatOptions = options;
    ZVConfChatOptions copy = options;
    deliver([copy](Handler &h) mutable { h.onInConfChatOptions(copy); }); // to everyone, the writer too
    return 0;
}

int ZVSdkEngine::attendanceCheckIn(const char *attendanceId)
{
    record(340, "attendanceCheckIn", {str(attendanceId)});
    if (int rc = takeFailure("attendanceCheckIn"))
        return rc;
    if (!attendanceId || !*attendanceId)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_call == CallState::Connected ? 0 : kWrongState;
}

int ZVSdkEngine::configureFaceCheck(const char *host, int port, const char *secretId, const char *signature,
                                    const char *taskId, const char *orgId, bool enable)
{
    record(261, "configureFaceCheck", {str(host), str(port), CallJournal::secret(secretId),
                                       CallJournal::secret(signature), str(taskId), str(orgId), str(enable)});
    if (int rc = takeFailure("configureFaceCheck"))
        return rc;
    if (!enable)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    const std::string list = "{\"devices\":[{\"deviceId\":" + std::to_string(m_conf->local().deviceId) + "}]}";
    const std::string data = "{\"code\":\"0\",\"total\":1,\"user_list\":[{\"name\":\"" +
                             FramePainter::printable(m_displayName) + "\"}]}";
    deliver([list, data](Handler &h) {
        h.onFaceCheckInDeivceList(list.c_str(), static_cast<int>(list.size()));
        h.onFaceDetectData(data.c_str(), static_cast<int>(data.size()));
    });
    return 0;
}

int ZVSdkEngine::getConferenceSharingInfo(ZVConferenceSharingInfo &info)
{
    record(135, "getConferenceSharingInfo");
    if (int rc = takeFailure("getConferenceSharingInfo"))
        return rc;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    const Meeting &m = m_conf->meeting();
    info.clear();
    copyText(info.confName.value, m.title.empty() ? m.number : m.title);
    copyText(info.numericId.value, m.number);
    copyText(info.appJoinUrl.value, "https://127.0.0.1/join/" + m.number);
    return 0;
}

int ZVSdkEngine::setSubtitle(ZVSubtitle &subtitle)
{
    ZV_SIMPLE(163, setSubtitle, str(subtitle.enable))
    return 0;
}

// ------------------------------------------------------------------------------------------------------------
// Layout

ZVSite ZVSdkEngine::siteRecord(const SiteState &s, int index) const
{
    ZVSite site;
    if (s.isLocal)
        site.window = m_localWindow;
    else if (index >= 0 && static_cast<size_t>(index) < m_remoteWindows.size())
        site.window = m_remoteWindows[static_cast<size_t>(index)];
    site.is_local = s.isLocal;
    copyText(site.name, s.name);
    site.device_id = s.deviceId;
    site.mic_muted = s.muted;
    site.remote_muted = false;
    return site;
}

void ZVSdkEngine::fillIndication(const LayoutPlan &plan, ZVLayoutIndication &out) const
{
    out.clear();
    out.mode = plan.mode;
    out.setting_mode = plan.settingMode;
    out.type = plan.type;
    out.mode_settable = plan.modeSettable;
    out.warm_up_type = 0;
    copyText(out.speaker_name, plan.speakerName);
    out.speaker_index = plan.speakerIndex;
    out.sites_size = static_cast<int32_t>(std::min<size_t>(plan.sites.size(), ZV_MAX_LAYOUT_SITES));
    for (int i = 0; i < out.sites_size; ++i)
        out.sites[i] = siteRecord(plan.sites[static_cast<size_t>(i)], i);
}

ZVPageInfo ZVSdkEngine::pageInfoLocked() const
{
    ZVPageInfo info;
    if (!m_conf)
        return info;
    const LayoutPlan plan = m_conf->plan();
    info.current_page = plan.page;
    info.pages_number = plan.pages;
    info.prev_page_number = plan.page > 1 ? plan.page - 1 : 0;
    info.next_page_number = plan.page < plan.pages ? plan.page + 1 : 0;
    return info;
}

void ZVSdkEngine::sendLayoutLocked(bool contentEnded)
{
    if (!m_conf || m_call != CallState::Connected)
        return;
    // The indication is large: built once and shared by the event, not copied per hop.
    auto layout = std::make_shared<ZVLayoutIndication>();
    fillIndication(m_conf->plan(contentEnded), *layout);
    ZVPageInfo page = pageInfoLocked();
    deliver([layout, page](Handler &h) mutable {
        h.onLayoutIndication(*layout);
        h.onPageInfo(page);
    });
}

int ZVSdkEngine::setLayout(const ZVLayoutRequest &request)
{
    ZV_SIMPLE(309, setLayout, str(request.mode), str(request.max_type), str(request.page), str(request.windows_size))
    if (request.mode < 0 || request.mode > 2 || request.windows_size < 0 || request.windows_size > ZV_MAX_LAYOUT_SITES)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_layoutRequested = true;
    m_reqMode = request.mode;
    m_reqMaxType = request.max_type;
    m_reqPage = request.page;
    if (request.windows_size > 0) {
        m_remoteWindows.assign(request.windows, request.windows + request.windows_size);
        restartTimersLocked();
    }
    if (m_conf) {
        m_conf->setLayoutRequest(request.mode, request.max_type, request.page);
        sendLayoutLocked();
    }
    return 0;
}

int ZVSdkEngine::setLayoutCapacity(int mode, const int *types, unsigned int size)
{
    std::vector<std::string> args{str(mode), str(size)};
    std::vector<int> list;
    if (types && size <= 256)
        list.assign(types, types + size);
    for (int t : list)
        args.push_back(str(t));
    record(297, "setLayoutCapacity", args);
    if (int rc = takeFailure("setLayoutCapacity"))
        return rc;
    if ((mode != LayoutModeGallery && mode != LayoutModeSpeaker) || (size > 0 && !types) || size > 256)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    (mode == LayoutModeGallery ? m_galleryTypes : m_speakerTypes) = list;
    if (m_conf) {
        m_conf->setCapacity(mode, list);
        sendLayoutLocked();
    }
    return 0;
}

int ZVSdkEngine::setMaxRecvVideo(unsigned int num)
{
    ZV_SIMPLE(295, setMaxRecvVideo, str(num))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxRecvVideo = static_cast<int>(std::min<unsigned int>(num, ZV_MAX_LAYOUT_SITES));
    return 0;
}

int ZVSdkEngine::setRecvVideoCapacity(const ZVVideoCapacity &capacity)
{
    ZV_SIMPLE(299, setRecvVideoCapacity, str(capacity.max_streams), str(capacity.max_vsize.width),
              str(capacity.max_vsize.height))
    if (capacity.max_streams < 0 || capacity.max_vsize.width < 0 || capacity.max_vsize.height < 0)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recvStreams = std::min(capacity.max_streams, ZV_MAX_LAYOUT_SITES);
    if (capacity.max_vsize.width > 0 && capacity.max_vsize.height > 0) {
        m_recvWidth = std::min(1920, capacity.max_vsize.width) & ~1;
        m_recvHeight = std::min(1080, capacity.max_vsize.height) & ~1;
        m_recvWidth = std::max(m_recvWidth, 16);
        m_recvHeight = std::max(m_recvHeight, 16);
    }
    return 0;
}

int ZVSdkEngine::notifyLayoutIndication()
{
    ZV_SIMPLE(300, notifyLayoutIndication)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return kWrongState;
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::setPageSetting(const ZVPageSetting &setting)
{
    ZV_SIMPLE(311, setPageSetting, str(setting.type), str(static_cast<uint64_t>(setting.deviceIds[0])))
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    m_conf->pin(setting.type > 0 ? setting.deviceIds[0] : 0);
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::getPageInfo(ZVPageInfo &info)
{
    ZV_SIMPLE(312, getPageInfo)
    std::lock_guard<std::mutex> lock(m_mutex);
    info = pageInfoLocked();
    return 0;
}

int ZVSdkEngine::setPage(int pageNumber)
{
    ZV_SIMPLE(313, setPage, str(pageNumber))
    if (pageNumber < 1)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    m_reqPage = pageNumber;
    m_conf->setPage(pageNumber);
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::setRemoteVideoWindow(void **windows, unsigned int size)
{
    ZV_SIMPLE(315, setRemoteVideoWindow, str(size))
    if ((size > 0 && !windows) || size > 64)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remoteWindows.assign(windows, windows + size);
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::setLocalVideoWindow(void *id)
{
    ZV_SIMPLE(71, setLocalVideoWindow, str(static_cast<const void *>(id)))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_localWindow = id;
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::setRemoteContentWindow(void *id)
{
    ZV_SIMPLE(73, setRemoteContentWindow, str(static_cast<const void *>(id)))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentWindow = id;
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::setLocalContentWindow(void *id, int mode)
{
    ZV_SIMPLE(74, setLocalContentWindow, str(static_cast<const void *>(id)), str(mode))
    return 0;
}

int ZVSdkEngine::repaintVideo()
{
    ZV_SIMPLE(94, repaintVideo)
    m_dispatcher->post([this] { frameTick(true); }); // windows only, at once
    return 0;
}

int ZVSdkEngine::setVideoActive(int active)
{
    ZV_SIMPLE(158, setVideoActive, str(active))
    if (active < 0 || active > 3)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoActive = active;
    return 0;
}

int ZVSdkEngine::videoActive()
{
    record(159, "videoActive");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_videoActive;
}

// ------------------------------------------------------------------------------------------------------------
// Frames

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
    const bool active = !m_released && (m_call == CallState::Connected || m_preview) &&
                        frameFormat(ZV_STREAM_VIDEO, false) != 0;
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
    struct Stream
    {
        ZV_STREAM_TYPE type;
        bool remote;
        int index;
        std::string name;
        uint32_t seed;
        int width, height, format;
        bool mirror;
    };
    struct WindowJob
    {
        void *window;
        std::string name;
        uint64_t deviceId;
        uint32_t seed;
        int width, height;
    };
    std::vector<Stream> streams;
    std::vector<WindowJob> windows;
    int64_t frameNumber = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool inCall = m_call == CallState::Connected && m_conf;
        if (m_released || (!inCall && !m_preview))
            return;
        frameNumber = windowsOnly ? m_frameNumber : ++m_frameNumber;
        const bool camera = m_cameraOn && m_videoActive != 0;
        const std::string localName = inCall ? m_conf->local().name : m_displayName;
        const uint64_t localId = inCall ? m_conf->local().deviceId : m_scenario.localDeviceId;
        // Engine-drawn windows are painted at half the frame rate, and at once on a repaint.
        const bool paintWindows = windowsOnly || frameNumber % 2 == 0;
        if (paintWindows && m_localWindow && camera)
            windows.push_back({m_localWindow, localName, localId, 1, m_hd ? 1280 : 640, m_hd ? 720 : 360});
        const bool deliverFrames = !windowsOnly && m_pool.outstanding() <= kMaxOutstandingFrames;
        if (deliverFrames) {
            if (const int fmt = frameFormat(ZV_STREAM_VIDEO, false)) {
                if (camera)
                    streams.push_back({ZV_STREAM_VIDEO, false, kLocalKeyIndex, localName, 1, m_hd ? 1280 : 640,
                                       m_hd ? 720 : 360, fmt, m_mirror});
            }
        }
        if (inCall && m_videoActive != 0) {
            const LayoutPlan plan = m_conf->plan();
            const int limit = m_recvStreams > 0 ? std::min(m_recvStreams, m_maxRecvVideo) : m_maxRecvVideo;
            const int fmt = deliverFrames ? frameFormat(ZV_STREAM_VIDEO, true) : 0;
            int sent = 0;
            for (size_t i = 0; i < plan.sites.size() && sent < limit; ++i) {
                const SiteState &s = plan.sites[i];
                if (s.isLocal || s.videoMuted)
                    continue;
                ++sent;
                if (fmt)
                    streams.push_back({ZV_STREAM_VIDEO, true, static_cast<int>(i), s.name,
                                       static_cast<uint32_t>(s.deviceId), m_recvWidth, m_recvHeight, fmt, false});
                if (paintWindows && i < m_remoteWindows.size() && m_remoteWindows[i])
                    windows.push_back({m_remoteWindows[i], s.name, s.deviceId, static_cast<uint32_t>(s.deviceId),
                                       m_recvWidth, m_recvHeight});
            }
            for (const SiteState &s : m_conf->participants()) {
                if (!s.sharing)
                    continue;
                const std::string title = s.name + " (content)";
                if (const int cfmt = deliverFrames ? frameFormat(ZV_STREAM_CONTENT, true) : 0)
                    streams.push_back({ZV_STREAM_CONTENT, true, 0, title, static_cast<uint32_t>(s.deviceId) + 7,
                                       1920, 1080, cfmt, false});
                if (paintWindows && m_contentWindow)
                    windows.push_back({m_contentWindow, title, s.deviceId, static_cast<uint32_t>(s.deviceId) + 7,
                                       1920, 1080});
                break;
            }
        }
    }
    const int64_t clock = m_dispatcher->nowMs();
    for (const WindowJob &w : windows)
        m_windowPainter.paint(w.window, w.name, w.deviceId, w.seed, frameNumber, clock, w.width, w.height);
    for (const Stream &s : streams) {
        const PixelFormat pf = s.format == ZV_PIX_FMT_BGRA32 ? PixelFormat::BGRA : PixelFormat::I420;
        const int size = FramePainter::bufferSize(pf, s.width, s.height);
        const FrameLoan loan = m_pool.acquire(size);
        if (!loan.data)
            continue;
        m_painter.paint(loan.data, pf, s.width, s.height, s.name, s.seed, frameNumber, clock, s.mirror);
        if (!s.remote && s.type == ZV_STREAM_VIDEO)
            m_effects->filter(loan.data, pf == PixelFormat::BGRA, s.width, s.height);
        ZVVideoSize vs;
        vs.width = s.width;
        vs.height = s.height;
        ZVFrame frame(s.type, static_cast<ZV_PIX_FMT>(s.format), vs);
        frame.isRemote = s.remote;
        frame.streamIndex = s.index;
        frame.setDataBuffer(loan.data, loan.length);
        frame.dataLength = loan.length;
        frame.reservedInt8 = loan.token;
        bool delivered = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_handlerMutex);
            if (m_handler && !m_released) {
                ++m_framesDelivered;
                delivered = true;
                m_handler->onDeliverFrame(frame);
            }
        }
        if (!delivered)
            m_pool.release(loan.data, loan.token);
    }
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

// ------------------------------------------------------------------------------------------------------------
// Devices and media

IZVDeviceCollection *ZVSdkEngine::getDevices(ZV_DEVICE_TYPE type)
{
    record(43, "getDevices", {str(static_cast<int>(type))});
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_CAMERA)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ZVDevice> list;
    for (const Device &d : devices(type)) {
        ZVDevice rec;
        rec.id = d.id;
        rec.type = type;
        copyText(rec.name, d.name);
        copyText(rec.desc, d.desc);
        list.push_back(rec);
    }
    return new VectorCollection<IZVDeviceCollection, ZVDevice>(std::move(list));
}

int ZVSdkEngine::getDevice(ZV_DEVICE_TYPE type, ZVDevice &device)
{
    ZV_SIMPLE(44, getDevice, str(static_cast<int>(type)))
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_CAMERA)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    device.clear();
    device.type = type;
    for (const Device &d : devices(type))
        if (d.id == m_currentDevice[type]) {
            device.id = d.id;
            copyText(device.name, d.name);
            copyText(device.desc, d.desc);
        }
    return 0;
}

int ZVSdkEngine::setDevice(ZV_DEVICE_TYPE type, unsigned int id)
{
    ZV_SIMPLE(45, setDevice, str(static_cast<int>(type)), str(id))
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_CAMERA)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Device &d : devices(type))
        if (static_cast<unsigned int>(d.id) == id) {
            if (m_currentDevice[type] != d.id) {
                m_currentDevice[type] = d.id;
                ZVDevice rec;
                rec.id = d.id;
                rec.type = type;
                copyText(rec.name, d.name);
                copyText(rec.desc, d.desc);
                deliver([rec](Handler &h) mutable { h.onCurrentDeviceChanged(rec); });
            }
            return 0;
        }
    return kBadArgument;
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
    if (!m_micMeter || !m_micOn)
        return 0.0f;
    const double t = static_cast<double>(m_dispatcher->nowMs()) / 1000.0;
    return static_cast<float>(0.5 + 0.4 * std::sin(t * 2.7));
}

int ZVSdkEngine::setAudioFile(const char *file_path)
{
    ZV_SIMPLE(48, setAudioFile, str(file_path))
    if (!file_path || !QFileInfo(QString::fromUtf8(file_path)).isFile())
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_audioFile = file_path;
    return 0;
}

int ZVSdkEngine::startAudioPlay(int mode)
{
    ZV_SIMPLE(50, startAudioPlay, str(mode))
    std::string path;
    {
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
    int64_t durationMs = 1000;
    if (head.size() >= 44 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") {
        uint32_t byteRate = 0;
        std::memcpy(&byteRate, head.constData() + 28, 4);
        const int dataAt = head.indexOf("data", 12);
        if (byteRate > 0 && dataAt > 0 && dataAt + 8 <= head.size()) {
            uint32_t dataSize = 0;
            std::memcpy(&dataSize, head.constData() + dataAt + 4, 4);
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
    m_audioPlayingUntil = -1;
    return 0;
}

bool ZVSdkEngine::isAudioPlaying()
{
    record(52, "isAudioPlaying");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_audioPlayingUntil >= 0 && m_dispatcher->nowMs() < m_audioPlayingUntil;
}

ZVVolume ZVSdkEngine::getVolume(ZV_DEVICE_TYPE type)
{
    record(61, "getVolume", {str(static_cast<int>(type))});
    std::lock_guard<std::mutex> lock(m_mutex);
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_CAMERA)
        return ZVVolume();
    return m_volumes[type];
}

int ZVSdkEngine::setVolume(ZV_DEVICE_TYPE type, const ZVVolume &volume)
{
    ZV_SIMPLE(62, setVolume, str(static_cast<int>(type)), str(volume.mute), str(volume.volume))
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_SPEAKER || !(volume.volume >= 0.0f && volume.volume <= 1.2f))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volumes[type] = volume;
    ZVVolume copy = volume;
    deliver([type, copy](Handler &h) mutable { h.onVolume(type, copy); });
    return 0;
}

float ZVSdkEngine::getVolumeGain(ZV_DEVICE_TYPE type)
{
    record(63, "getVolumeGain", {str(static_cast<int>(type))});
    std::lock_guard<std::mutex> lock(m_mutex);
    return type >= ZV_DEVICE_MICROPHONE && type <= ZV_DEVICE_CAMERA ? m_gains[type] : 0.0f;
}

int ZVSdkEngine::setVolumeGain(ZV_DEVICE_TYPE type, float gaindb)
{
    ZV_SIMPLE(64, setVolumeGain, str(static_cast<int>(type)), str(gaindb))
    if (type < ZV_DEVICE_MICROPHONE || type > ZV_DEVICE_SPEAKER || !(gaindb >= -40.0f && gaindb <= 40.0f))
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gains[type] = gaindb;
    return 0;
}

int ZVSdkEngine::enablePreview(bool enable)
{
    ZV_SIMPLE(113, enablePreview, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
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
    m_mirror = mirrorMode == 1;
    return 0;
}

int ZVSdkEngine::setNoiseSuppressionLevel(int level) { ZV_SIMPLE(138, setNoiseSuppressionLevel, str(level)) return 0; }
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

// ------------------------------------------------------------------------------------------------------------
// Content

IZVContentSourceInfoCollection *ZVSdkEngine::getContentSourceList()
{
    record(75, "getContentSourceList");
    return new VectorCollection<IZVContentSourceInfoCollection, ZVContentSourceInfo>(m_desktop.list());
}

int ZVSdkEngine::registerContentSourceThumbnailContainer(const ZVContentSourceInfo &source, void *contain_window,
                                                         int left, int top, int maxWidth, int maxHeight,
                                                         ZVThumbnail *thumbnail)
{
    ZV_SIMPLE(76, registerContentSourceThumbnailContainer, str(source.windowTitle),
              str(static_cast<const void *>(contain_window)), str(left), str(top), str(maxWidth), str(maxHeight))
    if (!thumbnail || !contain_window || maxWidth <= 0 || maxHeight <= 0 || maxWidth > 4096 || maxHeight > 4096)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    thumbnail->reservedHandle1 = contain_window;
    Thumbnail t;
    t.source = source;
    t.window = contain_window;
    t.left = left;
    t.top = top;
    t.maxWidth = maxWidth;
    t.maxHeight = maxHeight;
    m_thumbnails[thumbnail] = t;
    // Drawn at once, then kept fresh about once a second while registered.
    m_dispatcher->post([this] { paintThumbnails(); });
    if (!m_thumbnailTimer)
        m_thumbnailTimer = m_dispatcher->postEvery(1000, [this] { paintThumbnails(); });
    return 0;
}

int ZVSdkEngine::unregisterContentSourceThumbnailContainer(ZVThumbnail *thumbnail)
{
    ZV_SIMPLE(77, unregisterContentSourceThumbnailContainer)
    if (!thumbnail)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thumbnails.erase(thumbnail) == 0)
        return kBadArgument;
    thumbnail->reservedHandle1 = nullptr;
    if (m_thumbnails.empty() && m_thumbnailTimer) {
        m_dispatcher->cancel(m_thumbnailTimer);
        m_thumbnailTimer = 0;
    }
    return 0;
}

void ZVSdkEngine::paintThumbnails()
{
    std::vector<Thumbnail> jobs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &t : m_thumbnails)
            jobs.push_back(t.second);
    }
    for (const Thumbnail &t : jobs) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        if (m_desktop.picture(t.source, t.maxWidth, t.maxHeight, pixels, w, h))
            m_windowPainter.paintPicture(t.window, t.left, t.top, pixels, w, h, t.source.windowTitle);
    }
}

int ZVSdkEngine::getContentSourceBitmap(const ZVContentSourceInfo &source, int bitmapType, int maxWidth,
                                        int maxHeight, ZVBitmap *bitmap)
{
    ZV_SIMPLE(78, getContentSourceBitmap, str(source.windowTitle), str(bitmapType), str(maxWidth), str(maxHeight))
    if (!bitmap || maxWidth <= 0 || maxHeight <= 0 || maxWidth > 4096 || maxHeight > 4096)
        return kBadArgument;
    // The source's picture, scaled to fit the box with its aspect ratio.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!m_desktop.picture(source, maxWidth, maxHeight, pixels, w, h))
        return kFailed;
    uint8_t *data = new uint8_t[pixels.size()];
    std::memcpy(data, pixels.data(), pixels.size());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bitmaps.insert(data);
    bitmap->width = w;
    bitmap->height = h;
    bitmap->data = data;
    return 0;
}

int ZVSdkEngine::releaseContentSourceBitmap(ZVBitmap *bitmap)
{
    ZV_SIMPLE(79, releaseContentSourceBitmap)
    if (!bitmap)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_bitmaps.find(bitmap->data);
    if (it == m_bitmaps.end())
        return kBadArgument;
    delete[] * it;
    m_bitmaps.erase(it);
    bitmap->data = nullptr;
    return 0;
}

int ZVSdkEngine::setLocalContentSource(const ZVContentSourceInfo &source)
{
    ZV_SIMPLE(80, setLocalContentSource, str(source.type), str(source.windowTitle), str(source.captureSize.width),
              str(source.captureSize.height))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentSource = source;
    return 0;
}

int ZVSdkEngine::sendContent()
{
    ZV_SIMPLE(172, sendContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    m_contentSending = true;
    ZVContentInfo content;
    content.enabled = true;
    content.dir = 0;
    content.type = 2;
    content.status = 3;
    copyText(content.senderName, m_conf->local().name);
    content.senderDeviceId = m_conf->local().deviceId;
    content.mode = 1;
    content.supportedMode = m_contentSupportedMode;
    deliver([content](Handler &h) mutable { h.onContent(content); });
    return 0;
}

int ZVSdkEngine::sendWhiteBoard(int type)
{
    ZV_SIMPLE(173, sendWhiteBoard, str(type))
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    if (type != 2 || !(m_contentSupportedMode & 2))
        return kNotSupported;
    m_contentSending = true;
    ZVContentInfo content;
    content.enabled = true;
    content.dir = 0;
    content.type = 3;
    content.status = 4;
    copyText(content.senderName, m_conf->local().name);
    content.senderDeviceId = m_conf->local().deviceId;
    content.mode = 2;
    content.supportedMode = m_contentSupportedMode;
    ZVWhiteBoardInfo wb;
    std::memset(&wb, 0, sizeof wb);
    wb.type = 2;
    copyText(wb.authServer, "https://127.0.0.1/wb/auth");
    copyText(wb.server, "wss://127.0.0.1/wb");
    deliver([content, wb](Handler &h) mutable {
        h.onContent(content);
        h.onWhiteBoardIndication(wb);
    });
    return 0;
}

int ZVSdkEngine::stopContent()
{
    ZV_SIMPLE(175, stopContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_contentSending)
        return kWrongState;
    m_contentSending = false;
    ZVContentInfo content;
    content.enabled = false;
    content.dir = 0;
    content.status = 0;
    deliver([content](Handler &h) mutable { h.onContent(content); });
    return 0;
}

int ZVSdkEngine::pauseContent()
{
    ZV_SIMPLE(182, pauseContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_contentSending ? 0 : kWrongState;
}

int ZVSdkEngine::resumeContent()
{
    ZV_SIMPLE(183, resumeContent)
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_contentSending ? 0 : kWrongState;
}

int ZVSdkEngine::enableContentAudio(bool enable)
{
    ZV_SIMPLE(176, enableContentAudio, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentAudio = enable;
    return 0;
}

bool ZVSdkEngine::contentAudioEnabled()
{
    record(177, "contentAudioEnabled");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_contentAudio;
}

int ZVSdkEngine::enableContentHighFPS(bool enable) { ZV_SIMPLE(178, enableContentHighFPS, str(enable)) return 0; }

// ------------------------------------------------------------------------------------------------------------
// Statistics, diagnostics, network test, feedback

int ZVSdkEngine::getStats(ZVStats &stats)
{
    ZV_SIMPLE(31, getStats)
    std::lock_guard<std::mutex> lock(m_mutex);
    stats.streams_size = 0;
    if (m_call != CallState::Connected || !m_conf)
        return 0;
    auto add = [&stats](ZV_STREAM_TYPE type, int dir, const char *codec, float rate, float fps, int w, int h) {
        if (stats.streams_size >= ZV_MAX_STATS_STREAMS)
            return;
        ZVStreamStats &s = stats.streams[stats.streams_size++];
        s.clear();
        s.type = type;
        s.dir = dir;
        copyText(s.codec, codec);
        s.lineRate = rate;
        s.actualLineRate = rate * 0.96f;
        s.frameRate = fps;
        s.resolution.width = w;
        s.resolution.height = h;
        s.packetsLost = 0;
        s.lossRate = 0.0f;
        s.encrypted = true;
        s.delay = 18.0f;
        s.jitter = 2.0f;
        s.bandwidth = rate * 1.2f;
    };
    add(ZV_STREAM_AUDIO, 0, "OPUS", 64.0f, 0.0f, 0, 0);
    add(ZV_STREAM_AUDIO, 1, "OPUS", 64.0f, 0.0f, 0, 0);
    if (m_cameraOn)
        add(ZV_STREAM_VIDEO, 0, "H.264", m_hd ? 1500.0f : 800.0f, kFrameRate, m_hd ? 1280 : 640, m_hd ? 720 : 360);
    const LayoutPlan plan = m_conf->plan();
    for (const SiteState &s : plan.sites)
        if (!s.isLocal && !s.videoMuted)
            add(ZV_STREAM_VIDEO, 1, "H.264", 600.0f, kFrameRate, m_recvWidth, m_recvHeight);
    return 0;
}

int ZVSdkEngine::getDiag(ZVDiag &diag)
{
    ZV_SIMPLE(230, getDiag)
    diag.advice = 0;
    copyText(diag.adviceParam, "");
    return 0;
}

int ZVSdkEngine::getDiagString(char *diag)
{
    ZV_SIMPLE(231, getDiagString)
    if (!diag)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string value = std::string("{\"advice\":0,\"inCall\":") +
                              (m_call == CallState::Connected ? "true" : "false") + ",\"bandwidth\":" +
                              std::to_string(m_bandwidth) + "}";
    writeOut(diag, 4096, value);
    return 0;
}

int ZVSdkEngine::nettoolInit(const char *host_ip, int port)
{
    ZV_SIMPLE(232, nettoolInit, str(host_ip), str(port))
    // The test runs against the local machine only.
    if (!host_ip || (std::string(host_ip) != "127.0.0.1" && std::string(host_ip) != "localhost") || port <= 0 ||
        port > 65535)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nettool = true;
    m_netReport.clear();
    return 0;
}

int ZVSdkEngine::nettoolSetUdpBandwidth(unsigned int bw_k)
{
    ZV_SIMPLE(239, nettoolSetUdpBandwidth, str(bw_k))
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nettool ? 0 : kWrongState;
}

int ZVSdkEngine::nettoolTestStart()
{
    ZV_SIMPLE(234, nettoolTestStart)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_nettool)
        return kWrongState;
    m_dispatcher->post(
        [this] {
            const std::string report =
                "{\"upload\":{\"bandwidth\":20000,\"loss\":0.0,\"jitter\":1},"
                "\"download\":{\"bandwidth\":50000,\"loss\":0.0,\"jitter\":1},\"rtt\":1}";
            {
                std::lock_guard<std::mutex> l(m_mutex);
                if (!m_nettool)
                    return;
                m_netReport = report;
            }
            deliver([report](Handler &h) { h.onNetworkReport(0, report.c_str()); });
        },
        1000);
    return 0;
}

int ZVSdkEngine::nettoolGetReport(char *report)
{
    ZV_SIMPLE(236, nettoolGetReport)
    if (!report)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_netReport.empty()) {
        report[0] = '\0';
        return kWrongState;
    }
    return writeOut(report, 2048, m_netReport) ? 0 : kFailed;
}

int ZVSdkEngine::nettoolunInit()
{
    ZV_SIMPLE(237, nettoolunInit)
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nettool = false;
    return 0;
}

int ZVSdkEngine::enableCDRReport(const char *address) { ZV_SIMPLE(222, enableCDRReport, str(address)) return 0; }

int ZVSdkEngine::uploadFeedbackFiles(ZVFeedbackInfo *info)
{
    ZV_SIMPLE(220, uploadFeedbackFiles)
    if (!info)
        return kBadArgument;
    if (m_scenario.uploadFolder.empty())
        return kWrongState;
    std::vector<std::string> files;
    for (const auto &p : info->path) {
        const std::string path(p, ::strnlen(p, sizeof p));
        if (!path.empty()) {
            if (!QFileInfo(QString::fromStdString(path)).isFile())
                return kBadArgument;
            files.push_back(path);
        }
    }
    if (files.empty())
        return kBadArgument;
    const std::string folder = m_scenario.uploadFolder;
    m_dispatcher->post([this, files, folder] {
        QDir dir(QString::fromStdString(folder));
        dir.mkpath(QStringLiteral("."));
        int copied = 0;
        for (const std::string &f : files) {
            // Only the file's own name is used, so nothing lands outside the upload folder.
            const QString target = dir.filePath(QFileInfo(QString::fromStdString(f)).fileName());
            QFile::remove(target);
            copied += QFile::copy(QString::fromStdString(f), target) ? 1 : 0;
        }
        deliver([copied](Handler &h) { h.onUploadFeedback(copied); });
    });
    return 0;
}

} // namespace zvsim

// ------------------------------------------------------------------------------------------------------------
// Entry points

extern "C" {

ZVSDK_API zv::engine::IZVEngine *createZVEngine()
{
    try {
        return new zvsim::ZVSdkEngine();
    } catch (...) {
        return nullptr;
    }
}

ZVSDK_API void deleteZVEngine(zv::engine::IZVEngine *engine)
{
    delete static_cast<zvsim::ZVSdkEngine *>(engine);
}

ZVSDK_API zvsim::IZVControl *zvsdkTestControl(zv::engine::IZVEngine *engine)
{
    return engine ? static_cast<zvsim::ZVSdkEngine *>(engine) : nullptr;
}

} // extern "C"
