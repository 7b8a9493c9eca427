// The embedding channel: a host connection sends the input as its byte stream over loopback. Every line handed on
// must be a compact JSON object, at most one per line sent, and the channel must let the connection go once the
// host closes it (no hang, no leak).
#include "engines/sim/embedchannel.h"

#include <QByteArray>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

std::atomic<size_t> g_delivered{0};

void checkDelivered(const std::string &line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || line.find('\n') != std::string::npos)
        ::abort();
    ++g_delivered;
}

zvsim::EmbedChannel &channel()
{
    static zvsim::EmbedChannel *instance = [] {
        auto *c = new zvsim::EmbedChannel(checkDelivered);
        if (c->listen(0) != 0)
            ::abort();
        return c;
    }();
    return *instance;
}

// Waits up to ten seconds for the channel to hold `count` hosts; longer is a hang.
void waitForHosts(int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (channel().hostCount() != count) {
        if (std::chrono::steady_clock::now() > deadline)
            ::abort();
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

// libFuzzer's timeout alarm can interrupt a blocking connect; the connection then goes on in the background,
// so an interrupted connect waits for it instead of failing the run.
bool connectLoopback(int fd, uint16_t port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0)
        return true;
    if (errno != EINTR)
        return false;
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do
        ready = ::poll(&p, 1, 10000);
    while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t len = sizeof error;
    return ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    channel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        ::abort();
    if (!connectLoopback(fd, channel().port()))
        ::abort();
    waitForHosts(1);
    const size_t before = g_delivered;
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the channel may drop a host that misbehaves
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    waitForHosts(0);
    ::close(fd);
    const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n'));
    if (g_delivered - before > lines)
        ::abort();
    return 0;
}
