// An embedding host on the conference engine's channel drives the real login model and call controller
// against the stand-in engine, and gets the one reply when the password prompt is cancelled.

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using namespace zv_app::models;
using helpers::CUserConfigUtils;

namespace {

const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "ann", "password": "Host-Secret-1", "displayName": "Ann Host", "userId": 42}],
  "meetings": [{"number": "9001001", "password": "Room-Pass-2", "host": "ann", "title": "Weekly",
                "participants": [{"name": "P1", "deviceId": 11}]},
               {"number": "9001002", "password": "4321", "host": "someone", "title": "Locked"}]})";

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
    void hostDrivesLoginJoinLeaveLogout();
    void cancelledPasswordPromptRepliesOnce();

private:
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void send(const QByteArray &line);
    QTemporaryDir m_dir;
    QTcpSocket m_host;
};

void TstMfwChannel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    // Started embedded: the engine opens the channel on a port of its choice.
    QVERIFY(CMeetingFrameWorkArgsParser::instance()->parse(R"(-mfwparam={"listen_port":0})"));
    QVERIFY(CMeetingFrameWorkArgsParser::instance()->isValid());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    // As the login window's load step does.
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CMeetingFrameWorkCallBackManager::instance()->initInstance();
    CLoginManager::instance()->initSdk();
    QVERIFY(g_engine);
    const int port = ctl()->embedPort();
    QVERIFY(port > 0);
    m_host.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(m_host.waitForConnected(5000));
}

void TstMfwChannel::cleanupTestCase()
{
    m_host.close();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    CMeetingFrameWorkArgsParser::instance()->clear();
}

void TstMfwChannel::send(const QByteArray &line)
{
    m_host.write(line + "\n");
    QVERIFY(m_host.waitForBytesWritten(5000));
}

void TstMfwChannel::hostDrivesLoginJoinLeaveLogout()
{
    CLoginManager *login = CLoginManager::instance();
    CCallController *call = CCallController::instance();
    qv_test::LogCapture log;

    send(R"({"method": "login", "username": " ann ", "password": " Host-Secret-1 "})");
    QTRY_COMPARE(login->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(login->getDisplayName(), QStringLiteral("Ann Host"));

    // No display name from the host: the signed-in user's.
    ctl()->clearCalls();
    send(R"({"method": "joinMeeting", "meeting_number": "9001001", "password": "Room-Pass-2",)"
         R"( "user_display_name": " ", "mic_on": true, "camera_on": false})");
    QTRY_COMPARE(call->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("9001001"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("Ann Host"));
    // Microphone and camera as the host asked, before the join.
    const std::vector<zvsim::CallRecord> all = ctl()->calls();
    QStringList order;
    for (const zvsim::CallRecord &r : all)
        if (r.name == "enableMic" || r.name == "enableCamera" || r.name == "joinConference")
            order << QString::fromStdString(r.name + " " + (r.args.empty() ? std::string() : r.args[0]));
    QCOMPARE(order, QStringList({"enableMic true", "enableCamera false", "joinConference 9001001"}));

    send(R"({"method": "leaveMeeting"})");
    QTRY_COMPARE(call->getCallStatus(), enums::Ended);
    QCOMPARE(ctl()->callCount("leaveConference"), 1);
    QCOMPARE(ctl()->callCount("terminateConference"), 0);

    send(R"({"method": "logout"})");
    QTRY_COMPARE(login->getLoginStatus(), enums::NotLogin);
    QCOMPARE(ctl()->callCount("logout"), 1);
    QVERIFY(!log.contains("Host-Secret-1"));
    QVERIFY(!log.contains("Room-Pass-2"));
}

void TstMfwChannel::cancelledPasswordPromptRepliesOnce()
{
    CLoginManager *login = CLoginManager::instance();
    CCallController *call = CCallController::instance();
    send(R"({"method": "login", "username": "ann", "password": "Host-Secret-1"})");
    QTRY_COMPARE(login->getLoginStatus(), enums::LoggedIn);
    // A meeting with a password, joined without one: the engine ends the attempt and the client would ask
    // for the password; the user closes the prompt.
    QSignalSpy ended(CZVSdkManager::instance(), &CZVSdkManager::eventCallEnd);
    send(R"({"method": "joinMeeting", "meeting_number": "9001002"})");
    QTRY_COMPARE(ended.count(), 1);
    QSignalSpy hidePrompt(call, &CCallController::sigHidePasswordPrompt);
    call->slotOnPdCloseBtn();
    QCOMPARE(hidePrompt.count(), 1);
    QCOMPARE(call->getCallStatus(), enums::Ended);
    QTRY_VERIFY(m_host.canReadLine() || (m_host.waitForReadyRead(100) && m_host.canReadLine()));
    const QByteArray line = m_host.readLine().trimmed();
    // The channel carries the object; it may re-write its spacing on the wire.
    QCOMPARE(QJsonDocument::fromJson(line).object(),
             QJsonDocument::fromJson(CMeetingFrameWorkCallBackManager::passwordCancelledReply()).object());
    QCOMPARE(QJsonDocument::fromJson(line).object().value("code").toInt(), -6);
    // Exactly one reply.
    QVERIFY(!m_host.waitForReadyRead(200));
    // Signed in with an account: closing the prompt does not sign out.
    QCOMPARE(login->getLoginStatus(), enums::LoggedIn);
    send(R"({"method": "logout"})");
    QTRY_COMPARE(login->getLoginStatus(), enums::NotLogin);
}

QTEST_MAIN(TstMfwChannel)
#include "tst_mfwchannel.moc"
