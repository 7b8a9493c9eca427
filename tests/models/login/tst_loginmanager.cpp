// The login model against the stand-in conference engine: start-up order, sign-in and its outcome, sign-out.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using models::CZVSdkManager;

namespace {

// The user id is a string because a JSON number read as a double cannot hold it:
// 18446744073709551000 would round to 18446744073709551616. It also lies above the signed 64-bit
// maximum, so the sign-in test compares it as quint64.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice Example",
                "userId": "18446744073709551000", "deviceId": 77, "morvathGeneration": 2}],
  "meetings": []})";

// Set by createAndKeep when the manager asks its factory for an engine. The tests only borrow the
// pointer to reach the engine's test control; deletion goes through the deleteZVEngine function
// registered beside the factory.
zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

} // namespace

// Qt Test runs these slots in declaration order, and they share one login model and one engine, so
// the order is part of the test. The wrong password leaves LoginFailed, which the successful login
// starts from; that leaves LoggedIn, which both the second-login and the sign-out test need.
class TstLoginManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void initSdkConfiguresAfterInitialize();
    void embeddedOnABusyPortEnds();
    void refusedWithoutEffect_data();
    void refusedWithoutEffect();
    void wrongPasswordFails();
    void loginSucceedsAndFillsTheUser();
    void noSecondLoginWhileSignedIn();
    void logoutSignsOut();
    void logoutWhenNotSignedInFinishesAtOnce_data();
    void logoutWhenNotSignedInFinishesAtOnce();

private:
    CLoginManager *login() const { return CLoginManager::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    QTemporaryDir m_dir;
};

// The factory pair has to be registered before initZVSdkManagerInstance, because that is when the
// engine is created; the last check proves createAndKeep was used. Port 443 set here is the value
// the successful login later expects to find in the engine call.
void TstLoginManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    login()->initZVSdkManagerInstance();
    login()->initConnectionsOfZVSdkManagerRelated();
    QVERIFY(CZVSdkManager::instance());
    QVERIFY(g_engine);
}

// The manager is released while deleteZVEngine is still registered, and only then is the factory
// pair reset.
void TstLoginManager::cleanupTestCase()
{
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstLoginManager::initSdkConfiguresAfterInitialize()
{
    // Start-up has already talked to the engine, so the record is emptied to leave only what
    // initSdk itself calls.
    ctl()->clearCalls();
    login()->initSdk();
    QStringList names;
    for (const zvsim::CallRecord &r : ctl()->calls())
        names << QString::fromStdString(r.name);
    // indexOf gives -1 for a missing name and 0 for the first call, so requiring more than 0
    // demands both that initialize was called and that something came before it.
    const int init = names.indexOf("initialize");
    QVERIFY(init > 0);
    // Everything ahead of initialize must be exactly the three port settings. The total of three
    // on the next line then rules out a further one afterwards.
    QCOMPARE(names.mid(0, init), QStringList({"setSignalPort", "setSignalPort", "setSignalPort"}));
    QCOMPARE(names.count("setSignalPort"), 3);
    // Configuration comes after initialisation, never before.
    for (const char *name :
         {"enableWhiteBoard", "enableWhiteBoardMode", "setUserAgent", "enableSIP", "addAppCapability"})
        QVERIFY2(names.indexOf(name) > init, name);
    QCOMPARE(names.count("enableAudioVolumeIndication"), 2);
    // Not embedded: the embedding channel stays closed.
    QCOMPARE(names.count("mfwEnable"), 0);
    QCOMPARE(ctl()->embedPort(), 0);
}

void TstLoginManager::embeddedOnABusyPortEnds()
{
    // Someone else already listens on the port the host named.
    QTcpServer squatter;
    // Port 0 lets the system choose a free port, so the test does not depend on a fixed number
    // being unused.
    QVERIFY(squatter.listen(QHostAddress::LocalHost, 0));
    // The argument is percent-encoded JSON: for port 50123, {"listen_port":50123} becomes
    // %7B%22listen_port%22%3A50123%7D.
    const QByteArray param = QUrl::toPercentEncoding(QStringLiteral("{\"listen_port\":%1}").arg(squatter.serverPort()));
    models::CMeetingFrameWorkArgsParser *mfw = models::CMeetingFrameWorkArgsParser::instance();
    QVERIFY(mfw->parse(("-mfwparam=" + param).constData()));
    qv_test::LogCapture log;
    login()->initSdk();
    mfw->parse(nullptr);
    QCOMPARE(ctl()->embedPort(), 0);
    // An error, not an info line, and the program is asked to end.
    QVERIFY(log.containsAt(
        QtCriticalMsg, QStringLiteral("the embedding channel cannot listen on port %1").arg(squatter.serverPort())));
    // QCoreApplication::exit(1) makes the running loops of the thread return 1, while both quit
    // connections here make this loop return 0. A result of 1 therefore proves that the program
    // was asked to end with an error, and the two-second timer keeps a missing request from
    // hanging the test.
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    const int code = loop.exec();
    QCOMPARE(code, 1);
}

// Each row leaves exactly one of the three values empty, so a refusal can be put down to that
// value alone.
void TstLoginManager::refusedWithoutEffect_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("no server") << ""
                               << "alice"
                               << "x";
    QTest::newRow("no user") << "127.0.0.1"
                             << ""
                             << "x";
    QTest::newRow("no password") << "127.0.0.1"
                                 << "alice"
                                 << "";
}

void TstLoginManager::refusedWithoutEffect()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QSignalSpy changed(login(), &CLoginManager::loginStatusChanged);
    ctl()->clearCalls();
    // A refusal is reported by the return value at once. It must come before the switch to
    // LoggingIn, or the signal count below would be 1.
    QVERIFY(!login()->login(server, user, password, false, false));
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(ctl()->callCount("loginWithLocation"), 0);
}

