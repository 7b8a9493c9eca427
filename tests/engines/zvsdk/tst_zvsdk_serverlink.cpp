// The stand-in engine's line to the pages' server, against the stand-in server itself: in a call it tells the
// server the microphones its user may tell (every participant's for the host, only the user's own for anyone
// else), and takes a refusal as final instead of asking again every half second.
#include "eventrecorder.h"
#include "serverprocess.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace zv::engine;

namespace {

// Hana hosts 800100; Ivo takes part in it as the participant named after him (62); Olga has no part in it.
QByteArray scenario(const QByteArray &pagePrefix)
{
    QByteArray json = R"({
  "clock": "manual", "blockingLatencyMs": 0, "localDeviceId": 1,
  "accounts": [
    {"username": "hana", "password": "hana-pass", "userId": 601, "token": "tok-hana", "customizedH5UrlPrefix": "@P@"},
    {"username": "ivo", "password": "ivo-pass", "userId": 602, "token": "tok-ivo", "customizedH5UrlPrefix": "@P@"},
    {"username": "olga", "password": "olga-pass", "userId": 603, "token": "tok-olga", "customizedH5UrlPrefix": "@P@"}
  ],
  "meetings": [
    {"number": "800100", "title": "Review", "host": "hana",
     "participants": [{"name": "Q1", "deviceId": 61}, {"name": "ivo", "deviceId": 62}]}
  ]})";
    return json.replace("@P@", pagePrefix);
}

// Passes the engine's connections on to the server, on a thread of its own (the test thread may wait in the
// engine meanwhile), and keeps every byte that went each way.
class CountingRelay
{
public:
    explicit CountingRelay(quint16 target)
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_context, [this, target] { listen(target); }, Qt::BlockingQueuedConnection);
    }
    ~CountingRelay()
    {
        QMetaObject::invokeMethod(
            m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    CountingRelay(const CountingRelay &) = delete;
    CountingRelay &operator=(const CountingRelay &) = delete;

    quint16 port() const { return m_port; }
    // How often the text occurs in what the engine sent, and in what the server answered.
    int sent(const QByteArray &text) const
    {
        QMutexLocker lock(&m_mutex);
        return m_sent.count(text);
    }
    int answered(const QByteArray &text) const
    {
        QMutexLocker lock(&m_mutex);
        return m_answered.count(text);
    }

private:
    void listen(quint16 target)
    {
        auto *server = new QTcpServer(m_context);
        QObject::connect(server, &QTcpServer::newConnection, server, [this, server, target] {
            while (QTcpSocket *in = server->nextPendingConnection()) {
                auto *out = new QTcpSocket(in);
                QObject::connect(in, &QTcpSocket::readyRead, out, [this, in, out] {
                    const QByteArray bytes = in->readAll();
                    QMutexLocker lock(&m_mutex);
                    m_sent += bytes;
                    out->write(bytes);
                });
                QObject::connect(out, &QTcpSocket::readyRead, in, [this, in, out] {
                    const QByteArray bytes = out->readAll();
                    QMutexLocker lock(&m_mutex);
                    m_answered += bytes;
                    in->write(bytes);
                });
                QObject::connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
                QObject::connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
                out->connectToHost(QHostAddress::LocalHost, target);
            }
        });
        if (server->listen(QHostAddress::LocalHost))
            m_port = server->serverPort();
    }

    QThread m_thread;
    QObject *m_context = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QByteArray m_sent;
    QByteArray m_answered;
};

const QByteArray kRound = "GET /stub/api/conference/actions?";
const QByteArray kRefused = "HTTP/1.1 403";
const QByteArray kMicOfQ1 = "\"deviceId\":61,";
const QByteArray kMicOfIvo = "\"deviceId\":62,";

} // namespace

class TstZvsdkServerLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostsReportsArrive();
    void othersReportOnlyTheirOwnMicrophone();
    void refusedReportIsNotAskedAgain();
    void refusedReadingEndsTheLink();

private:
    void joinAs(const char *user, const char *password);
    // The server's word on a participant's microphone, as the host reads the meeting.
    bool mutedOnServer(int deviceId);
    // Waits until the link has asked for the page's actions `rounds` more times: it went round that often.
    void waitRounds(int rounds);

    QTemporaryDir m_dir;
    ServerProcess m_server;
    std::unique_ptr<CountingRelay> m_relay;
    std::unique_ptr<TestHttp> m_http;
    IZVEngine *m_engine = nullptr;
    zvsim::IZVControl *m_ctl = nullptr;
    std::unique_ptr<EventRecorder> m_rec;
};

void TstZvsdkServerLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_http.reset(new TestHttp);
}

void TstZvsdkServerLink::init()
{
    // A fresh server for each case: what one call told it is not the next one's starting point.
    m_relay.reset();
    QVERIFY2(m_server.start(scenario("http://127.0.0.1")), qPrintable(m_server.errorText()));
    m_relay.reset(new CountingRelay(quint16(m_server.httpPort())));
    QVERIFY(m_relay->port() != 0);
    QVERIFY(!qv_test::installScenario(m_dir.path(), scenario("http://127.0.0.1:" + QByteArray::number(m_relay->port())))
                 .isEmpty());
    m_engine = createZVEngine();
    QVERIFY(m_engine);
    m_ctl = zvsdkTestControl(m_engine);
    m_rec.reset(new EventRecorder);
    m_rec->engine = m_engine;
    QCOMPARE(m_engine->registerEventHandler(m_rec.get()), 0);
    QCOMPARE(m_engine->initialize(m_dir.filePath(QStringLiteral("cfg")).toUtf8().constData(), "halcyrarc"), 0);
}

