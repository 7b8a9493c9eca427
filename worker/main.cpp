// lumvex: the video-effects worker. The conference engine starts it; it serves frames through the effects block
// until its parent process ends.
#include "base/msocvmanager.h"
#include "base/zvlog.h"
#include "base/zvutils.h"
#include "common/zvshmname.h"
#include "lumvex.h"

#include <exception>
#include <initializer_list>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

[[noreturn]] void exitOnFault(int)
{
    _exit(3);
}

[[noreturn]] void exitOnTerminate()
{
    _exit(3);
}

// A crash ends the worker at once with code 3: no core dump, no message.
void installFaultHandlers()
{
    struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::set_terminate(exitOnTerminate);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = exitOnFault;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        sigaction(sig, &sa, nullptr);
    // A console nobody reads any more must not end the worker; its lines still reach the log files.
    signal(SIGPIPE, SIG_IGN);
}

} // namespace

int main(int argc, char **argv)
{
    installFaultHandlers();

    // Only "--log_dir=" and "--shm_name=" are read. The module folder is always the program's own folder: code
    // is never loaded from a place named on the command line.
    const char *logDir = "";
    const char *shmName = "";
    for (int i = 0; i < argc; ++i) {
        if (const char *hit = strstr(argv[i], "--log_dir="))
            logDir = hit + strlen("--log_dir=");
        if (strncmp(argv[i], "--shm_name=", strlen("--shm_name=")) == 0)
            shmName = argv[i] + strlen("--shm_name=");
    }
    // The host names the block it made for this worker; without a name the usual, per-user one serves.
    if (*shmName && zv_shm_use_private_name(shmName) != 0)
        return 2;
    if (!*logDir)
        logDir = "./";
    const char *moduleDir = "";

    set_log_level(ZV_LOG_MESSAGE);
    ZVLog::set_log_collection_max_file_size(1048576);
    ZVLog::set_log_collection_prefix("ocv");
    ZVLog::set_log_collection_path(logDir);
    ZVLog::enable_log_collection(1);

    zv_log("ocv", ZV_LOG_MESSAGE, "%s: %d-bit, git: %s, argc: %d", "main", static_cast<int>(sizeof(void *) * 8),
           zv_get_build_info(), argc);
    zv_log("ocv", ZV_LOG_MESSAGE, "%s: log_path: [%s]", "main", logDir);
    zv_log("ocv", ZV_LOG_MESSAGE, "%s: module_path: [%s]", "main", moduleDir);

    ms_ocv_init_modules(moduleDir);
    {
        Lumvex lumvex;
        lumvex.run_loop();
    }
    ms_ocv_uninit_modules();
    return 0;
}
