#include "engines/zvsdk/effectsbridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <unistd.h>

namespace zvsim {

namespace {

#if defined(QV_SANITIZED_BUILD)
// A sanitizer build (CI's, never shipped) starts the worker several times slower, on loaded machines.
constexpr int kStartTimeoutMs = 40000;
#else
constexpr int kStartTimeoutMs = 8000; // the worker loads its face detector before it reports ready
#endif
constexpr int kTickWaitMs = 8;        // the most a tick waits for the frame in flight
constexpr int kLivenessCheckMs = 200; // how often the bridge thread looks whether the worker still runs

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
    if (settings.background != m_wanted.background) {
        // The count first: a tick that sees the guard up sees the count that goes with it.
        m_backgroundGen.store(++m_wantedBackgroundGen);
        m_guarded.store(!settings.background.empty());
    }
    m_wanted = settings;
    m_active = active;
    m_cond.notify_all();
}

pid_t EffectsBridge::workerPid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pid;
}

bool EffectsBridge::submit(lumvex_host::LumvexHost *host, int slot, const uint8_t *data, bool bgra, int width,
                           int height)
{
    uint8_t *dst = host->fillBuffer(slot);
    if (!dst)
        return false;
    if (bgra) {
        const int half = width / 2;
        uint8_t *u = dst + static_cast<size_t>(width) * height;
        uint8_t *v = u + static_cast<size_t>(half) * (height / 2);
        libyuv::ARGBToI420(data, width * 4, dst, width, u, half, v, half, width, height);
    } else {
        std::memcpy(dst, data, frameBytes(false, width, height));
    }
    const uint64_t timestamp = ++m_timestamp;
    if (!host->commitSlot(slot, timestamp, static_cast<uint32_t>(width), static_cast<uint32_t>(height)))
        return false;
    m_inFlight[slot] = InFlight{true, bgra, width, height, timestamp};
    return true;
}

uint64_t EffectsBridge::takeBack(lumvex_host::LumvexHost *host, int slot, uint8_t *data, bool bgra, int width,
                                 int height)
{
    const int state = host->waitSlot(slot, kTickWaitMs);
    if (state == ZV_SLOT_FILLED || state < 0)
        return 0; // still with the worker; taken back by a later tick
    InFlight &f = m_inFlight[slot];
    uint64_t replaced = 0;
    const uint8_t *src = host->processedPixels(slot);
    // A frame of another size or format (the camera changed meanwhile) is not shown in place of this one.
    if (src && f.bgra == bgra && f.width == width && f.height == height) {
        if (bgra) {
            const int half = width / 2;
            const uint8_t *u = src + static_cast<size_t>(width) * height;
            const uint8_t *v = u + static_cast<size_t>(half) * (height / 2);
            libyuv::I420ToARGB(src, width, u, half, v, half, data, width * 4, width, height);
        } else {
            std::memcpy(data, src, frameBytes(false, width, height));
        }
        replaced = f.timestamp;
    }
    // Processed or dropped by the worker (state 0): either way the slot is the engine's again.
    if (state == ZV_SLOT_PROCESSED)
        host->releaseSlot(slot);
    f.busy = false;
    return replaced;
}

