#include "helpers/cdatapathcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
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

// The reason a folder entry (not followed if it is a link) is not a private folder, or empty when it is one.
QString privateProblem(const struct stat &st)
{
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("not owned by the current user");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("writable by group or others");
    return QString();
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
        if (!isPrivateFolder(path, &problem))
            return fail(reason, path + QStringLiteral(": ") + problem);
    }
    if (reason)
        reason->clear();
    return path;
}

} // namespace helpers
} // namespace zv_app
