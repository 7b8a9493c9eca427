// The server's gate on its own, in this process: which requests of a connection it serves (fed from memory, as the
// fuzz target feeds it), and how long a connection lives (over a socket, with limits short enough to watch).
#include "server/gatedserver.h"
#include "server/memorychannel.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRegularExpression>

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
    // One connection's bytes, whole: the answers it gets, in order. A request that does not parse, or whose body
    // does not come whole or does not parse, or that is answered 400, is the connection's last: what follows may be
    // out of step, and is never taken for a request. The answer that ends a connection says so (Connection: close),
    // so that a client sends its next request on a new one; every other answer keeps the connection.
    void requestsOfOneConnection_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("endedByServer");
        const QByteArray ping = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        QTest::newRow("kept alive") << ping + ping + ping << QList<int>{200, 200, 200} << false;
        QTest::newRow("asked to close") << "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n" + ping << QList<int>{200}
                                        << true;
        QTest::newRow("no request line") << "NONSENSE\r\n\r\n" + ping << QList<int>{400} << true;
        QTest::newRow("request line after a good one") << ping + "GET\r\n\r\n" + ping << QList<int>{200, 400} << true;
        QTest::newRow("request line too long")
            << "GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n" + ping << QList<int>{414} << true;
        QTest::newRow("head cut short") << QByteArray("GET /ping HTTP/1.1\r\nHost: 12") << QList<int>{400} << true;
        QTest::newRow("body cut short") << "POST /echo HTTP/1.1\r\nContent-Length: 100\r\n\r\nshort" + ping
                                        << QList<int>{400} << true;
        QTest::newRow("bad chunk size")
            << "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n" + ping
            << QList<int>{400} << true;
        QTest::newRow("100 Continue, then the answer")
            << "POST /echo HTTP/1.1\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\nab" + ping
            << QList<int>{100, 200, 200} << false;
        QTest::newRow("multipart body that does not parse")
            << "POST /echo HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=XX\r\nContent-Length: 28\r\n\r\n"
               "--YY\r\nGET /ping HTTP/1.1\r\n\r\n" +
                   ping
            << QList<int>{400} << true;
        QTest::newRow("body refused by its route")
            << "POST /refuse HTTP/1.1\r\nContent-Length: 2\r\n\r\nab" + ping << QList<int>{400} << true;
        QTest::newRow("whole chunked body")
            << "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n" + ping
            << QList<int>{200, 200} << false;
        QTest::newRow("chunked body past the cap")
            << "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray("400\r\n") +
                   QByteArray(1024, 'x') + "\r\n" + QByteArray("400\r\n") + QByteArray(1024, 'x') + "\r\n0\r\n\r\n" +
                   ping
            << QList<int>{400} << true;
    }

    void requestsOfOneConnection()
    {
        QFETCH(QByteArray, input);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, endedByServer);
        qvserver::GatedLimits limits;
        limits.maxBodyBytes = 1024;
        qvserver::GatedServer<httplib::Server> gate(limits);
        gate.Get("/ping",
                 [](const httplib::Request &, httplib::Response &res) { res.set_content("ok", "text/plain"); });
        gate.Post("/echo",
                  [](const httplib::Request &req, httplib::Response &res) { res.set_content(req.body, "text/plain"); });
        gate.Post("/refuse", [](const httplib::Request &, httplib::Response &res) {
            res.status = 400;
            res.set_content("no", "text/plain");
        });
        qvserver::MemoryChannel channel(input.toStdString());
        gate.serveConnection(channel, qvserver::GatedStream::nowMs());
        QList<int> answered;
        QList<bool> closing;
        const QString written = QString::fromLatin1(channel.written().c_str());
        auto it = QRegularExpression(QStringLiteral("HTTP/1\\.1 (\\d{3}) [^\\r]*\\r\\n((?:[^\\r]+\\r\\n)*)\\r\\n"))
                      .globalMatch(written);
        while (it.hasNext()) {
            const QRegularExpressionMatch answer = it.next();
            answered << answer.captured(1).toInt();
            const QString head = answer.captured(2);
            closing << head.contains(
                QRegularExpression(QStringLiteral("^Connection: close\\r$"),
                                   QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption));
            // An answer says whether its connection goes on once only.
            QVERIFY2(head.count(QRegularExpression(QStringLiteral("^(Connection|Keep-Alive):"),
                                                   QRegularExpression::MultilineOption |
                                                       QRegularExpression::CaseInsensitiveOption)) <= 1,
                     qPrintable(head));
        }
        QCOMPARE(answered, statuses);
        QList<bool> expectedClosing;
        for (int i = 0; i < statuses.size(); ++i)
            expectedClosing << (endedByServer && i + 1 == statuses.size());
        QCOMPARE(closing, expectedClosing);
    }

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
