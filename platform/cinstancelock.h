#pragma once

#include <QString>

namespace zv_app {
namespace platform {

// A per-user, crash-safe "is another instance running" marker: an exclusive flock() on a file in the
// user's private runtime folder. The kernel drops the lock when the process ends or crashes, so a
// killed instance never blocks the next start. The open descriptor plays the role of the handle.
class CInstanceLock
{
public:
    // The error code reported when the lock is already held by another process of this user.
    static constexpr int kAlreadyExists = 183;

    CInstanceLock() = default;
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock &) = delete;
    CInstanceLock &operator=(const CInstanceLock &) = delete;

    // Creates or opens the lock named by the key and tries to take it. Returns false only when the
    // lock file cannot be opened at all (lastError() then holds errno). When another instance holds
    // the lock, the call succeeds and alreadyExists() is true.
    bool create(const QString &key);
    bool alreadyExists() const { return m_bAlreadyExists; }
    int lastError() const { return m_iLastError; }
    int handle() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    void close();

    // The user's private runtime folder: $XDG_RUNTIME_DIR when it is a folder owned by this user,
    // closed to others and shallow enough for a local socket's address, otherwise a private folder
    // under the temporary folder (created 0700).
    static QString runtimeDir();
    static QString lockFilePath(const QString &key);
    // Absolute path of the local socket the first instance listens on: a short name derived from
    // the key, in runtimeDir().
    static QString socketPath(const QString &key);

private:
    int m_fd = -1;
    bool m_bAlreadyExists = false;
    int m_iLastError = 0;
};

} // namespace platform
} // namespace zv_app