void TstZvsdkServerLink::cleanup()
{
    if (m_engine) {
        m_engine->release();
        m_engine->unregisterEventHandler(m_rec.get());
        deleteZVEngine(m_engine);
    }
    m_engine = nullptr;
    m_ctl = nullptr;
    m_rec.reset();
    m_relay.reset();
    m_server.process().kill();
    m_server.process().waitForFinished();
}

void TstZvsdkServerLink::joinAs(const char *user, const char *password)
{
    char transport[512] = {};
    QCOMPARE(m_engine->encryptPassword(0, password, nullptr, transport), 0);
    QCOMPARE(m_engine->loginWithLocation("127.0.0.1", 443, user, transport), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("loginSucceed"), 1);
    QCOMPARE(m_engine->joinConference("800100", 1, user, nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("callConnected:800100"), 1);
}

bool TstZvsdkServerLink::mutedOnServer(int deviceId)
{
    const TestHttp::Reply reply = m_http->get(m_server.http("/stub/api/conference?token=tok-hana&numericId=800100"));
    for (const QJsonValue &p : QJsonDocument::fromJson(reply.body).object().value("participants").toArray())
        if (p.toObject().value("deviceId").toInt() == deviceId)
            return p.toObject().value("muted").toBool();
    return false;
}

void TstZvsdkServerLink::waitRounds(int rounds)
{
    const int seen = m_relay->sent(kRound);
    QTRY_VERIFY_WITH_TIMEOUT(m_relay->sent(kRound) >= seen + rounds, 10000);
}

void TstZvsdkServerLink::hostsReportsArrive()
{
    joinAs("hana", "hana-pass");
    QVERIFY(m_ctl->script("Q1", "mute"));
    QVERIFY(m_ctl->script("ivo", "mute"));
    QVERIFY(m_ctl->waitIdle());
    QTRY_VERIFY_WITH_TIMEOUT(mutedOnServer(61) && mutedOnServer(62), 10000);
    QCOMPARE(m_relay->answered(kRefused), 0);
}

void TstZvsdkServerLink::othersReportOnlyTheirOwnMicrophone()
{
    qv_test::LogCapture log;
    joinAs("ivo", "ivo-pass");
    QVERIFY(m_ctl->script("Q1", "mute"));
    QVERIFY(m_ctl->script("ivo", "mute"));
    QVERIFY(m_ctl->waitIdle());
    QTRY_VERIFY_WITH_TIMEOUT(mutedOnServer(62), 10000);
    waitRounds(3);
    // Another participant's microphone is the host's to tell: never sent, so never refused.
    QCOMPARE(m_relay->sent(kMicOfQ1), 0);
    QCOMPARE(m_relay->answered(kRefused), 0);
    QVERIFY(!mutedOnServer(61));
    QCOMPARE(log.count("refused"), 0);
}

void TstZvsdkServerLink::refusedReportIsNotAskedAgain()
{
    // Ivo takes the host's role in the call, which the server does not know of: it refuses his report of Q1's
    // microphone. He is not told again, and later changes of that microphone are not sent either.
    qv_test::LogCapture log;
    joinAs("ivo", "ivo-pass");
    QCOMPARE(m_engine->requestConferenceHoster(true), 0);
    QVERIFY(m_ctl->waitIdle());
    QTRY_COMPARE_WITH_TIMEOUT(m_relay->answered(kRefused), 1, 10000);
    QVERIFY(m_ctl->script("Q1", "mute"));
    QVERIFY(m_ctl->script("ivo", "mute"));
    QVERIFY(m_ctl->waitIdle());
    QTRY_VERIFY_WITH_TIMEOUT(mutedOnServer(62), 10000);
    waitRounds(3);
    QCOMPARE(m_relay->sent(kMicOfQ1), 1);
    QCOMPARE(m_relay->answered(kRefused), 1);
    QVERIFY(m_relay->sent(kMicOfIvo) >= 1);
    QCOMPARE(log.count("The conference server refused the microphone of participant 61"), 1);
}

void TstZvsdkServerLink::refusedReadingEndsTheLink()
{
    // Olga has no part in the meeting: the server does not let her read its record, and the link ends there.
    qv_test::LogCapture log;
    joinAs("olga", "olga-pass");
    QTRY_COMPARE_WITH_TIMEOUT(m_relay->answered(kRefused), 1, 10000);
    // The link went round every half second: four of its rounds.
    QTest::qWait(2000);
    QCOMPARE(m_relay->sent(kRound), 1);
    QCOMPARE(m_relay->answered(kRefused), 1);
    QCOMPARE(log.count("The conference server refused the record of meeting 800100"), 1);
}

QTEST_GUILESS_MAIN(TstZvsdkServerLink)
#include "tst_zvsdk_serverlink.moc"
