#include "engines/zvsdk/effectsbridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>

#include <chrono>
#include <cstring>
#include <unistd.h>

namespace zvsim {

namespace {

#if defined(QV_SANITIZED_BUILD)
// A sanitizer build (CI's, never shipped) starts the worker several times slower, on loaded machines.
constexpr int kStartTimeoutMs = 40000;
#else
constexpr int kStartTimeoutMs = 8000; // the worker loads its face detector before it reports ready
#endif
constexpr int kFrameTimeoutMs = 1000; // one frame through the worker; longer means it hangs
constexpr int kTickWaitMs = 8;        // the most a tick waits for the frame in flight

size_t frameBytes(bool bgra, int width, int height)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    return bgra ? pixels * 4 : pixels * 3 / 2;
}

} // namespace

EffectsBridge::EffectsBridge()
{
    // Started last, once every member it reads exists.
    m_thread = std::thread(&EffectsBridge::run, this);
}

EffectsBridge::~EffectsBridge()
{
    shutdown();
}

void EffectsBridge::setProgram(const std::string &program, const std::string &logDir)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (program != m_program || logDir != m_logDir)
        m_failed = false;
    m_program = program;
    m_logDir = logDir;
}

void EffectsBridge::apply(const Settings &settings, bool active)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (settings == m_wanted && active == m_active)
        return;
    // A new wish is worth a new start even after a failed one.
    m_failed = false;
    m_wanted = settings;
    m_active = active;
    m_cond.notify_all();
}

pid_t EffectsBridge::workerPid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pid;
}

bool EffectsBridge::filter(uint8_t *data, bool bgra, int width, int height)
{
    if (!data || width <= 0 || height <= 0 || width % 2 || height % 2 ||
        !zv_frame_size_ok(static_cast<uint32_t>(width), static_cast<uint32_t>(height)))
        return false;
    const size_t bytes = frameBytes(bgra, width, height);
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_ready || m_quit)
        return false;
    if (m_job == Job::Pending || m_job == Job::Busy)
        m_done.wait_for(lock, std::chrono::milliseconds(kTickWaitMs),
                        [this] { return m_job == Job::Done || m_job == Job::Idle || !m_ready; });
    bool replace = false;
    if (m_job == Job::Done) {
        replace = m_jobOk && m_bgra == bgra && m_width == width && m_height == height && m_out.size() >= bytes;
        m_job = Job::Idle;
    }
    if (m_job == Job::Idle && m_ready) {
        // Hand over the painted frame before its pixels are replaced by the processed one.
        m_in.assign(data, data + bytes);
        m_bgra = bgra;
        m_width = width;
        m_height = height;
        ++m_timestamp;
        if (replace)
            std::memcpy(data, m_out.data(), bytes);
        m_job = Job::Pending;
        m_cond.notify_all();
    } else if (replace) {
        std::memcpy(data, m_out.data(), bytes);
    }
    return replace;
}

void EffectsBridge::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_ready = false;
        m_cond.notify_all();
        m_done.notify_all();
    }
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void EffectsBridge::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const auto wanted = [this] { return m_active && m_wanted.any() && !m_failed; };
        m_cond.wait(lock, [&] {
            return m_quit || wanted() != m_running || (m_running && m_wanted != m_applied) ||
                   (m_running && m_job == Job::Pending);
        });
        if (m_quit)
            break;
        if (wanted() && !m_running) {
            const std::string program = m_program, logDir = m_logDir;
            lock.unlock();
            const bool ok = startWorker(program, logDir);
            lock.lock();
            if (!ok) {
                m_failed = true;
                continue;
            }
            m_running = true;
            m_pid = m_host->pid();
            m_applied = Settings(); // the worker starts from a cleared block
            m_job = Job::Idle;
            continue;
        }
        if (!wanted() && m_running) {
            m_ready = false;
            m_job = Job::Idle;
            m_done.notify_all();
            lock.unlock();
            stopWorker();
            lock.lock();
            m_running = false;
            m_pid = -1;
            continue;
        }
        if (m_running && m_wanted != m_applied) {
            const Settings s = m_wanted;
            const bool backgroundChanged = s.background != m_applied.background;
            lock.unlock();
            writeSettings(s, backgroundChanged);
            lock.lock();
            m_applied = s;
            m_ready = true;
            continue;
        }
        if (m_running && m_job == Job::Pending) {
            m_job = Job::Busy;
            lock.unlock();
            const bool ok = processJob();
            const bool alive = ok || m_host->isRunning();
            lock.lock();
            if (m_job == Job::Busy) {
                m_job = Job::Done;
                m_jobOk = ok;
            }
            if (!alive) {
                qWarning("lumvex ended unexpectedly (status %d); local video goes on without effects",
                         m_host->waitForExit(0));
                m_failed = true; // stopped and cleaned up on the next pass
                m_ready = false;
            }
            m_done.notify_all();
        }
    }
    m_ready = false;
    const bool running = m_running;
    lock.unlock();
    if (running)
        stopWorker();
    lock.lock();
    m_running = false;
    m_pid = -1;
}

