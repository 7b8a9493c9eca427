// A meeting link forwarded by a second copy of the program reaches the running one: signed in it joins the
// meeting, signed out it joins anonymously, and the safe forms hold (the user is asked with the server and the
// meeting before a link acts and may decline, https kept, display names checked, an anonymous guest leaves its
// meeting before a link for another server signs it out).
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"
#include "views/home/cmaindlgmanager.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using models::CZVSdkManager;
using views::CMainDlgManager;

namespace {

const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "1001", "password": "Room-Pass-9", "host": "someone", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "2002", "host": "someone", "title": "Open", "participants": [{"name": "P2", "deviceId": 21}]}]})";

zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

} // namespace

class TstLinkJoining : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void signedInLinkJoins();
    void signedOutQuickLinkJoinsAnonymously_data();
    void signedOutQuickLinkJoinsAnonymously();
    void anonymousGuestLeavesBeforeAnotherServer();
    void typeZeroAndBusyStatesDoNothing();
    void declinedLinksChangeNothing();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void forward(const QString &link) { CMainDlgManager::instance()->slotOnReceiveDuplicatedAppMessage(link); }
    QTemporaryDir m_dir;
    QStringList m_questions;
    bool m_answer = true;
};

void TstLinkJoining::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\n");
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    CMainDlgManager::setPromptHandler([](const QString &, const QString &) {});
    CMainDlgManager::setQuestionHandler([this](const QString &, const QString &text) {
        m_questions << text;
        return m_answer;
    });
    CMainDlgManager::instance();
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    CLoginManager::instance()->setSdkInitialized(true);
    QVERIFY(g_engine);
}

void TstLinkJoining::cleanupTestCase()
{
    CMainDlgManager::instance()->releaseEngines();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstLinkJoining::cleanup()
{
    m_answer = true;
    m_questions.clear();
    if (call()->isInConference()) {
        call()->leaveConf();
        QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    }
    QTRY_VERIFY(!call()->leaveConfThread() && !call()->launchConfThread());
    CLoginManager *login = CLoginManager::instance();
    if (login->getLoginStatus() == enums::LoggedIn)
        login->logout();
    QTRY_COMPARE(login->getLoginStatus(), enums::NotLogin);
    QTRY_VERIFY(!login->logoutThread());
}

void TstLinkJoining::signedInLinkJoins()
{
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    qv_test::LogCapture log;
    ctl()->clearCalls();
    forward("--url=zelvio://127.0.0.1/join?confid=1001&password=Room-Pass-9");
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("1001"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("Alice"));
    QVERIFY(!log.contains("Room-Pass-9"));
    // The join was asked about first, naming the meeting and the server, never the password.
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions[0].contains("1001"));
    // The link names no port: the server is the stored one, on https's port.
    QVERIFY(m_questions[0].contains("https://127.0.0.1:443"));
    QVERIFY(!m_questions[0].contains("Room-Pass-9"));
    // A second link while the meeting runs only brings the window forward.
    ctl()->clearCalls();
    forward("--url=zelvio://127.0.0.1/join?confid=2002");
    QVERIFY(log.contains("Same address and there is a running conf"));
    QCOMPARE(ctl()->callCount("joinConference"), 0);
}

void TstLinkJoining::signedOutQuickLinkJoinsAnonymously_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("secure");
    QTest::newRow("https link, good name") << "protocol=https&displayname=Guest%20One"
                                           << "Guest One" << true;
    // The stored server speaks https: a link asking for http on it does not switch it off.
    QTest::newRow("http link on the https server") << "protocol=http&displayname=Guest%20Two"
                                                   << "Guest Two" << true;
    QTest::newRow("name with a bracket is not stored") << "protocol=https&displayname=%3Cb%3E"
                                                       << "Kept" << true;
}

