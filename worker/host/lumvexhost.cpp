/*
 * Runs a worker process and exchanges frames with it through a shared memory block. start makes
 * the block, spawns the worker with its standard error on a pipe and waits for a readiness line
 * collected by the reader thread; stop ends the process, joins that thread and unmaps the block. A
 * slot changes hands through its state: the host writes the frame first and stores filled last,
 * then waits for processed, reads, and stores free. The mutex guards just the console text and its
 * closed flag, so the other calls need one thread or outside locking. Pointers into the block
 * become invalid with stop.
 */
#include "host/lumvexhost.h"

#include "common/zvshmname.h"

#include <chrono>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace lumvex_host {

namespace {

const size_t kMaxOutput = 4u << 20; // keep the last 4 MiB of the worker's console

using Clock = std::chrono::steady_clock;

int decodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A worker killed by SIGKILL, signal 9, gives 137, which keeps signals apart from small exit
    // codes.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

LumvexHost::~LumvexHost()
{
    stop();
}

size_t LumvexHost::frameBytes(uint32_t width, uint32_t height)
{
    // Widening before the multiplication keeps large sizes from wrapping at 32 bits; 640 x 480
    // gives 307200 * 3 / 2 = 460800.
    return static_cast<size_t>(width) * height * 3 / 2;
}

bool LumvexHost::start(const std::string &program, const std::string &logDir, int timeoutMs)
{
    if (m_pid > 0) {
        m_error = "already running";
        return false;
    }
    m_error.clear();
    m_status = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_output.clear();
        m_outputClosed = false;
    }
    // A block of this host alone: created exclusively under a private name nobody can guess or take first, and
    // handed to the worker by that name. Another client of the same user (another engine, a second session) has
    // a block of its own, so neither clears nor feeds the other's.
    char name[96];
    if (zv_shm_make_private_name(ZV_SHM_KEY, name, sizeof name) != 0) {
        m_error = "no private name for the effects block could be made";
        return false;
    }
    const char *why = nullptr;
    const int fd = zv_shm_create_private(name, ZV_SHM_SIZE, &why);
    if (fd < 0) {
        m_error = std::string("effects block: ") + (why ? why : "?") + ": " + strerror(errno);
        return false;
    }
    m_blockName = name;
    void *address = mmap(nullptr, ZV_SHM_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // The mapping keeps the object alive without the descriptor.
    close(fd);
    if (address == MAP_FAILED) {
        m_error = std::string("mmap: ") + strerror(errno);
        removeBlockName();
        return false;
    }
    m_block = static_cast<ShmContext *>(address);
    const std::string shmArg = "--shm_name=" + m_blockName;

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + strerror(errno);
        stop();
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The duplicate on descriptor 2 does not carry close-on-exec, so it survives into the worker.
    // It has to come before the closefrom below, which closes the original.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // The worker gets nothing else of the engine's process: no sockets, no files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string logArg = "--log_dir=" + logDir;
    std::vector<char *> argv = {const_cast<char *>(program.c_str()), const_cast<char *>(logArg.c_str()),
                                const_cast<char *>(shmArg.c_str()), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The worker must hold the last write end; with this copy open the reader would not see the
    // end of the pipe, and joining it would hang.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        // posix_spawn returns its error number instead of setting errno.
        m_error = std::string("spawn: ") + strerror(rc);
        // m_pid is still -1 here, so stop just unmaps the block and removes its name; m_error
        // stays as set.
        stop();
        return false;
    }
    m_pid = pid;
    m_reader = std::thread(&LumvexHost::drain, this, pipeFds[0]);

    // The worker's only readiness marker: it is written after the worker has mapped and cleared the block, and
    // names the mapping it got (null when it could not open the block).
    std::string ready;
    if (!waitForLine("Lumvex::Lumvex: loading model end", timeoutMs, &ready)) {
        m_error = "the worker did not become ready";
        stop();
        return false;
    }
    // glibc prints a null pointer given to %p as "(nil)".
    if (ready.find("m_shm_context: (nil)") != std::string::npos) {
        m_error = "the worker could not open the effects block";
        stop();
        return false;
    }
    // Both ends hold the block now: its name goes, so nothing else can open it, and none is left behind should
    // this process end without a stop.
    removeBlockName();
    return true;
}

void LumvexHost::removeBlockName()
{
    if (!m_blockName.empty()) {
        shm_unlink(m_blockName.c_str());
        m_blockName.clear();
    }
}

void LumvexHost::drain(int fd)
{
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_output.append(buf, static_cast<size_t>(n));
        // The oldest text goes first, so a later search can miss a line that was already dropped.
        if (m_output.size() > kMaxOutput)
            m_output.erase(0, m_output.size() - kMaxOutput);
        m_cond.notify_all();
    }
    close(fd);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Wakes waiters whose text can no longer arrive, so they need not sit out their timeout.
    m_outputClosed = true;
    m_cond.notify_all();
}