bool EffectsBridge::exchange(lumvex_host::LumvexHost *host, int slot, uint8_t *data, bool bgra, int width, int height)
{
    uint8_t *pixels = host->processedPixels(slot) ? host->fillBuffer(slot) : nullptr;
    if (!pixels)
        return false;
    if (!bgra) {
        // Byte for byte in place: each side is read once and written once, with no buffer in between.
        const size_t bytes = frameBytes(false, width, height);
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= bytes; i += sizeof(uint64_t)) {
            uint64_t a, b;
            std::memcpy(&a, data + i, sizeof a);
            std::memcpy(&b, pixels + i, sizeof b);
            std::memcpy(data + i, &b, sizeof b);
            std::memcpy(pixels + i, &a, sizeof a);
        }
        for (; i < bytes; ++i)
            std::swap(data[i], pixels[i]);
    } else {
        // Two rows at a time (one chroma row): the painted rows are converted into a few rows' worth of
        // scratch, the processed rows are converted over them, and the scratch goes into the slot.
        const int half = width / 2;
        uint8_t *u = pixels + static_cast<size_t>(width) * height;
        uint8_t *v = u + static_cast<size_t>(half) * (height / 2);
        m_rowScratch.resize(static_cast<size_t>(width) * 3);
        uint8_t *ty = m_rowScratch.data(), *tu = ty + width * 2, *tv = tu + half;
        for (int r = 0; r < height; r += 2) {
            uint8_t *row = data + static_cast<size_t>(r) * width * 4;
            uint8_t *sy = pixels + static_cast<size_t>(r) * width;
            uint8_t *su = u + static_cast<size_t>(r / 2) * half, *sv = v + static_cast<size_t>(r / 2) * half;
            libyuv::ARGBToI420(row, width * 4, ty, width, tu, half, tv, half, width, 2);
            libyuv::I420ToARGB(sy, width, su, half, sv, half, row, width * 4, width, 2);
            std::memcpy(sy, ty, static_cast<size_t>(width) * 2);
            std::memcpy(su, tu, static_cast<size_t>(half));
            std::memcpy(sv, tv, static_cast<size_t>(half));
        }
    }
    // The slot now holds the painted frame: it goes back to the worker as the newest.
    const uint64_t timestamp = ++m_timestamp;
    if (!host->commitSlot(slot, timestamp, static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        m_inFlight[slot].busy = false;
        return true;
    }
    m_inFlight[slot] = InFlight{true, bgra, width, height, timestamp};
    return true;
}

uint64_t EffectsBridge::exchangeFrames(lumvex_host::LumvexHost *host, uint8_t *data, bool bgra, int width, int height)
{
    int fill = -1, take = -1;
    for (int s = 0; s < 2; ++s) {
        if (!m_inFlight[s].busy) {
            if (fill < 0)
                fill = s;
        } else if (take < 0 || m_inFlight[s].timestamp < m_inFlight[take].timestamp) {
            take = s;
        }
    }
    if (fill >= 0) {
        // Hand the painted frame over first, into a slot the worker does not hold, so that the worker is busy
        // with it while this tick waits for the older one, which then replaces the painted pixels.
        submit(host, fill, data, bgra, width, height);
        return take >= 0 ? takeBack(host, take, data, bgra, width, height) : 0;
    }
    // Both slots are out (the last tick did not get its frame back in time). When the older one is back, the
    // painted frame and the processed one change places, so the worker never waits for a frame.
    const int state = host->waitSlot(take, kTickWaitMs);
    if (state == ZV_SLOT_FILLED || state < 0)
        return 0;
    const InFlight f = m_inFlight[take];
    if (state == ZV_SLOT_PROCESSED && f.bgra == bgra && f.width == width && f.height == height)
        return exchange(host, take, data, bgra, width, height) ? f.timestamp : 0;
    takeBack(host, take, data, bgra, width, height); // dropped, or of another size: only freed
    submit(host, take, data, bgra, width, height);
    return 0;
}

bool EffectsBridge::processedWithBackground(lumvex_host::LumvexHost *host, uint64_t timestamp)
{
    const uint64_t gen = m_backgroundGen.load();
    if (gen != m_confirmedGen) {
        // The worker reads a new background at the start of a pass, before the frames of that pass: once its
        // flag is down, every frame committed from now on is processed with it.
        if (m_backgroundWritten.load() != gen || host->backgroundPending())
            return false;
        m_confirmedGen = gen;
        m_guardFrom = m_timestamp;
    }
    return timestamp > m_guardFrom;
}