void TstLinkJoining::signedOutQuickLinkJoinsAnonymously()
{
    QFETCH(QString, query);
    QFETCH(QString, storedName);
    QFETCH(bool, secure);
    CUserConfigUtils::instance()->setDisplayName("Kept");
    ctl()->clearCalls();
    forward("--url=zelvio://127.0.0.1/join?confid=2002&quickmode=1&port=443&" + query);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::AnonymousLoggedIn);
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), storedName);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConferenceWithLocation");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("2002"));
    const std::vector<zvsim::CallRecord> secures = ctl()->calls("enableSecure");
    QVERIFY(!secures.empty());
    const QString flag = QString::fromStdString(secures.back().args.at(0));
    QCOMPARE(flag == "1" || flag == "true", secure);
    // The server's quick links were agreed to once (in the first row); later ones join without asking.
    QVERIFY(CUserConfigUtils::instance()->getQuickJoinAgreed("https://127.0.0.1:443"));
    QVERIFY(m_questions.size() <= 1);
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    // The guest's call is over: signed out again.
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
}

void TstLinkJoining::anonymousGuestLeavesBeforeAnotherServer()
{
    forward("--url=zelvio://127.0.0.1/join?confid=2002&quickmode=1&protocol=https&port=443");
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::AnonymousLoggedIn);
    ctl()->clearCalls();
    forward("--url=zelvio://10.0.0.9/join?confid=555&quickmode=1&protocol=https&port=443");
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions[0].contains("555"));
    QVERIFY(m_questions[0].contains("https://10.0.0.9:443"));
    // The running meeting is left first, then the guest is signed out; the link waits for the login window.
    QTRY_COMPARE(ctl()->callCount("leaveConference"), 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(ctl()->callCount("joinConferenceWithLocation"), 0);
    models::CUrlJoinConfArgsParser::instance()->clear();
}

void TstLinkJoining::typeZeroAndBusyStatesDoNothing()
{
    qv_test::LogCapture log;
    ctl()->clearCalls();
    forward("--url=zelvio:///join?confid=2002");
    CLoginManager::instance()->setLoginStatus(enums::LoggingIn);
    forward("--url=zelvio://127.0.0.1/join?confid=2002&quickmode=1");
    QVERIFY(log.contains("Invalid login status:"));
    CLoginManager::instance()->setLoginStatus(enums::NotLogin);
    QTest::qWait(200);
    QCOMPARE(ctl()->callCount("joinConference") + ctl()->callCount("joinConferenceWithLocation"), 0);
    QCOMPARE(call()->getCallStatus() == enums::Connected, false);
}

void TstLinkJoining::declinedLinksChangeNothing()
{
    m_answer = false;
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    // Signed out, a quick link of a server never agreed to: declined, nothing joins and nothing is remembered.
    ctl()->clearCalls();
    forward("--url=zelvio://10.0.0.7/join?confid=2002&quickmode=1&protocol=https&port=443");
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions[0].contains("https://10.0.0.7:443"));
    QCOMPARE(parser->getUrlJoinConfType(), 0);
    QVERIFY(!CUserConfigUtils::instance()->getQuickJoinAgreed("https://10.0.0.7:443"));
    // A token sign-in on the link's server: declined, no sign-in starts.
    forward("--url=zelvio://10.0.0.7/join?confid=2002&token=T0k3n&protocol=https");
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(parser->getUrlJoinConfType(), 0);
    // Signed in: a link for this server does not join, a link for another one does not sign out.
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    forward("--url=zelvio://127.0.0.1/join?confid=1001");
    forward("--url=zelvio://10.0.0.9/join?confid=555");
    QCOMPARE(m_questions.size(), 4);
    QVERIFY(m_questions[3].contains("https://127.0.0.1:443"));
    QTest::qWait(200);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(ctl()->callCount("joinConference") + ctl()->callCount("joinConferenceWithLocation"), 0);
    QCOMPARE(parser->getUrlJoinConfType(), 0);
}

QTEST_MAIN(TstLinkJoining)
#include "tst_linkjoining.moc"
