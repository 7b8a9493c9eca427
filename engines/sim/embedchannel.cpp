/*
 * Carries JSON messages between local host programs and the engine over TCP. listen() opens the
 * socket and starts one thread in run(), which polls, admits connections, cuts their bytes into
 * lines and passes JSON objects to m_onMessage on that thread. send() writes to the sockets from
 * its caller's thread. Both share m_clients under m_mutex; while the thread lives, only run() adds
 * or removes clients. The message handler may call send() but not close(), which would join the
 * handler's own thread.
 */
#include "engines/sim/embedchannel.h"

#include "engines/sim/socketowner.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace zvsim {

namespace {

// Leaves line alone and returns false unless text is one whole JSON object, so an array is
// refused. Compact output holds no raw line break, since JSON escapes those inside strings, so the
// result fits the one-line framing: { "a": 1 } becomes {"a":1}.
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

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    // Started last: run() reads m_listenFd and m_wakeFds without the lock, so they must be in
    // place before the thread exists.
    m_thread = std::thread([this] { run(); });
    return 0;
}

void EmbedChannel::close()
{
    if (m_thread.joinable()) {
        const char c = 'q';
        (void)::write(m_wakeFds[1], &c, 1);
        // The thread must be gone before the descriptors are closed, or it could poll a number the
        // system has already given to another file. Each is then set to -1, so a second close()
        // finds nothing to do.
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
    // Held for the whole send, so lines from two callers do not mix on a socket and dropClient()
    // cannot close one in use.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clients.empty())
        return 2;
    int delivered = 0;
    for (const Client &c : m_clients) {
        size_t done = 0;
        while (done < line.size()) {
            // A send may take only part of the line, so the loop goes on from done. MSG_NOSIGNAL
            // turns a vanished host into an error return instead of a SIGPIPE, which by default
            // ends the process.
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
    // One complete delivery counts as success: if two of three hosts fail, the result is still 0.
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

// On true the descriptor belongs to m_clients; on false the caller still owns it and closes it.
bool EmbedChannel::admit(int fd, const sockaddr_in &peer)
{
    if (!isLoopback(peer))
        return false;
    // Our end as the kernel lists it (the accepted socket's own address), so that the owner looked up is that
    // of this very connection's other end.
    sockaddr_in own{};
    socklen_t ownLength = sizeof own;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&own), &ownLength) != 0 || own.sin_family != AF_INET)
        return false;
    const long wanted = m_requiredUid >= 0 ? m_requiredUid : static_cast<long>(::geteuid());
    const SocketOwner::Endpoint ours{ntohl(own.sin_addr.s_addr), ntohs(own.sin_port)};
    const SocketOwner::Endpoint theirs{ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port)};
    if (SocketOwner::loopbackPeerUid(ours, theirs) != wanted)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clients.size() >= kMaxHosts)
        return false;
    // A host that stops reading cannot hold a sender for long.
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    m_clients.push_back(Client{fd, std::string(), false, nowMs() + m_firstLineMs});
    return true;
}

void EmbedChannel::run()
{
    int64_t acceptPausedUntil = 0;
    for (;;) {
        const int64_t now = nowMs();
        const bool accepting = now >= acceptPausedUntil;
        int64_t wakeAt = accepting ? -1 : acceptPausedUntil;
        std::vector<pollfd> fds;
        // Slot 0 is the wake pipe, slot 1 the listener, and slot i + 2 client i. A paused listener
        // goes in as -1, which poll() skips, so the slots keep their positions.
        fds.push_back(pollfd{m_wakeFds[0], POLLIN, 0});
        fds.push_back(pollfd{accepting ? m_listenFd : -1, POLLIN, 0});
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Connections that never said their first line are closed when their time is up.
            for (size_t i = m_clients.size(); i-- > 0;) {
                if (!m_clients[i].spoke && m_clients[i].firstLineDeadline <= now) {
                    ::close(m_clients[i].fd);
                    m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(i));
                    ++m_refused;
                }
            }
            for (const Client &c : m_clients) {
                fds.push_back(pollfd{c.fd, POLLIN, 0});
                if (!c.spoke && (wakeAt < 0 || c.firstLineDeadline < wakeAt))
                    wakeAt = c.firstLineDeadline;
            }
        }
        // Sleeps until the nearest first-line deadline or the end of the accept pause: at 1000,
        // with the pause ending at 1400 and a first line due by 1200, the timeout is 200. With
        // neither pending, -1 waits for an event.
        const int timeout = wakeAt < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, wakeAt - now));
        if (::poll(fds.data(), fds.size(), timeout) < 0) {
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
                if (!admit(fd, peer)) {
                    ::close(fd);
                    ++m_refused;
                }
            } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting connection stays queued; polling the listener again at once would spin.
                acceptPausedUntil = nowMs() + kAcceptPauseMs;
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
            bool drop = false;
            bool spoke = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                Client &client = m_clients[index];
                client.buffer.append(chunk, static_cast<size_t>(n));
                size_t pos;
                // One read can end several lines or none. With {"a" buffered, the chunk :1}\n{"b
                // yields the line {"a":1} and leaves {"b for the next read.
                while ((pos = client.buffer.find('\n')) != std::string::npos) {
                    std::string line = client.buffer.substr(0, pos);
                    client.buffer.erase(0, pos + 1);
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    lines.push_back(std::move(line));
                }
                size_t buffered = 0;
                for (const Client &c : m_clients)
                    buffered += c.buffer.size();
                // Only unfinished tails count here. Five hosts with 900000 bytes each exceed the
                // shared cap of 4194304, so the one just read is dropped although its own tail is
                // within kMaxLine. Lines it completed in this read are still handled first.
                drop = client.buffer.size() > kMaxLine || buffered > kMaxBuffered;
                spoke = client.spoke;
            }
            // Handled without the lock, because m_onMessage may call send(), which takes m_mutex
            // itself.
            for (const std::string &line : lines) {
                if (line.size() > kMaxLine) {
                    // A finished overlong line ends the connection as an unfinished one does: no host speaks so.
                    drop = true;
                    break;
                }
                std::string compact;
                const bool json = asJsonLine(line, compact);
                if (!spoke) {
                    if (!json) {
                        // Not a host: whatever follows its first line is never acted on.
                        drop = true;
                        ++m_refused;
                        break;
                    }
                    spoke = true;
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_clients[index].spoke = true;
                }
                if (json && m_onMessage)
                    m_onMessage(compact);
            }
            if (drop)
                dropClient(index);
        }
    }
}

} // namespace zvsim
