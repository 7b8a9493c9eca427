/*
 * Starts a helper with its standard output on a pipe, reads the pipe to its end, then reaps the
 * process and sorts the result into an outcome. One timer covers both the reading and the wait for
 * exit, so the two phases share timeoutMs.
 */
#include "platform/cspawnedprogram.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zv_app {
namespace platform {

CSpawnedProgram::Result CSpawnedProgram::run(const QString &program, const QStringList &arguments, int timeoutMs,
                                             int maxOutput)
{
    Result result;
    int pipeFds[2];
    // Close-on-exec keeps the original descriptors out of the helper; the copy made by dup2 does
    // not carry the flag and survives as its stdout.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> args;
    args.push_back(path);
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    // argv points into the byte arrays of args, so args must stay alive and unchanged until
    // posix_spawn returns.
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is already closed here; left open, it would keep read() from ever
    // reporting the end of output.
    if (rc != 0) {
        ::close(pipeFds[0]);
        return result;
    }

    QElapsedTimer timer;
    timer.start();
    bool timedOut = false;
    char buf[4096];
    for (;;) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        struct pollfd pfd
        {
            pipeFds[0], POLLIN, 0
        };
        const int pr = ::poll(&pfd, 1, int(left));
        if (pr < 0 && errno == EINTR)
            continue;
        if (pr == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(pipeFds[0], buf, sizeof(buf));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // end of output: the helper closed stdout or ended
        // Bytes past the limit are read and dropped, so the helper does not block on a full pipe.
        // With 65000 bytes held and a limit of 65536, a read of 4096 adds 536.
        if (result.output.size() < maxOutput)
            result.output.append(buf, int(qMin<qint64>(n, maxOutput - result.output.size())));
    }
    ::close(pipeFds[0]);

    int status = 0;
    if (timedOut) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.outcome = Outcome::TimedOut;
        return result;
    }
    // Output is closed; give the helper what is left of the time to exit.
    for (;;) {
        // WNOHANG keeps the deadline in force for a helper that closed its stdout but goes on
        // running.
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid)
            break;
        if (w < 0 && errno != EINTR)
            break;
        if (timer.elapsed() >= timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.outcome = Outcome::TimedOut;
            return result;
        }
        ::usleep(2000);
    }
    if (WIFSIGNALED(status)) {
        result.outcome = Outcome::Crashed;
        result.signal = WTERMSIG(status);
    } else {
        result.outcome = Outcome::Finished;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

} // namespace platform
} // namespace zv_app
