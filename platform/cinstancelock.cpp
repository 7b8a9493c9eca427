#include "platform/cinstancelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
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

namespace {

// A local socket's whole path, its closing zero included, must fit in the address (108 bytes on Linux); a longer
// one cannot be listened on or connected to. Socket names are "qv-", 16 hex digits and ".sock".
constexpr int kSocketNameLength = 24;

bool socketFitsIn(const QByteArray &dir)
{
    return dir.size() + 1 + kSocketNameLength < int(sizeof(sockaddr_un::sun_path));
}

// A folder only this user can enter: a real folder (not a link), owned by us, no group or other bits.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st
    { };
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0077) == 0;
}

// Makes the folder with mode 0700, or takes it when it is already ours: ours but open to others is closed;
// anyone else's is refused (another account could have made it first to catch our socket).
bool ensurePrivateFolder(const QString &dir)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st
    { };
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return isPrivateFolder(path);
}

} // namespace

QString CInstanceLock::runtimeDir()
{
    const QByteArray env = qgetenv("XDG_RUNTIME_DIR");
    // A session folder so deep that the first instance's socket could not be made in it is passed over too: the
    // lock and the socket stay side by side, so two instances that find each other's lock find the socket as well.
    if (!env.isEmpty() && isPrivateFolder(env) && socketFitsIn(env))
        return QFile::decodeName(env);
    // Without a session's runtime folder, a per-user folder under the temporary folder, used only when it is
    // ours and private. Both names are fixed, so a second instance finds the first; when another account has
    // taken both, a folder of a random name keeps this instance safe (it then cannot be found by a second
    // one, which starts as a first instance of its own).
    const QString temp = QDir::tempPath();
    const QString uid = QString::number(::geteuid());
    for (const QString &candidate :
         {temp + QStringLiteral("/runtime-") + uid, temp + QStringLiteral("/quorvane-runtime-") + uid}) {
        if (ensurePrivateFolder(candidate))
            return candidate;
    }
    static const QString made = [&temp, &uid] {
        QByteArray pattern =
            QFile::encodeName(temp + QStringLiteral("/quorvane-runtime-") + uid + QStringLiteral("-XXXXXX"));
        return ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
    }();
    return made;
}

QString CInstanceLock::lockFilePath(const QString &key)
{
    return runtimeDir() + QLatin1Char('/') + key + QStringLiteral(".lock");
}

QString CInstanceLock::socketPath(const QString &key)
{
    // The key may be long (a GUID): a short name of fixed length derived from it leaves the folder the most room.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("qv-") + QString::fromLatin1(digest) + QStringLiteral(".sock");
    Q_ASSERT(name.size() == kSocketNameLength);
    return runtimeDir() + QLatin1Char('/') + name;
}

} // namespace platform
} // namespace zv_app
