#include "helpers/cdatapathcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv_app {
namespace helpers {

namespace {

QString fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return QString();
}

const char *const kOpenToOthers = "writable by group or others";

// The reason a folder entry (not followed if it is a link) is not a private folder, or empty when it is one.
QString privateProblem(const struct stat &st)
{
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("not owned by the current user");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QLatin1String(kOpenToOthers);
    return QString();
}

// The name of an entry of the open folder that is not the user's own, or empty when all are.
QString foreignEntry(int folder)
{
    const int listed = ::dup(folder);
    DIR *dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return QStringLiteral("(cannot be listed)");
    }
    QString foreign;
    while (const struct dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st;
        // An entry that went meanwhile is nobody's.
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != ::geteuid()) {
            foreign = QFile::decodeName(entry->d_name);
            break;
        }
    }
    ::closedir(dir);
    return foreign;
}

// Makes the user's own folder that others may write to private (mode 0700); empty when the folder is private now,
// else the reason it is refused. The folder is changed through a descriptor of it, never through a link, so what
// is changed is what was looked at; once no one else may write to it, what it holds is looked at: an entry of
// another account was put there while it was open, and the folder is refused.
QString tightenOwnFolder(const QByteArray &native, bool *tightened)
{
    *tightened = false;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? QStringLiteral("not an existing folder") : QStringLiteral("not a folder");
    struct stat st;
    QString problem = ::fstat(fd, &st) == 0 ? privateProblem(st) : QStringLiteral("not an existing folder");
    if (problem == QLatin1String(kOpenToOthers)) {
        if (::fchmod(fd, 0700) != 0) {
            problem = QStringLiteral("writable by group or others, and cannot be made private");
        } else {
            *tightened = true;
            const QString foreign = foreignEntry(fd);
            problem = foreign.isEmpty() ? QString() : QStringLiteral("holds an entry of another account: ") + foreign;
        }
    }
    ::close(fd);
    return problem;
}

// privateFolder and tightenedFolder: each step of `relative` below `base`, made when missing, then checked.
QString walk(const QString &base, const QString &relative, QStringList *tightened, QString *reason)
{
    QString path = base;
    for (const QString &step : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".") || step == QLatin1String(".."))
            return fail(reason, QStringLiteral("not a plain folder name: ") + step);
        path += QLatin1Char('/') + step;
        const QByteArray native = QFile::encodeName(path);
        // Made here with no rights for others; one that exists is looked at as it is, never through a link.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return fail(reason, QStringLiteral("cannot be created: ") + path);
        QString problem;
        if (CDataPathCheck::isPrivateFolder(path, &problem))
            continue;
        if (tightened && problem == QLatin1String(kOpenToOthers)) {
            bool changed = false;
            problem = tightenOwnFolder(native, &changed);
            if (changed && problem.isEmpty())
                tightened->append(path);
        }
        if (!problem.isEmpty())
            return fail(reason, path + QStringLiteral(": ") + problem);
    }
    if (reason)
        reason->clear();
    return path;
}

} // namespace

QString CDataPathCheck::safeDataPath(const QString &dataPath, QString *reason)
{
    if (dataPath.trimmed().isEmpty())
        return fail(reason, QStringLiteral("empty"));
    QString path = dataPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        return fail(reason, QStringLiteral("not an absolute path"));
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return fail(reason, QStringLiteral("not an existing folder"));
    QString problem;
    if (!isPrivateFolder(canonical, &problem))
        return fail(reason, problem);
    if (reason)
        reason->clear();
    return canonical;
}

bool CDataPathCheck::isPrivateFolder(const QString &path, QString *reason)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        fail(reason, QStringLiteral("not an existing folder"));
        return false;
    }
    const QString problem = privateProblem(st);
    if (!problem.isEmpty()) {
        fail(reason, problem);
        return false;
    }
    if (reason)
        reason->clear();
    return true;
}

QString CDataPathCheck::privateFolder(const QString &base, const QString &relative, QString *reason)
{
    return walk(base, relative, nullptr, reason);
}

QString CDataPathCheck::tightenedFolder(const QString &base, const QString &relative, QStringList *tightened,
                                        QString *reason)
{
    QStringList made;
    const QString path = walk(base, relative, &made, reason);
    if (tightened)
        *tightened += made;
    return path;
}

} // namespace helpers
} // namespace zv_app
