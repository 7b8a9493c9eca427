// Linked into every program of a ThreadSanitizer build (QV_SANITIZE=thread).
//
// Debian's Qt 5.15 is not built with ThreadSanitizer: QMutex and QReadWriteLock lock and unlock with atomics and
// futexes inside libQt5Core, which ThreadSanitizer cannot see, so two threads that take turns under one of them
// look unordered to it and every access they guard is reported as a race. The program defines the exported
// functions it calls itself: each calls Qt's own (the next definition, through dlsym) and tells ThreadSanitizer
// what the call means, an acquire of the lock when it is taken, a release when it is given back. Calls that Qt
// makes inside libQt5Core are bound there and pass by these; only what Qt does between its own threads stays
// invisible.
//
// Only the ordering that the lock really gives is added: a writer's unlock orders whatever comes after the lock,
// a reader's unlock only the writers after it, so two readers that both write under a read lock still race.

#include <QDeadlineTimer>
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QWaitCondition>

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's definition of a symbol that this file defines as well.
template <typename Function>
Function qtFunction(const char *symbol)
{
    void *address = dlsym(RTLD_NEXT, symbol);
    if (!address) {
        std::fprintf(stderr, "tsanqtsync: %s not found after the program: %s\n", symbol, dlerror());
        std::abort();
    }
    return reinterpret_cast<Function>(address);
}

#define QV_QT_FUNCTION(type, symbol) static const auto real = qtFunction<type>(symbol)

// A lock's second address: what its readers release and its writers acquire.
const void *readersOf(const void *lock)
{
    return static_cast<const char *>(lock) + 1;
}

// Read locks this thread holds, to tell a reader's unlock from a writer's (QReadWriteLock::unlock() serves both).
// Plain thread-local storage with nothing to destroy: Qt may still unlock while a thread's storage is torn down.
// Past the last slot a read lock counts as a write lock, which only orders more.
constexpr int kReadLockSlots = 32;
thread_local const void *tlsReadLocks[kReadLockSlots];
thread_local int tlsReadLockCount = 0;

int readLockIndex(const void *lock)
{
    for (int i = tlsReadLockCount - 1; i >= 0; --i) {
        if (tlsReadLocks[i] == lock) {
            return i;
        }
    }
    return -1;
}

void lockedForRead(const QReadWriteLock *lock)
{
    __tsan_acquire(const_cast<QReadWriteLock *>(lock));
    if (tlsReadLockCount < kReadLockSlots) {
        tlsReadLocks[tlsReadLockCount++] = lock;
    }
}

void lockedForWrite(const QReadWriteLock *lock)
{
    __tsan_acquire(const_cast<QReadWriteLock *>(lock));
    __tsan_acquire(const_cast<void *>(readersOf(lock)));
}

// Before a read-write lock is given back, by unlock() or by a wait on it.
void unlocking(const QReadWriteLock *lock)
{
    const int index = readLockIndex(lock);
    if (index >= 0) {
        for (int i = index; i + 1 < tlsReadLockCount; ++i) {
            tlsReadLocks[i] = tlsReadLocks[i + 1];
        }
        --tlsReadLockCount;
        __tsan_release(const_cast<void *>(readersOf(lock)));
    } else {
        __tsan_release(const_cast<QReadWriteLock *>(lock));
    }
}

// Whether this thread holds the lock for reading (a wait gives it back and takes it again the same way).
bool heldForRead(const QReadWriteLock *lock)
{
    return readLockIndex(lock) >= 0;
}

} // namespace

// QMutex (QRecursiveMutex locks through it as well). QMutexLocker calls these out of line.

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    QV_QT_FUNCTION(void (*)(QMutex *), "_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    QV_QT_FUNCTION(bool (*)(QMutex *, int), "_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked) {
        __tsan_acquire(this);
    }
    return locked;
}