bool EffectsBridge::startWorker(const std::string &program, const std::string &logDir)
{
    if (program.empty() || access(program.c_str(), X_OK) != 0) {
        qWarning("lumvex not found at [%s]; local video goes on without effects", program.c_str());
        return false;
    }
    if (!logDir.empty())
        QDir().mkpath(QString::fromStdString(logDir));
    m_host.reset(new lumvex_host::LumvexHost);
    if (!m_host->start(program, logDir.empty() ? std::string("./") : logDir, kStartTimeoutMs)) {
        qWarning("lumvex did not start: %s; local video goes on without effects", m_host->lastError().c_str());
        m_host.reset();
        return false;
    }
    if (m_host->usesPrivateBlockName())
        qWarning("the effects block's usual name is held by another owner; lumvex uses a private name instead");
    qInfo("lumvex started, pid %d", static_cast<int>(m_host->pid()));
    m_host->setEnabled(true);
    return true;
}

void EffectsBridge::stopWorker()
{
    if (!m_host)
        return;
    const pid_t pid = m_host->pid();
    const int status = m_host->stop();
    m_host.reset();
    if (pid > 0)
        qInfo("lumvex stopped, pid %d, status %d", static_cast<int>(pid), status);
}

std::string EffectsBridge::backgroundForWorker(const std::string &background)
{
    // The worker blurs for any text containing "blur", so a picture whose path happens to contain it is handed
    // over through a link of the engine's own.
    if (background.empty() || background == "blur" || background.find("blur") == std::string::npos)
        return background;
    std::string logDir;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        logDir = m_logDir;
    }
    const QString target = QFileInfo(QString::fromStdString(background)).absoluteFilePath();
    const QString link = QDir(QString::fromStdString(logDir)).absoluteFilePath(QStringLiteral("background-picture"));
    QFile::remove(link);
    if (link.contains(QLatin1String("blur")) || !QFile::link(target, link)) {
        qWarning("the background picture could not be handed to lumvex");
        return std::string();
    }
    return link.toStdString();
}

void EffectsBridge::writeSettings(const Settings &s, bool backgroundChanged)
{
    m_host->setBrightness(s.brightness);
    m_host->setBeautify(s.beautify);
    m_host->setQualityLevel(s.qualityLevel);
    if (backgroundChanged && !m_host->setBackground(backgroundForWorker(s.background)))
        qWarning("the background path does not fit the effects block");
}

bool EffectsBridge::processJob()
{
    const int w = m_width, h = m_height;
    const size_t yuvBytes = frameBytes(false, w, h);
    const int half = w / 2;
    m_i420Out.resize(yuvBytes);
    const uint8_t *in = m_in.data();
    if (m_bgra) {
        m_i420In.resize(yuvBytes);
        uint8_t *y = m_i420In.data(), *u = y + static_cast<size_t>(w) * h, *v = u + static_cast<size_t>(half) * (h / 2);
        libyuv::ARGBToI420(m_in.data(), w * 4, y, w, u, half, v, half, w, h);
        in = m_i420In.data();
    }
    if (!m_host->processFrame(in, m_i420Out.data(), static_cast<uint32_t>(w), static_cast<uint32_t>(h), m_timestamp,
                              kFrameTimeoutMs))
        return false;
    if (m_bgra) {
        m_out.resize(frameBytes(true, w, h));
        const uint8_t *y = m_i420Out.data(), *u = y + static_cast<size_t>(w) * h,
                      *v = u + static_cast<size_t>(half) * (h / 2);
        libyuv::I420ToARGB(y, w, u, half, v, half, m_out.data(), w * 4, w, h);
    } else {
        m_out.swap(m_i420Out);
    }
    return true;
}

} // namespace zvsim
