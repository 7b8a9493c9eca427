// The stand-in server's request parsing: the input is the byte stream of one connection to the HTTP port, then its
// end, served through the server's own gate (head and body deadlines, chunked-body cap, keep-alive, the end of a
// connection at its first bad request) and routes, as the server serves a real one, without a socket. Any input
// is answered or refused without fault; and what the server writes, when it writes anything, starts with one
// well-formed HTTP status line.
#include "fuzzsupport.h"
#include "server/conferenceserver.h"
#include "server/gatedserver.h"
#include "server/memorychannel.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

// The scenario the routes serve: one account with a token, one meeting, one vote.
const char kScenario[] = R"({
  "accounts": [{"username": "ann", "password": "ann-pass", "userId": 501, "token": "tok"}],
  "meetings": [{"number": "700100", "title": "T", "host": "ann", "participants": [{"name": "P", "deviceId": 41}]}],
  "server": {"votes": [{"id": "v1", "options": ["A", "B"]}], "maxBodyBytes": 65536}
})";

struct World
{
    qvserver::ConferenceServer server;
    std::unique_ptr<qvserver::GatedServer<httplib::Server>> gate;
};

World *g_world = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::quietMessages();
    static QCoreApplication app(*argc, *argv); // image plug-ins for the avatar pictures
    g_world = new World;
    const QString dir = fuzzsupport::scratchDir();
    QFile scenario(dir + QStringLiteral("/scenario.json"));
    if (!scenario.open(QIODevice::WriteOnly) || scenario.write(kScenario) <= 0)
        ::abort();
    scenario.close();
    qvserver::ConferenceServer::Options options;
    options.scenarioPath = scenario.fileName().toStdString();
    options.webFolder = QV_SERVER_WEB_DIR;
    options.tlsFolder = (dir + QStringLiteral("/tls")).toStdString();
    std::string error;
    if (!g_world->server.load(options, &error)) {
        std::fprintf(stderr, "fuzz_serverrequest: %s\n", error.c_str());
        ::abort();
    }
    // Nothing waits on bytes in memory: the deadlines stay long, so that only the bytes decide what happens.
    qvserver::GatedLimits limits;
    limits.maxBodyBytes = 65536;
    g_world->gate = std::make_unique<qvserver::GatedServer<httplib::Server>>(limits);
    g_world->server.addRoutes(*g_world->gate, false, 8080);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qvserver::MemoryChannel channel(std::string(reinterpret_cast<const char *>(data), size));
    g_world->gate->serveConnection(channel, qvserver::GatedStream::nowMs());
    const std::string &answer = channel.written();
    if (!answer.empty() &&
        (answer.compare(0, 9, "HTTP/1.1 ") != 0 || answer.size() < 12 || answer.find("\r\n") == std::string::npos))
        ::abort();
    return 0;
}
