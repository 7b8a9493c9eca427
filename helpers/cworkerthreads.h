#pragma once

class QThread;

namespace zv_app {
namespace helpers {

// The one-shot worker threads of the models (sign-in, sign-out, joining) hand their end back queued to their owner.
class CWorkerThreads
{
public:
    // Lets go of a worker whose owner is being destroyed, and clears the owner's pointer. A worker still running
    // sees the interruption, delivers nothing and lets itself go. One that has already ended handed its end to an
    // event loop that will not deliver it any more (the owners are destroyed at exit), so it is deleted here.
    static void releaseWithOwner(QThread *&thread);
};

} // namespace helpers
} // namespace zv_app
