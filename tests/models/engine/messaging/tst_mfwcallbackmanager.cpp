// The embedding host's commands, turned into calls of the services behind them.

#include "models/call/ccallcontroller.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace zv_app::models;

// Most tests swap the services for lambdas that write each call down as text, so a command's whole
// effect can be compared with one string. The last test runs against the program's own services.
class TstMfwCallbackManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commands_data();
    void commands();
    void malformedCommands_data();
    void malformedCommands();
    void passwordsNeverReachTheLog();
    void messagesArriveAsUtf8();
    void theOneReply();
    void programServicesBehindCommands();

private:
    // Calls received by the recording services, in order, as text such as "login(ann,pw)".
    QStringList m_calls;
};

// Qt Test runs this before each test function and also before each data row, so calls recorded for
// one row never count towards the next.
void TstMfwCallbackManager::init()
{
    m_calls.clear();
    CMeetingFrameWorkCallBackManager::Actions a;
    a.login = [this](const QString &u, const QString &p) { m_calls << QStringLiteral("login(%1,%2)").arg(u, p); };
    a.logout = [this] { m_calls << QStringLiteral("logout"); };
    // The flags print as 1 or 0. The three texts are filled in by a single arg call, so a percent
    // sequence inside one of them is not taken for another placeholder.
    a.joinMeeting = [this](bool mic, bool cam, const QString &n, const QString &d, const QString &p) {
        m_calls << QStringLiteral("join(%1,%2,%3,%4,%5)").arg(mic).arg(cam).arg(n, d, p);
    };
    // Not recorded, as it is a query and not a command; its value shows up as the name in the join
    // text when the host gives a blank one.
    a.signedInDisplayName = [] { return QStringLiteral("Signed In"); };
    a.leaveMeeting = [this](bool end) { m_calls << (end ? QStringLiteral("terminate") : QStringLiteral("leave")); };
    a.showSettingWindow = [this] { m_calls << QStringLiteral("settings"); };
    a.bringInMeetingWindowTop = [this] { m_calls << QStringLiteral("bringTop"); };
    a.unInitialize = [this] { m_calls << QStringLiteral("exit"); };
    CMeetingFrameWorkCallBackManager::instance()->setActions(a);
}

// An empty expected text means that no service may be called. Those rows still go through
// commands(), which requires parse to return true.
void TstMfwCallbackManager::commands_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    QTest::newRow("login, trimmed") << R"({"method":"login","username":" ann ","password":" pw "})"
                                    << "login(ann,pw)";
    QTest::newRow("logout") << R"({"method":"logout"})"
                            << "logout";
    QTest::newRow("join with name")
        << R"({"method":"joinMeeting","meeting_number":" 9001001 ","password":"1234","user_display_name":" Ann ","mic_on":true,"camera_on":false})"
        << "join(1,0,9001001,Ann,1234)";
    // Three spaces trim to nothing, so the signed-in name is used. The absent microphone, camera
    // and password fields become 0, 0 and an empty text, giving "join(0,0,9001001,Signed In,)".
    QTest::newRow("join, blank name: the signed-in user's")
        << R"({"method":"joinMeeting","meeting_number":"9001001","user_display_name":"   "})"
        << "join(0,0,9001001,Signed In,)";
    QTest::newRow("leave without end_meeting") << R"({"method":"leaveMeeting"})"
                                               << "leave";
    QTest::newRow("leave, end for all") << R"({"method":"leaveMeeting","end_meeting":true})"
                                        << "terminate";
    // The text "true" is not a JSON boolean and counts as false, so a mistyped flag makes the user
    // leave and does not end the meeting for everyone.
    QTest::newRow("end_meeting of the wrong type") << R"({"method":"leaveMeeting","end_meeting":"true"})"
                                                   << "leave";
    QTest::newRow("settings") << R"({"method":"showSettingWindowTime"})"
                              << "settings";
    QTest::newRow("bring top") << R"({"method":"bringInMeetingWindowTop"})"
                               << "bringTop";
    QTest::newRow("uninitialize") << R"({"method":"unInitialize"})"
                                  << "exit";
    QTest::newRow("method with spaces") << R"({"method":"  logout  "})"
                                        << "logout";
    // Method names are trimmed but compared with case, so "Logout" does not match "logout".
    QTest::newRow("method in other case: ignored") << R"({"method":"Logout"})"
                                                   << "";
    QTest::newRow("unknown method: ignored") << R"({"method":"dance"})"
                                             << "";
    QTest::newRow("no method: ignored") << R"({"username":"ann"})"
                                        << "";
    // Valid JSON whose top level is not an object: it is accepted by parse, but the command inside
    // the array is not run.
    QTest::newRow("an array: ignored") << R"([{"method":"logout"}])"
                                       << "";
}

void TstMfwCallbackManager::commands()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    // True says that the text was readable JSON, not that a command was found: the rows for
    // unknown and missing methods must return true as well.
    QVERIFY(CMeetingFrameWorkCallBackManager::instance()->parse(json));
    // Joining all recorded calls also catches extra ones: a command run twice would give
    // "logout;logout" and fail.
    QCOMPARE(m_calls.join(';'), expected);
}

