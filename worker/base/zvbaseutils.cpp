#include "base/zvbaseutils.h"

#include "base/zvlog.h"

#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const char *const kDomain = "[zvsdk::ZVBaseUtils]";
// The parent that the handle was opened for; a different parent id later means we were re-parented.
pid_t g_parentPid = 0;

int pidfdOpen(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// The parent is taken as the program starts, before modules load. Asked for only later, a parent that ended in
// between would already have been replaced by a reaper (init, or a session's subreaper), which never ends.
struct StartParent
{
    pid_t pid = 0;
    int fd = -1;
    StartParent()
    {
        pid = getppid();
        if (pid > 1)
            fd = pidfdOpen(pid);
    }
};
StartParent g_startParent;

void *handleValue(zv_handle handle)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(handle));
}

} // namespace

int ZVBaseUtils::getParentProcess(zv_handle *handle)
{
    static const char *const fn = "zv::common::ZVBaseUtils::getParentProcess";
    const pid_t self = getpid();
    const pid_t parent = g_startParent.pid;
    if (parent <= 1) {
        // Already re-parented to init: whoever started us is gone, so there is nothing to follow.
        zv_log(kDomain, ZV_LOG_ERROR, "%s: NtQueryInformationProcess failed. errno(%d): %s", fn, ESRCH,
               strerror(ESRCH));
        return 0;
    }
    // The handle taken at start is handed out once; later calls open a new one.
    int fd = g_startParent.fd;
    g_startParent.fd = -1;
    if (fd < 0)
        fd = pidfdOpen(parent);
    if (fd < 0) {
        int err = errno;
        zv_log(kDomain, ZV_LOG_ERROR, "%s: OpenProcess parent process failed. parent id: %d, errno(%d): %s", fn,
               static_cast<int>(parent), err, strerror(err));
        return 0;
    }
    char path[PATH_MAX + 1];
    char link[64];
    snprintf(link, sizeof link, "/proc/%d/exe", static_cast<int>(parent));
    ssize_t n = readlink(link, path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    g_parentPid = parent;
    zv_log(kDomain, ZV_LOG_MESSAGE, "%s: get parent id: %d (process_id: %d),  handle: %p, exe_path: %s", fn,
           static_cast<int>(parent), static_cast<int>(self), handleValue(fd), path);
    *handle = fd;
    return 0;
}

int ZVBaseUtils::isProcessRunning(zv_handle handle)
{
    static const char *const fn = "zv::common::ZVBaseUtils::isProcessRunning";
    struct pollfd p;
    p.fd = handle;
    p.events = POLLIN;
    p.revents = 0;
    int r = poll(&p, 1, 0);
    if (r < 0 || (r > 0 && (p.revents & POLLNVAL))) {
        int err = r < 0 ? errno : EBADF;
        zv_log(kDomain, ZV_LOG_ERROR, "%s: process_handle: %p, errno(%d): %s", fn, handleValue(handle), err,
               strerror(err));
        return 0;
    }
    // A pidfd polls readable once its process has ended; the exit code of a process that is not our child
    // cannot be read, so it is reported as -1.
    bool ended = r > 0 && (p.revents & POLLIN);
    if (!ended && g_parentPid > 0 && getppid() != g_parentPid)
        ended = true;
    if (ended) {
        zv_log(kDomain, ZV_LOG_ERROR, "%s: process_handle: %p has exit , exit_code: %d", fn, handleValue(handle), -1);
        return 1;
    }
    return 0;
}
