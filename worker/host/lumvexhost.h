// The engine's side of the frame exchange with lumvex: starts the worker, waits until it is ready, writes settings
// and frames into the per-user effects block and takes processed frames back. Plain C++, no Qt.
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

    // Removes a stale block, starts `program --log_dir=<logDir>`, waits for its readiness line (the block has then
    // been created and cleared) and maps the block. On failure the worker is stopped and lastError() says why.
    bool start(const std::string &program, const std::string &logDir, int timeoutMs = 10000);
    // Ends the worker (SIGTERM, then SIGKILL after timeoutMs), unmaps and removes the block. Returns the exit
    // status as waitForExit does; -1 when nothing ran.
    int stop(int timeoutMs = 3000);
    // Waits for the worker to end by itself: its exit code, 128 + the signal for a killed worker, -1 on timeout.
    int waitForExit(int timeoutMs);
    bool isRunning();
    pid_t pid() const { return m_pid; }

    // Everything the worker wrote to its standard error so far.
    std::string consoleOutput() const;
    bool waitForOutput(const std::string &text, int timeoutMs) const;
    const std::string &lastError() const { return m_error; }
    // True when the usual block name was held by another owner and the worker was given a private one.
    bool usesPrivateBlockName() const { return m_privateBlockName; }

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
    bool reap(int timeoutMs);
    void unmap();

    pid_t m_pid = -1;
    int m_status = -1;
    ShmContext *m_block = nullptr;
    // Set from a start until the stop that removes the block: only the host that started a worker removes it,
    // and only once, so another host's worker keeps its block.
    bool m_ownsBlock = false;
    bool m_privateBlockName = false;
    std::string m_error;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cond;
    std::string m_output;
    bool m_outputClosed = false;
};

} // namespace lumvex_host

#endif
