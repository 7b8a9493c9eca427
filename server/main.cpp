// quorvane-server: the stand-in for the organisation's conference server, on 127.0.0.1 only.
//
//   quorvane-server [--scenario FILE] [--web DIR] [--tls-dir DIR] [--upload-dir DIR]
//                   [--http-port N] [--https-port N]
//
// Defaults: the scenario named by ZVSIM_SCENARIO (as the engines read it), else scenarios/demo.json beside the
// program; the web app in server-web/ beside the program; the test CA and keys in the user's data folder;
// uploads in the scenario's uploadFolder, else the folder given; ports 8080 (HTTP) and 8443 (HTTPS).
// Port 0 takes any free port. The ports in use are printed on standard output ("http 127.0.0.1:PORT",
// "https 127.0.0.1:PORT", "ca PATH", then "ready"). The control interface for tests is on only when the
// environment variable QV_SERVER_CONTROL_KEY holds a key, which callers then send as X-Control-Key.
// The server ends on SIGTERM or SIGINT, and when the process that started it ends.

#include "server/conferenceserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <signal.h>
#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr, "usage: quorvane-server [--scenario FILE] [--web DIR] [--tls-dir DIR] [--upload-dir DIR] "
                         "[--http-port N] [--https-port N]\n");
}

bool port(const char *text, int &out)
{
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!*text || *end || n < 0 || n > 65535)
        return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Dies with whoever started it, so a test or script never leaves a server behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Signals are taken by the main thread alone; the serving threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv); // image plug-ins (JPEG) and standard paths
    QCoreApplication::setApplicationName(QStringLiteral("quorvane-server"));
    const QString appDir = QCoreApplication::applicationDirPath();

    qvserver::ConferenceServer::Options options;
    options.scenarioPath =
        qEnvironmentVariable("ZVSIM_SCENARIO", appDir + QStringLiteral("/scenarios/demo.json")).toStdString();
    options.webFolder = (appDir + QStringLiteral("/server-web")).toStdString();
    options.tlsFolder =
        (QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/tls")).toStdString();
    options.httpPort = 8080;
    options.httpsPort = 8443;
    options.controlKey = qEnvironmentVariable("QV_SERVER_CONTROL_KEY").toStdString();

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (arg == "--scenario" && ok)
            options.scenarioPath = value;
        else if (arg == "--web" && ok)
            options.webFolder = value;
        else if (arg == "--tls-dir" && ok)
            options.tlsFolder = value;
        else if (arg == "--upload-dir" && ok)
            options.uploadFolder = value;
        else if (arg == "--http-port" && ok)
            ok = port(value, options.httpPort);
        else if (arg == "--https-port" && ok)
            ok = port(value, options.httpsPort);
        else
            ok = false;
        if (!ok) {
            usage();
            return 2;
        }
        ++i;
    }
    QDir().mkpath(QFileInfo(QString::fromStdString(options.tlsFolder)).absolutePath());

    qvserver::ConferenceServer server;
    std::string error;
    if (!server.start(options, &error)) {
        std::fprintf(stderr, "quorvane-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("http 127.0.0.1:%d\nhttps 127.0.0.1:%d\nca %s/ca.pem\nready\n", server.httpPort(), server.httpsPort(),
                QDir(QString::fromStdString(options.tlsFolder)).absolutePath().toLocal8Bit().constData());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