void EffectsBridge::keepProcessed(const uint8_t *data, bool bgra, int width, int height)
{
    m_lastProcessed.assign(data, data + frameBytes(bgra, width, height));
    m_lastBgra = bgra;
    m_lastWidth = width;
    m_lastHeight = height;
}

bool EffectsBridge::repeatProcessed(uint8_t *data, bool bgra, int width, int height) const
{
    if (m_lastProcessed.empty() || m_lastBgra != bgra || m_lastWidth != width || m_lastHeight != height)
        return false;
    std::memcpy(data, m_lastProcessed.data(), m_lastProcessed.size());
    return true;
}

EffectsBridge::Outcome EffectsBridge::filter(uint8_t *data, bool bgra, int width, int height)
{
    if (!data || width <= 0 || height <= 0)
        return Outcome::Untouched; // no pixels to show
    const bool guarded = m_guarded.load();
    std::lock_guard<std::mutex> lock(m_slotMutex);
    if (!guarded)
        m_lastProcessed.clear();
    lumvex_host::LumvexHost *host = m_exchange;
    uint64_t processed = 0;
    if (host && width % 2 == 0 && height % 2 == 0 &&
        zv_frame_size_ok(static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        // Confirmed before this frame goes in, so that it counts as committed after the worker took the text.
        if (guarded)
            processedWithBackground(host, 0);
        processed = exchangeFrames(host, data, bgra, width, height);
    }
    if (!guarded)
        return processed ? Outcome::Processed : Outcome::Untouched;
    if (processed && processedWithBackground(host, processed)) {
        keepProcessed(data, bgra, width, height);
        return Outcome::Processed;
    }
    // Not ready, behind, stopped or processed without the background: the painted room must not go out.
    return repeatProcessed(data, bgra, width, height) ? Outcome::Repeated : Outcome::Withheld;
}

void EffectsBridge::openExchange()
{
    std::lock_guard<std::mutex> lock(m_slotMutex);
    m_exchange = m_host.get();
    m_inFlight[0] = InFlight();
    m_inFlight[1] = InFlight();
    // A new worker takes the background afresh: frames count as processed with it once it has.
    m_confirmedGen = 0;
}

void EffectsBridge::closeExchange()
{
    std::lock_guard<std::mutex> lock(m_slotMutex);
    m_exchange = nullptr;
}

void EffectsBridge::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_cond.notify_all();
    }
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void EffectsBridge::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const auto wanted = [this] { return m_active && m_wanted.any() && !m_failed; };
        const auto work = [&] { return m_quit || wanted() != m_running || (m_running && m_wanted != m_applied); };
        // While a worker runs, the thread also wakes now and then to notice a worker that died.
        if (m_running)
            m_cond.wait_for(lock, std::chrono::milliseconds(kLivenessCheckMs), work);
        else
            m_cond.wait(lock, work);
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
            continue;
        }
        if (!wanted() && m_running) {
            lock.unlock();
            closeExchange();
            stopWorker();
            lock.lock();
            m_running = false;
            m_pid = -1;
            continue;
        }
        if (m_running && m_wanted != m_applied) {
            const Settings s = m_wanted;
            const uint64_t backgroundGen = m_wantedBackgroundGen;
            const bool backgroundChanged = s.background != m_applied.background;
            lock.unlock();
            writeSettings(s, backgroundChanged);
            m_backgroundWritten.store(backgroundGen);
            if (m_applied == Settings())
                openExchange(); // the first settings are in the block before the first frame
            lock.lock();
            m_applied = s;
            continue;
        }
        if (m_running && !m_host->isRunning()) {
            lock.unlock();
            closeExchange();
            lock.lock();
            qWarning("lumvex ended unexpectedly (status %d); local video goes on without effects",
                     m_host->waitForExit(0));
            m_failed = true; // stopped and cleaned up on the next pass
        }
    }
    const bool running = m_running;
    lock.unlock();
    closeExchange();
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

} // namespace zvsim
