// The embedding channel keeps to the user's own hosts: the socket table lookup, another user's connection,
// a browser's HTTP request, the connection cap, a silent connection, accept failing for want of descriptors, and
// a finished line over the cap.
#include "engines/sim/embedchannel.h"
#include "engines/sim/socketowner.h"

#include <QtTest>

#include <arpa/inet.h>
#include <cerrno>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zvsim;

namespace {

int connectTo(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

void sendText(int fd, const char *text)
{
    QVERIFY(::send(fd, text, strlen(text), MSG_NOSIGNAL) == ssize_t(strlen(text)));
}

// True when the channel closed the connection: recv sees the end, or a reset when what was sent went unread
// (not a time-out).
bool closedByChannel(int fd)
{
    char c;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

struct Received
{
    std::mutex mutex;
    std::vector<std::string> lines;
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines.size();
    }
};

} // namespace

class TstEmbedChannelPrivacy : public QObject
{
    Q_OBJECT
private slots:
    void socketTableLookup_data();
    void socketTableLookup();
    void kernelAndTableAgree();
    void anotherUsersConnectionIsRefused();
    void anotherAccountForReal();
    void httpShapedRequestNeverActs();
    void connectionsAreCapped();
    void silentConnectionIsClosed();
    void acceptOutOfDescriptorsDoesNotSpin();
    void overlongFinishedLineClosesTheConnection_data();
    void overlongFinishedLineClosesTheConnection();
};

void TstEmbedChannelPrivacy::socketTableLookup_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<uint>("ourAddress");
    QTest::addColumn<int>("ourPort");
    QTest::addColumn<uint>("peerAddress");
    QTest::addColumn<int>("peerPort");
    QTest::addColumn<int>("uid");
    const QString head = QStringLiteral(
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n");
    const uint lo = 0x7F000001;  // 127.0.0.1, "0100007F" in the table
    const uint lo2 = 0x7F000002; // 127.0.0.2, "0200007F"
    // Our listener (8080 = 1F90), our accepted socket and the peer's socket (port 40000 = 9C40).
    const QString table = head +
                          "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000 0 1\n"
                          "   1: 0100007F:1F90 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000 0 2\n"
                          "   2: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001 0 3\n";
    QTest::newRow("peer of another user") << table << lo << 8080 << lo << 40000 << 1001;
    QTest::newRow("no such peer") << table << lo << 8080 << lo << 40001 << -1;
    QTest::newRow("ports swapped are not the peer") << table << lo << 40000 << lo << 8080 << 1000;
    QTest::newRow("empty table") << head << lo << 8080 << lo << 40000 << -1;
    QTest::newRow("cut line") << head + "   2: 0100007F:9C40 0100007F:1F90 01\n" << lo << 8080 << lo << 40000 << -1;
    QTest::newRow("bad uid") << head + "   2: 0100007F:9C40 0100007F:1F90 01 0:0 00:0 0 x1 0 3\n"
                             << lo << 8080 << lo << 40000 << -1;
    // Another user's earlier connection of the same ports, now in TIME_WAIT (06): the kernel shows it with
    // uid 0 and inode 0. It comes first in the table, and it must not stand for the live connection.
    const QString timeWait = head +
                             "   0: 0100007F:9C40 0100007F:1F90 06 00000000:00000000 03:00001770 00000000     0 0 0\n"
                             "   1: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001 0 7\n";
    QTest::newRow("TIME_WAIT row of the same ports is passed over") << timeWait << lo << 8080 << lo << 40000 << 1001;
    QTest::newRow("TIME_WAIT row alone owns nothing") << head + timeWait.section('\n', 1, 1) + "\n"
                                                      << lo << 8080 << lo << 40000 << -1;
    QTest::newRow("closing states own nothing")
        << head + "   0: 0100007F:9C40 0100007F:1F90 08 00000000:00000000 00:00000000 00000000     0 0 9\n" +
               "   1: 0100007F:9C40 0100007F:1F90 04 00000000:00000000 00:00000000 00000000     0 0 9\n"
        << lo << 8080 << lo << 40000 << -1;
    QTest::newRow("established row without a socket (inode 0)")
        << head + "   0: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000     0 0 0\n"
        << lo << 8080 << lo << 40000 << -1;
    // Same ports, other addresses: another connection altogether.
    const QString otherAddresses =
        head + "   0: 0200007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000     0 0 5\n" +
        "   1: 0100007F:9C40 0200007F:1F90 01 00000000:00000000 00:00000000 00000000     0 0 6\n" +
        "   2: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001 0 7\n";
    QTest::newRow("the peer's address must match") << otherAddresses << lo << 8080 << lo << 40000 << 1001;
    QTest::newRow("a peer on 127.0.0.2") << otherAddresses << lo << 8080 << lo2 << 40000 << 0;
    QTest::newRow("our address must match") << otherAddresses << lo2 << 8080 << lo << 40000 << 0;
}

void TstEmbedChannelPrivacy::socketTableLookup()
{
    QFETCH(QString, table);
    QFETCH(uint, ourAddress);
    QFETCH(int, ourPort);
    QFETCH(uint, peerAddress);
    QFETCH(int, peerPort);
    QFETCH(int, uid);
    const SocketOwner::Endpoint ours{ourAddress, uint16_t(ourPort)};
    const SocketOwner::Endpoint peer{peerAddress, uint16_t(peerPort)};
    QCOMPARE(SocketOwner::uidInTable(table.toStdString(), ours, peer), long(uid));
}

void TstEmbedChannelPrivacy::kernelAndTableAgree()
{
    // A real connection on loopback: the kernel's one-socket answer and the table name the same owner, this
    // process's user; the same four values with another port name nobody.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&at), sizeof at), 0);
    QCOMPARE(::listen(listener, 1), 0);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr *>(&at), &length), 0);
    const int peerFd = connectTo(ntohs(at.sin_port));
    QVERIFY(peerFd >= 0);
    sockaddr_in peerAddress{};
    const int accepted = ::accept(listener, reinterpret_cast<sockaddr *>(&peerAddress), &length);
    QVERIFY(accepted >= 0);
    const SocketOwner::Endpoint ours{0x7F000001, ntohs(at.sin_port)};
    const SocketOwner::Endpoint peer{ntohl(peerAddress.sin_addr.s_addr), ntohs(peerAddress.sin_port)};
    bool answered = false;
    const long fromKernel = SocketOwner::uidFromKernel(ours, peer, &answered);
    if (answered) {
        QCOMPARE(fromKernel, long(::geteuid()));
        const SocketOwner::Endpoint elsewhere{peer.address, uint16_t(peer.port + 1)};
        QCOMPARE(SocketOwner::uidFromKernel(ours, elsewhere, &answered), -1L);
        QVERIFY(answered); // "no such socket" is an answer
    }
    QFile table("/proc/net/tcp");
    QVERIFY(table.open(QIODevice::ReadOnly));
    QCOMPARE(SocketOwner::uidInTable(table.readAll().toStdString(), ours, peer), long(::geteuid()));
    QCOMPARE(SocketOwner::loopbackPeerUid(ours, peer), long(::geteuid()));
    ::close(accepted);
    ::close(peerFd);
    ::close(listener);
    if (!answered)
        QSKIP("this kernel does not answer socket queries (sock_diag); the table alone was checked");
}

