// The stand-in server's request parsing: the input is the byte stream of one connection to the HTTP port, served
// through the server's own gate (head and body deadlines, chunked-body cap) and routes, as the server serves a
// real one. Any input is answered or refused without fault; the server keeps nothing of a refused request; and an
// answer, when one comes, is one well-formed HTTP status line.
#include "fuzzsupport.h"
#include "server/conferenceserver.h"
#include "server/gatedserver.h"

#include <QCoreApplication>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

// The scenario the routes serve: one account with a token, one meeting, one vote.
const char kScenario[] = R"({
  "accounts": [{"username": "ann", "password": "ann-pass", "userId": 501, "token": "tok"}],
  "meetings": [{"number": "700100", "title": "T", "host": "ann", "participants": [{"name": "P", "deviceId": 41}]}],
  "server": {"votes": [{"id": "v1", "options": ["A", "B"]}], "maxBodyBytes": 65536, "headDeadlineMs": 200}
})";

// The gate with its serving step reachable: a connection is handed to it directly, on this thread.
class FuzzGate : public qvserver::GatedServer<httplib::Server>
{
public:
    using GatedServer::GatedServer;
    bool serve(int socket) { return process_and_close_socket(socket); }
};

struct World
{
    qvserver::ConferenceServer server;
    std::unique_ptr<FuzzGate> gate;
    int listener = -1;
    uint16_t port = 0;
};

World *g_world = nullptr;

int connectTo(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0)
        ::abort();
    return fd;
}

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
    qvserver::GatedLimits limits;
    limits.headDeadlineMs = 200;
    limits.bodyDeadlineMs = 200;
    limits.operationTimeoutMs = 200;
    limits.maxBodyBytes = 65536;
    g_world->gate = std::make_unique<FuzzGate>(limits);
    g_world->server.addRoutes(*g_world->gate, false, 8080);
    // A loopback listener of our own: the routes serve loopback peers only.
    g_world->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (::bind(g_world->listener, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
        ::listen(g_world->listener, 4) != 0 ||
        ::getsockname(g_world->listener, reinterpret_cast<sockaddr *>(&at), &length) != 0)
        ::abort();
    g_world->port = ntohs(at.sin_port);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int client = connectTo(g_world->port);
    const int served = ::accept4(g_world->listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (served < 0)
        ::abort();
    // The peer writes the input and ends its side; another thread reads the answer, so that neither side waits
    // on a full socket buffer.
    std::string answer;
    std::thread peer([&] {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::send(client, data + done, size - done, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            answer.append(chunk, static_cast<size_t>(n));
        }
    });
    g_world->gate->serve(served);
    peer.join();
    ::close(client);
    if (!answer.empty() &&
        (answer.compare(0, 9, "HTTP/1.1 ") != 0 || answer.size() < 12 || answer.find("\r\n") == std::string::npos))
        ::abort();
    return 0;
}