std::string LumvexHost::consoleOutput() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_output;
}

bool LumvexHost::waitForOutput(const std::string &text, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The closed flag also ends the wait, so the text is searched once more to tell a match from
    // the end of the output.
    return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_output.find(text) != std::string::npos || m_outputClosed;
    }) && m_output.find(text) != std::string::npos;
}

bool LumvexHost::waitForLine(const std::string &text, int timeoutMs, std::string *line) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    size_t at = std::string::npos, end = std::string::npos;
    const bool found = m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        at = m_output.find(text);
        // The line feed is required too, because the pipe may deliver a line in pieces.
        end = at == std::string::npos ? at : m_output.find('\n', at);
        return end != std::string::npos || m_outputClosed;
    });
    if (!found || end == std::string::npos)
        return false;
    // Finds the line feed before the match, if there is one. In "a\nxyz\n" with the text "y", at
    // is 3, begin is 1 and end is 5, which gives "xyz".
    const size_t begin = m_output.rfind('\n', at);
    *line =
        m_output.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
    return true;
}

// Polls without blocking and checks the worker at least once, even with a timeout of 0. True means
// that no process is left to wait for; m_pid is then -1, so a reused process id is not signalled
// later.
bool LumvexHost::reap(int timeoutMs)
{
    if (m_pid <= 0)
        return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_status = decodeStatus(status);
            m_pid = -1;
            return true;
        }
        // For example ECHILD, when the child was already collected elsewhere; its exit status is
        // unknown and m_status keeps its value.
        if (r < 0 && errno != EINTR) {
            m_pid = -1;
            return true;
        }
        if (Clock::now() >= deadline)
            return false;
        usleep(2000);
    }
}

int LumvexHost::waitForExit(int timeoutMs)
{
    if (m_pid <= 0)
        return m_status;
    if (!reap(timeoutMs))
        return -1;
    // Joining lets the reader empty the pipe to its end, so the console text is complete
    // afterwards.
    if (m_reader.joinable())
        m_reader.join();
    return m_status;
}

// Asking also collects an ended worker: reap stores its status, which waitForExit and stop can
// still return.
bool LumvexHost::isRunning()
{
    if (m_pid <= 0)
        return false;
    return !reap(0);
}

void LumvexHost::unmap()
{
    if (m_block) {
        munmap(m_block, ZV_SHM_SIZE);
        m_block = nullptr;
    }
}

int LumvexHost::stop(int timeoutMs)
{
    // A worker collected earlier has m_pid -1 but left its status in m_status, and still counts as
    // having run.
    const bool ran = m_pid > 0 || m_status != -1;
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        if (!reap(timeoutMs)) {
            kill(m_pid, SIGKILL);
            reap(60000);
        }
    }
    if (m_reader.joinable())
        m_reader.join();
    unmap();
    removeBlockName();
    return ran ? m_status : -1;
}

void LumvexHost::setEnabled(bool on)
{
    // The release store makes earlier writes to the block visible to a reader that loads this
    // field with acquire. Without a block the call does nothing.
    if (m_block)
        __atomic_store_n(&m_block->enabled, on ? 1 : 0, __ATOMIC_RELEASE);
}

void LumvexHost::setBrightness(uint8_t value)
{
    if (m_block)
        __atomic_store_n(&m_block->brightness, value, __ATOMIC_RELEASE);
}

void LumvexHost::setBeautify(uint8_t value)
{
    if (m_block)
        __atomic_store_n(&m_block->beautify, value, __ATOMIC_RELEASE);
}

void LumvexHost::setQualityLevel(uint8_t value)
{
    if (m_block)
        __atomic_store_n(&m_block->quality_level, value, __ATOMIC_RELEASE);
}

