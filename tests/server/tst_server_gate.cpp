// The server's gate on its own, in this process, with limits short enough to watch: how long a connection lives.
#include "server/gatedserver.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// A plain TCP connection to the gate; -1 on failure.
int rawConnect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    timeval tv{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// The head of one answer (whose body is the two bytes "ok"), or empty at the connection's end.
QByteArray readAnswer(int fd)
{
    QByteArray all;
    char c;
    while (!all.endsWith("\r\n\r\nok")) {
        if (::recv(fd, &c, 1, 0) != 1)
            return QByteArray();
        all.append(c);
    }
    return all;
}

// A gate on a free loopback port, serving "ok" at /ping, until it goes.
class RunningGate
{
public:
    explicit RunningGate(const qvserver::GatedLimits &limits)
        : m_server(limits)
    {
        m_server.Get("/ping",
                     [](const httplib::Request &, httplib::Response &res) { res.set_content("ok", "text/plain"); });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~RunningGate()
    {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    qvserver::GatedServer<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace

class TstServerGate : public QObject
{
    Q_OBJECT

private slots:
    // A connection that keeps asking is not kept for ever: its requests are answered until its time
    // (connectionMs) is nearly up, the last one says so (Connection: close), and then the connection ends.
    void aConnectionsLifeIsBounded()
    {
        qvserver::GatedLimits limits;
        limits.connectionMs = 1500;
        limits.keepAliveMs = 1000;
        limits.keepAliveRequests = 1000;
        RunningGate gate(limits);
        const int fd = rawConnect(gate.port());
        QVERIFY(fd >= 0);
        QList<QByteArray> answers;
        for (int i = 0; i < 200; ++i) {
            const QByteArray request = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
                break;
            const QByteArray answer = readAnswer(fd);
            if (answer.isEmpty())
                break;
            answers << answer;
            if (answer.contains("Connection: close"))
                break;
            QThread::msleep(20);
        }
        char c;
        const ssize_t end = ::recv(fd, &c, 1, 0);
        ::close(fd);
        // Asked every 20 ms, the connection takes requests for about 500 ms (the time less a keep-alive wait).
        QVERIFY2(answers.size() >= 2 && answers.size() < 100, qPrintable(QString::number(answers.size())));
        QVERIFY(!answers.first().contains("Connection: close"));
        QVERIFY(answers.last().startsWith("HTTP/1.1 200 "));
        QVERIFY(answers.last().contains("Connection: close"));
        QCOMPARE(end, ssize_t(0));
    }
};

QTEST_GUILESS_MAIN(TstServerGate)
#include "tst_server_gate.moc"
