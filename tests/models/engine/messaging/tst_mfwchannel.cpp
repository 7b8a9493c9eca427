// An embedding host on the conference engine's channel drives the client's commands and gets the one reply.

#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "support/logcapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtTest>

using namespace zv_app::models;

namespace {

zv::engine::IZVEngine *g_engine = nullptr;

zv::engine::IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

void deleteEngine(zv::engine::IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    g_engine = nullptr;
}

} // namespace

class TstMfwChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostDrivesCommandsAndGetsTheReply();

private:
    QStringList m_calls;
};

void TstMfwChannel::initTestCase()
{
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QVERIFY(g_engine);
    CMeetingFrameWorkCallBackManager *m = CMeetingFrameWorkCallBackManager::instance();
    m->initInstance();
    // The services behind the commands are recorded here; the channel, the engine manager and the command
    // handling are the program's own.
    CMeetingFrameWorkCallBackManager::Actions a;
    a.login = [this](const QString &u, const QString &p) { m_calls << "login " + u + (p.isEmpty() ? "" : " <pw>"); };
    a.logout = [this] { m_calls << "logout"; };
    a.joinMeeting = [this](bool, bool, const QString &n, const QString &d, const QString &) {
        m_calls << "join " + n + " " + d;
    };
    a.signedInDisplayName = [] { return QStringLiteral("Signed In"); };
    a.leaveMeeting = [this](bool end) { m_calls << (end ? "terminate" : "leave"); };
    a.unInitialize = [this] { m_calls << "exit"; };
    m->setActions(a);
}

void TstMfwChannel::cleanupTestCase()
{
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstMfwChannel::hostDrivesCommandsAndGetsTheReply()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    QVERIFY(zv->mfwEnable(true, 0, 0));
    const int port = zvsdkTestControl(g_engine)->embedPort();
    QVERIFY(port > 0);

    qv_test::LogCapture log;
    QTcpSocket host;
    host.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(host.waitForConnected(5000));
    host.write(R"({"method": "login", "username": "ann", "password": "Host-Secret-1"})" "\n");
    host.write(R"({"method": "joinMeeting", "meeting_number": "9001001", "user_display_name": " "})" "\n");
    host.write(R"({"method": "leaveMeeting"})" "\n");
    host.write(R"({"method": "leaveMeeting", "end_meeting": true})" "\n");
    host.write(R"({"method": "logout"})" "\n");
    host.write(R"({"method": "unInitialize"})" "\n");
    QVERIFY(host.waitForBytesWritten(5000));
    QTRY_COMPARE(m_calls.size(), 6);
    QCOMPARE(m_calls, QStringList({"login ann <pw>", "join 9001001 Signed In", "leave", "terminate", "logout", "exit"}));
    QVERIFY(!log.contains("Host-Secret-1"));

    // The password prompt was cancelled: the host gets the one reply, on one line.
    QVERIFY(zv->mfwSendMsg(CMeetingFrameWorkCallBackManager::passwordCancelledReply().constData()));
    QTRY_VERIFY(host.canReadLine() || (host.waitForReadyRead(100) && host.canReadLine()));
    const QByteArray line = host.readLine().trimmed();
    // The channel carries the object; it may re-write its spacing on the wire.
    QCOMPARE(QJsonDocument::fromJson(line).object(),
             QJsonDocument::fromJson(CMeetingFrameWorkCallBackManager::passwordCancelledReply()).object());
}

QTEST_MAIN(TstMfwChannel)
#include "tst_mfwchannel.moc"
