#pragma once

class QThread;

namespace zv_app {
namespace helpers {

// The one-shot worker threads of the models (sign-in, sign-out, joining) hand their end back queued to their owner.
class CWorkerThreads
{
public:
    // Lets go of a worker whose owner is being destroyed, and clears the owner's pointer. A worker still running
    // sees the interruption, delivers nothing and is deleted, once it has finished, through the event loop of the
    // thread the owner lives in. One that has already ended handed its end to an owner that is going (at exit to
    // an event loop that will not deliver it any more), so it is deleted here.
    static void releaseWithOwner(QThread *&thread);
};

} // namespace helpers
} // namespace zv_app