// Null and empty texts share one warning, while text that is present but cut off gets the parse
// error.
void TstMfwCallbackManager::malformedCommands_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("warning");
    QTest::newRow("null") << QString() << "data is null";
    QTest::newRow("empty") << QString("") << "data is null";
    QTest::newRow("not JSON") << QString("{\"method\": ") << "json parse error";
}

void TstMfwCallbackManager::malformedCommands()
{
    QFETCH(QString, json);
    QFETCH(QString, warning);
    // Has to exist before parse runs, since the warning is logged during that call.
    qv_test::LogCapture log;
    QVERIFY(!CMeetingFrameWorkCallBackManager::instance()->parse(json));
    QVERIFY(log.contains(warning));
    QVERIFY(m_calls.isEmpty());
}

void TstMfwCallbackManager::passwordsNeverReachTheLog()
{
    qv_test::LogCapture log;
    auto *m = CMeetingFrameWorkCallBackManager::instance();
    m->slotMFWMsg(R"({"method":"login","username":"ann","password":"S3cret-Pass"})");
    m->slotMFWMsg(R"({"method":"joinMeeting","meeting_number":"1","password":"Meet-Secret"})");
    // Both commands must have been carried out, otherwise the checks for absent passwords would
    // pass without proving anything.
    QCOMPARE(m_calls.size(), 2);
    QVERIFY(m_calls[0].contains("S3cret-Pass")); // the service got it
    QVERIFY(!log.contains("S3cret-Pass"));
    QVERIFY(!log.contains("Meet-Secret"));
    // Shows that the capture was working and that the command itself is still logged, only without
    // its password.
    QVERIFY(log.contains("login"));
}

void TstMfwCallbackManager::messagesArriveAsUtf8()
{
    // The name is six bytes forming two three-byte UTF-8 sequences. Decoded as UTF-8 it gives two
    // characters; a one-byte encoding would give six and fail the comparison.
    const std::string msg =
        "{\"method\":\"joinMeeting\",\"meeting_number\":\"1\",\"user_display_name\":\"\xe5\xbc\xa0\xe4\xb8\x89\"}";
    CMeetingFrameWorkCallBackManager::instance()->slotMFWMsg(msg);
    QCOMPARE(m_calls.join(';'), QString::fromUtf8("join(0,0,1,\xe5\xbc\xa0\xe4\xb8\x89,)"));
}

void TstMfwCallbackManager::theOneReply()
{
    const QByteArray reply = CMeetingFrameWorkCallBackManager::passwordCancelledReply();
    // The exact byte count pins the wire form, with no line end or terminating zero included.
    QCOMPARE(reply.size(), 75);
    const QJsonObject o = QJsonDocument::fromJson(reply).object();
    QCOMPARE(o.value("method").toString(), QString("joinMeeting"));
    QCOMPARE(o.value("code").toInt(), -6);
    QCOMPARE(o.value("msg").toString(), QString("Input Password is cancelled"));
    // Parsing hides key order and spacing, so the start of the raw text is compared too.
    QVERIFY(reply.startsWith("{\"method\": \"joinMeeting\", \"code\": -6, "));
}

void TstMfwCallbackManager::programServicesBehindCommands()
{
    // No services of the test's own: the commands reach the login model and the call controller, here without
    // an engine or a server address, so each refuses by its own rules.
    auto *m = CMeetingFrameWorkCallBackManager::instance();
    // Empty actions remove the recording lambdas set by init(), so m_calls plays no part in this
    // test.
    m->setActions(CMeetingFrameWorkCallBackManager::Actions());
    m->initInstance();
    qv_test::LogCapture log;
    m->parse(R"({"method":"login","username":" ann ","password":"S3cret-Pass"})");
    QVERIFY(log.contains("CLoginManager::login, userName: \"ann\""));
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);

    // The spy is attached before the command because both status changes happen inside parse; that
    // is why the count is checked below without waiting.
    QSignalSpy statuses(CCallController::instance(), &CCallController::sigCallStatusChanged);
    // The number field carries a password after the asterisk. The log must show only "9001001",
    // with the spaces and the password gone, as the checks here and at the end require.
    m->parse(R"({"method":"joinMeeting","meeting_number":" 9001001*Meet-Secret ","user_display_name":"Ann"})");
    QVERIFY(log.contains("qstrConfNumber: \"9001001\" , qstrDisplayName: \"Ann\" , callType: 0 , confNameType: 1"));
    // Joining, then ended at once: there is no engine to join through.
    QCOMPARE(statuses.count(), 2);
    QCOMPARE(statuses.at(0).at(0).toInt(), int(enums::Joining));
    QCOMPARE(CCallController::instance()->getCallStatus(), enums::Ended);
    QVERIFY(!log.contains("S3cret-Pass"));
    QVERIFY(!log.contains("Meet-Secret"));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstMfwCallbackManager)
#include "tst_mfwcallbackmanager.moc"
