#include "models/engine/czvsdkframemailbox.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QThread>
#include <QtGlobal>

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zv_app {
namespace models {

using namespace zv::engine;

namespace {
// Room for a full gallery, the local picture and content before the first growth.
constexpr int kExpectedStreams = 32;
} // namespace

CZVSdkFrameMailbox::CZVSdkFrameMailbox(ReleaseFn release, QObject *parent)
    : QObject(parent),
      m_release(std::move(release))
{
    m_slots.reserve(kExpectedStreams);
    m_taken.reserve(kExpectedStreams);
    // An eventfd wakes the receiving thread: writing to it allocates nothing, unlike a posted event.
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd >= 0) {
        m_notifier = new QSocketNotifier(m_wakeFd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            uint64_t count = 0;
            while (::read(m_wakeFd, &count, sizeof count) < 0 && errno == EINTR) {
            }
            drain();
        });
    } else {
        qWarning() << "CZVSdkFrameMailbox: no eventfd, frames are handed over by queued calls, errno:" << errno;
    }
}

CZVSdkFrameMailbox::~CZVSdkFrameMailbox()
{
    discardAll();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void CZVSdkFrameMailbox::post(const ZVFrame &frame)
{
    ZVFrame replaced;
    bool hasReplaced = false;
    bool mustWake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Slot *slot = nullptr;
        for (Slot &s : m_slots) {
            if (s.streamType == frame.streamType && s.remote == frame.isRemote && s.streamIndex == frame.streamIndex) {
                slot = &s;
                break;
            }
        }
        if (!slot) {
            m_slots.emplace_back();
            slot = &m_slots.back();
            slot->streamType = frame.streamType;
            slot->remote = frame.isRemote;
            slot->streamIndex = frame.streamIndex;
        }
        if (slot->full) {
            replaced = slot->frame;
            hasReplaced = true;
            ++m_replaced;
        } else {
            slot->full = true;
            ++m_waiting;
        }
        slot->frame = frame;
        if (!m_wakePending) {
            m_wakePending = true;
            mustWake = true;
        }
    }
    // The older frame was never shown and never will be: it goes back before the engine paints the next one.
    if (hasReplaced && m_release)
        m_release(replaced);
    if (QThread::currentThread() == thread())
        drain();
    else if (mustWake)
        wake();
}

void CZVSdkFrameMailbox::wake()
{
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        while (::write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { drain(); }, Qt::QueuedConnection);
}

void CZVSdkFrameMailbox::drain()
{
    // A receiver that spins an event loop may bring us back here; the outer drain wakes again for what waits.
    if (!m_taken.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wakePending = false;
        for (Slot &s : m_slots) {
            if (!s.full)
                continue;
            m_taken.push_back(s);
            s.full = false;
        }
        m_waiting = 0;
    }
    // One batch per wake, so a flood of frames never starves the receiving thread's other events.
    for (Slot &s : m_taken)
        emit frameReady(s.frame);
    m_taken.clear();
    bool again = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting > 0 && !m_wakePending) {
            m_wakePending = true;
            again = true;
        }
    }
    if (again)
        wake();
}

int CZVSdkFrameMailbox::discardAll(bool handBack)
{
    int count = 0;
    for (;;) {
        ZVFrame frame;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Slot *full = nullptr;
            for (Slot &s : m_slots) {
                if (s.full) {
                    full = &s;
                    break;
                }
            }
            if (!full)
                break;
            frame = full->frame;
            full->full = false;
            --m_waiting;
        }
        if (handBack && m_release)
            m_release(frame);
        ++count;
    }
    return count;
}

int CZVSdkFrameMailbox::waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

quint64 CZVSdkFrameMailbox::replacedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replaced;
}

} // namespace models
} // namespace zv_app
