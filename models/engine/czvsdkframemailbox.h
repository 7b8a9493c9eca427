#pragma once

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

#include "zvsdk/zvrecords.h"

class QSocketNotifier;

namespace zv_app {
namespace models {

// The hand-off of video frames from the engine's thread to the thread the mailbox lives on (the GUI thread).
// Each stream has one place: a frame posted while an older one of the same stream still waits replaces it, and the
// older goes back to the engine at once, so a receiver that falls behind sees only the latest frame of each stream
// and never holds up the engine's buffers. The receiving thread is woken once per batch, whatever the number of
// frames posted meanwhile, without allocating: steady frames cost no heap memory on either side.
//
// Every frame posted is either emitted by frameReady (the receiver then owns it and hands it back) or handed back
// through the release function here, exactly once.
class CZVSdkFrameMailbox : public QObject
{
    Q_OBJECT

public:
    using ReleaseFn = std::function<void(zv::engine::ZVFrame &)>;

    explicit CZVSdkFrameMailbox(ReleaseFn release, QObject *parent = nullptr);
    ~CZVSdkFrameMailbox() override;
    Q_DISABLE_COPY(CZVSdkFrameMailbox)

    // Any thread. On the mailbox's own thread the frame is emitted at once, as a direct call would.
    void post(const zv::engine::ZVFrame &frame);
    // Empties the mailbox, handing every waiting frame back, or only forgetting them when the engine has already
    // taken all its buffers back (after its release). Returns how many there were.
    int discardAll(bool handBack = true);
    // Frames waiting now, and frames replaced before they were taken (for benchmarks and tests).
    int waiting() const;
    quint64 replacedCount() const;

signals:
    // The latest frame of one stream, on the mailbox's thread.
    void frameReady(zv::engine::ZVFrame frame);

private:
    struct Slot
    {
        int streamType = 0;
        bool remote = false;
        int streamIndex = 0;
        bool full = false;
        zv::engine::ZVFrame frame;
    };

    void drain();
    void wake();

    ReleaseFn m_release;
    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots; // one per stream seen; kept for the next frames of that stream
    std::vector<Slot> m_taken; // the batch being emitted, reused from drain to drain
    bool m_wakePending = false;
    int m_waiting = 0;
    quint64 m_replaced = 0;
    int m_wakeFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace models
} // namespace zv_app