void QMutex::unlock() noexcept
{
    QV_QT_FUNCTION(void (*)(QMutex *), "_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

// QBasicMutex's inline lock and unlock (compiled into our code, so their atomics are seen) fall back to these when
// the mutex is contended: the hand-over then happens in Qt. The atomic is the mutex's first member, so the address
// is the same one the inline paths synchronise on.

void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    QV_QT_FUNCTION(void (*)(QBasicMutex *), "_ZN11QBasicMutex12lockInternalEv");
    real(this);
    __tsan_acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    QV_QT_FUNCTION(bool (*)(QBasicMutex *, int), "_ZN11QBasicMutex12lockInternalEi");
    const bool locked = real(this, timeout);
    if (locked) {
        __tsan_acquire(this);
    }
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    QV_QT_FUNCTION(void (*)(QBasicMutex *), "_ZN11QBasicMutex14unlockInternalEv");
    __tsan_release(this);
    real(this);
}

// QReadWriteLock: every path is out of line.

void QReadWriteLock::lockForRead()
{
    QV_QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock11lockForReadEv");
    real(this);
    lockedForRead(this);
}

bool QReadWriteLock::tryLockForRead()
{
    QV_QT_FUNCTION(bool (*)(QReadWriteLock *), "_ZN14QReadWriteLock14tryLockForReadEv");
    const bool locked = real(this);
    if (locked) {
        lockedForRead(this);
    }
    return locked;
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    QV_QT_FUNCTION(bool (*)(QReadWriteLock *, int), "_ZN14QReadWriteLock14tryLockForReadEi");
    const bool locked = real(this, timeout);
    if (locked) {
        lockedForRead(this);
    }
    return locked;
}

void QReadWriteLock::lockForWrite()
{
    QV_QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock12lockForWriteEv");
    real(this);
    lockedForWrite(this);
}

bool QReadWriteLock::tryLockForWrite()
{
    QV_QT_FUNCTION(bool (*)(QReadWriteLock *), "_ZN14QReadWriteLock15tryLockForWriteEv");
    const bool locked = real(this);
    if (locked) {
        lockedForWrite(this);
    }
    return locked;
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    QV_QT_FUNCTION(bool (*)(QReadWriteLock *, int), "_ZN14QReadWriteLock15tryLockForWriteEi");
    const bool locked = real(this, timeout);
    if (locked) {
        lockedForWrite(this);
    }
    return locked;
}

void QReadWriteLock::unlock()
{
    QV_QT_FUNCTION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock6unlockEv");
    unlocking(this);
    real(this);
}

// QWaitCondition gives the lock back and takes it again inside Qt. Its own hand-over between the waker and the
// waiter goes through a pthread mutex, which ThreadSanitizer sees.

bool QWaitCondition::wait(QMutex *lockedMutex, QDeadlineTimer deadline)
{
    QV_QT_FUNCTION(bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer),
                   "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(lockedMutex);
    const bool woken = real(this, lockedMutex, deadline);
    __tsan_acquire(lockedMutex);
    return woken;
}

bool QWaitCondition::wait(QMutex *lockedMutex, unsigned long time)
{
    QV_QT_FUNCTION(bool (*)(QWaitCondition *, QMutex *, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(lockedMutex);
    const bool woken = real(this, lockedMutex, time);
    __tsan_acquire(lockedMutex);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock *lockedReadWriteLock, QDeadlineTimer deadline)
{
    QV_QT_FUNCTION(bool (*)(QWaitCondition *, QReadWriteLock *, QDeadlineTimer),
                   "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    const bool reader = heldForRead(lockedReadWriteLock);
    unlocking(lockedReadWriteLock);
    const bool woken = real(this, lockedReadWriteLock, deadline);
    reader ? lockedForRead(lockedReadWriteLock) : lockedForWrite(lockedReadWriteLock);
    return woken;
}

bool QWaitCondition::wait(QReadWriteLock *lockedReadWriteLock, unsigned long time)
{
    QV_QT_FUNCTION(bool (*)(QWaitCondition *, QReadWriteLock *, unsigned long),
                   "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    const bool reader = heldForRead(lockedReadWriteLock);
    unlocking(lockedReadWriteLock);
    const bool woken = real(this, lockedReadWriteLock, time);
    reader ? lockedForRead(lockedReadWriteLock) : lockedForWrite(lockedReadWriteLock);
    return woken;
}

// QSemaphore: a release orders what comes after an acquire of the resources it gave.

void QSemaphore::acquire(int n)
{
    QV_QT_FUNCTION(void (*)(QSemaphore *, int), "_ZN10QSemaphore7acquireEi");
    real(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    QV_QT_FUNCTION(bool (*)(QSemaphore *, int), "_ZN10QSemaphore10tryAcquireEi");
    const bool acquired = real(this, n);
    if (acquired) {
        __tsan_acquire(this);
    }
    return acquired;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    QV_QT_FUNCTION(bool (*)(QSemaphore *, int, int), "_ZN10QSemaphore10tryAcquireEii");
    const bool acquired = real(this, n, timeout);
    if (acquired) {
        __tsan_acquire(this);
    }
    return acquired;
}

void QSemaphore::release(int n)
{
    QV_QT_FUNCTION(void (*)(QSemaphore *, int), "_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    real(this, n);
}