bool LumvexHost::setBackground(const std::string &text)
{
    // The >= keeps a byte for the terminator, and an embedded zero would cut the path short for a
    // reader of C strings.
    if (!m_block || text.size() >= ZV_SHM_BG_PATH_SIZE || text.find('\0') != std::string::npos)
        return false;
    memset(m_block->bg_path, 0, ZV_SHM_BG_PATH_SIZE);
    memcpy(m_block->bg_path, text.data(), text.size());
    zv_bg_changed_store(m_block, 1);
    return true;
}

bool LumvexHost::backgroundPending() const
{
    return m_block && zv_bg_changed_load(m_block) != 0;
}

ShmFrameSlot *LumvexHost::slot(int which) const
{
    if (!m_block)
        return nullptr;
    return which == SlotB ? &m_block->slot_b : &m_block->slot_a;
}

int LumvexHost::slotState(int which) const
{
    ShmFrameSlot *s = slot(which);
    return s ? zv_slot_state_load(s) : -1;
}

bool LumvexHost::fillSlot(int which, uint64_t timestamp, uint32_t width, uint32_t height, const uint8_t *pixels,
                          size_t size)
{
    ShmFrameSlot *s = slot(which);
    if (!s || size > ZV_SHM_PIXELS_SIZE || (size && !pixels))
        return false;
    // Filled means that the worker may be using the slot. A processed slot is accepted, and a
    // result not yet taken is overwritten.
    if (zv_slot_state_load(s) == ZV_SLOT_FILLED)
        return false;
    s->timestamp = timestamp;
    s->width = width;
    s->height = height;
    if (size)
        memcpy(s->pixels, pixels, size);
    // Stored last, because this hands the slot over and the worker may use its fields and pixels
    // from then on.
    zv_slot_state_store(s, ZV_SLOT_FILLED);
    return true;
}

int LumvexHost::waitSlot(int which, int timeoutMs) const
{
    ShmFrameSlot *s = slot(which);
    if (!s)
        return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int state = zv_slot_state_load(s);
        // Any state but filled ends the wait, so the caller has to compare the result with
        // processed itself.
        if (state != ZV_SLOT_FILLED)
            return state;
        if (Clock::now() >= deadline)
            return -1;
        usleep(200);
    }
}

bool LumvexHost::takeFrame(int which, uint8_t *out, size_t size)
{
    ShmFrameSlot *s = slot(which);
    if (!s || zv_slot_state_load(s) != ZV_SLOT_PROCESSED || size > ZV_SHM_PIXELS_SIZE)
        return false;
    if (size && out)
        memcpy(out, s->pixels, size);
    zv_slot_state_store(s, ZV_SLOT_FREE);
    return true;
}

// Leaves the state unchanged, so the worker does not get the frame until commitSlot stores filled.
uint8_t *LumvexHost::fillBuffer(int which) const
{
    ShmFrameSlot *s = slot(which);
    if (!s || zv_slot_state_load(s) == ZV_SLOT_FILLED)
        return nullptr;
    return s->pixels;
}

bool LumvexHost::commitSlot(int which, uint64_t timestamp, uint32_t width, uint32_t height)
{
    ShmFrameSlot *s = slot(which);
    if (!s || zv_slot_state_load(s) == ZV_SLOT_FILLED)
        return false;
    s->timestamp = timestamp;
    s->width = width;
    s->height = height;
    zv_slot_state_store(s, ZV_SLOT_FILLED);
    return true;
}

const uint8_t *LumvexHost::processedPixels(int which) const
{
    ShmFrameSlot *s = slot(which);
    if (!s || zv_slot_state_load(s) != ZV_SLOT_PROCESSED)
        return nullptr;
    return s->pixels;
}

bool LumvexHost::releaseSlot(int which)
{
    // Size 0 skips the copy and leaves just the state check and the change to free.
    return takeFrame(which, nullptr, 0);
}

bool LumvexHost::processFrame(const uint8_t *in, uint8_t *out, uint32_t width, uint32_t height, uint64_t timestamp,
                              int timeoutMs)
{
    const size_t bytes = frameBytes(width, height);
    if (!zv_frame_size_ok(width, height))
        return false;
    if (!fillSlot(SlotA, timestamp, width, height, in, bytes))
        return false;
    // After a timeout the slot stays filled, so later calls fail in fillSlot until the worker is
    // done with it; the next frame then overwrites the late result.
    if (waitSlot(SlotA, timeoutMs) != ZV_SLOT_PROCESSED)
        return false;
    return takeFrame(SlotA, out, bytes);
}

} // namespace lumvex_host
