/*
 * Turns calls from the client and from tests into journal entries, stored settings and posted
 * tasks. Events take one path: an operation builds a function over the handler, deliver() posts it
 * to the dispatcher, and m_events runs it there. Settings are shared under m_mutex; record() takes
 * that same lock through writeLog(), so it must be called with the lock free. The constructor
 * needs the scenario before the dispatcher and the devices, and release() stops the running parts
 * once, whether the client or the destructor calls it. The C entry points at the end create,
 * delete and expose the object.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include "engines/sim/enginesetup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace zv::engine;

namespace zvsim {

// ------------------------------------------------------------------------------------------------------------
// Construction, delivery, control

ZVSdkEngine::ZVSdkEngine()
{
    // The scenario has to come first: the dispatcher is started from it and the device registry is
    // filled from its device list. A problem while loading goes into m_scenarioError and
    // construction carries on.
    m_scenario = EngineSetup::loadScenario(&m_scenarioError);
    m_dispatcher = EngineSetup::startDispatcher(m_scenario);
    m_devices.load(m_scenario.devices);

    // The effects worker lies beside the library; tests may point elsewhere.
    const char *lumvex = std::getenv("ZVSIM_LUMVEX");
    // An unset and an empty variable both fall back to the library's own folder.
    m_lumvexProgram = lumvex && *lumvex ? std::string(lumvex) : EngineSetup::libraryFolder() + "/lumvex";
    m_effects.reset(new EffectsBridge);
}

// After an explicit release() this second call is still journalled, but the teardown itself is
// skipped.
ZVSdkEngine::~ZVSdkEngine()
{
    release();
}

void ZVSdkEngine::deliver(Event event, int64_t delayMs)
{
    // The event is moved into the task, and m_events is asked for a handler when the task runs,
    // not when it is posted. The lambda is mutable so that run() gets the event as a non-const
    // object.
    m_dispatcher->post([this, event = std::move(event)]() mutable { m_events.run(event); }, delayMs);
}

// Returns the code a test queued with failNext() for this name, or 0 to go on, which is why
// callers write "if (int rc = takeFailure(...)) return rc".
int ZVSdkEngine::takeFailure(const std::string &operation)
{
    return m_failures.take(operation);
}

void ZVSdkEngine::record(int position, const char *name, std::vector<std::string> args)
{
    CallRecord call{position, name ? name : "", std::move(args)};
    // Log first, journal second: the next line moves the arguments away, so nothing could be
    // printed from them afterwards.
    writeLog(call);
    m_journal.record(call.position, call.name.c_str(), std::move(call.args));
}

void ZVSdkEngine::writeLog(const CallRecord &call)
{
    std::string dir, name;
    unsigned int maxSize = 0;
    {
        // The settings are copied out so that m_mutex is not held during the slower file work,
        // which has its own lock.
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
    // Without arguments a line ends as "26 getBandwidth()" after the time; further arguments are
    // parted by a comma and a space.
    for (size_t i = 0; i < call.args.size(); ++i)
        line += (i ? ", " : "") + call.args[i];
    line += ")\n";
    std::lock_guard<std::mutex> lock(m_logMutex);
    const QString path = QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(name) + ".log");
    QFile file(path);
    // The size is checked before writing: with a limit of 1000, a file of 950 bytes and a line of
    // 60, the sum 1010 makes the old file roll over first. A limit of 0 turns this off.
    if (maxSize > 0 && file.size() + static_cast<qint64>(line.size()) > static_cast<qint64>(maxSize)) {
        // QFile::rename() does not overwrite an existing file, so the older ".1" has to go first.
        // One older log is kept.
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

// Sleeps on the caller's own thread, which imitates an operation that blocks; a latency of 0 or
// less returns at once.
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
    // The record has room for five arguments; a sixth and later ones are dropped.
    for (size_t i = 0; i < args.size() && i < 5; ++i)
        copyText(err.args[i], args[i]);
    // The record is captured by value, so the event can run long after the caller's strings are
    // gone.
    return [err](Handler &h) mutable { h.onError(err); };
}

bool ZVSdkEngine::advance(int64_t ms)
{
    return m_dispatcher->advance(ms);
}
int64_t ZVSdkEngine::now() const
{
    return m_dispatcher->nowMs();
}
bool ZVSdkEngine::manualClock() const
{
    return m_dispatcher->clockMode() == Dispatcher::ClockMode::Manual;
}
bool ZVSdkEngine::waitIdle(int timeoutMs)
{
    return m_dispatcher->waitIdle(timeoutMs);
}
void ZVSdkEngine::post(std::function<void()> task, int64_t delayMs)
{
    m_dispatcher->post(std::move(task), delayMs);
}
void ZVSdkEngine::inject(std::function<void(Handler &)> event, int64_t delayMs)
{
    deliver(std::move(event), delayMs);
}
std::vector<CallRecord> ZVSdkEngine::calls() const
{
    return m_journal.calls();
}
std::vector<CallRecord> ZVSdkEngine::calls(const std::string &name) const
{
    return m_journal.calls(name);
}
int ZVSdkEngine::callCount(const std::string &name) const
{
    return m_journal.count(name);
}
void ZVSdkEngine::clearCalls()
{
    m_journal.clear();
}
int ZVSdkEngine::framesOutstanding() const
{
    return m_pool.outstanding();
}
int ZVSdkEngine::framesDelivered() const
{
    return m_framesDelivered.load();
}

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
    m_failures.failNext(operation, code, count);
}

// ------------------------------------------------------------------------------------------------------------
// Life cycle and start-up configuration

int ZVSdkEngine::release()
{
    // Recorded before the flag is tested, so repeated calls show up in the journal as well.
    record(12, "release");
    if (m_released.exchange(true))
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The call state and the server link go under the lock, before the dispatcher stops, so a
        // task that takes the lock afterwards finds no call.
        m_call = CallState::Idle;
        m_conf.reset();
        m_serverLink.reset();
    }
    // Called without m_mutex, since a task still running on the engine thread may be waiting for
    // that lock.
    m_dispatcher->stop();  // no event after this returns
    m_effects->shutdown(); // the worker ends and its block goes away
    std::unique_ptr<EmbedChannel> embed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Ownership moves out under the lock and the channel is destroyed after it, so its
        // destructor never runs with m_mutex held.
        embed = std::move(m_embed);
    }
    embed.reset();
    // Frames still lent out are taken back last, when the dispatcher no longer runs tasks that
    // could lend more.
    m_pool.reclaimAll();
    return 0;
}

int ZVSdkEngine::registerEventHandler(IZVEventHandler *handler)
{
    record(279, "registerEventHandler", {str(static_cast<const void *>(handler))});
    m_events.attach(handler);
    return 0;
}

int ZVSdkEngine::unregisterEventHandler(IZVEventHandler *handler)
{
    // m_mutex is not taken here: the running event may itself call an operation that needs it, and
    // waiting for that event would then deadlock.
    record(280, "unregisterEventHandler", {str(static_cast<const void *>(handler))});
    // Waits for an event that is running, so none runs once this returns.
    if (handler == nullptr)
        m_events.clear();
    else
        m_events.detach(handler);
    return 0;
}

int ZVSdkEngine::setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size)
{
    // Recorded before the new settings are stored, so this call is still logged, if at all, to the
    // previous file.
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
        // The flag changes before record(), so switching the log on is itself logged and switching
        // it off is not. The inner block frees m_mutex, which writeLog() takes again.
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
    // mkpath() also succeeds for a folder that exists, so initialize() can be repeated. The file
    // name is recorded but not otherwise used.
    if (!QDir().mkpath(QString::fromUtf8(config_path)))
        return kIoError;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initialized = true;
    return 0;
}

int ZVSdkEngine::setRootCA(const char *root_ca_path)
{
    ZV_SIMPLE(5, setRootCA, str(root_ca_path))
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null path clears the setting.
    m_rootCaPath = root_ca_path ? root_ca_path : "";
    return 0;
}
// The pictures are not stored; like several setters below, this one accepts its arguments and
// returns 0 without changing a member itself.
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
int ZVSdkEngine::enableWhiteBoard(bool enable)
{
    ZV_SIMPLE(8, enableWhiteBoard, str(enable)) return 0;
}
int ZVSdkEngine::enableWhiteBoardMode(int mode)
{
    ZV_SIMPLE(9, enableWhiteBoardMode, str(mode)) return 0;
}
int ZVSdkEngine::setUserAgent(const char *company, const char *version)
{
    ZV_SIMPLE(10, setUserAgent, str(company), str(version))
    return 0;
}
int ZVSdkEngine::enableSecure(bool enable)
{
    ZV_SIMPLE(13, enableSecure, str(enable))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_secure = enable;
    return 0;
}
int ZVSdkEngine::setPlatform(const char *type)
{
    ZV_SIMPLE(19, setPlatform, str(type)) return 0;
}
int ZVSdkEngine::addAppCapability(int cap)
{
    ZV_SIMPLE(20, addAppCapability, str(cap)) return 0;
}
int ZVSdkEngine::setLocate(int locate)
{
    ZV_SIMPLE(21, setLocate, str(locate)) return 0;
}
int ZVSdkEngine::setDeviceName(const char *name)
{
    ZV_SIMPLE(22, setDeviceName, str(name)) return 0;
}
int ZVSdkEngine::enableSIP(bool enable)
{
    ZV_SIMPLE(40, enableSIP, str(enable)) return 0;
}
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
    // Has to precede the lock, because writeLog() locks the same non-recursive mutex.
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
    // An interval of 0 switches the indication off and restores 200; 5 is raised to 20, and 300
    // stays 300.
    m_volumeIntervalMs = interval_ms > 0 ? std::max(20, interval_ms) : 200;
    // The timers pick up the new interval only by being restarted; the helper expects the lock
    // held.
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::mfwEnable(bool enable, int listen_port, int use_ssl)
{
    ZV_SIMPLE(256, mfwEnable, str(enable), str(listen_port), str(use_ssl))
    std::unique_ptr<EmbedChannel> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The old channel is closed first in every case, so its port is free when the same one is
        // asked for again, and no channel remains after an error below.
        old = std::move(m_embed);
    }
    old.reset();
    if (!enable)
        return 0;
    if (use_ssl != 0)
        return kNotSupported; // the channel is loopback only; TLS is not offered
    if (listen_port < 0 || listen_port > 65535)
        return kBadArgument;
    std::unique_ptr<EmbedChannel> channel(
        new EmbedChannel([this](const std::string &msg) { deliver([msg](Handler &h) { h.onMFWMsg(msg.c_str()); }); }));
    // The range check above makes the cast lossless. The channel is stored in m_embed only after
    // listen() gave 0.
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
    // Sent under the lock, so mfwEnable() cannot destroy the channel meanwhile. The channel's 1
    // and 2 become kBadArgument and kNoHost, other non-zero results kIoError.
    const int rc = m_embed->send(text(msg));
    return rc == 0 ? 0 : rc == 1 ? kBadArgument : rc == 2 ? kNoHost : kIoError;
}

} // namespace zvsim

// ------------------------------------------------------------------------------------------------------------
// Entry points

extern "C" {

ZVSDK_API zv::engine::IZVEngine *createZVEngine()
{
    // No C++ exception may cross the C interface, so a failed construction becomes a null pointer.
    try {
        return new zvsim::ZVSdkEngine();
    } catch (...) {
        return nullptr;
    }
}

ZVSDK_API void deleteZVEngine(zv::engine::IZVEngine *engine)
{
    // Deletes through the concrete type, so the engine must come from createZVEngine(); null does
    // nothing.
    delete static_cast<zvsim::ZVSdkEngine *>(engine);
}

ZVSDK_API zvsim::IZVControl *zvsdkTestControl(zv::engine::IZVEngine *engine)
{
    // The cast to the concrete class lets the compiler adjust the pointer to the second base; the
    // result lives only as long as the engine.
    return engine ? static_cast<zvsim::ZVSdkEngine *>(engine) : nullptr;
}

} // extern "C"