void TstEmbedChannelPrivacy::anotherUsersConnectionIsRefused()
{
    Received received;
    EmbedChannel channel([&](const std::string &m) {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.lines.push_back(m);
    });
    QCOMPARE(channel.listen(0), 0);
    // The real table says this test's own uid; the channel wants another one.
    channel.setRequiredPeerUidForTest(long(::geteuid()) + 1);
    const int fd = connectTo(channel.port());
    QVERIFY(fd >= 0);
    sendText(fd, "{\"method\":\"unInitialize\"}\n");
    QVERIFY(closedByChannel(fd));
    ::close(fd);
    QCOMPARE(channel.hostCount(), 0);
    QCOMPARE(received.count(), size_t(0));
    QTRY_COMPARE(channel.refusedCount(), 1);

    // The user's own host is kept.
    channel.setRequiredPeerUidForTest(-1);
    const int own = connectTo(channel.port());
    sendText(own, "{\"method\":\"unInitialize\"}\n");
    QTRY_COMPARE(received.count(), size_t(1));
    QCOMPARE(channel.hostCount(), 1);
    ::close(own);
}

void TstEmbedChannelPrivacy::anotherAccountForReal()
{
    if (::geteuid() != 0)
        QSKIP("needs root to connect as another account");
    Received received;
    EmbedChannel channel([&](const std::string &m) {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.lines.push_back(m);
    });
    QCOMPARE(channel.listen(0), 0);
    const uint16_t port = channel.port();
    const pid_t child = ::fork();
    if (child == 0) {
        // "nobody" connects and says a valid host line.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = connectTo(port);
        if (fd < 0)
            ::_exit(3);
        const char line[] = "{\"method\":\"joinMeeting\",\"camera_on\":true}\n";
        if (::send(fd, line, sizeof line - 1, MSG_NOSIGNAL) < 0)
            ::_exit(4);
        ::_exit(closedByChannel(fd) ? 0 : 5);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // closed by the channel
    QCOMPARE(received.count(), size_t(0));
}

void TstEmbedChannelPrivacy::httpShapedRequestNeverActs()
{
    Received received;
    EmbedChannel channel([&](const std::string &m) {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.lines.push_back(m);
    });
    QCOMPARE(channel.listen(0), 0);
    // What a web page in the user's browser can send to the port: its body line is a valid command.
    const int fd = connectTo(channel.port());
    sendText(fd, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n\r\n"
                 "{\"method\":\"joinMeeting\",\"number\":\"1\",\"camera_on\":true}\n");
    QVERIFY(closedByChannel(fd));
    ::close(fd);
    QTest::qWait(100);
    QCOMPARE(received.count(), size_t(0));
    QCOMPARE(channel.hostCount(), 0);
}

void TstEmbedChannelPrivacy::connectionsAreCapped()
{
    EmbedChannel channel([](const std::string &) {});
    QCOMPARE(channel.listen(0), 0);
    std::vector<int> hosts;
    for (size_t i = 0; i < EmbedChannel::kMaxHosts; ++i) {
        hosts.push_back(connectTo(channel.port()));
        QVERIFY(hosts.back() >= 0);
    }
    QTRY_COMPARE(channel.hostCount(), int(EmbedChannel::kMaxHosts));
    const int extra = connectTo(channel.port());
    QVERIFY(closedByChannel(extra));
    ::close(extra);
    QCOMPARE(channel.hostCount(), int(EmbedChannel::kMaxHosts));
    // A place freed is a place for the next host.
    ::close(hosts.back());
    hosts.pop_back();
    QTRY_COMPARE(channel.hostCount(), int(EmbedChannel::kMaxHosts) - 1);
    hosts.push_back(connectTo(channel.port()));
    QTRY_COMPARE(channel.hostCount(), int(EmbedChannel::kMaxHosts));
    for (int fd : hosts)
        ::close(fd);
}

void TstEmbedChannelPrivacy::silentConnectionIsClosed()
{
    EmbedChannel channel([](const std::string &) {});
    channel.setFirstLineTimeoutForTest(300);
    QCOMPARE(channel.listen(0), 0);
    const int silent = connectTo(channel.port());
    const int host = connectTo(channel.port());
    sendText(host, "{\"method\":\"hello\"}\n");
    QVERIFY(closedByChannel(silent));
    ::close(silent);
    // A host that has spoken stays, however quiet it is afterwards.
    QTest::qWait(600);
    QCOMPARE(channel.hostCount(), 1);
    ::close(host);
}

void TstEmbedChannelPrivacy::acceptOutOfDescriptorsDoesNotSpin()
{
    // In a child of its own, so that the descriptor limit touches nothing else.
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        EmbedChannel channel([](const std::string &) {});
        if (channel.listen(0) != 0)
            ::_exit(2);
        const uint16_t port = channel.port();
        // Use up every descriptor, then let a host knock.
        std::vector<int> spare;
        rlimit limit{256, 256};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        for (;;) {
            const int fd = ::dup(0);
            if (fd < 0)
                break;
            spare.push_back(fd);
        }
        // The host takes the last free descriptor, so the channel has none left to accept it with.
        ::close(spare.back());
        spare.pop_back();
        const int host = connectTo(port);
        if (host < 0)
            ::_exit(3);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        ::usleep(1000 * 1000);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long usedMs = (after.ru_utime.tv_sec - before.ru_utime.tv_sec) * 1000 +
                            (after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1000 +
                            (after.ru_stime.tv_sec - before.ru_stime.tv_sec) * 1000 +
                            (after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1000;
        // A spinning listener burns the whole second; a paused one next to nothing.
        if (usedMs > 500)
            ::_exit(4);
        // With descriptors back, the waiting host is taken in.
        for (int fd : spare)
            ::close(fd);
        for (int i = 0; i < 50 && channel.hostCount() == 0; ++i)
            ::usleep(100 * 1000);
        ::_exit(channel.hostCount() == 1 ? 0 : 5);
    }
    ::close(ready[1]);
    ::close(ready[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TstEmbedChannelPrivacy::overlongFinishedLineClosesTheConnection_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");
    QTest::newRow("1 MiB exactly is a line") << int(EmbedChannel::kMaxLine) << true;
    QTest::newRow("just over 1 MiB closes") << int(EmbedChannel::kMaxLine) + 1 << false;
    QTest::newRow("1 MiB and a CR is a line") << int(EmbedChannel::kMaxLine) << true;
}

void TstEmbedChannelPrivacy::overlongFinishedLineClosesTheConnection()
{
    QFETCH(int, length);
    QFETCH(bool, kept);
    Received received;
    EmbedChannel channel([&](const std::string &m) {
        std::lock_guard<std::mutex> lock(received.mutex);
        received.lines.push_back(m);
    });
    QCOMPARE(channel.listen(0), 0);
    const int fd = connectTo(channel.port());
    QVERIFY(fd >= 0);
    sendText(fd, "{\"method\":\"hello\"}\n");
    QTRY_COMPARE(received.count(), size_t(1));
    // A JSON object of exactly the length asked for, finished by its newline, sent in one piece: the whole line
    // is in the channel's buffer at once, before it is ever over the cap unfinished.
    std::string line = "{\"method\":\"login\",\"pad\":\"\"}";
    line.insert(line.size() - 2, size_t(length) - line.size(), 'a');
    QCOMPARE(line.size(), size_t(length));
    line += QTest::currentDataTag() == QByteArray("1 MiB and a CR is a line") ? "\r\n" : "\n";
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        QVERIFY(n > 0);
        sent += size_t(n);
    }
    if (kept) {
        QTRY_COMPARE(received.count(), size_t(2));
        QCOMPARE(channel.hostCount(), 1);
    } else {
        QVERIFY(closedByChannel(fd));
        QTRY_COMPARE(channel.hostCount(), 0);
        QCOMPARE(received.count(), size_t(1));
    }
    ::close(fd);
}

QTEST_GUILESS_MAIN(TstEmbedChannelPrivacy)
#include "tst_embedchannel_privacy.moc"
