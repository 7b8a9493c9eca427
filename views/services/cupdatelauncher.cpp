/*
 * Chooses a graphical package installer and starts it with the package path as its argument. The
 * system kind's own program is tried first, then the general list, each put to a predicate that
 * the shorter overload fills with a PATH lookup. launch() passes the chosen command to a detached
 * process, or to a test launcher guarded by a mutex.
 */
#include "views/services/cupdatelauncher.h"

#include "helpers/coperatingsystem.h"

#include <QDebug>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

namespace zv_app {
namespace views {

namespace {
QMutex g_mutex;
CUpdateLauncher::Launcher g_testLauncher;
} // namespace

CUpdateLauncher::Command CUpdateLauncher::installerCommand(int osType, const QString &packagePath,
                                                           const std::function<bool(const QString &)> &onPath)
{
    QString own;
    switch (osType) {
    case helpers::COperatingSystem::Kylin:
        own = QStringLiteral("kylin-installer");
        break;
    case helpers::COperatingSystem::UOS:
        own = QStringLiteral("deepin-deb-installer");
        break;
    case helpers::COperatingSystem::NFS_China:
        own = QStringLiteral("gdebi-gtk");
        break;
    default:
        break;
    }
    QStringList candidates = installers();
    // Moving the entry instead of adding it keeps a program from being looked up twice. For UOS
    // the order becomes deepin-deb-installer, gdebi-gtk, qapt-deb-installer, kylin-installer.
    if (!own.isEmpty()) {
        candidates.removeAll(own);
        candidates.prepend(own);
    }
    for (const QString &program : candidates) {
        if (onPath(program))
            return Command{program, QStringList{packagePath}};
    }
    return Command{QString(), QStringList{packagePath}};
}

QStringList CUpdateLauncher::installers()
{
    return {QStringLiteral("gdebi-gtk"), QStringLiteral("qapt-deb-installer"), QStringLiteral("deepin-deb-installer"),
            QStringLiteral("kylin-installer")};
}

CUpdateLauncher::Command CUpdateLauncher::installerCommand(int osType, const QString &packagePath)
{
    return installerCommand(osType, packagePath,
                            [](const QString &name) { return !QStandardPaths::findExecutable(name).isEmpty(); });
}

bool CUpdateLauncher::launch(const Command &command)
{
    Launcher test;
    {
        // Copied under the lock and called after its release, so a test launcher may call
        // setLauncherForTest() without deadlocking.
        QMutexLocker lock(&g_mutex);
        test = g_testLauncher;
    }
    if (command.program.isEmpty())
        return false;
    if (test)
        return test(command.program, command.arguments);
    return QProcess::startDetached(command.program, command.arguments);
}

void CUpdateLauncher::setLauncherForTest(Launcher launcher)
{
    QMutexLocker lock(&g_mutex);
    g_testLauncher = std::move(launcher);
}

} // namespace views
} // namespace zv_app
