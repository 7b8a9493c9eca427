#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zv_app {
namespace platform {

// Runs a small helper program to its end with posix_spawn (safe while other threads run, and usable
// before the application object exists) and collects its standard output. A helper that does not
// finish in time is killed.
class CSpawnedProgram
{
public:
    enum class Outcome { Finished, FailedToStart, TimedOut, Crashed };

    struct Result
    {
        Outcome outcome = Outcome::FailedToStart;
        int exitCode = -1;
        int signal = 0;
        QByteArray output;
    };

    static Result run(const QString &program, const QStringList &arguments, int timeoutMs, int maxOutput = 65536);
};

} // namespace platform
} // namespace zv_app