void TstLoginManager::wrongPasswordFails()
{
    qv_test::LogCapture log;
    QSignalSpy changed(login(), &CLoginManager::loginStatusChanged);
    QVERIFY(login()->login("127.0.0.1", "alice", "Wrong-Secret-1", false, false));
    // LoggingIn is published before login returns, so one signal is already there without running
    // the event loop. The outcome arrives later, which is why LoginFailed is polled for with
    // QTRY_COMPARE.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<enums::LoginStatus>(), enums::LoggingIn);
    QVERIFY(log.contains("Begin to login in a new thread"));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoginFailed);
    QCOMPARE(CUserConfigUtils::instance()->getLoginStatus(), int(enums::LoginFailed));
    QVERIFY(!log.contains("Wrong-Secret-1"));
}

void TstLoginManager::loginSucceedsAndFillsTheUser()
{
    // After a failure a new attempt is allowed.
    QCOMPARE(login()->getLoginStatus(), enums::LoginFailed);
    qv_test::LogCapture log;
    ctl()->clearCalls();
    QVERIFY(login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(CUserConfigUtils::instance()->getLoginStatus(), int(enums::LoggedIn));
    QCOMPARE(quint64(login()->getLoginUserInfo().userId), Q_UINT64_C(18446744073709551000));
    QCOMPARE(quint64(login()->getLoginUserInfo().deviceId), quint64(77));
    QCOMPARE(int(login()->getLoginUserInfo().featureSupport.morvathGeneration), 2);
    QCOMPARE(login()->getDisplayName(), QStringLiteral("Alice Example"));
    // The port and secure access come from the user configuration.
    const std::vector<zvsim::CallRecord> calls = ctl()->calls("loginWithLocation");
    QCOMPARE(int(calls.size()), 1);
    // login takes no port, so the 443 in the second engine argument can only be the one stored
    // through setServerInfo in initTestCase.
    QCOMPARE(QString::fromStdString(calls[0].args.at(1)), QStringLiteral("443"));
    const std::vector<zvsim::CallRecord> secure = ctl()->calls("enableSecure");
    QVERIFY(!secure.empty());
    QVERIFY(!log.contains("Alice-Secret-7"));
}

void TstLoginManager::noSecondLoginWhileSignedIn()
{
    qv_test::LogCapture log;
    QVERIFY(!login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    // The number in the message is the current status, LoggedIn. The refused attempt must leave
    // the existing session's status as it was.
    QVERIFY(log.contains("Can not login for m_loginStatus:  1"));
    QCOMPARE(login()->getLoginStatus(), enums::LoggedIn);
}

void TstLoginManager::logoutSignsOut()
{
    qv_test::LogCapture log;
    ctl()->clearCalls();
    QSignalSpy hidden(login(), &CLoginManager::sigHideWaiting);
    login()->logout();
    // Asynchronous: the engine logout runs first.
    QCOMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // Only the status is waited for. The checks below do not wait, so the engine logout, the hide
    // signal and the removal of the thread must all be done by the time NotLogin can be seen.
    QTRY_COMPARE(login()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(ctl()->callCount("logout"), 1);
    QCOMPARE(hidden.count(), 1);
    QVERIFY(log.contains("delete logout thread"));
    QCOMPARE(CUserConfigUtils::instance()->getLoginStatus(), int(enums::NotLogin));
    // A normal sign-out with a valid token forgets the user record.
    QCOMPARE(QString::fromUtf8(login()->getLoginUserInfo().username), QString());
    QCOMPARE(login()->getLoginUserInfo().token[0], '\0');
    QVERIFY(log.contains("clear user info"));
}

// Progress 5 goes back to 0 and 3 is left alone, while 12 and 16 return to whatever progress came
// before them, here 4 and 6.
void TstLoginManager::logoutWhenNotSignedInFinishesAtOnce_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("previousProgress");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("expectedProgress");
    QTest::newRow("anonymous, progress 5 resets") << int(enums::AnonymousLoggedIn) << 1 << 5 << 0;
    QTest::newRow("failed, progress 3 stays") << int(enums::LoginFailed) << 1 << 3 << 3;
    QTest::newRow("progress 12 returns") << int(enums::NotLogin) << 4 << 12 << 4;
    QTest::newRow("progress 16 returns") << int(enums::LoginFailed) << 6 << 16 << 6;
}

void TstLoginManager::logoutWhenNotSignedInFinishesAtOnce()
{
    QFETCH(int, status);
    QFETCH(int, previousProgress);
    QFETCH(int, progress);
    QFETCH(int, expectedProgress);
    // Two calls are needed because the model remembers the progress it had before the latest
    // change. With 4 and then 12, the current value is 12 and the previous one 4, and logout
    // brings back 4.
    login()->setLoginProgress(enums::LoginProgress(previousProgress));
    login()->setLoginProgress(enums::LoginProgress(progress));
    login()->setLoginStatus(enums::LoginStatus(status));
    ctl()->clearCalls();
    QSignalSpy hidden(login(), &CLoginManager::sigHideWaiting);
    login()->logout();
    // No waiting here: without a signed-in user, logout finishes before it returns and makes no
    // engine logout call. The hide signal still comes once, even in the row that already starts
    // from NotLogin.
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(int(login()->getLoginProgress()), expectedProgress);
    QCOMPARE(ctl()->callCount("logout"), 0);
}

QTEST_MAIN(TstLoginManager)
#include "tst_loginmanager.moc"
