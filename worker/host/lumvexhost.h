// The engine's side of the frame exchange with lumvex: makes an effects block of its own, starts the worker on it,
// waits until it is ready, writes settings and frames into the block and takes processed frames back. Plain C++,
// no Qt.
#ifndef LUMVEX_HOST_LUMVEXHOST_H
#define LUMVEX_HOST_LUMVEXHOST_H

#include "lumvex/shmcontext.h"

#include <condition_variable>
#include <mutex>
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <sys/types.h>
#include <thread>

namespace lumvex_host {

class LumvexHost
{
public:
    enum Slot { SlotA = 0, SlotB = 1 };

    LumvexHost() = default;
    ~LumvexHost();
    LumvexHost(const LumvexHost &) = delete;
    LumvexHost &operator=(const LumvexHost &) = delete;

    // Creates and maps a block of this host alone (exclusively, mode 0600, under an unpredictable private name),
    // starts `program --log_dir=<logDir> --shm_name=<name>`, waits for its readiness line (the worker has then
    // mapped and cleared the block) and removes the block's name: from then on only this host and its worker hold
    // the block. On failure the worker is stopped, the block gone, and lastError() says why.
    bool start(const std::string &program, const std::string &logDir, int timeoutMs = 10000);
    // Ends the worker (SIGTERM, then SIGKILL after timeoutMs) and unmaps the block (removing its name if a start
    // failed before it went). Returns the exit status as waitForExit does; -1 when nothing ran.
    int stop(int timeoutMs = 3000);
    // Waits for the worker to end by itself: its exit code, 128 + the signal for a killed worker, -1 on timeout.
    int waitForExit(int timeoutMs);
    bool isRunning();
    pid_t pid() const { return m_pid; }

    // Everything the worker wrote to its standard error so far.
    std::string consoleOutput() const;
    bool waitForOutput(const std::string &text, int timeoutMs) const;
    const std::string &lastError() const { return m_error; }

    ShmContext *block() const { return m_block; }
    void setEnabled(bool on);
    void setBrightness(uint8_t value);
    void setBeautify(uint8_t value);
    void setQualityLevel(uint8_t value);
    // Writes the whole path, then raises bg_changed. False when the text does not fit the block.
    bool setBackground(const std::string &text);
    bool backgroundPending() const;

    ShmFrameSlot *slot(int which) const;
    int slotState(int which) const;
    // Hands a frame to the worker through a slot that is the engine's (free or processed). `size` bytes of pixels
    // are copied; false when the slot is busy or the bytes do not fit the slot.
    bool fillSlot(int which, uint64_t timestamp, uint32_t width, uint32_t height, const uint8_t *pixels, size_t size);
    // Waits until the worker has taken the slot out of state 1; the new state, or -1 on timeout.
    int waitSlot(int which, int timeoutMs) const;
    // Copies a processed frame out of the slot and frees it; false unless the slot is processed.
    bool takeFrame(int which, uint8_t *out, size_t size);
    // The same exchange without a staging copy: the caller writes the frame straight into the slot's pixels and
    // reads the processed frame straight out of them. fillBuffer gives the pixels of a slot that is the engine's
    // (null while the worker holds it); commitSlot then hands it over. processedPixels gives the pixels of a
    // processed slot (null otherwise) until releaseSlot frees it.
    uint8_t *fillBuffer(int which) const;
    bool commitSlot(int which, uint64_t timestamp, uint32_t width, uint32_t height);
    const uint8_t *processedPixels(int which) const;
    bool releaseSlot(int which);
    // One I420 frame through slot A and back.
    bool processFrame(const uint8_t *in, uint8_t *out, uint32_t width, uint32_t height, uint64_t timestamp,
                      int timeoutMs);

    // The I420 byte count of a frame: width x height x 3 / 2 (even sizes).
    static size_t frameBytes(uint32_t width, uint32_t height);

private:
    void drain(int fd);
    // Waits until a whole line of the console contains text; that line, without its line feed.
    bool waitForLine(const std::string &text, int timeoutMs, std::string *line) const;
    bool reap(int timeoutMs);
    void unmap();
    void removeBlockName();

    pid_t m_pid = -1;
    int m_status = -1;
    ShmContext *m_block = nullptr;
    // The block's name from its creation until the worker holds the block (or the start failed).
    std::string m_blockName;
    std::string m_error;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cond;
    std::string m_output;
    bool m_outputClosed = false;
};

} // namespace lumvex_host

#endif
