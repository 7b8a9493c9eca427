#include "helpers/cdatapathcheck.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace zv_app {
namespace helpers {

QString CDataPathCheck::safeDataPath(const QString &dataPath, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QString();
    };
    if (dataPath.trimmed().isEmpty())
        return fail(QStringLiteral("empty"));
    QString path = dataPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        return fail(QStringLiteral("not an absolute path"));
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return fail(QStringLiteral("not an existing folder"));
    if (QFileInfo(canonical).ownerId() != uint(::geteuid()))
        return fail(QStringLiteral("not owned by the current user"));
    if (reason)
        reason->clear();
    return canonical;
}

} // namespace helpers
} // namespace zv_app
