#include "platform/cinstancelock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv_app {
namespace platform {

CInstanceLock::~CInstanceLock()
{
    close();
}

bool CInstanceLock::create(const QString &key)
{
    close();
    m_bAlreadyExists = false;
    m_iLastError = 0;
    const QByteArray path = QFile::encodeName(lockFilePath(key));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_iLastError = errno;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            // Another instance of this user holds it: like opening an existing named event.
            m_bAlreadyExists = true;
            m_iLastError = kAlreadyExists;
        } else {
            ::close(fd);
            m_iLastError = err;
            return false;
        }
    }
    m_fd = fd;
    return true;
}

void CInstanceLock::close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // releases the flock
        m_fd = -1;
    }
}

QString CInstanceLock::runtimeDir()
{
    const QByteArray env = qgetenv("XDG_RUNTIME_DIR");
    if (!env.isEmpty()) {
        struct stat st
        { };
        if (::stat(env.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 0077) == 0) {
            return QFile::decodeName(env);
        }
    }
    // Qt creates this folder with mode 0700 for the current user when it is missing.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(::geteuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

QString CInstanceLock::lockFilePath(const QString &key)
{
    return runtimeDir() + QLatin1Char('/') + key + QStringLiteral(".lock");
}

QString CInstanceLock::socketPath(const QString &key)
{
    return runtimeDir() + QLatin1Char('/') + key + QStringLiteral(".sock");
}

} // namespace platform
} // namespace zv_app
