#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zv_app {
namespace views {

// Starts the desktop's package installer for a verified update package. The package itself is never
// executed and nothing is installed silently: every installer here asks the user before it changes anything.
class CUpdateLauncher
{
public:
    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // The installer for an operating-system kind (helpers::COperatingSystem::OSType): the kind's own program
    // when it is on PATH, otherwise the first package installer this system has (installers()). The package
    // path is always one argument of its own. An empty program: the system has none.
    static Command installerCommand(int osType, const QString &packagePath,
                                    const std::function<bool(const QString &)> &onPath);
    static Command installerCommand(int osType, const QString &packagePath);

    // The graphical package installers looked for, in order after the kind's own. Each shows the package and
    // asks before it installs anything. The desktop's opener (xdg-open) is none of them: the default
    // application for a package file is often an archive viewer, which shows the files and installs nothing.
    static QStringList installers();

    // Starts the command detached; false when it could not be started.
    static bool launch(const Command &command);

    // Tests only: a launcher that records the call instead of starting anything (empty: the real one).
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    static void setLauncherForTest(Launcher launcher);
};

} // namespace views
} // namespace zv_app
