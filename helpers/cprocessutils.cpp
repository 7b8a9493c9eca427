#include "helpers/cprocessutils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv_app {
namespace helpers {

bool CProcessUtils::isProcessExisted(const char *pszProcessName)
{
    const QString name = QString::fromLocal8Bit(pszProcessName ? pszProcessName : "");
    qInfo() << "zv_app::helpers::CProcessUtils::isProcessExisted"
            << "process name:" << name;
    const bool found = isProcessExistedIn(QStringLiteral("/proc"), name);
    qInfo() << "found:" << found;
    return found;
}

bool CProcessUtils::isProcessExistedIn(const QString &procRoot, const QString &processName)
{
    if (processName.isEmpty())
        return false;
    const QDir proc(procRoot);
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // The executable's file name; when the link is not readable (another user's process), the
        // first word of the command line. "comm" is cut at 15 characters and is not used.
        QString exe = QFileInfo(proc.filePath(entry) + QStringLiteral("/exe")).symLinkTarget();
        if (exe.endsWith(QLatin1String(" (deleted)")))
            exe.chop(10);
        if (exe.isEmpty()) {
            QFile cmdline(proc.filePath(entry) + QStringLiteral("/cmdline"));
            if (cmdline.open(QIODevice::ReadOnly))
                exe = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        }
        if (exe.isEmpty())
            continue;
        if (QFileInfo(exe).fileName().compare(processName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace helpers
} // namespace zv_app
