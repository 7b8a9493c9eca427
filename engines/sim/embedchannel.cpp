#include "engines/sim/embedchannel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace zvsim {

namespace {

bool asJsonLine(const std::string &text, std::string &line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    line = doc.toJson(QJsonDocument::Compact).toStdString();
    return true;
}

bool isLoopback(const sockaddr_in &addr)
{
    return addr.sin_family == AF_INET && ntohl(addr.sin_addr.s_addr) == INADDR_LOOPBACK;
}

} // namespace

EmbedChannel::EmbedChannel(MessageHandler onMessage)
    : m_onMessage(std::move(onMessage))
{
}

EmbedChannel::~EmbedChannel()
{
    close();
}

int EmbedChannel::listen(uint16_t port)
{
    close();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never any other interface
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
        const int err = errno;
        ::close(fd);
        return err ? err : EINVAL;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    if (::pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    m_listenFd = fd;
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
    return 0;
}

void EmbedChannel::close()
{
    if (m_thread.joinable()) {
        const char c = 'q';
        (void)::write(m_wakeFds[1], &c, 1);
        m_thread.join();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Client &c : m_clients)
        ::close(c.fd);
    m_clients.clear();
    for (int &fd : m_wakeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
    m_port = 0;
}

int EmbedChannel::send(const std::string &jsonObject)
{
    std::string line;
    if (!asJsonLine(jsonObject, line))
        return 1;
    line += '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clients.empty())
        return 2;
    int delivered = 0;
    for (const Client &c : m_clients) {
        size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::send(c.fd, line.data() + done, line.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                break;
            }
            done += static_cast<size_t>(n);
        }
        delivered += done == line.size() ? 1 : 0;
    }
    return delivered > 0 ? 0 : 3;
}

int EmbedChannel::hostCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_clients.size());
}

void EmbedChannel::dropClient(size_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ::close(m_clients[index].fd);
    m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(index));
}

void EmbedChannel::run()
{
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back(pollfd{m_wakeFds[0], POLLIN, 0});
        fds.push_back(pollfd{m_listenFd, POLLIN, 0});
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const Client &c : m_clients)
                fds.push_back(pollfd{c.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            sockaddr_in peer{};
            socklen_t len = sizeof peer;
            const int fd = ::accept4(m_listenFd, reinterpret_cast<sockaddr *>(&peer), &len, SOCK_CLOEXEC);
            if (fd >= 0) {
                if (!isLoopback(peer)) {
                    ::close(fd);
                } else {
                    // A host that stops reading cannot hold a sender for long.
                    timeval timeout{2, 0};
                    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_clients.push_back(Client{fd, std::string()});
                }
            }
        }
        // Clients are only added or removed on this thread, so indices stay valid below.
        for (size_t i = fds.size(); i-- > 2;) {
            if (!fds[i].revents)
                continue;
            const size_t index = i - 2;
            char chunk[4096];
            const ssize_t n = ::recv(fds[i].fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                if (n < 0 && (errno == EINTR || errno == EAGAIN))
                    continue;
                dropClient(index);
                continue;
            }
            std::vector<std::string> lines;
            bool overlong = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                std::string &buffer = m_clients[index].buffer;
                buffer.append(chunk, static_cast<size_t>(n));
                size_t pos;
                while ((pos = buffer.find('\n')) != std::string::npos) {
                    std::string line = buffer.substr(0, pos);
                    buffer.erase(0, pos + 1);
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    lines.push_back(std::move(line));
                }
                overlong = buffer.size() > kMaxLine;
            }
            for (const std::string &line : lines) {
                std::string compact;
                if (line.size() <= kMaxLine && asJsonLine(line, compact) && m_onMessage)
                    m_onMessage(compact);
            }
            if (overlong)
                dropClient(index);
        }
    }
}

} // namespace zvsim
